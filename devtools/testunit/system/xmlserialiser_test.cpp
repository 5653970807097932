/*
 * Checks XmlSerialiser in both directions on small DOM trees. The writing tests add named elements
 * under a root, look them up again and compare their text; the reading tests parse a short
 * document and read elements into a variable set beforehand. That preset is the key to them: an
 * empty element must overwrite it with the type's empty value, while a missing element must leave
 * it alone. Calls with a null QDomNode have no check after them and only have to return. WriteDoc
 * stands apart and looks at the header of the written document.
 */
#include "devtools/testunit/system/xmlserialiser_test.h"

#include "devtools/testregistry.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "system/cdecimal.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QTest>

namespace {
// The text holds both escaped markup (&lt; and &gt;) and accented letters, so reading it back
// tests entities and encoding together; value2 and value3 are the two spellings of an empty
// element.
QByteArray docWithEncoding()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><string><value1>Testo "
                             "&lt;éüè&gt;</value1><value2></value2><value3/></string>");
}

// Without an encoding name an XML parser takes the bytes as UTF-8, so this must read like the
// variant that names it.
QByteArray docWithDeclaration()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" ?><string><value1>Testo "
                             "&lt;éüè&gt;</value1><value2></value2><value3/></string>");
}

QByteArray docWithoutDeclaration()
{
    return QByteArrayLiteral(
        "<string><value1>Testo &lt;éüè&gt;</value1><value2></value2><value3/></string>");
}
} // namespace

// However the input starts, the written document must carry exactly one XML header: the third
// input gains one, and the headers of the first two are not doubled.
void TestXmlSerialiser::WriteDoc()
{
    for (const QByteArray& input :
        { docWithEncoding(), docWithDeclaration(), docWithoutDeclaration() }) {
        QDomDocument doc;
        doc.setContent(input);
        QByteArray docContent = XmlSerialiser::WriteDocUTF8(doc);
        QVERIFY(QString::fromUtf8(docContent).count(QStringLiteral("<?xml")) == 1);
        // The opening and the closing tag each contain "value1>", so 2 means that the element was
        // written whole and once.
        QCOMPARE(QString::fromUtf8(docContent).count(QStringLiteral("value1>")), 2);
    }
}

// A bool is stored by the presence of text: true gives an element with some text, false an empty
// element that is still there. XmlToBool reads the same form back.
void TestXmlSerialiser::BoolToXml()
{
    QDomDocument doc(QStringLiteral("bool"));
    QDomElement root = doc.createElement(QStringLiteral("bool"));
    doc.appendChild(root);
    XmlSerialiser::BoolToXml(QStringLiteral("bool-1"), true, root);
    XmlSerialiser::BoolToXml(QStringLiteral("bool-2"), false, root);
    doc.toString(1);

    QDomElement valueNode1 = root.firstChildElement(QStringLiteral("bool-1"));
    QVERIFY(!valueNode1.isNull());
    QVERIFY(!valueNode1.text().isEmpty());
    QDomElement valueNode2 = root.firstChildElement(QStringLiteral("bool-2"));
    QVERIFY(!valueNode2.isNull());
    QVERIFY(valueNode2.text().isEmpty());

    // A null parent can take no child; the call must return without failing.
    XmlSerialiser::BoolToXml(QStringLiteral("valueX"), false, QDomNode());
}

// The text is read back with CDecimal's own SetFromQString, so the test fixes the value and leaves
// the notation open: 1.25 may be written in any form that the class reads as 1.25.
void TestXmlSerialiser::DecimalToXml()
{
    QDomDocument doc(QStringLiteral("decimal"));
    QDomElement root = doc.createElement(QStringLiteral("decimal"));
    doc.appendChild(root);
    XmlSerialiser::DecimalToXml(QStringLiteral("dec-1"), CDecimal(1.25), root);
    XmlSerialiser::DecimalToXml(QStringLiteral("dec-2"), CDecimal(-5.0), root);
    XmlSerialiser::DecimalToXml(QStringLiteral("dec-3"), CDecimal(0.0), root);
    doc.toString(1);

    QDomElement valueNode1 = root.firstChildElement(QStringLiteral("dec-1"));
    QVERIFY(!valueNode1.isNull());
    CDecimal decValue1;
    decValue1.SetFromQString(valueNode1.text());
    QCOMPARE(decValue1, CDecimal(1.25));
    QDomElement valueNode2 = root.firstChildElement(QStringLiteral("dec-2"));
    QVERIFY(!valueNode2.isNull());
    CDecimal decValue2;
    decValue2.SetFromQString(valueNode2.text());
    QCOMPARE(decValue2, CDecimal(-5.0));
    QDomElement valueNode3 = root.firstChildElement(QStringLiteral("dec-3"));
    QVERIFY(!valueNode3.isNull());
    CDecimal decValue3;
    decValue3.SetFromQString(valueNode3.text());
    QCOMPARE(decValue3, CDecimal(0));

    XmlSerialiser::DecimalToXml(QStringLiteral("valueX"), CDecimal(0), QDomNode());
}

void TestXmlSerialiser::StringToXml()
{
    QDomDocument doc(QStringLiteral("string"));
    QDomElement root = doc.createElement(QStringLiteral("string"));
    doc.appendChild(root);
    XmlSerialiser::StringToXml(QStringLiteral("string-1"), QStringLiteral("Testo 1"), root);
    // These characters include <, & and both quotes, which have a meaning in markup. In the tree
    // they stand unescaped, so text() must return them exactly as passed in.
    XmlSerialiser::StringToXml(
        QStringLiteral("string-2"), QString::fromUtf8("Testo <éüè> :?-&%\"'"), root);
    doc.toString(1);

    QDomElement valueNode1 = root.firstChildElement(QStringLiteral("string-1"));
    QVERIFY(!valueNode1.isNull());
    QCOMPARE(valueNode1.text(), QStringLiteral("Testo 1"));
    QDomElement valueNode2 = root.firstChildElement(QStringLiteral("string-2"));
    QVERIFY(!valueNode2.isNull());
    QString qsValue2 = valueNode2.text();
    QCOMPARE(qsValue2, QString::fromUtf8("Testo <éüè> :?-&%\"'"));

    XmlSerialiser::StringToXml(QStringLiteral("valueX"), QStringLiteral("test"), QDomNode());
}

// The sign must survive, and zero must get an element of its own, as the null check on long-3
// shows.
void TestXmlSerialiser::liToXml()
{
    QDomDocument doc(QStringLiteral("long"));
    QDomElement root = doc.createElement(QStringLiteral("long"));
    doc.appendChild(root);
    XmlSerialiser::liToXml(QStringLiteral("long-1"), 1003, root);
    XmlSerialiser::liToXml(QStringLiteral("long-2"), -34, root);
    XmlSerialiser::liToXml(QStringLiteral("long-3"), 0, root);
    doc.toString(1);

    QDomElement valueNode1 = root.firstChildElement(QStringLiteral("long-1"));
    QVERIFY(!valueNode1.isNull());
    QCOMPARE(valueNode1.text().toInt(), 1003);
    QDomElement valueNode2 = root.firstChildElement(QStringLiteral("long-2"));
    QVERIFY(!valueNode2.isNull());
    QCOMPARE(valueNode2.text().toInt(), -34);
    QDomElement valueNode3 = root.firstChildElement(QStringLiteral("long-3"));
    QVERIFY(!valueNode3.isNull());
    QCOMPARE(valueNode3.text().toInt(), 0);

    XmlSerialiser::liToXml(QStringLiteral("valueX"), 1003, QDomNode());
}

// A bool has just two values, so the cases for existing elements start from the opposite of the
// expected result; otherwise an untouched variable would pass. For the missing valueX both presets
// are tried: true stays true and false stays false.
void TestXmlSerialiser::XmlToBool()
{
    QDomDocument doc(QStringLiteral("int"));
    QString errorString;
    QVERIFY(doc.setContent(
        QStringLiteral("<int><value1>1</value1><value2></value2><value3/></int>"), &errorString));
    // There is no XML declaration in this text, so the first child of the document is the root
    // element.
    QDomNode node = doc.firstChild();

    bool boolValue = false;
    XmlSerialiser::XmlToBool(node, QStringLiteral("value1"), boolValue);
    QCOMPARE(boolValue, true);
    boolValue = true;
    XmlSerialiser::XmlToBool(node, QStringLiteral("value2"), boolValue);
    QCOMPARE(boolValue, false);
    boolValue = true;
    XmlSerialiser::XmlToBool(node, QStringLiteral("value3"), boolValue);
    QCOMPARE(boolValue, false);
    boolValue = true;
    XmlSerialiser::XmlToBool(node, QStringLiteral("valueX"), boolValue);
    QCOMPARE(boolValue, true);
    boolValue = false;
    XmlSerialiser::XmlToBool(node, QStringLiteral("valueX"), boolValue);
    QCOMPARE(boolValue, false);

    XmlSerialiser::XmlToBool(node, QStringLiteral("valueX"), boolValue);
    XmlSerialiser::XmlToBool(QDomNode(), QStringLiteral("valueX"), boolValue);
}

void TestXmlSerialiser::XmlToDecimal()
{
    QDomDocument doc(QStringLiteral("decimal"));
    QString errorString;
    // The numbers are written by GetAsQString, so the document uses the notation of the class and
    // not one typed in here.
    QVERIFY(doc.setContent(QStringLiteral("<decimal><value1>%1</value1><value2>%2</value2>"
                                          "<value3></value3><value4 /></decimal>")
                               .arg(CDecimal(25.99).GetAsQString(false))
                               .arg(CDecimal(-0.01).GetAsQString(false)),
        &errorString));
    QDomNode node = doc.firstChild();

    // 999.99 appears nowhere in the document: seeing it after a call would mean that the variable
    // was not written.
    CDecimal value(999.99);
    XmlSerialiser::XmlToDecimal(node, QStringLiteral("value1"), value);
    QCOMPARE(value, CDecimal(25.99));
    value = CDecimal(999.99);
    XmlSerialiser::XmlToDecimal(node, QStringLiteral("value2"), value);
    QCOMPARE(value, CDecimal(-0.01));
    value = CDecimal(999.99);
    XmlSerialiser::XmlToDecimal(node, QStringLiteral("value3"), value);
    QCOMPARE(value, CDecimal(0));
    value = CDecimal(999.99);
    XmlSerialiser::XmlToDecimal(node, QStringLiteral("value4"), value);
    QCOMPARE(value, CDecimal(0));
    // valueX does not exist. A preset of 0 and one of 234.56 both stay, so the method puts in no
    // default of its own.
    value = CDecimal(0);
    XmlSerialiser::XmlToDecimal(node, QStringLiteral("valueX"), value);
    QCOMPARE(value, CDecimal(0));
    value = CDecimal(234.56);
    XmlSerialiser::XmlToDecimal(node, QStringLiteral("valueX"), value);
    QCOMPARE(value, CDecimal(234.56));

    XmlSerialiser::XmlToDecimal(node, QStringLiteral("valueX"), value);
    XmlSerialiser::XmlToDecimal(QDomNode(), QStringLiteral("value1"), value);
}

void TestXmlSerialiser::XmlToString()
{
    QDomDocument doc(QStringLiteral("string"));
    QString errorString;
    // Both headers must parse. The second setContent replaces the tree of the first, so the reads
    // below work on the document with the encoding.
    QVERIFY(doc.setContent(docWithDeclaration(), &errorString));
    QVERIFY(doc.setContent(docWithEncoding(), &errorString));
    // The XML declaration is a node of its own and comes first, so firstChildElement is needed
    // here; firstChild would give the declaration.
    QDomNode node = doc.firstChildElement();

    QString stringValue = QStringLiteral("xxx");
    XmlSerialiser::XmlToQString(node, QStringLiteral("value1"), stringValue);
    QCOMPARE(stringValue, QString::fromUtf8("Testo <éüè>"));
    stringValue = QStringLiteral("xxx");
    XmlSerialiser::XmlToQString(node, QStringLiteral("value2"), stringValue);
    // QString's == takes null and empty as equal, so this accepts either.
    QCOMPARE(stringValue, QString());
    stringValue = QStringLiteral("xxx");
    XmlSerialiser::XmlToQString(node, QStringLiteral("value3"), stringValue);
    QCOMPARE(stringValue, QString());
    stringValue = QString();
    XmlSerialiser::XmlToQString(node, QStringLiteral("valueX"), stringValue);
    QCOMPARE(stringValue, QString());
    stringValue = QStringLiteral("xxx");
    XmlSerialiser::XmlToQString(node, QStringLiteral("valueX"), stringValue);
    QCOMPARE(stringValue, QStringLiteral("xxx"));

    XmlSerialiser::XmlToQString(node, QStringLiteral("valueX"), stringValue);
    XmlSerialiser::XmlToQString(QDomNode(), QStringLiteral("value1"), stringValue);
}

void TestXmlSerialiser::XmlToli()
{
    QDomDocument doc(QStringLiteral("long"));
    QString errorString;
    QVERIFY(doc.setContent(QStringLiteral("<long><value1>1204</value1><value2>-34</value2>"
                                          "<value3></value3><value4 /></long>"),
        &errorString));
    QDomNode node = doc.firstChild();

    long value = 999;
    XmlSerialiser::XmlToli(node, QStringLiteral("value1"), value);
    // QCOMPARE needs the same type on both sides, hence the L.
    QCOMPARE(value, 1204L);
    value = 999;
    XmlSerialiser::XmlToli(node, QStringLiteral("value2"), value);
    QCOMPARE(value, -34L);
    value = 999;
    XmlSerialiser::XmlToli(node, QStringLiteral("value3"), value);
    QCOMPARE(value, 0L);
    value = 999;
    XmlSerialiser::XmlToli(node, QStringLiteral("value4"), value);
    QCOMPARE(value, 0L);
    value = 0;
    XmlSerialiser::XmlToli(node, QStringLiteral("valueX"), value);
    QCOMPARE(value, 0L);
    value = -234;
    XmlSerialiser::XmlToli(node, QStringLiteral("valueX"), value);
    QCOMPARE(value, -234L);

    XmlSerialiser::XmlToli(node, QStringLiteral("valueX"), value);
    XmlSerialiser::XmlToli(QDomNode(), QStringLiteral("value1"), value);
}

// The same cases as in XmlToli, for an int target; the two must agree on empty and missing
// elements.
void TestXmlSerialiser::XmlToi()
{
    QDomDocument doc(QStringLiteral("int"));
    QString errorString;
    QVERIFY(doc.setContent(QStringLiteral("<int><value1>1204</value1><value2>-34</value2>"
                                          "<value3></value3><value4 /></int>"),
        &errorString));
    QDomNode node = doc.firstChild();

    int value = 999;
    XmlSerialiser::XmlToi(node, QStringLiteral("value1"), value);
    QCOMPARE(value, 1204);
    value = 999;
    XmlSerialiser::XmlToi(node, QStringLiteral("value2"), value);
    QCOMPARE(value, -34);
    value = 999;
    XmlSerialiser::XmlToi(node, QStringLiteral("value3"), value);
    QCOMPARE(value, 0);
    value = 999;
    XmlSerialiser::XmlToi(node, QStringLiteral("value4"), value);
    QCOMPARE(value, 0);
    value = 0;
    XmlSerialiser::XmlToi(node, QStringLiteral("valueX"), value);
    QCOMPARE(value, 0);
    value = -234;
    XmlSerialiser::XmlToi(node, QStringLiteral("valueX"), value);
    QCOMPARE(value, -234);

    XmlSerialiser::XmlToi(node, QStringLiteral("valueX"), value);
    XmlSerialiser::XmlToi(QDomNode(), QStringLiteral("value1"), value);
}

KIVARA_REGISTER_SELFTEST(TestXmlSerialiser)
