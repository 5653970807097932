/*
 * Works out VAT figures from journal lines and looks up the texts shown for accounts and VAT
 * codes. The short forms of the balance and the card first collect row numbers with
 * FilterVatTransactions. The forms that take the rows keep the lines classOf puts in class 3 and
 * add them up in VatSums. Sums are rounded once, after the last line, when they go into the record
 * or the totals row. The two description lookups read the file's tables through columnValue and
 * need no journal.
 */
#include "kivapp/contbase/journal/journalcompute.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <algorithm>
#include <memory>
#include <vector>

using JT = JournalTransactions;

namespace {

constexpr int ncdSortValue = 2001;
constexpr int ncdTransactionDate = 1010;
constexpr int operationTypeTotals = 6;

// The journal columns of the VAT sums, in the order of the VAT record.
constexpr int vatColumns[] = { JT::JVatTaxable, 1115, 1126, 1117 };

// Unrounded running sums, each at the index its column has in vatColumns, with the number of lines
// added.
struct VatSums
{
    CDecimal sums[4];
    int count = 0;

    void add(const TipoRiga& line)
    {
        for (int k = 0; k < 4; ++k)
            sums[k].ImportoAddiziona(line.CampoDatiGetString(vatColumns[k]));
        ++count;
    }
};

// The class depends on the line's date and operation type as well as on the period, so a line
// picked by the filter can still be left out by the callers.
int classOf(const TipoRiga& line, const DatiSelezionaPeriodo& period)
{
    return CalcolaSeriePeriodi::GetTipoRegistra(line.CampoDatiGetString(JT::JDate),
        JT::OperationType(line.CampoDatiGetInt(JT::JOperationType)), period);
}

// The value of a named column in a row of a table; empty when either is
// missing.
QString columnValue(KDTabDati* table, int row, QString column)
{
    if (!table || row < 0)
        return QString();
    // An empty column name stands for Description; a name the table's field list does not have
    // ends in an empty text.
    if (column.isEmpty())
        column = QStringLiteral("Description");
    int ncd = 0;
    if (!table->GetVisteList().GetListaCampi().NomeCampoXMLGetNcd(column, ncd, false))
        return QString();
    QString value;
    table->CampoDatiGet(row, ncd, value);
    return value;
}

} // namespace

ContCampo JournalCompute::Get_VatBalance(Param_JournalCompute_Balance& param) const
{
    QList<int> rows;
    FilterVatTransactions(param, rows);
    return Get_VatBalance(param, rows);
}

ContCampo JournalCompute::Get_VatBalance(
    Param_JournalCompute_Balance& param, QList<int>& rows) const
{
    ContCampo record;
    if (!journal)
        return record;
    DatiSelezionaPeriodo period;
    period.SetPeriodo(param.startDate, param.endDate);
    VatSums v;
    // qAsConst keeps the loop from detaching the caller's list, which would copy it if it were
    // shared.
    for (const int i : qAsConst(rows)) {
        const TipoRiga* line = journal->lines.at(i);
        if (line && classOf(*line, period) == 3)
            v.add(*line);
    }
    // Field numbers start at 1: JVatTaxable goes to field 1, 1115 to field 2, 1126 to field 3 and
    // 1117 to field 4.
    for (int k = 0; k < 4; ++k)
        record.CampoDatiSet(k + 1, roundBase(v.sums[k]));
    record.CampoDatiSet(5, v.count == 0 ? QString() : QString::number(v.count));
    if (param.originType == JT::ORIGINTYPE_PROJECTION)
        record.CampoDatiSet(6, param.projectionStart);
    return record;
}

// The lines of the codes as an account card, with running balances; the
// form with lines gives the VAT card itself.
RigaList JournalCompute::Get_VatCard(Param_JournalCompute_Balance& param) const
{
    QList<int> rows;
    FilterVatTransactions(param, rows);
    return Get_AccountCard(param, rows);
}

RigaList JournalCompute::Get_VatCard(Param_JournalCompute_Balance& param, QList<int>& rows) const
{
    RigaList card;
    if (!journal)
        return card;
    DatiSelezionaPeriodo period;
    period.SetPeriodo(param.startDate, param.endDate);
    // A sort column of 0 or 1010 means order by date; field 2001 is then not written.
    const bool ownSortValue = param.sortColumn != 0 && param.sortColumn != ncdTransactionDate;
    struct Entry
    {
        std::unique_ptr<TipoRiga> row;
        QString key;
        int operation;
    };
    std::vector<Entry> entries;
    for (const int i : qAsConst(rows)) {
        const TipoRiga* line = journal->lines.at(i);
        if (!line || classOf(*line, period) != 3)
            continue;
        auto copy = std::make_unique<TipoRiga>(*line);
        QString key = line->CampoDatiGetString(JT::JDate);
        if (ownSortValue) {
            const QString value = line->CampoDatiGetString(param.sortColumn);
            // A line without a value in the sort column falls back to its date, so it still has a
            // place in the order.
            if (!value.isEmpty())
                key = value;
            copy->CampoDatiSet(ncdSortValue, key);
        }
        const int operation = line->CampoDatiGetInt(JT::JOperationType);
        entries.push_back({ std::move(copy), key, operation });
    }
    // Operation type comes first, so openings (1) stand before carry-forwards (2) and transactions
    // (3) whatever their keys. Keys compare as text, and lines equal in both keep the order of
    // rows.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.operation != b.operation ? a.operation < b.operation : a.key < b.key;
    });
    VatSums v;
    QString lastDate;
    for (Entry& e : entries) {
        v.add(*e.row);
        lastDate = e.row->CampoDatiGetString(JT::JDate);
        card.listaRighe.push_back(std::move(e.row));
    }
    if (!param.addTotalsRow)
        return card;
    TipoRiga totals;
    totals.CampoDatiSetInt(JT::JOriginType, param.originType);
    totals.CampoDatiSetInt(JT::JOperationType, operationTypeTotals);
    // Without an end date the totals row takes the date of the last line in sorted order, or an
    // empty one when the card has no lines.
    totals.CampoDatiSet(JT::JDate, param.endDate.isEmpty() ? lastDate : param.endDate);
    const LangModule* language = journal->contBase && journal->contBase->GetCartella()
        ? journal->contBase->GetCartella()->LangCurrent()
        : nullptr;
    totals.CampoDatiSet(
        JT::JDescription, ContaText(ContaText::TXT_TOTALEMOVIMENTI, -1).translate(language));
    for (int k = 0; k < 4; ++k)
        totals.CampoDatiSet(vatColumns[k], roundBase(v.sums[k]));
    card.AddRiga(totals, false);
    return card;
}

QString JournalCompute::Get_AccountDescription(ContBase* engine, QString id, QString column)
{
    if (!engine)
        return QString();
    QString bare;
    KDTabDati* table = nullptr;
    int row = -1;
    switch (FilterAccountTransactions_GetCardInputType(id, bare)) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16: {
        int tableId = 0;
        if (engine->TrovaContoTabContoID(bare, tableId, row))
            table = engine->GetTabConto(tableId);
        break;
    }
    case 32:
        table = engine->tabTotali;
        break;
    case 64:
        table = engine->tabConti;
        break;
    case 128:
        table = engine->tabCategorie;
        break;
    default:
        return QString();
    }
    // The account kinds have their row by now. The other tables are searched here by field 1010,
    // and a failed search puts row back to -1 so that columnValue gives an empty text.
    if (table && row < 0 && !table->GetNrRiga(1010, bare, row))
        row = -1;
    return columnValue(table, row, column);
}

QString JournalCompute::Get_VatDescription(ContBase* engine, QString code, QString column)
{
    if (!engine || !engine->datiBaseConta.ConIva || !engine->tabIvaCod)
        return QString();
    int row = -1;
    if (!engine->tabIvaCod->GetNrRiga(1011, code, row))
        return QString();
    return columnValue(engine->tabIvaCod, row, column);
}
