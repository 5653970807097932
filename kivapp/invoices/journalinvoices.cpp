/*
 * Keeps the state that loading, computing and JSON building of the invoice journal share, and
 * publishes the finished rows as a document table. InitValues returns the rows, their look-up
 * index, the messages, the rounding, the currency settings and the own address to their empty
 * state together; markups and referenceDate are left as they are. GetTabDati copies whatever rows
 * stand in the journal at the time of the call, so loading and computing come first.
 */
#include "kivapp/invoices/journalinvoices.h"

#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/clientifornitoritext.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/invoices/invoicecolumns.h"

#include <QMetaEnum>

namespace {
constexpr int idCounterparties = 163;
constexpr int ownAddressSize = 17;

// The translated text is read as a list separated by semicolons whose first entry is the code:
// "A;B" gives "A", and a text without a semicolon is returned whole.
QString codeOf(ContaText::TextId id)
{
    return ContaText(id, -1).translate(nullptr).section(QLatin1Char(';'), 0, 0);
}
} // namespace

JournalInvoices::JournalInvoices(KivCartella* document)
    : document(document)
    , markups(document)
{
    InitValues();
}

JournalInvoices::~JournalInvoices() = default;

void JournalInvoices::InitValues()
{
    errors.clear();
    rows.clear();
    // rowIndex and rowGroups hold positions in `rows` and indexedRows tells how many rows they
    // cover, so all are reset along with the rows; stale positions would point past the end.
    rowIndex.clear();
    rowGroups.clear();
    indexedRows = 0;
    rounding = CArrotonda();
    multiCurrency = false;
    baseCurrency.clear();
    currencyRoundings.clear();
    ownAddress = QStringList();
    // The list has its full length from the start, one empty text per entry, because
    // GetInfoSupplier pairs entries with JSON keys by position.
    for (int i = 0; i < ownAddressSize; ++i)
        ownAddress << QString();
}

QString JournalInvoices::RowTypeToString(RowType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<RowType>().valueToKey(int(type)));
}

bool JournalInvoices::IsInvoiceDocument(const QString& docType)
{
    if (docType == codeOf(ContaText::DOCTYPE_TXT_10))
        return true;
    return docType == codeOf(ContaText::DOCTYPE_TXT_12);
}

KDTabDati* JournalInvoices::GetTabDati()
{
    if (!document)
        return nullptr;
    // A table from an earlier call is reused under the same id; a new one that the document
    // refuses is still owned here and deleted.
    KDTabDati* table = document->GetTabDati(idCounterparties);
    if (!table) {
        table = new KDTabDati(document, idCounterparties);
        if (!document->AddKivDataUnit(table)) {
            delete table;
            return nullptr;
        }
    }
    table->NotifyViewBeginAllDataChange();
    RigaList* tableRows = table->GetRigheMap(KDTabDati::ListaBase);
    tableRows->EveryDelete();

    const LangModule* language = document->LangCurrent();
    table->SetIdTabellaCopia(0);
    table->SetIdListaCopia(0);
    table->SetOrdineVisualizzazione(990);
    table->SetName(TipoNomeCampoCrea(
        ClientiFornitoriText(ClientiFornitoriText::CAPTION_TABCOUNTERPARTY, -1), language));
    table->SetTabProtetta(false);
    table->SetVisibile(true);

    ColonnaList view;
    QList<int> ids;
    // The numeric range of the column constants decides which columns the view asks for.
    for (int id = InvoiceColumns::CD_REFCOUNTERPARTY; id <= InvoiceColumns::CD_STATUS; ++id)
        ids << id;
    InvoiceColumns::AddColonne(table, ids, view);
    const QList<QPair<int, ContaText::TextId>> origin {
        { 2003, ContaText::CD_MOV_JOURNALCALC_TABLE_ORIGINE },
        { 2004, ContaText::CD_MOV_JOURNALCALC_NRRIGAORIGINE },
    };
    for (const auto& o : origin) {
        TipoColonna column(TipoNomeCampoCrea(ContaText(o.second, -1), language), o.first,
            TipoDefCampo(TVC_TESTO), 220);
        column.SetDiSistema(true);
        view.append(column);
    }
    view.SetNrVista(1);
    table->GetVisteList().SetVista(view);

    for (const auto& row : rows.listaRighe)
        tableRows->AddRiga(*row, true);
    table->NotifyViewEndAllDataChange(false);
    return table;
}

void JournalInvoices::addMessage(const TextDef& text)
{
    errors.append(TipoMessaggio(text, QString(), document, nullptr, -1, 0));
}
