/*
 * Exercises RigaList, an ordered list of rows whose cells are texts and formulas under field
 * numbers. The tests build small lists with listaDi() or by adding rows one by one, call one group
 * of operations, and compare the result through valori(), row attributes or returned row numbers.
 * Row numbers count from 0, while the unique numbers a list hands out start at 1. Most tests use
 * only local lists; the last one also loads a translation into the shared LanguageDll instance and
 * has to release it again.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipochiave.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/hashcalcola.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
TipoRiga rigaCon(const QString& value, int ncd = 2)
{
    TipoRiga riga;
    riga.CampoDatiSet(ncd, value);
    return riga;
}

// Passing true to AddRiga gives each row the next unique number, so the rows of a fresh list are
// numbered 1, 2, 3 in order. lookUps() relies on this when it searches by unique number.
RigaList listaDi(const QStringList& values, int ncd = 2)
{
    RigaList lista;
    for (const QString& value : values)
        lista.AddRiga(rigaCon(value, ncd), true);
    return lista;
}

QStringList valori(const RigaList& lista, int ncd = 2)
{
    QStringList out;
    for (int i = 0; i < lista.count(); ++i)
        out << lista.at(i)->CampoDatiGetString(ncd);
    return out;
}
} // namespace

class RigaListTest : public QObject
{
    Q_OBJECT

private slots:
    void uniqueNumbers();
    void addInsertGetSetDelete();
    void copiesOwnTheirRows();
    void cellWriters();
    void fieldInEveryRow();
    void roundingEveryRow_data();
    void roundingEveryRow();
    void lookUps();
    void lookUpByKeys_data();
    void lookUpByKeys();
    void categories();
    void keyContainers();
    void chainedHash();
    void standardNames_data();
    void standardNames();
    void standardNamesInTheDocumentsLanguage();
};

void RigaListTest::uniqueNumbers()
{
    RigaList lista;
    QCOMPARE(lista.GetNewNrUnico(), 1);
    QCOMPARE(lista.GetNewNrUnico(), 2);
    lista.tipoLista = 3;
    lista.nome = QStringLiteral("n");
    // EveryDelete restarts the numbering and empties the name but keeps tipoLista; clear() resets
    // tipoLista too.
    lista.EveryDelete();
    QCOMPARE(lista.GetNewNrUnico(), 1);
    QCOMPARE(lista.tipoLista, 3);
    QVERIFY(lista.nome.isEmpty());
    lista.clear();
    QCOMPARE(lista.tipoLista, 0);
    QCOMPARE(lista.GetNewNrUnico(), 1);

    lista.clear();
    for (int nr : { 7, 3, 9 }) {
        TipoRiga riga;
        riga.nrUnico = nr;
        lista.AddRiga(riga, false);
    }
    // Renumbering follows the row order, not the old numbers: 7, 3, 9 become 1, 2, 3, and the
    // counter ends on 3 so that the next new row gets 4.
    lista.NrUnicoResetAll();
    QCOMPARE(lista.nrUnicoUltimo, 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lista.at(i)->nrUnico, i + 1);

    TipoRiga riga;
    riga.nrUnico = 2;
    // With false the row keeps the number it brings, even though row 1 already has 2; uniqueness
    // is then up to the caller.
    lista.AddRiga(riga, false);
    QCOMPARE(lista.at(3)->nrUnico, 2);
    lista.nrUnicoUltimo = 41;
    // With true the counter goes from 41 to 42 and only the stored row gets the number; the
    // caller's riga still has 2.
    lista.AddRiga(riga, true);
    QCOMPARE(lista.at(4)->nrUnico, 42);
    QCOMPARE(riga.nrUnico, 2);
}

void RigaListTest::addInsertGetSetDelete()
{
    RigaList lista = listaDi({ "a", "b", "c" });
    // Insert positions outside the list are clamped to its ends, not refused. After "front" and
    // "end" are in, position 2 lies between "a" and "b".
    lista.InsertRigaAt(-5, rigaCon(QStringLiteral("front")), false);
    lista.InsertRigaAt(1000, rigaCon(QStringLiteral("end")), false);
    lista.InsertRigaAt(2, rigaCon(QStringLiteral("mid")), false);
    QCOMPARE(valori(lista), (QStringList { "front", "a", "mid", "b", "c", "end" }));

    TipoRiga out = rigaCon(QStringLiteral("untouched"));
    // The list has rows 0 to 5. Reading outside them returns false and leaves the target row as it
    // was.
    QVERIFY(!lista.RigaGet(6, out));
    QVERIFY(!lista.RigaGet(-1, out));
    QCOMPARE(out.CampoDatiGetString(2), QStringLiteral("untouched"));
    out.nrRigaUndo = 9;
    QVERIFY(lista.RigaGet(1, out));
    QCOMPARE(out.CampoDatiGetString(2), QStringLiteral("a"));
    QCOMPARE(out.nrRigaUndo, 0);

    TipoRiga replacement = rigaCon(QStringLiteral("new"));
    replacement.nrRigaUndo = 4;
    // The undo row number is not taken over: replacement carries 4, but the stored row has 0.
    QVERIFY(lista.RigaSet(0, replacement));
    QCOMPARE(lista.at(0)->nrRigaUndo, 0);
    QVERIFY(!lista.RigaSet(6, replacement));
    QVERIFY(lista.DeleteRiga(0));
    QVERIFY(!lista.DeleteRiga(5));
    QCOMPARE(valori(lista), (QStringList { "a", "mid", "b", "c", "end" }));

    RigaList other = listaDi({ "x", "y" });
    other.nrUnicoUltimo = 0;
    // Appending a list to itself must stop at the count it had at the start, 5 here; a loop that
    // checked the growing count would never end.
    lista.AddRighe(lista, false);
    QCOMPARE(lista.count(), 10);
    // The new numbers come from the receiving list's counter, so the last appended row matches
    // nrUnicoUltimo of lista, whatever other has counted.
    lista.AddRighe(other, true);
    QCOMPARE(lista.at(11)->CampoDatiGetString(2), QStringLiteral("y"));
    QCOMPARE(lista.at(11)->nrUnico, lista.nrUnicoUltimo);
}

void RigaListTest::copiesOwnTheirRows()
{
    RigaList lista = listaDi({ "a" });
    lista.tipoLista = 2;
    lista.nome = QStringLiteral("name");
    lista.nomeXml = QStringLiteral("xml");
    lista.testoLista4 = QStringLiteral("t4");
    lista.testoLista7 = QStringLiteral("t7");
    lista.valoreLista8 = 8;
    lista.valoreLista9 = 9;
    RigaList copy(lista);
    // at() hands out pointers to rows, so a copy that shared them would change the original as
    // well.
    copy.CampoDatiSet(0, 2, QStringLiteral("changed"));
    QCOMPARE(lista.at(0)->CampoDatiGetString(2), QStringLiteral("a"));
    RigaList assigned;
    assigned = lista;
    for (const RigaList* l : { &copy, &assigned }) {
        QCOMPARE(l->nrUnicoUltimo, 1);
        QCOMPARE(l->tipoLista, 2);
        QCOMPARE(l->nome, QStringLiteral("name"));
        QCOMPARE(l->nomeXml, QStringLiteral("xml"));
        QCOMPARE(l->testoLista4, QStringLiteral("t4"));
        QCOMPARE(l->testoLista7, QStringLiteral("t7"));
        QCOMPARE(l->valoreLista8, 8);
        QCOMPARE(l->valoreLista9, 9);
    }
    // Self-assignment has to keep the row; freeing the old rows before copying would leave nothing
    // to copy.
    assigned = assigned;
    QCOMPARE(assigned.count(), 1);
}

void RigaListTest::cellWriters()
{
    RigaList lista = listaDi({ "a", "b", "c" });
    QCOMPARE(lista.CampoDatiSet(3, 2, QStringLiteral("x")), RigaList::ErrRigaNonValida);
    // Field number 40000 is not stored, yet the call returns 0: the error code covers the row, and
    // the count of one field in row 0 shows that nothing was added.
    QCOMPARE(lista.CampoDatiSet(0, 40000, QStringLiteral("x")), 0);
    QCOMPARE(valori(lista), (QStringList { "a", "b", "c" }));
    QCOMPARE(lista.at(0)->contDati.count(), 1);

    QString out = QStringLiteral("stale");
    // Unlike RigaGet, reading a cell of a missing row clears the output, so an old text cannot
    // pass for a cell value.
    lista.CampoDatiGet(5, 2, out);
    QVERIFY(out.isEmpty());
    QCOMPARE(lista.FormulaSet(1, 3, QStringLiteral("=1")), 0);
    QCOMPARE(lista.FormulaSet(-1, 3, QStringLiteral("=1")), RigaList::ErrRigaNonValida);
    lista.FormulaGet(1, 3, out);
    QCOMPARE(out, QStringLiteral("=1"));
    const CArrotonda rounding(2, CArrotonda::ARROT_HALF_UP);
    // Writing a number into a cell drops the formula that was there.
    QCOMPARE(
        lista.CampoDatiSetNumber(1, 3, QStringLiteral("4"), rounding, tipoScriviSostituisci), 0);
    lista.FormulaGet(1, 3, out);
    QVERIFY(out.isEmpty());
    QCOMPARE(lista.CampoDatiSetNumber(3, 3, QStringLiteral("4"), rounding, tipoScriviSostituisci),
        RigaList::ErrRigaNonValida);
    lista.FormulaGet(9, 3, out);
    QVERIFY(out.isEmpty());

    lista.FormulaSet(2, 2, QStringLiteral("=2"));
    QVERIFY(lista.CampoDatiVuota(2, 2));
    QVERIFY(!lista.at(2)->IsCampoDatiUsed(2));
    QVERIFY(!lista.CampoDatiVuota(3, 2));

    // The result tells whether something changed: setting the same error type a second time gives
    // false, just like a missing row.
    QVERIFY(lista.SetTipoErroreRiga(0, TipoRiga::ErroreErrore));
    QVERIFY(!lista.SetTipoErroreRiga(0, TipoRiga::ErroreErrore));
    QVERIFY(!lista.SetTipoErroreRiga(7, TipoRiga::ErroreErrore));
    TipoRiga locked = rigaCon(QStringLiteral("l"));
    locked.protezione = TipoRiga::Bloccata;
    lista.AddRiga(locked, true);
    QVERIFY(lista.IsRigaProtetta(3));
    QVERIFY(!lista.IsRigaProtetta(0));
    // Row 4 does not exist, and a missing row counts as not protected.
    QVERIFY(!lista.IsRigaProtetta(4));
}

void RigaListTest::fieldInEveryRow()
{
    RigaList lista = listaDi({ "  a ", "   ", "x", "" });
    lista.FormulaSet(0, 2, QStringLiteral("=f"));
    QString oldText;
    QString newText = QStringLiteral("filled");
    // An empty search text matches only fields that are really empty. The three spaces in row 1
    // are content and stay; only the last row is filled.
    QVERIFY(lista.CampoDatiReplaceTextAllRighe(2, oldText, newText));
    QCOMPARE(valori(lista), (QStringList { "  a ", "   ", "x", "filled" }));
    oldText = QStringLiteral("nothing");
    QVERIFY(!lista.CampoDatiReplaceTextAllRighe(2, oldText, newText));

    lista.CampoDatiTrimmedTutti(2);
    QCOMPARE(valori(lista), (QStringList { "a", "", "x", "filled" }));
    // A text of blanks trims to nothing, and the field then leaves the row instead of staying as
    // an empty entry.
    QVERIFY(!lista.at(1)->contDati.Ncds().contains(2));

    QVERIFY(lista.IsCampoDatiUsed(0, 2));
    QVERIFY(!lista.IsCampoDatiUsed(3));
    // A formula alone does not make a field used; only its text counts.
    lista.FormulaSet(1, 5, QStringLiteral("=only a formula"));
    QVERIFY(!lista.IsCampoDatiUsed(5));

    // Moving a field to another number takes its formula along with its text.
    lista.CampoDatiCambiaNcdTutti(2, 6);
    QCOMPARE(valori(lista, 6), (QStringList { "a", "", "x", "filled" }));
    QString formula;
    lista.FormulaGet(0, 6, formula);
    QCOMPARE(formula, QStringLiteral("=f"));

    // Removes only the formulas; the texts of field 6 must survive until CampoDatiVuotaTutti.
    QVERIFY(lista.FormulaVuotaTutti(6));
    lista.FormulaGet(0, 6, formula);
    QVERIFY(formula.isEmpty());
    QCOMPARE(valori(lista, 6), (QStringList { "a", "", "x", "filled" }));
    QVERIFY(lista.CampoDatiVuotaTutti(6));
    QVERIFY(!lista.IsCampoDatiUsed(6));
}

void RigaListTest::roundingEveryRow_data()
{
    QTest::addColumn<bool>("zeroAsText");
    QTest::addColumn<QStringList>("expected");
    // With two decimals, 1.235 is a tie and goes to the even digit, 1.24. Both "0" and 0.001 end
    // up as zero and are removed, while the empty cell stays empty in both data rows.
    QTest::newRow("zero removed") << false << QStringList { "1.24", "", "", "", "-3.00" };
    // When zero is kept as text, the cell that held "0" is written as "0.00", but 0.001, which
    // only becomes zero by rounding, is written as "0".
    QTest::newRow("zero as text") << true << QStringList { "1.24", "0.00", "0", "", "-3.00" };
}

void RigaListTest::roundingEveryRow()
{
    QFETCH(bool, zeroAsText);
    QFETCH(QStringList, expected);
    RigaList lista = listaDi({ "1.235", "0", "0.001", "", "-3" });
    lista.CampoDatiArrotondaImportiTutti(2, CArrotonda(2, CArrotonda::ARROT_HALF_EVEN), zeroAsText);
    QCOMPARE(valori(lista), expected);
}

void RigaListTest::lookUps()
{
    RigaList lista = listaDi({ "X", "x", "y", "x" });
    lista.CampoDatiSet(1, 3, QStringLiteral("second"));
    lista.CampoDatiSet(3, 3, QStringLiteral("fourth"));
    int out = 99;
    // The search tells upper from lower case, so it passes over "X" in row 0 and stops at the
    // first "x", row 1. A miss must overwrite the row number with -1.
    QVERIFY(lista.GetNrRiga(2, QStringLiteral("x"), out));
    QCOMPARE(out, 1);
    QVERIFY(!lista.GetNrRiga(2, QStringLiteral("z"), out));
    QCOMPARE(out, -1);
    QVERIFY(lista.GetNrRiga(2, QStringLiteral("x"), 3, QStringLiteral("fourth"), out));
    QCOMPARE(out, 3);
    QVERIFY(
        lista.GetNrRiga(2, QStringLiteral("x"), 3, QStringLiteral("second"), 4, QString(), out));
    QCOMPARE(out, 1);
    // The long argument selects the search by unique number: number 3 belongs to the third row,
    // which is row 2.
    QVERIFY(lista.GetNrRiga(long(3), out));
    QCOMPARE(out, 2);
    QVERIFY(!lista.GetNrRiga(long(30), out));

    // The start row itself is included, as the search for "y" from row 2 shows. A start outside
    // the list, negative or past the end, finds nothing and is not clamped.
    QCOMPARE(lista.FindNextRiga(2, QStringLiteral("x"), 2), 3);
    QCOMPARE(lista.FindNextRiga(2, QStringLiteral("y"), 2), 2);
    QCOMPARE(lista.FindNextRiga(2, QStringLiteral("x"), 4), -1);
    QCOMPARE(lista.FindNextRiga(2, QStringLiteral("x"), -1), -1);

    // The third argument limits the number of hits, and 0 means no limit.
    QCOMPARE(lista.GetRigheNrValoriUguali(2, QStringLiteral("x"), 1, Qt::CaseInsensitive),
        QList<int> { 0 });
    QCOMPARE(lista.GetRigheNrValoriUguali(2, QStringLiteral("x"), 0, Qt::CaseInsensitive),
        (QList<int> { 0, 1, 3 }));
    QCOMPARE(lista.GetRigheNrValoriUguali(2, QStringLiteral("x"), 0, Qt::CaseSensitive),
        (QList<int> { 1, 3 }));
    QVERIFY(lista.GetRigheNrValoriUguali(0, QString(), 0, Qt::CaseSensitive).isEmpty());
    // The extra condition asks for an empty field 3. Both "x" rows have text there, so nothing
    // matches; row 0 with "X" has none and is found only by the upper-case search.
    QCOMPARE(lista.GetRigheNrValoriUguali(2, QStringLiteral("x"), 3, QString(), 0), QList<int> {});
    QCOMPARE(
        lista.GetRigheNrValoriUguali(2, QStringLiteral("X"), 3, QString(), 0), QList<int> { 0 });
    QCOMPARE(lista.GetRigheNrValoriUguali(
                 2, QStringLiteral("x"), 3, QStringLiteral("fourth"), 9, QString(), 0),
        QList<int> { 3 });

    // Finds the first row by field 2 and returns its field 3. Empty text has two meanings: row 0
    // matches "X" but has no field 3, and "none" matches no row at all.
    QCOMPARE(lista.GetNcdValue(2, QStringLiteral("X"), 3, Qt::CaseSensitive), QString());
    QCOMPARE(
        lista.GetNcdValue(2, QStringLiteral("x"), 3, Qt::CaseSensitive), QStringLiteral("second"));
    QCOMPARE(lista.GetNcdValue(2, QStringLiteral("none"), 3, Qt::CaseSensitive), QString());

    TabDatiPosition origin;
    origin.nrRiga = 5;
    TipoRiga copied = rigaCon(QStringLiteral("c"));
    copied.SetRigaOrigine(origin);
    lista.AddRiga(copied, true);
    // The origin row number, 5, is stored in the row itself; the result, 4, is where that row now
    // lies in this list.
    QCOMPARE(lista.GetNrRigaOrigine(5), 4);
    QCOMPARE(lista.GetNrRigaOrigine(6), -1);
    // New rows carry the origin row -1, which is no row.
    QCOMPARE(lista.GetNrRigaOrigine(-1), -1);
}

void RigaListTest::lookUpByKeys_data()
{
    QTest::addColumn<QStringList>("key1");
    QTest::addColumn<QStringList>("key2");
    QTest::addColumn<QString>("wanted1");
    QTest::addColumn<QString>("wanted2");
    QTest::addColumn<int>("expected");
    // Row 1 matches on "b" although its second key is "2" and the wanted one is empty: once the
    // first key has a value, the second is not compared.
    QTest::newRow("first key decides")
        << QStringList { "a", "b" } << QStringList { "1", "2" } << "b"
        << "" << 1;
    QTest::newRow("first key empty in both, second decides")
        << QStringList { "a", "", "" } << QStringList { "1", "1", "2" } << ""
        << "2" << 2;
    // Both rows equal the wanted row, but only in having no key values, and that must not count as
    // a match.
    QTest::newRow("no key value finds nothing")
        << QStringList { "", "" } << QStringList { "", "" } << ""
        << "" << -1;
    // The second key agrees, yet a differing first key must not fall back on it.
    QTest::newRow("first key differs") << QStringList { "a" } << QStringList { "1" } << "z"
                                       << "1" << -1;
}

void RigaListTest::lookUpByKeys()
{
    QFETCH(QStringList, key1);
    QFETCH(QStringList, key2);
    QFETCH(QString, wanted1);
    QFETCH(QString, wanted2);
    QFETCH(int, expected);
    RigaList lista;
    for (int i = 0; i < key1.size(); ++i) {
        TipoRiga riga;
        riga.CampoDatiSet(1, key1.at(i));
        riga.CampoDatiSet(2, key2.at(i));
        lista.AddRiga(riga, true);
    }
    TipoRiga wanted;
    wanted.CampoDatiSet(1, wanted1);
    wanted.CampoDatiSet(2, wanted2);
    int out = 99;
    // The keys are fields 1 and 2; the 0 between them names no field and is skipped. Since out
    // starts at 99, the -1 expected for a miss must have been written by the call.
    QCOMPARE(lista.GetNrRiga(wanted, 1, 0, 2, out), expected >= 0);
    QCOMPARE(out, expected);
}

void RigaListTest::categories()
{
    RigaList lista;
    // Each pair is error type, then protection. The first argument of the searches below picks the
    // category: 0 finds error type 2, 1 finds error type 1, 2 finds protection 1 and 3 finds
    // protection 2. Row 3, with { 2, 2 }, therefore appears under both 0 and 3.
    const QList<QPair<int, int>> rows { { 2, 0 }, { 1, 1 }, { 0, 2 }, { 2, 2 }, { 0, 0 } };
    for (const auto& attributes : rows) {
        TipoRiga riga;
        riga.tipoErrore = static_cast<TipoRiga::TipoErroreRiga>(attributes.first);
        riga.protezione = static_cast<TipoRiga::TipoProtezione>(attributes.second);
        lista.AddRiga(riga, true);
    }
    lista.CampoDatiSet(4, 8, QStringLiteral("v"));
    lista.FormulaSet(1, 8, QStringLiteral("=f"));
    QCOMPARE(lista.GetRigheNrValoriUguali(0, 0), (QList<int> { 0, 3 }));
    QCOMPARE(lista.GetRigheNrValoriUguali(1, 0), (QList<int> { 1 }));
    QCOMPARE(lista.GetRigheNrValoriUguali(2, 0), (QList<int> { 1 }));
    QCOMPARE(lista.GetRigheNrValoriUguali(3, 0), (QList<int> { 2, 3 }));
    // Category 4 uses the field number and accepts a text or a formula: row 1 has only a formula
    // in field 8, row 4 only a text.
    QCOMPARE(lista.GetRigheNrValoriUguali(4, 8), (QList<int> { 1, 4 }));
    QVERIFY(lista.GetRigheNrValoriUguali(5, 8).isEmpty());
}

void RigaListTest::keyContainers()
{
    const RigaList lista = listaDi({ "k", "", "k", "m" });
    TipoChiave chiavi;
    // The stale key shows that the container is emptied even when the call fails because of field
    // 0.
    chiavi.chiavi.insert(QStringLiteral("stale"), 9);
    QVERIFY(!lista.RiempiChiaviContainer(chiavi, 0));
    QVERIFY(chiavi.chiavi.isEmpty());
    QVERIFY(lista.RiempiChiaviContainer(chiavi, 2));
    QCOMPARE(chiavi.count(QStringLiteral("k"), Qt::CaseSensitive), 1);
    // A repeated key keeps the last row: "k" is in rows 0 and 2, and 2 remains. GetNrRiga of the
    // list gives the first match instead.
    QCOMPARE(chiavi.GetNrRiga(QStringLiteral("k"), Qt::CaseSensitive), 2);
    QCOMPARE(chiavi.GetNrRiga(QStringLiteral("M"), Qt::CaseInsensitive), 3);
    QCOMPARE(chiavi.count(QString(), Qt::CaseSensitive), 0);
    QVERIFY(lista.RiempiMultiChiaviContainer(chiavi, 2));
    // Exactly two entries also shows that the one from the previous fill was cleared first.
    QCOMPARE(chiavi.count(QStringLiteral("k"), Qt::CaseSensitive), 2);
    QCOMPARE(chiavi.GetNrRiga(QStringLiteral("k"), Qt::CaseSensitive), 2);
    QVERIFY(!lista.RiempiMultiChiaviContainer(chiavi, 0));
    QVERIFY(chiavi.chiavi.isEmpty());
}

void RigaListTest::chainedHash()
{
    ContCampo campi;
    // The values of this map are the field numbers to hash, in the order of its keys: entry 1
    // names field 2 and entry 3 names field 3.
    campi.CampoDatiSet(1, QStringLiteral("2"));
    campi.CampoDatiSet(3, QStringLiteral("3"));
    auto locked = [](const QString& a, const QString& b) {
        TipoRiga riga;
        riga.CampoDatiSet(2, a);
        riga.CampoDatiSet(3, b);
        riga.protezione = TipoRiga::Bloccata;
        return riga;
    };
    RigaList lista;
    lista.AddRiga(rigaCon(QStringLiteral("open")), true);
    // With true only locked rows are hashed, and the list has none yet; the next call has rows but
    // no fields. Both give an empty string, not the hash of empty input.
    QCOMPARE(lista.CalcolaMd5(campi, true, QCryptographicHash::Md5), QString());
    QCOMPARE(lista.CalcolaMd5(ContCampo(), false, QCryptographicHash::Md5), QString());

    lista.AddRiga(locked(QStringLiteral("a"), QStringLiteral("1")), true);
    lista.AddRiga(locked(QStringLiteral("b"), QStringLiteral("2")), true);
    // Field 2 of the list is absent: field 0, nothing.
    const QString first = HashCalcola::hashString(QStringLiteral("a1"), QCryptographicHash::Md5);
    // Each row's hash covers its field texts followed by the hash of the row before, so "b2" is
    // hashed together with the result for "a1". Changing or moving an earlier row changes the
    // final value.
    const QString chained
        = HashCalcola::hashString(QStringLiteral("b2") + first, QCryptographicHash::Md5);
    QCOMPARE(lista.CalcolaMd5(campi, true, QCryptographicHash::Md5), chained);
    // With false the open row is hashed too and starts the chain, so the result differs.
    QVERIFY(lista.CalcolaMd5(campi, false, QCryptographicHash::Md5) != chained);

    RigaList swapped;
    swapped.AddRiga(*lista.at(2), false);
    swapped.AddRiga(*lista.at(1), false);
    QVERIFY(swapped.CalcolaMd5(campi, true, QCryptographicHash::Md5) != chained);

    auto digest = [](const RigaList& l) {
        HashCalcola hash(HashCalcola::HashTipoDati, QCryptographicHash::Sha256);
        // HashAddData feeds the list into a hash object owned by the caller, who reads the digest
        // afterwards.
        l.HashAddData(hash);
        return hash.resultAsString();
    };
    QVERIFY(digest(lista) != digest(swapped));
}

void RigaListTest::standardNames_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("name");
    // Type 0 leaves both names alone. Types 1 to 3 replace only the XML name here, because no
    // document is passed; type 7 builds both names from its number.
    QTest::newRow("none") << 0 << "oldXml"
                          << "old";
    QTest::newRow("base") << 1 << "Base"
                          << "old";
    QTest::newRow("templates") << 2 << "Templates"
                               << "old";
    QTest::newRow("archive") << 3 << "Archive"
                             << "old";
    QTest::newRow("further") << 7 << "_7"
                             << "_7";
}

void RigaListTest::standardNames()
{
    QFETCH(int, tipo);
    QFETCH(QString, xml);
    QFETCH(QString, name);
    RigaList lista;
    lista.tipoLista = tipo;
    lista.nome = QStringLiteral("old");
    lista.nomeXml = QStringLiteral("oldXml");
    lista.SetNamesStandard(nullptr);
    QCOMPARE(lista.nomeXml, xml);
    QCOMPARE(lista.nome, name);
}

// A document names its lists in its own language, not the program's.
void RigaListTest::standardNamesInTheDocumentsLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    // Gives the source text "Base" in the context AppText the German form "Basis", the only
    // translation this test needs.
    de.append({ QStringLiteral("AppText"), QStringLiteral("Base"), QString(),
        { QStringLiteral("Basis") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de);
    QVERIFY(!qm.isEmpty());
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));
    OpzioniCreaCartella o;
    o.lingua = QLocale(QLocale::German, QLocale::Germany);
    KivCartella cartella(o);
    RigaList lista;
    lista.tipoLista = RigaList::ListaBase;
    lista.SetNamesStandard(&cartella);
    // Released before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the German translation loaded for later tests.
    LanguageDll::ReleaseInstance();
    QCOMPARE(lista.nome, QStringLiteral("Basis"));
    // The XML name does not follow the document's language.
    QCOMPARE(lista.nomeXml, QStringLiteral("Base"));
}

KIVARA_REGISTER_TEST(RigaListTest)

#include "tst_rigalist.moc"
