/*
 * Drives the header page, the colours page and the dialog that holds both through their named
 * child widgets, and checks what arrives in the ColonnaReport handed to them. Each test builds a
 * column, shows a page or dialog on it, acts on the widgets and then reads the same column object
 * again. Header choices and colours reach the column at once, while free texts and check boxes
 * wait for LeggiDatiDialog() or for the dialog's accept(). AggiornaDatiDialog() goes the other
 * way, from the column back to the widgets.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/periodseries/colonnareport.h"
#include "tests/support/modalanswer.h"
#include "ui/kivapp/contbase/tabcolori.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonneprop.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampacolonneintestazioni.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using Page = TabDoppiabaseStampaColonneIntestazioni;

// Rows count from 1 to 3, so row 2 looks up "header2ComboBox". findChild() gives null when no
// combo box has that object name, and the tests use the result without a check, so a renamed
// widget ends in a crash rather than a failed comparison.
QComboBox* combo(QWidget* page, int row)
{
    return page->findChild<QComboBox*>(QStringLiteral("header%1ComboBox").arg(row));
}

QLineEdit* edit(QWidget* page, int row)
{
    return page->findChild<QLineEdit*>(QStringLiteral("header%1LineEdit").arg(row));
}

QStringList choices(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

ColonnaReport column(const char* id, const char* group = ColonnaReport::GR_BALANCE)
{
    return ColonnaReport::CreaColonna(QLatin1String(id), QLatin1String(group), nullptr, true);
}

// Chooses the entry with that text in the combo box as the user does.
void choose(QComboBox* c, const QString& text)
{
    // findText() matches the whole text, so the "Column Name [...]" entry needs its brackets and
    // name too.
    const int i = c->findText(text);
    // A failed QVERIFY2 returns from this helper alone: the failure is recorded, but the calling
    // test runs on with the old choice.
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
}

} // namespace

// The properties of one report column: the header page with its keywords
// and free texts, the colours page, and the dialog that holds both.
class DlgDoppiabaseStampaColonnePropTest : public QObject
{
    Q_OBJECT

private slots:
    void keywordsShowTheirChoice();
    void periodIsNotOfferedForTextLikeColumns_data();
    void periodIsNotOfferedForTextLikeColumns();
    void typedKeywordIsStoredAsKeyword();
    void aChoiceKeepsTheTextTypedInAnotherRow();
    void colorsAreWrittenAtOnce();
    void dialogOpensOnTheAskedPageAndNamesTheColumn();
};

void DlgDoppiabaseStampaColonnePropTest::keywordsShowTheirChoice()
{
    ColonnaReport c = column(ColonnaReport::COL_ACTUAL);
    c.intestazione1 = QStringLiteral("<columnname>");
    c.intestazione2 = QStringLiteral("<none>");
    c.intestazione3 = QStringLiteral("<period>");
    Page page(c, nullptr);
    page.show();
    // The entry for the column name carries the column's own name in brackets, so the expected
    // text is built from c.nomeColonna rather than written out.
    QCOMPARE(choices(combo(&page, 1)),
        (QStringList { "None", "Column Name [" + c.nomeColonna + "]", "Period", "Text" }));
    QCOMPARE(combo(&page, 1)->currentText(), "Column Name [" + c.nomeColonna + "]");
    QCOMPARE(combo(&page, 2)->currentText(), QStringLiteral("None"));
    QCOMPARE(combo(&page, 3)->currentText(), QStringLiteral("Period"));
    // A child widget counts as hidden until its parent has been shown, so this says something
    // about the keywords only because page.show() ran before.
    for (int r = 1; r <= 3; ++r)
        QVERIFY(edit(&page, r)->isHidden());
}

void DlgDoppiabaseStampaColonnePropTest::periodIsNotOfferedForTextLikeColumns_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("account") << QString::fromLatin1(ColonnaReport::COL_VIRTUAL_ACCOUNT);
    QTest::newRow("description") << QString::fromLatin1(ColonnaReport::COL_VIRTUAL_DESCRIPTION);
    QTest::newRow("text column") << QStringLiteral("TEXT_COLUMN::Notes");
}

void DlgDoppiabaseStampaColonnePropTest::periodIsNotOfferedForTextLikeColumns()
{
    QFETCH(QString, id);
    // The id comes from the data table as a QString, which column() does not take, hence the
    // direct call.
    ColonnaReport c = ColonnaReport::CreaColonna(id, QStringLiteral("BALANCE"), nullptr, true);
    c.intestazione2 = QStringLiteral("<period>");
    Page page(c, nullptr);
    page.show();
    QVERIFY(!choices(combo(&page, 2)).contains(QStringLiteral("Period")));
    // A stored period shows the first choice and survives OK unchanged.
    QCOMPARE(combo(&page, 2)->currentIndex(), 0);
    QVERIFY(edit(&page, 2)->isHidden());
    // Row 2 shows its first choice although the column holds "<period>". Reading the page must not
    // take that displayed choice for one the user made, or OK would overwrite the stored keyword.
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(c.intestazione2, QStringLiteral("<period>"));
}

void DlgDoppiabaseStampaColonnePropTest::typedKeywordIsStoredAsKeyword()
{
    ColonnaReport c = column(ColonnaReport::COL_ACTUAL_OPENING);
    Page page(c, nullptr);
    page.show();
    choose(combo(&page, 3), QStringLiteral("Text"));
    // Choosing "Text" brings up an empty field and puts no placeholder into the column.
    QCOMPARE(c.intestazione3, QString());
    QVERIFY(edit(&page, 3)->isVisible());
    QCOMPARE(edit(&page, 3)->text(), QString());
    // An empty free text is kept as such and shows as "Text" again.
    QVERIFY(page.LeggiDatiDialog());
    QVERIFY(!c.visualizzaTestoPeriodo);
    page.AggiornaDatiDialog();
    QCOMPARE(combo(&page, 3)->currentText(), QStringLiteral("Text"));

    // keyClicks() inserts at the cursor, so the field is cleared first to make the typed text the
    // whole content.
    edit(&page, 3)->clear();
    QTest::keyClicks(edit(&page, 3), QStringLiteral("<period>"));
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(c.intestazione3, QStringLiteral("<period>"));
    // Row 3 is the one header changed since the flag was found false, so the typed keyword alone
    // has turned it on.
    QVERIFY(c.visualizzaTestoPeriodo);
    // The combo box still says "Text" after reading. The refresh interprets the stored "<period>"
    // anew, which selects "Period" and hides the field.
    page.AggiornaDatiDialog();
    QCOMPARE(combo(&page, 3)->currentText(), QStringLiteral("Period"));
    QVERIFY(edit(&page, 3)->isHidden());
}

void DlgDoppiabaseStampaColonnePropTest::aChoiceKeepsTheTextTypedInAnotherRow()
{
    ColonnaReport c = column(ColonnaReport::COL_ACTUAL);
    c.intestazione1 = QStringLiteral("Typed");
    Page page(c, nullptr);
    page.show();
    QVERIFY(edit(&page, 1)->isVisible());
    // setText() changes the field but not yet the column. The choice in row 2 must therefore pick
    // up row 1 as well: a refresh from the column alone would bring "Typed" back over "Typed
    // again".
    edit(&page, 1)->setText(QStringLiteral("Typed again"));
    choose(combo(&page, 2), QStringLiteral("Period"));
    QCOMPARE(c.intestazione2, QStringLiteral("<period>"));
    QCOMPARE(c.intestazione1, QStringLiteral("Typed again"));
    QCOMPARE(edit(&page, 1)->text(), QStringLiteral("Typed again"));
    // Visibility and total column are read on OK.
    page.findChild<QCheckBox*>(QStringLiteral("visibleCheckBox"))->setChecked(false);
    page.findChild<QCheckBox*>(QStringLiteral("onlyTotalCheckBox"))->setChecked(true);
    // The box is already cleared here, yet the column still says visible, which shows that the
    // change waits for LeggiDatiDialog().
    QVERIFY(c.visibile);
    QVERIFY(page.LeggiDatiDialog());
    QVERIFY(!c.visibile);
    QVERIFY(c.stampaSoloTotale);
}

void DlgDoppiabaseStampaColonnePropTest::colorsAreWrittenAtOnce()
{
    ColonnaReport c = column(ColonnaReport::COL_ACTUAL);
    c.coloreSfondo = QStringLiteral("#00ff00");
    TabColori page(c, nullptr);
    page.show();
    // Starts as true so that the check below also fails when no colour dialog ever reached the
    // handler.
    bool nativa = true;
    QColor iniziale;
    // The handler has to be in place before the click, because the click opens the modal dialog
    // and does not return until that is closed. It returns false for a modal widget of another
    // kind.
    answerModal([&nativa, &iniziale](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog)
            return false;
        nativa = !dialog->testOption(QColorDialog::DontUseNativeDialog);
        iniziale = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
        return true;
    });
    page.findChild<QPushButton*>(QStringLiteral("textChangeButton"))->click();
    QVERIFY(!nativa);
    // The colour is stored as "#rrggbb": 0x12, 0x34 and 0x56 give "#123456".
    QCOMPARE(c.coloreTesto, QStringLiteral("#123456"));
    // The background dialog starts from the column's colour; Cancel keeps it.
    answerModal([&iniziale](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog)
            return false;
        iniziale = dialog->currentColor();
        dialog->reject();
        return true;
    });
    page.findChild<QPushButton*>(QStringLiteral("backgroundChangeButton"))->click();
    QCOMPARE(iniziale, QColor(0, 0xff, 0));
    QCOMPARE(c.coloreSfondo, QStringLiteral("#00ff00"));
    page.findChild<QPushButton*>(QStringLiteral("backgroundDefaultButton"))->click();
    // The default is stored as an empty string, not as a colour value, and resetting the
    // background leaves the text colour alone.
    QCOMPARE(c.coloreSfondo, QString());
    QCOMPARE(c.coloreTesto, QStringLiteral("#123456"));
}

void DlgDoppiabaseStampaColonnePropTest::dialogOpensOnTheAskedPageAndNamesTheColumn()
{
    ColonnaReport c = column(ColonnaReport::COL_ACTUAL_OPENING);
    for (int start : { 0, 1 }) {
        DlgDoppiabaseStampaColonneProp dialog(c, start, nullptr);
        QCOMPARE(dialog.tabWidget()->count(), 2);
        QCOMPARE(dialog.tabWidget()->tabText(0), QStringLiteral("Headers and Options"));
        QCOMPARE(dialog.tabWidget()->tabText(1), QStringLiteral("Colors"));
        QCOMPARE(dialog.tabWidget()->currentIndex(), start);
        // Each dialog lives for one pass of the loop, so the second pass tests a fresh opening on
        // page 1 and not a page change.
        dialog.show();
        QCOMPARE(dialog.windowTitle(), "Column Properties: " + c.nomeColonna);
    }
    // OK reads the header page into the column.
    DlgDoppiabaseStampaColonneProp dialog(c, 0, nullptr);
    // The box sits on the header page inside the tab widget; findChild() searches the whole tree
    // below the dialog and so reaches it.
    dialog.findChild<QCheckBox*>(QStringLiteral("visibleCheckBox"))->setChecked(false);
    dialog.accept();
    QVERIFY(!c.visibile);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
KIVARA_REGISTER_TEST(DlgDoppiabaseStampaColonnePropTest)
#include "tst_dlgdoppiabasestampacolonneprop.moc"
