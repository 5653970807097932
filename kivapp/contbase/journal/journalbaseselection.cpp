/*
 * Copies the rows of a computed journal that match column criteria and a period into a selection,
 * then sorts, sums and summarises that selection. Criteria are prepared once, each row is tested
 * against them, and only then is its date looked at, so a carry-forward sums matching rows alone.
 * The maps and sums read the selection as it stands, which means SetSelection has to run first.
 * The journal supplies the lines and the rounding rules; without it nothing is selected and the
 * sums stay empty.
 */
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalbaseselection_fields.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/waittoolaccess.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcalcselection.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QSet>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

using JT = JournalTransactions;

// The criteria of one column, prepared once for all rows: plain equality is
// looked up in a set instead of comparing every value.
struct ColumnCriteria
{
    int column = 0;
    QStringList values;
    bool byEquality = false;
    QSet<QString> equalValues;
};

std::vector<ColumnCriteria> prepareCriteria(const JournalCalcSelection& sel)
{
    std::vector<ColumnCriteria> preparati;
    for (const auto& criterio : sel.criteria) {
        ColumnCriteria c;
        c.column = criterio.first;
        c.values = criterio.second;
        // Prefixes and days past due cannot be answered by a set lookup, so these criteria keep
        // comparing value by value.
        c.byEquality = !sel.matchStartsWith && c.column != JT::JInvoiceDaysPastDue;
        if (c.byEquality)
            c.equalValues = QSet<QString>(c.values.cbegin(), c.values.cend());
        preparati.push_back(std::move(c));
    }
    return preparati;
}

bool valueMatches(const QString& text, const QString& wanted, int column, bool startsWith)
{
    // The prefix test comes first and so applies to days past due as well. Otherwise that column
    // is a minimum: a wanted "30" accepts "45" and refuses "9", which a comparison of texts would
    // get wrong.
    if (startsWith)
        return text.startsWith(wanted);
    if (column == JT::JInvoiceDaysPastDue)
        return CStringNumero::ConvToi(text) >= CStringNumero::ConvToi(wanted);
    return text == wanted;
}

// A column with no values yields matchAllValues; otherwise with
// matchAllValues every value must match, without it one is enough.
bool columnMatches(const TipoRiga& riga, const ColumnCriteria& c, const JournalCalcSelection& sel)
{
    if (c.values.isEmpty())
        return sel.matchAllValues;
    const QString& testo = JournalSelectionFields::fieldRef(riga, c.column);
    if (c.byEquality) {
        if (!sel.matchAllValues)
            return c.equalValues.contains(testo);
        // One text can equal all wanted values only when they are all the same; the set has
        // already merged duplicates, so "A", "A" still counts as one value.
        return c.equalValues.size() == 1 && c.equalValues.contains(testo);
    }
    for (const QString& valore : c.values) {
        const bool uguale = valueMatches(testo, valore, c.column, sel.matchStartsWith);
        // The first value that decides the outcome ends the loop: a mismatch when all must match,
        // a match when one is enough.
        if (sel.matchAllValues != uguale)
            return uguale;
    }
    return sel.matchAllValues;
}

// Columns combine with AND or OR; the result is settled as soon as it can
// no longer change.
bool rowMatches(const TipoRiga& riga, const std::vector<ColumnCriteria>& criteri,
    const JournalCalcSelection& sel)
{
    for (const ColumnCriteria& c : criteri) {
        // With AND the first failing column rejects the row, with OR the first matching one
        // accepts it. Without any criteria the loop is skipped, so AND takes every row and OR
        // none. Under AND, a column without values rejects every row unless matchAllValues is set.
        if (columnMatches(riga, c, sel) != sel.matchAllColumns)
            return !sel.matchAllColumns;
    }
    return sel.matchAllColumns;
}

// Running sum of amount texts, rounded after each addition; zero is empty.
void addRounded(CDecimal& somma, const QString& importo, const CArrotonda& arrotonda)
{
    if (importo.isEmpty())
        return;
    somma.ImportoAddiziona(importo);
    somma = somma.Arrotonda(arrotonda);
}

QString amountText(const CDecimal& valore, const CArrotonda& arrotonda)
{
    return valore.IsZero() ? QString() : valore.GetAsQString(arrotonda, false);
}

// The amount on the debit side when not negative, as journal lines have it.
void setDebitCredit(TipoRiga& riga, const QString& importo, int ncdDebit, int ncdCredit)
{
    // "-70.00" is written as "70.00" on the credit side, "70.00" on the debit side; an empty
    // amount leaves an empty debit.
    if (importo.startsWith(QLatin1Char('-')))
        riga.CampoDatiSet(ncdCredit, importo.mid(1));
    else
        riga.CampoDatiSet(ncdDebit, importo);
}

} // namespace

// Inside the initializer the name means the parameter, which is empty after the move; code added
// to the body would have to use this->journal.
JournalBaseSelection::JournalBaseSelection(QSharedPointer<JournalTransactions> journal)
    : journal(std::move(journal))
{
}

JournalBaseSelection::~JournalBaseSelection() = default;

CArrotonda JournalBaseSelection::baseRounding() const
{
    return journal ? journal->AmountRounding() : CArrotonda();
}

CArrotonda JournalBaseSelection::accountCurrencyRounding() const
{
    return journal ? journal->AccountCurrencyRounding() : CArrotonda();
}

// Without a journal this returns before clearing, so rows already in the selection stay even when
// clear is set.
void JournalBaseSelection::SetSelection(const JournalCalcSelection& sel, bool clear)
{
    if (journal)
        SetSelection(journal->lines, selection, sel, clear);
}

void JournalBaseSelection::SetSelection(
    RigaList& source, const JournalCalcSelection& sel, bool clear)
{
    SetSelection(source, selection, sel, clear);
}

// The other two overloads end up here. source and target must be different lists, because clear
// empties target before source is read.
void JournalBaseSelection::SetSelection(
    RigaList& source, RigaList& target, const JournalCalcSelection& sel, bool clear)
{
    if (!journal)
        return;
    if (clear)
        target.EveryDelete();
    const CArrotonda arrotBase = baseRounding();
    const CArrotonda arrotDivisa = accountCurrencyRounding();
    const bool conPeriodo = sel.period.periodoSpecificato;
    const bool riporto = conPeriodo && sel.carryForward;
    CDecimal sommaBase;
    CDecimal sommaDivisa;
    const std::vector<ColumnCriteria> criteri = prepareCriteria(sel);
    WaitToolAccess attesa(source.count());
    for (const auto& riga : source.listaRighe) {
        // Called ahead of the filters, so that rejected rows also count towards the source.count()
        // steps announced above.
        journalStep(attesa);
        if (!rowMatches(*riga, criteri, sel))
            continue;
        if (conPeriodo) {
            const QString& data = JournalSelectionFields::fieldRef(*riga, JT::JDate);
            // Has to come before the period test, which would drop the earlier rows unsummed. With
            // a carry-forward, rows without a date count as earlier ones; without it they are left
            // to DataEntro_Periodo like any other row.
            if (riporto && (data.isEmpty() || sel.period.DataPrima_Periodo(data))) {
                addRounded(sommaBase, riga->CampoDatiGetString(JT::JAmount), arrotBase);
                addRounded(
                    sommaDivisa, riga->CampoDatiGetString(JT::JAmountAccountCurrency), arrotDivisa);
                continue;
            }
            if (!sel.period.DataEntro_Periodo(data))
                continue;
        }
        target.AddRiga(*riga, true);
    }
    // Earlier rows that cancel out in both currencies leave no carry-forward row. If only one sum
    // is zero the row is still made, with that amount empty.
    if (!riporto || (sommaBase.IsZero() && sommaDivisa.IsZero()))
        return;
    // Debit and credit as journal lines carry them, so that the balances of
    // a grouping count the carry-forward too.
    TipoRiga rigaRiporto;
    // Earlier amounts of 100 and -30 give a JAmount of 70 and the same debit; -100 and 30 give -70
    // and a credit of 70.
    const QString base = amountText(sommaBase, arrotBase);
    const QString divisa = amountText(sommaDivisa, arrotDivisa);
    rigaRiporto.CampoDatiSet(JT::JAmount, base);
    rigaRiporto.CampoDatiSet(JT::JAmountAccountCurrency, divisa);
    rigaRiporto.CampoDatiSet(JT::JDescription, QStringLiteral("CarryForward"));
    setDebitCredit(rigaRiporto, base, JT::JDebitAmount, JT::JCreditAmount);
    setDebitCredit(
        rigaRiporto, divisa, JT::JDebitAmountAccountCurrency, JT::JCreditAmountAccountCurrency);
    // When target was not cleared, the row lands ahead of the rows it already held, not just ahead
    // of those added by this call. It carries no account or invoice, so the two maps below pass
    // over it.
    target.InsertRigaAt(0, rigaRiporto, true);
}

void JournalBaseSelection::SetSort(int column1, int column2)
{
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = column1;
    criterio.nrCampo[1] = column2;
    selection.RigheSort(criterio);
}

RigaList JournalBaseSelection::GetListSelectionCopy() const
{
    RigaList copia;
    WaitToolAccess attesa(selection.count());
    for (const auto& riga : selection.listaRighe) {
        journalStep(attesa);
        copia.AddRiga(*riga, true);
    }
    return copia;
}

std::map<QString, QString> JournalBaseSelection::GetMapAccountId() const
{
    std::map<QString, QString> mappa;
    QString ultimoConto;
    QString ultimaDescrizione;
    WaitToolAccess attesa(selection.count());
    for (const auto& riga : selection.listaRighe) {
        journalStep(attesa);
        QString conto = riga->CampoDatiGetString(JT::JAccount);
        QString descrizione = riga->CampoDatiGetString(JT::JAccountDescription);
        if (conto.isEmpty() || descrizione.isEmpty())
            continue;
        // Rows of one account mostly follow each other.
        if (conto == ultimoConto && descrizione == ultimaDescrizione)
            continue;
        // A later description replaces an earlier one, so an account that appears with two texts
        // keeps the last in selection order. The moves below must follow this line, since they
        // empty both texts.
        mappa[conto] = descrizione;
        ultimoConto = std::move(conto);
        ultimaDescrizione = std::move(descrizione);
    }
    return mappa;
}

QString JournalBaseSelection::GetInvoiceKey(const QString& account, const QString& invoice)
{
    // The separator sorts below printable characters, so in an ordered map the invoices of account
    // 1 all come before those of account 11.
    return account + QChar(0x1f) + invoice;
}

std::map<QString, TipoRiga> JournalBaseSelection::GetMapInvoiceId(const QString& account) const
{
    std::map<QString, TipoRiga> mappa;
    if (!journal)
        return mappa;
    const CArrotonda arrotonda = baseRounding();
    WaitToolAccess attesa(selection.count());
    for (const auto& riga : selection.listaRighe) {
        journalStep(attesa);
        // Total rows are left out, so that a grouped selection does not count an invoice's amounts
        // a second time.
        if (!riga->CampoDatiGetString(JT::JGroup).isEmpty())
            continue;
        const QString fattura = riga->CampoDatiGetString(NcdDocInvoice);
        const QString conto = riga->CampoDatiGetString(JT::JAccount);
        const QString data = riga->CampoDatiGetString(NcdDate);
        if (fattura.isEmpty() || conto.isEmpty() || data.isEmpty()
            || (!account.isEmpty() && conto != account))
            continue;
        QString chiave = GetInvoiceKey(conto, fattura);
        // lower_bound finds either the entry itself or the place where it belongs, which then
        // serves as the hint for the insertion and saves a second search.
        const auto trovata = mappa.lower_bound(chiave);
        if (trovata == mappa.end() || trovata->first != chiave) {
            TipoRiga sommario;
            sommario.contDati.reserve(16);
            sommario.CampoDatiSet(1, fattura);
            sommario.CampoDatiSet(2, conto);
            sommario.CampoDatiSet(3, data);
            int ncd = 4;
            // The order of this list fixes the field numbers 4 to 15 that callers read; a column
            // inserted in the middle would shift all those after it.
            for (const int colonna : { int(JT::JAmountAccountCurrency), int(JT::JAmount),
                     int(JT::JAccountCurrency), int(JT::JInvoiceDaysPastDue),
                     int(JT::JInvoiceDueDate), int(JT::JInvoiceDuePeriod),
                     int(JT::JInvoiceIssueDate), int(JT::JInvoiceExpectedDate),
                     int(JT::JInvoicePaymentDate), int(JT::JInvoiceStatus),
                     int(JT::JInvoiceLastReminder), int(JT::JInvoiceLastReminderDate) })
                sommario.CampoDatiSet(ncd++, riga->CampoDatiGetString(colonna));
            mappa.emplace_hint(trovata, std::move(chiave), std::move(sommario));
            continue;
        }
        TipoRiga& sommario = trovata->second;
        const QString primaData = sommario.CampoDatiGetString(3);
        // Rows need not come in date order. With 100 on 20240310, then 40 and 10 on 20240305, then
        // -50 on 20240320, the first row sets 100, the second replaces it with 40, the third makes
        // it 50 and the last is ignored. Fields 6 to 15 stay those of the 20240310 row.
        if (data < primaData) {
            sommario.CampoDatiSet(3, data);
            sommario.CampoDatiSet(4, riga->CampoDatiGetString(JT::JAmountAccountCurrency));
            sommario.CampoDatiSet(5, riga->CampoDatiGetString(JT::JAmount));
        } else if (data == primaData && !riga->CampoDatiGetString(JT::JAmount).isEmpty()) {
            sommario.CampoDatiSet(4,
                CStringNumero::ImportoAddiziona(sommario.CampoDatiGetString(4),
                    riga->CampoDatiGetString(JT::JAmountAccountCurrency), arrotonda));
            sommario.CampoDatiSet(5,
                CStringNumero::ImportoAddiziona(sommario.CampoDatiGetString(5),
                    riga->CampoDatiGetString(JT::JAmount), arrotonda));
        }
    }
    return mappa;
}

QString JournalBaseSelection::GetSelectionSum(int column, bool baseCurrency) const
{
    if (!journal)
        return QString();
    CDecimal somma;
    bool conValore = false;
    for (const auto& riga : selection.listaRighe) {
        const QString valore = riga->CampoDatiGetString(column);
        if (valore.isEmpty())
            continue;
        // Added without rounding, which is applied once at the end, while GetSelectionAmountsSum
        // rounds after each addition. At two decimals, three values of 0.004 give 0.01 here and an
        // empty text there.
        somma.ImportoAddiziona(valore);
        conValore = true;
    }
    if (!conValore)
        return QString();
    return amountText(somma, baseCurrency ? baseRounding() : accountCurrencyRounding());
}

void JournalBaseSelection::GetSelectionAmountsSum(
    QString& amount, QString& amountAccountCurrency) const
{
    // Without a journal the caller's two texts keep their old content; otherwise both are
    // overwritten, with an empty text for a zero sum.
    if (!journal)
        return;
    const CArrotonda arrotBase = baseRounding();
    const CArrotonda arrotDivisa = accountCurrencyRounding();
    CDecimal base;
    CDecimal divisa;
    for (const auto& riga : selection.listaRighe) {
        addRounded(base, riga->CampoDatiGetString(JT::JAmount), arrotBase);
        addRounded(divisa, riga->CampoDatiGetString(JT::JAmountAccountCurrency), arrotDivisa);
    }
    amount = amountText(base, arrotBase);
    amountAccountCurrency = amountText(divisa, arrotDivisa);
}

KDTabDati* JournalBaseSelection::CreateDataUnitFromSelection()
{
    // The selection is passed on as it stands, so selecting, grouping and sorting belong before
    // this call.
    return journal ? journal->CreateDataUnit(selection) : nullptr;
}
