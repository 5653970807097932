/*
 * Turns the rows of one accounting file into journal lines: opening amounts first, then
 * transactions, then budget, with previous-year columns as a separate entry point. A source row
 * travels as a WorkingLine, the row with a layer of columns over it, and AddJournalLine lays a
 * second layer, `posting`, over both for a single line. From there a line ends either as a full
 * row copy in `lines` or, when `soloSerie` is set, as a compact entry in `seriesLines`.
 * StartCreaListTransactions sets the flags that choose the form before it makes its first line.
 * The layers mostly hold pointers to texts, so what they name must live until the copy is made.
 */
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/carrotonda.h"
#include "system/cstringnumero.h"

#include <QVarLengthArray>
#include <QtAlgorithms>

#include <algorithm>
#include <climits>
#include <memory>

using JT = JournalTransactions;

namespace {

// The column where a source row holds its date; appendLine copies it to JDate.
constexpr int ncdData = 1010;

// A text that is no number gives no amount rather than a wrong one.
QString validAmount(const QString& importo)
{
    // An empty text passes as it is. Something like "12x" becomes empty, and the line is still
    // made, without an amount.
    return importo.isEmpty() || CDecimal::IsStringNumberValid(importo) ? importo : QString();
}

// `negativo` is `testo` with a minus before it.
bool negationOf(const QString& negativo, const QString& testo)
{
    // "-12.50" negates "12.50": one character longer, a minus, then the same characters. A `testo`
    // that is empty or already has a minus is refused, or "-" and "--5" would pass as negations.
    return !testo.isEmpty() && testo.at(0) != QLatin1Char('-')
        && negativo.size() == testo.size() + 1 && negativo.at(0) == QLatin1Char('-')
        && std::equal(
            testo.constData(), testo.constData() + testo.size(), negativo.constData() + 1);
}

} // namespace

JTransactionsCreaSingleFile::JTransactionsCreaSingleFile(
    ContBase* contBase, JournalTransactions& journal, QString fileCode)
    : journal(journal)
    , contBase(contBase)
    , fileCode(std::move(fileCode))
{
}

// False when the opening amounts or one of the first two progress steps stop the build; lines made
// until then stay in the builder.
bool JTransactionsCreaSingleFile::StartCreaListTransactions()
{
    const JournalTransactionsParam& param = journal.param;
    // Budget formulas query the lines made so far, which never had these
    // columns yet: with them the columns come in a pass at the end.
    currencyInCopies = param.addTransactionCurrency && contBase && !BudgetFormulas();
    // Series lines never enter `lines`, so this form is ruled out where whole lines are read back:
    // by budget formulas, which query them, and by the balance check, which totals them. It must
    // be settled before the opening amounts, which already make lines.
    soloSerie = param.soloCampiSerie && !BudgetFormulas() && !param.checkBalances;
    WaitToolAccess attesa(4);
    if (param.addOpeningAmounts && !FromOpeningAmounts(JT::ORIGINTYPE_CURRENT))
        return false;
    if (!journalStep(attesa))
        return false;
    // Starts from an empty list, so a repeated call does not append the table's and the calculated
    // columns a second time.
    columns = ColonnaList();
    if (contBase && contBase->tabMov)
        columns = contBase->tabMov->GetVisteList().GetListaCampi();
    if (contBase)
        columns += contBase->CreateCampiJournalCalc();
    if (param.addTransactions && contBase && contBase->tabMov)
        FromTransaction(
            JT::ORIGINTYPE_CURRENT, *contBase->tabMov->GetRigheMap(KDTabDati::ListaBase));
    if (!journalStep(attesa))
        return false;
    // The order matters: budget openings go in before the budget rows, and formulas are resolved
    // last because they query the lines made so far. Moving a step changes what a formula finds.
    if (param.addBudget && contBase) {
        KDTabDati* budget = contBase->tabBudget;
        if (contBase->datiBaseConta.ConTabBudget && budget) {
            if (param.addBudgetOpeningAmounts)
                FromOpeningAmounts(JT::ORIGINTYPE_BUDGET);
            RigaList rows = *budget->GetRigheMap(KDTabDati::ListaBase);
            BudgetAddColumns(rows);
            BudgetFilterScenaries(budget->GetId(), budget->GetNameXML(), rows);
            BudgetRepetition(rows);
            Budget_RisolviFormule();
        } else {
            FromBudgetAmountsTabAccounts();
        }
    }
    // Runs after the formulas, when the amounts they work out are there to convert. Never both
    // ways: if the copies already carry the currency columns, this pass is skipped.
    if (param.addTransactionCurrency && !currencyInCopies)
        AddAmountsInTransactionCurrency();
    journalStep(attesa);
    return true;
}

// Tests the same conditions under which StartCreaListTransactions takes the budget table branch.
// The two must stay in step, or lines would be made in a form the formulas cannot query.
bool JTransactionsCreaSingleFile::BudgetFormulas() const
{
    return journal.param.addBudget && contBase && contBase->datiBaseConta.ConTabBudget
        && contBase->tabBudget;
}

JTransactionsCreaSingleFile::JournalColumns::JournalColumns()
{
    // Each slot first points at the object's own text. These are pointers into the object itself,
    // so a plain memberwise copy would go on naming the texts of the object it was copied from.
    for (int i = 0; i < Count; ++i) {
        testi[i] = &colonne[i];
        interi[i] = NoInt;
    }
}

// Null means the column was not set; a pointer to an empty text means it was set empty, which
// hides the row's own field.
const QString* JTransactionsCreaSingleFile::JournalColumns::find(int ncd) const
{
    // The subtraction is unsigned, so a number below First wraps to a huge value and the one
    // comparison covers both ends. Slot 70, for instance, is bit 6 of the second word.
    const unsigned i = unsigned(ncd - First);
    return i < unsigned(Count) && (present[i / 64] >> (i % 64) & 1) ? testi[i] : nullptr;
}

void JTransactionsCreaSingleFile::PostingColumns::setEmpty(int ncd)
{
    // Static because the posting keeps a pointer to the text, not a copy; a local one would be
    // gone before the line is copied.
    static const QString vuoto;
    set(ncd, vuoto);
}

// Visits the columns set in either layer once, in ascending number, with the text of `b` winning
// over that of `a`. appendCopy merges on this order and would lose or double fields without it.
template <class Take>
void JTransactionsCreaSingleFile::JournalColumns::forEach(
    const JournalColumns& a, const PostingColumns& b, Take take)
{
    for (int w = 0; w < 2; ++w) {
        // `bits & (bits - 1)` clears the lowest set bit: 1010 gives slot 1, then 1000 gives slot
        // 3, then the loop ends. Two words hold at most 128 slots.
        for (quint64 bits = a.present[w] | b.present[w]; bits != 0; bits &= bits - 1) {
            const int i = w * 64 + qCountTrailingZeroBits(bits);
            take(First + i, *(b.present[w] >> (i % 64) & 1 ? b.testi[i] : a.testi[i]));
        }
    }
}

QString JTransactionsCreaSingleFile::WorkingLine::CampoDatiGetString(int ncd) const
{
    const QString* valore = find(ncd);
    return valore ? *valore : QString();
}

// The column layer decides first. A column set empty there answers null and does not fall back to
// the row, so emptying a column really removes the row's value for the lines that follow.
const QString* JTransactionsCreaSingleFile::WorkingLine::find(int ncd) const
{
    if (const QString* colonna = columns.find(ncd))
        return colonna->isEmpty() ? nullptr : colonna;
    return Row().contDati.find(ncd);
}

// Completes the posting that AddJournalLine has filled and hands it to appendCopy. The undated
// test and the account filter are repeated in appendSeriesLine, and a change to one belongs in
// both.
void JTransactionsCreaSingleFile::appendLine(const WorkingLine& line, const QString& amount,
    const QString& amountCurrency, const QString& accountCurrency)
{
    // The flag is raised before the account filter, so an undated movement counts even if its line
    // is then left out. It takes both amounts and the transaction operation type; other lines
    // without a date do not raise it.
    const QString* data = line.find(ncdData);
    if ((!data || data->isEmpty())
        && CStringNumero::ConvToi(line.CampoDatiGetString(JT::JOperationType))
            == JT::OPERATIONTYPE_TRANSACTION
        && !amount.isEmpty() && !amountCurrency.isEmpty())
        undatedMovementAmounts = true;
    const QSet<QString>& soloConti = journal.param.soloConti;
    if (!soloConti.isEmpty() || journal.lineCounts) {
        // With `lineCounts` set this is a counting run: the line is tallied under its account and
        // never kept, whatever `soloConti` says. The posting's account comes before the line's, as
        // in the copy.
        const QString* proprio = posting.find(JT::JAccount);
        const QString* conto = proprio ? proprio : line.find(JT::JAccount);
        const QString account = conto ? *conto : QString();
        if (journal.lineCounts)
            ++(*journal.lineCounts)[account];
        // Its number stays taken: the lines kept carry those of the whole
        // journal.
        if (journal.lineCounts || !soloConti.contains(account)) {
            lines.GetNewNrUnico();
            return;
        }
    }
    // Without a date the column is set empty rather than left out, so a JDate the row may already
    // hold does not reach the copy.
    if (data)
        posting.set(JT::JDate, *data);
    else
        posting.setEmpty(JT::JDate);
    posting.set(JT::JOriginFile, fileCode);
    // Declared outside the block because `posting` then points into it; it must last until
    // appendCopy has run.
    TransactionCurrency divisa;
    if (currencyInCopies) {
        transactionCurrency(line, amount, accountCurrency, amountCurrency, divisa);
        posting.set(JT::JTransactionCurrency, *divisa.currency);
        posting.set(JT::JAmountTransactionCurrency, *divisa.amount);
        posting.set(JT::JTransactionCurrencyConversionRate, *divisa.rate);
    }
    using Campo = ContCampo::Campo;
    const JournalTransactionsParam& param = journal.param;
    // Room for the columns that passes over every line add later: the
    // currency pass, and the account pass where the account columns are
    // not made here.
    int spare = param.addTransactionCurrency && !currencyInCopies ? 3 : 0;
    if (accountColumns) {
        // The line's texts as the copy will hold them.
        const auto valore = [&](int ncd) -> const QString* {
            // A posting column that is empty answers null at once, without looking at the row
            // below: the account columns must be worked out from what the copy will show.
            if (const QString* colonna = posting.find(ncd))
                return colonna->isEmpty() ? nullptr : colonna;
            return line.find(ncd);
        };
        // `conti` only names texts, so it and `sezione` stay in scope until the copy is made.
        ContCampo::Rif conti[JournalTransactions::AccountColumns::Max];
        Campo sezione;
        const ContCampo::Rif* contiFine = accountColumns->Get(
            valore(JT::JAccount), valore(JT::JAmount), valore(JT::JContraAccount), sezione, conti);
        // Over the posting's columns, none of which they name; the texts
        // stay where they lie until the copy is made.
        for (const ContCampo::Rif* conto = conti; conto != contiFine; ++conto)
            posting.set(conto->ncd, *conto->valore);
        appendCopy(line, spare);
        return;
    }
    if (param.addAccountInfo)
        spare += JournalTransactions::AccountColumns::Max;
    appendCopy(line, spare);
}

// Merges the row's fields with the two column layers into one ascending list. It relies on the
// row's fields being in ascending order too.
void JTransactionsCreaSingleFile::appendCopy(const WorkingLine& line, int spare)
{
    using Rif = ContCampo::Rif;
    // The copy's fields in one pass over the row's own and the columns over
    // them, an empty one hiding what is below it; only pointers move here,
    // each text is copied once into the copy.
    const ContCampo& own = line.row.contDati;
    // Room for the worst case, where no column covers a field of the row. `fine` is moved without
    // a bounds check, so this sum must not be cut down.
    QVarLengthArray<Rif, 192> campi(own.count() + JournalColumns::Count);
    Rif* fine = campi.data();
    auto r = own.begin();
    const auto rEnd = own.end();
    const auto prendi = [&] {
        const ContCampo::Voce voce = *r++;
        *fine++ = { voce.ncd, &voce.valore };
    };
    // A row's own fields mostly lie below the journal's numbers: then the
    // columns follow them as they are.
    while (r != rEnd && r->ncd < JournalColumns::First)
        prendi();
    if (r == rEnd) {
        JournalColumns::forEach(line.columns, posting, [&](int ncd, const QString& testo) {
            if (!testo.isEmpty())
                *fine++ = { ncd, &testo };
        });
    } else {
        // Say the row has fields 12 and 14 left, and columns 13 and 14 are set, 14 being empty.
        // Column 13 first lets field 12 through and is written itself; column 14 skips the row's
        // 14 and writes nothing. The copy gets 12 and 13.
        JournalColumns::forEach(line.columns, posting, [&](int ncd, const QString& testo) {
            while (r != rEnd && r->ncd < ncd)
                prendi();
            if (r != rEnd && r->ncd == ncd)
                ++r;
            if (!testo.isEmpty())
                *fine++ = { ncd, &testo };
        });
        // Fields of the row beyond the last column set.
        while (r != rEnd)
            prendi();
    }
    // The copy brings over what the row holds besides its fields; the fields are then replaced by
    // the merged list. The number is given before the move, after which `copia` is null.
    auto copia = std::make_unique<TipoRiga>(line.row);
    copia->contDati.SetCampiCopia(campi.data(), fine, spare);
    lines.SetNrUnico(*copia);
    lines.listaRighe.push_back(std::move(copia));
}

// For callers that hold a plain row instead of a working line. It wraps the row with no columns
// over it, posts it, and then writes back to the row what the posting emptied.
void JTransactionsCreaSingleFile::AddJournalLine(TipoRiga& line, QString account, QString currency,
    QString amount, QString amountCurrency, QString accountComplete)
{
    WorkingLine working { line, {} };
    AddJournalLine(working, std::move(account), currency, std::move(amount),
        std::move(amountCurrency), accountComplete);
    // What the line lost for the lines after it, as in a transaction pass.
    if (!working.row.formule().isEmpty() || !line.formule().isEmpty())
        line.formuleScrivi() = working.row.formule();
    // `working` began without columns, so a segment column found here was touched by the call
    // above and is emptied in the row as well.
    for (int ncd = JT::JSegment1; ncd <= JT::JSegment10; ++ncd)
        if (working.columns.find(ncd))
            line.CampoDatiVuota(ncd);
}

// The sign of the amount picks the side: negative goes to credit, the rest, zero and empty
// included, to debit. `amount` keeps its sign in JAmount, while the credit column shows it
// negated. `line` is changed too: it can lose formulas and segment columns.
void JTransactionsCreaSingleFile::AddJournalLine(WorkingLine& line, const QString& account,
    const QString& currency, QString amount, QString amountCurrency, const QString& accountComplete)
{
    // A plain number tells its sign in the same look that finds it valid.
    // A row's credit mostly posts the plain amount its debit posted,
    // negated: that needs no look, and its credit column takes the debit's
    // text again. A series line keeps no column, and the look costs less
    // than keeping the debit's text.
    const bool negazione = !soloSerie && negationOf(amount, ultimoDare);
    // After "100.00" was posted, "-100.00" is recognised as its negation: the sign is -1 without
    // parsing, JAmount keeps "-100.00" and the credit column takes "100.00" from `ultimoDare`.
    int segno = negazione ? -1 : CDecimal::PlainNumberSign(amount);
    // Only a plain positive number is remembered, which is why its negation needs no check. A
    // negation never gets here, so `ultimoDare` still holds the debit's text when the posting
    // points at it below.
    if (segno == 1 && !soloSerie)
        ultimoDare = amount;
    // Two stands for a text the quick look cannot judge. It gets the full check, is emptied if it
    // is no number, and only then is its sign read.
    if (segno == 2) {
        amount = validAmount(amount);
        segno = CStringNumero::ImportoGetSign(amount);
    }
    const QString& importoRiga = amount;
    // In one currency the account-currency amount is the amount itself.
    const bool multi = contBase && contBase->datiBaseConta.ConMultidivisa;
    // A line names the amount itself: no copy. An account in the base
    // currency mostly posts the amount's own text, checked already.
    const bool importoStesso = !multi || amountCurrency == amount;
    // The comparison above uses the amount after its check. If both came in as the same invalid
    // text, `amount` is empty by now, the two differ, and the currency amount is emptied here as
    // well.
    if (!importoStesso)
        amountCurrency = validAmount(amountCurrency);
    const QString& importoDivisaRiga = importoStesso ? amount : amountCurrency;
    const bool avere = segno < 0;
    // The emptied side loses its formula in the working line as a cell
    // write would.
    const int vuotaImporto = avere ? JT::JDebitAmount : JT::JCreditAmount;
    const int vuotaDivisa
        = avere ? JT::JDebitAmountAccountCurrency : JT::JCreditAmountAccountCurrency;
    if (!line.row.formule().isEmpty()) {
        line.row.FormulaVuota(vuotaImporto);
        line.row.FormulaVuota(vuotaDivisa);
    }
    // The segment array is kept from line to line. Only the slots the last line may have filled
    // are cleared, so `segmentiScritti` must cover them all, or an old segment would show up under
    // the next account.
    for (int i = 0; i < segmentiScritti; ++i)
        segmentiConto[i] = QString();
    // The count includes the account itself: an account with two segments gives 3 and fills slots
    // 0 and 1. Zero means that segments are not wanted or cannot be read, hence the lower bound on
    // the next step.
    const int parti = accountSegments(accountComplete, segmentiConto);
    segmentiScritti = std::max(parti - 1, 0);
    const QString(&segmenti)[JT::MAX_SEGMENTS] = segmentiConto;
    // A null currency amount tells appendSeriesLine that it equals the amount. `amount` is moved
    // away here, so `importoRiga`, which names it, must not be read after this call.
    if (soloSerie) {
        appendSeriesLine(
            line, account, std::move(amount), importoStesso ? nullptr : &amountCurrency, segmenti);
    } else {
        // The posting's columns go into the copy only. A credit's amounts
        // are made negated; every other text is named where it lies.
        posting.clear();
        posting.set(JT::JAmount, importoRiga);
        posting.set(JT::JAmountAccountCurrency, importoDivisaRiga);
        // Both texts are named by the posting and so must outlive appendLine at the end of this
        // block.
        QString negato;
        QString negatoDivisa;
        const QString* importo = &importoRiga;
        const QString* importoDivisa = &importoDivisaRiga;
        // An amount of "-80" with "-75" in the account's currency posts credits of 80 and 75; the
        // two signed columns set above stay negative.
        if (avere) {
            if (negazione) {
                importo = &ultimoDare;
            } else {
                negato = CStringNumero::ImportoInvertiSegno(importoRiga);
                importo = &negato;
            }
            // Where the amount in the account's currency is the amount
            // itself (an account in the base currency), so is its credit
            // text: one text for both columns.
            if (multi && importoDivisaRiga != importoRiga) {
                negatoDivisa = CStringNumero::ImportoInvertiSegno(importoDivisaRiga);
                importoDivisa = &negatoDivisa;
            } else {
                importoDivisa = importo;
            }
        }
        posting.set(JT::JAccount, account);
        posting.set(JT::JAccountComplete, accountComplete);
        posting.set(JT::JAccountCurrency, currency);
        // Set empty, not skipped: otherwise an amount the row has on the other side would remain
        // and the line would show both debit and credit.
        posting.setEmpty(vuotaImporto);
        posting.set(avere ? JT::JCreditAmount : JT::JDebitAmount, *importo);
        posting.setEmpty(vuotaDivisa);
        posting.set(avere ? JT::JCreditAmountAccountCurrency : JT::JDebitAmountAccountCurrency,
            *importoDivisa);
        // An empty segment is not set, so a segment of the row's own shows through in that place.
        for (int i = 0; i < JT::MAX_SEGMENTS; ++i)
            if (!segmenti[i].isEmpty())
                posting.set(JT::JSegment1 + i, segmenti[i]);
        appendLine(line, importoRiga, importoDivisaRiga, currency);
    }
    // A segment column the row itself had lasts for its first line only.
    for (int i = 1; i < parti; ++i)
        line.CampoDatiVuota(JT::JSegment1 + i - 1);
}

// Fills `segments` from slot 0 and returns the number of parts, the account included, or 0. Slots
// without a part are not touched, so the caller clears them first.
int JTransactionsCreaSingleFile::accountSegments(
    const QString& accountComplete, QString (&segments)[JT::MAX_SEGMENTS])
{
    if (!journal.param.addSegmenti || accountComplete.isEmpty() || !contBase)
        return 0;
    const TipoCampoConParti parti = contBase->GetCampoConParti();
    // Segments beyond the journal's columns are dropped.
    const int n = std::min(parti.GetPartCount(accountComplete), JT::MAX_SEGMENTS + 1);
    // With an account, an empty first segment and a second segment "B", slot 1 gets "B" and the
    // deepest level becomes at least 2. Lines that the account filter later drops count towards
    // this level too.
    for (int i = 1; i < n; ++i) {
        segments[i - 1] = parti.GetPartByIndex(accountComplete, i);
        if (!segments[i - 1].isEmpty())
            journal.maxSegmentLevel = std::max(journal.maxSegmentLevel, i);
    }
    return n;
}

// The compact counterpart of appendLine: it stores only date, origin, operation, file, account,
// amounts and segments. A null `amountCurrency` means it is the same as `amount`.
void JTransactionsCreaSingleFile::appendSeriesLine(const WorkingLine& line, const QString& account,
    QString amount, QString* amountCurrency, const QString (&segments)[JT::MAX_SEGMENTS])
{
    // The texts a copy of the line would hold, each read once.
    const QString* data = line.find(ncdData);
    const QString* operazione = line.find(JT::JOperationType);
    if ((!data || data->isEmpty())
        && CStringNumero::ConvToi(operazione ? *operazione : QString())
            == JT::OPERATIONTYPE_TRANSACTION
        && !amount.isEmpty() && (!amountCurrency || !amountCurrency->isEmpty()))
        undatedMovementAmounts = true;
    const QSet<QString>& soloConti = journal.param.soloConti;
    if (journal.lineCounts)
        ++(*journal.lineCounts)[account];
    if (journal.lineCounts || (!soloConti.isEmpty() && !soloConti.contains(account))) {
        // Its number stays taken, as for a line kept whole.
        lines.GetNewNrUnico();
        return;
    }
    // The texts as they lie: no copy of each for the call.
    static const QString vuoto;
    // Moves the amounts out, so it may run only once per line; the early return below sees to
    // that.
    const auto append = [&](const QString(&segmenti)[JT::MAX_SEGMENTS]) {
        const QString* origine = line.find(JT::JOriginType);
        if (amountCurrency)
            seriesLines.Append(data ? *data : vuoto, origine ? *origine : vuoto,
                operazione ? *operazione : vuoto, fileCode, account, std::move(amount),
                std::move(*amountCurrency), segmenti);
        else
            seriesLines.Append(data ? *data : vuoto, origine ? *origine : vuoto,
                operazione ? *operazione : vuoto, fileCode, account, std::move(amount), segmenti);
    };
    // The account's segments over the line's own segment columns, which
    // rows mostly lack: then the account's alone.
    const bool propri = line.Row().contDati.HasNcdInRange(JT::JSegment1, JT::JSegment10);
    if (!propri && !line.columns.AnyPresent(JT::JSegment1, JT::JSegment10)) {
        append(segments);
        return;
    }
    // Three sources in order: the account's segment, the working line's column, the row's field. A
    // working column set empty still wins over the row, which keeps a segment already used up from
    // coming back.
    QString segmenti[JT::MAX_SEGMENTS];
    for (int i = 0; i < JT::MAX_SEGMENTS; ++i) {
        const int ncd = JT::JSegment1 + i;
        if (!segments[i].isEmpty()) {
            segmenti[i] = segments[i];
        } else if (const QString* colonna = line.columns.find(ncd)) {
            segmenti[i] = *colonna;
        } else if (propri) {
            if (const QString* proprio = line.Row().contDati.find(ncd))
                segmenti[i] = *proprio;
        }
    }
    append(segmenti);
}

// A file that is neither double-entry nor cash or simple accounting gives no lines.
void JTransactionsCreaSingleFile::FromTransaction(JT::OriginType origin, RigaList& rows)
{
    if (!contBase)
        return;
    if (contBase->IsDoppia())
        FromTransaction_Doppia(origin, rows);
    else if (contBase->IsCassaOSemplice())
        FromTransaction_Cassa(origin, rows);
}

// The id is given even when the table is missing; the name is then empty. Needs a file, as
// `contBase` is not tested here.
void JTransactionsCreaSingleFile::originTable(
    JT::OriginType origin, int& tableId, QString& name) const
{
    tableId = origin == JT::ORIGINTYPE_BUDGET ? 106 : 103;
    KDTabDati* tabella = origin == JT::ORIGINTYPE_BUDGET ? contBase->tabBudget : contBase->tabMov;
    name = tabella ? tabella->GetNameXML() : QString();
}

// Writes the centres as columns of the transaction's line, whereas addCostCentreLines makes lines
// of their own. A centre without an account leaves its column as it was.
void JTransactionsCreaSingleFile::writeCostCentreColumns(WorkingLine& line, const TipoMovBase& mov)
{
    const struct
    {
        const TipoMovBaseConto* cc;
        int ncd;
    } centri[] = { { &mov.cc1, JT::JCC1 }, { &mov.cc2, JT::JCC2 }, { &mov.cc3, JT::JCC3 } };
    for (const auto& c : centri) {
        if (c.cc->csConto.isEmpty())
            continue;
        // The id carries its prefix; the column holds the bare reference.
        line.CampoDatiSet(c.ncd, c.cc->csConto.mid(1));
    }
}

void JTransactionsCreaSingleFile::addVatLine(WorkingLine& line, const TipoMovBase& mov,
    const QString& first, const QString& second, const Grouping& group, const QString& description,
    const QString& prefix)
{
    QString importo;
    QString importoDivisa;
    mov.GetImportoRegistraContoIva(importo, importoDivisa);
    addVatLine(line, mov.contoIva.csConto, mov.contoIva.csDivisa, mov.contoIva.csContoSenzaCommento,
        std::move(importo), std::move(importoDivisa), first, second, group, description, prefix);
}

// Posts the VAT amount with a contra account chosen by sign: `first` for a negative amount,
// `second` for a positive one. If that account is empty, or the amount is zero, the group's contra
// account and kind stay.
void JTransactionsCreaSingleFile::addVatLine(WorkingLine& line, QString account,
    const QString& currency, const QString& accountComplete, QString importo, QString importoDivisa,
    const QString& first, const QString& second, const Grouping& group, const QString& description,
    const QString& prefix)
{
    // Read in either form of line: a text that is no number is reported here.
    const int segno = CStringNumero::ImportoGetSign(importo);
    if (soloSerie) {
        // A series line takes none of the VAT line's own columns.
        AddJournalLine(line, std::move(account), currency, std::move(importo),
            std::move(importoDivisa), accountComplete);
        return;
    }
    QString contro = group.contraAccount;
    int tipo = group.contraKind;
    if (!first.isEmpty() && segno < 0) {
        contro = first;
        tipo = JT::CONTRAACCOUNTTYPE_VAT;
    } else if (!second.isEmpty() && segno > 0) {
        contro = second;
        tipo = JT::CONTRAACCOUNTTYPE_VAT;
    }
    line.CampoDatiSet(JT::JVatIsVatOperation, QStringLiteral("1"));
    line.CampoDatiSet(JT::JContraAccount, contro);
    line.CampoDatiSetInt(JT::JContraAccountType, tipo);
    line.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_NORMAL);
    line.CampoDatiSet(JT::JDescription, prefix + description);
    AddJournalLine(line, account, currency, importo, importoDivisa, accountComplete);
    // The prefix belongs to the VAT line alone, so the bare description is put back. The other
    // columns set above stay in the working line for the lines that follow.
    line.CampoDatiSet(JT::JDescription, description);
}

// One line for each centre that has an account. The id keeps its prefix here, and the empty
// complete account means no segments are split off. The account type of the last centre posted
// stays in the working line.
void JTransactionsCreaSingleFile::addCostCentreLines(WorkingLine& line, const TipoMovBase& mov)
{
    const struct
    {
        const TipoMovBaseConto* cc;
        bool (TipoMovBase::*importi)(QString&, QString&) const;
        int tipo;
    } centri[] = { { &mov.cc1, &TipoMovBase::GetImportoRegistraCC1, JT::ACCOUNTTYPE_CC1 },
        { &mov.cc2, &TipoMovBase::GetImportoRegistraCC2, JT::ACCOUNTTYPE_CC2 },
        { &mov.cc3, &TipoMovBase::GetImportoRegistraCC3, JT::ACCOUNTTYPE_CC3 } };
    for (const auto& c : centri) {
        if (c.cc->csConto.isEmpty())
            continue;
        QString importo;
        QString importoDivisa;
        (mov.*c.importi)(importo, importoDivisa);
        line.CampoDatiSetInt(JT::JAccountType, c.tipo);
        AddJournalLine(line, c.cc->csConto, c.cc->csDivisa, importo, importoDivisa, QString());
    }
}

void JTransactionsCreaSingleFile::FromTransaction_VatInfo(WorkingLine& line)
{
    QString codice = line.CampoDatiGetString(1111);
    if (codice.isEmpty())
        return;
    // `codice` is passed to be changed: what is in it after the call is stored as the code without
    // sign, and the result tells whether there was a minus.
    const bool meno = TipoContiBase::ContabilitaTrasformaInCC(codice, QChar());
    line.CampoDatiSet(JT::JVatCodeWithMinus, meno ? QStringLiteral("1") : QString());
    line.CampoDatiSet(JT::JVatCodeWithoutSign, codice);
    // Emptied before the lookup, so that an unknown code, or one without a description, does not
    // keep a description already in the line.
    line.CampoDatiVuota(JT::JVatCodeDescription);
    int riga = -1;
    if (contBase && contBase->tabIvaCod && contBase->tabIvaCod->GetNrRiga(1011, codice, riga)
        && riga >= 0) {
        QString descrizione;
        contBase->tabIvaCod->CampoDatiGet(riga, 1012, descrizione);
        if (!descrizione.isEmpty())
            line.CampoDatiSet(JT::JVatCodeDescription, descrizione);
    }
    const QString negativo = line.CampoDatiGetString(1124);
    line.CampoDatiSet(JT::JVatNegative, negativo);
    // The sign follows column 1124, not the amount's own: "-200" becomes positive when that column
    // is empty, and "200" negative when it is filled.
    QString imponibile = line.CampoDatiGetString(1100);
    if (!imponibile.isEmpty()) {
        imponibile = negativo.isEmpty() ? CStringNumero::ImportoSetSegnoPositivo(imponibile)
                                        : CStringNumero::ImportoSetSegnoNegativo(imponibile);
        line.CampoDatiSet(JT::JVatTaxable, imponibile);
    }
}

// The late form of what appendLine does while copying; both use transactionCurrency, so the
// columns come out by the same rule. It sees only full lines, not series lines.
void JTransactionsCreaSingleFile::AddAmountsInTransactionCurrency()
{
    if (!contBase)
        return;
    for (auto& riga : lines.listaRighe) {
        const QString importo = riga->CampoDatiGetString(JT::JAmount);
        const QString divisaConto = riga->CampoDatiGetString(JT::JAccountCurrency);
        const QString importoDivisa = riga->CampoDatiGetString(JT::JAmountAccountCurrency);
        TransactionCurrency divisa;
        transactionCurrency(*riga, importo, divisaConto, importoDivisa, divisa);
        // Copies: a write may move the texts the columns name.
        const QString colonne[3] = { *divisa.currency, *divisa.amount, *divisa.rate };
        riga->CampoDatiSet(JT::JTransactionCurrency, colonne[0]);
        riga->CampoDatiSet(JT::JAmountTransactionCurrency, colonne[1]);
        riga->CampoDatiSet(JT::JTransactionCurrencyConversionRate, colonne[2]);
    }
}

// `out` receives pointers, not texts: to the base currency, to the caller's arguments, to
// `cambioUno` or to texts kept in `out` itself. The arguments must therefore outlive its use.
// `contBase` must be set.
template <class Line>
void JTransactionsCreaSingleFile::transactionCurrency(const Line& line, const QString& amount,
    const QString& accountCurrency, const QString& amountAccountCurrency, TransactionCurrency& out)
{
    // Set up at the first line that needs it and then kept, since it is the same for the whole
    // file.
    if (!currencyRulesReady) {
        arrotondaImporto = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
        arrotondaCambio = CArrotonda(12, arrotondaImporto.roundType());
        cambioUno = CStringNumero::ConvFromQString(QStringLiteral("1"), arrotondaCambio, false);
        currencyRulesReady = true;
    }
    const QString& divisaBase = contBase->datiBaseConta.DivisaBase;
    // The answer for a file in one currency: base currency, the amount as it is, rate one. The
    // cases below replace parts of it.
    out.currency = &divisaBase;
    out.amount = &amount;
    out.rate = &cambioUno;
    if (!contBase->datiBaseConta.ConMultidivisa)
        return;
    const QString divisaMov = line.CampoDatiGetString(1370);
    if (!divisaMov.isEmpty() && divisaMov != divisaBase) {
        out.madeCurrency = divisaMov;
        out.currency = &out.madeCurrency;
        const QString base = validAmount(line.CampoDatiGetString(1352));
        CDecimal tasso;
        const CDecimal importoBase = CStringNumero::ConvToDecimal(base);
        // The rate is column 1371 divided by column 1352: 250 over 200 gives 1.25, and a line of
        // -40 becomes -50. A zero 1352 is not divided by, and an empty one leaves the converted
        // amount empty.
        if (!base.isEmpty() && !importoBase.IsZero()) {
            tasso = CStringNumero::ConvToDecimal(validAmount(line.CampoDatiGetString(1371)));
            tasso /= importoBase;
        }
        out.madeRate = tasso.GetAsQString(arrotondaCambio, false);
        out.rate = &out.madeRate;
        if (!base.isEmpty()) {
            CDecimal valore = CStringNumero::ConvToDecimal(amount);
            valore *= tasso;
            out.madeAmount = valore.GetAsQString(arrotondaImporto, false);
        }
        out.amount = &out.madeAmount;
    } else if (!accountCurrency.isEmpty()) {
        out.currency = &accountCurrency;
        out.amount = &amountAccountCurrency;
    }
}

// True also when there is nothing to read, so that the build goes on; false comes only from the
// two readers called here.
bool JTransactionsCreaSingleFile::FromOpeningAmounts(JT::OriginType origin)
{
    if (!contBase)
        return true;
    if (contBase->IsDoppia())
        return FromOpeningAmounts_Doppia(contBase->tabConti, origin);
    if (contBase->IsCassaOSemplice())
        return FromOpeningAmounts_Cassa(contBase->tabConti, origin);
    return true;
}

// Cash and simple files keep previous amounts in two tables, accounts and categories, and both are
// read; double-entry files use the accounts table alone.
void JTransactionsCreaSingleFile::FromPreviousColumnsAmounts(const QString& date)
{
    if (!contBase)
        return;
    if (contBase->IsDoppia()) {
        FromPreviousColumnsAmounts(contBase->tabConti, date);
    } else if (contBase->IsCassaOSemplice()) {
        FromPreviousColumnsAmounts(contBase->tabConti, date);
        FromPreviousColumnsAmounts(contBase->tabCategorie, date);
    }
}

// Makes one line per row that has both a previous-year amount and an id; other rows are passed
// over.
void JTransactionsCreaSingleFile::FromPreviousColumnsAmounts(KDTabDati* table, const QString& date)
{
    if (!table || !contBase || !(contBase->IsDoppia() || contBase->IsCassaOSemplice()))
        return;
    const bool separati = journal.param.addSeparateLineForCostCenters;
    RigaList* righe = table->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(righe->count());
    TipoRiga datiRiga;
    for (int i = 0; i < righe->count(); ++i) {
        journalStep(attesa);
        righe->RigaGet(i, datiRiga);
        const QString prior = datiRiga.CampoDatiGetString(1037);
        if (prior.isEmpty())
            continue;
        const QString importoDivisa
            = contBase->IsDoppia() ? priorInAccountCurrency_Doppia(datiRiga, prior) : prior;
        const QString id = datiRiga.CampoDatiGetString(1011);
        if (id.isEmpty())
            continue;
        int tipo = JT::ACCOUNTTYPE_NORMAL;
        // Only with separate cost centre lines does a centre get its own account type; otherwise
        // its line is marked as a normal account.
        if (separati) {
            switch (TipoContiBase::GetTipoConto(id)) {
            case TipoContiBase::CENTRO_COSTO1:
                tipo = JT::ACCOUNTTYPE_CC1;
                break;
            case TipoContiBase::CENTRO_COSTO2:
                tipo = JT::ACCOUNTTYPE_CC2;
                break;
            case TipoContiBase::CENTRO_COSTO3:
                tipo = JT::ACCOUNTTYPE_CC3;
                break;
            default:
                break;
            }
        }
        // A fresh row for each account, so no segment or column passes from one line to the next.
        TipoRiga line;
        line.CampoDatiSetInt(JT::JOriginType, JT::ORIGINTYPE_CURRENT);
        line.CampoDatiSetInt(JT::JOperationType, JT::OPERATIONTYPE_TRANSACTION);
        line.CampoDatiSet(JT::JDescription, QStringLiteral("Previous year amount"));
        line.CampoDatiSetInt(JT::JAccountType, tipo);
        // The date goes in the source column, because appendLine sets JDate from there and would
        // overwrite a date written to JDate directly.
        line.CampoDatiSet(ncdData, date);
        AddJournalLine(line, id, QString(), prior, importoDivisa, QString());
    }
}

// Collects accounts and segments used by the lines but absent from `known`. Being a set, `missing`
// takes each id once. The result also counts ids that were in it before the call.
bool JTransactionsCreaSingleFile::TrovaContiDaAggiungere(
    const QSet<QString>& known, std::set<QString>& missing) const
{
    // Takes a reader of texts, so full lines and series lines go through the same test.
    const auto cerca = [&](const auto& testo) {
        const QString conto = testo(JT::JAccount);
        if (!conto.isEmpty() && !known.contains(conto))
            missing.insert(conto);
        for (int k = 1; k <= JT::MAX_SEGMENTS; ++k) {
            const QString parte = testo(JT::JSegment1 + k - 1);
            if (parte.isEmpty())
                continue;
            // The id is built from the text and its level, so the same text at levels 1 and 2 is
            // looked up as two different segments.
            const QString id = TipoCampoConParti::ConstructId(parte, k);
            if (!known.contains(id))
                missing.insert(id);
        }
    };
    for (const auto& riga : lines.listaRighe)
        cerca([&riga](int ncd) { return riga->CampoDatiGetString(ncd); });
    // Both stores are searched, as a line lies in one or the other depending on the form chosen
    // for the build.
    for (size_t i = 0; i < seriesLines.size(); ++i)
        cerca([this, i](int ncd) { return seriesLines.Text(i, ncd); });
    return !missing.empty();
}
