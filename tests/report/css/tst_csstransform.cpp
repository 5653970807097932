/*
 * Checks the parsing of CSS transform lists and transform origins into matrices and points
 * measured in typographic points. Table rows pin down units, accepted spellings, warnings and what
 * is left after an error, while a seeded random test compares whole lists with the product of
 * their functions. Percentages need a reference size: a value is parsed first, stays relative, and
 * becomes absolute through ToAbsolute, or it gets width and height right away through
 * ParseTransform or ParseOrigin. Expected warnings are announced before the call that triggers
 * them, and a test fails if one does not come.
 */
#include "devtools/testregistry.h"
#include "report/css/csslength.h"
#include "report/css/csstransform.h"
#include "report/css/csstransformorigin.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Report;

class CssTransformTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void warnings_data();
    void warnings();
    void percentagesResolvedLater();
    void listIsComposedFromItsFunctions_data();
    void listIsComposedFromItsFunctions();
    void origin_data();
    void origin();
    void originWarnings_data();
    void originWarnings();
    void originPercentages();
};

namespace {

constexpr double kPi = 3.141592653589793;
// Turns millimetres into points, the unit of the matrices. An inch is 72 of them, as the
// translateY(2in) row shows with 144.
constexpr double mm = MM_TO_POINTS;

// Compares all nine entries with a tolerance that grows with the entry of the first matrix: 1e-9
// up to a size of 1, and 5e-7 for an entry of 500. The lower bound of 1 keeps entries near zero
// from demanding an exact match.
bool sameMatrix(const QTransform& a, const QTransform& b)
{
    const double values[2][9]
        = { { a.m11(), a.m12(), a.m13(), a.m21(), a.m22(), a.m23(), a.m31(), a.m32(), a.m33() },
              { b.m11(), b.m12(), b.m13(), b.m21(), b.m22(), b.m23(), b.m31(), b.m32(), b.m33() } };
    for (int i = 0; i < 9; ++i) {
        const double scale = std::max(1.0, std::abs(values[0][i]));
        if (std::abs(values[0][i] - values[1][i]) > 1e-9 * scale)
            return false;
    }
    return true;
}

// Prints the values in the order of CSS matrix(), so a failure can be held against the input.
// Numbers are rounded to six significant digits, so two matrices that differ slightly may print
// alike.
QString render(const QTransform& m)
{
    return QStringLiteral("(%1, %2, %3, %4, %5, %6)")
        .arg(m.m11())
        .arg(m.m12())
        .arg(m.m21())
        .arg(m.m22())
        .arg(m.dx())
        .arg(m.dy());
}

QTransform rotation(double radians)
{
    return QTransform().rotateRadians(radians);
}

} // namespace

// Rows marked invalid expect the identity matrix, since none of them has a valid function before
// the error.
void CssTransformTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QTransform>("matrix");

    QTest::newRow("empty") << "" << false << QTransform();
    QTest::newRow("identity matrix") << "matrix(1,0,0,1,0,0)" << true << QTransform();
    QTest::newRow("four matrix values") << "matrix(1,0,0,1)" << false << QTransform();
    // The six values go straight into QTransform's m11, m12, m21, m22, dx and dy, with no
    // transposing.
    QTest::newRow("full matrix") << "matrix(1.2,-2.3,-3.4,4.5,-5.6,6.7)" << true
                                 << QTransform(1.2, -2.3, -3.4, 4.5, -5.6, 6.7);
    QTest::newRow("matrix translation in mm") << "matrix(1,0,0,1,10.2mm,-5.9mm)" << true
                                              << QTransform::fromTranslate(10.2 * mm, -5.9 * mm);
    QTest::newRow("zero translate") << "translate(0.00,0.00)" << true << QTransform();
    QTest::newRow("zero skew with blank") << "skew(0, 0)" << true << QTransform();
    QTest::newRow("translate") << "translate(100mm,-200mm)" << true
                               << QTransform::fromTranslate(100 * mm, -200 * mm);
    QTest::newRow("translateX") << "translateX(-200mm)" << true
                                << QTransform::fromTranslate(-200 * mm, 0);
    QTest::newRow("translateY") << "translateY(2in)" << true << QTransform::fromTranslate(0, 144);
    // No font size is known here, so 3em counts as plain 3. The unit is accepted but does not
    // convert anything.
    QTest::newRow("font-relative is bare")
        << "translateX(3em)" << true << QTransform::fromTranslate(3, 0);
    QTest::newRow("rotate deg") << "rotate(90deg)" << true << rotation(kPi / 2);
    // A full circle has 400 grad, so -200grad is half a turn backwards, or -pi.
    QTest::newRow("rotate grad") << "rotate(-200grad)" << true << rotation(-kPi);
    // 0.4 * 2 pi = 0.8 pi. This is the plural spelling; the random test below uses "turn".
    QTest::newRow("rotate turns") << "rotate(0.4turns)" << true << rotation(0.8 * kPi);
    QTest::newRow("rotate without unit is radians") << "rotate(1)" << true << rotation(1);
    QTest::newRow("scaleX") << "scaleX(2)" << true << QTransform::fromScale(2, 1);
    QTest::newRow("scaleY") << "scaleY(-0.5)" << true << QTransform::fromScale(1, -0.5);
    QTest::newRow("scale") << "scale(2,3)" << true << QTransform::fromScale(2, 3);
    // The shear factor is the tangent of the angle, and tan(45deg) = 1.
    QTest::newRow("skew 45 degrees") << "skew(45deg, 45deg)" << true << QTransform().shear(1, 1);
    QTest::newRow("skewX radians")
        << "skewX(0.785398163397448rad)" << true << QTransform().shear(1, 0);
    QTest::newRow("skewY") << "skewY(45deg)" << true << QTransform().shear(0, 1);
    // Translations add up: 30 - 20 = 10 and -12.5 + 4 = -8.5.
    QTest::newRow("two translations") << "translate(30mm,-12.5mm) translate(-20mm, 4mm)" << true
                                      << QTransform::fromTranslate(10 * mm, -8.5 * mm);
    QTest::newRow("two rotations") << "rotate(30deg) rotate(-60deg)" << true << rotation(-kPi / 6);
    // The function on the right reaches a point first, so the translation is scaled along: 2 * 0.9
    // = 1.8mm and -1.5 * 1.1 = -1.65mm.
    QTest::newRow("scale then translate")
        << "scale(0.9, 1.1) translate(2mm, -1.5mm)" << true
        << QTransform(0.9, 0, 0, 1.1, 2 * 0.9 * mm, -1.5 * 1.1 * mm);
    // The other way round the translation stays unscaled. The missing blank between the functions
    // is intended: a closing parenthesis is enough to separate them.
    QTest::newRow("translate then scale") << "translate(2mm, -1.5mm)scale(0.9, 1.1)" << true
                                          << QTransform(0.9, 0, 0, 1.1, 2 * mm, -1.5 * mm);
    // What follows the last closing parenthesis is not looked at. A stray word with parentheses,
    // such as spin(3), is an error instead.
    QTest::newRow("trailing text ignored") << "  rotate(1)   tail" << true << rotation(1);
    QTest::newRow("unbalanced") << "rotate(1" << false << QTransform();
    QTest::newRow("upper case") << "ROTATE(1)" << false << QTransform();
}

void CssTransformTest::parse()
{
    QFETCH(QString, text);
    QFETCH(QTransform, matrix);
    QFETCH(bool, valid);
    // An invalid text causes a warning just if it contains a closing parenthesis. The empty text
    // and "rotate(1" fail silently, and announcing a warning for them would make the test fail.
    if (!valid && text.contains(QLatin1Char(')')))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^CSS Transform")));
    const CssTransform value(&text);
    QCOMPARE(value.Valid(), valid);
    QVERIFY(value.Absolute());
    QVERIFY2(sameMatrix(value.Matrix(), matrix), qPrintable(render(value.Matrix())));
    QCOMPARE(value.IsIdentity(), matrix.isIdentity());
}

// The column "kept" is the matrix after the error: functions before the faulty one still count.
void CssTransformTest::warnings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QTransform>("kept");

    const QTransform none;
    // "1-2" consists of characters that may occur in a number, so it gets as far as the conversion
    // and is reported by the name of its value. The letter in the next row keeps the function from
    // being recognised, and the whole function is reported.
    QTest::newRow("matrix a") << "matrix(1-2,0,0,1,0,0)"
                              << "invalid matrix value a: 1-2" << none;
    QTest::newRow("letter in a matrix number")
        << "matrix(1x,0,0,1,0,0)"
        << "invalid transformation: matrix(1x,0,0,1,0,0)" << none;
    QTest::newRow("matrix d") << "matrix(1,0,0,1.2.3,0,0)"
                              << "invalid matrix value d: 1.2.3" << none;
    QTest::newRow("matrix dx") << "matrix(1,0,0,1,-,0)"
                               << "invalid matrix value dx: -" << none;
    QTest::newRow("matrix dy") << "matrix(1,0,0,1,0,.)"
                               << "invalid matrix value dy: ." << none;
    QTest::newRow("translate dx") << "translateX(-)"
                                  << "invalid translate value dx: -" << none;
    QTest::newRow("translate dy") << "translate(1,..)"
                                  << "invalid translate value dy: .." << none;
    // A number needs a digit before the decimal point, so .5 is refused where 0.5 would be read.
    QTest::newRow("rotate") << "rotate(.5)"
                            << "invalid rotate value angle: .5" << none;
    QTest::newRow("scale x letter") << "scaleX(2x)"
                                    << "invalid scale x value: 2x" << none;
    // Scale factors are plain numbers, so even a known length unit makes them invalid.
    QTest::newRow("scale y") << "scale(2,3pt)"
                             << "invalid scale y value: 3pt" << none;
    QTest::newRow("skewX") << "skew(-,1)"
                           << "invalid skewX value angle: -" << none;
    QTest::newRow("skewY") << "skewY(.)"
                           << "invalid skewY value angle: ." << none;
    // The text is cut at closing parentheses, so the comma becomes part of the second piece and
    // shows up in the message. The first rotation is kept.
    QTest::newRow("comma between functions")
        << "rotate(1), scale(2,2)"
        << "invalid transformation: , scale(2,2)" << rotation(1);
    QTest::newRow("unknown function")
        << "translate(1,2) spin(3)"
        << "invalid transformation: spin(3)" << QTransform::fromTranslate(1, 2);
    QTest::newRow("too many arguments") << "scale(1,2,3)"
                                        << "invalid transformation: scale(1,2,3)" << none;
    // The piece ends at the first closing parenthesis, which is why the message shows one fewer
    // than the input.
    QTest::newRow("nested parenthesis") << "rotate((1))"
                                        << "invalid transformation: rotate((1)" << none;
    // 400 nines exceed the range of a double, about 1.8e308. Such a number must be refused, not
    // turned into an infinite matrix entry.
    const QString digits(400, QLatin1Char('9'));
    QTest::newRow("hundreds of digits") << "scale(" + digits + ",1)"
                                        << "invalid scale x value: " + digits << none;
    QTest::newRow("hundreds of digits in a length")
        << "translateX(" + digits + "mm)"
        << "invalid translate value dx: " + digits + "mm" << none;
}

void CssTransformTest::warnings()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QFETCH(QTransform, kept);
    // The full text has to match, so rewording a warning in the parser means changing these rows
    // too.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("CSS Transform: ") + warning));
    const CssTransform value(&text);
    QVERIFY(!value.Valid());
    QVERIFY2(sameMatrix(value.Matrix(), kept), qPrintable(render(value.Matrix())));
}

void CssTransformTest::percentagesResolvedLater()
{
    const QString text = QStringLiteral("translate(50%, 10%)");
    CssTransform value(&text);
    QVERIFY(value.Valid());
    QVERIFY(!value.Absolute());
    // Asking for the matrix too early is reported, and percentages count as 0 until then. For this
    // text that leaves the identity.
    QTest::ignoreMessage(QtWarningMsg, "CSS transformation is relative");
    QVERIFY(value.Matrix().isIdentity());

    // Width serves the x value and height the y value: 50% of 200 is 100 and 10% of 100 is 10. The
    // object itself is returned, so calls can be chained.
    QCOMPARE(&value.ToAbsolute(200, 100), &value);
    QVERIFY(value.Absolute());
    QVERIFY(sameMatrix(value.Matrix(), QTransform::fromTranslate(100, 10)));
    // Resolved once: another size changes nothing.
    value.ToAbsolute(400, 400);
    QVERIFY(sameMatrix(value.Matrix(), QTransform::fromTranslate(100, 10)));

    // The fifth and sixth matrix values take width and height.
    const QString matrixText = QStringLiteral("matrix(2,0,0,2,50%,25%)");
    CssTransform matrix(&matrixText);
    matrix.ToAbsolute(200, 100);
    // The offsets are 50% of 200 and 25% of 100. The factor 2 in the same matrix does not apply to
    // them.
    QVERIFY(sameMatrix(matrix.Matrix(), QTransform(2, 0, 0, 2, 100, 25)));

    // A value that is not valid is not parsed again.
    const QString broken = QStringLiteral("translateX(50%) spin(1)");
    // Announced once, for the constructor. The object stays relative after ToAbsolute, which shows
    // that the call left the broken value as it was.
    QTest::ignoreMessage(QtWarningMsg, "CSS Transform: invalid transformation: spin(1)");
    CssTransform partial(&broken);
    partial.ToAbsolute(200, 100);
    QVERIFY(!partial.Absolute());

    // Parsing again starts afresh.
    const QString plain = QStringLiteral("rotate(1)");
    partial.Parse(&plain);
    QVERIFY(partial.Valid());
    QVERIFY(partial.Absolute());
    // Reset leaves a value that is not valid but still has a usable matrix, the identity.
    partial.Reset();
    QVERIFY(!partial.Valid());
    QVERIFY(partial.IsIdentity());
}

void CssTransformTest::listIsComposedFromItsFunctions_data()
{
    QTest::addColumn<quint32>("seed");
    // The seed is part of the row name, so a failing list can be run again by itself.
    for (quint32 seed = 1; seed <= 200; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void CssTransformTest::listIsComposedFromItsFunctions()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    // Fixed notation with two decimals yields texts like "0.50", with a leading digit and no
    // exponent, which the parser's number format needs.
    const auto number = [&random](double low, double high) -> QString {
        return QString::number(low + (high - low) * random.generateDouble(), 'f', 2);
    };
    const auto pickOf = [&random](const QStringList& words) -> QString {
        return words.at(int(random.bounded(quint32(words.size()))));
    };
    // The percent sign is listed twice to make it twice as likely, so that many lists need a
    // reference size.
    const QStringList lengthUnits { "", "pt", "mm", "cm", "in", "%", "%" };
    const QStringList angleUnits { "", "deg", "rad", "grad", "turn" };
    const auto length = [&]() -> QString { return number(-50, 50) + pickOf(lengthUnits); };
    // Skew angles stay within 0.6 rad, far from pi / 2, where the tangent grows without bound and
    // would ruin the comparison. Rotations have no such limit and use anyAngle.
    const auto angle = [&]() -> QString { return number(-0.6, 0.6) + QStringLiteral("rad"); };
    const auto anyAngle = [&]() -> QString { return number(-7, 7) + pickOf(angleUnits); };
    const auto factor = [&]() -> QString { return number(-3, 3); };

    QStringList functions;
    // bounded(3) gives 0 to 2, so a list has two to four functions.
    const int count = 2 + int(random.bounded(3u));
    for (int i = 0; i < count; ++i) {
        // Values 0 to 10 occur, and the default branch takes the 10.
        switch (random.bounded(11u)) {
        case 0:
            // C++ does not fix the order in which these arguments are evaluated, and they share
            // one generator. The same seed can therefore build another list with another compiler.
            functions << QStringLiteral("matrix(%1,%2,%3,%4,%5,%6)")
                             .arg(factor(), factor(), factor(), factor(), length(), length());
            break;
        case 1:
            functions << QStringLiteral("translateX(%1)").arg(length());
            break;
        case 2:
            functions << QStringLiteral("translateY(%1)").arg(length());
            break;
        case 3:
            functions << QStringLiteral("translate(%1, %2)").arg(length(), length());
            break;
        case 4:
            functions << QStringLiteral("rotate(%1)").arg(anyAngle());
            break;
        case 5:
            functions << QStringLiteral("scaleX(%1)").arg(factor());
            break;
        case 6:
            functions << QStringLiteral("scaleY(%1)").arg(factor());
            break;
        case 7:
            functions << QStringLiteral("scale(%1,%2)").arg(factor(), factor());
            break;
        case 8:
            functions << QStringLiteral("skewX(%1)").arg(angle());
            break;
        case 9:
            functions << QStringLiteral("skewY(%1)").arg(angle());
            break;
        default:
            functions << QStringLiteral("skew(%1, %2)").arg(angle(), angle());
            break;
        }
    }
    const QStringList separators { "", " ", "   " };
    QString list;
    // A separator goes in front of every function, the first included, so leading blanks are
    // covered as well.
    for (const QString& function : functions)
        list += pickOf(separators) + function;

    const double width = 10 + random.bounded(500);
    const double height = 10 + random.bounded(500);
    // The last function is applied to a point first.
    QTransform expected;
    // In Qt's a * b, the matrix a acts on a point first. A later function is therefore multiplied
    // from the left, which matches the order of a CSS list.
    for (const QString& function : functions) {
        CssTransform single(&function);
        QVERIFY2(single.Valid(), qPrintable(function));
        single.ToAbsolute(width, height);
        expected = single.Matrix() * expected;
    }

    CssTransform whole(&list);
    QVERIFY2(whole.Valid(), qPrintable(list));
    whole.ToAbsolute(width, height);
    QVERIFY2(sameMatrix(whole.Matrix(), expected),
        qPrintable(list + QStringLiteral(": ") + render(whole.Matrix()) + QStringLiteral(" != ")
            + render(expected)));

    CssTransform direct;
    direct.ParseTransform(&list, width, height);
    QVERIFY(direct.Valid());
    // Absolute() tells whether the text contains percentages, not whether they have been resolved.
    // After ParseTransform a list with a percent sign still counts as relative and Matrix() warns,
    // yet the matrix below is the resolved one.
    QCOMPARE(direct.Absolute(), !list.contains(QLatin1Char('%')));
    if (!direct.Absolute())
        QTest::ignoreMessage(QtWarningMsg, "CSS transformation is relative");
    QVERIFY2(sameMatrix(direct.Matrix(), whole.Matrix()), qPrintable(list));
}

void CssTransformTest::origin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("isNull");

    QTest::newRow("zeros") << "0, 0" << true << true << QPointF(0, 0) << true;
    QTest::newRow("negative zero") << "0.0, -0.0" << true << true << QPointF(0, 0) << true;
    QTest::newRow("millimetres") << "-10mm, 4mm" << true << true << QPointF(-10 * mm, 4 * mm)
                                 << false;
    // A blank separates the two values as well as a comma does, and blanks around them are
    // skipped.
    QTest::newRow("blanks around") << "   1pt    2pt  " << true << true << QPointF(1, 2) << false;
    // IsNull has a tolerance: 1e-13 is not exactly 0 but counts as null.
    QTest::newRow("tiny") << "0.0000000000001 0" << true << true << QPointF(1e-13, 0) << true;
    // An empty text is invalid without a warning. It is also absolute and null, so asking for its
    // value is harmless.
    QTest::newRow("empty") << "" << false << true << QPointF(0, 0) << true;
}

void CssTransformTest::origin()
{
    QFETCH(QString, text);
    const CssTransformOrigin value(&text);
    QTEST(value.Valid(), "valid");
    QTEST(value.Absolute(), "absolute");
    QTEST(value.Value(), "point");
    QTEST(value.IsNull(), "isNull");
}

void CssTransformTest::originWarnings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");

    // Both coordinates are required. One value does not stand for both, and a third is not
    // ignored.
    QTest::newRow("single word") << "10mm"
                                 << "invalid syntax: 10mm";
    QTest::newRow("single character") << "5"
                                      << "invalid syntax: 5";
    QTest::newRow("three words") << "1 2 3"
                                 << "invalid syntax: 1 2 3";
    // Keywords known from CSS, such as left and center, are not understood here. Coordinates have
    // to be numbers.
    QTest::newRow("keyword x") << "left 0"
                               << "invalid origin value x: left";
    QTest::newRow("keyword y") << "0 center"
                               << "invalid origin value y: center";
    QTest::newRow("hundreds of digits")
        << "1 " + QString(400, QLatin1Char('9'))
        << "invalid origin value y: " + QString(400, QLatin1Char('9'));
}

void CssTransformTest::originWarnings()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QTest::ignoreMessage(
        QtWarningMsg, qPrintable(QStringLiteral("CSS Transform origin: ") + warning));
    CssTransformOrigin value;
    value.Parse(&text);
    QVERIFY(!value.Valid());
    // A faulty origin falls back to (0, 0) as a whole. In the last row x is a valid 1 and is still
    // dropped, unlike a transform list, which keeps the functions before the error.
    QCOMPARE(value.Value(), QPointF(0, 0));
}

void CssTransformTest::originPercentages()
{
    const QString first = QStringLiteral("10%, -5");
    CssTransformOrigin value(&first);
    QVERIFY(value.Valid());
    QVERIFY(!value.Absolute());
    // The two blanks in the message are part of the text being matched.
    QTest::ignoreMessage(QtWarningMsg, "CSS transformation  origin is relative");
    // Just the percentage is replaced by 0 while the origin is relative; the fixed -5 is already
    // there.
    QCOMPARE(value.Value(), QPointF(0, -5));
    QCOMPARE(&value.ToAbsolute(100, 100), &value);
    QVERIFY(value.Absolute());
    QCOMPARE(value.Value(), QPointF(10, -5));

    const QString second = QStringLiteral("5, 21%");
    CssTransformOrigin other(&second);
    other.ToAbsolute(100, 100);
    QCOMPARE(other.Value(), QPointF(5, 21));

    CssTransformOrigin direct;
    direct.ParseOrigin(&second, 200, 50);
    QTest::ignoreMessage(QtWarningMsg, "CSS transformation  origin is relative");
    // 21% of the height 50 is 10.5. The warning appears although the size was given, since the
    // text itself contains a percentage.
    QCOMPARE(direct.Value(), QPointF(5, 10.5));

    // After Reset the origin counts as absolute again, so its value can be read without the
    // warning.
    direct.Reset();
    QVERIFY(!direct.Valid());
    QVERIFY(direct.Absolute());
    QVERIFY(direct.IsNull());
}

KIVARA_REGISTER_TEST(CssTransformTest)

#include "tst_csstransform.moc"
