/*
 * Exercises the address book window from its menus to saved, reopened and printed data. Cells are
 * entered through the view's model, as an edit in the grid would be, or written in bulk to the
 * table followed by a reset notice to the views. Commands that open a modal dialog need their
 * answer queued first with answerList or answerCopy, since the command does not return until the
 * dialog closes. Table 100 holds the contacts, and table 1002 shows the archived ones.
 */
#include "base/document/ipreferiti.h"
#include "base/models/kivtablemodel.h"
#include "base/services/imessageprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/icontactssync.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/documentfile.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/dlgcopiaemail.h"
#include "ui/kivapp/flex/etichettecreator.h"
#include "ui/kivapp/flex/fcontactsbasewindow.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace fcontactswindowtest {

// Counts the alerts the message manager shows.
class CountingPrompt : public IMessagePrompt
{
public:
    // Shows nothing on screen, so a message cannot stop the test.
    bool ShowMessage(const TipoMessaggio&) override
    {
        ++shown;
        return false;
    }
    int shown = 0;
};

} // namespace fcontactswindowtest

namespace {

// Passes ownership on and returns a plain pointer for the test to use, or null when there is no
// book.
KivCartella* addBook(WindowFixture& f, std::unique_ptr<KivCartella> book)
{
    if (!book)
        return nullptr;
    book->GetStoriaUndo().SetNrMaxUndo(30);
    KivCartella* cartella = book.release();
    f.mgr->AddKivCartella(cartella);
    cartella->ReferenceAdd();
    return cartella;
}

// Enters text in one cell through the view's model rather than the table. False means that no view
// was shown, that the view has no such column, or that the model refused the text.
bool typeCell(KivDataWindow* window, KDTabDati* table, int row, int ncd, const QString& text)
{
    TabDatiView* view = window->ShowKivDataUnit(table, row, ncd);
    if (!view)
        return false;
    KivTableModel* model = view->GetKivTableModel();
    // Appends until the row exists: with one row present, row 3 needs three more. The views must
    // be told before an index is asked for, or the model would not know the new rows.
    if (table->GetNrRighe() <= row) {
        while (table->GetNrRighe() <= row)
            table->RigaAppend();
        table->NotifyViewResetTable();
    }
    // Translates a column id into a position in this view. The index is invalid for a column the
    // view does not have, and nothing is written then.
    const QModelIndex index = model->indexNcd(row, ncd);
    return index.isValid() && model->setData(index, text, Qt::EditRole);
}

// The archived date is a hidden column of the contacts' views.
void archive(KDTabDati* contacts, int row)
{
    // Written straight to the base list, as typeCell cannot reach a hidden column. This only marks
    // the row; it moves when the archive command runs.
    contacts->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(row, 200, QStringLiteral("20260101"));
}

// Selects the rows from first to last, both included, across all columns of the view.
void selectRows(TabDatiView* view, int first, int last)
{
    QAbstractItemModel* model = view->GetTableView()->model();
    // The current cell is moved with NoUpdate, so that step leaves the selection alone; the select
    // call below then replaces whatever was selected.
    view->GetTableView()->selectionModel()->setCurrentIndex(
        model->index(first, 0), QItemSelectionModel::NoUpdate);
    view->GetTableView()->selectionModel()->select(
        QItemSelection(model->index(first, 0), model->index(last, model->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

// Submenus appear as their title in brackets, other actions as their text.
QStringList entries(QMenu* menu)
{
    QStringList out;
    for (QAction* action : menu->actions())
        out.append(
            action->menu() ? QStringLiteral("[%1]").arg(action->menu()->title()) : action->text());
    return out;
}

// Answers the list dialog by choosing the row whose text is `text`, or
// cancels when `text` is null; the texts offered go to `offered`.
void answerList(const QString& text, QStringList* offered = nullptr)
{
    // The lambda runs after answerList has returned, so it holds its own copy of text. Only the
    // pointer offered is copied, and the caller's list must live until the dialog has been
    // answered.
    answerModal([text, offered](QWidget* modal) {
        auto* dialog = qobject_cast<DlgInputBoxLista*>(modal);
        if (!dialog)
            return false;
        QAbstractItemModel* model = dialog->listView()->model();
        // The loop goes on after a match, so offered receives the complete list.
        for (int i = 0; model && i < model->rowCount(); ++i) {
            const QModelIndex index = model->index(i, dialog->listView()->modelColumn());
            if (offered)
                offered->append(index.data().toString());
            if (index.data().toString() == text)
                dialog->listView()->setCurrentIndex(index);
        }
        // Tests for null, not for empty: QString() cancels, while an empty but non-null string
        // would accept. With no matching row the dialog is accepted on whatever row is current.
        if (text.isNull())
            dialog->reject();
        else
            dialog->accept();
        return true;
    });
}

// Answers the e-mail dialog with the delimiter shown as `choice`; what the
// dialog showed goes to the last three.
void answerCopy(const QString& choice, QString* shown = nullptr, bool* selectedEnabled = nullptr,
    bool* selectedChecked = nullptr)
{
    // Everything is captured by value, so the three pointers must stay valid until the command has
    // run. Null pointers are skipped.
    answerModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<DlgCopiaEmail*>(modal);
        if (!dialog)
            return false;
        // The state is read before the choice is made, so the caller learns what the dialog opened
        // with.
        if (shown)
            *shown = dialog->delimiterComboBox->currentText();
        if (selectedEnabled)
            *selectedEnabled = dialog->copyselectedRadioButton->isEnabled();
        if (selectedChecked)
            *selectedChecked = dialog->copyselectedRadioButton->isChecked();
        // findText gives -1 for a text that is not offered, which would leave the box without a
        // current entry.
        dialog->delimiterComboBox->setCurrentIndex(dialog->delimiterComboBox->findText(choice));
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        return true;
    });
}

} // namespace

// Each test makes its own fixture and book; the clipboard is the state they have in common, and a
// test that reads it first runs the copy command itself.
class FContactsBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void menusHoldUtilitiesArchiveSynchronisationAndLabels();
    void recheckReportsDuplicatesAndAnnouncesOnce();
    void copyEmailListFollowsTheDelimiterAndSelection();
    void archivedContactLeavesAndUndoRestoresIt();
    void labelsComeFromTheSelectionThroughTheFavourites();
    void plainFlexWindowHasNoLabels();
    void addressBookTypedSavedReopenedAndPrinted();
};

void FContactsBaseWindowTest::menusHoldUtilitiesArchiveSynchronisationAndLabels()
{
    WindowFixture f;
    KivCartella* book = addBook(f, newAddressBook());
    QVERIFY(book);
    auto* window = qobject_cast<FContactsBaseWindow*>(f.manager->createNewKivWindow(book));
    QVERIFY(window);
    QVERIFY(window->GetFContacts());
    QCOMPARE(window->GetApplicationMenus(), QList<QMenu*>({ window->menuUtilities }));
    QCOMPARE(window->menuUtilities->title(), QStringLiteral("Utilities&1"));
    QCOMPARE(entries(window->menuUtilities),
        QStringList({ "&Recheck all...", "[&Archive data]", "[S&ynchronize with Google...]",
            "Copy email list..." }));
    QCOMPARE(entries(window->menuArchivio),
        QStringList({ "&Archive table data...", "&Show archived data..." }));
    QCOMPARE(entries(window->menuGoogle), QStringList({ "Download", "Send" }));
    QVERIFY(!window->actionSortContatti);
    QCOMPARE(window->actionRicalcolaTutto->shortcut(), QKeySequence(QStringLiteral("Ctrl+9")));
    QCOMPARE(window->GetAddonsMenuItems().size(), 1);
    QVERIFY(qobject_cast<MenuAddonsEtichette*>(window->GetAddonsMenuItems().first()));
    // The window opens on the contacts; help falls back to its topic.
    QCOMPARE(window->HelpTopic(), QStringLiteral("flex::Contacts"));
    // The topic follows the table on show: table 108 turns it from Contacts to Diary.
    window->ShowKivDataUnit(book->GetTabDati(108), -1, 0);
    QCOMPARE(window->HelpTopic(), QStringLiteral("flex::Diary"));
    QVERIFY(window->OpenHelp());

    // Without a contacts service the commands say so and change nothing.
    MsgMgr messages;
    // Declared after messages and so destroyed before it, while the message manager it was given
    // still exists.
    ScopedManagers managers;
    managers.set(&messages);
    // The factory is shared by the whole process. It is put back right after the trigger and
    // before the checks, because a failing QCOMPARE leaves the function at once and would keep it
    // null for later tests.
    const IContactsSync::Factory previous = IContactsSync::GetFactory();
    IContactsSync::SetFactory(nullptr);
    window->actionGoogleDownload->trigger();
    IContactsSync::SetFactory(previous);
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    QVERIFY(!book->IsModified());
}

void FContactsBaseWindowTest::recheckReportsDuplicatesAndAnnouncesOnce()
{
    WindowFixture f;
    MsgMgr messages;
    auto prompt = std::make_unique<fcontactswindowtest::CountingPrompt>();
    // The message manager takes over the prompt, so a plain pointer is kept to read the counter.
    // It is valid as long as messages lives.
    fcontactswindowtest::CountingPrompt* alerts = prompt.get();
    messages.SetMessagePrompt(std::move(prompt));
    ScopedManagers managers;
    managers.set(&messages);
    KivCartella* book = addBook(f, newAddressBook());
    auto* window = qobject_cast<FContactsBaseWindow*>(f.manager->createNewKivWindow(book));
    QVERIFY(window);
    KDTabDati* contacts = book->GetTabDati(100);
    // Rows 0 to 2 become Ada Rossi and row 3 Ada Bianchi, so three rows share a full name and one
    // shares only the first name.
    for (int row : { 0, 1, 2, 3 }) {
        QVERIFY(typeCell(window, contacts, row, 3101, QStringLiteral("Ada")));
        QVERIFY(typeCell(window, contacts, row, 3103, row < 3 ? "Rossi" : "Bianchi"));
    }
    // The spies start, and the alert counter is reset, after the typing, so only the recheck is
    // counted.
    QSignalSpy changed(window, &KivDataWindow::currentChanged);
    QSignalSpy forPanel(&messages, &MsgMgr::MessagesForPanel);
    alerts->shown = 0;
    window->actionRicalcolaTutto->trigger();
    QCOMPARE(changed.count(), 1);
    // Rows 0 and 1 make one pair, rows 0 and 2 another. Four messages for two pairs means two
    // messages a pair; row 3 adds none.
    int duplicates = 0;
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        duplicates += m.testo == QLatin1String("Possible duplicate") ? 1 : 0;
    // Three equal names: the first row with each later one.
    QCOMPARE(duplicates, 4);
    // Listed for the panel, announced once, not one alert each.
    QCOMPARE(alerts->shown, 0);
    QCOMPARE(forPanel.count(), 1);

    // A recheck that finds nothing announces nothing; an alert after it
    // shows as before.
    QVERIFY(typeCell(window, contacts, 1, 3103, QStringLiteral("Verdi")));
    // The names are now Rossi, Verdi, Neri and Bianchi, so no two rows match.
    QVERIFY(typeCell(window, contacts, 2, 3103, QStringLiteral("Neri")));
    forPanel.clear();
    window->actionRicalcolaTutto->trigger();
    QCOMPARE(forPanel.count(), 0);
    QCOMPARE(alerts->shown, 0);
    // Added outside a recheck, so the message raises its alert at once: the silence lasted only
    // for the recheck.
    messages.Aggiungi(QStringLiteral("after the recheck"), book);
    QCOMPARE(alerts->shown, 1);
}

void FContactsBaseWindowTest::copyEmailListFollowsTheDelimiterAndSelection()
{
    WindowFixture f;
    KivCartella* book = addBook(f, newAddressBook());
    auto* window = qobject_cast<FContactsBaseWindow*>(f.manager->createNewKivWindow(book));
    QVERIFY(window);
    KDTabDati* contacts = book->GetTabDati(100);
    // The rows cover the cases: one address repeated across two columns and mixed with other text,
    // a contact with no address, and two contacts sharing one.
    setRows(contacts,
        { { { 3101, "Ada" }, { 3187, "ada@home.ch" }, { 3188, "work: ada@firm.ch; ada@home.ch" } },
            { { 3101, "Bea" } }, { { 3101, "Cleo" }, { 3189, "cleo@x.org" } },
            { { 3101, "Cleo" }, { 3187, "cleo@x.org" } } });
    // setRows fills the table without going through the view, so the view has to be told.
    contacts->NotifyViewResetTable();
    TabDatiView* view = window->ShowKivDataUnit(contacts, 0, 3101);
    QVERIFY(view);
    // With no row selected, the dialog must not offer the choice of selected rows.
    view->GetTableView()->clearSelection();

    QString shown;
    bool selectedEnabled = true;
    answerCopy(QStringLiteral("Carriage return"), &shown, &selectedEnabled);
    window->CopyEmail();
    // Nothing has been stored in this new book yet, so the dialog opens on its default.
    QCOMPARE(shown, QStringLiteral("Semicolon"));
    QVERIFY(!selectedEnabled);
    // A row names an address once; another row with the same address gives it again.
    QCOMPARE(QApplication::clipboard()->text(),
        QStringLiteral("ada@home.ch\nada@firm.ch\ncleo@x.org\ncleo@x.org"));
    QString stored;
    book->SysKey_GetValue(stored, "RUBR", "LISTAEMAILS", "Separatore");
    // The delimiter itself is stored, not the name shown for it in the box.
    QCOMPARE(stored, QStringLiteral("\n"));

    // The next use starts on the stored delimiter; only the selected rows.
    selectRows(view, 1, 2);
    bool selectedChecked = false;
    answerCopy(QStringLiteral("Comma"), &shown, &selectedEnabled, &selectedChecked);
    window->CopyEmail();
    QCOMPARE(shown, QStringLiteral("Carriage return"));
    QVERIFY(selectedChecked);
    // Of the two selected rows, Bea has no address, so the result is a single address with no
    // delimiter.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cleo@x.org"));

    // A stored delimiter that is no choice shows "Semicolon".
    book->SysKey_SetValue(QStringLiteral("#"), "RUBR", "LISTAEMAILS", "Separatore");
    answerCopy(QStringLiteral("Semicolon"), &shown);
    window->CopyEmail();
    QCOMPARE(shown, QStringLiteral("Semicolon"));
}

void FContactsBaseWindowTest::archivedContactLeavesAndUndoRestoresIt()
{
    WindowFixture f;
    KivCartella* book = addBook(f, newAddressBook());
    auto* window = qobject_cast<FContactsBaseWindow*>(f.manager->createNewKivWindow(book));
    QVERIFY(window);
    KDTabDati* contacts = book->GetTabDati(100);
    // Nothing to archive: the dialog still shows, empty.
    QStringList offered;
    // A null text cancels the dialog, so the command returns false.
    answerList(QString(), &offered);
    QVERIFY(!window->Archivia_DatiTabella());
    QVERIFY(offered.isEmpty());

    QVERIFY(typeCell(window, contacts, 0, 3101, QStringLiteral("Ada")));
    QVERIFY(typeCell(window, contacts, 1, 3101, QStringLiteral("Bea")));
    archive(contacts, 1);
    offered.clear();
    // The dialog lists tables by their header, so the header serves as the answer.
    answerList(contacts->GetHeader(), &offered);
    window->actionArchiviaDatiTabella->trigger();
    QCOMPARE(offered, QStringList({ contacts->GetHeader() }));
    QCOMPARE(contacts->GetNrRighe(), 1);
    // The row is moved, not deleted: Bea leaves the base list and is counted in the archive list.
    QCOMPARE(contacts->GetRigheMap(KDTabDati::ListaArchivio)->count(), 1);
    window->Undo();
    QCOMPARE(contacts->GetNrRighe(), 2);
    QString name;
    // Undo puts the contact back at its old position, row 1, with its cells.
    contacts->CampoDatiGet(1, 3101, name);
    QCOMPARE(name, QStringLiteral("Bea"));
    window->Redo();
    QCOMPARE(contacts->GetNrRighe(), 1);

    // The archive shows as table 1002, once, whatever table is asked.
    offered.clear();
    answerList(contacts->GetHeader(), &offered);
    QVERIFY(window->Archivia_VisualizzaTabella());
    QVERIFY(offered.contains(book->GetTabDati(108)->GetHeader()));
    KDTabDati* archive = book->GetTabDati(1002);
    QVERIFY(archive);
    QString archived;
    archive->CampoDatiGet(0, 3101, archived);
    QCOMPARE(archived, QStringLiteral("Bea"));
    // The second request names table 108 but must reuse the tab already open, so the count of tabs
    // stays the same and table 1002 still holds Bea alone.
    const int tabs = window->tabWidget()->count();
    answerList(book->GetTabDati(108)->GetHeader());
    QVERIFY(window->Archivia_VisualizzaTabella());
    QCOMPARE(window->tabWidget()->count(), tabs);
    QCOMPARE(book->GetTabDati(1002)->GetNrRighe(), 1);
}

void FContactsBaseWindowTest::labelsComeFromTheSelectionThroughTheFavourites()
{
    WindowFixture f;
    KivCartella* book = addBook(f, newAddressBook());
    auto* window = qobject_cast<FContactsBaseWindow*>(f.manager->createNewKivWindow(book));
    QVERIFY(window);
    KDTabDati* contacts = book->GetTabDati(100);
    setRows(contacts,
        { { { 3101, "Ada" }, { 3103, "Rossi" } }, { { 3101, "Bea" }, { 3103, "Neri" } },
            { { 3101, "Cleo" }, { 3103, "Verdi" } } });
    contacts->NotifyViewResetTable();
    TabDatiView* view = window->ShowKivDataUnit(contacts, 0, 3101);
    // The selection has to be made before the editor is requested, because the editor comes back
    // already set to the selected rows.
    selectRows(view, 1, 2);
    // The caller owns the editor. creator is only a typed view of the same object and must not be
    // deleted.
    std::unique_ptr<IParametriEditor> editor(window->PreferitiGetEditor("RubricaStampaEtichette"));
    auto* creator = qobject_cast<EtichetteCreator*>(editor.get());
    QVERIFY(creator);
    QVERIFY(creator->GetStruStampaEtichette().soloRigheSelezionate);
    // Rows count from 0, so this is Bea, the first selected row.
    QCOMPARE(creator->GetStruStampaEtichette().selezioneDaRiga, 1);
    // A favourite read in keeps the selection and the address template.
    IPreferiti favourites = window->GetFlex()->PreferitiGetParam("RubricaStampaEtichette");
    creator->SetParametri(favourites, QStringLiteral("none"));
    QVERIFY(creator->GetStruStampaEtichette().testoLabel.startsWith("<3100>"));
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    QVERIFY(creator->CreaDocumento(&document, &sheet, QSizeF(595.276, 841.89), QtMarginsF()));
    // GetText joins the labels with nothing between them. Ada is missing because row 0 was not
    // selected.
    QCOMPARE(document.GetText(), QStringLiteral("Bea NeriCleo Verdi"));
    QCOMPARE(creator->GetRiferimentiDoc().size(), 2);
    // The references follow the order of the labels, so the second one points to table row 2,
    // Cleo.
    QCOMPARE(creator->GetRiferimentiDoc().at(1).nrRiga, 2);
    QCOMPARE(creator->OrientamentoPagina(), 2);
}

void FContactsBaseWindowTest::plainFlexWindowHasNoLabels()
{
    WindowFixture f;
    // Builds a document with the plain Flex engine. Its table has the same id as the contacts
    // table, 100, yet that does not make the window a contacts window.
    DocumentBuilder builder;
    builder.systemKeys()
        .table(100, QStringLiteral("Items"))
        .engine([](KivCartella* c, const OpzioniCreaCartella& o) -> KivAction* {
            return new Flex(c, o);
        });
    KivCartella* book = f.add(builder);
    auto* window = qobject_cast<FlexBaseWindow*>(f.manager->createNewKivWindow(book));
    QVERIFY(window);
    QVERIFY(!qobject_cast<FContactsBaseWindow*>(window));
    QVERIFY(window->GetApplicationMenus().isEmpty());
    // The label favourites are unknown to the plain window, so both requests return false.
    QVERIFY(!window->PreferitiVisualizza("RubricaStampaEtichette", QString(), {}));
    QVERIFY(!window->PreferitiVisualizza("RubricaFormatiEtichette", QString(), {}));
}

void FContactsBaseWindowTest::addressBookTypedSavedReopenedAndPrinted()
{
    // Declared before everything that uses the path, so the folder and its files are removed last.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("friends.ac2"));
    {
        // The first window and its manager live in a block of their own. They are gone before the
        // file is read, so what is checked later can only come from the file.
        WindowFixture f;
        KivCartella* book = addBook(f, newAddressBook());
        auto* window = qobject_cast<FContactsBaseWindow*>(f.manager->createNewKivWindow(book));
        QVERIFY(window);
        KDTabDati* contacts = book->GetTabDati(100);
        const QList<QStringList> typed {
            { "Signor", "Ottavio", "Serlani", "Via Salvetti", "6930", "Corvalle",
                "ottavio@mail.ch" },
            { "Signora", "Livia", "Montardi", "Piazza Nuova 2", "6520", "Valdora",
                "livia@mail.ch" },
            { "", "Elio", "Castri", "Viale Fontile", "6947", "Pedrina", "" },
        };
        // Matches the typed fields by position: "6930" goes to 3246 and "Corvalle" to 3244, so the
        // ids are not in ascending order.
        const int columns[] = { 3100, 3101, 3103, 3243, 3246, 3244, 3187 };
        for (int r = 0; r < typed.size(); ++r) {
            for (int c = 0; c < 7; ++c) {
                // Empty fields are skipped. The third contact therefore starts at its second
                // field, and typeCell adds the row at that point.
                if (!typed[r][c].isEmpty())
                    QVERIFY(typeCell(window, contacts, r, columns[c], typed[r][c]));
            }
        }
        QVERIFY(writeDocumentFile(*book, path));
    }
    WindowFixture f;
    ImpostazioniBase settings;
    WaitTool waitTool;
    ScopedManagers managers;
    // The managers are in place before the document is read. Both objects are declared ahead of
    // managers and so outlive it.
    managers.set(&settings).set(&waitTool);
    KivCartella* book = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY(book);
    auto* window = qobject_cast<FContactsBaseWindow*>(f.manager->createNewKivWindow(book));
    QVERIFY(window);
    KDTabDati* contacts = book->GetTabDati(100);
    QCOMPARE(contacts->GetNrRighe(), 3);
    TabDatiView* view = window->ShowKivDataUnit(contacts, 0, 3101);
    // Leaves out row 2, so Castri must appear neither in the labels nor in the PDF.
    selectRows(view, 0, 1);
    std::unique_ptr<IParametriEditor> editor(window->PreferitiGetEditor("RubricaStampaEtichette"));
    auto* creator = qobject_cast<EtichetteCreator*>(editor.get());
    QVERIFY(creator);
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    const QSizeF page(595.276, 841.89);
    QVERIFY(creator->CreaDocumento(&document, &sheet, page, QtMarginsF()));
    QCOMPARE(document.GetText(),
        QStringLiteral("SignorOttavio SerlaniVia Salvetti6930 Corvalle"
                       "SignoraLivia MontardiPiazza Nuova 26520 Valdora"));
    Report::ReportExporterTool tool(document, sheet, page, nullptr);
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    QVERIFY(tool.ExportPdf(pdf));
    // simplified() turns line breaks and runs of spaces into single spaces, so a name can be
    // searched for as one string.
    const QString text = PdfTest::pdfText(pdf).simplified();
    QVERIFY2(text.indexOf("Ottavio Serlani") >= 0, qPrintable(text));
    QVERIFY(text.indexOf("Ottavio Serlani") < text.indexOf("6930 Corvalle"));
    QVERIFY(text.indexOf("Livia Montardi") < text.indexOf("6520 Valdora"));
    QVERIFY(!text.contains("Castri"));

    // The preview through the window's favourites dispatch.
    QVERIFY(window->PreferitiVisualizza("RubricaStampaEtichette", QString(), {}));

    // Archived, the contact leaves the table and undo brings it back.
    archive(contacts, 2);
    // Row 2 has just been marked; the answer picks the contacts table in the dialog.
    answerList(contacts->GetHeader());
    QVERIFY(window->Archivia_DatiTabella());
    QCOMPARE(contacts->GetNrRighe(), 2);
    window->Undo();
    QCOMPARE(contacts->GetNrRighe(), 3);

    // The view is requested again because the preview, the archiving and the undo came in between.
    // The selection is cleared so that every contact is copied, not just the two chosen for the
    // labels.
    view = window->ShowKivDataUnit(contacts, 0, 3101);
    view->GetTableView()->clearSelection();
    answerCopy(QStringLiteral("Comma"));
    window->actionCopiaEmail->trigger();
    // Three contacts but two addresses: the third was typed without one.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ottavio@mail.ch,livia@mail.ch"));
    if (DlgPrintPreview2* preview = DlgPrintPreview2::getPreview())
        preview->close();
    // Objects released with deleteLater() are deleted only when this event is delivered, and no
    // event loop runs here to do it. Sending it now deletes them before the book is released on
    // the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.mgr->RilasciaKivCartella(book, false);
}

KIVARA_REGISTER_TEST(FContactsBaseWindowTest)
#include "tst_fcontactsbasewindow.moc"
