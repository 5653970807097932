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

KIVARA_REGISTER_TEST(XmlDepthCheckTest)
#include "tst_xmldepthcheck.moc"
