/*
 * Builds small trees of groups from rows, each holding its own code and the code of the group it
 * belongs to, and checks what StrutturaGruppi answers about them. righe() turns pairs of codes
 * into a row list, LeggiRighe() reads that list by its two column numbers, and the queries are
 * compared with row positions worked out by hand. righeErrori() reduces the loop messages to row
 * numbers. One test skips the list and passes rows straight to AggiungiRiga(). Row -1 means no
 * row, as argument and as result.
 */
#include "base/commands/strutturagruppi.h"
#include "base/services/appmsg.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"

#include <QTest>

#include <list>

namespace {

constexpr int Gruppo = 1010;
constexpr int Gr = 1014;

using Definizione = QList<QPair<QString, QString>>;

// Each pair is a row: its own group code and the group it belongs to.
RigaList righe(const QList<QPair<QString, QString>>& definizione)
{
    RigaList lista;
    for (const auto& r : definizione) {
        TipoRiga riga;
        riga.CampoDatiSet(Gruppo, r.first);
        riga.CampoDatiSet(Gr, r.second);
        // A pair's position becomes its row index, so reordering a definition changes the rows the
        // tests expect.
        lista.AddRiga(riga, true);
    }
    return lista;
}

// The rows of the loop messages; -100 marks a message of another form.
QList<int> righeErrori(const StrutturaGruppi& s, int colonna = Gr)
{
    QList<int> out;
    for (const TipoMessaggio& m : s.GetErrori()) {
        // The row goes in before any mark, so a malformed message on row 3 gives 3, -100: the
        // comparison fails and still shows which row it was.
        out << m.nrRiga;
        if (m.testo != AppMsg(AppMsg::ERR_RICORSIONEINF, -1).translate(nullptr)
            || m.nrColonna != colonna || !m.valore.isEmpty() || m.cartella || m.dataUnit)
            out << -100;
    }
    return out;
}

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the test of the
// same name. The class has no fields, so no test depends on what another left behind.
class StrutturaGruppiTest : public QObject
{
    Q_OBJECT

private slots:
    void threeLevelTree();
    void loopsAreCutAndReportedOnce_data();
    void loopsAreCutAndReportedOnce();
    void membersBelowOrAbove_data();
    void membersBelowOrAbove();
    void duplicateCodesAndCodesAsTheyStand();
    void rowByRowWithUserData();
    void readingStartsOver();
    void deepChainsEndAndLongLoopsAreFound();
};

void StrutturaGruppiTest::threeLevelTree()
{
    RigaList lista = righe({ { "A", "" }, { "B", "A" }, { "C", "B" } });
    StrutturaGruppi s;
    QVERIFY(s.LeggiRighe(lista, Gruppo, Gr));
    QVERIFY(!s.Errori());
    const int a = 0, b = 1, c = 2;
    QCOMPARE(s.GetRigaParent(c), b);
    QCOMPARE(s.GetRigaParent(a), -1);
    QCOMPARE(s.GetRigaRoot(c), a);
    QCOMPARE(s.GetRigaRoot(a), a);
    QCOMPARE(s.GetRigaRoot(-1), -1);
    QCOMPARE(s.GetLivello(c), 2);
    QCOMPARE(s.GetLivello(c, a), 2);
    QCOMPARE(s.GetLivello(c, c), 0);
    QCOMPARE(s.GetLivello(b, c), 1); // not an ancestor: the steps to the top
    QCOMPARE(s.GetLivello(c, QStringLiteral("B")), 1);
    // An unknown code gives -1, whereas a known row that is no ancestor gives the steps to the
    // top.
    QCOMPARE(s.GetLivello(c, QStringLiteral("Z")), -1);
    QCOMPARE(s.GetLivello(-1), -1);
    QVERIFY(s.AppartieneAlGruppo(c, a));
    QVERIFY(s.AppartieneAlGruppo(c, QStringLiteral("A")));
    // Membership is strict and runs upwards only: a row is not in itself, nor in a group beneath
    // it.
    QVERIFY(!s.AppartieneAlGruppo(a, a));
    QVERIFY(!s.AppartieneAlGruppo(a, c));
    QVERIFY(!s.AppartieneAlGruppo(c, -1));
    QVERIFY(!s.AppartieneAlGruppo(c, QString()));
    // Direct members only: C sits under B and is not listed for A.
    QCOMPARE(s.GetSottoConti(a), QList<int>({ b }));
    QVERIFY(s.HaSottoConti(b));
    QVERIFY(!s.HaSottoConti(c));
    QCOMPARE(s.GetIdGruppo(b), QStringLiteral("B"));
    QCOMPARE(s.GetIdGruppo(-1), QString());
    QVERIFY(s.IsGruppo(a));
    QVERIFY(!s.IsGruppo(-1));
    QCOMPARE(s.GetRigaGruppo(QString()), -1);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(s.GetGruppi(), (QMap<QString, int> { { "A", 0 }, { "B", 1 }, { "C", 2 } }));

    std::list<int> parents;
    // Parents are appended from the nearest upwards, the stop row included. Starting on the stop
    // row, as further below, succeeds with nothing appended.
    QVERIFY(s.GetParentList(c, parents, a));
    QCOMPARE(QList<int>(parents.cbegin(), parents.cend()), QList<int>({ b, a }));
    parents.clear();
    QVERIFY(s.GetParentList(c, parents, b));
    QCOMPARE(QList<int>(parents.cbegin(), parents.cend()), QList<int>({ b }));
    parents.clear();
    QVERIFY(s.GetParentList(c, parents, c));
    QVERIFY(parents.empty());
    // A row the caller placed there stops the walk.
    parents = { a };
    // The walk from C appends B, then finds A already listed and gives up, leaving a, b.
    QVERIFY(!s.GetParentList(c, parents, -1));
    QCOMPARE(QList<int>(parents.cbegin(), parents.cend()), QList<int>({ a, b }));
}

void StrutturaGruppiTest::loopsAreCutAndReportedOnce_data()
{
    QTest::addColumn<Definizione>("definizione");
    QTest::addColumn<QList<int>>("messaggi");
    // The root expected for each row, in row order, once the loops are cut.
    QTest::addColumn<QList<int>>("radici");
    using R = QList<QPair<QString, QString>>;
    QTest::newRow("belongs to itself")
        << R { { "A", "A" }, { "", "A" } } << QList<int> { 0 } << QList<int> { 0, 0 };
    // Row 1 completes the loop and takes the message; cut there, it becomes the root of all three
    // rows.
    QTest::newRow("two groups belong to each other") << R { { "A", "B" }, { "B", "A" },
        { "", "B" } } << QList<int> { 1 } << QList<int> { 1, 1, 1 };
    // The loop is closed only by the last row; the walk from it meets it.
    QTest::newRow("closed by a later row") << R { { "A", "B" }, { "B", "C" }, { "X", "A" },
        { "C", "A" } } << QList<int> { 3 } << QList<int> { 3, 3, 3, 3 };
    // Each loop gets its own message. The second is cut at its later row, so rows 1 and 2 both
    // have root 2.
    QTest::newRow("two separate loops") << R { { "A", "A" }, { "B", "C" }, { "C", "B" } }
                                        << QList<int> { 0, 2 } << QList<int> { 0, 2, 2 };
}

void StrutturaGruppiTest::loopsAreCutAndReportedOnce()
{
    // The alias is needed: the comma in the full pair type would split the macro's arguments.
    QFETCH(Definizione, definizione);
    QFETCH(QList<int>, messaggi);
    QFETCH(QList<int>, radici);
    RigaList lista = righe(definizione);
    StrutturaGruppi s;
    // A loop makes the reading return false, yet the tree stays usable and the queries below must
    // still end.
    QVERIFY(!s.LeggiRighe(lista, Gruppo, Gr));
    QVERIFY(s.Errori());
    QCOMPARE(righeErrori(s), messaggi);
    QList<int> trovate;
    for (int i = 0; i < lista.count(); ++i) {
        trovate << s.GetRigaRoot(i);
        QVERIFY(s.GetLivello(i) >= 0);
        QVERIFY(!s.AppartieneAlGruppo(i, i));
    }
    QCOMPARE(trovate, radici);
    // The cut row has no parent for the queries; the stored links still show the loop.
    QCOMPARE(s.GetRigaParent(messaggi.first()), -1);
    std::list<int> parents;
    QVERIFY(!s.GetParentList(messaggi.first(), parents, -1));
}

void StrutturaGruppiTest::membersBelowOrAbove_data()
{
    QTest::addColumn<Definizione>("definizione");
    QTest::addColumn<bool>("dopo");
    using R = QList<QPair<QString, QString>>;
    QTest::newRow("group on top") << R { { "G", "" }, { "", "G" }, { "", "G" } } << true;
    QTest::newRow("group at the bottom") << R { { "", "G" }, { "", "G" }, { "G", "" } } << false;
    // One member on each side is a tie, and a tie counts as not below.
    QTest::newRow("as many above as below") << R { { "", "G" }, { "G", "" }, { "", "G" } } << false;
    // H names no group, which is no error: the reading still succeeds and G has no members.
    QTest::newRow("no members") << R { { "G", "" }, { "", "H" } } << false;
}

void StrutturaGruppiTest::membersBelowOrAbove()
{
    QFETCH(Definizione, definizione);
    QFETCH(bool, dopo);
    RigaList lista = righe(definizione);
    StrutturaGruppi s;
    QVERIFY(s.LeggiRighe(lista, Gruppo, Gr));
    QCOMPARE(s.SottoContiDopo(s.GetRigaGruppo(QStringLiteral("G"))), dopo);
    QVERIFY(!s.SottoContiDopo(-1));
}

void StrutturaGruppiTest::duplicateCodesAndCodesAsTheyStand()
{
    RigaList lista = righe({ { "G", "" }, { "G", "" }, { "", "G" }, { "", "[G]" }, { "", "-G" },
        { "", "g" }, { "", "Z" } });
    StrutturaGruppi s;
    QVERIFY(s.LeggiRighe(lista, Gruppo, Gr));
    // The last row with a code keeps it. Row 0 is then no group, has no code and gets no members.
    QCOMPARE(s.GetRigaGruppo(QStringLiteral("G")), 1);
    QVERIFY(!s.IsGruppo(0));
    QVERIFY(s.IsGruppo(1));
    QCOMPARE(s.GetIdGruppo(0), QString());
    QCOMPARE(s.GetSottoConti(1), QList<int>({ 2 }));
    QVERIFY(s.GetSottoConti(0).isEmpty());
    // Codes match exactly: brackets, a sign or another letter case make a different code, so these
    // rows have no parent.
    for (const int riga : { 3, 4, 5, 6 })
        QCOMPARE(s.GetRigaParent(riga), -1);
}

void StrutturaGruppiTest::rowByRowWithUserData()
{
    StrutturaGruppi s;
    int a = 1, b = 2;
    // A negative row is refused and its code is not recorded.
    QVERIFY(!s.AggiungiRiga(-1, QStringLiteral("X"), QString(), &a));
    QCOMPARE(s.GetRigaGruppo(QStringLiteral("X")), -1);
    // Row numbers may leave gaps and need not ascend: 4, 9, then 3.
    QVERIFY(s.AggiungiRiga(4, QStringLiteral("T"), QString(), &a));
    QVERIFY(s.AggiungiRiga(9, QString(), QStringLiteral("T"), &b));
    QCOMPARE(s.GetData(4), &a);
    QCOMPARE(s.GetData(9), &b);
    QCOMPARE(s.GetData(5), nullptr);
    QCOMPARE(s.GetRigaParent(9), 4);
    QVERIFY(s.SottoContiDopo(4));
    // Adding succeeds although the row belongs to itself; the loop shows only in the messages.
    QVERIFY(s.AggiungiRiga(3, QStringLiteral("U"), QStringLiteral("U"), nullptr));
    // A tree filled row by row has no belongs-to column to name.
    QCOMPARE(righeErrori(s, 0), QList<int>({ 3 }));
    // A second check from the cut row finds nothing new.
    s.MarcaRigheRecursive();
    QCOMPARE(righeErrori(s, 0), QList<int>({ 3 }));
}

void StrutturaGruppiTest::readingStartsOver()
{
    StrutturaGruppi s;
    RigaList primo = righe({ { "A", "A" }, { "B", "" } });
    QVERIFY(!s.LeggiRighe(primo, Gruppo, Gr));
    RigaList secondo = righe({ { "C", "" }, { "", "C" } });
    // The same object is read again, so the message and code A from the first list must be gone.
    QVERIFY(s.LeggiRighe(secondo, Gruppo, Gr));
    QVERIFY(!s.Errori());
    QCOMPARE(s.GetGruppi(), (QMap<QString, int> { { "C", 0 } }));
    QCOMPARE(s.GetRigaParent(1), 0);

    RigaList vuota;
    // An empty list is read successfully and still clears the earlier tree.
    QVERIFY(s.LeggiRighe(vuota, Gruppo, Gr));
    QVERIFY(s.GetGruppi().isEmpty());
    QCOMPARE(s.GetRigaParent(1), -1);
}

void StrutturaGruppiTest::deepChainsEndAndLongLoopsAreFound()
{
    // Top group first, so that each added row walks the whole chain above it.
    const int profondita = 1000;
    Definizione definizione;
    for (int i = 0; i < profondita; ++i)
        definizione.append({ QString::number(i), i ? QString::number(i - 1) : QString() });
    RigaList lista = righe(definizione);
    StrutturaGruppi s;
    QVERIFY(s.LeggiRighe(lista, Gruppo, Gr));
    QCOMPARE(s.GetLivello(profondita - 1), profondita - 1);
    QCOMPARE(s.GetRigaRoot(profondita - 1), 0);
    QVERIFY(s.AppartieneAlGruppo(profondita - 1, 0));

    // The top joins the bottom: one loop through every row.
    definizione[0].second = QString::number(profondita - 1);
    // Row 0 now names code 999, which only the last row supplies, so that row takes the single
    // message and becomes everyone's root.
    RigaList anello = righe(definizione);
    QVERIFY(!s.LeggiRighe(anello, Gruppo, Gr));
    QCOMPARE(righeErrori(s), QList<int>({ profondita - 1 }));
    for (const int riga : { 0, profondita / 2, profondita - 1 })
        QCOMPARE(s.GetRigaRoot(riga), profondita - 1);

    // Bottom group first: ten times deeper, and the final check walks each row once.
    const int lunga = 10 * profondita;
    Definizione dalBasso;
    // Row i belongs to row i + 1, so each parent comes after its member and row 0 is deepest, at
    // level 9999.
    for (int i = 0; i < lunga; ++i)
        dalBasso.append({ QString::number(i), i + 1 < lunga ? QString::number(i + 1) : QString() });
    RigaList profonda = righe(dalBasso);
    QVERIFY(s.LeggiRighe(profonda, Gruppo, Gr));
    QCOMPARE(s.GetLivello(0), lunga - 1);
    dalBasso.last().second = QStringLiteral("0");
    RigaList anelloLungo = righe(dalBasso);
    QVERIFY(!s.LeggiRighe(anelloLungo, Gruppo, Gr));
    QCOMPARE(righeErrori(s), QList<int>({ lunga - 1 }));
}

// Q_OBJECT stands in a source file here, so the moc output must be included after the class, or
// its meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(StrutturaGruppiTest)
#include "tst_strutturagruppi.moc"
