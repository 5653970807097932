/*
 * Puts a dialog-parameter record through its storage forms: an XML node, numbered fields in a
 * ContCampo, and entries under text keys in a RigaList or a KivCartella. RecordProva adds a text
 * field and a nested record to the inherited ones, so the tests also cover how a derived record
 * layers its data over the base class. The tests mostly write a filled record, read it into a
 * fresh one and compare. Failed reads matter as much: a null node or an unknown key must leave the
 * target record as it was.
 */
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/rigalist.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QTest>

namespace {

// A record as features write them: own fields, a nested record numbered
// from a larger base, the common element last.
class RecordProva : public ParametriDlgXML
{
public:
    // The class name is spelled out because a virtual call in a constructor runs this class's
    // version, not that of a class derived from it.
    RecordProva() { RecordProva::InitValues(); }

    void InitValues() override
    {
        ParametriDlgXML::InitValues();
        periodo.clear();
        // The nested record is a member, not a base, so the inherited reset does not reach it.
        interno.InitValues();
    }
    void ConvertFrom_ContCampo(const ContCampo& campi, int base) override
    {
        // The inherited fields and the own ones share one base: lastPage sits at base + 1, so
        // periodo takes base + 2. The nested record is shifted by 100 to keep its numbers apart.
        // Reading and writing must use the same offsets.
        ParametriDlgXML::ConvertFrom_ContCampo(campi, base);
        periodo = campi.CampoDatiGetString(base + 2);
        interno.ConvertFrom_ContCampo(campi, base + 100);
    }
    void ConvertTo_ContCampo(ContCampo& campi, int base) const override
    {
        ParametriDlgXML::ConvertTo_ContCampo(campi, base);
        campi.CampoDatiSet(base + 2, periodo);
        interno.ConvertTo_ContCampo(campi, base + 100);
    }
    void FromXml(QDomNode node) override
    {
        // Accepts either the parent of the record's element or the element itself. The lookup sees
        // direct children only, so when it finds nothing the given node is taken to be the record.
        QDomNode mio = node.firstChildElement(QStringLiteral("RecordProva"));
        if (mio.isNull())
            mio = node;
        // Receives the narrowed node, so the inherited part looks for its common element inside
        // this record and not among its siblings.
        ParametriDlgXML::FromXml(mio);
        XmlSerialiser::XmlToQString(mio, QStringLiteral("periodo"), periodo);
    }
    QDomNode ToXml() const override
    {
        // The document is local, but QDom handles share counted nodes, so the returned root stays
        // valid after doc is destroyed.
        QDomDocument doc(QStringLiteral("RecordProva"));
        QDomElement root = doc.createElement(QStringLiteral("RecordProva"));
        doc.appendChild(root);
        XmlSerialiser::StringToXml(QStringLiteral("periodo"), periodo, root);
        root.appendChild(ParametriDlgXML::ToXml());
        return root;
    }

    QString periodo;
    ParametriDlgCC interno;
};

// The C locale keeps the book's language independent of the machine that runs the tests.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

// Lists the child elements as "tag=text" in document order, so one comparison covers names, values
// and order. An empty element gives "tag=".
QStringList childSummary(const QDomNode& node)
{
    QStringList out;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out << e.tagName() + QLatin1Char('=') + e.text();
    return out;
}

// Malformed XML gives a null element, which callers can pass on as a null node.
QDomElement parse(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QDomElement();
    return doc.documentElement();
}

} // namespace

// The class is declared in a .cpp file, so the moc output has to be included at the end for
// Q_OBJECT to link.
class ParametriRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndTheirXml();
    // Qt Test pairs this with fromXml by the _data suffix and runs that test once for each row.
    void fromXml_data();
    void fromXml();
    void concreteRecordRoundTrip();
    void numberedFieldsShareOneMap();
    void systemKeyStoreAndLoad();
    void documentStoreAndLoad();
};

void ParametriRecordTest::defaultsAndTheirXml()
{
    ParametriDlgXML record;
    // Every field is moved away from its default first, so the XML below shows that InitValues
    // really resets each of them.
    record.lastPage = 4;
    record.csDescrizioneParametri = QStringLiteral("x");
    record.apriDialogoImpostazioni = false;
    record.soloLettura = true;
    record.visualizzaNelMenu = false;
    record.aggiungiAiPreferiti = true;
    record.InitValues();

    const QDomNode xml = record.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("ParametriDlgCC_default"));
    // A true flag is written as 1 and a false one as an empty element, which is what the reading
    // side relies on.
    QCOMPARE(childSummary(xml),
        (QStringList { QStringLiteral("lastPage=0"), QStringLiteral("csDescrizioneParametri="),
            QStringLiteral("apriDialogoImpostazioni=1"), QStringLiteral("soloLettura="),
            QStringLiteral("visualizzaNelMenu=1"), QStringLiteral("aggiungiAiPreferiti=") }));
    // The summary cannot tell an empty element from one holding an empty text node, so this checks
    // that there is no child at all.
    QVERIFY(!xml.firstChildElement(QStringLiteral("soloLettura")).hasChildNodes());
}

void ParametriRecordTest::fromXml_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<bool>("apriDialogo");
    QTest::addColumn<bool>("soloLettura");

    // The record starts from lastPage 7, description "old", dialog flag
    // true and read-only false.
    QTest::newRow("wrapped in the common element")
        << QStringLiteral("<R><x/><ParametriDlgCC_default><lastPage>3</lastPage>"
                          "<csDescrizioneParametri>d</csDescrizioneParametri>"
                          "<soloLettura>1</soloLettura></ParametriDlgCC_default></R>")
        << 3 << QStringLiteral("d") << true << true;
    // An element that is present but empty sets its flag to false, while the absent description
    // keeps its old value.
    QTest::newRow("read from the node itself")
        << QStringLiteral("<R><lastPage>2</lastPage><apriDialogoImpostazioni/></R>") << 2
        << QStringLiteral("old") << false << false;
    // The presence of text decides a flag, not its value, so even 0 turns it on.
    QTest::newRow("flag text 0 reads as true")
        << QStringLiteral("<R><soloLettura>0</soloLettura></R>") << 7 << QStringLiteral("old")
        << true << true;
    // Text that is no number gives page 0 instead of keeping 7, and an empty description element
    // clears the old text.
    QTest::newRow("page that is no number")
        << QStringLiteral("<R><lastPage>abc</lastPage><csDescrizioneParametri/></R>") << 0
        << QString() << true << false;
    // Unknown elements are skipped, and fields without an element keep what they held before.
    QTest::newRow("nothing known")
        << QStringLiteral("<R><other>1</other></R>") << 7 << QStringLiteral("old") << true << false;
}

void ParametriRecordTest::fromXml()
{
    QFETCH(QString, xml);
    ParametriDlgXML record;
    // Only these two are set here. The flag values expected by the rows start from the
    // constructor's defaults.
    record.lastPage = 7;
    record.csDescrizioneParametri = QStringLiteral("old");
    record.FromXml(parse(xml));
    // QTEST needs the same type as the column, hence the cast to int.
    QTEST(int(record.lastPage), "lastPage");
    QTEST(record.csDescrizioneParametri, "descrizione");
    QTEST(record.apriDialogoImpostazioni, "apriDialogo");
    QTEST(record.soloLettura, "soloLettura");

    ParametriDlgXML untouched;
    untouched.lastPage = 5;
    // A null node changes nothing, so a failed lookup can be passed straight in.
    untouched.FromXml(QDomNode());
    QCOMPARE(int(untouched.lastPage), 5);
}

void ParametriRecordTest::concreteRecordRoundTrip()
{
    RecordProva record;
    record.periodo = QStringLiteral("2026-Q1");
    record.lastPage = 2;
    // The ampersand and angle brackets must be escaped in XML and the accent is not ASCII, so the
    // text shows that both survive.
    record.csDescrizioneParametri = QStringLiteral("Città & <co>");
    record.visualizzaNelMenu = false;

    QDomDocument holder;
    QDomElement parametri = holder.createElement(QStringLiteral("parametri"));
    holder.appendChild(parametri);
    parametri.appendChild(record.ToXml());
    const QDomElement written = parametri.firstChildElement(QStringLiteral("RecordProva"));
    // The common element comes after the record's own fields.
    QCOMPARE(written.lastChildElement().tagName(), QStringLiteral("ParametriDlgCC_default"));

    // Through text, as a stored list holds it, and read from the parent.
    const QDomElement reread = parse(holder.toString(1));
    RecordProva copy;
    // reread is the parametri element, so this takes the branch that finds RecordProva among the
    // children.
    copy.FromXml(reread);
    QCOMPARE(copy.periodo, record.periodo);
    QCOMPARE(int(copy.lastPage), 2);
    QCOMPARE(copy.csDescrizioneParametri, record.csDescrizioneParametri);
    QVERIFY(!copy.visualizzaNelMenu);
    QVERIFY(copy.apriDialogoImpostazioni);
}

void ParametriRecordTest::numberedFieldsShareOneMap()
{
    RecordProva record;
    record.lastPage = 3;
    record.periodo = QStringLiteral("p");
    record.interno.lastPage = 9;

    ContCampo campi;
    // Occupies the base number itself, to show that the record starts writing only above it.
    campi.CampoDatiSet(10, QStringLiteral("someone else's"));
    // With base 10, lastPage lands on 10 + 1 = 11, periodo on 10 + 2 = 12, and the nested lastPage
    // on 10 + 100 + 1 = 111.
    record.ConvertTo_ContCampo(campi, 10);
    QCOMPARE(campi.CampoDatiGetString(10), QStringLiteral("someone else's"));
    QCOMPARE(campi.CampoDatiGetString(11), QStringLiteral("3"));
    QCOMPARE(campi.CampoDatiGetString(12), QStringLiteral("p"));
    QCOMPARE(campi.CampoDatiGetString(111), QStringLiteral("9"));

    RecordProva reread;
    reread.ConvertFrom_ContCampo(campi, 10);
    QCOMPARE(int(reread.lastPage), 3);
    QCOMPARE(reread.periodo, QStringLiteral("p"));
    QCOMPARE(int(reread.interno.lastPage), 9);

    ParametriDlgCC zero;
    ContCampo vuoto;
    zero.ConvertTo_ContCampo(vuoto, 0);
    // A record holding only defaults leaves no used number behind.
    QCOMPARE(vuoto.QueryMaxNcdUsed(), 0);
    zero.lastPage = 6;
    zero.ConvertFrom_ContCampo(vuoto, 0);
    // A missing numbered field overwrites the old 6 with 0, unlike XML, where a missing element
    // keeps the old value.
    QCOMPARE(int(zero.lastPage), 0);
}

void ParametriRecordTest::systemKeyStoreAndLoad()
{
    RigaList lista;
    RecordProva record;
    record.lastPage = 1;
    record.periodo = QStringLiteral("anno");
    QVERIFY(record.SysKey_SetValue(
        lista, QStringLiteral("REPORT"), QStringLiteral("Bilancio"), QString()));
    // Storing the same record again under the same keys returns false, so the result does not
    // simply mean that the record is there.
    QVERIFY(!record.SysKey_SetValue(
        lista, QStringLiteral("REPORT"), QStringLiteral("Bilancio"), QString()));
    // Without a first key nothing is stored.
    QVERIFY(!record.SysKey_SetValue(lista, QString(), QStringLiteral("Bilancio"), QString()));

    RecordProva letto;
    QVERIFY(letto.SysKey_GetValue(
        lista, QStringLiteral("REPORT"), QStringLiteral("Bilancio"), QString()));
    QCOMPARE(letto.periodo, QStringLiteral("anno"));
    QCOMPARE(int(letto.lastPage), 1);

    // Changed after the successful load, so that the failed one below can be seen to leave it
    // alone.
    letto.periodo = QStringLiteral("kept");
    QVERIFY(!letto.SysKey_GetValue(
        lista, QStringLiteral("REPORT"), QStringLiteral("Altro"), QString()));
    QCOMPARE(letto.periodo, QStringLiteral("kept"));
}

void ParametriRecordTest::documentStoreAndLoad()
{
    const QString key1 = QStringLiteral("REPORT");
    const QString key2 = QStringLiteral("Bilancio");
    RecordProva record;
    record.periodo = QStringLiteral("q");

    // This book has had no SysKey_CreateUnit call. Storing and loading both return false, and the
    // record keeps its contents.
    KivCartella senzaChiavi(options());
    QVERIFY(!record.SysKey_SetValue(nullptr, key1, key2));
    QVERIFY(!record.SysKey_SetValue(&senzaChiavi, key1, key2));
    QVERIFY(!record.SysKey_GetValue(&senzaChiavi, key1, key2));
    QCOMPARE(record.periodo, QStringLiteral("q"));

    KivCartella cartella(options());
    cartella.SysKey_CreateUnit();
    // Clears the flag first, so that the check after storing can only see a change made by
    // SysKey_SetValue.
    cartella.SetModified(false);
    QVERIFY(record.SysKey_SetValue(&cartella, key1, key2));
    QVERIFY(!record.SysKey_SetValue(&cartella, key1, key2));
    // Storing a record marks nothing: callers acting for the user do.
    QVERIFY(!cartella.IsModified());

    RecordProva letto;
    QVERIFY(letto.SysKey_GetValue(&cartella, key1, key2));
    QCOMPARE(letto.periodo, QStringLiteral("q"));
    QVERIFY(!letto.SysKey_GetValue(&cartella, key1, QStringLiteral("Altro")));
}

KIVARA_REGISTER_TEST(ParametriRecordTest)

#include "tst_parametridlgxml.moc"
