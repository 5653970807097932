/*
 * Exercises the exchange-rate functions of StoricoCambi, from converting one amount up to sorting
 * the table of a document. Small helpers build rate rows in memory, so no document is read from
 * disk; where a rates table is needed, a test adds a KDTabDati numbered 105 to a document on the
 * stack or lets the document create it. Conversion and look-up take their cases from the matching
 * _data functions. The sign of a multiplier carries the direction of a rate: positive or blank
 * means dividing by the rate to reach the base currency, negative means multiplying.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/datibaseconta.h"
#include "system/carrotonda.h"

#include <QTest>

namespace {

// A rate row: currency, reference, rate, multiplier, date.
TipoRiga riga(const QString& divisa, const QString& rif, const QString& cambio,
    const QString& molt = QString(), const QString& data = QString())
{
    // A blank multiplier counts as 1 when converting, and a blank date marks the current rate, so
    // the two default arguments give a plain current rate.
    TipoRiga r;
    r.CampoDatiSet(1010, divisa);
    r.CampoDatiSet(1018, rif);
    r.CampoDatiSet(1014, cambio);
    r.CampoDatiSet(1013, molt);
    r.CampoDatiSet(1019, data);
    return r;
}

// Feeds the functions that take a bare RigaList, which need no document around the rows.
RigaList lista(const QList<TipoRiga>& righe)
{
    RigaList out;
    for (const TipoRiga& r : righe)
        out.AddRiga(r, true);
    return out;
}

// Pins the language to English. Tests that need a StoricoCambi as the document's action build
// their own options with 200 in the middle instead.
OpzioniCreaCartella opzioni()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 120, 100));
    o.lingua = QLocale(QLocale::English);
    return o;
}

// Joins currency, reference, rate and multiplier with bars, so that one comparison covers four
// fields and a failure prints them together. A row with all four blank reads "|||". The date is
// not included, so the look-up cases tell dated rows apart by their rates.
QString descrivi(const TipoRiga& r)
{
    return QStringList { r.CampoDatiGetString(1010), r.CampoDatiGetString(1018),
        r.CampoDatiGetString(1014), r.CampoDatiGetString(1013) }
        .join(QLatin1Char('|'));
}

} // namespace

// The class has no fields, so nothing is handed from one slot to the next. Qt Test calls a slot
// ending in _data first and then runs the slot of the same name once per row.
class StoricoCambiTest : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void rateFromTwoAmounts();
    void lookup_data();
    void lookup();
    void indirectRate();
    void withoutRatesTable();
    void rowChecks();
    void newDocumentHasItsTable();
    void sortingIsOneUndoStep();
    void currencyChoices();
    void dateChoices();
    void rowErrorsArePosted();
};

void StoricoCambiTest::conversion_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("molt");
    QTest::addColumn<QString>("importo");
    QTest::addColumn<bool>("riuscita");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("ritorno");
    // Rounding to 2 decimals; "ritorno" converts "base" back into the currency.
    QTest::newRow("1.2, no multiplier") << "1.2"
                                        << ""
                                        << "120" << true << "100.00"
                                        << "120.00";
    QTest::newRow("multiplier 0 counts as 1") << "1.2"
                                              << "0"
                                              << "120" << true << "100.00"
                                              << "120.00";
    // A negative multiplier turns the rate round: 120 * 1.2 = 144.00 into the base currency, and
    // 144 / 1.2 = 120.00 on the way back.
    QTest::newRow("multiplier -1") << "1.2"
                                   << "-1"
                                   << "120" << true << "144.00"
                                   << "120.00";
    // 1200 / 1.2 = 1000, times 100 = 100000.00. The way back multiplies by 1.2 and divides by 100.
    QTest::newRow("multiplier 100") << "1.2"
                                    << "100"
                                    << "1200" << true << "100000.00"
                                    << "1200.00";
    // An empty amount is not an error: the call succeeds with an empty result, whereas a zero rate
    // makes it fail.
    QTest::newRow("empty amount") << "1.2"
                                  << ""
                                  << "" << true << ""
                                  << "";
    // The failing cases expect an empty base, so the call has to clear the target as well as
    // return false.
    QTest::newRow("zero rate fails") << "0"
                                     << ""
                                     << "120" << false << ""
                                     << "";
    QTest::newRow("empty rate fails") << ""
                                      << "-1"
                                      << "120" << false << ""
                                      << "";
}

// Converts into the base currency and feeds the result to the opposite call. When the first result
// is empty the original amount goes in instead, so the zero-rate case reaches the second call with
// 120 and must still end with an empty text.
void StoricoCambiTest::conversion()
{
    QFETCH(QString, cambio);
    QFETCH(QString, molt);
    QFETCH(QString, importo);
    const CArrotonda due(2, 3);
    TipoRiga r = riga(QStringLiteral("USD"), QStringLiteral("CHF"), cambio, molt);
    // Starting from a filled text shows that the target is overwritten even when the call fails or
    // the amount is empty.
    QString base = QStringLiteral("old");
    QTEST(StoricoCambi::Cambio_CambiaInDivisaBase(due, r, importo, base), "riuscita");
    QTEST(base, "base");
    QString ritorno = QStringLiteral("old");
    // Into the currency never fails; a zero rate gives nothing.
    QVERIFY(StoricoCambi::Cambio_CambiaInDivisa(due, r, ritorno, base.isEmpty() ? importo : base));
    // With an empty amount and a rate of 1.2 neither branch applies; there the success of the
    // second call is the whole check.
    if (!base.isEmpty())
        QTEST(ritorno, "ritorno");
    else if (CDecimal(cambio).IsZero())
        QCOMPARE(ritorno, QString());
}

// The first amount is in the foreign currency, the second in the base currency: 120 / 100 = 1.2.
// With multiplier -1 the quotient is turned, 144 / 100 = 1.44, the rate that 100 is multiplied by
// to reach 144.
void StoricoCambiTest::rateFromTwoAmounts()
{
    const CArrotonda due(2, 3);
    QString cambio;
    QVERIFY(StoricoCambi::Cambio_TrovaIlCambio(
        due, QString(), cambio, QStringLiteral("120"), QStringLiteral("100")));
    QCOMPARE(CDecimal(cambio), CDecimal(QStringLiteral("1.2")));
    QVERIFY(StoricoCambi::Cambio_TrovaIlCambio(
        due, QStringLiteral("-1"), cambio, QStringLiteral("100"), QStringLiteral("144")));
    QCOMPARE(CDecimal(cambio), CDecimal(QStringLiteral("1.44")));
    // Without a base amount there is nothing to divide by. The call fails and also wipes the 1.44
    // left by the call before.
    QVERIFY(!StoricoCambi::Cambio_TrovaIlCambio(
        due, QString(), cambio, QStringLiteral("120"), QString()));
    QCOMPARE(cambio, QString());
}

// An empty "data" selects the look-up of the current rate, a filled one the look-up by date.
// "atteso" has the form that descrivi gives.
void StoricoCambiTest::lookup_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("divisa");
    QTest::addColumn<bool>("trovata");
    QTest::addColumn<QString>("atteso");
    // Base currency CHF. Rows: USD against CHF twice (first wins), JPY only
    // as the inverse (CHF quoted in JPY with multiplier 100), GBP without a
    // reference and later against CHF, EUR dated in 2024 and undated.
    QTest::newRow("first of two undated rows") << ""
                                               << "USD" << true << "USD|CHF|0.9|";
    // The stored row is CHF quoted in JPY. The result swaps the two currencies but keeps 160 as it
    // is; the sign of -100 is what makes a conversion use the rate the other way round.
    QTest::newRow("inverse row, multiplier negated") << ""
                                                     << "JPY" << true << "JPY|CHF|160|-100";
    // The GBP row dated 20240101 stands first in the table with 1.2, but the current rate comes
    // from the undated row. Its blank reference stays blank in the result.
    QTest::newRow("no reference wins") << ""
                                       << "GBP" << true << "GBP||1.1|";
    // No row of the table pairs CHF with itself. The look-up supplies the rate 1, as it also does
    // for an empty currency.
    QTest::newRow("base against itself") << ""
                                         << "CHF" << true << "CHF|CHF|1|";
    QTest::newRow("empty currency") << ""
                                    << "" << true << "||1|";
    QTest::newRow("unknown") << ""
                             << "XXX" << false << "|||";
    // The earliest dated EUR row is of 20240401, so the undated row serves for everything before
    // it.
    QTest::newRow("before every date") << "20230101"
                                       << "EUR" << true << "EUR|CHF|1.0|";
    // The rate in force is the one with the latest date not after the requested one: 20240401 has
    // passed, 20240601 is still ahead, which gives 1.2.
    QTest::newRow("between two dates") << "20240415"
                                       << "EUR" << true << "EUR|CHF|1.2|";
    // A rate counts from its own day on. Two rows bear 20240601, with 1.3 and 1.4, and the first
    // in table order is taken.
    QTest::newRow("on a date, first of equal dates") << "20240601"
                                                     << "EUR" << true << "EUR|CHF|1.3|";
    // JPY has just an undated row, so the look-up by date falls back to it and turns it round in
    // the same way.
    QTest::newRow("history of an inverse row") << "20240601"
                                               << "JPY" << true << "JPY|CHF|160|-100";
}

void StoricoCambiTest::lookup()
{
    QFETCH(QString, data);
    QFETCH(QString, divisa);
    OpzioniCreaCartella o = opzioni();
    KivCartella cartella(o);
    auto* cambi = new KDTabDati(&cartella, 105);
    cartella.AddKivDataUnit(cambi);
    RigaList* righe = cambi->GetRigheMap(RigaList::ListaBase);
    for (const TipoRiga& r :
        { riga("USD", "CHF", "0.9"), riga("USD", "CHF", "0.8"), riga("CHF", "JPY", "160", "100"),
            riga("GBP", "CHF", "1.2", "", "20240101"), riga("GBP", "", "1.1"),
            riga("EUR", "CHF", "1.2", "", "20240401"), riga("EUR", "CHF", "1.0"),
            riga("EUR", "CHF", "1.3", "", "20240601"), riga("EUR", "CHF", "1.4", "", "20240601") })
        righe->AddRiga(r, true);
    // The look-ups take the base currency from this object, not from the document. It decides
    // which rows are direct and which are inverse.
    DatiBaseConta base(o);
    base.DivisaBase = QStringLiteral("CHF");
    base.ArrotondaDivisa = CArrotonda(2, 3);

    TipoRiga trovata;
    const bool ok = data.isEmpty()
        ? StoricoCambi::Cambio_TrovaRiga(base, cambi, divisa, trovata)
        : StoricoCambi::Cambio_Storico_TrovaRiga(base, cambi, data, divisa, trovata);
    QTEST(ok, "trovata");
    QTEST(descrivi(trovata), "atteso");
    if (data.isEmpty()) {
        // With an empty date the history gives the current rate.
        TipoRiga storica;
        QCOMPARE(StoricoCambi::Cambio_Storico_TrovaRiga(base, cambi, data, divisa, storica), ok);
        QCOMPARE(descrivi(storica), descrivi(trovata));
    }
}

void StoricoCambiTest::indirectRate()
{
    // 1 CHF = 0.9 EUR = 0.99 USD.
    RigaList righe = lista({ riga("EUR", "CHF", "0.9"), riga("USD", "EUR", "1.1") });
    TipoRiga trovata;
    QVERIFY(StoricoCambi::TrovaRigaCambio_Indiretto(
        righe, QString(), QStringLiteral("CHF"), QStringLiteral("USD"), trovata, CArrotonda(2, 3)));
    // The rates of the two legs are multiplied: 0.9 * 1.1 = 0.99.
    QCOMPARE(descrivi(trovata), QStringLiteral("USD|CHF|0.99|"));
    // Field 1030 names the currency through which the two legs are joined.
    QCOMPARE(trovata.CampoDatiGetString(1030), QStringLiteral("EUR"));
    QString base;
    QVERIFY(StoricoCambi::Cambio_CambiaInDivisaBase(
        CArrotonda(2, 3), trovata, QStringLiteral("99"), base));
    // 99 / 0.99 = 100.00, so the combined row converts like a stored one.
    QCOMPARE(base, QStringLiteral("100.00"));

    // Legs without a reference never serve, and a zero rate gives no rate.
    RigaList senzaRif = lista({ riga("EUR", "", "0.9"), riga("USD", "EUR", "1.1") });
    // A plain look-up accepts a row without reference as a rate against the base currency; the
    // indirect search passes over it and finds no path.
    QVERIFY(!StoricoCambi::TrovaRigaCambio_Indiretto(senzaRif, QString(), QStringLiteral("CHF"),
        QStringLiteral("USD"), trovata, CArrotonda(2, 3)));
    RigaList zero = lista({ riga("EUR", "CHF", "0.9"), riga("EUR", "USD", "0") });
    // The search succeeds although one leg is zero, but the found row has a blank rate and
    // converting with it fails. A true result here does not promise a usable rate.
    QVERIFY(StoricoCambi::TrovaRigaCambio_Indiretto(
        zero, QString(), QStringLiteral("CHF"), QStringLiteral("USD"), trovata, CArrotonda(2, 3)));
    QCOMPARE(trovata.CampoDatiGetString(1014), QString());
    QVERIFY(!StoricoCambi::Cambio_CambiaInDivisaBase(
        CArrotonda(2, 3), trovata, QStringLiteral("99"), base));

    // Both legs with multipliers: the larger one, 12 decimals.
    RigaList molt = lista({ riga("JPY", "CHF", "160", "100"), riga("USD", "JPY", "1.5", "1") });
    QVERIFY(StoricoCambi::TrovaRigaCambio_Indiretto(
        molt, QString(), QStringLiteral("CHF"), QStringLiteral("USD"), trovata, CArrotonda(2, 3)));
    // 160 per 100 times 1.5 per 1 makes 2.4, expressed as 240 with multiplier 100. Comparing as
    // CDecimal ignores how many decimals the text carries.
    QCOMPARE(CDecimal(trovata.CampoDatiGetString(1013)), CDecimal(QStringLiteral("100")));
    QCOMPARE(CDecimal(trovata.CampoDatiGetString(1014)), CDecimal(QStringLiteral("240")));
}

// With no table the second currency of the accounting data stands in for one, provided
// ConMultidivisa is set. Asking for "eur" gives EUR against CHF at 0.95, so the match ignores case
// and the result has the stored spelling. USD is neither currency and is not found.
void StoricoCambiTest::withoutRatesTable()
{
    OpzioniCreaCartella o = opzioni();
    DatiBaseConta base(o);
    base.DivisaBase = QStringLiteral("CHF");
    base.Divisa2 = QStringLiteral("EUR");
    base.Divisa2_Cambio = QStringLiteral("0.95");
    TipoRiga trovata;
    QVERIFY(!StoricoCambi::Cambio_TrovaRiga(base, nullptr, QStringLiteral("eur"), trovata));
    base.ConMultidivisa = true;
    QVERIFY(StoricoCambi::Cambio_TrovaRiga(base, nullptr, QStringLiteral("eur"), trovata));
    QCOMPARE(descrivi(trovata), QStringLiteral("EUR|CHF|0.95|"));
    QCOMPARE(trovata.CampoDatiGetString(1020), QStringLiteral("1"));
    QVERIFY(!StoricoCambi::Cambio_TrovaRiga(base, nullptr, QStringLiteral("USD"), trovata));
}

// A row is judged against the rest of its table. Row 0 is in order (0). Rows 1 and 4 repeat USD on
// 20240101 (1). Row 2 has multiplier 10 where the undated USD row has 1 (2). Row 3 has a date but
// no undated GBP row beside it (2).
void StoricoCambiTest::rowChecks()
{
    OpzioniCreaCartella o = opzioni();
    KivCartella cartella(o);
    auto* cambi = new KDTabDati(&cartella, 105);
    cartella.AddKivDataUnit(cambi);
    RigaList* righe = cambi->GetRigheMap(RigaList::ListaBase);
    for (const TipoRiga& r : { riga("USD", "", "0.9", "1"), riga("USD", "", "0.8", "1", "20240101"),
             riga("USD", "", "0.7", "10", "20240201"), riga("GBP", "", "1.1", "", "20240101"),
             riga("USD", "", "0.8", "1", "20240101") })
        righe->AddRiga(r, true);
    const int attesi[] = { 0, 1, 2, 2, 1 };
    for (int i = 0; i < righe->count(); ++i) {
        TipoCambiConta esito;
        StoricoCambi::TipoCambi_RiempiTipoCambi(cambi, i, *righe->at(i), esito);
        QCOMPARE(esito.nrRiga, i);
        QCOMPARE(esito.tipoErrore, attesi[i]);
    }
    // Rows 2 and 3 share the value 2, so the flags are what tells a differing multiplier from a
    // missing undated rate.
    TipoCambiConta esito;
    StoricoCambi::TipoCambi_RiempiTipoCambi(cambi, 3, *righe->at(3), esito);
    QVERIFY(esito.errCambioAperturaNonTrovato);
    StoricoCambi::TipoCambi_RiempiTipoCambi(cambi, 2, *righe->at(2), esito);
    QVERIFY(esito.errCambioStoricoConMoltDiverso);
    QVERIFY(!esito.wrnCambioDoppio);
}

void StoricoCambiTest::newDocumentHasItsTable()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 200, 100));
    o.lingua = QLocale(QLocale::English);
    KivCartella cartella(o);
    auto* storico = new StoricoCambi(&cartella, o);
    // The action is set before CreateAllDataUnits, which then creates table 105; nothing here adds
    // it by hand.
    cartella.SetKivAction(storico);
    QVERIFY(cartella.CreateAllDataUnits(o));
    KDTabDati* cambi = cartella.GetTabDati(105);
    QVERIFY(cambi);
    // A new table starts with one row. A test that adds rows to such a document has to reckon with
    // it, as sortingIsOneUndoStep does.
    QCOMPARE(cambi->GetRigheMap(RigaList::ListaBase)->count(), 1);
    QVERIFY(storico->VerifyLettoTuttoDaFile());

    QString valore = QStringLiteral("  USD ");
    // Cleaning depends on the column: the currency in 1010 loses its surrounding blanks, while
    // 1011 stays exactly as typed.
    storico->ChangeNotifyTestValore_Pulisci(
        TabDatiPosition(105, 1, 0, 1010, TabDatiPosition::SourceNone), valore);
    QCOMPARE(valore, QStringLiteral("USD"));
    valore = QStringLiteral(" x ");
    storico->ChangeNotifyTestValore_Pulisci(
        TabDatiPosition(105, 1, 0, 1011, TabDatiPosition::SourceNone), valore);
    QCOMPARE(valore, QStringLiteral(" x "));
}

// Each sort has to be recorded as one step, so two undos after two sorts must restore the starting
// order.
void StoricoCambiTest::sortingIsOneUndoStep()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 200, 100));
    o.lingua = QLocale(QLocale::English);
    KivCartella cartella(o);
    auto* storico = new StoricoCambi(&cartella, o);
    cartella.SetKivAction(storico);
    QVERIFY(cartella.CreateAllDataUnits(o));
    cartella.GetStoriaUndo().SetNrMaxUndo(20);
    RigaList* righe = cartella.GetTabDati(105)->GetRigheMap(RigaList::ListaBase);
    for (const TipoRiga& r : { riga("USD", "", "0.9", "", "20240201"), riga("EUR", "", "1.0"),
             riga("USD", "", "0.8"), riga("EUR", "", "1.1", "", "20240201") })
        righe->AddRiga(r, true);
    // Reads the rows through the pointer at every call, so it shows the order at that moment. An
    // entry is the currency followed by its date, as in EUR20240201.
    const auto ordine = [righe]() {
        QStringList out;
        for (int i = 0; i < righe->count(); ++i)
            out << righe->at(i)->CampoDatiGetString(1010) + righe->at(i)->CampoDatiGetString(1019);
        return out;
    };
    const QStringList prima = ordine();
    storico->OrdinaPerData();
    // The empty row keeps its place among the undated rows.
    QCOMPARE(ordine(), QStringList({ "", "EUR", "USD", "EUR20240201", "USD20240201" }));
    // Within a currency the date decides, with the undated row first.
    storico->OrdinaPerDivisa();
    QCOMPARE(ordine(), QStringList({ "", "EUR", "EUR20240201", "USD", "USD20240201" }));
    QVERIFY(cartella.GetStoriaUndo().UndoOperazione());
    QVERIFY(cartella.GetStoriaUndo().UndoOperazione());
    QCOMPARE(ordine(), prima);
}

// The choices come out sorted after an empty one, and USD, which stands in two rows, appears once.
void StoricoCambiTest::currencyChoices()
{
    RigaList primo
        = lista({ riga("USD", "", "0.9"), riga("EUR", "", "1.0"), riga("USD", "", "0.8") });
    ListaContCampo scelte;
    QVERIFY(StoricoCambi::GetListaSigleDivise(primo, scelte));
    QStringList valori;
    ContCampo voce;
    for (int i = 0; i < scelte.count(); ++i) {
        scelte.GetContCampoAtIndex(i, voce);
        valori << voce.CampoDatiGetString(1);
    }
    QCOMPARE(valori, QStringList({ "", "EUR", "USD" }));

    // A second table adds only what is new; a reference alone is no choice.
    RigaList secondo
        = lista({ riga("GBP", "CHF", "1.1"), riga("USD", "CHF", "0.9"), riga("JPY", "", "160") });
    // The list goes in still filled. GBP and JPY land in their sorted places, USD is not repeated,
    // and CHF, present just as a reference, stays out.
    QVERIFY(StoricoCambi::GetListaSigleDivise(secondo, scelte));
    valori.clear();
    for (int i = 0; i < scelte.count(); ++i) {
        scelte.GetContCampoAtIndex(i, voce);
        valori << voce.CampoDatiGetString(1);
    }
    QCOMPARE(valori, QStringList({ "", "EUR", "GBP", "JPY", "USD" }));
}

// A date on an otherwise empty row yields no choice: 20240101 is ignored in the first list, which
// leaves the entry for the current rates alone.
void StoricoCambiTest::dateChoices()
{
    ListaContCampo scelte;
    RigaList senzaDate = lista({ riga("USD", "", "0.9"), riga("", "", "", "", "20240101") });
    StoricoCambi::CreaListaDate(senzaDate, scelte);
    QCOMPARE(scelte.count(), 1);
    ContCampo voce;
    scelte.GetContCampoAtIndex(0, voce);
    QCOMPARE(voce.CampoDatiGetString(3), QStringLiteral("Most recent exchange rates"));
    QCOMPARE(voce.CampoDatiGetString(1), QString());

    RigaList conDate = lista({ riga("USD", "", "0.9", "", "20230101"), riga("EUR", "", "1.0"),
        riga("EUR", "", "1.1", "", "20240101"), riga("GBP", "", "1.2", "", "20230101") });
    StoricoCambi::CreaListaDate(conDate, scelte);
    QStringList valori;
    for (int i = 0; i < scelte.count(); ++i) {
        scelte.GetContCampoAtIndex(i, voce);
        valori << voce.CampoDatiGetString(1);
    }
    // The newest date comes first after the fixed entry, and 20230101 is listed once though USD
    // and GBP share it. The list still held the entry of the first call, yet that entry is not
    // doubled.
    QCOMPARE(valori, QStringList({ "", "20240101", "20230101" }));
}

void StoricoCambiTest::rowErrorsArePosted()
{
    MsgMgr messaggi;
    // No continuous log: a row's messages could be cleared.
    messaggi.SetMsgDisplay(false);
    messaggi.SetSuonoOn(false);
    MsgMgr* prima = ToolMgr::msgMgr;
    // TipoCambi_VisualizzaErrori is given no message manager. Swapping the global one lets the
    // test read exactly what was posted.
    ToolMgr::msgMgr = &messaggi;
    OpzioniCreaCartella o = opzioni();
    KivCartella cartella(o);
    auto* cambi = new KDTabDati(&cartella, 105);
    cartella.AddKivDataUnit(cambi);
    TipoCambiConta esito;
    // The result is filled by hand for row 4, the same row that the unrelated message below is
    // posted for.
    esito.AzzeraValori(4);
    esito.errCambioAperturaNonTrovato = true;
    esito.errCambioStoricoConMoltDiverso = true;
    esito.wrnCambioDoppio = true;
    // What another check said of the row stays; the two errors are added.
    messaggi.Aggiungi(QStringLiteral("Other check"), cambi, 4, 0);
    QVERIFY(StoricoCambi::TipoCambi_VisualizzaErrori(cambi, esito));
    const QList<TipoMessaggio> lista = messaggi.GetListaMessaggi();
    ToolMgr::msgMgr = prima;
    // One earlier message plus two errors. The duplicate warning is set as well but adds no
    // message here.
    QCOMPARE(lista.size(), 3);
    QCOMPARE(lista.at(0).testo, QStringLiteral("Other check"));
    QCOMPARE(lista.at(1).testo, QStringLiteral("Exchange rate without date not found"));
    QCOMPARE(lista.at(2).testo,
        QStringLiteral("Warning: historical exchange rate with different multiplier"));
}

KIVARA_REGISTER_TEST(StoricoCambiTest)
#include "tst_storicocambi.moc"
