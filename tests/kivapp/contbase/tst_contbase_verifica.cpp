#include "base/document/kivcartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/iwindowmanager.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/parametri_controllaconta.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// Accounts 1000 (assets), 2000 (liabilities) and 3000 without a
// description, in CHF, January 2026.
std::unique_ptr<KivCartella> checkBooks()
{
    // The caller owns the document, and the engine lives as long as it does. Null comes back when
    // the fixture yields no double-entry engine.
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    if (!motore)
        return nullptr;
    DatiBaseConta& d = motore->datiBaseConta;
    // A complete period and a basic currency keep the check of the file properties quiet, so a
    // test that wants such a finding removes the value itself.
    d.DataInizio = QStringLiteral("20260101");
    d.DataFine = QStringLiteral("20261231");
    d.DivisaBase = QStringLiteral("CHF");
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    set(conti, 0, 1012, QStringLiteral("Cash"));
    account(conti, 1, QStringLiteral("2000"), QStringLiteral("2"));
    set(conti, 1, 1012, QStringLiteral("Loans"));
    return cartella;
}

// Fills one transaction row. An empty account, amount or description leaves its cell untouched,
// which is how one-sided rows are made: "1000", "" and "10" book 10 on the debit side alone. The C
// strings are read at their first character, so they must not be null.
void row(KDTabDati* mov, int r, const char* data, const char* dare, const char* avere,
    const char* importo, const QString& descrizione = QString())
{
    set(mov, r, 1010, QLatin1String(data));
    if (*dare)
        set(mov, r, 1350, QLatin1String(dare));
    if (*avere)
        set(mov, r, 1351, QLatin1String(avere));
    if (*importo)
        set(mov, r, 1352, QLatin1String(importo));
    if (!descrizione.isEmpty())
        set(mov, r, 1012, descrizione);
}

QList<TipoMessaggio> found(MsgMgr& messaggi, KivCartella* cartella, ContaMsg::TextId id)
{
    QList<TipoMessaggio> out;
    // Messages are recognised by their help id and not by their text, so wording and inserted
    // values do not matter. A ContaMsg is built just to learn the id that belongs to this kind.
    const QString helpId = ContaMsg(id, -1).helpId();
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi(cartella))
        if (m.helpId == helpId)
            out << m;
    return out;
}

// Keeps the order in which the messages were reported, so comparisons check that order too.
QList<int> rowsOf(const QList<TipoMessaggio>& lista)
{
    QList<int> out;
    for (const TipoMessaggio& m : lista)
        out << m.nrRiga;
    return out;
}

// Switches the check of the file properties off explicitly, because the default options include
// it; defaultOptionsCheckOnlyTheProperties() relies on that default.
Parametri_ControllaConta transactionsOnly()
{
    Parametri_ControllaConta p;
    p.checkTansactions = true;
    p.checkProprietaFile = false;
    return p;
}

// A document window that records the scripts it is asked to run.
class CheckAddOnWindow : public QObject
{
    Q_OBJECT

public:
    // Q_INVOKABLE puts the method in the meta object, so code that holds just a QObject pointer
    // can call it by name. Such a call is matched at run time: a changed name or parameter type
    // would still compile but no longer be found.
    Q_INVOKABLE bool EseguiScript(QString percorso)
    {
        eseguiti << percorso;
        // Records the path and reports failure, so a test can also see what the check does when
        // the script did not succeed.
        return false;
    }

    QStringList eseguiti;
};

class CheckAddOnWindows : public IWindowManager
{
    Q_OBJECT

public:
    QObject* showKivWindow(KivCartella* document) override
    {
        mostrati << document;
        // One window serves every document and belongs to this manager, so a caller must not
        // delete it. The documents shown are kept in order, with repeats.
        return &finestra;
    }
    QObject* showKivWindow(KivCartella* document, int, int, int) override
    {
        // Passes on to the simple form, so a document is recorded once whichever of the two the
        // caller uses.
        return showKivWindow(document);
    }
    // Reports no open window for any document; a caller that needs one has to go through
    // showKivWindow(), where it is recorded.
    QObject* findKivWindowOf(KivCartella*) const override { return nullptr; }
    void RifareVisualizzazione() override { }

    CheckAddOnWindow finestra;
    QList<KivCartella*> mostrati;
};

} // namespace

// The accounting check: what each check finds and where it reports it.
class ContBaseCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultOptionsCheckOnlyTheProperties();
    void balancedOverallReportsOnlyTheLastGroup();
    void unbalancedFileShowsWhereTheDifferenceStarts();
    void balanceCheckComparesDecimals_data();
    void balanceCheckComparesDecimals();
    void balanceCheckReadsTheBooksOwnDecimals();
    void documentWithTwoDates();
    void chartOfAccountsFindings();
    void brokenLockIsReported();
    void conversionComparesBalances();
    void openingComparedWithPreviousYear();
    void unbookedExchangeDifferenceIsInformation();
    void addOnRunsThroughTheWindowWithoutAQuestion();

private:
    // Both objects are created in init() and deleted in cleanup(), once for each test and each
    // data row.
    MsgMgr* messaggi = nullptr;
    ScopedManagers* gestori = nullptr;
};

void ContBaseCheckTest::init()
{
    // A new manager for each test starts with an empty list, so messages of one test are not
    // counted in the next.
    messaggi = new MsgMgr;
    gestori = new ScopedManagers;
    gestori->set(messaggi);
}

void ContBaseCheckTest::cleanup()
{
    // The managers go first because they were given the pointer to the message manager; deleting
    // that one earlier would leave them with a dangling pointer.
    delete gestori;
    delete messaggi;
    IUserPrompt::Set(nullptr);
}

void ContBaseCheckTest::defaultOptionsCheckOnlyTheProperties()
{
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Produces the one property finding expected. The dates stay set, so nothing may be said about
    // them.
    motore->datiBaseConta.DivisaBase.clear();
    // A one-sided row that the transaction check would report. Its absence from the messages shows
    // that the default options leave the transactions alone.
    row(motore->tabMov, 0, "20260105", "1000", "", "10");
    motore->ControllaConta(Parametri_ControllaConta());
    QCOMPARE(found(*messaggi, cartella.get(), ContaMsg::CONTROLLOCONTA_MANCA_DIVISABASE).size(), 1);
    QVERIFY(found(*messaggi, cartella.get(), ContaMsg::DIFFSTARTATLINE).isEmpty());
    QVERIFY(found(*messaggi, cartella.get(), ContaMsg::MANCANO_DATEINIZIOFINE).isEmpty());
}

void ContBaseCheckTest::balancedOverallReportsOnlyTheLastGroup()
{
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Debit is 100 + 10 = 110 and credit is 100 + 10 = 110. The whole file balances and the result
    // is -1, although 1 January has 10 too much in debit and 3 January 10 too much in credit.
    row(motore->tabMov, 0, "20260101", "1000", "2000", "100");
    row(motore->tabMov, 1, "20260101", "1000", "", "10");
    row(motore->tabMov, 2, "20260103", "", "2000", "10");
    Parametri_ControllaConta p = transactionsOnly();
    QCOMPARE(motore->ControllaConta_TrovaDifferenze(p), -1);
    QVERIFY(found(*messaggi, cartella.get(), ContaMsg::DIFFSTARTATLINE).isEmpty());
    QList<TipoMessaggio> possibili = found(*messaggi, cartella.get(), ContaMsg::POSSIBILEDIFF);
    // Without the further option just row 2 is listed, and with no amount.
    QCOMPARE(rowsOf(possibili), QList<int>({ 2 }));
    QVERIFY(possibili.first().valore.isEmpty());

    // Empties the list, or the message of the first run would be counted again in the second.
    messaggi->ClearList(true);
    // With differences listed from the beginning, row 1 appears as well: by then debit is 110 and
    // credit 100, hence the value 10.00.
    p.checkTansactions_DifferenzaRegistrazioniDaInizio = true;
    motore->ControllaConta_TrovaDifferenze(p);
    possibili = found(*messaggi, cartella.get(), ContaMsg::POSSIBILEDIFF);
    QCOMPARE(rowsOf(possibili), QList<int>({ 1, 2 }));
    QCOMPARE(possibili.first().valore, QStringLiteral("10.00"));
}

void ContBaseCheckTest::unbalancedFileShowsWhereTheDifferenceStarts()
{
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    row(motore->tabMov, 0, "20260101", "1000", "2000", "100");
    // After row 0 the sides agree at 100 each; this row brings debit to 110. The difference starts
    // at row 1, which is both the return value and the row of the message.
    row(motore->tabMov, 1, "20260102", "1000", "", "10");
    QCOMPARE(motore->ControllaConta_TrovaDifferenze(transactionsOnly()), 1);
    QCOMPARE(
        rowsOf(found(*messaggi, cartella.get(), ContaMsg::DIFFSTARTATLINE)), QList<int>({ 1 }));
}

// Each case is checked against a booking of 12.50 from 2000 to 1000. The columns dare and avere
// name the account whose balance the text is compared with.
void ContBaseCheckTest::balanceCheckComparesDecimals_data()
{
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QString>("dare");
    QTest::addColumn<QString>("avere");
    // 0 matches, 1 differs, 2 parameters not correct.
    QTest::addColumn<int>("esito");
    // The regional setup of the run; empty for the test's own.
    QTest::addColumn<QString>("regione");
    QTest::newRow("same amount, capitals, basic currency") << "#CHECKBALANCE CHF 12.50"
                                                           << "1000"
                                                           << "" << 0 << QString();
    QTest::newRow("fewer decimals") << "#checkbalance 12.5"
                                    << "1000"
                                    << "" << 0 << QString();
    // The sign does not count: 12.50 and -12.50 both match a balance of that size, on either side.
    // The case with -12.60 shows that the amount itself still does.
    QTest::newRow("opposite sign") << "#checkbalance -12.50"
                                   << "1000"
                                   << "" << 0 << QString();
    QTest::newRow("credit balance written without sign") << "#checkbalance 12.50"
                                                         << ""
                                                         << "2000" << 0 << QString();
    QTest::newRow("other value, opposite sign") << "#checkbalance -12.60"
                                                << "1000"
                                                << "" << 1 << QString();
    // Without the point both 125.0 and 12.50 are the digits 1250. The case fails if amounts are
    // compared as digits and not as values.
    QTest::newRow("same digits, other value") << "#checkbalance 125.0"
                                              << "1000"
                                              << "" << 1 << QString();
    QTest::newRow("credit balance") << "#checkbalance -12.50"
                                    << ""
                                    << "2000" << 0 << QString();
    // The check needs one account. With both sides filled it cannot tell which balance is meant
    // and reports the parameters, not a difference.
    QTest::newRow("two accounts") << "#checkbalance 12.50"
                                  << "1000"
                                  << "2000" << 2 << QString();
    // The command takes an amount with an optional currency before it; a fourth word makes the
    // parameters incorrect.
    QTest::newRow("four words") << "#checkbalance CHF 12.50 x"
                                << "1000"
                                << "" << 2 << QString();
    // A text that is no number is an empty amount: it differs from 12.50
    // and matches an account without balance.
    QTest::newRow("no number") << "#checkbalance twelve"
                               << "1000"
                               << "" << 1 << QString();
    // Account 9999 is in neither the chart nor the bookings, so its balance is empty and equals
    // the empty amount.
    QTest::newRow("no number, no balance") << "#checkbalance CHF twelve"
                                           << "9999"
                                           << "" << 0 << QString();
    // A lone minus sign counts as an empty amount too, and not as incorrect parameters.
    QTest::newRow("no amount, no balance") << "#checkbalance CHF -"
                                           << "9999"
                                           << "" << 0 << QString();
    QTest::newRow("foreign currency in a single-currency file") << "#checkbalance EUR 12.50"
                                                                << "1000"
                                                                << "" << 2 << QString();
    // With decimal comma and grouping point: the regional form and the
    // program's own form both read as 12.50; a point before three digits
    // groups.
    QTest::newRow("de: regional form") << "#checkbalance 12,50"
                                       << "1000"
                                       << "" << 0 << "de_DE";
    QTest::newRow("de: program's form") << "#checkbalance 12.50"
                                        << "1000"
                                        << "" << 0 << "de_DE";
    // Read as 1250 under these settings, so it differs from the 12.50 booked.
    QTest::newRow("de: grouping") << "#checkbalance 1.250"
                                  << "1000"
                                  << "" << 1 << "de_DE";
}

void ContBaseCheckTest::balanceCheckComparesDecimals()
{
    QFETCH(QString, descrizione);
    QFETCH(QString, dare);
    QFETCH(QString, avere);
    QFETCH(int, esito);
    QFETCH(QString, regione);
    // Declared before the books so that it is destroyed after them: the regional setup covers the
    // whole life of the document. It stays null for rows without a region.
    std::unique_ptr<RegionalSetup> regionale;
    if (!regione.isEmpty())
        regionale = std::make_unique<RegionalSetup>(regione);
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The booking comes first and the row with the check text follows, so the balance is there
    // when the text is compared.
    row(motore->tabMov, 0, "20260105", "1000", "2000", "12.50");
    row(motore->tabMov, 1, "20260106", "", "", "", descrizione);
    // The accounts come from the data row as QString, while row() takes C strings; they are
    // therefore set here, and just when given.
    if (!dare.isEmpty())
        set(motore->tabMov, 1, 1350, dare);
    if (!avere.isEmpty())
        set(motore->tabMov, 1, 1351, avere);
    motore->ControllaConta_CheckBalance();
    const QList<TipoMessaggio> diversi
        = found(*messaggi, cartella.get(), ContaMsg::CONTROLLOCONTA_BALANCECHECK_DIFFERENZA);
    const QList<TipoMessaggio> parametri = found(
        *messaggi, cartella.get(), ContaMsg::CONTROLLOCONTA_BALANCECHECK_PARAMETRINONCORRETTI);
    // The outcome selects one kind of message: 1 expects a difference, 2 incorrect parameters, and
    // 0 neither. Checking both sizes each time also catches a message of the wrong kind.
    QCOMPARE(diversi.size(), esito == 1 ? 1 : 0);
    QCOMPARE(parametri.size(), esito == 2 ? 1 : 0);
    // Whatever was reported must point to the cell with the text: row 1, the description column
    // 1012.
    for (const TipoMessaggio& m : diversi + parametri) {
        QCOMPARE(m.nrRiga, 1);
        QCOMPARE(m.nrColonna, 1012);
    }
}

void ContBaseCheckTest::balanceCheckReadsTheBooksOwnDecimals()
{
    // A book of three decimals under decimal comma and grouping point: the
    // program's own form of its amounts is read as it stands.
    const RegionalSetup regionale(QStringLiteral("de_DE"));
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Set before the rows are entered. With three decimals 12.500 is the program's own form of
    // twelve and a half, although the point would otherwise group and make it 12500.
    cartella->GetDatiBase().SetArrotondaImporto(CArrotonda(3, CArrotonda::ARROT_HALF_UP));
    row(motore->tabMov, 0, "20260105", "1000", "2000", "12.500");
    row(motore->tabMov, 1, "20260106", "", "", "", QStringLiteral("#checkbalance 12.500"));
    // The same amount in the regional form, with a decimal comma. Both texts have to match the
    // balance of 1000, so no difference is expected.
    row(motore->tabMov, 2, "20260106", "", "", "", QStringLiteral("#checkbalance 12,500"));
    set(motore->tabMov, 1, 1350, QStringLiteral("1000"));
    set(motore->tabMov, 2, 1350, QStringLiteral("1000"));
    motore->ControllaConta_CheckBalance();
    QCOMPARE(
        found(*messaggi, cartella.get(), ContaMsg::CONTROLLOCONTA_BALANCECHECK_DIFFERENZA).size(),
        0);
}

void ContBaseCheckTest::documentWithTwoDates()
{
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Rows 0 and 1 share document A and the date, which is allowed. Row 2 uses A again one day
    // later, and it alone is reported, with the document as the value.
    row(motore->tabMov, 0, "20260105", "1000", "2000", "1");
    row(motore->tabMov, 1, "20260105", "1000", "2000", "1");
    row(motore->tabMov, 2, "20260106", "1000", "2000", "1");
    set(motore->tabMov, 0, 1011, QStringLiteral("A"));
    set(motore->tabMov, 1, 1011, QStringLiteral("A"));
    set(motore->tabMov, 2, 1011, QStringLiteral("A"));
    QCOMPARE(motore->ControllaConta_DocConDataDiversa(), 2);
    const QList<TipoMessaggio> lista
        = found(*messaggi, cartella.get(), ContaMsg::CONTROLLOCONTA_DOC_DATEDIVERSE);
    QCOMPARE(rowsOf(lista), QList<int>({ 2 }));
    QCOMPARE(lista.first().valore, QStringLiteral("A"));
}

void ContBaseCheckTest::chartOfAccountsFindings()
{
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    set(conti, 0, 1014, QStringLiteral("10"));
    set(conti, 1, 1014, QStringLiteral("10"));
    set(conti, 2, 1011, QStringLiteral("3000"));
    set(conti, 2, 1014, QStringLiteral("10"));
    // Rows 3, 5 and 7 without Gr, each after a row that has one.
    const struct
    {
        const char* id;
        const char* gr;
    } righe[] = { { ":", "" }, { "3100", "10" }, { ":{}", "" }, { "3200", "10" }, { ".P", "" } };
    // Entry i goes to chart row 3 + i, so the entries without Gr land in rows 3, 5 and 7. Each
    // gets a description, to keep the missing-description check out of the result.
    for (int i = 0; i < 5; ++i) {
        set(conti, 3 + i, 1011, QLatin1String(righe[i].id));
        set(conti, 3 + i, 1012, QStringLiteral("Text"));
        // The cell is left untouched for an empty text, so that Gr is really missing in those
        // rows.
        if (*righe[i].gr)
            set(conti, 3 + i, 1014, QLatin1String(righe[i].gr));
    }
    set(conti, 8, 1010, QStringLiteral("10"));
    set(conti, 8, 1014, QStringLiteral("00"));
    motore->ControllaConta_TabConti(conti, Parametri_ControllaConta());

    // Gives the rows of all messages of one kind. Comparing whole lists also proves that no other
    // row was reported under it.
    const auto at
        = [&](ContaMsg::TextId id) { return rowsOf(found(*messaggi, cartella.get(), id)); };
    // Row 2 has an account number and a Gr but no description. Row 8, checked next, is the same
    // case for a group.
    QCOMPARE(at(ContaMsg::CONTROLLOCONTA_MANCA_DESCRIZIONE_CONTO), QList<int>({ 2 }));
    QCOMPARE(at(ContaMsg::CONTROLLOCONTA_MANCA_DESCRIZIONE_GRUPPO), QList<int>({ 8 }));
    // Only colons is the segments' header; with the empty-part symbol it
    // is a segment like the others.
    QCOMPARE(at(ContaMsg::CONTROLLOCONTA_MANCA_GR_SEGMENTO), QList<int>({ 5 }));
    // Row 7 holds ".P" and gets its own kind of message, apart from the segment in row 5.
    QCOMPARE(at(ContaMsg::CONTROLLOCONTA_MANCA_GR_CC), QList<int>({ 7 }));
}

void ContBaseCheckTest::brokenLockIsReported()
{
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    row(motore->tabMov, 0, "20260105", "1000", "2000", "10");
    row(motore->tabMov, 1, "20260106", "1000", "2000", "20");
    // The lock reaches past both dates, so rows 0 and 1 are both locked before the change.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260110"), QString()));
    // Writes the new amount straight into the locked row, 25.00 in place of 20, so that the row no
    // longer agrees with what was locked.
    motore->tabMov->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe[1]
        ->CampoDatiSet(1352, QStringLiteral("25.00"));
    motore->ControllaConta(transactionsOnly());
    const QList<TipoMessaggio> lista = found(*messaggi, cartella.get(), ContaMsg::BLOCCO_NONVALIDO);
    QCOMPARE(lista.size(), 1);
    // Row 1 was changed, but the message names number 1 and points to row 0, the locked row before
    // it. Numbers count from 1 and rows from 0.
    QVERIFY(lista.first().testo.contains(QLatin1String("number 1")));
    QCOMPARE(lista.first().nrRiga, 0);
}

void ContBaseCheckTest::conversionComparesBalances()
{
    auto vecchia = checkBooks();
    auto nuova = checkBooks();
    ContDoppia* a = engineOf(vecchia);
    ContDoppia* b = engineOf(nuova);
    QVERIFY(a && b);
    row(a->tabMov, 0, "20260105", "1000", "2000", "10");
    row(b->tabMov, 0, "20260105", "1000", "2000", "10");
    // Both books hold the same booking at this point, so the comparison must succeed before the
    // amount is changed.
    QVERIFY(ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(a, b, true));
    set(b->tabMov, 0, 1352, QStringLiteral("11"));
    QVERIFY(!ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(a, b, true));
    const QList<TipoMessaggio> lista
        = found(*messaggi, vecchia.get(), ContaMsg::CONVERSIONE_SALDODIVERSO);
    // One changed amount moves two balances, 1000 and 2000, so there are two messages. They are
    // reported in the old book, which is why vecchia is asked and not nuova.
    QCOMPARE(lista.size(), 2);
    QCOMPARE(lista.first().valore, QStringLiteral("1000"));
    // Without a second book there is nothing to compare, and the result is false, not a match.
    QVERIFY(!ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(a, nullptr, true));
}

void ContBaseCheckTest::openingComparedWithPreviousYear()
{
    auto corrente = checkBooks();
    auto precedente = checkBooks();
    ContDoppia* qui = engineOf(corrente);
    ContDoppia* prima = engineOf(precedente);
    QVERIFY(qui && prima);
    set(qui->tabConti, 0, 1024, QStringLiteral("100"));
    // An account that just the current year has, in the same chart row where the previous year has
    // 1600. Accounts must therefore be matched by number and not by row.
    account(qui->tabConti, 2, QStringLiteral("1500"), QStringLiteral("1"), QStringLiteral("5"));
    set(prima->tabConti, 0, 1024, QStringLiteral("100"));
    set(prima->tabConti, 1, 1024, QStringLiteral("-50"));
    account(prima->tabConti, 2, QStringLiteral("1600"), QStringLiteral("1"), QStringLiteral("7"));
    // The closing balances of the previous year are the result of a recalculation, so it has to
    // run before the comparison.
    prima->RicalcolaTutto();
    // The result is 0 even though three differences are reported. It does not tell whether the
    // balances agree; the messages do. A missing previous book gives -1.
    QCOMPARE(qui->ControllaConta_SaldiAperturaChiusura(prima), 0);
    const QList<TipoMessaggio> lista
        = found(*messaggi, corrente.get(), ContaMsg::CONTROLLOCONTA_SALDIDIVERSI_APERTURA);
    // Joins the account and the row of each message, for example "2000@1", and sorts the texts so
    // that the order of the messages does not matter. Row -1 stands for an account with no row in
    // the current book.
    QStringList conti;
    for (const TipoMessaggio& m : lista)
        conti << QStringLiteral("%1@%2").arg(m.valore).arg(m.nrRiga);
    conti.sort();
    // 1000 matches; 2000 closed with a balance and opens empty; 1500 is new
    // with an opening; 1600 was closed with a balance and is missing here.
    QCOMPARE(conti, QStringList({ "1500@2", "1600@-1", "2000@1" }));
    QCOMPARE(qui->ControllaConta_SaldiAperturaChiusura(nullptr), -1);
}

void ContBaseCheckTest::unbookedExchangeDifferenceIsInformation()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The accounts for exchange gains and losses are filled in, so that the finding is about the
    // difference and not about a missing setting.
    motore->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("8000");
    motore->datiBaseConta.ContoPerditeDiCambio = QStringLiteral("8100");
    currencyAccount(
        motore->tabConti, 0, QStringLiteral("1100"), QStringLiteral("1"), QStringLiteral("USD"));
    set(motore->tabConti, 0, 1051, QStringLiteral("100"));
    // The dollar is worth more than at the opening: a difference to book.
    set(motore->tabCambi, 0, 1014, QStringLiteral("1.5"));
    // Leaves the exchange difference as the single check: properties, chart and opening balances
    // are switched off, while checkAccounts must stay on as the switch of the whole group.
    Parametri_ControllaConta p;
    p.checkProprietaFile = false;
    p.checkAccounts = true;
    p.checkAccounts_PianoContabile = false;
    p.checkAccounts_DiffSaldiAperturaChiusura = false;
    p.checkAccounts_DifferenzaCambi = true;
    motore->ControllaConta(p);
    const QList<TipoMessaggio> avvisi
        = found(*messaggi, cartella.get(), ContaMsg::CONTROLLOCONTA_AVVISA_DIFFCAMBI);
    QCOMPARE(avvisi.size(), 1);
    // An unbooked difference is a hint and not an error, so the level is Info. It concerns the
    // whole file, and the message is tied to no table.
    QCOMPARE(avvisi.first().level, TipoMessaggio::Info);
    QVERIFY(!avvisi.first().dataUnit);
    QCOMPARE(avvisi.first().testo, QStringLiteral("Exchange rate differences not booked."));
}

void ContBaseCheckTest::addOnRunsThroughTheWindowWithoutAQuestion()
{
    auto cartella = checkBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    Parametri_ControllaConta p;
    p.checkProprietaFile = false;
    p.checkAddOns = true;
    p.nomeFileCodiceJavascript = QStringLiteral("/addons/check-the-books.js");
    // Any question would be answered "cancel" and recorded.
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    // Kept for reading the questions after the prompt has been moved into the global one;
    // cleanup() ends its life.
    ScriptedUserPrompt* domande = prompt.get();
    IUserPrompt::Set(std::move(prompt));
    ImpostazioniBase impostazioni;
    gestori->set(&impostazioni);
    CheckAddOnWindows finestre;
    IWindowManager* prima = ToolMgr::GetWinMgr();
    ToolMgr::SetWinMgr(&finestre);
    // Restores the manager on each way out, also when a failed check returns early. Declared after
    // finestre, the guard runs before that object is destroyed, so the global pointer never refers
    // to a dead one.
    const auto ripristina = qScopeGuard([prima] { ToolMgr::SetWinMgr(prima); });

    // Runs twice to show that the second run acts like the first: the document is shown again, the
    // script runs again and still no question is asked.
    motore->ControllaConta(p);
    motore->ControllaConta(p);
    QVERIFY(domande->Domande().isEmpty());
    QCOMPARE(finestre.mostrati, QList<KivCartella*>({ cartella.get(), cartella.get() }));
    QCOMPARE(finestre.finestra.eseguiti,
        QStringList({ p.nomeFileCodiceJavascript, p.nomeFileCodiceJavascript }));
    // The path is remembered as the last script, even though the window answered false.
    QCOMPARE(impostazioni.ScriptExecutedLast, p.nomeFileCodiceJavascript);

    // Without the option, or without a path, nothing runs.
    p.checkAddOns = false;
    motore->ControllaConta(p);
    p.checkAddOns = true;
    p.nomeFileCodiceJavascript.clear();
    motore->ControllaConta(p);
    // Still the two runs from before: neither the switched-off option with a path nor the option
    // with an empty path has added one.
    QCOMPARE(finestre.finestra.eseguiti.size(), 2);
}

KIVARA_REGISTER_TEST(ContBaseCheckTest)
#include "tst_contbase_verifica.moc"
