/*
 * Checks double entry in several currencies: current worth and exchange differences of accounts,
 * edits of the rates table, completion of currency fields, and the currency rules for VAT, cost
 * centres, rounding and postings. The tests build new books through the shared fixture, edit cells
 * by field number and read the resulting balances, row error marks and messages. Cell edits drive
 * most postings, while the difference columns are read after one of the recalculation calls. The
 * rate is foreign currency for one franc and starts at 1.25 for the dollar, so francs are the
 * currency amount divided by the rate.
 */
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/cdecimal.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

// Dollars bought at 1.25 for a franc and sold as revenue in francs: the
// asset holds 1000 USD booked at 800 CHF.
void bookDollars(ContDoppia* motore)
{
    // Tests read these accounts by row: 0 is the dollar asset, 1 the revenue, 2 and 3 the accounts
    // for gains and losses. The last two get no posting here and matter once a test names them.
    KDTabDati* conti = motore->tabConti;
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    currencyAccount(conti, 1, QStringLiteral("3000"), QStringLiteral("4"), QStringLiteral("CHF"));
    currencyAccount(conti, 2, QStringLiteral("8000"), QStringLiteral("4"), QStringLiteral("CHF"));
    currencyAccount(conti, 3, QStringLiteral("8100"), QStringLiteral("3"), QStringLiteral("CHF"));
    // The row gives neither a rate nor francs. Both come from the rates table of the books: 1000 /
    // 1.25 = 800.00.
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20260110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1351, QStringLiteral("3000"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("1000"));
}

// Returns the messages themselves and not just their number, because some tests also read the
// value that a message names.
QList<TipoMessaggio> messagesWith(MsgMgr& messaggi, KivCartella* cartella, const QString& helpId)
{
    QList<TipoMessaggio> trovati;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi(cartella))
        if (m.helpId == helpId)
            trovati.append(m);
    return trovati;
}

} // namespace

// Multi-currency double entry: balances at today's rates, the file's own
// rates table, the completion of currency fields and the currency rules of
// VAT and cost centres.
class ContDoppiaCurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void assetWorthMoreTodayShowsAGainOnTheGainAccount();
    void excludedAccountHasNoDifference();
    void missingGainAccountIsReported();
    void currentRateEditsAskForRecalculation();
    void newDatedRateTakesTheCurrentMultiplier();
    void currencyTypedAboveTheCurrentRateTakesNothing();
    void missingCurrencyFieldsAreCompleted_data();
    void missingCurrencyFieldsAreCompleted();
    void rowWithoutAnyCurrencyIsCompletedAtRateOne_data();
    void rowWithoutAnyCurrencyIsCompletedAtRateOne();
    void amountAndRateEditsWithoutCurrency();
    void costCentreInAnotherCurrencyIsAnError();
    void accountInCurrencyCannotTakeTheVat();
    void roundingAndClearingForANewYear();
    void openingDifferenceOnlyFromRounding();
    void currencyPostingHalves();
    void version300ConversionTakesTheCurrentRate();
};

void ContDoppiaCurrencyTest::assetWorthMoreTodayShowsAGainOnTheGainAccount()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The general accounts for differences, used by an account that names none of its own in 1062.
    motore->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("8000");
    motore->datiBaseConta.ContoPerditeDiCambio = QStringLiteral("8100");
    bookDollars(motore);
    KDTabDati* conti = motore->tabConti;
    QCOMPARE(cell(conti, 0, 1025), QStringLiteral("800.00"));
    motore->RicalcolaSemplice();
    // At the opening rate the worth equals the booked 800.00, and a zero difference is left as an
    // empty cell.
    QVERIFY(cell(conti, 0, 1054).isEmpty());
    QVERIFY(!motore->Verifica_CiSonoDifferenzeCambio());

    // A franc now buys one dollar: the 1000 dollars are worth 1000 francs.
    set(motore->tabCambi, 0, 1014, QStringLiteral("1"));
    // The changed rate is enough for the check to answer yes; the difference columns are
    // recalculated after it.
    QVERIFY(motore->Verifica_CiSonoDifferenzeCambio());
    motore->RicalcolaSemplice();
    QCOMPARE(cell(conti, 0, 1053), QStringLiteral("1000.00"));
    // The difference is booked less current worth: 800.00 - 1000.00 = -200.00. For an asset, a
    // negative figure is thus a gain.
    QCOMPARE(cell(conti, 0, 1054), QStringLiteral("-200.00"));
    // Revenue in francs takes no difference; the gain account takes them all.
    QCOMPARE(cell(conti, 1, 1053), cell(conti, 1, 1025));
    QVERIFY(cell(conti, 1, 1054).isEmpty());
    // Credit balances are negative here, so a gain of 200 francs shows as -200.00 on the gain
    // account, while the loss account stays empty.
    QCOMPARE(cell(conti, 2, 1053), QStringLiteral("-200.00"));
    QVERIFY(cell(conti, 3, 1053).isEmpty());
    // The postings themselves do not move.
    QCOMPARE(cell(conti, 0, 1025), QStringLiteral("800.00"));
    const QStringList incremental = snapshot(motore);
    motore->RicalcolaTutto();
    // A full recalculation from the start has to give the same tables as the edits and the simple
    // recalculation did.
    QCOMPARE(snapshot(motore), incremental);
    QCOMPARE(cell(conti, 2, 1053), QStringLiteral("-200.00"));
}

void ContDoppiaCurrencyTest::excludedAccountHasNoDifference()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    bookDollars(motore);
    // Revenue kept in dollars: 10 USD booked at 8 CHF.
    currencyAccount(
        motore->tabConti, 4, QStringLiteral("3100"), QStringLiteral("4"), QStringLiteral("USD"));
    // With no debit account the row posts its credit side alone: 10 / 1.25 = 8.00, which is -8.00
    // on the income account.
    KDTabDati* mov = motore->tabMov;
    set(mov, 1, 1010, QStringLiteral("20260111"));
    set(mov, 1, 1351, QStringLiteral("3100"));
    set(mov, 1, 1370, QStringLiteral("USD"));
    set(mov, 1, 1371, QStringLiteral("10"));
    QCOMPARE(cell(motore->tabConti, 4, 1025), QStringLiteral("-8.00"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("1"));
    // The asset alone answers yes here: 800.00 booked against 1000.00 at the new rate.
    QVERIFY(motore->Verifica_CiSonoDifferenzeCambio());
    set(motore->tabConti, 0, 1062, QStringLiteral("0;0"));
    // The income account takes a difference only when it names the
    // accounts for it.
    QVERIFY(!motore->Verifica_CiSonoDifferenzeCambio());
    motore->RicalcolaSemplice();
    // An excluded account shows its booked balance as its current worth, so the two columns agree
    // and no difference appears.
    QCOMPARE(cell(motore->tabConti, 0, 1053), QStringLiteral("800.00"));
    QVERIFY(cell(motore->tabConti, 0, 1054).isEmpty());
    // This account is in dollars too and would be worth -10.00, but as an income account without
    // its own difference accounts it stays at the booked figure.
    QCOMPARE(cell(motore->tabConti, 4, 1053), QStringLiteral("-8.00"));
    set(motore->tabConti, 4, 1062, QStringLiteral("8100;8000"));
    QVERIFY(motore->Verifica_CiSonoDifferenzeCambio());
    motore->RicalcolaSemplice();
    QCOMPARE(cell(motore->tabConti, 4, 1053), QStringLiteral("-10.00"));
    // Naming the accounts brings it in: -8.00 booked less -10.00 current gives 2.00, a positive
    // difference for income that is now worth more.
    QCOMPARE(cell(motore->tabConti, 4, 1054), QStringLiteral("2.00"));
}

void ContDoppiaCurrencyTest::missingGainAccountIsReported()
{
    // Declared first so that it is destroyed last: the manager holder and the books below go
    // before it.
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // No account with this number is created, which makes the look-up for the gain fail.
    motore->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("8999");
    bookDollars(motore);
    set(motore->tabCambi, 0, 1014, QStringLiteral("1"));
    // The second argument decides about reporting: with false the missing account is passed over
    // in silence, with true it is named.
    motore->RicalcolaSaldoCalc(nullptr, false);
    QVERIFY(messagesWith(messaggi, cartella.get(), QStringLiteral("DoppiaMsg::CTUTILICNONTROVAT"))
                .isEmpty());
    motore->RicalcolaSaldoCalc(nullptr, true);
    const QList<TipoMessaggio> lista
        = messagesWith(messaggi, cartella.get(), QStringLiteral("DoppiaMsg::CTUTILICNONTROVAT"));
    QCOMPARE(lista.size(), 1);
    QCOMPARE(lista.first().valore, QStringLiteral("8999"));
    // The difference stays on the account alone.
    QCOMPARE(cell(motore->tabConti, 0, 1054), QStringLiteral("-200.00"));
    // Account 8000 exists in row 2, but it is not used in place of the missing one.
    QVERIFY(cell(motore->tabConti, 2, 1053).isEmpty());
}

void ContDoppiaCurrencyTest::currentRateEditsAskForRecalculation()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // A reference to the engine's own data, so the flags can be cleared and read without fetching
    // them again.
    DatiBaseConta& dati = motore->datiBaseConta;
    KDTabDati* cambi = motore->tabCambi;
    const auto reset = [&] { dati.DeveRicalcolareTutto = dati.DeveRicalcolareTotali = false; };

    reset();
    set(cambi, 0, 1014, QStringLiteral("1.3"));
    // The current rate changes what balances are worth today and not what is booked, so the totals
    // are enough.
    QVERIFY(dati.DeveRicalcolareTotali);
    QVERIFY(!dati.DeveRicalcolareTutto);
    reset();
    set(cambi, 0, 1013, QStringLiteral("100"));
    QVERIFY(dati.DeveRicalcolareTotali);
    // The multiplier asks for more than the rate does: the full recalculation is requested along
    // with the totals.
    QVERIFY(dati.DeveRicalcolareTutto);
    reset();
    set(cambi, 1, 1019, QStringLiteral("20260301"));
    set(cambi, 1, 1010, QStringLiteral("USD"));
    reset();
    set(cambi, 1, 1015, QStringLiteral("1.1"));
    // An edit of field 1015 on a dated row asks for the totals alone. The flags were cleared just
    // before, because filling in the row may have set them too.
    QVERIFY(dati.DeveRicalcolareTotali);
    QVERIFY(!dati.DeveRicalcolareTutto);
    motore->RicalcolaTutto();
    // The full recalculation settles both requests, so a caller need not clear the flags
    // afterwards.
    QVERIFY(!dati.DeveRicalcolareTutto);
    QVERIFY(!dati.DeveRicalcolareTotali);
}

void ContDoppiaCurrencyTest::newDatedRateTakesTheCurrentMultiplier()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* cambi = motore->tabCambi;
    set(cambi, 0, 1013, QStringLiteral("100"));
    set(cambi, 0, 1011, QStringLiteral("US dollar"));
    set(cambi, 1, 1018, QStringLiteral("CHF"));
    set(cambi, 1, 1019, QStringLiteral("20260301"));
    set(cambi, 1, 1010, QStringLiteral("USD"));
    // The currency was typed last, with the base currency and the date already in place. The row
    // then took the multiplier 100 and the description from the undated row of the same pair.
    QCOMPARE(CDecimal(cell(cambi, 1, 1013)), CDecimal(100));
    QCOMPARE(cell(cambi, 1, 1011), QStringLiteral("US dollar"));
    QCOMPARE(int(cambi->GetTipoErroreRiga(1)), int(TipoRiga::ErroreNessuno));
    // A dated rate with another multiplier than the current one is marked.
    set(cambi, 1, 1014, QStringLiteral("1.2"));
    set(cambi, 1, 1013, QStringLiteral("1"));
    // The current rate still has 100, so the 1 typed here disagrees with it and the row is marked.
    QCOMPARE(int(cambi->GetTipoErroreRiga(1)), int(TipoRiga::ErroreErrore));
    QVERIFY(!messaggi.GetListaMessaggi(cartella.get()).isEmpty());
}

// The first undated row of the pair is the new row itself when it stands
// above the current rate: nothing is taken.
void ContDoppiaCurrencyTest::currencyTypedAboveTheCurrentRateTakesNothing()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* cambi = motore->tabCambi;
    set(cambi, 0, 1013, QStringLiteral("100"));
    set(cambi, 0, 1011, QStringLiteral("US dollar"));
    TipoRiga nuova;
    // Pushes the current rate down to row 1, so that the new row stands above it.
    cambi->RigheInsert(0, nuova, true);
    QCOMPARE(cell(cambi, 1, 1011), QStringLiteral("US dollar"));
    set(cambi, 0, 1018, QStringLiteral("CHF"));
    set(cambi, 0, 1010, QStringLiteral("USD"));
    // The new row has no date either, so it is the first match for the pair and its own empty
    // fields are what the look-up finds.
    QVERIFY(cell(cambi, 0, 1013).isEmpty());
    QVERIFY(cell(cambi, 0, 1011).isEmpty());
}

void ContDoppiaCurrencyTest::missingCurrencyFieldsAreCompleted_data()
{
    // Four inputs as typed, then four results; the expected rate is compared as a number, the
    // other results as text.
    QTest::addColumn<QString>("divisa");
    QTest::addColumn<QString>("importoDivisa");
    QTest::addColumn<QString>("importo");
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("attesoDivisa");
    QTest::addColumn<QString>("attesoCambio");
    QTest::addColumn<QString>("attesoImporto");
    QTest::addColumn<QString>("attesoImportoDivisa");
    // Just the currency and its amount are given: the rate 1.25 is looked up and 1000 / 1.25 =
    // 800.00.
    QTest::newRow("rate from the history") << "USD"
                                           << "1000" << QString() << QString() << "USD"
                                           << "1.25"
                                           << "800.00"
                                           << "1000";
    // A typed rate wins over the table: 1000 / 1.6 = 625.00, not 800.00.
    QTest::newRow("typed rate stays") << "USD"
                                      << "1000" << QString() << "1.6"
                                      << "USD"
                                      << "1.6"
                                      << "625.00"
                                      << "1000";
    // When both amounts are given, the rate follows from them, 1000 / 500.00 = 2, and neither
    // amount is changed.
    QTest::newRow("rate from both amounts") << "USD"
                                            << "1000"
                                            << "500.00" << QString() << "USD"
                                            << "2.000000000000"
                                            << "500.00"
                                            << "1000";
    // In the base currency the rate is 1 and the franc amount is copied into the currency amount.
    QTest::newRow("base currency") << "CHF" << QString() << "40.00" << QString() << "CHF"
                                   << "1"
                                   << "40.00"
                                   << "40.00";
    // No rate row exists for this currency, so the typed 1.5 is cleared and no franc amount is
    // worked out; the currency and its amount stay.
    QTest::newRow("unknown currency") << "GBP"
                                      << "10" << QString() << "1.5"
                                      << "GBP" << QString() << QString() << "10";
    // No currency is typed, so it is taken from account 1000, which is kept in dollars: 100 / 1.25
    // = 80.00.
    QTest::newRow("currency of the debit account")
        << QString() << "100" << QString() << QString() << "USD"
        << "1.25"
        << "80.00"
        << "100";
}

void ContDoppiaCurrencyTest::missingCurrencyFieldsAreCompleted()
{
    QFETCH(QString, divisa);
    QFETCH(QString, importoDivisa);
    QFETCH(QString, importo);
    QFETCH(QString, cambio);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    currencyAccount(
        motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    // The row stands outside any table, which leaves the completion to the explicit call below.
    TipoRiga riga;
    riga.CampoDatiSet(1010, QStringLiteral("20260110"));
    riga.CampoDatiSet(1350, QStringLiteral("1000"));
    riga.CampoDatiSet(1370, divisa);
    riga.CampoDatiSet(1371, importoDivisa);
    riga.CampoDatiSet(1352, importo);
    riga.CampoDatiSet(1372, cambio);
    // The first argument says which table the row belongs to: 103 is the transactions table, where
    // the currency fields are completed.
    motore->CompletaRiga(103, riga);
    QTEST(riga.CampoDatiGetString(1370), "attesoDivisa");
    QFETCH(QString, attesoCambio);
    // Compared as numbers, because the count of decimals written for a rate may differ: 2 and
    // 2.000000000000 are the same. The next check tells an empty rate from a written zero.
    QCOMPARE(CDecimal(riga.CampoDatiGetString(1372)), CDecimal(attesoCambio));
    QCOMPARE(riga.CampoDatiGetString(1372).isEmpty(), attesoCambio.isEmpty());
    QTEST(riga.CampoDatiGetString(1352), "attesoImporto");
    QTEST(riga.CampoDatiGetString(1371), "attesoImportoDivisa");
    // Other tables are left as they are.
    TipoRiga conto = riga;
    motore->CompletaRiga(100, conto);
    // Table 100 holds the accounts. The copy has to come back with the same content, although its
    // currency fields are filled.
    QCOMPARE(conto.contDati.ContentIsSame(riga.contDati), true);
}

void ContDoppiaCurrencyTest::rowWithoutAnyCurrencyIsCompletedAtRateOne_data()
{
    QTest::addColumn<QString>("importo");
    QTest::addColumn<QString>("attesoCambio");
    QTest::addColumn<QString>("attesoImporto");
    // At rate 1 the missing franc amount equals the currency amount: 100 / 1 = 100.00.
    QTest::newRow("amount from the currency amount") << QString() << "1"
                                                     << "100.00";
    // Both amounts are there, so the rate is worked out from them: 100 / 80.00 = 1.25, not the 1
    // of the row that was found.
    QTest::newRow("rate from both amounts") << "80.00"
                                            << "1.25"
                                            << "80.00";
}

// No currency typed and no account found: the empty currency finds the
// rate-1 row.
void ContDoppiaCurrencyTest::rowWithoutAnyCurrencyIsCompletedAtRateOne()
{
    QFETCH(QString, importo);
    QFETCH(QString, attesoCambio);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Neither a currency nor an account is set, so there is nothing from which a currency could be
    // taken.
    TipoRiga riga;
    riga.CampoDatiSet(1010, QStringLiteral("20260110"));
    riga.CampoDatiSet(1371, QStringLiteral("100"));
    riga.CampoDatiSet(1352, importo);
    motore->CompletaRiga(103, riga);
    // The rate and the amount are filled in, but the currency and the multiplier in 1373 stay
    // empty.
    QVERIFY(riga.CampoDatiGetString(1370).isEmpty());
    QVERIFY(riga.CampoDatiGetString(1373).isEmpty());
    QCOMPARE(CDecimal(riga.CampoDatiGetString(1372)), CDecimal(attesoCambio));
    QTEST(riga.CampoDatiGetString(1352), "attesoImporto");
    QCOMPARE(riga.CampoDatiGetString(1371), QStringLiteral("100"));
}

// Without a currency the edited amount or rate is still written back, with
// the multiplier and rate of the currency steps; a negative one is refused
// and named, the row as it was.
void ContDoppiaCurrencyTest::amountAndRateEditsWithoutCurrency()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Tells the macro where the edit took place: table 106, first row, field 1352, changed by a
    // user's edit.
    const TabDatiPosition budget(106, 0, 0, 1352, TabDatiPosition::SourceEdit);
    TipoRiga riga;
    riga.CampoDatiSet(1010, QStringLiteral("20260110"));
    riga.CampoDatiSet(1352, QStringLiteral("50"));
    // Success here means that the amount is written back in the file's form, 50 becoming 50.00.
    QVERIFY(motore->EseguiMacroMov_SuCampoImpDivisaBase(riga, budget, QStringLiteral("50")));
    QCOMPARE(riga.CampoDatiGetString(1352), QStringLiteral("50.00"));
    QVERIFY(riga.CampoDatiGetString(1373).isEmpty());
    const TipoRiga conCinquanta = riga;
    QVERIFY(!motore->EseguiMacroMov_SuCampoImpDivisaBase(riga, budget, QStringLiteral("-50")));
    // A refused edit returns false and leaves no trace, so the row still equals the copy taken
    // before it.
    QVERIFY(riga.contDati.ContentIsSame(conCinquanta.contDati));

    const TabDatiPosition transazione(103, 0, 0, 1372, TabDatiPosition::SourceEdit);
    TipoRiga vuota;
    vuota.CampoDatiSet(1010, QStringLiteral("20260110"));
    vuota.CampoDatiSet(1372, QStringLiteral("1.3"));
    // A rate without any amount is accepted; it is stored and no franc amount is worked out from
    // it.
    QVERIFY(motore->EseguiMacroMov_SuCampoCambio(vuota, transazione, QStringLiteral("1.3")));
    QCOMPARE(CDecimal(vuota.CampoDatiGetString(1372)), CDecimal(QStringLiteral("1.3")));
    QVERIFY(vuota.CampoDatiGetString(1352).isEmpty());
    const TipoRiga conTasso = vuota;
    QVERIFY(!motore->EseguiMacroMov_SuCampoCambio(vuota, transazione, QStringLiteral("-1.3")));
    QVERIFY(vuota.contDati.ContentIsSame(conTasso.contDati));
    const QList<TipoMessaggio> rifiutati
        = messagesWith(messaggi, cartella.get(), QStringLiteral("AppMsg::ERR_INFERIOREMIN"));
    QCOMPARE(rifiutati.size(), 2);
    // One message for each refused edit, in the order of the edits, each naming the value that was
    // refused.
    QCOMPARE(CDecimal(rifiutati.at(0).valore), CDecimal(QStringLiteral("-50")));
    QCOMPARE(CDecimal(rifiutati.at(1).valore), CDecimal(QStringLiteral("-1.3")));

    // A transaction with an amount and no currency is in error: unchanged.
    TipoRiga conImporto;
    conImporto.CampoDatiSet(1352, QStringLiteral("10"));
    const TipoRiga prima = conImporto;
    // The rate 2 is not the problem here: a transaction with 10 francs and no currency fails,
    // although the budget row above was accepted with 50 and none.
    QVERIFY(!motore->EseguiMacroMov_SuCampoCambio(conImporto, transazione, QStringLiteral("2")));
    QVERIFY(conImporto.contDati.ContentIsSame(prima.contDati));
}

void ContDoppiaCurrencyTest::costCentreInAnotherCurrencyIsAnError()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Cost centres are rows of the accounts table whose id starts with a dot. The transaction
    // names them without it: .P2 is typed as P2.
    KDTabDati* conti = motore->tabConti;
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    set(conti, 1, 1011, QStringLiteral(".P1"));
    set(conti, 1, 1050, QStringLiteral("EUR"));
    set(conti, 2, 1011, QStringLiteral(".P2"));
    set(conti, 2, 1050, QStringLiteral("USD"));
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20260110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("100"));
    set(mov, 0, 1020, QStringLiteral("P2"));
    // A cost centre in the row's currency keeps the amount in currency.
    QCOMPARE(int(mov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreNessuno));
    // The cost centre is in dollars like the row, so it receives the 100 dollars and not their
    // worth in francs.
    QCOMPARE(cell(conti, 2, 1060), QStringLiteral("100.00"));
    set(mov, 0, 1020, QStringLiteral("P1"));
    // Moving the row to the cost centre in euros marks it as wrong. The amount is taken off P2 and
    // not put on P1, so both end up empty.
    QCOMPARE(int(mov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreErrore));
    QVERIFY(cell(conti, 1, 1060).isEmpty());
    QVERIFY(cell(conti, 2, 1060).isEmpty());
    QCOMPARE(
        messagesWith(messaggi, cartella.get(), QStringLiteral("ContaMsg::errCC1NonInDivisaReg"))
            .size(),
        1);
}

void ContDoppiaCurrencyTest::accountInCurrencyCannotTakeTheVat()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    // The argument asks the fixture for books with VAT, and the check on tabIvaCod below makes
    // sure that the table of codes is there.
    auto cartella = newCurrencyBooks(true);
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->tabIvaCod);
    KDTabDati* conti = motore->tabConti;
    // The debit account is in dollars while the VAT account and the revenue are in francs; that
    // mix is what the rule forbids.
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    currencyAccount(conti, 1, QStringLiteral("1170"), QStringLiteral("1"), QStringLiteral("CHF"));
    currencyAccount(conti, 2, QStringLiteral("3000"), QStringLiteral("4"), QStringLiteral("CHF"));
    set(motore->tabIvaCod, 0, 1011, QStringLiteral("V8"));
    set(motore->tabIvaCod, 0, 1016, QStringLiteral("8.00"));
    set(motore->tabIvaCod, 0, 1017, QStringLiteral("1170"));
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20260110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1351, QStringLiteral("3000"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("108"));
    set(mov, 0, 1111, QStringLiteral("V8"));
    // The VAT code is typed last, on a complete row, and its fields are still filled in even
    // though the row ends up in error.
    QVERIFY(!cell(mov, 0, 1117).isEmpty());
    QCOMPARE(int(mov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreErrore));
    QCOMPARE(messagesWith(messaggi, cartella.get(),
                 QStringLiteral("DoppiaMsg::errContoDareConIvaNonInDivisaBase"))
                 .size(),
        1);
    // The debit account in dollars is not posted; the rest is.
    QVERIFY(cell(conti, 0, 1026).isEmpty());
    QVERIFY(!cell(conti, 2, 1027).isEmpty());
}

void ContDoppiaCurrencyTest::roundingAndClearingForANewYear()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    bookDollars(motore);
    KDTabDati* conti = motore->tabConti;
    // The dollar account also gets an opening amount of 50 and a value of 900 in 1035, to show
    // below which figures are cleared and which are kept.
    KDTabDati* mov = motore->tabMov;
    set(conti, 0, 1051, QStringLiteral("50"));
    set(conti, 0, 1035, QStringLiteral("900"));
    set(mov, 1, 1010, QStringLiteral("20260112"));
    set(mov, 1, 1350, QStringLiteral("1000"));
    set(mov, 1, 1370, QStringLiteral("USD"));
    set(mov, 1, 1371, QStringLiteral("1"));
    // Amounts stored with more decimals than the file keeps.
    mov->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe.at(1)
        ->CampoDatiSet(1371, QStringLiteral("1.006"));
    // Written straight on the stored row, as for the transaction above, and not through the cell
    // edit that the other values use.
    conti->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe.at(0)
        ->CampoDatiSet(1037, QStringLiteral("3.333"));
    motore->ArrotondaImportiTutti();
    // Rounded to two decimals, 1.006 goes up to 1.01; the account's 3.333 goes down to 3.33.
    QCOMPARE(cell(mov, 1, 1371), QStringLiteral("1.01"));
    QCOMPARE(cell(conti, 0, 1037), QStringLiteral("3.33"));

    motore->AzzeraRegistrazioni();
    // The table is not left without rows: one empty row remains.
    QCOMPARE(mov->GetNrRighe(), 1);
    QVERIFY(cell(mov, 0, 1350).isEmpty());
    // Opening, balance and movement fields are cleared, in francs and in currency. The field
    // number is put in the failure text, since the loop would otherwise not tell which one was
    // still filled.
    for (const int ncd : { 1024, 1025, 1026, 1027, 1037, 1051, 1052, 1060, 1061 })
        QVERIFY2(cell(conti, 0, ncd).isEmpty(), qPrintable(QString::number(ncd)));
    // The set-up of the account survives the clearing: the figure in 1035, its currency and its
    // class.
    QCOMPARE(cell(conti, 0, 1035), QStringLiteral("900.00"));
    QCOMPARE(cell(conti, 0, 1050), QStringLiteral("USD"));
    QCOMPARE(cell(conti, 0, 1013), QStringLiteral("1"));
}

void ContDoppiaCurrencyTest::openingDifferenceOnlyFromRounding()
{
    // The check works on a copy of the books, which needs a document manager to be registered; the
    // last step below shows what happens without one.
    KivCartMgr documenti;
    ScopedManagers gestori;
    gestori.set(&documenti);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // One dollar opens at 0.80 francs, balanced by two openings of 0.40.
    KDTabDati* conti = motore->tabConti;
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    set(conti, 0, 1051, QStringLiteral("1"));
    currencyAccount(conti, 1, QStringLiteral("2000"), QStringLiteral("2"), QStringLiteral("CHF"));
    set(conti, 1, 1051, QStringLiteral("-0.40"));
    currencyAccount(conti, 2, QStringLiteral("2100"), QStringLiteral("2"), QStringLiteral("CHF"));
    set(conti, 2, 1051, QStringLiteral("-0.40"));
    // The openings balance to the cent: 1 / 1.25 = 0.80, less 0.40 and 0.40, gives zero.
    QVERIFY(motore->datiBaseConta.DifferenzaSaldiIniziali.IsZero());
    // Two roundings to compare: to cents, which the openings already fit, and to whole francs,
    // which breaks their balance.
    const CArrotonda centesimi(2, CArrotonda::ARROT_HALF_UP);
    const CArrotonda interi(0, CArrotonda::ARROT_HALF_UP);
    // No amount changes when rounded to cents, so the sum stays zero and nothing is reported.
    QVERIFY(!motore->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(centesimi, centesimi));
    // In whole francs the dollar opens at 1 and each 0.40 at 0.
    QVERIFY(motore->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(interi, centesimi));
    // The file itself is left as it was, and no copy stays open.
    QVERIFY(motore->datiBaseConta.DifferenzaSaldiIniziali.IsZero());
    // Rounding to whole francs would have made this 1, so 0.80 shows that the work was not done on
    // these books.
    QCOMPARE(cell(conti, 0, 1024), QStringLiteral("0.80"));
    QCOMPARE(documenti.GetKivCartellaCount(), 0);
    // The cast names the manager to be taken out, since a bare nullptr would not say which kind is
    // meant.
    gestori.set(static_cast<KivCartMgr*>(nullptr));
    // The same question got a yes above. Without a document manager the answer is no, so a no can
    // also mean that the check could not be made.
    QVERIFY(!motore->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(interi, centesimi));
}

void ContDoppiaCurrencyTest::currencyPostingHalves()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    const auto totali = ContBase::REGISTRA_TOTALI;

    // Table 100 and row 0 mean the dollar account; true adds the amount, and the totals are
    // updated along with it.
    QVERIFY(motore->RegistraMovDivisaPositivo(QStringLiteral("10"), 100, 0, true, totali));
    QCOMPARE(cell(conti, 0, 1060), QStringLiteral("10.00"));
    // Field 1052 is the balance in currency, debit 1060 less credit 1061: 10.00 now, then 10.00 -
    // 4.00 = 6.00 after the credit.
    QCOMPARE(cell(conti, 0, 1052), QStringLiteral("10.00"));
    // The credit half takes an amount already made positive.
    QVERIFY(motore->RegistraMovDivisaNegativo(QStringLiteral("4"), 100, 0, true, totali));
    QCOMPARE(cell(conti, 0, 1061), QStringLiteral("4.00"));
    QCOMPARE(cell(conti, 0, 1052), QStringLiteral("6.00"));
    // The combined form removes by the sign what the halves posted.
    QVERIFY(motore->RegistraMovDivisaPositivoNegativo(QStringLiteral("-4"), 100, 0, false, totali));
    QVERIFY(motore->RegistraMovDivisaPositivoNegativo(QStringLiteral("10"), 100, 0, false, totali));
    // Back at zero the fields are empty, not 0.00.
    QCOMPARE(cell(conti, 0, 1060), QString());
    QCOMPARE(cell(conti, 0, 1061), QString());
    QCOMPARE(cell(conti, 0, 1052), QString());
    // A table that is neither accounts nor categories posts nothing.
    QVERIFY(!motore->RegistraMovDivisaPositivo(QStringLiteral("1"), 103, 0, true, totali));
}

// The multipliers an old file's transactions get come from the current rate
// of their currency, as the rate look-ups find it, not from the first row
// that names the currency.
void ContDoppiaCurrencyTest::version300ConversionTakesTheCurrentRate()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Row 0 becomes a dated rate with multiplier 100 and row 1 the current one with multiplier 1,
    // so the result tells which of them was used.
    KDTabDati* cambi = motore->tabCambi;
    // A dated rate listed before the current one.
    set(cambi, 0, 1019, QStringLiteral("20200101"));
    set(cambi, 0, 1013, QStringLiteral("100"));
    set(cambi, 1, 1010, QStringLiteral("USD"));
    set(cambi, 1, 1018, QStringLiteral("CHF"));
    set(cambi, 1, 1014, QStringLiteral("1.30"));
    set(cambi, 1, 1013, QStringLiteral("1"));
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("100"));
    set(mov, 1, 1370, QStringLiteral("EUR"));
    set(mov, 1, 1371, QStringLiteral("50"));
    // Emptied straight on the stored rows, so that a multiplier found after the conversion was put
    // in by it.
    for (const int riga : { 0, 1 })
        mov->GetRigheMap(1)->CampoDatiSet(riga, 1373, QString());

    motore->ConvertiVersione300_Dopo();
    // The 1 comes from the undated row, although the dated one with 100 stands first in the table.
    QCOMPARE(CDecimal(cell(mov, 0, 1373)), CDecimal(1));
    // No rate of that currency: nothing is put in.
    QVERIFY(cell(mov, 1, 1373).isEmpty());
}

// As the class with Q_OBJECT lives in this .cpp file, its generated moc code is included right
// after the registration.
KIVARA_REGISTER_TEST(ContDoppiaCurrencyTest)
#include "tst_contdoppia_multidivisa.moc"
