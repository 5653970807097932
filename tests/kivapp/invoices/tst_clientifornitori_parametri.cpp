#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/fornitori_parametri.h"
#include "kivapp/contbase/texts/clientifornitoritext.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "kivapp/invoices/richiami_parametri.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

namespace {

QString xmlText(const ParametriDlgXML& p)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(p.ToXml(), true));
    return doc.toString(-1);
}

// One tag a line, so that a difference shows where it is.
QStringList tags(const QString& xml)
{
    return xml.split(QStringLiteral("><"));
}

QDomElement parse(QDomDocument& doc, const QString& xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

// The customers' and suppliers' settings as favourites and files store them,
// and the texts of the customer and supplier functions.
class ClientiFornitoriParametriTest : public QObject
{
    Q_OBJECT

private slots:
    void changedRecordXml();
    void damagedXmlKeepsTheRest();
    void textCatalogues_data();
    void textCatalogues();
    void reminderSettingsXml();
};

void ClientiFornitoriParametriTest::changedRecordXml()
{
    Fornitori_Parametri p;
    p.lastPage = 1;
    p.csGruppo = QStringLiteral("SUPP");
    p.filtraSingoloConto = true;
    p.csSingoloConto = QStringLiteral("2000");
    p.csScadenzaFattureInGiorni = 60;
    p.csTerzoTermineRichiamoInGiorni = 15;
    p.soloFattureScadute = true;
    p.csCommandLineOpenDocInvoice = QStringLiteral("inv/<DocInvoice>.pdf");
    p.csTestoRegistrazioniPagamento = QStringLiteral("Paid %1");
    p.csArrotondamentoFatturaDivisaBase = QStringLiteral("0.05");
    p.removeGroupbyCustomer = true;
    p.journalParam.maxNrAnniPrecedenti = 4;
    p.csDescrizioneParametri = QStringLiteral("late");

    const QString periodo = QStringLiteral(
        "<periodoBudget><DatiSelezionaPeriodo><intFrequency>0</intFrequency><csPeriodID/>"
        "<csPeriodo_DataFine/><csPeriodo_DataInizio/><ncdCampoPerSort>1010</ncdCampoPerSort>"
        "<periodoSpecificato/><ParametriDlgCC_default><lastPage>0</lastPage>"
        "<csDescrizioneParametri/><apriDialogoImpostazioni>1</apriDialogoImpostazioni>"
        "<soloLettura/><visualizzaNelMenu>1</visualizzaNelMenu><aggiungiAiPreferiti/>"
        "</ParametriDlgCC_default></DatiSelezionaPeriodo></periodoBudget>");
    const QString comune
        = QStringLiteral("<ParametriDlgCC_default><lastPage>%1</lastPage>%2"
                         "<apriDialogoImpostazioni>1</apriDialogoImpostazioni><soloLettura/>"
                         "<visualizzaNelMenu>1</visualizzaNelMenu><aggiungiAiPreferiti/>"
                         "</ParametriDlgCC_default>");
    const QString atteso
        = QStringLiteral(
            "<ClientiFornitoriParam><csGruppo>SUPP</csGruppo>"
            "<filtraSingoloConto>1</filtraSingoloConto><csSingoloConto>2000</csSingoloConto>"
            "<filtraSingoloDocumento/><csSingoloDocumento/>"
            "<csScadenzaFattureInGiorni>60</csScadenzaFattureInGiorni>"
            "<csPrimoTermineRichiamoInGiorni>30</csPrimoTermineRichiamoInGiorni>"
            "<csSecondoTermineRichiamoInGiorni>30</csSecondoTermineRichiamoInGiorni>"
            "<csTerzoTermineRichiamoInGiorni>15</csTerzoTermineRichiamoInGiorni>"
            "<soloFattureScadute>1</soloFattureScadute><stampaEstratto/>"
            "<csCommandLineOpenDocInvoice>inv/&lt;DocInvoice>.pdf</csCommandLineOpenDocInvoice>"
            "<autoCompleteInvoiceDataIsDisabled/>"
            "<csTestoRegistrazioniPagamento>@</csTestoRegistrazioniPagamento>"
            "<csArrotondamentoFatturaDivisaBase>0.05</csArrotondamentoFatturaDivisaBase>"
            "<removeGroupbyCustomer>1</removeGroupbyCustomer>"
            "<journalParam><JournalTransactionsParam><addAccountInfo/><addBudget/>"
            "<addOpeningAmounts/><addSeparateLineForCostCenters/><addSegmenti/><addTransactions/>"
            "<includiAnnoPrecedente>1</includiAnnoPrecedente>"
            "<maxNrAnniPrecedenti>4</maxNrAnniPrecedenti>%1%2"
            "</JournalTransactionsParam></journalParam>%3</ClientiFornitoriParam>")
              .arg(periodo, comune.arg("0", "<csDescrizioneParametri/>"),
                  comune.arg("1", "<csDescrizioneParametri>late</csDescrizioneParametri>"))
              .replace(QLatin1Char('@'), QStringLiteral("Paid %1"));
    QCOMPARE(tags(xmlText(p)), tags(atteso));

    // Read back into the other side's record, and from a parent element.
    Clienti_Parametri letto;
    letto.FromXml(p.ToXml());
    QCOMPARE(xmlText(letto), atteso);
    QCOMPARE(letto.journalParam.maxNrAnniPrecedenti, 4);
    QVERIFY(letto.soloFattureScadute && !letto.stampaEstratto);

    QDomDocument doc;
    QDomElement padre = doc.createElement(QStringLiteral("favourite"));
    padre.appendChild(doc.importNode(p.ToXml(), true));
    Clienti_Parametri daPadre;
    daPadre.FromXml(padre);
    QCOMPARE(xmlText(daPadre), atteso);
}

void ClientiFornitoriParametriTest::damagedXmlKeepsTheRest()
{
    Clienti_Parametri p;
    p.csTerzoTermineRichiamoInGiorni = 12;
    p.csGruppo = QStringLiteral("CUST");
    const QString lungo(200000, QLatin1Char('x'));
    QDomDocument doc;
    p.FromXml(parse(doc,
        QStringLiteral("<ClientiFornitoriParam><csPrimoTermineRichiamoInGiorni>9999999"
                       "</csPrimoTermineRichiamoInGiorni><csSecondoTermineRichiamoInGiorni>many"
                       "</csSecondoTermineRichiamoInGiorni><unknown><csGruppo>no</csGruppo>"
                       "</unknown><csTestoRegistrazioniPagamento>%1"
                       "</csTestoRegistrazioniPagamento><journalParam/>"
                       "</ClientiFornitoriParam>")
            .arg(lungo)));
    QCOMPARE(p.csTerzoTermineRichiamoInGiorni, 12);
    QCOMPARE(p.csGruppo, QStringLiteral("CUST"));
    QCOMPARE(p.csPrimoTermineRichiamoInGiorni, 9999999);
    QCOMPARE(p.csSecondoTermineRichiamoInGiorni, 0);
    QCOMPARE(p.csTestoRegistrazioniPagamento.size(), lungo.size());
    QVERIFY(p.journalParam.includiAnnoPrecedente);
    QCOMPARE(p.journalParam.maxNrAnniPrecedenti, 2);

    Clienti_Parametri nulla;
    nulla.csGruppo = QStringLiteral("CUST");
    nulla.FromXml(QDomNode());
    QCOMPARE(nulla.csGruppo, QStringLiteral("CUST"));
}

void ClientiFornitoriParametriTest::textCatalogues_data()
{
    QTest::addColumn<bool>("messaggio");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("aiuto");

    QTest::newRow("caption") << false << 9 << "ClientiFornitoriText::TXT_CARRYFORWARD"
                             << "Carry forward" << QString();
    QTest::newRow("caption out of range") << false << 14 << QString() << QString() << QString();
    QTest::newRow("missing group") << true << 4 << "ClientiFornitoriMsg::wrnMancaGruppoClienti"
                                   << "Customers' group or account missing. Set it up now?"
                                   << "ClientiFornitoriMsg::wrnMancaGruppoClienti";
    QTest::newRow("last message")
        << true << 11 << "ClientiFornitoriMsg::ERRORE_FATTURA_SALDI_CALCOLATI_DIVERSI"
        << "Difference found for counterparty %1: calculated total %2, actual balance %3, "
           "difference %4"
        << "ClientiFornitoriMsg::ERRORE_FATTURA_SALDI_CALCOLATI_DIVERSI";
    QTest::newRow("message out of range") << true << 12 << QString() << QString() << QString();
    QTest::newRow("negative") << true << -1 << QString() << QString() << QString();
}

void ClientiFornitoriParametriTest::textCatalogues()
{
    QFETCH(bool, messaggio);
    QFETCH(int, id);
    QFETCH(QString, chiave);
    QFETCH(QString, testo);
    QFETCH(QString, aiuto);
    const TextDef t = messaggio
        ? TextDef(ClientiFornitoriMsg(ClientiFornitoriMsg::TextId(id), -1))
        : TextDef(ClientiFornitoriText(ClientiFornitoriText::TextId(id), -1));
    QCOMPARE(t.id(), chiave);
    QCOMPARE(t.source(), testo);
    QCOMPARE(t.helpId(), aiuto);
    QCOMPARE(t.isEmpty(), testo.isEmpty());
}

void ClientiFornitoriParametriTest::reminderSettingsXml()
{
    Richiami_Parametri fresco;
    QCOMPARE(fresco.ccTesti.CampoDatiGetString(1), QStringLiteral("Estratto conto"));
    QCOMPARE(fresco.ccTesti.CampoDatiGetString(7), QStringLiteral("Cordiali saluti."));
    QCOMPARE(fresco.ccTesti.CampoDatiGetString(4), fresco.ccTesti.CampoDatiGetString(6));
    QVERIFY(fresco.ccTesti.CampoDatiGetString(4).contains(QString::fromUtf8("è ancora")));
    QVERIFY(fresco.ccTesti.CampoDatiGetString(2).endsWith(QStringLiteral("considerarlo nullo.")));
    QCOMPARE(fresco.ccTestiOri.CampoDatiGetString(2), fresco.ccTesti.CampoDatiGetString(2));
    QCOMPARE(fresco.ccMargini.MarginTop(), 25.0f);
    QCOMPARE(fresco.ccMargini.MarginRight(), 20.0f);
    QVERIFY(fresco.creaRegistrazioniRichiami && fresco.stampaIntestazionePagina
        && fresco.stampaTabellaRiepilogo);

    const QDomElement e = fresco.ToXml().toElement();
    QCOMPARE(e.tagName(), QStringLiteral("RichiamiParam"));
    QStringList figli;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        figli << c.tagName();
    QCOMPARE(figli,
        (QStringList { "creaRegistrazioniRichiami", "stampaIntestazionePagina",
            "stampaTabellaRiepilogo", "ccMargini", "ccTesti", "ccTestiOri",
            "ParametriDlgCC_default" }));
    QCOMPARE(e.firstChildElement("creaRegistrazioniRichiami").text(), QStringLiteral("1"));

    Richiami_Parametri cambiato;
    cambiato.stampaTabellaRiepilogo = false;
    cambiato.ccTesti.CampoDatiSet(7, QStringLiteral("Distinti saluti."));
    cambiato.ccMargini.MarginLeft(30);
    Richiami_Parametri letto;
    letto.FromXml(cambiato.ToXml());
    QCOMPARE(xmlText(letto), xmlText(cambiato));
    QVERIFY(!letto.stampaTabellaRiepilogo);
    QCOMPARE(letto.ccMargini.MarginLeft(), 30.0f);

    // A map without field 7 merges: the text stays; no "ccTesti" at all
    // keeps every text. Resetting keeps the margins.
    QDomDocument doc;
    letto.FromXml(parse(doc,
        QStringLiteral("<RichiamiParam><stampaTabellaRiepilogo>0</stampaTabellaRiepilogo>"
                       "<ccTesti><ContCampo><cc><nrColonna>1</nrColonna><valore>Hello</valore></cc>"
                       "</ContCampo>"
                       "</ccTesti><junk/></RichiamiParam>")));
    QVERIFY(letto.stampaTabellaRiepilogo);
    QCOMPARE(letto.ccTesti.CampoDatiGetString(1), QStringLiteral("Hello"));
    QCOMPARE(letto.ccTesti.CampoDatiGetString(7), QStringLiteral("Distinti saluti."));
    letto.InitValues();
    QCOMPARE(letto.ccTesti.CampoDatiGetString(7), QStringLiteral("Cordiali saluti."));
    QCOMPARE(letto.ccMargini.MarginLeft(), 30.0f);
}

KIVARA_REGISTER_TEST(ClientiFornitoriParametriTest)
#include "tst_clientifornitori_parametri.moc"
