/*
 * Checks how the ContDoppia engine looks up exchange rates and converts amounts with them, against
 * a small file whose three rates are known in advance. A test builds its own fixture and first
 * verifies that the engine exists, so roundings and base data changed in one test do not reach the
 * next. Some tests search the rates table through the engine, others hand a loose row straight to
 * a conversion. The second currency adds an order of calls: its rate must be taken from the table
 * before an amount can be converted.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/cdecimal.h"
#include "tests/support/documentbuilder.h"

#include <QTest>

#include <memory>

namespace {

// Fields of a rate row.
constexpr int Divisa = 1010;
// The currency the rate is quoted against. The dated EUR row of the fixture leaves it empty and so
// counts against the base currency.
constexpr int Riferimento = 1018;
// May be negative, which turns the ratio round: with rate 1 and multiplier -3, 10 in base currency
// become 30 in the currency.
constexpr int Molt = 1013;
constexpr int Cambio = 1014;
constexpr int Apertura = 1015;
// Written as yyyymmdd. A row without it holds the current rate.
constexpr int Data = 1019;

// Builds a rate row that belongs to no table, so a conversion can be tested without a lookup.
// Fields not given are set to an empty text.
TipoRiga cambio(
    const QString& tasso, const QString& molt = QString(), const QString& apertura = QString())
{
    TipoRiga r;
    r.CampoDatiSet(Cambio, tasso);
    r.CampoDatiSet(Molt, molt);
    r.CampoDatiSet(Apertura, apertura);
    return r;
}

// A multi-currency file in CHF with rates of EUR (current against CHF, and
// from 2024-01-01 against the base currency) and of USD against EUR.
struct FileInDivise
{
    // On failure the constructor leaves motore null instead of reporting it, so a test must verify
    // motore before using the fixture.
    FileInDivise()
    {
        OpzioniCreaCartella o;
        // The 120 is what sets this file apart from the one without currencies in the last test,
        // which has 100 in that place.
        o.tipo = CartellaAppDes(100, 120, 100);
        o.lingua = QLocale::c();
        o.decimaliImporto = 2;
        o.decimaliDivisa = 2;
        cartella = DocumentBuilder(o).programEngine().build();
        // Stays null when the build fails or when the document's engine is of another type.
        motore = cartella ? qobject_cast<ContDoppia*>(cartella->GetKivAction()) : nullptr;
        if (!motore)
            return;
        motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
        RigaList* righe = motore->tabCambi->GetRigheMap(KDTabDati::ListaBase);
        // Emptying the list first makes the lookups depend on the three rows below alone.
        righe->EveryDelete();
        const QList<QList<QPair<int, QString>>> definizione {
            { { Divisa, "EUR" }, { Riferimento, "CHF" }, { Cambio, "0.9" }, { Apertura, "0.8" } },
            { { Divisa, "USD" }, { Riferimento, "EUR" }, { Cambio, "1.1" } },
            { { Divisa, "EUR" }, { Data, "20240101" }, { Cambio, "0.95" } },
        };
        for (const auto& campi : definizione) {
            // A fresh row for each definition: the third one names no reference currency and would
            // otherwise inherit EUR from the second.
            TipoRiga r;
            for (const auto& c : campi)
                r.CampoDatiSet(c.first, c.second);
            righe->AddRiga(r, true);
        }
    }

    // Owns the document. The engine below is only borrowed from it and must not be used after the
    // fixture is gone.
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = nullptr;
};

} // namespace

class ContDoppiaExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void ratesOfTheFile_data();
    void ratesOfTheFile();
    void conversionsUseTheFileRoundings();
    void openingRateReplacesTheRate();
    void rateFromTwoAmounts();
    void secondCurrency_data();
    void secondCurrency();
    void secondCurrencyNeedsItsRateFirst();
};

// An empty date asks for the current rate, any other date for the rate valid on that day.
void ContDoppiaExchangeTest::ratesOfTheFile_data()
{
    QTest::addColumn<QString>("divisa");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("trovato");
    QTest::addColumn<QString>("tasso");
    QTest::newRow("current") << "EUR" << QString() << true << "0.9";
    // USD is quoted against EUR only, so the rate to CHF is chained: 1.1 x 0.9 = 0.99.
    QTest::newRow("through EUR") << "USD" << QString() << true << "0.99";
    // The table has no CHF row; the engine must answer for the base currency itself, with rate 1.
    QTest::newRow("base currency") << "CHF" << QString() << true << "1";
    QTest::newRow("unknown") << "GBP" << QString() << false << "";
    QTest::newRow("at a later date") << "EUR"
                                     << "20240601" << true << "0.95";
    // The dated rate starts on 2024-01-01, so one day earlier the search falls back to the undated
    // 0.9.
    QTest::newRow("before the dated rate") << "EUR"
                                           << "20231231" << true << "0.9";
}

void ContDoppiaExchangeTest::ratesOfTheFile()
{
    QFETCH(QString, divisa);
    QFETCH(QString, data);
    QFETCH(bool, trovato);
    QFETCH(QString, tasso);
    FileInDivise f;
    QVERIFY(f.motore);
    TipoRiga r;
    const bool esito = data.isEmpty() ? f.motore->Cambio_TrovaRiga(divisa, r)
                                      : f.motore->Cambio_Storico_TrovaRiga(divisa, data, r);
    QCOMPARE(esito, trovato);
    // Without a match the content of the row is left unchecked, which is why the unknown currency
    // gives no rate.
    if (trovato) {
        QCOMPARE(r.CampoDatiGetString(Divisa), divisa);
        // Compared as numbers, so trailing zeros in the stored text do not matter.
        QCOMPARE(CDecimal(r.CampoDatiGetString(Cambio)), CDecimal(tasso));
    }
}

void ContDoppiaExchangeTest::conversionsUseTheFileRoundings()
{
    FileInDivise f;
    QVERIFY(f.motore);
    ContDoppia& m = *f.motore;
    // Three decimals here against two for the base currency, so a result shows which of the two
    // roundings was applied.
    m.datiBaseConta.ArrotondaDivisa = CArrotonda(3, CArrotonda::ARROT_HALF_UP);
    QString r;
    // The rate counts units of currency for one unit of base: 10 / 3 = 3.333, rounded to 3.33.
    TipoRiga terzo = cambio(QStringLiteral("3"));
    // Into base: the document's two decimals.
    QVERIFY(m.Cambio_CambiaInDivisaBase(terzo, QStringLiteral("10"), r));
    QCOMPARE(r, QStringLiteral("3.33"));
    // An empty rate cannot be divided by: the call must fail and also clear r, which still holds
    // 3.33.
    TipoRiga zero = cambio(QString());
    QVERIFY(!m.Cambio_CambiaInDivisaBase(zero, QStringLiteral("10"), r));
    QVERIFY(r.isEmpty());
    // Into the currency: the currency's three decimals; a zero rate never fails.
    TipoRiga unTerzo = cambio(QStringLiteral("1"), QStringLiteral("-3"));
    QVERIFY(m.Cambio_CambiaInDivisa(unTerzo, r, QStringLiteral("10")));
    QCOMPARE(r, QStringLiteral("30.000"));
    QVERIFY(m.Cambio_CambiaInDivisa(zero, r, QStringLiteral("10")));
    QVERIFY(r.isEmpty());
    // An amount in currency becomes a base amount only when the decimals differ.
    QVERIFY(m.Cambio_ArrotondaInDivisaBase(QStringLiteral("1.2345"), r));
    QCOMPARE(r, QStringLiteral("1.23"));
    // With two decimals on both sides the amount is passed on as it is, even with more decimals
    // than either allows.
    m.datiBaseConta.ArrotondaDivisa = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    QVERIFY(m.Cambio_ArrotondaInDivisaBase(QStringLiteral("1.2345"), r));
    QCOMPARE(r, QStringLiteral("1.2345"));
}

void ContDoppiaExchangeTest::openingRateReplacesTheRate()
{
    FileInDivise f;
    QVERIFY(f.motore);
    // The two rates give different results, 150 / 1.5 = 100 against 150 / 1.2 = 125, so the
    // expected 100.00 proves that the opening rate was used.
    TipoRiga r = cambio(QStringLiteral("1.2"), QString(), QStringLiteral("1.5"));
    QString base;
    QVERIFY(f.motore->Cambio_CambiaInDivisaBaseAper(r, QStringLiteral("150"), base));
    QCOMPARE(base, QStringLiteral("100.00"));
    // The conversion changes the row it is given: the opening rate now stands in the rate field. A
    // caller that still needs the current rate must keep a copy.
    QCOMPARE(r.CampoDatiGetString(Cambio), QStringLiteral("1.5"));
    // A row without an opening rate cannot convert at it.
    TipoRiga senza = cambio(QStringLiteral("1.2"));
    QVERIFY(!f.motore->Cambio_CambiaInDivisaBaseAper(senza, QStringLiteral("150"), base));
}

void ContDoppiaExchangeTest::rateFromTwoAmounts()
{
    FileInDivise f;
    QVERIFY(f.motore);
    QString tasso;
    // The amount in currency comes first, the base amount second: 120 / 100 = 1.2.
    QVERIFY(f.motore->Cambio_TrovaIlCambio(
        QString(), tasso, QStringLiteral("120"), QStringLiteral("100")));
    QCOMPARE(CDecimal(tasso), CDecimal(QStringLiteral("1.2")));
    QVERIFY(
        f.motore->Cambio_TrovaIlCambio(QString(), tasso, QStringLiteral("1"), QStringLiteral("3")));
    // 1 / 3 has no exact decimal form; the rate is cut to twelve digits after the point, counted
    // here on the text.
    QCOMPARE(tasso.section(QLatin1Char('.'), 1).size(), 12);
    // A missing amount gives no rate, and the one left from the previous call must be cleared.
    QVERIFY(!f.motore->Cambio_TrovaIlCambio(QString(), tasso, QString(), QStringLiteral("100")));
    QVERIFY(tasso.isEmpty());
}

void ContDoppiaExchangeTest::secondCurrency_data()
{
    QTest::addColumn<QString>("divisaBase");
    QTest::addColumn<QString>("divisa2");
    QTest::addColumn<QString>("cambio2");
    QTest::addColumn<QString>("divisa");
    QTest::addColumn<QString>("importoDivisa");
    QTest::addColumn<QString>("importoBase");
    QTest::addColumn<QString>("atteso");
    // The base amount is multiplied by the rate: 100 x 0.9 = 90.00.
    QTest::newRow("converted at the rate") << "CHF"
                                           << "EUR"
                                           << "0.9"
                                           << "CHF"
                                           << "100"
                                           << "100"
                                           << "90.00";
    // The amount is already in EUR, so it is only rounded, 55.555 to 55.56. Converting the base
    // amount would give 45.00 instead.
    QTest::newRow("account in the second currency") << "CHF"
                                                    << "EUR"
                                                    << "0.9"
                                                    << "EUR"
                                                    << "55.555"
                                                    << "50"
                                                    << "55.56";
    // Here the base amount is the answer and no rate is needed: 72 is taken, not the 80 in USD.
    QTest::newRow("second currency is the base") << "CHF"
                                                 << "CHF"
                                                 << ""
                                                 << "USD"
                                                 << "80"
                                                 << "72"
                                                 << "72.00";
    QTest::newRow("no second currency") << "CHF"
                                        << ""
                                        << "1"
                                        << "CHF"
                                        << "100"
                                        << "100"
                                        << "";
    // The base amount alone is not enough: an empty amount in currency gives an empty result, not
    // 90.00.
    QTest::newRow("no amount in currency") << "CHF"
                                           << "EUR"
                                           << "0.9"
                                           << "CHF"
                                           << ""
                                           << "100"
                                           << "";
    // GBP has no row in the table, so both the rate and the result stay empty, yet the conversion
    // still reports success.
    QTest::newRow("second currency without rate") << "CHF"
                                                  << "GBP"
                                                  << ""
                                                  << "CHF"
                                                  << "100"
                                                  << "100"
                                                  << "";
}

void ContDoppiaExchangeTest::secondCurrency()
{
    QFETCH(QString, divisaBase);
    QFETCH(QString, divisa2);
    QFETCH(QString, cambio2);
    QFETCH(QString, divisa);
    QFETCH(QString, importoDivisa);
    QFETCH(QString, importoBase);
    QFETCH(QString, atteso);
    FileInDivise f;
    QVERIFY(f.motore);
    ContDoppia& m = *f.motore;
    m.datiBaseConta.DivisaBase = divisaBase;
    m.datiBaseConta.Divisa2 = divisa2;
    m.datiBaseConta.ArrotondaDivisa2 = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    // A leftover value that no case expects, so a rate that was not replaced shows up in the
    // comparison below.
    m.datiBaseConta.Divisa2_Cambio = QStringLiteral("7");
    // Takes the rate and sets the flag that the conversion requires. The flag is set even when no
    // rate was found.
    m.Cambi_MettiCambioDivisa2();
    QVERIFY(m.cambioDivisa2Pronto);
    // The rate is taken afresh from the table each time.
    QCOMPARE(m.datiBaseConta.Divisa2_Cambio, cambio2);
    // Filled beforehand, so the cases that expect an empty result prove that it is cleared and not
    // merely left alone.
    QString risultato = QStringLiteral("old");
    QVERIFY(m.Cambio_CambiaInDivisa2(divisa, importoDivisa, importoBase, risultato));
    QCOMPARE(risultato, atteso);
}

void ContDoppiaExchangeTest::secondCurrencyNeedsItsRateFirst()
{
    FileInDivise f;
    QVERIFY(f.motore);
    ContDoppia& m = *f.motore;
    m.datiBaseConta.Divisa2 = QStringLiteral("EUR");
    QString risultato = QStringLiteral("old");
    // The account is already in the second currency and would need no rate, but the call is
    // refused all the same until the rate has been taken.
    QVERIFY(!m.Cambio_CambiaInDivisa2(
        QStringLiteral("EUR"), QStringLiteral("1"), QStringLiteral("1"), risultato));
    QVERIFY(risultato.isEmpty());

    // A file without currencies takes no rate.
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 100, 100);
    const auto semplice = DocumentBuilder(o).programEngine().build();
    QVERIFY(semplice);
    auto* ms = qobject_cast<ContDoppia*>(semplice->GetKivAction());
    QVERIFY(ms);
    ms->datiBaseConta.Divisa2 = QStringLiteral("EUR");
    ms->Cambi_MettiCambioDivisa2();
    QVERIFY(!ms->cambioDivisa2Pronto);
}

KIVARA_REGISTER_TEST(ContDoppiaExchangeTest)
#include "tst_contdoppia_cambi.moc"
