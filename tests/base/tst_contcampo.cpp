/*
 * Checks a sparse set of text values keyed by column numbers 1 to 32700: storing and reading,
 * copying, splitting a delimited line and joining it again, and the XML form. The assertions look
 * at the stored entries themselves, because an empty entry and an absent one read the same but are
 * written differently. The delimited cases run in both directions from one data table, which
 * states the parsed entries and the text written back.
 */
#include "base/contcampo.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

namespace {
// "ncd=value" for every entry in ascending field order, empty entries included.
QStringList entries(const ContCampo& campi)
{
    // Sorted so that a comparison does not depend on the order in which the container returns its
    // keys.
    QList<int> keys = campi.campi.keys();
    std::sort(keys.begin(), keys.end());
    QStringList out;
    for (int ncd : keys)
        out << QString::number(ncd) + QLatin1Char('=') + campi.campi.value(ncd);
    return out;
}
} // namespace

class ContCampoTest : public QObject
{
    Q_OBJECT

private slots:
    void setAndGet();
    void copies();
    void convFromString_data();
    void convFromString();
    void convToString();
    void xml();
};

void ContCampoTest::setAndGet()
{
    ContCampo campi;
    QCOMPARE(campi.nrSequenza, -1);
    QCOMPARE(campi.QueryMaxNcdUsed(), 0);
    // The values just outside the range are ignored without an error; 32700 below is the last one
    // accepted.
    for (int ncd : { 0, -1, 32701 })
        campi.CampoDatiSet(ncd, QStringLiteral("x"));
    QVERIFY(campi.campi.isEmpty());
    campi.CampoDatiSet(32700, QStringLiteral("last"));
    campi.CampoDatiSet(5, QStringLiteral("five"));
    QCOMPARE(campi.QueryMaxNcdUsed(), 32700);
    // Starts filled so that the later reads show that an absent or out-of-range column overwrites
    // the variable with an empty string.
    QString value = QStringLiteral("stale");
    campi.CampoDatiGet(32700, value);
    QCOMPARE(value, QStringLiteral("last"));
    campi.CampoDatiGet(4, value);
    QCOMPARE(value, QString());
    campi.CampoDatiGet(32701, value);
    QCOMPARE(value, QString());
    // Setting an empty value removes the entry, so the highest used column falls from 32700 to 5.
    campi.CampoDatiSet(32700, QString());
    QCOMPARE(campi.QueryMaxNcdUsed(), 5);
    QCOMPARE(campi.campi.size(), 1);
}

void ContCampoTest::copies()
{
    ContCampo a;
    a.CampoDatiSet(1, QStringLiteral("a"));
    a.nrSequenza = 7;
    ContCampo b(a);
    b.CampoDatiSet(1, QStringLiteral("b"));
    QCOMPARE(b.nrSequenza, 7);
    QCOMPARE(a.campi.value(1), QStringLiteral("a"));
    ContCampo c;
    // Column 9 must vanish on assignment: it replaces the entries and does not merge them.
    c.CampoDatiSet(9, QStringLiteral("gone"));
    c = a;
    QCOMPARE(entries(c), QStringList { "1=a" });
    QCOMPARE(c.nrSequenza, 7);
    c.clear();
    QVERIFY(c.campi.isEmpty());
    QCOMPARE(c.nrSequenza, 7);
}

void ContCampoTest::convFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("written");
    QTest::newRow("empty") << "" << false << QStringList() << "";
    // A trailing separator leaves an explicit empty entry 3. Without it the highest column would
    // be 2 and the last separator would be lost on writing. Empty parts before a filled column
    // need no entry, as the next row shows.
    QTest::newRow("trailing separator keeps the column")
        << "a;b;" << false << QStringList { "1=a", "2=b", "3=" } << "a;b;";
    QTest::newRow("empty parts") << ";;c" << false << QStringList { "3=c" } << ";;c";
    QTest::newRow("quoted separator")
        << "\"x;y\";z" << true << QStringList { "1=x;y", "2=z" } << "\"x;y\";z";
    // The backslash is dropped on reading and not written again, so this text does not come back
    // unchanged.
    QTest::newRow("escaped quote") << "a\\\"b" << true << QStringList { "1=a\"b" } << "a\"b";
    QTest::newRow("quotes are plain without the option")
        << "\"x;y\"" << false << QStringList { "1=\"x", "2=y\"" } << "\"x;y\"";
    QTest::newRow("blanks kept") << " a ; b " << false << QStringList { "1= a ", "2= b " }
                                 << " a ; b ";
}

void ContCampoTest::convFromString()
{
    QFETCH(QString, text);
    QFETCH(bool, quotes);
    QFETCH(QStringList, expected);
    QFETCH(QString, written);
    ContCampo campi;
    // Parsing starts from an empty set, so this entry must not survive.
    campi.CampoDatiSet(20, QStringLiteral("replaced"));
    campi.ConvFromString(text, QLatin1Char(';'), quotes);
    QCOMPARE(entries(campi), expected);
    QString out = QStringLiteral("stale");
    campi.ConvToString(out, QLatin1Char(';'), quotes, 0);
    QCOMPARE(out, written);
}

void ContCampoTest::convToString()
{
    ContCampo campi;
    campi.CampoDatiSet(1, QStringLiteral("a"));
    campi.CampoDatiSet(3, QStringLiteral("c"));
    QString out;
    campi.ConvToString(out, QLatin1Char(';'), false, 0);
    QCOMPARE(out, QStringLiteral("a;;c"));
    // The last argument is a minimum number of columns: 5 gives four separators even though column
    // 3 is the last filled. A smaller number, such as 2 below, cuts nothing off.
    campi.ConvToString(out, QLatin1Char(';'), false, 5);
    QCOMPARE(out, QStringLiteral("a;;c;;"));
    campi.CampoDatiSet(2, QStringLiteral("x\ty"));
    campi.ConvToString(out, QLatin1Char('\t'), true, 2);
    QCOMPARE(out, QStringLiteral("a\t\"x\ty\"\tc"));
    campi.ConvToString(out, QLatin1Char('\t'), false, 2);
    QCOMPARE(out, QStringLiteral("a\tx\ty\tc"));
}

void ContCampoTest::xml()
{
    QCOMPARE(ContCampo().ToXml().toElement().tagName(), QStringLiteral("ContCampo"));
    QVERIFY(!ContCampo().ToXml().hasChildNodes());

    ContCampo campi;
    campi.CampoDatiSet(12, QStringLiteral("<b>&amp; twelve</b>"));
    campi.CampoDatiSet(2, QStringLiteral("two"));
    const QDomNode xml = campi.ToXml();
    // Column 2 comes first although 12 was set first: the elements are written in ascending order.
    const QDomElement first = xml.firstChildElement(QStringLiteral("cc"));
    QCOMPARE(first.firstChildElement(QStringLiteral("nrColonna")).text(), QStringLiteral("2"));
    QCOMPARE(first.firstChildElement(QStringLiteral("valore")).text(), QStringLiteral("two"));
    QCOMPARE(xml.childNodes().count(), 2);

    // Read back through a parent that holds the element: a merge, not a replacement.
    QDomDocument doc;
    QDomElement parent = doc.createElement(QStringLiteral("record"));
    doc.appendChild(parent);
    // The node belongs to another document, so it has to be imported before it can be appended
    // here.
    parent.appendChild(doc.importNode(xml, true));
    ContCampo read;
    read.CampoDatiSet(2, QStringLiteral("overwritten"));
    read.CampoDatiSet(30, QStringLiteral("kept"));
    read.FromXml(parent);
    QCOMPARE(entries(read), (QStringList { "2=two", "12=<b>&amp; twelve</b>", "30=kept" }));

    read.FromXml(QDomNode());
    QCOMPARE(read.campi.size(), 3);

    QDomDocument odd;
    QVERIFY(odd.setContent(QStringLiteral(
        "<ContCampo><cc><nrColonna>30</nrColonna></cc><cc><valore>no number</valore></cc>"
        "<cc><nrColonna>0</nrColonna><valore>zero</valore></cc>"
        "<cc><nrColonna>32701</nrColonna><valore>high</valore></cc>"
        "<cc><nrColonna>x</nrColonna><valore>bad</valore></cc></ContCampo>")));
    // Here the element itself is passed, not its parent. A column without a value removes entry
    // 30; a missing, non-numeric or out-of-range number skips the item.
    read.FromXml(odd.documentElement());
    QCOMPARE(entries(read), (QStringList { "2=two", "12=<b>&amp; twelve</b>" }));
}

KIVARA_REGISTER_TEST(ContCampoTest)

#include "tst_contcampo.moc"
