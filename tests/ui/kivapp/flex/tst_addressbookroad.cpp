// A person makes an address book from File > New, types three contacts in
// its window as at the keyboard, saves it, opens it again, prints the
// labels of two of them, archives one and takes the archiving back, and
// copies the e-mail list; all through the main window, its menus and
// dialogs.
#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/isetuptabelleprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "system/cstart.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/newfiledialog.h"
#include "tests/support/xvfbtest.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/kivapp/flex/dlgcopiaemail.h"
#include "ui/kivapp/flex/etichettecreator.h"
#include "ui/kivapp/flex/fcontactsbasewindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Compares the start of the text, so an ending such as dots or a name after the word does not
// matter. The shortcut mark is part of the text and must be given: "&Save", not "Save".
QAction* actionStartingWith(const QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().startsWith(text))
            return action;
    }
    return nullptr;
}

// A first start: nothing in the settings folder, the program's prompts.
struct FirstStart
{
    // The old value is read in the initializer list, before the body changes the variable.
    FirstStart()
        : oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        // Must come before the managers start, so that they look for their settings in the empty
        // temporary folder and not in those of the person running the test.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        ToolMgr::Start();
        ProgramSetup::registerPrompts();
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Clear(0);
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    ~FirstStart()
    {
        // Undoes the constructor in reverse: the prompts go first, while the managers are still
        // there, and the environment is put back last.
        IUserPrompt::Set(nullptr);
        INuovaCartellaDlg::Set(nullptr);
        ISetupTabellePrompt::Set(nullptr);
        ToolMgr::Stop();
        // A null value means that the variable was not set before, so it is removed again instead
        // of being left behind empty.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    // A copy would stop the managers and restore the environment a second time.
    FirstStart(const FirstStart&) = delete;
    FirstStart& operator=(const FirstStart&) = delete;

    // Members are destroyed in reverse order, so the folder is deleted last, after the
    // destructor's body and the other two members are done.
    const QTemporaryDir home;
    const QByteArray oldConfig;
    const CStart start;
};

// Types one cell as a person does: the first key opens the editor, the rest
// goes into it, Return commits.
void typeCell(KivDataWindow* window, int row, const QString& column, const QString& text)
{
    // The text must not be empty, as its first character is what opens the editor. A failing check
    // here returns from this helper alone, so the caller has to ask whether the test has failed.
    TabDatiView* view = window->ShowKivDataUnit(100);
    QVERIFY(view);
    KDTabDati* table = view->GetTabDati();
    KivTableView* grid = view->GetTableView();
    KivTableModel* model = view->GetKivTableModel();
    const int ncd = table->GetColonnaNcdByXmlName(column);
    QVERIFY2(ncd > 0, qPrintable(column));
    // Translates the table's column into the view's; the index is invalid when the column exists
    // in the table but is not shown in this view.
    const QModelIndex cell = model->indexNcd(row, ncd);
    QVERIFY2(cell.isValid(), qPrintable(column + QStringLiteral(" is not in the view")));
    grid->setCurrentIndex(model->index(row, cell.column()));
    QTest::keyClick(grid, text.at(0).toLatin1());
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY2(editor, qPrintable(column));
    // The whole text is typed over the selection, so the opening key is not doubled: "O" opens the
    // editor, then "Ottavio" replaces what is there and does not become "OOttavio".
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void selectRows(TabDatiView* view, int first, int last)
{
    QAbstractItemModel* model = view->GetTableView()->model();
    // The current cell is moved first without touching the selection; the block from the first to
    // the last row, both included and across all columns, then replaces what was selected.
    view->GetTableView()->selectionModel()->setCurrentIndex(
        model->index(first, 0), QItemSelectionModel::NoUpdate);
    view->GetTableView()->selectionModel()->select(
        QItemSelection(model->index(first, 0), model->index(last, model->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

} // namespace

class AddressBookRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void newAddressBookTypedSavedReopenedAndPrinted();
};

void AddressBookRoadTest::newAddressBookTypedSavedReopenedAndPrinted()
{
    // Declared first and therefore destroyed last: the main window and the folder go while the
    // managers are still running.
    const FirstStart start;
    QVERIFY(start.home.isValid());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("friends.ac2"));
    kiv80 window;
    window.createUi();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    KDWindowMangager* windows = window.windowManager();

    // File > New: the blank address book; what follows is accepted as proposed.
    // The new-file dialog, the document's settings and its properties.
    answerModalRepeatedly(3, [](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return false;
        // The new-file dialog is the one that needs a choice: the address book design whose file
        // name is empty, which is the blank one. If it cannot be chosen, the dialog is not
        // accepted.
        if (dialog->objectName() == QLatin1String("DlgKivCartellaCreaNuova")
            && !chooseNewFile(dialog, CartellaAppDes(400, 120, 100),
                [](const QString& file) { return file.isEmpty(); }))
            return false;
        dialog->accept();
        return true;
    });
    // Triggered after the answers are armed, because the dialogs open from within this call.
    actionStartingWith(window, QStringLiteral("&New"))->trigger();
    QTRY_COMPARE(windows->listKivWindows().size(), 1);
    auto* bookWindow = qobject_cast<FContactsBaseWindow*>(windows->currentKivWindow());
    QVERIFY(bookWindow);
    // Its Utilities menu is in the menu bar while it is the current window.
    QVERIFY(window.menuBar()->actions().contains(bookWindow->menuUtilities->menuAction()));

    // The third contact has no e-mail address on purpose: the copied list at the end must then
    // hold two addresses for three contacts.
    const QList<QStringList> typed {
        { "Ottavio", "Serlani", "Via Salvetti", "6930", "Corvalle", "ottavio@mail.ch" },
        { "Livia", "Montardi", "Piazza Nuova 2", "6520", "Valdora", "livia@mail.ch" },
        { "Elio", "Castri", "Viale Fontile", "6947", "Pedrina", "" },
    };
    // In the same order as the values above, since both lists are read with the same index.
    const QStringList columns { "FirstName", "FamilyName", "Street", "PostalCode", "Locality",
        "EmailHome" };
    for (int r = 0; r < typed.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            // An empty value has no first key to open the editor with.
            if (typed[r][c].isEmpty())
                continue;
            typeCell(bookWindow, r, columns[c], typed[r][c]);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Saved under a chosen name, closed and opened again.
    answerModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        dialog->selectFile(path);
        // QFileDialog keeps accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
    actionStartingWith(window, QStringLiteral("&Save"))->trigger();
    QTRY_VERIFY(QFile::exists(path));
    actionStartingWith(window, QStringLiteral("&Close"))->trigger();
    QTRY_VERIFY(windows->listKivWindows().isEmpty());
    // deleteLater() merely posts the deletion. Sending it now removes closed windows before the
    // menus are searched; bookWindow must not be used again until it is reassigned below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMenu* recentMenu = nullptr;
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (menu->title() == QStringLiteral("Recent files"))
            recentMenu = menu;
    }
    QVERIFY(recentMenu);
    // The list is read after the opening signal, as for a person who opens the menu; the entry's
    // text is the full path of the saved file.
    emit recentMenu->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* action : recentMenu->actions()) {
        if (action->text() == path)
            entry = action;
    }
    QVERIFY(entry);
    entry->trigger();
    QTRY_COMPARE(windows->listKivWindows().size(), 1);
    bookWindow = qobject_cast<FContactsBaseWindow*>(windows->currentKivWindow());
    QVERIFY(bookWindow);
    KivCartella* book = bookWindow->GetKivCartella();
    KDTabDati* contacts = book->GetTabDati(100);
    QVERIFY(contacts->GetNrRighe() >= 3);

    // The default address label of the first two contacts, in reading order.
    TabDatiView* view = bookWindow->ShowKivDataUnit(contacts, 0, 3101);
    // Rows count from 0, so this takes Ottavio and Livia and leaves out Elio, whose name must be
    // absent from the printed text.
    selectRows(view, 0, 1);
    std::unique_ptr<IParametriEditor> editor(
        bookWindow->PreferitiGetEditor("RubricaStampaEtichette"));
    auto* creator = qobject_cast<EtichetteCreator*>(editor.get());
    QVERIFY(creator);
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    // A4 in points: 210 mm / 25.4 * 72 = 595.276 and 297 mm / 25.4 * 72 = 841.89.
    const QSizeF page(595.276, 841.89);
    QVERIFY(creator->CreaDocumento(&document, &sheet, page, QtMarginsF()));
    // The document's text joins the paragraphs without separators, hence "SerlaniVia" in the
    // expected string.
    QCOMPARE(document.GetText(),
        QStringLiteral("Ottavio SerlaniVia Salvetti6930 CorvalleLivia MontardiPiazza Nuova 2"
                       "6520 Valdora"));
    Report::ReportExporterTool tool(document, sheet, page, nullptr);
    const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
    QVERIFY(tool.ExportPdf(pdf));
    // Line breaks and runs of spaces become single spaces, so the comparison does not depend on
    // how the text was broken up in the PDF.
    const QString text = PdfTest::pdfText(pdf).simplified();
    // indexOf gives -1 for a missing text, which would pass the "less than" checks; with the name
    // known to be present, the street and the town after it must be present too.
    QVERIFY2(text.indexOf("Ottavio Serlani") >= 0, qPrintable(text));
    QVERIFY(text.indexOf("Ottavio Serlani") < text.indexOf("Via Salvetti"));
    QVERIFY(text.indexOf("Via Salvetti") < text.indexOf("6930 Corvalle"));
    QVERIFY(text.indexOf("Livia Montardi") < text.indexOf("6520 Valdora"));
    QVERIFY(!text.contains("Castri"));

    // Archived from the Utilities menu: the contact leaves, Undo restores it.
    const int before = contacts->GetNrRighe();
    // Row 2 is Elio, the third contact. The value is written straight into the table, without the
    // keyboard, and marks the one row that the archiving is to take away.
    contacts->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(2, 200, QStringLiteral("20260101"));
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgInputBoxLista*>(modal);
        if (!dialog)
            return false;
        // The first choice in the list, taken in the column that the list view displays.
        dialog->listView()->setCurrentIndex(
            dialog->listView()->model()->index(0, dialog->listView()->modelColumn()));
        dialog->accept();
        return true;
    });
    bookWindow->actionArchiviaDatiTabella->trigger();
    QCOMPARE(contacts->GetNrRighe(), before - 1);
    actionStartingWith(window, QStringLiteral("&Undo"))->trigger();
    QCOMPARE(contacts->GetNrRighe(), before);

    // The e-mail list of every contact, one per line.
    view = bookWindow->ShowKivDataUnit(contacts, 0, 3101);
    // Drops any selection left in the view, so that the list is made from all contacts and not
    // from some selected rows.
    view->GetTableView()->clearSelection();
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgCopiaEmail*>(modal);
        if (!dialog)
            return false;
        // Looked up by its label, so the order of the delimiters in the box does not matter.
        dialog->delimiterComboBox->setCurrentIndex(
            dialog->delimiterComboBox->findText(QStringLiteral("Carriage return")));
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    bookWindow->actionCopiaEmail->trigger();
    // Elio leaves no blank line behind, and no delimiter follows the last address.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ottavio@mail.ch\nlivia@mail.ch"));
    // Clears the changed state left by the edits since saving, so that closing at the end of the
    // test has no reason to ask about it.
    book->SetModified(false);
}

// Registered with the macro for tests on a virtual display, as this one shows real windows and
// sends them keys.
KIVARA_REGISTER_XVFB_TEST(AddressBookRoadTest)
#include "tst_addressbookroad.moc"
