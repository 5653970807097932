/*
 * Checks where the balance report options get their initial values and whether they survive being
 * stored. Without a document they start from fixed defaults and the program settings; with one,
 * from its base data or, for an older file version, from records under its system keys. The values
 * then go through the numbered form, the XML form and a list of favourites. setAll and numbered
 * work as a pair, one moving fields off their defaults and the other flattening them for
 * comparison, so a new field must go into both or its loss would pass unnoticed.
 */
#include "base/document/classelistapreferiti.h"
#include "base/document/kivcartellareader.h"
#include "base/services/impostazionibase.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QDomDocument>
#include <QTest>

namespace {

// An accounting file of 2026 whose legacy report records the test writes
// under the system keys, as older files keep them.
struct Books : LibroContabile
{
    // The company name marks values taken from the document, so a test can tell them from "Legacy
    // header", which comes from the system keys.
    Books()
    {
        setYear();
        cartella->GetDatiBase().intestazione1 = QStringLiteral("Company");
    }

    // Kept apart from the constructor because legacy() has to set the dates again after reading
    // the keys.
    void setYear()
    {
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    }

    // The order matters: the key table must exist before records are written to it, the keys are
    // read next, and the dates are restored after that. A record under test has to be constructed
    // after this call, since its constructor is what picks the values up.
    void legacy(const QString& versione, const ContCampo& variabili, const ContCampo& testi)
    {
        // A file may have no system key table yet, and the pointer is used right below.
        if (!cartella->SysKey_GetUnit())
            cartella->SysKey_CreateUnit();
        RigaList* chiavi = cartella->SysKey_GetUnit()->GetRigheMap(KDTabDati::ListaBase);
        const QString sezione = QStringLiteral("CONTBASE");
        const QString gruppo = QStringLiteral("REPORT1");
        chiavi->SysKey_ContCampoSet(variabili, sezione, gruppo, QStringLiteral("Variabili"));
        chiavi->SysKey_ContCampoSet(testi, sezione, gruppo, QStringLiteral("Testi"));
        // Reading the keys also reads the base data, which these keys lack.
        motore->SysKey_SetVaribiliConValoriSysKey();
        setYear();
        // The version decides whether the report options use these keys: the tests expect 5.0.3 to
        // use them, and 6.0.0 or an empty version to ignore them.
        KivCartellaReader(*cartella).SetVersioneMassima(versione);
    }
};

// Builds a record from number and value pairs: { { 20, "1" } } gives a record with field 20
// holding "1". Numbers not listed stay unused, which several tests rely on.
ContCampo campi(const QList<QPair<int, QString>>& valori)
{
    ContCampo c;
    for (const auto& v : valori)
        c.CampoDatiSet(v.first, v.second);
    return c;
}

// Every field of the numbered form set away from its default.
void setAll(ReportBilancioOpzioni& o)
{
    // Each text is different, so two fields swapped on the way through a stored form would show
    // up, not just a lost one.
    o.lastPage = 3;
    o.csIntestazione1 = QStringLiteral("h1");
    o.csIntestazione2 = QStringLiteral("h2");
    o.csIntestazione3 = QStringLiteral("h3");
    o.csIntestazione4 = QStringLiteral("h4");
    o.csIntestazione4Periodo = QStringLiteral("h4p");
    o.csInt_CurrentBil = QStringLiteral("cb");
    o.csInt_PrecBil = QStringLiteral("pb");
    o.csInt_CurrentCE = QStringLiteral("cc");
    o.csInt_PrecCE = QStringLiteral("pc");
    o.csInt_CurrentBilPeriodo = QStringLiteral("cbp");
    o.csInt_CurrentCEPeriodo = QStringLiteral("ccp");
    // These flags start on, so false is the value that differs; the group after it starts off and
    // is turned on.
    for (bool* b : { &o.stampaAttivi, &o.stampaPassivi, &o.stampaCosti, &o.stampaRicavi,
             &o.perditaNeiPassivi, &o.conMovimentoConto, &o.conPercentuali, &o.conImportiInDivisa })
        *b = false;
    for (bool* b : { &o.stampaFuoriBilancioAttivi, &o.stampaFuoriBilancioPassivi, &o.conNumeriConto,
             &o.conSaldiAZero, &o.conSaldoPrecedente, &o.conPaginaIniziale, &o.dueClassiPerPagina })
        *b = true;
    o.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
}

// The flags are packed into two strings of digits, so a failure shows which position differs.
// After setAll they read "0000110" and "11001101". Fields that the numbered form does not carry,
// such as the font and conData, are left out and checked separately.
QStringList numbered(const ReportBilancioOpzioni& o)
{
    return { QString::number(o.lastPage), o.csIntestazione1, o.csIntestazione2, o.csIntestazione3,
        o.csIntestazione4, o.csIntestazione4Periodo, o.csInt_CurrentBil, o.csInt_PrecBil,
        o.csInt_CurrentCE, o.csInt_PrecCE, o.csInt_CurrentBilPeriodo, o.csInt_CurrentCEPeriodo,
        QString("%1%2%3%4%5%6%7")
            .arg(o.stampaAttivi)
            .arg(o.stampaPassivi)
            .arg(o.stampaCosti)
            .arg(o.stampaRicavi)
            .arg(o.stampaFuoriBilancioAttivi)
            .arg(o.stampaFuoriBilancioPassivi)
            .arg(o.perditaNeiPassivi),
        QString("%1%2%3%4%5%6%7%8")
            .arg(o.conNumeriConto)
            .arg(o.conSaldoPrecedente)
            .arg(o.conPercentuali)
            .arg(o.conImportiInDivisa)
            .arg(o.conPaginaIniziale)
            .arg(o.conSaldiAZero)
            .arg(o.conMovimentoConto)
            .arg(o.dueClassiPerPagina),
        o.periodo.GetDataInizio(), o.periodo.GetDataFine() };
}

QDomElement xmlOf(const ReportBilancioOpzioni& o)
{
    return o.ToXml().toElement();
}

} // namespace

class ReportBilancioOpzioniTest : public QObject
{
    Q_OBJECT

private slots:
    void recordWithoutDocument();
    void defaultsFromTheDocument();
    void olderDocumentReadsTheLegacyRecords_data();
    void olderDocumentReadsTheLegacyRecords();
    void numberedRoundTrip();
    void xmlRoundTrip();
    void xmlMissingAndBadElements();
    void fieldWithoutValueIsRemoved();
    void removedFieldsStayRemovedOnceStored();
};

void ReportBilancioOpzioniTest::recordWithoutDocument()
{
    ImpostazioniBase impostazioni;
    impostazioni.FontName = QStringLiteral("Kivara Serif");
    // Declared after impostazioni, so it is destroyed first and does not outlast the object whose
    // address it is given.
    ScopedManagers gestori;
    gestori.set(&impostazioni);
    ReportBilancioOpzioni o(nullptr);
    QVERIFY(o.csIntestazione1.isEmpty() && o.csInt_CurrentBil.isEmpty());
    QVERIFY(!o.ccTesti.IsCampoDatiUsed(1, 12, 20));
    QVERIFY(!o.ccTestiOri.IsCampoDatiUsed(1, 12, 20));
    // With no document at hand, the font still comes from the settings registered above.
    QCOMPARE(o.csFontName, QStringLiteral("Kivara Serif"));
    QVERIFY(o.stampaAttivi && o.stampaPassivi && o.stampaCosti && o.stampaRicavi);
    QVERIFY(!o.stampaFuoriBilancioAttivi && !o.stampaFuoriBilancioPassivi);
    QVERIFY(o.perditaNeiPassivi && o.conMovimentoConto && o.conPercentuali);
    QCOMPARE(o.parametriStile.stileSelezionato, 2);
    QCOMPARE(int(o.parametriStile.buildersList.size()), 6);
    QVERIFY(!o.StampaDatiPeriodo());
    o.conSaldoPrecedente = true;
    QVERIFY(o.StampaColonnaPrecedente());
    o.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    // conSaldoPrecedente is still on, but choosing a period suppresses the previous column. The
    // flag alone therefore does not tell whether the column is printed.
    QVERIFY(!o.StampaColonnaPrecedente());
}

void ReportBilancioOpzioniTest::defaultsFromTheDocument()
{
    Books b;
    QVERIFY(b.valido());
    // A new file never saved: the legacy records are not read, whatever
    // they hold.
    b.legacy(QString(), campi({ { 20, "1" }, { 10, "legacy" } }), campi({ { 1, "OLD" } }));
    ReportBilancioOpzioni o(b.cartella.get());
    QCOMPARE(o.csIntestazione1, QStringLiteral("Company"));
    QCOMPARE(
        o.ccTesti.CampoDatiGetString(ReportBilancioOpzioni::TXT_ATTIVI), QStringLiteral("ASSETS"));
    QCOMPARE(o.ccTesti.CampoDatiGetString(ReportBilancioOpzioni::TXT_IMPORTOZERO),
        QStringLiteral("-.-"));
    QCOMPARE(o.ccTesti.CampoDatiGetString(ReportBilancioOpzioni::TXT_FUORIBILANCIO_PASSIVI_TOT),
        QStringLiteral("Total off balance sheet liabilities"));
    QCOMPARE(o.ccTesti.CampoDatiGetString(ReportBilancioOpzioni::TXT_CONTO_ECONOMICO),
        QStringLiteral("Profit & Loss Statement"));
    // text() joins the text of all nested elements, so this compares field numbers and values in
    // one go. The working texts and the originals start out equal.
    QCOMPARE(o.ccTestiOri.ToXml().toElement().text(), o.ccTesti.ToXml().toElement().text());
    // The balance headings are full dates, the end of the year for the current column and its
    // start for the previous one. The profit and loss headings are bare years, the previous one
    // being the year before the start date: 20260101 gives 2025.
    QCOMPARE(o.csInt_CurrentBil, CStringNumero::ConvSNumToIntDate(QStringLiteral("20261231")));
    QCOMPARE(o.csInt_PrecBil, CStringNumero::ConvSNumToIntDate(QStringLiteral("20260101")));
    QCOMPARE(o.csInt_CurrentCE, QStringLiteral("2026"));
    QCOMPARE(o.csInt_PrecCE, QStringLiteral("2025"));
    QVERIFY(o.stampaPassivi);

    // A start date without a readable year leaves the previous year empty.
    b.motore->datiBaseConta.DataInizio = QStringLiteral("0000");
    // The headings were worked out when the record was constructed, so a changed date has no
    // effect until the initial values are set again.
    o.InitValues();
    QVERIFY(o.csInt_PrecCE.isEmpty());
}

// One version on each side of the change is tested. The exact version at which the old records
// stop being read is not pinned here.
void ReportBilancioOpzioniTest::olderDocumentReadsTheLegacyRecords_data()
{
    QTest::addColumn<QString>("versione");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("5.0.3") << "5.0.3" << true;
    QTest::newRow("6.0.0") << "6.0.0" << false;
}

void ReportBilancioOpzioniTest::olderDocumentReadsTheLegacyRecords()
{
    QFETCH(QString, versione);
    QFETCH(bool, legacy);
    Books b;
    // Field 10 is the first header, 20 to 26 are the print flags, 31 is the previous balance, and
    // 1120 to 1122 are the period's start, end and switch. Any number other than zero counts as
    // on, so 7 turns on perditaNeiPassivi, while "abc" leaves stampaPassivi off.
    b.legacy(versione,
        campi({ { 10, "Legacy header" }, { 20, "1" }, { 21, "abc" }, { 26, "7" }, { 31, "1" },
            { 1120, "20260101" }, { 1121, "20260630" }, { 1122, "1" }, { 1123, "x" } }),
        campi({ { 1, "ATTIVITA" }, { 12, "0" } }));
    ReportBilancioOpzioni o(b.cartella.get());
    // The old records are present in this case too, so these checks show that they are ignored,
    // not that they are absent.
    if (!legacy) {
        QCOMPARE(o.csIntestazione1, QStringLiteral("Company"));
        QCOMPARE(o.ccTesti.CampoDatiGetString(1), QStringLiteral("ASSETS"));
        QVERIFY(!o.periodo.periodoSpecificato);
        return;
    }
    // Headers from the record replace the document's, empty when absent.
    QCOMPARE(o.csIntestazione1, QStringLiteral("Legacy header"));
    QVERIFY(o.csIntestazione2.isEmpty() && o.csInt_CurrentBil.isEmpty());
    QVERIFY(o.stampaAttivi && o.perditaNeiPassivi && o.conSaldoPrecedente);
    // Absent and non-numeric flags read as off.
    QVERIFY(!o.stampaPassivi && !o.stampaCosti && !o.conPercentuali);
    QVERIFY(o.periodo.periodoSpecificato);
    QCOMPARE(o.periodo.GetDataInizio(), QStringLiteral("20260101"));
    QCOMPARE(o.periodo.GetDataFine(), QStringLiteral("20260630"));
    QCOMPARE(o.ccTesti.CampoDatiGetString(1), QStringLiteral("ATTIVITA"));
    // The old texts fill the originals as well as the working texts.
    QCOMPARE(o.ccTestiOri.CampoDatiGetString(12), QStringLiteral("0"));
    // Field 2 has a default text, but the old record lacks it. The record replaces the default
    // texts as a whole instead of being laid over them.
    QVERIFY(!o.ccTesti.IsCampoDatiUsed(2));
}

// The offset is added to each number: with 500 the first header moves from 10 to 510, and the
// start of the period from 1120 to 1620.
void ReportBilancioOpzioniTest::numberedRoundTrip()
{
    ReportBilancioOpzioni a(nullptr);
    setAll(a);
    ContCampo c;
    a.ConvertTo_ContCampo(c, 500);
    QCOMPARE(c.CampoDatiGetString(510), QStringLiteral("h1"));
    QCOMPARE(c.CampoDatiGetString(550), QStringLiteral("h4p"));
    QCOMPARE(c.CampoDatiGetInt(524), 1);
    // A flag that is off is stored by leaving its field out. The receiving record starts with
    // stampaAttivi on, so reading has to turn a flag off when its field is missing.
    QVERIFY(!c.IsCampoDatiUsed(520));
    QCOMPARE(c.CampoDatiGetString(1620), QStringLiteral("20260401"));
    QCOMPARE(c.CampoDatiGetInt(1622), 1);

    ReportBilancioOpzioni b(nullptr);
    // These three values are not part of the numbered form. They are set beforehand so that a
    // reading which reset the whole record would be noticed.
    b.csFontName = QStringLiteral("kept");
    b.conData = true;
    b.conNumeriPagina = true;
    b.ConvertFrom_ContCampo(c, 500);
    QCOMPARE(numbered(b), numbered(a));
    QCOMPARE(b.csFontName, QStringLiteral("kept"));
    QVERIFY(b.conData && b.conNumeriPagina);
}

void ReportBilancioOpzioniTest::xmlRoundTrip()
{
    Books b;
    ReportBilancioOpzioni a(b.cartella.get());
    setAll(a);
    a.conData = true;
    a.csFontName = QStringLiteral("Mono");
    a.ccTesti.CampoDatiSet(1, QStringLiteral("Aktiven"));
    a.ccMargini.MarginLeft(12.5f);
    a.parametriReport.SetVariabile(QStringLiteral("XA;XB0"));
    a.parametriStile.stileSelezionato = 4;
    a.mapAllegati = QStringList { "5", "7" };
    const QDomElement xml = xmlOf(a);
    QCOMPARE(xml.tagName(), QStringLiteral("ReportBilancioOpzioni"));
    // The record's own elements come first and the common dialog values last, an order that stored
    // XML already has.
    QCOMPARE(xml.firstChildElement().tagName(), QStringLiteral("conData"));
    QCOMPARE(xml.lastChildElement().tagName(), QStringLiteral("ParametriDlgCC_default"));

    // The target has no document and so no texts of its own; whatever it holds after the reading
    // came from the XML.
    ReportBilancioOpzioni c(nullptr);
    c.FromXml(xml);
    QCOMPARE(numbered(c), numbered(a));
    QVERIFY(c.conData);
    QCOMPARE(c.csFontName, QStringLiteral("Mono"));
    QCOMPARE(c.ccTesti.CampoDatiGetString(1), QStringLiteral("Aktiven"));
    // Only the working text was changed to "Aktiven". The original must still read "ASSETS", which
    // shows that the two sets are stored apart and not derived from each other.
    QCOMPARE(c.ccTestiOri.CampoDatiGetString(1), QStringLiteral("ASSETS"));
    QCOMPARE(c.ccMargini.MarginLeft(), 12.5f);
    QCOMPARE(c.parametriReport.GetVariabile(), QStringLiteral("XA;XB0"));
    QCOMPARE(c.parametriStile.stileSelezionato, 4);
    QCOMPARE(c.mapAllegati, (QStringList { "5", "7" }));

    // Without attachments the list is not written, and reading such XML
    // empties a list the record had.
    a.mapAllegati.clear();
    const QDomElement senza = xmlOf(a);
    QVERIFY(senza.firstChildElement(QStringLiteral("mapAllegati")).isNull());
    c.FromXml(senza);
    QVERIFY(c.mapAllegati.isEmpty());
}

void ReportBilancioOpzioniTest::xmlMissingAndBadElements()
{
    ReportBilancioOpzioni o(nullptr);
    o.conData = true;
    o.stampaCosti = false;
    o.parametriReport.SetVariabile(QStringLiteral("XA"));
    o.mapAllegati = QStringList { "9" };
    // A null node leaves the record untouched, the attachments included. That differs from a real
    // element without a mapAllegati child, which empties the list.
    o.FromXml(QDomNode());
    QCOMPARE(o.mapAllegati, QStringList { "9" });

    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<favourite><ReportBilancioOpzioni><conPercentuali/><stampaCosti>0</stampaCosti>"
        "<lastPage>abc</lastPage><periodo/><ccTesti><ContCampo><cc><nrColonna>x</nrColonna>"
        "<valore>bad</valore></cc></ContCampo></ccTesti>"
        "<mapAllegati><rowId>4</rowId><rowId/></mapAllegati></ReportBilancioOpzioni></"
        "favourite>")));
    // The element passed in is the outer favourite, not the record itself, so FromXml has to find
    // the record's element one level down.
    o.FromXml(doc.documentElement());
    // Missing elements keep their fields; an empty one is off, any text ("0" too) on.
    QVERIFY(o.conData);
    QVERIFY(!o.conPercentuali);
    QVERIFY(o.stampaCosti);
    QCOMPARE(o.parametriReport.GetVariabile(), QStringLiteral("XA"));
    // The list is replaced, so 9 is gone, and the empty rowId adds no entry.
    QCOMPARE(o.mapAllegati, QStringList { "4" });
    // A column number that is not a number adds no field, although a value comes with it.
    QVERIFY(!o.ccTesti.IsCampoDatiUsed(1, 2, 3));
}

void ReportBilancioOpzioniTest::fieldWithoutValueIsRemoved()
{
    // A stored field without a value, or with an empty one, removes the
    // field it names; the fields not named keep their values.
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<ReportBilancioOpzioni><ccMargini><ContCampo><cc><nrColonna>1</nrColonna></cc>"
        "<cc><nrColonna>3</nrColonna><valore/></cc><cc><nrColonna>4</nrColonna>"
        "<valore>150</valore></cc></ContCampo></ccMargini><ccTesti><ContCampo><cc>"
        "<nrColonna>1</nrColonna><valore/></cc></ContCampo></ccTesti></ReportBilancioOpzioni>")));
    ReportBilancioOpzioni letto(nullptr);
    // Sets the default margins before the reading, so there are fields for the XML to remove.
    letto.InitValues();
    letto.ccTesti.CampoDatiSet(1, QStringLiteral("Assets"));
    letto.ccTesti.CampoDatiSet(2, QStringLiteral("Liabilities"));
    // An untouched record supplies the default to compare with, so the expected bottom margin need
    // not be written as a number.
    ReportBilancioOpzioni predefinito(nullptr);
    predefinito.InitValues();
    letto.FromXml(doc.documentElement());
    QVERIFY(!letto.ccMargini.GetContCampo().IsCampoDatiUsed(1));
    QVERIFY(!letto.ccMargini.GetContCampo().IsCampoDatiUsed(3));
    // Margins are stored in tenths, so the stored 150 is read as 15.0.
    QCOMPARE(letto.ccMargini.MarginRight(), 15.0f);
    QCOMPARE(letto.ccMargini.MarginBottom(), predefinito.ccMargini.MarginBottom());
    QVERIFY(!letto.ccTesti.IsCampoDatiUsed(1));
    QCOMPARE(letto.ccTesti.CampoDatiGetString(2), QStringLiteral("Liabilities"));
}

void ReportBilancioOpzioniTest::removedFieldsStayRemovedOnceStored()
{
    // Fields the defaults hold but the record lacks: a text cleared in the
    // dialog, margins no longer adapted and a margin stored without a value.
    // Stored as a favourite and read again, they must not return.
    Books libro;
    QVERIFY(libro.valido());
    ReportBilancioOpzioni o(libro.cartella.get());
    // Both defaults have to be present at the start, otherwise finding them absent at the end
    // would prove nothing.
    QVERIFY(o.ccTesti.IsCampoDatiUsed(1) && o.ccMargini.AdattaMargini());
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<ReportBilancioOpzioni><ccMargini><ContCampo><cc>"
                                          "<nrColonna>1</nrColonna></cc></ContCampo></ccMargini>"
                                          "</ReportBilancioOpzioni>")));
    o.FromXml(doc.documentElement());
    // Setting an empty string removes the field. The working texts lose field 1 and the originals
    // field 2, so each set is tested on its own and a mix-up between them would show.
    o.ccTesti.CampoDatiSet(1, QString());
    o.ccTestiOri.CampoDatiSet(2, QString());
    o.ccMargini.AdattaMargini(false);

    ClasseListaPreferiti lista;
    lista.SalvaFavorito(QStringLiteral("Mine"), o);
    ClasseListaPreferiti riletta;
    // Going through a string makes the second list depend on the stored text alone and share
    // nothing with the first.
    riletta.FromString(lista.ToString());
    // Built from the same document, this record starts with all the defaults, including the fields
    // that were removed. Reading the favourite has to take them away again; a record without a
    // document would lack the texts from the start and hide a failure.
    ReportBilancioOpzioni letto(libro.cartella.get());
    QVERIFY(riletta.ImpostaFavorito(QStringLiteral("Mine"), letto));
    QVERIFY(!letto.ccTesti.IsCampoDatiUsed(1));
    QVERIFY(!letto.ccTestiOri.IsCampoDatiUsed(2));
    QVERIFY(!letto.ccMargini.GetContCampo().IsCampoDatiUsed(MarginiStampa::NcdTop));
    QVERIFY(!letto.ccMargini.AdattaMargini());
    // A text that was not removed must still be there, so a reading that simply cleared everything
    // would fail here.
    QCOMPARE(letto.ccTesti.CampoDatiGetString(2), o.ccTesti.CampoDatiGetString(2));
    QCOMPARE(letto.ccMargini.MarginLeft(), o.ccMargini.MarginLeft());
    QDomDocument primo, secondo;
    primo.appendChild(primo.importNode(o.ToXml(), true));
    secondo.appendChild(secondo.importNode(letto.ToXml(), true));
    // Comparing the complete XML also covers the fields not checked one by one above. Each node is
    // imported into a document of its own so that both are written with the same indentation.
    QCOMPARE(secondo.toString(1), primo.toString(1));
}

KIVARA_REGISTER_TEST(ReportBilancioOpzioniTest)
#include "tst_reportbilancioopzioni.moc"
