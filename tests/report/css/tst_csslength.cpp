/*
 * Checks the numeric CSS values: lengths, font sizes, border widths, angles and colours. The three
 * length-like classes go through kind(), which reduces their queries to one word and so also
 * checks that exactly one of them holds. Expected lengths are in points, percentages are fractions
 * and angles are radians. Some slots parse a second text into a used object, because flags or
 * numbers left from the first would not show on a fresh one.
 */
#include "devtools/testregistry.h"
#include "report/css/cssangle.h"
#include "report/css/cssborderwidth.h"
#include "report/css/csscolor.h"
#include "report/css/cssfontsize.h"
#include "report/css/csslength.h"

#include <QTest>

using namespace Report;

class CssLengthTest : public QObject
{
    Q_OBJECT

private slots:
    void lengths_data();
    void lengths();
    void toAbsolute_data();
    void toAbsolute();
    void fontSizes_data();
    void fontSizes();
    void borderWidths_data();
    void borderWidths();
    void angles_data();
    void angles();
    void colors_data();
    void colors();
    void colorDefaults();
};

namespace {

// "absolute", "percentage", "font", "auto" for a valid length, "invalid" else.
// A font size counts a percentage as relative to the font as well.
QString kind(const CssLength& length, bool fontSize = false)
{
    // Counts how many queries hold. For the font size "120%" both Percentage() and
    // RelativeToFont() are true; the exclusion brings the sum to 1, where it would otherwise be 2
    // and read as ambiguous.
    const int kinds = int(length.Absolute()) + int(length.Percentage())
        + int(length.RelativeToFont() && !(fontSize && length.Percentage())) + int(length.Auto());
    // An invalid length should answer no query. If one still does, the longer text comes back,
    // which matches no row unless the caller maps it, as fontSizes() does.
    if (!length.Valid())
        return kinds == 0 ? QStringLiteral("invalid") : QStringLiteral("invalid but answers");
    // Also catches a valid length for which no query holds, since the sum is then 0.
    if (kinds != 1)
        return QStringLiteral("ambiguous");
    if (length.Absolute())
        return QStringLiteral("absolute");
    // Has to come before the font check, because a font-size percentage answers both.
    if (length.Percentage())
        return QStringLiteral("percentage");
    if (length.RelativeToFont())
        return QStringLiteral("font");
    // Exactly one query holds at this point and three are ruled out, so it must be Auto().
    return QStringLiteral("auto");
}

// Shared by the length, font-size and border-width tables. Further columns have to be added after
// this call, as rows stream their values in column order.
void addValueColumns()
{
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
}

// Fills exactly the four shared columns with absent set to false. Rows for a null text are
// therefore written out by hand, and the font-size table with its fifth column has its own helper.
void row(const char* name, const QString& text, const char* kind, double value)
{
    QTest::newRow(name) << false << text << QString::fromLatin1(kind) << value;
}

} // namespace

void CssLengthTest::lengths_data()
{
    addValueColumns();
    QTest::newRow("absent") << true << QString() << QStringLiteral("invalid") << 0.0;
    row("empty", QString(QLatin1String("")), "invalid", 0);
    row("letter", QStringLiteral("a"), "invalid", 0);
    row("auto", QStringLiteral("auto"), "auto", 0);
    // Inheritance reads as a valid absolute length of 0, so Inherited() must be asked before the
    // value is used.
    row("inherit", QStringLiteral("inherit"), "absolute", 0);
    row("plain number", QStringLiteral("50"), "absolute", 50);
    // A blank between number and unit is skipped.
    row("em with blank", QStringLiteral("0.5 em"), "font", 0.5);
    // Percentages are stored as fractions: 20 / 100 = 0.2.
    row("percentage", QStringLiteral("20%"), "percentage", 0.2);
    // One inch is 25.4 mm or 72 points, so 12.5 * 72 / 25.4 = 35.433 points.
    row("millimetres", QStringLiteral("12.50mm"), "absolute", 35.43307086614173);
    row("ten millimetres", QStringLiteral("10mm"), "absolute", 28.34645669291339);
    row("one centimetre", QStringLiteral("1cm"), "absolute", 28.34645669291339);
    row("one inch", QStringLiteral("1in"), "absolute", 72);
    row("25.4 millimetres", QStringLiteral("25.4mm"), "absolute", 72);
    // Neither a point nor a plus sign may start a number, whereas a minus may, as the row
    // "negative" shows.
    row("leading point", QStringLiteral(".5cm"), "invalid", 0);
    row("leading plus", QStringLiteral("+3pt"), "invalid", 0);
    row("negative", QStringLiteral("-3.5pt"), "absolute", -3.5);
    row("leading blanks", QStringLiteral("   7"), "absolute", 7);
    // A pixel counts as one point; no scaling takes place.
    row("px", QStringLiteral("5px"), "absolute", 5);
    row("pt", QStringLiteral("5pt"), "absolute", 5);
    // An unknown unit does not invalidate the length; the number is kept as points.
    row("unknown unit after blank", QStringLiteral("5 q"), "absolute", 5);
    row("ex is em", QStringLiteral("5ex"), "font", 5);
    // The "e" is taken as the font-relative unit and not as the start of an exponent.
    row("lone e is em", QStringLiteral("5e"), "font", 5);
    // Units are case-sensitive. Read as millimetres this would be about 14.17 points; instead the
    // unit is unknown and 5 remains.
    row("upper-case unit is points", QStringLiteral("5MM"), "absolute", 5);
    // The first letter of the unit is the Cyrillic one that looks like "c". It must not match
    // "cm", which would give about 141.7.
    row("unit beyond Latin-1", QStringLiteral("5\u0441m"), "absolute", 5);
    // Digits are recognised by their Unicode digit value: U+0664 is 4 and U+0662 is 2, giving 42.
    row("Arabic-Indic digits", QStringLiteral("\u0664\u0662"), "absolute", 42);
    // A number of 400 nines exceeds the range of a double, about 1.8e308. The result is invalid
    // with value 0, not infinity.
    row("hundreds of digits", QString(400, QLatin1Char('9')) + QStringLiteral("mm"), "invalid", 0);
    // Many digits after the point are harmless: they only add precision, and the value rounds to
    // the nearest double.
    row("long fraction", QStringLiteral("1.") + QString(400, QLatin1Char('5')), "absolute",
        1.5555555555555556);
    // The number alone, about 1e307, still fits a double; times 72 it does not. The range check
    // therefore has to cover the result after unit conversion.
    row("overflow by unit", QString(307, QLatin1Char('9')) + QStringLiteral("in"), "invalid", 0);
    row("tab is no blank", QStringLiteral("\t5"), "invalid", 0);
}

void CssLengthTest::lengths()
{
    QFETCH(bool, absent);
    QFETCH(QString, text);
    QFETCH(double, value);
    const CssLength length(absent ? nullptr : &text);
    // The column is compared through QTEST because a QFETCH would declare a local named kind and
    // hide the function called here.
    QTEST(kind(length), "kind");
    // QCOMPARE on doubles allows a tiny relative difference, which shrinks to nothing at zero, so
    // rows expecting 0 need exactly 0.
    QCOMPARE(length.Value(), value);
    QCOMPARE(length.Inherited(), text == QLatin1String("inherit"));
    // Parsing again gives the same value as a fresh object.
    CssLength reused(QStringLiteral("75%"));
    // The object held a valid percentage of 0.75 before, so a flag or number that Parse() fails to
    // clear shows up here, also for a null text.
    reused.Parse(absent ? nullptr : &text);
    QCOMPARE(kind(reused), kind(length));
    QCOMPARE(reused.Value(), value);
}

void CssLengthTest::toAbsolute_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("kind");

    // The reference length passed by toAbsolute() is 200, so 0.2 * 200 = 40.
    QTest::newRow("percentage") << QStringLiteral("20%") << 40.0 << QStringLiteral("absolute");
    QTest::newRow("em") << QStringLiteral("1.5em") << 300.0 << QStringLiteral("absolute");
    // There is no number to scale, so auto stays auto and does not become an absolute 0.
    QTest::newRow("auto") << QStringLiteral("auto") << 0.0 << QStringLiteral("auto");
    QTest::newRow("absolute") << QStringLiteral("50") << 50.0 << QStringLiteral("absolute");
    QTest::newRow("invalid") << QStringLiteral("x%") << 0.0 << QStringLiteral("invalid");
}

void CssLengthTest::toAbsolute()
{
    QFETCH(QString, text);
    CssLength length(text);
    // Converts the object in place. The kind is checked too, because a value still marked as a
    // percentage would be scaled again by a later call.
    length.ToAbsolute(200);
    QTEST(length.Value(), "value");
    QTEST(kind(length), "kind");
}

void CssLengthTest::fontSizes_data()
{
    addValueColumns();
    QTest::addColumn<bool>("relative");
    const auto size = [](const char* name, const QString& text, const char* kind, double value,
                          bool relative) {
        QTest::newRow(name) << false << text << QString::fromLatin1(kind) << value << relative;
    };
    QTest::newRow("absent") << true << QString() << QStringLiteral("invalid") << 0.0 << false;
    // The size keywords map to fixed points, from 5 to 17 in steps of 2, independent of any parent
    // font.
    size("xx-small", QStringLiteral("xx-small"), "absolute", 5, false);
    size("x-small", QStringLiteral("x-small"), "absolute", 7, false);
    size("small", QStringLiteral("small"), "absolute", 9, false);
    size("medium", QStringLiteral("medium"), "absolute", 11, false);
    size("large", QStringLiteral("large"), "absolute", 13, false);
    size("x-large", QStringLiteral("x-large"), "absolute", 15, false);
    size("xx-large", QStringLiteral("xx-large"), "absolute", 17, false);
    // This is 0.85 rounded to a float and widened to double. Plain 0.85 differs by about 2e-8,
    // more than QCOMPARE accepts; the same goes for 1.2 in the next row.
    size("smaller", QStringLiteral("smaller"), "font", 0.8500000238418579, true);
    size("larger", QStringLiteral("larger"), "font", 1.2000000476837158, true);
    size("percentage", QStringLiteral("120%"), "percentage", 1.2, true);
    size("em", QStringLiteral("2em"), "font", 2, true);
    size("points", QStringLiteral("12pt"), "absolute", 12, false);
    // Valid as a length but not as a font size.
    size("auto", QStringLiteral("auto"), "invalid", 0, false);
    // A font size must be greater than zero. For -4 below, the number is still readable although
    // the object is invalid.
    size("zero", QStringLiteral("0"), "invalid", 0, false);
    size("negative", QStringLiteral("-4"), "invalid", -4, false);
    // Not valid, yet still relative: the cascade multiplies it in.
    size("negative percentage", QStringLiteral("-20%"), "invalid", -0.2, true);
    // Exempt from the rule against zero: the value is 0, yet the size is valid because it is
    // inherited.
    size("inherit", QStringLiteral("inherit"), "absolute", 0, false);
    size("upper-case keyword", QStringLiteral("Medium"), "invalid", 0, false);
}

void CssLengthTest::fontSizes()
{
    QFETCH(bool, absent);
    QFETCH(QString, text);
    const CssFontSize size(absent ? nullptr : &text);
    // A negative percentage is invalid but still relative to the font, so kind() reports "invalid
    // but answers". The replacement accepts that here, while the relative column still checks the
    // remaining answer.
    QTEST(kind(size, true).replace(QLatin1String("invalid but answers"), QLatin1String("invalid")),
        "kind");
    QTEST(size.Value(), "value");
    QTEST(size.RelativeToFont(), "relative");
    QCOMPARE(size.Inherited(), text == QLatin1String("inherit"));
}

void CssLengthTest::borderWidths_data()
{
    addValueColumns();
    QTest::newRow("absent") << true << QString() << QStringLiteral("invalid") << 0.0;
    row("thin", QStringLiteral("thin"), "absolute", 0.25);
    // The same word means 11 points as a font size, so the keyword tables of the two classes must
    // stay apart.
    row("medium", QStringLiteral("medium"), "absolute", 0.5);
    row("thick", QStringLiteral("thick"), "absolute", 1);
    // The expectation uses the shared constant and so follows any change to it; the fixed number
    // for millimetres is pinned in lengths_data().
    row("length", QStringLiteral("2mm"), "absolute", 2 * MM_TO_POINTS);
    row("percentage", QStringLiteral("10%"), "percentage", 0.1);
    row("style word", QStringLiteral("solid"), "invalid", 0);
}

void CssLengthTest::borderWidths()
{
    QFETCH(bool, absent);
    QFETCH(QString, text);
    const CssBorderWidth width(absent ? nullptr : &text);
    QTEST(kind(width), "kind");
    QTEST(width.Value(), "value");

    // A keyword is absolute even on a value that held a percentage before.
    CssBorderWidth reused(QStringLiteral("50%"));
    const QString thin = QStringLiteral("thin");
    reused.Parse(&thin);
    QVERIFY(reused.Absolute());
    QCOMPARE(reused.Value(), 0.25);
}

void CssLengthTest::angles_data()
{
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("radians");

    // A quarter turn, pi / 2. The four rows using it state the same angle as 90 degrees, 100
    // grads, 0.25 turns and 1.5708 radians.
    const double right = 1.5707963267948966;
    QTest::newRow("absent") << true << QString() << false << 0.0;
    QTest::newRow("empty") << false << QString(QLatin1String("")) << false << 0.0;
    QTest::newRow("degrees") << false << QStringLiteral("90deg") << true << right;
    QTest::newRow("grads") << false << QStringLiteral("100grad") << true << right;
    QTest::newRow("turns") << false << QStringLiteral("0.25turns") << true << right;
    QTest::newRow("radians") << false << QStringLiteral("1.570796326794897rad") << true << right;
    // A bare number is taken as radians.
    QTest::newRow("no unit") << false << QStringLiteral("2") << true << 2.0;
    QTest::newRow("negative degree")
        << false << QStringLiteral("-1deg") << true << -0.017453292519943295;
    QTest::newRow("inherit") << false << QStringLiteral("inherit") << false << 0.0;
    QTest::newRow("hundreds of digits")
        << false << QString(400, QLatin1Char('1')) + QStringLiteral("deg") << false << 0.0;
}

void CssLengthTest::angles()
{
    QFETCH(bool, absent);
    QFETCH(QString, text);
    QFETCH(double, radians);
    const CssAngle angle(absent ? nullptr : &text);
    QTEST(angle.Valid(), "valid");
    // An absolute tolerance is used since unit conversion may disturb the last digits. On failure
    // the value is printed with 17 digits, enough to identify a double exactly.
    QVERIFY2(
        qAbs(angle.Value() - radians) < 1e-12, qPrintable(QString::number(angle.Value(), 'g', 17)));
    // Holds for the "inherit" row as well: an angle treats that word as invalid text.
    QVERIFY(!angle.Inherited());
}

void CssLengthTest::colors_data()
{
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("hex");

    QTest::newRow("absent") << true << QString() << false << QStringLiteral("#000000");
    QTest::newRow("hex") << false << QStringLiteral("#FF0000") << true << QStringLiteral("#ff0000");
    QTest::newRow("short hex") << false << QStringLiteral("#f00") << true
                               << QStringLiteral("#ff0000");
    QTest::newRow("name") << false << QStringLiteral("red") << true << QStringLiteral("#ff0000");
    // Colour names ignore case, unlike the keywords of the other value classes.
    QTest::newRow("capitalised name")
        << false << QStringLiteral("Red") << true << QStringLiteral("#ff0000");
    QTest::newRow("svg green") << false << QStringLiteral("green") << true
                               << QStringLiteral("#008000");
    // Eight digits are read as alpha, red, green, blue. 80 is the alpha, which HexValue() leaves
    // out, so "#112233" remains.
    QTest::newRow("alpha first") << false << QStringLiteral("#80112233") << true
                                 << QStringLiteral("#112233");
    // Valid, although the hex text looks like black: transparency lies in the alpha, which the hex
    // form does not show.
    QTest::newRow("transparent") << false << QStringLiteral("transparent") << true
                                 << QStringLiteral("#000000");
    QTest::newRow("functional form")
        << false << QStringLiteral("rgb(255,0,0)") << false << QStringLiteral("#000000");
    QTest::newRow("inherit") << false << QStringLiteral("inherit") << false
                             << QStringLiteral("#000000");
    QTest::newRow("none") << false << QStringLiteral("none") << false << QStringLiteral("#000000");
}

void CssLengthTest::colors()
{
    QFETCH(bool, absent);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const CssColor color(absent ? nullptr : &text);
    QCOMPARE(color.Valid(), valid);
    QTEST(color.HexValue(), "hex");
    // A text that is no colour leaves an invalid colour, not a transparent one.
    QCOMPARE(color.Value().isValid(), valid || absent);
}

void CssLengthTest::colorDefaults()
{
    const CssColor empty;
    QVERIFY(!empty.Valid());
    QCOMPARE(empty.Value(), CssColor::_TRANSPARENT());
    QCOMPARE(CssColor::_TRANSPARENT().alpha(), 0);
    // An invalid QColor has a different spec, so this confirms that the default is a real RGB
    // colour with alpha 0.
    QCOMPARE(CssColor::_TRANSPARENT().spec(), QColor::Rgb);

    const CssColor kept(QColor(0, 128, 0));
    // A colour handed in directly is kept and readable but does not count as valid, so Valid()
    // alone does not tell whether HexValue() is meaningful.
    QVERIFY(!kept.Valid());
    QCOMPARE(kept.HexValue(), QStringLiteral("#008000"));
}

KIVARA_REGISTER_TEST(CssLengthTest)
#include "tst_csslength.moc"
