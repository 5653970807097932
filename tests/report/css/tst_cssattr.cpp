/*
 * Checks the catalogue of style attributes: the mapping between names and numeric ids, the
 * warnings for unknown ones, and the splitting of shorthand values into single attributes. The
 * table-driven tests take their rows from the matching _data slot, which Qt Test runs first.
 * Expansion results are turned into text by render(), so a row fixes the ids, the values and their
 * order at once. The ids are written as plain numbers, so renumbering an attribute breaks the rows
 * here.
 */
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"

#include <QTest>

using namespace Report;

class CssAttrTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAndIdsRoundTrip();
    void knownNames_data();
    void knownNames();
    void unknownNamesWarn_data();
    void unknownNamesWarn();
    void unknownIdsWarn();
    void shorthandIds();
    void expansion_data();
    void expansion();
    void millimetreShorthand();
};

namespace {

// "id=value" pieces joined by blanks.
QString render(const QList<CssAttribute>& attributes)
{
    // Neither sorted nor stripped of duplicates, so the order and repeated ids count in the
    // comparison.
    QStringList out;
    for (const CssAttribute& a : attributes)
        out << QString::number(a.id) + QLatin1Char('=') + a.value;
    return out.join(QLatin1Char(' '));
}

} // namespace

// Going from id to name and back also proves that names are unique: if two ids shared a name, one
// of them would not come back.
void CssAttrTest::namesAndIdsRoundTrip()
{
    for (int id = 1; id <= 77; ++id) {
        const QString& name = CssAttr::GetAttributeName(id);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(id)));
        QCOMPARE(CssAttr::GetAttributeId(name), id);
    }
}

void CssAttrTest::knownNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("member");

    QTest::newRow("font") << QStringLiteral("font") << 1 << CssAttr::font();
    QTest::newRow("font-size") << QStringLiteral("font-size") << 3 << CssAttr::font_size();
    QTest::newRow("margin-left") << QStringLiteral("margin-left") << 9 << CssAttr::margin_left();
    QTest::newRow("color") << QStringLiteral("color") << 21 << CssAttr::color();
    QTest::newRow("border-right-width")
        << QStringLiteral("border-right-width") << 42 << CssAttr::border_right_width();
    // The accessor has another name because float is a C++ keyword; the attribute name itself
    // stays "float".
    QTest::newRow("float") << QStringLiteral("float") << 46 << CssAttr::posfloat();
    QTest::newRow("width") << QStringLiteral("width") << 47 << CssAttr::width();
    QTest::newRow("size") << QStringLiteral("size") << 62 << CssAttr::page_size();
    QTest::newRow("clear-content")
        << QStringLiteral("clear-content") << 66 << CssAttr::clear_content();
    QTest::newRow("position") << QStringLiteral("position") << 69 << CssAttr::position();
    QTest::newRow("fill-empty-area")
        << QStringLiteral("fill-empty-area") << 77 << CssAttr::fill_empty_area();
}

// Ties three things together: the name looked up, the fixed id and the string returned by the
// accessor of that attribute.
void CssAttrTest::knownNames()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(QString, member);
    QCOMPARE(CssAttr::GetAttributeId(name), id);
    QCOMPARE(member, name);
    QCOMPARE(CssAttr::GetAttributeName(id), name);
}

void CssAttrTest::unknownNamesWarn_data()
{
    QTest::addColumn<QString>("name");
    // Lookup is exact: a capital letter, a leading blank or the accessor's spelling is enough to
    // miss.
    QTest::newRow("capitalised") << QStringLiteral("Color");
    QTest::newRow("not in the catalogue") << QStringLiteral("text-wrap");
    QTest::newRow("padded") << QStringLiteral(" color");
    QTest::newRow("member spelling") << QStringLiteral("posfloat");
    QTest::newRow("empty") << QString();
}

void CssAttrTest::unknownNamesWarn()
{
    QFETCH(QString, name);
    // Has to come before the call. Qt Test also fails the test if the announced message does not
    // appear, so this checks the warning itself, letter for letter.
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QStringLiteral("Report style: unknow attribute name: ") + name));
    QCOMPARE(CssAttr::GetAttributeId(name), 0);
}

void CssAttrTest::unknownIdsWarn()
{
    // The valid ids run from 1 to 77, so 0 and 78 are the nearest misses on either side.
    for (int id : { 0, 78, -1 }) {
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(
                QStringLiteral("Report style: unknow attribute id: ") + QString::number(id)));
        const QString& name = CssAttr::GetAttributeName(id);
        QVERIFY(name.isNull());
        // Compares addresses: the result has to be the shared unknown-name object and not merely
        // another null string.
        QCOMPARE(&name, &CssAttr::unknow());
    }
}

void CssAttrTest::shorthandIds()
{
    const QList<int> shorthands { 1, 6, 11, 23, 24, 25, 26, 27, 31, 35, 39 };
    // Runs past both ends of the valid range, so ids without an attribute must answer false as
    // well.
    for (int id = -1; id <= 79; ++id)
        QCOMPARE(CssAttr::IsShorthandAttribute(id), shorthands.contains(id));
}

void CssAttrTest::expansion_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* name, int id, const char* value, const char* expected) {
        QTest::newRow(name) << id << QString::fromUtf8(value) << QString::fromUtf8(expected);
    };
    // The ids come out as top 7, right 10, bottom 8, left 9. One value fills all four; with two,
    // the first goes to top and bottom; with three, left repeats right.
    row("margin one", 6, "1mm", "7=1mm 10=1mm 8=1mm 9=1mm");
    row("margin two", 6, "1mm 2mm", "7=1mm 10=2mm 8=1mm 9=2mm");
    row("margin three", 6, "1 2 3", "7=1 10=2 8=3 9=2");
    row("margin four", 6, "1 2 3 4", "7=1 10=2 8=3 9=4");
    // More than four values make the whole shorthand void; the first four are not used.
    row("margin five", 6, "1 2 3 4 5", "");
    row("margin empty", 6, "", "");
    row("margin blanks only", 6, "   ", "");
    row("margin doubled blanks", 6, " 1  2 ", "7=1 10=2 8=1 9=2");
    row("margin tab is no separator", 6, "1\t2", "7=1\t2 10=1\t2 8=1\t2 9=1\t2");
    row("padding of cells", 11, "0.25em 0.2em 0.05em 0.2em",
        "12=0.25em 15=0.2em 13=0.05em 14=0.2em");
    row("border-style", 24, "solid dotted", "28=solid 40=dotted 32=solid 36=dotted");
    row("border-color", 25, "red", "29=red 41=red 33=red 37=red");
    row("border-width", 26, "1 2 3 4", "30=1 42=2 34=3 38=4");
    // The sides follow as left, top, right, bottom, and within a side the words keep their written
    // order, here width, style, colour.
    row("border", 23, "1px solid black",
        "38=1px 36=solid 37=black 30=1px 28=solid 29=black 42=1px 40=solid 41=black "
        "34=1px 32=solid 33=black");
    row("border-top none", 27, "none", "28=none");
    // A word that is not recognised is dropped by itself; the others still count.
    row("border-right drops hidden", 39, "1pt hidden red", "42=1pt 41=red");
    row("border drops hidden", 23, "hidden", "");
    row("border-top thin red", 27, "thin red", "30=thin 29=red");
    row("border-top hex colour", 27, "#DDDDDD double", "29=#DDDDDD 28=double");
    row("border-top transparent", 27, "transparent", "29=transparent");
    row("border-bottom drops unknown", 31, "wavy 2pt", "34=2pt");
    row("border-left", 35, "dashed", "36=dashed");
    row("border-right", 39, "thick", "42=thick");
    // Words are sorted by what they look like, and one that is no weight, style or size becomes a
    // family.
    row("font", 1, "bold italic 12pt Arial", "5=bold 4=italic 3=12pt 2=Arial");
    row("font normal twice", 1, "normal normal", "5=normal 5=normal");
    // The words of a family name are not joined: id 2 appears three times.
    row("font family of three words", 1, "10pt Times New Roman", "3=10pt 2=Times 2=New 2=Roman");
    row("font keyword size", 1, "large serif", "3=large 2=serif");
    row("font zero size is a family", 1, "0 x", "2=0 2=x");
    row("font beyond Latin-1", 1, "12pt 宋体", "3=12pt 2=宋体");
    // An id that is no shorthand passes its value on untouched, blanks included. An empty value
    // still gives an entry, whereas an empty margin gives none.
    row("single attribute unchanged", 21, " red  ", "21= red  ");
    row("single empty", 47, "", "47=");
}

void CssAttrTest::expansion()
{
    QFETCH(int, id);
    QFETCH(QString, value);
    QTEST(render(CssAttr::GetSingleAttributes(id, value)), "expected");
}

void CssAttrTest::millimetreShorthand()
{
    QCOMPARE(
        CssAttr::BuildShorthandAttributeMM(20, 10, 20, 10), QStringLiteral("20mm 10mm 20mm 10mm"));
    // Fractions keep six significant digits: 1.0 / 3 becomes 0.333333.
    QCOMPARE(CssAttr::BuildShorthandAttributeMM(7.5, 1.0 / 3, 20.0, 0.0),
        QStringLiteral("7.5mm 0.333333mm 20mm 0mm"));
    // Whole-number arguments are written out in full; the same 1234567 passed as a double in the
    // next check turns into 1.23457e+06.
    QCOMPARE(CssAttr::BuildShorthandAttributeMM(-1, 0, 1234567, 2),
        QStringLiteral("-1mm 0mm 1234567mm 2mm"));
    QCOMPARE(CssAttr::BuildShorthandAttributeMM(1234567.0, 0.0001, 0.0, 0.0),
        QStringLiteral("1.23457e+06mm 0.0001mm 0mm 0mm"));
    // Read back as a margin: top, right, bottom, left.
    QCOMPARE(render(CssAttr::GetSingleAttributes(
                 CssAttr::AttrMargin, CssAttr::BuildShorthandAttributeMM(1, 2, 3, 4))),
        QStringLiteral("7=1mm 10=2mm 8=3mm 9=4mm"));
}

KIVARA_REGISTER_TEST(CssAttrTest)
#include "tst_cssattr.moc"
