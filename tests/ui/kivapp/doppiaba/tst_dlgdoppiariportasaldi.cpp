/*
 * Tests the dialog that sets what is carried forward and how a profit or loss is split over up to
 * three balance-sheet accounts. Each test fills a BilancioBooks with accounts, passes a parameter
 * record, the total and the accounting object to the dialog, works the widgets by object name and
 * reads the outcome from GetParametri(). An amount counts against the total once its row has an
 * account. The books are declared before the dialog in each test, so that the accounting object
 * outlives the dialog using it.
 */
#include "base/services/msgmgr.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/support/modalanswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/kivapp/doppiaba/dlgdoppiariportasaldi.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

// Looks through all levels below the parent and gives null when name or type does not fit. The
// callers use the pointer at once, so a renamed widget shows up as a crash.
template <typename W> W* child(QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QLatin1String(name));
}

// Selects by the model's key, not by the text shown, so the tests do not depend on how an entry is
// laid out. An empty id selects the empty entry and so takes the account out of the row.
void chooseAccount(QWidget& dialog, int n, const QString& id)
{
    auto* combo = child<QComboBox>(
        dialog, qPrintable(QStringLiteral("accountToAllocate%1Combobox").arg(n)));
    auto* model = qobject_cast<KivPairModel*>(combo->model());
    combo->setCurrentIndex(model->kivFindRowFromKey(id));
}

QLineEdit* amount(QWidget& dialog, int n)
{
    return child<QLineEdit>(
        dialog, qPrintable(QStringLiteral("amountToAllocate%1LineEdit").arg(n)));
}

// Types an amount and leaves the field.
void typeAmount(QWidget& dialog, int n, const QString& text)
{
    QLineEdit* edit = amount(dialog, n);
    edit->setText(text);
    // setText() does not emit editingFinished(), so the signal is sent by hand; it stands for the
    // user leaving the field, which is when the dialog reads and reformats the amount.
    emit edit->editingFinished();
}

// The display form of an internal amount.
QString disp(const char* amount)
{
    // Expected amounts go through this conversion, so the comparisons hold without writing
    // separators into each test.
    return CStringNumero::ConvSNumToIntImporto(QLatin1String(amount));
}

QString remaining(QWidget& dialog)
{
    return child<QLineEdit>(dialog, "amountRemainingToAllocate")->text();
}

// The colour is looked for in the style sheet of the label beside the amount, not in the amount
// field itself.
bool remainingRed(QWidget& dialog)
{
    return child<QLabel>(dialog, "labelRemainingToAllocate")
        ->styleSheet()
        .contains(QLatin1String("red"));
}

} // namespace

// The carry-forward options: what is carried and how the profit or loss is
// allocated.
class DlgDoppiaRiportaSaldiTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsOfferTheWholeTotal();
    void theListShowsTheAccountsWhole();
    void carryingTheStatementDisablesTheAllocation();
    void allocationsLeaveTheRemainder();
    void rememberedTotalFollowsTheResult();
    void lostAccountEmpties();
    void noBalanceSheetAccountPostsAMessage();
    void untouchedDialogHandsBackTheRecord_data();
    void untouchedDialogHandsBackTheRecord();
    void amountsReadWholeOrAreRefused_data();
    void amountsReadWholeOrAreRefused();
};

void DlgDoppiaRiportaSaldiTest::defaultsOfferTheWholeTotal()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    CD_RiportaSaldi_Parametri p;
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("1000.00"), b.motore->GetContDoppia(), nullptr);
    QVERIFY(child<QCheckBox>(dialog, "carryBalanceSheetCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "carryProfitLossStatementCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "carryOffBalanceSheetCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "carryCostCenters1CheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "carryCostCenters2CheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "carryCostCenters3CheckBox")->isChecked());
    QVERIFY(child<QGroupBox>(dialog, "allocateGroupBox")->isEnabled());
    QCOMPARE(child<QLineEdit>(dialog, "totalAmountToAllocateLineEdit")->text(), disp("1000.00"));
    // The first row is filled with the whole total, but without an account it allocates nothing:
    // the remainder is 1000.00, not zero.
    QCOMPARE(amount(dialog, 1)->text(), disp("1000.00"));
    // No account yet: the whole total remains, in red.
    QCOMPARE(remaining(dialog), disp("1000.00"));
    QVERIFY(remainingRed(dialog));
    // Only balance-sheet accounts are offered, after the empty entry.
    auto* model = qobject_cast<KivPairModel*>(
        child<QComboBox>(dialog, "accountToAllocate1Combobox")->model());
    QStringList keys;
    for (int r = 0; r < model->rowCount(); ++r)
        keys << model->kivGetKey(r);
    // The first key is empty, which is the entry that stands for no account.
    QCOMPARE(keys, QStringList({ "", "1000", "1001", "2000" }));
}

// The list shows each account with its whole name: an entry is its id, a
// blank, a tab and the name, and the open list lays the whole of it out
// within its visible width.
void DlgDoppiaRiportaSaldiTest::theListShowsTheAccountsWhole()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    const QString name = QStringLiteral("Profit brought forward / loss carried forward");
    b.conto({ { 1011, QStringLiteral("2970") }, { 1012, name }, { 1013, QStringLiteral("2") } });
    CD_RiportaSaldi_Parametri p;
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("1000.00"), b.motore->GetContDoppia(), nullptr);
    dialog.show();
    for (int n = 1; n <= 3; ++n) {
        auto* combo = child<QComboBox>(
            dialog, qPrintable(QStringLiteral("accountToAllocate%1Combobox").arg(n)));
        // The entry starts with the id and a tab, so the name can be matched only at the end of
        // the text.
        combo->setCurrentIndex(combo->findText(name, Qt::MatchEndsWith));
        QCOMPARE(combo->currentText(), QStringLiteral("2970 \t") + name);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QModelIndex entry = list->model()->index(combo->currentIndex(), combo->modelColumn());
        QStyleOptionViewItem option;
        // The size hint depends on the font and style in the option, so both are taken from the
        // list itself; a bare option would measure with the application's defaults.
        option.initFrom(list);
        option.font = list->font();
        // The delegate says how wide the entry has to be, and visualRect() how wide the open list
        // really lays it out. Both need the popup open with its geometry settled.
        const QSize needed = list->itemDelegate()->sizeHint(option, entry);
        const QRect shown = list->visualRect(entry);
        // Checks the measure itself first: the hint must exceed the plain text without its tab. If
        // the hint were cut short, the comparison after this one could pass with a truncated name.
        QVERIFY2(
            needed.width() > list->fontMetrics().horizontalAdvance(QStringLiteral("2970 ") + name),
            qPrintable(QString::number(needed.width())));
        // QRect::right() is the last pixel inside, so a row starting at 0 and 300 wide ends at 299
        // and just fits a viewport of 300.
        QVERIFY2(shown.width() >= needed.width() && shown.left() >= 0
                && shown.right() < list->viewport()->width(),
            qPrintable(QStringLiteral("%1 needed, shown from %2 to %3 of %4")
                           .arg(needed.width())
                           .arg(shown.left())
                           .arg(shown.right())
                           .arg(list->viewport()->width())));
        combo->hidePopup();
    }
}

void DlgDoppiaRiportaSaldiTest::carryingTheStatementDisablesTheAllocation()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    CD_RiportaSaldi_Parametri p;
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("10"), b.motore->GetContDoppia(), nullptr);
    // The three clicks walk through the rule: allocation is open while the balance sheet is
    // carried and the income statement is not. Carrying the statement closes it, undoing that
    // opens it again, and dropping the balance sheet closes it once more.
    child<QCheckBox>(dialog, "carryProfitLossStatementCheckBox")->click();
    QVERIFY(!child<QGroupBox>(dialog, "allocateGroupBox")->isEnabled());
    // The combo box follows its group box: Qt disables the children of a disabled widget.
    QVERIFY(!child<QComboBox>(dialog, "accountToAllocate2Combobox")->isEnabled());
    // The record already reflects the click, although OK has not been pressed.
    QVERIFY(!dialog.GetParametri().ripartisciUtile);
    child<QCheckBox>(dialog, "carryProfitLossStatementCheckBox")->click();
    QVERIFY(child<QGroupBox>(dialog, "allocateGroupBox")->isEnabled());
    child<QCheckBox>(dialog, "carryBalanceSheetCheckBox")->click();
    QVERIFY(!child<QGroupBox>(dialog, "allocateGroupBox")->isEnabled());
}

void DlgDoppiaRiportaSaldiTest::allocationsLeaveTheRemainder()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    CD_RiportaSaldi_Parametri p;
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("1000"), b.motore->GetContDoppia(), nullptr);
    chooseAccount(dialog, 1, QStringLiteral("2000"));
    typeAmount(dialog, 1, QStringLiteral("600"));
    chooseAccount(dialog, 2, QStringLiteral("1001"));
    typeAmount(dialog, 2, QStringLiteral("400"));
    // 600 and 400 use up the 1000, and a remainder of zero is shown as an empty field, without the
    // red label.
    QCOMPARE(remaining(dialog), QString());
    QVERIFY(!remainingRed(dialog));
    QCOMPARE(amount(dialog, 1)->text(), disp("600.00"));
    // Taking the account away leaves the 400 in its field but no longer counts it: 1000 less 600
    // leaves 400 to allocate.
    chooseAccount(dialog, 2, QString());
    QCOMPARE(remaining(dialog), disp("400.00"));
    QVERIFY(remainingRed(dialog));
    // A zero amount reads as empty and shows empty once the field is left.
    typeAmount(dialog, 3, QStringLiteral("0.00"));
    QCOMPARE(amount(dialog, 3)->text(), QString());
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // 1 is QDialog::Accepted.
    QCOMPARE(dialog.result(), 1);
    const CD_RiportaSaldi_Parametri& letti = dialog.GetParametri();
    QCOMPARE(letti.conto1, QStringLiteral("2000"));
    QCOMPARE(letti.importo1, QStringLiteral("600.00"));
    QCOMPARE(letti.conto2, QString());
    // The amount comes back even though its row has no account, and in the stored form with two
    // decimals: "400" was typed.
    QCOMPARE(letti.importo2, QStringLiteral("400.00"));
    QCOMPARE(letti.importo3, QString());
    QVERIFY(letti.ripartisciUtile);
}

void DlgDoppiaRiportaSaldiTest::rememberedTotalFollowsTheResult()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    CD_RiportaSaldi_Parametri p;
    p.conto1 = QStringLiteral("2000");
    p.importo1 = QStringLiteral("300.00");
    // The first amount equals the remembered total, meaning that the whole result went to one
    // account. With a new result of 500.00 the amount therefore moves from 300.00 to 500.00 and
    // nothing remains.
    p.totaleDaRipartire = QStringLiteral("300.00");
    {
        DlgDoppiaRiportaSaldi dialog(
            p, QStringLiteral("500.00"), b.motore->GetContDoppia(), nullptr);
        QCOMPARE(amount(dialog, 1)->text(), disp("500.00"));
        QCOMPARE(remaining(dialog), QString());
    }
    // Now 200.00 differs from the remembered 300.00, so it counts as a deliberate part and is
    // kept; 500.00 less 200.00 leaves 300.00.
    p.importo1 = QStringLiteral("200.00");
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("500.00"), b.motore->GetContDoppia(), nullptr);
    QCOMPARE(amount(dialog, 1)->text(), disp("200.00"));
    QCOMPARE(remaining(dialog), disp("300.00"));
}

void DlgDoppiaRiportaSaldiTest::lostAccountEmpties()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    CD_RiportaSaldi_Parametri p;
    p.conto1 = QStringLiteral("9999");
    p.conto2 = QStringLiteral("3000"); // an income-statement account
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("10"), b.motore->GetContDoppia(), nullptr);
    // An account that cannot be offered leaves the combo box with no selection, index -1, and not
    // on the empty entry at index 0. OK turns both cases into an empty account.
    QCOMPARE(child<QComboBox>(dialog, "accountToAllocate1Combobox")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(dialog, "accountToAllocate2Combobox")->currentIndex(), -1);
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.GetParametri().conto1, QString());
    QCOMPARE(dialog.GetParametri().conto2, QString());
}

void DlgDoppiaRiportaSaldiTest::noBalanceSheetAccountPostsAMessage()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    // The one account here belongs to the income statement; chart() is left out because it would
    // add balance-sheet accounts.
    b.account(QStringLiteral("3000"), QStringLiteral("3"));
    CD_RiportaSaldi_Parametri p;
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("10"), b.motore->GetContDoppia(), nullptr);
    // The single row is the empty entry.
    QCOMPARE(child<QComboBox>(dialog, "accountToAllocate1Combobox")->count(), 1);
    QStringList testi;
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi())
        testi << m.testo;
    // contains() on a string list looks for an equal element, so the message must match in full.
    QVERIFY2(testi.contains(QStringLiteral("Can't find valid accounts for profit/loss allocation")),
        qPrintable(testi.join('|')));
}

void DlgDoppiaRiportaSaldiTest::untouchedDialogHandsBackTheRecord_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("defaults") << 0;
    QTest::newRow("every field set") << 1;
    QTest::newRow("values not offered") << 2;
}

void DlgDoppiaRiportaSaldiTest::untouchedDialogHandsBackTheRecord()
{
    QFETCH(int, caso);
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    CD_RiportaSaldi_Parametri p;
    // The remembered total of 400.00 differs from the 500.00 given to the dialog below, so each
    // case shows whether the first amount follows the new total.
    p.totaleDaRipartire = QStringLiteral("400.00");
    if (caso == 1) {
        p.conto1 = QStringLiteral("1000");
        p.conto2 = QStringLiteral("1001");
        p.conto3 = QStringLiteral("2000");
        // 100.00 is neither empty nor the remembered 400.00, so it must survive; the three amounts
        // add up to the new total of 500.00.
        p.importo1 = QStringLiteral("100.00");
        p.importo2 = QStringLiteral("150.00");
        p.importo3 = QStringLiteral("250.00");
        // Each of the six flags is the opposite of its default, so one that the dialog failed to
        // load or to read back would show.
        p.riportaBilancio = false;
        p.riportaContoEconomico = true;
        p.riportaFuoriBilancio = false;
        p.riportaCC1 = true;
        p.riportaCC2 = true;
        p.riportaCC3 = false;
    } else if (caso == 2) {
        // This account is not in the chart and is expected to empty, while its amount equals the
        // remembered total and so becomes 500.00.
        p.conto1 = QStringLiteral("9999");
        p.importo1 = QStringLiteral("400.00");
        p.conto2 = QStringLiteral("1000");
        p.importo2 = QStringLiteral("12.345");
    }
    // totaleDaRipartire keeps its 400.00 in the expected record: the dialog returns the remembered
    // total as it got it.
    CD_RiportaSaldi_Parametri atteso = p;
    // The normalisations: a first amount empty or equal to the remembered
    // total takes the new total, accounts not offered empty, amounts round.
    if (caso != 1)
        atteso.importo1 = QStringLiteral("500.00");
    if (caso == 2) {
        atteso.conto1.clear();
        // 12.345 rounds half up to two decimals.
        atteso.importo2 = QStringLiteral("12.35");
    }
    // Calculated by the dialog from two other flags: true in the cases 0 and 2, false in case 1,
    // which carries the statement and not the balance sheet.
    atteso.ripartisciUtile = atteso.riportaBilancio && !atteso.riportaContoEconomico;
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("500.00"), b.motore->GetContDoppia(), nullptr);
    // Must be set up before exec(), which blocks until the handler has pressed OK.
    answerModal([](QWidget* modal) {
        auto* d = qobject_cast<DlgDoppiaRiportaSaldi*>(modal);
        if (!d)
            return false;
        child<QDialogButtonBox>(*d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QCOMPARE(dialog.exec(), 1);
    // Flattens a record to seven texts and seven flags, so that one comparison covers it all and a
    // failure names the position that differs. A new field in the record has to be added here to
    // be tested.
    const auto campi = [](const CD_RiportaSaldi_Parametri& r) {
        QStringList out { r.conto1, r.importo1, r.conto2, r.importo2, r.conto3, r.importo3,
            r.totaleDaRipartire };
        for (bool f : { r.riportaBilancio, r.riportaContoEconomico, r.riportaFuoriBilancio,
                 r.riportaCC1, r.riportaCC2, r.riportaCC3, r.ripartisciUtile })
            out << (f ? QStringLiteral("1") : QStringLiteral("0"));
        return out;
    };
    QCOMPARE(campi(dialog.GetParametri()), campi(atteso));
}

KIVARA_REGISTER_TEST(DlgDoppiaRiportaSaldiTest)
// An amount is read whole, as typed; a text that is no number stays in its
// field, changes no amount and is named when OK is pressed, the dialog open.
void DlgDoppiaRiportaSaldiTest::amountsReadWholeOrAreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // An empty "stored" marks a text that must be refused; otherwise it is the amount in its
    // internal form. A minus is taken in front of the number but not behind it.
    QTest::newRow("exponent") << "1e3"
                              << "1000.00";
    QTest::newRow("grouped") << "1'000.5"
                             << "1000.50";
    QTest::newRow("negative") << "-250"
                              << "-250.00";
    QTest::newRow("trailing minus") << "5,00-"
                                    << "";
    QTest::newRow("letters after") << "12abc"
                                   << "";
    QTest::newRow("no number") << "abc"
                               << "";
}

void DlgDoppiaRiportaSaldiTest::amountsReadWholeOrAreRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Set before the dialog is built, since the grouped row relies on the Swiss apostrophe:
    // "1'000.5" is read as 1000.50.
    RegionalSetup regional(QStringLiteral("de_CH"));
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    CD_RiportaSaldi_Parametri p;
    DlgDoppiaRiportaSaldi dialog(p, QStringLiteral("1000"), b.motore->GetContDoppia(), nullptr);
    dialog.show();
    chooseAccount(dialog, 1, QStringLiteral("2000"));
    typeAmount(dialog, 1, QStringLiteral("600"));
    chooseAccount(dialog, 2, QStringLiteral("1001"));
    typeAmount(dialog, 2, typed);
    const bool refused = stored.isEmpty();
    // An accepted amount is reformatted on leaving the field, while a refused one stays exactly as
    // typed, so that the user can correct it.
    QCOMPARE(amount(dialog, 2)->text(), refused ? typed : disp(qPrintable(stored)));
    // Keeps this text when no message box appears, which makes that case readable in the failure
    // output.
    QString box = QStringLiteral("(none)");
    if (refused) {
        // The remainder still counts the first allocation only.
        QCOMPARE(remaining(dialog), disp("400.00"));
        answerMessageBox(box);
    }
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    const CD_RiportaSaldi_Parametri& letti = dialog.GetParametri();
    QCOMPARE(letti.importo1, QStringLiteral("600.00"));
    QCOMPARE(letti.importo2, stored);
    if (refused) {
        QVERIFY2(box.contains(typed), qPrintable(box));
        QVERIFY(dialog.isVisible());
        // 0 is also the result of a dialog that has not finished, so it is the visibility check
        // before it that proves the dialog is still open.
        QCOMPARE(dialog.result(), 0);
    } else {
        QCOMPARE(dialog.result(), 1);
    }
}

#include "tst_dlgdoppiariportasaldi.moc"
