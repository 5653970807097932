#include "devtools/testregistry.h"
#include "portal/rss2file.h"

#include <QTemporaryDir>
#include <QTest>

// Reading the portal's feeds, which are outside data: only a well-formed RSS
// document of bounded size is valid, and every field reads empty or invalid
// when it is missing.
class Rss2FileTest : public QObject
{
    Q_OBJECT

private slots:
    void validity_data();
    void validity();
    void itemFieldsInOrder();
    void publicationDate_data();
    void publicationDate();
    void files();
};

void Rss2FileTest::validity_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("items");

    QTest::newRow("feed") << QByteArray(
        "<rss><channel><item/><item/><other/><item/></channel></rss>")
                          << true << 3;
    QTest::newRow("no channel") << QByteArray("<rss/>") << true << 0;
    QTest::newRow("items of the first channel only")
        << QByteArray("<rss><channel><item/></channel><channel><item/><item/></channel></rss>")
        << true << 1;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("not xml") << QByteArray("rss channel item") << false << 0;
    QTest::newRow("broken") << QByteArray("<rss><channel><item></channel>") << false << 0;
    QTest::newRow("not rss") << QByteArray("<feed><channel><item/></channel></feed>") << false << 0;
    QTest::newRow("entities") << QByteArray(
        "<!DOCTYPE rss [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
        "<rss><channel><item><title>&b;</title></item></channel></rss>")
                              << false << 0;
    QTest::newRow("document type inside a description") << QByteArray(
        "<rss><channel><item><description><![CDATA[<!DOCTYPE html><p>x]]>"
        "</description></item></channel></rss>") << true << 1;
    QByteArray large("<rss><channel><item><title>");
    large += QByteArray(Rss2File::MaxBytes, 'x') + "</title></item></channel></rss>";
    QTest::newRow("over the limit") << large << false << 0;
}

void Rss2FileTest::validity()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, valid);
    QFETCH(int, items);

    const Rss2File file = Rss2File::FromData(data);
    QCOMPARE(file.IsValid(), valid);
    QCOMPARE(file.GetChannel().GetItemList().size(), items);
}

void Rss2FileTest::itemFieldsInOrder()
{
    const Rss2File file = Rss2File::FromData(
        "<rss version=\"2.0\"><channel><title>Channel</title>"
        "<item><title>First &amp; one</title><link> https://www.kivara.org/a </link>"
        "<description><![CDATA[<b>bold</b>]]></description></item>"
        "<item><description>only</description></item></channel></rss>");
    const QList<Rss2Item> items = file.GetChannel().GetItemList();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).GetTitle(), QStringLiteral("First & one"));
    QCOMPARE(items.at(0).GetLink(), QStringLiteral("https://www.kivara.org/a"));
    QCOMPARE(items.at(0).GetDescription(), QStringLiteral("<b>bold</b>"));
    QCOMPARE(items.at(1).GetTitle(), QString());
    QCOMPARE(items.at(1).GetLink(), QString());
    QCOMPARE(items.at(1).GetDescription(), QStringLiteral("only"));
    QVERIFY(!items.at(1).GetPubDate().isValid());
    QVERIFY(!items.at(1).GetPubTime().isValid());
}

void Rss2FileTest::publicationDate_data()
{
    QTest::addColumn<QString>("pubDate");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    QTest::newRow("gmt") << "Sat, 07 Sep 2002 10:15:00 GMT" << QDate(2002, 9, 7) << QTime(10, 15);
    QTest::newRow("offset kept as written")
        << "Sat, 07 Sep 2002 00:00:00 +0200" << QDate(2002, 9, 7) << QTime(0, 0);
    QTest::newRow("no seconds") << "07 Sep 2002 10:15 GMT" << QDate(2002, 9, 7) << QTime(10, 15);
    QTest::newRow("garbage") << "yesterday" << QDate() << QTime();
    QTest::newRow("empty") << "" << QDate() << QTime();
}

void Rss2FileTest::publicationDate()
{
    QFETCH(QString, pubDate);
    QFETCH(QDate, date);
    QFETCH(QTime, time);

    const QString xml
        = QStringLiteral("<rss><channel><item><pubDate>%1</pubDate></item></channel></rss>")
              .arg(pubDate);
    const Rss2Item item = Rss2File::FromData(xml.toUtf8()).GetChannel().GetItemList().value(0);
    QCOMPARE(item.GetPubDate(), date);
    QCOMPARE(item.GetPubTime(), time);
}

void Rss2FileTest::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!Rss2File::FromFile(dir.filePath(QStringLiteral("missing.xml"))).IsValid());
    QVERIFY(!Rss2File::FromFile(dir.path()).IsValid());
    QFile file(dir.filePath(QStringLiteral("feed.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<rss><channel><item><title>t</title></item></channel></rss>");
    file.close();
    QCOMPARE(Rss2File::FromFile(file.fileName()).GetChannel().GetItemList().value(0).GetTitle(),
        QStringLiteral("t"));
    QVERIFY(file.open(QIODevice::Append));
    file.write(QByteArray(Rss2File::MaxBytes, ' '));
    file.close();
    QVERIFY(!Rss2File::FromFile(file.fileName()).IsValid());
}

KIVARA_REGISTER_TEST(Rss2FileTest)

#include "tst_rss2file.moc"
