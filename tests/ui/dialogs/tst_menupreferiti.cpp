/*
 * Checks the favourites drop-downs and the Favorites menu against favourites really stored in a
 * document. A test stores a list with store(), builds an ActionPreferiti or a menu over the same
 * document, then compares the entry texts and triggers an entry. RecordingWindow overrides both
 * run calls, so a trigger ends as a record in its runs list, and the tests compare id, name and
 * flags there. Setup puts a document and such a window into a WindowFixture, so the fixture has to
 * be declared first and outlive everything built on it.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/menupreferiti.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/documentwindow/menucomposizionipreferite.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Ids of two favourites lists. Most tests work on the first; the second serves as the other list
// whose changes or entries must be told apart.
const QString Balance = QStringLiteral("ReportEnhancedSemplice");
const QString Html = QStringLiteral("ArchiviaHtml");

// Records how favourites are run in it: the flags, or -1 for the call that
// lets the favourite decide.
class RecordingWindow : public KivDataWindow
{
public:
    using KivDataWindow::KivDataWindow;
    // The two overloads differ only in the flags, so the record needs a value of its own here to
    // show which one was called. Both return true, which reports the run as done.
    bool PreferitiVisualizza(QString id, QString nome) override
    {
        runs.append({ id, nome, -1 });
        return true;
    }
    bool PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag) override
    {
        runs.append({ id, nome, int(flag) });
        return true;
    }
    struct Run
    {
        QString id;
        QString nome;
        int flags;
        // QCOMPARE needs this operator to compare whole records.
        bool operator==(const Run& o) const
        {
            return id == o.id && nome == o.nome && flags == o.flags;
        }
    };
    QList<Run> runs;
};

// QCOMPARE finds this overload through the namespace of its argument and prints its result when
// two records differ, for example "ReportEnhancedSemplice/Year/-1". The text comes from
// QTest::toString because the caller frees it with delete[].
char* toString(const RecordingWindow::Run& run)
{
    return QTest::toString(QStringLiteral("%1/%2/%3").arg(run.id, run.nome).arg(run.flags));
}

// One favourite as the tests store it: its name and its two menu flags.
struct Stored
{
    // The defaults let a braced name alone stand for a favourite that is shown in menus but not
    // marked for Favorites; { "Quarter", false } hides it.
    QString nome;
    bool inMenu = true;
    bool inFavorites = false;
};

// Writes favourites into the list with the given id and, when diSistema is not empty, names the
// list's default favourite. It has to return void because QVERIFY leaves by a plain return; a
// failure therefore ends this helper and not the test that called it.
void store(KivCartella* documento, const QString& id, const QList<Stored>& preferiti,
    const QString& diSistema = QString())
{
    IPreferiti lista = documento->GetKivAction()->PreferitiGetParam(id);
    for (const Stored& s : preferiti) {
        ParametriDlgXML record;
        record.visualizzaNelMenu = s.inMenu;
        record.aggiungiAiPreferiti = s.inFavorites;
        QVERIFY(lista.SetParametriPreferito(s.nome, record));
    }
    if (!diSistema.isEmpty())
        QVERIFY(lista.SetPreferitoDiSistema(diSistema));
    // Saved once at the end, so the list goes out with all its favourites and its default already
    // set.
    lista.Salva(false);
}

// Gives the menu as a list in display order, with "|" for a separator, so one comparison covers
// both texts and positions.
QStringList texts(const QMenu* menu)
{
    QStringList list;
    for (const QAction* action : menu->actions())
        list << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return list;
}

// Adds a document and a shown, active window to the fixture. It deletes neither pointer.
struct Setup
{
    explicit Setup(WindowFixture& f)
    {
        documento = f.add(DocumentBuilder().programEngine());
        window = new RecordingWindow(documento, nullptr, {});
        // addSubWindow wraps the window and makes it part of the area's widget tree, which is why
        // the bare new above needs no matching delete.
        f.area->setActiveSubWindow(f.area->addSubWindow(window));
        window->show();
    }
    KivCartella* documento = nullptr;
    RecordingWindow* window = nullptr;
};

} // namespace

// Lets a test table carry a list of Stored as a column. The macro specialises a Qt template, so it
// must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Stored>)

// The drop-downs of report and export commands and the main window's
// Favorites menu, over real favourites stored in a document.
class MenuPreferitiTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the next one by the _data suffix and runs that one once for
    // each row.
    void dropDownFollowsTheVisibleFavourites_data();
    void dropDownFollowsTheVisibleFavourites();
    void aChosenEntryRunsThatFavourite();
    void onlyItsOwnListsChangesMoveTheDropDown();
    void aTablesActionRunsInTheWindowOfItsDocument();
    void aStoreGivesItsOwnIdAndHiddenFavourites();
    void favoritesMenuListsMarkedFavouritesOfEveryList();
    void favoritesMenuFollowsTheWindowsChanges();
};

// Each row gives what is stored, the optional default entry, the entries expected in the menu and
// what a plain trigger must run. The expected flags follow the number of entries: 3 when a single
// one is visible, -1 when there are two or more.
void MenuPreferitiTest::dropDownFollowsTheVisibleFavourites_data()
{
    // The values streamed into each row must follow this order and these exact types.
    QTest::addColumn<QList<Stored>>("stored");
    QTest::addColumn<QString>("diSistema");
    QTest::addColumn<QString>("defaultEntry");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("plainRuns");
    QTest::addColumn<int>("plainFlags");

    // Held as QString, the type of the columns they are streamed into.
    const QString reset = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT_RESET);
    const QString deflt = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
    // Only the list's default favourite: one entry, no drop-down, and a plain
    // trigger opens its settings first.
    QTest::newRow("only the default favourite")
        << QList<Stored> { { QStringLiteral("Main") } } << QStringLiteral("Main") << QString()
        << QStringList { "Main (Default)..." } << QStringLiteral("Main") << 3;
    // One other favourite: it and the unnamed default composition.
    QTest::newRow("one other favourite")
        << QList<Stored> { { QStringLiteral("Quarter") } } << QString() << QString()
        << QStringList { "Composition (Default)...", "Quarter..." } << deflt << -1;
    // A favourite hidden from menus does not count.
    QTest::newRow("hidden favourite")
        << QList<Stored> { { QStringLiteral("Quarter"), false } } << QString() << QString()
        << QStringList { "Composition (Default)..." } << deflt << 3;
    // The default entry stands for the "__default__" row, after one separator.
    QTest::newRow("default entry over a list with __default__")
        << QList<Stored> { { QStringLiteral("Quarter") } } << QString() << reset
        << QStringList { "Reset", "|", "Quarter..." } << reset << -1;
    // Even an empty list shows its unnamed composition, so the default entry replaces that one and
    // the count stays at one.
    QTest::newRow("default entry over only __default__")
        << QList<Stored> {} << QString() << reset << QStringList { "Reset" } << reset << 3;
    // Without a "__default__" row the default entry adds one to the count.
    QTest::newRow("default entry beside a default favourite")
        << QList<Stored> { { QStringLiteral("Main") } } << QStringLiteral("Main") << reset
        << QStringList { "Reset", "|", "Main (Default)..." } << reset << -1;
}

void MenuPreferitiTest::dropDownFollowsTheVisibleFavourites()
{
    QFETCH(QList<Stored>, stored);
    QFETCH(QString, diSistema);
    QFETCH(QString, defaultEntry);
    QFETCH(QStringList, entries);
    QFETCH(QString, plainRuns);
    QFETCH(int, plainFlags);
    WindowFixture f;
    Setup s(f);
    store(s.documento, Balance, stored, diSistema);

    // The favourites are stored before the action exists, so this covers what it reads when it is
    // created. Declared after the fixture, it is destroyed before the window it works on.
    ActionPreferiti action(s.window, Balance, s.window);
    action.SetDefaultAction(defaultEntry, QStringLiteral("Reset"));
    // A separator is no favourite: "Reset", "|", "Quarter..." gives 3 - 1 = 2 and needs a
    // drop-down, while "Reset" alone gives 1 - 0 = 1 and has none.
    const int visible = entries.size() - int(entries.contains(QStringLiteral("|")));
    QCOMPARE(action.menu() != nullptr, visible >= 2);
    // The window's own export actions have drop-downs of their own.
    MenuPreferiti* menu = nullptr;
    for (MenuPreferiti* m : s.window->findChildren<MenuPreferiti*>())
        if (m->GetIdPreferiti() == Balance)
            menu = m;
    // The menu object is expected even in the rows where the action offers no drop-down, so its
    // count and entries can be checked there too.
    QVERIFY(menu);
    QCOMPARE(menu->NrPreferitiVisibili(), visible);
    // Qt sends this signal before a menu opens; emitting it by hand prepares the entries without a
    // popup.
    emit menu->aboutToShow();
    QCOMPARE(texts(menu), entries);

    action.trigger();
    QCOMPARE(s.window->runs.size(), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(s.window->runs.first(), (RecordingWindow::Run { Balance, plainRuns, plainFlags }));
}

// Follows one entry of the drop-down to the window. The record must hold -1, as a chosen favourite
// decides for itself how it runs.
void MenuPreferitiTest::aChosenEntryRunsThatFavourite()
{
    WindowFixture f;
    Setup s(f);
    store(s.documento, Balance, { { QStringLiteral("Quarter") }, { QStringLiteral("Year") } });
    ActionPreferiti action(s.window, Balance, s.window);
    QMenu* menu = action.menu();
    QVERIFY(menu);
    emit menu->aboutToShow();
    QCOMPARE(texts(menu).last(), QStringLiteral("Year..."));
    menu->actions().last()->trigger();
    // The favourite runs once the menu has closed.
    QVERIFY(s.window->runs.isEmpty());
    // Lets the event loop turn until the postponed run arrives, and fails after a timeout.
    QTRY_COMPARE(s.window->runs.size(), 1);
    QCOMPARE(
        s.window->runs.first(), (RecordingWindow::Run { Balance, QStringLiteral("Year"), -1 }));
}

// Starts with one visible entry, adds a second, then removes it unannounced to find out which
// signals make the action read its list again.
void MenuPreferitiTest::onlyItsOwnListsChangesMoveTheDropDown()
{
    WindowFixture f;
    Setup s(f);
    store(s.documento, Balance, { { QStringLiteral("Main") } }, QStringLiteral("Main"));
    ActionPreferiti action(s.window, Balance, s.window);
    QVERIFY(!action.menu());
    // Saving the list announces its id: the drop-down appears.
    store(s.documento, Balance, { { QStringLiteral("Quarter") } });
    // Nothing was called on the action since the store, so it has followed the document's signal
    // by itself.
    QVERIFY(action.menu());

    IPreferiti lista = s.documento->GetKivAction()->PreferitiGetParam(Balance);
    QVERIFY(lista.EliminaPreferito(QStringLiteral("Quarter")));
    {
        // Stored unannounced, so only the signals below reach the action.
        const QSignalBlocker quiet(s.documento);
        QVERIFY(lista.Salva(false));
    }
    // The blocker's scope has to end before this line, since a blocked object's signals reach
    // nobody. The stored list has already lost Quarter, so a drop-down that is still there proves
    // that another list's id was ignored.
    emit s.documento->PreferitiChanged(Html);
    QVERIFY(action.menu());
    // A signal that names no list makes the action look again, and with Quarter gone a single
    // entry is left.
    emit s.documento->PreferitiChanged(QString());
    QVERIFY(!action.menu());
}

// The action gets a table instead of a window and has to find the window that shows the table's
// document when it is triggered.
void MenuPreferitiTest::aTablesActionRunsInTheWindowOfItsDocument()
{
    WindowFixture f;
    Setup s(f);
    KDTabDati* table = s.documento->GetTabDatiList(false, true).first();
    // The list id carries the table's number: a table numbered 100 would give "OrdinaRighe_100".
    const QString id = QStringLiteral("OrdinaRighe_") + QString::number(table->GetId());
    ActionPreferiti action(static_cast<KivDataUnit*>(table), id, s.window);
    QVERIFY(!action.menu());
    action.trigger();
    QCOMPARE(s.window->runs.size(), 1);
    QCOMPARE(s.window->runs.first(),
        (RecordingWindow::Run { id, QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), 3 }));
    QCOMPARE(action.GetKivDataWindow(), s.window);

    // Without a window showing the document, a trigger does nothing.
    std::unique_ptr<KivCartella> alone = DocumentBuilder().programEngine().build();
    // This document was built without the fixture and has no window. It is declared before the
    // action and so outlives it.
    ActionPreferiti orphan(
        static_cast<KivDataUnit*>(alone->GetTabDatiList(false, true).first()), id, nullptr);
    orphan.trigger();
    QVERIFY(!orphan.GetKivDataWindow());
}

// Uses the menu directly over a list, without an action or a window, so a chosen entry is seen
// through the menu's signal.
void MenuPreferitiTest::aStoreGivesItsOwnIdAndHiddenFavourites()
{
    WindowFixture f;
    Setup s(f);
    store(s.documento, Balance, { { QStringLiteral("Hidden"), false } });
    const IPreferiti lista = s.documento->GetKivAction()->PreferitiGetParam(Balance);
    // The menu is given the address of lista, which is declared first and so is still there when
    // the menu is destroyed.
    MenuPreferiti menu(&lista, nullptr);
    menu.SetVisualizzaNascosti(true);
    menu.SetVisualizzaEllipsis(false);
    QCOMPARE(menu.GetIdPreferiti(), Balance);
    emit menu.aboutToShow();
    QCOMPARE(texts(&menu), (QStringList { "Composition (Default)", "Hidden" }));
    QSignalSpy clicked(&menu, &MenuPreferiti::PreferitoClicked);
    menu.actions().last()->trigger();
    // The signal arrives during the trigger itself, without a turn of the event loop, and carries
    // the list id and the plain favourite name.
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first(), (QList<QVariant> { Balance, QStringLiteral("Hidden") }));
    // Without a source the menu is empty.
    menu.SetPreferiti(static_cast<const IPreferiti*>(nullptr));
    QCOMPARE(menu.NrPreferitiVisibili(), 0);
    QVERIFY(menu.GetIdPreferiti().isEmpty());
}

void MenuPreferitiTest::favoritesMenuListsMarkedFavouritesOfEveryList()
{
    WindowFixture f;
    Setup s(f);
    store(s.documento, Balance,
        { { QStringLiteral("Zeta"), true, true }, { QStringLiteral("a::b"), true, true },
            { QStringLiteral("Unmarked") } });
    store(s.documento, Html, { { QStringLiteral("Alpha"), true, true } });
    // A list the engine does not know contributes nothing.
    IPreferiti foreign(s.documento, QStringLiteral("NoSuchList"), QStringLiteral("Foreign"));
    ParametriDlgXML marked;
    marked.aggiungiAiPreferiti = true;
    // The mark is accepted even for this list, so Ghost's absence below is due to the list and not
    // to a missing mark.
    QVERIFY(foreign.SetParametriPreferito(QStringLiteral("Ghost"), marked));
    foreign.Salva(false);

    MenuComposizioniPreferite menu(nullptr);
    QVERIFY(!menu.HaPreferiti());
    // Setting the window is enough to fill the menu; the entries are read below without
    // aboutToShow.
    menu.SetKivDataWindow(s.window);
    QVERIFY(menu.HaPreferiti());
    // Both lists are merged and sorted without regard to case. By character code "Alpha" and
    // "Zeta" would come before "a::b".
    QCOMPARE(texts(&menu), (QStringList { "a::b...", "Alpha...", "Zeta..." }));
    menu.actions().first()->trigger();
    // Unlike the drop-down, this menu runs the favourite within the trigger. The "::" in the name
    // must come through whole, together with the right list id.
    QCOMPARE(s.window->runs.size(), 1);
    QCOMPARE(
        s.window->runs.first(), (RecordingWindow::Run { Balance, QStringLiteral("a::b"), -1 }));
    menu.actions().at(1)->trigger();
    QCOMPARE(s.window->runs.last(), (RecordingWindow::Run { Html, QStringLiteral("Alpha"), -1 }));
}

// The menu keeps the list it has built, so the test checks both that it is kept and what makes the
// menu build it again.
void MenuPreferitiTest::favoritesMenuFollowsTheWindowsChanges()
{
    WindowFixture f;
    Setup s(f);
    store(s.documento, Balance, { { QStringLiteral("Quarter") } });
    MenuComposizioniPreferite menu(nullptr);
    menu.SetKivDataWindow(s.window);
    QVERIFY(!menu.HaPreferiti());
    const QSharedPointer<KivPairModel> kept = menu.GetListaCompPreferite();
    // Compares the pointers: a second call must hand out the same model, not an equal new one.
    QCOMPARE(menu.GetListaCompPreferite(), kept);

    // The marked default composition shows under the dialog's name.
    ParametriDlgXML record;
    record.aggiungiAiPreferiti = true;
    // Without the settings dialog the entry is expected to have no trailing dots.
    record.apriDialogoImpostazioni = false;
    IPreferiti lista = s.documento->GetKivAction()->PreferitiGetParam(Balance);
    QVERIFY(lista.SetParametriPreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), record));
    lista.Salva(false);
    // Kept until the window reports its document modified.
    QVERIFY(!menu.HaPreferiti());
    // The document was saved above without effect on the menu; this signal of the window is what
    // makes it drop the kept list.
    emit s.window->cartellaModified();
    QVERIFY(menu.HaPreferiti());
    emit menu.aboutToShow();
    QCOMPARE(texts(&menu), QStringList { "Enhanced balance sheet" });
    menu.actions().first()->trigger();
    QCOMPARE(s.window->runs.last(),
        (RecordingWindow::Run { Balance, QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), -1 }));

    // Following no window empties the menu.
    menu.SetKivDataWindow(nullptr);
    QVERIFY(!menu.HaPreferiti());
    QVERIFY(menu.actions().isEmpty());
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included in
// that same file, after the class.
KIVARA_REGISTER_TEST(MenuPreferitiTest)
#include "tst_menupreferiti.moc"
