#include "devtools/testregistry.h"
#include "kivapp/contbase/report/paramstyle.h"
#include "kivapp/contbase/report/styletext.h"

#include <QDomDocument>
#include <QSet>
#include <QTest>

class StyleParametersTest : public QObject
{
    Q_OBJECT

private slots:
    void parameterXml();
    void readingParameters_data();
    void readingParameters();
    void catalogue_data();
    void catalogue();
    void everyTextHasItsOwnKey();
};

namespace {

QString xmlText(const QDomNode& node)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(node, true));
    return doc.toString(-1);
}

} // namespace

void StyleParametersTest::parameterXml()
{
    const ParamStyle color(
        QStringLiteral("Label"), QString(), ParamStyle::ParamColor, QStringLiteral("#E0EFF6"));
    const QDomNode xml = color.ToXml();
    QCOMPARE(xmlText(xml),
        QStringLiteral("<paramStyle><name>Label</name><value/><type>5</type>"
                       "<defaultValue>#E0EFF6</defaultValue></paramStyle>"));
    QVERIFY(!xml.firstChildElement(QStringLiteral("value")).hasChildNodes());

    ParamStyle read(QStringLiteral("x"), QStringLiteral("y"), ParamStyle::ParamText, QString());
    read.FromXml(xml);
    QCOMPARE(read.name, color.name);
    QCOMPARE(read.value, QString());
    QCOMPARE(read.type, ParamStyle::ParamColor);
    QCOMPARE(read.defaultValue, color.defaultValue);
}

void StyleParametersTest::readingParameters_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("defaultValue");

    const QString whole = QStringLiteral("<paramStyle><name>N</name><value>V</value>"
                                         "<type>7</type><defaultValue>D</defaultValue>"
                                         "</paramStyle>");
    QTest::newRow("the element") << whole << "N"
                                 << "V" << 7 << "D";
    QTest::newRow("its parent") << QString("<parameter>" + whole + "</parameter>") << "N"
                                << "V" << 7 << "D";
    // Fields start as name "old", value "old", type 4, default "old".
    QTest::newRow("without type") << "<paramStyle><value>V</value></paramStyle>"
                                  << "old"
                                  << "V" << 4 << "old";
    QTest::newRow("type no number") << "<paramStyle><type>bold</type></paramStyle>"
                                    << "old"
                                    << "old" << 0 << "old";
    QTest::newRow("type with a decimal") << "<paramStyle><type>5.5</type></paramStyle>"
                                         << "old"
                                         << "old" << 0 << "old";
    QTest::newRow("unknown type kept") << "<paramStyle><type>123</type></paramStyle>"
                                       << "old"
                                       << "old" << 123 << "old";
    QTest::newRow("empty elements") << "<paramStyle><name/><value/><defaultValue/></paramStyle>"
                                    << ""
                                    << "" << 4 << "";
    QTest::newRow("no fields") << "<paramStyle/>"
                               << "old"
                               << "old" << 4 << "old";
}

void StyleParametersTest::readingParameters()
{
    QFETCH(QString, xml);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, type);
    QFETCH(QString, defaultValue);

    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    const QString old = QStringLiteral("old");
    ParamStyle param(old, old, ParamStyle::ParamText, old);
    param.FromXml(doc.documentElement());
    QCOMPARE(param.name, name);
    QCOMPARE(param.value, value);
    QCOMPARE(int(param.type), type);
    QCOMPARE(param.defaultValue, defaultValue);

    param.FromXml(QDomNode());
    QCOMPARE(param.value, value);
}

void StyleParametersTest::catalogue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << "ORIENTATION_AUTO"
                           << "Auto";
    QTest::newRow("border style") << 3 << "BORDERSTYLE_SOLID_1PX"
                                  << "solid 1px";
    QTest::newRow("alignment") << 12 << "ALLINEA_CENTRO"
                               << "Center";
    QTest::newRow("font family") << 13 << "FONTFAMILY_SSERIF"
                                 << "arial, helvetica, sans-serif";
    QTest::newRow("label") << 29 << "REPORT_FONT"
                           << "Report: Font name";
    QTest::newRow("inline style") << 36 << "INLINE_STYLE"
                                  << "Inline style";
    QTest::newRow("last") << 39 << "SEGMENT_HEADER_ALTTEXT"
                          << "Alternate Text";
    QTest::newRow("past the end") << 40 << ""
                                  << "";
    QTest::newRow("negative") << -1 << ""
                              << "";
}

void StyleParametersTest::catalogue()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(QString, text);
    const StyleText entry(StyleText::TextId(id), -1);
    QCOMPARE(QString(entry), text);
    QCOMPARE(entry.id(), key.isEmpty() ? QString() : QStringLiteral("StyleText::") + key);
    QCOMPARE(entry.isEmpty(), key.isEmpty());
}

void StyleParametersTest::everyTextHasItsOwnKey()
{
    QSet<QString> keys;
    for (int id = 0; id <= 39; ++id) {
        const StyleText entry(StyleText::TextId(id), -1);
        QVERIFY2(!QString(entry).isEmpty(), qPrintable(QString::number(id)));
        keys.insert(entry.id());
    }
    QCOMPARE(keys.size(), 40);
}

KIVARA_REGISTER_TEST(StyleParametersTest)

#include "tst_paramstyle.moc"
