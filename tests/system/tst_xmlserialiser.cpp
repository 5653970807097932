/*
 * Checks XmlSerialiser, which stores values as child elements of a DOM node and reads them back by
 * element name. A writer takes the parent and returns the new node; a reader puts its result into
 * a variable of the caller and leaves that variable alone if there is no such child. WriteDoc and
 * WriteDocUTF8 turn the document into its stored form with one XML declaration. The tests move
 * from a plain round trip to unusual numbers, declarations and characters, and end with documents
 * the parser rejects.
 */
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QTest>

#include <limits>

class XmlSerialiserTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTripThroughBytes();
    void createNode();
    void readersFindDirectChildByExactName();
    void numberTexts_data();
    void numberTexts();
    void header_data();
    void header();
    void foreignDeclaration();
    void charactersXmlCannotHold();
    void malformedDocuments_data();
    void malformedDocuments();
};

namespace {
// createElement alone leaves the element outside the tree; appending makes it the document
// element. QDom nodes are handles to shared data, so writing through the returned copy changes
// doc.
QDomElement newRoot(QDomDocument& doc, const QString& name)
{
    QDomElement root = doc.createElement(name);
    doc.appendChild(root);
    return root;
}
} // namespace

void XmlSerialiserTest::roundTripThroughBytes()
{
    // Every value written into a record reads back the same after the record
    // went through its stored form, UTF-8 bytes.
    const QString text = QStringLiteral("<a href=\"x\">&amp; 'é€' ]]> \n line");
    // With 28 digits before the point and 6 after it, the value exceeds a double's precision. It
    // comes back exactly only if it never passes through one.
    const CDecimal amount(QStringLiteral("-1234567890123456789012345678.901234"));
    const long big = std::numeric_limits<long>::max();
    const long small = std::numeric_limits<long>::min();

    QDomDocument doc;
    QDomElement root = newRoot(doc, QStringLiteral("record"));
    XmlSerialiser::BoolToXml(QStringLiteral("yes"), true, root);
    XmlSerialiser::BoolToXml(QStringLiteral("no"), false, root);
    XmlSerialiser::DecimalToXml(QStringLiteral("amount"), amount, root);
    XmlSerialiser::DecimalToXml(QStringLiteral("zero"), CDecimal(QStringLiteral("0.00")), root);
    XmlSerialiser::StringToXml(QStringLiteral("text"), text, root);
    // A null text is written as an element without content, so reading it must give an empty text
    // and not count as a missing field.
    XmlSerialiser::StringToXml(QStringLiteral("empty"), QString(), root);
    XmlSerialiser::liToXml(QStringLiteral("big"), big, root);
    XmlSerialiser::liToXml(QStringLiteral("small"), small, root);

    // A second document parsed from the bytes shares nothing with the first, so the values read
    // can come only from the stored form.
    QDomDocument read;
    QString error;
    QVERIFY2(read.setContent(XmlSerialiser::WriteDocUTF8(doc), &error), qPrintable(error));
    const QDomNode node = read.documentElement();

    // Each flag starts as the opposite of what is expected, so a reader that does nothing is
    // noticed. The 7 in zero and the text "preset" below serve the same purpose.
    bool yes = false, no = true;
    XmlSerialiser::XmlToBool(node, QStringLiteral("yes"), yes);
    XmlSerialiser::XmlToBool(node, QStringLiteral("no"), no);
    QVERIFY(yes);
    QVERIFY(!no);

    CDecimal readAmount, zero(7);
    XmlSerialiser::XmlToDecimal(node, QStringLiteral("amount"), readAmount);
    XmlSerialiser::XmlToDecimal(node, QStringLiteral("zero"), zero);
    QCOMPARE(readAmount.GetAsQString(), amount.GetAsQString());
    QVERIFY(zero.IsZero());
    double asDouble = 0;
    XmlSerialiser::XmlToDouble(node, QStringLiteral("amount"), asDouble);
    // The stored digits must give the same nearest double as the literal in the source.
    QCOMPARE(asDouble, -1234567890123456789012345678.901234);

    QString readText, empty = QStringLiteral("preset");
    XmlSerialiser::XmlToQString(node, QStringLiteral("text"), readText);
    XmlSerialiser::XmlToQString(node, QStringLiteral("empty"), empty);
    QCOMPARE(readText, text);
    QVERIFY(empty.isEmpty());

    long readBig = 0, readSmall = 0;
    XmlSerialiser::XmlToli(node, QStringLiteral("big"), readBig);
    XmlSerialiser::XmlToli(node, QStringLiteral("small"), readSmall);
    QCOMPARE(readBig, big);
    QCOMPARE(readSmall, small);
}

void XmlSerialiserTest::createNode()
{
    QDomDocument doc(QStringLiteral("record"));
    // A document is its own owner: the element becomes the document element.
    const QDomNode root = XmlSerialiser::CreateNode(QStringLiteral("root"), QString(), doc);
    QVERIFY(root.isElement());
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("root"));
    // An empty text adds no text node, so the element has no children at all.
    QVERIFY(!root.hasChildNodes());

    const QDomNode child
        = XmlSerialiser::CreateNode(QStringLiteral("c"), QStringLiteral("t"), root);
    // QDom compares nodes by identity: the parent has to be this very element, not one that looks
    // the same.
    QCOMPARE(child.parentNode(), root);
    QCOMPARE(child.childNodes().size(), 1);
    QVERIFY(child.firstChild().isText());
    // Appended as the last child.
    XmlSerialiser::liToXml(QStringLiteral("d"), 0, root);
    QCOMPARE(root.lastChild().toElement().tagName(), QStringLiteral("d"));
    QCOMPARE(root.lastChild().toElement().text(), QStringLiteral("0"));

    // A null parent adds nothing anywhere.
    QVERIFY(
        XmlSerialiser::CreateNode(QStringLiteral("x"), QStringLiteral("t"), QDomNode()).isNull());
    QVERIFY(
        XmlSerialiser::StringToXml(QStringLiteral("x"), QStringLiteral("t"), QDomNode()).isNull());
    QVERIFY(XmlSerialiser::liToXml(QStringLiteral("x"), 1, QDomNode()).isNull());
    // Still just "c" and "d": the calls with a null parent did not fall back to another node.
    QCOMPARE(root.childNodes().size(), 2);
}

void XmlSerialiserTest::readersFindDirectChildByExactName()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<r><nested><v>9</v></nested><v>1<b>2</b>3</v><v>4</v>"
                                          "<V>5</V></r>")));
    const QDomNode root = doc.documentElement();

    // The first direct child of that exact name; its text is all text below it.
    QString text;
    // The 9 comes first in the document but lies inside "nested" and is passed over. The first
    // direct "v" holds 1, <b>2</b> and 3, which are joined to "123".
    XmlSerialiser::XmlToQString(root, QStringLiteral("v"), text);
    QCOMPARE(text, QStringLiteral("123"));
    long value = -1;
    // Names are case-sensitive: "V" finds the 5 and not one of the "v" elements.
    XmlSerialiser::XmlToli(root, QStringLiteral("V"), value);
    QCOMPARE(value, 5L);
    // Elements further down do not count.
    value = -1;
    // "b" exists only inside "v", so it is not found and the -1 set before stays.
    XmlSerialiser::XmlToli(root, QStringLiteral("b"), value);
    QCOMPARE(value, -1L);
}

void XmlSerialiserTest::numberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("asLong");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asDouble");
    QTest::addColumn<bool>("decimalValid");

    QTest::newRow("plain") << "42" << 42L << 42 << 42.0 << true;
    QTest::newRow("negative") << "-17" << -17L << -17 << -17.0 << true;
    // An element that is present but empty reads as zero, unlike a missing one, which leaves the
    // variable unchanged.
    QTest::newRow("empty") << "" << 0L << 0 << 0.0 << true;
    // The integer readers take the text as a whole or give 0; they do not cut 1.5 down to 1.
    QTest::newRow("fraction") << "1.5" << 0L << 0 << 1.5 << true;
    // The leading digits are not used: every plain number reader gives 0, and the decimal becomes
    // NaN.
    QTest::newRow("trailing-garbage") << "12abc" << 0L << 0 << 0.0 << false;
    QTest::newRow("words") << "abc" << 0L << 0 << 0.0 << false;
    // Above 2147483647, the largest 32-bit int, so XmlToi gives 0 and not a wrapped value, while a
    // 64-bit long holds it.
    QTest::newRow("beyond-int") << "3000000000" << 3000000000L << 0 << 3000000000.0 << true;
    // Too large for a 64-bit long as well, yet still a number for the double and the decimal.
    QTest::newRow("beyond-long") << "99999999999999999999" << 0L << 0 << 1e20 << true;
}

void XmlSerialiserTest::numberTexts()
{
    QFETCH(QString, text);
    QFETCH(long, asLong);
    QFETCH(int, asInt);
    QFETCH(double, asDouble);
    QFETCH(bool, decimalValid);

    QDomDocument doc;
    QDomElement root = newRoot(doc, QStringLiteral("r"));
    XmlSerialiser::StringToXml(QStringLiteral("v"), text, root);

    // No row expects 999, so a reader that leaves its variable untouched fails the comparison.
    long l = 999;
    int i = 999;
    double d = 999;
    CDecimal decimal(999);
    XmlSerialiser::XmlToli(root, QStringLiteral("v"), l);
    XmlSerialiser::XmlToi(root, QStringLiteral("v"), i);
    // The messages must be announced before the calls that print them. QtTest also fails the test
    // if an announced message does not come, so the warnings are checked, not merely hidden.
    if (!decimalValid) {
        // Once for the double, once for the decimal.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid syntax")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid syntax")));
    }
    XmlSerialiser::XmlToDouble(root, QStringLiteral("v"), d);
    XmlSerialiser::XmlToDecimal(root, QStringLiteral("v"), decimal);
    QCOMPARE(l, asLong);
    QCOMPARE(i, asInt);
    QCOMPARE(d, asDouble);
    // A text that is no number gives NaN, which equals nothing and prints as nothing.
    QCOMPARE(decimal == decimal, decimalValid);
}

void XmlSerialiserTest::header_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("addsHeader");

    QTest::newRow("none") << "<r><v>1</v></r>" << true;
    // A document that brings its own declaration must not get a second one.
    QTest::newRow("own") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>" << false;
    // Another processing instruction first is no declaration.
    QTest::newRow("other-pi") << "<?xml-stylesheet href=\"a.css\"?><r/>" << true;
    QTest::newRow("empty-document") << QString() << true;
}

void XmlSerialiserTest::header()
{
    QFETCH(QString, content);
    QFETCH(bool, addsHeader);

    QDomDocument doc;
    // Parsing an empty text would fail, so this row keeps the document as constructed.
    if (!content.isEmpty())
        QVERIFY(doc.setContent(content));
    const QString text = XmlSerialiser::WriteDoc(doc);
    // The header is followed directly by the document, without a line break.
    const QString header = QStringLiteral("<?xml version=\"1.0\" ?>");
    // The indent of 1 has to match the one WriteDoc uses. A document with its own declaration does
    // not start this way, because its text follows no added header.
    QCOMPARE(text.startsWith(header + doc.toString(1)), addsHeader);
    // The blank after "xml" matters here and in the count below: without it, <?xml-stylesheet
    // would pass for a declaration.
    QVERIFY2(text.startsWith(QLatin1String("<?xml ")), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("<?xml ")), 1);
    // Holds for these rows because their declaration is missing or already names UTF-8; for
    // another encoding the bytes carry a changed declaration, as foreignDeclaration() checks.
    QCOMPARE(XmlSerialiser::WriteDocUTF8(doc), text.toUtf8());
}

void XmlSerialiserTest::foreignDeclaration()
{
    // A document read from a Latin-1 file keeps its declaration; its bytes are
    // written in UTF-8, and the declaration written with them must say so.
    QDomDocument doc;
    // The byte E9 is "é" in Latin-1. The parser has to follow the declaration to read it, since in
    // UTF-8 it does not form a character here.
    QVERIFY(doc.setContent(
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xe9</r>")));
    const QByteArray written = XmlSerialiser::WriteDocUTF8(doc);
    QCOMPARE(written.count("<?xml"), 1);
    // The quotes are part of the comparison: single ones are expected, although the declaration
    // was read with double ones.
    QVERIFY2(written.contains("encoding='UTF-8'"), written.constData());

    QDomDocument read;
    // Proves that bytes and declaration agree: "é" is now the bytes C3 A9, which a reader still
    // following Latin-1 would take for two characters.
    QVERIFY(read.setContent(written));
    QCOMPARE(read.documentElement().text(), QStringLiteral("café"));
    // The caller's document is left as it was.
    QVERIFY(
        doc.firstChild().toProcessingInstruction().data().contains(QLatin1String("ISO-8859-1")));
}

void XmlSerialiserTest::charactersXmlCannotHold()
{
    // One control character in one field must not make the whole record unreadable.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QDomDocument doc(QStringLiteral("record"));
    QDomElement root = newRoot(doc, QStringLiteral("record"));
    XmlSerialiser::StringToXml(QStringLiteral("bad"),
        QStringLiteral("a") + QChar(1) + QStringLiteral("b") + QChar(0xFFFE) + QChar(0xD800)
            + QStringLiteral("c") + QChar(0x1B),
        root);
    XmlSerialiser::StringToXml(QStringLiteral("only-control"), QString(QChar(0x7)), root);
    // Tab, line feed and carriage return are the control characters below U+0020 that XML 1.0
    // allows, so they must come back unchanged.
    XmlSerialiser::StringToXml(QStringLiteral("kept"), QStringLiteral("t\tl\nr\r") + emoji, root);
    // An ordinary field after the bad ones shows that the rest of the record is still readable.
    XmlSerialiser::StringToXml(QStringLiteral("next"), QStringLiteral("keep"), root);
    // If nothing is left after filtering, the element gets no text node, just as for an empty
    // text.
    QVERIFY(!root.firstChildElement(QStringLiteral("only-control")).hasChildNodes());

    QDomDocument read;
    QString error;
    QVERIFY2(read.setContent(XmlSerialiser::WriteDocUTF8(doc), &error), qPrintable(error));
    QString bad, kept, next;
    XmlSerialiser::XmlToQString(read.documentElement(), QStringLiteral("bad"), bad);
    XmlSerialiser::XmlToQString(read.documentElement(), QStringLiteral("kept"), kept);
    XmlSerialiser::XmlToQString(read.documentElement(), QStringLiteral("next"), next);
    QCOMPARE(bad, QStringLiteral("ab\uFFFDc"));
    QCOMPARE(kept, QString(QStringLiteral("t\tl\nr\r") + emoji));
    QCOMPARE(next, QStringLiteral("keep"));
}

void XmlSerialiserTest::malformedDocuments_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated-element") << QByteArray("<long><value1>12");
    QTest::newRow("truncated-tag") << QByteArray("<long><value1>12</val");
    QTest::newRow("mismatched-tags") << QByteArray("<long><value1>12</value2></long>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not-xml") << QByteArray("<<<>>>");
    QTest::newRow("two-roots") << QByteArray("<long/><long/>");
    // The length is given because the data begin with a zero byte; taken as a C string they would
    // be empty and repeat the row "empty".
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<\x01", 5);
}

void XmlSerialiserTest::malformedDocuments()
{
    QFETCH(QByteArray, content);
    QDomDocument doc;
    QString error;
    QVERIFY(!doc.setContent(content, &error));
    QVERIFY(!error.isEmpty());

    // The parser may leave part of the tree behind: reading and writing what is
    // left must stay safe, though only a successful parse gives values to trust.
    bool flag = false;
    // The start values do not matter for the result: what is read depends on how far the parser
    // got, so no value is compared afterwards.
    long value = -7;
    int number = -7;
    double real = -7;
    CDecimal decimal(-7);
    QString text;
    // Where the parser left nothing, the first two are null nodes, so the readers are also called
    // with a null node. The document itself serves as a parent too.
    const QDomNode nodes[] = { doc.firstChild(), doc.documentElement(), doc };
    for (const QDomNode& node : nodes) {
        XmlSerialiser::XmlToBool(node, QStringLiteral("value1"), flag);
        XmlSerialiser::XmlToli(node, QStringLiteral("value1"), value);
        XmlSerialiser::XmlToi(node, QStringLiteral("value1"), number);
        XmlSerialiser::XmlToDouble(node, QStringLiteral("value1"), real);
        XmlSerialiser::XmlToDecimal(node, QStringLiteral("value1"), decimal);
        XmlSerialiser::XmlToQString(node, QStringLiteral("value1"), text);
    }
    const QByteArray written = XmlSerialiser::WriteDocUTF8(doc);
    // Even with an empty tree left over, the output starts with a declaration.
    QVERIFY(written.startsWith("<?xml"));
    QCOMPARE(QString::fromUtf8(written), XmlSerialiser::WriteDoc(doc));
}

KIVARA_REGISTER_TEST(XmlSerialiserTest)

#include "tst_xmlserialiser.moc"
