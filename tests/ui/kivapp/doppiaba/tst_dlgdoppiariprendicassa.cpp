/*
 * Tests the options dialog for taking over cash-book transactions, which works directly on the
 * caller's CD_RiprendiCassa_Parametri and on two list models. Opening it writes proposed dates
 * into the record, clicking a grouping button writes its code at once, and OK reads the accounts,
 * numbers, dates and the check box. Each test starts from fromCashBook() and a fresh Lists object,
 * changes a few fields, works the dialog and then looks at the record. The lists are declared
 * before the dialog, so they outlive it.
 */
#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/cd_riprendicassa_parametri.h"
#include "system/cstringnumero.h"
#include "tests/support/modalanswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/kivapp/doppiaba/dlgdoppiariprendicassa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Gives null when no child has both this name and this type.
template <typename W> W* child(QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QLatin1String(name));
}

// The lists the cash-book import builds: accounts with an empty first
// entry, document numbers with an empty entry, sorted on the key.
struct Lists
{
    // Each pair is a key and the text shown for it. The order matters to the tests: the empty
    // account is row 0, but among the document numbers row 0 is "1" and the empty entry comes
    // second.
    Lists()
    {
        accounts.kivAddPair(QString(), QString());
        accounts.kivAddPair(QStringLiteral("1000"), QStringLiteral("1000 Cash"));
        accounts.kivAddPair(QStringLiteral("bank"), QStringLiteral("bank Bank"));
        docs.kivAddPair(QStringLiteral("1"), QStringLiteral("1"));
        docs.kivAddPair(QString(), QString());
        docs.kivAddPair(QStringLiteral("17"), QStringLiteral("17"));
    }
    KivPairModel accounts;
    KivPairModel docs;
};

// New options as the import starts them, with the cash book's dates.
CD_RiprendiCassa_Parametri fromCashBook()
{
    // Dates are stored as yyyymmdd. dataInizio and dataFine are not set here, which is what lets
    // the dialog propose the cash book's first and last day.
    CD_RiprendiCassa_Parametri p;
    p.unaRegPerConto = true;
    p.raggruppamento = 1;
    p.dataMinimaCassa = QStringLiteral("20260105");
    p.dataMassimaCassa = QStringLiteral("20261120");
    return p;
}

void pressOk(QWidget& dialog)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// The options of taking over a cash book's transactions, run as the
// cash-book import runs it: the caller's record, its two lists.
class DlgDoppiaRiprendiCassaTest : public QObject
{
    Q_OBJECT

private slots:
    void newOptionsProposeTheCashBook();
    void groupingCodesAndTheOneTransactionBox();
    void unknownCodeIsKept();
    void accountsAndDocumentNumbersAsChosen();
    void untouchedDialogHandsBackTheRecord();
    void typedDateThatIsNoDayKeepsTheDialogOpen_data();
    void typedDateThatIsNoDayKeepsTheDialogOpen();
};

void DlgDoppiaRiprendiCassaTest::newOptionsProposeTheCashBook()
{
    RegionalSetup regione(QStringLiteral("de_CH"));
    Lists l;
    CD_RiprendiCassa_Parametri p = fromCashBook();
    DlgDoppiaRiprendiCassa dialog(p, l.accounts, l.docs, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Import cash/bank transactions"));
    QVERIFY(child<QRadioButton>(dialog, "groupByMonthRadioButton")->isChecked());
    auto* uno = child<QCheckBox>(dialog, "oneTransactionPerAccountCheckBox");
    QVERIFY(uno->isChecked() && uno->isEnabled());
    // The field shows the date in the regional input form, so the expectation goes through the
    // same conversion instead of a fixed text.
    QCOMPARE(child<QLineEdit>(dialog, "startDateEdit")->text(),
        CStringNumero::ConvSNumToDateForInput(QStringLiteral("20260105"), QString()));
    QCOMPARE(child<QLineEdit>(dialog, "endDateEdit")->text(),
        CStringNumero::ConvSNumToDateForInput(QStringLiteral("20261120"), QString()));
    QCOMPARE(child<QComboBox>(dialog, "destAccountComboBox")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(dialog, "startDocComboBox")->currentIndex(), 0);
    // The proposals went into the record at opening.
    QCOMPARE(p.dataInizio, QStringLiteral("20260105"));
    QCOMPARE(p.dataFine, QStringLiteral("20261120"));
    pressOk(dialog);
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(p.raggruppamento, 1);
    QVERIFY(p.unaRegPerConto);
    QCOMPARE(p.contoDestinazione, QString());
    // The document number was not set before; OK stores the entry that was showing, row 0 with
    // "1".
    QCOMPARE(p.nrDocIniziale, QStringLiteral("1"));
    QCOMPARE(p.dataInizio, QStringLiteral("20260105"));
    QCOMPARE(p.dataFine, QStringLiteral("20261120"));
}

void DlgDoppiaRiprendiCassaTest::groupingCodesAndTheOneTransactionBox()
{
    Lists l;
    CD_RiprendiCassa_Parametri p = fromCashBook();
    DlgDoppiaRiprendiCassa dialog(p, l.accounts, l.docs, nullptr);
    auto* uno = child<QCheckBox>(dialog, "oneTransactionPerAccountCheckBox");
    // Month is the button checked at opening, so it comes last: every click in the loop then
    // really changes the choice, and so does the click on "none" after it.
    const QList<QPair<const char*, int>> bottoni { { "groupByQuarterRadioButton", 3 },
        { "groupBySemesterRadioButton", 6 }, { "groupByYearRadioButton", 12 },
        { "groupNoneButton", 0 }, { "groupByMonthRadioButton", 1 } };
    for (const auto& [nome, codice] : bottoni) {
        child<QRadioButton>(dialog, nome)->click();
        // The code is in the record straight after the click, before OK. The box for one
        // transaction per account is closed for code 0 and open for the others.
        QCOMPARE(p.raggruppamento, codice);
        QCOMPARE(uno->isEnabled(), codice != 0);
    }
    // Without grouping the box keeps its mark, and OK returns it.
    child<QRadioButton>(dialog, "groupNoneButton")->click();
    QVERIFY(!uno->isEnabled());
    QVERIFY(uno->isChecked());
    pressOk(dialog);
    // The box is disabled but still marked, and its mark is what goes into the record.
    QVERIFY(p.unaRegPerConto);
    QCOMPARE(p.raggruppamento, 0);
}

void DlgDoppiaRiprendiCassaTest::unknownCodeIsKept()
{
    Lists l;
    CD_RiprendiCassa_Parametri p = fromCashBook();
    // No button stands for 2. The dialog falls back to showing "none", and OK must not take that
    // display for a choice and store 0.
    p.raggruppamento = 2;
    DlgDoppiaRiprendiCassa dialog(p, l.accounts, l.docs, nullptr);
    QVERIFY(child<QRadioButton>(dialog, "groupNoneButton")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "oneTransactionPerAccountCheckBox")->isEnabled());
    pressOk(dialog);
    QCOMPARE(p.raggruppamento, 2);
}

void DlgDoppiaRiprendiCassaTest::accountsAndDocumentNumbersAsChosen()
{
    Lists l;
    CD_RiprendiCassa_Parametri p = fromCashBook();
    p.dataInizio = QStringLiteral("20260201");
    p.contoDestinazione = QStringLiteral("bank");
    p.nrDocIniziale = QStringLiteral("17");
    {
        DlgDoppiaRiprendiCassa dialog(p, l.accounts, l.docs, nullptr);
        // A saved start date stays; row 0 of the numbers whatever was saved.
        QCOMPARE(p.dataInizio, QStringLiteral("20260201"));
        // Row 2 is "bank", after the empty entry and "1000".
        QCOMPARE(child<QComboBox>(dialog, "destAccountComboBox")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>(dialog, "startDocComboBox")->currentText(), QStringLiteral("1"));
        // The number need not be in the list: the combo box takes free text, and the blanks around
        // "A-100" are dropped on reading.
        child<QComboBox>(dialog, "startDocComboBox")->setEditText(QStringLiteral("  A-100 "));
        pressOk(dialog);
        // A lower-case id comes back in upper case; a typed number trimmed.
        QCOMPARE(p.contoDestinazione, QStringLiteral("BANK"));
        QCOMPARE(p.nrDocIniziale, QStringLiteral("A-100"));
    }
    // An account no longer listed: the empty entry, and OK empties it.
    p.contoDestinazione = QStringLiteral("2000");
    DlgDoppiaRiprendiCassa dialog(p, l.accounts, l.docs, nullptr);
    QCOMPARE(child<QComboBox>(dialog, "destAccountComboBox")->currentIndex(), 0);
    // Cancel: nothing is read back.
    dialog.reject();
    // The combo box showed the empty entry, but opening the dialog does not touch the stored
    // account; only OK would empty it.
    QCOMPARE(p.contoDestinazione, QStringLiteral("2000"));
}

void DlgDoppiaRiprendiCassaTest::untouchedDialogHandsBackTheRecord()
{
    Lists l;
    CD_RiprendiCassa_Parametri p = fromCashBook();
    // The dates lie inside the cash book's range but differ from its limits, and the other options
    // differ from the starting ones, so a value replaced by a proposal or default would show.
    p.dataInizio = QStringLiteral("20260301");
    p.dataFine = QStringLiteral("20260630");
    p.contoDestinazione = QStringLiteral("1000");
    p.nrDocIniziale = QStringLiteral("17");
    p.unaRegPerConto = false;
    p.raggruppamento = 6;
    ContCampo prima;
    // The copy has to be taken before the dialog opens, since the dialog writes into p itself.
    p.ConvertTo_ContCampo(prima, 0);
    DlgDoppiaRiprendiCassa dialog(p, l.accounts, l.docs, nullptr);
    pressOk(dialog);
    QCOMPARE(dialog.result(), 1);
    // The one normalisation: the first document number offered.
    QCOMPARE(p.nrDocIniziale, QStringLiteral("1"));
    // The document number is the expected difference, checked just above. Putting "17" back lets
    // the loop compare the remaining fields without an exception for it.
    p.nrDocIniziale = QStringLiteral("17");
    ContCampo dopo;
    p.ConvertTo_ContCampo(dopo, 0);
    // Comparing by field number covers stored fields that this test does not name.
    for (int ncd = 1; ncd <= 1010; ++ncd)
        QCOMPARE(dopo.CampoDatiGetString(ncd), prima.CampoDatiGetString(ncd));
}

void DlgDoppiaRiprendiCassaTest::typedDateThatIsNoDayKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");
    // An empty "start" marks a text that must be refused; otherwise it is the date as stored, so
    // "15.03.2026" becomes "20260315".
    QTest::newRow("letter after the digits") << "31122023x" << QString();
    QTest::newRow("no such day") << "31.02.2026" << QString();
    QTest::newRow("a day") << "15.03.2026"
                           << "20260315";
}

// OK names a start date that is no day and keeps the dialog open, the
// record's dates as they were; a day is taken.
void DlgDoppiaRiprendiCassaTest::typedDateThatIsNoDayKeepsTheDialogOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, start);
    RegionalSetup regione(QStringLiteral("de_CH"));
    Lists l;
    CD_RiprendiCassa_Parametri p = fromCashBook();
    DlgDoppiaRiprendiCassa dialog(p, l.accounts, l.docs, nullptr);
    auto* field = child<QLineEdit>(dialog, "startDateEdit");
    field->setText(typed);
    // Sent by hand because setText() does not emit it; this is the user leaving the field.
    emit field->editingFinished();
    QString shown = QStringLiteral("(none)");
    // The answer is prepared only when a message box is expected, and before OK, which opens the
    // box and waits for it.
    if (start.isEmpty())
        answerMessageBox(shown);
    pressOk(dialog);
    if (start.isEmpty()) {
        QCOMPARE(dialog.result(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Invalid date")) && shown.contains(typed),
            qPrintable(shown));
        // A refused date leaves the proposal made at opening in the record.
        QCOMPARE(p.dataInizio, QStringLiteral("20260105"));
    } else {
        QCOMPARE(dialog.result(), 1);
        QCOMPARE(p.dataInizio, start);
    }
    // The end date was not touched, so it stays the same whether the start date is taken or
    // refused.
    QCOMPARE(p.dataFine, QStringLiteral("20261120"));
}

// The moc output is included after this because the class with Q_OBJECT is defined in this source
// file.
KIVARA_REGISTER_TEST(DlgDoppiaRiprendiCassaTest)
#include "tst_dlgdoppiariprendicassa.moc"
