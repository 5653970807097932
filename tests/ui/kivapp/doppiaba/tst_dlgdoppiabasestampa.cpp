/*
 * Checks the balance sheet dialog on a BilancioBooks ledger: the order of its pages, the texts of
 * the Base page, and the widgets that a chosen period or a single-currency file disables or hides.
 * The dialog works on the caller's ReportBilancioOpzioni, so a test fills the record, builds the
 * dialog and then looks at both. Building the dialog can already rewrite the period texts, and the
 * period buttons write on the click. Other edits are collected by leggiDatiDialog or accept, which
 * the tests call directly without running the dialog modally.
 */
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/support/regionalsetup.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

template <typename W> W* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<W*>(QLatin1String(name));
}

// Dates are given as year, month and day without separators, such as 20260630. The flag is set
// along with them because it is what the dialog's two period buttons switch.
void specifyPeriod(ReportBilancioOpzioni& o, const char* inizio, const char* fine)
{
    o.periodo.SetPeriodo(QLatin1String(inizio), QLatin1String(fine));
    o.periodo.periodoSpecificato = true;
}

} // namespace

// The balance sheet dialog: its pages in order, the Base page's period
// texts and what a period switches off, and the foreign-currency box.
class DlgDoppiabaseStampaTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesInOrderWithTitle();
    void specifiedPeriodRegeneratesItsTexts();
    void withoutPeriodShowsPlainTextsAndKeepsPeriodTexts();
    void switchingThePeriodTogglesPreviousYear();
    void foreignCurrencyHiddenInSingleCurrencyFile();
    void okWritesTheBasePageBack();
};

void DlgDoppiabaseStampaTest::pagesInOrderWithTitle()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    ReportBilancioOpzioni o(b.cartella.get());
    DlgDoppiabaseStampa dialogo(b.motore->GetContDoppia(), o, nullptr);
    QStringList schede;
    for (int i = 0; i < dialogo.tabWidget()->count(); ++i)
        schede << dialogo.tabWidget()->tabText(i);
    QCOMPARE(
        schede, (QStringList { "Base", "Period", "Style", "Texts", "Margins", "Attachments" }));
    QCOMPARE(dialogo.GetDlgTitle(), QStringLiteral("Enhanced balance sheet"));
    QVERIFY(dialogo.minimumWidth() >= 580);
}

void DlgDoppiabaseStampaTest::specifiedPeriodRegeneratesItsTexts()
{
    // Fixes the regional format before any text is made, since the expected values contain
    // formatted dates.
    RegionalSetup regione(QStringLiteral("en_US"));
    BilancioBooks b;
    QVERIFY(b.valido());
    ReportBilancioOpzioni o(b.cartella.get());
    specifyPeriod(o, "20260101", "20260630");
    // Starting all three texts as "stale" makes a dialog that merely kept them fail.
    o.csIntestazione4Periodo = QStringLiteral("stale");
    o.csInt_CurrentBilPeriodo = QStringLiteral("stale");
    o.csInt_CurrentCEPeriodo = QStringLiteral("stale");
    DlgDoppiabaseStampa dialogo(b.motore->GetContDoppia(), o, nullptr);
    // Taken from the same period the dialog used. Row four and the profit and loss heading carry
    // the whole period, while the balance heading carries its last day alone, here 20260630.
    const QString testoPeriodo = o.periodo.CreaString_Periodo();
    QVERIFY(!testoPeriodo.isEmpty());
    QCOMPARE(o.csIntestazione4Periodo, testoPeriodo);
    QCOMPARE(o.csInt_CurrentCEPeriodo, testoPeriodo);
    QCOMPARE(
        o.csInt_CurrentBilPeriodo, CStringNumero::ConvSNumToIntDate(QStringLiteral("20260630")));
    QCOMPARE(child<QLineEdit>(&dialogo, "intest4LineEdit")->text(), testoPeriodo);
    QCOMPARE(
        child<QLineEdit>(&dialogo, "intCurrentBilLineEdit")->text(), o.csInt_CurrentBilPeriodo);
    // A chosen period also switches off the previous year, both its heading and its box.
    QVERIFY(!child<QLineEdit>(&dialogo, "intPrecBilLineEdit")->isEnabled());
    QVERIFY(!child<QCheckBox>(&dialogo, "conSaldoPrecedenteCheckBox")->isEnabled());
}

// The plain texts and the period texts are separate fields shown in the same line edits. Without a
// period the plain ones appear, and the stored period text must not be overwritten.
void DlgDoppiabaseStampaTest::withoutPeriodShowsPlainTextsAndKeepsPeriodTexts()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    ReportBilancioOpzioni o(b.cartella.get());
    o.csIntestazione4 = QStringLiteral("Row four");
    o.csInt_CurrentBil = QStringLiteral("Balance");
    o.csInt_CurrentCE = QStringLiteral("Profit and loss");
    o.csIntestazione4Periodo = QStringLiteral("kept");
    DlgDoppiabaseStampa dialogo(b.motore->GetContDoppia(), o, nullptr);
    QCOMPARE(child<QLineEdit>(&dialogo, "intest4LineEdit")->text(), QStringLiteral("Row four"));
    QCOMPARE(
        child<QLineEdit>(&dialogo, "intCurrentBilLineEdit")->text(), QStringLiteral("Balance"));
    QCOMPARE(child<QLineEdit>(&dialogo, "intCurrentCeLineEdit")->text(),
        QStringLiteral("Profit and loss"));
    QVERIFY(child<QLineEdit>(&dialogo, "intPrecCeLineEdit")->isEnabled());
    QCOMPARE(o.csIntestazione4Periodo, QStringLiteral("kept"));
}

// Each click has to move the flag and the previous-year widgets together, there and back, without
// the page being read in between.
void DlgDoppiabaseStampaTest::switchingThePeriodTogglesPreviousYear()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    ReportBilancioOpzioni o(b.cartella.get());
    specifyPeriod(o, "20260101", "20260331");
    DlgDoppiabaseStampa dialogo(b.motore->GetContDoppia(), o, nullptr);
    auto* precedente = child<QCheckBox>(&dialogo, "conSaldoPrecedenteCheckBox");
    QVERIFY(!precedente->isEnabled());
    child<QRadioButton>(&dialogo, "periodAllRadioButton")->click();
    QVERIFY(!o.periodo.periodoSpecificato);
    QVERIFY(precedente->isEnabled());
    QVERIFY(child<QLineEdit>(&dialogo, "intPrecBilLineEdit")->isEnabled());
    child<QRadioButton>(&dialogo, "periodSelectionRadioButton")->click();
    QVERIFY(o.periodo.periodoSpecificato);
    QVERIFY(!precedente->isEnabled());
}

void DlgDoppiabaseStampaTest::foreignCurrencyHiddenInSingleCurrencyFile()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    // The box is hidden only because the ledger has a single currency, so that condition is
    // checked first.
    QVERIFY(!b.motore->datiBaseConta.ConMultidivisa);
    ReportBilancioOpzioni o(b.cartella.get());
    o.conImportiInDivisa = true;
    DlgDoppiabaseStampa dialogo(b.motore->GetContDoppia(), o, nullptr);
    dialogo.show();
    auto* divisa = child<QCheckBox>(&dialogo, "conImportiInDivisaCheckBox");
    QVERIFY(divisa->isHidden());
    // Unticking the hidden box and then reading the page must leave the option true: what the user
    // cannot see may not change the record. Copying the box's state would store false here.
    divisa->setChecked(false);
    dialogo.leggiDatiDialog();
    QVERIFY(o.conImportiInDivisa);
}

void DlgDoppiabaseStampaTest::okWritesTheBasePageBack()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    ReportBilancioOpzioni o(b.cartella.get());
    o.conPercentuali = false;
    // Never edited below, so it shows that reading the page back returns an untouched text
    // unchanged.
    o.csInt_PrecBil = QStringLiteral("2025");
    DlgDoppiabaseStampa dialogo(b.motore->GetContDoppia(), o, nullptr);
    child<QCheckBox>(&dialogo, "conPercentualiCheckBox")->setChecked(true);
    child<QLineEdit>(&dialogo, "intest3LineEdit")->setText(QStringLiteral("Third"));
    child<QLineEdit>(&dialogo, "intCurrentBilLineEdit")->setText(QStringLiteral("2026"));
    dialogo.accept();
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QVERIFY(o.conPercentuali);
    QCOMPARE(o.csIntestazione3, QStringLiteral("Third"));
    QCOMPARE(o.csInt_CurrentBil, QStringLiteral("2026"));
    QCOMPARE(o.csInt_PrecBil, QStringLiteral("2025"));
}

KIVARA_REGISTER_TEST(DlgDoppiabaseStampaTest)
#include "tst_dlgdoppiabasestampa.moc"
