/*
 * Checks the saved options of the report in the forms they take: defaults in memory, the XML of a
 * favourite, and numbered fields in a ContCampo. The XML tests write options with ToXml, read them
 * back through FromXml and compare the resulting text, so names and order of the elements count as
 * part of the stored format. Reading starts from an object that already holds its defaults, and
 * what the source does not mention is treated differently by the two forms: XML leaves the value
 * alone, while a flag absent from the numbered fields becomes false.
 */
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "kivapp/contbase/statements/reportsemplicetext.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

namespace {

// A DOM node belongs to the document that created it, so the node from ToXml is imported as a deep
// copy before it is appended. The resulting string lets two sets of options be compared as a
// whole.
QString xmlOf(const ReportSempliceOpzioni& r)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(r.ToXml(), true));
    return doc.toString();
}

QDomElement parsed(const QString& xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// Lists direct child elements in document order. Nested elements and text are left out, and a
// repeated name would appear twice.
QStringList childNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

} // namespace

// The saved options of the income-and-expense report and its catalogue of
// fixed wording: defaults, the favourite's XML and the numbered fields.
class ReportSempliceOpzioniTest : public QObject
{
    Q_OBJECT

private slots:
    void catalogueTexts_data();
    void catalogueTexts();
    void initValuesGivesDefaultsAndKeepsHeaders();
    void xmlOfInitValues();
    void xmlRoundTripKeepsEveryField();
    void nodeWithoutTheElementIsReadAsTheElement();
    void numberedFields();
    void previousYearColumnNeedsNoPeriod();
};

// The ids here are not the numbers used by Testo in the options. The zero text is id 13 but
// Testo(12), and the difference text is id 11 but Testo(13), so the two can't be exchanged. Ids on
// either side of the range, 14 and -1, give an empty key and an empty text.
void ReportSempliceOpzioniTest::catalogueTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "ReportSempliceText::REP_NCD_TXT_CAT_TIT"
                       << "Operating result";
    QTest::newRow("3") << 3 << "ReportSempliceText::REP_NCD_TXT_CAT_TOT"
                       << "Total";
    QTest::newRow("8") << 8 << "ReportSempliceText::REP_NCD_TXT_CONTI_TOT"
                       << "Total";
    QTest::newRow("9") << 9 << "ReportSempliceText::REP_NCD_TXT_CONTI_UTILE"
                       << "Estate increase";
    QTest::newRow("11") << 11 << "ReportSempliceText::REP_NCD_TXT_DIFFERENZA"
                        << "Difference (Error)";
    QTest::newRow("13") << 13 << "ReportSempliceText::REP_NCD_TXT_IMPORTOZERO"
                        << "-.-";
    QTest::newRow("14") << 14 << ""
                        << "";
    QTest::newRow("-1") << -1 << ""
                        << "";
}

void ReportSempliceOpzioniTest::catalogueTexts()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(QString, text);
    const ReportSempliceText t(id, -1);
    QCOMPARE(t.id(), key);
    QCOMPARE(t.source(), text);
}

// The constructor already sets the defaults, and InitValues can be called again later. It then
// resets flags, period and wording but keeps the header lines and margins, so both groups are
// changed first to tell them apart.
void ReportSempliceOpzioniTest::initValuesGivesDefaultsAndKeepsHeaders()
{
    ReportSempliceOpzioni r(nullptr);
    QVERIFY(r.stampaConti && r.stampaCategorie);
    QVERIFY(!r.finePaginaDopoConti && !r.conSaldiAZero && !r.conBudget && !r.conData);
    QCOMPARE(r.parametriStile.buildersList.size(), size_t(6));
    QCOMPARE(r.parametriStile.stileSelezionato, 2);
    const QStringList expected
        = { "Operating result", "Income", "Expenses", "Total", "Profit", "Loss", "Estate", "Total",
              "Estate increase", "Estate decrease", "%", "-.-", "Difference (Error)", "Budget" };
    // Testo counts from 1 and the list from 0, hence f - 1.
    for (int f = 1; f <= 14; ++f)
        QCOMPARE(r.Testo(f), expected.at(f - 1));
    // ccTestiOri holds the wording under the same numbers as Testo, so field 13 is again the
    // difference text.
    QCOMPARE(r.ccTestiOri.CampoDatiGetString(13), QStringLiteral("Difference (Error)"));

    r.csIntestazione1 = QStringLiteral("Firm");
    r.csInt_Conti_Importo2Periodo = QStringLiteral("End");
    r.ccMargini.MarginLeft(7);
    r.conBudget = true;
    r.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    r.ccTesti.CampoDatiSet(5, QStringLiteral("Gain"));
    r.InitValues();
    QCOMPARE(r.csIntestazione1, QStringLiteral("Firm"));
    QCOMPARE(r.csInt_Conti_Importo2Periodo, QStringLiteral("End"));
    QCOMPARE(r.ccMargini.MarginLeft(), 7.0f);
    QVERIFY(!r.conBudget);
    QVERIFY(!r.StampaDatiPeriodo());
    // "Gain" was written to field 5 before the reset, so finding "Profit" shows that changed
    // wording is dropped and not merged.
    QCOMPARE(r.Testo(5), QStringLiteral("Profit"));
}

// Fixes the layout of a stored favourite: plain fields first in alphabetical order, then the
// nested objects, and the dialog parameters last. A new field has to be entered in this list at
// its place.
void ReportSempliceOpzioniTest::xmlOfInitValues()
{
    const ReportSempliceOpzioni r(nullptr);
    const QDomElement e = parsed(xmlOf(r));
    QCOMPARE(e.tagName(), QStringLiteral("ReportSempliceOpzioni"));
    const QStringList order = { "conBudget", "conData", "conMovimentoConto", "conNumeriConto",
        "conNumeriPagina", "conPaginaIniziale", "conPercentuali", "conSaldiAZero",
        "conSaldoPrecedente", "csFontName", "csInt_Cat_Prec", "csInt_Conti_Importo1",
        "csInt_Conti_Importo1Periodo", "csInt_Conti_Importo2", "csInt_Conti_Importo2Periodo",
        "csInt_Conti_Importo2PeriodoTesto", "csIntestazione1", "csIntestazione2", "csIntestazione3",
        "csIntestazione4", "csIntestazione4Periodo", "finePaginaDopoConti", "stampaCategorie",
        "stampaConti", "ccMargini", "ccTesti", "ccTestiOri", "parametriStile", "periodo",
        "ParametriDlgCC_default" };
    QCOMPARE(childNames(e), order);
    QCOMPARE(e.firstChildElement("stampaConti").text(), QStringLiteral("1"));
    QCOMPARE(e.firstChildElement("stampaCategorie").text(), QStringLiteral("1"));
    // A false flag is written as an element without text, not as "0" and not left out; the order
    // check above already proves that the element is there.
    for (const char* flag : { "conBudget", "conData", "conSaldiAZero", "finePaginaDopoConti" })
        QVERIFY2(e.firstChildElement(flag).text().isEmpty(), flag);
    // A nested object sits inside the field's element under the name of its own type, so the path
    // has two steps, as in periodo and then DatiSelezionaPeriodo.
    QVERIFY(!e.firstChildElement("ccTesti").firstChildElement("ContCampo").isNull());
    QVERIFY(!e.firstChildElement("parametriStile").firstChildElement("datiStileReport").isNull());
    QVERIFY(!e.firstChildElement("periodo").firstChildElement("DatiSelezionaPeriodo").isNull());
}

// Changes values of different kinds, writes them, reads them into a fresh object and writes again.
// Equal text from both objects covers the written fields without naming each one; the checks that
// follow cover what text equality can't show, such as a value stored under another element's name.
void ReportSempliceOpzioniTest::xmlRoundTripKeepsEveryField()
{
    ReportSempliceOpzioni a(nullptr);
    a.csIntestazione1 = QStringLiteral("Firm");
    a.csIntestazione4Periodo = QStringLiteral("Quarter");
    a.csInt_Conti_Importo1Periodo = QStringLiteral("Start of quarter");
    a.csInt_Conti_Importo2Periodo = QStringLiteral("End of quarter");
    a.csInt_Cat_Prec = QStringLiteral("2025");
    a.conBudget = true;
    a.stampaConti = false;
    a.ccMargini.MarginTop(12.3f);
    // Field 12 is the text printed for a zero amount. It differs from the default "-.-", which
    // makes it usable below to see whether the wording was read or left alone.
    a.ccTesti.CampoDatiSet(12, QStringLiteral("0"));
    a.parametriStile.stileSelezionato = 4;
    a.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    const QString first = xmlOf(a);

    ReportSempliceOpzioni b(nullptr);
    b.FromXml(parsed(first));
    QCOMPARE(xmlOf(b), first);
    // Each period header keeps its own text; the element named for the
    // second carries the first, as stored favourites hold it.
    QCOMPARE(b.csInt_Conti_Importo1Periodo, QStringLiteral("Start of quarter"));
    QCOMPARE(b.csInt_Conti_Importo2Periodo, QStringLiteral("End of quarter"));
    const QDomElement scritto = parsed(first);
    QCOMPARE(scritto.firstChildElement("csInt_Conti_Importo2Periodo").text(),
        QStringLiteral("Start of quarter"));
    QCOMPARE(scritto.firstChildElement("csInt_Conti_Importo2PeriodoTesto").text(),
        QStringLiteral("End of quarter"));

    // A favourite in the stored form without the second header's own
    // element: the later of the two elements gives the first header, and the
    // second header stays as it was.
    ReportSempliceOpzioni d(nullptr);
    d.csInt_Conti_Importo2Periodo = QStringLiteral("Kept");
    d.FromXml(
        parsed(QStringLiteral("<ReportSempliceOpzioni><csInt_Conti_Importo1Periodo>From"
                              "</csInt_Conti_Importo1Periodo><csInt_Conti_Importo2Periodo>"
                              "Quarter</csInt_Conti_Importo2Periodo></ReportSempliceOpzioni>")));
    QCOMPARE(d.csInt_Conti_Importo1Periodo, QStringLiteral("Quarter"));
    QCOMPARE(d.csInt_Conti_Importo2Periodo, QStringLiteral("Kept"));
    QVERIFY(!b.stampaConti && b.conBudget);
    QCOMPARE(b.Testo(12), QStringLiteral("0"));
    QCOMPARE(b.ccMargini.MarginTop(), 12.3f);
    QCOMPARE(b.parametriStile.stileSelezionato, 4);
    QVERIFY(b.StampaDatiPeriodo());

    // A favourite written before a field existed keeps that field's default.
    QDomElement older = parsed(first);
    // Both removed elements held values other than the defaults, true and "0". Finding false and
    // "-.-" afterwards shows that the defaults of the new object survive.
    older.removeChild(older.firstChildElement("conBudget"));
    older.removeChild(older.firstChildElement("ccTesti"));
    ReportSempliceOpzioni c(nullptr);
    c.FromXml(older);
    QVERIFY(!c.conBudget);
    QCOMPARE(c.Testo(12), QStringLiteral("-.-"));

    // A null node changes nothing.
    c.FromXml(QDomNode());
    // The value false came from the previous read, and the default is true. It would be true again
    // if a null node caused a reset.
    QVERIFY(!c.stampaConti);
}

// FromXml accepts the options element itself, a parent that contains it, and an element of another
// name whose children are the fields.
void ReportSempliceOpzioniTest::nodeWithoutTheElementIsReadAsTheElement()
{
    ReportSempliceOpzioni r(nullptr);
    r.FromXml(parsed(QStringLiteral("<Other><conData>1</conData><csIntestazione2>Year"
                                    "</csIntestazione2><stampaConti/></Other>")));
    QVERIFY(r.conData);
    // An empty element is not the same as a missing one: it switches off a flag that is on by
    // default, whereas leaving the element out would keep it on.
    QVERIFY(!r.stampaConti);
    QCOMPARE(r.csIntestazione2, QStringLiteral("Year"));

    ReportSempliceOpzioni w(nullptr);
    w.FromXml(parsed(QStringLiteral("<Wrapper><ReportSempliceOpzioni><conNumeriPagina>1"
                                    "</conNumeriPagina></ReportSempliceOpzioni></Wrapper>")));
    QVERIFY(w.conNumeriPagina);
}

// The second argument of the conversions is a base added to the field numbers, so several objects
// can share one ContCampo. With base 100, field 35 is found at 135.
void ReportSempliceOpzioniTest::numberedFields()
{
    ContCampo in;
    in.CampoDatiSet(100 + 35, QStringLiteral("1"));
    in.CampoDatiSet(100 + 1, QStringLiteral("3"));
    in.CampoDatiSet(100 + 19, QStringLiteral("End"));
    // The period has its own block 1100 above the base, so its start date, field 20, lies at 100 +
    // 1100 + 20 = 1220 and can't collide with field 20 of the options.
    in.CampoDatiSet(100 + 1100 + 20, QStringLiteral("20260101"));
    in.CampoDatiSet(100 + 1100 + 21, QStringLiteral("20261231"));
    in.CampoDatiSet(100 + 1100 + 22, QStringLiteral("1"));
    ReportSempliceOpzioni r(nullptr);
    r.ConvertFrom_ContCampo(in, 100);
    QVERIFY(r.conSaldiAZero);
    // No field for this flag was supplied, and that reads as false although the default is true.
    // Here absence means off, because false flags are not written.
    QVERIFY(!r.stampaConti);
    QCOMPARE(r.lastPage, 3);
    QCOMPARE(r.csInt_Conti_Importo2Periodo, QStringLiteral("End"));
    QVERIFY(r.StampaDatiPeriodo());
    QCOMPARE(r.periodo.GetDataFine(), QStringLiteral("20261231"));

    ReportSempliceOpzioni d(nullptr);
    d.csIntestazione1 = QStringLiteral("Firm");
    d.csInt_Cat_Prec = QStringLiteral("Prior");
    d.conNumeriPagina = true;
    ContCampo out;
    d.ConvertTo_ContCampo(out, 0);
    QCOMPARE(out.CampoDatiGetString(10), QStringLiteral("Firm"));
    QCOMPARE(out.CampoDatiGetString(16), QStringLiteral("Prior"));
    QCOMPARE(out.CampoDatiGetString(20), QStringLiteral("1"));
    // stampaConti and stampaCategorie are on by default and conNumeriPagina was set above; true
    // flags are stored as "1".
    QCOMPARE(out.CampoDatiGetString(21), QStringLiteral("1"));
    QCOMPARE(out.CampoDatiGetString(39), QStringLiteral("1"));
    // False flags, the texts and the style are no fields.
    for (const int absent : { 22, 30, 31, 35, 1, 2, 9, 23, 33 })
        QVERIFY2(out.CampoDatiGetString(absent).isEmpty(), qPrintable(QString::number(absent)));
    ReportSempliceOpzioni back(nullptr);
    // Turned off before reading, so that true afterwards can only come from the stored field and
    // not from the default.
    back.stampaConti = false;
    back.ConvertFrom_ContCampo(out, 0);
    QVERIFY(back.stampaConti && back.conNumeriPagina);
    QCOMPARE(back.csIntestazione1, QStringLiteral("Firm"));
}

// The previous-year column needs its option and the absence of a period. The option itself stays
// set when a period is chosen, so StampaColonnaPrecedente has to be asked instead of reading
// conSaldoPrecedente.
void ReportSempliceOpzioniTest::previousYearColumnNeedsNoPeriod()
{
    ReportSempliceOpzioni r(nullptr);
    QVERIFY(!r.StampaColonnaPrecedente());
    r.conSaldoPrecedente = true;
    QVERIFY(r.StampaColonnaPrecedente());
    r.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
    QVERIFY(r.StampaDatiPeriodo());
    QVERIFY(!r.StampaColonnaPrecedente());
}

KIVARA_REGISTER_TEST(ReportSempliceOpzioniTest)
#include "tst_reportsempliceopzioni.moc"
