/*
 * Builds columns and compares them with expected values, from two directions: style flags applied
 * to a hand-made column, and whole columns created from the base, data and statistics catalogues.
 * The flag tests flatten a column into one text, so a row shows in a single comparison what a flag
 * changed and what it left alone. The catalogue tests pass a document object made from options,
 * because decimals and round type come from there before catalogue flags and extra flags are
 * applied. The last tests cover ids the catalogues do not know and the adding of several columns
 * to a table.
 */
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/document/statisticscolumns.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/datacolumns.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"

#include <QTest>

namespace {

// Document options with the two values that column creation takes over. The round type is a plain
// int, so tests can pass either a number or a CArrotonda constant.
OpzioniCreaCartella opzioni(int decimali, int tipoArrotondamento)
{
    OpzioniCreaCartella o;
    // The C locale keeps texts and number forms independent of the machine the test runs on.
    o.lingua = QLocale::c();
    o.decimaliImporto = decimali;
    o.tipoArrotondamento = tipoArrotondamento;
    return o;
}

// The members the style flags touch, as one text.
QString styleState(const TipoColonna& c)
{
    // The bools go through the int overload of arg(), so they print as 0 or 1. Each arg() fills
    // the lowest marker still open; the format comes last, so a percent sign inside it could not
    // be taken for another marker.
    const TipoDefCampo& def = c.GetDefCampo();
    return QStringLiteral("sys=%1 sysprot=%2 userprot=%3 vis=%4 dec=%5 wrap=%6 len=%7 align=%8 "
                          "upper=%9 fmt=%10")
        .arg(c.IsDiSistema())
        .arg(c.IsDiSistemaProtetto())
        .arg(c.IsUserProtetto())
        .arg(c.IsVisible())
        .arg(def.arrotonda.decimals())
        .arg(c.IsWordWrap())
        .arg(def.lunMax)
        .arg(c.GetAllineamento())
        .arg(def.maiuscolo)
        .arg(c.GetFormato());
}

} // namespace

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row
// found there. The other slots run once.
class ColumnDefTest : public QObject
{
    Q_OBJECT

private slots:
    void styles_data();
    void styles();
    void catalogueColumns_data();
    void catalogueColumns();
    void createOptions();
    void amountRounding();
    void unknownIdsGiveDefaultColumns();
    void addColonne();
};

// The row "none" is the baseline. What a flag does is the difference between its row and that one,
// so a change to the starting column in styles() changes the expected text of these rows too.
void ColumnDefTest::styles_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("state");
    // Start: system column, visible, 2 decimals, Text 1024, left, no format.
    QTest::newRow("none") << 0
                          << "sys=1 sysprot=0 userprot=0 vis=1 dec=2 wrap=0 len=1024 align=0 "
                             "upper=0 fmt=";
    // 0x5 is 0x1 with 0x4. The rows below show the parts: 0x4 adds protection to whichever of 0x1
    // (system) or 0x2 (user) comes with it.
    QTest::newRow("system protected") << 0x5
                                      << "sys=1 sysprot=1 userprot=0 vis=1 dec=2 wrap=0 len=1024 "
                                         "align=0 upper=0 fmt=";
    QTest::newRow("user protected") << 0x6
                                    << "sys=0 sysprot=0 userprot=1 vis=1 dec=2 wrap=0 len=1024 "
                                       "align=0 upper=0 fmt=";
    // 0x7 sets 0x1, 0x2 and 0x4 together and gives the same state as 0x6, so the user flag beats
    // the system flag.
    QTest::newRow("system and user act as user")
        << 0x7 << "sys=0 sysprot=0 userprot=1 vis=1 dec=2 wrap=0 len=1024 align=0 upper=0 fmt=";
    // Without 0x1 or 0x2 there is no kind of column to protect, so the state equals the baseline.
    QTest::newRow("protection alone does nothing")
        << 0x4 << "sys=1 sysprot=0 userprot=0 vis=1 dec=2 wrap=0 len=1024 align=0 upper=0 fmt=";
    QTest::newRow("hidden") << 0x20
                            << "sys=1 sysprot=0 userprot=0 vis=0 dec=2 wrap=0 len=1024 align=0 "
                               "upper=0 fmt=";
    // 0x30 is 0x10 with 0x20. As 0x20 alone hides the column, the vis=1 here comes from 0x10
    // taking precedence.
    QTest::newRow("visible wins over hidden")
        << 0x30 << "sys=1 sysprot=0 userprot=0 vis=1 dec=2 wrap=0 len=1024 align=0 upper=0 fmt=";
    // 0x500 holds two decimals flags, 0x100 and 0x400. Just one of them counts: the result is 0
    // decimals, not a mix of the two.
    QTest::newRow("first decimals flag wins")
        << 0x500 << "sys=1 sysprot=0 userprot=0 vis=1 dec=0 wrap=0 len=1024 align=0 upper=0 fmt=";
    QTest::newRow("12 decimals")
        << 0x2000 << "sys=1 sysprot=0 userprot=0 vis=1 dec=12 wrap=0 len=1024 align=0 upper=0 fmt=";
    // 0x3000 is 0x1000 with 0x2000. 0x2000 alone gives 12 decimals in the row above, so the lower
    // bit decides.
    QTest::newRow("4 decimals over 12")
        << 0x3000 << "sys=1 sysprot=0 userprot=0 vis=1 dec=4 wrap=0 len=1024 align=0 upper=0 fmt=";
    // Four independent flags at once, to show that they do not disturb each other. A length of 0
    // means no limit; it replaces the 1024 of the starting column.
    QTest::newRow("wrap, no limit, upper, format")
        << (0x8000 | 0x10000 | 0x100000 | 0x1000000)
        << "sys=1 sysprot=0 userprot=0 vis=1 dec=2 wrap=1 len=0 align=0 upper=1 fmt=0.00";
    QTest::newRow("centre") << 0x20000
                            << "sys=1 sysprot=0 userprot=0 vis=1 dec=2 wrap=0 len=1024 align=2 "
                               "upper=0 fmt=";
    // 0x60000 is centre (0x20000) with right (0x40000). Together with the next row, which adds
    // 0x80000, this fixes the precedence as left, centre, right.
    QTest::newRow("centre wins over right")
        << 0x60000 << "sys=1 sysprot=0 userprot=0 vis=1 dec=2 wrap=0 len=1024 align=2 upper=0 fmt=";
    QTest::newRow("left wins over both")
        << 0xE0000 << "sys=1 sysprot=0 userprot=0 vis=1 dec=2 wrap=0 len=1024 align=0 upper=0 fmt=";
    QTest::newRow("right") << 0x40000
                           << "sys=1 sysprot=0 userprot=0 vis=1 dec=2 wrap=0 len=1024 align=1 "
                              "upper=0 fmt=";
}

// The column starts as a system column with 2 decimals, values that a flag has to change actively.
// That way "sys=0" proves that a user flag cleared the mark, and "dec=2" proves that no flag
// touched the rounding.
void ColumnDefTest::styles()
{
    QFETCH(int, flags);
    TipoColonna c(QStringLiteral("Col"), 10, TipoDefCampo(TVC_TESTO), 0);
    c.SetDiSistema(true);
    c.DefCampo().arrotonda.setDecimals(2);
    // The flags travel through the test table as int, a type QTest can store without registration,
    // and become ColumnStyles only here.
    ColumnDef::SetStiliColonna(c, ColumnDef::ColumnStyles(flags));
    QTEST(styleState(c), "state");
}

void ColumnDefTest::catalogueColumns_data()
{
    // Selects the factory in catalogueColumns(): 0 is BaseColumns, 1 is DataColumns, and 2 ends in
    // the default case, StatisticsColumns.
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("xmlName");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("description");
    // The type is expected as a bare number, so reordering the enum behind it makes these rows
    // fail.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("lunMax");
    QTest::addColumn<int>("alignment");
    QTest::newRow("index") << 0 << 1 << "Index"
                           << "Index"
                           << "" << 0 << 100 << false << 1024 << 0;
    QTest::newRow("row id") << 0 << 100 << "RowId"
                            << "Id"
                            << "Row Id" << 0 << 250 << true << 1024 << 2;
    QTest::newRow("notes without limit") << 0 << 103 << "Notes"
                                         << "Notes"
                                         << "Notes" << 0 << 600 << true << 0 << 0;
    QTest::newRow("links without limit")
        << 0 << 104 << "Links"
        << "Links"
        << "Links to external documents" << 0 << 600 << true << 0 << 0;
    QTest::newRow("attachments") << 0 << 105 << "Attachments"
                                 << "Attachments"
                                 << "Attachments" << 24 << 600 << true << 0 << 0;
    QTest::newRow("uid width by type") << 0 << 141 << "RowUid"
                                       << "Uid"
                                       << "Row unique identifier" << 5 << 100 << true << 5 << 2;
    QTest::newRow("archived date hidden") << 0 << 200 << "ArchivedDate"
                                          << "Arch.Date"
                                          << "Archived date" << 3 << 200 << false << 256 << 1;
    // The XML name "Value" also belongs to id 1005 of the statistics catalogue, with width 900
    // instead of 600. A name is therefore not enough to identify a column across catalogues.
    QTest::newRow("syskey value") << 0 << 32020 << "Value"
                                  << "Value"
                                  << "" << 0 << 600 << true << 1024 << 0;
    QTest::newRow("simple text") << 1 << 510 << "SimpleText"
                                 << "Simple Text"
                                 << "" << 0 << 400 << true << 1024 << 2;
    QTest::newRow("formatted text") << 1 << 511 << "FormattedText"
                                    << "Formatted Text"
                                    << "" << 22 << 400 << true << 0 << 2;
    QTest::newRow("statistics value") << 2 << 1005 << "Value"
                                      << "Value"
                                      << "" << 0 << 900 << true << 1024 << 0;
    QTest::newRow("statistics value xml") << 2 << 1006 << "ValueXml"
                                          << "Value Xml"
                                          << "" << 0 << 400 << false << 1024 << 0;
}

// No extra flags, width 0 and an empty header pattern are passed, so what comes back is the
// catalogue's own definition.
void ColumnDefTest::catalogueColumns()
{
    QFETCH(int, catalogue);
    QFETCH(int, id);
    const DatiBaseCartella dati(opzioni(2, 3));
    TipoColonna c(true);
    switch (catalogue) {
    case 0:
        c = BaseColumns::CreateColonna(BaseColumns::TextId(id), dati, {}, 0, QString());
        break;
    case 1:
        c = DataColumns::CreateColonna(DataColumns::TextId(id), dati, {}, 0, QString());
        break;
    default:
        c = StatisticsColumns::CreateColonna(StatisticsColumns::TextId(id), dati, {}, 0, QString());
        break;
    }
    // The field number of a created column is its catalogue id.
    QCOMPARE(c.GetNrCampoDati(), id);
    QTEST(c.GetNomeCampoXML(), "xmlName");
    QTEST(c.GetIntestazione1(), "header");
    QTEST(c.GetDescrizione(), "description");
    // QTEST reads the stored element with the type of the actual value. The test column was
    // declared int, so the enum has to be cast for the two to match.
    QTEST(int(c.GetDefCampo().tipo), "tipo");
    QTEST(c.GetLargUnit(), "width");
    QTEST(c.IsVisible(), "visible");
    QTEST(c.GetDefCampo().lunMax, "lunMax");
    QTEST(c.GetAllineamento(), "alignment");
    QVERIFY(c.IsValid());
}

// Takes the optional arguments of CreateColonna one at a time: flags, header pattern, width, and
// the form that gives the column another field number.
void ColumnDefTest::createOptions()
{
    const DatiBaseCartella dati(opzioni(2, 3));
    const TipoColonna system
        = BaseColumns::CreateColonna(BaseColumns::CD_BASE_DESCRIPTION, dati, {}, 0, QString());
    QVERIFY(system.IsDiSistema());
    // UserColumn as an extra flag overrides the system mark that the same id gets without it, as
    // the check just above shows.
    const TipoColonna user = BaseColumns::CreateColonna(
        BaseColumns::CD_BASE_DESCRIPTION, dati, ColumnDef::UserColumn, 0, QString());
    QVERIFY(!user.IsDiSistema());
    QVERIFY(!user.IsDiSistemaProtetto());

    // The pattern wraps the catalogue header: "Description" put in place of %1 gives "Description
    // (previous)". The field name does not take part, so code that finds the column by name still
    // does.
    const TipoColonna patterned = BaseColumns::CreateColonna(
        BaseColumns::CD_BASE_DESCRIPTION, dati, {}, 0, QStringLiteral("%1 (previous)"));
    QCOMPARE(patterned.GetIntestazione1(), QStringLiteral("Description (previous)"));
    QCOMPARE(patterned.GetNomeCampo(), QStringLiteral("Description"));

    const TipoColonna wide
        = BaseColumns::CreateColonna(BaseColumns::CD_BASE_DESCRIPTION, dati, {}, 77, QString());
    QCOMPARE(wide.GetLargUnit(), 77);
    // A width of zero or less falls back to the catalogue's width; -5 gives 600, while the 77
    // above was taken as it is.
    const TipoColonna byCatalogue
        = BaseColumns::CreateColonna(BaseColumns::CD_BASE_DESCRIPTION, dati, {}, -5, QString());
    QCOMPARE(byCatalogue.GetLargUnit(), 600);

    // The extra flags are applied after the catalogue's.
    const TipoColonna shown = BaseColumns::CreateColonna(
        BaseColumns::CD_BASE_INDEX, dati, ColumnDef::Visible, 0, QString());
    QVERIFY(shown.IsVisible());
    // Adding Visible changes just the visibility. The index column is hidden in the catalogue, and
    // the protection it has there must survive the extra flag.
    QVERIFY(shown.IsDiSistemaProtetto());

    // Here the first number becomes the field number, and the rest of the definition still comes
    // from the catalogue id: XML name "Notes" and no length limit, as for id 103.
    const TipoColonna moved = BaseColumns::CreateColonna(5000, BaseColumns::CD_BASE_NOTES, dati);
    QCOMPARE(moved.GetNrCampoDati(), 5000);
    QCOMPARE(moved.GetNomeCampoXML(), QStringLiteral("Notes"));
    QCOMPARE(moved.GetDefCampo().lunMax, 0);
}

// Decimals have three sources, in rising priority: the document, the catalogue's flags, the
// caller's extra flags. The round type comes from the document in each case checked.
void ColumnDefTest::amountRounding()
{
    const DatiBaseCartella dati(opzioni(2, CArrotonda::ARROT_HALF_EVEN));
    // One definition object serves two documents below. Create() reads the options of the document
    // it is given, so nothing from the first call may stick to the second.
    BaseColumns def(BaseColumns::CD_SYSTEM_SEQUENCE, -1);
    const TipoColonna sequence = def.Create(dati, {}, 0, QString());
    QCOMPARE(int(sequence.GetDefCampo().tipo), 1);
    // The decimals flag wins; the document's round type stays.
    QCOMPARE(sequence.GetDefCampo().arrotonda.decimals(), 0);
    QCOMPARE(sequence.GetDefCampo().arrotonda.roundType(), int(CArrotonda::ARROT_HALF_EVEN));
    QCOMPARE(sequence.GetAllineamento(), 2);

    const DatiBaseCartella three(opzioni(3, CArrotonda::ARROT_HALF_UP));
    // The document says 3 decimals and the catalogue flag of this column says 0, yet the extra
    // flag is applied last and gives 4.
    const TipoColonna threeDecimals = def.Create(three, ColumnDef::Decimals4, 0, QString());
    QCOMPARE(threeDecimals.GetDefCampo().arrotonda.decimals(), 4);

    // The column rounds values it checks with that rule.
    TipoColonna number = BaseColumns::CreateColonna(
        BaseColumns::CD_SYSTEM_SEQUENCE, dati, ColumnDef::ColumnStyles(), 0, QString());
    // TestaValore rewrites the text it is given, hence a variable instead of a literal. With 0
    // decimals 1.5 lies halfway between 1 and 2, and the even neighbour is 2. The return value 0
    // means accepted.
    QString value = QStringLiteral("1.5");
    QCOMPARE(int(number.GetDefCampo().TestaValore(value)), 0);
    QCOMPARE(value, QStringLiteral("2"));
}

// For an id outside the catalogue the caller's arguments are dropped as well: Hidden, width 55 and
// the header pattern leave no trace. The result still counts as valid, so callers have to
// recognise it by field number 0.
void ColumnDefTest::unknownIdsGiveDefaultColumns()
{
    const DatiBaseCartella dati(opzioni(2, 3));
    const TipoColonna unknown = StatisticsColumns::CreateColonna(
        StatisticsColumns::TextId(1007), dati, ColumnDef::Hidden, 55, QStringLiteral("%1 x"));
    QVERIFY(unknown.IsValid());
    QCOMPARE(unknown.GetNrCampoDati(), 0);
    QVERIFY(unknown.IsVisible());
    QVERIFY(unknown.GetNomeCampo().isEmpty());
    QCOMPARE(unknown.GetLargUnit(), 0);
    // The new field number 5000 is not applied either when the catalogue id is unknown.
    const TipoColonna moved = BaseColumns::CreateColonna(5000, BaseColumns::TextId(3), dati);
    QCOMPARE(moved.GetNrCampoDati(), 0);
}

void ColumnDefTest::addColonne()
{
    // The document is declared first because the table keeps a pointer to it: locals are destroyed
    // in reverse order, so the table goes before the document.
    KivCartella cartella(opzioni(2, 3));
    KDTabDati tabella(&cartella, 103);
    // The row id is listed twice. A column already in the table is not added again, so two columns
    // remain, in the order of their first mention.
    BaseColumns::AddColonne(&tabella,
        { BaseColumns::CD_BASE_ROW_ID, BaseColumns::CD_BASE_TYPE, BaseColumns::CD_BASE_ROW_ID });
    const ColonneVisteContainer& viste = tabella.GetVisteList();
    // The columns land in view 1, which the new table already has; no second view is made for
    // them.
    QCOMPARE(viste.CountViste(), 1);
    QCOMPARE(viste.GetNrVista(0), 1);
    const ColonnaList vista = viste.GetVista(1);
    QCOMPARE(vista.length(), 2);
    QCOMPARE(vista.GetColonnaAtPosition(0).GetNrCampoDati(), 100);
    QCOMPARE(vista.GetColonnaAtPosition(1).GetNrCampoDati(), 101);
    QVERIFY(tabella.ExistColonna(101));
    // Asking for a missing column gives an invalid column object, not an error.
    QVERIFY(!tabella.GetColonna(102).IsValid());
    // A null table must be tolerated; the test passes if this call returns.
    BaseColumns::AddColonne(nullptr, { BaseColumns::CD_BASE_ROW_ID });
}

KIVARA_REGISTER_TEST(ColumnDefTest)

#include "tst_columndef.moc"
