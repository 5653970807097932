/*
 * Builds journals from books of one or more years and checks their lines against the books they
 * come from. Helpers make a year with two accounts and save it as a file; a later year names that
 * file as its predecessor, and GetJournalTransactions then reads the chain, marking lines with "C"
 * for the current file and "P1", "P2" for the years before. Further tests cover the journal's copy
 * as a table and the journal cached by the engine. The last tests compare reduced journals, with
 * few columns or few accounts, with the whole one line by line.
 */
#include "base/document/datibasecartella.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/journal/param_journalcompute_balance.h"
#include "system/cperiod.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/support/managerfixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

using JT = JournalTransactions;

QString f(const TipoRiga& r, int ncd)
{
    return r.CampoDatiGetString(ncd);
}

// Books of one year: accounts 1000 (class 1) and 3000 (class 4), and one
// transaction of `amount` from 1000 to 3000 on the 5th of January.
std::unique_ptr<JournalBooks> year(int anno, const QString& amount, const QString& previous,
    const QString& opening1000 = QString())
{
    // Books that cannot be set up give a null pointer, which the callers must check before use,
    // because a test macro cannot end the test from within this helper.
    auto b = std::make_unique<JournalBooks>();
    if (!b->valido())
        return nullptr;
    const QString a = QString::number(anno);
    // The accounting period is set to the calendar year, so that the transaction on the 5th of
    // January falls inside it and the files of successive years adjoin.
    b->motore->datiBaseConta.DataInizio = a + QStringLiteral("0101");
    b->motore->datiBaseConta.DataFine = a + QStringLiteral("1231");
    b->motore->datiBaseConta.NomeFileAnnoPrecedente = previous;
    // Column 1037 holds the previous year's amount of the account. Its 77 serves as a mark: it
    // shows up in a journal line where the previous file cannot be read.
    b->conto({ { 1011, "1000" }, { 1013, "1" }, { 1024, opening1000 }, { 1037, "77" } });
    b->conto({ { 1011, "3000" }, { 1013, "4" } });
    // With an empty amount the year has no transactions, and its balances are the openings alone.
    if (!amount.isEmpty())
        b->mov({ { 1010, a + QStringLiteral("0105") }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, amount } });
    // The balances are posted here. A caller that adds rows afterwards has to recalculate again
    // before it saves the books.
    b->motore->RicalcolaTutto();
    return b;
}

// Stored with its base data, as the program saves it.
bool save(JournalBooks& b, const QString& path)
{
    // Has to come before the write, which stores the document with the base data it has at that
    // moment.
    b.cartella->SysKey_SetSysKeyConValoriVariabili();
    return writeDocumentFile(*b.cartella, path);
}

QSet<QString> fileCodes(const JournalTransactions& j)
{
    // Reads the whole lines, so a journal built with soloCampiSerie, whose lines list is empty,
    // would give an empty set.
    QSet<QString> codici;
    for (const auto& r : j.lines.listaRighe)
        codici.insert(r->CampoDatiGetString(JT::JOriginFile));
    return codici;
}

JournalTransactionsParam withPreviousYears(int n)
{
    // Openings are asked for together with the transactions, as the years are joined by comparing
    // one year's closing with the next year's opening. With n = 0 the journal stays within the
    // current file.
    JournalTransactionsParam p;
    p.addTransactions = true;
    p.addOpeningAmounts = true;
    p.includiAnnoPrecedente = true;
    p.maxNrAnniPrecedenti = n;
    return p;
}

// The first way a table row differs from a protected copy of `sorgente`
// numbered `numero`, or empty.
QString copyDifference(const TipoRiga& copia, const TipoRiga& sorgente, int numero)
{
    // The copy must agree in each part a row carries: data, formulas, formats and notes. The name
    // of the first group that differs is returned, so a failed comparison says where to look.
    if (!copia.contDati.ContentIsSame(sorgente.contDati)
        || !copia.formule().ContentIsSame(sorgente.formule())
        || !copia.formati().ContentIsSame(sorgente.formati())
        || !copia.notes().ContentIsSame(sorgente.notes()))
        return QStringLiteral("fields");
    if (copia.testo() != sorgente.testo() || copia.stileNr != sorgente.stileNr
        || copia.valore8 != sorgente.valore8 || copia.nrRigaUndo != sorgente.nrRigaUndo
        || copia.hashOrigine() != sorgente.hashOrigine())
        return QStringLiteral("attributes");
    // Protection and number are the two things a copy does not take from its source: it is
    // protected whatever the source was, and numbered by its place in the table.
    if (copia.protezione != TipoRiga::Protetta || copia.nrUnico != numero)
        return QStringLiteral("protection or number");
    return QString();
}

// Adds as decimals, not as floating point, and rounds only the sum. A sum of zero comes out as
// empty text, the form in which the tables show a zero balance, so the two can be compared
// directly.
QString sumOf(const QList<QString>& importi)
{
    CDecimal totale;
    for (const QString& i : importi)
        totale.ImportoAddiziona(i);
    return totale.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), false);
}

} // namespace

// The journal over the current file and its previous years, its table form,
// its cache in the engine, and the equality of journal and posted balances.
class JournalBuildTest : public QObject
{
    Q_OBJECT

private slots:
    void previousYearFilesGiveTheirCodes();
    void closingEntryCarriesTheOpeningDifference_data();
    void closingEntryCarriesTheOpeningDifference();
    void singleCurrencyBalancesCheckWithTheAmountsRounding();
    void unusablePreviousFiles_data();
    void unusablePreviousFiles();
    void tableFormShowsProtectedCopies();
    void tableRefilledWithFewerOrMoreRowsHoldsExactCopies();
    void cancelledBuildIsMarkedAndNotCached();
    void cacheServesSmallerRequests();
    void journalSumsEqualPostedBalances();
    void incomeExpenseSumsEqualPostedBalances();
    void seriesColumnsOnlyAreThoseOfTheWholeLines();
    void seriesLinesOfEveryYear();
    void accountFilterKeepsTheWholeJournalsLinesOfItsAccounts();
    void accountFilterKeepsTheLinesOfEveryKindOfRow_data();
    void accountFilterKeepsTheLinesOfEveryKindOfRow();
};

void JournalBuildTest::previousYearFilesGiveTheirCodes()
{
    cartmgrtest::ManagerFixture fx;
    const QString p2 = fx.doc(QStringLiteral("y2024.ac2"));
    const QString p1 = fx.doc(QStringLiteral("y2025.ac2"));
    {
        // The books of the earlier years live in this block alone. Once it ends, the journal can
        // get their contents only from the saved files.
        auto b2 = year(2024, QStringLiteral("10"), QString());
        QVERIFY(b2);
        // Account 1500 exists in 2024 and in no later year, which is what the check of the account
        // rows further down depends on.
        b2->conto({ { 1011, "1500" }, { 1013, "1" } });
        b2->mov({ { 1010, "20240106" }, { 1350, "1500" }, { 1351, "3000" }, { 1352, "1" } });
        b2->motore->RicalcolaTutto();
        QVERIFY(save(*b2, p2));
        // 2025 names the 2024 file as its predecessor and 2026 names 2025, so 2024 is reached by
        // following the chain over two files.
        auto b1 = year(2025, QStringLiteral("20"), p2);
        QVERIFY(b1);
        QVERIFY(save(*b1, p1));
    }
    auto b = year(2026, QStringLiteral("30"), p1);
    QVERIFY(b);

    // With true as second argument the journal is built anew; with false the engine may hand out
    // the one it holds.
    const auto j = b->motore->GetJournalTransactions(withPreviousYears(2), true);
    QVERIFY(!j->IsInterrupted());
    QCOMPARE(fileCodes(*j), QSet<QString>({ "C", "P1", "P2" }));
    QCOMPARE(j->yearInfo.keys(), QStringList({ "C", "P1", "P2" }));
    // The depth counts the years back from the current file. The columns of P2 start at 24150,
    // beyond the numbers 24050 and 24103 read in the closing entry test.
    QCOMPARE(j->GetJournalList(QStringLiteral("P2"))->depth, 2);
    QCOMPARE(j->GetJournalList(QStringLiteral("P2"))->columnBase, 24150);
    QCOMPARE(j->GetJournalList(QStringLiteral("P1"))->fileName, p1);
    QCOMPARE(j->GetJournalList(QStringLiteral("P1"))->accountingPeriod.GetDataFine(),
        QStringLiteral("20251231"));
    // A code for which no file was read gives null, so the result has to be checked before its
    // members are used.
    QVERIFY(!j->GetJournalList(QStringLiteral("P3")));
    // Documents of previous years are released once read.
    QVERIFY(!fx.mgr->TrovaCartellaDaNomeFile(p1, false));
    QVERIFY(!fx.mgr->TrovaCartellaDaNomeFile(p2, false));
    // An account only the oldest year uses joins the account rows, without amounts.
    int riga = -1;
    QVERIFY(j->accountRows.GetNrRiga(1011, QStringLiteral("1500"), riga));
    QVERIFY(f(*j->accountRows.at(riga), 1024).isEmpty());
    QVERIFY(j->accountIds.contains(QStringLiteral("1500")));
    // Account 1500 was added to the journal's own account rows. The table of the open document
    // must still have its two accounts, or building a journal would change the books.
    QCOMPARE(b->motore->tabConti->GetNrRighe(), 2);

    // The year of a period: its own file, "C" for one that ends in it.
    QCOMPARE(j->GetSiglaFilePeriod(CPeriod("20250301", "20250331")), QStringLiteral("P1"));
    // The end of the period decides: from December 2025 to January 2026 it ends in the current
    // year. A period outside the years read gives an empty code.
    QCOMPARE(j->GetSiglaFilePeriod(CPeriod("20251201", "20260131")), QStringLiteral("C"));
    QCOMPARE(j->GetSiglaFilePeriod(CPeriod("20200101", "20200131")), QString());

    // The number of years is an upper limit. With 1 the chain stops at 2025 although that file
    // names another, and with 0 no previous file is read.
    QCOMPARE(fileCodes(*b->motore->GetJournalTransactions(withPreviousYears(1), true)),
        QSet<QString>({ "C", "P1" }));
    QCOMPARE(fileCodes(*b->motore->GetJournalTransactions(withPreviousYears(0), true)),
        QSet<QString>({ "C" }));
}

// The single transaction of 2025 leaves account 1000 at 400. The closing entry is the opening of
// 2026 less this balance: 500 gives 100.00, 350 gives -50.00, and 400 gives no entry.
void JournalBuildTest::closingEntryCarriesTheOpeningDifference_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::newRow("opening exceeds closing by 100") << "500"
                                                    << "100.00";
    QTest::newRow("opening equals closing") << "400"
                                            << "";
    QTest::newRow("opening below closing") << "350"
                                           << "-50.00";
}

void JournalBuildTest::closingEntryCarriesTheOpeningDifference()
{
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    cartmgrtest::ManagerFixture fx;
    const QString p1 = fx.doc(QStringLiteral("y2025.ac2"));
    {
        auto b1 = year(2025, QStringLiteral("400"), QString());
        QVERIFY(b1);
        QVERIFY(save(*b1, p1));
    }
    // No transaction in 2026, so the opening is the one amount of account 1000 in that year.
    auto b = year(2026, QString(), p1, opening);
    QVERIFY(b);
    JournalTransactionsParam p = withPreviousYears(1);
    p.checkBalances = true;
    const auto j = b->motore->GetJournalTransactions(p, true);
    const TipoRiga* chiusura = nullptr;
    // Other accounts of 2025 may have closing entries too, and these must also belong to P1. The
    // line of account 1000 alone is kept for the amounts below; the journal owns it and has to
    // outlive the pointer.
    for (const auto& r : j->lines.listaRighe) {
        if (r->CampoDatiGetInt(JT::JOperationType) != JT::OPERATIONTYPE_CLOSING)
            continue;
        QCOMPARE(f(*r, JT::JOriginFile), QStringLiteral("P1"));
        if (f(*r, JT::JAccount) == QLatin1String("1000"))
            chiusura = r.get();
    }
    // Where opening and balance agree there must be no entry for the account, and the test ends
    // here since there is no line to read.
    if (closing.isEmpty()) {
        QVERIFY(!chiusura);
        return;
    }
    QVERIFY(chiusura);
    QCOMPARE(f(*chiusura, JT::JAmount), closing);
    // The entry belongs to the year it closes, so it is dated on the last day of 2025 and not on
    // the first of 2026.
    QCOMPARE(f(*chiusura, 1010), QStringLiteral("20251231"));
    QCOMPARE(f(*chiusura, JT::JDate), QStringLiteral("20251231"));
    QCOMPARE(f(*chiusura, JT::JDescription), QStringLiteral("Closing entry"));
    // The amount is signed, but the debit and credit columns hold it without a sign: -50.00
    // appears as 50.00 under credit.
    const bool dare = !closing.startsWith(QLatin1Char('-'));
    QCOMPARE(
        f(*chiusura, dare ? JT::JDebitAmount : JT::JCreditAmount), dare ? closing : closing.mid(1));
    // The current year's block holds the totals and differences, no closing entry.
    int riga = -1;
    QVERIFY(j->accountRows.GetNrRiga(1011, QStringLiteral("1000"), riga));
    // The block of the current year holds the opening as entered, with two decimals added. The
    // second number gives the 400.00 at which 2025 ended.
    QCOMPARE(f(*j->accountRows.at(riga), 24050), opening + QStringLiteral(".00"));
    QCOMPARE(f(*j->accountRows.at(riga), 24100 + 3), QStringLiteral("400.00"));
}

// A single-currency file's account currency is its base currency: the
// currency rounding it keeps unused (whole units here) must not make a
// difference between a previous year's balance and the opening.
void JournalBuildTest::singleCurrencyBalancesCheckWithTheAmountsRounding()
{
    cartmgrtest::ManagerFixture fx;
    const QString p1 = fx.doc(QStringLiteral("y2025.ac2"));
    {
        // Two amounts of 0.60 make the 1.20 entered as opening of 2026. Rounded to whole units
        // they would be 1 and 1, so 2 against an opening of 1, and a closing entry would appear.
        auto b1 = year(2025, QStringLiteral("0.60"), QString());
        QVERIFY(b1);
        b1->mov({ { 1010, "20250106" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "0.60" } });
        b1->motore->RicalcolaTutto();
        QVERIFY(save(*b1, p1));
    }
    auto b = year(2026, QString(), p1, QStringLiteral("1.20"));
    QVERIFY(b);
    // The rounding of the account currency matters only while the file has a single currency, so
    // this is checked before the rounding is changed.
    QVERIFY(!b->motore->datiBaseConta.ConMultidivisa);
    b->motore->datiBaseConta.ArrotondaDivisa = CArrotonda(0, CArrotonda::ARROT_HALF_UP);
    JournalTransactionsParam p = withPreviousYears(1);
    p.checkBalances = true;
    const auto j = b->motore->GetJournalTransactions(p, true);
    QVERIFY(j);
    int previousLines = 0;
    for (const auto& r : j->lines.listaRighe) {
        // The income account closes; the cash account's opening equals its balance.
        if (f(*r, JT::JOriginFile) != QLatin1String("P1")
            || f(*r, JT::JAccount) != QLatin1String("1000"))
            continue;
        ++previousLines;
        // On failure the message shows the amount in account currency, the figure that a wrong
        // rounding would produce.
        QVERIFY2(r->CampoDatiGetInt(JT::JOperationType) != JT::OPERATIONTYPE_CLOSING,
            qPrintable(f(*r, JT::JAmountAccountCurrency)));
    }
    // Both transactions of 2025 must have been seen. Without this the loop could pass by finding
    // no line at all.
    QVERIFY(previousLines >= 2);
}

void JournalBuildTest::unusablePreviousFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("previousColumns");
    // Four kinds of file, each with and without the previous-year columns, make eight cases. For
    // "missing" the test writes no file, so the name given in the books leads nowhere.
    for (const char* kind : { "missing", "damaged", "income-expense", "protected" }) {
        QTest::newRow(qPrintable(QStringLiteral("%1, columns").arg(kind))) << kind << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, no columns").arg(kind))) << kind << false;
    }
}

void JournalBuildTest::unusablePreviousFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, previousColumns);
    cartmgrtest::ManagerFixture fx;
    const QString p1 = fx.doc(QStringLiteral("y2025.ac2"));
    if (kind == QLatin1String("damaged")) {
        QFile file(p1);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three hundred equal bytes are no document. The file object goes out of scope at the end
        // of the branch, which closes it and writes the bytes out before the journal looks for
        // them.
        file.write(QByteArray(300, '\x5a'));
    } else if (kind == QLatin1String("income-expense")) {
        // This file can be read without trouble, but its books are kept by income and expense, and
        // a double-entry journal cannot continue them.
        JournalBooks altro(JournalBooks::opzioniEntrateUscite());
        QVERIFY(altro.valido());
        QVERIFY(save(altro, p1));
    } else if (kind == QLatin1String("protected")) {
        auto b1 = year(2025, QStringLiteral("400"), QString());
        QVERIFY(b1);
        // The base data are changed in a copy and handed back as a whole, and this comes before
        // saving so that the file on disk is the protected one.
        DatiBaseCartella dati = b1->cartella->GetDatiBase();
        dati.password = QStringLiteral("secret");
        b1->cartella->SetDatiBase(dati, nullptr);
        QVERIFY(save(*b1, p1));
    }
    auto b = year(2026, QStringLiteral("30"), p1);
    QVERIFY(b);
    JournalTransactionsParam p = withPreviousYears(1);
    p.usePreviousColumns = previousColumns;
    const auto j = b->motore->GetJournalTransactions(p, true);
    // A previous file that cannot be used must not stop the build: the journal is complete, only
    // with less about the year before.
    QVERIFY(!j->IsInterrupted());
    // Nobody could be asked for the password.
    QVERIFY(fx.prompt->Domande().size() <= 1);
    // Without the previous-year columns there is nothing to take the place of the file, and the
    // lines are those of the current year.
    if (!previousColumns) {
        QCOMPARE(fileCodes(*j), QSet<QString>({ "C" }));
        return;
    }
    QCOMPARE(fileCodes(*j), QSet<QString>({ "C", "P1" }));
    int previousLines = 0;
    for (const auto& r : j->lines.listaRighe) {
        if (f(*r, JT::JOriginFile) != QLatin1String("P1"))
            continue;
        // The amount from column 1037 stands in for the year that could not be read, dated on the
        // day before the current year begins.
        ++previousLines;
        QCOMPARE(f(*r, JT::JDescription), QStringLiteral("Previous year amount"));
        QCOMPARE(f(*r, JT::JAmount), QStringLiteral("77"));
        QCOMPARE(f(*r, JT::JDate), QStringLiteral("20251231"));
    }
    // Of the two accounts only 1000 has a previous-year amount. An account without one gets no
    // line.
    QCOMPARE(previousLines, 1);
}

void JournalBuildTest::tableFormShowsProtectedCopies()
{
    JournalBooks vuoto;
    QVERIFY(vuoto.valido());
    // A journal without lines still gives a table, and that table has one row, not zero.
    const auto nulla = vuoto.journal(JournalTransactionsParam::GetParamSchedaConto());
    KDTabDati* tabella = nulla->CreateDataUnitFromJournal();
    QVERIFY(tabella);
    QCOMPARE(tabella->GetId(), 161);
    QCOMPARE(tabella->GetNrRighe(), 1);
    // The table is part of the document and can be found there by its number. The journal hands
    // out a pointer to it.
    QCOMPARE(vuoto.cartella->GetTabDati(161), tabella);

    auto b = year(2026, QStringLiteral("30"), QString(), QStringLiteral("5"));
    QVERIFY(b);
    const auto j
        = b->motore->GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), true);
    // The opening of 5 is one line, and the transaction gives one for its debit and one for its
    // credit.
    QCOMPARE(j->lines.count(), 3);
    KDTabDati* t = j->CreateDataUnitFromJournal();
    QVERIFY(t);
    QCOMPARE(t->GetNrRighe(), 3);
    // A second call fills the same table again instead of adding another or appending to it, so
    // the row count stays at three and pointers held to the table remain good.
    QCOMPARE(j->CreateDataUnitFromJournal(), t);
    QCOMPARE(t->GetNrRighe(), 3);
    QCOMPARE(t->GetIdTabellaOrigine(), 103);
    QCOMPARE(t->GetOrdineVisualizzazione(), 97);
    RigaList* righe = t->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        QCOMPARE(int(righe->at(i)->protezione), int(TipoRiga::Protetta));
    // The lines shown carry the mark too.
    for (const auto& r : j->lines.listaRighe)
        QCOMPARE(int(r->protezione), int(TipoRiga::Protetta));

    const ColonneVisteContainer& viste = t->GetVisteList();
    const ColonnaList periodo = viste.GetVista(302);
    QCOMPARE(periodo.GetNrVista(), 302);
    QList<int> visibili;
    // Only the visible columns are collected. Hidden ones still take a position in the view, which
    // is why they are not simply counted.
    for (int i = 0; i < periodo.length(); ++i)
        if (periodo.GetColonnaAtPosition(i).IsVisible())
            visibili << periodo.GetColonnaAtPosition(i).GetNrCampoDati();
    QCOMPARE(visibili,
        QList<int>(
            { JT::JDate, 1030, 1031, JT::JDescription, JT::JAccount, JT::JAccountDescription }));
    QCOMPARE(periodo.GetColonnaAtPosition(0).GetNrCampoDati(), int(JT::JDate));
    // The group column stands second but is not in the list above: it is hidden in this view and
    // keeps its place.
    QCOMPARE(periodo.GetColonnaAtPosition(1).GetNrCampoDati(), int(JT::JGroup));
    const ColonnaList completa = viste.GetVista(2);
    for (int i = 0; i < completa.length(); ++i)
        QVERIFY(completa.GetColonnaAtPosition(i).IsVisible());
    // Asking for view 0 gives view 1, so the number returned can differ from the one requested.
    QCOMPARE(viste.GetVista(0).GetNrVista(), 1);
    QVERIFY(viste.GetVista(301).GetColonnaByNcd(JT::JSegment10).IsVisible());
}

void JournalBuildTest::tableRefilledWithFewerOrMoreRowsHoldsExactCopies()
{
    auto b = year(2026, QStringLiteral("30"), QString(), QStringLiteral("5"));
    QVERIFY(b);
    const auto j
        = b->motore->GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), true);
    QCOMPARE(j->lines.count(), 3);
    // Rows unlike the journal's in every part a copy carries; more of them
    // than the copy asks for ahead, so that new row objects are made both
    // before and past that distance, after refilled ones too.
    RigaList altre;
    // Each of the twenty rows has a formula, a format, a note, a text and attributes of its own.
    // Whatever a refill failed to clear or to copy would then show as a difference.
    for (int i = 0; i < 20; ++i) {
        TipoRiga r;
        r.CampoDatiSet(JT::JDescription, QStringLiteral("other %1").arg(i));
        r.FormulaSet(JT::JAmount, QStringLiteral("1+%1").arg(i));
        r.FormatoSet(JT::JAmount, QStringLiteral("#"));
        r.ContNotesSet(5, QStringLiteral("note"));
        r.SetTesto(QStringLiteral("text"));
        r.stileNr = 3;
        r.valore8 = 8;
        r.nrRigaUndo = 7 + i;
        // Another protection than the copies must have, so that simply copying the source's value
        // would be noticed.
        r.protezione = TipoRiga::Bloccata;
        altre.listaRighe.push_back(std::make_unique<TipoRiga>(r));
    }
    // The comparison macros leave only this lambda when they fail. The test goes on with the next
    // refill, and the failure is recorded all the same.
    const auto verifica = [](KDTabDati* t, const RigaList& sorgente) {
        const RigaList* righe = t->GetRigheMap(KDTabDati::ListaBase);
        QCOMPARE(righe->count(), sorgente.count());
        // The last number given out must match the row count after each refill. If it stayed at 20
        // when three rows are left, the next row added would be numbered with a gap.
        QCOMPARE(righe->nrUnicoUltimo, qint64(sorgente.count()));
        for (int i = 0; i < righe->count(); ++i)
            QCOMPARE(copyDifference(*righe->at(i), *sorgente.at(i), i + 1), QString());
    };
    // The table is filled with 20 rows, then with the 3 of the journal, then with 20 again. The
    // second step has to drop surplus rows and reset the reused ones, the third has to make new
    // rows after reused ones.
    KDTabDati* t = j->CreateDataUnit(altre);
    QVERIFY(t);
    verifica(t, altre);
    QCOMPARE(j->CreateDataUnitFromJournal(), t);
    verifica(t, j->lines);
    QCOMPARE(j->CreateDataUnit(altre), t);
    verifica(t, altre);
    for (const auto& r : altre.listaRighe)
        QCOMPARE(int(r->protezione), int(TipoRiga::Protetta));
}

void JournalBuildTest::cancelledBuildIsMarkedAndNotCached()
{
    auto b = year(2026, QStringLiteral("30"), QString(), QStringLiteral("5"));
    QVERIFY(b);
    WaitTool attesa;
    // Declared after the wait tool, so it is destroyed first and does not outlast the object whose
    // address it was given.
    ScopedManagers servizi;
    servizi.set(&attesa);
    // Both ends are the same object in one thread, so the slot runs inside the signal: the wait is
    // cancelled as soon as it starts, without depending on time.
    const QMetaObject::Connection annulla
        = QObject::connect(&attesa, &WaitTool::started, &attesa, &WaitTool::Cancel);
    const auto parziale
        = b->motore->GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), true);
    // The caller still gets a journal, marked as interrupted. The engine must not keep it, or
    // later requests would be served with part of the lines.
    QVERIFY(parziale->IsInterrupted());
    QVERIFY(!b->motore->journal);

    // Without this the next build would be cancelled as well.
    QObject::disconnect(annulla);
    attesa.StopAll();
    const auto completo
        = b->motore->GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), false);
    QVERIFY(!completo->IsInterrupted());
    QCOMPARE(completo->lines.count(), 3);
    // A build that runs to its end is kept, and the engine holds the very object it returned.
    QCOMPARE(b->motore->journal, completo);
}

void JournalBuildTest::cacheServesSmallerRequests()
{
    auto b = year(2026, QStringLiteral("30"), QString());
    QVERIFY(b);
    const auto scheda
        = b->motore->GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), false);
    // The request for customers and suppliers needs nothing that the account card's journal lacks,
    // so the same object comes back and nothing is built.
    QCOMPARE(b->motore->GetJournalTransactions(
                 JournalTransactionsParam::GetParamClientiFornitori(), false),
        scheda);
    JournalTransactionsParam iva = JournalTransactionsParam::GetParamSchedaConto();
    // VAT data are not in the cached journal, so this request cannot be served from it and must
    // give another object.
    iva.addVatInfo = true;
    const auto nuovo = b->motore->GetJournalTransactions(iva, false);
    QVERIFY(nuovo != scheda);
    QCOMPARE(b->motore->GetJournalTransactions(iva, true)->lines.count(), nuovo->lines.count());

    // A request during a build gets the empty journal kept for that case.
    QVERIFY(b->motore->journalSemaforo.tryAcquire());
    const auto riserva = b->motore->GetJournalTransactions(iva, false);
    b->motore->journalSemaforo.release();
    // The reserve journal is empty and marked as interrupted, so a caller can tell it from books
    // without lines. It must not take the place of the cached one.
    QCOMPARE(riserva->lines.count(), 0);
    QVERIFY(riserva->IsInterrupted());
    QVERIFY(riserva != b->motore->journal);

    // A change of the document drops the cached journal.
    b->cartella->GetKivAction()->ChangeNotifyAfterCommand(true);
    QVERIFY(!b->motore->journal);
}

void JournalBuildTest::journalSumsEqualPostedBalances()
{
    // The seed is fixed, so the same four documents are made in each run and a failure can be
    // repeated.
    QRandomGenerator rng(20261217);
    for (int documento = 0; documento < 4; ++documento) {
        JournalBooks b;
        QVERIFY(b.valido());
        b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        QStringList ids;
        for (int i = 0; i < 12; ++i) {
            const QString id = QString::number(1000 + i * 10);
            ids << id;
            // About one account in three gets an opening, from -50.00 to 49.99, so openings of
            // both signs enter the balances compared below.
            const QString apertura = rng.bounded(3) == 0
                ? QString::number(int(rng.bounded(-5000, 5000)) / 100.0, 'f', 2)
                : QString();
            b.conto({ { 1011, id }, { 1013, QString::number(1 + i % 4) }, { 1024, apertura } });
        }
        // An empty reference and 9999, which no account has, are drawn along with the real ones.
        // Rows with one side or none are therefore part of the comparison.
        const QStringList riferimenti = ids + QStringList { QString(), QStringLiteral("9999") };
        for (int r = 0; r < 120; ++r) {
            const auto pick = [&] { return riferimenti.at(rng.bounded(riferimenti.size())); };
            b.mov({ { 1010,
                        QStringLiteral("202601%1")
                            .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')) },
                { 1350, pick() }, { 1351, pick() },
                { 1352,
                    rng.bounded(6) == 0
                        ? QString()
                        : QString::number(rng.bounded(1, 90000) / 100.0, 'f', 2) } });
        }
        const auto j = b.journal(JournalTransactionsParam::GetParamSchedaConto());
        QMap<QString, QList<QString>> perConto;
        QMap<QString, QList<QString>> perRiga;
        for (const auto& l : j->lines.listaRighe) {
            // Balances of the current file concern its own lines. Those of other files or of
            // another origin would be added on top of what the engine posted.
            if (f(*l, JT::JOriginFile) != QLatin1String("C")
                || l->CampoDatiGetInt(JT::JOriginType) != JT::ORIGINTYPE_CURRENT)
                continue;
            perConto[f(*l, JT::JAccount)] << f(*l, JT::JAmount);
            // Row numbers start anew in each table, so lines from a table other than the
            // transactions are kept out; their numbers would be mixed with those of unrelated
            // rows.
            if (l->CampoDatiGetInt(JT::JAccountType) == JT::ACCOUNTTYPE_NORMAL
                && f(*l, JT::JTableOrigin) == b.motore->tabMov->GetNameXML())
                perRiga[f(*l, JT::JRowOrigin)] << f(*l, JT::JAmount);
        }
        int confrontati = 0;
        for (int i = 0; i < b.motore->tabConti->GetNrRighe(); ++i) {
            const QString id = b.cella(b.motore->tabConti, i, 1011);
            // Opening lines are in the sum too, so it must equal the final balance in column 1025
            // and not just the movements.
            QCOMPARE(sumOf(perConto.value(id)), b.cella(b.motore->tabConti, i, 1025));
            ++confrontati;
        }
        QCOMPARE(confrontati, ids.size());
        int bilanciate = 0;
        for (int r = 0; r < b.motore->tabMov->GetNrRighe(); ++r) {
            const QString dare = b.cella(b.motore->tabMov, r, 1350);
            const QString avere = b.cella(b.motore->tabMov, r, 1351);
            // A row with an empty or unknown account has a side without a line and cannot balance,
            // so it is left out here. Its effect on the accounts was checked above.
            if (!ids.contains(dare) || !ids.contains(avere))
                continue;
            // Debit and credit of one row cancel out, and the zero comes as empty text from sumOf.
            QCOMPARE(sumOf(perRiga.value(QString::number(r))), QString());
            ++bilanciate;
        }
        // Makes sure that enough rows had two known accounts. Otherwise the check in the loop
        // could pass without having compared much.
        QVERIFY2(bilanciate > 20, qPrintable(QString::number(bilanciate)));
    }
}

void JournalBuildTest::incomeExpenseSumsEqualPostedBalances()
{
    QRandomGenerator rng(1217);
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    const QStringList conti { QStringLiteral("CASH"), QStringLiteral("BANK") };
    const QStringList categorie { QStringLiteral("SALES"), QStringLiteral("RENT"),
        QStringLiteral("FOOD") };
    for (const QString& c : conti)
        b.conto({ { 1011, c } });
    for (const QString& c : categorie)
        b.categoria({ { 1011, c } });
    // A category column may also name an account: a transfer between two.
    const QStringList riferimenti = categorie + QStringList { QStringLiteral("BANK") };
    for (int r = 0; r < 150; ++r) {
        const bool entrata = rng.bounded(2) == 0;
        const QString importo = QString::number(rng.bounded(1, 50000) / 100.0, 'f', 2);
        b.mov({ { 1010,
                    QStringLiteral("202602%1").arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')) },
            { 1357, rng.bounded(8) == 0 ? QString() : conti.at(rng.bounded(2)) },
            { 1350, rng.bounded(8) == 0 ? QString() : riferimenti.at(rng.bounded(4)) },
            { entrata ? 1351 : 1352, importo } });
    }
    const auto j = b.journal(JournalTransactionsParam::GetParamSchedaConto());
    QMap<QString, QList<QString>> perConto;
    QMap<QString, QList<QString>> perRiga;
    for (const auto& l : j->lines.listaRighe) {
        if (l->CampoDatiGetInt(JT::JAccountType) != JT::ACCOUNTTYPE_NORMAL)
            continue;
        perConto[f(*l, JT::JAccount)] << f(*l, JT::JAmount);
        perRiga[f(*l, JT::JRowOrigin)] << f(*l, JT::JAmount);
    }
    // Every account and category ends at the balance the engine posted on it.
    for (KDTabDati* tabella : { b.motore->tabConti, b.motore->tabCategorie })
        for (int i = 0; i < tabella->GetNrRighe(); ++i) {
            const QString id = b.cella(tabella, i, 1011);
            // An account or category without lines would compare empty with empty and prove
            // nothing, so each must have at least one.
            QVERIFY(!perConto.value(id).isEmpty());
            QCOMPARE(sumOf(perConto.value(id)), b.cella(tabella, i, 1025));
        }
    // A category takes the account's own amount; a transfer moves it from
    // one account to the other.
    int complete = 0;
    int trasferimenti = 0;
    for (int r = 0; r < b.motore->tabMov->GetNrRighe(); ++r) {
        const QString conto = b.cella(b.motore->tabMov, r, 1357);
        const QString categoria = b.cella(b.motore->tabMov, r, 1350);
        if (conto.isEmpty() || categoria.isEmpty())
            continue;
        const QList<QString> righe = perRiga.value(QString::number(r));
        // A row with both an account and a category gives two lines, the account's first, and the
        // comparison by position below relies on that order.
        QCOMPARE(righe.size(), 2);
        if (conti.contains(categoria)) {
            // Money moved between two accounts leaves one and reaches the other, so the two
            // amounts cancel.
            QCOMPARE(sumOf(righe), QString());
            ++trasferimenti;
        } else {
            // Unlike in double entry the two lines have the same sign: 50 of income raises the
            // account by 50 and the category by 50.
            QCOMPARE(righe.at(1), righe.at(0));
        }
        ++complete;
    }
    // Both kinds of row must really have occurred among the 150, or one branch of the loop would
    // be untested.
    QVERIFY(complete > 50);
    QVERIFY(trasferimenti > 5);

    // A change of the document drops the cached journal here too.
    QVERIFY(b.motore->journal);
    b.cartella->GetKivAction()->ChangeNotifyAfterCommand(true);
    QVERIFY(!b.motore->journal);
}

// The statements' journal keeps of each line only the columns their sums
// read, in series lines, with the values the whole line has, line for line;
// it serves no request for whole lines.
void JournalBuildTest::seriesColumnsOnlyAreThoseOfTheWholeLines()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1024, "250.50" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" }, { 1024, "-250.50" } });
    b.conto({ { 1011, "3000" }, { 1013, "4" } });
    // The number of colons gives the level of a segment, so :A is of the first and ::B of the
    // second.
    b.conto({ { 1011, ":A" } });
    b.conto({ { 1011, "::B" } });
    b.mov({ { 1010, "20260105" }, { 1012, "Fee" }, { 1350, "1000:A:B" }, { 1351, "3000" },
        { 1352, "100" }, { 1111, "-Q8" } });
    // The first level is left empty between the two colons. The series lines must then give an
    // empty text for it, not move B up.
    b.mov({ { 1010, "20260106" }, { 1350, "1000::B" }, { 1351, "2000" }, { 1352, "5" } });
    b.mov({ { 1010, "20260107" }, { 1012, "Undated is not this one" }, { 1350, "3000" },
        { 1351, "1000" }, { 1352, "7.25" } });
    JournalTransactionsParam whole;
    whole.addAccountInfo = true;
    whole.addBudget = true;
    whole.addSegmenti = true;
    whole.addOpeningAmounts = true;
    whole.addTransactions = true;
    whole.addSeparateLineForCostCenters = true;
    whole.includiAnnoPrecedente = true;
    JournalTransactionsParam serie = whole;
    // The two requests differ in this flag alone, so each difference found below comes from it.
    serie.soloCampiSerie = true;

    const auto w = b.journal(whole);
    const auto s = b.motore->GetJournalTransactions(serie, true);
    QVERIFY(!w->IsInterrupted() && !s->IsInterrupted());
    QVERIFY(w->maxSegmentLevel >= 2);
    QCOMPARE(s->maxSegmentLevel, w->maxSegmentLevel);
    // The lines list stays empty in this form. Code that may meet either kind has to use LineCount
    // and LineText, which work here on the series lines.
    QCOMPARE(s->lines.count(), 0);
    QCOMPARE(s->LineCount(), w->lines.count());
    QVERIFY(w->lines.count() >= 7);
    // Every column a series reads, absent ones included.
    QList<int> colonne { JT::JDate, JT::JOriginType, JT::JOperationType, JT::JOriginFile,
        JT::JAccount, JT::JAmount, JT::JAmountAccountCurrency };
    for (int ncd = JT::JSegment1; ncd <= JT::JSegment10; ++ncd)
        colonne << ncd;
    for (int i = 0; i < w->lines.count(); ++i) {
        for (const int ncd : colonne)
            QCOMPARE(s->LineText(i, ncd), f(*w->lines.at(i), ncd));
        // The description is not kept as an empty value but not stored at all, which shows that
        // the columns were really left out.
        QCOMPARE(s->seriesLines.Find(size_t(i), JT::JDescription), nullptr);
    }

    // This request may use the cache but needs whole lines. Served with the series journal, it
    // would have found no lines to show, so the number of cells in the first line is compared too.
    const auto again = b.motore->GetJournalTransactions(whole, false);
    QVERIFY(again != s);
    QCOMPARE(again->lines.at(0)->contDati.count(), w->lines.at(0)->contDati.count());
}

namespace {

// A year 2026 with segments and VAT after a saved year 2025, in the fixture's folder.
std::unique_ptr<JournalBooks> twoYears(cartmgrtest::ManagerFixture& fx)
{
    const QString precedente = fx.doc(QStringLiteral("y2025.ac2"));
    {
        // The books of 2025 are closed when this block ends, and a build can reach them through
        // the saved file alone. If they cannot be made or saved, null is returned and the callers
        // stop.
        auto p = year(2025, QStringLiteral("20"), QString());
        if (!p)
            return nullptr;
        p->mov({ { 1010, "20250106" }, { 1350, "3000" }, { 1351, "1000" }, { 1352, "4" } });
        p->motore->RicalcolaTutto();
        if (!save(*p, precedente))
            return nullptr;
    }
    auto b = year(2026, QStringLiteral("30"), precedente, QStringLiteral("12"));
    if (!b)
        return nullptr;
    b->conto({ { 1011, "2000" }, { 1013, "2" } });
    b->conto({ { 1011, ":A" } });
    // Gives the filter and series tests something to go wrong with: a segment on the debit account
    // and a VAT code, in a row whose credit goes to an account that a filter may drop.
    b->mov({ { 1010, "20260106" }, { 1012, "Fee" }, { 1350, "1000:A" }, { 1351, "2000" },
        { 1352, "100" }, { 1111, "-Q8" } });
    b->mov({ { 1010, "20260107" }, { 1350, "2000" }, { 1351, "3000" }, { 1352, "7.25" } });
    b->motore->RicalcolaTutto();
    return b;
}

// The lines of the filtered journal `some`: line for line, with their
// numbers, those of the whole journal its filter keeps; -1 where one
// differs or one is missing or more.
int keptLines(const JournalTransactions& whole, const JournalTransactions& some)
{
    // Goes through the whole journal and moves on in the filtered one only when a line's account
    // is in the filter, so both the content and the order of the kept lines are compared.
    int k = 0;
    for (int i = 0; i < whole.lines.count(); ++i) {
        const TipoRiga& linea = *whole.lines.at(i);
        if (!some.param.soloConti.contains(f(linea, JT::JAccount)))
            continue;
        if (k >= some.lines.count())
            return -1;
        const TipoRiga& tenuta = *some.lines.at(k++);
        // Numbers are compared as well: if the filter drops the first two lines, the first one
        // kept must still have the number of the third, since the lines are not counted anew.
        if (!tenuta.contDati.ContentIsSame(linea.contDati) || tenuta.nrUnico != linea.nrUnico)
            return -1;
    }
    // Lines left over in the filtered journal are an error too. Callers ask for at least one, so
    // that -1 and an empty result both fail.
    return k == some.lines.count() ? k : -1;
}

} // namespace

// The series lines of a previous year follow those of the current one as
// the whole lines do.
void JournalBuildTest::seriesLinesOfEveryYear()
{
    cartmgrtest::ManagerFixture fx;
    const auto b = twoYears(fx);
    QVERIFY(b);
    JournalTransactionsParam whole = JournalTransactionsParam::GetParamSchedaConto();
    whole.addSegmenti = true;
    whole.includiAnnoPrecedente = true;
    whole.maxNrAnniPrecedenti = 1;
    JournalTransactionsParam serie = whole;
    serie.soloCampiSerie = true;
    const auto w = b->motore->GetJournalTransactions(whole, true);
    const auto s = b->motore->GetJournalTransactions(serie, true);
    QVERIFY(!w->IsInterrupted() && !s->IsInterrupted());
    QCOMPARE(fileCodes(*w), QSet<QString>({ "C", "P1" }));
    QCOMPARE(s->LineCount(), w->lines.count());
    QSet<QString> files;
    for (int i = 0; i < w->lines.count(); ++i) {
        for (const int ncd : { JT::JDate, JT::JOriginType, JT::JOperationType, JT::JOriginFile,
                 JT::JAccount, JT::JAmount, JT::JAmountAccountCurrency, JT::JSegment1 })
            QCOMPARE(s->LineText(i, ncd), f(*w->lines.at(i), ncd));
        // The codes are collected through LineText because fileCodes reads the whole lines, which
        // this journal does not have.
        files << s->LineText(i, JT::JOriginFile);
    }
    QCOMPARE(files, QSet<QString>({ "C", "P1" }));
    QCOMPARE(s->maxSegmentLevel, w->maxSegmentLevel);
}

void JournalBuildTest::accountFilterKeepsTheWholeJournalsLinesOfItsAccounts()
{
    cartmgrtest::ManagerFixture fx;
    const auto b = twoYears(fx);
    QVERIFY(b);
    JournalTransactionsParam whole = JournalTransactionsParam::GetParamSchedaConto();
    whole.includiAnnoPrecedente = true;
    whole.maxNrAnniPrecedenti = 1;
    JournalTransactionsParam some = whole;
    // Account 2000 is left out on purpose. It is the contra account of lines that stay, so they
    // must keep naming it though its own lines are gone.
    some.soloConti = { QStringLiteral("1000"), QStringLiteral("3000") };

    const auto w = b->motore->GetJournalTransactions(whole, true);
    const auto s = b->motore->GetJournalTransactions(some, true);
    QVERIFY(!w->IsInterrupted() && !s->IsInterrupted());
    QCOMPARE(fileCodes(*s), QSet<QString>({ "C", "P1" }));
    const int k = keptLines(*w, *s);
    QVERIFY(k >= 5);
    // Fewer lines than in the whole journal, or the filter would not have dropped anything and the
    // comparison would say little.
    QVERIFY(k < w->lines.count());
    // The segment level is that of the books, not of the lines left, so a filter must not lower
    // it.
    QCOMPARE(s->maxSegmentLevel, w->maxSegmentLevel);

    // The cards of the filtered accounts are those of the whole journal.
    for (const QString& conto : { QStringLiteral("1000"), QStringLiteral("3000") }) {
        Param_JournalCompute_Balance query;
        query.query = conto;
        // The carry forward and totals rows are computed from the lines. They would show at once
        // if the filter had lost an opening or a movement of the account.
        query.addCarryForwardRow = true;
        query.addTotalsRow = true;
        const RigaList dalTutto = JournalCompute(w).Get_AccountCard(query);
        const RigaList dalFiltrato = JournalCompute(s).Get_AccountCard(query);
        QCOMPARE(dalFiltrato.count(), dalTutto.count());
        // The message names the account and the position of the row that differs.
        for (int i = 0; i < dalTutto.count(); ++i)
            QVERIFY2(dalFiltrato.at(i)->contDati.ContentIsSame(dalTutto.at(i)->contDati),
                qPrintable(conto + QString::number(i)));
    }
}

void JournalBuildTest::accountFilterKeepsTheLinesOfEveryKindOfRow_data()
{
    QTest::addColumn<QStringList>("accounts");
    QTest::newRow("the split's debit") << QStringList { "1000" };
    QTest::newRow("a credit after a dropped debit") << QStringList { "2000" };
    QTest::newRow("the commented account's contra") << QStringList { "3000" };
    // A cost centre without any account: each line kept here comes from a row whose account lines
    // are all dropped.
    QTest::newRow("a cost centre alone") << QStringList { ".P1" };
    QTest::newRow("a credit and a cost centre") << QStringList { "2000", ".P1" };
    QTest::newRow("a row of one after a pair of an earlier date")
        << QStringList { "1000", "3000" };
}

// Rows whose lines the filter drops still give the kept lines their
// numbers, contra accounts and groups, and the journal its segment levels,
// whether the recalculation's parse is at hand or not.
void JournalBuildTest::accountFilterKeepsTheLinesOfEveryKindOfRow()
{
    QFETCH(QStringList, accounts);
    auto b = year(2026, QStringLiteral("30"), QString());
    QVERIFY(b);
    b->conto({ { 1011, "2000" }, { 1013, "2" } });
    b->conto({ { 1011, ":A" } });
    b->conto({ { 1011, ".P1" } });
    b->mov({ { 1010, "20260106" }, { 1012, "Fee" }, { 1350, "1000:A" }, { 1351, "2000" },
        { 1352, "100" }, { 1111, "-Q8" } });
    // One debit of 50 and the two credits of 30 and 20 that follow on the same date form one entry
    // over three rows. Filtering for a credit must not lose the group opened by the debit.
    b->mov({ { 1010, "20260108" }, { 1012, "Split" }, { 1350, "1000" }, { 1352, "50" } });
    b->mov({ { 1010, "20260108" }, { 1351, "2000" }, { 1352, "30" } });
    // The cost centre is written without its full stop in the row, while the account table and the
    // filter name it as .P1.
    b->mov({ { 1010, "20260108" }, { 1351, "3000" }, { 1352, "20" }, { 1020, "P1" } });
    // A row with a text alone has no account and posts nothing, yet it stands between rows whose
    // groups must come out right.
    b->mov({ { 1010, "20260109" }, { 1012, "Note" } });
    b->mov({ { 1010, "20260110" }, { 1350, "[3000]" }, { 1351, "1000" }, { 1352, "4" } });
    // Rows of two postings followed by a row of one: on the same date it
    // joins their group where they leave an amount open (an account not
    // found), else and on another date it starts one.
    b->mov({ { 1010, "20260111" }, { 1350, "4000" }, { 1351, "2000" }, { 1352, "8" } });
    // No account 4000 exists, so the row before posts just its credit of 8. This debit of 8 closes
    // the open amount and joins that group.
    b->mov({ { 1010, "20260111" }, { 1350, "1000" }, { 1352, "8" } });
    b->mov({ { 1010, "20260112" }, { 1350, "3000:A" }, { 1351, "2000" }, { 1352, "3" } });
    // Here the pair before is complete, with 3 on both sides. The same date is then not enough,
    // and this row starts a group.
    b->mov({ { 1010, "20260112" }, { 1351, "1000" }, { 1352, "3" } });
    b->mov({ { 1010, "20260113" }, { 1350, "2000" }, { 1351, "3000" }, { 1352, "6" } });
    b->mov({ { 1010, "20260114" }, { 1351, "1000" }, { 1352, "6" } });
    // A pair dated before the group it stands in ends that group: the row of
    // one after it starts its own.
    b->conto({ { 1011, "5000" } });
    // Opens a group on the 16th with 9. The pair of the 15th after it breaks the group off, so the
    // credit of 9 does not join although date and amount would fit.
    b->mov({ { 1010, "20260116" }, { 1350, "1000" }, { 1352, "9" } });
    b->mov({ { 1010, "20260115" }, { 1350, "2000" }, { 1351, "5000" }, { 1352, "7" } });
    b->mov({ { 1010, "20260116" }, { 1351, "3000" }, { 1352, "9" } });
    b->mov({ { 1012, "Undated" }, { 1350, "3000" }, { 1351, "2000" }, { 1352, "5" } });
    // The lines after an undated row keep the whole journal's numbers.
    b->mov({ { 1010, "20260117" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "2" } });
    // The last row has both a dropped or kept pair of accounts and a cost centre, so each filter
    // is also tried on lines after the undated row.
    b->mov({ { 1010, "20260117" }, { 1350, "2000" }, { 1351, "5000" }, { 1352, "1" },
        { 1020, "P1" } });
    // Has to come after the last row is entered, and right before the first build, which uses the
    // parse it leaves behind.
    b->motore->RicalcolaTutto();

    JournalTransactionsParam whole = JournalTransactionsParam::GetParamSchedaConto();
    JournalTransactionsParam some = whole;
    some.soloConti = QSet<QString>(accounts.cbegin(), accounts.cend());
    // The first build after the recalculation reads its parse, the next
    // ones parse the rows.
    const auto parsed = b->motore->GetJournalTransactions(some, true);
    const auto w = b->motore->GetJournalTransactions(whole, true);
    const auto s = b->motore->GetJournalTransactions(some, true);
    QVERIFY(!w->IsInterrupted() && !s->IsInterrupted() && !parsed->IsInterrupted());
    QVERIFY(w->maxSegmentLevel >= 1);
    // Both ways of building must give the same kept lines, and at least one, so that a filter that
    // drops everything does not pass.
    for (const auto& j : { parsed, s }) {
        QVERIFY(keptLines(*w, *j) >= 1);
        QCOMPARE(j->maxSegmentLevel, w->maxSegmentLevel);
    }
}

KIVARA_REGISTER_TEST(JournalBuildTest)
#include "tst_journalbuild.moc"
