/*
 * Pins the stored form of four parameter records: the names and order of their XML elements, the
 * field numbers of their ContCampo form, and the effect of command options handed over as a map.
 * Each slot builds its own records, so nothing carries over from one test to the next. Small
 * helpers list child tags, parse XML text, build option maps and send a node through text and
 * back. The expected values are literals, so a renamed element or a moved field number fails here
 * even if the record could still read its own output.
 */
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "kivapp/contbase/parametri/parametri_controllaconta.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

// The account card, subdivision, report and check records: their stored
// XML, numbered fields and options.
namespace {

// Lists direct child elements in document order and keeps duplicates. A comparison therefore
// checks names and sequence, but neither texts nor anything nested deeper.
QStringList figli(const QDomNode& nodo)
{
    QStringList nomi;
    for (QDomElement e = nodo.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nomi << e.tagName();
    return nomi;
}

// Text that does not parse gives a null element instead of a test failure, so a typo in a literal
// reaches FromXml as a null node. The element stays usable after doc is gone because QDom nodes
// are shared handles.
QDomElement parse(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QDomElement();
    return doc.documentElement();
}

// Splits each entry at its first '=', so "a=b=c" gives the key a and the value b=c. An entry such
// as "cmd_p2=" yields a key with an empty value, which is a different case from a key that is
// absent.
QMap<QString, QString> mappa(const QStringList& coppie)
{
    QMap<QString, QString> valori;
    for (const QString& c : coppie)
        valori.insert(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
    return valori;
}

// Through text, as a favourite holds it.
QDomElement riletto(const QDomNode& nodo)
{
    QDomDocument doc;
    // The import copies the node, so the caller's tree keeps its own. The true argument brings the
    // children along; without it an element would arrive with its attributes only.
    doc.appendChild(doc.importNode(nodo, true));
    return parse(doc.toString(1));
}

} // namespace

class ParametriReportTest : public QObject
{
    Q_OBJECT

private slots:
    void accountCardXml();
    void accountCardListAndReset();
    void accountCardOptions();
    void subdivisionXml();
    void subdivisionLists();
    void subdivisionOptionsAndPeriods();
    void reportNumberedPageAndOptions();
    void reportViews();
    void checkRecord();
};

// lastPage is set to 2 but is not among the children listed here: the values common to the dialogs
// sit inside the closing ParametriDlgCC_default element.
void ParametriReportTest::accountCardXml()
{
    SchedaConto_Parametri p;
    p.csConto = QStringLiteral("1000");
    p.lastPage = 2;
    const QDomNode xml = p.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("SchedaContoParametri"));
    QCOMPARE(figli(xml),
        QStringList({ "ancheSenzaMovimento", "conFinePagina", "stIntColSez", "ordinaAlfabetico",
            "lastIsConMovimento", "lineeMinSez", "tipoContiVisualizza", "nrVistaSelezionata",
            "originType", "csConto", "csTestoInputConti", "usaTestoInputConti", "listaConti",
            "periodo", "ParametriDlgCC_default" }));

    // The numbered form is the one stored files hold.
    ContCampo campi;
    // The second argument is added to the field numbers, so with 0 they appear as they are. Field
    // 1123 holds 1010, the value an untouched period also writes as ncdCampoPerSort in its XML.
    p.ConvertTo_ContCampo(campi, 0);
    QCOMPARE(campi.CampoDatiGetString(1), QStringLiteral("2"));
    QCOMPARE(campi.CampoDatiGetString(1002), QStringLiteral("1"));
    QCOMPARE(campi.CampoDatiGetString(1004), QStringLiteral("3"));
    QCOMPARE(campi.CampoDatiGetString(1008), QStringLiteral("1000"));
    QCOMPARE(campi.CampoDatiGetString(1123), QStringLiteral("1010"));
    // The field must be absent, not merely zero or empty, because a reader can tell an unused
    // field from one that holds a value.
    QVERIFY(!campi.IsCampoDatiUsed(1006));
}

void ParametriReportTest::accountCardListAndReset()
{
    SchedaConto_Parametri letto;
    // The old entry is planted so that reading XML without a listaConti element has something to
    // remove. A count of 0 afterwards shows that a missing list empties the record's list rather
    // than leaving it alone.
    letto.listaConti.entries.AddString(QStringLiteral("old"));
    letto.FromXml(parse(QStringLiteral("<SchedaContoParametri><csConto>x</csConto>"
                                       "</SchedaContoParametri>")));
    QCOMPARE(letto.listaConti.entries.count(), 0);

    SchedaConto_Parametri scritto;
    for (const char* id : { "1000", "2000" }) {
        ContCampo voce;
        voce.CampoDatiSet(1, QLatin1String(id));
        voce.CampoDatiSet(6, QStringLiteral("1"));
        scritto.listaConti.Aggiungi(voce);
    }
    scritto.usaTestoInputConti = true;
    scritto.csTestoInputConti = QStringLiteral("10*");
    letto.FromXml(riletto(scritto.ToXml()));
    QCOMPARE(letto.listaConti.entries.count(), 2);
    ContCampo secondo;
    letto.listaConti.entries.GetContCampoAtIndex(1, secondo);
    QCOMPARE(secondo.CampoDatiGetString(1), QStringLiteral("2000"));
    // existing is a lookup by account id kept beside entries. Reading has to fill it as well, and
    // the count of entries alone would not reveal that it had been forgotten.
    QVERIFY(letto.listaConti.existing.count(QStringLiteral("1000")) == 1);

    // The account text and its flag survive a reset; the list does not.
    letto.csConto = QStringLiteral("9");
    letto.InitValues();
    QVERIFY(letto.usaTestoInputConti);
    QCOMPARE(letto.csTestoInputConti, QStringLiteral("10*"));
    QCOMPARE(letto.csConto, QString());
    QCOMPARE(letto.listaConti.entries.count(), 0);
}

// Option letters work by case: a capital turns its option on, a small letter turns it off, and a
// letter not given leaves the option alone. "Ab" therefore switches ancheSenzaMovimento on and
// conFinePagina off, while stIntColSez stays on as it started.
void ParametriReportTest::accountCardOptions()
{
    SchedaConto_Parametri p;
    p.ConvertFrom_Map(mappa({ "cmd_op=Ab", "cmd_p1=1020", "cmd_p2=" }));
    QVERIFY(p.ancheSenzaMovimento);
    QVERIFY(!p.conFinePagina);
    QVERIFY(p.stIntColSez);
    QCOMPARE(p.csConto, QStringLiteral("1020"));
    // cmd_p2 is present but empty, so the initial 3 stays instead of becoming 0.
    QCOMPARE(p.lineeMinSez, 3);
    // This map has no cmd_p1, and the account read from the earlier map must still be there
    // afterwards. Options are applied on top of the current values, without a reset first.
    p.ConvertFrom_Map(mappa({ "cmd_p2=7" }));
    QCOMPARE(p.lineeMinSez, 7);
    QCOMPARE(p.csConto, QStringLiteral("1020"));
}

// tabIdConti and the description are set here but have no element in the list below. The table
// does appear in the numbered form, as field 1001, so the two forms do not carry the same data.
void ParametriReportTest::subdivisionXml()
{
    CreaListaSerie_Parametri p;
    p.lastPage = 4;
    p.tabIdConti = 101;
    p.csDescrizioneParametri = QStringLiteral("d");
    const QDomNode xml = p.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("SuddivisioneSerie_Parametri"));
    QCOMPARE(figli(xml),
        QStringList({ "colonnaTotalePeriodi", "colonnaTotaleSegmenti", "lastPage",
            "contiPeriodiNrMesi", "csSegmentoPeriodi", "maxNrPeriodi", "nrLivelloSegmento",
            "periodiAnnoCompleto", "tipoSuddivisione", "intestazioneSegmenti", "listaSegmenti",
            "listaSelezionaTuttiSegmenti", "periodo", "periodoComplessivo" }));

    // The page number, description and table stay those of the reader.
    CreaListaSerie_Parametri letto;
    letto.lastPage = 1;
    letto.csDescrizioneParametri = QStringLiteral("mine");
    letto.FromXml(riletto(xml));
    // The XML has a lastPage element, so keeping 1 shows that the element is written but not
    // applied on reading.
    QCOMPARE(int(letto.lastPage), 1);
    QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("mine"));
    QCOMPARE(letto.tabIdConti, 0);

    ContCampo campi;
    p.ConvertTo_ContCampo(campi, 0);
    QCOMPARE(campi.CampoDatiGetString(1), QStringLiteral("4"));
    QCOMPARE(campi.CampoDatiGetString(1001), QStringLiteral("101"));
    QCOMPARE(campi.CampoDatiGetString(1123), QStringLiteral("1010"));
    // The highest used number is pinned, so a field added above 1123 shows up here even if no
    // other check mentions it.
    QCOMPARE(campi.QueryMaxNcdUsed(), 1123);
}

void ParametriReportTest::subdivisionLists()
{
    CreaListaSerie_Parametri letto;
    letto.listaSegmenti.insert({ QStringLiteral("9"), QStringLiteral("old") });
    // The segments cover a repeated pair, which the set keeps once, and a name without nrLivello,
    // which is dropped. The old entry must vanish because the list is replaced, not extended.
    letto.FromXml(
        parse(QStringLiteral("<SuddivisioneSerie_Parametri><listaSegmenti>"
                             "<segmento><nrLivello>1</nrLivello><nome>A</nome></segmento>"
                             "<segmento><nrLivello>1</nrLivello><nome>A</nome></segmento>"
                             "<segmento><nome>B</nome></segmento>"
                             "<segmento><nrLivello>2</nrLivello><nome>C</nome></segmento>"
                             "</listaSegmenti><listaSelezionaTuttiSegmenti>"
                             "<livello><nr>1</nr><selezionaTutti>1</selezionaTutti></livello>"
                             "<livello><nr>1</nr><selezionaTutti/></livello>"
                             "<livello><nr>2</nr></livello>"
                             "<livello><nr>-1</nr><selezionaTutti>1</selezionaTutti></livello>"
                             "<livello><nr>x</nr><selezionaTutti>1</selezionaTutti></livello>"
                             "</listaSelezionaTuttiSegmenti></SuddivisioneSerie_Parametri>")));
    const std::set<std::pair<QString, QString>> attesi {
        { QStringLiteral("1"), QStringLiteral("A") }, { QStringLiteral("2"), QStringLiteral("C") }
    };
    QVERIFY(letto.listaSegmenti == attesi);
    // Levels are numbered from 1 in the XML and from 0 in the map, so nr 1 becomes key 0 and nr 2
    // becomes key 1. The second nr 1, with an empty flag, does not undo the first. A level without
    // a flag is stored as false, while -1 and x give no entry.
    QCOMPARE(letto.listaSelezionaTuttiSegmenti, (QMap<int, bool> { { 0, true }, { 1, false } }));

    // Written and read back; a reset keeps both lists.
    CreaListaSerie_Parametri copia;
    copia.FromXml(riletto(letto.ToXml()));
    QVERIFY(copia.listaSegmenti == attesi);
    QCOMPARE(copia.listaSelezionaTuttiSegmenti, letto.listaSelezionaTuttiSegmenti);
    copia.InitValues();
    QVERIFY(copia.listaSegmenti == attesi);
}

// The option names the table in words: "accounts" gives 0 and "Categories" gives 101. The period
// date is accepted with hyphens and held as eight digits.
void ParametriReportTest::subdivisionOptionsAndPeriods()
{
    CreaListaSerie_Parametri p;
    p.ConvertFrom_Map(mappa({ "cmd_p1=accounts" }));
    QCOMPARE(p.tabIdConti, 0);
    p.ConvertFrom_Map(mappa({ "cmd_p1=Categories", "period_begin=2024-01-01" }));
    QCOMPARE(p.tabIdConti, 101);
    QCOMPARE(p.periodo.GetDataInizio(), QStringLiteral("20240101"));

    const ListaContCampo lunghezze = CreaListaSerie_Parametri::CreaListaPeriodi();
    QCOMPARE(lunghezze.count(), 10);
    ContCampo voce;
    // Field 1 holds the value and field 3 the text to show. Daily is marked by -1, so code that
    // takes the value as a length has to handle it apart. Checking the count and both ends catches
    // entries added, lost or moved at the edges.
    lunghezze.GetContCampoAtIndex(0, voce);
    QCOMPARE(voce.CampoDatiGetString(1), QStringLiteral("-1"));
    QCOMPARE(voce.CampoDatiGetString(3), QStringLiteral("Daily"));
    lunghezze.GetContCampoAtIndex(9, voce);
    QCOMPARE(voce.CampoDatiGetString(1), QStringLiteral("120"));
}

void ParametriReportTest::reportNumberedPageAndOptions()
{
    ProspettoParam p;
    QCOMPARE(figli(p.ToXml()),
        QStringList({ "tipoProspetto", "tabIdVisibile", "csIndex", "ncdGRConti", "opzioneSaldoZero",
            "opzioneConMovimento", "opzioneSoloTotali", "opzioneSegnalaMancaRagr",
            "opzioneEscludiGruppiSenzaConti", "csFileProsp", "paramContiPeriodo",
            "ParametriDlgCC_default" }));
    p.lastPage = 3;
    ContCampo campi;
    p.ConvertTo_ContCampo(campi, 0);
    QCOMPARE(campi.CampoDatiGetString(1), QStringLiteral("3"));
    QCOMPARE(campi.CampoDatiGetString(1011), QStringLiteral("3"));
    QCOMPARE(campi.CampoDatiGetString(1010), QStringLiteral("100"));
    QCOMPARE(campi.CampoDatiGetString(1006), QStringLiteral("1"));
    QCOMPARE(campi.QueryMaxNcdUsed(), 1011);

    // The page is written twice, to field 1 and to field 1011. Giving the two different values
    // shows which one counts on reading: 1011 wins, so the page is 6 and not 5.
    campi.CampoDatiSet(1, QStringLiteral("5"));
    campi.CampoDatiSet(1011, QStringLiteral("6"));
    ProspettoParam letto;
    letto.ConvertFrom_ContCampo(campi, 0);
    QCOMPARE(int(letto.lastPage), 6);

    ProspettoParam opzioni;
    // The letters follow the order of the options in the XML: C is the third, opzioneSoloTotali,
    // and E the fifth, opzioneEscludiGruppiSenzaConti. The fourth was on from the start and stays
    // on until the small d below.
    opzioni.ConvertFrom_Map(mappa({ "cmd_op=CE", "cmd_p2=Gr" }));
    QVERIFY(opzioni.opzioneSoloTotali);
    QVERIFY(opzioni.opzioneEscludiGruppiSenzaConti);
    QVERIFY(!opzioni.opzioneSaldoZero);
    QVERIFY(!opzioni.opzioneConMovimento);
    QVERIFY(opzioni.opzioneSegnalaMancaRagr);
    QCOMPARE(opzioni.csColonnaRaggr, QStringLiteral("Gr"));
    opzioni.ConvertFrom_Map(mappa({ "cmd_op=d" }));
    QVERIFY(!opzioni.opzioneSegnalaMancaRagr);
    QCOMPARE(opzioni.csColonnaRaggr, QStringLiteral("Gr"));
    // The column set through cmd_p2 lives only in memory. It has no element in the XML, so it does
    // not travel with a stored record.
    QVERIFY(opzioni.ToXml().firstChildElement(QStringLiteral("csColonnaRaggr")).isNull());
}

void ParametriReportTest::reportViews()
{
    const QDomElement salvato = parse(QStringLiteral(
        "<ProspettoParam><tipoProspetto>2</tipoProspetto>"
        "<paramContiPeriodo><SuddivisioneSerie_Parametri><tipoSuddivisione>1</tipoSuddivisione>"
        "</SuddivisioneSerie_Parametri></paramContiPeriodo>"
        "<ParametriVisteXML tabId=\"100\"><v>1</v></ParametriVisteXML></ProspettoParam>"));
    ProspettoParam p;
    p.FromXml(salvato);
    QCOMPARE(p.tipoProspetto, 2);
    QCOMPARE(p.paramContiPeriodo.tipoSuddivisione, 1);
    const QDomNode scritto = p.ToXml();
    QCOMPARE(figli(scritto).last(), QStringLiteral("ParametriVisteXML"));
    // The attribute shows that the saved views come back as they were read, not as a fresh element
    // that merely has the same name.
    QCOMPARE(scritto.lastChildElement().attribute(QStringLiteral("tabId")), QStringLiteral("100"));

    // Without saved views the record keeps its own.
    ProspettoParam senza;
    senza.FromXml(salvato);
    // The first reading gave the record its views, and this element has none. They must survive,
    // unlike the account list of the account card, which a missing element empties.
    senza.FromXml(parse(QStringLiteral("<ProspettoParam/>")));
    QCOMPARE(figli(senza.ToXml()).last(), QStringLiteral("ParametriVisteXML"));
}

void ParametriReportTest::checkRecord()
{
    Parametri_ControllaConta p;
    // Element names are part of the stored format, with both spellings, checkTansactions and
    // checkTransactions. Changing either would stop XML already written from being matched.
    QCOMPARE(figli(p.ToXml()),
        QStringList({ "checkProprietaFile", "checkAccounts",
            "checkAccounts_DiffSaldiAperturaChiusura", "checkAccounts_DifferenzaCambi",
            "checkAccounts_PianoContabile", "checkTansactions",
            "checkTansactions_DifferenzaRegistrazioni",
            "checkTansactions_DifferenzaRegistrazioniDaInizio",
            "checkTansactions_DocConDataDiversa", "checkTransactions_CheckBalance", "checkAddOns",
            "nomeFileCodiceJavascript", "controlloEstesoConShiftF9", "ParametriDlgCC_default" }));
    QVERIFY(p.checkTansactions_DifferenzaRegistrazioni);

    // Names are matched exactly.
    p.FromXml(parse(QStringLiteral("<Parametri_ControllaConta>"
                                   "<checkTransactions_DifferenzaRegistrazioni/>"
                                   "<nomeFileCodiceJavascript>my.js</nomeFileCodiceJavascript>"
                                   "</Parametri_ControllaConta>")));
    // An empty element would switch a flag off. The flag is still on, so the element spelled
    // checkTransactions_ was not taken for the checkTansactions_ one.
    QVERIFY(p.checkTansactions_DifferenzaRegistrazioni);
    QVERIFY(!p.checkAddOns);
    QCOMPARE(p.ToXml().firstChildElement(QStringLiteral("nomeFileCodiceJavascript")).text(),
        QStringLiteral("my.js"));
}

KIVARA_REGISTER_TEST(ParametriReportTest)
#include "tst_parametri_report.moc"
