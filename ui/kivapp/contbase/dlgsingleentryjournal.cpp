/*
 * Assembles options, sort column and period pages over the caller's record. The sort page is the
 * exception to editing in place: it works on a text key, which completaDatiLeggiDialog turns back
 * into the record's column number. When the record is reloaded, inizializzaDatiAggiornaDialog
 * swaps that page for a new one if its key no longer fits.
 */
#include "ui/kivapp/contbase/dlgsingleentryjournal.h"

#include "base/tables/appextention.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "ui/dialogs/tabselezionadalista.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QTabWidget>

namespace {

// A column number as the choice list's key; no column is the empty entry.
QString ncdText(int ncd)
{
    // 12 becomes "12", while 0 and negative numbers become the empty key. Reading an empty key
    // back with toInt gives 0, so no column is stored as 0.
    return ncd > 0 ? QString::number(ncd) : QString();
}

// Opening amounts.
class OptionsPage : public TabWidgetBase
{
public:
    OptionsPage(SingleEntryJournal_Param& parametri, QWidget* parent)
        : TabWidgetBase(parent)
        , parametri(parametri)
    {
        setObjectName(QStringLiteral("SingleEntryJournalOptions"));
        auto* layout = new QFormLayout(this);
        apertura = new QCheckBox(DlgSingleEntryJournal::tr("Include opening amounts"), this);
        apertura->setObjectName(QStringLiteral("includiApertura"));
        layout->addRow(apertura);
        // Runs last because it needs the check box, and is named with its class because a virtual
        // call in a constructor reaches this class's version anyway.
        OptionsPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override { apertura->setChecked(parametri.includiApertura); }

    bool LeggiDatiDialog() override
    {
        parametri.includiApertura = apertura->isChecked();
        return true;
    }

private:
    SingleEntryJournal_Param& parametri;
    QCheckBox* apertura = nullptr;
};

} // namespace

DlgSingleEntryJournal::DlgSingleEntryJournal(
    ContBase* contBase, SingleEntryJournal_Param& parametri, QWidget* parent)
    : DlgTabBase(parent)
    , parametri(parametri)
{
    addTab(new OptionsPage(parametri, this), tr("Options"));
    // The column list has to be filled before the sort page is built from it; it stays a member
    // because a replacement page needs it again.
    AppExtention::GetListaCampiPerSort(contBase ? contBase->tabMov : nullptr, colonne, true);
    sortPage = new TabSelezionaDaLista(colonne, ncdText(parametri.periodo.ncdCampoPerSort), this);
    addTab(sortPage);
    addTab(new TabSelezionaPeriodo(
        parametri.periodo, DatiSelezionaPeriodo::GetPeriodoConta(contBase, false), this));
    setWindowTitle(GetDlgTitle());
}

QString DlgSingleEntryJournal::GetDlgTitle()
{
    return tr("Single entry journal");
}

void DlgSingleEntryJournal::inizializzaDatiAggiornaDialog()
{
    // The page keeps the key it was given, not the record: it would show,
    // and store, the column of the favourite left.
    const QString chiave = ncdText(parametri.periodo.ncdCampoPerSort);
    // An unchanged key keeps the existing page and whatever state it has.
    if (!sortPage || sortPage->ChiaveScelta() == chiave)
        return;
    QTabWidget* pagine = tabWidget();
    // The position and whether the page is in front are read before removal, as both are lost with
    // it. Removing a tab does not delete its page, hence the deleteLater, which waits for the
    // event loop in case the page is still in use further up the call stack.
    const int indice = pagine->indexOf(sortPage);
    const bool corrente = pagine->currentIndex() == indice;
    auto* nuova = new TabSelezionaDaLista(colonne, chiave, this);
    pagine->removeTab(indice);
    sortPage->deleteLater();
    sortPage = nuova;
    insertTab(indice, nuova);
    // Removing the current tab makes the tab widget select another, so the new page is brought
    // forward again if the old one was.
    if (corrente)
        pagine->setCurrentIndex(indice);
}

void DlgSingleEntryJournal::completaDatiLeggiDialog()
{
    parametri.periodo.ncdCampoPerSort = sortPage->ChiaveScelta().toInt();
}
