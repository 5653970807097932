/*
 * Checks that the check boxes of the default columns page and the column list in the report
 * options stay in step. The page works on the options object handed to it: clicks change its
 * column list at once and listaColonneChanged reports them, while the choice for foreign amounts
 * is written only by LeggiDatiDialog. A list changed from outside shows in the boxes after
 * AggiornaDatiDialog. Tests start from one description column per part, click boxes by object name
 * and compare the resulting ids.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "tests/support/modalanswer.h"
#include "tests/ui/kivapp/doppiaba/gruppibooks.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonnelista.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampacolonnedefault.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace {

using Page = TabDoppiabaseStampaColonneDefault;

// Gives null for a name the page does not have, and callers use the result directly, so the names
// here must match the page's object names.
QCheckBox* box(QWidget* page, const char* name)
{
    return page->findChild<QCheckBox*>(QLatin1String(name));
}

// Keeps list order and marks a column that is present but not visible, as in
// "ACTUAL_OPENING(hidden)". A comparison with plain ids therefore checks visibility too.
QStringList ids(const ListaColonneReport& lista, const QString& gruppo)
{
    QStringList out;
    for (const ColonnaReport& c : lista.listaColonne)
        if (c.grColonna == gruppo)
            out << c.idColonna + (c.visibile ? QString() : QStringLiteral("(hidden)"));
    return out;
}

// Options with the description column of each part only.
struct Options
{
    // Hands over a plain pointer to the books, so they must outlive this object; the tests declare
    // them first and they are destroyed last.
    explicit Options(GruppiBooks& b)
        : o(b.cartella.get(), 24000)
    {
        // Drops whatever columns the constructor put in, so the sizes and ids compared later do
        // not depend on defaults.
        o.parametriColonne.listaColonne.clear();
        for (const char* g : { "BALANCE", "PL", "NOTES" })
            o.parametriColonne.ColonnaAggiungi(ColonnaReport::CreaColonna(
                QStringLiteral("VIRTUAL_DESCRIPTION"), QLatin1String(g), nullptr, true));
    }
    ReportBilancioPerGruppi_Parametri o;
};

} // namespace

// The default columns page: one click one column, the currency pair, the
// indicators of further columns and the full editor per part.
class TabDoppiabaseStampaColonneDefaultTest : public QObject
{
    Q_OBJECT

private slots:
    void showingTheRecordChangesNothing();
    void foreignCurrencyBringsTheCurrencyColumn();
    void hiddenColumnIsShownAgainNotDuplicated();
    void moreColumnsShowsFurtherColumnsOnly();
    void editorOkReplacesTheListCancelKeepsIt();
    void foreignAmountsChoiceWaitsForOk();
};

// Opening and refreshing the page sets check boxes from code, which must not be taken for clicks
// by the user: the list stays the same and no signal is sent.
void TabDoppiabaseStampaColonneDefaultTest::showingTheRecordChangesNothing()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Options opzioni(b);
    auto& o = opzioni.o;
    o.parametriColonne.ColonnaAggiungi(
        ColonnaReport::CreaColonna(QStringLiteral("ACTUAL"), QStringLiteral("PL"), nullptr, true));
    // Taken before the page is built, so the comparison covers the constructor as well as the
    // refresh. The spy below starts later and sees only the refresh.
    const QString prima = o.parametriColonne.ToXml().ownerDocument().toString();
    Page page(b.doppia(), o, nullptr);
    QSignalSpy cambiata(&page, &Page::listaColonneChanged);
    page.AggiornaDatiDialog();
    // ACTUAL was added to the PL part alone, so the same column in the balance part must read as
    // off.
    QVERIFY(box(&page, "plCurrentCheckBox")->isChecked());
    QVERIFY(!box(&page, "bsCurrentCheckBox")->isChecked());
    QVERIFY(box(&page, "notesDescriptionCheckBox")->isChecked());
    QCOMPARE(o.parametriColonne.ToXml().ownerDocument().toString(), prima);
    QCOMPARE(cambiata.count(), 0);
}

// One click adds two columns, the amounts and their currency, and sends one signal for each. With
// the description column that makes 3 ids and 2 signals; the second click removes both and brings
// the signals to 4.
void TabDoppiabaseStampaColonneDefaultTest::foreignCurrencyBringsTheCurrencyColumn()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Options opzioni(b);
    auto& o = opzioni.o;
    Page page(b.doppia(), o, nullptr);
    auto* combo = page.findChild<QComboBox*>(QStringLiteral("bsForeignComboBox"));
    QVERIFY(!combo->isEnabled());
    QSignalSpy cambiata(&page, &Page::listaColonneChanged);
    box(&page, "bsForeignCurCheckBox")->click();
    QCOMPARE(cambiata.count(), 2);
    QVERIFY(combo->isEnabled());
    const QStringList bilancio = ids(o.parametriColonne, QStringLiteral("BALANCE"));
    QVERIFY(bilancio.contains(QStringLiteral("ACTUAL_FOREIGNCURRENCY")));
    QVERIFY(bilancio.contains(QStringLiteral("VIRTUAL_CURRENCY")));
    QCOMPARE(bilancio.size(), 3);
    // The page's own currency columns are no further columns.
    QVERIFY(!box(&page, "bcMoreColumnsCheckBox")->isChecked());
    box(&page, "bsForeignCurCheckBox")->click();
    QCOMPARE(cambiata.count(), 4);
    QVERIFY(!combo->isEnabled());
    QCOMPARE(
        ids(o.parametriColonne, QStringLiteral("BALANCE")), QStringList { "VIRTUAL_DESCRIPTION" });
}

// A hidden column shows as unticked, and ticking it makes the existing entry visible instead of
// adding a fresh one. The custom header and colour would be lost with a new entry.
void TabDoppiabaseStampaColonneDefaultTest::hiddenColumnIsShownAgainNotDuplicated()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Options opzioni(b);
    auto& o = opzioni.o;
    ColonnaReport nascosta = ColonnaReport::CreaColonna(
        QStringLiteral("ACTUAL_OPENING"), QStringLiteral("BALANCE"), nullptr, false);
    nascosta.intestazione1 = QStringLiteral("Own header");
    nascosta.coloreTesto = QStringLiteral("#112233");
    o.parametriColonne.ColonnaAggiungi(nascosta);
    Page page(b.doppia(), o, nullptr);
    QVERIFY(!box(&page, "bsOpeningCheckBox")->isChecked());
    QSignalSpy cambiata(&page, &Page::listaColonneChanged);
    box(&page, "bsOpeningCheckBox")->click();
    QCOMPARE(cambiata.count(), 1);
    QCOMPARE(ids(o.parametriColonne, QStringLiteral("BALANCE")),
        (QStringList { "VIRTUAL_DESCRIPTION", "ACTUAL_OPENING" }));
    // The comparison above ends the test if the column is absent, so the search finds an entry
    // here and can be dereferenced.
    auto c = *std::find_if(o.parametriColonne.listaColonne.begin(),
        o.parametriColonne.listaColonne.end(),
        [](const ColonnaReport& x) { return x.idColonna == QLatin1String("ACTUAL_OPENING"); });
    QCOMPARE(c.intestazione1, QStringLiteral("Own header"));
    QCOMPARE(c.coloreTesto, QStringLiteral("#112233"));
}

// BUDGET, BUDGET_DIFF_ACTUAL and VIRTUAL_CURRENCY do not count as further columns, so the
// indicator stays off and disabled. ACTUAL_YTD does count, even hidden, and only for its own part.
void TabDoppiabaseStampaColonneDefaultTest::moreColumnsShowsFurtherColumnsOnly()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Options opzioni(b);
    auto& o = opzioni.o;
    for (const char* id : { "BUDGET", "BUDGET_DIFF_ACTUAL", "VIRTUAL_CURRENCY" })
        o.parametriColonne.ColonnaAggiungi(ColonnaReport::CreaColonna(
            QLatin1String(id), QStringLiteral("BALANCE"), nullptr, true));
    {
        // Kept in a block of its own, so this page is gone before the list is extended and a new
        // page reads it.
        Page page(b.doppia(), o, nullptr);
        QVERIFY(!box(&page, "bcMoreColumnsCheckBox")->isChecked());
        QVERIFY(!box(&page, "bcMoreColumnsCheckBox")->isEnabled());
    }
    // A hidden further column counts as well.
    o.parametriColonne.ColonnaAggiungi(ColonnaReport::CreaColonna(
        QStringLiteral("ACTUAL_YTD"), QStringLiteral("BALANCE"), nullptr, false));
    Page page(b.doppia(), o, nullptr);
    QVERIFY(box(&page, "bcMoreColumnsCheckBox")->isChecked());
    QVERIFY(!box(&page, "plMoreColumnsCheckBox")->isChecked());
    QVERIFY(!box(&page, "notesMoreColumnsCheckBox")->isChecked());
    o.parametriColonne.listaColonne.clear();
    // The list was emptied behind the page's back; the boxes follow only once the page is told to
    // reload.
    page.AggiornaDatiDialog();
    QVERIFY(!box(&page, "notesDescriptionCheckBox")->isChecked());
    QVERIFY(!box(&page, "bcMoreColumnsCheckBox")->isChecked());
}

// Makes the same removal in the editor twice, once accepted and once rejected. Accepting hands the
// shortened list back with a single signal; rejecting leaves the record alone.
void TabDoppiabaseStampaColonneDefaultTest::editorOkReplacesTheListCancelKeepsIt()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Options opzioni(b);
    auto& o = opzioni.o;
    Page page(b.doppia(), o, nullptr);
    QSignalSpy cambiata(&page, &Page::listaColonneChanged);
    // Cancel after a removal in the editor: the record keeps its column.
    answerModal([](QWidget* modal) {
        auto* editor = qobject_cast<DlgDoppiabaseStampaColonneLista*>(modal);
        if (!editor)
            return false;
        // Row 0 is the part's only column, so removing it leaves the part empty.
        editor->table()->setCurrentIndex(editor->model()->index(0, 0));
        editor->findChild<QPushButton*>(QStringLiteral("pushButtonRemoveColumn"))->click();
        editor->accept();
        return true;
    });
    page.findChild<QPushButton*>(QStringLiteral("notesMoreOptionsPushButton"))->click();
    QCOMPARE(ids(o.parametriColonne, QStringLiteral("NOTES")), QStringList());
    QVERIFY(!box(&page, "notesDescriptionCheckBox")->isChecked());
    QCOMPARE(cambiata.count(), 1);
    answerModal([](QWidget* modal) {
        auto* editor = qobject_cast<DlgDoppiabaseStampaColonneLista*>(modal);
        if (!editor)
            return false;
        editor->table()->setCurrentIndex(editor->model()->index(0, 0));
        editor->findChild<QPushButton*>(QStringLiteral("pushButtonRemoveColumn"))->click();
        editor->reject();
        return true;
    });
    page.findChild<QPushButton*>(QStringLiteral("bsMoreOptionsPushButton"))->click();
    QCOMPARE(
        ids(o.parametriColonne, QStringLiteral("BALANCE")), QStringList { "VIRTUAL_DESCRIPTION" });
    // Still the one signal from the accepted edit, so the removal made before the rejection never
    // reached the record.
    QCOMPARE(cambiata.count(), 1);
}

// Index 1 of the combo stands for the flag being set and index 0 for it being off. Choosing
// another entry leaves the flag alone until LeggiDatiDialog writes it.
void TabDoppiabaseStampaColonneDefaultTest::foreignAmountsChoiceWaitsForOk()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    Options opzioni(b);
    auto& o = opzioni.o;
    o.parametriStile.visualizzaImportiDivisaBase = true;
    Page page(b.doppia(), o, nullptr);
    auto* combo = page.findChild<QComboBox*>(QStringLiteral("bsForeignComboBox"));
    QCOMPARE(combo->currentIndex(), 1);
    combo->setCurrentIndex(0);
    QVERIFY(o.parametriStile.visualizzaImportiDivisaBase);
    QVERIFY(page.LeggiDatiDialog());
    QVERIFY(!o.parametriStile.visualizzaImportiDivisaBase);
    // With the flag off the combo keeps the user's last choice.
    combo->setCurrentIndex(1);
    page.AggiornaDatiDialog();
    QCOMPARE(combo->currentIndex(), 1);
}

KIVARA_REGISTER_TEST(TabDoppiabaseStampaColonneDefaultTest)
#include "tst_tabdoppiabasestampacolonnedefault.moc"
