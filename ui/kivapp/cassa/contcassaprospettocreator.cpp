#include "ui/kivapp/cassa/contcassaprospettocreator.h"

#include "base/document/ipreferiti.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/cassa/accountingreportcassa.h"
#include "kivapp/cassa/contcassa.h"
#include "ui/kivapp/cassa/dlgcontcassaprospetto.h"

namespace {

constexpr int tabCategorie = 101;

// The report with its result tables published in the document.
class ProspettoPubblicato : public AccountingReportCassa
{
public:
    using AccountingReportCassa::AccountingReportCassa;

    KDTabDati* pubblica(bool categorie)
    {
        return categorie ? calcolo.CreateDataUnitFromTabCatCalcolaSerie()
                         : calcolo.CreateDataUnitFromTabContiCalcolaSerie();
    }
};

} // namespace

ContCassaProspettoCreator::ContCassaProspettoCreator(ContCassa* contCassa)
    : contCassa(contCassa)
{
}

bool ContCassaProspettoCreator::ModificaParametri(QWidget* parent)
{
    if (!contCassa)
        return false;
    // On the record itself: what the pages write at once stays, also on
    // Cancel.
    DlgContCassaProspetto dialogo(contCassa, param, parent);
    connect(&dialogo, &DlgTabBase::applicaClicked, this, &IParametriEditor::ModificheApplicate);
    return dialogo.exec() == QDialog::Accepted;
}

bool ContCassaProspettoCreator::ModificaPreferito(
    IPreferiti& preferiti, QString& id, QWidget* parent)
{
    if (!contCassa)
        return false;
    ProspettoParam copia = param;
    preferiti.GetParametriPreferito(id, copia);
    DlgContCassaProspetto dialogo(contCassa, copia, parent);
    dialogo.addTabPreferito(preferiti, id, copia);
    connect(&dialogo, &DlgTabBase::applicaClicked, this, &IParametriEditor::ModificheApplicate);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    param = copia;
    id = dialogo.GetIdPreferito();
    return true;
}

KDTabDati* ContCassaProspettoCreator::CreaTabDatiRisultato()
{
    if (!contCassa)
        return nullptr;
    contCassa->RicalcolaTutto();
    ProspettoPubblicato report(contCassa, param);
    if (!report.Esegui())
        return nullptr;
    KDTabDati* tabella = report.pubblica(param.tabIdVisibile == tabCategorie);
    if (tabella)
        param.paramViste.GetParamVistaList(tabella);
    return tabella;
}

QString ContCassaProspettoCreator::GetTestoTabDati()
{
    return tr("Accounting report");
}
