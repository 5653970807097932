/*
 * Runs the journal builder on small in-memory account, category and movement tables and compares
 * the text of the resulting columns. Each test fills a JournalBooks, sets flags in a
 * JournalTransactionsParam, asks for a journal and looks up lines by account and description or by
 * movement row. Tables and base data have to be filled before the journal is requested, because
 * the lines are derived from them at that point. Rows are given as column number and text pairs,
 * and a number's meaning depends on the table: 1010 holds a group in an account row but the date
 * in a movement.
 */
#include "base/prompt/opzionicreacartella.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QTest>

namespace {

using JT = JournalTransactions;

// Returns the stored text, so comparisons through it also check the number format: "100" and
// "100.00" count as different.
QString f(const TipoRiga& r, int ncd)
{
    return r.CampoDatiGetString(ncd);
}

// Returns the first match in line order, or nullptr when there is none. The pointer is borrowed
// from the journal's own list, so the journal has to outlive it. An empty conto or descr matches
// lines where that column is empty.
const TipoRiga* lineOf(const JournalTransactions& j, const QString& conto, const QString& descr)
{
    for (const auto& r : j.lines.listaRighe)
        if (r->CampoDatiGetString(JT::JAccount) == conto
            && r->CampoDatiGetString(JT::JDescription) == descr)
            return r.get();
    return nullptr;
}

// A multi-currency file with the base currency CHF; false where it could
// not be made.
bool inFrancs(JournalBooks& b)
{
    // valido() is tested first, so motore is not dereferenced when the file could not be made.
    if (!b.valido() || !b.motore->datiBaseConta.ConMultidivisa)
        return false;
    // Has to happen before a journal is built, since conversion depends on which currency is the
    // base one.
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    return true;
}

// Counts across all accounts with an exact match on the description, so an extra or missing line
// shows up even for accounts a test does not look at.
int countWith(const JournalTransactions& j, const QString& descr)
{
    int n = 0;
    for (const auto& r : j.lines.listaRighe)
        n += r->CampoDatiGetString(JT::JDescription) == descr ? 1 : 0;
    return n;
}

} // namespace

// Opening and previous-year amounts of the accounts table as journal lines,
// and the account information the lines are completed with.
class JournalAmountsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a separate test, in the order of declaration. The slots
    // share no fields: each one builds its own books.
    void openingLines();
    // Qt Test pairs this with the slot of the same name without the _data suffix and runs that
    // slot once for each row added here.
    void previousColumnAtOpeningRate_data();
    void previousColumnAtOpeningRate();
    void sectionsInvertTheirAmounts();
    void linesMadeWithTheirAccountColumns();
    void classesInheritedFromTheGroupPath();
    void incomeExpenseClasses();
    void wildcardsAndKindsOfBClasse();
    void malformedAmountsGiveEmptyAmounts();
    void creditColumnsInAccountCurrency_data();
    void creditColumnsInAccountCurrency();
};

void JournalAmountsTest::openingLines()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    // A group row with an amount of its own: 999 must not become an opening line, or the count of
    // three below would be four.
    b.conto({ { 1010, "G1" }, { 1024, "999" } });
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1024, "500" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" }, { 1024, "-30" } });
    b.conto({ { 1011, "3000" }, { 1013, "3" }, { 1024, "20" } });
    // No opening amount, so no opening line is expected for this account.
    b.conto({ { 1011, "4000" }, { 1013, "4" } });
    b.conto({ { 1011, ".P1" }, { 1024, "10" } });
    b.conto({ { 1011, "::B" }, { 1024, "5" } });
    JournalTransactionsParam p;
    p.addOpeningAmounts = true;
    const auto j = b.journal(p);
    const QString iniziale = QStringLiteral("Initial balance");
    // Accounts 1000, 2000 and 3000. The cost center .P1 and the segment ::B have amounts too, but
    // stay out until their flags are set further down.
    QCOMPARE(countWith(*j, iniziale), 3);
    const TipoRiga* attivo = lineOf(*j, QStringLiteral("1000"), iniziale);
    QVERIFY(attivo);
    QCOMPARE(f(*attivo, JT::JOperationType), QStringLiteral("1"));
    QCOMPARE(f(*attivo, JT::JDate), QStringLiteral("20260101"));
    QCOMPARE(f(*attivo, JT::JAmount), QStringLiteral("500"));
    // Account 1000 is the second row added, after G1, so the origin row counts from zero.
    QCOMPARE(f(*attivo, JT::JRowOrigin), QStringLiteral("1"));
    QCOMPARE(f(*attivo, JT::JTableOrigin), b.motore->tabConti->GetNameXML());
    const TipoRiga* passivo = lineOf(*j, QStringLiteral("2000"), iniziale);
    QVERIFY(passivo);
    QCOMPARE(f(*passivo, JT::JAmount), QStringLiteral("-30"));
    // The signed amount stays in JAmount, while the credit column holds it without the sign: -30
    // gives 30.
    QCOMPARE(f(*passivo, JT::JCreditAmount), QStringLiteral("30"));
    // Classes 3 and 4 open as movements of the period.
    QCOMPARE(
        f(*lineOf(*j, QStringLiteral("3000"), iniziale), JT::JOperationType), QStringLiteral("3"));

    // The opening flag set earlier stays on in p, so this second journal holds the same three
    // lines plus one for .P1 and one for ::B, five in all.
    p.addSeparateLineForCostCenters = true;
    p.addSegmenti = true;
    const auto tutto = b.motore->GetJournalTransactions(p, true);
    QCOMPARE(countWith(*tutto, iniziale), 5);
    const TipoRiga* centro = lineOf(*tutto, QStringLiteral(".P1"), iniziale);
    QVERIFY(centro);
    QCOMPARE(f(*centro, JT::JAccountType), QStringLiteral("2"));
    // A segment line has no account, so it is found by an empty account text.
    const TipoRiga* segmento = lineOf(*tutto, QString(), iniziale);
    QVERIFY(segmento);
    // The segment columns are consecutive. In ::B the first level is empty and B is the second,
    // hence the offset of one.
    QCOMPARE(f(*segmento, JT::JSegment1 + 1), QStringLiteral("B"));
    QCOMPARE(f(*segmento, JT::JAccountType), QStringLiteral("1"));
    QCOMPARE(f(*segmento, JT::JAmount), QStringLiteral("5"));
}

void JournalAmountsTest::previousColumnAtOpeningRate_data()
{
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("rateOpening");
    QTest::addColumn<QString>("inCurrency");

    QTest::newRow("times the rate") << "1"
                                    << "1.5"
                                    << "150.00";
    QTest::newRow("no multiplier counts as one") << ""
                                                 << "1.5"
                                                 << "150.00";
    // The sign of the multiplier picks the operation: 100 / 1.5 = 66.67 here, against 100 * 1.5 =
    // 150.00 for a multiplier of 1.
    QTest::newRow("negative multiplier divides") << "-1"
                                                 << "1.5"
                                                 << "66.67";
    // Without an opening rate the converted amount stays empty. It becomes neither zero nor a copy
    // of the unconverted amount.
    QTest::newRow("zero opening rate") << "1"
                                       << ""
                                       << "";
}

void JournalAmountsTest::previousColumnAtOpeningRate()
{
    QFETCH(QString, multiplier);
    QFETCH(QString, rateOpening);
    JournalBooks b(JournalBooks::opzioniMultidivisa());
    QVERIFY(inFrancs(b));
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    KDTabDati* cambi = b.motore->tabCambi;
    QVERIFY(cambi);
    b.svuota(cambi);
    // The two rates differ so that the result tells them apart: 1.4 would turn 100 into 140.00,
    // while the expected 150.00 comes from the opening rate in 1015.
    b.aggiungi(cambi,
        { { 1010, "USD" }, { 1018, "CHF" }, { 1014, "1.4" }, { 1015, rateOpening },
            { 1013, multiplier } });
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1050, "USD" }, { 1037, "100" } });
    b.conto({ { 1011, "1100" }, { 1013, "1" }, { 1050, "CHF" }, { 1037, "40" } });
    JournalTransactionsParam p;
    p.includiAnnoPrecedente = true;
    const auto j = b.journal(p);
    const QString precedente = QStringLiteral("Previous year amount");
    const TipoRiga* estero = lineOf(*j, QStringLiteral("1000"), precedente);
    QVERIFY(estero);
    QCOMPARE(f(*estero, JT::JAmount), QStringLiteral("100"));
    // QTEST compares with the inCurrency column of the current data row, which is why that column
    // is not fetched above.
    QTEST(f(*estero, JT::JAmountAccountCurrency), "inCurrency");
    QVERIFY(f(*estero, JT::JAccountCurrency).isEmpty());
    QCOMPARE(f(*estero, JT::JOriginFile), QStringLiteral("P1"));
    // The day before DataInizio, so the amount falls just outside the current period.
    QCOMPARE(f(*estero, JT::JDate), QStringLiteral("20251231"));
    QCOMPARE(f(*estero, JT::JOperationType), QStringLiteral("3"));
    const TipoRiga* base = lineOf(*j, QStringLiteral("1100"), precedente);
    QVERIFY(base);
    // An account in the base currency needs no rate: 40 is carried over as written, without the
    // decimals a conversion adds.
    QCOMPARE(f(*base, JT::JAmountAccountCurrency), QStringLiteral("40"));
}

void JournalAmountsTest::sectionsInvertTheirAmounts()
{
    JournalBooks b;
    QVERIFY(b.valido());
    // A row with column 4 opens a section, and the account rows after it belong to that section
    // until the next such row.
    b.conto({ { 4, "1" }, { 1012, "Assets" } });
    b.conto({ { 1011, "1000" }, { 1012, "Bank" }, { 1013, "1" } });
    b.conto({ { 4, "2" }, { 1012, "Liabilities" } });
    b.conto({ { 1011, "2000" }, { 1012, "Loan" }, { 1013, "2" } });
    b.conto({ { 4, "4" } });
    b.conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "2000" }, { 1352, "100" } });
    b.mov({ { 1010, "20260106" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "7" } });
    JournalTransactionsParam p;
    p.addTransactions = true;
    p.addAccountInfo = true;
    const auto j = b.journal(p);
    // For a movement with both accounts the debit line comes first and the credit line second, so
    // at(0) is Bank and at(1) is Loan.
    const QList<TipoRiga> prestito = b.righeDi(*j, 0);
    QCOMPARE(f(prestito.at(0), JT::JAccountSection), QStringLiteral("1"));
    QCOMPARE(f(prestito.at(0), JT::JAmountSection), QStringLiteral("100.00"));
    QCOMPARE(f(prestito.at(0), JT::JAccountDescription), QStringLiteral("Bank"));
    QCOMPARE(f(prestito.at(0), JT::JCContraAccountDes), QStringLiteral("Loan"));
    QCOMPARE(f(prestito.at(1), JT::JAccountSection), QStringLiteral("2"));
    // Loan is credited with 100 in section 2, and the section amount is inverted so that an
    // increase of a liability reads as positive.
    QCOMPARE(f(prestito.at(1), JT::JAmountSection), QStringLiteral("100.00"));
    const TipoRiga vendita = b.righeDi(*j, 1).at(1);
    // The same inversion in section 4: the sale is -7.00 in the signed column and 7.00 in the
    // section column.
    QCOMPARE(f(vendita, JT::JAmount), QStringLiteral("-7.00"));
    QCOMPARE(f(vendita, JT::JAmountSection), QStringLiteral("7.00"));
    QCOMPARE(f(vendita, JT::JAccountClass), QStringLiteral("4"));
}

// Lines of the current file get their account columns as they are made;
// the pass that completes lines afterwards finds nothing to change.
void JournalAmountsTest::linesMadeWithTheirAccountColumns()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.conto({ { 4, "1" }, { 1012, "Assets" } });
    b.conto({ { 1011, "1000" }, { 1012, "Bank" }, { 1014, "LIQ" }, { 1024, "250" } });
    b.conto({ { 1011, "1010" }, { 1014, "LIQ" } });
    // The group row comes after the accounts that refer to it, so group information must not
    // depend on the order of rows.
    b.conto({ { 1010, "LIQ" }, { 1012, "Liquid" }, { 1013, "1" } });
    b.conto({ { 4, "2" }, { 1012, "Liabilities" } });
    b.conto({ { 1011, "2000" }, { 1012, "Loan" }, { 1013, "2" }, { 1024, "-250" } });
    b.conto({ { 4, "4" } });
    b.conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "2000" }, { 1352, "100" } });
    b.mov({ { 1010, "20260106" }, { 1350, "1010" }, { 1351, "3000" }, { 1352, "7" } });
    // A transaction over several rows: the following rows have a contra
    // account only through the group.
    b.mov({ { 1010, "20260107" }, { 1350, "1000" }, { 1352, "30" } });
    b.mov({ { 1010, "20260107" }, { 1351, "3000" }, { 1352, "20" } });
    b.mov({ { 1010, "20260107" }, { 1351, "2000" }, { 1352, "10" } });
    b.mov({ { 1010, "20260108" }, { 1012, "A note" } });
    const auto j = b.journal(JournalTransactionsParam::GetParamSchedaConto());
    // Two opening lines, two for each of the two complete movements, one for each of the three
    // single-sided rows and one for the note.
    QCOMPARE(j->lines.count(), 10);
    // Copies each line's column numbers and values in stored order. The copy must be taken by
    // value, because CompletaAccountInfo works on the same journal. Comparing whole lists also
    // catches a column that was added or moved, not just a changed value.
    const auto campi = [](const JournalTransactions& journal) {
        QList<QList<QPair<int, QString>>> out;
        for (const auto& riga : journal.lines.listaRighe) {
            QList<QPair<int, QString>> linea;
            for (const ContCampo::Voce c : riga->contDati)
                linea.append({ c.ncd, c.valore });
            out.append(linea);
        }
        return out;
    };
    const auto fatte = campi(*j);
    const TipoRiga* vendita = lineOf(*j, QStringLiteral("3000"), QString());
    QVERIFY(vendita);
    QCOMPARE(f(*vendita, JT::JAmountSection), QStringLiteral("7.00"));
    // The contra account is 1010, which has no description. QString treats null and empty as
    // equal, so either form passes.
    QCOMPARE(f(*vendita, JT::JCContraAccountDes), QString());
    // The opening line of 1000 has a description, so an empty one leads to the first movement,
    // whose contra account is Loan.
    const TipoRiga* banca = lineOf(*j, QStringLiteral("1000"), QString());
    QVERIFY(banca);
    QCOMPARE(f(*banca, JT::JAccountGrPath), QStringLiteral("LIQ/"));
    QCOMPARE(f(*banca, JT::JCContraAccountDes), QStringLiteral("Loan"));

    j->CompletaAccountInfo();
    const auto completate = campi(*j);
    // Equal sizes are required first, since the loop below indexes both lists with the same i.
    QCOMPARE(completate.size(), fatte.size());
    for (int i = 0; i < fatte.size(); ++i)
        QCOMPARE(fatte.at(i), completate.at(i));
}

void JournalAmountsTest::classesInheritedFromTheGroupPath()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.conto({ { 4, "1" } });
    b.conto({ { 1011, "1000" }, { 1012, "Bank" }, { 1014, "11" } });
    // A second row for the same account. The first row's description is the one kept, as the check
    // for Bank shows.
    b.conto({ { 1011, "1000" }, { 1012, "Second bank row" }, { 1014, "11" } });
    b.conto({ { 1011, "1100" }, { 1014, "12" } });
    b.conto({ { 1010, "11" }, { 1012, "Liquid" }, { 1014, "1X" } });
    b.conto({ { 1010, "1X" }, { 1013, "1" }, { 1014, "TOP" } });
    b.conto({ { 1010, "TOP" } });
    b.conto({ { 4, "2" } });
    b.conto({ { 1010, "12" }, { 1013, "2" }, { 1014, "1X" } });
    JournalTransactionsParam p;
    p.addAccountInfo = true;
    const auto j = b.journal(p);
    const AccountInfo banca = j->accountInfo.value(QStringLiteral("1000"));
    QCOMPARE(banca.description, QStringLiteral("Bank"));
    QCOMPARE(banca.grDescription, QStringLiteral("Liquid"));
    // The path runs from the outermost group down to the account's own group, each followed by a
    // slash. A group's own path stops at its parent, so 11 has TOP/1X/.
    QCOMPARE(banca.grPath, QStringLiteral("TOP/1X/11/"));
    QCOMPARE(banca.section, QStringLiteral("1"));
    // 11 has no class: the next group up with the row's section class.
    QCOMPARE(banca.bClass, QStringLiteral("1"));
    // 12 has class 2 but section class 1 rules it out; 1X qualifies.
    QCOMPARE(j->accountInfo.value(QStringLiteral("1100")).bClass, QStringLiteral("1"));
    QCOMPARE(j->GetBClasse(QStringLiteral("1000"), 1), 1);
    QCOMPARE(j->groupInfo.value(QStringLiteral("11")).grPath, QStringLiteral("TOP/1X/"));
}

// No row here has a class, so the results follow from the table and the kind of row. The second
// argument of GetBClasse selects what the code names: 1 finds accounts and categories, 2 a group
// of accounts, 3 a group of categories.
void JournalAmountsTest::incomeExpenseClasses()
{
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    b.conto({ { 1011, "CASH" } });
    b.categoria({ { 1011, "SALES" }, { 1014, "CG" } });
    b.categoria({ { 1010, "CG" } });
    b.conto({ { 1010, "AG" } });
    JournalTransactionsParam p;
    p.addAccountInfo = true;
    const auto j = b.journal(p);
    QCOMPARE(j->GetBClasse(QStringLiteral("CASH"), 1), 1);
    QCOMPARE(j->GetBClasse(QStringLiteral("SALES"), 1), 4);
    QCOMPARE(j->GetBClasse(QStringLiteral("CG"), 3), 3);
    QCOMPARE(j->GetBClasse(QStringLiteral("AG"), 2), 1);
    // An unknown account gives 0, the same value as an account without a class.
    QCOMPARE(j->GetBClasse(QStringLiteral("NONE"), 1), 0);
}

void JournalAmountsTest::wildcardsAndKindsOfBClasse()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "1000" } });
    b.conto({ { 1011, "1001" }, { 1013, "2" } });
    JournalTransactionsParam p;
    p.addAccountInfo = true;
    const auto j = b.journal(p);
    QCOMPARE(j->GetBClasse(QStringLiteral("1000"), 1), 0);
    QCOMPARE(j->GetBClasse(QStringLiteral("1001"), 1), 2);
    // The pattern fits both 1000, which has no class, and 1001, which has class 2, and the result
    // is 0.
    QCOMPARE(j->GetBClasse(QStringLiteral("100?"), 1), 0);
    // With kind 4 the text is the class itself: 3 is accepted, while 5 is out of range and gives
    // 0. An unknown kind such as 9 also gives 0, even for an account that has a class.
    QCOMPARE(j->GetBClasse(QStringLiteral("3"), 4), 3);
    QCOMPARE(j->GetBClasse(QStringLiteral("5"), 4), 0);
    QCOMPARE(j->GetBClasse(QStringLiteral("1001"), 9), 0);
}

void JournalAmountsTest::malformedAmountsGiveEmptyAmounts()
{
    JournalBooks b;
    QVERIFY(b.valido());
    // Text that is not a number still produces the lines, unlike a missing amount, but their
    // amounts stay empty. The leading 12 of 12abc must not be taken as a value.
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1024, "12abc" }, { 1037, "x.5" } });
    b.conto({ { 1011, "1100" }, { 1013, "1" }, { 1024, "7" } });
    JournalTransactionsParam p;
    p.addOpeningAmounts = true;
    p.includiAnnoPrecedente = true;
    p.checkBalances = true;
    const auto j = b.journal(p);
    const TipoRiga* apertura
        = lineOf(*j, QStringLiteral("1000"), QStringLiteral("Initial balance"));
    QVERIFY(apertura);
    QVERIFY(f(*apertura, JT::JAmount).isEmpty());
    QVERIFY(f(*apertura, JT::JDebitAmount).isEmpty());
    const TipoRiga* precedente
        = lineOf(*j, QStringLiteral("1000"), QStringLiteral("Previous year amount"));
    QVERIFY(precedente);
    QVERIFY(f(*precedente, JT::JAmount).isEmpty());
    // One unreadable amount does not disturb the lines of other accounts.
    QCOMPARE(f(*lineOf(*j, QStringLiteral("1100"), QStringLiteral("Initial balance")), JT::JAmount),
        QStringLiteral("7"));
}

void JournalAmountsTest::creditColumnsInAccountCurrency_data()
{
    QTest::addColumn<QString>("credited");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("inCurrency");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("creditInCurrency");

    QTest::newRow("base currency: the amount itself") << "3000"
                                                      << "CHF"
                                                      << "100"
                                                      << "100"
                                                      << "100.00";
    // 100 USD are worth 140 in the base currency. The two credit columns must therefore differ,
    // and a mix-up would show 140 in the account currency column.
    QTest::newRow("foreign currency: its own amount") << "1100"
                                                      << "USD"
                                                      << "100"
                                                      << "140"
                                                      << "100";
}

// A credit line's credit columns are its amounts negated, each in its own
// currency, whether the two amounts are one text or two.
void JournalAmountsTest::creditColumnsInAccountCurrency()
{
    QFETCH(QString, credited);
    QFETCH(QString, currency);
    QFETCH(QString, inCurrency);
    QFETCH(QString, amount);
    JournalBooks b(JournalBooks::opzioniMultidivisa());
    QVERIFY(inFrancs(b));
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1050, "CHF" } });
    b.conto({ { 1011, "1100" }, { 1013, "1" }, { 1050, "USD" } });
    b.conto({ { 1011, "3000" }, { 1013, "4" }, { 1050, "CHF" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, credited }, { 1370, currency },
        { 1371, inCurrency }, { 1352, amount } });
    JournalTransactionsParam p;
    p.addTransactions = true;
    const auto j = b.journal(p);
    const QList<TipoRiga> righe = b.righeDi(*j, 0);
    QCOMPARE(righe.size(), 2);
    const TipoRiga& avere = righe.at(1);
    QCOMPARE(f(avere, JT::JAccount), credited);
    // Appending the decimals works because the data rows use whole amounts.
    QCOMPARE(f(avere, JT::JCreditAmount), amount + QStringLiteral(".00"));
    QTEST(f(avere, JT::JCreditAmountAccountCurrency), "creditInCurrency");
    // The signed column must be exactly the credit text with a minus in front, so both share one
    // format, with or without decimals.
    QCOMPARE(f(avere, JT::JAmountAccountCurrency),
        QLatin1Char('-') + f(avere, JT::JCreditAmountAccountCurrency));
    // A credit line leaves its debit columns empty rather than zero.
    QVERIFY(f(avere, JT::JDebitAmount).isEmpty());
    QVERIFY(f(avere, JT::JDebitAmountAccountCurrency).isEmpty());
}

// The include that follows brings in the meta-object code for the Q_OBJECT class above. It is
// needed because the class is declared in a .cpp file, and it has to come after the class
// definition.
KIVARA_REGISTER_TEST(JournalAmountsTest)
#include "tst_journalamounts.moc"
