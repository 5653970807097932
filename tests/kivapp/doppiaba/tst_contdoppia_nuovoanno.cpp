/*
 * Drives the year-end operations of a double-entry engine on small books built for each test, then
 * compares table cells, base data, stored options and messages with expected values. The helpers
 * before the test class fill the accounts table and look cells up by account, while the fixture
 * header supplies the books and the cell access. Most take-over tests build an old and a new set
 * of books, run the take-over on the new engine with the old one as source, and read the result
 * from the new one. Message counts rely on every test starting with a fresh message manager, which
 * is set up before and freed after each run. Amounts follow one sign rule: debit is positive,
 * credit negative, so balanced openings add up to zero.
 */
#include "base/document/classelistapreferiti.h"
#include "base/document/datibasecartella.h"
#include "base/document/ipreferiti.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/doppiaba/cd_riportasaldi_parametri.h"
#include "kivapp/doppiaba/cd_riprendicassa_parametri.h"
#include "kivapp/doppiaba/tipocontidoppia.h"
#include "system/cdecimal.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One account of the test chart. Both texts are string literals turned into QLatin1String, so they
// must stay plain Latin-1. The class is a text because the new-year test decides by its first
// character.
struct Conto
{
    const char* id;
    const char* classe;
};

// Assets, liabilities and equity, expenses, revenue and one off-balance
// account: every kind the carry-forward tells apart.
const Conto pianoConti[] = { { "1000", "1" }, { "1020", "1" }, { "1100", "1" }, { "2000", "2" },
    { "2100", "2" }, { "2800", "2" }, { "3000", "3" }, { "3100", "3" }, { "4000", "4" },
    { "4100", "4" }, { "9000", "5" }, { "9100", "6" } };

// Writes the chart from row 0 in array order, so an account's row equals its index in pianoConti.
// Tests depend on this: row 0 is 1000, row 2 is 1100, row 3 is 2000, row 8 is 4000, and extra
// accounts go to row 12 onwards. Inserting or reordering entries would make those tests write to
// the wrong account.
void chart(ContDoppia* motore)
{
    int r = 0;
    for (const Conto& c : pianoConti)
        account(motore->tabConti, r++, QLatin1String(c.id), QLatin1String(c.classe));
}

// The outcome is read from the output parameter alone. It is preset to -1, which callers take to
// mean that the account is not in the table.
int rowOf(ContDoppia* motore, const QString& id)
{
    int riga = -1;
    ContBase::TrovaConto(motore->tabConti, id, riga);
    return riga;
}

// A missing account gives a marker text and not an empty one. A check that a cell is empty
// therefore fails when the account itself is absent, and the marker shows up in the failure text.
QString accountCell(ContDoppia* motore, const QString& id, int ncd)
{
    const int riga = rowOf(motore, id);
    return riga < 0 ? QStringLiteral("<missing>") : cell(motore->tabConti, riga, ncd);
}

// Compares by value and not by text, so an option entered as "-400" matches an amount written
// "-400.00". Tests that also care about the two decimals compare the cell text directly instead.
bool sameAmount(const QString& a, const QString& b)
{
    return CDecimal(a) == CDecimal(b);
}

// Selects by help id, so the checks do not depend on the wording of a message. The messages of a
// whole test accumulate in the manager: a count taken after a second operation also includes those
// of the first.
QList<TipoMessaggio> messagesWith(MsgMgr& messaggi, const QString& helpId)
{
    QList<TipoMessaggio> trovati;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        if (m.helpId == helpId)
            trovati.append(m);
    // The entries are copies, so a caller can go on reading them whatever happens to the manager's
    // list afterwards.
    return trovati;
}

// A year 2023 of double-entry books with balanced openings and random
// transactions between random accounts of the chart, cents included.
void randomYear(ContDoppia* motore, quint32 seme, int movimenti)
{
    // A full calendar year, so that the dates drawn below all fall inside it and the following
    // year must come out as 20240101 to 20241231. The three openings cancel out: 700.10 + 300 -
    // 1000.10 = 0.
    motore->datiBaseConta.DataInizio = QStringLiteral("20230101");
    motore->datiBaseConta.DataFine = QStringLiteral("20231231");
    chart(motore);
    set(motore->tabConti, rowOf(motore, QStringLiteral("1000")), 1024, QStringLiteral("700.10"));
    set(motore->tabConti, rowOf(motore, QStringLiteral("1020")), 1024, QStringLiteral("300"));
    set(motore->tabConti, rowOf(motore, QStringLiteral("2800")), 1024, QStringLiteral("-1000.10"));
    // A fixed seed gives the same books on every run, so a failure can be repeated. Adding,
    // removing or reordering a draw changes all the rows that follow for that seed.
    QRandomGenerator caso(seme);
    // Classes 1 to 4 balance among themselves, off balance sheet apart.
    const int bilancio = 10;
    // Each pass writes one balanced row: one amount, one debit account and one credit account.
    // Months are drawn from 1 to 12 and days from 1 to 28, since the upper bound is excluded, so
    // every date exists even in February.
    for (int i = 0; i < movimenti; ++i) {
        int dare = caso.bounded(bilancio);
        // The offset is 1 to 9 modulo 10, so the credit account is never the debit account. With
        // debit 4 and a draw of 8 the sum is 13 and the credit is 3; with debit 9 and a draw of 0
        // it wraps round to 0.
        int avere = (dare + 1 + caso.bounded(bilancio - 1)) % bilancio;
        // About one row in five is moved to the last two accounts, indexes 10 and 11, in either
        // direction. Both sides are replaced together, because a row with one side on the balance
        // sheet and the other off it would unbalance both groups.
        if (caso.bounded(5) == 0) {
            dare = bilancio + caso.bounded(2);
            avere = dare == bilancio ? bilancio + 1 : bilancio;
        }
        // The whole part runs from 1 to 4999 and the cents are padded to two digits, so draws of
        // 12 and 7 give "12.07" and not "12.7". No amount is zero, as the smallest is "1.00".
        const QString importo = QStringLiteral("%1.%2")
                                    .arg(caso.bounded(1, 5000))
                                    .arg(caso.bounded(100), 2, 10, QLatin1Char('0'));
        transaction(motore->tabMov, i, QLatin1String(pianoConti[dare].id),
            QLatin1String(pianoConti[avere].id), importo);
        set(motore->tabMov, i, 1010,
            QStringLiteral("2023%1%2")
                .arg(caso.bounded(1, 13), 2, 10, QLatin1Char('0'))
                .arg(caso.bounded(1, 29), 2, 10, QLatin1Char('0')));
    }
    // A full recalculation once the last row and date are in place, so that the balances compared
    // later cover the whole year.
    motore->RicalcolaTutto();
}

// The new year's engine and its document, released with the holder.
class NewYear
{
public:
    // Keeps a reference to the manager, which must outlive the holder. This holds for a local
    // variable in a test, as cleanup deletes the manager only after the test function has
    // returned.
    explicit NewYear(KivCartMgr& mgr)
        : mgr(mgr)
    {
    }
    // Releasing in the destructor matters because QVERIFY and QCOMPARE leave the test function at
    // the first failure, and a release written at the end of the test would then be skipped.
    ~NewYear()
    {
        if (motore)
            mgr.RilasciaKivCartella(motore->GetCartella(), false);
    }
    // A copy would hold the same engine, and its document would be released twice.
    NewYear(const NewYear&) = delete;
    NewYear& operator=(const NewYear&) = delete;

    KivCartMgr& mgr;
    // Null until the test assigns the result of CreaNuovoAnno. If that result is null too, the
    // destructor has nothing to release.
    ContDoppia* motore = nullptr;
};

} // namespace

// Year end of double-entry books: clearing and copying a file's data, the
// new-year values, the take-over of opening balances and the new year's file.
class ContDoppiaNewYearTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these two around every test function, and around each data row of a
    // data-driven one, so no document or message passes from one run to the next.
    void init();
    void cleanup();

    // Qt Test finds the data function by its name, the test's name followed by _data, so the two
    // must be renamed together.
    void newYearOpensEveryAccountAtItsClosingBalance_data();
    void newYearOpensEveryAccountAtItsClosingBalance();
    void profitIsOfferedWithInvertedSignAndAllocated();
    void optionsChooseWhichClassesOpen();
    void accountsMissingHereAreReportedAndSkipped();
    void unbalancedOpeningsAreReported();
    void differentCurrencyKindsAreRefused();
    void currencyOpeningsTakeTheOldRateAndBalance();
    void takeOverIsOneUndoStep();
    void carryForwardOptionsKeepTheirNumbers();

    void clearingNothingChangesNothing();
    void clearingLeavesOneEmptyTransactionAndNoLock();
    void newYearValuesMoveDatesAndFirstYearText();
    void newYearValuesOfAFileWithoutEndDateKeepTexts();
    void newYearValuesOfAnEndDateThatDoesNotMoveOnKeepTheHeaders();
    void budgetRowsFollowTheirNewYearChoice();
    void copyingBaseDataBetweenKinds();
    void copyingBaseDataTakesSecondCurrencyAndExchangeAccounts();

private:
    // These three are created in init and deleted in cleanup; they are valid only in between.
    KivCartMgr* documenti = nullptr;
    MsgMgr* messaggi = nullptr;
    ScopedManagers* gestori = nullptr;
};

void ContDoppiaNewYearTest::init()
{
    documenti = new KivCartMgr;
    messaggi = new MsgMgr;
    messaggi->SetTestMode(true);
    // Registers the two managers for the length of one test. They are created first because the
    // holder receives their pointers.
    gestori = new ScopedManagers;
    gestori->set(documenti).set(messaggi);
}

void ContDoppiaNewYearTest::cleanup()
{
    // The holder goes first, while the managers it was given still exist. Deleting a manager
    // before it would leave the registration pointing at freed memory for a moment.
    delete gestori;
    gestori = nullptr;
    delete messaggi;
    delete documenti;
}

// Three seeds with different numbers of transactions: with 12 rows some accounts may see no
// movement, while with 60 a gap is much less likely. The row name identifies the failing books.
void ContDoppiaNewYearTest::newYearOpensEveryAccountAtItsClosingBalance_data()
{
    QTest::addColumn<quint32>("seme");
    QTest::addColumn<int>("movimenti");
    QTest::newRow("few") << quint32(7) << 12;
    QTest::newRow("many") << quint32(2023) << 60;
    QTest::newRow("other") << quint32(99991) << 35;
}

void ContDoppiaNewYearTest::newYearOpensEveryAccountAtItsClosingBalance()
{
    QFETCH(quint32, seme);
    QFETCH(int, movimenti);
    QTemporaryDir cartellaFile;
    auto vecchia = newBooks();
    ContDoppia* vecchio = engineOf(vecchia);
    QVERIFY(vecchio);
    randomYear(vecchio, seme, movimenti);
    // A precondition: if the random books did not balance, the checks on the new year's openings
    // would say nothing about the carry-forward.
    QVERIFY(!vecchio->Verifica_CiSonoSbilanci());
    const QString nomeFile = cartellaFile.filePath(QStringLiteral("books2023.ac2"));
    // The old books need a file name before the new year is created, because the new document is
    // expected to record it as its previous-year file.
    QVERIFY(vecchia->SalvaInFile(nomeFile, false, false));
    // Set only after the save, so finding it in the new document shows that the value was taken
    // from the open document and not from the file on disk.
    vecchia->GetDatiBase().password = QStringLiteral("verifier-of-the-old-file");

    CD_RiportaSaldi_Parametri opzioni;
    opzioni.conto1 = QStringLiteral("2800");
    // The amount to allocate is the profit with its sign inverted: a profit of 400 is entered as
    // -400, a credit to the equity account. Without it the carried openings would be off by
    // exactly the profit.
    opzioni.importo1 = (CDecimal() - CDecimal(vecchio->UtileDaBilancio())).GetAsQString();
    NewYear nuovo(*documenti);
    // Stored in the holder before it is checked, so the new document is released however the test
    // ends.
    nuovo.motore = vecchio->CreaNuovoAnno(opzioni);
    ContDoppia* motore = nuovo.motore;
    QVERIFY(motore);
    // The options are passed in and also written to: the engine fills in the total to allocate,
    // which here must equal the single amount given.
    QCOMPARE(opzioni.totaleDaRipartire, opzioni.importo1);

    // Field by field against the old year's balances.
    CDecimal utile(vecchio->UtileDaBilancio());
    // Uses the whole chart and not a sample, so that every class is checked both for the
    // previous-year balance in field 1037 and for the opening in field 1024.
    for (const Conto& c : pianoConti) {
        const QString id = QLatin1String(c.id);
        const QString saldo = accountCell(vecchio, id, 1025);
        QVERIFY2(sameAmount(accountCell(motore, id, 1037), saldo), qPrintable(id));
        // Expense and revenue accounts start the year empty, while assets, liabilities and the
        // off-balance accounts open at their closing balance.
        QString attesa = c.classe[0] == '3' || c.classe[0] == '4' ? QString() : saldo;
        // The equity account receives the profit on top of its own balance. With a closing balance
        // of -1000.10 and a profit of 400 it must open at -1400.10.
        if (id == QLatin1String("2800"))
            attesa = (CDecimal(saldo) - utile).GetAsQString();
        QVERIFY2(sameAmount(accountCell(motore, id, 1024), attesa),
            qPrintable(id + QLatin1Char(' ') + accountCell(motore, id, 1024)
                + QStringLiteral(" != ") + attesa));
        // The new year starts from its openings alone.
        QVERIFY2(sameAmount(accountCell(motore, id, 1025), attesa), qPrintable(id));
        // With no transactions in the new file these two fields have nothing to show, and they
        // must be empty rather than carry over the old year's figures.
        for (const int ncd : { 1026, 1027 })
            QVERIFY(accountCell(motore, id, ncd).isEmpty());
    }
    QVERIFY(!motore->Verifica_CiSonoSbilanci());
    QVERIFY(motore->datiBaseConta.DifferenzaSaldiIniziali.IsZero());
    // Openings that cancel out are expected as an empty total, not as "0.00".
    QVERIFY(total(motore, QStringLiteral("00"), 1024).isEmpty());
    QVERIFY(messagesWith(*messaggi, QStringLiteral("DoppiaMsg::UTILE_NONRIPARTITO")).isEmpty());

    KivCartella* nuova = motore->GetCartella();
    // The new file keeps one blank row rather than an empty table.
    QCOMPARE(motore->tabMov->GetNrRighe(), 1);
    QVERIFY(cell(motore->tabMov, 0, 1350).isEmpty());
    QCOMPARE(motore->datiBaseConta.DataInizio, QStringLiteral("20240101"));
    QCOMPARE(motore->datiBaseConta.DataFine, QStringLiteral("20241231"));
    QCOMPARE(motore->datiBaseConta.NomeFileAnnoPrecedente, nomeFile);
    QVERIFY(motore->datiBaseConta.RiprendiDesMovAnnoPrec);
    QCOMPARE(nuova->GetDatiBase().password, QStringLiteral("verifier-of-the-old-file"));
    // Read into a new object, so the comparison shows what was stored in the new document and not
    // what the test still holds in memory.
    CD_RiportaSaldi_Parametri salvate;
    QVERIFY(
        salvate.SysKey_GetValue(nuova, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI")));
    // Compared separately although equality follows, which makes a lost account number show up by
    // value. The equality itself ignores amounts, as the options test below demonstrates.
    QCOMPARE(salvate.conto1, QStringLiteral("2800"));
    QVERIFY(salvate == opzioni);
    // Saved and read again, the new year keeps its openings and base data.
    const QString nomeNuovo = cartellaFile.filePath(QStringLiteral("books2024.ac2"));
    QVERIFY(nuova->SalvaInFile(nomeNuovo, false, false));
    KivCartella* riletta = documenti->LeggiDaFile(nomeNuovo, QString(), false);
    // Reading may return null, so the cast is guarded and one check covers both a failed read and
    // a document with another kind of engine.
    auto* letto = riletta ? qobject_cast<ContDoppia*>(riletta->GetKivAction()) : nullptr;
    QVERIFY(letto);
    for (const Conto& c : pianoConti)
        QCOMPARE(accountCell(letto, QLatin1String(c.id), 1024),
            accountCell(motore, QLatin1String(c.id), 1024));
    QCOMPARE(letto->datiBaseConta.DataFine, QStringLiteral("20241231"));
    QCOMPARE(letto->datiBaseConta.NomeFileAnnoPrecedente, nomeFile);
    documenti->RilasciaKivCartella(riletta, false);

    // The old file is left as it was.
    QVERIFY(!vecchio->Verifica_CiSonoSbilanci());
    // At least, not exactly, as many rows as were written: the table may hold further rows, but
    // none of the transactions may have gone.
    QCOMPARE(vecchio->tabMov->GetNrRighe() >= movimenti, true);
}

void ContDoppiaNewYearTest::profitIsOfferedWithInvertedSignAndAllocated()
{
    auto vecchia = newBooks();
    ContDoppia* vecchio = engineOf(vecchia);
    QVERIFY(vecchio);
    chart(vecchio);
    transaction(
        vecchio->tabMov, 0, QStringLiteral("1000"), QStringLiteral("4000"), QStringLiteral("1000"));
    // After both rows account 1000 stands at 1000 - 600 = 400, expenses at 600 and revenue at
    // -1000. The year closes with a profit of 400.
    transaction(
        vecchio->tabMov, 1, QStringLiteral("3000"), QStringLiteral("1000"), QStringLiteral("600"));
    QCOMPARE(total(vecchio, QStringLiteral("01"), 1025), QStringLiteral("400.00"));

    auto nuova = newBooks();
    ContDoppia* motore = engineOf(nuova);
    QVERIFY(motore);
    chart(motore);
    CD_RiportaSaldi_Parametri opzioni;
    opzioni.conto1 = QStringLiteral("2800");
    opzioni.importo1 = QStringLiteral("-400");
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    // The total was not set by the test, so the take-over worked it out from the old books: the
    // profit of 400 with its sign inverted.
    QVERIFY(sameAmount(opzioni.totaleDaRipartire, QStringLiteral("-400")));
    QCOMPARE(accountCell(motore, QStringLiteral("1000"), 1024), QStringLiteral("400.00"));
    QCOMPARE(accountCell(motore, QStringLiteral("2800"), 1024), QStringLiteral("-400.00"));
    QVERIFY(motore->datiBaseConta.DifferenzaSaldiIniziali.IsZero());

    // Without the allocation the openings do not balance, and the file
    // says the profit is not yet assigned, with the difference.
    opzioni.ripartisciUtile = false;
    // Runs a second time on the same books, so the opening of -400 written by the first run must
    // be cleared. The take-over replaces openings and does not add to them.
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    QVERIFY(accountCell(motore, QStringLiteral("2800"), 1024).isEmpty());
    const auto avvisi = messagesWith(*messaggi, QStringLiteral("DoppiaMsg::UTILE_NONRIPARTITO"));
    // Exactly one, although the take-over ran twice: the first run balanced and had nothing to
    // report.
    QCOMPARE(avvisi.size(), 1);
    // Only the opening of 400 on account 1000 remains, with nothing against it, and that is the
    // difference reported.
    QVERIFY(sameAmount(avvisi.first().valore, QStringLiteral("400")));
}

void ContDoppiaNewYearTest::optionsChooseWhichClassesOpen()
{
    auto vecchia = newBooks();
    ContDoppia* vecchio = engineOf(vecchia);
    QVERIFY(vecchio);
    chart(vecchio);
    // Two cost centres in the rows just after the chart. Their ids carry a leading "." or ";",
    // which the transactions below leave out when they name a centre.
    account(vecchio->tabConti, 12, QStringLiteral(".P1"), QString());
    account(vecchio->tabConti, 13, QStringLiteral(";P3"), QString());
    transaction(
        vecchio->tabMov, 0, QStringLiteral("1000"), QStringLiteral("4000"), QStringLiteral("100"));
    transaction(
        vecchio->tabMov, 1, QStringLiteral("3000"), QStringLiteral("2000"), QStringLiteral("30"));
    transaction(
        vecchio->tabMov, 2, QStringLiteral("9000"), QStringLiteral("9100"), QStringLiteral("5"));
    set(vecchio->tabMov, 0, 1020, QStringLiteral("P1"));
    set(vecchio->tabMov, 1, 1022, QStringLiteral("P3"));
    // Both centres must have a balance beforehand, since accounts without one are skipped and the
    // later checks could not tell an option from an empty balance.
    QVERIFY(!accountCell(vecchio, QStringLiteral(".P1"), 1025).isEmpty());
    QVERIFY(!accountCell(vecchio, QStringLiteral(";P3"), 1025).isEmpty());
    set(vecchio->tabConti, 0, 1035, QStringLiteral("500"));
    set(vecchio->tabConti, 2, 1035, QStringLiteral("70"));

    // The target needs the same two centres, as accounts missing from it would be reported and
    // skipped instead of following the options.
    auto nuova = newBooks();
    ContDoppia* motore = engineOf(nuova);
    QVERIFY(motore);
    chart(motore);
    account(motore->tabConti, 12, QStringLiteral(".P1"), QString());
    account(motore->tabConti, 13, QStringLiteral(";P3"), QString());
    CD_RiportaSaldi_Parametri opzioni;
    opzioni.ripartisciUtile = false;
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    // Defaults: balance sheet, off balance sheet and cost centres 3.
    for (const char* id : { "1000", "2000", "9000", "9100", ";P3" })
        QVERIFY2(!accountCell(motore, QLatin1String(id), 1024).isEmpty(), id);
    for (const char* id : { "3000", "4000", ".P1" }) {
        // Leaving a class out concerns the opening alone. The previous-year balance is still
        // taken, so the account can be compared with last year.
        QVERIFY2(accountCell(motore, QLatin1String(id), 1024).isEmpty(), id);
        QVERIFY2(!accountCell(motore, QLatin1String(id), 1037).isEmpty(), id);
    }

    // Every class option is now the opposite of its default. As the books are the same, the second
    // run must fill the openings left out before and also empty those written by the first.
    opzioni.riportaBilancio = false;
    opzioni.riportaContoEconomico = true;
    opzioni.riportaFuoriBilancio = false;
    opzioni.riportaCC1 = true;
    opzioni.riportaCC3 = false;
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    for (const char* id : { "3000", "4000", ".P1" })
        QVERIFY2(!accountCell(motore, QLatin1String(id), 1024).isEmpty(), id);
    for (const char* id : { "1000", "2000", "9000", "9100", ";P3" })
        QVERIFY2(accountCell(motore, QLatin1String(id), 1024).isEmpty(), id);
    // An account without balance is skipped, even with a budget.
    QVERIFY(accountCell(motore, QStringLiteral("1100"), 1037).isEmpty());
    // Account 1100 has a budget of 70 but no balance, so neither value arrives. Account 1000 has
    // both, and its budget of 500 lands in field 1039.
    QVERIFY(accountCell(motore, QStringLiteral("1100"), 1039).isEmpty());
    QVERIFY(sameAmount(accountCell(motore, QStringLiteral("1000"), 1039), QStringLiteral("500")));
}

void ContDoppiaNewYearTest::accountsMissingHereAreReportedAndSkipped()
{
    auto vecchia = newBooks();
    ContDoppia* vecchio = engineOf(vecchia);
    QVERIFY(vecchio);
    chart(vecchio);
    // Exists in the old books only, so its balance of 70 has no account to go to.
    account(vecchio->tabConti, 12, QStringLiteral("1500"), QStringLiteral("1"));
    transaction(
        vecchio->tabMov, 0, QStringLiteral("1500"), QStringLiteral("2000"), QStringLiteral("70"));

    auto nuova = newBooks();
    ContDoppia* motore = engineOf(nuova);
    QVERIFY(motore);
    chart(motore);
    CD_RiportaSaldi_Parametri opzioni;
    // An allocation account that does not exist is skipped silently.
    opzioni.conto1 = QStringLiteral("2999");
    // An amount is given as well, so the allocation is skipped because of the unknown account and
    // not because there is nothing to allocate.
    opzioni.importo1 = QStringLiteral("10");
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    const auto mancanti = messagesWith(*messaggi, QStringLiteral("ContaMsg::CONTONONTR"));
    // One message covers 1500 alone. Account 2999 adds none, and the last check confirms that it
    // was not created either.
    QCOMPARE(mancanti.size(), 1);
    QCOMPARE(mancanti.first().valore, QStringLiteral("1500"));
    // The missing account does not stop the take-over: the other side of the same transaction
    // still opens at -70.
    QCOMPARE(accountCell(motore, QStringLiteral("2000"), 1024), QStringLiteral("-70.00"));
    QCOMPARE(rowOf(motore, QStringLiteral("2999")), -1);
}

void ContDoppiaNewYearTest::unbalancedOpeningsAreReported()
{
    // Openings in the old file that do not balance stay unbalanced when taken.
    auto vecchia = newBooks();
    ContDoppia* vecchio = engineOf(vecchia);
    QVERIFY(vecchio);
    chart(vecchio);
    set(vecchio->tabConti, 0, 1024, QStringLiteral("10"));
    auto nuova = newBooks();
    ContDoppia* motore = engineOf(nuova);
    QVERIFY(motore);
    chart(motore);
    CD_RiportaSaldi_Parametri opzioni;
    // There are no transactions and so no profit, yet the message is the same one used for
    // unassigned profit: what triggers it is the difference left in the openings, here the 10 on
    // account 1000.
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    QCOMPARE(accountCell(motore, QStringLiteral("1000"), 1024), QStringLiteral("10.00"));
    QCOMPARE(messagesWith(*messaggi, QStringLiteral("DoppiaMsg::UTILE_NONRIPARTITO")).size(), 1);
}

void ContDoppiaNewYearTest::differentCurrencyKindsAreRefused()
{
    auto vecchia = newCurrencyBooks();
    ContDoppia* vecchio = engineOf(vecchia);
    QVERIFY(vecchio);
    auto nuova = newBooks();
    ContDoppia* motore = engineOf(nuova);
    QVERIFY(motore);
    // An opening of 5 is put in place so that a refusal can be seen to leave existing figures
    // alone, where an empty cell would prove nothing.
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("5"));
    CD_RiportaSaldi_Parametri opzioni;
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    QCOMPARE(messagesWith(*messaggi, QStringLiteral("DoppiaMsg::RIPRENDISALDICONMULTI")).size(), 1);
    QCOMPARE(cell(motore->tabConti, 0, 1024), QStringLiteral("5.00"));
    // No source engine at all is accepted as well and changes nothing.
    motore->AggiornaSaldiApertura(nullptr, opzioni);
    QCOMPARE(cell(motore->tabConti, 0, 1024), QStringLiteral("5.00"));
}

void ContDoppiaNewYearTest::currencyOpeningsTakeTheOldRateAndBalance()
{
    auto vecchia = newCurrencyBooks();
    ContDoppia* vecchio = engineOf(vecchia);
    QVERIFY(vecchio);
    vecchio->datiBaseConta.DataFine = QStringLiteral("20231231");
    // The old books keep 1000 and 1010 in dollars. Rate rows 0 and 1 have no date and row 2 is a
    // dated dollar rate; the last part of the test depends on that difference.
    KDTabDati* conti = vecchio->tabConti;
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    currencyAccount(conti, 1, QStringLiteral("1010"), QStringLiteral("1"), QStringLiteral("USD"));
    currencyAccount(conti, 2, QStringLiteral("2800"), QStringLiteral("2"), QStringLiteral("CHF"));
    set(vecchio->tabCambi, 1, 1010, QStringLiteral("EUR"));
    set(vecchio->tabCambi, 1, 1018, QStringLiteral("CHF"));
    set(vecchio->tabCambi, 1, 1014, QStringLiteral("0.9"));
    set(vecchio->tabCambi, 1, 1013, QStringLiteral("1"));
    set(vecchio->tabCambi, 2, 1010, QStringLiteral("USD"));
    set(vecchio->tabCambi, 2, 1019, QStringLiteral("20230301"));
    set(vecchio->tabCambi, 2, 1014, QStringLiteral("1.2"));
    set(vecchio->tabMov, 0, 1010, QStringLiteral("20230110"));
    set(vecchio->tabMov, 0, 1350, QStringLiteral("1000"));
    set(vecchio->tabMov, 0, 1351, QStringLiteral("2800"));
    set(vecchio->tabMov, 0, 1370, QStringLiteral("USD"));
    set(vecchio->tabMov, 0, 1371, QStringLiteral("500"));
    set(vecchio->tabMov, 1, 1010, QStringLiteral("20230110"));
    set(vecchio->tabMov, 1, 1350, QStringLiteral("1010"));
    set(vecchio->tabMov, 1, 1351, QStringLiteral("2800"));
    set(vecchio->tabMov, 1, 1370, QStringLiteral("USD"));
    set(vecchio->tabMov, 1, 1371, QStringLiteral("10"));
    // Accounts, rates and transactions were written separately, so everything is recalculated
    // before the balances serve as a source.
    vecchio->RicalcolaTutto();

    auto nuova = newCurrencyBooks();
    ContDoppia* motore = engineOf(nuova);
    QVERIFY(motore);
    // The same three accounts, but 1010 is kept in francs here. The euro rate also has another
    // multiplier, 100 against 1, and both rates start with an opening value so that replacing and
    // keeping can be told apart.
    currencyAccount(
        motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    currencyAccount(
        motore->tabConti, 1, QStringLiteral("1010"), QStringLiteral("1"), QStringLiteral("CHF"));
    currencyAccount(
        motore->tabConti, 2, QStringLiteral("2800"), QStringLiteral("2"), QStringLiteral("CHF"));
    set(motore->tabCambi, 0, 1015, QStringLiteral("2"));
    set(motore->tabCambi, 1, 1010, QStringLiteral("EUR"));
    set(motore->tabCambi, 1, 1018, QStringLiteral("CHF"));
    set(motore->tabCambi, 1, 1014, QStringLiteral("0.9"));
    set(motore->tabCambi, 1, 1015, QStringLiteral("0.8"));
    set(motore->tabCambi, 1, 1013, QStringLiteral("100"));
    CD_RiportaSaldi_Parametri opzioni;
    opzioni.ripartisciUtile = false;
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    // The dollar opens at the old file's current rate, in dollars.
    QCOMPARE(cell(motore->tabCambi, 0, 1015), cell(vecchio->tabCambi, 0, 1014));
    // Account 1000 opens twice over: 500 in its own currency, and in the base currency exactly the
    // old closing balance.
    QCOMPARE(accountCell(motore, QStringLiteral("1000"), 1051), QStringLiteral("500.00"));
    QCOMPARE(accountCell(motore, QStringLiteral("1000"), 1024),
        accountCell(vecchio, QStringLiteral("1000"), 1025));
    // A rate whose multiplier changed keeps its opening and is reported.
    QVERIFY(sameAmount(cell(motore->tabCambi, 1, 1015), QStringLiteral("0.8")));
    QCOMPARE(messagesWith(*messaggi, QStringLiteral("DoppiaMsg::MOLT_CAMBIODIVERSO")).size(), 1);
    // An account kept in another currency here takes nothing.
    const auto diverse
        = messagesWith(*messaggi, QStringLiteral("DoppiaMsg::CONTOCONDIVISEDIVERSE"));
    // Account 1000, with the same currency on both sides, must not be reported, so one message is
    // expected and it names 1010.
    QCOMPARE(diverse.size(), 1);
    QCOMPARE(diverse.first().valore, QStringLiteral("1010"));
    QVERIFY(accountCell(motore, QStringLiteral("1010"), 1051).isEmpty());
    // The previous-year balance is left out too, unlike for a class excluded by an option, where
    // it is still taken.
    QVERIFY(accountCell(motore, QStringLiteral("1010"), 1037).isEmpty());

    // A new year's file keeps only the undated rates.
    NewYear nuovo(*documenti);
    // Starts from the old books again and not from the target used above, since only they contain
    // a dated rate to drop.
    nuovo.motore = vecchio->CreaNuovoAnno(opzioni);
    QVERIFY(nuovo.motore);
    KDTabDati* cambi = nuovo.motore->tabCambi;
    int datate = 0;
    for (int r = 0; r < cambi->GetNrRighe(); ++r)
        datate += cell(cambi, r, 1019).isEmpty() ? 0 : 1;
    QCOMPARE(datate, 0);
    QVERIFY(cambi->GetNrRighe() >= 2);
    // The dated rate is still in the old file, so dropping it worked on the new document's own
    // rows.
    QCOMPARE(cell(vecchio->tabCambi, 2, 1019), QStringLiteral("20230301"));
}

void ContDoppiaNewYearTest::takeOverIsOneUndoStep()
{
    auto vecchia = newBooks();
    ContDoppia* vecchio = engineOf(vecchia);
    QVERIFY(vecchio);
    chart(vecchio);
    transaction(
        vecchio->tabMov, 0, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("80"));
    auto nuova = newBooks();
    ContDoppia* motore = engineOf(nuova);
    QVERIFY(motore);
    chart(motore);
    set(motore->tabConti, 0, 1024, QStringLiteral("3"));
    set(motore->tabConti, 3, 1024, QStringLiteral("-3"));
    nuova->SysKey_CreateUnit();
    // The value in force when the take-over runs, and therefore the one that undo must bring back
    // later.
    motore->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("old.ac2");
    // Allows ten steps, yet a single undo is called below. If the take-over were recorded as
    // several steps, that one call could not restore both openings.
    nuova->GetStoriaUndo().SetNrMaxUndo(10);
    CD_RiportaSaldi_Parametri opzioni;
    motore->AggiornaSaldiApertura(vecchio, opzioni);
    QCOMPARE(cell(motore->tabConti, 0, 1024), QStringLiteral("80.00"));
    // Changed since: the options stored under CONTA and a varied base value.
    opzioni.riportaCC1 = true;
    // Stored after the take-over, so undo could wrongly throw it away together with the openings.
    QVERIFY(opzioni.SysKey_SetValue(
        nuova.get(), QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI")));
    motore->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("other.ac2");
    QVERIFY(nuova->GetStoriaUndo().UndoOperazione());
    QCOMPARE(cell(motore->tabConti, 0, 1024), QStringLiteral("3.00"));
    // Both sides return, 80 to 3 and -80 to -3. Restoring only one would leave the openings
    // unbalanced.
    QCOMPARE(cell(motore->tabConti, 3, 1024), QStringLiteral("-3.00"));
    // Undo gives back the varied base data only; the other keys stay.
    QCOMPARE(motore->datiBaseConta.NomeFileAnnoPrecedente, QStringLiteral("old.ac2"));
    CD_RiportaSaldi_Parametri letti;
    QVERIFY(letti.SysKey_GetValue(
        nuova.get(), QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI")));
    QVERIFY(letti.riportaCC1);
}

void ContDoppiaNewYearTest::carryForwardOptionsKeepTheirNumbers()
{
    CD_RiportaSaldi_Parametri opzioni;
    opzioni.conto1 = QStringLiteral("2800");
    opzioni.importo1 = QStringLiteral("-400");
    opzioni.conto3 = QStringLiteral("2900");
    opzioni.totaleDaRipartire = QStringLiteral("-400");
    opzioni.riportaCC1 = true;
    opzioni.riportaFuoriBilancio = false;
    opzioni.ripartisciUtile = false;
    ContCampo campi;
    // Written and read with the same second argument. The field numbers checked next are fixed on
    // purpose: a record is read back by number, so changing one on a single side would lose the
    // value.
    opzioni.ConvertTo_ContCampo(campi, 5000);
    QCOMPARE(campi.CampoDatiGetString(1100), QStringLiteral("2800"));
    QCOMPARE(campi.CampoDatiGetString(1101), QStringLiteral("-400"));
    QCOMPARE(campi.CampoDatiGetString(1120), QStringLiteral("2900"));
    QCOMPARE(campi.CampoDatiGetString(6001), QStringLiteral("-400"));
    CD_RiportaSaldi_Parametri letto;
    letto.ConvertFrom_ContCampo(campi, 5000);
    // The record was written with false but the new object still says true, so this choice does
    // not survive the round trip. It is set by hand before the comparison because equality takes
    // it into account.
    QVERIFY(letto.ripartisciUtile);
    letto.ripartisciUtile = false;
    // Written with a negated != here and with == further down, so both operators are exercised on
    // equal records.
    QVERIFY(!(letto != opzioni));
    QCOMPARE(letto.importo1, QStringLiteral("-400"));
    QCOMPARE(letto.totaleDaRipartire, QStringLiteral("-400"));
    // Amounts do not make two records differ; an account does.
    letto.importo1 = QStringLiteral("1");
    QVERIFY(letto == opzioni);
    letto.conto2 = QStringLiteral("1");
    QVERIFY(letto != opzioni);

    CD_RiprendiCassa_Parametri cassa;
    QCOMPARE(cassa.raggruppamento, 0);
    cassa.dataInizio = QStringLiteral("20230101");
    cassa.contoDestinazione = QStringLiteral("1000");
    cassa.raggruppamento = 3;
    cassa.unaRegPerConto = true;
    cassa.dataMinimaCassa = QStringLiteral("20220101");
    ContCampo campiCassa;
    cassa.ConvertTo_ContCampo(campiCassa, 0);
    CD_RiprendiCassa_Parametri lettaCassa;
    lettaCassa.ConvertFrom_ContCampo(campiCassa, 0);
    QCOMPARE(lettaCassa.dataInizio, cassa.dataInizio);
    QCOMPARE(lettaCassa.contoDestinazione, cassa.contoDestinazione);
    QCOMPARE(lettaCassa.raggruppamento, 3);
    QVERIFY(lettaCassa.unaRegPerConto);
    // The minimum date was set before the conversion and comes back empty: it is not carried along
    // like the other fields.
    QVERIFY(lettaCassa.dataMinimaCassa.isEmpty());
}

void ContDoppiaNewYearTest::clearingNothingChangesNothing()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    chart(motore);
    transaction(
        motore->tabMov, 0, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("10"));
    motore->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("old.ac2");
    // A total left stale on purpose: a recalculation would repair it.
    motore->tabConti->GetRigheMap(RigaList::ListaBase)
        ->CampoDatiSet(1, 1025, QStringLiteral("123"));
    QVERIFY(motore->CancellaDati(false, false, false));
    QCOMPARE(cell(motore->tabConti, 1, 1025), QStringLiteral("123"));
    // The reference to the previous year goes when transactions are cleared, as the next test
    // shows, so with all three flags off it has to stay.
    QCOMPARE(motore->datiBaseConta.NomeFileAnnoPrecedente, QStringLiteral("old.ac2"));
    QCOMPARE(cell(motore->tabMov, 0, 1352), QStringLiteral("10.00"));
}

void ContDoppiaNewYearTest::clearingLeavesOneEmptyTransactionAndNoLock()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    motore->datiBaseConta.DataInizio = QStringLiteral("20230101");
    motore->datiBaseConta.DataFine = QStringLiteral("20231231");
    chart(motore);
    set(motore->tabConti, 0, 1024, QStringLiteral("50"));
    set(motore->tabConti, 3, 1024, QStringLiteral("-50"));
    // Three transactions of 10 on consecutive days from 20230110, on top of an opening of 50,
    // bring account 1000 to 80 before anything is cleared.
    for (int i = 0; i < 3; ++i) {
        transaction(motore->tabMov, i, QStringLiteral("1000"), QStringLiteral("4000"),
            QStringLiteral("10"));
        set(motore->tabMov, i, 1010, QStringLiteral("2023011%1").arg(i));
    }
    // A recurring transaction lives in a list of its own, next to the ordinary rows, so the test
    // can show which flags reach it.
    motore->tabMov->GetRigheMap(RigaList::ListaTemplates)->AddRiga(TipoRiga(), true);
    motore->tabMov->GetRigheMap(RigaList::ListaTemplates)
        ->CampoDatiSet(0, 1012, QStringLiteral("Rent"));
    // The lock date falls among the three transactions, so clearing must work on books that are
    // partly locked and must remove the lock as well.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20230111"), QString()));
    QVERIFY(!motore->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    motore->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("old.ac2");
    motore->datiBaseConta.RiprendiDesMovAnnoPrec = true;

    // Only the transactions go: openings stay and the totals follow.
    QVERIFY(motore->CancellaDati(false, true, false));
    QCOMPARE(motore->tabMov->GetNrRighe(), 1);
    QVERIFY(cell(motore->tabMov, 0, 1350).isEmpty());
    QVERIFY(cell(motore->tabMov, 0, 1352).isEmpty());
    QVERIFY(motore->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    QVERIFY(motore->datiBaseConta.NomeFileAnnoPrecedente.isEmpty());
    QVERIFY(!motore->datiBaseConta.RiprendiDesMovAnnoPrec);
    // Down from 80 to the opening alone. Account 4000 in row 8 had nothing but transactions, so
    // its balance becomes empty.
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("50.00"));
    QVERIFY(cell(motore->tabConti, 8, 1025).isEmpty());
    QCOMPARE(motore->tabMov->GetRigheMap(RigaList::ListaTemplates)->count(), 1);

    // The other two flags now, without the transactions: the openings disappear and the recurring
    // transaction loses its content.
    QVERIFY(motore->CancellaDati(true, false, true));
    QVERIFY(cell(motore->tabConti, 0, 1024).isEmpty());
    QVERIFY(cell(motore->tabConti, 0, 1025).isEmpty());
    const RigaList* ricorrenti = motore->tabMov->GetRigheMap(RigaList::ListaTemplates);
    // One blank row stays in the recurring list too. The count is checked first because reading
    // row 0 needs a row to be there.
    QCOMPARE(ricorrenti->count(), 1);
    QVERIFY(ricorrenti->at(0)->CampoDatiGetString(1012).isEmpty());
}

void ContDoppiaNewYearTest::newYearValuesMoveDatesAndFirstYearText()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    cartella->SysKey_CreateUnit();
    // A financial year that spans two calendar years, so the test shows which one counts for the
    // texts: the year of the end date, 2024, and not that of the start.
    motore->datiBaseConta.DataInizio = QStringLiteral("20230301");
    motore->datiBaseConta.DataFine = QStringLiteral("20240229");
    // Holds the year twice on purpose: the first occurrence moves to 2025 and the second stays, as
    // the same text may also name a comparison year.
    cartella->GetDatiBase().intestazione1 = QStringLiteral("Books 2024 (2024)");
    cartella->GetDatiBase().intestazione2 = QStringLiteral("Firm");
    motore->report1Variabili.CampoDatiSet(3, QStringLiteral("Year 2024, 2024"));
    ReportBilancioOpzioni opzioni(cartella.get());
    opzioni.csIntestazione1 = QStringLiteral("Balance 2024 and 2024");
    opzioni.csIntestazione4Periodo = QStringLiteral("2024");
    opzioni.periodo.csPeriodo_DataInizio = QStringLiteral("20230601");
    ClasseListaPreferiti lista;
    lista.SalvaFavorito(QStringLiteral("mine"), opzioni);
    // Saved into the document before the year changes, as the engine is given nothing else through
    // which it could find these options.
    lista.SalvaInSyskey(cartella.get(), QStringLiteral("ReportEnhancedSemplice"));

    motore->CambiaValoriPerNuovoAnno();
    QCOMPARE(motore->datiBaseConta.DataInizio, QStringLiteral("20240301"));
    // The calendar has no 29 February in 2025.
    QCOMPARE(motore->datiBaseConta.DataFine, QStringLiteral("20250228"));
    QCOMPARE(cartella->GetDatiBase().intestazione1, QStringLiteral("Books 2025 (2024)"));
    QCOMPARE(cartella->GetDatiBase().intestazione2, QStringLiteral("Firm"));
    QCOMPARE(motore->report1Variabili.CampoDatiGetString(3), QStringLiteral("Year 2025, 2024"));
    // Read again from the document, because the local list still holds the texts from before the
    // change.
    ClasseListaPreferiti letta(cartella.get(), QStringLiteral("ReportEnhancedSemplice"));
    ReportBilancioOpzioni salvate(cartella.get());
    QVERIFY(letta.ImpostaFavorito(QStringLiteral("mine"), salvate));
    QCOMPARE(salvate.csIntestazione1, QStringLiteral("Balance 2025 and 2024"));
    // Unlike the first heading, the period heading keeps its year, while the start date of the
    // report period is emptied.
    QCOMPARE(salvate.csIntestazione4Periodo, QStringLiteral("2024"));
    QVERIFY(salvate.periodo.csPeriodo_DataInizio.isEmpty());
}

void ContDoppiaNewYearTest::newYearValuesOfAFileWithoutEndDateKeepTexts()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    cartella->SysKey_CreateUnit();
    // Without a year the texts "0" and "1" would stand for the years: every
    // title's first "0" would become "1".
    ReportBilancioOpzioni opzioni(cartella.get());
    // The texts in this test contain zeros so that an unwanted replacement would show: "Balance
    // 2020" would turn into "Balance 2120" and "Room 10" into "Room 11".
    opzioni.csIntestazione1 = QStringLiteral("Balance 2020");
    ClasseListaPreferiti lista;
    lista.SalvaFavorito(QStringLiteral("mine"), opzioni);
    lista.SalvaInSyskey(cartella.get(), QStringLiteral("ReportEnhancedSemplice"));
    // A second kind of report with its own list, since each kind stores its titles separately. It
    // is read back below with the same number it was built with.
    ReportBilancioPerGruppi_Parametri gruppi(cartella.get(), 24000);
    gruppi.csIntestazione1 = QStringLiteral("Groups 2020");
    ClasseListaPreferiti listaGruppi;
    listaGruppi.SalvaFavorito(QStringLiteral("groups"), gruppi);
    listaGruppi.SalvaInSyskey(cartella.get(), QStringLiteral("ReportEnhancedGruppiJC"));
    // Cleared explicitly, so the test does not depend on whether new books start with an end date.
    motore->datiBaseConta.DataFine.clear();
    cartella->GetDatiBase().intestazione1 = QStringLiteral("Books 2010");
    motore->report1Variabili.CampoDatiSet(1, QStringLiteral("Room 10"));
    motore->CambiaValoriPerNuovoAnno();
    QCOMPARE(cartella->GetDatiBase().intestazione1, QStringLiteral("Books 2010"));
    QCOMPARE(motore->report1Variabili.CampoDatiGetString(1), QStringLiteral("Room 10"));
    QVERIFY(motore->datiBaseConta.DataFine.isEmpty());
    ReportBilancioOpzioni salvate(cartella.get());
    QVERIFY(ClasseListaPreferiti(cartella.get(), QStringLiteral("ReportEnhancedSemplice"))
                .ImpostaFavorito(QStringLiteral("mine"), salvate));
    QCOMPARE(salvate.csIntestazione1, QStringLiteral("Balance 2020"));
    ReportBilancioPerGruppi_Parametri salvateGruppi(cartella.get(), 24000);
    QVERIFY(ClasseListaPreferiti(cartella.get(), QStringLiteral("ReportEnhancedGruppiJC"))
                .ImpostaFavorito(QStringLiteral("groups"), salvateGruppi));
    QCOMPARE(salvateGruppi.csIntestazione1, QStringLiteral("Groups 2020"));
}

// An end date whose year reads but that has no day a year on: the headers
// keep their year, the report variables move on to the next one.
void ContDoppiaNewYearTest::newYearValuesOfAnEndDateThatDoesNotMoveOnKeepTheHeaders()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    cartella->SysKey_CreateUnit();
    // Month 13 and day 40 form no date, but the first four characters still read as 2023. This
    // separates the two conditions: a readable year, and an end date that can move on.
    motore->datiBaseConta.DataFine = QStringLiteral("20231340");
    cartella->GetDatiBase().intestazione1 = QStringLiteral("Books 2023");
    motore->report1Variabili.CampoDatiSet(2, QStringLiteral("Year 2023, 2023"));
    motore->CambiaValoriPerNuovoAnno();
    QVERIFY(motore->datiBaseConta.DataFine.isEmpty());
    QCOMPARE(cartella->GetDatiBase().intestazione1, QStringLiteral("Books 2023"));
    // Only the first 2023 moves on here too, although the end date itself has become empty.
    QCOMPARE(motore->report1Variabili.CampoDatiGetString(2), QStringLiteral("Year 2024, 2023"));
}

void ContDoppiaNewYearTest::budgetRowsFollowTheirNewYearChoice()
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 100, 100);
    o.lingua = QLocale::c();
    o.conTabBudget = true;
    auto cartella = DocumentBuilder(o).programEngine().build();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The budget table is requested through the options above, and the test cannot go on without
    // it.
    QVERIFY(motore->tabBudget);
    motore->datiBaseConta.DataFine = QStringLiteral("20231231");
    RigaList* righe = motore->tabBudget->GetRigheMap(RigaList::ListaBase);
    // Starts from no rows at all, so the count at the end covers just the three added here.
    righe->EveryDelete();
    // The first value of each pair is the row's choice for the new year, the second its expected
    // fate, also written as the description so that the rows can be recognised afterwards.
    const char* scelte[][2] = { { "", "moved" }, { "1", "kept" }, { "2", "dropped" } };
    for (const auto& s : scelte) {
        TipoRiga r;
        r.CampoDatiSet(1010, QStringLiteral("20230115"));
        r.CampoDatiSet(1060, QStringLiteral("20231215"));
        r.CampoDatiSet(1062, QLatin1String(s[0]));
        r.CampoDatiSet(1012, QLatin1String(s[1]));
        righe->AddRiga(r, true);
    }
    motore->CambiaValoriPerNuovoAnno();
    // The dropped row is gone and the other two keep their order. In the moved row both dates
    // advance by one year, while the kept row still has its 2023 date.
    QCOMPARE(righe->count(), 2);
    QCOMPARE(righe->at(0)->CampoDatiGetString(1012), QStringLiteral("moved"));
    QCOMPARE(righe->at(0)->CampoDatiGetString(1010), QStringLiteral("20240115"));
    QCOMPARE(righe->at(0)->CampoDatiGetString(1060), QStringLiteral("20241215"));
    QCOMPARE(righe->at(1)->CampoDatiGetString(1012), QStringLiteral("kept"));
    QCOMPARE(righe->at(1)->CampoDatiGetString(1010), QStringLiteral("20230115"));
}

void ContDoppiaNewYearTest::copyingBaseDataBetweenKinds()
{
    auto sorgente = newBooks();
    ContDoppia* doppia = engineOf(sorgente);
    QVERIFY(doppia);
    sorgente->SysKey_CreateUnit();
    doppia->datiBaseConta.DataInizio = QStringLiteral("20230101");
    doppia->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("old.ac2");
    doppia->datiBaseConta.RiprendiDesMovAnnoPrec = true;
    doppia->datiBaseConta.segnoCCisSegnoImporto = true;
    doppia->report1Variabili.CampoDatiSet(1, QStringLiteral("var"));
    ReportBilancioOpzioni opzioni(sorgente.get());
    ClasseListaPreferiti soloDefault;
    soloDefault.SalvaFavorito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), opzioni);
    // One list holds nothing but the default entry and the other adds a named one, because the
    // default is treated differently when lists are copied.
    soloDefault.SalvaInSyskey(sorgente.get(), QStringLiteral("OnlyDefault"));
    ClasseListaPreferiti conAltri;
    conAltri.SalvaFavorito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), opzioni);
    conAltri.SalvaFavorito(QStringLiteral("mine"), opzioni);
    conAltri.SalvaInSyskey(sorgente.get(), QStringLiteral("WithOthers"));

    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(130, 110, 100);
    o.lingua = QLocale::c();
    auto destinazione = DocumentBuilder(o).programEngine().build();
    auto* cassa = destinazione ? qobject_cast<ContBase*>(destinazione->GetKivAction()) : nullptr;
    QVERIFY(cassa);
    // Makes sure the target is another kind of books; otherwise this part would repeat the copy
    // between two double-entry files.
    QVERIFY(!cassa->GetContDoppia());
    destinazione->SysKey_CreateUnit();
    // With 1, the start date and the sign setting are copied, while the previous-year reference
    // and the report variables stay behind.
    cassa->CopiaDatiBase(sorgente.get(), 1);
    QCOMPARE(cassa->datiBaseConta.DataInizio, QStringLiteral("20230101"));
    QVERIFY(cassa->datiBaseConta.NomeFileAnnoPrecedente.isEmpty());
    QVERIFY(!cassa->datiBaseConta.RiprendiDesMovAnnoPrec);
    QVERIFY(cassa->datiBaseConta.segnoCCisSegnoImporto);
    QVERIFY(cassa->report1Variabili.CampoDatiGetString(1).isEmpty());
    QString testo;
    // Passes when the key is absent and also when it exists with empty content: in both cases no
    // list made up of just the default entry has arrived.
    QVERIFY(!destinazione->SysKey_GetValue(
                testo, QStringLiteral("PREFERITI"), QStringLiteral("OnlyDefault"), QString())
        || testo.isEmpty());
    ClasseListaPreferiti rimasta(destinazione.get(), QStringLiteral("WithOthers"));
    QCOMPARE(rimasta.GetListaPreferitiContenuti(), QStringList { QStringLiteral("mine") });

    // Between two double-entry files the texts come along with 0.
    auto altra = newBooks();
    ContDoppia* stessa = engineOf(altra);
    QVERIFY(stessa);
    // With 0 the result is the reverse for these fields: the report variables and the
    // previous-year file arrive, and the sign setting does not.
    stessa->CopiaDatiBase(sorgente.get(), 0);
    QCOMPARE(stessa->report1Variabili.CampoDatiGetString(1), QStringLiteral("var"));
    QCOMPARE(stessa->datiBaseConta.NomeFileAnnoPrecedente, QStringLiteral("old.ac2"));
    QVERIFY(!stessa->datiBaseConta.segnoCCisSegnoImporto);
}

void ContDoppiaNewYearTest::copyingBaseDataTakesSecondCurrencyAndExchangeAccounts()
{
    auto sorgente = newCurrencyBooks();
    ContDoppia* origine = engineOf(sorgente);
    QVERIFY(origine);
    origine->datiBaseConta.Divisa2 = QStringLiteral("EUR");
    origine->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("8000");
    origine->datiBaseConta.ContoPerditeDiCambio = QStringLiteral("8100");
    // Four decimals on purpose, different from the two expected in the target, so the check below
    // shows that this rounding is not taken over.
    origine->datiBaseConta.ArrotondaDivisa = CArrotonda(4, CArrotonda::ARROT_HALF_UP);
    auto multi = newCurrencyBooks();
    ContDoppia* motore = engineOf(multi);
    QVERIFY(motore);
    motore->CopiaDatiBase(sorgente.get(), 0);
    QCOMPARE(motore->datiBaseConta.Divisa2, QStringLiteral("EUR"));
    QCOMPARE(motore->datiBaseConta.ContoUtiliDiCambio, QStringLiteral("8000"));
    QCOMPARE(motore->datiBaseConta.ContoPerditeDiCambio, QStringLiteral("8100"));
    QCOMPARE(motore->datiBaseConta.ArrotondaDivisa.decimals(), 2);

    auto semplice = newBooks();
    ContDoppia* unica = engineOf(semplice);
    QVERIFY(unica);
    // The same source copied to single-currency books: the second currency and the exchange
    // accounts have no use there and must stay empty, and the base currency remains set.
    unica->CopiaDatiBase(sorgente.get(), 0);
    QVERIFY(unica->datiBaseConta.Divisa2.isEmpty());
    QVERIFY(unica->datiBaseConta.ContoUtiliDiCambio.isEmpty());
    QCOMPARE(unica->datiBaseConta.DivisaBase, QStringLiteral("CHF"));
}

// Makes the class known to the test runner; without it the tests would compile but not be
// registered. The moc include that follows is needed because a class with Q_OBJECT is defined in a
// source file and not in a header.
KIVARA_REGISTER_TEST(ContDoppiaNewYearTest)
#include "tst_contdoppia_nuovoanno.moc"
