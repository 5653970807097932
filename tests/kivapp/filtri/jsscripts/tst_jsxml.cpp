/*
 * Runs small scripts against a JsXml object published as the global Xml and compares what they
 * give back with fixed answers. The test functions build a fresh XmlEngine for themselves, so no
 * script variable passes from one test or data row to the next. Within a test the globals stay:
 * the script that sets doc, a or r has to run before the questions that read them. Texts with
 * awkward quotes or great length enter through a global named source, while short documents are
 * written inside the script.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jsxml.h"

#include <QJSEngine>
#include <QTest>

using JsScripts::JsXml;

namespace {

struct XmlEngine
{
    // Publishing happens in the constructor, so a script can use Xml from the first run call on.
    XmlEngine()
    {
        // Owned by the engine, as the root object leaves it.
        engine.globalObject().setProperty(
            QStringLiteral("Xml"), engine.newQObject(new JsXml(&engine)));
    }

    // An error is logged and still handed back. Since an error value is not undefined, a test that
    // expects undefined fails when the script throws, and the warning shows why.
    QJSValue run(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }

    // Undefined turns into the word "undefined" and an error into its message, so a comparison
    // with the empty text also proves that the script gave a real text.
    QString text(const QString& code) { return run(code).toString(); }

    QJSEngine engine;
};

} // namespace

// The read-only XML tree that scripts walk.
class JsXmlTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a private slot as a test function, once for each row that the slot of the same
    // name plus _data adds. The _data slots are not tests themselves, and the two names have to
    // stay paired.
    void notWellFormedGivesUndefined_data();
    void notWellFormedGivesUndefined();
    void navigation();
    void attributesAndTexts();
    void leftOutNamesAreEmpty_data();
    void leftOutNamesAreEmpty();
    void hostileInputEndsQuickly();
};

void JsXmlTest::notWellFormedGivesUndefined_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("empty") << "";
    // Either element alone would be well formed; it is the second root that makes the document
    // invalid.
    QTest::newRow("two roots") << "<a/><b/>";
    // The b element is still open when a is closed, so the tags cross.
    QTest::newRow("unclosed") << "<a><b></a>";
    QTest::newRow("garbage") << "{\"json\": 1}";
}

void JsXmlTest::notWellFormedGivesUndefined()
{
    QFETCH(QString, xml);
    XmlEngine x;
    // Set as a property instead of being pasted into the script, so that quotes in the text, as in
    // the garbage row, need no escaping.
    x.engine.globalObject().setProperty(QStringLiteral("source"), xml);
    QVERIFY(x.run(QStringLiteral("Xml.parse(source)")).isUndefined());
}

void JsXmlTest::navigation()
{
    XmlEngine x;
    // Two b elements stand around one c, so that a search by name can tell first from last and c
    // has a neighbour on both sides.
    x.run(QStringLiteral("var doc = Xml.parse('<a><b n=\"1\"/><c/><b n=\"2\"/></a>');"
                         "var a = doc.firstChildElement();"));
    QCOMPARE(x.text(QStringLiteral("a.nodeName")), QStringLiteral("a"));
    QCOMPARE(
        x.text(QStringLiteral("a.firstChildElement('b').attribute('n')")), QStringLiteral("1"));
    QCOMPARE(x.text(QStringLiteral("a.lastChildElement('b').attribute('n')")), QStringLiteral("2"));
    // Without a name the nearest element is taken: c, and not the second b further on.
    QCOMPARE(x.text(QStringLiteral("a.firstChildElement('b').nextSiblingElement().nodeName")),
        QStringLiteral("c"));
    // The only c comes after the first b. A search in the wrong direction would find it and give
    // an object instead of undefined.
    QVERIFY(x.run(QStringLiteral("a.firstChildElement('b').previousSiblingElement('c')"))
                .isUndefined());
    QVERIFY(x.run(QStringLiteral("a.firstChildElement('x')")).isUndefined());
    QCOMPARE(x.run(QStringLiteral("a.hasChildElements('c')")).toBool(), true);
    QCOMPARE(x.run(QStringLiteral("a.hasChildElements('x')")).toBool(), false);
    // The matches come in document order: a length of 2, the colon, then the n values 1 and 2
    // joined as texts give "2:12".
    QCOMPARE(
        x.text(QStringLiteral("var all = doc.elementsByTagName('b');"
                              "all.length + ':' + all[0].attribute('n') + all[1].attribute('n')")),
        QStringLiteral("2:12"));
    // The search covers what lies below the element, so a does not count itself although its name
    // matches.
    QCOMPARE(x.run(QStringLiteral("a.elementsByTagName('a').length")).toInt(), 0);
    // The root's parent is the document, which has none.
    QCOMPARE(x.text(QStringLiteral("a.parent.nodeName")), QStringLiteral("#document"));
    QVERIFY(x.run(QStringLiteral("a.parent.parent")).isUndefined());
    QCOMPARE(x.text(QStringLiteral("a.parent.text")), QString());
    // Asking twice for the same node gives two script objects, so scripts cannot use === to tell
    // whether they hold the same node.
    QCOMPARE(
        x.run(QStringLiteral("a.firstChildElement() === a.firstChildElement()")).toBool(), false);
}

void JsXmlTest::attributesAndTexts()
{
    XmlEngine x;
    x.run(QStringLiteral("var doc = Xml.parse('<r xmlns:p=\"urn:p\" p:k=\"v\">1<i>2</i>3</r>');"
                         "var r = doc.firstChildElement('r');"));
    // The texts of nested elements are joined in document order: 1 before i, 2 inside it and 3
    // after it make "123", under both property names.
    QCOMPARE(x.text(QStringLiteral("r.text + '|' + r.value")), QStringLiteral("123|123"));
    QCOMPARE(x.text(QStringLiteral("r.attribute('x', 'none')")), QStringLiteral("none"));
    // On a document the default is ignored: the answer is the empty text, where an element gives
    // "none".
    QCOMPARE(x.text(QStringLiteral("doc.attribute('x', 'none')")), QString());
    QCOMPARE(x.text(QStringLiteral("r.attribute('p:k')")), QStringLiteral("v"));
    QCOMPARE(x.run(QStringLiteral("r.hasAttribute('p:k')")).toBool(), true);
    QCOMPARE(x.run(QStringLiteral("doc.hasAttribute('p:k')")).toBool(), false);
    // Parsed without namespace processing: prefixes stay in the names.
    QCOMPARE(x.text(QStringLiteral("r.attributeNS('urn:p', 'k', 'd')")), QStringLiteral("d"));
    QCOMPARE(x.run(QStringLiteral("r.hasAttributeNS('urn:p', 'k')")).toBool(), false);
}

// A name left out is the empty text: an answer, not a script error.
void JsXmlTest::leftOutNamesAreEmpty_data()
{
    // The code column holds an expression whose value is a text. The brackets in some rows make an
    // empty answer visible as "[]", where undefined would read "[undefined]".
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("attribute") << "'[' + r.attribute() + ']'"
                               << "[]";
    QTest::newRow("attribute of the document") << "'[' + doc.attribute() + ']'"
                                               << "[]";
    QTest::newRow("attributeNS") << "'[' + r.attributeNS() + ']'"
                                 << "[]";
    QTest::newRow("attributeNS without name") << "'[' + r.attributeNS('urn:p') + ']'"
                                              << "[]";
    QTest::newRow("hasAttribute") << "String(r.hasAttribute())"
                                  << "false";
    QTest::newRow("hasAttributeNS") << "String(r.hasAttributeNS())"
                                    << "false";
    QTest::newRow("hasAttributeNS without name") << "String(r.hasAttributeNS('urn:p'))"
                                                 << "false";
    QTest::newRow("elementsByTagName") << "String(r.elementsByTagName().length)"
                                       << "0";
    QTest::newRow("elementsByTagName of the document") << "String(doc.elementsByTagName().length)"
                                                       << "0";
    // Here the empty name stands for any element, so the i child counts, while elementsByTagName
    // finds nothing for the same empty name.
    QTest::newRow("hasChildElements") << "String(r.hasChildElements())"
                                      << "true";
}

void JsXmlTest::leftOutNamesAreEmpty()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    XmlEngine x;
    x.run(QStringLiteral("var doc = Xml.parse('<r xmlns:p=\"urn:p\" p:k=\"v\"><i/></r>');"
                         "var r = doc.firstChildElement('r');"));
    const QJSValue result = x.run(code);
    // Checked before the comparison, so that a script error is reported with its own message and
    // not as a wrong answer.
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), expected);
}

void JsXmlTest::hostileInputEndsQuickly()
{
    XmlEngine x;
    // Every further entity repeats the one before it eight times, so l11 stands for 8^11 =
    // 8,589,934,592 copies of "ha". A few hundred characters of input would need gigabytes if they
    // were expanded.
    QString laughs = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"ha\">");
    for (int i = 1; i < 12; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">")
                      .arg(i)
                      .arg(i - 1);
    laughs += QStringLiteral("]><l>&l11;</l>");
    // The opening and closing tags match in number, so this text is well formed and is refused for
    // its depth of 100000, not for a syntax error.
    QString deep;
    for (int i = 0; i < 100000; ++i)
        deep += QStringLiteral("<d>");
    for (int i = 0; i < 100000; ++i)
        deep += QStringLiteral("</d>");
    for (const QString& source : { laughs, deep }) {
        x.engine.globalObject().setProperty(QStringLiteral("source"), source);
        QVERIFY(x.run(QStringLiteral("Xml.parse(source)")).isUndefined());
    }
    // Ordinary entities and nesting still read.
    QCOMPARE(x.text(QStringLiteral("Xml.parse('<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>')"
                                   ".firstChildElement().text")),
        QStringLiteral("x"));
    // 500 levels must still be read, so the accepted depth ends somewhere between 500 and 100000.
    // The text sits in the innermost element and is read from the outermost, which shows that the
    // whole chain was built.
    QString nested;
    for (int i = 0; i < 500; ++i)
        nested += QStringLiteral("<d>");
    nested += QStringLiteral("end");
    for (int i = 0; i < 500; ++i)
        nested += QStringLiteral("</d>");
    x.engine.globalObject().setProperty(QStringLiteral("source"), nested);
    QCOMPARE(x.text(QStringLiteral("Xml.parse(source).firstChildElement().text")),
        QStringLiteral("end"));
}

// Because the Q_OBJECT class is defined in a .cpp file, the generated moc file has to be included
// after it.
KIVARA_REGISTER_TEST(JsXmlTest)
#include "tst_jsxml.moc"
