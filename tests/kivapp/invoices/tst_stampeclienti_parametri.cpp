/*
 * Checks two ways of turning printout options into text and back: the XML record of each parameter
 * class, and the compact invoice list such as "1-3,X". The XML tests compare whole records as
 * strings and then read altered or partial records to see which fields change. The list tests
 * write with SetListaFattureInStampa() and read with GetListaFattureInStampa(), first on chosen
 * cases, then on generated ones. Both methods work through csListaFattureInStampa, which a test
 * can also fill directly to imitate typed input.
 */
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/invoices/stampeclienti_parametri.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRandomGenerator>
#include <QTest>

namespace {

QString xmlText(const ParametriDlgXML& p)
{
    QDomDocument doc;
    // The node is imported with its children because it belongs to another document. The indent of
    // -1 makes Qt write no whitespace at all, so the result can be compared with a literal on one
    // line.
    doc.appendChild(doc.importNode(p.ToXml(), true));
    return doc.toString(-1);
}

QDomElement parse(QDomDocument& doc, const QString& xml)
{
    // Replaces whatever the document held before, so one document can serve several calls as long
    // as the earlier element is no longer needed.
    doc.setContent(xml);
    return doc.documentElement();
}

// Takes the list by value, so the caller's order stays untouched.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// The options of the statement, invoice and reminder printouts as
// favourites store them, and the short text of an invoice list.
class StampeClientiParametriTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecordsXml();
    void readingKeepsWhatIsMissing();
    void invoiceList_data();
    void invoiceList();
    void commonPrefix_data();
    void commonPrefix();
    void listRoundTrip();
    void wideRangeRefused();
};

void StampeClientiParametriTest::defaultRecordsXml()
{
    // An option that is off and an empty string both give an empty element, an option that is on
    // gives 1, and integers are written even when 0. The order of the elements matters, as the
    // comparison is textual.
    const QString common
        = QStringLiteral("<ParametriDlgCC_default><lastPage>0</lastPage><csDescrizioneParametri/>"
                         "<apriDialogoImpostazioni>1</apriDialogoImpostazioni><soloLettura/>"
                         "<visualizzaNelMenu>1</visualizzaNelMenu><aggiungiAiPreferiti/>"
                         "</ParametriDlgCC_default>");
    const QString clienti = QStringLiteral("<StampeClienti><scriptFile/><filtraSingoloCliente/>"
                                           "<csSingoloCliente/>")
        + common + QStringLiteral("</StampeClienti>");

    StampaFatture_Parametri fatture;
    QCOMPARE(xmlText(fatture),
        QStringLiteral("<StampaFatture>") + clienti
            + QStringLiteral("<tipoSelezione>0</tipoSelezione><csFromDate/><csToDate/>"
                             "<aggiornaColonnaStampato/></StampaFatture>"));
    // The shared customer block closes this record, while in the other two it comes first.
    StampaEstratti_Parametri estratti;
    QCOMPARE(xmlText(estratti),
        QStringLiteral("<StampaEstratti><csDataEstratto/><csImportoMinimoSaldo/>"
                       "<csGiorniFattureScadute>10</csGiorniFattureScadute><escludiSaldiZero/>"
                       "<escludiSaldiInferiori/><includiAperture/>"
                       "<includiSoloFattureAperte>1</includiSoloFattureAperte>"
                       "<includiSoloFattureScadute/>")
            + clienti + QStringLiteral("</StampaEstratti>"));
    StampaRichiami_Parametri richiami;
    QCOMPARE(xmlText(richiami),
        QStringLiteral("<StampaRichiami>") + clienti
            + QStringLiteral(
                "<creaNuoviMovRichiami>1</creaNuoviMovRichiami><csDataNuoviMovRichiami/>"
                "<csDataMovRichiamiEsistenti/><raggruppamentoRichiami>0</raggruppamentoRichiami>"
                "<includiFattureAperte/><includiFatturePagate/><includiAperture/>"
                "<stampaSommario>1</stampaSommario></StampaRichiami>"));

    // Changed values come back; the typed list is never stored.
    fatture.scriptFile = QStringLiteral("/apps/layout.js");
    fatture.filtraSingoloCliente = true;
    fatture.csSingoloCliente = QStringLiteral("1001");
    fatture.tipoSelezione = StampaFatture_Parametri::SelezioneDate;
    fatture.csFromDate = QStringLiteral("20240101");
    fatture.csToDate = QStringLiteral("20241231");
    fatture.aggiornaColonnaStampato = true;
    fatture.csListaFattureInStampa = QStringLiteral("1-3");
    fatture.csDescrizioneParametri = QStringLiteral("Year");
    StampaFatture_Parametri letto;
    letto.FromXml(fatture.ToXml());
    // Equal text covers the stored fields at once, but a field missing from the XML would go
    // unnoticed. The checks below therefore look at the list, which must stay empty, and at one
    // value from each of the two nested blocks.
    QCOMPARE(xmlText(letto), xmlText(fatture));
    QVERIFY(letto.csListaFattureInStampa.isEmpty());
    QCOMPARE(letto.csSingoloCliente, QStringLiteral("1001"));
    QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("Year"));
}

void StampeClientiParametriTest::readingKeepsWhatIsMissing()
{
    // Without "StampeClienti" the common part is read from the record's own
    // element; a missing "csToDate" leaves the field as it was.
    StampaFatture_Parametri fatture;
    fatture.csToDate = QStringLiteral("20231231");
    QDomDocument doc;
    fatture.FromXml(parse(doc,
        QStringLiteral("<StampaFatture><scriptFile>a.js</scriptFile>"
                       "<filtraSingoloCliente>1</filtraSingoloCliente>"
                       "<csSingoloCliente>K1</csSingoloCliente><tipoSelezione>3</tipoSelezione>"
                       "<csFromDate>20230101</csFromDate></StampaFatture>")));
    QCOMPARE(fatture.scriptFile, QStringLiteral("a.js"));
    QVERIFY(fatture.filtraSingoloCliente);
    QCOMPARE(fatture.csSingoloCliente, QStringLiteral("K1"));
    QCOMPARE(fatture.tipoSelezione, 3);
    QCOMPARE(fatture.csFromDate, QStringLiteral("20230101"));
    QCOMPARE(fatture.csToDate, QStringLiteral("20231231"));

    // Resetting, as loading a favourite does first, empties only the
    // customer part.
    fatture.InitValues();
    QVERIFY(fatture.scriptFile.isEmpty());
    QVERIFY(!fatture.filtraSingoloCliente);
    QVERIFY(fatture.csSingoloCliente.isEmpty());
    QCOMPARE(fatture.tipoSelezione, 3);
    QCOMPARE(fatture.csToDate, QStringLiteral("20231231"));

    StampaEstratti_Parametri estratti;
    // The record is found although it sits inside another element. An element that is present but
    // empty is a value: it switches includiSoloFattureAperte off, whose default is on, whereas a
    // missing one would leave it alone.
    estratti.FromXml(parse(doc,
        QStringLiteral("<List><StampaEstratti><csGiorniFattureScadute>30</csGiorniFattureScadute>"
                       "<includiSoloFattureAperte/><StampeClienti><scriptFile>s.js</scriptFile>"
                       "<ParametriDlgCC_default><lastPage>2</lastPage></ParametriDlgCC_default>"
                       "</StampeClienti></StampaEstratti></List>")));
    QCOMPARE(estratti.csGiorniFattureScadute, QStringLiteral("30"));
    QVERIFY(!estratti.includiSoloFattureAperte);
    QCOMPARE(estratti.scriptFile, QStringLiteral("s.js"));
    QCOMPARE(estratti.lastPage, 2);

    // The numbered form carries the last page alone.
    ContCampo campi;
    estratti.ConvertTo_ContCampo(campi, 0);
    StampaEstratti_Parametri numerato;
    numerato.ConvertFrom_ContCampo(campi, 0);
    QCOMPARE(numerato.lastPage, 2);
    // The source object holds 30 days here; the 10 is the default of the new object, which shows
    // that the value did not travel.
    QCOMPARE(numerato.csGiorniFattureScadute, QStringLiteral("10"));
    QVERIFY(numerato.scriptFile.isEmpty());

    // A null node changes nothing.
    estratti.FromXml(QDomNode());
    QCOMPARE(estratti.csGiorniFattureScadute, QStringLiteral("30"));
}

void StampeClientiParametriTest::invoiceList_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("readBack");

    // The items are split at "|" because commas, dashes and braces have a meaning of their own in
    // the lists.
    const auto l
        = [](const char* items) { return QString::fromLatin1(items).split(QLatin1Char('|')); };
    QTest::newRow("run") << l("1|2|3") << "1-3" << l("1|2|3");
    // A run is recognised whatever the order given and is written upwards, so the reader returns 4
    // before 5. Callers cannot count on getting their own order back.
    QTest::newRow("reversed pair") << l("5|4") << "4-5" << l("4|5");
    QTest::newRow("numeric prefix dropped") << l("10|11|12") << "10-12" << l("10|11|12");
    QTest::newRow("letters") << l("INV1|INV2") << "INV1-INV2" << l("INV1|INV2");
    // The braces separate a dash that belongs to a number from the dash of a range. Without them
    // "R-1-R-3" would not show where the first end stops.
    QTest::newRow("dash in prefix") << l("R-1|R-2|R-3") << "{R-1}-{R-3}" << l("R-1|R-2|R-3");
    QTest::newRow("single with dash") << l("A-7") << "{A-7}" << l("A-7");
    // An unrelated item does not break the run, but a gap between the numbers does: 1, 2, 4, 5 is
    // written singly and not as 1-2,4-5.
    QTest::newRow("run and other") << l("1|2|3|X") << "1-3,X" << l("1|2|3|X");
    QTest::newRow("gap") << l("1|3") << "1,3" << l("1|3");
    QTest::newRow("two runs") << l("1|2|4|5") << "1,2,4,5" << l("1|2|4|5");
    QTest::newRow("dash singles") << l("X-5|X-Y") << "{X-5},{X-Y}" << l("X-5|X-Y");
    // Ends whose shared text runs into their digits still read back whole.
    QTest::newRow("ten with dash")
        << l("R-1|R-2|R-3|R-4|R-5|R-6|R-7|R-8|R-9|R-10") << "{R-1}-{R-10}"
        << l("R-1|R-2|R-3|R-4|R-5|R-6|R-7|R-8|R-9|R-10");
    // The ends INV1 and INV12 have "INV1" in common, which would leave nothing to count from. The
    // counted part has to begin after "INV", giving 1 to 12.
    QTest::newRow("twelve") << l("INV1|INV2|INV3|INV4|INV5|INV6|INV7|INV8|INV9|INV10|INV11|INV12")
                            << "INV1-INV12"
                            << l("INV1|INV2|INV3|INV4|INV5|INV6|INV7|INV8|INV9|INV10|INV11|INV12");
    QTest::newRow("prefix ending in a digit") << l("A10|A11|A12") << "A10-A12" << l("A10|A11|A12");
    // Zero-padded numbers are written one by one. The reader does accept such a range when typed
    // and keeps the width, as "{INV-008}-{INV-010}" shows in the next test.
    QTest::newRow("leading zeros")
        << l("INV-008|INV-009|INV-010") << "{INV-008},{INV-009},{INV-010}"
        << l("INV-008|INV-009|INV-010");
    QTest::newRow("empty") << QStringList() << "" << QStringList();
}

void StampeClientiParametriTest::invoiceList()
{
    QFETCH(QStringList, numbers);
    QFETCH(QString, text);
    QFETCH(QStringList, readBack);

    StampaFatture_Parametri p;
    // Leftover text must be replaced, also by the empty list, which has to give an empty string.
    p.csListaFattureInStampa = QStringLiteral("stale");
    p.SetListaFattureInStampa(numbers);
    QCOMPARE(p.csListaFattureInStampa, text);
    QCOMPARE(p.GetListaFattureInStampa(), readBack);

    // Texts as typed.
    struct
    {
        const char* text;
        QStringList items;
    } const typed[] = {
        { "5-3", { "5-3" } },
        { "1,,2", { "1", "", "2" } },
        { "3-5-7", { "3", "4", "5", "6", "7" } },
        { "{A-7}", { "A-7" } },
        { "1, 3", { "1", "3" } },
        { " 4 - 6 ", { "4", "5", "6" } },
        { "{INV-008}-{INV-010}", { "INV-008", "INV-009", "INV-010" } },
        { "a-b", { "a-b" } },
        { "", {} },
    };
    for (const auto& t : typed) {
        p.csListaFattureInStampa = QString::fromLatin1(t.text);
        QCOMPARE(p.GetListaFattureInStampa(), t.items);
    }
}

void StampeClientiParametriTest::commonPrefix_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("letters") << QStringList { "ABC", "ABD" } << "AB";
    // Digits with a leading zero are kept as a prefix, while "12" from 120 and 121 is a plain
    // number and is dropped, as the "number" row expects.
    QTest::newRow("leading zero") << QStringList { "012", "013" } << "01";
    // An item that ends early does not shorten the prefix: X1 agrees with X10 as far as it goes,
    // so the result is longer than the second item.
    QTest::newRow("shorter item") << QStringList { "X10", "X1" } << "X10";
    QTest::newRow("single") << QStringList { "ABC" } << "";
    QTest::newRow("number") << QStringList { "120", "121" } << "";
    QTest::newRow("empty skipped") << QStringList { "AB1", "", "AB2" } << "AB";
}

void StampeClientiParametriTest::commonPrefix()
{
    QFETCH(QStringList, items);
    QFETCH(QString, prefix);
    QCOMPARE(StampaFatture_Parametri().GetCommonPrefix(items), prefix);
}

void StampeClientiParametriTest::listRoundTrip()
{
    // Whatever list is written reads back as the same invoices.
    QRandomGenerator random(20240611);
    const QString alphabet = QStringLiteral("AB0123-");
    StampaFatture_Parametri p;
    for (int round = 0; round < 2000; ++round) {
        QStringList numbers;
        const int count = random.bounded(1, 8);
        // One stem serves the whole round. Half of the numbers use it with 1 to 29, which makes
        // runs likely; the others are one to four random characters, bringing in leading zeros and
        // stray dashes.
        const QString stem = random.bounded(2) ? QStringLiteral("R-") : QString();
        for (int i = 0; i < count; ++i) {
            QString number;
            if (random.bounded(2)) {
                number = stem + QString::number(random.bounded(1, 30));
            } else {
                const int length = random.bounded(1, 5);
                for (int c = 0; c < length; ++c)
                    number += alphabet.at(random.bounded(alphabet.size()));
            }
            // Each number enters once, so the list may be shorter than count.
            if (!numbers.contains(number))
                numbers.append(number);
        }
        p.SetListaFattureInStampa(numbers);
        QString error;
        const QStringList back = p.GetListaFattureInStampa(&error);
        // Both sides are sorted because writing a run may change the order. The failure text shows
        // the input, the written list and what was read back.
        QVERIFY2(sorted(back) == sorted(numbers),
            qPrintable(numbers.join(QLatin1Char('|')) + QStringLiteral(" -> ")
                + p.csListaFattureInStampa + QStringLiteral(" -> ") + back.join(QLatin1Char('|'))));
        QVERIFY(error.isEmpty());
    }
}

void StampeClientiParametriTest::wideRangeRefused()
{
    StampaFatture_Parametri p;
    p.csListaFattureInStampa = QStringLiteral("1-999999999");
    QString error;
    QVERIFY(p.GetListaFattureInStampa(&error).isEmpty());
    QVERIFY(error.contains(QLatin1String("1-999999999")));

    // The widest range allowed is expanded whole.
    p.csListaFattureInStampa = QStringLiteral("7,1-10000");
    error.clear();
    const QStringList items = p.GetListaFattureInStampa(&error);
    QVERIFY(error.isEmpty());
    QCOMPARE(items.size(), 10001);
    QCOMPARE(items.last(), QStringLiteral("10000"));

    // Digits beyond what a number holds are kept as text.
    p.csListaFattureInStampa = QStringLiteral("1-99999999999999999999999");
    QCOMPARE(p.GetListaFattureInStampa(&error), QStringList { "1-99999999999999999999999" });
}

KIVARA_REGISTER_TEST(StampeClientiParametriTest)
#include "tst_stampeclienti_parametri.moc"
