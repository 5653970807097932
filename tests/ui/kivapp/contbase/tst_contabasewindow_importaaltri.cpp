/*
 * Imports accounts, exchange rates, VAT codes and transactions from other files into a book
 * through the window's command, and checks the rows that result. Such a test builds a source with
 * ImportBook or as text, saves it, imports it into a second book and then undoes the import, which
 * must bring back the earlier table. importThroughWindow answers the first two dialogs itself and
 * hands the third to the test's lambda, whose false makes the run fail. Two further tests never
 * import: they read the list of kinds from the first dialog and cancel it.
 */
#include "base/prompt/iimportamovprompt.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/import/importbook.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/translationfiles.h"
#include "devtools/outsidetempfolder.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/dlgimportacambi.h"
#include "ui/kivapp/contbase/dlgimportacodiva.h"
#include "ui/kivapp/contbase/dlgimportaconti.h"
#include "ui/kivapp/contbase/dlgimportaincontabilita.h"
#include "ui/kivapp/contbase/dlgimportamov.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgdoppiariprendicassa.h"
#include "ui/prompt/dialogimportamovprompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <functional>

namespace {

// These names fit the transactions of a double-entry book. Other tables use the same numbers for
// other things, 1010 for the currency in table 105 for example, so the tests write plain numbers
// there.
enum : int { Date = 1010, Description = 1012, Debit = 1350, Credit = 1351, Amount = 1352 };

// The window's import run as a user would: the kind, the file, then the
// import's own dialog answered by `options`; false when that dialog was not
// the one expected.
bool importThroughWindow(ContaBaseWindow& window, int kind, const QString& path,
    const std::function<bool(QDialog*)>& options)
{
    QAction* import = window.findChild<QAction*>(QStringLiteral("importaAction"));
    if (!import)
        return false;
    bool answered = false;
    // Kind, file, own dialog: three answers, armed before the trigger because it returns only once
    // the dialogs are closed.
    answerEachModal(&window, 3, [&](QWidget* modal, int) {
        if (auto* first = qobject_cast<DlgImportaInContabilita*>(modal)) {
            auto* tipo = first->findChild<QComboBox*>(QStringLiteral("tipo"));
            tipo->setCurrentIndex(tipo->findData(kind));
            first->findChild<QCheckBox*>(QStringLiteral("clipboard"))->setChecked(false);
            QMetaObject::invokeMethod(first, "accept", Qt::QueuedConnection);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // This branch must come last, since a QFileDialog is a QDialog too. A false from
            // options cancels the dialog, and nothing is imported.
            answered = options(dialog);
            if (answered)
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            else
                dialog->reject();
        }
    });
    import->trigger();
    // Stays false if the run ended before the import's own dialog.
    return answered;
}

// Gives null if the dialog has no such child of type T; the callers use the result directly, so
// both name and type must match the dialog's.
template <typename T> T* child(QDialog* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

} // namespace

// Each import of another file into a book, through the window's import
// command, its file dialog and the import's own dialog, then undone.
class ContaBaseWindowImportaAltriTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { IImportaMovPrompt::Set(std::make_unique<DialogImportaMovPrompt>()); }
    // Set is static: without this the prompt would stay in place after the test.
    void cleanup() { IImportaMovPrompt::Set(nullptr); }
    void kindsOfferedFollowTheBook();
    void importFormatsAreTheCataloguesInTheProgramsLanguage();
    void accountsFromAnAccountingFile();
    void exchangeRatesFromText();
    void vatCodesFromAnAccountingFile();
    void incomeExpenseTransactionsIntoDoubleEntry();
    void cashBookTotalledPerMonth();
};

void ContaBaseWindowImportaAltriTest::kindsOfferedFollowTheBook()
{
    // Expected kinds in list order. 14 comes twice because two bank statement formats share it.
    // The first book lacks 5 to 10; the second adds 7 and 8 for exchange rates and 9 and 10 for
    // VAT codes; the third has 5 and 6 for categories, VAT codes again, but no 11.
    const struct
    {
        CartellaAppDes type;
        QList<int> kinds;
    } books[] = {
        { CartellaAppDes(100, 100, 100), { 1, 2, 14, 14, 3, 4, 11, 12, 13, 15 } },
        { CartellaAppDes(100, 130, 100), { 1, 2, 14, 14, 3, 4, 7, 8, 9, 10, 11, 12, 13, 15 } },
        { CartellaAppDes(110, 110, 100), { 1, 2, 14, 14, 3, 4, 5, 6, 9, 10, 12, 13, 15 } },
    };
    for (const auto& b : books) {
        ImportBook book(b.type);
        QVERIFY(book.valido());
        std::unique_ptr<ContaBaseWindow> window;
        if (book.motore->IsDoppia())
            window = std::make_unique<DoppiaBaseWindow>(book.cartella.get(), nullptr);
        else
            window = std::make_unique<CassaBaseWindow>(book.cartella.get(), nullptr);
        QList<int> offered;
        answerEachModal(window.get(), 1, [&](QWidget* modal, int) {
            if (auto* tipo = modal->findChild<QComboBox*>(QStringLiteral("tipo"))) {
                for (int i = 0; i < tipo->count(); ++i)
                    offered << tipo->itemData(i).toInt();
            }
            // Cancelled once the list is read, so the book stays as it was.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        window->findChild<QAction*>(QStringLiteral("importaAction"))->trigger();
        // Order and repeats count as well, as lists are compared. A dialog without the combo box
        // leaves offered empty and fails here.
        QCOMPARE(offered, b.kinds);
    }
}

// Every format offered is named by the accounting catalogue, translated,
// with the document extension in place of its marker; the formats that
// several tables share carry the table's name.
void ContaBaseWindowImportaAltriTest::importFormatsAreTheCataloguesInTheProgramsLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    // The source text is the lookup key, so it must match the program's string character for
    // character; a mismatch shows as an English label below.
    const auto text = [&de](const char* source, const char* translation) {
        de.append({ QStringLiteral("ContaText"), QLatin1String(source), QString(),
            { QLatin1String(translation) } });
    };
    text("Text file with column headers (text file *.txt)", "Textdatei mit Spaltennamen (*.txt)");
    text("Double-entry accounting transactions (*.%1)", "Buchungen doppelte Buchhaltung (*.%1)");
    text("Income & Expense accounting transactions (*.%1)", "Buchungen Einnahmen/Ausgaben (*.%1)");
    text("Cash book transactions (*.%1)", "Buchungen Kassenbuch (*.%1)");
    text("Double-entry accounting transactions (text file *.txt)",
        "Buchungen doppelte Buchhaltung (*.txt)");
    text("Income & Expense accounting transactions (text file *.txt)",
        "Buchungen Einnahmen/Ausgaben (*.txt)");
    text("Income/Expense transactions (text file *.txt)", "Einnahmen/Ausgaben (*.txt)");
    text("Customers's bank statement (MT 940)", "Bankauszug (MT 940)");
    text("Customer's xml bank statement (ISO 20022)", "XML-Bankauszug (ISO 20022)");
    // %1 has to survive translation: the extension goes in afterwards, giving Buchhaltungsdatei
    // (*.ac2).
    text("Accounting file (*.%1)", "Buchhaltungsdatei (*.%1)");
    text("Accounting or exchange rate history file (*.%1)", "Buchhaltung oder Wechselkurse (*.%1)");
    text("Accounting file ac2 with account numbers conversion",
        "Buchhaltungsdatei ac2 mit Umwandlung der Kontonummern");
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de);
    QVERIFY(!qm.isEmpty());
    QTranslator traduzione;
    QVERIFY(traduzione.load(qm));
    QVERIFY(QCoreApplication::installTranslator(&traduzione));
    // Runs on a failed check too, and before traduzione itself is destroyed, being declared after
    // it.
    const auto rimuovi = qScopeGuard([&]() { QCoreApplication::removeTranslator(&traduzione); });

    const QStringList statements { "14 Bankauszug (MT 940)", "14 XML-Bankauszug (ISO 20022)" };
    const QStringList merge { "15 Buchhaltungsdatei ac2 mit Umwandlung der Kontonummern" };
    // A label is the kind's number, a space and the text. Accounts, Categories, Exchange rates and
    // VAT codes stay English because the catalogue built above has no entry for them; they tell
    // apart formats with the same text, such as 3 and 9.
    const struct
    {
        CartellaAppDes type;
        QStringList labels;
    } books[] = {
        { CartellaAppDes(100, 130, 100),
            QStringList {
                "1 Buchungen doppelte Buchhaltung (*.txt)", "2 Einnahmen/Ausgaben (*.txt)" }
                + statements
                + QStringList { "3 Accounts: Buchhaltungsdatei (*.ac2)",
                    "4 Accounts: Textdatei mit Spaltennamen (*.txt)",
                    "7 Exchange rates: Buchhaltung oder Wechselkurse (*.ac2)",
                    "8 Exchange rates: Textdatei mit Spaltennamen (*.txt)",
                    "9 VAT codes: Buchhaltungsdatei (*.ac2)",
                    "10 VAT codes: Textdatei mit Spaltennamen (*.txt)",
                    "11 Buchungen doppelte Buchhaltung (*.ac2)",
                    "12 Buchungen Einnahmen/Ausgaben (*.ac2)", "13 Buchungen Kassenbuch (*.ac2)" }
                + merge },
        { CartellaAppDes(110, 110, 100),
            QStringList { "1 Buchungen Einnahmen/Ausgaben (*.txt)", "2 Einnahmen/Ausgaben (*.txt)" }
                + statements
                + QStringList { "3 Accounts: Buchhaltungsdatei (*.ac2)",
                    "4 Accounts: Textdatei mit Spaltennamen (*.txt)",
                    "5 Categories: Buchhaltungsdatei (*.ac2)",
                    "6 Categories: Textdatei mit Spaltennamen (*.txt)",
                    "9 VAT codes: Buchhaltungsdatei (*.ac2)",
                    "10 VAT codes: Textdatei mit Spaltennamen (*.txt)",
                    "12 Buchungen Einnahmen/Ausgaben (*.ac2)", "13 Buchungen Kassenbuch (*.ac2)" }
                + merge },
    };
    for (const auto& b : books) {
        ImportBook book(b.type);
        QVERIFY(book.valido());
        std::unique_ptr<ContaBaseWindow> window;
        if (book.motore->IsDoppia())
            window = std::make_unique<DoppiaBaseWindow>(book.cartella.get(), nullptr);
        else
            window = std::make_unique<CassaBaseWindow>(book.cartella.get(), nullptr);
        QStringList offered;
        // The list is read and the dialog cancelled, as in the test before, but with the text
        // beside the number, so a right text under the wrong kind fails.
        answerEachModal(window.get(), 1, [&](QWidget* modal, int) {
            if (auto* tipo = modal->findChild<QComboBox*>(QStringLiteral("tipo"))) {
                for (int i = 0; i < tipo->count(); ++i)
                    offered << QString::number(tipo->itemData(i).toInt()) + QLatin1Char(' ')
                            + tipo->itemText(i);
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        window->findChild<QAction*>(QStringLiteral("importaAction"))->trigger();
        QCOMPARE(offered, b.labels);
    }
}

void ContaBaseWindowImportaAltriTest::accountsFromAnAccountingFile()
{
    OutsideTempFolder folder;
    ImportBook source(CartellaAppDes(100, 100, 100));
    QVERIFY(source.valido());
    source.add(100, { { 1011, "1000" }, { Description, "Cash" } });
    source.add(100, { { 1011, "1020" }, { Description, "Bank" } });
    const QString file = folder.filePath(QStringLiteral("chart.ac2"));
    QVERIFY(source.save(file));

    ImportBook book(CartellaAppDes(100, 100, 100));
    // 1000 exists in both books with different descriptions, 1020 only in the source: one account
    // meets an existing row, the other is new.
    book.add(100, { { 1011, "1000" }, { Description, "Petty cash" } });
    const QStringList before = book.dump(100);
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(importThroughWindow(window, DlgImportaInContabilita::ContiAC2, file, [](QDialog* d) {
        auto* options = qobject_cast<DlgImportaConti*>(d);
        if (!options || options->windowTitle() != QLatin1String("Import accounts"))
            return false;
        // With this off, 1000 keeps Petty cash while 1020 is still added with its own description,
        // Bank.
        child<QCheckBox>(d, "replaceDescription")->setChecked(false);
        // The dialog must name the chosen file; an empty label cancels the import.
        return child<QLabel>(d, "fileName")->text() == QLatin1String("") ? false : true;
    }));
    QCOMPARE(book.column(100, 1011), QStringList({ "1000", "1020" }));
    QCOMPARE(book.column(100, Description), QStringList({ "Petty cash", "Bank" }));
    // One undo step must restore the table row by row, compared with the dump taken before the
    // window was made.
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.dump(100), before);
}

void ContaBaseWindowImportaAltriTest::exchangeRatesFromText()
{
    OutsideTempFolder folder;
    const QString file = folder.filePath(QStringLiteral("rates.txt"));
    // Two rates for one pair: 0.96 is dated, 0.98 has no date and so belongs to the most recent
    // ones.
    QVERIFY(writeText(file,
        "Currency\tCurrencyReference\tMultiplier\tRate\tDate\n"
        "EUR\tCHF\t1\t0.96\t2024-03-01\nEUR\tCHF\t1\t0.98\t\n"));
    ImportBook book(CartellaAppDes(100, 120, 100));
    QVERIFY(book.valido());
    // The base currency matches CurrencyReference in the file, and the row added next gives EUR a
    // rate of 0.90 to be replaced.
    book.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    book.add(105, { { 1010, "EUR" }, { 1013, "1" }, { 1014, "0.90" } });
    const QStringList before = book.dump(105);
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(importThroughWindow(window, DlgImportaInContabilita::CambiTxt, file, [](QDialog* d) {
        if (!qobject_cast<DlgImportaCambi*>(d)
            || d->windowTitle() != QLatin1String("Import Exchange rates"))
            return false;
        auto* dates = child<QListWidget>(d, "dates");
        // One entry for the undated rate and one for 2024-03-01; the undated comes first, so row 1
        // below is the dated one.
        if (dates->count() != 2
            || dates->item(0)->text() != QLatin1String("Most recent exchange rates"))
            return false;
        dates->setCurrentRow(1);
        // Substituting must overwrite the EUR row, so one row remains; the rate becomes 0.96, not
        // 0.98.
        child<QRadioButton>(d, "substitute")->setChecked(true);
        return true;
    }));
    QCOMPARE(book.table(105)->GetNrRighe(), 1);
    // Compared as numbers, since 0.96 and 0.9600 are different strings but the same rate.
    QVERIFY(CDecimal(book.cella(book.table(105), 0, 1014)) == CDecimal(QStringLiteral("0.96")));
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.dump(105), before);
}

void ContaBaseWindowImportaAltriTest::vatCodesFromAnAccountingFile()
{
    OutsideTempFolder folder;
    ImportBook source(CartellaAppDes(100, 110, 100));
    QVERIFY(source.valido());
    source.add(110, { { 1011, "V1" }, { Description, "Standard" } });
    source.add(110, { { 1011, "V2" }, { Description, "Reduced" } });
    const QString file = folder.filePath(QStringLiteral("codes.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(CartellaAppDes(100, 110, 100));
    book.add(110, { { 1011, "V9" }, { Description, "Mine" } });
    const QStringList before = book.dump(110);
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(importThroughWindow(window, DlgImportaInContabilita::CodIvaAC2, file, [](QDialog* d) {
        if (!qobject_cast<DlgImportaCodIva*>(d)
            || d->windowTitle() != QLatin1String("Import VAT codes"))
            return false;
        // The book's own V9 has to go, leaving just V1 and V2, and undo must bring it back.
        child<QRadioButton>(d, "replaceRows")->setChecked(true);
        return true;
    }));
    QCOMPARE(book.column(110, 1011), QStringList({ "V1", "V2" }));
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.dump(110), before);
}

void ContaBaseWindowImportaAltriTest::incomeExpenseTransactionsIntoDoubleEntry()
{
    OutsideTempFolder folder;
    ImportBook source(CartellaAppDes(110, 100, 100));
    QVERIFY(source.valido());
    source.add(100, { { 1011, "BANK" } });
    source.add(101, { { 1011, "SALES" } });
    source.add(101, { { 1011, "RENT" } });
    // In this kind of book 1357 holds the account, 1350 the category, 1351 the income and 1352 the
    // expense. Income of 250.00 on BANK from SALES must become debit BANK, credit SALES.
    source.add(103,
        { { Date, "20240110" }, { Description, "Invoice" }, { 1351, "250.00" }, { 1357, "BANK" },
            { 1350, "SALES" } });
    // An expense turns the sides round: 80.00 for RENT becomes debit RENT, credit BANK.
    source.add(103,
        { { Date, "20240115" }, { Description, "Rent" }, { 1352, "80.00" }, { 1357, "BANK" },
            { 1350, "RENT" } });
    // Recalculated before saving, so that the file is up to date with the rows just added.
    source.motore->RicalcolaTutto();
    const QString file = folder.filePath(QStringLiteral("ie.ac2"));
    QVERIFY(source.save(file));
    // No accounts are added to the target; BANK, SALES and RENT must arrive in the transactions
    // all the same.
    ImportBook book(CartellaAppDes(100, 100, 100));
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(importThroughWindow(window, DlgImportaInContabilita::MovSempliceAC2, file,
        [](QDialog* d) { return d->windowTitle() == QLatin1String("Import to accounting"); }));
    QCOMPARE(book.column(103, Debit), QStringList({ "BANK", "RENT" }));
    QCOMPARE(book.column(103, Credit), QStringList({ "SALES", "BANK" }));
    QCOMPARE(book.column(103, Amount), QStringList({ "250.00", "80.00" }));
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    // The book started without transactions, so undo must leave none.
    QCOMPARE(book.table(103)->GetNrRighe(), 0);
}

void ContaBaseWindowImportaAltriTest::cashBookTotalledPerMonth()
{
    OutsideTempFolder folder;
    ImportBook source(CartellaAppDes(130, 100, 100), false);
    QVERIFY(source.valido());
    // Emptied so that the three sales below are the only transactions.
    LibroContabile::svuota(source.table(103));
    source.add(101, { { 1011, "S" }, { Description, "Sales" } });
    // Three days of March at 10.00: one transaction of 30.00 dated 20240331, the last day of the
    // month, is expected.
    for (const char* date : { "20240303", "20240315", "20240320" })
        source.add(103, { { Date, date }, { 1350, "S" }, { 1351, "10.00" } });
    source.motore->RicalcolaTutto();
    const QString file = folder.filePath(QStringLiteral("cash.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(CartellaAppDes(100, 100, 100));
    book.add(100, { { 1011, "1000" }, { Description, "Bank" } });
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(importThroughWindow(window, DlgImportaInContabilita::MovCassaAC2, file, [](QDialog* d) {
        if (!qobject_cast<DlgDoppiaRiprendiCassa*>(d)
            || d->windowTitle() != QLatin1String("Import cash/bank transactions"))
            return false;
        // The accounts are listed by key in the model's first column.
        auto* account = child<QComboBox>(d, "destAccountComboBox");
        // Looked up in the model by exact text, so 1000 does not match a longer number; one hit is
        // enough.
        const QModelIndexList bank = account->model()->match(
            account->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("1000"), 1,
            Qt::MatchExactly);
        if (bank.isEmpty())
            return false;
        account->setCurrentIndex(bank.first().row());
        // click() acts as a user does and emits clicked, which setChecked(true) would not.
        child<QRadioButton>(d, "groupByMonthRadioButton")->click();
        return child<QLineEdit>(d, "startDateEdit")->text() != QString();
    }));
    QCOMPARE(book.column(103, Date), QStringList({ "20240331" }));
    // The bank chosen in the dialog is debited; S stays the contra account under the key it had in
    // the cash book.
    QCOMPARE(book.column(103, Debit), QStringList({ "1000" }));
    QCOMPARE(book.column(103, Credit), QStringList({ "S" }));
    QCOMPARE(book.column(103, Amount), QStringList({ "30.00" }));
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.table(103)->GetNrRighe(), 0);
}

KIVARA_REGISTER_TEST(ContaBaseWindowImportaAltriTest)
#include "tst_contabasewindow_importaaltri.moc"
