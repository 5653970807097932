/*
 * Checks the messages ContCassa gives for a selected cell in small income-and-expense files and
 * cash books. The tests write cells by table, row and column number, recalculate where balances
 * matter, ask for the cell's messages and mostly compare them as flat strings, so level, order and
 * amounts count as well as words. The invoice line is asked from its own lookup, because the panel
 * leaves it out. Recalculation flags, the invoice map with its valid mark and the installed
 * translator are set by hand before asking. Each test builds its own file, so no accounting data
 * passes from one to the next.
 */
#include "base/services/infomessages.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/support/translationfiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

TabDatiPosition cell(int tabella, int riga, int ncd)
{
    return TabDatiPosition(tabella, KDTabDati::ListaBase, riga, ncd, TabDatiPosition::SourceNone);
}

// Each row as its level and its non-empty-ended columns: "E:label|text|amount".
QStringList rowsOf(const InfoMessages& info)
{
    QStringList righe;
    for (int i = 0; i < info.count(); ++i) {
        const InfoMessage& m = info.at(i);
        QStringList campi
            = { m.value, m.descr, m.amount1, m.amount2, m.currency, m.amount3, m.amount4 };
        // Only empty columns at the end are dropped; an empty one in the middle keeps its
        // separator. A message with no value, a text and amount1 40.00 gives "E:|text|40.00",
        // while one with nothing but a level gives just "E:".
        while (!campi.isEmpty() && campi.last().isEmpty())
            campi.removeLast();
        // Any level other than Error and Warning is written as "I:".
        const char* livello = m.level == InfoMessage::Error ? "E:"
            : m.level == InfoMessage::Warning               ? "W:"
                                                            : "I:";
        righe << QLatin1String(livello) + campi.join(QLatin1Char('|'));
    }
    return righe;
}

// Starts from an empty list on every call and keeps the order in which RecuperaInfo adds the
// messages, so a whole-list comparison also fixes that order.
QStringList infoOf(ContCassa* motore, int tabella, int riga, int ncd)
{
    InfoMessages info;
    motore->RecuperaInfo(info, cell(tabella, riga, ncd));
    return rowsOf(info);
}

// Writes one transaction row: date, account, category, income, expenses. An empty account or
// amount leaves its cell untouched rather than writing an empty text, which is how the cash book
// rows go without an account. Balances are not updated here; the callers recalculate once after
// the last row.
void transaction(KDTabDati* mov, int r, const QString& data, const QString& conto,
    const QString& categoria, const QString& entrate, const QString& uscite)
{
    putCell(mov, r, 1010, data);
    if (!conto.isEmpty())
        putCell(mov, r, 1357, conto);
    putCell(mov, r, 1350, categoria);
    if (!entrate.isEmpty())
        putCell(mov, r, 1351, entrate);
    if (!uscite.isEmpty())
        putCell(mov, r, 1352, uscite);
}

// Accounts: group 1 with account 1000 Bank. Categories: group G with 3000
// Sales, 4000 Rent in a group that does not exist, 5000 disabled.
// Transactions: a sale on the bank, rent paid from a missing account, an
// expense on the disabled category.
std::unique_ptr<KivCartella> incomeExpenseFile()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    // In both tables 1010 holds a group's own code, 1011 an account or category, 1012 its
    // description and 1014 the group it is added to. Row 0 is therefore the group and row 1 the
    // account that refers to it.
    putCell(m->tabConti, 0, 1010, QStringLiteral("1"));
    putCell(m->tabConti, 0, 1012, QStringLiteral("Assets"));
    putCell(m->tabConti, 1, 1011, QStringLiteral("1000"));
    putCell(m->tabConti, 1, 1012, QStringLiteral("Bank"));
    putCell(m->tabConti, 1, 1014, QStringLiteral("1"));
    putCell(m->tabCategorie, 0, 1010, QStringLiteral("G"));
    putCell(m->tabCategorie, 0, 1012, QStringLiteral("Operating"));
    putCell(m->tabCategorie, 1, 1011, QStringLiteral("3000"));
    putCell(m->tabCategorie, 1, 1012, QStringLiteral("Sales"));
    putCell(m->tabCategorie, 1, 1014, QStringLiteral("G"));
    putCell(m->tabCategorie, 2, 1011, QStringLiteral("4000"));
    putCell(m->tabCategorie, 2, 1012, QStringLiteral("Rent"));
    putCell(m->tabCategorie, 2, 1014, QStringLiteral("ZZ"));
    putCell(m->tabCategorie, 3, 1011, QStringLiteral("5000"));
    putCell(m->tabCategorie, 3, 1012, QStringLiteral("Old"));
    // The disable value 2 appears again in the expected text "disable = 2".
    putCell(m->tabCategorie, 3, 1021, QStringLiteral("2"));
    transaction(m->tabMov, 0, QStringLiteral("20260110"), QStringLiteral("1000"),
        QStringLiteral("3000"), QStringLiteral("100"), QString());
    transaction(m->tabMov, 1, QStringLiteral("20260111"), QStringLiteral("1999"),
        QStringLiteral("4000"), QString(), QStringLiteral("50"));
    transaction(m->tabMov, 2, QStringLiteral("20260112"), QStringLiteral("1000"),
        QStringLiteral("5000"), QString(), QStringLiteral("10"));
    // Must follow all the cells above, since the expected balances come from it. Bank ends at 100
    // - 10 = 90. Sales 100 and Rent -50 make 50, the disabled category showing no balance, and 90
    // - 50 is the difference of 40.00 that the panel reports.
    m->RicalcolaTutto();
    return file;
}

// Categories 3000 Sales and 4000 Rent; a sale, and an expense on a
// category that does not exist.
std::unique_ptr<KivCartella> cashBook()
{
    // The first argument makes the difference: 130 gives a cash book, 110 an income-and-expense
    // file. No account is written, as the cash book brings its own, shown as AAAA.
    auto file = newIncomeExpense(130, 100);
    ContCassa* m = cassaOf(file);
    putCell(m->tabCategorie, 0, 1011, QStringLiteral("3000"));
    putCell(m->tabCategorie, 0, 1012, QStringLiteral("Sales"));
    putCell(m->tabCategorie, 1, 1011, QStringLiteral("4000"));
    putCell(m->tabCategorie, 1, 1012, QStringLiteral("Rent"));
    transaction(m->tabMov, 0, QStringLiteral("20260110"), QString(), QStringLiteral("3000"),
        QStringLiteral("100"), QString());
    transaction(m->tabMov, 1, QStringLiteral("20260111"), QString(), QStringLiteral("9999"),
        QString(), QStringLiteral("5"));
    // The cash account ends at 100 - 5 = 95 and the categories at 100, because 9999 does not
    // exist. The difference is 95 - 100 = -5.00, so its sign is accounts minus categories.
    m->RicalcolaTutto();
    return file;
}

} // namespace

// The information panel of income-and-expense files and cash books.
class ContCassaInfoTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there.
    void rowsOfTheCell_data();
    void rowsOfTheCell();
    void recheckMessagesOfAccountRows();
    void duplicateAccountHidesAccountWithGroup();
    void vatAmountTypeExplanation_data();
    void vatAmountTypeExplanation();
    void invoiceLineFromTheInvoiceMap();
    void invoiceLineIsTranslatedAsTheEnginesText();
    void templateRowsHaveNoDateOfTheirOwn();
};

void ContCassaInfoTest::rowsOfTheCell_data()
{
    // Names and types must agree with the QFETCH calls in rowsOfTheCell, which look the columns up
    // by name at run time.
    QTest::addColumn<bool>("libroCassa");
    QTest::addColumn<int>("tabella");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QStringList>("attese");

    // Expected only on the categories table of the first file, where rows in error exist; the
    // accounts and transactions tables go without it.
    const QString ricontrolla
        = QStringLiteral("E:|Errors within the rows: recheck the accounting (Ctrl+Shift+9)");
    // Ends with the separator so that each case can append its own amount.
    const QString differenza = QStringLiteral("E:|Difference between accounts and categories|");

    QTest::newRow("file, account in a group")
        << false << 100 << 1 << 1011
        << QStringList { differenza + "40.00",
               "I:|Account '1000 Bank' is added to the group '1 Assets'" };
    QTest::newRow("file, category in a group of categories")
        << false << 101 << 1 << 1011
        << QStringList { ricontrolla, differenza + "40.00",
               "I:|Account '3000 Sales' is added to the group 'G Operating'" };
    QTest::newRow("file, category in a missing group")
        << false << 101 << 2 << 1014
        << QStringList { ricontrolla, differenza + "40.00", "E:ZZ|Group not found" };
    // The first amount is what this transaction moves, the second the balance after the
    // recalculation: Bank received 100.00 here but stands at 90.00 because of the later expense of
    // 10.
    QTest::newRow("file, sale") << false << 103 << 0 << 1351
                                << QStringList { differenza + "40.00", "I:1000|Bank|100.00|90.00",
                                       "I:3000|Sales|100.00|100.00" };
    // A wrong account does not stop the explanation; the category side is still listed.
    QTest::newRow("file, missing account")
        << false << 103 << 1 << 1357
        << QStringList { differenza + "40.00", "E:1999|Account not found",
               "I:4000|Rent|-50.00|-50.00" };
    // The disabled category has a movement but no balance, so its line ends after the first
    // amount.
    QTest::newRow("file, disabled category")
        << false << 103 << 2 << 1350
        << QStringList { differenza + "40.00", "E:5000|Account cannot be used (disable = 2)",
               "I:1000|Bank|-10.00|90.00", "I:5000|Old|-10.00" };
    QTest::newRow("cash book, sale")
        << true << 103 << 0 << 1350
        << QStringList { differenza + "-5.00", "I:AAAA|Account|100.00|95.00",
               "I:3000|Sales|100.00|100.00" };
    QTest::newRow("cash book, missing category")
        << true << 103 << 1 << 1352
        << QStringList { differenza + "-5.00", "E:9999|Category not found",
               "I:AAAA|Account|-5.00|95.00" };
    // Unlike the account in the first case, this one has no group, so only the general difference
    // is left.
    QTest::newRow("cash book, its cash account")
        << true << 100 << 1 << 1011 << QStringList { differenza + "-5.00" };
    // Here even the difference is missing, although the cash book has one: a table the panel does
    // not handle gives an empty list.
    QTest::newRow("cash book, a table without information")
        << true << 150 << 0 << 1011 << QStringList();
}

void ContCassaInfoTest::rowsOfTheCell()
{
    QFETCH(bool, libroCassa);
    QFETCH(int, tabella);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    QFETCH(QStringList, attese);
    // The local keeps the file alive while the raw engine pointer taken from it is in use.
    auto file = libroCassa ? cashBook() : incomeExpenseFile();
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    QCOMPARE(infoOf(motore, tabella, riga, colonna), attese);
}

void ContCassaInfoTest::recheckMessagesOfAccountRows()
{
    auto file = incomeExpenseFile();
    ContCassa* m = cassaOf(file);
    // Without rows in error the check that their message is hidden would prove nothing.
    QVERIFY(m->tabCategorie->ContieneRigheConErrori());

    // A full recheck hides the other two, even with rows in error.
    m->datiBaseConta.DeveRicalcolareTutto = true;
    m->datiBaseConta.DeveRicalcolareTotali = true;
    QStringList righe = infoOf(m, 101, 1, 1011);
    // value(0) gives an empty string when the list is too short, so a missing message fails the
    // comparison instead of reading out of range.
    QCOMPARE(righe.value(0),
        QStringLiteral("E:|Due to some changes it's necessary to recheck the accounting "
                       "(Ctrl+Shift+9)"));
    QVERIFY(!righe.value(1).contains(QLatin1String("recheck")));
    // Asking for information must leave this flag set, since the totals have still not been
    // updated.
    QVERIFY(m->datiBaseConta.DeveRicalcolareTotali);

    // Totals to update matter only where categories have groups.
    m->datiBaseConta.DeveRicalcolareTutto = false;
    // Asked on the accounts table, where the message about rows in error does not come first, so
    // the totals warning heads the list.
    righe = infoOf(m, 100, 1, 1011);
    QCOMPARE(righe.value(0), QStringLiteral("W:|Totals not updated: Recalculate Ctrl+Shift+9"));
    QVERIFY(m->datiBaseConta.DeveRicalcolareTotali);

    auto cassa = cashBook();
    ContCassa* c = cassaOf(cassa);
    c->datiBaseConta.DeveRicalcolareTotali = true;
    righe = infoOf(c, 101, 0, 1011);
    QVERIFY(!righe.join(QLatin1Char('\n')).contains(QLatin1String("Totals not updated")));
    // In the cash book asking does change the flag: it was set just above and is off after the
    // call, with no recalculation in between.
    QVERIFY(!c->datiBaseConta.DeveRicalcolareTotali);
}

void ContCassaInfoTest::duplicateAccountHidesAccountWithGroup()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    // Row 0 carries two errors at once: 3000 is also a category, and the row has both a group and
    // an account. Only the first is to be reported.
    putCell(m->tabConti, 0, 1011, QStringLiteral("3000"));
    putCell(m->tabConti, 0, 1010, QStringLiteral("X"));
    putCell(m->tabCategorie, 0, 1011, QStringLiteral("3000"));
    m->RicalcolaTutto();
    const QStringList righe = infoOf(m, 100, 0, 1011);
    QVERIFY(righe.contains(QStringLiteral("E:3000|This account/category already exists")));
    QVERIFY(!righe.join(QLatin1Char('\n')).contains(QLatin1String("cannot be an account")));

    // Without the duplicate the row's group and account are the error.
    putCell(m->tabCategorie, 0, 1011, QStringLiteral("3001"));
    // No recalculation is requested after the change, so the answer has to follow the cells as
    // they stand now.
    QVERIFY(infoOf(m, 100, 0, 1011)
                .contains(QStringLiteral("E:|If there's a group there cannot be an account")));
}

void ContCassaInfoTest::vatAmountTypeExplanation_data()
{
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QStringList>("attese");
    const QString spiega = QStringLiteral(
        "I:|Transaction amount is 0 (or null)=with VAT/Sales tax,  1=without VAT/Sales tax, "
        "2=VAT/Sales tax amount");
    QTest::newRow("empty") << QString()
                           << QStringList { spiega,
                                  "I:|0 or null = Transaction amount includes VAT/Sales tax" };
    // Text that is no number counts as 0 and gets the same explanation as an empty cell.
    QTest::newRow("not a number")
        << "x"
        << QStringList { spiega, "I:|0 or null = Transaction amount includes VAT/Sales tax" };
    QTest::newRow("1") << "1"
                       << QStringList { spiega,
                              "I:|1 = Transaction amount is net of VAT/Sales tax" };
    QTest::newRow("2") << "2"
                       << QStringList { spiega,
                              "I:|2 = Transaction amount is VAT/Sales tax amount (VAT 100%)" };
    // A number outside 0 to 2 gets the general line but none for its value.
    QTest::newRow("3") << "3" << QStringList { spiega };
}

void ContCassaInfoTest::vatAmountTypeExplanation()
{
    QFETCH(QString, valore);
    QFETCH(QStringList, attese);
    auto file = newIncomeExpense(110, 110);
    ContCassa* m = cassaOf(file);
    QVERIFY(m && m->tabMov);
    m->tabMov->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(0, 1131, valore);
    // The whole list is compared, so no difference or recheck message may appear in this file
    // either.
    QCOMPARE(infoOf(m, 103, 0, 1131), attese);
    // The explanation belongs to the column only.
    QVERIFY(infoOf(m, 103, 0, 1012).isEmpty());
}

void ContCassaInfoTest::invoiceLineFromTheInvoiceMap()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    putCell(m->tabMov, 0, 1357, QStringLiteral("1"));
    putCell(m->tabMov, 0, 1031, QStringLiteral("123"));
    ContCampo fattura;
    fattura.CampoDatiSet(ContBase::CampoMapFattureData, QStringLiteral("20260105"));
    fattura.CampoDatiSet(ContBase::CampoMapFattureSaldo, QStringLiteral("250.00"));
    // Account 11 with invoice 23 is another invoice than account 1 with 123.
    m->mapFatture.insert(
        ContBase::ChiaveMapFatture(QStringLiteral("11"), QStringLiteral("23")), fattura);
    // Marks the hand-filled map as current. Otherwise the lookup would make it again and the
    // inserted invoice would be lost, as the last part of this test shows.
    m->mapFattureValida = true;
    InfoMessages nessuna;
    // Account and invoice joined without a boundary would both read 1123, from 11 and 23 as from 1
    // and 123. Finding nothing here shows that the key keeps the two parts apart.
    m->RecuperaInfoMov_ClientiFornitori(nessuna, cell(103, 0, 1031));
    QCOMPARE(nessuna.count(), 0);

    m->mapFatture.insert(
        ContBase::ChiaveMapFatture(QStringLiteral("1"), QStringLiteral("123")), fattura);
    InfoMessages info;
    m->RecuperaInfoMov_ClientiFornitori(info, cell(103, 0, 1031));
    // The value is the invoice number from the cell; date and balance come from the map entry,
    // with 20260105 shown as 05.01.26.
    QCOMPARE(rowsOf(info), QStringList { "I:123|Issue date 05.01.26|250.00" });
    // The panel itself does not show it; the budget has no invoices.
    QVERIFY(!infoOf(m, 103, 0, 1031).join(QLatin1Char('\n')).contains(QLatin1String("Issue")));
    InfoMessages budget;
    m->RecuperaInfoMov_ClientiFornitori(budget, cell(106, 0, 1031));
    QCOMPARE(budget.count(), 0);

    // A map from before the last change is made again, and without
    // customer or supplier settings it holds nothing.
    m->mapFattureValida = false;
    InfoMessages vecchia;
    m->RecuperaInfoMov_ClientiFornitori(vecchia, cell(103, 0, 1031));
    QCOMPARE(vecchia.count(), 0);
}

// The words of the invoice line belong to the income-expense engine, not to
// the base it shares with double entry.
void ContCassaInfoTest::invoiceLineIsTranslatedAsTheEnginesText()
{
    // Declared before the translator, so the folder with the compiled file is removed only after
    // the translator is destroyed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The same source text gets a different translation in each of three contexts, so the wording
    // in the result tells which context the engine looked it up in.
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("issuedate"), QStringLiteral("de_DE"),
            { { QStringLiteral("ContBase"), QStringLiteral("Issue date"), QString(),
                  { QStringLiteral("Base wording") } },
                { QStringLiteral("ContCassa"), QStringLiteral("Issue date"), QString(),
                    { QStringLiteral("Ausgestellt") } },
                { QStringLiteral("ContDoppia"), QStringLiteral("Issue date"), QString(),
                    { QStringLiteral("Double-entry wording") } } });
    QVERIFY(!qm.isEmpty());
    QTranslator traduttore;
    QVERIFY(traduttore.load(qm));

    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    putCell(m->tabMov, 0, 1357, QStringLiteral("1"));
    putCell(m->tabMov, 0, 1031, QStringLiteral("123"));
    ContCampo fattura;
    fattura.CampoDatiSet(ContBase::CampoMapFattureData, QStringLiteral("20260105"));
    fattura.CampoDatiSet(ContBase::CampoMapFattureSaldo, QStringLiteral("250.00"));
    m->mapFatture.insert(
        ContBase::ChiaveMapFatture(QStringLiteral("1"), QStringLiteral("123")), fattura);
    m->mapFattureValida = true;
    // Installed only around the lookup, because the text is translated at the moment the message
    // is made. It is removed before the comparison, which leaves the function when it fails.
    QCoreApplication::installTranslator(&traduttore);
    InfoMessages info;
    m->RecuperaInfoMov_ClientiFornitori(info, cell(103, 0, 1031));
    QCoreApplication::removeTranslator(&traduttore);
    QCOMPARE(rowsOf(info), QStringList { "I:123|Ausgestellt 05.01.26|250.00" });
}

void ContCassaInfoTest::templateRowsHaveNoDateOfTheirOwn()
{
    auto file = incomeExpenseFile();
    ContCassa* m = cassaOf(file);
    // Both settings are needed for the contrast below: the first makes an empty date an error for
    // a transaction, the second makes 20250101 fall before the start of the accounting period.
    m->datiBaseConta.DataRegistrazioneObbligatoria = true;
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    KDTabDati* modelli = file->CreateTabDatiEsempi(103);
    QVERIFY(modelli && m->IsTabExempiMov(modelli->GetId()));
    // Writes the same transaction into either table and returns its messages as one text. Rows are
    // added until the index exists, so riga 5 needs six rows. A second call on the same row
    // overwrites the date of the first.
    const auto sameRowIn = [&](KDTabDati* tabella, int riga, const QString& data) {
        RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
        while (righe->count() <= riga)
            righe->AddRiga(TipoRiga(), true);
        righe->CampoDatiSet(riga, 1010, data);
        righe->CampoDatiSet(riga, 1357, QStringLiteral("1000"));
        righe->CampoDatiSet(riga, 1350, QStringLiteral("3000"));
        righe->CampoDatiSet(riga, 1351, QStringLiteral("10.00"));
        return infoOf(m, tabella->GetId(), riga, 1012).join(QLatin1Char('\n'));
    };
    const QString senzaData = QStringLiteral("No entry date");
    // Row 5 lies beyond the three transactions of the fixture, which therefore stay as they were.
    QVERIFY(sameRowIn(m->tabMov, 5, QString()).contains(senzaData, Qt::CaseInsensitive));
    QVERIFY(!sameRowIn(modelli, 0, QString()).contains(senzaData, Qt::CaseInsensitive));
    // A template's old date is no date of this year.
    const QString prima = QStringLiteral("20250101");
    const QString avviso = sameRowIn(m->tabMov, 5, prima);
    // A warning counts only at the start of a line, either the first or one after a line break, so
    // "W:" inside a message text would not be taken for a level.
    QVERIFY(avviso.startsWith(QLatin1String("W:")) || avviso.contains(QLatin1String("\nW:")));
    QVERIFY(!sameRowIn(modelli, 0, prima).contains(QLatin1String("W:")));
    // The template is still explained like a transaction.
    QVERIFY(sameRowIn(modelli, 0, prima).contains(QLatin1String("I:3000|Sales|")));
}

// Makes the class known to the test runner. The moc include below it is needed because a class
// with Q_OBJECT is defined in a .cpp file.
KIVARA_REGISTER_TEST(ContCassaInfoTest)

#include "tst_contcassa_info.moc"
