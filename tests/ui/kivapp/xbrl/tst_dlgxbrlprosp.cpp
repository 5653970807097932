#include "devtools/testregistry.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "ui/kivapp/xbrl/dlgxbrlprosp.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// The options of an XBRL statement: the period and the subdivision pages
// over the taxonomy parameters, edited in place.
class DlgXbrlProspTest : public QObject
{
    Q_OBJECT

private slots:
    void periodAndSubdivisionPages();
};

void DlgXbrlProspTest::periodAndSubdivisionPages()
{
    JournalBooks b;
    QVERIFY(b.valido());
    XbrlDocumentParam param;
    DlgXbrlProsp dialog(b.motore, param, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QTabWidget* pages = dialog.tabWidget();
    QVERIFY(pages);
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QStringLiteral("Period"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Subdivision"));

    auto* perPeriodo = pages->widget(1)->findChild<QRadioButton*>(
        QStringLiteral("suddivisionePeriodoRadioButton"));
    QVERIFY(perPeriodo);
    QCOMPARE(param.suddivisione.tipoSuddivisione, 0);
    perPeriodo->click();
    QCOMPARE(param.suddivisione.tipoSuddivisione, 1);

    // The whole-year box is for an unspecified period only, and follows the
    // period page.
    auto* annoCompleto = pages->widget(1)->findChild<QCheckBox*>(
        QStringLiteral("periodoAnnoCompletocheckBox"));
    QVERIFY(annoCompleto);
    QVERIFY(!annoCompleto->isHidden());
    pages->widget(0)->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"))->click();
    QVERIFY(param.suddivisione.periodo.periodoSpecificato);
    QVERIFY(annoCompleto->isHidden());
}

KIVARA_REGISTER_TEST(DlgXbrlProspTest)
#include "tst_dlgxbrlprosp.moc"
