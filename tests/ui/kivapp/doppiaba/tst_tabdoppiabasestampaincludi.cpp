/*
 * Drives two print-settings pages without a document behind them: every test builds a parameter
 * record on a null KivCartella pointer, opens a page over it, operates the widgets and reads the
 * stored values back. The rows page writes a click at once into the ParametriReport it was given,
 * while the header and footer page keeps its edits to itself until LeggiDatiDialog copies them
 * into the record. AggiornaDatiDialog goes the other way and refreshes a page after the record has
 * changed.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampaincludi.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampapagina.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Returns null when the page has no check box of that name. Callers dereference the result
// directly, so renaming a widget in the form crashes a test at run time instead of failing to
// compile.
QCheckBox* box(QWidget* page, const char* name)
{
    return page->findChild<QCheckBox*>(QLatin1String(name));
}

} // namespace

// The Rows page over the report-wide row parameters and the header and
// footer page over the record.
class TabDoppiabaseStampaIncludiTest : public QObject
{
    Q_OBJECT

private slots:
    void unsetParametersShowTheDefaults();
    void uncheckingAccountsDisablesWithoutChangingValues();
    void externalLayoutDisablesTheAccountOptions();
    void withoutParametersNothingIsStored();
    void headerAndFooterAreWrittenOnOk();
};

void TabDoppiabaseStampaIncludiTest::unsetParametersShowTheDefaults()
{
    ReportBilancioPerGruppi_Parametri o(static_cast<KivCartella*>(nullptr), 24000);
    ParametriReport p;
    TabDoppiabaseStampaIncludi page(o, &p, nullptr);
    QVERIFY(box(&page, "accountsCheckBox")->isChecked());
    QVERIFY(box(&page, "emptyRowsCheckBox")->isChecked());
    QVERIFY(!box(&page, "accountsZeroCheckBox")->isChecked());
    QVERIFY(!box(&page, "accountsWithTransCheckBox")->isChecked());
    QVERIFY(!box(&page, "groupsZeroCheckBox")->isChecked());
    // Opening the page must not write anything: the options text stays empty although two boxes
    // show as checked.
    QCOMPARE(p.GetVariabile(), QString());
}

void TabDoppiabaseStampaIncludiTest::uncheckingAccountsDisablesWithoutChangingValues()
{
    ReportBilancioPerGruppi_Parametri o(static_cast<KivCartella*>(nullptr), 24000);
    ParametriReport p;
    TabDoppiabaseStampaIncludi page(o, &p, nullptr);
    box(&page, "accountsZeroCheckBox")->click();
    QVERIFY(p.IncludiContiSaldoZero().Value());
    // The box and the stored flag have opposite senses: unticking the accounts sets EscludiConti
    // to true, and ticking them again sets it back to false.
    box(&page, "accountsCheckBox")->click();
    QVERIFY(p.EscludiConti().Value());
    QVERIFY(!box(&page, "accountsZeroCheckBox")->isEnabled());
    QVERIFY(!box(&page, "accountsWithTransCheckBox")->isEnabled());
    // The dependent box is only disabled. It keeps its tick and its stored value, so ticking the
    // accounts again brings back the earlier choice.
    QVERIFY(box(&page, "accountsZeroCheckBox")->isChecked());
    QVERIFY(p.IncludiContiSaldoZero().Value());
    box(&page, "accountsCheckBox")->click();
    QVERIFY(box(&page, "accountsZeroCheckBox")->isEnabled());
    QVERIFY(box(&page, "accountsZeroCheckBox")->isChecked());
    QVERIFY(!p.EscludiConti().Value());
    box(&page, "emptyRowsCheckBox")->click();
    QVERIFY(p.EscludiRigheVuote().Value());
    QVERIFY(page.LeggiDatiDialog());
}

void TabDoppiabaseStampaIncludiTest::externalLayoutDisablesTheAccountOptions()
{
    ReportBilancioPerGruppi_Parametri o(static_cast<KivCartella*>(nullptr), 24000);
    // Set before the page is built, because the page takes its first enabled state from the
    // record. The later change back to false needs an explicit AggiornaDatiDialog to reach the
    // widgets.
    o.usaReportContabile = true;
    ParametriReport p;
    TabDoppiabaseStampaIncludi page(o, &p, nullptr);
    for (const char* nome : { "accountsCheckBox", "accountsZeroCheckBox",
             "accountsWithTransCheckBox", "groupsZeroCheckBox" })
        QVERIFY2(!box(&page, nome)->isEnabled(), nome);
    // Hiding empty rows does not depend on the accounts, so this box stays usable with the
    // external layout.
    QVERIFY(box(&page, "emptyRowsCheckBox")->isEnabled());
    o.usaReportContabile = false;
    page.AggiornaDatiDialog();
    QVERIFY(box(&page, "accountsCheckBox")->isEnabled());
    QVERIFY(box(&page, "accountsZeroCheckBox")->isEnabled());
}

void TabDoppiabaseStampaIncludiTest::withoutParametersNothingIsStored()
{
    ReportBilancioPerGruppi_Parametri o(static_cast<KivCartella*>(nullptr), 24000);
    TabDoppiabaseStampaIncludi page(o, nullptr, nullptr);
    // setChecked does not emit clicked, so the refresh that follows brings the dependent box up to
    // date. That refresh must also leave the unticked box as it is when there are no parameters to
    // read from.
    box(&page, "accountsCheckBox")->setChecked(false);
    page.AggiornaDatiDialog();
    QVERIFY(!box(&page, "accountsZeroCheckBox")->isEnabled());
    box(&page, "groupsZeroCheckBox")->click();
    QVERIFY(page.LeggiDatiDialog());
}

void TabDoppiabaseStampaIncludiTest::headerAndFooterAreWrittenOnOk()
{
    ReportBilancioPerGruppi_Parametri o(static_cast<KivCartella*>(nullptr), 24000);
    o.csIntestazione1 = QStringLiteral("One");
    o.csIntestazione4 = QStringLiteral("Four");
    o.conNumeriPagina = true;
    o.conData = false;
    TabDoppiabaseStampaPagina page(o, nullptr);
    QCOMPARE(page.windowTitle(), QStringLiteral("Page"));
    auto* uno = page.findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"));
    QCOMPARE(uno->text(), QStringLiteral("One"));
    QVERIFY(box(&page, "pageNumberCheckBox")->isChecked());
    uno->clear();
    page.findChild<QLineEdit*>(QStringLiteral("intest2LineEdit"))->setText(QStringLiteral(" two "));
    box(&page, "dateCheckBox")->setChecked(true);
    box(&page, "coverPageCheckBox")->setChecked(true);
    // The line edit is already empty here, but the record still holds the old text: the edits
    // reach it only through LeggiDatiDialog.
    QCOMPARE(o.csIntestazione1, QStringLiteral("One"));
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(o.csIntestazione1, QString());
    // Blanks around a header line are kept as typed. The fourth line, which nobody edited, must
    // come back unchanged as well.
    QCOMPARE(o.csIntestazione2, QStringLiteral(" two "));
    QCOMPARE(o.csIntestazione4, QStringLiteral("Four"));
    QVERIFY(o.conData);
    QVERIFY(o.conPaginaIniziale);
    QVERIFY(o.conNumeriPagina);
}

KIVARA_REGISTER_TEST(TabDoppiabaseStampaIncludiTest)
#include "tst_tabdoppiabasestampaincludi.moc"
