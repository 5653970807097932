#include "ui/kivapp/contbase/contabasewindow.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/export/converttocontabase.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "report/css/csspagesize.h"
#include "report/outputs/qtmarginsf.h"
#include "ui/dialogs/ireportcreator.h"
#include "ui/dialogs/modificheapplicateconnector.h"
#include "ui/kivapp/cassa/reportsemplicecreator.h"
#include "ui/kivapp/contbase/singleentryjournaleditor.h"
#include "ui/kivapp/doppiaba/doppiabasestampa2jccreator.h"
#include "ui/report/dlgprintpreview2.h"

#include <QMenu>

ContaBaseWindow::ContaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
    reportMenu = new QMenu(this);
    reportMenu->setObjectName(QStringLiteral("reportMenu"));
    applicationMenus.append(reportMenu);
    ContaBaseWindow::retranslateUi();
}

ContBase* ContaBaseWindow::GetContBase() const
{
    return qobject_cast<ContBase*>(GetKivAction());
}

void ContaBaseWindow::CreaReportEnhanced(ContBase* motore, const QString& preferito,
    Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    std::unique_ptr<IReportCreator> creator;
    std::unique_ptr<IPreferiti> preferiti;
    if (ContDoppia* doppia = motore ? motore->GetContDoppia() : nullptr) {
        creator = std::make_unique<DoppiaBaseStampa2JCCreator>(doppia);
        preferiti = std::make_unique<IPreferiti>(doppia->BilReportSezioniDoppiaJC_Preferiti());
    } else if (auto* cassa = qobject_cast<ContCassa*>(motore)) {
        creator = std::make_unique<ReportSempliceCreator>(cassa, cassa->GetCartella());
        preferiti = std::make_unique<IPreferiti>(cassa->EnhancedReport_Preferiti());
    } else {
        return;
    }
    // A favourite that is gone leaves the report's defaults.
    creator->SetParametri(*preferiti, preferito);
    creator->CreaDocumento(&documento, &stile, Report::CssPageSize().SizeF(), QtMarginsF());
}

std::unique_ptr<ConvertToBase> ContaBaseWindow::CreaEsportazione(int tipo)
{
    if (!GetContBase())
        return KivDataWindow::CreaEsportazione(tipo);
    return std::make_unique<ConvertToContaBase>(
        GetKivCartella(), ConvertTo_Parametri::ConvertToTipo(tipo));
}

IParametriEditor* ContaBaseWindow::PreferitiGetEditor(QString id)
{
    if (id == QLatin1String("SingleEntryJournal"))
        return new SingleEntryJournalEditor(GetContBase());
    return KivDataWindow::PreferitiGetEditor(id);
}

void ContaBaseWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    if (reportMenu)
        reportMenu->setTitle(tr("&Reports"));
}

void ContaBaseWindow::RicalcolaTotali()
{
    if (ContBase* motore = GetContBase()) {
        motore->RicalcolaSemplice();
        emit currentChanged();
    }
}

void ContaBaseWindow::RicontrollaContabilita()
{
    if (ContBase* motore = GetContBase()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}

bool ContaBaseWindow::ShowReport(QSharedPointer<IReportCreator> creator,
    QSharedPointer<IPreferiti> preferiti, QString nome, VisualizzaFlags flag)
{
    KivCartella* cartella = GetKivCartella();
    if (!creator || !preferiti || !cartella)
        return false;
    if (nome.isEmpty())
        nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    creator->SetParametri(*preferiti, nome);
    if (flag.testFlag(VisualizzaConDialogo)) {
        // Each Apply in the dialog shows the favourite in the preview at once.
        ModificheApplicateConnector connettore(preferiti.data(), creator.data(), this);
        if (!creator->ModificaPreferito(*preferiti, nome, this))
            return false;
    }
    preferiti->SetPreferitoInUso(nome);
    DlgPrintPreview2::showPreview(creator, preferiti, cartella->PathCartella());
    return true;
}
