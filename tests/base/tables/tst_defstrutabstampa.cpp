/*
 * Checks that a view's print settings survive being written to XML and read back, and what reading
 * does with incomplete XML. Both tests compare the settings through their XML text, written
 * without whitespace, so a failure shows the differing element. The full round trip adds
 * operator==, because four settings are not part of the XML and would go unnoticed in the text.
 */
#include "base/tables/defstrutabstampa.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QTest>

namespace {

// The returned element stays usable after doc is gone, since QDom nodes are reference counted and
// the element holds its own subtree.
QDomElement parse(const QString& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// The element from ToXml() has its own owner document, so it is imported as a deep copy before it
// is appended. An indent of -1 makes QDom add no whitespace, which keeps two texts comparable
// character by character.
QString text(const DefStruTabStampa& s)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(s.ToXml(), true));
    return doc.toString(-1);
}

} // namespace

// The XML form of a view's print settings: what it carries, and partial
// forms.
class DefStruTabStampaTest : public QObject
{
    Q_OBJECT

private slots:
    void xmlKeepsEverySettingButTheFileOnlyOnes();
    void readsPartialForms_data();
    void readsPartialForms();
};

void DefStruTabStampaTest::xmlKeepsEverySettingButTheFileOnlyOnes()
{
    DefStruTabStampa s;
    // Larger than a 32-bit int can hold (2147483647), so a narrower type anywhere on the way would
    // change the number.
    s.pagLarg = 5000000000LL;
    s.pagAlt = 2970;
    s.stOrizzontale = true;
    // A negative zoom, to show that the sign survives the trip.
    s.percZoom = -80;
    s.margineSin = 1;
    s.margineDes = 2;
    s.margineAlto = 3;
    s.margineBasso = 4;
    s.stIntApp = s.stIntTab = s.stIntTestoTab = s.stIntCol = s.stIntNumPagina = false;
    s.stIntOra = s.stIntData = s.stNumRiga = s.stGriglia = s.largeFont = true;
    s.pageBreak = false;
    s.stAsScreen = true;
    // Holds characters that XML must escape; they have to come back unchanged.
    s.csIntestTab1 = QStringLiteral("a & <b>");
    s.csIntestTab2 = QStringLiteral("b");
    s.csIntestCartella1 = QStringLiteral("c");
    s.csIntestCartella2 = QStringLiteral("d");
    s.csTestoProgr1 = QStringLiteral("e");
    s.csTestoProgr2 = QStringLiteral("f");
    s.extraValue1 = 1;
    s.extraValue2 = 2;
    s.extraText = QStringLiteral("file only");
    s.shrinkToPrintableArea = false;

    // A fresh object, so the settings that the XML does not carry show their default values after
    // reading: 0, 0, empty text and true.
    DefStruTabStampa read;
    read.FromXml(parse(text(s)));
    // The numbers, text and flag carried by the file alone keep the values
    // of the settings read into.
    DefStruTabStampa expected = s;
    expected.extraValue1 = 0;
    expected.extraValue2 = 0;
    expected.extraText.clear();
    expected.shrinkToPrintableArea = true;
    // The text comparison comes first because it reports readable XML. The operator then covers
    // the four settings that the text leaves out.
    QCOMPARE(text(read), text(expected));
    QVERIFY(read == expected);
    // Fixes the nesting and the plain digits of the stored form, which a round trip alone would
    // not notice if writer and reader changed together.
    QVERIFY(text(s).startsWith(
        QStringLiteral("<defStruTabStampa><pagina><pagLarg>5000000000</pagLarg>")));
}

void DefStruTabStampaTest::readsPartialForms_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("expected");
    // Settings outside their groups are not read: absent groups leave their
    // fields as they were.
    QTest::newRow("settings outside their groups")
        << "<defStruTabStampa><csIntestTab1>T</csIntestTab1><stOrizzontale>1</stOrizzontale>"
           "<stGriglia>1</stGriglia><csTestoProgr1>P</csTestoProgr1><csTestoProgr2/>"
           "</defStruTabStampa>"
        << text(DefStruTabStampa());
    // pagLarg stands outside its group "pagina" and is ignored, while the flag inside "stampa" is
    // read. Each group is handled without needing the other.
    DefStruTabStampa printOnly;
    printOnly.stGriglia = true;
    QTest::newRow("print flags without the page group")
        << "<defStruTabStampa><pagLarg>1</pagLarg><stampa><stGriglia>1</stGriglia></stampa>"
           "</defStruTabStampa>"
        << text(printOnly);
    // An empty element switches a flag off, and "0" switches it on because it is not empty. The
    // wrapping x element shows that reading also works from an ancestor of the settings element.
    DefStruTabStampa flags;
    flags.stGriglia = true;
    flags.stIntApp = false;
    QTest::newRow("only the print flags; any text switches a flag on")
        << "<x><defStruTabStampa><stampa><stIntApp/><stGriglia>0</stGriglia></stampa>"
           "</defStruTabStampa></x>"
        << text(flags);
    // The element is present, so its value is taken even though "wide" is no number: the zoom
    // becomes 0 and does not keep its default.
    DefStruTabStampa zoom;
    zoom.percZoom = 0;
    QTest::newRow("a number that does not convert reads as 0")
        << "<defStruTabStampa><pagina><percZoom>wide</percZoom></pagina></defStruTabStampa>"
        << text(zoom);
}

void DefStruTabStampaTest::readsPartialForms()
{
    QFETCH(QString, xml);
    QFETCH(QString, expected);
    DefStruTabStampa read;
    read.FromXml(parse(xml));
    QCOMPARE(text(read), expected);
}

KIVARA_REGISTER_TEST(DefStruTabStampaTest)

#include "tst_defstrutabstampa.moc"
