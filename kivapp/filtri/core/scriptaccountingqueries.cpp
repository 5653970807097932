/*
 * Answers questions about a journal in two steps: selectRows finds the matching row indices, then
 * JournalCompute works out a balance, a card or the interest from them. A caller first gets a
 * journal from journal() and a record from queryParam. The record is passed by reference and
 * changed on the way, so each question should have its own. Without a journal the answers are
 * empty. filterLines stands apart and works directly on a list of lines.
 */
#include "kivapp/filtri/core/scriptaccountingqueries.h"

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "system/cstringnumero.h"

namespace {

using JT = JournalTransactions;

// Ties the key a script sees to a numbered field of a computed record, so a further value needs
// only a table entry.
struct Key
{
    const char* name;
    // Nothing checks this number: it must match the record the table is used with.
    int field;
    // When set, the field is read only if the accounting is multi-currency; balance() decides what
    // happens to the key otherwise.
    bool currency;
};

// Numbered fields of the balance record as scripts name them.
constexpr Key balanceKeys[] = { { "opening", 1, false }, { "debit", 2, false },
    { "credit", 3, false }, { "balance", 4, false }, { "total", 5, false }, { "amount", 12, false },
    { "openingCurrency", 6, true }, { "debitCurrency", 7, true }, { "creditCurrency", 8, true },
    { "balanceCurrency", 9, true }, { "totalCurrency", 10, true }, { "amountCurrency", 13, true },
    { "rowCount", 14, false }, { "bClass", 11, false } };

// These numbers belong to the VAT record: field 1 is "vatTaxable" here but "opening" in the table
// above, so each table fits only its own record.
constexpr Key vatKeys[] = { { "vatTaxable", 1, false }, { "vatAmount", 2, false },
    { "vatNotDeductible", 3, false }, { "vatPosted", 4, false }, { "rowCount", 5, false } };

// A zero written out by the record still reads as no value.
QString valueText(const ContCampo& record, int field)
{
    // Only the exact text "0" is blanked; "0.00" would pass unchanged. Row counts come through
    // here too, so a count of zero reads as an empty text.
    const QString text = record.CampoDatiGetString(field);
    return text == QLatin1String("0") ? QString() : text;
}

// Leaves the key out when the field is empty, unlike the table keys, which are then present with
// an empty text. The field number differs between the two records, so the caller gives it.
void putProjectionStart(const ContCampo& record, int field, QVariantMap& out)
{
    const QString start = record.CampoDatiGetString(field);
    if (!start.isEmpty())
        out.insert(QStringLiteral("projectionStart"), CStringNumero::ConvSNumToXMLDate(start));
}

// A journal without its engine counts as single-currency.
bool multiCurrency(const JournalTransactions& journal)
{
    return journal.contBase && journal.contBase->datiBaseConta.ConMultidivisa;
}

} // namespace

JournalTransactionsParam ScriptAccountingQueries::journalParam()
{
    JournalTransactionsParam param = JournalTransactionsParam::GetParamSchedaConto();
    // The VAT questions also count codes posted without a VAT account.
    param.addVatInfo = true;
    // The flag and the zero limit below go together to leave previous years out of the journal.
    param.includiAnnoPrecedente = false;
    param.maxNrAnniPrecedenti = 0;
    return param;
}

QSharedPointer<JournalTransactions> ScriptAccountingQueries::journal(
    ContBase* engine, const QSharedPointer<JournalTransactions>& handedOver)
{
    // Returned as it is: neither the engine nor the test for an interrupted journal comes into
    // play.
    if (handedOver)
        return handedOver;
    if (!engine)
        return {};
    QSharedPointer<JournalTransactions> journal
        = engine->GetJournalTransactions(journalParam(), false);
    // A busy engine lends an empty journal marked interrupted: no answer
    // beats an answer of zeros.
    if (journal && journal->IsInterrupted())
        return {};
    return journal;
}

Param_JournalCompute_Balance ScriptAccountingQueries::queryParam(int originType,
    const QString& query, const QString& startDate, const QString& endDate,
    const QString& projectionStart)
{
    Param_JournalCompute_Balance param;
    param.originType = originType;
    param.query = query;
    param.SetDate(nullptr, startDate, endDate);
    // For other origins the field keeps its default, so callers can pass a start date without
    // checking the origin first.
    if (originType == Param_JournalCompute_Balance::ORIGINTYPE_PROJECTION)
        param.projectionStart = projectionStart;
    return param;
}

// Returns indices into the journal, not rows. The script's filter is asked last and only about
// rows the query already matched: if the query finds 4, 9 and 12 and the filter refuses 9, the
// result is 4 and 12, in the same order.
QList<int> ScriptAccountingQueries::selectRows(const QSharedPointer<JournalTransactions>& journal,
    Param_JournalCompute_Balance& param, bool vat, const RowFilter& filter)
{
    QList<int> rows;
    if (!journal)
        return rows;
    const JournalCompute compute(journal);
    if (vat)
        compute.FilterVatTransactions(param, rows);
    else
        compute.FilterAccountTransactions(param, rows);
    if (!filter)
        return rows;
    QList<int> kept;
    kept.reserve(rows.size());
    for (int index : rows) {
        if (filter(index))
            kept.append(index);
    }
    return kept;
}

QVariantMap ScriptAccountingQueries::balance(const QSharedPointer<JournalTransactions>& journal,
    Param_JournalCompute_Balance& param, const RowFilter& filter, bool currencyKeysAlways)
{
    QVariantMap result;
    if (!journal)
        return result;
    // Cleared before the rows are selected, so that a class left in the record by earlier use does
    // not carry over into this question.
    param.bClass = 0;
    QList<int> rows = selectRows(journal, param, false, filter);
    const ContCampo record = JournalCompute(journal).Get_AccountBalance(param, rows);
    const bool currency = multiCurrency(*journal);
    for (const Key& key : balanceKeys) {
        // In a single-currency accounting, "debitCurrency" is left out when currencyKeysAlways is
        // false and present with an empty text when it is true. With several currencies it always
        // holds the record's value.
        if (key.currency && !currency && !currencyKeysAlways)
            continue;
        result.insert(QLatin1String(key.name),
            !key.currency || currency ? valueText(record, key.field) : QString());
    }
    // Field 15 is not in the key table because it needs converting to a date; in the VAT record
    // the same value is field 6.
    putProjectionStart(record, 15, result);
    return result;
}

QVariantMap ScriptAccountingQueries::vatBalance(const QSharedPointer<JournalTransactions>& journal,
    Param_JournalCompute_Balance& param, const RowFilter& filter)
{
    QVariantMap result;
    if (!journal)
        return result;
    QList<int> rows = selectRows(journal, param, true, filter);
    const ContCampo record = JournalCompute(journal).Get_VatBalance(param, rows);
    for (const Key& key : vatKeys)
        result.insert(QLatin1String(key.name), valueText(record, key.field));
    putProjectionStart(record, 6, result);
    return result;
}

RigaList ScriptAccountingQueries::card(const QSharedPointer<JournalTransactions>& journal,
    Param_JournalCompute_Balance& param, bool vat, const RowFilter& filter)
{
    if (!journal)
        return RigaList();
    // Both flags are set before the record is used and are written for either kind of card, so
    // earlier values do not linger. A VAT card gets neither the carry-forward row nor the totals
    // row.
    param.addCarryForwardRow = !vat;
    param.addTotalsRow = !vat;
    QList<int> rows = selectRows(journal, param, vat, filter);
    return JournalCompute(journal).Get_AccountCard(param, rows);
}

QString ScriptAccountingQueries::interest(const QSharedPointer<JournalTransactions>& journal,
    Param_JournalCompute_Balance& param, const QString& rate, const RowFilter& filter)
{
    if (!journal)
        return QString();
    QList<int> rows = selectRows(journal, param, false, filter);
    return JournalCompute(journal).Get_AccountInterest(param, rows, rate);
}

RigaList ScriptAccountingQueries::filterLines(
    const RigaList& lines, int originType, int accountType)
{
    RigaList out;
    // The copy keeps the list type of its source, so the result is the same kind of list even when
    // no line passes.
    out.tipoLista = lines.tipoLista;
    for (const auto& line : lines.listaRighe) {
        if (originType != 0 && line->CampoDatiGetInt(JT::JOriginType) != originType)
            continue;
        // A bit test, not a comparison: a filter of 6 keeps lines of type 2 or 4 and drops type 1.
        // With 0 the first condition skips the test, as no line could pass it.
        if (accountType != 0 && (line->CampoDatiGetInt(JT::JAccountType) & accountType) == 0)
            continue;
        // Each line kept is a copy owned by the result, so changes to it do not reach the source
        // list.
        out.listaRighe.push_back(std::make_unique<TipoRiga>(*line));
    }
    return out;
}
