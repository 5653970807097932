/*
 * Checks the report's style classes with CSS texts and small documents built in memory. Selector
 * order and the cascade decide which rule a node gets; the border test carries such a resolved
 * style on to a MockDevice and reads the colour back from its log. The length, angle, transform
 * and origin tests feed texts to a parser object and query it afterwards, often reusing one
 * object, so an earlier text must leave no trace in the next result. Angles come out in radians
 * and transforms as a QTransform in points, with MM_TO_POINTS converting millimetres.
 */
#include "devtools/testunit/report/reportstyle_test.h"

#include "devtools/testregistry.h"
#include "report/css/cssangle.h"
#include "report/css/cssattr.h"
#include "report/css/cssborder.h"
#include "report/css/csslength.h"
#include "report/css/cssside.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/css/csstransform.h"
#include "report/css/csstransformorigin.h"
#include "report/css/icssstylecmp.h"
#include "report/devices/mockdevice.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"

#include <QColor>
#include <QDebug>
#include <QTest>
#include <QTextStream>
#include <QTransform>
#include <QtMath>

#include <cmath>

// The comparator returns true when the first style ranks below the second. The selectors are
// declared in rising rank, which agrees with the CSS count of ids, then classes, then elements:
// "ul.red li" has one class and two elements and so ranks below "ul.red.bold" with two classes and
// one element.
void TestICssStyleCmp::testCompare()
{
    const Report::CssStyle styleSelectorAll("*");
    const Report::CssStyle styleSelectorElement("p");
    const Report::CssStyle styleSelectorElementPseudoEl("p:first-line");
    const Report::CssStyle styleSelectorElementElement("ul li");
    const Report::CssStyle styleSelectorClass(".red");
    const Report::CssStyle styleSelectorTagClass("p.red");
    const Report::CssStyle styleSelectorTagChildClass("p .red");
    const Report::CssStyle styleSelectorElementClassElement("ul.red li");
    const Report::CssStyle styleSelectorElementClassClass("ul.red.bold");
    const Report::CssStyle styleSelectorId("#id");
    // Passed in the place of a selector, this text has to rank above even an id.
    const Report::CssStyle styleSelectorImportant("!important");
    const Report::ICssStyleCmp styleCmp;

    // A style never ranks below itself; an ordering that returned true here would break sorted
    // containers and std::sort.
    QCOMPARE(styleCmp(&styleSelectorAll, &styleSelectorAll), false);
    QCOMPARE(styleCmp(&styleSelectorClass, &styleSelectorClass), false);
    QCOMPARE(styleCmp(&styleSelectorImportant, &styleSelectorImportant), false);

    // Neighbours in rising order. The two false results are ties: "p:first-line" and "ul li" both
    // count as two elements, "p.red" and "p .red" both as one class and one element.
    QCOMPARE(styleCmp(&styleSelectorAll, &styleSelectorElement), true);
    QCOMPARE(styleCmp(&styleSelectorElement, &styleSelectorElementPseudoEl), true);
    QCOMPARE(styleCmp(&styleSelectorElementPseudoEl, &styleSelectorElementElement), false);
    QCOMPARE(styleCmp(&styleSelectorElementElement, &styleSelectorClass), true);
    QCOMPARE(styleCmp(&styleSelectorClass, &styleSelectorTagClass), true);
    QCOMPARE(styleCmp(&styleSelectorTagClass, &styleSelectorTagChildClass), false);
    QCOMPARE(styleCmp(&styleSelectorTagChildClass, &styleSelectorElementClassElement), true);
    QCOMPARE(styleCmp(&styleSelectorElementClassElement, &styleSelectorElementClassClass), true);
    QCOMPARE(styleCmp(&styleSelectorElementClassClass, &styleSelectorId), true);
    QCOMPARE(styleCmp(&styleSelectorId, &styleSelectorImportant), true);

    // The same pairs swapped. The ties must be false in this direction too, since false both ways
    // is how the comparator expresses equal rank.
    QCOMPARE(styleCmp(&styleSelectorElement, &styleSelectorAll), false);
    QCOMPARE(styleCmp(&styleSelectorElementPseudoEl, &styleSelectorElement), false);
    QCOMPARE(styleCmp(&styleSelectorElementElement, &styleSelectorElementPseudoEl), false);
    QCOMPARE(styleCmp(&styleSelectorClass, &styleSelectorElementElement), false);
    QCOMPARE(styleCmp(&styleSelectorTagClass, &styleSelectorClass), false);
    QCOMPARE(styleCmp(&styleSelectorTagChildClass, &styleSelectorTagClass), false);
    QCOMPARE(styleCmp(&styleSelectorElementClassElement, &styleSelectorTagChildClass), false);
    QCOMPARE(styleCmp(&styleSelectorElementClassClass, &styleSelectorElementClassElement), false);
    QCOMPARE(styleCmp(&styleSelectorId, &styleSelectorElementClassClass), false);
    QCOMPARE(styleCmp(&styleSelectorImportant, &styleSelectorId), false);
}

// Resolves the colour of a table cell and of a paragraph against three sheets, which shows the
// default, the universal rule and the precedence of an element rule over the universal one.
void TestCssStyleSheet::testGetCurrentStyle()
{
    Report::DocumentNode document;
    Report::TableNode* table = document.AddTable(QString());
    Report::TableRowNode* row = table->AddRow(QString());
    Report::TableCellNode* cell = row->AddCell(QString(), QStringLiteral("cellClass"), 1);
    Report::ParagraphNode* paragraph = document.AddParagraph(QString(), QString());

    // No rules at all: the colour must still be there, as the default black.
    Report::CssStyleSheet first;
    Report::CssStyleSheet second;
    second.AddStyle(QStringLiteral("*"))->SetAttribute(QStringLiteral("color"), QStringLiteral("red"));
    Report::CssStyleSheet third;
    // The universal rule is added after the one for td, so a lookup in which the last rule simply
    // wins would give the cell red and not green.
    third.AddStyle(QStringLiteral("td"))->SetAttribute(QStringLiteral("color"), QStringLiteral("green"));
    third.AddStyle(QStringLiteral("*"))->SetAttribute(QStringLiteral("color"), QStringLiteral("red"));
    third.AddStyle(QStringLiteral("p"))->SetAttribute(QStringLiteral("color"), QStringLiteral("white"));

    const struct
    {
        // Held by reference, so the sheets must outlive the table of steps.
        const Report::CssStyleSheet& sheet;
        const Report::INode* node;
        const char* expected;
    } steps[] = {
        { first, cell, "black" },
        { second, cell, "red" },
        { third, cell, "green" },
        { third, paragraph, "white" },
    };
    for (const auto& step : steps) {
        const QString* nodeAttr
            = step.sheet.GetCurrentStyle(step.node)->GetAttribute(Report::CssAttr::AttrColor);
        // GetAttribute hands back a pointer; this check leaves the test before a null one is
        // dereferenced below.
        QVERIFY(nodeAttr);
        QCOMPARE(*nodeAttr, QString::fromLatin1(step.expected));
    }
}

// Draws the bottom border of four nodes and reads the colour of the last device call. The colour
// comes from border-color if given, otherwise from the text colour, which is black by default.
void TestCssBorder::testBorderColor()
{
    Report::DocumentNode document;
    Report::ParagraphNode* firstParagraph = document.AddParagraph(QString(), QStringLiteral("pstyle"));
    Report::TableRowNode* row = document.AddTable(QString())->AddRow(QString());
    Report::TableCellNode* cell = row->AddCell(QString(), QStringLiteral("pstyle2"), 1);
    Report::SectionNode* section = document.AddSection(QStringLiteral("pstyle3"));
    Report::ParagraphNode* secondParagraph = document.AddParagraph(QString(), QString());

    Report::CssStyleSheet sheet;
    // Neither color nor border-color is set here, so the line has to come out black.
    sheet.AddStyle(QStringLiteral(".pstyle"))
        ->SetAttribute(QStringLiteral("border-style"), QStringLiteral("solid"));
    Report::CssStyle* style2 = sheet.AddStyle(QStringLiteral(".pstyle2"));
    style2->SetAttribute(QStringLiteral("border-style"), QStringLiteral("solid"));
    // With color but no border-color the border takes the text colour, #FF0000.
    style2->SetAttribute(QStringLiteral("color"), QStringLiteral("red"));
    Report::CssStyle* style3 = sheet.AddStyle(QStringLiteral(".pstyle3"));
    style3->SetAttribute(QStringLiteral("border-style"), QStringLiteral("dotted"));
    // The CSS name green stands for #008000, not for the full #00FF00.
    style3->SetAttribute(QStringLiteral("border-color"), QStringLiteral("green"));

    Report::MockDevice testDevice;
    Report::CssBorder border;
    // One border object serves the four nodes, so Set must replace everything the previous style
    // left in it.
    border.Set(sheet.GetCurrentStyle(firstParagraph), Report::CssSide::Bottom);
    border.Draw(testDevice, QPointF(0, 0), QPointF(10, 10), Report::CssBorder::Inside);
    QCOMPARE(testDevice.lastCall().value(QStringLiteral("color")).value<QColor>(),
        QColor(QStringLiteral("#000000")));
    border.Set(sheet.GetCurrentStyle(cell), Report::CssSide::Bottom);
    border.Draw(testDevice, QPointF(0, 0), QPointF(10, 10), Report::CssBorder::Inside);
    QCOMPARE(testDevice.lastCall().value(QStringLiteral("color")).value<QColor>(),
        QColor(QStringLiteral("#FF0000")));
    border.Set(sheet.GetCurrentStyle(section), Report::CssSide::Bottom);
    border.Draw(testDevice, QPointF(0, 0), QPointF(10, 10), Report::CssBorder::Inside);
    QCOMPARE(testDevice.lastCall().value(QStringLiteral("color")).value<QColor>(),
        QColor(QStringLiteral("#008000")));
    // The three earlier draws are still logged; without the reset the check for an empty log would
    // fail.
    testDevice.ResetLog();
    // This paragraph matches none of the three class rules and so has no border style, in which
    // case Draw must not call the device at all.
    border.Set(sheet.GetCurrentStyle(secondParagraph), Report::CssSide::Bottom);
    border.Draw(testDevice, QPointF(0, 0), QPointF(10, 10), Report::CssBorder::Inside);
    QVERIFY(testDevice.logCalls.isEmpty());
}

// Runs a table of texts through one CssLength and compares its flags and value for each. A length
// is either auto, a percentage, relative to the font or absolute; for a text that can't be parsed
// the flags are false and the value is 0.
void TestCssLength::testParse()
{
    Report::CssLength cssLength;
    QString text;
    const struct
    {
        // A null entry is turned into a null QString below, so Parse still receives a valid
        // pointer.
        const char* input;
        bool valid;
        bool isAuto;
        bool percentage;
        bool relativeToFont;
        bool absolute;
        // A percentage is stored as a fraction, "20%" giving 0.2, while "0.5 em" keeps the number
        // 0.5 as written and leaves the font size out of it.
        double value;
    } cases[] = {
        { nullptr, false, false, false, false, false, 0.0 },
        { "a", false, false, false, false, false, 0.0 },
        { "auto", true, true, false, false, false, 0.0 },
        { "50", true, false, false, false, true, 50.0 },
        { "0.5 em", true, false, false, true, false, 0.5 },
        { "20%", true, false, true, false, false, 0.2 },
    };
    for (const auto& c : cases) {
        // Parse takes a pointer to the string, so the text has to live in a variable and not in a
        // temporary.
        text = c.input ? QString::fromLatin1(c.input) : QString();
        cssLength.Parse(&text);
        QCOMPARE(cssLength.Valid(), c.valid);
        QCOMPARE(cssLength.Auto(), c.isAuto);
        QCOMPARE(cssLength.Percentage(), c.percentage);
        QCOMPARE(cssLength.RelativeToFont(), c.relativeToFont);
        QCOMPARE(cssLength.Absolute(), c.absolute);
        QCOMPARE(cssLength.Value(), c.value);
    }
    // The strings are built outside the benchmark, which may repeat its body many times, so that
    // only parsing is measured.
    const QString empty(QLatin1String(""));
    const QString number = QStringLiteral("50");
    const QString millimetres = QStringLiteral("12.50mm");
    QBENCHMARK {
        cssLength.Parse(&empty);
        cssLength.Parse(&number);
        cssLength.Parse(&millimetres);
    }
}

// Gives the same angles in degrees, gradians, radians and turns and expects the same radians from
// each. The value is scaled by 1000000 and cut to an integer, which compares six decimals: 90deg
// is 1.5707963..., scaled 1570796.3, cut to 1570796. Negative angles use qCeil in place of qFloor
// so that they too are cut towards zero.
void TestCssAngle::testParse()
{
    Report::CssAngle cssAngle;
    QString text;
    // Text without an angle must leave the object invalid with the value 0; the parses after it
    // must turn it valid again.
    cssAngle.Parse(&text);
    QVERIFY(!cssAngle.Valid());
    QCOMPARE(cssAngle.Value(), 0.0);
    text = QStringLiteral("0deg");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 0);
    text = QStringLiteral("0grad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 0);
    text = QStringLiteral("0rad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 0);
    text = QStringLiteral("0turns");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), 0);
    text = QStringLiteral("90deg");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 1570796);
    // A full circle has 400 gradians, so 100grad is a quarter turn like 90deg and 0.25turns.
    text = QStringLiteral("100grad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 1570796);
    text = QStringLiteral("1.570796326794897rad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 1570796);
    text = QStringLiteral("0.25turns");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 1570796);
    text = QStringLiteral("-90deg");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    // Scaled, this is -1570796.3; qFloor would give -1570797 and miss the expected number.
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), -1570796);
    text = QStringLiteral("-100grad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), -1570796);
    text = QStringLiteral("-1.570796326794897rad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), -1570796);
    text = QStringLiteral("-0.25turns");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), -1570796);
    // 144deg is 0.4 of a circle, thus 160grad or 0.4turns, and 0.4 * 2 * pi = 2.513274 radians.
    text = QStringLiteral("144deg");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 2513274);
    text = QStringLiteral("160grad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 2513274);
    text = QStringLiteral("2.513274122871835rad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 2513274);
    text = QStringLiteral("0.4turns");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qFloor(cssAngle.Value() * 1000000), 2513274);
    // One degree is pi / 180 = 0.01745329 radians, scaled and cut to 17453. In the other units it
    // is 400 / 360 = 1.1111grad and 1 / 360 = 0.0027778turns, written with enough digits to agree
    // after the cut.
    text = QStringLiteral("-1deg");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), -17453);
    text = QStringLiteral("-1.111111111111111grad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), -17453);
    text = QStringLiteral("-0.017453292519943rad");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), -17453);
    text = QStringLiteral("-0.002777777777778turns");
    cssAngle.Parse(&text);
    QVERIFY(cssAngle.Valid());
    QCOMPARE(qCeil(cssAngle.Value() * 1000000), -17453);
}

// Writes the six values in the argument order of the CSS matrix() function, so a message can be
// compared with the parsed text. A QTextStream prints six significant digits by default, so two
// matrices that differ by less can look alike in the output.
QString TestCssTransform2D::matrixToString(const QTransform& matrix)
{
    QString text;
    QTextStream stream(&text);
    stream << "matrix(" << matrix.m11() << ", " << matrix.m12() << ", " << matrix.m21() << ", "
           << matrix.m22() << ", " << matrix.dx() << ", " << matrix.dy() << ")";
    stream.flush();
    return text;
}

// Compares all nine elements, the projective column included, and stops at the first that differs.
bool TestCssTransform2D::fuzzyCompareMatrix(const QTransform& actual, const QTransform& expected)
{
    const double a[] = { actual.m11(), actual.m12(), actual.m13(), actual.m21(), actual.m22(),
        actual.m23(), actual.m31(), actual.m32(), actual.m33() };
    const double e[] = { expected.m11(), expected.m12(), expected.m13(), expected.m21(),
        expected.m22(), expected.m23(), expected.m31(), expected.m32(), expected.m33() };
    for (int i = 0; i < 9; ++i) {
        // qFuzzyCompare is relative, to about one part in 10^12. Where one side is exactly 0 only
        // 0 matches, so elements expected to be zero must be computed without any rounding
        // residue.
        if (!qFuzzyCompare(a[i], e[i])) {
            qDebug() << "actual: " << matrixToString(actual) << ", expected: "
                     << matrixToString(expected);
            return false;
        }
    }
    return true;
}

// Each example parses into the same object, so every parse must start clean.
#define KIV_TRANSFORM_IDENTITY(input)                                                              \
    text = QStringLiteral(input);                                                                  \
    cssTransform.Parse(&text);                                                                     \
    QVERIFY(cssTransform.Valid());                                                                 \
    QVERIFY(cssTransform.IsIdentity())

// Needs local variables named text and cssTransform in the calling method and a string literal as
// input. Because it expands in place, a failed QVERIFY reports the line of the example and leaves
// the test method itself; inside a helper function it would leave only the helper.
#define KIV_TRANSFORM_MATRIX(input, reference)                                                     \
    text = QStringLiteral(input);                                                                  \
    cssTransform.Parse(&text);                                                                     \
    QVERIFY(cssTransform.Valid());                                                                 \
    QVERIFY(fuzzyCompareMatrix(cssTransform.Matrix(), reference))

// Without a transform text the object is invalid, yet its matrix counts as the identity.
void TestCssTransform2D::testParse()
{
    Report::CssTransform cssTransform;
    const QString text;
    cssTransform.Parse(&text);
    QVERIFY(!cssTransform.Valid());
    QVERIFY(cssTransform.IsIdentity());
}

// The six arguments go in order to m11, m12, m21, m22, dx and dy of the QTransform.
void TestCssTransform2D::testParseMatrix()
{
    Report::CssTransform cssTransform;
    QString text;
    using Report::MM_TO_POINTS;
    KIV_TRANSFORM_IDENTITY("matrix(1,0,0,1,0,0)");
    KIV_TRANSFORM_MATRIX(
        "matrix(1.2,-2.3,-3.4,4.5,-5.6,6.7)", QTransform(1.2, -2.3, -3.4, 4.5, -5.6, 6.7));
    // The signs of the previous example reversed, so that every position is read both with and
    // without a minus.
    KIV_TRANSFORM_MATRIX(
        "matrix(-1.2,2.3,3.4,-4.5,5.6,-6.7)", QTransform(-1.2, 2.3, 3.4, -4.5, 5.6, -6.7));
    // Bare offsets are taken as points, as in the examples above; with the mm unit they are
    // converted.
    KIV_TRANSFORM_MATRIX("matrix(1,0,0,1,10.2mm,-5.9mm)",
        QTransform(1, 0, 0, 1, 10.2 * MM_TO_POINTS, -5.9 * MM_TO_POINTS));
    // Four arguments are too few. The previous text was valid, so Parse also has to clear that
    // state when it fails.
    text = QStringLiteral("matrix(1,0,0,1)");
    cssTransform.Parse(&text);
    QVERIFY(!cssTransform.Valid());
}

// Bare numbers reach the matrix unchanged, millimetres multiplied by MM_TO_POINTS; a zero
// translation must be recognised as the identity, however many decimals it has.
void TestCssTransform2D::testParseTranslate()
{
    Report::CssTransform cssTransform;
    QString text;
    using Report::MM_TO_POINTS;
    KIV_TRANSFORM_IDENTITY("translate(0,0)");
    KIV_TRANSFORM_IDENTITY("translate(0.00,0.00)");
    KIV_TRANSFORM_MATRIX("translate(1.5,-3.4)", QTransform().translate(1.5, -3.4));
    KIV_TRANSFORM_MATRIX("translate(-9.99,10.99)", QTransform().translate(-9.99, 10.99));
    KIV_TRANSFORM_MATRIX("translate(100mm,-200mm)",
        QTransform().translate(100 * MM_TO_POINTS, -200 * MM_TO_POINTS));
}

// The single argument moves along x; the y offset is expected to stay exactly 0, which the
// relative comparison demands.
void TestCssTransform2D::testParseTranslateX()
{
    Report::CssTransform cssTransform;
    QString text;
    using Report::MM_TO_POINTS;
    KIV_TRANSFORM_IDENTITY("translateX(0)");
    KIV_TRANSFORM_IDENTITY("translateX(0.00)");
    KIV_TRANSFORM_MATRIX("translateX(-3.4)", QTransform().translate(-3.4, 0.0));
    KIV_TRANSFORM_MATRIX("translateX(10.99)", QTransform().translate(10.99, 0.0));
    KIV_TRANSFORM_MATRIX("translateX(-200mm)", QTransform().translate(-200 * MM_TO_POINTS, 0.0));
}

// The counterpart for y, with the x offset staying exactly 0.
void TestCssTransform2D::testParseTranslateY()
{
    Report::CssTransform cssTransform;
    QString text;
    using Report::MM_TO_POINTS;
    KIV_TRANSFORM_IDENTITY("translateY(0)");
    KIV_TRANSFORM_IDENTITY("translateY(0.00)");
    KIV_TRANSFORM_MATRIX("translateY(1.5)", QTransform().translate(0.0, 1.5));
    KIV_TRANSFORM_MATRIX("translateY(-9.99)", QTransform().translate(0.0, -9.99));
    KIV_TRANSFORM_MATRIX("translateY(100mm)", QTransform().translate(0.0, 100 * MM_TO_POINTS));
}

// The expected matrices are built from radians, so the conversion of units is tested along with
// the rotation. 200grad is half a circle and gives pi; 0.4turns gives 0.4 * 2 * pi, or 144
// degrees.
void TestCssTransform2D::testParseRotate()
{
    Report::CssTransform cssTransform;
    QString text;
    KIV_TRANSFORM_IDENTITY("rotate(0deg)");
    // The cosine of M_PI_2 is a tiny remainder near 6e-17, not 0, and it is compared relatively as
    // well. The parser's radians must therefore match M_PI_2 down to the last bits.
    KIV_TRANSFORM_MATRIX("rotate(90deg)", QTransform().rotateRadians(M_PI_2));
    KIV_TRANSFORM_MATRIX("rotate(-90deg)", QTransform().rotateRadians(-M_PI_2));
    KIV_TRANSFORM_MATRIX("rotate(200grad)", QTransform().rotateRadians(M_PI));
    KIV_TRANSFORM_MATRIX("rotate(-200grad)", QTransform().rotateRadians(-M_PI));
    KIV_TRANSFORM_MATRIX("rotate(0.4turns)", QTransform().rotateRadians(M_PI * 2 * 0.4));
    KIV_TRANSFORM_MATRIX("rotate(-0.4turns)", QTransform().rotateRadians(-M_PI * 2 * 0.4));
}

// The first factor goes to x and the second to y; a negative factor, which mirrors the axis, is
// valid.
void TestCssTransform2D::testParseScale()
{
    Report::CssTransform cssTransform;
    QString text;
    KIV_TRANSFORM_IDENTITY("scale(1,1)");
    KIV_TRANSFORM_MATRIX("scale(2,4)", QTransform().scale(2, 4));
    KIV_TRANSFORM_MATRIX("scale(-0.8,1.2)", QTransform().scale(-0.8, 1.2));
}

// The matrix holds the tangent of the angles, and tan(45deg) is 1. The first angle shears along x
// and the second along y, in the order of QTransform::shear. A zero needs no unit, and a blank may
// follow the comma.
void TestCssTransform2D::testParseSkew()
{
    Report::CssTransform cssTransform;
    QString text;
    KIV_TRANSFORM_IDENTITY("skew(0, 0)");
    KIV_TRANSFORM_MATRIX("skew(45deg, 45deg)", QTransform().shear(1, 1));
    // Mixed signs tell the two angles apart: exchanging them would fail here but not in the
    // example above.
    KIV_TRANSFORM_MATRIX("skew(45deg, -45deg)", QTransform().shear(1, -1));
    KIV_TRANSFORM_MATRIX("skew(-45deg, 45deg)", QTransform().shear(-1, 1));
    KIV_TRANSFORM_MATRIX("skew(-45deg, -45deg)", QTransform().shear(-1, -1));
}

// 45deg, 0.785398 radians, 50grad and 0.125turns are one eighth of a circle, so each gives a
// horizontal shear of 1, or of -1 when negated, and the vertical shear stays 0.
void TestCssTransform2D::testParseSkewX()
{
    Report::CssTransform cssTransform;
    QString text;
    KIV_TRANSFORM_IDENTITY("skewX(0)");
    KIV_TRANSFORM_MATRIX("skewX(45deg)", QTransform().shear(1, 0));
    KIV_TRANSFORM_MATRIX("skewX(0.785398163397448rad)", QTransform().shear(1, 0));
    KIV_TRANSFORM_MATRIX("skewX(50grad)", QTransform().shear(1, 0));
    KIV_TRANSFORM_MATRIX("skewX(0.125turns)", QTransform().shear(1, 0));
    KIV_TRANSFORM_MATRIX("skewX(-45deg)", QTransform().shear(-1, 0));
    KIV_TRANSFORM_MATRIX("skewX(-0.785398163397448rad)", QTransform().shear(-1, 0));
    KIV_TRANSFORM_MATRIX("skewX(-50grad)", QTransform().shear(-1, 0));
    KIV_TRANSFORM_MATRIX("skewX(-0.125turns)", QTransform().shear(-1, 0));
}

// The same eighth of a circle in the four units, now as the vertical shear, with the horizontal
// one staying 0.
void TestCssTransform2D::testParseSkewY()
{
    Report::CssTransform cssTransform;
    QString text;
    KIV_TRANSFORM_IDENTITY("skewY(0)");
    KIV_TRANSFORM_MATRIX("skewY(45deg)", QTransform().shear(0, 1));
    KIV_TRANSFORM_MATRIX("skewY(0.785398163397448rad)", QTransform().shear(0, 1));
    KIV_TRANSFORM_MATRIX("skewY(50grad)", QTransform().shear(0, 1));
    KIV_TRANSFORM_MATRIX("skewY(0.125turns)", QTransform().shear(0, 1));
    KIV_TRANSFORM_MATRIX("skewY(-45deg)", QTransform().shear(0, -1));
    KIV_TRANSFORM_MATRIX("skewY(-0.785398163397448rad)", QTransform().shear(0, -1));
    KIV_TRANSFORM_MATRIX("skewY(-50grad)", QTransform().shear(0, -1));
    KIV_TRANSFORM_MATRIX("skewY(-0.125turns)", QTransform().shear(0, -1));
}

// Several functions in one text are multiplied into a single matrix; as in CSS, the rightmost one
// acts on a point first.
void TestCssTransform2D::testParseCombinations()
{
    Report::CssTransform cssTransform;
    QString text;
    using Report::MM_TO_POINTS;
    // The offsets add up: 30 - 20 = 10mm and -12.5 + 4 = -8.5mm.
    KIV_TRANSFORM_MATRIX("translate(30mm,-12.5mm) translate(-20mm, 4mm)",
        QTransform().translate(10 * MM_TO_POINTS, -8.5 * MM_TO_POINTS));
    // 30 - 60 leaves -30 degrees, written as that share of a full circle of 2 * pi.
    KIV_TRANSFORM_MATRIX(
        "rotate(30deg) rotate(-60deg)", QTransform().rotateRadians(-2 * M_PI * 30 / 360));
    // The translation acts first and is then scaled, which gives 2 * 0.9 = 1.8mm and -1.5 * 1.1 =
    // -1.65mm.
    KIV_TRANSFORM_MATRIX("scale(0.9, 1.1) translate(2mm, -1.5mm)",
        QTransform(0.9, 0, 0, 1.1, 2 * 0.9 * MM_TO_POINTS, -1.5 * 1.1 * MM_TO_POINTS));
    // With the order reversed the offsets are added after scaling and stay 2mm and -1.5mm, so this
    // pair of examples catches a multiplication done the wrong way round.
    KIV_TRANSFORM_MATRIX("translate(2mm, -1.5mm) scale(0.9, 1.1)",
        QTransform(0.9, 0, 0, 1.1, 2 * MM_TO_POINTS, -1.5 * MM_TO_POINTS));
}

#undef KIV_TRANSFORM_IDENTITY
#undef KIV_TRANSFORM_MATRIX

// An origin is a pair of lengths, each absolute or a percentage. A percentage can be resolved only
// once the size of the box is known, through ToAbsolute.
void TestCssTransformOrigin2D::testParse()
{
    using Report::MM_TO_POINTS;
    Report::CssTransformOrigin cssTransformOrigin;
    QString text;
    // Without a text the origin is invalid but still reads as an absolute zero point.
    cssTransformOrigin.Parse(&text);
    QVERIFY(!cssTransformOrigin.Valid());
    QVERIFY(cssTransformOrigin.Absolute());
    QVERIFY(cssTransformOrigin.IsNull());
    // A negative zero must count as null too.
    for (const char* zero : { "0, 0", "0.0, -0.0" }) {
        text = QString::fromLatin1(zero);
        cssTransformOrigin.Parse(&text);
        QVERIFY(cssTransformOrigin.Valid());
        QVERIFY(cssTransformOrigin.Absolute());
        QVERIFY(cssTransformOrigin.IsNull());
    }
    text = QStringLiteral("-10mm, 4mm");
    cssTransformOrigin.Parse(&text);
    QVERIFY(cssTransformOrigin.Valid());
    QVERIFY(cssTransformOrigin.Absolute());
    QCOMPARE(cssTransformOrigin.Value(), QPointF(-10 * MM_TO_POINTS, 4 * MM_TO_POINTS));
    // One percentage is enough to make the whole pair not absolute. ToAbsolute then takes 10% of
    // 100 as 10 and leaves the fixed -5 alone.
    text = QStringLiteral("10%, -5");
    cssTransformOrigin.Parse(&text);
    QVERIFY(cssTransformOrigin.Valid());
    QVERIFY(!cssTransformOrigin.Absolute());
    cssTransformOrigin.ToAbsolute(100, 100);
    QCOMPARE(cssTransformOrigin.Value(), QPointF(10, -5));
    // The same with the percentage in second place: 21% of 100 is 21, and the 5 is kept.
    text = QStringLiteral("5, 21%");
    cssTransformOrigin.Parse(&text);
    QVERIFY(cssTransformOrigin.Valid());
    QVERIFY(!cssTransformOrigin.Absolute());
    cssTransformOrigin.ToAbsolute(100, 100);
    QCOMPARE(cssTransformOrigin.Value(), QPointF(5, 21));
}

// Seven separate test classes, so each gets its own registration.
KIVARA_REGISTER_SELFTEST(TestICssStyleCmp)
KIVARA_REGISTER_SELFTEST(TestCssStyleSheet)
KIVARA_REGISTER_SELFTEST(TestCssBorder)
KIVARA_REGISTER_SELFTEST(TestCssLength)
KIVARA_REGISTER_SELFTEST(TestCssAngle)
KIVARA_REGISTER_SELFTEST(TestCssTransform2D)
KIVARA_REGISTER_SELFTEST(TestCssTransformOrigin2D)
