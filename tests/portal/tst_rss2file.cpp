/*
 * Feeds bytes, files and DOM elements to Rss2File and compares what its channel, item, enclosure
 * and date wrappers return. Qt Test pairs each method ending in _data with the slot of the same
 * name without that ending: the first fills a table, and the second runs once for each row and
 * fetches the columns by name. The other slots build their own input and share no state, so their
 * order doesn't matter. Refused or missing input is checked through the same getters as good
 * input, because callers may use the wrappers without asking IsValid() first.
 */
#include "devtools/testregistry.h"
#include "portal/rss2file.h"

#include <QDomDocument>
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
    void channelAndRootFields();
    void categoriesEnclosuresAndNestedItems();
    void wrappersOutliveTheirFile();
    void defaultWrappersReadEmpty();
};

// Refused rows expect 0 items even where the text contains some: a refused document offers
// nothing, not a partial list.
void Rss2FileTest::validity_data()
{
    // The names and types of the columns have to match the QFETCH lines in validity(), which look
    // them up at run time.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("items");

    // The foreign element between the items must be stepped over; a reader that stopped there
    // would report 2 items instead of 3.
    QTest::newRow("feed") << QByteArray(
        "<rss><channel><item/><item/><other/><item/></channel></rss>")
                          << true << 3;
    // Validity rests on the root element, so a missing channel only leaves the item list empty.
    QTest::newRow("no channel") << QByteArray("<rss/>") << true << 0;
    // Merging both channels would give 3 items and taking the last one 2, so a count of 1 proves
    // that the first is read.
    QTest::newRow("items of the first channel only")
        << QByteArray("<rss><channel><item/></channel><channel><item/><item/></channel></rss>")
        << true << 1;
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("not xml") << QByteArray("rss channel item") << false << 0;
    QTest::newRow("broken") << QByteArray("<rss><channel><item></channel>") << false << 0;
    // Well-formed, but the root has another name; the item inside must not be counted.
    QTest::newRow("not rss") << QByteArray("<feed><channel><item/></channel></feed>") << false << 0;
    // A feed under 2 MB whose one entity, used 600000 times, would expand to
    // 2400 million characters: the reader runs out of memory and the
    // program ends.
    QByteArray repeated = "<!DOCTYPE rss [<!ENTITY a \"" + QByteArray(4000, 'x')
        + "\">]><rss><channel><item><title>" + QByteArray("&a;").repeated(600000)
        + "</title></item></channel></rss>";
    // The references alone take 600000 x 3 = 1800000 bytes. The row has to stay under the size
    // limit, or it would be refused for its length and prove nothing about entities.
    QVERIFY(repeated.size() < Rss2File::MaxBytes);
    QTest::newRow("entity expanding beyond memory") << repeated << false << 0;
    // Here &b; would expand to just 12 characters, three times "aaaa". It is refused all the same,
    // so the refusal doesn't depend on how large the result gets.
    QTest::newRow("entities") << QByteArray(
        "<!DOCTYPE rss [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
        "<rss><channel><item><title>&b;</title></item></channel></rss>")
                              << false << 0;
    // Inside CDATA the document type is plain text. A bare search of the bytes for "<!DOCTYPE"
    // would refuse this feed by mistake.
    QTest::newRow("document type inside a description") << QByteArray(
        "<rss><channel><item><description><![CDATA[<!DOCTYPE html><p>x]]>"
        "</description></item></channel></rss>") << true << 1;
    // The title alone fills MaxBytes and the tags push the document past it. It is well-formed, so
    // its size is the one reason to refuse it.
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
    // Asked of refused files as well: GetChannel() has to return a usable, empty channel then.
    QCOMPARE(file.GetChannel().GetItemList().size(), items);
}

// The second item lacks what the first one has, so a getter that searched beyond its own item
// would return the neighbour's text.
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
    // The blanks around the address survive, so a caller that needs the bare address has to trim
    // it.
    QCOMPARE(items.at(0).GetLink(), QStringLiteral(" https://www.kivara.org/a "));
    QCOMPARE(items.at(0).GetDescription(), QStringLiteral("<b>bold</b>"));
    // An empty and a null QString compare equal, so these checks don't tell a missing element from
    // an empty one.
    QCOMPARE(items.at(1).GetTitle(), QString());
    QCOMPARE(items.at(1).GetLink(), QString());
    QCOMPARE(items.at(1).GetDescription(), QStringLiteral("only"));
    // Without a pubDate element the time is invalid too, whereas an element with empty text reads
    // as midnight (see the "empty" row of publicationDate_data()).
    QVERIFY(!items.at(1).GetPubDate().isValid());
    QVERIFY(!items.at(1).GetPubTime().isValid());
}

// Expected times are in GMT: the written offset is subtracted from the written time. QDate() and
// QTime() stand for a part that can't be read, and the two parts are judged apart, so a bad time
// leaves a good date standing and the other way round.
void Rss2FileTest::publicationDate_data()
{
    QTest::addColumn<QString>("pubDate");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    QTest::newRow("gmt") << "Sat, 07 Sep 2002 10:15:00 GMT" << QDate(2002, 9, 7) << QTime(10, 15);
    // 11:32:54 minus -2 hours is 13:32:54. The day was a Friday, so the row also shows that a
    // wrong day name does no harm.
    QTest::newRow("negative offset")
        << "Tue, 3 Aug 2007 11:32:54 -0200" << QDate(2007, 8, 3) << QTime(13, 32, 54);
    QTest::newRow("positive offset, no day name")
        << "21 Dec 2007 03:04:00 +0200" << QDate(2007, 12, 21) << QTime(1, 4);
    // 3 - 1 gives the hour 2 and 44 - 30 the minute 14.
    QTest::newRow("offset with minutes")
        << "21 Dec 2007 03:44:00 +0130" << QDate(2007, 12, 21) << QTime(2, 14);
    // PDT lies 7 hours behind GMT, so 10:00 becomes 17:00.
    QTest::newRow("pacific daylight")
        << "1 Jul 2010 10:00:00 PDT" << QDate(2010, 7, 1) << QTime(17, 0);
    QTest::newRow("military zone unshifted")
        << "1 Jul 2010 10:00:00 Z" << QDate(2010, 7, 1) << QTime(10, 0);
    // The hours and the minutes shift each on its own, and the date stays.
    QTest::newRow("named zone past midnight")
        << "Mon, 31 Dec 2007 22:00:00 EST" << QDate(2007, 12, 31) << QTime();
    // 0 - 2 is hour -2, which is no time; the date is not moved back to 6 September.
    QTest::newRow("offset before midnight")
        << "Sat, 07 Sep 2002 00:00:00 +0200" << QDate(2002, 9, 7) << QTime();
    // 3 - 1 is 2, but 4 - 30 is -26, and no hour is borrowed to make up for it.
    QTest::newRow("minutes before the hour")
        << "21 Dec 2007 03:04:00 +0130" << QDate(2007, 12, 21) << QTime();
    QTest::newRow("huge offset") << "3 Aug 2007 10:00:00 +9999" << QDate(2007, 8, 3) << QTime();
    // A zone read in part would give another time.
    QTest::newRow("letter in the offset")
        << "3 Aug 2007 10:00:00 +1x00" << QDate(2007, 8, 3) << QTime();
    // Read as 2 hours this would give 20:00 and read as 20 hours 02:00. Both look like good times,
    // so an offset without exactly four digits has to be refused, not guessed at.
    QTest::newRow("three-digit offset")
        << "3 Aug 2007 22:00:00 +200" << QDate(2007, 8, 3) << QTime();
    QTest::newRow("no seconds") << "07 Sep 2002 10:15 GMT" << QDate(2002, 9, 7) << QTime(10, 15);
    // Eight characters: the pairs, whatever stands between them.
    QTest::newRow("dots between") << "07 Sep 2002 10.15.00 GMT" << QDate(2002, 9, 7)
                                  << QTime(10, 15);
    QTest::newRow("dots between, shifted")
        << "07 Sep 2002 10.15.30 +0200" << QDate(2002, 9, 7) << QTime(8, 15, 30);
    // A pair that is no number, or a time of another length, is no time,
    // never another hour.
    QTest::newRow("letter in the minutes")
        << "07 Sep 2002 10:1x:00 GMT" << QDate(2002, 9, 7) << QTime();
    // Eight characters, so the length fits. A number parser that accepts a sign would read "+1" as
    // hour 1.
    QTest::newRow("sign in the hours")
        << "07 Sep 2002 +1:15:00 GMT" << QDate(2002, 9, 7) << QTime();
    // The two escapes are the Arabic-Indic digits 1 and 5. Unicode counts them as digits, so a
    // test of the character class would let 10:15 through.
    QTest::newRow("other digits") << QString::fromUtf8("07 Sep 2002 10:\u0661\u0665:00 GMT")
                                  << QDate(2002, 9, 7) << QTime();
    QTest::newRow("one-digit hour") << "07 Sep 2002 9:15:00 GMT" << QDate(2002, 9, 7) << QTime();
    // The text is not cut to its first eight characters, which would read 10:15:00.
    QTest::newRow("fraction of a second")
        << "07 Sep 2002 10:15:00.5 GMT" << QDate(2002, 9, 7) << QTime();
    // 25 - 2 is 23, a valid hour, so the range has to be checked before the shift.
    QTest::newRow("hour out of range, shifted into it")
        << "3 Aug 2007 25:00:00 +0200" << QDate(2007, 8, 3) << QTime();
    // Two-digit years, as RFC 822 writes them, in the program's century window.
    QTest::newRow("two-digit year")
        << "Fri, 3 Aug 07 11:32:54 GMT" << QDate(2007, 8, 3) << QTime(11, 32, 54);
    // 99 gives 1999 while 07 above gives 2007: the century follows from the two digits.
    QTest::newRow("two-digit year of the last century")
        << "1 Jan 99 00:00:00 GMT" << QDate(1999, 1, 1) << QTime(0, 0);
    // Month names match by exact case. Only the date is lost; the time is still read.
    QTest::newRow("month in lower case")
        << "Tue, 3 aug 2007 11:32:54 GMT" << QDate() << QTime(11, 32, 54);
    QTest::newRow("hour out of range") << "3 Aug 2007 25:00:00 GMT" << QDate(2007, 8, 3) << QTime();
    // The day doesn't roll over into March.
    QTest::newRow("day out of range") << "31 Feb 2007 10:00:00 GMT" << QDate() << QTime(10, 0);
    // No time written reads as midnight.
    QTest::newRow("date alone") << "07 Sep 2002" << QDate(2002, 9, 7) << QTime(0, 0);
    QTest::newRow("garbage") << "yesterday" << QDate() << QTime(0, 0);
    QTest::newRow("empty") << "" << QDate() << QTime(0, 0);
}

// Each date string travels through a whole feed, so the XML reading and the date parsing are
// tested together.
void Rss2FileTest::publicationDate()
{
    QFETCH(QString, pubDate);
    QFETCH(QDate, date);
    QFETCH(QTime, time);

    // The text goes in unescaped, so a row must not contain "<" or "&".
    const QString xml
        = QStringLiteral("<rss><channel><item><pubDate>%1</pubDate></item></channel></rss>")
              .arg(pubDate);
    // value(0) returns a default item if the feed gave none. That can't pass by accident: a
    // default item has neither date nor time, and no row expects both to be invalid.
    const Rss2Item item = Rss2File::FromData(xml.toUtf8()).GetChannel().GetItemList().value(0);
    QCOMPARE(item.GetPubDate(), date);
    QCOMPARE(item.GetPubTime(), time);
}

void Rss2FileTest::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!Rss2File::FromFile(dir.filePath(QStringLiteral("missing.xml"))).IsValid());
    // A path that exists but is a folder has to be refused like a missing one.
    QVERIFY(!Rss2File::FromFile(dir.path()).IsValid());
    QFile file(dir.filePath(QStringLiteral("feed.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<rss><channel><item><title>t</title></item></channel></rss>");
    // Closing writes out the buffer; FromFile() opens the path by itself and might otherwise find
    // the file still empty.
    file.close();
    QCOMPARE(Rss2File::FromFile(file.fileName()).GetChannel().GetItemList().value(0).GetTitle(),
        QStringLiteral("t"));
    // Blanks after the root element are allowed in XML, so the file stays well-formed and can be
    // refused only for its size, which is now MaxBytes plus the feed written first.
    QVERIFY(file.open(QIODevice::Append));
    file.write(QByteArray(Rss2File::MaxBytes, ' '));
    file.close();
    QVERIFY(!Rss2File::FromFile(file.fileName()).IsValid());
}

void Rss2FileTest::channelAndRootFields()
{
    // The item has no pubDate of its own and the second channel has another title, so a value
    // taken from the wrong level shows up below.
    const Rss2File file = Rss2File::FromData(
        "<rss version=\"2.0\" xml:base=\"https://www.kivara.org/\"><channel>"
        "<title>News</title><link> https://www.kivara.org/n </link>"
        "<description><![CDATA[<b>all</b>]]></description><language>de-CH</language>"
        "<pubDate>Tue, 3 Aug 2007 11:32:54 -0200</pubDate>"
        "<item><guid> a.js </guid><expires>1 Jan 2030 00:00:00 GMT</expires></item>"
        "</channel><channel><title>second</title></channel></rss>");
    QVERIFY(file.IsValid());
    QCOMPARE(file.GetVersion(), QStringLiteral("2.0"));
    QCOMPARE(file.GetBase(), QStringLiteral("https://www.kivara.org/"));
    const Rss2Channel channel = file.GetChannel();
    QCOMPARE(channel.GetTitle(), QStringLiteral("News"));
    // The texts as they stand, blanks included.
    QCOMPARE(channel.GetLink(), QStringLiteral(" https://www.kivara.org/n "));
    QCOMPARE(channel.GetDescription(), QStringLiteral("<b>all</b>"));
    QCOMPARE(channel.GetLanguage(), QStringLiteral("de-CH"));
    QCOMPARE(channel.GetPubDate(), QDate(2007, 8, 3));
    QCOMPARE(channel.GetPubTime(), QTime(13, 32, 54));
    const Rss2Item item = channel.GetItemList().value(0);
    QCOMPARE(item.GetGuid(), QStringLiteral(" a.js "));
    QCOMPARE(item.GetExpDate(), QDate(2030, 1, 1));
    // The channel's date must not stand in for the item's missing one.
    QVERIFY(!item.GetPubDate().isValid());
    QVERIFY(!item.GetPubTime().isValid());
}

void Rss2FileTest::categoriesEnclosuresAndNestedItems()
{
    const Rss2File file = Rss2File::FromData(
        "<rss><channel><item>"
        "<category>Cat1</category><category>Cat1/Sub2</category><category>Cat3</category>"
        "<enclosure url=\"https://www.kivara.org/a.mp3\" type=\"audio/mpeg\" length=\"12\"/>"
        "<enclosure url=\"https://www.kivara.org/b.png\" length=\"many\"/>"
        "<item><title>nested</title></item>"
        "</item><group><item><title>deeper</title></item></group></channel></rss>");
    const QList<Rss2Item> items = file.GetChannel().GetItemList();
    // Only items directly below the channel count: neither the one nested in an item nor the one
    // inside the group is listed.
    QCOMPARE(items.size(), 1);
    const Rss2Item& item = items.first();
    QCOMPARE(item.GetCategoryList(),
        QStringList(
            { QStringLiteral("Cat1"), QStringLiteral("Cat1/Sub2"), QStringLiteral("Cat3") }));
    QVERIFY(item.BelongToCategory(QStringLiteral("Cat1")));
    QVERIFY(item.BelongToCategory(QStringLiteral("Cat1/Sub2")));
    // A category matches as a whole and by exact case; the part after the slash is not enough.
    QVERIFY(!item.BelongToCategory(QStringLiteral("Sub2")));
    QVERIFY(!item.BelongToCategory(QStringLiteral("cat1")));
    QVERIFY(!item.BelongToCategory(QString()));
    const QList<Rss2Enclosure> enclosures = item.GetEnclosureList();
    QCOMPARE(enclosures.size(), 2);
    QCOMPARE(enclosures.at(0).GetUrl(), QStringLiteral("https://www.kivara.org/a.mp3"));
    QCOMPARE(enclosures.at(0).GetType(), QStringLiteral("audio/mpeg"));
    QCOMPARE(enclosures.at(0).GetLength(), 12);
    QCOMPARE(enclosures.at(1).GetUrl(), QStringLiteral("https://www.kivara.org/b.png"));
    QCOMPARE(enclosures.at(1).GetType(), QString());
    // "many" is no number and reads as 0, the same as a default enclosure, so 0 doesn't prove that
    // a length was given.
    QCOMPARE(enclosures.at(1).GetLength(), 0);
}

// QDom nodes are handles to shared, counted data, so an item has to keep its element alive by
// itself once the document or the Rss2File is gone.
void Rss2FileTest::wrappersOutliveTheirFile()
{
    QList<Rss2Item> items;
    {
        QDomDocument document;
        QVERIFY(document.setContent(
            QByteArray("<rss><channel><item><title>kept</title></item></channel></rss>")));
        items = Rss2File(document.documentElement()).GetChannel().GetItemList();
    }
    QCOMPARE(items.value(0).GetTitle(), QStringLiteral("kept"));
    // The file and the channel are temporaries that end with this statement; the title is read
    // after that.
    items = Rss2File::FromData("<rss><channel><item><title>again</title></item></channel></rss>")
                .GetChannel()
                .GetItemList();
    QCOMPARE(items.value(0).GetTitle(), QStringLiteral("again"));
}

void Rss2FileTest::defaultWrappersReadEmpty()
{
    QVERIFY(!Rss2File().IsValid());
    QCOMPARE(Rss2File().GetVersion(), QString());
    QVERIFY(Rss2File().GetChannel().GetItemList().isEmpty());
    QCOMPARE(Rss2Channel().GetTitle(), QString());
    QVERIFY(!Rss2Channel().GetPubDate().isValid());
    QVERIFY(Rss2Item().GetCategoryList().isEmpty());
    QVERIFY(Rss2Item().GetEnclosureList().isEmpty());
    QCOMPARE(Rss2Enclosure().GetLength(), 0);
    QVERIFY(!Rss2Date().GetDate().isValid());
    // Without an element there is no time at all, unlike the midnight of an element that has no
    // time written.
    QVERIFY(!Rss2Date().GetTime().isValid());
    // A document whose root is not "rss" has no channel.
    QDomDocument other;
    QVERIFY(other.setContent(QByteArray("<feed><channel><item/></channel></feed>")));
    Rss2File file;
    // SetDocument() takes any element; a wrong root shows only in IsValid() and in the empty
    // channel.
    file.SetDocument(other.documentElement());
    QVERIFY(!file.IsValid());
    QVERIFY(file.GetChannel().GetItemList().isEmpty());
}

KIVARA_REGISTER_TEST(Rss2FileTest)

#include "tst_rss2file.moc"
