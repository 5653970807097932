/*
 * Shows the reminders built from the user's choices as a table with a tick box per row, and
 * carries the unticking back into the shared settings record. CreaListaRichiami has StampaRichiami
 * fill parametri.rigaListRichiami, then copies those rows into the item model. LeggiDatiDialog
 * goes the other way and empties the selection mark of rows left unticked. The model holds display
 * copies, so each row keeps its invoice and customer under Qt::UserRole to be found again in the
 * record.
 */
#include "ui/kivapp/invoices/tabstamparichiami2.h"

#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/invoices/stamparichiami.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "system/cstringnumero.h"
#include "ui/dialogs/namedobject.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using JT = JournalTransactions;

// An empty date stays empty, so a reminder without a last reminder date shows a blank cell.
QString dataVisibile(const QString& data)
{
    return data.isEmpty() ? QString()
                          : CStringNumero::ConvSNumToIntDate_YearThousand(data, QString());
}

} // namespace

TabStampaRichiami2::TabStampaRichiami2(
    ContBase* contBase, StampaRichiami_Parametri& parametri, QWidget* parent)
    : QWizardPage(parent)
    , contBase(contBase)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("TabStampaRichiami2"));
    setWindowTitle(tr("Payment Reminders"));
    resize(331, 442);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(named(new QLabel(tr("Payment Reminders:"), this), "label"));
    tableView = named(new QTableView(this), "tableView");
    tableView->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setTabKeyNavigation(false);
    tableView->setDragEnabled(false);
    tableView->setDragDropMode(QAbstractItemView::NoDragDrop);
    tableView->setDropIndicatorShown(false);
    tableView->setAlternatingRowColors(false);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setShowGrid(false);
    // A click on a header sorts the model's own rows, so a row number here says nothing about the
    // position in rigaListRichiami.
    tableView->setSortingEnabled(true);
    tableView->horizontalHeader()->setDefaultSectionSize(98);
    layout->addWidget(tableView);
    modello = new QStandardItemModel(tableView);
    tableView->setModel(modello);
    modello->setColumnCount(10);
    CreaListaRichiami();
}

void TabStampaRichiami2::AggiornaDatiDialog()
{
    CreaListaRichiami();
}

void TabStampaRichiami2::CreaListaRichiami()
{
    // clear() also drops the header labels and the columns, which is why the labels are set again
    // on each rebuild. The ticks go too: the new ones come from the marks in the record.
    modello->clear();
    StampaRichiami builder(contBase, parametri);
    builder.CreaRigaListRichiami();
    modello->setHorizontalHeaderLabels({ tr("Reminder"), tr("Invoice"), tr("Invoice date"),
        tr("Customer"), tr("Name"), tr("Open balance"), tr("Due date"), tr("Due days"),
        tr("Last reminder"), tr("Last reminder date") });
    // Enabled alone, without the selectable or checkable flag: the only thing a user can change in
    // a row is the tick in its first column.
    const auto cella = [](const QString& testo) {
        auto* item = new QStandardItem(testo);
        item->setFlags(Qt::ItemIsEnabled);
        return item;
    };
    for (const auto& r : parametri.rigaListRichiami.listaRighe) {
        auto* richiamo = new QStandardItem(dataVisibile(r->CampoDatiGetString(StampaRichiami::Date))
            + QLatin1Char(' ') + r->CampoDatiGetString(StampaRichiami::DocType));
        richiamo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Only the exact text "1" counts as selected; an empty mark gives an unticked row.
        richiamo->setCheckState(
            r->CampoDatiGetString(StampaRichiami::Selezionato) == QLatin1String("1")
                ? Qt::Checked
                : Qt::Unchecked);
        QStandardItem* fattura = cella(r->CampoDatiGetString(StampaRichiami::DocInvoice));
        fattura->setData(r->CampoDatiGetString(StampaRichiami::DocInvoice), Qt::UserRole);
        QStandardItem* cliente = cella(r->CampoDatiGetString(JT::JAccount));
        cliente->setData(r->CampoDatiGetString(JT::JAccount), Qt::UserRole);
        // LeggiDatiDialog reads the tick from column 0, the invoice from column 1 and the customer
        // from column 3, so moving a column here means changing those indexes as well.
        modello->appendRow(
            { richiamo, fattura, cella(dataVisibile(r->CampoDatiGetString(JT::JInvoiceIssueDate))),
                cliente, cella(r->CampoDatiGetString(JT::JAccountDescription)),
                cella(r->CampoDatiGetString(JT::JBalance)),
                cella(dataVisibile(r->CampoDatiGetString(JT::JInvoiceDueDate))),
                cella(r->CampoDatiGetString(JT::JInvoiceDaysPastDue)),
                cella(r->CampoDatiGetString(JT::JInvoiceLastReminder)),
                cella(dataVisibile(r->CampoDatiGetString(JT::JInvoiceLastReminderDate))) });
    }
    tableView->resizeColumnsToContents();
    tableView->resizeRowsToContents();
    // Without rows this index is invalid, and the view simply ends up with no current row.
    const QModelIndex primo = modello->index(0, 0);
    tableView->setCurrentIndex(primo);
    tableView->scrollTo(primo);
}

bool TabStampaRichiami2::LeggiDatiDialog()
{
    for (int i = 0; i < modello->rowCount(); ++i) {
        if (modello->item(i, 0)->checkState() != Qt::Unchecked)
            continue;
        const QString fattura = modello->item(i, 1)->data(Qt::UserRole).toString();
        const QString cliente = modello->item(i, 3)->data(Qt::UserRole).toString();
        if (fattura.isEmpty() || cliente.isEmpty())
            continue;
        // Found by invoice and customer rather than by row number, since the user may have sorted
        // the table.
        for (const auto& r : parametri.rigaListRichiami.listaRighe) {
            if (r->CampoDatiGetString(StampaRichiami::DocInvoice) == fattura
                && r->CampoDatiGetString(JT::JAccount) == cliente
                && r->CampoDatiGetString(StampaRichiami::Selezionato) == QLatin1String("1")) {
                // The first still selected one, so two unticked rows of one
                // invoice empty two marks.
                r->CampoDatiVuota(StampaRichiami::Selezionato);
                break;
            }
        }
    }
    return true;
}
