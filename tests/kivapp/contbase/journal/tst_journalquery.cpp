/*
 * Runs account and VAT queries through JournalCompute over one small set of books and checks which
 * journal lines come back. Tests that use fillBooks first build a new QueryBooks, so nothing
 * carries over from one data row to the next. A test puts the query text in a
 * Param_JournalCompute_Balance, calls a filter that fills a list of rows, and compares their
 * names, L0 to L17, in order. The filter also writes into the parameter object, so some tests read
 * the projection start or balance class back from it. Changing one line in fillBooks can alter the
 * expected lists of several tests.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "tests/kivapp/contbase/journal/querybooks.h"

#include <QTest>

namespace {

using JT = JournalTransactions;

// Groups 1 > 10 > 100 and 2 > 20, 2 > 3; accounts in them with classes,
// cost centres and segments; then lines L0 ... L17 over them.
void fillBooks(QueryBooks& b)
{
    // Group queries climb the parent chain these rows build: account 1010 sits in 100, 100 in 10
    // and 10 in 1, so Gr=1, Gr=10 and Gr=100 all reach it.
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1014, "10" }, { 1012, "Bank" } });
    b.conto({ { 1011, "1010" }, { 1013, "1" }, { 1014, "100" } });
    b.conto({ { 1011, "Cash" }, { 1013, "1" }, { 1014, "10" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" }, { 1014, "20" } });
    b.conto({ { 1011, "3000" }, { 1013, "4" }, { 1014, "3" } });
    // 3010 has no group. That is why Gr=1&&JContraAccount=Gr=2 gives only L0, whose contra account
    // 3000 climbs through 3 to 2, and not L1 or L6, whose contra account is 3010.
    b.conto({ { 1011, "3010" }, { 1013, "3" } });
    b.conto({ { 1011, ".P1" }, { 1012, "Project one" } });
    b.conto({ { 1011, ",X1" } });
    b.conto({ { 1011, ":A1" } });
    b.conto({ { 1011, ":A2" } });
    b.conto({ { 1011, "::B2" } });
    b.conto({ { 1010, "100" }, { 1014, "10" } });
    b.conto({ { 1010, "10" }, { 1014, "1" }, { 1012, "Liquid" } });
    b.conto({ { 1010, "1" } });
    b.conto({ { 1010, "20" }, { 1014, "2" } });
    b.conto({ { 1010, "3" }, { 1014, "2" } });
    b.conto({ { 1010, "2" } });

    // The extra fields come first in the row and the four common ones are appended behind them.
    // The list is taken by value, so appending changes only this call's copy. The name goes into
    // the description, by which the tests tell lines apart.
    const auto t = [&](const char* name, const char* account, const char* date, const char* amount,
                       LibroContabile::Riga more = {}) {
        more.append({ JT::JDescription, name });
        more.append({ JT::JAccount, account });
        more.append({ JT::JDate, date });
        more.append({ JT::JAmount, amount });
        b.line(more);
    };
    // Segment columns are consecutive, so JSegment1 + 1 holds the second level. This line carries
    // both levels, which lets :A1 and 1000::B2 find it.
    t("L0", "1000", "20260105", "100",
        { { JT::JContraAccount, "3000" }, { JT::JSegment1, "A1" }, { JT::JSegment1 + 1, "B2" } });
    t("L1", "1010", "20260106", "-50", { { JT::JContraAccount, "3010" } });
    t("L2", "Cash", "20260107", "20", { { JT::JContraAccount, "1000" } });
    t("L3", "2000", "20260108", "-20");
    t("L4", ".P1", "20260109", "5", { { JT::JAccountType, "2" } });
    t("L5", ",X1", "20260110", "6", { { JT::JAccountType, "4" } });
    t("L6", "1000", "20260111", "7", { { JT::JContraAccount, "3010" }, { JT::JSegment1, "A2" } });
    // L7 to L9 differ from the other lines on 1000 in origin file or origin type. L8 falls on 1
    // February and L9 in mid January, so a projection starting 20260201 keeps L8 and drops L9.
    t("L7", "1000", "20250105", "9", { { JT::JOriginFile, "P1" } });
    t("L8", "1000", "20260201", "8", { { JT::JOriginType, "2" } });
    t("L9", "1000", "20260115", "4", { { JT::JOriginType, "2" } });
    t("L10", "3000", "20260105", "-100", { { JT::JContraAccount, "1000" } });
    // This account type keeps L11 out of every expected list, even though its account is 1000 and
    // its origin is the same as that of L0.
    t("L11", "1000", "20260112", "1", { { JT::JAccountType, "257" } });
    t("L12", "1000", "20260101", "10", { { JT::JOperationType, "1" } });
    // Type 1 puts the line on account 2200, which has no row among the accounts and so no group or
    // class. Any other type puts it on .P1, so L16 also turns up in the plain query for that cost
    // centre.
    const auto vat = [&](const char* name, const char* code, const char* isVat, int type) {
        t(name, type == 1 ? "2200" : ".P1", "20260103", "1",
            { { JT::JVatIsVatOperation, isVat }, { JT::JVatCodeWithoutSign, code },
                { JT::JAccountType, QString::number(type) } });
    };
    vat("L13", "V80", "1", 1);
    vat("L14", "b25", "1", 1);
    vat("L15", "V77", "1", 1);
    vat("L16", "V81", "1", 2);
    // The code would match V8*, but the empty VAT flag keeps the line out of the VAT query.
    vat("L17", "V82", "", 1);
    // Comes after all accounts, groups and lines are in place; add new rows above it.
    b.completeAccountInfo();
}

} // namespace

// The account query language and the VAT query: which journal lines each
// query text selects, in journal order, under each origin selection.
class JournalQueryTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per data row,
    // so the two must be renamed together.
    void accountQueries_data();
    void accountQueries();
    void categoriesGroupNeedsACategoriesTable();
    void groupNoRowDefinesSelectsNothing();
    void originSelection_data();
    void originSelection();
    void vatQuery();
    void termKinds_data();
    void termKinds();
    void balanceClassOfTheFirstTerm();
    void hostileQueriesStayCheap();
};

void JournalQueryTest::accountQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    // What account 1000 gives under the default origin selection. L7, L8, L9 and L11 are on the
    // same account and must stay out.
    const QStringList l1000 { "L0", "L6", "L12" };
    QTest::newRow("account") << "1000" << l1000;
    QTest::newRow("empty alternative and blanks") << " 1000 | " << l1000;
    QTest::newRow("case-insensitive") << "cash" << QStringList { "L2" };
    QTest::newRow("alternatives") << "1000|1010" << QStringList { "L0", "L1", "L6", "L12" };
    QTest::newRow("wildcard") << "10*" << QStringList { "L0", "L1", "L6", "L12" };
    // The pattern needs a 1 followed by three zeros with anything between them. 1000 has them,
    // while 1010 has only two zeros.
    QTest::newRow("many stars") << "1*0*0*0" << l1000;
    QTest::newRow("set") << "10[0-0]0" << l1000;
    QTest::newRow("group at any depth") << "Gr=10" << QStringList { "L0", "L1", "L2", "L6", "L12" };
    QTest::newRow("subgroup") << "Gr=100" << QStringList { "L1" };
    // The Gr= prefix covers the whole list, so 2 is read as a group too. It adds L3 through 20 and
    // L10 through 3.
    QTest::newRow("two groups") << "Gr=1|2"
                                << QStringList { "L0", "L1", "L2", "L3", "L6", "L10", "L12" };
    QTest::newRow("unknown group") << "Gr=99" << QStringList();
    QTest::newRow("classes") << "BClass=1|2" << QStringList { "L0", "L1", "L2", "L3", "L6", "L12" };
    QTest::newRow("class without value") << "BClass=" << QStringList();
    QTest::newRow("cost centre 1") << ".P1" << QStringList { "L4", "L16" };
    QTest::newRow("any cost centre 2") << ",*" << QStringList { "L5" };
    QTest::newRow("account and segment") << "1000:A1" << QStringList { "L0" };
    QTest::newRow("segment of any account") << ":A1" << QStringList { "L0" };
    QTest::newRow("segment of level 2") << "1000::B2" << QStringList { "L0" };
    // {} asks for an empty value. L0 and L6 drop out because they have a segment, and L4, L5 and
    // L16 are on cost centres, which a segment query does not return here.
    QTest::newRow("without segment")
        << ":{}" << QStringList { "L1", "L2", "L3", "L10", "L12", "L13", "L14", "L15", "L17" };
    QTest::newRow("contra account") << "1000&&JContraAccount=3000" << QStringList { "L0" };
    QTest::newRow("two contra accounts")
        << "1000&&JContraAccount=3000|3010" << QStringList { "L0", "L6" };
    // An empty value sets no condition, so L12 stays although it has no contra account. The next
    // row uses {} to demand an empty column and keeps L12 alone.
    QTest::newRow("any contra account") << "1000&&JContraAccount=" << l1000;
    QTest::newRow("no contra account") << "1000&&JContraAccount={}" << QStringList { "L12" };
    QTest::newRow("contra account by group") << "Gr=1&&JContraAccount=Gr=2" << QStringList { "L0" };
    // A condition on an unknown column is ignored, whereas a part with no column name at all, as
    // in the next row, makes the whole query select nothing.
    QTest::newRow("column the journal lacks") << "1000&&Xyz=5" << l1000;
    QTest::newRow("part without column") << "1000&&2000" << QStringList();
    QTest::newRow("condition on another column")
        << "Gr=1&&JDate=20260105|20260107" << QStringList { "L0", "L2" };
    QTest::newRow("empty query") << "" << QStringList();
    QTest::newRow("only colons") << ":::" << QStringList();
    // L0 has no segment ZZ, yet it is still selected: a level this deep adds no condition.
    QTest::newRow("twelve levels") << "1000:A1:B2::::::::" + QString(":ZZ") << QStringList { "L0" };
    // The first term decides the kind; the other kind never matches.
    QTest::newRow("cost centre first") << ".P1|1000" << QStringList { "L4", "L16" };
    QTest::newRow("account first") << "1000|.P1" << l1000;
    // Once the first term is an account, Gr=10 is compared as account text and matches no line.
    QTest::newRow("group term inside a level is plain") << "1000|Gr=10" << l1000;
}

void JournalQueryTest::accountQueries()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    QueryBooks b;
    QVERIFY(b.valido());
    fillBooks(b);
    Param_JournalCompute_Balance p;
    p.query = query;
    QList<int> rows;
    b.compute().FilterAccountTransactions(p, rows);
    QCOMPARE(b.names(rows), expected);
}

void JournalQueryTest::categoriesGroupNeedsACategoriesTable()
{
    {
        QueryBooks b;
        QVERIFY(b.valido());
        // Guards the premise of this half: if default books ever gained a categories table, the
        // empty result below would prove something else.
        QVERIFY(!b.motore->tabCategorie);
        fillBooks(b);
        Param_JournalCompute_Balance p;
        p.query = QStringLiteral("GrC=3");
        QList<int> rows;
        b.compute().FilterAccountTransactions(p, rows);
        QVERIFY(rows.isEmpty());
    }
    QueryBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    QVERIFY(b.motore->tabCategorie);
    b.categoria({ { 1011, "SALES" }, { 1014, "31" } });
    // FEES names group 4, which has no row, while SALES climbs from 31 to 3. Only S can therefore
    // answer GrC=3.
    b.categoria({ { 1011, "FEES" }, { 1014, "4" } });
    b.categoria({ { 1010, "31" }, { 1014, "3" } });
    b.categoria({ { 1010, "3" } });
    b.line({ { JT::JAccount, "SALES" }, { JT::JDescription, "S" }, { JT::JAmount, "-5" } });
    b.line({ { JT::JAccount, "FEES" }, { JT::JDescription, "F" }, { JT::JAmount, "3" } });
    Param_JournalCompute_Balance p;
    p.query = QStringLiteral("GrC=3");
    QList<int> rows;
    b.compute().FilterAccountTransactions(p, rows);
    QCOMPARE(b.names(rows), QStringList { "S" });
}

// An account's Gr that names no group row has no chain: no group term,
// not even its own code, selects the account.
void JournalQueryTest::groupNoRowDefinesSelectsNothing()
{
    QueryBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "1000" }, { 1014, "10" } });
    b.conto({ { 1011, "4000" }, { 1014, "77" } });
    b.conto({ { 1010, "10" } });
    b.line({ { JT::JAccount, "1000" }, { JT::JDescription, "A" }, { JT::JAmount, "5" } });
    b.line({ { JT::JAccount, "4000" }, { JT::JDescription, "U" }, { JT::JAmount, "3" } });
    // Account 4000 names group 77, which has no row, so even the wildcard Gr=* returns only A.
    for (const auto& [query, expected] : std::initializer_list<std::pair<QString, QStringList>> {
             { QStringLiteral("Gr=77"), {} },
             { QStringLiteral("Gr=7*"), {} },
             { QStringLiteral("Gr=*"), { QStringLiteral("A") } },
             { QStringLiteral("Gr=10"), { QStringLiteral("A") } } }) {
        Param_JournalCompute_Balance p;
        p.query = query;
        QList<int> rows;
        b.compute().FilterAccountTransactions(p, rows);
        QCOMPARE(b.names(rows), expected);
    }
}

void JournalQueryTest::originSelection_data()
{
    QTest::addColumn<int>("originType");
    QTest::addColumn<QString>("originFile");
    QTest::addColumn<QString>("projectionStart");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("projectionAfter");
    // Outside a projection the start date has no effect and comes back unchanged: L6, dated
    // 20260111, is selected although the start is 20260101.
    QTest::newRow("transactions never budget")
        << 1 << "C"
        << "20260101" << QStringList { "L0", "L6", "L12" } << "20260101";
    QTest::newRow("budget never transactions") << 2 << "C"
                                               << "" << QStringList { "L8", "L9" } << "";
    // From the first day of the month after the last transaction (L6).
    QTest::newRow("projection computed")
        << 3 << "C"
        << "" << QStringList { "L0", "L6", "L8", "L12" } << "20260201";
    // Transactions count before the start date and budget lines from it on. With 20260110, L0 and
    // L12 are early enough, L6 of 20260111 is dropped, and the budget lines L8 and L9 both come
    // in.
    QTest::newRow("projection given")
        << 3 << "C"
        << "20260110" << QStringList { "L0", "L8", "L9", "L12" } << "20260110";
    QTest::newRow("previous year") << 1 << "P1"
                                   << "" << QStringList { "L7" } << "";
    // With no transaction in the origin file there is no date to derive a start from, so it stays
    // empty and nothing is selected.
    QTest::newRow("projection without transactions") << 3 << "P2"
                                                     << "" << QStringList() << "";
}

void JournalQueryTest::originSelection()
{
    QFETCH(int, originType);
    QFETCH(QString, originFile);
    QFETCH(QString, projectionStart);
    QFETCH(QStringList, expected);
    QFETCH(QString, projectionAfter);
    QueryBooks b;
    QVERIFY(b.valido());
    fillBooks(b);
    Param_JournalCompute_Balance p;
    p.query = QStringLiteral("1000");
    p.originType = originType;
    p.originFile = originFile;
    p.projectionStart = projectionStart;
    QList<int> rows;
    b.compute().FilterAccountTransactions(p, rows);
    QCOMPARE(b.names(rows), expected);
    // The start date is both input and output: the filter stores the date it computed in the
    // caller's object.
    QCOMPARE(p.projectionStart, projectionAfter);
}

void JournalQueryTest::vatQuery()
{
    QueryBooks b;
    QVERIFY(b.valido());
    fillBooks(b);
    const struct
    {
        const char* query;
        QStringList expected;
    } cases[] = {
        { "V8*|b25", { "L13", "L14" } },
        { "V77", { "L15" } },
        { "v8?|", { "L13" } },
        { "V81", {} },
        { "", {} },
        { "|", {} },
    };
    for (const auto& c : cases) {
        Param_JournalCompute_Balance p;
        p.query = QString::fromLatin1(c.query);
        QList<int> rows;
        b.compute().FilterVatTransactions(p, rows);
        QCOMPARE(b.names(rows), c.expected);
    }
}

void JournalQueryTest::termKinds_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    // The kinds are distinct powers of two. Account, cost centre and segment terms keep their
    // leading marks in the id, while class and group terms lose the prefix and the blanks around
    // the value.
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("colons") << "::" << 0 << "";
    QTest::newRow("account") << "1000" << 1 << "1000";
    QTest::newRow("cc1") << ".P1" << 2 << ".P1";
    QTest::newRow("cc2") << ",P" << 4 << ",P";
    QTest::newRow("cc3") << ";P" << 8 << ";P";
    QTest::newRow("segment") << "::B" << 16 << "::B";
    QTest::newRow("empty segment") << ":{}" << 16 << ":{}";
    QTest::newRow("class") << "BClass= 2 " << 32 << "2";
    QTest::newRow("group") << "Gr=10" << 64 << "10";
    QTest::newRow("categories group") << "GrC=3" << 128 << "3";
    QTest::newRow("prefixes are case-sensitive") << "gr=10" << 1 << "gr=10";
}

void JournalQueryTest::termKinds()
{
    QFETCH(QString, term);
    QFETCH(int, kind);
    QFETCH(QString, id);
    // Starts out non-empty so that the rows expecting an empty id prove that the call overwrites
    // it.
    QString bare = QStringLiteral("x");
    QCOMPARE(JournalCompute::FilterAccountTransactions_GetCardInputType(term, bare), kind);
    QCOMPARE(bare, id);
}

void JournalQueryTest::balanceClassOfTheFirstTerm()
{
    QueryBooks b;
    QVERIFY(b.valido());
    fillBooks(b);
    const JournalCompute c = b.compute();
    QCOMPARE(c.FilterAccountTransactions_ExtractParam_BClass(QStringLiteral("2000|1000")), 2);
    // Empty alternatives are skipped, so the first real term is 3000, whose class is 4. Groups and
    // wildcards name no single account and give 0.
    QCOMPARE(c.FilterAccountTransactions_ExtractParam_BClass(QStringLiteral(" | 3000")), 4);
    QCOMPARE(c.FilterAccountTransactions_ExtractParam_BClass(QStringLiteral("BClass=3")), 3);
    QCOMPARE(c.FilterAccountTransactions_ExtractParam_BClass(QStringLiteral("Gr=20")), 0);
    QCOMPARE(c.FilterAccountTransactions_ExtractParam_BClass(QStringLiteral("10*")), 0);
    QCOMPARE(c.FilterAccountTransactions_ExtractParam_BClass(QString()), 0);

    // bClass 0 asks the filter to derive it; -1 leaves it alone.
    Param_JournalCompute_Balance p;
    p.query = QStringLiteral("3000&&JContraAccount=1000");
    p.bClass = 0;
    QList<int> rows;
    c.FilterAccountTransactions(p, rows);
    QCOMPARE(p.bClass, 4);
    p.bClass = -1;
    c.FilterAccountTransactions(p, rows);
    QCOMPARE(p.bClass, -1);
}

void JournalQueryTest::hostileQueriesStayCheap()
{
    QueryBooks b;
    QVERIFY(b.valido());
    fillBooks(b);
    // No account ends in x, so a matcher that backtracks over every star would try a huge number
    // of splits before giving up.
    const QString stars = QString(200, QLatin1Char('*')) + QStringLiteral("x");
    const QStringList queries {
        stars,
        QString(5000, QLatin1Char('|')) + QStringLiteral("1000"),
        QStringLiteral("1000") + QStringLiteral("&&").repeated(2000),
        QString(3000, QLatin1Char(':')) + QStringLiteral("A1"),
        QStringLiteral("[") + QString(500, QLatin1Char('[')),
        QStringLiteral("Gr=") + QStringLiteral("*|").repeated(500),
        QStringLiteral("1000&&JContraAccount=") + QStringLiteral("*a").repeated(300),
    };
    // No result is compared in this loop; each query only has to return from both filters. Two of
    // them are checked for their result afterwards.
    for (const QString& q : queries) {
        Param_JournalCompute_Balance p;
        p.query = q;
        QList<int> rows;
        b.compute().FilterAccountTransactions(p, rows);
        // The first call may have written to the parameter object, so the query is set again
        // before the VAT filter uses it.
        p.query = q;
        rows.clear();
        b.compute().FilterVatTransactions(p, rows);
    }
    Param_JournalCompute_Balance p;
    p.query = stars;
    QList<int> rows;
    b.compute().FilterAccountTransactions(p, rows);
    QVERIFY(rows.isEmpty());
    // The 5000 empty alternatives are passed over and the last term still decides the result.
    p.query = QString(5000, QLatin1Char('|')) + QStringLiteral("1000");
    b.compute().FilterAccountTransactions(p, rows);
    QCOMPARE(b.names(rows), (QStringList { "L0", "L6", "L12" }));
}

// The class has Q_OBJECT in a .cpp file, so the .moc include below must stay, or its meta-object
// code would be missing at link time.
KIVARA_REGISTER_TEST(JournalQueryTest)
#include "tst_journalquery.moc"
