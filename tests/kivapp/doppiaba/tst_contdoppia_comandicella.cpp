// Completion lists and cell commands of double-entry files, on books built
// by the program's engine.
#include "base/commands/strueseguimacro.h"
#include "base/tables/smartfillattribute.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"

#include <QTest>

namespace {

// Addresses a cell of the base list. The tests use table 100 for the accounts, 103 for the
// transactions and 106 for the budget.
TabDatiPosition at(int tabella, int riga, int colonna)
{
    return TabDatiPosition(
        tabella, KDTabDati::ListaBase, riga, colonna, TabDatiPosition::SourceNone);
}

// Returns only the keys of a completion list, in their order. Without a cursor position the cursor
// stands at the end of the text, as after typing. Tests that also need the descriptions fill a
// model themselves.
QStringList keys(
    ContDoppia* motore, int tabella, int riga, int colonna, const QString& testo, int cursore = -1)
{
    KivPairModel model;
    motore->GetSmartFills(
        at(tabella, riga, colonna), testo, cursore < 0 ? testo.size() : cursore, true, model);
    return model.kivGetKeys({});
}

// Runs the command of a cell as if testo had just been typed there: the text travels with the
// command, while the cell still holds its old value. scelto is the description of the list entry
// the user picked, empty when nothing was picked. The result tells whether the command was carried
// out.
bool command(ContDoppia* motore, int tabella, int riga, int colonna, const QString& testo,
    const QString& scelto = QString())
{
    StruEseguiMacro macro;
    macro.position = at(tabella, riga, colonna);
    macro.inputText = testo;
    macro.listBoxDescriptionText = scelto;
    return motore->EseguiMacro(macro);
}

// Asks whether the cell in row 0 has a command. The engine writes the menu text into the macro
// while answering, so the text is read after the call.
bool offered(ContDoppia* motore, int tabella, int colonna, QString* testo = nullptr)
{
    StruEseguiMacro macro;
    macro.position = at(tabella, 0, colonna);
    const bool c = motore->EseguiMacroEnabled(macro);
    if (testo)
        *testo = macro.macroText;
    return c;
}

} // namespace

class ContDoppiaCellCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void classesAreTheClassTotals();
    void exchangeDifferenceAccountsBySide();
    void sectionCodesOfDoubleEntry();
    void proposedRates();
    void proposedRatesOfARowWithoutDate();
    void noRatesWithoutCurrency();
    void swapAccountsWithTheTypedOne();
    void commandsOffered_data();
    void commandsOffered();
    void currencyCommands();
    void paymentFromAnOpenInvoice();
};

void ContDoppiaCellCommandsTest::classesAreTheClassTotals()
{
    auto cartella = newBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    // An empty text puts no filter on the list, so what is missing from it was really not offered.
    const QStringList classi = keys(m, 100, 0, 1013, QString());
    QVERIFY(classi.contains(QStringLiteral("1")));
    QVERIFY(classi.contains(QStringLiteral("9")));
    for (const char* risultato : { "01", "02", "00" })
        QVERIFY(!classi.contains(QLatin1String(risultato)));
}

void ContDoppiaCellCommandsTest::exchangeDifferenceAccountsBySide()
{
    auto cartella = newBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    // One account each of class 3 and 4, and a cost centre, told by the point before its id, which
    // must not be proposed.
    account(m->tabConti, 0, QStringLiteral("6900"), QStringLiteral("3"));
    account(m->tabConti, 1, QStringLiteral("7900"), QStringLiteral("4"));
    account(m->tabConti, 2, QStringLiteral(".P1"), QString());
    KivPairModel model;
    // Cursor 7 is the end of "6900;79", so the part after the separator is being completed.
    m->GetSmartFills(at(100, 0, 1062), QStringLiteral("6900;79"), 7, true, model);
    QCOMPARE(model.kivGetKey(0), QStringLiteral("0;0"));
    QCOMPARE(model.kivGetValue(0), QStringLiteral("Exclude from exchange rate revaluation"));
    // Row 0 is the entry that excludes the account, so a match must lie behind it; a negative
    // result would mean that the key was not found.
    QVERIFY(model.kivFindRowFromKey(QStringLiteral(";7900")) > 0);
    // Keys for the second part carry the separator in front; the entry in row 0 covers both parts
    // and is the exception.
    for (int i = 1; i < model.rowCount(); ++i)
        QVERIFY(model.kivGetKey(i).startsWith(QLatin1Char(';')));
    // The first part: plain ids, no cost centres.
    const QStringList prima = keys(m, 100, 0, 1062, QStringLiteral("69"));
    QCOMPARE(prima.first(), QStringLiteral("0;0"));
    QVERIFY(prima.contains(QStringLiteral("6900")));
    QVERIFY(!prima.contains(QStringLiteral(".P1")));
    SmartFillAttribute a;
    m->GetSmartFillsAttribute(at(100, 0, 1062), a);
    // The cell holds two accounts, so the list has to work part by part and put the key, not the
    // description, into the cell.
    QVERIFY(a.completion && a.multiPart && a.replaceWithKey);
    QCOMPARE(a.separator, QLatin1Char(';'));
}

void ContDoppiaCellCommandsTest::sectionCodesOfDoubleEntry()
{
    auto cartella = newBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    // The typed 0 narrows the list to the codes that begin with it; the comparison fixes their
    // order as well.
    QCOMPARE(keys(m, 100, 0, 4, QStringLiteral("0")), (QStringList { "01", "02", "03", "04" }));
    QVERIFY(keys(m, 100, 0, 4, QString()).contains(QStringLiteral("1")));
}

void ContDoppiaCellCommandsTest::proposedRates()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    // The opening rate is labelled with this date, not with the date of the edited row.
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    KDTabDati* mov = m->tabMov;
    // An earlier USD transaction at another rate, then the edited opening.
    set(mov, 0, 1010, QStringLiteral("20251231"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("100"));
    set(mov, 0, 1372, QStringLiteral("1.234567"));
    set(mov, 1, 1010, QStringLiteral("20260110"));
    set(mov, 1, 1030, QStringLiteral("01"));
    set(mov, 1, 1370, QStringLiteral("USD"));
    KivPairModel model;
    m->GetSmartFills(at(103, 1, 1372), QString(), 0, true, model);
    // In order: the opening rate, the current rate and the rate of the latest earlier transaction.
    // The first two are equal in these books and both stay, because each has its own description.
    QCOMPARE(model.kivGetKeys({}), (QStringList { "1.25", "1.25", "1.234567" }));
    const QString tabella = m->tabCambi->GetHeader();
    QCOMPARE(model.kivGetValue(0),
        QStringLiteral("Table %1 as %2")
            .arg(tabella, CStringNumero::ConvSNumToIntDate(QStringLiteral("20260101"))));
    QCOMPARE(model.kivGetValue(1), QStringLiteral("Table %1").arg(tabella));
    // The date shown is that of the transaction the rate comes from, 2025-12-31.
    QCOMPARE(model.kivGetValue(2),
        QStringLiteral("Table %1 as %2")
            .arg(mov->GetHeader(), CStringNumero::ConvSNumToIntDate(QStringLiteral("20251231"))));
    SmartFillAttribute a;
    m->GetSmartFillsAttribute(at(103, 1, 1372), a);
    QVERIFY(a.completion);

    // The latest comparable transaction wins whatever its rate, also none.
    RigaList* righe = mov->GetRigheMap(KDTabDati::ListaBase);
    // Dated between the first transaction and the edited row, so it is now the latest before
    // 2026-01-10. It takes the multiplier of row 0 to be comparable, and has no rate.
    TipoRiga senzaCambio;
    senzaCambio.CampoDatiSet(1010, QStringLiteral("20260105"));
    senzaCambio.CampoDatiSet(1370, QStringLiteral("USD"));
    senzaCambio.CampoDatiSet(1373, righe->at(0)->CampoDatiGetString(1373));
    // Appended behind the edited row: the date decides which transaction is used, not the place in
    // the table.
    righe->AddRiga(senzaCambio, true);
    KivPairModel ultima;
    m->GetSmartFills(at(103, 1, 1372), QString(), 0, true, ultima);
    QCOMPARE(ultima.kivGetKeys({}).size(), 3);
    // The empty rate is listed as it is. The search does not go back to the older transaction with
    // 1.234567.
    QCOMPARE(ultima.kivGetKeys({}).last(), QString());
    QCOMPARE(ultima.kivGetValue(2),
        QStringLiteral("Table %1 as %2")
            .arg(mov->GetHeader(), CStringNumero::ConvSNumToIntDate(QStringLiteral("20260105"))));
}

// Without start date and without a date in the edited row: the opening
// rate still names the start date, and a transaction without date is the
// one of the same date.
void ContDoppiaCellCommandsTest::proposedRatesOfARowWithoutDate()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    // With no start date there is nothing to put after "as" but the conversion of an empty date,
    // and the entry must still be listed.
    m->datiBaseConta.DataInizio.clear();
    // The rows added below take their multiplier from the rates table, so that they are comparable
    // with the edited row.
    const QString molt = cell(m->tabCambi, 0, 1013);
    RigaList* righe = m->tabMov->GetRigheMap(KDTabDati::ListaBase);
    const auto riga = [&](const QString& data, const QString& cambio) {
        TipoRiga r;
        r.CampoDatiSet(1010, data);
        r.CampoDatiSet(1370, QStringLiteral("USD"));
        r.CampoDatiSet(1373, molt);
        r.CampoDatiSet(1372, cambio);
        righe->AddRiga(r, true);
    };
    riga(QStringLiteral("20260107"), QStringLiteral("1.3"));
    riga(QString(), QStringLiteral("1.2"));
    // The edited row: an opening in USD without a date. It is added last, so its index is the row
    // count less one.
    TipoRiga modificata;
    modificata.CampoDatiSet(1030, QStringLiteral("01"));
    modificata.CampoDatiSet(1370, QStringLiteral("USD"));
    righe->AddRiga(modificata, true);
    const int n = m->tabMov->GetNrRighe() - 1;
    KivPairModel model;
    m->GetSmartFills_Cambio(n, QString(), model);
    QCOMPARE(model.rowCount(), 3);
    const QString tabella = m->tabCambi->GetHeader();
    QCOMPARE(model.kivGetValue(0),
        QStringLiteral("Table %1 as %2").arg(tabella, CStringNumero::ConvSNumToIntDate(QString())));
    // An undated transaction is described by the table name alone, without "as" and a date.
    QCOMPARE(model.kivGetValue(2), QStringLiteral("Table %1").arg(m->tabMov->GetHeader()));
    // The undated 1.2 is chosen over the 1.3 of 2026-01-07, because the edited row has no date
    // either.
    QCOMPARE(CDecimal(model.kivGetKey(2)), CDecimal(QStringLiteral("1.2")));
}

void ContDoppiaCellCommandsTest::noRatesWithoutCurrency()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    set(m->tabMov, 0, 1010, QStringLiteral("20260110"));
    // The row has a date but no currency, so there is nothing to look up and the model must stay
    // empty.
    KivPairModel model;
    m->GetSmartFills_Cambio(0, QString(), model);
    QCOMPARE(model.rowCount(), 0);
    // Without a rates table the cell has no list of its own.
    auto semplice = newBooks();
    SmartFillAttribute a;
    engineOf(semplice)->GetSmartFillsAttribute(at(103, 0, 1372), a);
    QVERIFY(!a.completion);
}

void ContDoppiaCellCommandsTest::swapAccountsWithTheTypedOne()
{
    auto cartella = newBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    // Set before the commands run, so that their steps are kept for the undo at the end.
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    for (const char* id : { "1000", "2000", "3000" })
        account(m->tabConti, m->tabConti->GetNrRighe(), QLatin1String(id), QStringLiteral("1"));
    transaction(m->tabMov, 0, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("10"));
    // The typed 3000 takes the place of 1000 in the debit cell, and then the two sides change
    // places: debit 2000, credit 3000.
    QVERIFY(command(m, 103, 0, 1350, QStringLiteral("3000")));
    QCOMPARE(cell(m->tabMov, 0, 1350), QStringLiteral("2000"));
    QCOMPARE(cell(m->tabMov, 0, 1351), QStringLiteral("3000"));
    // With nothing typed the accounts already in the row are exchanged.
    QVERIFY(command(m, 103, 0, 1351, QString()));
    QCOMPARE(cell(m->tabMov, 0, 1350), QStringLiteral("3000"));
    QCOMPARE(cell(m->tabMov, 0, 1351), QStringLiteral("2000"));
    // One undo step per command, and the balances follow.
    int tremila = -1;
    // The row is searched by account id, as the books may hold other accounts before the ones
    // added here.
    QVERIFY(m->tabConti->GetNrRiga(1011, QStringLiteral("3000"), tremila));
    QCOMPARE(cell(m->tabConti, tremila, 1025), QStringLiteral("10.00"));
    // A single undo takes back the second command as a whole and leaves the first: the debit is
    // 2000 again, not the 1000 of the start.
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(cell(m->tabMov, 0, 1350), QStringLiteral("2000"));
}

void ContDoppiaCellCommandsTest::commandsOffered_data()
{
    // An empty text stands for a cell without a command.
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("tabella");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("testo");
    QTest::newRow("debit") << false << 103 << 1350 << "swap debit and credit accounts";
    QTest::newRow("budget credit") << true << 106 << 1351 << "swap debit and credit accounts";
    QTest::newRow("currency") << true << 103 << 1370 << "calculate exchange rate and amount";
    QTest::newRow("amount") << true << 103 << 1352 << "calculate exchange rate";
    QTest::newRow("rate") << true << 103 << 1372 << "calculate amount in basic currency";
    QTest::newRow("amount, one currency") << false << 103 << 1352 << "";
    QTest::newRow("notes") << true << 103 << 1026 << "";
    // Plain books have no budget table, so a position in table 106 must be refused even in a
    // column that has a command elsewhere.
    QTest::newRow("no such table") << false << 106 << 1350 << "";
}

void ContDoppiaCellCommandsTest::commandsOffered()
{
    QFETCH(bool, multi);
    QFETCH(int, tabella);
    QFETCH(int, colonna);
    QFETCH(QString, testo);
    auto cartella = multi ? newCurrencyBooks() : newBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    if (tabella == 106 && multi) {
        // Currency books have no budget unless asked: the credit cell of the
        // transactions stands in for it.
        tabella = m->tabBudget ? 106 : 103;
    }
    QString menu;
    QCOMPARE(offered(m, tabella, colonna, &menu), !testo.isEmpty());
    // For the rows without a command this holds with any menu text, since every string contains
    // the empty one; there only the line above decides.
    QVERIFY(menu.contains(testo));
    if (!testo.isEmpty())
        QVERIFY(menu.contains(QStringLiteral("key =")));
}

void ContDoppiaCellCommandsTest::currencyCommands()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    KDTabDati* mov = m->tabMov;
    set(mov, 0, 1010, QStringLiteral("20260110"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("1000"));
    // The typed rate gives the base amount from the amount in currency: 1000 / 1.3 = 769.23.
    QVERIFY(command(m, 103, 0, 1372, QStringLiteral("1.3")));
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("769.23"));
    QVERIFY(command(m, 103, 0, 1352, QStringLiteral("1300")));
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("1300.00"));
    // A typed base amount works the other way and gives the rate: 1000 / 1300, with twelve
    // decimals.
    QCOMPARE(CDecimal(cell(mov, 0, 1372)), CDecimal(QStringLiteral("0.769230769231")));
    // The base currency typed into the currency cell changes nothing.
    const QString prima = cell(mov, 0, 1372);
    QVERIFY(!command(m, 103, 0, 1370, QStringLiteral("CHF")));
    QCOMPARE(cell(mov, 0, 1370), QStringLiteral("USD"));
    QCOMPARE(cell(mov, 0, 1372), prima);
    // A negative amount in currency, or one that is no number, is refused:
    // the row stays as it was.
    for (const char* rifiutato : { "-500", "5,00-", "12abc", "1'000x" }) {
        // Covers a minus in front, a minus behind, and letters after digits with and without a
        // thousands separator. The typed text must not be read up to its first bad character:
        // "12abc" is not 12.
        QVERIFY2(!command(m, 103, 0, 1371, QLatin1String(rifiutato)), rifiutato);
        QCOMPARE(cell(mov, 0, 1371), QStringLiteral("1000.00"));
        QCOMPARE(cell(mov, 0, 1352), QStringLiteral("1300.00"));
    }
    QVERIFY(!command(m, 103, 0, 1352, QStringLiteral("-1300")));
    QVERIFY(!command(m, 103, 0, 1372, QStringLiteral("-1.3")));
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("1300.00"));
    QCOMPARE(cell(mov, 0, 1372), prima);
    // An amount in currency typed: every currency field again from it.
    QVERIFY(command(m, 103, 0, 1371, QStringLiteral("500")));
    QCOMPARE(cell(mov, 0, 1371), QStringLiteral("500.00"));
    // Without accounts naming a currency the row keeps its own: emptied, it
    // would take the amount in base currency with it.
    QCOMPARE(cell(mov, 0, 1370), QStringLiteral("USD"));
    // The rate comes from the table again, 500 / 1.25 = 400. With the rate left in the row,
    // 0.769230769231, it would be 650.00.
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("400.00"));
}

void ContDoppiaCellCommandsTest::paymentFromAnOpenInvoice()
{
    auto cartella = newBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    set(m->tabConti, 0, 1011, QStringLiteral("1100"));
    set(m->tabConti, 0, 1013, QStringLiteral("1"));
    set(m->tabConti, 0, 1014, QStringLiteral("CUST"));
    set(m->tabConti, 1, 1010, QStringLiteral("CUST"));
    // Makes 1100, which belongs to this group, a customer account.
    m->datiBaseConta.Clienti.csGruppo = QStringLiteral("CUST");
    // An entry of the list of open invoices, filled by hand. Field 904 holds the text a user picks
    // from the list, 2015 the account and 2034 the open balance.
    TipoRiga fattura;
    fattura.CampoDatiSet(1031, QStringLiteral("F-1"));
    fattura.CampoDatiSet(904, QStringLiteral("[1100];F-1 Consulting"));
    fattura.CampoDatiSet(2015, QStringLiteral("1100"));
    fattura.CampoDatiSet(1012, QStringLiteral("Consulting"));
    fattura.CampoDatiSet(2034, QStringLiteral("500.00"));
    fattura.CampoDatiSet(2038, QStringLiteral("500.00"));
    fattura.CampoDatiSet(2017, QStringLiteral("CHF"));
    m->listaFattureAperte.AddRiga(fattura, true);
    // Marks the list as up to date, so the command works with the entry above.
    m->listaFattureAperteValida = true;

    set(m->tabMov, 0, 1010, QStringLiteral("20260110"));
    // The number alone, not chosen from the list, names no invoice.
    QVERIFY(!command(m, 103, 0, 1031, QStringLiteral("F-1")));
    QVERIFY(cell(m->tabMov, 0, 1031).isEmpty());
    QVERIFY(cell(m->tabMov, 0, 1352).isEmpty());
    // The picked text equals field 904 of the entry and so identifies the invoice.
    QVERIFY(
        command(m, 103, 0, 1031, QStringLiteral("F-1"), QStringLiteral("[1100];F-1 Consulting")));
    QCOMPARE(cell(m->tabMov, 0, 1031), QStringLiteral("F-1"));
    QCOMPARE(cell(m->tabMov, 0, 1012), QStringLiteral("Payment Consulting"));
    // A customer's payment reduces the receivable, so the account goes to the credit side; the
    // debit stays empty for the user to fill.
    QCOMPARE(cell(m->tabMov, 0, 1351), QStringLiteral("1100"));
    QVERIFY(cell(m->tabMov, 0, 1350).isEmpty());
    // The row had no amount, so it receives the whole open balance.
    QCOMPARE(cell(m->tabMov, 0, 1352), QStringLiteral("500.00"));

    // A row with its amount keeps it; the customer's payment text is used.
    m->datiBaseConta.Clienti.csTestoRegistrazioniPagamento = QStringLiteral("Paid: %1");
    set(m->tabMov, 1, 1352, QStringLiteral("200"));
    // Only 200 of the 500 are paid here, so the open balance must not overwrite the amount. In the
    // payment text %1 is replaced by the description of the invoice.
    QVERIFY(
        command(m, 103, 1, 1031, QStringLiteral("F-1"), QStringLiteral("[1100];F-1 Consulting")));
    QCOMPARE(cell(m->tabMov, 1, 1352), QStringLiteral("200.00"));
    QCOMPARE(cell(m->tabMov, 1, 1012), QStringLiteral("Paid: Consulting"));
    // An unknown number changes nothing.
    QVERIFY(!command(m, 103, 2, 1031, QStringLiteral("F-9")));
    QVERIFY(cell(m->tabMov, 2, 1012).isEmpty());

    // A cost centre without an id after its sign goes to the accounts: the
    // debit for a payment, the credit otherwise.
    for (const char* saldo : { "40.00", "-40.00" }) {
        // Each sign uses a row of its own, 3 for the positive balance and 4 for the negative one,
        // so the first round leaves nothing behind for the second.
        const int riga = saldo[0] == '-' ? 4 : 3;
        set(m->tabMov, riga, 1010, QStringLiteral("20260110"));
        TipoRiga centro;
        centro.CampoDatiSet(1031, QStringLiteral("C-1"));
        centro.CampoDatiSet(904, QStringLiteral("[.];C-1 Project"));
        // The sign alone, with no id after it.
        centro.CampoDatiSet(2015, QStringLiteral("."));
        centro.CampoDatiSet(1012, QStringLiteral("Project"));
        centro.CampoDatiSet(2034, QLatin1String(saldo));
        m->listaFattureAperte.EveryDelete();
        m->listaFattureAperte.AddRiga(centro, true);
        // Set again after each refill, as the command of the previous round has changed the
        // transactions.
        m->listaFattureAperteValida = true;
        QVERIFY(
            command(m, 103, riga, 1031, QStringLiteral("C-1"), QStringLiteral("[.];C-1 Project")));
        // A balance of 40.00 puts the sign into the debit cell, -40.00 into the credit cell; the
        // opposite cell and field 1020 must stay empty.
        QCOMPARE(cell(m->tabMov, riga, riga == 3 ? 1350 : 1351), QStringLiteral("."));
        QVERIFY(cell(m->tabMov, riga, riga == 3 ? 1351 : 1350).isEmpty());
        QVERIFY(cell(m->tabMov, riga, 1020).isEmpty());
    }
}

KIVARA_REGISTER_TEST(ContDoppiaCellCommandsTest)
#include "tst_contdoppia_comandicella.moc"
