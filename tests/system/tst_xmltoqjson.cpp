/*
 * Pins both directions of XmlToQJson, XML text to JSON and JSON text to XML, by comparing whole
 * output strings. Each slot ending in _data fills a table that Qt Test feeds row by row to the
 * slot of the same name, where a fresh converter handles that row. Two slots without a table cover
 * what rows can't show: error fields that must be reset when one converter parses again, and a
 * trip from XML to JSON and back. The included .moc is needed because the Q_OBJECT class is
 * declared in a .cpp.
 */
#include "devtools/testregistry.h"
#include "system/xmltoqjson.h"

#include <QTest>

namespace {
// Prefix expected on jsonToXml output, line break included. The tables hold just what follows it,
// so an empty "xml" column there means the declaration alone.
QString declaration()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

// All openings come before all closings: "<d>", "</d>" and 2 give "<d><d></d></d>", with the
// innermost element empty.
QString nested(const QString& open, const QString& close, int depth)
{
    return open.repeated(depth) + close.repeated(depth);
}
} // namespace

class XmlToQJsonConversionTest : public QObject
{
    Q_OBJECT

private slots:
    void xmlToJson_data();
    void xmlToJson();
    void badXmlGivesEmptyNameAndError_data();
    void badXmlGivesEmptyNameAndError();
    void errorClearedByNextParse();
    void jsonToXml_data();
    void jsonToXml();
    void elementWithTextAndAttributesRoundTrips();
};

void XmlToQJsonConversionTest::xmlToJson_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("json");
    QTest::newRow("empty element") << "<a/>"
                                   << R"({"a":{}})";
    // The root maps to a plain object, but a child is wrapped in an array even when alone, so
    // readers need no separate case for one and for several.
    QTest::newRow("single child is an array") << "<a><b>x</b></a>"
                                              << R"({"a":{"b":[{"#text":"x"}]}})";
    // The first <c/> precedes <b>, yet "b" is written first. Document order survives within one
    // name, not between different names.
    QTest::newRow("siblings grouped by name in name order")
        << "<a><c/><b>1</b><c>2</c><b>3</b></a>"
        << R"({"a":{"b":[{"#text":"1"},{"#text":"3"}],"c":[{},{"#text":"2"}]}})";
    QTest::newRow("attributes and text")
        << R"(<a y="2" x="1">t</a>)"
        << R"({"a":{"#attributes":{"x":"1","y":"2"},"#text":"t"}})";
    // An element has one "#text" key, so "two" replaces "one", and the place of <b/> between them
    // is lost.
    QTest::newRow("last text node wins") << "<a>one<b/>two</a>"
                                         << R"({"a":{"#text":"two","b":[{}]}})";
    QTest::newRow("white space only text dropped") << "<a>\n  <b/>\n</a>"
                                                   << R"({"a":{"b":[{}]}})";
    QTest::newRow("comment and cdata keep no content")
        << "<a><!-- c --><![CDATA[<x>]]></a>"
        << R"({"a":{"#cdata-section":[{}],"#comment":[{}]}})";
    // The xmlns:p declaration is not listed among the attributes; p:k is.
    QTest::newRow("prefixed names as written")
        << R"(<p:a xmlns:p="urn:x" p:k="v"><p:b/></p:a>)"
        << R"({"p:a":{"#attributes":{"p:k":"v"},"p:b":[{}]}})";
    QTest::newRow("entities resolved") << "<a>&lt;&amp;&gt;</a>"
                                       << R"({"a":{"#text":"<&>"}})";
    // 400 levels are one outer object plus 399 array-wrapped ones. With 2 levels the same pattern
    // reads {"d":{"d":[{}]}}. The 5000 levels of the bad XML table must be refused.
    QTest::newRow("deep but allowed")
        << nested(QStringLiteral("<d>"), QStringLiteral("</d>"), 400)
        << QString(QStringLiteral(R"({"d":)") + QStringLiteral(R"({"d":[)").repeated(399)
               + QStringLiteral("{}") + QStringLiteral("]}").repeated(399) + QStringLiteral("}"));
}

void XmlToQJsonConversionTest::xmlToJson()
{
    QFETCH(QString, xml);
    QFETCH(QString, json);
    XmlToQJson converter;
    QCOMPARE(converter.xmlToJson(xml, QJsonDocument::Compact), json);
    QVERIFY(converter.errorMsg.isEmpty());
    QCOMPARE(converter.errorLine, 0);
    QCOMPARE(converter.errorColumn, 0);
}

void XmlToQJsonConversionTest::badXmlGivesEmptyNameAndError_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("hasPosition");
    QTest::newRow("empty text") << QString() << false;
    QTest::newRow("truncated") << "<a><b>text</b" << true;
    QTest::newRow("unclosed element") << "<a><b></a>" << true;
    QTest::newRow("not xml") << "{\"a\":1}" << true;
    QTest::newRow("nested too deep")
        << nested(QStringLiteral("<d>"), QStringLiteral("</d>"), 5000) << false;
}

void XmlToQJsonConversionTest::badXmlGivesEmptyNameAndError()
{
    QFETCH(QString, xml);
    QFETCH(bool, hasPosition);
    XmlToQJson converter;
    // Failure still yields valid JSON, an object with an empty name, so errorMsg is what tells a
    // failure.
    QCOMPARE(converter.xmlToJson(xml, QJsonDocument::Compact), QStringLiteral(R"({"":{}})"));
    QVERIFY(!converter.errorMsg.isEmpty());
    // False means that the position is left unchecked, not that it must be zero.
    if (hasPosition)
        QVERIFY(converter.errorLine > 0 && converter.errorColumn > 0);
}

void XmlToQJsonConversionTest::errorClearedByNextParse()
{
    XmlToQJson converter;
    converter.xmlToJson(QStringLiteral("<a>"), QJsonDocument::Compact);
    // The first parse has to fail, or the checks below would pass without any reset.
    QVERIFY(!converter.errorMsg.isEmpty());
    QCOMPARE(converter.xmlToJson(QStringLiteral("<a/>"), QJsonDocument::Indented),
        QStringLiteral("{\n    \"a\": {\n    }\n}\n"));
    QVERIFY(converter.errorMsg.isEmpty());
    QCOMPARE(converter.errorLine, 0);
    QCOMPARE(converter.errorColumn, 0);
}

void XmlToQJsonConversionTest::jsonToXml_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("xml");
    QTest::newRow("empty object gives empty element") << R"({"a":{}})"
                                                      << "<a/>\n";
    // Children come in name order, indented one space per level; true gives 1, false 0 and null an
    // empty element.
    QTest::newRow("plain values")
        << R"({"a":{"n":5,"t":true,"f":false,"z":null,"d":0.1234567,"s":"x"}})"
        << "<a>\n <d>0.1234567</d>\n <f>0</f>\n <n>5</n>\n <s>x</s>\n <t>1</t>\n <z/>\n</a>\n";
    // Each figure whole: the shortest digits that read back as the number.
    QTest::newRow("numbers whole")
        << R"({"a":{"m":[12345.67,1234567,-0.000001234,1e-7,1e21,123456789.123,0.1]}})"
        << "<a>\n <m>12345.67</m>\n <m>1234567</m>\n <m>-0.000001234</m>\n <m>0.0000001</m>\n"
           " <m>1000000000000000000000</m>\n <m>123456789.123</m>\n <m>0.1</m>\n</a>\n";
    // Figures no double holds, as written: no nearest double's digits.
    QTest::newRow("figures beyond a double")
        << R"({"a":{"b":1234567890123456789,"c":[-12345678.123456789,[1.5e-25]]}})"
        << "<a>\n <b>1234567890123456789</b>\n <c>-12345678.123456789</c>\n <c>\n"
           "  <array>0.00000000000000000000000015</array>\n </c>\n</a>\n";
    // The outer array repeats <m>. An inner array has no name for its items, so they become
    // <array>, and an empty one leaves <m/>.
    QTest::newRow("array of arrays")
        << R"({"a":{"m":[[1,2],[]]}})"
        << "<a>\n <m>\n  <array>1</array>\n  <array>2</array>\n </m>\n <m/>\n</a>\n";
    QTest::newRow("hashes removed from names") << R"({"a":{"#b":"1","#attributes":{"##c":"2"}}})"
                                               << "<a c=\"2\">\n <b>1</b>\n</a>\n";
    QTest::newRow("non-string text and attribute give empty")
        << R"({"a":{"#text":5,"#attributes":{"k":true}}})"
        << "<a k=\"\"></a>\n";
    // Only element values take figures; a number a double does not hold is
    // no string either.
    QTest::newRow("non-string figures in text and attribute give empty")
        << R"({"a":{"#text":12345678901234567890,"#attributes":{"k":1.5e-25},)"
           R"("b":[{"#text":12345678901234567891}],"c":12345678901234567892}})"
        << "<a k=\"\"><b></b>\n <c>12345678901234567892</c>\n</a>\n";
    QTest::newRow("top-level string gives empty element") << R"({"a":"x"})"
                                                          << "<a/>\n";
    // Wrapping the items in a second level of <a> keeps a single root.
    QTest::newRow("top-level array repeats name inside")
        << R"({"a":[1,{"b":"2"}]})"
        << "<a>\n <a>1</a>\n <a>\n  <b>2</b>\n </a>\n</a>\n";
    QTest::newRow("several top-level members") << R"({"b":{},"a":{}})"
                                               << "<a/>\n<b/>\n";
    QTest::newRow("escaped text") << R"({"a":{"#text":"<&> é"}})"
                                  << "<a>&lt;&amp;> é</a>\n";
    // Input that gives no JSON object yields the declaration and nothing else, as in the rows
    // below.
    QTest::newRow("invalid json") << R"({"a":)" << QString();
    QTest::newRow("top-level array") << R"([{"a":{}}])" << QString();
    QTest::newRow("empty text") << QString() << QString();
    QTest::newRow("nested beyond the json parser's limit") << QString(QStringLiteral(R"({"a":)")
        + QStringLiteral("[").repeated(3000) + QStringLiteral("]").repeated(3000)
        + QStringLiteral("}")) << QString();
}

void XmlToQJsonConversionTest::jsonToXml()
{
    QFETCH(QString, json);
    QFETCH(QString, xml);
    XmlToQJson converter;
    const QString written = converter.jsonToXml(json);
    // On failure the whole written text is the message.
    QVERIFY2(written == declaration() + xml, qPrintable(written));
}

void XmlToQJsonConversionTest::elementWithTextAndAttributesRoundTrips()
{
    XmlToQJson converter;
    const QString xml = QStringLiteral("<a k=\"v\">text<b>1</b><b>2</b></a>");
    const QString json = converter.xmlToJson(xml, QJsonDocument::Compact);
    QCOMPARE(json,
        QStringLiteral(
            R"({"a":{"#attributes":{"k":"v"},"#text":"text","b":[{"#text":"1"},{"#text":"2"}]}})"));
    // The result differs from the input by line breaks alone. None is put between the text and the
    // first <b>, where it would become part of the text.
    QCOMPARE(converter.jsonToXml(json),
        declaration() + QStringLiteral("<a k=\"v\">text<b>1</b>\n <b>2</b>\n</a>\n"));
}

KIVARA_REGISTER_TEST(XmlToQJsonConversionTest)

#include "tst_xmltoqjson.moc"
