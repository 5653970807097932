/*
 * Drives the import options dialog from code: each test fills a small book, builds the dialog from
 * a record of options, looks up its widgets by object name and changes or inspects them. The
 * values travel in a circle, from record() through the constructor into the widgets, then through
 * accept() into what GetParametri() returns. accept() has to run before GetParametri() is read,
 * because it is the step that takes over the widget contents. The two booleans given to the
 * constructor decide which widgets exist at all, so a null result from findChild() is itself
 * something the tests check.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/regionalsetup.h"
#include "ui/kivapp/contbase/dlgimportamov.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Collects the item data, not the text shown. An entry without data gives an empty string, which
// is how the empty choice appears in the expected lists.
QStringList keys(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemData(i).toString();
    return out;
}

struct Book : LibroContabile
{
    Book()
    {
        if (!motore)
            return;
        // The next document number is derived from the transactions, so the table must be empty
        // for the first proposal to be "1".
        svuota(motore->tabMov);
        // Field 1011 holds the account code and 1012 its description; the dialog joins them with
        // two spaces, as in "1000  Account 1000".
        for (const char* conto : { "1000", "2000" })
            aggiungi(motore->tabConti,
                { { 1011, conto }, { 1012, QStringLiteral("Account ") + conto } });
    }
};

// Options shared by the tests. Dates are in yyyyMMdd form, and the period runs over two months, so
// that choosing February has to move both its start and its end.
ImportaMov_Parametri record()
{
    ImportaMov_Parametri p;
    p.fileName = QStringLiteral("bank.csv");
    p.rowsRead = 3;
    p.startDate = QStringLiteral("20230105");
    p.endDate = QStringLiteral("20230220");
    return p;
}

} // namespace

// "Import to accounting" over the options of a transactions import: the
// lists it offers, what it hides and what acceptance writes back.
class DlgImportaMovTest : public QObject
{
    Q_OBJECT

private slots:
    void offersAccountsAndDocumentNumbers();
    void hidesWhatIsNotOffered();
    void monthAndYearChoicesSetThePeriod();
    void chosenAndTypedValuesAreWrittenBack();
};

void DlgImportaMovTest::offersAccountsAndDocumentNumbers()
{
    // The inner block ends the first dialog before a transaction is added. The lists are compared
    // again on a second dialog built afterwards.
    Book book;
    QVERIFY(book.valido());
    {
        DlgImportaMov dialog(book.motore, record(), true, true, nullptr);
        auto* account = dialog.findChild<QComboBox*>(QStringLiteral("destAccount"));
        QVERIFY(account);
        QCOMPARE(keys(account), (QStringList { "", "1000", "2000" }));
        QCOMPARE(account->currentIndex(), 0);
        QCOMPARE(account->itemText(1), QStringLiteral("1000  Account 1000"));
        // No document numbers yet: "1", then none.
        auto* doc = dialog.findChild<QComboBox*>(QStringLiteral("startDoc"));
        QCOMPARE(keys(doc), (QStringList { "1", "" }));
        QCOMPARE(doc->currentText(), QStringLiteral("1"));
        auto* round = dialog.findChild<QComboBox*>(QStringLiteral("roundAccount"));
        QCOMPARE(keys(round), (QStringList { "", "1000", "2000" }));
    }
    // The last number used is raised by one with its prefix and leading zeros kept: A007 gives
    // A008. The empty entry still follows it.
    LibroContabile::aggiungi(book.motore->tabMov, { { 1010, "20230101" }, { 1011, "A007" } });
    DlgImportaMov dialog(book.motore, record(), true, false, nullptr);
    QCOMPARE(keys(dialog.findChild<QComboBox*>(QStringLiteral("startDoc"))),
        (QStringList { "A008", "" }));
}

void DlgImportaMovTest::hidesWhatIsNotOffered()
{
    Book book;
    // The record arrives with three options set that this dialog does not offer. Acceptance must
    // clear them, or a choice the user cannot see would still take effect.
    ImportaMov_Parametri p = record();
    p.groupByInvoice = true;
    p.roundAccount = QStringLiteral("2000");
    p.autocompleteContraAccount = true;
    DlgImportaMov dialog(book.motore, p, false, false, nullptr);
    QVERIFY(!dialog.findChild<QComboBox*>(QStringLiteral("destAccount")));
    QVERIFY(!dialog.findChild<QComboBox*>(QStringLiteral("startDoc")));
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("groupByInvoice")));
    QVERIFY(!dialog.findChild<QComboBox*>(QStringLiteral("roundAccount")));
    auto* contra = dialog.findChild<QCheckBox*>(QStringLiteral("autocompleteContraAccount"));
    // Unlike the four widgets above, this box exists but is hidden, and it starts unchecked
    // although the record says true.
    QVERIFY(contra && contra->isHidden() && !contra->isChecked());
    auto* copies = dialog.findChild<QCheckBox*>(QStringLiteral("excludeCopies"));
    copies->setChecked(true);
    // Disabled after it was checked, so the test can tell a kept value from one reset by the
    // disabling.
    dialog.AbilitaOpzioneEscludiDoppi(false);
    dialog.accept();
    const ImportaMov_Parametri out = dialog.GetParametri();
    QVERIFY(!out.groupByInvoice);
    QVERIFY(out.roundAccount.isEmpty());
    QVERIFY(!out.autocompleteContraAccount);
    // A disabled option is stored as it stands, for the file's next import.
    QVERIFY(out.excludeCopies);
    // The opposite case: with the option off, disabling must not turn it on either. Together the
    // two dialogs show that the value passes through unchanged.
    ImportaMov_Parametri off = record();
    off.excludeCopies = false;
    DlgImportaMov other(book.motore, off, false, false, nullptr);
    other.AbilitaOpzioneEscludiDoppi(false);
    other.accept();
    QVERIFY(!other.GetParametri().excludeCopies);
}

void DlgImportaMovTest::monthAndYearChoicesSetThePeriod()
{
    // The date fields show text in the regional format. Fixing de_CH makes 20230105 read as
    // 05.01.2023 on every machine.
    RegionalSetup regional(QStringLiteral("de_CH"));
    Book book;
    DlgImportaMov dialog(book.motore, record(), false, false, nullptr);
    auto* start = dialog.findChild<QLineEdit*>(QStringLiteral("startDate"));
    auto* end = dialog.findChild<QLineEdit*>(QStringLiteral("endDate"));
    QCOMPARE(start->text(), QStringLiteral("05.01.2023"));
    QCOMPARE(end->text(), QStringLiteral("20.02.2023"));
    auto* year = dialog.findChild<QComboBox*>(QStringLiteral("year"));
    auto* month = dialog.findChild<QComboBox*>(QStringLiteral("month"));
    QVERIFY(year && month);
    const int y2023 = year->findText(QStringLiteral("2023"));
    // Greater than zero refuses both -1, when the year is not found, and the first position.
    QVERIFY(y2023 > 0);
    year->setCurrentIndex(y2023);
    // February, the second month after the empty first entry.
    month->setCurrentIndex(2);
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the signal is sent by hand.
    emit month->activated(2);
    QCOMPARE(start->text(), QStringLiteral("01.02.2023"));
    // The end is the last day of the month in the chosen year: 28 for February 2023, which is not
    // a leap year.
    QCOMPARE(end->text(), QStringLiteral("28.02.2023"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Acceptance turns the shown text back into the stored form, 01.02.2023 into 20230201.
    QCOMPARE(dialog.GetParametri().startDate, QStringLiteral("20230201"));
    QCOMPARE(dialog.GetParametri().endDate, QStringLiteral("20230228"));
}

void DlgImportaMovTest::chosenAndTypedValuesAreWrittenBack()
{
    Book book;
    DlgImportaMov dialog(book.motore, record(), true, true, nullptr);
    auto* account = dialog.findChild<QComboBox*>(QStringLiteral("destAccount"));
    // Index 2 is account 2000, after the empty entry and 1000.
    account->setCurrentIndex(2);
    auto* doc = dialog.findChild<QComboBox*>(QStringLiteral("startDoc"));
    // B10 is not in the list, which offers only "1" and the empty entry, so the result must come
    // from the edited text and not from the data of the current item. The same holds for account
    // 6900 below, which is not in the book either.
    doc->setEditText(QStringLiteral("B10"));
    dialog.findChild<QCheckBox*>(QStringLiteral("groupByInvoice"))->setChecked(true);
    dialog.findChild<QComboBox*>(QStringLiteral("roundAccount"))
        ->setEditText(QStringLiteral("6900"));
    // Empty dates are a valid answer: they are accepted and replace the record's period instead of
    // leaving it in force.
    dialog.findChild<QLineEdit*>(QStringLiteral("startDate"))->clear();
    dialog.findChild<QLineEdit*>(QStringLiteral("endDate"))->clear();
    dialog.accept();
    const ImportaMov_Parametri out = dialog.GetParametri();
    QCOMPARE(out.destAccount, QStringLiteral("2000"));
    QCOMPARE(out.startDoc, QStringLiteral("B10"));
    QVERIFY(out.groupByInvoice);
    QCOMPARE(out.roundAccount, QStringLiteral("6900"));
    QVERIFY(out.startDate.isEmpty() && out.endDate.isEmpty());
}

KIVARA_REGISTER_TEST(DlgImportaMovTest)
#include "tst_dlgimportamov.moc"
