#include "ui/kivapp/contbase/dlgsingleentryjournal.h"

#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {

constexpr int ncdDate = 1010;

// Opening amounts and the sort column.
class OptionsPage : public TabWidgetBase
{
public:
    OptionsPage(ContBase* contBase, SingleEntryJournal_Param& parametri, QWidget* parent)
        : TabWidgetBase(parent)
        , parametri(parametri)
    {
        setObjectName(QStringLiteral("SingleEntryJournalOptions"));
        auto* layout = new QFormLayout(this);
        apertura = new QCheckBox(DlgSingleEntryJournal::tr("Include opening amounts"), this);
        apertura->setObjectName(QStringLiteral("includiApertura"));
        ordine = new QComboBox(this);
        ordine->setObjectName(QStringLiteral("ncdCampoPerSort"));
        layout->addRow(apertura);
        layout->addRow(DlgSingleEntryJournal::tr("Sort transactions &by"), ordine);
        fillSortColumns(contBase);
        OptionsPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        apertura->setChecked(parametri.includiApertura);
        int indice = ordine->findData(parametri.periodo.ncdCampoPerSort);
        if (indice < 0)
            indice = ordine->findData(ncdDate);
        ordine->setCurrentIndex(indice);
    }

    bool LeggiDatiDialog() override
    {
        parametri.includiApertura = apertura->isChecked();
        if (ordine->currentIndex() >= 0)
            parametri.periodo.ncdCampoPerSort = ordine->currentData().toInt();
        return true;
    }

private:
    // The visible columns of the transactions table; the date when there is none.
    void fillSortColumns(ContBase* contBase)
    {
        const KDTabDati* movimenti = contBase ? contBase->tabMov : nullptr;
        if (movimenti) {
            const ColonnaList& campi = movimenti->GetVisteList().GetListaCampi();
            for (int i = 0; i < campi.length(); ++i) {
                const TipoColonna colonna = campi.GetColonnaAtPosition(i);
                if (colonna.IsVisible())
                    ordine->addItem(colonna.GetIntestazione1(), colonna.GetNrCampoDati());
            }
        }
        if (ordine->findData(ncdDate) < 0)
            ordine->addItem(DlgSingleEntryJournal::tr("Date"), ncdDate);
    }

    SingleEntryJournal_Param& parametri;
    QCheckBox* apertura = nullptr;
    QComboBox* ordine = nullptr;
};

} // namespace

DlgSingleEntryJournal::DlgSingleEntryJournal(
    ContBase* contBase, SingleEntryJournal_Param& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    addTab(new OptionsPage(contBase, parametri, this), tr("Options"));
    addTab(new TabSelezionaPeriodo(
        parametri.periodo, DatiSelezionaPeriodo::GetPeriodoConta(contBase, false), this));
    setWindowTitle(GetDlgTitle());
}

QString DlgSingleEntryJournal::GetDlgTitle()
{
    return tr("Single entry journal");
}
