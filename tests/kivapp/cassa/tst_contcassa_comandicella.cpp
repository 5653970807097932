/*
 * Drives the engine of income-and-expense files and cash books through its cell commands and
 * compares the cells, as text, with expected values. The usual path is to create a file, type
 * cells with putCell, aim a macro request at a table, row and column, pass it to EseguiMacro and
 * read the row back. Open invoices are put straight into the engine's own list, so no customer or
 * supplier journal is needed. Completion, statistics and the end of a merge are called directly on
 * the engine.
 */
#include "base/commands/strueseguimacro.h"
#include "base/document/structfaistatistica.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "tests/kivapp/cassa/cassafixture.h"

#include <QTest>

namespace {

// The request points at the base row list and names no view. A test that depends on hidden columns
// has to set nrVista itself.
StruEseguiMacro request(int tabella, int riga, int ncd)
{
    StruEseguiMacro macro;
    macro.position
        = TabDatiPosition(tabella, KDTabDati::ListaBase, riga, ncd, TabDatiPosition::SourceNone);
    return macro;
}

// Income comes first and expenses second. The texts are compared as the table formats them, so a
// typed 100 is expected as 100.00 and an empty cell as an empty string.
QStringList amountsOf(KDTabDati* tabella, int riga)
{
    return { cellOf(tabella, riga, 1351), cellOf(tabella, riga, 1352) };
}

// An open invoice as the customer and supplier journal lists it.
void addOpenInvoice(ContCassa* m, const QString& numero, const QString& conto,
    const QString& descrizione, const QString& saldo)
{
    // Fields 903 and 904 are put together from the others. Invoice 7 on account ;300 with balance
    // -300.00 gives 7[;300] in 903 and [;300];Invoice 7;-300.00 in 904. A test that picks a
    // proposal must pass the 904 text in exactly this form.
    TipoRiga fattura;
    fattura.CampoDatiSet(1031, numero);
    fattura.CampoDatiSet(2015, conto);
    fattura.CampoDatiSet(1012, descrizione);
    fattura.CampoDatiSet(2034, saldo);
    fattura.CampoDatiSet(903, numero + QLatin1Char('[') + conto + QLatin1Char(']'));
    fattura.CampoDatiSet(904,
        QLatin1Char('[') + conto + QStringLiteral("];") + descrizione + QLatin1Char(';') + saldo);
    m->listaFattureAperte.AddRiga(fattura, true);
    // The row bypasses whatever normally fills the list, so the flag that marks the list as valid
    // has to be set by hand too.
    m->listaFattureAperteValida = true;
}

// Looks the invoice up by number alone, so it suits lists where the number occurs once. An unknown
// number leaves riga at -1 and gives an empty string.
QString proposalOf(ContCassa* m, const QString& numero)
{
    int riga = -1;
    m->listaFattureAperte.GetNrRiga(1031, numero, riga);
    return riga >= 0 ? m->listaFattureAperte.at(riga)->CampoDatiGetString(904) : QString();
}

// The keys keep the order of the model, so comparing them also checks the order of the proposals.
QStringList keysOf(const KivPairModel& model)
{
    QStringList chiavi;
    for (int i = 0; i < model.rowCount(); ++i)
        chiavi << model.kivGetKey(i);
    return chiavi;
}

// Turns the statistics rows into a lookup from identifier to value. A missing identifier and an
// empty value both read as an empty string, which is why absence is tested with contains. If an
// identifier came twice, the later row would win.
QHash<QString, QString> statisticsOf(ContCassa* m)
{
    StructFaiStatistica info(m->GetCartella());
    m->FaiStatistica(info);
    QHash<QString, QString> valori;
    for (int i = 0; i < info.righe.count(); ++i) {
        const TipoRiga* riga = info.righe.at(i);
        valori.insert(riga->CampoDatiGetString(StructFaiStatistica::NcdIdXml),
            riga->CampoDatiGetString(StructFaiStatistica::NcdValue));
    }
    return valori;
}

} // namespace

// Cell commands, completion, file information and the end of a merge of
// income-and-expense files and cash books.
class ContCassaComandiCellaTest : public QObject
{
    Q_OBJECT

private slots:
    void invertAmount_data();
    void invertAmount();
    void invertTwiceAndUndo();
    void invertOfferedOnIncomeAndExpensesOnly_data();
    void invertOfferedOnIncomeAndExpensesOnly();
    void invoiceFillsTheTransaction_data();
    void invoiceFillsTheTransaction();
    void invoiceWithoutFilling();
    void completionOfAccountsCategoriesAndSections();
    void fileInformation();
    void mergeTakesTheOtherCashAccount();
};

void ContCassaComandiCellaTest::invertAmount_data()
{
    QTest::addColumn<int>("tabella");
    QTest::addColumn<QString>("entrate");
    QTest::addColumn<QString>("uscite");
    QTest::addColumn<QList<int>>("nascoste");
    QTest::addColumn<bool>("eseguito");
    QTest::addColumn<QStringList>("importi");

    // The command works on the net amount: 100 of income less 30 of expenses is 70 of income,
    // which turns into 70.00 of expenses and leaves income empty.
    QTest::newRow("both shown") << 103 << "100"
                                << "30" << QList<int>() << true << QStringList { "", "70.00" };
    // With expenses hidden, the amount may not move to a column the user can't see. It stays in
    // income and changes its sign, from 100 to -100.00.
    QTest::newRow("only income shown")
        << 103 << "100"
        << "" << QList<int> { 1352 } << true << QStringList { "-100.00", "" };
    // The income of 100 sits in the hidden column. Its inverse is an expense of 100, which fits
    // the visible column without a minus sign.
    QTest::newRow("only expenses shown")
        << 103 << "100"
        << "" << QList<int> { 1351 } << true << QStringList { "", "100.00" };
    // With no visible amount column the command returns false and the cells keep their values.
    QTest::newRow("both hidden: the base command, none here")
        << 103 << "100"
        << "" << QList<int> { 1351, 1352 } << false << QStringList { "100.00", "" };
    // The same swap on the budget table: 40 of expenses becomes 40.00 of income.
    QTest::newRow("budget") << 106 << ""
                            << "40" << QList<int>() << true << QStringList { "40.00", "" };
}

void ContCassaComandiCellaTest::invertAmount()
{
    QFETCH(int, tabella);
    QFETCH(QString, entrate);
    QFETCH(QString, uscite);
    QFETCH(QList<int>, nascoste);
    QFETCH(bool, eseguito);
    QFETCH(QStringList, importi);
    // The third argument creates the budget table, without which the row for table 106 would have
    // nothing to work on.
    auto file = newIncomeExpense(110, 100, true);
    ContCassa* m = cassaOf(file);
    KDTabDati* t = file->GetTabDati(tabella);
    QVERIFY(m && t);
    if (!entrate.isEmpty())
        putCell(t, 0, 1351, entrate);
    if (!uscite.isEmpty())
        putCell(t, 0, 1352, uscite);
    // The user's own view hides the columns; the default view shows both.
    ColonnaList vista = t->GetVisteList().GetVista(1);
    // The copy of view 1 gets its own number before it is stored, so the hidden columns belong to
    // view 40 and view 1 keeps showing both.
    vista.SetNrVista(40);
    for (const int ncd : nascoste)
        vista.SetColonnaVisibile(ncd, false);
    t->GetVisteList().SetVista(vista);
    StruEseguiMacro macro = request(tabella, 0, 1351);
    // The command judges visibility by the view named in the request.
    macro.nrVista = 40;
    QCOMPARE(m->EseguiMacro(macro), eseguito);
    QCOMPARE(amountsOf(t, 0), importi);
}

void ContCassaComandiCellaTest::invertTwiceAndUndo()
{
    auto file = newIncomeExpense(130, 100);
    ContCassa* m = cassaOf(file);
    putCell(m->tabMov, 0, 1351, QStringLiteral("100"));
    const QStringList prima = amountsOf(m->tabMov, 0);
    StoriaUndo& storia = file->GetStoriaUndo();
    // Counted after the typing, so the difference belongs to the command alone. The swap changes
    // two cells but must be one undo step.
    const int passi = storia.GetUndoCount();

    // The request aims at the expenses column while the amount is in income: either column of the
    // pair starts the command.
    StruEseguiMacro macro = request(103, 0, 1352);
    QVERIFY(m->EseguiMacro(macro));
    QCOMPARE(amountsOf(m->tabMov, 0), (QStringList { "", "100.00" }));
    QCOMPARE(storia.GetUndoCount(), passi + 1);
    QVERIFY(storia.UndoOperazione());
    QCOMPARE(amountsOf(m->tabMov, 0), prima);

    // After the undo, two runs in a row go from income to expenses and back, so the row must end
    // as it began.
    QVERIFY(m->EseguiMacro(macro));
    QVERIFY(m->EseguiMacro(macro));
    QCOMPARE(amountsOf(m->tabMov, 0), prima);
}

void ContCassaComandiCellaTest::invertOfferedOnIncomeAndExpensesOnly_data()
{
    QTest::addColumn<int>("tabella");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<bool>("disponibile");
    QTest::addColumn<QString>("testo");
    const QString inverti = QStringLiteral("Ctrl+6 Key = Invert sign (+/-)");
    QTest::newRow("income") << 103 << 1351 << true << inverti;
    QTest::newRow("budget expenses") << 106 << 1352 << true << inverti;
    QTest::newRow("account card: the base's rules") << 120 << 1351 << false << QString();
    QTest::newRow("category: the base's rules") << 103 << 1350 << false << QString();
    // An unknown table number must give a plain false, with no text.
    QTest::newRow("no such table") << 999 << 1351 << false << QString();
}

void ContCassaComandiCellaTest::invertOfferedOnIncomeAndExpensesOnly()
{
    QFETCH(int, tabella);
    QFETCH(int, colonna);
    QFETCH(bool, disponibile);
    QFETCH(QString, testo);
    auto file = newIncomeExpense(110, 100, true);
    ContCassa* m = cassaOf(file);
    StruEseguiMacro macro = request(tabella, 0, colonna);
    // This call also fills macroText, so the text can be compared only afterwards.
    QCOMPARE(m->EseguiMacroEnabled(macro), disponibile);
    QCOMPARE(macro.macroText, testo);
}

// The first character of the account chooses the target column: a full stop gives 1020, a comma
// 1021, a semicolon 1022, and anything else goes to the category in 1350. The prefix is dropped
// when the code is written. The sign of the balance chooses the amount column and the description.
void ContCassaComandiCellaTest::invoiceFillsTheTransaction_data()
{
    QTest::addColumn<QString>("conto");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<int>("colonnaConto");
    QTest::addColumn<QString>("valoreConto");
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QStringList>("importi");

    // A negative balance is still to be paid: -300.00 becomes 300.00 of expenses, and the
    // description is taken over unchanged.
    QTest::newRow("unpaid, cost centre 3") << ";300"
                                           << "-300.00" << 1022 << "300"
                                           << "Invoice 7" << QStringList { "", "300.00" };
    // A positive balance is income, the description gets Payment in front, and the cost centre
    // code gets a minus sign.
    QTest::newRow("paid, cost centre 3 as a negative entry")
        << ";300"
        << "300.00" << 1022 << "-300"
        << "Payment Invoice 7" << QStringList { "300.00", "" };
    QTest::newRow("unpaid, cost centre 1") << ".CC"
                                           << "-12.50" << 1020 << "CC"
                                           << "Invoice 7" << QStringList { "", "12.50" };
    QTest::newRow("paid, cost centre 2") << ",K"
                                         << "5.00" << 1021 << "-K"
                                         << "Payment Invoice 7" << QStringList { "5.00", "" };
    // A category takes no minus sign, unlike the cost centres above.
    QTest::newRow("paid, a category") << "3000"
                                      << "80.00" << 1350 << "3000"
                                      << "Payment Invoice 7" << QStringList { "80.00", "" };
    // A prefix with no code behind it names no cost centre, so the whole text is kept as the
    // category.
    QTest::newRow("unpaid, a lone prefix is a category")
        << ";"
        << "-1.00" << 1350 << ";"
        << "Invoice 7" << QStringList { "", "1.00" };
}

void ContCassaComandiCellaTest::invoiceFillsTheTransaction()
{
    QFETCH(QString, conto);
    QFETCH(QString, saldo);
    QFETCH(int, colonnaConto);
    QFETCH(QString, valoreConto);
    QFETCH(QString, descrizione);
    QFETCH(QStringList, importi);
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    // A decoy with the same number goes in first. A lookup by number alone would stop at it and
    // write OTHER and 1.00.
    addOpenInvoice(m, QStringLiteral("7"), QStringLiteral("OTHER"), QStringLiteral("Other"),
        QStringLiteral("1.00"));
    addOpenInvoice(m, QStringLiteral("7"), conto, QStringLiteral("Invoice 7"), saldo);
    // Besides setting the date, this makes sure that row 0 exists before the request aims at it.
    putCell(m->tabMov, 0, 1010, QStringLiteral("20260110"));
    StruEseguiMacro macro = request(103, 0, 1031);
    macro.inputText = QStringLiteral("7");
    // The proposal chosen picks among the invoices with the same number.
    macro.listBoxDescriptionText
        = QLatin1Char('[') + conto + QStringLiteral("];Invoice 7;") + saldo;
    QVERIFY(m->EseguiMacro(macro));
    QCOMPARE(cellOf(m->tabMov, 0, 1031), QStringLiteral("7"));
    QCOMPARE(cellOf(m->tabMov, 0, colonnaConto), valoreConto);
    QCOMPARE(cellOf(m->tabMov, 0, 1012), descrizione);
    QCOMPARE(amountsOf(m->tabMov, 0), importi);
}

void ContCassaComandiCellaTest::invoiceWithoutFilling()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    addOpenInvoice(m, QStringLiteral("7"), QStringLiteral(";300"), QStringLiteral("Invoice 7"),
        QStringLiteral("-300.00"));
    putCell(m->tabMov, 0, 1012, QStringLiteral("typed"));
    // Picks the four fields that a filled invoice would change here: number, description, cost
    // centre 3 and expenses.
    const auto rowText = [&] {
        TipoRiga riga;
        m->tabMov->RigaGet(0, riga);
        return QStringList { riga.CampoDatiGetString(1031), riga.CampoDatiGetString(1012),
            riga.CampoDatiGetString(1022), riga.CampoDatiGetString(1352) };
    };
    const QStringList prima = rowText();

    // A number that is no open invoice: not handled, nothing written.
    StruEseguiMacro macro = request(103, 0, 1031);
    macro.inputText = QStringLiteral("8");
    QVERIFY(!m->EseguiMacro(macro));
    QCOMPARE(rowText(), prima);

    // Invoice completion turned off on either side: handled, nothing written.
    for (const bool clienti : { true, false }) {
        // Each pass turns off exactly one side, first customers and then suppliers, and either
        // alone is enough to stop the filling.
        m->datiBaseConta.Clienti.autoCompleteInvoiceDataIsDisabled = clienti;
        m->datiBaseConta.Fornitori.autoCompleteInvoiceDataIsDisabled = !clienti;
        macro.inputText = QStringLiteral("7");
        macro.listBoxDescriptionText = proposalOf(m, QStringLiteral("7"));
        // The return value is true although not even the number is written, unlike the unknown
        // invoice above, which gives false.
        QVERIFY(m->EseguiMacro(macro));
        QCOMPARE(rowText(), prima);
    }
}

void ContCassaComandiCellaTest::completionOfAccountsCategoriesAndSections()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    putCell(m->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(m->tabCategorie, 0, 1011, QStringLiteral("3000"));
    // Asks for completion with the cursor at the end of the typed text. The engine is a parameter
    // because the cash book below uses the same helper.
    const auto proposals = [&](ContCassa* motore, int tabella, int ncd, const QString& testo,
                               bool filtra) {
        KivPairModel model;
        motore->GetSmartFills(
            TabDatiPosition(tabella, KDTabDati::ListaBase, 0, ncd, TabDatiPosition::SourceNone),
            testo, testo.size(), filtra, model);
        return keysOf(model);
    };
    // The category column offers accounts as well, since a transfer names an account there.
    // Accounts come before categories.
    QCOMPARE(proposals(m, 103, 1350, QString(), true), (QStringList { "1000", "3000" }));
    QCOMPARE(proposals(m, 103, 1357, QString(), true), QStringList { "1000" });
    QCOMPARE(proposals(m, 106, 1350, QString(), true), (QStringList { "1000", "3000" }));

    auto cassa = newIncomeExpense(130, 100);
    ContCassa* c = cassaOf(cassa);
    putCell(c->tabCategorie, 0, 1011, QStringLiteral("3000"));
    // A cash book has a cash account of its own, yet the category column offers just the typed
    // category.
    QCOMPARE(proposals(c, 103, 1350, QString(), true), QStringList { "3000" });

    const QStringList tutte = proposals(m, 101, 4, QString(), true);
    QVERIFY(tutte.size() > 1);
    // The filter text is taken from the last proposal, so no section code is fixed in the test.
    // The size check below needs the codes to start with at least two different characters.
    const QString inizio = tutte.last().left(1);
    const QStringList filtrate = proposals(m, 100, 4, inizio, true);
    QVERIFY(!filtrate.isEmpty() && filtrate.size() < tutte.size());
    for (const QString& codice : filtrate)
        QVERIFY(codice.startsWith(inizio));
    // With filtering off the typed text is ignored and the full list comes back. It also shows
    // that tables 100 and 101 offer the same codes.
    QCOMPARE(proposals(m, 100, 4, inizio, false), tutte);
    // Brackets, separators and lower case find nothing and break nothing.
    for (const QString& testo :
        { QStringLiteral("[x"), QStringLiteral("a:b:"), QStringLiteral("]]"), QStringLiteral("-") })
        for (const int ncd : { 1350, 1357 })
            proposals(m, 103, ncd, testo, true);

    SmartFillAttribute attributo;
    m->GetSmartFillsAttribute(
        TabDatiPosition(120, KDTabDati::ListaBase, 0, 1357, TabDatiPosition::SourceNone),
        attributo);
    QVERIFY(attributo.completion && attributo.multiPart && attributo.replaceWithKey);
}

void ContCassaComandiCellaTest::fileInformation()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    // The difference is set directly and no recalculation follows, which could replace it.
    m->datiBaseConta.DifferenzaMovimenti = CDecimal(QStringLiteral("-12.5"));
    QHash<QString, QString> valori = statisticsOf(m);
    QCOMPARE(valori.value(QStringLiteral("TransactionsDifference")), QStringLiteral("-12.5"));
    QVERIFY(!valori.contains(QStringLiteral("Currency2Multiplier")));
    QVERIFY(!valori.contains(QStringLiteral("Currency2")));

    // This kind of file keeps a second currency, so the entries that had to be absent above must
    // now be present.
    auto divisa = newIncomeExpense(110, 140);
    ContCassa* d = cassaOf(divisa);
    d->datiBaseConta.Divisa2 = QStringLiteral("EUR");
    d->datiBaseConta.Divisa2_Molt = QStringLiteral("1");
    d->datiBaseConta.Divisa2_Cambio = QStringLiteral("0.95");
    valori = statisticsOf(d);
    QCOMPARE(valori.value(QStringLiteral("Currency2")), QStringLiteral("EUR"));
    QCOMPARE(valori.value(QStringLiteral("Currency2Multiplier")), QStringLiteral("1"));
    QCOMPARE(valori.value(QStringLiteral("Currency2ExchangeRate")), QStringLiteral("0.95"));
    QVERIFY(valori.contains(QStringLiteral("DecimalAmountsCurrency2")));
    QVERIFY(valori.contains(QStringLiteral("TransactionsDifference")));
}

void ContCassaComandiCellaTest::mergeTakesTheOtherCashAccount()
{
    auto cassa = newIncomeExpense(130, 100);
    ContCassa* m = cassaOf(cassa);
    auto altra = newIncomeExpense(130, 100);
    ContCassa* a = cassaOf(altra);
    // The row is asked from the engine, since a cash book has other rows around its cash account.
    const int riga = a->GetContoCassa_Riga();
    // These values go into the row list itself and not through the table's cell setter that
    // putCell uses.
    RigaList* altre = a->tabConti->GetRigheMap(KDTabDati::ListaBase);
    altre->CampoDatiSet(riga, 1011, QStringLiteral("TILL"));
    altre->CampoDatiSet(riga, 1012, QStringLiteral("Till"));
    altre->CampoDatiSet(riga, 1024, QStringLiteral("50.00"));
    // Fields of a second currency the file does not keep are cleared, but
    // the accounts keep their currency.
    m->tabCategorie->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(0, 1055, QStringLiteral("X"));
    m->tabConti->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(0, 1055, QStringLiteral("Y"));
    m->tabConti->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(0, 1056, QStringLiteral("Z"));

    // The other book's cash account replaces this one's identifier, description and opening. Field
    // 1025 shows 50.00 too, with no recalculation called here, because there are no transactions
    // to add to the opening.
    QVERIFY(m->MergeDatiNotifyEndMerge(altra.get()));
    QCOMPARE(m->GetContoCassa_ID(), QStringLiteral("TILL"));
    QCOMPARE(m->GetContoCassa_Value(1012), QStringLiteral("Till"));
    QCOMPARE(m->GetContoCassa_Value(1024), QStringLiteral("50.00"));
    QCOMPARE(m->GetContoCassa_Value(1025), QStringLiteral("50.00"));
    QVERIFY(cellOf(m->tabCategorie, 0, 1055).isEmpty());
    QCOMPARE(cellOf(m->tabConti, 0, 1055), QStringLiteral("Y"));
    QVERIFY(cellOf(m->tabConti, 0, 1056).isEmpty());

    // Another kind of document, or none, leaves the cash account alone.
    auto file = newIncomeExpense(110, 100);
    // Both calls still return true: having nothing to take over is no failure.
    QVERIFY(m->MergeDatiNotifyEndMerge(file.get()));
    QVERIFY(m->MergeDatiNotifyEndMerge(nullptr));
    QCOMPARE(m->GetContoCassa_ID(), QStringLiteral("TILL"));
}

KIVARA_REGISTER_TEST(ContCassaComandiCellaTest)

#include "tst_contcassa_comandicella.moc"
