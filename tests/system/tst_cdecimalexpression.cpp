/*
 * Checks the decimal expression parser with Qt Test tables: which texts count as an expression,
 * what they evaluate to and where the length and nesting limits lie. A slot ending in _data fills
 * rows, and Qt Test runs the slot of the same name once per row, which fetches the columns by name
 * and compares. Evaluated values are compared as text, so a lost digit or a changed number of
 * decimals shows up. The limits slot has no table and builds its texts from the constants of the
 * class.
 */
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "system/cdecimalexpression.h"

#include <QTest>

class CDecimalExpressionTest : public QObject
{
    Q_OBJECT

private slots:
    void isExpression_data();
    void isExpression();
    void evaluate_data();
    void evaluate();
    void evaluateToSNum_data();
    void evaluateToSNum();
    void limits();
};

void CDecimalExpressionTest::isExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain number") << "1234.56" << false;
    QTest::newRow("negative number") << "-12" << false;
    // A minus is not enough to count as an expression, although Evaluate does compute 10-2-3.
    // IsExpression is therefore no test of whether Evaluate accepts a text.
    QTest::newRow("subtraction alone") << "5-3" << false;
    QTest::newRow("sum") << "1+2" << true;
    QTest::newRow("product") << "2*3" << true;
    QTest::newRow("quotient") << "1/2" << true;
    QTest::newRow("parenthesis") << "(4)" << true;
    // The equals sign marks even a lone number, which without it would not count.
    QTest::newRow("leading equals") << "=4" << true;
    QTest::newRow("empty") << "" << false;
}

void CDecimalExpressionTest::isExpression()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(CDecimalExpression::IsExpression(text), expected);
}

void CDecimalExpressionTest::evaluate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("decimalPoint");
    QTest::addColumn<QChar>("groupSeparator");
    QTest::addColumn<bool>("ok");
    // Unrounded text of the result; ignored when ok is false.
    QTest::addColumn<QString>("expected");
    const QChar dot('.');
    const QChar comma(',');
    const QChar apostrophe('\'');
    // A default QChar is the null character; the rows pass it where numbers have no group
    // separator.
    const QChar none;

    // 1/5 is 0.2, minus 3 is -2.8, times 4 is -11.2, plus 1.1 is -10.1.
    QTest::newRow("mixed operators") << "1.1+4*(1/5 - 3)" << dot << none << true << "-10.1";
    QTest::newRow("precedence") << "2+3*4" << dot << none << true << "14";
    QTest::newRow("parentheses first") << "(2+3)*4" << dot << none << true << "20";
    // Equal operators group from the left: 8/4 is 2 and 2/2 is 1, while grouping from the right
    // would give 8/2, which is 4.
    QTest::newRow("left to right division") << "8/4/2" << dot << none << true << "1";
    QTest::newRow("left to right subtraction") << "10-2-3" << dot << none << true << "5";
    QTest::newRow("leading equals") << " =2*3 " << dot << none << true << "6";
    QTest::newRow("unary minus") << "-(-2)" << dot << none << true << "2";
    // The second minus is the sign of the operand, so this is 3-(-2).
    QTest::newRow("double minus") << "3--2" << dot << none << true << "5";
    QTest::newRow("unary plus") << "+5" << dot << none << true << "5";
    // With binary doubles this leaves about 5.55e-17, so an exact 0 needs decimal arithmetic.
    QTest::newRow("decimal exactness") << "0.1+0.2-0.3" << dot << none << true << "0";
    QTest::newRow("34 digit quotient")
        << "1/3" << dot << none << true << "0.3333333333333333333333333333333333";
    // The zero after the point is part of the expectation: .5 has one decimal and the product
    // keeps it, giving 1.0 and not 1.
    QTest::newRow("point without leading digit") << ".5*2" << dot << none << true << "1.0";
    QTest::newRow("blanks everywhere") << " ( 1 + 2 ) * 3 " << dot << none << true << "9";
    QTest::newRow("comma decimal point") << "1,5*2" << comma << QChar('.') << true << "3.0";
    QTest::newRow("dot groups with comma point")
        << "1.000,5+1" << comma << QChar('.') << true << "1001.5";
    QTest::newRow("dot accepted beside comma point")
        << "1.5+1" << comma << apostrophe << true << "2.5";
    QTest::newRow("apostrophe groups") << "1'000.5+1" << dot << apostrophe << true << "1001.5";
    QTest::newRow("blank groups") << "1 000+1" << dot << QChar(' ') << true << "1001";
    // The two escapes are the digits one and two, so the text reads 12+1.
    QTest::newRow("arabic-indic digits")
        << QString::fromUtf8("\u0661\u0662+1") << dot << none << true << "13";

    // From here on the texts are refused, and evaluate() then requires a zero result.
    QTest::newRow("empty") << "" << dot << none << false << "";
    QTest::newRow("equals alone") << "=" << dot << none << false << "";
    QTest::newRow("second equals") << "=1=1" << dot << none << false << "";
    QTest::newRow("division by zero") << "1/0" << dot << none << false << "";
    // The divisor is zero only once the parentheses are worked out, so the check has to look at
    // the value and not at the text.
    QTest::newRow("division by computed zero") << "1/(2-2)" << dot << none << false << "";
    QTest::newRow("open parenthesis") << "2*(3" << dot << none << false << "";
    QTest::newRow("stray parenthesis") << "2)" << dot << none << false << "";
    QTest::newRow("empty parentheses") << "()" << dot << none << false << "";
    QTest::newRow("trailing operator") << "1+" << dot << none << false << "";
    QTest::newRow("two points") << "1.2.3+1" << dot << none << false << "";
    QTest::newRow("point alone") << ".+1" << dot << none << false << "";
    QTest::newRow("letters") << "1+x" << dot << none << false << "";
    QTest::newRow("exponent notation") << "1E3+1" << dot << none << false << "";
    QTest::newRow("power operator") << "2^3" << dot << none << false << "";
    // A group separator has to stand between digits of the integer part; this row and the next two
    // put it before them, after them and among the decimals.
    QTest::newRow("group before digits") << "'1+1" << dot << apostrophe << false << "";
    QTest::newRow("group after digits") << "1'+1" << dot << apostrophe << false << "";
    QTest::newRow("group in decimals") << "1.5'5+1" << dot << apostrophe << false << "";
    QTest::newRow("script call") << "Math.max(1,2)" << dot << none << false << "";
}

void CDecimalExpressionTest::evaluate()
{
    QFETCH(QString, text);
    QFETCH(QChar, decimalPoint);
    QFETCH(QChar, groupSeparator);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    // Starts at 7 so that a refused text has to clear the result; a value that was zero already
    // would pass the IsZero check untouched.
    CDecimal result(7);
    QCOMPARE(CDecimalExpression::Evaluate(text, result, decimalPoint, groupSeparator), ok);
    if (ok)
        QCOMPARE(result.GetAsQString(true), expected);
    else
        QVERIFY(result.IsZero());
}

void CDecimalExpressionTest::evaluateToSNum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mixed operators") << "1.1+4*(1/5 - 3)" << true << "-10.1";
    // Plain digits are expected even where a decimal type may hold an exponent, as in 1E+4 here or
    // 1E-7 in the next row.
    QTest::newRow("positive exponent") << "100/0.01" << true << "10000";
    QTest::newRow("small quotient") << "1/10000000" << true << "0.0000001";
    QTest::newRow("small negative") << "-1/10000000" << true << "-0.0000001";
    // Zero gives an empty text with true, and the invalid row gives the same text with false, so
    // only the return value tells them apart.
    QTest::newRow("zero is empty") << "0*5" << true << "";
    // The product is longer than 34 digits, but its digits after the 9 are zeros, so nothing is
    // rounded away.
    QTest::newRow("beyond 34 digits") << "12345678901234567890*1000000000000000000000" << true
                                      << "12345678901234567890000000000000000000000";
    QTest::newRow("invalid") << "1/0" << false << "";
}

void CDecimalExpressionTest::evaluateToSNum()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    // The leftover text shows whether number is overwritten, on failure too.
    QString number = QStringLiteral("stale");
    QCOMPARE(CDecimalExpression::EvaluateToSNum(text, number), ok);
    QCOMPARE(number, expected);
}

void CDecimalExpressionTest::limits()
{
    CDecimal result;
    const int depth = CDecimalExpression::MaxDepth;
    // The limit is inclusive: MaxDepth parentheses pass and one more is refused.
    QVERIFY(CDecimalExpression::Evaluate(
        QString(depth, QLatin1Char('(')) + QLatin1Char('1') + QString(depth, QLatin1Char(')')),
        result));
    QVERIFY(!CDecimalExpression::Evaluate(QString(depth + 1, QLatin1Char('(')) + QLatin1Char('1')
            + QString(depth + 1, QLatin1Char(')')),
        result));
    // Signs count as nesting too, so a chain of minus signs meets the same limit.
    QVERIFY(!CDecimalExpression::Evaluate(
        QString(depth + 1, QLatin1Char('-')) + QLatin1Char('1'), result));
    // Nesting far beyond the limit is refused, not run into the stack's end.
    QVERIFY(!CDecimalExpression::Evaluate(QString(900, QLatin1Char('(')), result));

    // Builds the longest 1+1+1 text that fits. With a limit of 10 the loop stops at 9 characters
    // holding 5 ones, which is MaxLength / 2; the comparison below relies on MaxLength being even.
    QString sum = QStringLiteral("1");
    while (sum.size() + 2 <= CDecimalExpression::MaxLength)
        sum += QStringLiteral("+1");
    QVERIFY(CDecimalExpression::Evaluate(sum, result));
    QCOMPARE(result, CDecimal(CDecimalExpression::MaxLength / 2));
    // Two more characters pass MaxLength, so a well-formed text is refused for its length.
    QVERIFY(!CDecimalExpression::Evaluate(sum + QStringLiteral("+1"), result));
}

KIVARA_REGISTER_TEST(CDecimalExpressionTest)

#include "tst_cdecimalexpression.moc"
