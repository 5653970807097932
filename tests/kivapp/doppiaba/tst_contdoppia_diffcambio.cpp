/*
 * Checks how the engine of double-entry books turns a changed dollar rate into transactions that
 * bring an account's franc balance to its current worth. Apart from the XML check, the tests start
 * from the same dollar books, change the rates table and run either CreaRegistrazioni_DiffCambio,
 * which books rows, or its CreaLista step, which fills a list. Rates are dollars for one franc, so
 * francs are dollars divided by the rate and a higher rate means a loss on the dollars held.
 * Results are read from cells by field number, from the message list and from the questions
 * recorded by the scripted prompt that init installs and cleanup removes.
 */
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/parametri_calcoladiffcambio.h"
#include "system/cdecimal.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"

#include <QDomDocument>
#include <QTest>

namespace {

// One hundred dollars bought at 0.4 dollars for a franc (250 francs) on the
// dollar account 1000, against the equity account 2800; the current rate is
// still 0.4. Exchange profit on 8000, loss on 8100.
ContDoppia* dollarBooks(std::unique_ptr<KivCartella>& cartella)
{
    // The caller keeps the books through the reference; the engine goes back as a plain pointer,
    // so the caller's holder has to outlive every use of it.
    cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    // QVERIFY ends its function with a bare return, which a function returning a pointer cannot
    // use. The null goes back instead and the tests check it themselves.
    if (!motore)
        return nullptr;
    motore->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("8000");
    motore->datiBaseConta.ContoPerditeDiCambio = QStringLiteral("8100");
    KDTabDati* conti = motore->tabConti;
    // The tests address accounts by row, so this order matters: row 0 is the dollar account and
    // row 3 the loss account whose balances are read later.
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    set(conti, 0, 1012, QStringLiteral("Dollars"));
    currencyAccount(conti, 1, QStringLiteral("2800"), QStringLiteral("2"), QStringLiteral("CHF"));
    currencyAccount(conti, 2, QStringLiteral("8000"), QStringLiteral("4"), QStringLiteral("CHF"));
    currencyAccount(conti, 3, QStringLiteral("8100"), QStringLiteral("3"), QStringLiteral("CHF"));
    // Named nowhere in the base data. It lets a test tell an account's own choice of loss account
    // from the general one, 8100.
    currencyAccount(conti, 4, QStringLiteral("8110"), QStringLiteral("3"), QStringLiteral("CHF"));
    // The row carries its own rate in 1372 and leaves the franc amount to the engine: 100 / 0.4 =
    // 250.00. A later edit of the rates table therefore changes the current worth but not what is
    // booked.
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20230110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1351, QStringLiteral("2800"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("100"));
    set(mov, 0, 1372, QStringLiteral("0.4"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.4"));
    return motore;
}

// Sets just the date and the document number. The insertion row keeps its default of -1, and
// usaCambiStorici is left alone, so the current rate is used.
Parametri_CalcolaDiffCambio endOfYear()
{
    Parametri_CalcolaDiffCambio param;
    param.csData = QStringLiteral("20231231");
    param.csDocNumber = QStringLiteral("FX1");
    return param;
}

// The rows dated at the end of the year, as "debit/credit/amount/description".
QStringList differenceRows(ContDoppia* motore)
{
    QStringList righe;
    KDTabDati* mov = motore->tabMov;
    // Rows are picked by their date alone, in table order. A test that adds another row dated
    // 20231231 would find it here too, whatever that row is for.
    for (int r = 0; r < mov->GetNrRighe(); ++r)
        if (cell(mov, r, 1010) == QLatin1String("20231231"))
            righe << QStringLiteral("%1/%2/%3/%4")
                         .arg(cell(mov, r, 1350), cell(mov, r, 1351), cell(mov, r, 1352),
                             cell(mov, r, 1012));
    return righe;
}

// Counts by the message's help id, so the result does not depend on the wording or the language of
// the text.
int countMessages(MsgMgr& messaggi, const QString& helpId)
{
    int n = 0;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        n += m.helpId == helpId ? 1 : 0;
    return n;
}

} // namespace

// The exchange-rate difference transactions of multi-currency books.
class ContDoppiaExchangeDifferenceTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this pair around each test function, and around each data row of a data-driven
    // one, so messages and answers do not carry over from one case to the next.
    void init();
    void cleanup();

    void lossOfFiftyIsBookedAgainstTheLossAccount();
    void profitIsBookedAgainstTheProfitAccount();
    void nothingToBookChangesNothing();
    void counterAccountsOfTheAccount_data();
    void counterAccountsOfTheAccount();
    void missingRateSkipsTheAccount();
    void zeroRateBooksTheWholeBaseBalance();
    void historicalRatesAtTheDate();
    void earlierRowsAreReplacedInTheirPlaceOrKept();
    void insertionRowAndUndo();
    void singleCurrencyOrNoDateDoesNothing();
    void optionsRecordInXml();

private:
    // Created in init and deleted in cleanup. Gestori holds this pointer as well, which fixes the
    // order in which the two are deleted.
    MsgMgr* messaggi = nullptr;
    ScopedManagers* gestori = nullptr;
    // Borrowed: the prompt itself is handed to IUserPrompt, and this pointer is kept to queue
    // answers and read back the questions.
    ScriptedUserPrompt* utente = nullptr;
};

void ContDoppiaExchangeDifferenceTest::init()
{
    messaggi = new MsgMgr;
    messaggi->SetTestMode(true);
    gestori = new ScopedManagers;
    gestori->set(messaggi);
    auto scripted = std::make_unique<ScriptedUserPrompt>();
    // Taken before the move below, since the unique_ptr is empty afterwards.
    utente = scripted.get();
    IUserPrompt::Set(std::move(scripted));
}

void ContDoppiaExchangeDifferenceTest::cleanup()
{
    // Gives up the prompt that utente points to, so the pointer is cleared right after and not
    // used again.
    IUserPrompt::Set(nullptr);
    utente = nullptr;
    // Goes before the message manager, because it was given that manager's pointer in init.
    delete gestori;
    delete messaggi;
}

void ContDoppiaExchangeDifferenceTest::lossOfFiftyIsBookedAgainstTheLossAccount()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    // The starting point that the later differences are measured from: 100 dollars / 0.4 = 250.00
    // francs.
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("250.00"));
    // A franc now buys half a dollar: 100 dollars are worth 200 francs.
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.5"));
    Parametri_CalcolaDiffCambio param = endOfYear();
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    // Worth 200.00 less booked 250.00 gives -50.00: the loss account is debited and the dollar
    // account credited. The text ends with the description of the dollar account.
    QCOMPARE(differenceRows(motore),
        QStringList { QStringLiteral("8100/1000/50.00/Exchange rate loss Dollars") });
    // The insertion row is also a result: it went in as -1 and comes back as the row where the
    // booking landed.
    const int riga = param.nrRigaInserimento;
    QCOMPARE(cell(motore->tabMov, riga, 1011), QStringLiteral("FX1"));
    QCOMPARE(cell(motore->tabMov, riga, 1370), QStringLiteral("CHF"));
    // The row is in francs, so its currency amount may be left empty or repeat the 50 francs; both
    // are accepted.
    QVERIFY(cell(motore->tabMov, riga, 1371).isEmpty()
        || CDecimal(cell(motore->tabMov, riga, 1371)) == CDecimal(QStringLiteral("50")));
    // The booking moves francs alone: 250.00 - 50.00 = 200.00, which is what 100 dollars are worth
    // at 0.5.
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("200.00"));
    QCOMPARE(cell(motore->tabConti, 3, 1025), QStringLiteral("50.00"));
    // With the row booked, the balance equals the current worth, so the check finds no difference
    // left.
    QVERIFY(!motore->Verifica_CiSonoDifferenzeCambio());
    QVERIFY(utente->Domande().isEmpty());
}

void ContDoppiaExchangeDifferenceTest::profitIsBookedAgainstTheProfitAccount()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.25"));
    Parametri_CalcolaDiffCambio param = endOfYear();
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    // 100 / 0.25 = 400.00, which is 150.00 more than booked. For a profit the sides swap: the
    // dollar account is debited and 8000 credited.
    QCOMPARE(differenceRows(motore),
        QStringList { QStringLiteral("1000/8000/150.00/Exchange rate profit Dollars") });
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("400.00"));
}

void ContDoppiaExchangeDifferenceTest::nothingToBookChangesNothing()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    // Leaves room for undo steps, so that a step recorded by the call would show up in the count
    // compared below.
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    const int undoPrima = cartella->GetStoriaUndo().GetUndoCount();
    const int righe = motore->tabMov->GetNrRighe();
    Parametri_CalcolaDiffCambio param = endOfYear();
    // Having nothing to book is still a success; the user learns of it from the message and not
    // from the return value.
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    QCOMPARE(motore->tabMov->GetNrRighe(), righe);
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), undoPrima);
    const QString nessuna = DoppiaMsg(DoppiaMsg::CAMBI_NESSUNADIFFERENZA, -1).translate(nullptr);
    // Said in an information box, whether messages are shown or not.
    int avvisi = 0;
    for (const TipoMessaggio& m : messaggi->GetListaMessaggi())
        avvisi += m.testo == nessuna ? 1 : 0;
    // The notice goes to the prompt and must not appear in the message list as well.
    QCOMPARE(avvisi, 0);
    QCOMPARE(utente->Domande().size(), 1);
    QCOMPARE(int(utente->Domande().first().tipo), int(ScriptedUserPrompt::TipoInformation));
    QCOMPARE(utente->Domande().first().messaggio, nessuna);

    // Running twice with nothing changed in between asks nothing.
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.5"));
    // The first run books the 50.00. The second finds the balance already at 200.00 and adds no
    // row, so one difference row remains.
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    QCOMPARE(differenceRows(motore).size(), 1);
    // The last run finds nothing left to book and says so again.
    QCOMPARE(utente->Domande().size(), 2);
    // The list of recorded prompts holds questions and notices alike, so a question about the rows
    // already booked would show up here by its type.
    for (const ScriptedUserPrompt::Domanda& d : utente->Domande())
        QCOMPARE(int(d.tipo), int(ScriptedUserPrompt::TipoInformation));
}

void ContDoppiaExchangeDifferenceTest::counterAccountsOfTheAccount_data()
{
    // The account's own text for field 1062, followed by the account expected on the debit side of
    // a loss. An empty expectation means that no row is made.
    QTest::addColumn<QString>("proprio");
    QTest::addColumn<QString>("dare");
    QTest::newRow("base data") << QString() << QStringLiteral("8100");
    // The loss account comes first and the profit account second, so a loss is debited to 8110
    // instead of the general 8100.
    QTest::newRow("loss and profit") << QStringLiteral("8110;8000") << QStringLiteral("8110");
    QTest::newRow("one for both") << QStringLiteral("8110") << QStringLiteral("8110");
    // With three ids, this loss goes to the third one and not to the first.
    QTest::newRow("three ids") << QStringLiteral("8110;8000;8100") << QStringLiteral("8100");
    // The pair of zeros takes the account out of the calculation, although its rate did change.
    QTest::newRow("excluded") << QStringLiteral("0;0") << QString();
}

void ContDoppiaExchangeDifferenceTest::counterAccountsOfTheAccount()
{
    QFETCH(QString, proprio);
    QFETCH(QString, dare);
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    if (!proprio.isEmpty())
        set(motore->tabConti, 0, 1062, proprio);
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.5"));
    Parametri_CalcolaDiffCambio param = endOfYear();
    RigaList lista;
    // Calls the list step directly, so the accounts are read from the rows it makes and not from
    // the transactions table.
    motore->CreaRegistrazioni_DiffCambio_CreaLista(param, lista);
    if (dare.isEmpty()) {
        QCOMPARE(lista.count(), 0);
        // Ends the excluded case here, since there is no first row to read.
        return;
    }
    QCOMPARE(lista.count(), 1);
    QCOMPARE(lista.at(0)->CampoDatiGetString(1350), dare);
    QCOMPARE(lista.at(0)->CampoDatiGetString(1351), QStringLiteral("1000"));
}

void ContDoppiaExchangeDifferenceTest::missingRateSkipsTheAccount()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    // No dated rate before the date, and the current one is not dated.
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.5"));
    set(motore->tabCambi, 1, 1010, QStringLiteral("EUR"));
    set(motore->tabCambi, 1, 1018, QStringLiteral("CHF"));
    set(motore->tabCambi, 1, 1019, QStringLiteral("20230601"));
    set(motore->tabCambi, 1, 1014, QStringLiteral("0.9"));
    set(motore->tabCambi, 0, 1010, QStringLiteral("JPY"));
    Parametri_CalcolaDiffCambio param = endOfYear();
    // The rates table now holds an undated JPY row and a dated EUR row, so the search by date has
    // nothing to offer the dollar account.
    param.usaCambiStorici = true;
    // Drops what the edits above may have reported, so that the count below covers the call alone.
    messaggi->ClearList();
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    QVERIFY(differenceRows(motore).isEmpty());
    // A missing rate is reported once, the call still succeeds and the balance stays at 250.00. It
    // is not treated as a zero rate, which would book the whole balance.
    QCOMPARE(countMessages(*messaggi, QStringLiteral("DoppiaMsg::errCambioNonTrovato")), 1);
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("250.00"));
}

// A zero rate converts the currency balance to an empty one, so the whole
// base balance is the difference.
void ContDoppiaExchangeDifferenceTest::zeroRateBooksTheWholeBaseBalance()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("250.00"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("0"));
    Parametri_CalcolaDiffCambio param = endOfYear();
    messaggi->ClearList();
    RigaList lista;
    motore->CreaRegistrazioni_DiffCambio_CreaLista(param, lista);
    // Zero counts as a rate that was found, unlike the missing one in the test before.
    QCOMPARE(countMessages(*messaggi, QStringLiteral("DoppiaMsg::errCambioNonTrovato")), 0);
    QCOMPARE(lista.count(), 1);
    QCOMPARE(lista.at(0)->CampoDatiGetString(1350), QStringLiteral("8100"));
    QCOMPARE(lista.at(0)->CampoDatiGetString(1351), QStringLiteral("1000"));
    // 250.00 booked less an empty converted balance leaves 250.00, taken as a loss.
    QCOMPARE(lista.at(0)->CampoDatiGetString(1352), QStringLiteral("250.00"));
}

void ContDoppiaExchangeDifferenceTest::historicalRatesAtTheDate()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    set(motore->tabCambi, 1, 1010, QStringLiteral("USD"));
    set(motore->tabCambi, 1, 1018, QStringLiteral("CHF"));
    set(motore->tabCambi, 1, 1019, QStringLiteral("20230601"));
    set(motore->tabCambi, 1, 1014, QStringLiteral("0.5"));
    set(motore->tabCambi, 2, 1010, QStringLiteral("USD"));
    set(motore->tabCambi, 2, 1018, QStringLiteral("CHF"));
    set(motore->tabCambi, 2, 1019, QStringLiteral("20240201"));
    set(motore->tabCambi, 2, 1014, QStringLiteral("0.25"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.4"));
    Parametri_CalcolaDiffCambio param = endOfYear();
    RigaList lista;
    // Without the option the current rate of 0.4 applies whatever the dated rows say: 100 / 0.4
    // equals the booked 250.00 and nothing is listed.
    motore->CreaRegistrazioni_DiffCambio_CreaLista(param, lista);
    QCOMPARE(lista.count(), 0);
    param.usaCambiStorici = true;
    motore->CreaRegistrazioni_DiffCambio_CreaLista(param, lista);
    QCOMPARE(lista.count(), 1);
    // The rate of 20230601 is the one in force at the end of 2023: 100 / 0.5 = 200.00, a loss of
    // 50.00. The rate of 20240201 would have given a profit of 150.00 instead.
    QCOMPARE(lista.at(0)->CampoDatiGetString(1352), QStringLiteral("50.00"));
    // Transactions after the date do not count.
    set(motore->tabMov, 1, 1010, QStringLiteral("20240105"));
    set(motore->tabMov, 1, 1350, QStringLiteral("1000"));
    set(motore->tabMov, 1, 1351, QStringLiteral("2800"));
    set(motore->tabMov, 1, 1370, QStringLiteral("USD"));
    set(motore->tabMov, 1, 1371, QStringLiteral("100"));
    motore->CreaRegistrazioni_DiffCambio_CreaLista(param, lista);
    // The same list is passed again and still holds one row, so the step refills it and does not
    // add to what was there.
    QCOMPARE(lista.count(), 1);
    QCOMPARE(lista.at(0)->CampoDatiGetString(1352), QStringLiteral("50.00"));
}

void ContDoppiaExchangeDifferenceTest::earlierRowsAreReplacedInTheirPlaceOrKept()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.5"));
    Parametri_CalcolaDiffCambio param = endOfYear();
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    const int primo = param.nrRigaInserimento;
    // A later transaction after the difference row.
    const int dopo = motore->tabMov->GetNrRighe();
    set(motore->tabMov, dopo, 1010, QStringLiteral("20231231"));
    set(motore->tabMov, dopo, 1012, QStringLiteral("Later"));

    // Yes: the first run's row goes and the new one takes its place.
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.25"));
    // The answer has to be queued before the call that asks for it.
    utente->Aggiungi({ ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaYes, {}, {} });
    // The previous run left its row number in here; -1 lets the engine choose the place again.
    param.nrRigaInserimento = -1;
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    QCOMPARE(utente->Domande().size(), 1);
    QCOMPARE(param.nrRigaInserimento, primo);
    // Measured from 250.00, as if the first run had not happened: 400.00 - 250.00 = 150.00. With
    // the old loss still booked it would have been 200.00.
    QCOMPARE(cell(motore->tabMov, primo, 1352), QStringLiteral("150.00"));
    QCOMPARE(cell(motore->tabMov, primo + 1, 1012), QStringLiteral("Later"));
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("400.00"));

    // No: the rows stay and only what is still missing is added.
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.2"));
    utente->Aggiungi({ ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaNo, {}, {} });
    param.nrRigaInserimento = -1;
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    QCOMPARE(utente->Domande().size(), 2);
    QCOMPARE(param.nrRigaInserimento, motore->tabMov->GetNrRighe() - 1);
    // The earlier row counts this time: 100 / 0.2 = 500.00, less the 400.00 now booked, leaves
    // 100.00, added as the last row.
    QCOMPARE(cell(motore->tabMov, param.nrRigaInserimento, 1352), QStringLiteral("100.00"));
    QCOMPARE(cell(motore->tabMov, primo, 1352), QStringLiteral("150.00"));
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("500.00"));
}

void ContDoppiaExchangeDifferenceTest::insertionRowAndUndo()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    set(motore->tabMov, 1, 1012, QStringLiteral("Second"));
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.5"));
    const int undoPrima = cartella->GetStoriaUndo().GetUndoCount();
    Parametri_CalcolaDiffCambio param = endOfYear();
    // Row 1 already holds the row "Second"; the booking is to go in front of it, not over it.
    param.nrRigaInserimento = 1;
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(param));
    QCOMPARE(param.nrRigaInserimento, 1);
    QCOMPARE(cell(motore->tabMov, 1, 1352), QStringLiteral("50.00"));
    QCOMPARE(cell(motore->tabMov, 2, 1012), QStringLiteral("Second"));
    // The whole call makes one undo step, so a single undo removes the new row and moves "Second"
    // back up.
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), undoPrima + 1);
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(cell(motore->tabMov, 1, 1012), QStringLiteral("Second"));
    QVERIFY(differenceRows(motore).isEmpty());
}

void ContDoppiaExchangeDifferenceTest::singleCurrencyOrNoDateDoesNothing()
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = dollarBooks(cartella);
    QVERIFY(motore);
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.5"));
    Parametri_CalcolaDiffCambio senzaData;
    // At 0.5 there is a loss of 50.00 to book, so the empty date alone is what stops the call. It
    // succeeds without a word.
    QVERIFY(motore->CreaRegistrazioni_DiffCambio(senzaData));
    QVERIFY(differenceRows(motore).isEmpty());
    QVERIFY(messaggi->GetListaMessaggi().isEmpty());

    auto semplice = newBooks();
    ContDoppia* unica = engineOf(semplice);
    QVERIFY(unica);
    // These books get a valid date, which leaves their single currency as the reason that nothing
    // is done.
    Parametri_CalcolaDiffCambio param = endOfYear();
    QVERIFY(unica->CreaRegistrazioni_DiffCambio(param));
    QVERIFY(messaggi->GetListaMessaggi().isEmpty());
}

void ContDoppiaExchangeDifferenceTest::optionsRecordInXml()
{
    Parametri_CalcolaDiffCambio param;
    QCOMPARE(param.nrRigaInserimento, -1);
    param.usaCambiStorici = true;
    param.csData = QStringLiteral("20231231");
    param.csDocNumber = QStringLiteral("FX1");
    param.csDataTransactionMax = QStringLiteral("20231220");
    const QDomNode nodo = param.ToXml();
    QCOMPARE(nodo.nodeName(), QStringLiteral("Parametri_CalcolaDiffCambio"));
    const QDomElement elemento = nodo.toElement();
    QCOMPARE(
        elemento.firstChildElement(QStringLiteral("usaCambiStorici")).text(), QStringLiteral("1"));
    QCOMPARE(
        elemento.firstChildElement(QStringLiteral("csDocNumber")).text(), QStringLiteral("FX1"));
    QVERIFY(!elemento.firstChildElement(QStringLiteral("ParametriDlgCC_default")).isNull());

    // Read back from the record's element or from a parent holding it.
    QDomDocument documento;
    QDomElement padre = documento.createElement(QStringLiteral("xmldata"));
    documento.appendChild(padre);
    // The node belongs to the document made by ToXml, so it has to be imported, children included,
    // before it can be attached here.
    padre.appendChild(documento.importNode(nodo, true));
    Parametri_CalcolaDiffCambio letto;
    letto.FromXml(padre);
    QVERIFY(letto.usaCambiStorici);
    QCOMPARE(letto.csData, param.csData);
    QCOMPARE(letto.csDataTransactionMax, param.csDataTransactionMax);

    // This is not a full reset: the date and the historical-rate option are cleared, while the
    // document number and the latest transaction date are kept.
    letto.InitValues();
    QVERIFY(!letto.usaCambiStorici);
    QVERIFY(letto.csData.isEmpty());
    QCOMPARE(letto.csDocNumber, QStringLiteral("FX1"));
    QCOMPARE(letto.csDataTransactionMax, QStringLiteral("20231220"));
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it for the test to link.
KIVARA_REGISTER_TEST(ContDoppiaExchangeDifferenceTest)
#include "tst_contdoppia_diffcambio.moc"
