#include "devtools/testregistry.h"
#include "system/systemmsg.h"
#include "system/xmldepthcheck.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QTest>

namespace {

QString nested(int depth)
{
    return QStringLiteral("<d>").repeated(depth) + QStringLiteral("x")
        + QStringLiteral("</d>").repeated(depth);
}

QString tooDeep()
{
    return QString(SystemMsg(SystemMsg::ERR_XMLTROPPOPROFONDO, -1).addArg(XmlDepthCheck::MaxDepth));
}

QString ownDeclarations()
{
    return SystemMsg(SystemMsg::ERR_XMLDICHIARAZIONIPROPRIE, -1);
}

} // namespace

// XML is parsed into a DOM only when a streaming pass found it no deeper
// than the limit: a crafted text deep enough to overflow the DOM parser's
// stack is refused at once, with a message.
class XmlDepthCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void depthDecidesBeforeTheParse_data();
    void depthDecidesBeforeTheParse();
    void malformedTextIsLeftToTheParser();
    void depthCountsPastMalformedTokens_data();
    void depthCountsPastMalformedTokens();
    void ownDocumentTypeRulesAreRefused();
    void bytesAreMeasuredAsTheParserReadsThem_data();
    void bytesAreMeasuredAsTheParserReadsThem();
};

void XmlDepthCheckTest::depthDecidesBeforeTheParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::newRow("at the limit") << nested(XmlDepthCheck::MaxDepth) << true;
    QTest::newRow("one past the limit") << nested(XmlDepthCheck::MaxDepth + 1) << false;
    QTest::newRow("deep enough to overflow the stack") << nested(40000) << false;
    QTest::newRow("wide, not deep")
        << QStringLiteral("<a>%1</a>").arg(nested(3).repeated(5000)) << true;
}

void XmlDepthCheckTest::depthDecidesBeforeTheParse()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QElapsedTimer timer;
    timer.start();
    for (const bool asBytes : { false, true }) {
        QDomDocument document;
        document.setContent(QStringLiteral("<old/>"));
        QString message;
        int line = 0;
        int column = 0;
        const bool read = asBytes
            ? XmlDepthCheck::SetContent(document, text.toUtf8(), false, &message, &line, &column)
            : XmlDepthCheck::SetContent(document, text, false, &message, &line, &column);
        QCOMPARE(read, parsed);
        QCOMPARE(document.isNull(), !parsed);
        if (!parsed) {
            QCOMPARE(message,
                QString(SystemMsg(SystemMsg::ERR_XMLTROPPOPROFONDO, -1)
                            .addArg(XmlDepthCheck::MaxDepth)));
            QCOMPARE(line, 1);
            QCOMPARE(column, (XmlDepthCheck::MaxDepth + 1) * 3);
        }
    }
    QCOMPARE(XmlDepthCheck::IsWithinLimit(text), parsed);
    // A crafted file is refused in well under a second; the bound is ten
    // times that so a loaded sanitizer build does not fail, while a parse
    // that goes quadratic still does.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
}

void XmlDepthCheckTest::malformedTextIsLeftToTheParser()
{
    QVERIFY(XmlDepthCheck::IsWithinLimit(QStringLiteral("<a><b></a>")));
    QDomDocument document;
    QString message;
    QVERIFY(!XmlDepthCheck::SetContent(document, QStringLiteral("<a><b></a>"), false, &message));
    QVERIFY(!message.isEmpty());
    QVERIFY(message
        != QString(
            SystemMsg(SystemMsg::ERR_XMLTROPPOPROFONDO, -1).addArg(XmlDepthCheck::MaxDepth)));
}

void XmlDepthCheckTest::depthCountsPastMalformedTokens_data()
{
    // Tokens a strict reader stops at while the DOM parser reads on: the
    // depth behind them must still count, or the parse overflows the stack.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("namespaces");
    QTest::newRow("control character") << QStringLiteral("<r>\x01") << false;
    QTest::newRow("undefined entity") << QStringLiteral("<r>&nowhere;") << false;
    QTest::newRow("repeated attribute") << QStringLiteral("<r a=\"1\" a=\"2\">") << false;
    QTest::newRow("unbound prefix") << QStringLiteral("<r><p:x/>") << false;
    QTest::newRow("unbound prefix, namespaces on") << QStringLiteral("<r><p:x/>") << true;
    QTest::newRow("greater-than inside a value") << QStringLiteral("<r a=\"<>\">") << false;
    QTest::newRow("comment and instruction")
        << QStringLiteral("<?xml version=\"1.0\"?><!-- <x> --><r><?pi <x>?>\x01") << false;
}

void XmlDepthCheckTest::depthCountsPastMalformedTokens()
{
    QFETCH(QString, prefix);
    QFETCH(bool, namespaces);
    for (const int depth : { XmlDepthCheck::MaxDepth + 1, 2000, 30000 }) {
        const QString text = prefix + nested(depth) + QStringLiteral("</r>");
        QVERIFY(!XmlDepthCheck::IsWithinLimit(text));
        for (const bool asBytes : { false, true }) {
            QDomDocument document;
            QString message;
            int line = 0;
            const bool read = asBytes
                ? XmlDepthCheck::SetContent(document, text.toUtf8(), namespaces, &message, &line)
                : XmlDepthCheck::SetContent(document, text, namespaces, &message, &line);
            QVERIFY(!read);
            QVERIFY(document.documentElement().isNull());
            QCOMPARE(message, tooDeep());
            QCOMPARE(line, 1);
        }
    }
    // Within the limit the same text is the parser's to judge.
    QVERIFY(XmlDepthCheck::IsWithinLimit(prefix + nested(400) + QStringLiteral("</r>")));
}

void XmlDepthCheckTest::ownDocumentTypeRulesAreRefused()
{
    // An entity may hold elements: nesting built from entities cannot be
    // counted on the raw text, so a document type with declarations of its
    // own is refused however shallow it looks.
    const QString entities = QStringLiteral(
        "<!DOCTYPE r [\n<!ENTITY a \"<d>x</d>\">\n<!ENTITY b \"<d>&a;&a;</d>\">\n]>\n<r>&b;</r>");
    QVERIFY(!XmlDepthCheck::IsWithinLimit(entities));
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    QVERIFY(!XmlDepthCheck::SetContent(document, entities, false, &message, &line, &column));
    QCOMPARE(message, ownDeclarations());
    QCOMPARE(line, 1);
    QCOMPARE(column, 13);
    // A comment in the rules must not hide the elements after them either.
    QVERIFY(!XmlDepthCheck::IsWithinLimit(
        QStringLiteral("<!DOCTYPE r [<!-- \" -->]><r>") + nested(30000) + QStringLiteral("</r>")));

    // A document type that only names its rules elsewhere is read.
    const QString named = QStringLiteral("<!DOCTYPE r SYSTEM \"r[1].dtd\"><r>x</r>");
    QVERIFY(XmlDepthCheck::SetContent(document, named, false, &message));
    QCOMPARE(document.documentElement().text(), QStringLiteral("x"));
}

void XmlDepthCheckTest::bytesAreMeasuredAsTheParserReadsThem_data()
{
    // Bytes in another form than UTF-8 are decoded before they are measured;
    // measured as bytes, a quote byte inside a wide character would hide the
    // tags after it.
    QTest::addColumn<QByteArray>("bytes");
    const QString deep
        = QStringLiteral("<r a=\"\u2222\">") + nested(30000) + QStringLiteral("</r>");
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>") + deep;
    QByteArray utf16;
    for (const QChar c : declared)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("UTF-16LE without a mark") << utf16;
    QTest::newRow("UTF-16LE with a mark") << QByteArray("\xFF\xFE") + utf16;
    QByteArray utf16be;
    for (const QChar c : deep)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    QTest::newRow("UTF-16BE without a mark") << utf16be;
}

void XmlDepthCheckTest::bytesAreMeasuredAsTheParserReadsThem()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!XmlDepthCheck::IsWithinLimit(bytes));
    QDomDocument document;
    QString message;
    QVERIFY(!XmlDepthCheck::SetContent(document, bytes, false, &message));
    QCOMPARE(message, tooDeep());

    // The same form within the limit reads, and reads as the parser alone would.
    const QString shallow = QStringLiteral("<r a=\"\u2222\">") + nested(3) + QStringLiteral("</r>");
    QByteArray wide;
    for (const QChar c : shallow)
        wide.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    QVERIFY(XmlDepthCheck::SetContent(document, QByteArray("\xFE\xFF") + wide, false, &message));
    QCOMPARE(document.documentElement().attribute(QStringLiteral("a")), QStringLiteral("\u2222"));
}

KIVARA_REGISTER_TEST(XmlDepthCheckTest)
#include "tst_xmldepthcheck.moc"
