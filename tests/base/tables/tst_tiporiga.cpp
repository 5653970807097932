/*
 * Exercises TipoRiga, a table row holding values, formulas, formats and notes by column number,
 * along with attributes, a carried text and a record of the row it came from. Much of the code
 * makes a copy, writes to one side and checks that the other still reads as before, since copies
 * may share their content until a write. rigaConAttributi fills a row and compareAttributes
 * compares two, while the _data slots supply cases to the slots of the same name. Two short tests
 * at the end cover TipoRigaBase and Posizione.
 */
#include "base/tables/posizione.h"
#include "base/tables/tiporiga.h"
#include "base/tables/tiporigabase.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/hashcalcola.h"

#include <QStandardItemModel>
#include <QTest>

namespace {
// Gives nearly everything a value other than its default, so that a field lost in a copy shows up
// as a difference.
TipoRiga rigaConAttributi()
{
    TipoRiga riga;
    riga.CampoDatiSet(1, QStringLiteral("one"));
    riga.FormulaSet(2, QStringLiteral("1+1"));
    riga.FormatoSet(3, QStringLiteral("bold"));
    riga.ContNotesSet(4, QStringLiteral("note"));
    riga.nrUnico = 12;
    riga.protezione = TipoRiga::Protetta;
    riga.tipoErrore = TipoRiga::ErroreErrore;
    riga.stileNr = 1024 + 120;
    riga.nuovaPagina = true;
    riga.altezzaDaContenuto = true;
    riga.valore2 = 2;
    riga.valore8 = 8;
    riga.SetTesto(QStringLiteral("carried"));
    // Not zero, so a copy that keeps the undo index can be told from an assignment that resets it.
    riga.nrRigaUndo = 33;
    TabDatiPosition origin;
    origin.nrTabella = 103;
    origin.nrRiga = 6;
    // Without a source row this also sets the origin's unique number to -1, which differs from the
    // 0 of a row that has no origin.
    riga.SetRigaOrigine(origin);
    return riga;
}

// Leaves out nrRigaUndo, which copying and assigning treat differently; callers check it
// themselves. A failing macro returns from this helper only, so the calling test goes on to its
// next line.
void compareAttributes(const TipoRiga& a, const TipoRiga& b)
{
    QCOMPARE(a.nrUnico, b.nrUnico);
    QCOMPARE(a.protezione, b.protezione);
    QCOMPARE(a.tipoErrore, b.tipoErrore);
    QCOMPARE(a.stileNr, b.stileNr);
    QCOMPARE(a.nuovaPagina, b.nuovaPagina);
    QCOMPARE(a.altezzaDaContenuto, b.altezzaDaContenuto);
    QCOMPARE(a.valore2, b.valore2);
    QCOMPARE(a.valore8, b.valore8);
    QCOMPARE(a.testo(), b.testo());
    QCOMPARE(a.posizioneOrigine().nrTabella, b.posizioneOrigine().nrTabella);
    QCOMPARE(a.posizioneOrigine().nrRiga, b.posizioneOrigine().nrRiga);
    QCOMPARE(a.nrUnicoOrigine(), b.nrUnicoOrigine());
    QVERIFY(a.contDati.ContentIsSame(b.contDati));
    QVERIFY(a.formule().ContentIsSame(b.formule()));
    QVERIFY(a.formati().ContentIsSame(b.formati()));
    QVERIFY(a.notes().ContentIsSame(b.notes()));
}
} // namespace

class TipoRigaTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void copyKeepsUndoIndexAssignmentResetsIt();
    void clearDataKeepsAttributes();
    void valuesAndFormulas();
    void userColumns();
    void marksAndStyle();
    void origin();
    void originOfAPositionAlone_data();
    void originOfAPositionAlone();
    void writesToACopyLeaveTheRowAsItWas_data();
    void writesToACopyLeaveTheRowAsItWas();
    void formulasFormatsAndNotesWrittenApart_data();
    void formulasFormatsAndNotesWrittenApart();
    void hashKinds();
    void typedRecordBase();
    void positions();
};

// A row without an origin reports row -1 and table 0. Row 0 would not do as the sign of no origin,
// and the unique number is 0 here, not -1.
void TipoRigaTest::defaults()
{
    const TipoRiga riga;
    QVERIFY(riga.IsRigaVuota());
    QCOMPARE(riga.GetMarkID(), 0);
    QCOMPARE(riga.GetStileMarkID(), 0);
    QCOMPARE(riga.posizioneOrigine().nrRiga, -1);
    QCOMPARE(riga.posizioneOrigine().nrTabella, 0);
    QCOMPARE(riga.posizioneOrigine().riservato, 0);
    QCOMPARE(riga.posizioneOrigine().sourceRequest, TabDatiPosition::SourceNone);
    QCOMPARE(riga.nrUnicoOrigine(), 0);
    QVERIFY(riga.isVisible());
}

// The copy constructor carries the undo index over, 33 staying 33, whereas assignment takes all
// the compared attributes but sets the index to 0.
void TipoRigaTest::copyKeepsUndoIndexAssignmentResetsIt()
{
    const TipoRiga source = rigaConAttributi();
    const TipoRiga copied(source);
    QCOMPARE(copied.nrRigaUndo, 33);
    compareAttributes(copied, source);

    TipoRiga assigned;
    // Starts from 5, so the 0 found afterwards must come from the assignment and is neither the
    // old value nor the source's 33.
    assigned.nrRigaUndo = 5;
    assigned = source;
    QCOMPARE(assigned.nrRigaUndo, 0);
    compareAttributes(assigned, source);

    // Copies are independent once written.
    assigned.CampoDatiSet(1, QStringLiteral("changed"));
    QCOMPARE(source.CampoDatiGetString(1), QStringLiteral("one"));
}

// clearData empties the four column maps and drops the origin and the undo index. Protection,
// error type, unique number, style, page break and text describe the row itself and survive.
void TipoRigaTest::clearDataKeepsAttributes()
{
    TipoRiga riga = rigaConAttributi();
    riga.nrRigaUndo = 4;
    riga.clearData();
    QVERIFY(riga.contDati.isEmpty());
    QVERIFY(riga.formule().isEmpty());
    QVERIFY(riga.formati().isEmpty());
    QVERIFY(riga.notes().isEmpty());
    QCOMPARE(riga.nrRigaUndo, 0);
    QCOMPARE(riga.posizioneOrigine().nrRiga, -1);
    QCOMPARE(riga.posizioneOrigine().nrTabella, 0);
    // Goes from -1, set with the origin in rigaConAttributi, back to the 0 of a row without one.
    QCOMPARE(riga.nrUnicoOrigine(), 0);
    QCOMPARE(riga.protezione, TipoRiga::Protetta);
    QCOMPARE(riga.tipoErrore, TipoRiga::ErroreErrore);
    QCOMPARE(riga.nrUnico, 12);
    QCOMPARE(riga.stileNr, 1024 + 120);
    QVERIFY(riga.nuovaPagina);
    QCOMPARE(riga.testo(), QStringLiteral("carried"));
}

// A row counts as empty while it has only notes and formats; a value or a formula makes it used.
void TipoRigaTest::valuesAndFormulas()
{
    TipoRiga riga;
    riga.ContNotesSet(1, QStringLiteral("note only"));
    riga.FormatoSet(2, QStringLiteral("format only"));
    QVERIFY(riga.IsRigaVuota());
    riga.FormulaSet(5, QStringLiteral("=1"));
    QVERIFY(!riga.IsRigaVuota());
    QVERIFY(riga.IsCampoDatiUsed(5));
    // Columns 1 and 2 hold just a note and a format, so neither counts as used.
    QVERIFY(!riga.IsCampoDatiUsed(1, 2));

    riga.CampoDatiSet(5, QStringLiteral("1"));
    // Column 5 had both the formula "=1" and the value "1". The row being empty next shows that
    // neither is left.
    riga.CampoDatiVuota(5);
    QVERIFY(riga.IsRigaVuota());

    riga.FormulaSet(6, QStringLiteral("=2"));
    // Writing a number replaces the formula "=2", and the two-decimal rounding turns "2" into the
    // stored text "2.00".
    riga.CampoDatiSetNumber(
        6, QStringLiteral("2"), CArrotonda(2, CArrotonda::ARROT_HALF_UP), tipoScriviSostituisci);
    // Filled beforehand to show that FormulaGet empties its output when the column has no formula,
    // so no earlier text lingers in it.
    QString formula = QStringLiteral("stale");
    riga.FormulaGet(6, formula);
    QVERIFY(formula.isEmpty());
    QCOMPARE(riga.CampoDatiGetString(6), QStringLiteral("2.00"));

    // Setting a formula leaves the value "2.00" in place, so the column now has both, and the move
    // to 7 has to take both along and leave 6 unused.
    riga.FormulaSet(6, QStringLiteral("=3"));
    riga.CampoDatiCambiaNcd(6, 7);
    riga.FormulaGet(7, formula);
    QCOMPARE(formula, QStringLiteral("=3"));
    QCOMPARE(riga.CampoDatiGetString(7), QStringLiteral("2.00"));
    QVERIFY(!riga.IsCampoDatiUsed(6));

    // The argument is 2^32 + 9, too large for 32 bits; reading it back gives 9, the low 32 bits,
    // rather than a clamped maximum.
    riga.CampoDatiSetInt(8, 4294967296L + 9);
    QCOMPARE(riga.CampoDatiGetInt(8), 9);

    // The result tells whether the error type changed: true the first time, false when the same
    // type is set again.
    QVERIFY(riga.SetTipoErroreRiga(TipoRiga::ErroreAvviso));
    QVERIFY(!riga.SetTipoErroreRiga(TipoRiga::ErroreAvviso));
}

void TipoRigaTest::userColumns()
{
    TipoRiga riga;
    // The values lie on and just outside both ends of the user range. 4096 and 8192 are included,
    // 4095 and 8193 are not.
    for (int ncd : { 4095, 4096, 5000, 8192, 8193 })
        riga.CampoDatiSet(ncd, QStringLiteral("v"));
    QList<int> used = riga.GetNcdUtenteUsed();
    // Sorted first, so the comparison does not depend on the order in which the columns are
    // returned.
    std::sort(used.begin(), used.end());
    QCOMPARE(used, (QList<int> { 4096, 5000, 8192 }));
}

// The mark is kept as a note of the row. GetStileMarkID joins it with the style as mark * 65536 +
// style, so mark 3 and style 7 give 196615.
void TipoRigaTest::marksAndStyle()
{
    TipoRiga riga;
    riga.stileNr = 7;
    riga.SetMarkID(3);
    QCOMPARE(riga.GetMarkID(), 3);
    QCOMPARE(riga.GetStileMarkID(), 3 * 65536 + 7);
    // Mark 0 is stored as the text "0" and the note is not removed, though the number read back is
    // the same as for a row without a mark.
    riga.SetMarkID(0);
    QString stored;
    riga.ContNotesGet(TipoRiga::NcdNotesMarkId, stored);
    QCOMPARE(stored, QStringLiteral("0"));
    QCOMPARE(riga.GetStileMarkID(), 7);
    // 0x18000 * 65536 is 0x180000000, which does not fit in 32 bits. The top bit is lost and
    // 0x80000000 remains, so with style 7 the result is the negative number -2147483641.
    riga.SetMarkID(0x18000);
    QCOMPARE(riga.GetStileMarkID(), int(0x80000000u) + 7);
}

// Setting an origin with a source row records that row's unique number and a digest of its values.
// IsRigaOrigineMedesima compares a candidate with these two, so it can tell whether the source has
// changed since.
void TipoRigaTest::origin()
{
    TipoRiga source;
    source.nrUnico = 4;
    source.CampoDatiSet(1, QStringLiteral("a"));
    source.CampoDatiSet(2, QStringLiteral("b"));
    TabDatiPosition position;
    position.nrTabella = 103;
    position.nrLista = 1;
    position.nrRiga = 9;
    TipoRiga copy = source;
    copy.SetRigaOrigine(position, source);
    QCOMPARE(copy.nrUnicoOrigine(), 4);
    QCOMPARE(copy.hashOrigine().size(), 43);
    QCOMPARE(copy.posizioneOrigine().nrRiga, 9);
    QVERIFY(copy.IsRigaOrigineMedesima(source));

    // Formulas, formats and notes do not enter the digest, so this row still matches; the change
    // of a value below, "b" to "B", breaks the match.
    TipoRiga changed = source;
    changed.FormulaSet(1, QStringLiteral("=x"));
    changed.FormatoSet(1, QStringLiteral("f"));
    changed.ContNotesSet(1, QStringLiteral("n"));
    QVERIFY(copy.IsRigaOrigineMedesima(changed));
    changed.CampoDatiSet(2, QStringLiteral("B"));
    QVERIFY(!copy.IsRigaOrigineMedesima(changed));
    // Starts again from the unchanged source, so that only the unique number differs: equal values
    // are not enough for a match.
    changed = source;
    changed.nrUnico = 5;
    QVERIFY(!copy.IsRigaOrigineMedesima(changed));

    // The digest is the source's as it was when the origin was set, even
    // once the source itself is written, and goes with copies and takeovers.
    const QString digest = copy.hashOrigine();
    TipoRiga kept;
    kept.TakeOriginOf(copy);
    const TipoRiga carried = copy;
    source.CampoDatiSet(2, QStringLiteral("B"));
    // Goes through pointers, so the rows themselves are checked and not further copies of them.
    for (const TipoRiga* row : std::initializer_list<const TipoRiga*> { &copy, &kept, &carried }) {
        QCOMPARE(row->hashOrigine(), digest);
        QCOMPARE(row->nrUnicoOrigine(), 4);
        QCOMPARE(row->posizioneOrigine().nrRiga, 9);
        QVERIFY(!row->IsRigaOrigineMedesima(source));
    }
    // With the old value back the source matches again: what counts is the present content, not
    // whether the row was written in between.
    source.CampoDatiSet(2, QStringLiteral("b"));
    QVERIFY(kept.IsRigaOrigineMedesima(source));
    // An empty source row has a digest all the same.
    TipoRiga fromEmpty;
    fromEmpty.SetRigaOrigine(position, TipoRiga());
    QCOMPARE(fromEmpty.hashOrigine().size(), 43);
    QVERIFY(fromEmpty.IsRigaOrigineMedesima(TipoRiga()));
    // Without a digest nothing matches, not even the empty row that matched a moment ago.
    fromEmpty.clearHashOrigine();
    QVERIFY(fromEmpty.hashOrigine().isEmpty());
    QVERIFY(!fromEmpty.IsRigaOrigineMedesima(TipoRiga()));

    // Setting an origin without a source row replaces the number 4 by -1 and drops the digest, so
    // nothing of the earlier source stays behind.
    copy.SetRigaOrigine(position);
    QCOMPARE(copy.nrUnicoOrigine(), -1);
    QVERIFY(copy.hashOrigine().isEmpty());
    QVERIFY(!copy.IsRigaOrigineMedesima(source));
}

// The numbers lie on both sides of narrow integer limits, such as 65535 and 65536 for the table or
// 127 and 128 for the list. A position must come back whole whether or not it would fit in 8-bit
// or 16-bit fields.
void TipoRigaTest::originOfAPositionAlone_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Kept as an int in the table and cast back to SourceRequest in the test.
    QTest::addColumn<int>("source");
    QTest::newRow("journal line") << 103 << 0 << 99999 << -1 << 0;
    QTest::newRow("last row number") << 0 << 127 << 2147483647 << 127 << 0;
    QTest::newRow("negative row") << 65535 << -128 << -5 << -128 << 0;
    QTest::newRow("large table id") << 65536 << 0 << 3 << -1 << 0;
    QTest::newRow("large list") << 103 << 128 << 3 << -1 << 0;
    QTest::newRow("large column") << 103 << 0 << 3 << 1000 << 0;
    QTest::newRow("with a cause") << 103 << 0 << 3 << -1 << int(TabDatiPosition::SourceEdit);
}

// Whichever way a row holds its origin, every field of the position comes
// back as set, through copies, later writes and the text.
void TipoRigaTest::originOfAPositionAlone()
{
    QFETCH(int, table);
    QFETCH(int, list);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, source);
    const TabDatiPosition position(
        table, list, row, column, TabDatiPosition::SourceRequest(source));
    // Compares the five fields given and also requires riservato to be 0, which would reveal
    // leftovers from the way the row stores its origin.
    const auto same = [&position](const TabDatiPosition& p) {
        return p.nrTabella == position.nrTabella && p.nrLista == position.nrLista
            && p.nrRiga == position.nrRiga && p.nrColonna == position.nrColonna
            && p.sourceRequest == position.sourceRequest && p.riservato == 0;
    };
    TipoRiga line;
    line.CampoDatiSet(1, QStringLiteral("a"));
    // Sets the position alone. The unique number stays 0, unlike with SetRigaOrigine without a
    // source, which makes it -1.
    line.SetPosizioneOrigine(position);
    QVERIFY(same(line.posizioneOrigine()));
    QCOMPARE(line.nrUnicoOrigine(), 0);
    QVERIFY(line.hashOrigine().isEmpty());
    QVERIFY(line.testo().isEmpty());

    const TipoRiga copy = line;
    TipoRiga assigned;
    // Gives the target a text of its own, so the assignment has to replace it with the empty one
    // of line.
    assigned.SetTesto(QStringLiteral("before"));
    assigned = line;
    TipoRiga taken;
    taken.TakeOriginOf(line);
    for (const TipoRiga* r : std::initializer_list<const TipoRiga*> { &copy, &assigned, &taken }) {
        QVERIFY(same(r->posizioneOrigine()));
        QCOMPARE(r->nrUnicoOrigine(), 0);
        QVERIFY(r->testo().isEmpty());
    }

    // Adding a number, and further down a text, to a row that had only a position must not disturb
    // that position.
    TipoRiga numbered = line;
    numbered.SetNrUnicoOrigine(7);
    QVERIFY(same(numbered.posizioneOrigine()));
    QCOMPARE(numbered.nrUnicoOrigine(), 7);
    TipoRiga withText = line;
    withText.SetTesto(QStringLiteral("carried"));
    QVERIFY(same(withText.posizioneOrigine()));
    QCOMPARE(withText.testo(), QStringLiteral("carried"));
    // A position set again on a row holding more keeps the rest.
    withText.SetPosizioneOrigine(position);
    numbered.SetPosizioneOrigine(position);
    QCOMPARE(withText.testo(), QStringLiteral("carried"));
    QCOMPARE(numbered.nrUnicoOrigine(), 7);
    TipoRiga digest;
    // Takes the number and digest of line but an empty position. Setting the position afterwards
    // must leave the digest alone, and line still matches because the position plays no part in
    // the comparison.
    digest.SetRigaOrigine(TabDatiPosition(), line);
    const QString hash = digest.hashOrigine();
    digest.SetPosizioneOrigine(position);
    QVERIFY(same(digest.posizioneOrigine()));
    QCOMPARE(digest.hashOrigine(), hash);
    QVERIFY(digest.IsRigaOrigineMedesima(line));

    // The writes above changed neither the row nor its copies.
    QVERIFY(same(line.posizioneOrigine()));
    QVERIFY(same(copy.posizioneOrigine()));
    QCOMPARE(line.nrUnicoOrigine(), 0);
    QVERIFY(line.testo().isEmpty());

    // Clearing a copy drops the origin there only; line must still have its position.
    TipoRiga cleared = line;
    cleared.clearData();
    QCOMPARE(cleared.posizioneOrigine().nrRiga, -1);
    QCOMPARE(cleared.posizioneOrigine().nrTabella, 0);
    QVERIFY(same(line.posizioneOrigine()));
}

// Each number picks the case with the same label in the test's switch, so a new write needs an
// entry in both places.
void TipoRigaTest::writesToACopyLeaveTheRowAsItWas_data()
{
    QTest::addColumn<int>("write");
    QTest::newRow("position") << 0;
    QTest::newRow("unique number") << 1;
    QTest::newRow("text") << 2;
    QTest::newRow("origin without source") << 3;
    QTest::newRow("origin of another row") << 4;
    QTest::newRow("digest cleared") << 5;
    QTest::newRow("data cleared") << 6;
    QTest::newRow("text to a row without one") << 7;
}

// A copy holds the text and the origin of its row until either is written;
// each write changes the copy alone.
void TipoRigaTest::writesToACopyLeaveTheRowAsItWas()
{
    QFETCH(int, write);
    TipoRiga source;
    source.nrUnico = 4;
    source.CampoDatiSet(1, QStringLiteral("a"));
    TipoRiga row;
    row.SetTesto(QStringLiteral("carried"));
    // The arguments are table, list, row, column and cause, here 103, 1, 9, 2 and SourceEdit, as
    // the checks after the switch read them back.
    row.SetRigaOrigine(TabDatiPosition(103, 1, 9, 2, TabDatiPosition::SourceEdit), source);
    const QString digest = row.hashOrigine();
    TipoRiga copy = row;
    // Has an origin but neither text nor source row, so its unique number is -1. It serves as the
    // origin to take over in case 4 and as the row to copy in case 7.
    TipoRiga other;
    other.SetRigaOrigine(TabDatiPosition(104, 0, 1, 0, TabDatiPosition::SourceNone));
    switch (write) {
    case 0:
        copy.SetPosizioneOrigine(TabDatiPosition(105, 0, 3, 0, TabDatiPosition::SourceNone));
        QCOMPARE(copy.posizioneOrigine().nrTabella, 105);
        break;
    case 1:
        copy.SetNrUnicoOrigine(77);
        QCOMPARE(copy.nrUnicoOrigine(), 77);
        break;
    case 2:
        copy.SetTesto(QString());
        QVERIFY(copy.testo().isEmpty());
        break;
    case 3:
        copy.SetRigaOrigine(TabDatiPosition(105, 0, 3, 0, TabDatiPosition::SourceNone));
        QCOMPARE(copy.nrUnicoOrigine(), -1);
        break;
    case 4:
        // Replaces the copy's whole origin, first taken from row, with that of other.
        copy.TakeOriginOf(other);
        QCOMPARE(copy.posizioneOrigine().nrTabella, 104);
        break;
    case 5:
        copy.clearHashOrigine();
        QVERIFY(copy.hashOrigine().isEmpty());
        break;
    case 6:
        copy.clearData();
        QCOMPARE(copy.posizioneOrigine().nrRiga, -1);
        // The text is not part of the data that clearData drops, so the copy keeps it while its
        // origin is gone.
        QCOMPARE(copy.testo(), QStringLiteral("carried"));
        break;
    case 7: {
        // Here the copy is made from other, which has no text: adding one must keep the origin in
        // the copy and leave other without text.
        TipoRiga withText = other;
        withText.SetTesto(QStringLiteral("new"));
        QCOMPARE(withText.testo(), QStringLiteral("new"));
        QCOMPARE(withText.posizioneOrigine().nrTabella, 104);
        QCOMPARE(withText.nrUnicoOrigine(), -1);
        QVERIFY(other.testo().isEmpty());
        break;
    }
    }
    // Whichever write ran, row must still show its text, all fields of its position, the source's
    // number and the same digest.
    QCOMPARE(row.testo(), QStringLiteral("carried"));
    const TabDatiPosition kept = row.posizioneOrigine();
    QCOMPARE(kept.nrTabella, 103);
    QCOMPARE(kept.nrLista, 1);
    QCOMPARE(kept.nrRiga, 9);
    QCOMPARE(kept.nrColonna, 2);
    QCOMPARE(kept.sourceRequest, TabDatiPosition::SourceEdit);
    QCOMPARE(row.nrUnicoOrigine(), 4);
    QCOMPARE(row.hashOrigine(), digest);
    QVERIFY(row.IsRigaOrigineMedesima(source));
    QCOMPARE(other.posizioneOrigine().nrTabella, 104);
}

void TipoRigaTest::formulasFormatsAndNotesWrittenApart_data()
{
    QTest::addColumn<int>("write");
    QTest::addColumn<bool>("toCopy");
    // The index in this list is the case number in the switch, so the order must match. Each of
    // the 11 writes runs twice, once on the copy and once on the original, which makes 22 rows.
    const char* writes[] = { "formula", "format", "note", "formula emptied", "format emptied",
        "note emptied", "mark", "number over a formula", "column moved", "data cleared",
        "maps written" };
    for (int i = 0; i < int(std::size(writes)); ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1 to the copy").arg(writes[i]))) << i << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 to the row").arg(writes[i]))) << i << false;
    }
}

// A copy shares the formulas, formats and notes of its row until one of the
// two writes them: the other keeps its own.
void TipoRigaTest::formulasFormatsAndNotesWrittenApart()
{
    QFETCH(int, write);
    QFETCH(bool, toCopy);
    TipoRiga row;
    row.FormulaSet(2, QStringLiteral("1+1"));
    row.FormatoSet(3, QStringLiteral("bold"));
    row.ContNotesSet(4, QStringLiteral("note"));
    TipoRiga copy(row);
    // The two references swap with toCopy, so the same switch shows that a write to the original
    // leaves the copy alone as well as the reverse.
    TipoRiga& written = toCopy ? copy : row;
    const TipoRiga& kept = toCopy ? row : copy;
    QString text;
    switch (write) {
    case 0:
        written.FormulaSet(2, QStringLiteral("2+2"));
        written.FormulaGet(2, text);
        QCOMPARE(text, QStringLiteral("2+2"));
        break;
    case 1:
        written.FormatoSet(3, QStringLiteral("italic"));
        written.FormatoGet(3, text);
        QCOMPARE(text, QStringLiteral("italic"));
        break;
    case 2:
        written.ContNotesSet(4, QStringLiteral("other"));
        written.ContNotesGet(4, text);
        QCOMPARE(text, QStringLiteral("other"));
        break;
    case 3:
        written.FormulaVuota(2);
        QVERIFY(written.formule().isEmpty());
        break;
    case 4:
        written.FormatoVuota(3);
        QVERIFY(written.formati().isEmpty());
        break;
    case 5:
        written.ContNotesVuota(4);
        QVERIFY(written.notes().isEmpty());
        break;
    case 6:
        // The mark is stored among the notes, so this too is a write to a shared map; an extra
        // note in the other row would fail the check of its columns.
        written.SetMarkID(9);
        QCOMPARE(written.GetMarkID(), 9);
        break;
    case 7:
        // Column 2 held the only formula, and writing a number there removes it, which must not
        // reach the other row.
        written.CampoDatiSetNumber(2, QStringLiteral("5"), CArrotonda(2, CArrotonda::ARROT_HALF_UP),
            tipoScriviSostituisci);
        QVERIFY(written.formule().isEmpty());
        break;
    case 8:
        // Column 2 has a formula and no value; the formula alone moves to column 6.
        written.CampoDatiCambiaNcd(2, 6);
        QCOMPARE(written.formule().CampoDatiGetString(6), QStringLiteral("1+1"));
        break;
    case 9:
        written.clearData();
        QVERIFY(written.formule().isEmpty());
        QVERIFY(written.formati().isEmpty());
        QVERIFY(written.notes().isEmpty());
        break;
    case 10:
        // These accessors hand out the maps for direct writing, so the separation has to take
        // place here as it does with the setters.
        written.formuleScrivi().CampoDatiSet(7, QStringLiteral("=3"));
        written.formatiScrivi().clear();
        written.notesScrivi().CampoDatiSet(4, QStringLiteral("other"));
        QCOMPARE(written.formule().CampoDatiGetString(7), QStringLiteral("=3"));
        break;
    }
    // Comparing the column lists as well as the texts also catches entries that were added, such
    // as the formula in column 7 of case 10.
    QCOMPARE(kept.formule().Ncds(), QList<int>({ 2 }));
    QCOMPARE(kept.formule().CampoDatiGetString(2), QStringLiteral("1+1"));
    QCOMPARE(kept.formati().Ncds(), QList<int>({ 3 }));
    QCOMPARE(kept.formati().CampoDatiGetString(3), QStringLiteral("bold"));
    QCOMPARE(kept.notes().Ncds(), QList<int>({ 4 }));
    QCOMPARE(kept.notes().CampoDatiGetString(4), QStringLiteral("note"));
    QVERIFY(!kept.IsRigaVuota());
}

// The data digest ignores formulas and the complete one includes them, so a and b, which differ by
// one formula, agree in the first kind only.
void TipoRigaTest::hashKinds()
{
    TipoRiga a;
    a.CampoDatiSet(1, QStringLiteral("x"));
    TipoRiga b = a;
    b.FormulaSet(1, QStringLiteral("=x"));
    // Uses a new hash object for each call, so no digest depends on what was added before.
    auto digest = [](const TipoRiga& riga, HashCalcola::HashTipo kind) {
        HashCalcola hash(kind, QCryptographicHash::Sha256);
        riga.HashAddData(hash);
        return hash.resultAsString();
    };
    QCOMPARE(digest(a, HashCalcola::HashTipoDati), digest(b, HashCalcola::HashTipoDati));
    QVERIFY(digest(a, HashCalcola::HashTipoCompleto) != digest(b, HashCalcola::HashTipoCompleto));
    // Maps emptied digest as maps never written.
    b.FormulaVuota(1);
    b.ContNotesSet(2, QStringLiteral("n"));
    b.ContNotesVuota(2);
    QCOMPARE(digest(b, HashCalcola::HashTipoCompleto), digest(a, HashCalcola::HashTipoCompleto));
}

// Riempi_Inizio starts a typed record from a row: it notes the row number, resets an old error and
// reads sysCod from column 2. After clear() the row number is -1 again, the sign that no row is
// loaded.
void TipoRigaTest::typedRecordBase()
{
    TipoRigaBase record;
    QCOMPARE(record.nrRigaBase, -1);
    TipoRiga riga;
    riga.CampoDatiSet(2, QStringLiteral("SYS1"));
    // Set to something other than 0 so that the reset by Riempi_Inizio can be seen.
    record.tipoErrore = 2;
    QVERIFY(record.Riempi_Inizio(7, riga));
    QCOMPARE(record.tipoErrore, 0);
    QCOMPARE(record.nrRigaBase, 7);
    QCOMPARE(record.sysCod, QStringLiteral("SYS1"));
    record.clear();
    QCOMPARE(record.nrRigaBase, -1);
    QVERIFY(record.sysCod.isEmpty());
}

void TipoRigaTest::positions()
{
    const Posizione a(2, 5);
    const Posizione b(3, 5);
    // Columns 2 and 3 of the same row 5 are neither less nor greater than each other, though they
    // differ. Code using these operators must not take "neither" to mean equal.
    QVERIFY(!(a < b) && !(b < a) && !(a > b) && !(b > a));
    QVERIFY(Posizione(1, 1) < Posizione(2, 2));
    QVERIFY(Posizione(2, 2) > Posizione(1, 1));
    // A smaller column alone does not make a position less: 1 is below 2, but row 3 is not below
    // row 2.
    QVERIFY(!(Posizione(1, 3) < Posizione(2, 2)));
    QVERIFY(a != b);
    QCOMPARE(a.colonna, 2);
    QCOMPARE(a.riga, 5);
    Posizione c = a;
    c.SetPosizione(4, 6);
    QVERIFY(c == Posizione(4, 6));

    // An invalid index reports row and column -1, yet the position made from it is 0, 0.
    QCOMPARE(Posizione(QModelIndex()), Posizione(0, 0));
    QStandardItemModel model(4, 3);
    // The model takes row before column while Posizione takes column before row, so index(2, 1)
    // becomes column 1, row 2.
    const Posizione cell(model.index(2, 1));
    QCOMPARE(cell.colonna, 1);
    QCOMPARE(cell.riga, 2);
}

KIVARA_REGISTER_TEST(TipoRigaTest)

#include "tst_tiporiga.moc"
