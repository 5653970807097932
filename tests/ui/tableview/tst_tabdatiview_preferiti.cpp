/*
 * Checks the favourite buttons of TabDatiView, the requests they send and the menu behind the
 * select button. A table counts as made by a favourite once SetPreferiti gives it a command's
 * class id, a favourite id and an editor flag; the saved favourites themselves lie in the
 * document's system keys. FavouritesDoc leaves the making of the view to the tests, because some
 * need the table marked before the view exists and one needs it marked afterwards. Requests are
 * observed with signal spies, so no extraction command has to run.
 */
#include "base/document/classelistapreferiti.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/parametridlgxml.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/menupreferiti.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int TableId = 100;
constexpr int ColA = 10;
const QString ClassId = QStringLiteral("EstraiRighe");

// A shown view over a table that a favourite may have made; the document's
// favourites of the extraction command are written by `save`.
struct FavouritesDoc
{
    FavouritesDoc()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        builder.row({ { ColA, QStringLiteral("a") } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(TipoColonna(QStringLiteral("A"), ColA, TipoDefCampo(TVC_TESTO), 300));
    }

    // Builds a new list from the names, each with default-constructed parameters, and stores it
    // under ClassId. With no names an empty list is stored, which is the "only the default entry"
    // case.
    void save(const QStringList& names)
    {
        ClasseListaPreferiti list;
        for (const QString& name : names)
            list.SalvaFavorito(name, ParametriDlgXML());
        // A failure here marks the test as failed but returns from this helper only; the calling
        // test goes on.
        QVERIFY(list.SalvaInSyskey(doc.get(), ClassId));
    }
    // Separate from the constructor so that a test can choose whether favourites are set before or
    // after the view is made.
    void makeView()
    {
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(600, 400);
        view->show();
    }
    // Buttons are reached by object name, so renaming one in the view makes this return null.
    QPushButton* button(const char* name) const
    {
        return view->findChild<QPushButton*>(QLatin1String(name));
    }

    // The reverse order of destruction matters: view first, then the document whose table it
    // shows, then the managers that were given messages and settings.
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

} // namespace

class TabDatiViewPreferitiTest : public QObject
{
    Q_OBJECT

private slots:
    void buttonsFollowTheFavourites_data();
    void buttonsFollowTheFavourites();
    void buttonsFollowAChangeOfTheTable();
    void requestsNameTheTablesOwnCommand();
    void menuListsTheFavouritesWhenShown();
};

// The first three columns mark the table, "saved" fills the document's list and the rest is
// expected. The edit button has no column: its visibility is worked out as refreshShown &&
// hasEditor.
void TabDatiViewPreferitiTest::buttonsFollowTheFavourites_data()
{
    QTest::addColumn<QString>("classId");
    QTest::addColumn<QString>("paramId");
    QTest::addColumn<bool>("hasEditor");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<bool>("selectShown");
    QTest::addColumn<QString>("selectText");
    QTest::addColumn<bool>("refreshShown");

    const QString def = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
    // An editor flag and a saved favourite are not enough: without a class id none of the buttons
    // shows.
    QTest::newRow("ordinary table")
        << QString() << QString() << true << QStringList { "Mine" } << false << QString() << false;
    // The table names "Mine", but nothing is saved, so there is nothing to choose from and the
    // select button stays hidden. Refreshing is still possible.
    QTest::newRow("only the default entry") << ClassId << QStringLiteral("Mine") << false
                                            << QStringList {} << false << QString() << true;
    QTest::newRow("one saved favourite and the default")
        << ClassId << QStringLiteral("Mine") << true << QStringList { "Mine" } << true
        << QStringLiteral("Mine") << true;
    // The expected text is left empty because it is the command's own description, looked up in
    // the test.
    QTest::newRow("made with the default parameters")
        << ClassId << def << false << QStringList { "Mine" } << true << QString() << true;
    // "Mine" is saved, yet the select button stays hidden because the table names no favourite.
    // Refresh depends on the class id alone.
    QTest::newRow("no favourite named")
        << ClassId << QString() << false << QStringList { "Mine" } << false << QString() << true;
}

void TabDatiViewPreferitiTest::buttonsFollowTheFavourites()
{
    QFETCH(QString, classId);
    QFETCH(QString, paramId);
    QFETCH(bool, hasEditor);
    QFETCH(QStringList, saved);
    QFETCH(bool, selectShown);
    QFETCH(QString, selectText);
    QFETCH(bool, refreshShown);
    FavouritesDoc d;
    // Favourites and marks are in place before the view exists, so the buttons must be right from
    // its construction, without a change signal.
    d.save(saved);
    d.table->SetPreferiti(classId, paramId, hasEditor);
    d.makeView();

    // isVisible also needs the parent windows to be shown, which makeView takes care of.
    QCOMPARE(d.button("selectFavoriteButton")->isVisible(), selectShown);
    // An empty expected text stands for the command's default description.
    if (selectShown && selectText.isEmpty()) {
        selectText = d.table->GetKivAction()->PreferitiGetParam(ClassId).GetDescrPreferitoDefault();
        // The description has to differ from the id, or a button showing the raw id would pass as
        // well.
        QVERIFY(!selectText.isEmpty() && selectText != paramId);
    }
    if (selectShown)
        QCOMPARE(d.button("selectFavoriteButton")->text(), selectText);
    QCOMPARE(d.button("editFavoriteButton")->isVisible(), refreshShown && hasEditor);
    QCOMPARE(d.button("refreshReportButton")->isVisible(), refreshShown);
}

void TabDatiViewPreferitiTest::buttonsFollowAChangeOfTheTable()
{
    FavouritesDoc d;
    d.save({ "Mine" });
    d.makeView();
    // A saved favourite alone changes nothing while the table is unmarked.
    QVERIFY(!d.button("refreshReportButton")->isVisible());
    // The view already exists and no events are processed before the checks, so the buttons must
    // follow the change at once.
    d.table->SetPreferiti(ClassId, QStringLiteral("Mine"), true);
    QVERIFY(d.button("refreshReportButton")->isVisible());
    QVERIFY(d.button("editFavoriteButton")->isVisible());
    QVERIFY(d.button("selectFavoriteButton")->isVisible());
    d.table->SetPreferiti(QString(), QString(), false);
    QVERIFY(!d.button("refreshReportButton")->isVisible());
    QVERIFY(!d.button("selectFavoriteButton")->isVisible());
}

void TabDatiViewPreferitiTest::requestsNameTheTablesOwnCommand()
{
    FavouritesDoc d;
    d.save({ "Mine", "Other" });
    d.table->SetPreferiti(ClassId, QStringLiteral("Mine"), true);
    d.makeView();
    // The table's single row is row 0. Using row 1 gives a stored position that differs both from
    // the first row and from the -1 the check below starts with.
    d.view->SetCurrentPosition(1, ColA);
    QSignalSpy refresh(d.view.get(), &TabDatiView::PreferitoAggiornaRequested);
    QSignalSpy edit(d.view.get(), &TabDatiView::PreferitoModificaRequested);
    QSignalSpy show(d.view.get(), &TabDatiView::PreferitoVisualizzaRequested);

    d.button("refreshReportButton")->click();
    d.button("editFavoriteButton")->click();
    // The class given here is ignored: the signal is expected to carry the table's own ClassId,
    // together with the favourite that was clicked.
    d.view->preferitoClicked(QStringLiteral("SomeOtherCommand"), QStringLiteral("Other"));

    QCOMPARE(refresh.count(), 1);
    QCOMPARE(refresh.at(0), (QVariantList { ClassId, QStringLiteral("Mine") }));
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.at(0), (QVariantList { ClassId, QStringLiteral("Mine") }));
    QCOMPARE(show.count(), 1);
    QCOMPARE(show.at(0), (QVariantList { ClassId, QStringLiteral("Other") }));
    // The refilled table opens where the user left it.
    int row = -1;
    // The row is kept in the system keys under the table's own key, so each table has its own
    // entry.
    QVERIFY(d.doc->SysKey_GetValue(
        row, d.table->GetDataID_CsKey1(), TabDatiView::SysKeyGroup, QStringLiteral("riga")));
    QCOMPARE(row, 1);

    // Once the marks are gone the same request must emit nothing, so the count stays at the 1 from
    // the click above.
    d.table->SetPreferiti(QString(), QString(), false);
    d.view->preferitiAggiornaClicked();
    QCOMPARE(refresh.count(), 1);
}

void TabDatiViewPreferitiTest::menuListsTheFavouritesWhenShown()
{
    FavouritesDoc d;
    d.save({ "Mine", "Other" });
    d.table->SetPreferiti(ClassId, QStringLiteral("Mine"), false);
    d.makeView();
    auto* menu = qobject_cast<MenuPreferiti*>(d.button("selectFavoriteButton")->menu());
    QVERIFY(menu);
    QSignalSpy clicked(menu, &MenuPreferiti::PreferitoClicked);
    QSignalSpy show(d.view.get(), &TabDatiView::PreferitoVisualizzaRequested);
    // The menu is filled by this signal; emitting it by hand fills the menu without opening a
    // popup.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    // Two saved favourites plus the default entry make three. On a failure the texts found are
    // printed.
    QVERIFY2(texts.size() == 3, qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Other")));
    for (const QString& text : texts)
        QVERIFY(!text.endsWith(QLatin1String("...")));
    // The texts were gathered in the order of the actions, so a position in one list is valid in
    // the other.
    menu->actions().at(texts.indexOf(QStringLiteral("Other")))->trigger();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0), (QVariantList { ClassId, QStringLiteral("Other") }));
    // One trigger must reach both ends: the menu's own signal and, through it, the view's request.
    QCOMPARE(show.count(), 1);

    // A table no favourite made lists nothing.
    d.table->SetPreferiti(QString(), QString(), false);
    // The list is rebuilt on each showing, so the entries of the previous one must be gone.
    emit menu->aboutToShow();
    QVERIFY(menu->actions().isEmpty());
}

KIVARA_REGISTER_TEST(TabDatiViewPreferitiTest)
#include "tst_tabdatiview_preferiti.moc"
