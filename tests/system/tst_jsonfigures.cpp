#include "devtools/testregistry.h"
#include "system/jsonfigures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTest>

class JsonFiguresTest : public QObject
{
    Q_OBJECT

private slots:
    void numberKeepsItsFigure_data();
    void numberKeepsItsFigure();
    void figuresAreFoundByTheirPath();
    void figuresAsText();
    void deepTextIsReadInOnePass();
    void hostileNumbersFailTheParse_data();
    void hostileNumbersFailTheParse();
};

void JsonFiguresTest::numberKeepsItsFigure_data()
{
    QTest::addColumn<QByteArray>("number");
    // Empty: the double holds the number as written.
    QTest::addColumn<QString>("figure");
    QTest::newRow("19-digit integer") << QByteArray("1234567890123456789") << "1234567890123456789";
    QTest::newRow("negative 19 digits")
        << QByteArray("-1234567890123456789") << "-1234567890123456789";
    QTest::newRow("17 significant digits")
        << QByteArray("12345678.123456789") << "12345678.123456789";
    // A power of two: the double is exact, its shortest text is not.
    QTest::newRow("2 to the 60") << QByteArray("1152921504606846976") << "1152921504606846976";
    QTest::newRow("exponent, many digits")
        << QByteArray("1.2345678901234567890e5") << "123456.7890123456789";
    QTest::newRow("needless zeros")
        << QByteArray("12345678.1234567890000e0") << "12345678.123456789";
    QTest::newRow("small, many digits")
        << QByteArray("-1.2345678901234567891E-20") << "-0.000000000000000000012345678901234567891";
    QTest::newRow("longest figure kept")
        << "0." + QByteArray(998, '1') << QString("0." + QString(998, QLatin1Char('1')));
    QTest::newRow("large exponent") << QByteArray("1.5e300") << "";
    QTest::newRow("small exponent") << QByteArray("1e-20") << "";
    QTest::newRow("exponent whole") << QByteArray("1.50E2") << "";
    QTest::newRow("tenth") << QByteArray("0.1") << "";
    QTest::newRow("sixteen digits held") << QByteArray("1234567.891234567") << "";
    QTest::newRow("zero") << QByteArray("0") << "";
    QTest::newRow("negative zero") << QByteArray("-0.0e5") << "";
    QTest::newRow("whole") << QByteArray("7") << "";
}

void JsonFiguresTest::numberKeepsItsFigure()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, figure);
    JsonFigures figures;
    QJsonParseError error;
    const QJsonDocument document = JsonFigures::Parse("[" + number + "]", &error, figures);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.array().at(0).isDouble());
    QCOMPARE(figures.Figure({ QStringLiteral("0") }), figure);
    QCOMPARE(figures.IsEmpty(), figure.isEmpty());
}

// Keys with escapes, strings holding the signs of structure, nested arrays
// and empty ones, and of a duplicated key the last one, as Qt's parse keeps
// it.
void JsonFiguresTest::figuresAreFoundByTheirPath()
{
    const QByteArray json
        = R"({"a\"b":{"x":[1, 2, 12345678.123456789]},)"
          R"( "\u00e9t\u00e9" : [[0.5], [1234567890123456789]],)"
          R"( "s":"1234567890123456789", "d":11111111111111111111,)"
          R"( "d":22222222222222222222,)"
          "\t\"k\\\\\":\r\n{\"[{,\":\"]},\\\"\", \"e\":[], \"v\":[{}, true, null, "
          "-33333333333333333333]}}";
    JsonFigures figures;
    QJsonParseError error;
    JsonFigures::Parse(json, &error, figures);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(figures.Figure({ "a\"b", "x", "2" }), QStringLiteral("12345678.123456789"));
    QCOMPARE(figures.Figure({ QString::fromUtf8("été"), "1", "0" }),
        QStringLiteral("1234567890123456789"));
    QCOMPARE(figures.Figure({ "d" }), QStringLiteral("22222222222222222222"));
    QVERIFY(figures.Figure({ "a\"b", "x", "1" }).isEmpty());
    QVERIFY(figures.Figure({ "s" }).isEmpty());
    QCOMPARE(figures.Figure({ "k\\", "v", "3" }), QStringLiteral("-33333333333333333333"));

    // A repeated key whose last number a double holds has no figure, nor
    // have the numbers below a repeated key that the last one replaces.
    JsonFigures::Parse(R"({"d":11111111111111111111, "d":2, "a":[[11111111111111111111]],)"
                       R"( "a":[[2]], "b":{"c":1.00000000000000000001}, "b":{"c":1}})",
        &error, figures);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(figures.IsEmpty());

    // A new parse forgets the last one's figures.
    JsonFigures::Parse("[1]", &error, figures);
    QVERIFY(figures.IsEmpty());
}

void JsonFiguresTest::figuresAsText()
{
    JsonFigures figures;
    QJsonParseError error;
    const QJsonDocument document = JsonFigures::Parse(
        R"({"n":[2.5, 1234567890123456789], "o":{"m":-98765432109876543.21}, "t":"x"})", &error,
        figures);
    const QJsonObject object = figures.WithFiguresAsText(document.object()).toObject();
    const QJsonArray n = object.value("n").toArray();
    QVERIFY(n.at(0).isDouble());
    QCOMPARE(n.at(0).toDouble(), 2.5);
    QCOMPARE(n.at(1).toString(), QStringLiteral("1234567890123456789"));
    QCOMPARE(object.value("o").toObject().value("m").toString(),
        QStringLiteral("-98765432109876543.21"));
    QCOMPARE(object.value("t").toString(), QStringLiteral("x"));
}

// At depth 1000, a figure and then a million numbers under the same
// containers: each number costs the same whatever the depth (a path built
// per number made this take minutes), and the figures are still found.
void JsonFiguresTest::deepTextIsReadInOnePass()
{
    constexpr int depth = 1000;
    constexpr int count = 1000000;
    QByteArray json = QByteArray(depth - 1, '[') + "{\"k\":[12345678901234567891";
    json.reserve(json.size() + 2 * count + 100 + depth);
    for (int k = 0; k < count; ++k)
        json += ",1";
    json += ",-98765432109876543210, 7], \"k\":[0, 22222222222222222222]}";
    json += QByteArray(depth - 1, ']');
    QStringList top;
    for (int k = 0; k < depth - 1; ++k)
        top << QStringLiteral("0");
    JsonFigures figures;
    QJsonParseError error;
    const QJsonDocument document = JsonFigures::Parse(json, &error, figures);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The last "k" is the one Qt keeps: its figure only.
    QVERIFY(figures.Figure(top + QStringList { "k", "0" }).isEmpty());
    QCOMPARE(
        figures.Figure(top + QStringList { "k", "1" }), QStringLiteral("22222222222222222222"));
    QVERIFY(figures.Figure(top.mid(1) + QStringList { "k", "1" }).isEmpty());

    QJsonValue value = figures.WithFiguresAsText(document.array());
    for (int k = 0; k < depth - 1; ++k)
        value = value.toArray().at(0);
    const QJsonArray k = value.toObject().value("k").toArray();
    QCOMPARE(k.at(1).toString(), QStringLiteral("22222222222222222222"));
    QVERIFY(k.at(0).isDouble());
}

// A number Qt cannot read, or one whose figure is longer than any figure a
// book keeps, fails the parse; none of them takes long.
void JsonFiguresTest::hostileNumbersFailTheParse_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("offset");
    // Whether the text is JSON and only a number failed it.
    QTest::addColumn<bool>("figure");
    QTest::newRow("huge exponent") << QByteArray("[1e999999999]") << -1 << true;
    QTest::newRow("tiny exponent") << QByteArray("[1e-999999999]") << -1 << true;
    QTest::newRow("exponent past any integer")
        << QByteArray("[1e-99999999999999999999999]") << -1 << true;
    QTest::newRow("long digit run") << "[1, 0." + QByteArray(4 * 1024 * 1024, '1') + "]" << 4
                                    << true;
    QTest::newRow("long integer run") << "[" + QByteArray(4000, '9') + "]" << -1 << true;
    QTest::newRow("figure just too long") << "[0." + QByteArray(999, '1') + "]" << 1 << true;
    QTest::newRow("not json") << QByteArray("[1,") << -1 << false;
    QTest::newRow("plus sign") << QByteArray("[+1]") << -1 << false;
    QTest::newRow("no exponent digits") << QByteArray("[1e]") << -1 << false;
    QTest::newRow("leading zero") << QByteArray("[01]") << -1 << false;
    QTest::newRow("bare minus") << QByteArray("[-]") << -1 << false;
    QTest::newRow("word") << QByteArray("[NaN]") << -1 << false;
    QTest::newRow("long run beside no json")
        << "[\"a\", 0." + QByteArray(2000, '1') + ", abc]" << -1 << false;
}

void JsonFiguresTest::hostileNumbersFailTheParse()
{
    QFETCH(QByteArray, json);
    QFETCH(int, offset);
    QFETCH(bool, figure);
    JsonFigures figures;
    QJsonParseError error;
    const QJsonDocument document = JsonFigures::Parse(json, &error, figures);
    QVERIFY(error.error != QJsonParseError::NoError);
    QVERIFY(document.isNull());
    QVERIFY(figures.IsEmpty());
    QCOMPARE(figures.FigureRefused(), figure);
    if (offset >= 0) {
        QCOMPARE(error.error, QJsonParseError::IllegalNumber);
        QCOMPARE(error.offset, offset);
    }
}

KIVARA_REGISTER_TEST(JsonFiguresTest)

#include "tst_jsonfigures.moc"
