/*
 * Evaluates short scripts on the legacy engine and compares the text of their results, for
 * Kivara.SDecimal arithmetic and for trees from Kivara.Xml.parse. LegacyRoot.text() is the single
 * way in: it returns the result as text, or the error with a prefix, and clears the error so the
 * next call starts afresh. Data rows carry the script and its expected text, and a new engine is
 * made per row. The XML tests first store a parsed tree in script variables and then query it in
 * further calls.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/scriptobjects/kivara.h"

#include <QScriptEngine>
#include <QTest>

using ScriptObjects::Kivara;

namespace {

// The root object on a legacy engine; a script error reads as "error: ...".
struct LegacyRoot
{
    // The initializer takes the engine's address, so the engine must stay declared ahead of
    // kivara: members are built in order of declaration.
    LegacyRoot()
        : kivara(new Kivara(&engine))
    {
    }

    QString text(const QString& code)
    {
        const QScriptValue result = engine.evaluate(code);
        if (engine.hasUncaughtException()) {
            // After an exception the result holds the error value. The prefix keeps it from being
            // mistaken for a normal text result in a comparison.
            const QString message = QStringLiteral("error: ") + result.toString();
            engine.clearExceptions();
            return message;
        }
        return result.toString();
    }

    QScriptEngine engine;
    Kivara* kivara;
};

} // namespace

// Exact decimals and XML trees as scripts on the legacy engine read them.
class ScriptSDecimalTest : public QObject
{
    Q_OBJECT

private slots:
    void decimals_data();
    void decimals();
    void xmlTreeIsWalkedReadOnly();
    void xmlNamesLeftOutAreEmpty_data();
    void xmlNamesLeftOutAreEmpty();
    void xmlThatCannotBeReadSafelyIsUndefined_data();
    void xmlThatCannotBeReadSafelyIsUndefined();
};

void ScriptSDecimalTest::decimals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* code, const char* expected) {
        // The script doubles as the row's name, so a failing row shows its code directly. Two rows
        // with the same code would be indistinguishable in the output.
        QTest::newRow(code) << QString::fromLatin1(code) << QString::fromLatin1(expected);
    };
    row("Kivara.SDecimal.add('0.1', '0.2')", "0.3");
    // Empty texts count as zero here, in line with isZero('') giving true further down.
    row("Kivara.SDecimal.add('', '')", "0");
    row("Kivara.SDecimal.round('1.005')", "1.005");
    // 1.005 is an exact tie in decimal and goes up to 1.01. As a binary double it lies slightly
    // below the tie and would give 1.00.
    row("Kivara.SDecimal.round('1.005', {decimals: 2})", "1.01");
    // The same tie under HALF_EVEN goes to the neighbour with an even last digit, 1.00 rather than
    // 1.01.
    row("Kivara.SDecimal.round('1.005', {decimals: 2, mode: Kivara.SDecimal.HALF_EVEN})", "1.00");
    row("Kivara.SDecimal.round('2.5', {decimals: 0})", "3");
    row("Kivara.SDecimal.round('2.5', {decimals: 0, mode: 1})", "2");
    row("Kivara.SDecimal.round('0', {decimals: 2})", "0.00");
    // A negative count of decimals gives the same two decimals as the default does: the next row
    // names a mode alone and gets 1.50.
    row("Kivara.SDecimal.round('1.234', {decimals: -2})", "1.23");
    row("Kivara.SDecimal.round('1.5', {mode: 0})", "1.50");
    // Where the other engine's object differs: the mode is read as an
    // integer, also from a text, and a rounded value keeps plain notation.
    row("Kivara.SDecimal.round('1.005', {decimals: 2, mode: '1'})", "1.00");
    row("Kivara.SDecimal.round('0.0000001', {decimals: 10})", "0.0000001000");
    // Neither key: no rounding at all.
    row("Kivara.SDecimal.round('1.23456', {other: 1})", "1.23456");
    // A count too large for an integer ends up like zero decimals, so 1.4 becomes 1.
    row("Kivara.SDecimal.round('1.4', {decimals: 1e300})", "1");
    row("Kivara.SDecimal.abs('-0')", "0");
    row("Kivara.SDecimal.multiply('1.10', '3', {decimals: 2})", "3.30");
    row("Kivara.SDecimal.subtract('1', '0.01')", "0.99");
    row("Kivara.SDecimal.divide('1', '3', {decimals: 4})", "0.3333");
    // Division by zero gives an empty text, not an error or Infinity.
    row("Kivara.SDecimal.divide('1', '0')", "");
    row("Kivara.SDecimal.remainder('10', '3')", "1");
    row("Kivara.SDecimal.invert('5.5')", "-5.5");
    // When both values are equal the second argument is returned in its own notation, as this row
    // and the next show.
    row("Kivara.SDecimal.max('1.0', '1')", "1");
    row("Kivara.SDecimal.min('1', '1.0')", "1.0");
    // Compared as numbers; as texts, '2' would come after '10'.
    row("Kivara.SDecimal.compare('2', '10')", "-1");
    row("Kivara.SDecimal.compare('1.0', '1')", "0");
    row("typeof Kivara.SDecimal.compare('x', '1')", "number");
    // An unreadable operand gives -1 on either side, so swapping the arguments does not flip the
    // sign and the result cannot be told from a real "less than".
    row("Kivara.SDecimal.compare('x', '1')", "-1");
    row("Kivara.SDecimal.compare('1', 'x')", "-1");
    row("Kivara.SDecimal.sign('-3')", "-1");
    row("typeof Kivara.SDecimal.sign('abc')", "number");
    row("Kivara.SDecimal.sign('abc')", "1");
    row("Kivara.SDecimal.isZero('')", "true");
    // 1.234 / 0.05 is 24.68, which rounds to 25 steps, and 25 * 0.05 is 1.25. A step of zero, in
    // the next row, leaves the value as it is.
    row("Kivara.SDecimal.roundNearest('1.234', '0.05')", "1.25");
    row("Kivara.SDecimal.roundNearest('1.234', '0')", "1.234");
    row("Kivara.SDecimal.add(' 1 ', '1e999999999')", "");
    row("[Kivara.SDecimal.HALF_UP, Kivara.SDecimal.HALF_EVEN].join()", "0,1");
}

void ScriptSDecimalTest::decimals()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    LegacyRoot root;
    QCOMPARE(root.text(code), expected);
}

void ScriptSDecimalTest::xmlTreeIsWalkedReadOnly()
{
    LegacyRoot root;
    // The variables d and a stay in the engine for the calls below. Element a has the children b
    // with text t, b with text u, and an empty c.
    root.text(QStringLiteral("var d = Kivara.Xml.parse('<a k=\"v\"><b>t</b><b>u</b><c/></a>');"
                             " var a = d.firstChildElement();"));
    // Passing a name to nextSiblingElement skips siblings with other names: from the first b it
    // goes past the second b to c. Without a name, the sibling before c is the second b, whose
    // text is u.
    QCOMPARE(
        root.text(QStringLiteral("[d.nodeName, a.nodeName, a.firstChildElement().nodeName,"
                                 " a.lastChildElement().nodeName,"
                                 " a.firstChildElement().nextSiblingElement('c').nodeName,"
                                 " a.lastChildElement().previousSiblingElement().text].join()")),
        QStringLiteral("#document,a,b,c,c,u"));
    // The text of an element joins the texts of its descendants, so a reads as t followed by u.
    QCOMPARE(root.text(QStringLiteral("var bs = d.elementsByTagName('b');"
                                      " [bs.length, bs[0].text, bs[1].value, a.text].join()")),
        QStringLiteral("2,t,u,tu"));
    // join() writes undefined as an empty item, so typeof is used where a missing node is
    // expected. The empty item after false is d.attribute('k'), as the document node has no
    // attributes.
    QCOMPARE(root.text(QStringLiteral(
                 "[a.attribute('k'), a.attribute('x', 'dflt'), a.hasAttribute('k'),"
                 " a.hasChildElements('b'), a.hasChildElements('z'), d.attribute('k'),"
                 " a.parent.nodeName, typeof d.parent, typeof a.firstChildElement('z'),"
                 " a.elementsByTagName('z').length].join()")),
        QStringLiteral("v,dflt,true,true,false,,#document,undefined,undefined,0"));
}

// A name left out is the empty text: an answer, not a script error.
void ScriptSDecimalTest::xmlNamesLeftOutAreEmpty_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // The brackets tell an empty text from undefined, which would read as [undefined].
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
    // Without a name any child element counts, and r has the child i, so this is the one query
    // here that answers true.
    QTest::newRow("hasChildElements") << "String(r.hasChildElements())"
                                      << "true";
}

void ScriptSDecimalTest::xmlNamesLeftOutAreEmpty()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    LegacyRoot root;
    // The attribute p:k does exist in the namespace urn:p, so the rows that pass the namespace
    // without a name show that the namespace alone does not match it.
    root.text(
        QStringLiteral("var doc = Kivara.Xml.parse('<r xmlns:p=\"urn:p\" p:k=\"v\"><i/></r>');"
                       " var r = doc.firstChildElement('r');"));
    QCOMPARE(root.text(code), expected);
}

void ScriptSDecimalTest::xmlThatCannotBeReadSafelyIsUndefined_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("unclosed element") << QStringLiteral("<a><b></a>");
    QTest::newRow("empty text") << QString();
    QString laughs = QStringLiteral("<!DOCTYPE l [<!ENTITY l0 \"ha\">");
    // Each entity repeats the one before it eight times, so l11 would expand to 8^11, about 8.6
    // billion, copies of "ha". The document itself stays tiny.
    for (int i = 1; i < 12; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">")
                      .arg(i)
                      .arg(i - 1);
    laughs += QStringLiteral("]><l>&l11;</l>");
    QTest::newRow("entity expansion") << laughs;
    // Well formed apart from its depth of 200000 elements, so it is the nesting that must make the
    // parser give up, without exhausting the stack.
    QTest::newRow("deep nesting") << QString(QStringLiteral("<x>")).repeated(200000)
            + QString(QStringLiteral("</x>")).repeated(200000);
}

void ScriptSDecimalTest::xmlThatCannotBeReadSafelyIsUndefined()
{
    QFETCH(QString, xml);
    LegacyRoot root;
    // Handed over as a global variable, because the text contains quotes and would otherwise need
    // escaping inside the script code.
    root.engine.globalObject().setProperty(QStringLiteral("xml"), QScriptValue(xml));
    // An exception would read as "error: ..." here, so the comparison also proves that parse
    // returns undefined and does not throw.
    QCOMPARE(
        root.text(QStringLiteral("typeof Kivara.Xml.parse(xml)")), QStringLiteral("undefined"));
}

KIVARA_REGISTER_TEST(ScriptSDecimalTest)
#include "tst_scriptsdecimal.moc"
