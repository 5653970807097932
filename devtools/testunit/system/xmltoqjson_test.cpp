/*
 * Converts stored files with an XmlToQJson and compares the whole result text with a stored
 * expectation, so whitespace and order count as well as content. A file that cannot be opened
 * reads as an empty string, which is why the tests also check that their input is not empty.
 */
#include "devtools/testunit/system/xmltoqjson_test.h"

#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "system/xmltoqjson.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <QTextStream>

KIVARA_REGISTER_SELFTEST(TestXmlToJson)

QString TestXmlToJson::readFromFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(&file);
    // The codec must be set before reading; the stream would otherwise decode in the system's
    // encoding. The file is opened without the Text flag, so line ends come through as stored.
    stream.setCodec("UTF-8");
    return stream.readAll();
}

void TestXmlToJson::writeToFile(QString path, QString text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
    stream.flush();
    file.close();
}

void TestXmlToJson::jsonToXml()
{
    const QString dir
        = TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/system/");
    XmlToQJson converter;

    QString forTest = readFromFile(dir + QStringLiteral("test_jsontoxml1_input.txt"));
    QString expected = readFromFile(dir + QStringLiteral("test_jsontoxml1_expectedresult.txt"));
    // Attribute order in the DOM follows Qt's hash, so fix the seed.
    qSetGlobalQHashSeed(1337);
    QString generated = converter.jsonToXml(forTest);
    // -1 makes the seed random again. It comes before the checks because a failing one leaves the
    // function at once and would leave the seed fixed for whatever runs later.
    qSetGlobalQHashSeed(-1);
    QVERIFY(!forTest.isEmpty());
    QCOMPARE(generated, expected);

    forTest = readFromFile(dir + QStringLiteral("test_jsontoxml2_input.txt"));
    expected = readFromFile(dir + QStringLiteral("test_jsontoxml2_expectedresult.txt"));
    qSetGlobalQHashSeed(1337);
    generated = converter.jsonToXml(forTest);
    qSetGlobalQHashSeed(-1);
    QVERIFY(!forTest.isEmpty());
    QCOMPARE(generated, expected);
}

void TestXmlToJson::xmlToJson()
{
    const QString dir
        = TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/system/");
    XmlToQJson converter;

    QString forTest = readFromFile(dir + QStringLiteral("test_xmltojson1_input.xml"));
    // The expected files hold JSON despite their .xml ending.
    QString expected = readFromFile(dir + QStringLiteral("test_xmltojson1_expectedresult.xml"));
    QString generated = converter.xmlToJson(forTest, QJsonDocument::Indented);
    // With two missing files both texts could be empty and equal; this check rules that out.
    QVERIFY(!forTest.isEmpty());
    QCOMPARE(generated, expected);

    forTest = readFromFile(dir + QStringLiteral("test_xmltojson2_input.xml"));
    expected = readFromFile(dir + QStringLiteral("test_xmltojson2_expectedresult.xml"));
    generated = converter.xmlToJson(forTest, QJsonDocument::Indented);
    QVERIFY(!forTest.isEmpty());
    QCOMPARE(generated, expected);
}
