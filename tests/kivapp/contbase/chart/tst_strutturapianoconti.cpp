/*
 * Builds small charts of accounts row by row and checks what StrutturaPianoConti and
 * StrutturaPianoContiSemplice read from them. A chart starts as a plain Righe list, lista() turns
 * it into a RigaList, and the results are compared as row numbers and as message texts.
 * Hand-written charts carry their expected results in the test, while random charts are also run
 * through a slow second calculation (Mappe, naiveChain and the two reference functions), which
 * works straight from the plain list. That calculation asks StrutturaGruppi only whether the group
 * tree loops and works out the rest itself. Expected row numbers are positions in the Righe list,
 * so moving a row in a chart changes them.
 */
#include "base/services/tipomessaggio.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/chart/strutturapianoconti.h"
#include "kivapp/contbase/chart/strutturapianocontisemplice.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <set>

namespace {

// These numbers are used both to fill the rows in lista() and to construct the objects under test,
// so the two uses must agree.
constexpr int Gruppo = 1010;
constexpr int Conto = 1011;
constexpr int BClasse = 1013;
constexpr int Gr = 1014;

// The texts are compared exactly, including case: the double-entry ones say "Gr" where the income
// and expense ones say "GR".
const QString loopText = QStringLiteral("Infinite loop: impossible to calculate totals");
const QString noGr = QStringLiteral("Warning: Account without a Gr");
const QString noClass = QStringLiteral("Warning: Account without BClass");
const QString groupNoGr = QStringLiteral("Warning: Group without a Gr");
const QString notFound = QStringLiteral("Group not found");
const QString cashNoGr = QStringLiteral("Warning: Account without GR");
const QString cashGroupNoGr = QStringLiteral("Warning: Group without GR");

// One row of a chart in plain strings. A row with conto filled is an account, one with gruppo
// filled defines a group; gr names the group the row adds into, and an empty gr ends the chain.
struct Riga
{
    QString conto;
    QString gruppo;
    QString classe;
    QString gr;
};

using Righe = QList<Riga>;

// Adds the rows in list order, since the tests use an index into Righe as the row number expected
// from the classes.
RigaList lista(const Righe& righe)
{
    RigaList out;
    for (const Riga& r : righe) {
        TipoRiga riga;
        riga.CampoDatiSet(Conto, r.conto);
        riga.CampoDatiSet(Gruppo, r.gruppo);
        riga.CampoDatiSet(BClasse, r.classe);
        riga.CampoDatiSet(Gr, r.gr);
        out.AddRiga(riga, true);
    }
    return out;
}

Riga conto(const QString& id, const QString& classe, const QString& gr)
{
    return { id, QString(), classe, gr };
}

Riga gruppo(const QString& codice, const QString& gr)
{
    return { QString(), codice, QString(), gr };
}

// A message as text, value, row and column, for comparing lists at a glance.
QStringList messaggi(const QList<TipoMessaggio>& lista)
{
    // The format has to stay the same as in msg(), because lists from both are compared string by
    // string.
    QStringList out;
    for (const TipoMessaggio& m : lista) {
        out << QStringLiteral("%1|%2|%3|%4").arg(m.testo, m.valore).arg(m.nrRiga).arg(m.nrColonna);
        // A message that carries a place or a level other than Info adds an extra entry, so the
        // list no longer equals the expected one and the comparison fails without a separate check
        // in each test.
        if (m.cartella || m.dataUnit || m.level != TipoMessaggio::Info)
            out << QStringLiteral("message with a place or level");
    }
    return out;
}

// The column defaults to Gr because most expected messages point there; a missing class passes
// BClasse instead. Row -1 stands for a code that no row defines.
QString msg(const QString& testo, const QString& valore, int riga, int colonna = Gr)
{
    return QStringLiteral("%1|%2|%3|%4").arg(testo, valore).arg(riga).arg(colonna);
}

// Part of the worked example: rows 0 to 14.
Righe esempio()
{
    return { conto("1000", "1", "10"), conto("1100", "1", "10"), gruppo("10", "1"),
        gruppo("1", "01"), conto("2000", "2", "20"), conto("2900", "2", "20"), gruppo("20", "2"),
        gruppo("2", "01"), gruppo("01", "00"), conto("3000", "3", "3"), conto("4000", "4", "4"),
        gruppo("3", "02"), gruppo("4", "02"), gruppo("02", "00"), gruppo("00", "") };
}

// ---- A brute-force reading to compare against -------------------------------

struct Atteso
{
    // Once this is set the reference stops early and the other fields are incomplete, so callers
    // must test it before they compare anything else.
    bool loop = false;
    // The expected return value of LeggiRighe. It can be false with no message at all, for example
    // when one of the four classes has no accounts and so no group is common to all.
    bool letto = false;
    QList<int> utileBilancio;
    QList<int> utileCE;
    QList<int> utile;
    QList<int> diffZero;
    QStringList messaggi;
};

// Ids that start with one of these four characters take no part in the totals. The empty test
// comes first because at(0) needs a character, and it also filters out group rows, whose conto is
// empty.
bool ordinary(const QString& id)
{
    return !id.isEmpty() && !QStringLiteral(".,;:").contains(id.at(0));
}

// Skips blanks, then reads the run of digits that follows: " 2" and "2x" give 2, "5" gives 5, and
// "" or "x2" give 0. Callers accept only 1 to 4, so 0 works as "no class".
int leadingClass(const QString& testo)
{
    int i = 0;
    while (i < testo.size() && testo.at(i) == QLatin1Char(' '))
        ++i;
    int j = i;
    while (j < testo.size() && testo.at(j).isDigit())
        ++j;
    return j > i ? testo.mid(i, j - i).toInt() : 0;
}

// Maps each group code to its first and its last defining row. The two differ only when a code is
// defined twice: with "00" at rows 6 and 8, prima holds 6 and ultima holds 8. Chains follow prima,
// while the zero-difference row comes from ultima.
struct Mappe
{
    explicit Mappe(const Righe& righe)
    {
        for (int i = 0; i < righe.size(); ++i) {
            const QString& c = righe.at(i).gruppo;
            // Account rows have no group code and must not be entered, or the empty string would
            // become a code of its own.
            if (c.isEmpty())
                continue;
            if (!prima.contains(c))
                prima.insert(c, i);
            // Inserting an existing key into a QHash replaces its value, so the last row wins here
            // without a test.
            ultima.insert(c, i);
        }
    }
    QHash<QString, int> prima;
    QHash<QString, int> ultima;
};

// The group tree's own verdict, checked on its own elsewhere.
bool treeLoop(const Righe& righe)
{
    RigaList rows = lista(righe);
    StrutturaGruppi albero;
    return !albero.LeggiRighe(rows, Gruppo, Gr);
}

// The codes a row adds into, by the first-row links; loop when a code repeats.
QStringList naiveChain(const Righe& righe, const Mappe& m, int r, bool* loop)
{
    // In the worked example, row 0 has Gr "10", defined at row 2 with Gr "1", then row 3 gives
    // "01", row 8 gives "00" and row 14 has no Gr: the result is 10, 1, 01, 00. The order runs
    // from the bottom to the top, so last() is the top code.
    QStringList catena;
    while (r >= 0) {
        const QString& g = righe.at(r).gr;
        if (g.isEmpty())
            break;
        // The test precedes the append, so a looping chain still ends and holds each code once.
        // The flag is only ever set, never cleared, which lets one flag collect the verdict over
        // many rows.
        if (catena.contains(g)) {
            *loop = true;
            break;
        }
        catena << g;
        // A code without a defining row yields -1 and ends the walk, but it stays in the chain as
        // its top.
        r = m.prima.value(g, -1);
    }
    return catena;
}

// Keeps the codes present in every chain, in the order of the first one, so last() is still the
// highest common code. One empty chain makes the result empty: a single account without a Gr
// leaves its whole class without common groups.
QStringList intersect(const QList<QStringList>& catene)
{
    if (catene.isEmpty())
        return {};
    QStringList out;
    for (const QString& c : catene.first()) {
        if (std::all_of(catene.cbegin(), catene.cend(),
                [&](const QStringList& altra) { return altra.contains(c); }))
            out << c;
    }
    return out;
}

QStringList without(const QStringList& a, const QSet<QString>& b)
{
    QStringList out;
    for (const QString& c : a) {
        if (!b.contains(c))
            out << c;
    }
    return out;
}

QSet<QString> setOf(const QList<QStringList>& catene)
{
    QSet<QString> out;
    for (const QStringList& c : catene)
        out.unite(QSet<QString>(c.cbegin(), c.cend()));
    return out;
}

// Keeps one entry per code, with -1 for a code that is used but not defined, so the result may
// contain rows that do not exist.
QList<int> firstRows(const QStringList& codici, const Mappe& m)
{
    QList<int> out;
    for (const QString& c : codici)
        out << m.prima.value(c, -1);
    return out;
}

Atteso referenceDoubleEntry(const Righe& righe)
{
    Atteso a;
    const Mappe m(righe);
    // This covers loops that no account reaches, which the walks below would miss. The walks in
    // turn find loops that exist only through the first row of a code defined twice, so both
    // checks are needed.
    if (treeLoop(righe)) {
        a.loop = true;
        return a;
    }
    QList<QStringList> perClasse[4];
    // One pass in row order, because the messages about single accounts are expected in that order
    // and ahead of those about groups. The two messages exclude each other: the first needs a
    // class from 1 to 4, the second an empty one.
    for (int i = 0; i < righe.size(); ++i) {
        const Riga& r = righe.at(i);
        const int classe = leadingClass(r.classe);
        if (ordinary(r.conto) && classe >= 1 && classe <= 4) {
            perClasse[classe - 1] << naiveChain(righe, m, i, &a.loop);
            if (r.gr.isEmpty())
                a.messaggi << msg(noGr, r.conto, i);
        }
        if (ordinary(r.conto) && r.classe.isEmpty())
            a.messaggi << msg(noClass, r.conto, i, BClasse);
    }
    if (a.loop)
        return a;
    // Codes shared by all accounts of one class. A class without accounts gives an empty list,
    // which then empties each intersection that uses it.
    QStringList catena[4];
    for (int c = 0; c < 4; ++c)
        catena[c] = intersect(perClasse[c]);
    const auto insieme = [](const QStringList& l) { return QSet<QString>(l.cbegin(), l.cend()); };
    // In the worked example classes 1 and 2 share 01 and 00; classes 3 and 4 both reach 00, so 01
    // remains and the result is row 8.
    const QStringList p = without(
        intersect({ catena[0], catena[1] }), insieme(catena[2]).unite(insieme(catena[3])));
    // Not the mirror image of p: this removes each code that any account of class 1 or 2 reaches,
    // not just those common to a class. With account 1200 on "19" class 1 has no common code, yet
    // "00" is still removed through the other accounts and "02" remains.
    const QStringList q = without(
        intersect({ catena[2], catena[3] }), setOf(perClasse[1]).unite(setOf(perClasse[0])));
    a.utileBilancio = firstRows(p, m);
    a.utileCE = firstRows(q, m);
    const QStringList r = intersect({ catena[0], catena[1], catena[2], catena[3] });
    // The highest group common to all four classes, taken at its last defining row, unlike the two
    // profit groups, which use the first.
    if (!r.isEmpty())
        a.diffZero = { m.ultima.value(r.last(), -1) };
    // For each class, the two lists whose top codes count as legitimate: the common chain of its
    // partner class (1 with 2, 3 with 4) and the profit groups of the opposite side.
    const QStringList* altre[4][2]
        = { { &catena[1], &q }, { &catena[0], &q }, { &catena[3], &p }, { &catena[2], &p } };
    for (int c = 0; c < 4; ++c) {
        // Distinct top codes of one class. The std::set is needed for its order: messages are
        // expected by ascending code, which a QSet would not give.
        std::set<QString> cime;
        for (const QStringList& ch : perClasse[c]) {
            if (!ch.isEmpty())
                cime.insert(ch.last());
        }
        // With a single top all chains of the class end together and there is nothing to report,
        // even if that top is not defined anywhere.
        if (cime.size() < 2)
            continue;
        // Example: class 1 ends in "00" and "19". The common chain of class 2 ends in "00", so
        // that one is dropped, and "19" is left and reported at row 16, where it is defined.
        for (const QStringList* l : altre[c]) {
            if (!l->isEmpty())
                cime.erase(l->last());
        }
        for (const QString& codice : cime)
            a.messaggi << (m.prima.contains(codice) ? msg(groupNoGr, QString(), m.prima[codice])
                                                    : msg(notFound, codice, -1));
    }
    a.letto = !r.isEmpty() && a.messaggi.isEmpty();
    return a;
}

Atteso referenceIncomeExpense(const Righe& righe)
{
    Atteso a;
    const Mappe m(righe);
    if (treeLoop(righe)) {
        a.loop = true;
        return a;
    }
    // Without any group code the chart counts as read, and accounts lacking a Gr are not reported.
    // This return must therefore stay ahead of the loop over the accounts.
    if (m.prima.isEmpty()) {
        a.letto = true;
        return a;
    }
    QList<QStringList> catene;
    // The class is not looked at here, so accounts with a blank or odd class are walked too. A
    // chart can therefore loop in this reading and not in the double-entry one.
    for (int i = 0; i < righe.size(); ++i) {
        const Riga& r = righe.at(i);
        if (!ordinary(r.conto))
            continue;
        catene << naiveChain(righe, m, i, &a.loop);
        if (r.gr.isEmpty())
            a.messaggi << msg(cashNoGr, QString(), i);
    }
    if (a.loop)
        return a;
    const QStringList comune = intersect(catene);
    a.utile = firstRows(comune, m);
    if (!comune.isEmpty())
        a.diffZero = { m.ultima.value(comune.last(), -1) };
    std::set<QString> cime;
    for (const QStringList& ch : catene) {
        if (!ch.isEmpty())
            cime.insert(ch.last());
    }
    // Unlike the double-entry case no top is excused: as soon as there are two, each gets a
    // message, in ascending code order and with row -1 if undefined.
    if (cime.size() >= 2) {
        for (const QString& codice : cime)
            a.messaggi << msg(cashGroupNoGr, QString(), m.prima.value(codice, -1));
    }
    a.letto = !comune.isEmpty() && a.messaggi.isEmpty();
    return a;
}

// A chart of up to six levels: mostly one top "G0" over a balance-sheet side
// "G1" and an income-statement side "G2" with accounts on their own side, some
// rows sent astray; messy charts also define codes twice and close loops.
Righe randomChart(QRandomGenerator& rnd, bool messy)
{
    Righe righe;
    // Three charts in four are orderly; in the others the Gr of each group is drawn at random.
    const bool ordinata = rnd.bounded(4) != 0;
    const int nGruppi = 3 + int(rnd.bounded(8));
    QList<int> livello;
    QList<int> lato;
    QStringList codici;
    for (int g = 0; g < nGruppi; ++g) {
        const QString codice = QStringLiteral("G%1").arg(g);
        QString gr;
        int liv = 0;
        int suoLato = 1 + int(rnd.bounded(2));
        if (g == 1 || g == 2) {
            gr = QStringLiteral("G0");
            liv = 1;
            suoLato = g;
        } else if (g > 2) {
            // Picks one of G1 to G(g-1), never G0, so the group inherits a side. A parent already
            // at level 5 is refused, and the group then stays without a Gr as a further top.
            const int parent = 1 + int(rnd.bounded(g - 1));
            if (livello.at(parent) < 5) {
                gr = codici.at(parent);
                liv = livello.at(parent) + 1;
                suoLato = lato.at(parent);
            }
        }
        if (!ordinata || rnd.bounded(15) == 0) {
            const int scelta = int(rnd.bounded(4));
            // Leaves the Gr empty, names one of the undefined codes U0 to U2, or takes a code from
            // codici. That list holds only earlier groups at this point, so no loop can arise
            // here; loops come from the messy step alone. For g = 0 the list is empty and value()
            // returns an empty string.
            gr = scelta == 0  ? QString()
                : scelta == 1 ? QStringLiteral("U%1").arg(rnd.bounded(3))
                              : codici.value(int(rnd.bounded(qMax(g, 1))));
        }
        codici << codice;
        livello << liv;
        lato << suoLato;
        righe << gruppo(codice, gr);
    }
    const QStringList strane { "", " 2", "2x", "5", "0" };
    const int nConti = int(rnd.bounded(14));
    for (int c = 0; c < nConti + (ordinata ? 4 : 0); ++c) {
        QString id = QString::number(1000 + c);
        const int tipo = int(rnd.bounded(15));
        if (tipo == 0)
            id.prepend(QLatin1Char('.'));
        else if (tipo == 1)
            id.prepend(QLatin1Char(':'));
        // In an orderly chart the first four accounts get classes 1 to 4 in turn, so that usually
        // no class is missing; without that few charts would have a group common to all four.
        const int classe = c < 4 && ordinata ? c + 1 : 1 + int(rnd.bounded(4));
        const QString testoClasse = rnd.bounded(10) == 0
            ? strane.at(int(rnd.bounded(strane.size())))
            : QString::number(classe);
        QList<int> candidati;
        for (int g = 1; g < nGruppi; ++g) {
            if (lato.at(g) == (classe <= 2 ? 1 : 2))
                candidati << g;
        }
        QString gr;
        // Out of 20 draws in an orderly chart, 0 to 16 pick a group on the account's own side, 17
        // any group, 18 an undefined code, and 19 leaves the Gr empty.
        const int dove = int(rnd.bounded(20));
        if (ordinata && dove < 17 && !candidati.isEmpty())
            gr = codici.at(candidati.at(int(rnd.bounded(candidati.size()))));
        else if (dove < 18)
            gr = codici.at(int(rnd.bounded(codici.size())));
        else if (dove == 18)
            gr = QStringLiteral("U%1").arg(rnd.bounded(3));
        righe << conto(id, testoClasse, gr);
    }
    if (messy) {
        const int n = 1 + int(rnd.bounded(3));
        for (int k = 0; k < n; ++k) {
            const QString codice = codici.at(int(rnd.bounded(codici.size())));
            const QString gr = codici.at(int(rnd.bounded(codici.size())));
            if (rnd.bounded(2))
                righe << gruppo(codice, gr); // the code defined once more
            else
                righe[int(rnd.bounded(nGruppi))].gr = gr; // may close a loop
        }
    }
    std::shuffle(righe.begin(), righe.end(), rnd);
    return righe;
}

QString dump(const Righe& righe)
{
    QStringList out;
    for (const Riga& r : righe)
        out << QStringLiteral("[%1|%2|%3|%4]").arg(r.conto, r.gruppo, r.classe, r.gr);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Lets Qt Test store Righe in a data column and fetch it again. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Righe)

class StrutturaPianoContiTest : public QObject
{
    Q_OBJECT

private slots:
    void chainOperations();
    void workedExample();
    // Qt Test pairs this with readings() by the _data suffix and runs that slot once per row added
    // here; the two names must change together.
    void readings_data();
    void readings();
    void groupUsedOnlyByClasses();
    void readingReplacesTheEarlierOne();
    void deepChainAndLongLoop();
    void incomeExpenseCategories();
    void incomeExpenseReadings_data();
    void incomeExpenseReadings();
    void randomChartsAgainstReference();
};

void StrutturaPianoContiTest::chainOperations()
{
    RigaList righe = lista({ conto("1000", "1", "10"), gruppo("10", "1"), gruppo("1", "01"),
        gruppo("01", "00"), gruppo("00", ""), conto("1100", "1", "") });
    StrutturaPianoConti s(Gruppo, Gr, BClasse, Conto);
    // The return value is ignored, since a chart with class 1 alone cannot be complete. The call
    // is still needed: FindRiga receives only a code and relies on what was read here.
    s.LeggiRighe(righe);
    QCOMPARE(s.GetSommatoria(righe, 0), QStringList({ "10", "1", "01", "00" }));
    QCOMPARE(s.GetSommatoria(righe, 5), QStringList());
    QCOMPARE(s.GetSommatoria(righe, 99), QStringList());
    QCOMPARE(s.FindRiga(QStringLiteral("01")), 3);
    QCOMPARE(s.FindRiga(QStringLiteral("99")), -1);
    const QStringList a { "10", "1", "01", "00" };
    QCOMPARE(s.MergeSommatorie(a, { "20", "2", "01", "00" }), QStringList({ "01", "00" }));
    QCOMPARE(s.MergeSommatorie(a, { "20", "2" }), QStringList());
    // Codes found in one list only are placed ahead of the shared tail: 10 and 11 come before 1,
    // 01, 00, so the union still runs from bottom to top.
    QCOMPARE(s.UnioneSommatorie(a, { "11", "1", "01", "00" }),
        QStringList({ "10", "11", "1", "01", "00" }));
    QCOMPARE(s.UnioneSommatorie({ "A" }, { "B", "C" }), QStringList({ "A", "B", "C" }));
    QCOMPARE(s.DiffSommatorie({ "A", "B", "A", "C" }, { "A", "X" }), QStringList({ "B", "C" }));

    QVERIFY(s.FindRigaZero(righe, 0));
    QCOMPARE(s.GetGruppoDiffZero(), QList<int>({ 4 }));
    // A failed search must also clear the row found by the previous one, not just return false.
    QVERIFY(!s.FindRigaZero(righe, -1));
    QVERIFY(s.GetGruppoDiffZero().isEmpty());
}

void StrutturaPianoContiTest::workedExample()
{
    RigaList righe = lista(esempio());
    StrutturaPianoConti s(Gruppo, Gr, BClasse, Conto);
    QVERIFY(s.LeggiRighe(righe));
    QVERIFY(!s.Errori());
    // Classes 1 and 2 meet at "01" (row 8), classes 3 and 4 at "02" (row 13), and all four at "00"
    // (row 14).
    QCOMPARE(s.GetGruppoUtileBilancio(), QList<int>({ 8 }));
    QCOMPARE(s.GetGruppoUtileCE(), QList<int>({ 13 }));
    QCOMPARE(s.GetGruppoDiffZero(), QList<int>({ 14 }));
}

void StrutturaPianoContiTest::readings_data()
{
    QTest::addColumn<Righe>("righe");
    QTest::addColumn<bool>("letto");
    QTest::addColumn<QList<int>>("utileBilancio");
    QTest::addColumn<QList<int>>("utileCE");
    QTest::addColumn<QList<int>>("diffZero");
    QTest::addColumn<QStringList>("attesi");
    using L = QList<int>;

    QTest::newRow("assets class on a group of its own")
        << esempio() + Righe { conto("1200", "1", "19"), gruppo("19", "") } << false << L {}
        << L { 13 } << L {} << QStringList { msg(groupNoGr, QString(), 16) };
    QTest::newRow("revenue on a group nobody defines")
        << esempio() + Righe { conto("4100", "4", "49") } << false << L { 8 } << L {} << L {}
        << QStringList { msg(notFound, "49", -1) };
    QTest::newRow("empty list") << Righe {} << false << L {} << L {} << L {} << QStringList {};
    // Classes 1 and 2 share only "00", which classes 3 and 4 reach as well, so no balance-sheet
    // profit group is left. The reading succeeds all the same: only a group common to all four is
    // required.
    QTest::newRow("assets and liabilities meet only at the top")
        << Righe { conto("1000", "1", "1"), conto("2000", "2", "2"), conto("3000", "3", "3"),
               conto("4000", "4", "4"), gruppo("1", "00"), gruppo("2", "00"), gruppo("3", "02"),
               gruppo("4", "02"), gruppo("02", "00"), gruppo("00", "") }
        << true << L {} << L { 8 } << L { 9 } << QStringList {};
    QTest::newRow("a class without accounts") << Righe { conto("1000", "1", "00"),
        conto("2000", "2", "00"), conto("3000", "3", "00"), gruppo("00", "") }
                                              << false << L {} << L {} << L {} << QStringList {};
    // " 2" and "2x" are class 2; "5" and "0" take no part; cost centres and
    // segments need no class.
    QTest::newRow("classes by their leading number") << Righe {
        conto("1000", "1", "00"), conto("2000", " 2", "00"), conto("2100", "2x", "X"),
        conto("3000", "3", "00"), conto("4000", "4", "00"), conto("5000", "5", "Y"),
        conto("6000", "0", ""), conto(".100", "", ""), conto(":A", "", "Z"), gruppo("00", "")
    } << false << L {} << L {} << L {} << QStringList { msg(notFound, "X", -1) };
    QTest::newRow("account without class or Gr")
        << Righe { conto("1000", "1", ""), conto("1100", "", "00"), conto("2000", "2", "00"),
               conto("3000", "3", "00"), conto("4000", "4", "00"), gruppo("00", "") }
        << false << L {} << L {} << L {}
        << QStringList { msg(noGr, "1000", 0), msg(noClass, "1100", 1, BClasse) };
    // Walks take the first row of a code, the zero-difference group the last.
    QTest::newRow("group code defined twice")
        << Righe { conto("1000", "1", "1"), conto("2000", "2", "1"), conto("3000", "3", "3"),
               conto("4000", "4", "3"), gruppo("1", "00"), gruppo("3", "00"), gruppo("00", ""),
               gruppo("1", "ZZ"), gruppo("00", "") }
        << true << L { 4 } << L { 5 } << L { 8 } << QStringList {};
    // The group tree sees no loop (it follows the last row of "B"), the
    // first rows do: the walk stops and says so.
    QTest::newRow("code defined twice closes a loop")
        << Righe { conto("1000", "1", "A"), conto("2000", "2", "A"), conto("3000", "3", "A"),
               conto("4000", "4", "A"), gruppo("B", "A"), gruppo("B", ""), gruppo("A", "B") }
        << false << L {} << L {} << L { 5 } << QStringList { msg(loopText, QString(), 4) };
    // Here the group tree itself refuses the chart, so the zero-difference group stays empty,
    // whereas in the case before it the walks go on to a result and row 5 is kept beside the loop
    // message.
    QTest::newRow("group belongs to itself")
        << Righe { conto("1000", "1", "A"), gruppo("A", "A") } << false << L {} << L {} << L {}
        << QStringList { msg(loopText, QString(), 1) };
}

void StrutturaPianoContiTest::readings()
{
    QFETCH(Righe, righe);
    QFETCH(bool, letto);
    QFETCH(QList<int>, utileBilancio);
    QFETCH(QList<int>, utileCE);
    QFETCH(QList<int>, diffZero);
    QFETCH(QStringList, attesi);
    RigaList rows = lista(righe);
    StrutturaPianoConti s(Gruppo, Gr, BClasse, Conto);
    QCOMPARE(s.LeggiRighe(rows), letto);
    QCOMPARE(messaggi(s.GetErrori()), attesi);
    QCOMPARE(s.Errori(), !attesi.isEmpty());
    QCOMPARE(s.GetGruppoUtileBilancio(), utileBilancio);
    QCOMPARE(s.GetGruppoUtileCE(), utileCE);
    QCOMPARE(s.GetGruppoDiffZero(), diffZero);
}

void StrutturaPianoContiTest::groupUsedOnlyByClasses()
{
    RigaList righe = lista({ conto("3000", "3", "E"), conto("1000", " 1", "B"),
        conto("2000", "2", "L"), gruppo("E", "") });
    const StrutturaPianoConti s(Gruppo, Gr, BClasse, Conto);
    // With true, an account of class 2 on the code makes the answer false and one of class 3 does
    // not; with false, class 3 does. The class " 1" of group "B" does not count here because of
    // its leading blank, although a reading takes it as class 1.
    QVERIFY(s.SommatoriaNonUsataPer1234(righe, QStringLiteral("E"), true));
    QVERIFY(!s.SommatoriaNonUsataPer1234(righe, QStringLiteral("E"), false));
    QVERIFY(s.SommatoriaNonUsataPer1234(righe, QStringLiteral("B"), true));
    QVERIFY(!s.SommatoriaNonUsataPer1234(righe, QStringLiteral("L"), true));
    RigaList vuota;
    QVERIFY(s.SommatoriaNonUsataPer1234(vuota, QStringLiteral("E"), false));
    // Without columns no row qualifies.
    StrutturaPianoConti senzaColonne;
    RigaList esempioRighe = lista(esempio());
    QVERIFY(!senzaColonne.LeggiRighe(esempioRighe));
    QVERIFY(!senzaColonne.Errori());
}

// One object reads a faulty, a good and a looping chart in turn. Messages and groups of an earlier
// reading must not survive into the next, not even when the next one stops at a loop.
void StrutturaPianoContiTest::readingReplacesTheEarlierOne()
{
    StrutturaPianoConti s(Gruppo, Gr, BClasse, Conto);
    RigaList guasto = lista(esempio() + Righe { conto("1200", "1", "19"), gruppo("19", "") });
    QVERIFY(!s.LeggiRighe(guasto));
    RigaList buono = lista(esempio());
    QVERIFY(s.LeggiRighe(buono));
    QVERIFY(s.GetErrori().isEmpty());
    QCOMPARE(s.GetGruppoDiffZero(), QList<int>({ 14 }));
    RigaList anello = lista({ gruppo("A", "B"), gruppo("B", "A") });
    QVERIFY(!s.LeggiRighe(anello));
    QCOMPARE(s.GetErrori().size(), 1);
    QVERIFY(s.GetGruppoUtileBilancio().isEmpty());
    QVERIFY(s.GetGruppoUtileCE().isEmpty());
    QVERIFY(s.GetGruppoDiffZero().isEmpty());
}

void StrutturaPianoContiTest::deepChainAndLongLoop()
{
    // One account of each class at the bottom of a chain 3000 groups deep.
    const int profondita = 3000;
    Righe righe;
    for (int c = 1; c <= 4; ++c)
        righe << conto(QString::number(c * 1000), QString::number(c), QStringLiteral("0"));
    for (int i = 0; i < profondita; ++i)
        righe << gruppo(
            QString::number(i), i + 1 < profondita ? QString::number(i + 1) : QString());
    RigaList rows = lista(righe);
    StrutturaPianoConti s(Gruppo, Gr, BClasse, Conto);
    QVERIFY(s.LeggiRighe(rows));
    // The four accounts take rows 0 to 3 and group i sits at row 4 + i, so the top group 2999 is
    // at row 3003.
    QCOMPARE(s.GetGruppoDiffZero(), QList<int>({ 4 + profondita - 1 }));

    // The top code defined first with a Gr back to the bottom: the group tree
    // follows its last row and sees no loop, the walks follow the first.
    Righe anelloRighe;
    for (int c = 1; c <= 4; ++c)
        anelloRighe << conto(QString::number(c * 1000), QString::number(c), QStringLiteral("0"));
    const QString cima = QString::number(profondita - 1);
    anelloRighe << gruppo(cima, QStringLiteral("0")) << gruppo(cima, QString());
    for (int i = 0; i + 1 < profondita; ++i)
        anelloRighe << gruppo(QString::number(i), QString::number(i + 1));
    RigaList anello = lista(anelloRighe);
    QVERIFY(!s.LeggiRighe(anello));
    // All four accounts run into the same loop, but a single message is expected, at the row whose
    // Gr leads back into the chain.
    QCOMPARE(messaggi(s.GetErrori()), QStringList({ msg(loopText, QString(), 4) }));
    StrutturaPianoContiSemplice semplice(Gruppo, Gr, Conto);
    QVERIFY(!semplice.LeggiRighe(anello));
    QCOMPARE(semplice.GetErrori().size(), 1);
}

void StrutturaPianoContiTest::incomeExpenseCategories()
{
    const Righe categorie { conto("3000", "", "3"), conto("3100", "", "3"), conto("4000", "", "4"),
        gruppo("3", "E"), gruppo("4", "E"), gruppo("E", "") };
    RigaList righe = lista(categorie);
    StrutturaPianoContiSemplice s(Gruppo, Gr, Conto);
    QVERIFY(s.LeggiRighe(righe));
    QVERIFY(!s.Errori());
    QCOMPARE(s.GetGruppoUtile(), QList<int>({ 5 }));
    QCOMPARE(s.GetGruppoDiffZero(), QList<int>({ 5 }));
    QCOMPARE(s.GetSommatoria(righe, 0), QStringList({ "3", "E" }));

    RigaList conX = lista(categorie + Righe { conto("4100", "", "X") });
    QVERIFY(!s.LeggiRighe(conX));
    QVERIFY(s.GetGruppoUtile().isEmpty());
    QVERIFY(s.GetGruppoDiffZero().isEmpty());
    // "E" sorts before "X", so the defined top at row 5 comes first and the undefined one follows
    // with row -1.
    QCOMPARE(messaggi(s.GetErrori()),
        QStringList({ msg(cashGroupNoGr, QString(), 5), msg(cashGroupNoGr, QString(), -1) }));
}

void StrutturaPianoContiTest::incomeExpenseReadings_data()
{
    QTest::addColumn<Righe>("righe");
    QTest::addColumn<bool>("letto");
    QTest::addColumn<QList<int>>("utile");
    QTest::addColumn<QStringList>("attesi");
    QTest::newRow("no group codes at all")
        << Righe { conto("1000", "", ""), conto("1100", "", "A") } << true << QList<int> {}
        << QStringList {};
    QTest::newRow("account without Gr")
        << Righe { conto("1000", "", "E"), conto("1100", "", ""), gruppo("E", "") } << false
        << QList<int> {} << QStringList { msg(cashNoGr, QString(), 1) };
    QTest::newRow("cost centres and segments take no part") << Righe { conto("1000", "", "A"),
        conto(".10", "", ""), conto(":S", "", "B"), gruppo("A", "E"), gruppo("E", ""),
        gruppo("B", "") } << true << QList<int> { 3, 4 } << QStringList {};
    QTest::newRow("two tops in ascending order")
        << Righe { conto("1000", "", "Z"), conto("2000", "", "B"), gruppo("Z", ""),
               gruppo("B", "") }
        << false << QList<int> {}
        << QStringList { msg(cashGroupNoGr, QString(), 3), msg(cashGroupNoGr, QString(), 2) };
    QTest::newRow("code defined twice closes a loop")
        << Righe { conto("1000", "", "A"), gruppo("B", "A"), gruppo("B", ""), gruppo("A", "B") }
        << false << QList<int> { 3, 1 } << QStringList { msg(loopText, QString(), 1) };
}

void StrutturaPianoContiTest::incomeExpenseReadings()
{
    QFETCH(Righe, righe);
    QFETCH(bool, letto);
    QFETCH(QList<int>, utile);
    QFETCH(QStringList, attesi);
    RigaList rows = lista(righe);
    StrutturaPianoContiSemplice s(Gruppo, Gr, Conto);
    QCOMPARE(s.LeggiRighe(rows), letto);
    QCOMPARE(s.GetGruppoUtile(), utile);
    QCOMPARE(messaggi(s.GetErrori()), attesi);
}

void StrutturaPianoContiTest::randomChartsAgainstReference()
{
    // The fixed seed makes a run repeatable. How std::shuffle uses the generator is left to the
    // standard library, so row orders may differ between platforms, which is why the checks at the
    // end use lower bounds and not exact counts.
    QRandomGenerator rnd(20261217);
    int confrontate = 0;
    int conLoop = 0;
    int lette = 0;
    int conUtili = 0;
    for (int n = 0; n < 2000; ++n) {
        const bool messy = n % 3 == 0;
        const Righe righe = randomChart(rnd, messy);
        RigaList rows = lista(righe);
        // Passed to each check, so that a failure prints the whole chart and it can be rebuilt as
        // a fixed case.
        const QString caso = dump(righe);

        StrutturaPianoConti doppia(Gruppo, Gr, BClasse, Conto);
        const bool letto = doppia.LeggiRighe(rows);
        const Atteso a = referenceDoubleEntry(righe);
        StrutturaPianoContiSemplice semplice(Gruppo, Gr, Conto);
        const bool lettoSemplice = semplice.LeggiRighe(rows);
        const Atteso b = referenceIncomeExpense(righe);
        // Wherever a walk would run forever: a loop message and false.
        const auto loopReported = [](bool esito, const StrutturaGruppi& s) {
            // Only looks for the loop text among the messages, since other messages may accompany
            // it and the reference does not predict them once it has met a loop.
            return !esito && messaggi(s.GetErrori()).join(QString()).contains(loopText);
        };
        if (a.loop) {
            ++conLoop;
            QVERIFY2(loopReported(letto, doppia), qPrintable(caso));
        } else {
            ++confrontate;
            QVERIFY2(messaggi(doppia.GetErrori()) == a.messaggi, qPrintable(caso));
            QVERIFY2(letto == a.letto, qPrintable(caso));
            QVERIFY2(doppia.GetGruppoUtileBilancio() == a.utileBilancio, qPrintable(caso));
            QVERIFY2(doppia.GetGruppoUtileCE() == a.utileCE, qPrintable(caso));
            QVERIFY2(doppia.GetGruppoDiffZero() == a.diffZero, qPrintable(caso));
            lette += letto ? 1 : 0;
            conUtili += !a.utileBilancio.isEmpty() && !a.utileCE.isEmpty() ? 1 : 0;
        }
        // Tested apart from a.loop, because this reading walks accounts of every class and may
        // meet a loop that the other never reaches.
        if (b.loop) {
            QVERIFY2(loopReported(lettoSemplice, semplice), qPrintable(caso));
        } else {
            QVERIFY2(messaggi(semplice.GetErrori()) == b.messaggi, qPrintable(caso));
            QVERIFY2(lettoSemplice == b.letto, qPrintable(caso));
            QVERIFY2(semplice.GetGruppoUtile() == b.utile, qPrintable(caso));
            QVERIFY2(semplice.GetGruppoDiffZero() == b.diffZero, qPrintable(caso));
        }
    }
    // Both kinds of chart were met often enough to mean something.
    qInfo("%d compared, %d sound, %d with both profit groups, %d with loops", confrontate, lette,
        conUtili, conLoop);
    // Guards against a change in randomChart() that would leave the comparisons above with hardly
    // any sound or looping charts and still let them pass.
    QVERIFY(confrontate > 800);
    QVERIFY(conLoop > 100);
    QVERIFY(lette > 100);
    QVERIFY(conUtili > 100);
}

KIVARA_REGISTER_TEST(StrutturaPianoContiTest)
#include "tst_strutturapianoconti.moc"
