/*
 * Drives the tables setup dialog through its own widgets, over a small document built in memory,
 * and checks three places: the controls, the texts the message manager collected, and the map of
 * changed tables. Edits go into that map, a working copy, and the tests compare it with the
 * document, which mostly changes when SetupTabelle applies an accepted setup as one undo step.
 * Book builds the document and installs the managers and the prompt; Setup opens the dialog on a
 * Book, so a Book has to outlive its Setup. An answer for a nested dialog is handed to answerModal
 * before the click or call that opens it, because the checks that follow need that dialog
 * answered. The last test takes random steps from fixed seeds and checks the rules that must hold
 * after them.
 */
#include "base/prompt/isetuptabelleprompt.h"
#include "base/prompt/scriptedsetuptabelleprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "system/cstringconversione.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlgdeftabstampa.h"
#include "ui/dialogs/dlglistacampi.h"
#include "ui/dialogs/dlglistatabelle.h"
#include "ui/dialogs/dlgnuovavista.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/prompt/dialogsetuptabelleprompt.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// These texts are compared in full with the collected messages, so a change of wording in the
// dialog has to be made here as well.
const QString NameMsg = QStringLiteral("Name is empty or already exists");
const QString XmlMsg = QStringLiteral("Name Xml is empty or already exists");

// Builds one view by hand. The column numbers 101 and 102 are also the keys of the row Book gives
// to Accounts, so that row has a value under both columns. Only the name is set here, yet the
// tests expect the XML name of "Base" to be "Base" too.
ColonnaList view(int nr, const QString& name, bool system)
{
    ColonnaList vista;
    vista.SetNrVista(nr);
    vista.SetNomeVista(name, false);
    vista.SetDiSistema(system);
    vista.append(TipoColonna(QStringLiteral("Date"), 101, TipoDefCampo(TVC_DATA), 0));
    vista.append(TipoColonna(QStringLiteral("Description"), 102, TipoDefCampo(TVC_TESTO), 0));
    return vista;
}

// Every table gets the views "Base" (1, a system view, the default) and
// "Print" (2) over two columns.
void giveViews(KDTabDati* tabella)
{
    ColonneVisteContainer viste;
    viste.SetVista(view(1, QStringLiteral("Base"), true));
    viste.SetVista(view(2, QStringLiteral("Print"), false));
    viste.SetDefaultNrVista(1);
    // The container is filled first and handed over whole. A test that wants other views reads the
    // list, changes it and calls SetVisteList again, as addViewFromAViewCopiesItAndFollowsIt does.
    tabella->SetVisteList(viste);
    tabella->SetVisibile(true);
}

// A document whose tables are listed in this order: Journal (1000, shown
// first), Accounts (100), Before (19999), Orders (20000), Last (21998),
// After (21999); the system keys and a table the engine keeps for itself
// are not listed.
struct Book
{
    Book()
    {
        // The managers are in place before the document is built and before a dialog opens, so
        // messages raised later are collected where texts() reads them.
        managers.set(&messages).set(&settings);
        doc = DocumentBuilder()
                  .systemKeys()
                  .table(100, QStringLiteral("Accounts"))
                  .row({ { 101, QStringLiteral("20260101") }, { 102, QStringLiteral("Cash") } })
                  .table(1000, QStringLiteral("Journal"))
                  .table(19999, QStringLiteral("Before"))
                  .table(20000, QStringLiteral("Orders"))
                  .table(21998, QStringLiteral("Last"))
                  .table(21999, QStringLiteral("After"))
                  .table(900, QStringLiteral("Internal"))
                  .build();
        // The place in this list gives the display order, counted from 1: 1000 is at index 0 and
        // gets 1, 100 gets 2, 900 gets 7. An id that is not in the list has index -1 and so gets
        // 0.
        const QList<int> order { 1000, 100, 19999, 20000, 21998, 21999, 900 };
        for (KDTabDati* tabella : doc->GetTabDatiList(false, true)) {
            giveViews(tabella);
            tabella->SetOrdineVisualizzazione(order.indexOf(tabella->GetId()) + 1);
            // Clears the flag after the preparation, so that a table found modified later was
            // changed by the setup under test. documentAppliesTheSetupAsOneUndoStep relies on this
            // for both Accounts and Journal.
            tabella->SetModified(false);
        }
        // Table 900 is part of the document but must stay out of the tree; listsTablesAndViews
        // checks that by comparing the complete list.
        doc->GetTabDati(900)->SetSalvaSenzaRighe(true);
        doc->GetTabDati(KivCartella::IdTabellaSysKey)->SetOrdineVisualizzazione(0);
        // Leaves room for undo steps, which the tests count before and after a setup and then take
        // back.
        doc->GetStoriaUndo().SetNrMaxUndo(20);
        // The prompt is held statically, outside the book, and Set takes ownership of it.
        // SetupTabelle called on the document then opens the real dialog, until a test puts a
        // scripted prompt in its place.
        ISetupTabellePrompt::Set(std::make_unique<DialogSetupTabellePrompt>());
    }
    // Takes away whichever prompt is set at that moment, a scripted one included. With two books
    // alive in one test, the first to be destroyed removes it for both.
    ~Book() { ISetupTabellePrompt::Set(nullptr); }

    KDTabDati* table(int id) const { return doc->GetTabDati(id); }

    // Messages add up over the life of the book, so a test compares the whole list so far, its
    // size or its last entry.
    QStringList texts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out << m.testo;
        return out;
    }

    // The order of these members matters: they are destroyed in reverse, so the document goes
    // first, then the managers, and last the two objects the managers were given pointers to.
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
};

// The dialog on a book, with its controls.
struct Setup
{
    // A viewNr of -1 asks for the table's own row instead of one of its views. With shown false
    // the dialog is built but not shown, so a test can read the state the constructor left.
    explicit Setup(Book& book, int tableId = 100, int viewNr = 1, bool shown = true)
        : book(book)
        , dialog(book.doc->GetKivAction(), tableId, viewNr, nullptr)
    {
        // Controls are found by object name, so renaming one in the dialog breaks the tests at run
        // time and not when compiling.
        tree = dialog.findChild<QTreeView*>(QStringLiteral("tree"));
        model = qobject_cast<QStandardItemModel*>(tree->model());
        if (shown)
            dialog.show();
    }

    template <typename T> T* get(const char* name) const
    {
        T* found = dialog.findChild<T*>(QLatin1String(name));
        // qFatal ends the test program and names the missing control, so callers use the result
        // without a null check.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // Finds a row by the data it carries: Qt::UserRole holds the table id and the next role the
    // view number. View numbers repeat from table to table, so the table is found first: item(100,
    // 2) is "Print" under Accounts, item(1000, 2) the one under Journal, and item(100) the
    // Accounts row itself. The result is null when nothing matches.
    QStandardItem* item(int tableId, int viewNr = -1) const
    {
        for (int r = 0; r < model->rowCount(); ++r) {
            QStandardItem* t = model->item(r);
            if (t->data(Qt::UserRole).toInt() != tableId)
                continue;
            if (viewNr < 0)
                return t;
            for (int c = 0; c < t->rowCount(); ++c) {
                if (t->child(c)->data(Qt::UserRole + 1).toInt() == viewNr)
                    return t->child(c);
            }
        }
        return nullptr;
    }

    void select(int tableId, int viewNr = -1)
    {
        QStandardItem* found = item(tableId, viewNr);
        // A failure here is recorded and leaves this helper, not the test that called it, which
        // goes on with the selection it had.
        QVERIFY(found);
        tree->setCurrentIndex(found->index());
    }

    // Stands for typing a text and leaving the field. setText does not emit editingFinished, so
    // the signal is invoked by name, and the dialog's reaction has run when the call returns. This
    // also works on a disabled or hidden edit, which a user could not leave this way.
    void finish(const char* edit, const QString& text)
    {
        QLineEdit* line = get<QLineEdit>(edit);
        line->setText(text);
        QMetaObject::invokeMethod(line, "editingFinished");
    }

    QStringList listedTables() const
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->item(r)->text();
        return out;
    }

    QStringList childNames(int tableId) const
    {
        QStringList out;
        QStandardItem* t = item(tableId);
        // An unknown table has no item, and the test of t in the loop condition then gives an
        // empty list.
        for (int c = 0; t && c < t->rowCount(); ++c)
            out << t->child(c)->text();
        return out;
    }

    // The table's views as the map holds them, else as the table has them.
    ColonneVisteContainer views(int tableId) const
    {
        // The map has entries for changed tables, so a table that was left alone is read from the
        // document. The result is a copy: after another edit a test has to call this again to see
        // it.
        const auto& map = dialog.GetMapTabelleModificate();
        const auto found = map.find(tableId);
        return found != map.end() ? found->second.viste : book.table(tableId)->GetVisteList();
    }

    // Answers the new view dialog with a name and XML name.
    static void answerNewView(const QString& name, const QString& xml)
    {
        // The texts are captured by value because the answer may run after this function has
        // returned. Returning false tells answerModal that the dialog it offered is not the
        // expected one.
        answerModal([name, xml](QWidget* modal) {
            auto* dialog = qobject_cast<DlgNuovaVista*>(modal);
            if (!dialog)
                return false;
            dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(name);
            dialog->findChild<QLineEdit*>(QStringLiteral("xmlNameEdit"))->setText(xml);
            // The Ok button is clicked instead of calling accept(), so the answer goes through the
            // button's own path, with the checks attached to it.
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return true;
        });
    }

    // The dialog refers to the book's document, and tree and model belong to the dialog, so the
    // two pointers are valid just as long as it lives.
    Book& book;
    DlgListaTabelle dialog;
    QTreeView* tree = nullptr;
    QStandardItemModel* model = nullptr;
};

// The whole column model as its XML form, to compare two of them.
QString xmlOf(const ColonneVisteContainer& viste)
{
    QDomDocument doc;
    // A node belongs to the document that made it, so it is imported before it is appended. The
    // deep copy matters: with false, child elements would be left out and two views that differ
    // further down would compare as equal.
    doc.appendChild(doc.importNode(viste.ToXml(), true));
    return doc.toString();
}

// Bold marks the default view in the tree. A null item counts as not bold.
bool isBold(const QStandardItem* item)
{
    return item && item->font().weight() >= 58;
}

} // namespace

// The tables setup: what it lists and shows, renames, visibility with its
// rules, views added, deleted and made default, a view's columns and page
// setup, and the document applying the whole setup as one undo step.
class DlgListaTabelleTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of their declaration; one whose name ends in _data
    // fills the rows for the slot of the same name. The tests build their own documents, so none
    // relies on what an earlier one did.
    void listsTablesAndViews();
    void openingSelects_data();
    void openingSelects();
    void onlyUserTablesMayBeRenamed_data();
    void onlyUserTablesMayBeRenamed();
    void pageFollowsTheSelection();
    void addViewFromATableCopiesTheDefaultView();
    void addViewFromAViewCopiesItAndFollowsIt();
    void deletingViews();
    void lastVisibleViewComesBack();
    void hidingTheDefaultViewMovesTheDefault();
    void everyTableHiddenBringsTheFirstBack();
    void viewNamesRefusedAcrossCase();
    void renamingAViewReplacesItsXmlName();
    void emptyEditsAreIgnored();
    void tableNamesAndHeaders();
    void okChecksPendingNames();
    void setAsDefaultShowsTheView();
    void columnsSetupOfAView();
    void pageSetupOfAView();
    void documentAppliesTheSetupAsOneUndoStep();
    void cancelLeavesTheDocumentUnchanged();
    void tablesSetupFromTheDocumentWindow();
    void randomSetupsKeepTheRules();
};

void DlgListaTabelleTest::listsTablesAndViews()
{
    Book book;
    Setup s(book);
    QCOMPARE(s.dialog.windowTitle(), QStringLiteral("Tables setup"));
    // The tables come in display order, not by id: Journal (1000) has order 1 and stands before
    // Accounts (100).
    QCOMPARE(s.listedTables(),
        (QStringList { "Journal", "Accounts", "Before", "Orders", "Last", "After" }));
    QCOMPARE(s.childNames(100), (QStringList { "Base", "Print" }));
    QStandardItem* base = s.item(100, 1);
    QVERIFY(isBold(base));
    QVERIFY(!isBold(s.item(100, 2)));
    QCOMPARE(base->checkState(), Qt::Checked);
    QCOMPARE(base->toolTip(), QStringLiteral("Xml name: Base"));
    // Two roles after the table id, an item carries the XML name, the same text the tooltip shows.
    QCOMPARE(base->data(Qt::UserRole + 2).toString(), QStringLiteral("Base"));
    // Items can be ticked in the tree but not edited there; a rename goes through the edits of the
    // settings page.
    QVERIFY(!(base->flags() & Qt::ItemIsEditable));
    QVERIFY(base->flags() & Qt::ItemIsUserCheckable);
    // A table row carries -1 where a view's row carries its number, which is how the two kinds are
    // told apart.
    QCOMPARE(s.item(100)->data(Qt::UserRole + 1).toInt(), -1);
}

void DlgListaTabelleTest::openingSelects_data()
{
    QTest::addColumn<int>("tableId");
    QTest::addColumn<int>("viewNr");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("number");
    // Table id 0 selects nothing, whatever the view number, and the number label shows 0.
    QTest::newRow("nothing for 0") << 0 << 1 << QString() << "0";
    QTest::newRow("exactly 100") << 100 << -1 << "Accounts"
                                 << "100";
    QTest::newRow("the view of 100") << 100 << 2 << "Print"
                                     << "2";
    // The id 50 is not among the listed tables, so the dialog falls back to the first one in the
    // tree. That is Journal, first by display order, although Accounts has the lower id.
    QTest::newRow("system keys: the first") << 50 << -1 << "Journal"
                                            << "1000";
}

void DlgListaTabelleTest::openingSelects()
{
    QFETCH(int, tableId);
    QFETCH(int, viewNr);
    QFETCH(QString, selected);
    Book book;
    // As it opens, before the tree has the focus.
    Setup s(book, tableId, viewNr, false);
    const QModelIndex current = s.tree->currentIndex();
    QCOMPARE(current.data().toString(), selected);
    // QTEST compares with the "number" column of the data row, which is why that column has no
    // QFETCH.
    QTEST(s.get<QLabel>("numberLabel")->text(), "number");
    // With nothing selected the page has the layout for a table, with an empty name and the lock
    // ticked. "addView" stays enabled, but the click below must have no effect.
    if (selected.isEmpty()) {
        QCOMPARE(s.get<QTabWidget>("settingsTab")->tabText(0), QStringLiteral("Table's Settings"));
        QVERIFY(s.get<QLineEdit>("nameEdit")->text().isEmpty());
        QVERIFY(s.get<QCheckBox>("systemCheck")->isChecked());
        QVERIFY(!s.get<QPushButton>("setDefault")->isEnabled());
        QVERIFY(!s.get<QPushButton>("deleteView")->isEnabled());
        QVERIFY(s.get<QPushButton>("addView")->isEnabled());
        s.dialog.show();
        // The selection is checked and not the current index, because an item view that gets the
        // focus may make an item current without selecting it.
        QVERIFY(!s.tree->selectionModel()->hasSelection());
        s.get<QPushButton>("addView")->click();
        QVERIFY(s.dialog.GetMapTabelleModificate().empty());
    }
}

void DlgListaTabelleTest::onlyUserTablesMayBeRenamed_data()
{
    QTest::addColumn<int>("tableId");
    QTest::addColumn<bool>("user");
    // The rows stand on both sides of each limit: 20000 and 21998 are the first and last ids that
    // may be renamed, 19999 and 21999 lie just outside, and 100 is far below.
    QTest::newRow("19999") << 19999 << false;
    QTest::newRow("20000") << 20000 << true;
    QTest::newRow("21998") << 21998 << true;
    QTest::newRow("21999") << 21999 << false;
    QTest::newRow("100") << 100 << false;
}

void DlgListaTabelleTest::onlyUserTablesMayBeRenamed()
{
    QFETCH(int, tableId);
    QFETCH(bool, user);
    Book book;
    Setup s(book, tableId, -1);
    // One check box serves both kinds of item: it reads "Locked" for a table and "System" for a
    // view. For a table it reports the state and cannot be clicked.
    QCOMPARE(s.get<QCheckBox>("systemCheck")->text(), QStringLiteral("Locked"));
    QCOMPARE(s.get<QCheckBox>("systemCheck")->isChecked(), !user);
    QVERIFY(!s.get<QCheckBox>("systemCheck")->isEnabled());
    QCOMPARE(s.get<QLineEdit>("nameEdit")->isEnabled(), user);
    QCOMPARE(s.get<QLineEdit>("xmlNameEdit")->isEnabled(), user);
    // The lock covers the name and the XML name; the header may be changed in locked tables too.
    QVERIFY(s.get<QLineEdit>("headerEdit")->isEnabled());
    if (user) {
        s.finish("nameEdit", QStringLiteral("Renamed"));
        s.finish("xmlNameEdit", QStringLiteral("RenamedXml"));
        // at() throws when the table has no entry, so this line also checks that the edits reached
        // the map.
        const StruTabella& entry = s.dialog.GetMapTabelleModificate().at(tableId);
        QCOMPARE(entry.nome, QStringLiteral("Renamed"));
        QCOMPARE(entry.nomeXml, QStringLiteral("RenamedXml"));
        QCOMPARE(s.item(tableId)->text(), QStringLiteral("Renamed"));
    }
}

void DlgListaTabelleTest::pageFollowsTheSelection()
{
    Book book;
    Setup s(book, 100, -1);
    // isHidden() reports whether the widget itself was hidden, whether or not the window around it
    // is on screen.
    QVERIFY(s.get<QPushButton>("columnsSetup")->isHidden());
    QVERIFY(s.get<QPushButton>("pageSetup")->isHidden());
    QVERIFY(!s.get<QLineEdit>("headerEdit")->isHidden());
    QCOMPARE(s.get<QLineEdit>("headerEdit")->text(), QStringLiteral("Accounts"));
    s.select(100, 1);
    QCOMPARE(s.get<QTabWidget>("settingsTab")->tabText(0), QStringLiteral("View's Settings"));
    QCOMPARE(s.get<QCheckBox>("systemCheck")->text(), QStringLiteral("System"));
    QVERIFY(s.get<QCheckBox>("systemCheck")->isChecked());
    // For a system view the name may be changed while the XML name is closed, unlike a locked
    // table, where both are closed.
    QVERIFY(s.get<QLineEdit>("nameEdit")->isEnabled());
    // A system view keeps its XML name.
    QVERIFY(!s.get<QLineEdit>("xmlNameEdit")->isEnabled());
    QVERIFY(s.get<QLineEdit>("headerEdit")->isHidden());
    QVERIFY(!s.get<QPushButton>("columnsSetup")->isHidden());
    // The button is enabled even for a system view; the refusal comes with the click, as a
    // message, which deletingViews checks.
    QVERIFY(s.get<QPushButton>("deleteView")->isEnabled());
    QCOMPARE(s.get<QLabel>("numberLabel")->text(), QStringLiteral("1"));
    s.select(100, 2);
    QVERIFY(!s.get<QCheckBox>("systemCheck")->isChecked());
    QVERIFY(s.get<QLineEdit>("xmlNameEdit")->isEnabled());
}

void DlgListaTabelleTest::addViewFromATableCopiesTheDefaultView()
{
    Book book;
    Setup s(book, 100, -1);
    // Registered before the click, since the click is what opens the new view dialog.
    Setup::answerNewView(QStringLiteral("Summary"), QStringLiteral("Summary"));
    s.get<QPushButton>("addView")->click();
    // Added from the table's row, the new view goes before the others.
    QCOMPARE(s.childNames(100), (QStringList { "Summary", "Base", "Print" }));
    const ColonneVisteContainer viste = s.views(100);
    // Numbers for added views start at 1000, well away from the 1 and 2 that are in use.
    QVERIFY(viste.VistaExist(1000));
    const ColonnaList added = viste.GetVista(1000);
    QCOMPARE(added.GetNomeVista(), QStringLiteral("Summary"));
    // The copy is made from "Base", a system view, but is not a system view itself. Its two
    // columns, checked next, show that the content did come along.
    QVERIFY(!added.IsDiSistema());
    QCOMPARE(added.length(), 2);
    // The new view becomes the current item, so the table has to be selected again before the
    // second one is added.
    QCOMPARE(s.tree->currentIndex().data(Qt::UserRole + 1).toInt(), 1000);
    QVERIFY(!isBold(s.item(100, 1000)));

    // The next one from the table gets the next free number.
    s.select(100);
    Setup::answerNewView(QStringLiteral("Second"), QStringLiteral("Second"));
    s.get<QPushButton>("addView")->click();
    // 1000 is taken by "Summary", so this view gets 1001, and it goes in front of "Summary".
    QVERIFY(s.views(100).VistaExist(1001));
    QCOMPARE(s.childNames(100).first(), QStringLiteral("Second"));
}

void DlgListaTabelleTest::addViewFromAViewCopiesItAndFollowsIt()
{
    Book book;
    // The list, the view and its page setup are taken out, changed and put back one by one.
    // SetVista replaces the view that has the same number, so the changed "Print" is still view 2.
    ColonneVisteContainer viste = book.table(100)->GetVisteList();
    ColonnaList print = viste.GetVista(2);
    DefStruTabStampa stampa = print.GetDefStruTabStampa();
    stampa.stOrizzontale = true;
    print.SetDefStruTabStampa(stampa);
    // Moves "Description" to the front. Finding 102 at position 0 of the new view later proves
    // that it copied "Print" and not the default view, where 101 comes first.
    print.SetPosizione(102, 0);
    viste.SetVista(print);
    // Takes the number 1000, so the view added below has to get 1001.
    viste.SetVista(view(1000, QStringLiteral("Taken"), false));
    book.table(100)->SetVisteList(viste);
    Setup s(book, 100, 2);
    QString title;
    answerModal([&title](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNuovaVista*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("Wide"));
        dialog->findChild<QLineEdit*>(QStringLiteral("xmlNameEdit"))
            ->setText(QStringLiteral("Wide"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    s.get<QPushButton>("addView")->click();
    QCOMPARE(title, QStringLiteral("New view"));
    // Added from a view, the new one goes right after it: behind "Print" and before "Taken",
    // although its number is the higher one.
    QCOMPARE(s.childNames(100), (QStringList { "Base", "Print", "Wide", "Taken" }));
    const ColonnaList added = s.views(100).GetVista(1001);
    QCOMPARE(added.GetNomeVista(), QStringLiteral("Wide"));
    QVERIFY(added.GetDefStruTabStampa().stOrizzontale);
    QCOMPARE(added.GetColonnaAtPosition(0).GetNrCampoDati(), 102);

    // A cancelled new view adds nothing.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNuovaVista*>(modal);
        if (dialog)
            dialog->reject();
        return dialog != nullptr;
    });
    s.get<QPushButton>("addView")->click();
    // Still the same four: "Base", "Print", "Taken" and the "Wide" added above.
    QCOMPARE(s.views(100).CountViste(), 4);
}

void DlgListaTabelleTest::deletingViews()
{
    Book book;
    ColonneVisteContainer viste = book.table(100)->GetVisteList();
    viste.SetVista(view(3, QStringLiteral("Third"), false));
    // Makes "Print" the default, so that deleting it further down also has to choose a new
    // default.
    viste.SetDefaultNrVista(2);
    book.table(100)->SetVisteList(viste);
    Setup s(book, 100, 1);
    // View 1 is a system view: the click leaves the three views in place and reports why.
    s.get<QPushButton>("deleteView")->click();
    QCOMPARE(book.texts(), QStringList { QStringLiteral("System view: cannot delete") });
    QCOMPARE(s.views(100).CountViste(), 3);

    // The default view goes: the first visible one left is the default.
    s.select(100, 2);
    s.get<QPushButton>("deleteView")->click();
    QCOMPARE(s.childNames(100), (QStringList { "Base", "Third" }));
    QCOMPARE(s.views(100).GetDefaultNrVista(), 1);
    QVERIFY(isBold(s.item(100, 1)));

    // The only view stays.
    ColonneVisteContainer sola;
    // View 5 is not a system view, so the refusal below comes from its being the only one left.
    sola.SetVista(view(5, QStringLiteral("Alone"), false));
    book.table(20000)->SetVisteList(sola);
    Setup t(book, 20000, 5);
    t.get<QPushButton>("deleteView")->click();
    // The book still holds the earlier message about the system view, so the last text is compared
    // and not the whole list.
    QCOMPARE(book.texts().last(), QStringLiteral("At least one view must be defined"));
    QCOMPARE(t.views(20000).CountViste(), 1);
}

void DlgListaTabelleTest::lastVisibleViewComesBack()
{
    Book book;
    Setup s(book, 100, 2);
    // Hides "Print" through its check mark in the tree. "Base" is still visible, so this is
    // accepted without a message.
    s.item(100, 2)->setCheckState(Qt::Unchecked);
    QVERIFY(!s.views(100).GetVista(2).IsVisibile());
    QVERIFY(book.texts().isEmpty());
    s.select(100, 1);
    // Hides the last visible view, this time with the check box on the page. The dialog reports it
    // and shows the view again; the map, the check mark and the default must all agree on that.
    s.get<QCheckBox>("visibleCheck")->click();
    QCOMPARE(book.texts(), QStringList { QStringLiteral("At least one view must be visible") });
    const ColonneVisteContainer viste = s.views(100);
    QVERIFY(viste.GetVista(1).IsVisibile());
    QCOMPARE(viste.GetDefaultNrVista(), 1);
    QCOMPARE(s.item(100, 1)->checkState(), Qt::Checked);
    QVERIFY(isBold(s.item(100, 1)));
}

void DlgListaTabelleTest::hidingTheDefaultViewMovesTheDefault()
{
    Book book;
    Setup s(book, 100, 1);
    // "Base" is the default, but "Print" is still visible, so hiding is allowed and the default
    // moves to view 2 without a message. The bold font has to move with it.
    s.item(100, 1)->setCheckState(Qt::Unchecked);
    const ColonneVisteContainer viste = s.views(100);
    QCOMPARE(viste.GetDefaultNrVista(), 2);
    QVERIFY(!viste.GetVista(1).IsVisibile());
    QVERIFY(isBold(s.item(100, 2)));
    QVERIFY(!isBold(s.item(100, 1)));
    QVERIFY(book.texts().isEmpty());
}

void DlgListaTabelleTest::everyTableHiddenBringsTheFirstBack()
{
    Book book;
    Setup s(book, 100, -1);
    // The tables are hidden one after the other, and nothing is reported until 21999, the last.
    // The one that comes back is then Journal, the first in the tree, not the table hidden last.
    for (const int id : { 1000, 100, 19999, 20000, 21998, 21999 })
        s.item(id)->setCheckState(Qt::Unchecked);
    QCOMPARE(book.texts(), QStringList { QStringLiteral("At least one table must be visible") });
    QCOMPARE(s.item(1000)->checkState(), Qt::Checked);
    // The visibility in a map entry is optional: true or false once it was set, empty when the
    // setup did not touch it.
    QCOMPARE(s.dialog.GetMapTabelleModificate().at(1000).visibile, std::optional<bool>(true));
    QCOMPARE(s.dialog.GetMapTabelleModificate().at(100).visibile, std::optional<bool>(false));
    // Nothing else reaches the document before Ok.
    QVERIFY(book.table(1000)->IsVisibile());
    QVERIFY(book.table(100)->IsVisibile());

    // The first table, hidden in the document, is shown there at once.
    Book hidden;
    // Journal starts out hidden in the document itself, so bringing it back means a change there
    // and not just in the working copy.
    hidden.table(1000)->SetVisibile(false);
    Setup t(hidden, 100, -1);
    QCOMPARE(t.item(1000)->checkState(), Qt::Unchecked);
    for (const int id : { 100, 19999, 20000, 21998, 21999 })
        t.item(id)->setCheckState(Qt::Unchecked);
    QCOMPARE(t.item(1000)->checkState(), Qt::Checked);
    QVERIFY(hidden.table(1000)->IsVisibile());
    QVERIFY(hidden.table(100)->IsVisibile());
    // Cancel does not take back the showing of the first table.
    t.dialog.reject();
    QVERIFY(hidden.table(1000)->IsVisibile());
}

void DlgListaTabelleTest::viewNamesRefusedAcrossCase()
{
    Book book;
    Setup s(book, 100, 2);
    // "BASE" differs from the existing "Base" by case alone and is refused: a message is added and
    // the view keeps its name.
    s.finish("nameEdit", QStringLiteral("BASE"));
    QCOMPARE(book.texts(), QStringList { NameMsg });
    QCOMPARE(s.views(100).GetVista(2).GetNomeVista(), QStringLiteral("Print"));
    // The tree shows what the view is still called.
    QCOMPARE(s.item(100, 2)->text(), QStringLiteral("Print"));
    s.finish("xmlNameEdit", QStringLiteral("base"));
    QCOMPARE(book.texts(), (QStringList { NameMsg, XmlMsg }));
    QCOMPARE(s.views(100).GetVista(2).GetNomeVistaXML(), QStringLiteral("Print"));
    // Another table's views do not count.
    s.select(1000, 2);
    s.finish("nameEdit", QStringLiteral("Journal print"));
    // The two refusals above are still in the list, so a size of 2 means that this rename added no
    // message.
    QCOMPARE(book.texts().size(), 2);
}

void DlgListaTabelleTest::renamingAViewReplacesItsXmlName()
{
    Book book;
    Setup s(book, 100, 2);
    // A new name also sets the XML name, converted by ConvertiPerNomeCampo. The checks below look
    // for it in the working copy, in the XML edit and in the item's data.
    s.finish("nameEdit", QStringLiteral("Open items"));
    ColonnaList vista = s.views(100).GetVista(2);
    QCOMPARE(vista.GetNomeVista(), QStringLiteral("Open items"));
    QCOMPARE(vista.GetNomeVistaXML(),
        CStringConversione::ConvertiPerNomeCampo(QStringLiteral("Open items")));
    QCOMPARE(s.get<QLineEdit>("xmlNameEdit")->text(), vista.GetNomeVistaXML());
    QCOMPARE(s.item(100, 2)->data(Qt::UserRole + 2).toString(), vista.GetNomeVistaXML());
    // An XML name given afterwards stands on its own and leaves the name as it is; the tooltip
    // follows it.
    s.finish("xmlNameEdit", QStringLiteral("Items"));
    QCOMPARE(s.views(100).GetVista(2).GetNomeVistaXML(), QStringLiteral("Items"));
    QCOMPARE(s.item(100, 2)->toolTip(), QStringLiteral("Xml name: Items"));
    // A system view's XML name follows its name as well.
    s.select(100, 1);
    s.finish("nameEdit", QStringLiteral("Main"));
    QCOMPARE(s.views(100).GetVista(1).GetNomeVista(), QStringLiteral("Main"));
    QCOMPARE(s.views(100).GetVista(1).GetNomeVistaXML(), QStringLiteral("Main"));
    s.select(100, 2);
    // So does a name whose XML form another view has.
    s.finish("nameEdit", QStringLiteral("main "));
    // Names are compared without regard to case but with their blanks, so "main " with its
    // trailing blank is not the same as "Main".
    QVERIFY(book.texts().isEmpty());
    QCOMPARE(s.views(100).GetVista(2).GetNomeVista(), QStringLiteral("main "));
    QCOMPARE(s.views(100).GetVista(2).GetNomeVistaXML(),
        CStringConversione::ConvertiPerNomeCampo(QStringLiteral("main ")));
    // An XML name is checked as typed: stored as a field name, it may meet
    // another view's.
    s.finish("nameEdit", QStringLiteral("Print"));
    // The name was set back to "Print" just before, so this edit concerns the XML name alone. The
    // text still has its blank when it is compared, and so differs from the "Main" of view 1.
    s.finish("xmlNameEdit", QStringLiteral("Main "));
    QVERIFY(book.texts().isEmpty());
    QCOMPARE(s.views(100).GetVista(2).GetNomeVistaXML(),
        CStringConversione::ConvertiPerNomeCampo(QStringLiteral("Main ")));
}

void DlgListaTabelleTest::emptyEditsAreIgnored()
{
    Book book;
    // 20000 is a user table, so all three edits are open and the empty text is the one reason for
    // ignoring them.
    Setup s(book, 20000, -1);
    s.finish("nameEdit", QString());
    s.finish("xmlNameEdit", QString());
    s.finish("headerEdit", QString());
    // An ignored edit does not even create an entry. Without an entry, the table counts as
    // untouched when the setup is applied.
    QVERIFY(s.dialog.GetMapTabelleModificate().empty());
    QCOMPARE(s.item(20000)->text(), QStringLiteral("Orders"));
    s.select(20000, 2);
    s.finish("nameEdit", QString());
    s.finish("xmlNameEdit", QString());
    QVERIFY(s.dialog.GetMapTabelleModificate().empty());
    QVERIFY(book.texts().isEmpty());
}

void DlgListaTabelleTest::tableNamesAndHeaders()
{
    Book book;
    Setup s(book, 20000, -1);
    s.finish("headerEdit", QStringLiteral("Purchase orders"));
    QCOMPARE(s.dialog.GetMapTabelleModificate().at(20000).intestazione,
        QStringLiteral("Purchase orders"));
    // Another table's name and XML name are taken: neither is checked.
    s.finish("nameEdit", QStringLiteral("LAST"));
    s.finish("xmlNameEdit", QStringLiteral("journal"));
    QVERIFY(book.texts().isEmpty());
    QCOMPARE(s.dialog.GetMapTabelleModificate().at(20000).nome, QStringLiteral("LAST"));
    QCOMPARE(s.dialog.GetMapTabelleModificate().at(20000).nomeXml, QStringLiteral("journal"));
    QCOMPARE(s.item(20000)->data(Qt::UserRole + 2).toString(), QStringLiteral("journal"));
    // Accounts is locked, yet its header is taken, and it gets an entry of its own beside the one
    // for 20000.
    s.select(100);
    s.finish("headerEdit", QStringLiteral("Chart"));
    QCOMPARE(s.dialog.GetMapTabelleModificate().at(100).intestazione, QStringLiteral("Chart"));
}

void DlgListaTabelleTest::okChecksPendingNames()
{
    Book book;
    Setup s(book, 100, 2);
    // Typed, not left: Ok takes the name as it stands, without the checks of
    // a finished edit.
    QLineEdit* name = s.get<QLineEdit>("nameEdit");
    // Selecting all first makes the typed text replace the old name. Typing does not emit
    // editingFinished as finish() does, so the edit is still pending when accept() runs.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("base"));
    s.dialog.accept();
    QVERIFY(!s.dialog.isVisible());
    QCOMPARE(s.dialog.result(), int(QDialog::Accepted));
    QVERIFY(book.texts().isEmpty());
    // The same text given to finish() is refused, as viewNamesRefusedAcrossCase shows; here it
    // reaches the working copy.
    QCOMPARE(s.views(100).GetVista(2).GetNomeVista(), QStringLiteral("base"));

    Setup t(book, 20000, -1);
    // Two pending edits of one table, name and header, must both be taken by the same Ok.
    QLineEdit* tableName = t.get<QLineEdit>("nameEdit");
    tableName->selectAll();
    QTest::keyClicks(tableName, QStringLiteral("Sales"));
    QLineEdit* header = t.get<QLineEdit>("headerEdit");
    header->selectAll();
    QTest::keyClicks(header, QStringLiteral("Sales orders"));
    t.dialog.accept();
    QCOMPARE(t.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(t.dialog.GetMapTabelleModificate().at(20000).nome, QStringLiteral("Sales"));
    QCOMPARE(
        t.dialog.GetMapTabelleModificate().at(20000).intestazione, QStringLiteral("Sales orders"));

    // Pending XML names too, where another table or view has them.
    Setup u(book, 20000, -1);
    QLineEdit* tableXml = u.get<QLineEdit>("xmlNameEdit");
    tableXml->selectAll();
    QTest::keyClicks(tableXml, QStringLiteral("Last"));
    u.dialog.accept();
    QCOMPARE(u.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(u.dialog.GetMapTabelleModificate().at(20000).nomeXml, QStringLiteral("Last"));
    Setup v(book, 100, 2);
    // The typed "base" differs by case from what is stored in the end, so the text passes through
    // the field name conversion on this path as well.
    QLineEdit* viewXml = v.get<QLineEdit>("xmlNameEdit");
    viewXml->selectAll();
    QTest::keyClicks(viewXml, QStringLiteral("base"));
    v.dialog.accept();
    QVERIFY(!v.dialog.isVisible());
    QCOMPARE(v.dialog.result(), int(QDialog::Accepted));
    QVERIFY(book.texts().isEmpty());
    // Stored as a field name: the system view's own.
    QCOMPARE(v.views(100).GetVista(2).GetNomeVistaXML(), QStringLiteral("Base"));
}

void DlgListaTabelleTest::setAsDefaultShowsTheView()
{
    Book book;
    Setup s(book, 100, 2);
    // View 1 is the default here, so hiding view 2 moves nothing. Making view 2 the default must
    // then show it again, in the working copy, the tree and the check box on the page.
    s.item(100, 2)->setCheckState(Qt::Unchecked);
    s.get<QPushButton>("setDefault")->click();
    const ColonneVisteContainer viste = s.views(100);
    QCOMPARE(viste.GetDefaultNrVista(), 2);
    QVERIFY(viste.GetVista(2).IsVisibile());
    QVERIFY(isBold(s.item(100, 2)));
    QVERIFY(!isBold(s.item(100, 1)));
    QCOMPARE(s.item(100, 2)->checkState(), Qt::Checked);
    QVERIFY(s.get<QCheckBox>("visibleCheck")->isChecked());
}

void DlgListaTabelleTest::columnsSetupOfAView()
{
    Book book;
    Setup s(book, 100, 2);
    QString title;
    answerModal([&title](QWidget* modal) {
        auto* dialog = qobject_cast<DlgListaCampi*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        // The first column is shown: rename its header, then delete it.
        auto* header = dialog->findChild<QLineEdit*>(QStringLiteral("header"));
        // The header is still a pending edit when its column is deleted, so the dialog has to cope
        // with an edit whose column goes away.
        header->selectAll();
        QTest::keyClicks(header, QStringLiteral("When"));
        dialog->findChild<QPushButton*>(QStringLiteral("deleteColumn"))->click();
        dialog->accept();
        return true;
    });
    s.get<QPushButton>("columnsSetup")->click();
    QCOMPARE(title, QStringLiteral("Columns setup [Accounts - Print]"));
    const ColonneVisteContainer viste = s.views(100);
    // The setup was opened from "Print", but the deletion concerns the table: column 101 also goes
    // from "Base" and from the table's list of fields.
    QVERIFY(!viste.GetVista(2).NcdExist(101));
    // A deleted column leaves every view of the working copy.
    QVERIFY(!viste.GetVista(1).NcdExist(101));
    QVERIFY(!viste.GetListaCampi().NcdExist(101));

    s.dialog.accept();
    // Copied so that the scripted prompt can hand the same changes to the document as an accepted
    // setup, without opening a dialog again.
    ISetupTabellePrompt::MapTabelle map = s.dialog.GetMapTabelleModificate();
    // Applied by the document: the column's values go, and come back on undo.
    auto scripted = std::make_unique<ScriptedSetupTabellePrompt>();
    scripted->AggiungiAccetta(map);
    ISetupTabellePrompt::Set(std::move(scripted));
    // The result says whether the setup was accepted. The scripted prompt accepts with the map
    // given above.
    QVERIFY(book.doc->SetupTabelle(100, 1, nullptr));
    QString value;
    // Reads row 0 of column 101, the "20260101" that Book put there. It is empty after the setup,
    // and the undo has to bring back the value as well as the column.
    book.table(100)->CampoDatiGet(0, 101, value);
    QVERIFY(value.isEmpty());
    QVERIFY(!book.table(100)->GetVisteList().GetVista(1).NcdExist(101));
    QVERIFY(book.doc->GetStoriaUndo().UndoOperazione());
    book.table(100)->CampoDatiGet(0, 101, value);
    QCOMPARE(value, QStringLiteral("20260101"));
    QVERIFY(book.table(100)->GetVisteList().GetVista(2).NcdExist(101));
}

void DlgListaTabelleTest::pageSetupOfAView()
{
    Book book;
    // Starts from false, so that the true found afterwards can come from the dialog alone.
    book.settings.PrintAllBW = false;
    Setup s(book, 100, 2);
    QString title;
    answerModal([&title](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDefTabStampa*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        dialog->findChild<QCheckBox*>(QStringLiteral("landscape"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("blackAndWhite"))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("headerLeft"))
            ->setText(QStringLiteral("Left"));
        dialog->accept();
        return true;
    });
    s.get<QPushButton>("pageSetup")->click();
    QCOMPARE(title, QStringLiteral("Page Setup [Print]"));
    // Black and white is a common setting and not part of the view, so it changes as soon as the
    // page setup is accepted. Landscape and the header text go into the working copy of view 2,
    // while view 1 and the document stay as they were.
    QVERIFY(book.settings.PrintAllBW);
    const DefStruTabStampa stampa = s.views(100).GetVista(2).GetDefStruTabStampa();
    QVERIFY(stampa.stOrizzontale);
    QCOMPARE(stampa.csIntestTab1, QStringLiteral("Left"));
    QVERIFY(!s.views(100).GetVista(1).GetDefStruTabStampa().stOrizzontale);
    QVERIFY(!book.table(100)->GetVisteList().GetVista(2).GetDefStruTabStampa().stOrizzontale);

    // Cancelled: neither the view nor the setting changes.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDefTabStampa*>(modal);
        if (!dialog)
            return false;
        // Both boxes were left ticked by the accepted run, so they are cleared here before the
        // cancel; the two checks at the end expect both values still on.
        dialog->findChild<QCheckBox*>(QStringLiteral("blackAndWhite"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("landscape"))->setChecked(false);
        dialog->reject();
        return true;
    });
    s.get<QPushButton>("pageSetup")->click();
    QVERIFY(book.settings.PrintAllBW);
    QVERIFY(s.views(100).GetVista(2).GetDefStruTabStampa().stOrizzontale);
}

void DlgListaTabelleTest::documentAppliesTheSetupAsOneUndoStep()
{
    Book book;
    const ColonneVisteContainer before = book.table(100)->GetVisteList();
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgListaTabelle*>(modal);
        if (!dialog)
            return false;
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("tree"));
        auto* model = qobject_cast<QStandardItemModel*>(tree->model());
        // Row 1 is Accounts, because Journal has display order 1 and takes row 0. In the same way
        // child(1) below is "Print", after "Base".
        QStandardItem* accounts = model->item(1);
        tree->setCurrentIndex(accounts->index());
        auto* header = dialog->findChild<QLineEdit*>(QStringLiteral("headerEdit"));
        header->setText(QStringLiteral("Chart of accounts"));
        QMetaObject::invokeMethod(header, "editingFinished");
        tree->setCurrentIndex(accounts->child(1)->index());
        dialog->findChild<QPushButton*>(QStringLiteral("setDefault"))->click();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        name->setText(QStringLiteral("Printed"));
        QMetaObject::invokeMethod(name, "editingFinished");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    // Counted before the call and compared after it: the header, the default view and the view's
    // name together must add exactly one step.
    const int steps = book.doc->GetStoriaUndo().GetUndoCount();
    QVERIFY(book.doc->SetupTabelle(100, 1, nullptr));
    QCOMPARE(book.doc->GetStoriaUndo().GetUndoCount(), steps + 1);
    QCOMPARE(book.doc->GetStoriaUndo().GetStringUndo(), QStringLiteral("Edit view"));
    KDTabDati* accounts = book.table(100);
    QCOMPARE(accounts->GetHeader(), QStringLiteral("Chart of accounts"));
    QCOMPARE(accounts->GetVisteList().GetDefaultNrVista(), 2);
    QCOMPARE(accounts->GetVisteList().GetVista(2).GetNomeVista(), QStringLiteral("Printed"));
    // Only Accounts was edited. Book cleared the flags beforehand, so Journal must still be
    // unmodified.
    QVERIFY(accounts->IsModified());
    QVERIFY(!book.table(1000)->IsModified());

    // One undo takes back the header and the views together. The same table pointer is used
    // afterwards, so the undo has to restore the values within the existing table.
    QVERIFY(book.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(accounts->GetHeader(), QStringLiteral("Accounts"));
    QCOMPARE(xmlOf(accounts->GetVisteList()), xmlOf(before));
    QCOMPARE(accounts->GetVisteList().GetDefaultNrVista(), 1);
    QCOMPARE(accounts->GetVisteList().GetVista(2).GetNomeVista(), QStringLiteral("Print"));
}

void DlgListaTabelleTest::cancelLeavesTheDocumentUnchanged()
{
    Book book;
    const QString before = xmlOf(book.table(100)->GetVisteList());
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgListaTabelle*>(modal);
        if (!dialog)
            return false;
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("tree"));
        auto* model = qobject_cast<QStandardItemModel*>(tree->model());
        // Hiding all the tables, with a view on top, gives the dialog as much as possible to drop
        // when it is cancelled.
        for (int r = 0; r < model->rowCount(); ++r)
            model->item(r)->setCheckState(Qt::Unchecked);
        model->item(1)->child(0)->setCheckState(Qt::Unchecked);
        dialog->reject();
        return true;
    });
    const int steps = book.doc->GetStoriaUndo().GetUndoCount();
    // A cancelled setup returns false and leaves no undo step behind.
    QVERIFY(!book.doc->SetupTabelle(100, 1, nullptr));
    QCOMPARE(book.doc->GetStoriaUndo().GetUndoCount(), steps);
    // giveViews made the tables in this list visible, so one found hidden here would have been
    // changed by the cancelled setup.
    for (KDTabDati* tabella : book.doc->GetTabDatiList(false, true)) {
        if (tabella->GetId() != KivCartella::IdTabellaSysKey)
            QVERIFY(tabella->IsVisibile());
    }
    QCOMPARE(xmlOf(book.table(100)->GetVisteList()), before);
}

void DlgListaTabelleTest::tablesSetupFromTheDocumentWindow()
{
    // This test uses a window fixture instead of Book, so it installs the managers and the prompt
    // itself and has to take the prompt away again at the end.
    WindowFixture f;
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    ISetupTabellePrompt::Set(std::make_unique<DialogSetupTabellePrompt>());
    KivCartella* doc = f.add(DocumentBuilder()
                                 .systemKeys()
                                 .table(100, QStringLiteral("Accounts"))
                                 .table(20000, QStringLiteral("Orders")));
    for (const int id : { 100, 20000 })
        giveViews(doc->GetTabDati(id));
    doc->GetStoriaUndo().SetNrMaxUndo(10);
    KivDataWindow* window = f.manager->createNewKivWindow(doc);
    QVERIFY(window);
    QAction* command = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        // The text is compared complete, with the mnemonic mark and the dots, and disabled actions
        // with the same text are passed over.
        if (action->text() == QStringLiteral("&Tables setup...") && action->isEnabled())
            command = action;
    }
    QVERIFY(command);
    QString selected;
    answerModal([&selected](QWidget* modal) {
        auto* dialog = qobject_cast<DlgListaTabelle*>(modal);
        if (!dialog)
            return false;
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("tree"));
        selected = tree->currentIndex().data().toString();
        auto* model = qobject_cast<QStandardItemModel*>(tree->model());
        for (int r = 0; r < model->rowCount(); ++r) {
            // The row is searched by table id because this test sets no display order, so it does
            // not rely on a fixed row.
            if (model->item(r)->data(Qt::UserRole).toInt() == 20000)
                tree->setCurrentIndex(model->item(r)->index());
        }
        auto* header = dialog->findChild<QLineEdit*>(QStringLiteral("headerEdit"));
        header->setText(QStringLiteral("Purchase orders"));
        QMetaObject::invokeMethod(header, "editingFinished");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    // Runs the setup through the window's command. The header found afterwards shows that the
    // accepted map reached the document along this way too.
    command->trigger();
    QVERIFY(!selected.isEmpty());
    QCOMPARE(doc->GetTabDati(20000)->GetHeader(), QStringLiteral("Purchase orders"));
    QCOMPARE(doc->GetStoriaUndo().GetStringUndo(), QStringLiteral("Edit view"));
    ISetupTabellePrompt::Set(nullptr);
}

void DlgListaTabelleTest::randomSetupsKeepTheRules()
{
    // The seeds are fixed, so a failing run can be repeated: the failure text names the seed and
    // the steps taken.
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QRandomGenerator random(seed);
        Book book;
        struct Before
        {
            QString views;
            QString header;
            QString name;
        };
        // The state of the tables before the setup, by id. It is the reference for a cancelled
        // run, for tables without an entry and for the undo.
        std::map<int, Before> before;
        for (KDTabDati* t : book.doc->GetTabDatiList(false, true))
            before[t->GetId()] = { xmlOf(t->GetVisteList()), t->GetHeader(), t->GetName() };
        // Seeds 4, 8 and 12 cancel; the other nine accept.
        const bool cancel = seed % 4 == 0;
        // Declared out here because the dialog's own map is out of reach once SetupTabelle
        // returns.
        ISetupTabellePrompt::MapTabelle working;
        QStringList trace;
        answerModal([&random, &working, &trace, cancel](QWidget* modal) {
            auto* dialog = qobject_cast<DlgListaTabelle*>(modal);
            if (!dialog)
                return false;
            auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("tree"));
            auto* model = qobject_cast<QStandardItemModel*>(tree->model());
            // Picks a table at random, then its own row in about one case of three and otherwise
            // one of its views.
            const auto pick = [&]() -> QStandardItem* {
                QStandardItem* t = model->item(random.bounded(model->rowCount()));
                if (random.bounded(3) == 0 || !t->hasChildren())
                    return t;
                return t->child(random.bounded(t->rowCount()));
            };
            // Chosen to hit the rules: names that exist already, one of them in another case, a
            // pair that differs by case alone, one with a blank and an empty one.
            const QStringList names { "Base", "print", "Totals", "TOTALS", "x y", "Other", "" };
            for (int step = 0; step < 30; ++step) {
                QStandardItem* item = pick();
                tree->setCurrentIndex(item->index());
                const int action = random.bounded(9);
                // Noted before the action runs, since deleting a view may remove the item. The
                // form is action:table/view, so "2:100/-1" means that the check mark of the
                // Accounts row was switched.
                trace << QStringLiteral("%1:%2/%3")
                             .arg(action)
                             .arg(item->data(Qt::UserRole).toInt())
                             .arg(item->data(Qt::UserRole + 1).toInt());
                // Drawn on each step, whether or not the action uses it. Moving this draw would
                // change the sequence a seed produces.
                const QString name = names.at(random.bounded(names.size()));
                switch (action) {
                case 0: {
                    // The edit may be disabled for the item chosen, but setText and the invoked
                    // signal work all the same, so locked names are tried as well.
                    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
                    edit->setText(name);
                    QMetaObject::invokeMethod(edit, "editingFinished");
                    break;
                }
                case 1: {
                    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("xmlNameEdit"));
                    edit->setText(name);
                    QMetaObject::invokeMethod(edit, "editingFinished");
                    break;
                }
                case 2:
                    item->setCheckState(
                        item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                    break;
                case 3:
                    // An answer within an answer: this one is for the new view dialog, opened
                    // while the setup dialog is still being handled. The added "x" gives an XML
                    // name that is not empty even when the name is.
                    answerModal([name](QWidget* inner) {
                        auto* d = qobject_cast<DlgNuovaVista*>(inner);
                        if (!d)
                            return false;
                        d->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(name);
                        d->findChild<QLineEdit*>(QStringLiteral("xmlNameEdit"))
                            ->setText(name + QStringLiteral("x"));
                        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                        // A refused name leaves it open: cancel then.
                        if (d->isVisible())
                            d->reject();
                        return true;
                    });
                    dialog->findChild<QPushButton*>(QStringLiteral("addView"))->click();
                    break;
                case 4:
                    dialog->findChild<QPushButton*>(QStringLiteral("deleteView"))->click();
                    break;
                case 5:
                    dialog->findChild<QPushButton*>(QStringLiteral("setDefault"))->click();
                    break;
                case 6:
                    // The button is hidden while a table is selected. Without this test an answer
                    // would be registered for a dialog that does not open, and it would still be
                    // waiting when the next one does.
                    if (dialog->findChild<QPushButton*>(QStringLiteral("columnsSetup"))
                            ->isVisible()) {
                        const int what = random.bounded(3);
                        answerModal([what](QWidget* inner) {
                            auto* d = qobject_cast<DlgListaCampi*>(inner);
                            if (!d)
                                return false;
                            const char* buttons[] = { "moveDown", "deleteColumn", "moveUp" };
                            d->findChild<QPushButton*>(QLatin1String(buttons[what]))->click();
                            auto* header = d->findChild<QLineEdit*>(QStringLiteral("header"));
                            // Typed without selecting the text first and without leaving the
                            // field, so accept() finds a pending header edit.
                            QTest::keyClicks(header, QStringLiteral("!"));
                            d->accept();
                            return true;
                        });
                        dialog->findChild<QPushButton*>(QStringLiteral("columnsSetup"))->click();
                    }
                    break;
                case 7:
                    if (dialog->findChild<QPushButton*>(QStringLiteral("pageSetup"))->isVisible()) {
                        answerModal([](QWidget* inner) {
                            auto* d = qobject_cast<DlgDefTabStampa*>(inner);
                            if (!d)
                                return false;
                            d->findChild<QCheckBox*>(QStringLiteral("grid"))->click();
                            d->accept();
                            return true;
                        });
                        dialog->findChild<QPushButton*>(QStringLiteral("pageSetup"))->click();
                    }
                    break;
                // Action 8, the one value of bounded(9) without a case of its own. The header edit
                // is hidden for a view, but the signal is sent all the same.
                default: {
                    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("headerEdit"));
                    edit->setText(name);
                    QMetaObject::invokeMethod(edit, "editingFinished");
                    break;
                }
                }
            }
            if (cancel) {
                dialog->reject();
            } else {
                dialog->accept();
                // Should Ok be refused, the dialog is closed here so that the run ends. The
                // comparison of accepted with !cancel below then fails and prints the steps.
                if (dialog->isVisible())
                    dialog->reject();
            }
            working = dialog->GetMapTabelleModificate();
            return true;
        });
        const bool accepted = book.doc->SetupTabelle(100, 1, nullptr);
        const QString where = QStringLiteral("seed %1: %2").arg(seed).arg(trace.join(' '));
        QVERIFY2(accepted == !cancel, qPrintable(where));
        int visibleTables = 0;
        for (KDTabDati* t : book.doc->GetTabDatiList(false, true)) {
            const int id = t->GetId();
            if (id == KivCartella::IdTabellaSysKey)
                continue;
            // Table 900 is visible but not listed in the dialog, so it must not count towards the
            // rule that one table stays visible.
            visibleTables += t->IsVisibile() && id != 900 ? 1 : 0;
            const ColonneVisteContainer& viste = t->GetVisteList();
            // A table without an entry was not changed, and after a cancel none may be, so its
            // views must still give the XML taken before the run.
            if (cancel || !working.count(id)) {
                QVERIFY2(xmlOf(viste) == before[id].views, qPrintable(where));
                continue;
            }
            // Equal to the working copy, and within the rules.
            QVERIFY2(xmlOf(viste) == xmlOf(working.at(id).viste), qPrintable(where));
            QVERIFY2(viste.CountViste() >= 1, qPrintable(where));
            QVERIFY2(viste.CountVisteVisibili() >= 1, qPrintable(where));
            // Names are checked; XML names follow them or are checked as
            // typed, so they may meet once stored as field names.
            QSet<QString> names;
            for (int i = 0; i < viste.CountViste(); ++i) {
                // Names go into the set in lower case, so "Totals" and "TOTALS" would count once
                // and leave the set smaller than the number of views.
                names.insert(viste.GetVistaAt(i).GetNomeVista().toLower());
                QVERIFY2(!viste.GetVistaAt(i).GetNomeVistaXML().isEmpty(), qPrintable(where));
            }
            QVERIFY2(names.size() == viste.CountViste(), qPrintable(where));
            const StruTabella& entry = working.at(id);
            // An empty header or an unset visibility in the entry means that the setup did not
            // change it, so there is nothing to compare.
            if (!entry.intestazione.isEmpty())
                QVERIFY2(t->GetHeader() == entry.intestazione, qPrintable(where));
            if (entry.visibile.has_value())
                QVERIFY2(t->IsVisibile() == *entry.visibile, qPrintable(where));
        }
        QVERIFY2(visibleTables >= 1, qPrintable(where));
        // An accepted setup without entries changed nothing, so an undo is expected just when the
        // map has some. One call must then bring back the views of all the tables, however many
        // were edited.
        if (accepted && !working.empty()) {
            QVERIFY(book.doc->GetStoriaUndo().UndoOperazione());
            for (KDTabDati* t : book.doc->GetTabDatiList(false, true)) {
                QVERIFY2(xmlOf(t->GetVisteList()) == before[t->GetId()].views, qPrintable(where));
                // A new name stays after undo, and an empty header shows it.
                if (t->GetName() == before[t->GetId()].name)
                    QVERIFY2(t->GetHeader() == before[t->GetId()].header, qPrintable(where));
            }
        }
    }
}

// Registers the class with the test registry. The .moc file is included below it because a class
// with Q_OBJECT declared in a source file needs its generated code compiled here, after the class.
KIVARA_REGISTER_TEST(DlgListaTabelleTest)
#include "tst_dlglistatabelle.moc"
