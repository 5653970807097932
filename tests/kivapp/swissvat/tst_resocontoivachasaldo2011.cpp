/*
 * Checks the flat-rate VAT report step by step: reading the net tax rates from the VAT codes,
 * computing or taking over the tax, printing the two result layouts, and keeping the settings as
 * XML and as a favourite. Most tests fill a SwissVatBook, run the rate scan where the origin of
 * the rates matters, and build a Stampa to read the printed nodes. The scan's outcome,
 * aliquoteDaCodiciIva, steers both the tax and the layout, so some tests set it by hand.
 * Favourites are tested with DialoghiFinti, which answers the dialogs; the last test does the same
 * for the effective report.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/swissvat/resocontoivach2011.h"
#include "kivapp/swissvat/resocontoivachasaldo2011.h"
#include "kivapp/swissvat/resocontoivachdialoghi.h"
#include "system/textdef.h"
#include "tests/kivapp/swissvat/swissvatbooks.h"

#include <QDomDocument>
#include <QScopeGuard>
#include <QTest>

namespace {

// The report works on the engine of b, so the book must outlive the returned pointer; callers
// declare the book first.
std::unique_ptr<ResocontoIvaChASaldo2011> report(SwissVatBook& b)
{
    auto r = std::make_unique<ResocontoIvaChASaldo2011>(b.motore);
    r->arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    return r;
}

// Two decimals and no thousands separator, unlike the printed form: 1000.00 here, 1'000.00 there.
QString testo(const CDecimal& d)
{
    return d.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), true);
}

// The result of GetImporti is dropped, so a code it refuses comes back as a record in whatever
// state GetImporti left it.
ResocontoIvaChBase::FormCode voce(const ResocontoIvaChBase& r, const QString& code)
{
    ResocontoIvaChBase::FormCode record(code);
    r.GetImporti(record);
    return record;
}

// Dialogs answered by the test instead of a person: what each one was given
// and whether it says Ok. Registered for one scope.
struct DialoghiFinti
{
    // Both lambdas keep a pointer to this object, so it must stay in place while it is registered;
    // the destructor takes them out again before that pointer goes stale.
    DialoghiFinti()
    {
        ResocontoIvaChDialoghi::Registra(
            [this](ResocontoIvaCh2011*, DatiSelezionaPeriodo& periodo,
                const DatiSelezionaPeriodo&, QWidget*) {
                ++aperti;
                // On Cancel the effective dialog leaves the period alone, while the flat-rate one
                // below changes its record in either case.
                if (ok)
                    periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
                return ok;
            },
            [this](ResocontoIvaChASaldo2011*, ResocontoIvaChASaldoParam& record,
                const DatiSelezionaPeriodo&, const std::array<bool, 4>& d, QWidget*) {
                ++aperti;
                // Noted before the record is touched, so a test sees the rates the dialog was
                // opened with and not the ones it sets.
                mostrate = { record.percentualeAliquota1, record.percentualeAliquota2,
                    record.percentualeAliquota1_2010, record.percentualeAliquota2_2010 };
                disabilitate = d;
                // A disabled field cannot be edited, so the first rate changes only while its
                // field is open.
                if (!d[0])
                    record.percentualeAliquota1 = 6.1;
                // Written even when the answer is Cancel, which lets a test see whether the caller
                // throws the changed record away.
                record.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
                return ok;
            });
    }
    // Without this, the registered functions would point into a destroyed object when the next
    // test opens a dialog.
    ~DialoghiFinti() { ResocontoIvaChDialoghi::Registra(nullptr, nullptr); }
    bool ok = true;
    int aperti = 0;
    std::array<double, 4> mostrate {};
    std::array<bool, 4> disabilitate {};
};

} // namespace

// The flat-rate return: the rate scan of the VAT codes, the tax at the net
// tax rates, totals and check, the two result variants, the settings record
// and the favourites.
class ResocontoIvaChASaldo2011Test : public QObject
{
    Q_OBJECT

private slots:
    void rateScan_data();
    void rateScan();
    void scanWithoutTable();
    void scanStopsOnceAllAreFound();
    void taxAtTheNetRates_data();
    void taxAtTheNetRates();
    void turnoverIncludesVat();
    void turnoverCheckRounds_data();
    void turnoverCheckRounds();
    void resultVariants_data();
    void resultVariants();
    void realBookWithRatesOnTheCodes();
    void paramXmlRoundTrip();
    void paramFromDamagedXml();
    void favouriteCreatedOnOkOnly();
    void ratesFromTheCodesAreStored();
    void effectiveFavourite();
};

void ResocontoIvaChASaldo2011Test::rateScan_data()
{
    // Each code: Gr1, VatRate, AmountType, VatRateOnGross.
    QTest::addColumn<QList<QStringList>>("codici");
    QTest::addColumn<bool>("risultato");
    QTest::addColumn<QString>("messaggio");
    // Index of the code at which the scan ended, or -1 if no code counted; colonna is 0 unless an
    // error names a column.
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<bool>("daiCodici");
    using L = QList<QStringList>;
    // Rates are compared as numbers, so 2.0 and 2 agree and the scan goes on to the last row.
    QTest::newRow("same rate written twice")
        << L { { "331", "2.0", "", "1" }, { "331", "2", "", "1" } } << true << "" << 1 << 0
        << true;
    // Each rate is valid alone; the second row is reported because it contradicts the first.
    QTest::newRow("different rates")
        << L { { "331", "2.0", "", "1" }, { "331", "2.1", "", "1" } } << false
        << "IVAASALDO_ALIQUOTEDIVERSE" << 1 << 1016 << false;
    QTest::newRow("rate not on gross")
        << L { { "321", "6.1", "", "" } } << false << "IVAASALDO_PERCENTUALEALLORDONONVALIDA" << 0
        << 1019 << false;
    // The code with 200 has no rate cipher and is passed over, so the error belongs to row 1.
    QTest::newRow("zero rate with amount type")
        << L { { "200", "8", "", "" }, { "320", "0", "1", "" } } << false
        << "IVAASALDO_TIPOIMPORTONONVALIDO" << 1 << 1018 << false;
    // Accepted, but a zero rate does not make the codes the source of the rates: the last column
    // stays false.
    QTest::newRow("zero rate without amount type")
        << L { { "320", "0", "", "" } } << true << "" << 0 << 0 << false;
    // A notice and not a refusal: the scan returns true although it sets a message. The entry xxx
    // is ignored in spite of its valid rate.
    QTest::newRow("none of the four")
        << L { { "200", "8", "", "" }, { "xxx", "6.1", "", "1" } } << true
        << "IVAASALDO_CODICIIVANONTROVATI" << -1 << 0 << false;
    // The scan looks for the cipher anywhere in the text: 3210 holds 321.
    QTest::newRow("an entry holding the cipher")
        << L { { "200", "8", "", "" }, { "3210", "6.1", "", "1" } } << true << "" << 1 << 0
        << true;
    // Text that is no number counts as a zero rate, so the missing on-gross flag is not held
    // against it.
    QTest::newRow("rate that is no number")
        << L { { "321", "abc", "", "" } } << true << "" << 0 << 0 << false;
    // The first is 321, whatever the order in the text: 331 is written before it and is still not
    // marked as found.
    QTest::newRow("both ciphers on one code count for the first")
        << L { { "331;321", "6.1", "", "1" } } << true << "" << 0 << 0 << true;
}

void ResocontoIvaChASaldo2011Test::rateScan()
{
    QFETCH(QList<QStringList>, codici);
    SwissVatBook b;
    QVERIFY(b.valido());
    // Codes are named C0, C1 and so on in table order, so the number in the name is the row that
    // riga reports.
    int n = 0;
    for (const QStringList& c : codici)
        b.codice(QStringLiteral("C%1").arg(n++), c.at(0), c.at(1), true, c.at(2), c.at(3));
    auto r = report(b);
    TextDef errore;
    // Start values that no row expects, so a scan that leaves the outputs untouched fails.
    int riga = 99;
    int colonna = 99;
    QTEST(r->LeggiPercentualiAliquoteIvaASaldo(b.motore->tabIvaCod, errore, riga, colonna),
        "risultato");
    QFETCH(QString, messaggio);
    // Compared before the id: a message that is missing or unexpected fails here, and the id is
    // read only where one is due.
    QCOMPARE(errore.isEmpty(), messaggio.isEmpty());
    if (!messaggio.isEmpty())
        QCOMPARE(errore.id(), QStringLiteral("ContaMsg::") + messaggio);
    QTEST(riga, "riga");
    QTEST(colonna, "colonna");
    QTEST(r->aliquoteDaCodiciIva, "daiCodici");
    // Tied to the row name above: if the row is renamed, these checks are skipped without a
    // failure.
    if (QByteArray(QTest::currentDataTag()) == "both ciphers on one code count for the first") {
        QVERIFY(r->trovataAliquota1);
        QVERIFY(!r->trovataAliquota2);
    }
}

void ResocontoIvaChASaldo2011Test::scanWithoutTable()
{
    // Neither engine nor table is needed to get an orderly answer: the scan returns false with an
    // error id, and it overwrites both fives.
    ResocontoIvaChASaldo2011 r(nullptr);
    TextDef errore;
    int riga = 5;
    int colonna = 5;
    QVERIFY(!r.LeggiPercentualiAliquoteIvaASaldo(nullptr, errore, riga, colonna));
    QCOMPARE(errore.id(), QStringLiteral("ContaMsg::IVAASALDO_TABELLANONVALIDA"));
    QCOMPARE(riga, -1);
    QCOMPARE(colonna, 0);
}

void ResocontoIvaChASaldo2011Test::scanStopsOnceAllAreFound()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    b.codice(QStringLiteral("A"), QStringLiteral("321"), QStringLiteral("6.1"), true, QString(), QStringLiteral("1"));
    b.codice(QStringLiteral("B"), QStringLiteral("331"), QStringLiteral("2"), true, QString(), QStringLiteral("1"));
    b.codice(QStringLiteral("C"), QStringLiteral("320"), QStringLiteral("6"), true, QString(), QStringLiteral("1"));
    b.codice(QStringLiteral("D"), QStringLiteral("330"), QStringLiteral("2.1"), true, QString(), QStringLiteral("1"));
    // Would be refused, but is never read.
    b.codice(QStringLiteral("E"), QStringLiteral("321"), QStringLiteral("9"), true);
    auto r = report(b);
    TextDef errore;
    int riga = 0;
    int colonna = 0;
    QVERIFY(r->LeggiPercentualiAliquoteIvaASaldo(b.motore->tabIvaCod, errore, riga, colonna));
    QVERIFY(errore.isEmpty());
    // Row 3 is code D, where the fourth rate is found. Code E contradicts the 6.1 of A and lacks
    // the on-gross flag, so reading it would have set an error.
    QCOMPARE(riga, 3);
    // The 2.1 stands on the code with 330, which feeds the second of the 2010 rates.
    QCOMPARE(r->percentualeCodiceIva2_2010, 2.1);
}

void ResocontoIvaChASaldo2011Test::taxAtTheNetRates_data()
{
    QTest::addColumn<bool>("daiCodici");
    QTest::addColumn<QString>("imponibile");
    QTest::addColumn<QString>("registrata");
    // Two ways to the same form, 1000.00 and 61.00. With posted tax the turnover is 939 + 61 =
    // 1000 and the tax is taken as it stands; without it, the turnover is 1000 and the tax is 6.1%
    // of it, 61.
    QTest::newRow("posted through the codes") << true << "-939" << "-61";
    QTest::newRow("computed from the rate") << false << "-1000" << "";
}

void ResocontoIvaChASaldo2011Test::taxAtTheNetRates()
{
    QFETCH(bool, daiCodici);
    QFETCH(QString, imponibile);
    QFETCH(QString, registrata);
    struct Fisso : ResocontoIvaChASaldo2011
    {
        using ResocontoIvaChASaldo2011::ResocontoIvaChASaldo2011;
        // Stands in for the journal, so the amounts are exact and no transaction has to be posted.
        // The query for code V arrives as its name followed by a bar; every other query gets an
        // empty balance.
        ContCampo GetImportiVatCode(QString query) override
        {
            ContCampo c;
            if (query == QLatin1String("V|")) {
                c.CampoDatiSet(1, imponibile);
                c.CampoDatiSet(4, registrata);
            }
            return c;
        }
        QString imponibile, registrata;
    };
    SwissVatBook b;
    QVERIFY(b.valido());
    // The code has to be in the table for the report to ask for it under 321. The on-gross flag
    // can be missing because this test does not run the scan.
    b.codice(QStringLiteral("V"), QStringLiteral("321"), QStringLiteral("6.1"), true);
    Fisso r(b.motore);
    r.arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    r.imponibile = imponibile;
    r.registrata = registrata;
    // Set by hand in place of the scan, so both ways can be tried on the same code.
    r.aliquoteDaCodiciIva = daiCodici;
    r.parametriReport.percentualeAliquota1 = 6.1;
    Stampa s(r);
    // The amounts go in negative and come out positive, as the form shows sales.
    QCOMPARE(testo(voce(r, "321").vatTaxable), QStringLiteral("1000.00"));
    QCOMPARE(testo(voce(r, "321").vatPosted), QStringLiteral("61.00"));
    QCOMPARE(s.valori.valore("TVA_321_POST"), QStringLiteral("61.00"));
    // 321 is the one cipher with tax here, so the total must equal it.
    QCOMPARE(s.valori.valore("TVA_399"), QStringLiteral("61.00"));
}

void ResocontoIvaChASaldo2011Test::turnoverIncludesVat()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    b.codice(QStringLiteral("D8"), QStringLiteral("200"), QStringLiteral("8.00"), true);
    // 1080.00 gross at 8% is 1000.00 plus 80.00 VAT; cipher 200 must show the gross figure and not
    // the 1000.00.
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1080.00"), QStringLiteral("D8"));
    b.ricalcola();
    auto r = report(b);
    Stampa s(*r);
    QCOMPARE(s.valori.valore("TVA_200"), QStringLiteral("1'080.00"));
}

void ResocontoIvaChASaldo2011Test::turnoverCheckRounds_data()
{
    QTest::addColumn<QString>("t299");
    QTest::addColumn<bool>("messaggio");
    // Against 10000.00 the difference is 0.004, which rounds to 0.00 and passes; in the next row
    // it is 0.01 and stays.
    QTest::newRow("below the rounding unit") << "10000.004" << false;
    QTest::newRow("a cent") << "10000.01" << true;
}

void ResocontoIvaChASaldo2011Test::turnoverCheckRounds()
{
    QFETCH(QString, t299);
    QFETCH(bool, messaggio);
    ResocontoIvaChASaldo2011 r(nullptr);
    r.arrotondamento = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    // Filled by hand, because the check reads just the loaded ciphers: the total under 299 against
    // the turnover under the rate ciphers. The indexes below rely on this order.
    r.codici << ResocontoIvaChBase::FormCode(QStringLiteral("299"))
             << ResocontoIvaChBase::FormCode(QStringLiteral("321"));
    r.codici[0].vatTaxable = CDecimal(t299);
    r.codici[1].vatTaxable = CDecimal(QStringLiteral("10000.00"));
    QCOMPARE(r.ControlloPrestazioniImponibili(), !messaggio);
    QCOMPARE(r.listaErrori.count(), messaggio ? 1 : 0);
    // The message names the range of ciphers that 299 was compared with.
    if (messaggio)
        QVERIFY(r.listaErrori.first().contains(QLatin1String("320-331")));
}

void ResocontoIvaChASaldo2011Test::resultVariants_data()
{
    QTest::addColumn<bool>("daiCodici");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QStringList>("risultato");
    // The layout depends on where the rates come from. B prints two more result lines than A,
    // TVA_RATE_TOT and TVA_RATE_PLUS_KIV_TOT, hence 36 rows against 34.
    QTest::newRow("A, rates on the codes")
        << true << 34 << QStringList { "TVA_KIV_TOT", "TVA_AMOUNT_TOT", "TVA_KIV_REP_DIF" };
    QTest::newRow("B, rates of the settings")
        << false << 36
        << QStringList { "TVA_RATE_TOT", "TVA_KIV_TOT", "TVA_RATE_PLUS_KIV_TOT", "TVA_AMOUNT_TOT",
               "TVA_KIV_REP_DIF" };
}

void ResocontoIvaChASaldo2011Test::resultVariants()
{
    QFETCH(bool, daiCodici);
    SwissVatBook b;
    QVERIFY(b.valido());
    auto r = report(b);
    r->aliquoteDaCodiciIva = daiCodici;
    r->parametriReport.percentualeAliquota1 = 6.1;
    Stampa s(*r);
    QTEST(s.righeModulo(), "righe");
    // Collected in document order, so the comparison fails on a node out of place as well as on a
    // missing or extra one.
    QStringList nodi;
    for (const QString& n : s.valori.nomi())
        if (n.startsWith(QLatin1String("TVA_")))
            nodi << n;
    QStringList attesi { "TVA_200", "TVA_220", "TVA_221", "TVA_225", "TVA_230", "TVA_235",
        "TVA_280", "TVA_289", "TVA_299" };
    // Each rate cipher gives two nodes, TAX and then POST, and the newer cipher of a pair comes
    // before the older one.
    for (const char* c : { "321", "320", "331", "330", "381", "380" })
        attesi << QStringLiteral("TVA_%1_TAX").arg(QLatin1String(c))
               << QStringLiteral("TVA_%1_POST").arg(QLatin1String(c));
    attesi << QStringList { "TVA_399", "TVA_470", "TVA_471", "TVA_479", "TVA_500", "TVA_510",
        "TVA_900", "TVA_910" };
    QFETCH(QStringList, risultato);
    attesi << risultato;
    QCOMPARE(nodi, attesi);
    // The book has no transactions, so the 6.1 in the settings must not bring any amount onto the
    // form.
    for (const auto& v : s.valori.valori)
        if (v.first.startsWith(QLatin1String("TVA_")))
            QCOMPARE(v.second, QStringLiteral("0.00"));
    QCOMPARE(s.valori.valore("ReportVersion"), QStringLiteral("20160601sa_de"));
    r->SetLocal(QStringLiteral("it_CH"));
    // The language goes into the nodes while the document is built, so a second build is needed; s
    // still holds the values of the first.
    Stampa italiano(*r);
    QCOMPARE(italiano.valori.valore("ReportVersion"), QStringLiteral("20160601sa_it"));
}

void ResocontoIvaChASaldo2011Test::realBookWithRatesOnTheCodes()
{
    // Sales at the net tax rate of 6.1% on the gross amount, posted by the
    // accounting: the form shows turnover and tax, and the books agree.
    SwissVatBook b;
    QVERIFY(b.valido());
    // The 1 in the last place puts the rate on the gross amount: of 1000.00, 61.00 is tax and
    // 939.00 the rest. On a net rate the tax would be less.
    b.codice(QStringLiteral("S1"), QStringLiteral("200;321"), QStringLiteral("6.1"), true,
        QString(), QStringLiteral("1"));
    b.vendita(QStringLiteral("20260110"), QStringLiteral("1000.00"), QStringLiteral("S1"));
    b.ricalcola();
    auto r = report(b);
    TextDef errore;
    int riga = 0;
    int colonna = 0;
    // Must come before the build; otherwise the report would look for its rates in the settings,
    // which are not filled here.
    QVERIFY(r->LeggiPercentualiAliquoteIvaASaldo(b.motore->tabIvaCod, errore, riga, colonna));
    QVERIFY(r->aliquoteDaCodiciIva);
    Stampa s(*r);
    QCOMPARE(s.valori.valore("TVA_200"), QStringLiteral("1'000.00"));
    QCOMPARE(s.valori.valore("TVA_321_TAX"), QStringLiteral("1'000.00"));
    QCOMPARE(s.valori.valore("TVA_321_POST"), QStringLiteral("61.00"));
    // The tax shown under 321 equals the tax posted in the books, so nothing is left over.
    QCOMPARE(s.valori.valore("TVA_KIV_REP_DIF"), QStringLiteral("0.00"));
    QVERIFY2(r->listaErrori.isEmpty(), qPrintable(r->listaErrori.join('\n')));
}

void ResocontoIvaChASaldo2011Test::paramXmlRoundTrip()
{
    ResocontoIvaChASaldoParam p;
    p.percentualeAliquota1 = 6.1;
    // Zero is the special case of this record: its element is written, but empty, as checked
    // below.
    p.percentualeAliquota2 = 0;
    p.percentualeAliquota1_2010 = 6;
    p.percentualeAliquota2_2010 = 2.3;
    p.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    p.csDescrizioneParametri = QStringLiteral("Quarter");
    const QDomNode xml = p.ToXml();
    const QDomElement radice = xml.toElement();
    QCOMPARE(radice.tagName(), QStringLiteral("resocontoIvaChASaldoParam"));
    QStringList figli;
    for (QDomElement e = radice.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        figli << e.tagName();
    // The list is compared in order, so it fixes the sequence of the elements as well as their
    // names.
    QCOMPARE(figli,
        QStringList({ "percentualeAliquota1", "percentualeAliquota2", "percentualeAliquota1_2010",
            "percentualeAliquota2_2010", "periodo", "ParametriDlgCC_default" }));
    QVERIFY(radice.firstChildElement(QStringLiteral("percentualeAliquota2")).text().isEmpty());
    QCOMPARE(radice.firstChildElement(QStringLiteral("periodo")).firstChildElement().tagName(),
        QStringLiteral("DatiSelezionaPeriodo"));

    // The element itself, and an element that holds it.
    QDomDocument contenitore;
    QDomElement involucro = contenitore.createElement(QStringLiteral("favourite"));
    contenitore.appendChild(involucro);
    // radice belongs to another document; importNode makes a deep copy that this one can hold.
    involucro.appendChild(contenitore.importNode(radice, true));
    for (const QDomNode& sorgente : { QDomNode(radice), QDomNode(involucro) }) {
        ResocontoIvaChASaldoParam letto;
        // A leftover value that has to be gone in the end: if neither InitValues nor the empty
        // element cleared it, the 9 would show below.
        letto.percentualeAliquota2 = 9;
        letto.InitValues();
        letto.FromXml(sorgente);
        QCOMPARE(letto.percentualeAliquota1, 6.1);
        QCOMPARE(letto.percentualeAliquota2, 0.0);
        QCOMPARE(letto.percentualeAliquota1_2010, 6.0);
        QCOMPARE(letto.percentualeAliquota2_2010, 2.3);
        QCOMPARE(letto.periodo.GetDataFine(), QStringLiteral("20260331"));
        QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("Quarter"));
    }
}

void ResocontoIvaChASaldo2011Test::paramFromDamagedXml()
{
    QDomDocument doc;
    // Two kinds of damage, a rate that is no number and a date cut down to the year, while the
    // other elements are absent.
    QVERIFY(doc.setContent(QStringLiteral(
        "<resocontoIvaChASaldoParam><percentualeAliquota1>abc</percentualeAliquota1>"
        "<periodo><DatiSelezionaPeriodo><csPeriodo_DataInizio>2026</csPeriodo_DataInizio>"
        "</DatiSelezionaPeriodo></periodo></resocontoIvaChASaldoParam>")));
    ResocontoIvaChASaldoParam letto;
    letto.percentualeAliquota2 = 2.5;
    letto.FromXml(doc.documentElement());
    // Text that is no number reads as 0, unlike an absent element, which changes nothing.
    QCOMPARE(letto.percentualeAliquota1, 0.0);
    // A missing element leaves the field as it was.
    QCOMPARE(letto.percentualeAliquota2, 2.5);
    // A damaged period prints and queries nothing wrong: the report builds.
    ResocontoIvaChASaldo2011 r(nullptr);
    // The report has no engine either, so the build must cope with the short date and without
    // books, and print zeros.
    r.parametriReport = letto;
    Stampa s(r);
    QCOMPARE(s.valori.valore("TVA_200"), QStringLiteral("0.00"));
}

void ResocontoIvaChASaldo2011Test::favouriteCreatedOnOkOnly()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    DialoghiFinti dialoghi;
    // Codes with a zero rate: the scan finds 321 and 331 but takes no rate from them, so those two
    // fields stay open in the dialog. No code has 320 or 330, so the other two are disabled.
    b.codice(QStringLiteral("A"), QStringLiteral("321"), QStringLiteral("0"), true);
    b.codice(QStringLiteral("B"), QStringLiteral("331"), QStringLiteral("0"), true);
    auto r = report(b);
    TextDef errore;
    int riga = 0;
    int colonna = 0;
    QVERIFY(r->LeggiPercentualiAliquoteIvaASaldo(b.motore->tabIvaCod, errore, riga, colonna));
    IPreferiti preferiti(b.cartella.get(), r->GetIdReport(), r->GetDescrizioneReport());
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    // Storing a favourite goes through the undo history, which makes the count a measure of writes
    // to the document.
    const int undo = b.cartella->GetStoriaUndo().GetUndoCount();

    // The dialog still writes 6.1 and a period into the record it is given before it answers
    // Cancel, so this run shows whether that record is thrown away.
    dialoghi.ok = false;
    QVERIFY(!r->ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(dialoghi.aperti, 1);
    QVERIFY(!preferiti.EsistePreferito(id));
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), undo);
    // Cancel keeps the record as loaded, not as the dialog changed it.
    QCOMPARE(r->parametriReport.percentualeAliquota1, 0.0);
    QVERIFY(!r->parametriReport.periodo.periodoSpecificato);

    dialoghi.ok = true;
    // An entry from before, to see that accepting the dialog empties the error list.
    r->listaErrori << QStringLiteral("old");
    QVERIFY(r->ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(dialoghi.disabilitate, (std::array<bool, 4> { false, false, true, true }));
    // The whole favourite must be one undo step, however many values it holds.
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), undo + 1);
    QVERIFY(r->listaErrori.isEmpty());
    // A second store on the same document, so the values are read from what was written and not
    // from the first object.
    IPreferiti riletto(b.cartella.get(), r->GetIdReport(), r->GetDescrizioneReport());
    ResocontoIvaChASaldoParam salvato;
    QVERIFY(riletto.GetParametriPreferito(id, salvato));
    QCOMPARE(salvato.percentualeAliquota1, 6.1);
    QCOMPARE(salvato.percentualeAliquota1_2010, 0.0);
    QCOMPARE(salvato.periodo.GetDataFine(), QStringLiteral("20260630"));

    // A store that cannot write: the accepted record is used, with nothing
    // said.
    IPreferiti senzaDocumento;
    const int messaggi = b.messaggi.GetListaMessaggi().count();
    // Cleared first, because the record still holds the period accepted above and would pass the
    // next check by itself.
    r->parametriReport = ResocontoIvaChASaldoParam();
    QVERIFY(r->ModificaPreferito(senzaDocumento, id, nullptr));
    QCOMPARE(r->parametriReport.periodo.GetDataFine(), QStringLiteral("20260630"));
    QCOMPARE(b.messaggi.GetListaMessaggi().count(), messaggi);
}

void ResocontoIvaChASaldo2011Test::ratesFromTheCodesAreStored()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    DialoghiFinti dialoghi;
    b.codice(QStringLiteral("A"), QStringLiteral("321"), QStringLiteral("6.1"), true, QString(),
        QStringLiteral("1"));
    // A zero rate beside a real one: the 6.1 of code A is enough to make the codes the source of
    // all the rates.
    b.codice(QStringLiteral("B"), QStringLiteral("330"), QStringLiteral("0"), true);
    auto r = report(b);
    TextDef errore;
    int riga = 0;
    int colonna = 0;
    QVERIFY(r->LeggiPercentualiAliquoteIvaASaldo(b.motore->tabIvaCod, errore, riga, colonna));
    IPreferiti preferiti(b.cartella.get(), r->GetIdReport(), r->GetDescrizioneReport());
    // A favourite with other rates: the codes win.
    ResocontoIvaChASaldoParam vecchio;
    vecchio.percentualeAliquota1 = 3;
    vecchio.percentualeAliquota2 = 4;
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    QVERIFY(preferiti.SetParametriPreferito(id, vecchio));
    QVERIFY(r->ModificaPreferito(preferiti, id, nullptr));
    // The stored 3 gives way to the 6.1 of code A, and the stored 4 to 0, although no code has
    // 331.
    QCOMPARE(dialoghi.mostrate, (std::array<double, 4> { 6.1, 0, 0, 0 }));
    // Once the rates come from the codes no field is open, not even the one for 330 with its zero
    // rate. With zero rates alone, as in favouriteCreatedOnOkOnly, the found ones stay open.
    QCOMPARE(dialoghi.disabilitate, (std::array<bool, 4> { true, true, true, true }));
    ResocontoIvaChASaldoParam salvato;
    // The favourite itself is rewritten, so the old 3 and 4 are gone from the store too.
    QVERIFY(preferiti.GetParametriPreferito(id, salvato));
    QCOMPARE(salvato.percentualeAliquota1, 6.1);
    QCOMPARE(salvato.percentualeAliquota2, 0.0);
}

void ResocontoIvaChASaldo2011Test::effectiveFavourite()
{
    SwissVatBook b;
    QVERIFY(b.valido());
    ResocontoIvaCh2011 r(b.motore);
    IPreferiti preferiti(b.cartella.get(), r.GetIdReport(), r.GetDescrizioneReport());
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    // Without registered dialogs nothing opens and nothing is stored.
    QVERIFY(!r.ModificaParametri(nullptr));
    // This has to come before DialoghiFinti is created below, while no dialog is registered.
    QVERIFY(!r.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(!preferiti.EsistePreferito(id));
    DialoghiFinti dialoghi;
    QVERIFY(r.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(r.periodoReport.GetDataFine(), QStringLiteral("20260331"));
    DatiSelezionaPeriodo salvato;
    QVERIFY(preferiti.GetParametriPreferito(id, salvato));
    QCOMPARE(salvato.GetDataInizio(), QStringLiteral("20260101"));
    // A store that cannot write: the settings are used all the same, with
    // nothing said.
    IPreferiti senzaDocumento;
    const int prima = b.messaggi.GetListaMessaggi().count();
    // Clears the period accepted above, so that the date checked next can only come from the new
    // dialog.
    r.SetPeriodoAll();
    QVERIFY(r.ModificaPreferito(senzaDocumento, id, nullptr));
    QCOMPARE(r.periodoReport.GetDataFine(), QStringLiteral("20260331"));
    QCOMPARE(b.messaggi.GetListaMessaggi().count(), prima);
    QCOMPARE(r.OrientamentoPagina(), 2);
    // A document never saved has no title of its own.
    QVERIFY(r.TitoloReport().isEmpty());
    // Period setters keep the frequency.
    r.periodoReport.intFrequency = 3;
    r.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260430"));
    QCOMPARE(r.periodoReport.intFrequency, 3);
    QVERIFY(r.periodoReport.periodoSpecificato);
    r.SetPeriodoAll();
    // Whole-book periods are marked by empty dates; the end is read from the field itself and the
    // start through its getter.
    QVERIFY(r.periodoReport.GetDataInizio().isEmpty());
    QVERIFY(r.periodoReport.csPeriodo_DataFine.isEmpty());
}

// The test class is declared in a source file, so its moc output has to be included here for the
// slots to be known to Qt.
KIVARA_REGISTER_TEST(ResocontoIvaChASaldo2011Test)
#include "tst_resocontoivachasaldo2011.moc"
