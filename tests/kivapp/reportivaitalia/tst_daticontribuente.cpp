/*
 * Checks the two records behind the Italian VAT printouts, DatiContribuente and
 * ReportIvaItalia_Parametri, mainly by writing them to XML and reading them back. The order of the
 * written elements, the defaults of a fresh record and the treatment of missing, empty and damaged
 * elements are pinned, because stored records depend on them. FromXml reads into an existing
 * object, so what the object held before matters for elements that are absent. The other tests
 * cover the heading lines, the choice of a receipts column and the format checks of tax and
 * activity codes.
 */
#include "devtools/testregistry.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "kivapp/reportivaitalia/reportivaitaliamsg.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QTest>

namespace {

// A missing element and an empty one both give empty text, so an isEmpty check on the result does
// not prove that the element exists.
QString figlio(const QDomNode& nodo, const QString& nome)
{
    return nodo.firstChildElement(nome).text();
}

// Lists the tag names of the child elements in document order and passes over text and comments,
// so that the tests can pin the order in which a record is written.
QStringList nomiFigli(const QDomNode& nodo)
{
    QStringList nomi;
    for (QDomElement e = nodo.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nomi.append(e.tagName());
    return nomi;
}

// The record's element as text. Its document went with the record's ToXml,
// so the element is taken into one of its own first.
QString testoXml(const QDomNode& elemento)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(elemento, true));
    return XmlSerialiser::WriteDoc(doc);
}

// The element under a parent of its own, as the favourites keep it.
QDomElement dentroGenitore(const QDomNode& elemento)
{
    QDomDocument doc;
    QDomElement genitore = doc.createElement(QStringLiteral("preferito"));
    doc.appendChild(genitore);
    genitore.appendChild(doc.importNode(elemento, true));
    return genitore;
}

} // namespace

// The taxpayer record and the settings record of the Italian VAT printouts:
// defaults, XML, heading lines, receipts columns and code checks.
class DatiContribuenteTest : public QObject
{
    Q_OBJECT

private slots:
    void freshRecordAndItsXml();
    void roundTripFromElementOrParent();
    void damagedValuesReadAsTheirParsersGiveThem();
    void headingLines_data();
    void headingLines();
    void receiptsColumns();
    void codeChecks_data();
    void codeChecks();
    void settingsFreshXml();
    void settingsRoundTrip();
    void settingsTextsReadOnlyFromElements();
};

void DatiContribuenteTest::freshRecordAndItsXml()
{
    DatiContribuente d;
    QCOMPARE(d.tipoContribuente, 1);
    QCOMPARE(d.sesso, QStringLiteral("M"));
    QCOMPARE(d.liqTipoVersamento, QStringLiteral("1"));
    QVERIFY(d.liqPercProrata.IsZero());
    QVERIFY(d.GetIntestazione().isEmpty());
    const QDomNode xml = d.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("ReportIvaItaliaDatiContribuente"));
    const QStringList nomi = nomiFigli(xml);
    // Count and positions are pinned, not just names: adding, removing or moving a field in ToXml
    // changes these numbers. With 48 elements the last index is 47.
    QCOMPARE(nomi.size(), 48);
    QCOMPARE(nomi.first(), QStringLiteral("tipoContribuente"));
    QCOMPARE(nomi.at(19), QStringLiteral("contoFattureNormali"));
    QCOMPARE(nomi.at(26), QStringLiteral("cfSoggettoTenuto"));
    QCOMPARE(nomi.at(45), QStringLiteral("impegnoTrasmissione"));
    QCOMPARE(nomi.at(46), QStringLiteral("dataImpegno"));
    QCOMPARE(nomi.last(), QStringLiteral("ParametriDlgCC_default"));
    QCOMPARE(figlio(xml, "tipoContribuente"), QStringLiteral("1"));
    // A percentage that was not set is written as empty text and not as "0".
    QVERIFY(figlio(xml, "liqPercInteressi").isEmpty());
    QCOMPARE(figlio(xml, "tipoFornitore"), QStringLiteral("01"));
}

void DatiContribuenteTest::roundTripFromElementOrParent()
{
    DatiContribuente d;
    d.tipoContribuente = 2;
    d.societa = QStringLiteral("Alfa S.r.l.");
    d.partitaIva = QStringLiteral("01234567890");
    d.liqPercInteressi = CDecimal(QStringLiteral("1.5"));
    d.liqPercProrata = CDecimal(QStringLiteral("80"));
    d.liqTipoVersamento = QStringLiteral("3");
    d.contoRicevuteFiscali = QStringLiteral("3100");
    d.dataNascitaSoggettoTenuto = QStringLiteral("19700101");
    d.tipologiaInvio = 3;
    d.dataImpegno = QStringLiteral("20240301");
    const QDomNode xml = d.ToXml();
    // FromXml accepts the record's own element as well as a parent that contains it, and both must
    // give the same record.
    for (const QDomNode& nodo : { xml, QDomNode(dentroGenitore(xml)) }) {
        DatiContribuente letto;
        letto.FromXml(nodo);
        // Comparing the whole written text also covers the fields set above that have no check of
        // their own, such as contoRicevuteFiscali.
        QCOMPARE(testoXml(letto.ToXml()), testoXml(xml));
        QCOMPARE(letto.societa, d.societa);
        QCOMPARE(letto.liqPercInteressi.GetAsQString(), QStringLiteral("1.5"));
        QCOMPARE(letto.tipologiaInvio, 3);
    }
    // Missing elements keep the defaults; an empty one empties the text.
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<ReportIvaItaliaDatiContribuente><tipoFornitore/>"
                                          "</ReportIvaItaliaDatiContribuente>")));
    // tipoFornitore starts as "01" and becomes empty because its element is there, while
    // impegnoTrasmissione has no element and keeps "1".
    DatiContribuente parziale;
    parziale.FromXml(doc.documentElement());
    QVERIFY(parziale.tipoFornitore.isEmpty());
    QCOMPARE(parziale.impegnoTrasmissione, QStringLiteral("1"));
    DatiContribuente nullo;
    nullo.nome = QStringLiteral("resta");
    // A null node leaves the record as it was and does not reset it to the defaults.
    nullo.FromXml(QDomNode());
    QCOMPARE(nullo.nome, QStringLiteral("resta"));
}

void DatiContribuenteTest::damagedValuesReadAsTheirParsersGiveThem()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<ReportIvaItaliaDatiContribuente><tipoContribuente>persona</tipoContribuente>"
        "<liqPercProrata>ottanta</liqPercProrata><liqPercInteressi>2</liqPercInteressi>"
        "</ReportIvaItaliaDatiContribuente>")));
    DatiContribuente d;
    d.FromXml(doc.documentElement());
    // Text that is no number reads as 0, not as the default 1. Type 0 is neither of the two types
    // that have a heading, so GetIntestazione returns a single line asking to check the data.
    QCOMPARE(d.tipoContribuente, 0);
    // A percentage that is no number stays no number, not a zero.
    QVERIFY(!d.liqPercProrata.IsFinite());
    // A damaged value does not stop the reading: the element after it is still taken.
    QCOMPARE(d.liqPercInteressi.GetAsQString(), QStringLiteral("2"));
    QCOMPARE(d.GetIntestazione(),
        QStringList {
            QStringLiteral("TIPO CONTRIBUENTE NON DEFINITO. CONTROLLARE DATI ANAGRAFICI") });
    // A number above the known types gets a single line too, and the company name is not added to
    // it.
    d.tipoContribuente = 7;
    d.societa = QStringLiteral("ignorata");
    QCOMPARE(d.GetIntestazione().size(), 1);
}

// campi holds surname, first name, company, municipality and province, in the order in which
// headingLines reads them by index. Type 1 prints the personal names and type 2 the company. Empty
// parts leave no blank line, stray space or empty brackets.
void DatiContribuenteTest::headingLines_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("campi");
    QTest::addColumn<QStringList>("righe");
    QTest::newRow("surname only") << 1 << QStringList { "Rossi", "", "", "", "" }
                                  << QStringList { "Rossi" };
    QTest::newRow("first name only")
        << 1 << QStringList { "", "Mario", "", "", "" } << QStringList { "Mario" };
    QTest::newRow("both names") << 1 << QStringList { "Rossi", "Mario", "", "", "" }
                                << QStringList { "Rossi Mario" };
    QTest::newRow("province alone")
        << 1 << QStringList { "", "", "", "", "MI" } << QStringList { "(MI)" };
    QTest::newRow("municipality alone")
        << 1 << QStringList { "", "", "", "Milano", "" } << QStringList { "Milano" };
    // The surname does not stand in for an empty company name: the heading simply starts with the
    // municipality.
    QTest::newRow("company without name")
        << 2 << QStringList { "Rossi", "", "", "Milano", "MI" }
        << QStringList { "Milano (MI)", "P.I.: 01234567890", "C.F.: RSSMRA80A01H501U" };
    QTest::newRow("company") << 2 << QStringList { "", "", "Alfa", "Roma", "RM" }
                             << QStringList { "Alfa", "Roma (RM)", "P.I.: 01234567890",
                                    "C.F.: RSSMRA80A01H501U" };
}

void DatiContribuenteTest::headingLines()
{
    QFETCH(int, tipo);
    QFETCH(QStringList, campi);
    QFETCH(QStringList, righe);
    DatiContribuente d;
    d.tipoContribuente = tipo;
    d.cognome = campi.at(0);
    d.nome = campi.at(1);
    d.societa = campi.at(2);
    d.comuneSedeLegale = campi.at(3);
    d.provinciaSedeLegale = campi.at(4);
    // The codes are filled for type 2 alone, so the type 1 rows say nothing about whether a
    // person's codes would be printed.
    if (tipo == 2) {
        d.partitaIva = QStringLiteral("01234567890");
        d.codiceFiscale = QStringLiteral("RSSMRA80A01H501U");
    }
    QCOMPARE(d.GetIntestazione(), righe);
}

void DatiContribuenteTest::receiptsColumns()
{
    DatiContribuente d;
    // No account is set yet, so nothing matches: -1 means that the account belongs to no receipts
    // column.
    QCOMPARE(d.GetCampoCorrispettivo(QStringLiteral("3100")), -1);
    d.contoFattureScontrini = QStringLiteral("3100");
    d.contoRicevuteFiscali = QStringLiteral("3100");
    d.contoCorrispettiviNormali = QStringLiteral("3200");
    // 3100 stands in two account fields, yet one column is returned, so the precedence between
    // those fields matters. The whole number must match: 310 finds nothing although 3100 begins
    // with it.
    QCOMPARE(d.GetCampoCorrispettivo(QStringLiteral("3100")), 25026);
    QCOMPARE(d.GetCampoCorrispettivo(QStringLiteral("3200")), 25028);
    QCOMPARE(d.GetCampoCorrispettivo(QStringLiteral("310")), -1);
}

// The three checks share one range of results: 0 to 3 for the activity code, 4 to 7 for the fiscal
// code and 8 to 11 for the VAT number. The lowest of each range means accepted, and the next three
// stand for empty, wrong length and wrong characters, in that order.
void DatiContribuenteTest::codeChecks_data()
{
    QTest::addColumn<int>("quale");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<int>("esito");
    QTest::newRow("fiscal empty") << 0 << "" << 5;
    QTest::newRow("fiscal 11 digits") << 0 << "01234567890" << 4;
    QTest::newRow("fiscal 11 with letter") << 0 << "0123456789A" << 7;
    // The length is right here, 16 with the blank, so it is the blank itself that is refused: 7
    // and not 6.
    QTest::newRow("fiscal 16 with blank") << 0 << "RSSMRA80A01H501 " << 7;
    QTest::newRow("fiscal 16") << 0 << "RSSMRA80A01H501U" << 4;
    QTest::newRow("fiscal 12") << 0 << "RSSMRA80A01H" << 6;
    QTest::newRow("vat empty") << 1 << "" << 9;
    QTest::newRow("vat short") << 1 << "0123456789" << 10;
    QTest::newRow("vat letter") << 1 << "0123456789X" << 11;
    QTest::newRow("vat valid") << 1 << "01234567890" << 8;
    QTest::newRow("activity empty") << 2 << "" << 1;
    QTest::newRow("activity five digits") << 2 << "12345" << 2;
    QTest::newRow("activity letter") << 2 << "12345A" << 3;
    QTest::newRow("activity valid") << 2 << "123456" << 0;
}

void DatiContribuenteTest::codeChecks()
{
    QFETCH(int, quale);
    QFETCH(QString, codice);
    QFETCH(int, esito);
    const int r = quale == 0 ? DatiContribuente::ControlloCodiceFiscale(codice)
        : quale == 1         ? DatiContribuente::ControlloPartitaIva(codice)
                             : DatiContribuente::ControlloCodiceAttivita(codice);
    QCOMPARE(r, esito);
    // The result doubles as the id of a message text, so the accepted results need a text as much
    // as the refusals do.
    QVERIFY(!ReportIvaItaliaMsg(ReportIvaItaliaMsg::TextId(r), -1).isEmpty());
}

void DatiContribuenteTest::settingsFreshXml()
{
    ReportIvaItalia_Parametri p;
    QCOMPARE(p.ccMargini.MarginTop(), 10.0f);
    QCOMPARE(p.ccMargini.MarginLeft(), 15.0f);
    QCOMPARE(p.ccMargini.MarginRight(), 15.0f);
    QVERIFY(!p.periodo.periodoSpecificato);
    const QDomNode xml = p.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("ReportIvaItaliaParametri"));
    QCOMPARE(nomiFigli(xml),
        (QStringList { "visualizzaDataOra", "numerazioneAutomaticaProtocollo", "stampaDefinitiva",
            "inizioNumerazionePagine", "registroRichiesto", "limiteImportoConFattura",
            "limiteImportoSenzaFattura", "applicaSoglia", "testiUtenteSelezione", "testiUtente",
            "ccMargini", "ccTesti", "periodo", "ParametriDlgCC_default" }));
    QCOMPARE(figlio(xml, "registroRichiesto"), QStringLiteral("Registro IVA unico"));
    QCOMPARE(figlio(xml, "inizioNumerazionePagine"), QStringLiteral("1"));
    QCOMPARE(figlio(xml, "limiteImportoConFattura"), QStringLiteral("3000"));
    QCOMPARE(figlio(xml, "limiteImportoSenzaFattura"), QStringLiteral("3600"));
    QCOMPARE(figlio(xml, "applicaSoglia"), QStringLiteral("1"));
    // False is written as empty text, whereas true is written as "1", as for applicaSoglia above.
    QVERIFY(figlio(xml, "visualizzaDataOra").isEmpty());
    QVERIFY(!xml.firstChildElement("testiUtente").hasChildNodes());
    QCOMPARE(p.ccTesti.CampoDatiGetString(1), QStringLiteral("0.00"));

    p.testiUtente[QStringLiteral("Vendite")] = { QStringLiteral("riga"), QStringLiteral("1") };
    p.testiUtenteSelezione = QStringLiteral("Vendite");
    // Calling InitValues on a record in use must leave the user texts and the selected one alone.
    p.InitValues();
    QCOMPARE(p.testiUtente.size(), size_t(1));
    QCOMPARE(p.testiUtenteSelezione, QStringLiteral("Vendite"));
}

void DatiContribuenteTest::settingsRoundTrip()
{
    ReportIvaItalia_Parametri p;
    p.visualizzaDataOra = true;
    p.stampaDefinitiva = true;
    p.inizioNumerazionePagine = 5;
    p.registroRichiesto = QStringLiteral("Acquisti");
    // The empty line inside the text must survive both writing and reading.
    p.testiUtente[QStringLiteral("Vendite")]
        = { QStringLiteral("uno\n\ntre"), QStringLiteral("1") };
    p.testiUtente[QStringLiteral("Acquisti")] = { QStringLiteral("a"), QString() };
    p.ccMargini.MarginBottom(5);
    // SetPeriodo also marks the period as specified, which the loop below checks after reading
    // back.
    p.periodo.SetPeriodo(QStringLiteral("20240101"), QStringLiteral("20240331"));
    const QDomNode xml = p.ToXml();
    for (const QDomNode& nodo : { xml, QDomNode(dentroGenitore(xml)) }) {
        ReportIvaItalia_Parametri letto;
        letto.FromXml(nodo);
        QVERIFY(letto.visualizzaDataOra && letto.stampaDefinitiva);
        QVERIFY(!letto.numerazioneAutomaticaProtocollo);
        QCOMPARE(letto.inizioNumerazionePagine, 5);
        QCOMPARE(letto.registroRichiesto, QStringLiteral("Acquisti"));
        QCOMPARE(letto.testiUtente.size(), size_t(2));
        QCOMPARE(letto.testiUtente.at("Vendite").first, QStringLiteral("uno\n\ntre"));
        QCOMPARE(letto.testiUtente.at("Acquisti").second, QString());
        QCOMPARE(letto.ccMargini.MarginBottom(), 5.0f);
        QVERIFY(letto.periodo.periodoSpecificato);
        QCOMPARE(letto.periodo.csPeriodo_DataFine, QStringLiteral("20240331"));
        QCOMPARE(testoXml(letto.ToXml()), testoXml(xml));
    }
    // Without "testiUtente" the texts are emptied.
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<ReportIvaItaliaParametri><applicaSoglia/>"
                                          "</ReportIvaItaliaParametri>")));
    // p still holds the values set above. The empty applicaSoglia turns to false and the missing
    // testiUtente empties the map, but the missing page number keeps its 5, so reading into a used
    // record can mix old and new values.
    p.FromXml(doc.documentElement());
    QVERIFY(p.testiUtente.empty());
    QVERIFY(!p.applicaSoglia);
    QCOMPARE(p.inizioNumerazionePagine, 5);
}

// A comment or stray text among the user texts is no register: taken as a
// key it would be written back as an element named "#comment", and the
// stored favourite would no longer parse.
void DatiContribuenteTest::settingsTextsReadOnlyFromElements()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<ReportIvaItaliaParametri><testiUtente>"
                                          "<!-- edited by hand -->stray"
                                          "<Vendite><content>uno</content><include>1</include>"
                                          "</Vendite></testiUtente></ReportIvaItaliaParametri>")));
    ReportIvaItalia_Parametri p;
    p.FromXml(doc.documentElement());
    QCOMPARE(p.testiUtente.size(), size_t(1));
    // The content element becomes the first part of the pair and include the second.
    QCOMPARE(p.testiUtente.at("Vendite"), (ReportIvaItalia_Parametri::TestoUtente { "uno", "1" }));

    QDomDocument scritto;
    // The record is written out as text and parsed again, since a bad element name shows up when
    // the text is parsed and not in the node tree.
    QVERIFY(scritto.setContent(testoXml(p.ToXml())));
    ReportIvaItalia_Parametri riletto;
    riletto.FromXml(scritto.documentElement());
    QCOMPARE(riletto.testiUtente, p.testiUtente);
}

KIVARA_REGISTER_TEST(DatiContribuenteTest)

#include "tst_daticontribuente.moc"
