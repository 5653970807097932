/*
 * Checks how StruCalcolaLivelli adds the amounts of rows into group rows, marks and reorders those
 * rows, and totals a table by level numbers. In most tests a row defines a group through its code
 * in Gruppo and names the group it adds into through Gr. righe() builds such rows, calcolatore() a
 * calculator set up for them, and colonna() reads a field back as texts. The options are set
 * first, then RicalcolaTotali or RiordinaLivelli changes the list in place and the same list is
 * compared. A TableFixture is passed where messages matter, and a null table where they do not.
 * Two random tests compare the reordering with a second way of finding the same order.
 */
#include "base/commands/strucalcolalivelli.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "system/cstringtesto.h"
#include "tests/support/tablefixture.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// Gruppo and Gr hold the codes, and the other fields hold amounts, markers and currency codes.
// Field 902, used by number further down, holds the key that orders rows within the same group.
constexpr int Gruppo = 1010;
constexpr int Gr = 1014;
constexpr int Importo = 1024;
constexpr int Importo2 = 1025;
constexpr int Flag = 1019;
constexpr int Moneta = 1050;

// Describes one test row. A filled gruppo makes it a group row, a filled gr puts it into that
// group, and both together make a subgroup. With both empty the row belongs to no group.
struct Riga
{
    QString gruppo;
    QString gr;
    QString importo;
    QString extra = QString();
    // While this is 0, extra is not stored at all, so most rows can be written with three texts.
    int ncdExtra = 0;
};

RigaList righe(const QList<Riga>& definizione)
{
    RigaList lista;
    for (const Riga& r : definizione) {
        TipoRiga riga;
        riga.CampoDatiSet(Gruppo, r.gruppo);
        riga.CampoDatiSet(Gr, r.gr);
        riga.CampoDatiSet(Importo, r.importo);
        if (r.ncdExtra)
            riga.CampoDatiSet(r.ncdExtra, r.extra);
        lista.AddRiga(riga, true);
    }
    return lista;
}

QStringList colonna(const RigaList& lista, int ncd)
{
    // A field that a row does not have reads as an empty text, so these lists do not tell a
    // missing field from an empty one.
    QStringList out;
    for (int i = 0; i < lista.count(); ++i)
        out << lista.at(i)->CampoDatiGetString(ncd);
    return out;
}

bool campoUsato(const RigaList& lista, int ncd)
{
    return lista.IsCampoDatiUsed(ncd);
}

StruCalcolaLivelli calcolatore()
{
    // Totals come out with two decimals, while the amounts of member rows keep their own text. An
    // expected column can therefore hold "3.00" for a group next to "3" for its member.
    StruCalcolaLivelli c(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    c.ncdGruppo = Gruppo;
    c.ncdGr = Gr;
    c.AddCampoTotale(Importo);
    return c;
}

} // namespace

// Needed so that a QList<Riga> can be the type of a test data column. The macro specialises a Qt
// template and has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Riga)

class StruCalcolaLivelliTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test builds its own lists and calculators, so none depends on what another has left
    // behind.
    void configuration();
    void disabledOrEmptyChangesNothing();
    void nestedGroupsTotalAndStyleByLevel();
    void groupBeforeItsMembersStillTotals();
    void emptyMemberCellAndZeroSum();
    void totalColumnsAmongOtherFields();
    void amountsReadByTheCallerStandForTheirTexts();
    void codesGivenByTheCallerStandForTheirTexts_data();
    void codesGivenByTheCallerStandForTheirTexts();
    void loopsAreRejected_data();
    void loopsAreRejected();
    void deepestAcceptedChain_data();
    void deepestAcceptedChain();
    void duplicateGroupCodesTotalIntoFirst();
    void costCentreCodesSubtractOrAdd();
    void flagColumnIsOrOfSubtree_data();
    void flagColumnIsOrOfSubtree();
    void sameCurrencyColumns();
    void unknownGroupsReported();
    void reorderPutsGroupsAfterMembers();
    void reorderFollowsSiblingKeys();
    void reorderWalkMatchesSortKeys();
    void reorderEqualsStableOrderOfTreeKeys();
    void levelNumberTotals();
    void levelNumberTotalsWithoutTable();
    void styleOfLevel_data();
    void styleOfLevel();
};

void StruCalcolaLivelliTest::configuration()
{
    StruCalcolaLivelli a(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    QVERIFY(a.flagDaRigheDati);
    QVERIFY(!a.trasformaInCC && !a.riordinaRighe && !a.impostaStili);
    // The three columns end up with different roundings: 30 with two decimals from the
    // constructor, 20 with none from the new default, and 10 with four given directly.
    a.AddCampoTotale(30);
    a.SetArrotDefault(CArrotonda(0, CArrotonda::ARROT_HALF_UP));
    a.AddCampoTotale(20);
    a.AddCampoTotale(10, CArrotonda(4, CArrotonda::ARROT_HALF_UP));
    StruCalcolaLivelli b(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    b.AddCampoTotale(5);
    b.AddCampiTotale(a);
    // The columns are listed in ascending order, not in the order in which they were added or
    // merged.
    QCOMPARE(b.GetListaCampiTotale(), QList<int>({ 5, 10, 20, 30 }));
    b.RemoveCampoTotale(20);
    // Removing a column that was never added has no effect.
    b.RemoveCampoTotale(99);
    QCOMPARE(b.GetListaCampiTotale(), QList<int>({ 5, 10, 30 }));
    b.ClearListaCampiTolale();
    QVERIFY(b.GetListaCampiTotale().isEmpty());

    // The rounding of each column is the default in force when it was added.
    RigaList lista = righe({ { "G", "", "" }, { "", "G", "1.235" } });
    // The calculator was built by hand, so it needs its group fields here. With ncdGr left at 0
    // the calculation would change nothing.
    a.ncdGruppo = Gruppo;
    a.ncdGr = Gr;
    for (const int ncd : { 10, 20, 30 })
        lista.CampoDatiSet(1, ncd, QStringLiteral("1.23456"));
    a.RicalcolaTotali(lista, nullptr);
    // The same 1.23456 is rounded in three ways: 1.2346 with four decimals, 1 with none and 1.23
    // with two.
    QCOMPARE(lista.at(0)->CampoDatiGetString(10), QStringLiteral("1.2346"));
    QCOMPARE(lista.at(0)->CampoDatiGetString(20), QStringLiteral("1"));
    QCOMPARE(lista.at(0)->CampoDatiGetString(30), QStringLiteral("1.23"));

    // The entry "old" shows that the map is emptied before it is filled. Codes map to row
    // positions, the empty code is skipped, and the second A in row 2 does not replace the first
    // in row 0.
    std::map<QString, int> mappa { { "old", 7 } };
    RigaList codici = righe({ { "A", "", "" }, { "", "", "" }, { "A", "", "" }, { "B", "", "" } });
    StruCalcolaLivelli::RicalcolaTotali_CreaMapGruppi(codici, mappa, Gruppo);
    QCOMPARE(mappa, (std::map<QString, int> { { "A", 0 }, { "B", 3 } }));
}

void StruCalcolaLivelliTest::disabledOrEmptyChangesNothing()
{
    RigaList lista = righe({ { "G", "", "5" }, { "", "G", "1" } });
    StruCalcolaLivelli c = calcolatore();
    // A field number of 0 switches the calculation off. The 5 in the group row stays, where a
    // calculation would have replaced it with 1.00.
    c.ncdGr = 0;
    c.RicalcolaTotali(lista, nullptr);
    QCOMPARE(colonna(lista, Importo), QStringList({ "5", "1" }));

    RigaList vuota;
    TableFixture f(0);
    StruCalcolaLivelli d = calcolatore();
    d.RicalcolaTotali(vuota, f.table);
    // This overload takes the table itself. Neither a null table nor an empty list may crash or
    // add a message.
    d.RicalcolaTotali(nullptr);
    QCOMPARE(vuota.count(), 0);
    QCOMPARE(f.messageCount(), 0);
}

void StruCalcolaLivelliTest::nestedGroupsTotalAndStyleByLevel()
{
    RigaList lista = righe({ { "", "G", "10.5" }, { "", "G", "2.25" }, { "G", "H", "999" },
        { "", "H", "1" }, { "H", "", "999" }, { "E", "", "7" }, { "", "", "3" } });
    lista.CampoDatiSet(0, Importo2, QStringLiteral("4"));
    // G gets 10.5 + 2.25 = 12.75, and H gets 12.75 + 1 = 13.75. The 999 in both is old content and
    // is replaced, not added. E has no members and loses its 7, while the last row is in no group
    // and keeps its 3.
    StruCalcolaLivelli c = calcolatore();
    c.AddCampoTotale(Importo2);
    c.impostaStili = true;
    c.RicalcolaTotali(lista, nullptr);
    QCOMPARE(
        colonna(lista, Importo), QStringList({ "10.5", "2.25", "12.75", "1", "13.75", "", "3" }));
    // Only the first row has an amount in this column. It still passes through both levels, and
    // the rows without one stay empty instead of turning into 0.00.
    QCOMPARE(colonna(lista, Importo2), QStringList({ "4", "", "4.00", "", "4.00", "", "" }));
    // Data rows get 100, G is on level 1 with 1124, and H is on level 2 with 3172. The numbers are
    // those of GetStile, which the last test lists.
    QList<int> stili;
    for (int i = 0; i < lista.count(); ++i)
        stili << lista.at(i)->stileNr;
    // A group without members is bold when the tree has levels.
    QCOMPARE(stili, QList<int>({ 100, 100, 1124, 100, 3172, 1124, 100 }));
    // Fields 900 and 901 must not be left in the rows when the call returns.
    QVERIFY(!campoUsato(lista, 900));
    QVERIFY(!campoUsato(lista, 901));

    // Without any belongs-to code the group rows only lose their totals.
    RigaList piatta = righe({ { "G", "", "9" }, { "", "", "1" } });
    // The calculator still sets styles, but a list without levels gets the plain 100 even for its
    // group row.
    c.RicalcolaTotali(piatta, nullptr);
    QCOMPARE(colonna(piatta, Importo), QStringList({ "", "1" }));
    QCOMPARE(piatta.at(0)->stileNr, 100);
}

void StruCalcolaLivelliTest::groupBeforeItsMembersStillTotals()
{
    // Each group stands above its members, so one pass from top to bottom would add up totals that
    // are not there yet. A must be finished before S, and S before T.
    RigaList lista = righe({ { "T", "", "" }, { "S", "T", "" }, { "A", "S", "" }, { "", "A", "1" },
        { "", "S", "2" }, { "", "T", "4" } });
    StruCalcolaLivelli c = calcolatore();
    c.impostaStili = true;
    c.RicalcolaTotali(lista, nullptr);
    // A is 1, S is 1 + 2 = 3, and T is 3 + 4 = 7.
    QCOMPARE(colonna(lista, Importo), QStringList({ "7.00", "3.00", "1.00", "1", "2", "4" }));
    // Levels count from the bottom: A, which holds just a data row, is level 1, S is level 2 and T
    // is level 3. The style therefore depends on what is below a group, not on its depth from the
    // top.
    QCOMPARE(lista.at(0)->stileNr, 1144);
    QCOMPARE(lista.at(1)->stileNr, 3172);
    QCOMPARE(lista.at(2)->stileNr, 1124);
}

void StruCalcolaLivelliTest::emptyMemberCellAndZeroSum()
{
    RigaList lista = righe(
        { { "G", "", "" }, { "", "G", "5" }, { "", "G", "-5" }, { "K", "", "" }, { "", "K", "" } });
    // A formula of a group row goes with its total.
    lista.FormulaSet(0, Importo, QStringLiteral("1+1"));
    StruCalcolaLivelli c = calcolatore();
    c.RicalcolaTotali(lista, nullptr);
    // 5 - 5 gives an empty cell and not 0.00, so a zero sum looks the same as a group whose
    // members have no amount.
    QCOMPARE(colonna(lista, Importo), QStringList({ "", "5", "-5", "", "" }));
    QString formula;
    lista.FormulaGet(0, Importo, formula);
    QVERIFY(formula.isEmpty());
}

// Total columns below, between and above the rows' other fields, each
// member holding a different subset of them.
void StruCalcolaLivelliTest::totalColumnsAmongOtherFields()
{
    // The positions matter: 1000 lies below Gruppo, 1012 between Gruppo and Gr, and 9000 above all
    // other fields used here. The totals must come out right wherever the fields of a row lie
    // among them.
    const QList<int> colonne { 1000, 1012, Importo, 9000 };
    RigaList lista
        = righe({ { "G", "", "" }, { "", "G", "3" }, { "", "-G", "1" }, { "", "G", "" } });
    lista.CampoDatiSet(1, 1000, QStringLiteral("1"));
    lista.CampoDatiSet(1, 1012, QStringLiteral("2"));
    lista.CampoDatiSet(1, 9000, QStringLiteral("4"));
    lista.CampoDatiSet(2, 9000, QStringLiteral("5.5"));
    lista.CampoDatiSet(3, 1000, QStringLiteral("0.25"));
    lista.CampoDatiSet(3, 9000, QStringLiteral("0.125"));
    StruCalcolaLivelli c = calcolatore();
    // Needed for "-G", which subtracts its row from G. Without the option that code names no
    // group.
    c.trasformaInCC = true;
    // Importo is already a total column of calcolatore() and is added a second time here. Its
    // total is still 3 - 1 = 2.00, so a repeated column is not counted twice.
    for (const int ncd : colonne)
        c.AddCampoTotale(ncd);
    c.RicalcolaTotali(lista, nullptr);
    QStringList totali;
    for (const int ncd : colonne)
        totali << lista.at(0)->CampoDatiGetString(ncd);
    // Column 1000 gives 1 + 0.25 = 1.25. Column 9000 gives 4 - 5.5 + 0.125 = -1.375, which is
    // rounded away from zero to -1.38.
    QCOMPARE(totali, QStringList({ "1.25", "2.00", "2.00", "-1.38" }));
}

void StruCalcolaLivelliTest::amountsReadByTheCallerStandForTheirTexts()
{
    // Given amounts differ from the texts here, to show which are taken.
    RigaList lista = righe({ { "", "G", "1.00", "10.00", Importo2 }, { "S", "G", "", "", 0 },
        { "", "S", "2.00", "20.00", Importo2 }, { "", "G", "4.00", "", 0 }, { "G", "", "" } });
    StruCalcolaLivelli c = calcolatore();
    c.AddCampoTotale(Importo2);
    // The group row among the first rows and the rows past them are read
    // from their texts.
    const std::vector<CDecimal> importi { CDecimal(100), CDecimal(), CDecimal(1000), CDecimal(1000),
        CDecimal(200), CDecimal(300) };
    // The values run row by row, with one per total column in each: 100 and an empty one for row
    // 0, two for row 1, then 200 and 300 for row 2. Rows 3 and 4 have none.
    c.SetImportiLetti(importi);
    c.RicalcolaTotali(lista, nullptr);
    // S takes the given 200 of its member, not the 1000 given for itself. G is 100 + 200 + 4 =
    // 304, where the 4 comes from the text of row 3. The member cells keep their texts, because
    // given amounts are used for adding and not written back.
    QCOMPARE(colonna(lista, Importo), QStringList({ "1.00", "200.00", "2.00", "4.00", "304.00" }));
    // The empty amount given for row 0 counts as nothing although its text says 10.00, so G gets
    // just the 300 of S.
    QCOMPARE(colonna(lista, Importo2), QStringList({ "10.00", "300.00", "20.00", "", "300.00" }));
    // Taken by one call only.
    c.RicalcolaTotali(lista, nullptr);
    // The second call reads the texts again: S is 2.00 and G is 1 + 2 + 4 = 7.00.
    QCOMPARE(colonna(lista, Importo), QStringList({ "1.00", "2.00", "2.00", "4.00", "7.00" }));
    QCOMPARE(colonna(lista, Importo2), QStringList({ "10.00", "20.00", "20.00", "", "30.00" }));
}

void StruCalcolaLivelliTest::codesGivenByTheCallerStandForTheirTexts_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("importi");
    QTest::addColumn<QStringList>("flag");
    QTest::addColumn<QStringList>("ordine");

    // The texts put both first rows in G; the given codes put them in K, and
    // make the second row the group S that the third row adds into.
    const QStringList dalleCodici { "1", "2.00", "2", "", "3.00" };
    // By the texts the first row and S both add into G, so the fourth row gets 1 + 2 = 3.00 and K
    // stays empty. By the given codes the same 3.00 lands in K instead.
    const QStringList daiTesti { "1", "2.00", "2", "3.00", "" };
    // The given marker of the first row goes into K; the reordering follows
    // the given codes too.
    QTest::newRow("taken") << "taken" << dalleCodici << QStringList { "", "1", "", "", "5" }
                           << QStringList { "3", "0", "2", "1", "4" };
    // The given group in itself: the loop leaves every group row without
    // totals, the given one too.
    QTest::newRow("a loop in the given codes")
        << "loop" << QStringList { "1", "", "2", "", "" } << QStringList { "", "", "", "", "" }
        << QStringList { "0", "1", "2", "3", "4" };
    // Refused, the rows' own texts are read.
    const QStringList flagDaiTesti { "", "1", "", "1", "" };
    // Row 0 and row 2, the member of S, come before S itself, and G follows its members. K has
    // none and stays last.
    const QStringList ordineDaiTesti { "0", "2", "1", "3", "4" };
    QTest::newRow("a code column is a total column")
        << "total" << daiTesti << flagDaiTesti << ordineDaiTesti;
    // The lists must agree in length and must not be longer than the row list. Otherwise all of
    // them are refused, not just the entries in excess.
    QTest::newRow("a list is shorter") << "short" << daiTesti << flagDaiTesti << ordineDaiTesti;
    QTest::newRow("more entries than rows") << "long" << daiTesti << flagDaiTesti << ordineDaiTesti;
}

void StruCalcolaLivelliTest::codesGivenByTheCallerStandForTheirTexts()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, importi);
    QFETCH(QStringList, flag);
    QFETCH(QStringList, ordine);
    // The second row's amount is emptied as that of a group row, by the
    // codes it is given.
    RigaList lista = righe({ { "", "G", "1" }, { "S", "G", "5" }, { "", "S", "2" }, { "G", "", "" },
        { "K", "", "" } });
    // Row positions, to follow the rows through the reordering.
    for (int i = 0; i < lista.count(); ++i)
        lista.CampoDatiSet(i, 1000, QString::number(i));
    StruCalcolaLivelli c = calcolatore();
    c.ncdFlagGruppo = Flag;
    c.riordinaRighe = true;
    // Field 902 holds the sibling keys, one of the things given in RowCodes. Making it a total
    // column causes the given codes to be refused.
    if (caso == QLatin1String("total"))
        c.AddCampoTotale(902);
    // Entry i stands for row i. The lists cover the first two rows, and the other three are read
    // from their texts. The marker 4 of row 0 appears in K as 4 | 1 = 5, where the 1 stands for a
    // data row in the group.
    StruCalcolaLivelli::RowCodes codici;
    codici.gruppo = { "", "S" };
    codici.gr = { "K", "K" };
    codici.chiave = { "", "" };
    codici.flag = { 4, 0 };
    // S now belongs to itself, a loop that exists in the given codes alone and not in the texts of
    // the rows.
    if (caso == QLatin1String("loop"))
        codici.gr = { "K", "S" };
    if (caso == QLatin1String("short"))
        codici.chiave.pop_back();
    if (caso == QLatin1String("long")) {
        // All four lists keep equal lengths, six for five rows, so this case tests the limit by
        // the number of rows and nothing else.
        for (auto* l : { &codici.gruppo, &codici.gr, &codici.chiave })
            l->resize(6);
        codici.flag.resize(6);
    }
    c.SetCodiciLetti(std::move(codici));
    c.RicalcolaTotali(lista, nullptr);
    // Field 1000 holds the position each row had at the start, so this column shows the new order
    // directly.
    QCOMPARE(colonna(lista, 1000), ordine);
    // In the original order.
    QStringList inOrdine;
    QStringList flagInOrdine;
    // Both lists are filled to full length first, because the next loop assigns by the starting
    // position of a row and not in sequence.
    for (int i = 0; i < lista.count(); ++i) {
        inOrdine << QString();
        flagInOrdine << QString();
    }
    for (int i = 0; i < lista.count(); ++i) {
        const int origine = lista.at(i)->CampoDatiGetInt(1000);
        inOrdine[origine] = lista.at(i)->CampoDatiGetString(Importo);
        flagInOrdine[origine] = lista.at(i)->CampoDatiGetString(Flag);
    }
    QCOMPARE(inOrdine, importi);
    QCOMPARE(flagInOrdine, flag);

    // Taken by one call only: the next reads the texts.
    RigaList seconda = righe({ { "", "G", "1" }, { "G", "", "" }, { "K", "", "" } });
    // The text puts the data row in G and the given code puts it in K.
    StruCalcolaLivelli::RowCodes altri;
    altri.gruppo = { "" };
    altri.gr = { "K" };
    altri.chiave = { "" };
    altri.flag = { 0 };
    StruCalcolaLivelli d = calcolatore();
    d.SetCodiciLetti(std::move(altri));
    d.RicalcolaTotali(seconda, nullptr);
    // K receives the 1.00 in the first call. The second call has no given codes left, so the total
    // moves to G and K is emptied again.
    QCOMPARE(colonna(seconda, Importo), QStringList({ "1", "", "1.00" }));
    d.RicalcolaTotali(seconda, nullptr);
    QCOMPARE(colonna(seconda, Importo), QStringList({ "1", "1.00", "" }));
}

void StruCalcolaLivelliTest::loopsAreRejected_data()
{
    QTest::addColumn<QList<Riga>>("definizione");
    // The smallest loop, one group that names itself. The second case needs two steps to come back
    // to its start.
    QTest::newRow("group in itself") << QList<Riga> { { "G", "G", "9" }, { "", "G", "1" } };
    QTest::newRow("two groups in each other")
        << QList<Riga> { { "G1", "G2", "9" }, { "G2", "G1", "9" }, { "", "G1", "1" } };
}

void StruCalcolaLivelliTest::loopsAreRejected()
{
    QFETCH(QList<Riga>, definizione);
    TableFixture f(0);
    RigaList lista = righe(definizione);
    StruCalcolaLivelli c = calcolatore();
    // Reordering is asked for on purpose: after a loop the rows must stay where they are.
    c.riordinaRighe = true;
    c.RicalcolaTotali(lista, f.table);
    const QList<TipoMessaggio> messaggi = f.messages.GetListaMessaggi();
    // One message is reported for the whole calculation, however many groups take part in the
    // loop. Its row number is -1, so it points at no single row.
    QCOMPARE(messaggi.size(), 1);
    QCOMPARE(
        messaggi.first().testo, QStringLiteral("Infinite loop: impossible to calculate totals"));
    QCOMPARE(messaggi.first().nrRiga, -1);
    for (int i = 0; i < lista.count(); ++i) {
        const bool gruppo = !lista.at(i)->CampoDatiGetString(Gruppo).isEmpty();
        // Group rows end up without an amount and data rows keep theirs. The 9 in the group rows
        // is therefore removed even though no total could be calculated.
        QCOMPARE(lista.at(i)->CampoDatiGetString(Importo).isEmpty(), gruppo);
    }
    QCOMPARE(colonna(lista, Gruppo).first(), definizione.first().gruppo);
    QVERIFY(!campoUsato(lista, 900));
}

void StruCalcolaLivelliTest::deepestAcceptedChain_data()
{
    QTest::addColumn<int>("livelli");
    QTest::addColumn<bool>("accettata");
    // The limit lies between these two cases. The chain of 99 levels contains no loop, but it is
    // turned down like one.
    QTest::newRow("98 levels") << 98 << true;
    QTest::newRow("99 levels") << 99 << false;
}

void StruCalcolaLivelliTest::deepestAcceptedChain()
{
    QFETCH(int, livelli);
    QFETCH(bool, accettata);
    // Row 0 is the data row and row k is the group Gk, which adds into the next one. The last
    // group belongs to none, so the amount has to climb through all levels to reach it.
    QList<Riga> definizione { { "", "G1", "1" } };
    for (int k = 1; k <= livelli; ++k)
        definizione << Riga { QStringLiteral("G%1").arg(k),
            k < livelli ? QStringLiteral("G%1").arg(k + 1) : QString(), QString() };
    TableFixture f(0);
    RigaList lista = righe(definizione);
    StruCalcolaLivelli c = calcolatore();
    c.RicalcolaTotali(lista, f.table);
    // Because row k is Gk, this row is the top group. It gets 1.00 or, beyond the limit, stays
    // empty with one message.
    QCOMPARE(lista.at(livelli)->CampoDatiGetString(Importo),
        accettata ? QStringLiteral("1.00") : QString());
    QCOMPARE(f.messageCount(), accettata ? 0 : 1);
}

void StruCalcolaLivelliTest::duplicateGroupCodesTotalIntoFirst()
{
    // Two rows define the same code. The first receives the total and the second is treated as a
    // group without members, so the amount is not counted twice.
    RigaList lista = righe({ { "G", "", "" }, { "G", "", "" }, { "", "G", "3" } });
    StruCalcolaLivelli c = calcolatore();
    c.RicalcolaTotali(lista, nullptr);
    QCOMPARE(colonna(lista, Importo), QStringList({ "3.00", "", "3" }));
}

void StruCalcolaLivelliTest::costCentreCodesSubtractOrAdd()
{
    // A minus in front subtracts and the brackets alone change nothing: -10.25 + 4 - 1 = -7.25.
    RigaList lista = righe(
        { { "G", "", "" }, { "", "-G", "10.25" }, { "", "[G]", "4" }, { "", "-[G]", "1" } });
    StruCalcolaLivelli c = calcolatore();
    c.trasformaInCC = true;
    c.RicalcolaTotali(lista, nullptr);
    QCOMPARE(lista.at(0)->CampoDatiGetString(Importo), QStringLiteral("-7.25"));
    // Without the option the codes name no group.
    RigaList grezza = righe({ { "G", "", "" }, { "", "-G", "10" }, { "", "[G]", "4" } });
    // Here "-G" and "[G]" are compared as they are written. They match no group, and G stays
    // empty.
    StruCalcolaLivelli semplice = calcolatore();
    semplice.RicalcolaTotali(grezza, nullptr);
    QCOMPARE(grezza.at(0)->CampoDatiGetString(Importo), QString());
}

void StruCalcolaLivelliTest::flagColumnIsOrOfSubtree_data()
{
    QTest::addColumn<bool>("daRigheDati");
    QTest::addColumn<QStringList>("attesi");
    // Rows: H (top, flag 8 already), G in H, data 2 in G, data 0 in G, K in H without flags.
    QTest::newRow("data rows add bit 1") << true << QStringList({ "11", "3", "2", "", "" });
    // G takes the 2 of its member, and H joins its own 8 with it: 8 | 2 = 10. With data rows
    // counted G is 2 | 1 = 3 and H is 8 | 3 = 11. K has no rows below it and stays empty in both
    // cases.
    QTest::newRow("flags only") << false << QStringList({ "10", "2", "2", "", "" });
}

void StruCalcolaLivelliTest::flagColumnIsOrOfSubtree()
{
    QFETCH(bool, daRigheDati);
    QFETCH(QStringList, attesi);
    RigaList lista = righe({ { "H", "", "", "8", Flag }, { "G", "H", "" },
        { "", "G", "1", "2", Flag }, { "", "G", "1" }, { "K", "H", "" } });
    StruCalcolaLivelli c = calcolatore();
    c.ncdFlagGruppo = Flag;
    c.flagDaRigheDati = daRigheDati;
    c.RicalcolaTotali(lista, nullptr);
    QCOMPARE(colonna(lista, Flag), attesi);
}

void StruCalcolaLivelliTest::sameCurrencyColumns()
{
    // H holds G (all in EUR) and M (one member in USD); N's member has no code.
    RigaList lista = righe({ { "H", "", "", "EUR", Moneta }, { "G", "H", "", "EUR", Moneta },
        { "", "G", "1", "EUR", Moneta }, { "", "G", "2", "EUR", Moneta },
        { "M", "H", "", "EUR", Moneta }, { "", "M", "4", "USD", Moneta },
        { "N", "", "", "EUR", Moneta }, { "", "N", "8" } });
    StruCalcolaLivelli c = calcolatore();
    // Ties the amount to the currency field: a group shows a total if its direct members carry the
    // same code as the group itself.
    c.AddCampoSiglaMonetaUguale(Importo, Moneta);
    c.RicalcolaTotali(lista, nullptr);
    // G is 1 + 2 = 3.00. M stays empty because it is in EUR and its member in USD, but the 4 still
    // goes on to H, which shows 3 + 4 = 7.00. An empty code also counts as different, so N shows
    // nothing.
    QCOMPARE(colonna(lista, Importo), QStringList({ "7.00", "3.00", "1", "2", "", "4", "", "8" }));
}

void StruCalcolaLivelliTest::unknownGroupsReported()
{
    TableFixture f(0);
    // The data row is looked at once; group B, before its member, in passes 0 and 1.
    RigaList lista = righe({ { "B", "X", "" }, { "", "Y", "1" }, { "", "B", "2" } });
    StruCalcolaLivelli c = calcolatore();
    // Missing groups are not reported by default. The same list gives messages just after the
    // option is set below.
    c.RicalcolaTotali(lista, f.table);
    QCOMPARE(f.messageCount(), 0);
    c.segnalaGruppiNonTrovati = true;
    c.RicalcolaTotali(lista, f.table);
    const QList<TipoMessaggio> messaggi = f.messages.GetListaMessaggi();
    QStringList dove;
    for (const TipoMessaggio& m : messaggi) {
        QCOMPARE(m.testo, QStringLiteral("Totalization group not found"));
        dove << QStringLiteral("%1@%2").arg(m.valore).arg(m.nrRiga);
    }
    // X is reported twice because group B is looked at again once the total of its member is
    // known. The data row with Y has nothing to wait for and is reported once.
    QCOMPARE(dove, QStringList({ "X@0", "Y@1", "X@0" }));
    // A group whose own parent is missing still gets the total of its members.
    QCOMPARE(lista.at(0)->CampoDatiGetString(Importo), QStringLiteral("2.00"));
    // Without a table the computation runs silently.
    c.RicalcolaTotali(lista, nullptr);
    // The count is still 3 from the earlier call, so nothing was added.
    QCOMPARE(f.messageCount(), 3);
}

void StruCalcolaLivelliTest::reorderPutsGroupsAfterMembers()
{
    // H and G both stand above their members here, and the members of G are separated by a row of
    // H.
    RigaList lista = righe({ { "H", "", "" }, { "", "", "0" }, { "G", "H", "" }, { "", "G", "1" },
        { "", "H", "2" }, { "", "G", "3" } });
    StruCalcolaLivelli c = calcolatore();
    c.riordinaRighe = true;
    c.RicalcolaTotali(lista, nullptr);
    QStringList ordine;
    for (int i = 0; i < lista.count(); ++i) {
        const TipoRiga& r = *lista.at(i);
        ordine << r.CampoDatiGetString(Gruppo) + QLatin1Char('/') + r.CampoDatiGetString(Importo);
    }
    // The row in no group comes first. The members of G follow in their old order with G after
    // them, then the remaining member of H and H itself, with 4 + 2 = 6.00.
    QCOMPARE(ordine, QStringList({ "/0", "/1", "/3", "G/4.00", "/2", "H/6.00" }));
    QVERIFY(!campoUsato(lista, 900));
    QVERIFY(!campoUsato(lista, 901));
}

void StruCalcolaLivelliTest::reorderFollowsSiblingKeys()
{
    RigaList lista = righe({ { "", "G", "a", "2", 902 }, { "", "G", "b", "10", 902 },
        { "", "G", "c", "1", 902 }, { "G", "", "" } });
    StruCalcolaLivelli c(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    c.ncdGruppo = Gruppo;
    c.ncdGr = Gr;
    // RiordinaLivelli is called by itself. It moves the rows and calculates nothing, so the group
    // row keeps its empty amount and the calculator needs no total column.
    c.RiordinaLivelli(lista);
    // The keys are compared by number value: 1, 2, 10. As plain texts 10 would come before 2. The
    // group follows its members although it has no key.
    QCOMPARE(colonna(lista, Importo), QStringList({ "c", "a", "b", "" }));
    // The keys in field 902 belong to the caller and stay in the rows.
    QCOMPARE(colonna(lista, 902), QStringList({ "1", "2", "10", "" }));
}

// Rows in no group, members of missing groups, duplicate codes and several
// levels: sibling keys equal to the row positions force the sort of the
// tree keys, which must give the order the walk gives without them.
void StruCalcolaLivelliTest::reorderWalkMatchesSortKeys()
{
    QRandomGenerator rng(3);
    for (int giro = 0; giro < 20; ++giro) {
        QList<Riga> definizione;
        for (int i = 0; i < 60; ++i) {
            // About a third of the rows define a group. There are 12 codes to draw from, so
            // several rows often share one, while members draw from 14 codes, so G12 and G13 are
            // never defined.
            const QString gruppo
                = rng.bounded(3) == 0 ? QStringLiteral("G%1").arg(rng.bounded(12)) : QString();
            QString gr;
            if (rng.bounded(5) != 0)
                gr = QStringLiteral("G%1").arg(rng.bounded(14));
            if (gr == gruppo)
                gr.clear();
            // The amount is the row's position, so comparing the amounts after the reordering
            // compares the order.
            definizione.append({ gruppo, gr, QString::number(i) });
        }
        // Codes only ever point to a lower-numbered group, so there is no loop.
        for (Riga& r : definizione) {
            // mid(1) cuts off the "G". A group G5 may belong to G4 but not to G5 or G9, so each
            // step upward lowers the number and must come to an end.
            if (!r.gruppo.isEmpty() && !r.gr.isEmpty()
                && r.gr.mid(1).toInt() >= r.gruppo.mid(1).toInt())
                r.gr.clear();
        }
        RigaList cammino = righe(definizione);
        RigaList chiavi = righe(definizione);
        // Each key equals the position that is used when a row has none. The two lists therefore
        // ask for the same order, one through keys and one without.
        for (int i = 0; i < chiavi.count(); ++i)
            chiavi.CampoDatiSet(i, 902, QString::number(i));
        StruCalcolaLivelli c = calcolatore();
        c.RiordinaLivelli(cammino);
        c.RiordinaLivelli(chiavi);
        QCOMPARE(colonna(cammino, Importo), colonna(chiavi, Importo));
    }
}

// The order the header promises, spelled out: a row's key is the sibling
// keys (field 902, else the position) of its groups from the top, its own and
// ".ZZZZ"; rows in no group and no group have none; the natural order of the
// keys, equal keys in row order. Sibling keys that collide with positions,
// carry a separator, leading zeros or letters must not make the fast walk
// differ from it.
void StruCalcolaLivelliTest::reorderEqualsStableOrderOfTreeKeys()
{
    // The empty key stands here three times, so rows that fall back on their position are mixed
    // with rows that have a key.
    const QStringList chiaviFratelli { "", "", "", "0", "1", "2", "7", "07", "12", "250", "1.5",
        "a", "B", "ZZZZ", "zz", "5a", "." };
    QRandomGenerator rng(11);
    for (int giro = 0; giro < 60; ++giro) {
        // Rounds 0, 3, 6 and so on have no keys at all and check the order by position alone.
        const bool conChiavi = giro % 3 != 0;
        QList<Riga> definizione;
        for (int i = 0; i < 40; ++i) {
            const QString gruppo
                = rng.bounded(3) == 0 ? QStringLiteral("G%1").arg(rng.bounded(10)) : QString();
            QString gr;
            if (rng.bounded(6) != 0)
                gr = QStringLiteral("G%1").arg(rng.bounded(11));
            if (!gruppo.isEmpty() && !gr.isEmpty() && gr.mid(1).toInt() >= gruppo.mid(1).toInt())
                gr.clear();
            const QString chiave
                = conChiavi ? chiaviFratelli.at(rng.bounded(chiaviFratelli.size())) : QString();
            definizione.append({ gruppo, gr, QString::number(i), chiave, 902 });
        }
        RigaList lista = righe(definizione);

        // insert() replaces an earlier entry, so the last row with a code stands for the group in
        // this reference order. The map built by RicalcolaTotali_CreaMapGruppi keeps the first
        // one.
        QMap<QString, int> rigaDelGruppo;
        for (int i = 0; i < definizione.size(); ++i) {
            if (!definizione.at(i).gruppo.isEmpty())
                rigaDelGruppo.insert(definizione.at(i).gruppo, i);
        }
        // The part of a tree key that belongs to one row: its own key, or its position if the key
        // is empty.
        const auto fratello = [&](int i) {
            const QString k = definizione.at(i).extra;
            return k.isEmpty() ? QString::number(i) : k;
        };
        // Climbs from a group code to the top and puts each part in front, so the path reads from
        // the top down. With G3 in row 7, G1 in row 2 and G3 inside G1, the code "G3" gives "2.7"
        // if neither has a key.
        const auto percorso = [&](QString codice) {
            QStringList parti;
            while (rigaDelGruppo.contains(codice)) {
                const int g = rigaDelGruppo.value(codice);
                parti.prepend(fratello(g));
                codice = definizione.at(g).gr;
                if (codice.isEmpty())
                    return parti.join(QLatin1Char('.'));
            }
            // A group code that names no row ends the path with the separator.
            return parti.isEmpty() ? QString() : QLatin1Char('.') + parti.join(QLatin1Char('.'));
        };
        QStringList chiavi;
        for (int i = 0; i < definizione.size(); ++i) {
            const Riga& r = definizione.at(i);
            // If G3 in row 7 belongs to a top group in row 2, its key is "2.7.ZZZZ" and that of
            // its member in row 9 is "2.7.9.ZZZZ". Numbers come before letters, so the member
            // comes before its group. For a missing group the path is empty and the key starts
            // with the separator.
            if (!r.gr.isEmpty())
                chiavi << percorso(r.gr) + QLatin1Char('.') + fratello(i) + QLatin1String(".ZZZZ");
            else if (!r.gruppo.isEmpty())
                chiavi << fratello(i) + QLatin1String(".ZZZZ");
            else
                chiavi << QString();
        }
        std::vector<int> atteso(size_t(definizione.size()));
        std::iota(atteso.begin(), atteso.end(), 0);
        // A stable sort is needed because keys can be equal, for instance the empty keys of all
        // rows in no group. Those rows must keep their order, and std::sort would not promise
        // that.
        std::stable_sort(atteso.begin(), atteso.end(), [&](int a, int b) {
            return CStringTesto::compareStringAlphaNumeric(chiavi.at(a), chiavi.at(b)) < 0;
        });
        QStringList attesi;
        for (const int i : atteso)
            attesi << QString::number(i);

        calcolatore().RiordinaLivelli(lista);
        // The amounts still hold the starting positions, since the reordering alone writes no
        // totals.
        QCOMPARE(colonna(lista, Importo), attesi);
    }
}

void StruCalcolaLivelliTest::levelNumberTotals()
{
    TableFixture f(0);
    // The number column of the fixture serves as the level field. A row with an empty level is a
    // data row.
    constexpr int livello = TableFixture::Numero;
    constexpr int importo = TableFixture::Importo;
    RigaList* main = f.table->GetRigheMap(1);
    const QList<QPair<QString, QString>> righeTabella { { "", "1" }, { "2", "" }, { "", "2" },
        { "2", "" }, { "1", "" }, { "", "5" }, { "1", "" } };
    for (const auto& r : righeTabella) {
        TipoRiga riga;
        riga.CampoDatiSet(livello, r.first);
        riga.CampoDatiSet(importo, r.second);
        main->AddRiga(riga, true);
    }
    StruCalcolaLivelli c(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    c.AddCampoTotale(importo);
    // The call returns true although it reports a repeated level, so the message is a notice and
    // the totals are still written.
    QVERIFY(c.RicalcolaLivelli(f.table, livello));
    // A level 2 row adds the data rows since the last total: 1, then 2. The level 1 row adds those
    // two to 3, and after it the sum starts again, so the last row gets just the 5.
    QCOMPARE(f.column(importo), QStringList({ "1", "1", "2", "2", "3", "5", "5" }));
    const QList<TipoMessaggio> messaggi = f.messages.GetListaMessaggi();
    QCOMPARE(messaggi.size(), 1);
    QCOMPARE(messaggi.first().testo, QStringLiteral("Level 1 has been found more than once"));
    // The message points at the second row with level 1, not at the first.
    QCOMPARE(messaggi.first().nrRiga, 6);
    // Every total went through the checked cell write.
    QCOMPARE(f.action->after.size(), 4);
}

void StruCalcolaLivelliTest::levelNumberTotalsWithoutTable()
{
    StruCalcolaLivelli c(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    // Without a table the call returns false, and that is the one way this test can tell that
    // nothing was calculated.
    QVERIFY(!c.RicalcolaLivelli(nullptr, 11));
}

void StruCalcolaLivelliTest::styleOfLevel_data()
{
    QTest::addColumn<int>("livello");
    QTest::addColumn<int>("nLivelli");
    QTest::addColumn<int>("stile");
    // With a single level in the tree the style is the plain one, whatever level is asked for.
    QTest::newRow("flat tree") << 3 << 1 << 100;
    QTest::newRow("below zero") << -1 << 5 << 100;
    QTest::newRow("0") << 0 << 5 << 100;
    // From here the styles follow two series that take turns: 1124, 1144, 1164 for levels 1, 3 and
    // 5, and 3172, 3192, 3212 for levels 2, 4 and 6.
    QTest::newRow("1") << 1 << 5 << 1124;
    QTest::newRow("2") << 2 << 5 << 3172;
    QTest::newRow("3") << 3 << 5 << 1144;
    QTest::newRow("4") << 4 << 5 << 3192;
    QTest::newRow("5") << 5 << 5 << 1164;
    QTest::newRow("6") << 6 << 9 << 3212;
    // Level 40 gets the same style as level 6, so the series does not go on and deep trees share
    // the last style.
    QTest::newRow("40") << 40 << 50 << 3212;
}

void StruCalcolaLivelliTest::styleOfLevel()
{
    QFETCH(int, livello);
    QFETCH(int, nLivelli);
    QFETCH(int, stile);
    QCOMPARE(StruCalcolaLivelli::GetStile(livello, nLivelli), stile);
}

KIVARA_REGISTER_TEST(StruCalcolaLivelliTest)
#include "tst_strucalcolalivelli.moc"
