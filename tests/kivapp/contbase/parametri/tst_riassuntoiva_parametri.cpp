/*
 * Checks how RiassuntoIva_Parametri carries its options through XML, through a text map and
 * through numbered fields, and what InitValues resets. The XML test writes one filled object,
 * inspects the element names, then reads the result into fresh objects. The map test runs over the
 * rows of its data function, starting each time from the same state. No state is shared between
 * the tests, as each builds its own parameters.
 */
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"

#include <QDomElement>
#include <QTest>

namespace {

// Collects the tag names of the direct child elements in document order, so a comparison with a
// list checks order as well as presence. Text and comment nodes are skipped, and a null node gives
// an empty list.
QStringList figli(const QDomNode& elemento)
{
    QStringList nomi;
    for (QDomElement e = elemento.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nomi.append(e.tagName());
    return nomi;
}

} // namespace

// Qt Test runs the private slots as tests, except optionsFromMap_data, which fills the table that
// optionsFromMap runs through once per row.
class RiassuntoIvaParametriTest : public QObject
{
    Q_OBJECT

private slots:
    void xmlKeepsEveryStoredFieldButTheSortColumn();
    void initValuesKeepsTheTexts();
    void optionsFromMap_data();
    void optionsFromMap();
    void noNumberedForm();
};

void RiassuntoIvaParametriTest::xmlKeepsEveryStoredFieldButTheSortColumn()
{
    RiassuntoIva_Parametri scritto;
    scritto.includiMov = false;
    scritto.includiConti = true;
    scritto.gruppiUtente = true;
    scritto.singoloGruppo = true;
    scritto.tieniGruppiVuoti = true;
    scritto.csSingoloCodice = QStringLiteral("V81");
    // The characters <, & and > are markup in XML, so the text has to come back unchanged.
    scritto.csSingoloGruppo = QStringLiteral("G<&>");
    scritto.csColonnaSort = QStringLiteral("Doc");
    scritto.csDescrizioneParametri = QStringLiteral("mine");
    scritto.periodo.periodoSpecificato = true;
    scritto.periodo.csPeriodo_DataInizio = QStringLiteral("20240101");

    const QDomNode xml = scritto.ToXml();
    QCOMPARE(xml.toElement().tagName(), QStringLiteral("RiassuntoIvaParametri"));
    // csColonnaSort must be absent although it was set above. The description has no element under
    // its own name either, yet it must be read back below.
    QCOMPARE(figli(xml),
        QStringList({ "includiMov", "includiCodici", "includiConti", "includiPerc", "singoloCodice",
            "singoloGruppo", "gruppiUtente", "csSingoloCodice", "csSingoloGruppo",
            "tieniGruppiVuoti", "periodo", "ParametriDlgCC_default" }));
    QCOMPARE(figli(xml.firstChildElement(QStringLiteral("periodo"))),
        QStringList({ "DatiSelezionaPeriodo" }));

    // Read from the element's parent as well as from the element.
    QDomDocument doc;
    QDomElement padre = doc.createElement(QStringLiteral("parametri"));
    doc.appendChild(padre);
    // The imported deep copy belongs to doc and leaves xml itself in place, so the loop can use
    // both nodes.
    padre.appendChild(doc.importNode(xml, true));
    for (const QDomNode& nodo : { xml, QDomNode(padre) }) {
        RiassuntoIva_Parametri letto;
        letto.FromXml(nodo);
        QCOMPARE(letto.includiMov, false);
        // includiCodici was never set, so this checks that a default of true survives the trip.
        QCOMPARE(letto.includiCodici, true);
        QCOMPARE(letto.includiConti, true);
        QCOMPARE(letto.includiPerc, true);
        QCOMPARE(letto.gruppiUtente, true);
        QCOMPARE(letto.singoloCodice, false);
        QCOMPARE(letto.singoloGruppo, true);
        QCOMPARE(letto.tieniGruppiVuoti, true);
        QCOMPARE(letto.csSingoloCodice, QStringLiteral("V81"));
        QCOMPARE(letto.csSingoloGruppo, QStringLiteral("G<&>"));
        QCOMPARE(letto.csColonnaSort, QString());
        QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("mine"));
        QCOMPARE(letto.periodo.periodoSpecificato, true);
        QCOMPARE(letto.periodo.csPeriodo_DataInizio, QStringLiteral("20240101"));
    }
}

// Each value is moved off its default first. The flags and the period must return to their
// defaults, while the code and the sort column stay.
void RiassuntoIvaParametriTest::initValuesKeepsTheTexts()
{
    RiassuntoIva_Parametri p;
    p.includiMov = false;
    p.tieniGruppiVuoti = true;
    p.csSingoloCodice = QStringLiteral("V1");
    p.csColonnaSort = QStringLiteral("Doc");
    p.periodo.periodoSpecificato = true;
    p.InitValues();
    QCOMPARE(p.includiMov, true);
    QCOMPARE(p.tieniGruppiVuoti, false);
    QCOMPARE(p.periodo.periodoSpecificato, false);
    QCOMPARE(p.csSingoloCodice, QStringLiteral("V1"));
    QCOMPARE(p.csColonnaSort, QStringLiteral("Doc"));
}

void RiassuntoIvaParametriTest::optionsFromMap_data()
{
    QTest::addColumn<QString>("chiavi");
    QTest::addColumn<bool>("includiMov");
    QTest::addColumn<bool>("includiConti");
    QTest::addColumn<QString>("codice");
    // Before: includiMov true, includiConti true, code "V1".
    QTest::newRow("upper sets, lower clears") << "vat_op=Ab" << true << false << "V1";
    // A and a act on includiMov, B and b on includiConti. Here both cases of one letter are given,
    // and the clearing one wins whatever the order.
    QTest::newRow("lower case wins") << "vat_op=aA" << false << true << "V1";
    QTest::newRow("no letters, no change") << "" << true << true << "V1";
    // A key present with an empty value clears the code, unlike a missing key, which leaves V1.
    QTest::newRow("empty code clears") << "vat_text=" << true << true << "";
    QTest::newRow("code replaced") << "vat_text=V2" << true << true << "V2";
}

void RiassuntoIvaParametriTest::optionsFromMap()
{
    QFETCH(QString, chiavi);
    QFETCH(bool, includiMov);
    QFETCH(bool, includiConti);
    QFETCH(QString, codice);

    QMap<QString, QString> valori;
    // "vat_op=Ab" becomes key vat_op with value Ab. An empty row inserts nothing, so the map
    // itself is empty.
    if (!chiavi.isEmpty())
        valori.insert(chiavi.section(QLatin1Char('='), 0, 0), chiavi.section(QLatin1Char('='), 1));
    RiassuntoIva_Parametri p;
    p.includiConti = true;
    p.csSingoloCodice = QStringLiteral("V1");
    p.ConvertFrom_Map(valori);
    QCOMPARE(p.includiMov, includiMov);
    QCOMPARE(p.includiConti, includiConti);
    QCOMPARE(p.csSingoloCodice, codice);
}

// Writing must leave the container without fields, and reading must ignore a field that is there:
// lastPage stays 4 although field 1 holds 7.
void RiassuntoIvaParametriTest::noNumberedForm()
{
    RiassuntoIva_Parametri p;
    p.lastPage = 4;
    ContCampo campi;
    p.ConvertTo_ContCampo(campi, 0);
    QCOMPARE(campi.GetNcd_Next(0), 0);

    campi.CampoDatiSet(1, QStringLiteral("7"));
    p.ConvertFrom_ContCampo(campi, 0);
    QCOMPARE(p.lastPage, 4);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it.
KIVARA_REGISTER_TEST(RiassuntoIvaParametriTest)
#include "tst_riassuntoiva_parametri.moc"
