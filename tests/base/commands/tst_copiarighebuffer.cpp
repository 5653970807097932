/*
 * Checks that rows copied into a CopiaRigheBuffer come out fitted to the table they are pasted
 * into. Tables builds one document with four small tables, the tests fill the buffer with
 * CopiaRighe, and RigaGet then returns a row either as copied or, given a destination, with its
 * values moved to the fields whose XML names match. Values the destination does not accept are
 * left out and reported to the message manager that Tables installs. The buffer keeps its rows
 * between copies, so the order of CopiaRighe calls decides whether rows add up or replace the
 * earlier ones.
 */
#include "base/commands/copiarighebuffer.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

// The same text serves as header and XML name; RigaGet matches on the XML name, while ncd is the
// number the value is stored under.
void addColumn(KDTabDati* table, const QString& xml, int ncd, TipoValoreCampo type)
{
    TipoColonna column(xml, ncd, TipoDefCampo(type), 100);
    column.SetNomeCampoXML(xml);
    table->AppendColonna(column);
}

// Gives the table an empty column list as view 1. It is called before addColumn, which then
// appends the columns.
void setView(KDTabDati* table)
{
    ColonnaList base;
    base.SetNrVista(1);
    table->GetVisteList().SetVista(base);
}

QString cell(const CopiaRigheBuffer& buffer, int i, int ncd)
{
    TipoRiga riga;
    return buffer.RigaGet(i, riga) ? riga.CampoDatiGetString(ncd) : QStringLiteral("<none>");
}

// Source 100 (Amount 10, Text 11, Extra 12, all text) with three rows;
// destination 101 (Amount 20 a number, Text 21) and Other 102 (Text 31) in
// the same document, and Disjoint 103 with no column in common.
struct Tables
{
    Tables()
    {
        managers.set(&messages);
        messages.SetTestMode(true);
        DocumentBuilder builder;
        // The rows are filled by field number before any column is defined; the columns that give
        // these numbers their XML names are added further down.
        builder.table(100, QStringLiteral("Source"))
            .row({ { 10, QStringLiteral("abc") }, { 11, QStringLiteral("kept") } })
            .row({ { 10, QStringLiteral("12.5") }, { 12, QStringLiteral("only here") } })
            .row({ { 11, QStringLiteral("third") } });
        builder.table(101, QStringLiteral("Destination"));
        builder.table(102, QStringLiteral("Other")).row({ { 31, QStringLiteral("other 1") } });
        builder.table(103, QStringLiteral("Disjoint"));
        doc = builder.build();
        disjoint = doc->GetTabDati(103);
        setView(disjoint);
        addColumn(disjoint, QStringLiteral("Nothing"), 41, TVC_TESTO);
        source = doc->GetTabDati(100);
        destination = doc->GetTabDati(101);
        other = doc->GetTabDati(102);
        setView(source);
        addColumn(source, QStringLiteral("Amount"), 10, TVC_TESTO);
        addColumn(source, QStringLiteral("Text"), 11, TVC_TESTO);
        addColumn(source, QStringLiteral("Extra"), 12, TVC_TESTO);
        setView(destination);
        // Same XML names under other field numbers; no "Extra".
        addColumn(destination, QStringLiteral("Amount"), 20, TVC_NUMERO);
        addColumn(destination, QStringLiteral("Text"), 21, TVC_TESTO);
        setView(other);
        addColumn(other, QStringLiteral("Text"), 31, TVC_TESTO);
    }

    // The order of these members matters: they are destroyed from last to first, so the document
    // goes before managers, and managers before the messages it points to.
    MsgMgr messages;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    // These pointers are taken from doc and are valid only as long as it lives.
    KDTabDati* source = nullptr;
    KDTabDati* destination = nullptr;
    KDTabDati* other = nullptr;
    KDTabDati* disjoint = nullptr;
};

} // namespace

class CopiaRigheBufferTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreCarriedByXmlNameWhenTheTypeAcceptsThem();
    void copiesAreClippedToTheTable();
    void rowsOfTheSameTableAddUp();
    void copyingFromAnotherTableEmptiesTheBufferFirst();
    void systemProtectedColumnsAreNotCarried();
    void namelessColumnsTakeNoValueOfAnotherColumn();
    void onlyNamelessColumnOnEachSideTakesItsValue_data();
    void onlyNamelessColumnOnEachSideTakesItsValue();
};

void CopiaRigheBufferTest::rowsAreCarriedByXmlNameWhenTheTypeAcceptsThem()
{
    Tables t;
    // The style is put on the source row before copying, so that it can be followed through the
    // buffer.
    TipoRiga styled;
    t.source->RigaGet(0, styled);
    styled.stileNr = 3;
    t.source->GetRigheMap(KDTabDati::ListaBase)->RigaSet(0, styled);

    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(t.source, 0, 1);
    QCOMPARE(buffer.count(), 2);
    QCOMPARE(buffer.GetTabDatiId(), 100);
    QCOMPARE(buffer.GetTabDatiXmlName(), QStringLiteral("Source"));
    QCOMPARE(buffer.GetColonnaList().length(), 3);

    TipoRiga riga;
    QVERIFY(buffer.RigaGet(0, riga, t.destination));
    // A text the number column does not take stays behind, reported for the
    // destination at the buffer's row.
    QCOMPARE(riga.CampoDatiGetString(20), QString());
    QCOMPARE(riga.CampoDatiGetString(21), QStringLiteral("kept"));
    // Field 11 is the source's number for Text. It must be empty, because the value has moved to
    // field 21.
    QCOMPARE(riga.CampoDatiGetString(11), QString());
    QCOMPARE(riga.stileNr, 3);
    const QList<TipoMessaggio> refused = t.messages.GetListaMessaggi();
    // One message only: "abc" is refused, while "kept" is accepted and adds none.
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().dataUnit, t.destination);
    QCOMPARE(refused.first().nrRiga, 0);
    QCOMPARE(refused.first().nrColonna, 20);
    QCOMPARE(refused.first().valore, QStringLiteral("abc"));

    // The destination's check rounds to the column's decimals.
    QVERIFY(buffer.RigaGet(1, riga, t.destination));
    // The source text "12.5" becomes "13" in the number column, so the value returned is the one
    // after the check and not the text copied.
    QCOMPARE(riga.CampoDatiGetString(20), QStringLiteral("13"));
    QCOMPARE(riga.CampoDatiGetString(12), QString());
    // The same riga held style 3 from the call before; 0 shows that RigaGet replaces the style
    // too.
    QCOMPARE(riga.stileNr, 0);

    // No common column: an empty row, the style kept.
    QVERIFY(buffer.RigaGet(0, riga, t.disjoint));
    QVERIFY(riga.IsRigaVuota());
    QCOMPARE(riga.stileNr, 3);

    riga.CampoDatiSet(5, QStringLiteral("stale"));
    // Two rows were copied, so 2 is the first index past the end. The call fails and also empties
    // riga, which is why a stale value was put in first.
    QVERIFY(!buffer.RigaGet(2, riga, t.destination));
    QVERIFY(riga.IsRigaVuota());
    QVERIFY(!buffer.RigaGet(-1, riga, t.destination));
    QVERIFY(!buffer.RigaGet(0, riga, nullptr));
    // Without a destination the row comes back under the source's own field numbers, so Extra is
    // still there in field 12.
    QVERIFY(buffer.RigaGet(1, riga));
    QCOMPARE(riga.CampoDatiGetString(12), QStringLiteral("only here"));
    QVERIFY(!buffer.RigaGet(2, riga));
}

void CopiaRigheBufferTest::copiesAreClippedToTheTable()
{
    Tables t;
    CopiaRigheBuffer buffer;
    // Rows 2 to 4 of a table of three.
    buffer.CopiaRighe(t.source, 2, 4);
    QCOMPARE(buffer.count(), 1);
    QCOMPARE(cell(buffer, 0, 11), QStringLiteral("third"));
    // Last below first copies nothing and keeps the rows.
    buffer.CopiaRighe(t.source, 2, 1);
    QCOMPARE(buffer.count(), 1);
    // Unlike a reversed range, a null table empties the buffer and resets its table id and name.
    buffer.CopiaRighe(nullptr, 0, 1);
    QVERIFY(buffer.isEmpty());
    QCOMPARE(buffer.GetTabDatiId(), 0);
    QVERIFY(buffer.GetTabDatiXmlName().isEmpty());
}

void CopiaRigheBufferTest::rowsOfTheSameTableAddUp()
{
    Tables t;
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(t.source, 0, 0);
    buffer.CopiaRighe(t.source, 2, 2);
    QCOMPARE(buffer.count(), 2);
    QCOMPARE(cell(buffer, 1, 11), QStringLiteral("third"));

    // Once the table's columns have changed the earlier rows no longer fit.
    addColumn(t.source, QStringLiteral("Later"), 13, TVC_TESTO);
    // The buffer held two rows made for three columns. With a fourth column in the table they are
    // dropped, and only the row copied now remains.
    buffer.CopiaRighe(t.source, 1, 1);
    QCOMPARE(buffer.count(), 1);
    QCOMPARE(cell(buffer, 0, 10), QStringLiteral("12.5"));
}

void CopiaRigheBufferTest::copyingFromAnotherTableEmptiesTheBufferFirst()
{
    Tables t;
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(t.source, 0, 2);
    buffer.CopiaRighe(t.other, 0, 0);
    QCOMPARE(buffer.count(), 1);
    QCOMPARE(buffer.GetTabDatiId(), 102);
    TipoRiga riga;
    // Both tables call the column Text, so field 31 of Other arrives in field 21.
    QVERIFY(buffer.RigaGet(0, riga, t.destination));
    QCOMPARE(riga.CampoDatiGetString(21), QStringLiteral("other 1"));

    // The same table id in another document is another table.
    DocumentBuilder builder;
    // Id, name and field number are the same as for Other in the first document, so only the
    // document itself can tell the two tables apart.
    builder.table(102, QStringLiteral("Other")).row({ { 31, QStringLiteral("second book") } });
    std::unique_ptr<KivCartella> second = builder.build();
    KDTabDati* twin = second->GetTabDati(102);
    setView(twin);
    addColumn(twin, QStringLiteral("Text"), 31, TVC_TESTO);
    buffer.CopiaRighe(twin, 0, 0);
    QCOMPARE(buffer.count(), 1);
    QCOMPARE(cell(buffer, 0, 31), QStringLiteral("second book"));
}

void CopiaRigheBufferTest::systemProtectedColumnsAreNotCarried()
{
    Tables t;
    // The header says Text but the XML name is Extra, so it would match source field 12, which
    // holds "only here" in row 1. Only the protection keeps field 22 empty.
    TipoColonna guarded(QStringLiteral("Text"), 22, TipoDefCampo(TVC_TESTO), 100);
    guarded.SetNomeCampoXML(QStringLiteral("Extra"));
    guarded.SetDiSistemaProtetto(true);
    t.destination->AppendColonna(guarded);
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(t.source, 1, 1);
    TipoRiga riga;
    QVERIFY(buffer.RigaGet(0, riga, t.destination));
    QCOMPARE(riga.CampoDatiGetString(22), QString());
    // The rest of the row is still carried: the protected column is passed over without making the
    // call fail.
    QCOMPARE(riga.CampoDatiGetString(20), QStringLiteral("13"));
}

void CopiaRigheBufferTest::namelessColumnsTakeNoValueOfAnotherColumn()
{
    // Two columns without XML name, as a file of an old version may hold:
    // a name no column has cannot tell them apart.
    Tables t;
    for (const auto& column :
        { qMakePair(QStringLiteral("First"), 14), qMakePair(QStringLiteral("Second"), 15) }) {
        TipoColonna nameless(column.first, column.second, TipoDefCampo(TVC_TESTO), 100);
        nameless.SetNomeCampoXML(QString());
        t.source->AppendColonna(nameless);
    }
    QString first = QStringLiteral("first value");
    QString second = QStringLiteral("second value");
    QVERIFY(t.source->CampoDatiSet(0, 14, first));
    QVERIFY(t.source->CampoDatiSet(0, 15, second));
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(t.source, 0, 0);
    TipoRiga riga;
    // Even in its own table the row loses both values, since two empty names give two possible
    // targets. Named columns such as field 11 are not affected.
    QVERIFY(buffer.RigaGet(0, riga, t.source));
    QVERIFY(riga.CampoDatiGetString(15) != QLatin1String("first value"));
    QVERIFY(riga.CampoDatiGetString(14).isEmpty() && riga.CampoDatiGetString(15).isEmpty());
    QCOMPARE(riga.CampoDatiGetString(11), QStringLiteral("kept"));
}

void CopiaRigheBufferTest::onlyNamelessColumnOnEachSideTakesItsValue_data()
{
    // Nameless columns added to the source (fields 14, 15) and to the
    // destination (fields 24, 25); what destination field 24 then holds.
    QTest::addColumn<int>("inSource");
    QTest::addColumn<int>("inDestination");
    QTest::addColumn<QString>("carried");
    QTest::newRow("one on each side") << 1 << 1 << "first value";
    // Fields 14 and 15 both lack a name, so it is unclear which belongs in field 24, and nothing
    // is carried. The same holds when the destination has two.
    QTest::newRow("two in the source") << 2 << 1 << "";
    QTest::newRow("two in the destination") << 1 << 2 << "";
}

// A file of an old version may hold one column without XML name: pasted
// into its own table or one like it, its value is kept.
void CopiaRigheBufferTest::onlyNamelessColumnOnEachSideTakesItsValue()
{
    QFETCH(int, inSource);
    QFETCH(int, inDestination);
    QFETCH(QString, carried);
    Tables t;
    const auto addNameless = [](KDTabDati* table, int ncd) {
        TipoColonna nameless(QStringLiteral("Old"), ncd, TipoDefCampo(TVC_TESTO), 100);
        // Clears the XML name and leaves the header "Old", which must not be used for matching.
        nameless.SetNomeCampoXML(QString());
        table->AppendColonna(nameless);
    };
    for (int k = 0; k < inSource; ++k)
        addNameless(t.source, 14 + k);
    for (int k = 0; k < inDestination; ++k)
        addNameless(t.destination, 24 + k);
    QString first = QStringLiteral("first value");
    QString second = QStringLiteral("second value");
    QVERIFY(t.source->CampoDatiSet(0, 14, first));
    // Field 15 has a column only when two were added, so the second value is set only then.
    if (inSource > 1)
        QVERIFY(t.source->CampoDatiSet(0, 15, second));
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(t.source, 0, 0);
    TipoRiga riga;
    QVERIFY(buffer.RigaGet(0, riga, t.destination));
    QCOMPARE(riga.CampoDatiGetString(24), carried);
    // Holds for all three rows: field 25 either has no column or is one of two that cannot be told
    // apart.
    QCOMPARE(riga.CampoDatiGetString(25), QString());
    QCOMPARE(riga.CampoDatiGetString(21), QStringLiteral("kept"));
    // With two nameless columns in the source the way back is ambiguous as well; the previous test
    // covers that case.
    if (inSource == 1) {
        // Back into its own table, under its own field.
        QVERIFY(buffer.RigaGet(0, riga, t.source));
        QCOMPARE(riga.CampoDatiGetString(14), QStringLiteral("first value"));
    }
}

KIVARA_REGISTER_TEST(CopiaRigheBufferTest)
#include "tst_copiarighebuffer.moc"
