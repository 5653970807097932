/*
 * Runs add-on scripts through FilterTools against a real document window and checks what reaches
 * the table, the disk, the message list and the user. Apart from the context test, a test writes a
 * small JavaScript file with its attributes into a temporary folder and hands the filter made from
 * it to Esegui or a narrower entry point. The dialogs a run opens are modal and would block it, so
 * the answering handler must be installed before the run; it notes what it saw in a shared object
 * that the test reads afterwards. Return value and effect are checked apart, because a cancelled
 * dialog also returns true.
 */
#include "base/commands/ccmdexecute.h"
#include "base/document/kivcartella.h"
#include "base/import/cmdexecute_param.h"
#include "base/import/defstrutdatiexport.h"
#include "base/services/appmsg.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "tests/support/addonfiles.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/itemsbook.h"
#include "tests/support/tabledump.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

using namespace addonfiles;

namespace {

// The first line names the column to fill, F10, and the two lines after it give one row each. The
// script's return value and the reference import file both use this text, so their results can be
// compared.
const QString rowsText = QStringLiteral("F10\nfirst row\nsecond row\n");

// A JavaScript add-on written into the folder.
std::unique_ptr<JsScriptFilter> addon(const QString& folder, const QString& name,
    const QList<QPair<QString, QString>>& attributes, const QString& body)
{
    // The name serves three times: as file name, as id and, after "Test ", as description. An
    // add-on called plain.js is therefore described as "Test plain.js", which the export test
    // relies on when it checks the proposed file name.
    const QString path = QDir(folder).filePath(name);
    QList<QPair<QString, QString>> all { { QStringLiteral("id"), name },
        { QStringLiteral("description"), QStringLiteral("Test ") + name } };
    all += attributes;
    // Null tells the caller that the script file could not be written, so the filter is never made
    // from a missing file.
    if (!write(path, script(all, body)))
        return nullptr;
    return std::make_unique<JsScriptFilter>(path);
}

// Builds a script whose exec ignores its input and returns the text. Line feeds become the two
// characters \n, since a raw line break would end the single-quoted literal. Nothing else is
// escaped, so the text must hold no apostrophe and no backslash.
QString returning(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("function exec(inData) { return '%1'; }\n").arg(quoted);
}

// This task makes Esegui treat the returned text as rows for the current table. Unless
// inputdatasource is set to none as well, the run first asks for an input file, so tests that want
// no file dialog add that attribute.
const QList<QPair<QString, QString>> importRows { { QStringLiteral("task"),
    QStringLiteral("import.rows") } };

// Records the kinds of the modal windows shown and answers them: file
// dialogs with the paths in turn, message boxes with Yes or Ok.
struct Answers
{
    // One entry per modal, in order of appearance: "file", "critical", "question" or the class
    // name of some other widget. A message box without the critical icon counts as a question,
    // whatever its icon is.
    QStringList seen;
    // File dialogs add the file they had preselected, message boxes add their text. Other modals
    // add nothing, so the indexes match those of seen just as long as no such modal appears.
    QStringList texts;
};

// Must be called before the run whose dialogs it answers. The number of modals is an upper limit:
// tests that expect no dialog still pass 1, so that an unexpected one is logged instead of
// blocking the run.
void answer(QObject* context, int modals, std::shared_ptr<Answers> log, QStringList paths = {})
{
    // The handler takes paths off this list from one call to the next. A lambda that is not
    // mutable could not change a plain captured copy, and the shared pointer also keeps the list
    // alive after this function has returned.
    auto remaining = std::make_shared<QStringList>(paths);
    answerEachModal(context, modals, [log, remaining](QWidget* modal, int) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            log->seen << QStringLiteral("file");
            // This is read before any path is chosen, so it holds what the dialog proposed by
            // itself. With an empty list, value(0) gives an empty string instead of reading out of
            // range.
            log->texts << QStringList(dialog->selectedFiles()).value(0);
            // An empty path and a used-up list both mean cancel, so passing { QString() } states a
            // cancelled dialog openly while passing no list has the same effect.
            const QString path = remaining->isEmpty() ? QString() : remaining->takeFirst();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // accept is protected in QFileDialog, so it is reached by name through the
            // meta-object. Being queued, it runs from the event loop after this handler has
            // returned.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            log->seen << (box->icon() == QMessageBox::Critical ? QStringLiteral("critical")
                                                                : QStringLiteral("question"));
            log->texts << box->text();
        } else {
            log->seen << QString::fromLatin1(modal->metaObject()->className());
        }
        confirmModal(modal);
    });
}

// Receives the URLs the desktop services are asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // While this object lives, file URLs passed to QDesktopServices arrive in open() and no
    // desktop program is started for them.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The registration holds for the whole process, so it has to end with this object; a later
    // test would otherwise have its file URLs sent to a destroyed receiver.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    // Has to stay a slot taking one QUrl, because QDesktopServices calls it by the name given at
    // registration.
    void open(const QUrl& url) { urls.append(url); }
};

// The common document: a single table, Items, with id 1000. The system keys are included because
// the path of the last input file is remembered in them. The tests use the returned pointer
// without ever deleting it.
KivCartella* itemsBook(WindowFixture& f)
{
    return f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
}

} // namespace

// QtTest runs the private slots one after the other, and they share no members: a test builds its
// own fixture, so none depends on what another left behind. The slot ending in _data is no test
// but supplies the rows for the slot of the same name.
class FilterToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void theContextFollowsTheWindow();
    void importRowsMatchesTheTableImportAsOneUndoStep();
    void anImportWithoutOutputImportsNothing();
    void aCancelledInputDialogRunsNothing();
    void theInputFileIsRememberedPerAddon();
    void anUnreadableInputFileImportsNothing();
    void aDocumentInputIsOpenedForTheRunOnly();
    void withoutACurrentTableNothingIsImported();
    void aFailedImportIsNoSuccess();
    void aDeclinedExportShowsNoDialog();
    void anExportProposesItsNameAndWritesTheBytes();
    void anExportThatCannotBeWrittenEndsWithoutAMessage();
    void anExportOverAnOpenBookWritesNothing();
    void onlyExportsOfSafeTypesOpenInTheirProgram_data();
    void onlyExportsOfSafeTypesOpenInTheirProgram();
    void aFailingCommandShowsItsError();
};

void FilterToolsTest::theContextFollowsTheWindow()
{
    // The context starts with a cursor of x, 7 and y, so the checks below prove that a null window
    // clears these fields and does not merely leave defaults alone. The input data is not part of
    // the window's state and must survive.
    FilterContext empty(QStringLiteral("in"), nullptr, QStringLiteral("x"), 7, QStringLiteral("y"));
    FilterTools::CompletaFilterContext(empty, nullptr);
    QCOMPARE(empty.cartella, nullptr);
    QVERIFY(empty.cursorTable.isEmpty());
    QVERIFY(empty.cursorColumn.isEmpty());
    QCOMPARE(empty.cursorRow, -1);
    // A top of INT_MAX over a bottom of 0 is an empty range: no row number can be at least the
    // first and at most the second.
    QCOMPARE(empty.selectionTop, INT_MAX);
    QCOMPARE(empty.selectionBottom, 0);
    QCOMPARE(empty.inData, QStringLiteral("in"));

    WindowFixture f;
    KivCartella* document = itemsBook(f);
    KDTabDati* table = document->GetTabDati(1000);
    QStringList stored;
    // Six rows, "row 0" to "row 5", so that the cursor can be placed in row 5 further down.
    for (int i = 0; i < 6; ++i)
        stored << QStringLiteral("row %1").arg(i);
    QVERIFY(write(QDir(f.docs).filePath(QStringLiteral("rows.txt")),
        (QStringLiteral("F10\n") + stored.join(QLatin1Char('\n'))).toUtf8()));
    DefStrutDatiExport text;
    text.fileName = QDir(f.docs).filePath(QStringLiteral("rows.txt"));
    CmdExecute_param parameters(document, table);
    QVERIFY(CCmdExecute().Execute_CmdImport(parameters, text));
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    // Row 5 and column 10 are given as numbers; the context must report the row as it is but the
    // column by its name, F10, and the table as Items instead of 1000.
    TabDatiView* view = window->ShowKivDataUnit(table, 5, 10);
    QVERIFY(view);
    QCOMPARE(window->CurrentTabDatiView(), view);

    FilterContext context(nullptr, QString(), -1, QString());
    FilterTools::CompletaFilterContext(context, window);
    QCOMPARE(context.cartella, document);
    QCOMPARE(context.cursorTable, QStringLiteral("Items"));
    QCOMPARE(context.cursorRow, 5);
    QCOMPARE(context.cursorColumn, QStringLiteral("F10"));
    // With a cursor and no wider selection, the selection is the cursor's own row, so top and
    // bottom are both 5.
    QCOMPARE(context.selectionTop, 5);
    QCOMPARE(context.selectionBottom, 5);
}

// Two equal books receive the same text, one through the add-on and the other through the ordinary
// text import. Equal dumps then show that both ways lead to the same rows.
void FilterToolsTest::importRowsMatchesTheTableImportAsOneUndoStep()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    KivCartella* reference = itemsBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    QVERIFY(window->ShowKivDataUnit(document->GetTabDati(1000)));
    auto run = addon(dir.path(), QStringLiteral("rows.js"),
        importRows + QList<QPair<QString, QString>> { { QStringLiteral("inputdatasource"),
                         QStringLiteral("none") } },
        returning(rowsText));
    QVERIFY(run);

    // Taken before the run, because building the book may already have left undo steps; only the
    // difference of one counts.
    const int steps = document->GetStoriaUndo().GetUndoCount();
    auto log = std::make_shared<Answers>();
    // The script needs no input file, so the confirmation question is the one modal to expect.
    answer(f.area.get(), 1, log);
    QVERIFY(FilterTools::Esegui(run.get(), window));
    QCOMPARE(log->seen, QStringList { QStringLiteral("question") });
    QCOMPARE(log->texts, QStringList { QStringLiteral("Import rows in table Items?") });

    const QString file = QDir(f.docs).filePath(QStringLiteral("same.txt"));
    QVERIFY(write(file, rowsText.toUtf8()));
    DefStrutDatiExport text;
    text.fileName = file;
    CmdExecute_param parameters(reference, reference->GetTabDati(1000));
    QVERIFY(CCmdExecute().Execute_CmdImport(parameters, text));
    const QStringList imported = tableDump(document->GetTabDati(1000));
    QCOMPARE(imported, tableDump(reference->GetTabDati(1000)));
    // Equal dumps alone would also result if neither import had done anything; finding the second
    // row rules that out.
    QVERIFY(imported.join(QLatin1Char('\n')).contains(QStringLiteral("second row")));

    QCOMPARE(document->GetStoriaUndo().GetUndoCount(), steps + 1);
    // A single undo has to take the whole import back. Had the rows been recorded one by one, it
    // would remove the last of them and "first row" would still be there.
    QVERIFY(document->GetStoriaUndo().UndoOperazione());
    QVERIFY(!tableDump(document->GetTabDati(1000)).join(QLatin1Char('\n')).contains(
        QStringLiteral("first row")));
    // No temporary file is left behind.
    QCOMPARE(QDir(f.tmp).entryList(QDir::Files), QStringList());
}

// An empty result ends the import with false before the confirmation question is asked.
// EseguiImporta is called directly here, and the last check covers Esegui with a null filter,
// which also returns false.
void FilterToolsTest::anImportWithoutOutputImportsNothing()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    QVERIFY(window->ShowKivDataUnit(document->GetTabDati(1000)));
    const QStringList before = tableDump(document->GetTabDati(1000));
    auto run = addon(dir.path(), QStringLiteral("empty.js"),
        importRows + QList<QPair<QString, QString>> { { QStringLiteral("inputdatasource"),
                         QStringLiteral("none") } },
        returning(QString()));
    auto log = std::make_shared<Answers>();
    answer(f.area.get(), 1, log);
    QVERIFY(!FilterTools::EseguiImporta(run.get(), window));
    // Gives the event loop time to bring up a modal that was merely posted, so that an empty log
    // really means that none was shown.
    QTest::qWait(20);
    QVERIFY(log->seen.isEmpty());
    QCOMPARE(tableDump(document->GetTabDati(1000)), before);
    QVERIFY(!FilterTools::Esegui(nullptr, window));
}

// Cancelling is the user's choice and no failure: Esegui returns true, yet the log ends with the
// file dialog, the question never follows and the table stays as it was.
void FilterToolsTest::aCancelledInputDialogRunsNothing()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    QVERIFY(window->ShowKivDataUnit(document->GetTabDati(1000)));
    const QStringList before = tableDump(document->GetTabDati(1000));
    auto run = addon(dir.path(), QStringLiteral("ask.js"), importRows, returning(rowsText));
    auto log = std::make_shared<Answers>();
    answer(f.area.get(), 1, log, { QString() });
    QVERIFY(FilterTools::Esegui(run.get(), window));
    QCOMPARE(log->seen, QStringList { QStringLiteral("file") });
    QCOMPARE(tableDump(document->GetTabDati(1000)), before);
    QString stored;
    // The path would be stored under the add-on's own path. A missing key and an empty value both
    // pass, since either way the next dialog has no file to propose.
    QVERIFY(!document->SysKey_GetValue(stored, QStringLiteral("APPS_EXECUTE_OPEN_FILE_DIALOG"),
                run->GetFilterPath(), QStringLiteral("FILENAME"))
        || stored.isEmpty());
}

void FilterToolsTest::theInputFileIsRememberedPerAddon()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    QVERIFY(window->ShowKivDataUnit(document->GetTabDati(1000)));
    const QString input = QDir(f.docs).filePath(QStringLiteral("statement.txt"));
    // Latin-1 bytes: the add-on names its encoding.
    QVERIFY(write(input, QByteArray("caf\xe9")));
    // The script puts its input into the row it returns, which makes the decoding visible in the
    // table. The single byte E9 is é in Latin-1 but is no valid UTF-8 by itself, so ignoring the
    // named encoding would spoil the word.
    auto run = addon(dir.path(), QStringLiteral("echo.js"),
        importRows + QList<QPair<QString, QString>> { { QStringLiteral("inputencoding"),
                         QStringLiteral("latin1") } },
        QStringLiteral("function exec(inData) { return 'F10\\n' + inData + '\\n'; }"));

    auto log = std::make_shared<Answers>();
    // Two modals are expected: the file dialog, answered with the input path, then the question
    // before the import.
    answer(f.area.get(), 2, log, { input });
    QVERIFY(FilterTools::Esegui(run.get(), window));
    QCOMPARE(log->seen, QStringList({ QStringLiteral("file"), QStringLiteral("question") }));
    QString stored;
    QVERIFY(document->SysKey_GetValue(stored, QStringLiteral("APPS_EXECUTE_OPEN_FILE_DIALOG"),
        run->GetFilterPath(), QStringLiteral("FILENAME")));
    QCOMPARE(stored, input);
    QVERIFY(tableDump(document->GetTabDati(1000))
                .join(QLatin1Char('\n'))
                .contains(QString::fromUtf8("café")));

    // The next run opens the dialog on that file.
    auto again = std::make_shared<Answers>();
    // The second run is cancelled, as its purpose is just to read which file the dialog had
    // preselected. A fresh log keeps it apart from the first run.
    answer(f.area.get(), 1, again, { QString() });
    QVERIFY(FilterTools::Esegui(run.get(), window));
    QCOMPARE(again->seen, QStringList { QStringLiteral("file") });
    QCOMPARE(again->texts, QStringList { input });
}

// An input file that cannot be read ends the run with false and no box.
void FilterToolsTest::anUnreadableInputFileImportsNothing()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    QVERIFY(window->ShowKivDataUnit(document->GetTabDati(1000)));
    const QStringList before = tableDump(document->GetTabDati(1000));
    // The script returns a valid row whatever its input is, so an unchanged table shows that the
    // run stopped before any import and not that the script had nothing to give.
    auto run = addon(dir.path(), QStringLiteral("echo.js"), importRows,
        QStringLiteral("function exec(inData) { return 'F10\\nx\\n'; }"));
    // Larger than any statement: not read at all.
    const QString huge = QDir(f.docs).filePath(QStringLiteral("huge.txt"));
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sets the length to 60 MiB, or 62,914,560 bytes, without writing any content, which keeps the
    // test quick.
    QVERIFY(file.resize(60 * 1024 * 1024));
    file.close();
    auto log = std::make_shared<Answers>();
    // One modal more than expected is allowed for, so that a question or an error box after the
    // file dialog would be logged and fail the comparison.
    answer(f.area.get(), 2, log, { huge });
    QVERIFY(!FilterTools::Esegui(run.get(), window));
    QTest::qWait(20);
    QCOMPARE(log->seen, QStringList { QStringLiteral("file") });
    QCOMPARE(tableDump(document->GetTabDati(1000)), before);
}

void FilterToolsTest::aDocumentInputIsOpenedForTheRunOnly()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    QVERIFY(window->ShowKivDataUnit(document->GetTabDati(1000)));
    // Built apart from the fixture and written to disk, so it is not among the manager's open
    // documents when the run starts.
    std::unique_ptr<KivCartella> other = DocumentBuilder().programEngine().build();
    const QString input = QDir(f.docs).filePath(QStringLiteral("other.ac2"));
    QVERIFY(other && writeDocumentFile(*other, input));
    // With inputformat ac2 the script receives a document and not text. It returns "a document" or
    // "none" depending on whether it got one, and that word can then be looked up in the table.
    auto run = addon(dir.path(), QStringLiteral("fromdoc.js"),
        importRows + QList<QPair<QString, QString>> { { QStringLiteral("inputformat"),
                         QStringLiteral("ac2") } },
        QStringLiteral("function exec(inData) {\n"
                       "  return 'F10\\n' + (inData ? 'a document' : 'none') + '\\n';\n}\n"));
    // Taken before the run and compared afterwards, so a document opened for the script and left
    // in the manager would show up as a difference.
    const QList<KivCartella*> open = f.mgr->GetListaCartelle();
    auto log = std::make_shared<Answers>();
    answer(f.area.get(), 2, log, { input });
    QVERIFY(FilterTools::Esegui(run.get(), window));
    QCOMPARE(log->seen, QStringList({ QStringLiteral("file"), QStringLiteral("question") }));
    QVERIFY(tableDump(document->GetTabDati(1000))
                .join(QLatin1Char('\n'))
                .contains(QStringLiteral("a document")));
    // The input document is given back once the run is over.
    QCOMPARE(f.mgr->GetListaCartelle(), open);
}

// There is no table to name, so the expected message ends right after the colon and its space.
void FilterToolsTest::withoutACurrentTableNothingIsImported()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    const QStringList before = tableDump(document->GetTabDati(1000));
    auto run = addon(dir.path(), QStringLiteral("rows.js"),
        importRows + QList<QPair<QString, QString>> { { QStringLiteral("inputdatasource"),
                         QStringLiteral("none") } },
        returning(rowsText));
    // The window shows no table: the rows have nowhere to go.
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    // The table is taken out of the window by hand, and the next line confirms the precondition of
    // this test, that no view is current.
    window->RimuoviKivDataUnit(document->GetTabDati(1000));
    QVERIFY(!window->CurrentKivUnitView());
    auto log = std::make_shared<Answers>();
    answer(f.area.get(), 1, log);
    // The run itself went well: true, with the message and nothing imported.
    QVERIFY(FilterTools::Esegui(run.get(), window));
    QTest::qWait(20);
    QVERIFY(log->seen.isEmpty());
    // The name is put in the text; it used to read "Table not found: %1".
    QVERIFY2(f.messageTexts().contains(QStringLiteral("Table not found: ")),
        qPrintable(f.messageTexts().join(QLatin1Char('\n'))));
    QCOMPARE(tableDump(document->GetTabDati(1000)), before);
}

// The script ran, but its text could not be imported: the caller learns it.
void FilterToolsTest::aFailedImportIsNoSuccess()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    QVERIFY(window->ShowKivDataUnit(document->GetTabDati(1000)));
    const QStringList before = tableDump(document->GetTabDati(1000));
    // The quotation mark before "first row" has no partner, so the text import must refuse it. The
    // script itself succeeds, which is why the question still appears before the failure.
    auto run = addon(dir.path(), QStringLiteral("unclosed.js"),
        importRows + QList<QPair<QString, QString>> { { QStringLiteral("inputdatasource"),
                         QStringLiteral("none") } },
        returning(QStringLiteral("F10\n\"first row\nsecond row\n")));
    QVERIFY(run);
    auto log = std::make_shared<Answers>();
    answer(f.area.get(), 1, log);
    QVERIFY(!FilterTools::Esegui(run.get(), window));
    QCOMPARE(log->seen, QStringList { QStringLiteral("question") });
    QVERIFY2(f.messageTexts().join(QLatin1Char('\n')).contains(QStringLiteral("never closed")),
        qPrintable(f.messageTexts().join(QLatin1Char('\n'))));
    QCOMPARE(tableDump(document->GetTabDati(1000)), before);
    // The temporary file has to go on the failing path too, not just after a successful import.
    QCOMPARE(QDir(f.tmp).entryList(QDir::Files), QStringList());
}

// A text starting with @Cancel and an empty text both end an export with false before the save
// dialog. This differs from a dialog the user cancels, which returns true.
void FilterToolsTest::aDeclinedExportShowsNoDialog()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivDataWindow* window = f.manager->createNewKivWindow(itemsBook(f));
    const QList<QPair<QString, QString>> exportFile { { QStringLiteral("task"),
        QStringLiteral("export.file") } };
    auto declined = addon(dir.path(), QStringLiteral("declined.js"), exportFile,
        returning(QStringLiteral("@Cancel by script")));
    auto empty = addon(dir.path(), QStringLiteral("empty.js"), exportFile, returning(QString()));
    auto log = std::make_shared<Answers>();
    // One handler covers both runs, because neither is expected to use it up.
    answer(f.area.get(), 1, log);
    QVERIFY(!FilterTools::Esegui(declined.get(), window));
    QVERIFY(!FilterTools::Esegui(empty.get(), window));
    QTest::qWait(20);
    QVERIFY(log->seen.isEmpty());
}

void FilterToolsTest::anExportProposesItsNameAndWritesTheBytes()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivCartella* document = itemsBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    // The placeholder <Date> in the name becomes eight digits, a hyphen and four digits, and the
    // file type is added after a dot. The pattern further down checks this form and not the value,
    // which changes with the clock.
    auto run = addon(dir.path(), QStringLiteral("datev.js"),
        { { QStringLiteral("task"), QStringLiteral("export.file") },
            { QStringLiteral("exportfilename"), QStringLiteral("Datev<Date>") },
            { QStringLiteral("exportfiletype"), QStringLiteral("csv") },
            { QStringLiteral("outputencoding"), QStringLiteral("latin1") } },
        returning(QString::fromUtf8("Konto;Betrag\nKasse;12.50 \u00e9")));
    const QString target = QDir(f.docs).filePath(QStringLiteral("out.csv"));
    // The old content has 47 bytes and the export 26. If the file were overwritten without being
    // cut first, 21 old bytes would follow the export and the comparison would fail.
    QVERIFY(write(target, "previous content that is longer than the export"));
    auto proposed = std::make_shared<QString>();
    // The save dialog is no QFileDialog, so answer() does not fit: its name field has to be read
    // before the target is put in. A modal of another kind is confirmed, so that it cannot block
    // the run.
    answerEachModal(f.area.get(), 1, [proposed, target](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgSaveAndDisplay*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        *proposed = dialog->fileNameLineEdit()->text();
        dialog->fileNameLineEdit()->setText(target);
        // Switched off so that the test does not open the exported file on the desktop.
        dialog->SetDisplayAfterSave(false);
        dialog->accept();
    });
    QVERIFY(FilterTools::Esegui(run.get(), window));
    QVERIFY2(QRegularExpression(QStringLiteral("^Datev\\d{8}-\\d{4}\\.csv$")).match(*proposed).hasMatch(),
        qPrintable(*proposed));
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Compared as bytes: é must be the single byte E9, where UTF-8 would write two, and the line
    // feed must stay a lone line feed.
    QCOMPARE(written.readAll(), QByteArray("Konto;Betrag\nKasse;12.50 \xe9"));

    // Without name and type the description and a dot are proposed; a
    // cancelled dialog writes nothing and is no failure.
    auto plain = addon(dir.path(), QStringLiteral("plain.js"),
        { { QStringLiteral("task"), QStringLiteral("export.file") } }, returning(QStringLiteral("x")));
    answerEachModal(f.area.get(), 1, [proposed](QWidget* modal, int) {
        if (auto* dialog = qobject_cast<DlgSaveAndDisplay*>(modal))
            *proposed = dialog->fileNameLineEdit()->text();
        // This second cast also matches the save dialog, so the name is read first and the dialog
        // is then cancelled.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    QVERIFY(FilterTools::Esegui(plain.get(), window));
    QCOMPARE(*proposed, QStringLiteral("Test plain.js."));
}

// A failed write returns false, unlike a cancelled dialog, but the user sees no message box.
void FilterToolsTest::anExportThatCannotBeWrittenEndsWithoutAMessage()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivDataWindow* window = f.manager->createNewKivWindow(itemsBook(f));
    auto run = addon(dir.path(), QStringLiteral("out.js"),
        { { QStringLiteral("task"), QStringLiteral("export.file") },
            { QStringLiteral("exportfiletype"), QStringLiteral("txt") } },
        returning(QStringLiteral("text")));
    // The parent folders do not exist, so the file cannot be created there.
    const QString target = QDir(f.docs).filePath(QStringLiteral("no/such/folder/out.txt"));
    auto critical = std::make_shared<QString>();
    // Two modals are allowed for: the save dialog, and a message box that must not come but would
    // be recorded here if it did.
    answerEachModal(f.area.get(), 2, [critical, target](QWidget* modal, int) {
        if (auto* dialog = qobject_cast<DlgSaveAndDisplay*>(modal)) {
            dialog->fileNameLineEdit()->setText(target);
            dialog->SetDisplayAfterSave(false);
            dialog->accept();
            return;
        }
        // Catches the text of a message box of whatever icon, not just a critical one.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            *critical = box->text();
        confirmModal(modal);
    });
    QVERIFY(!FilterTools::Esegui(run.get(), window));
    QTest::qWait(50);
    QVERIFY2(critical->isEmpty(), qPrintable(*critical));
    QVERIFY(!QFileInfo::exists(target));
}

// The dialog asks nothing before replacing a file: the book's own name
// would have replaced the open book with the add-on's bytes.
void FilterToolsTest::anExportOverAnOpenBookWritesNothing()
{
    WindowFixture f;
    QTemporaryDir dir;
    const QString book = QDir(f.docs).filePath(QStringLiteral("book.ac2"));
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    // Loading through the manager is what makes the book count as open under this path; having the
    // file on disk would not be enough.
    KivCartella* document = f.mgr->LeggiDaFile(book, QString(), false);
    QVERIFY(document);
    const QByteArray before = cartmgrtest::readBytes(book);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    auto run = addon(dir.path(), QStringLiteral("out.js"),
        { { QStringLiteral("task"), QStringLiteral("export.file") },
            { QStringLiteral("exportfiletype"), QStringLiteral("txt") } },
        returning(QStringLiteral("text")));
    answerEachModal(f.area.get(), 1, [book](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgSaveAndDisplay*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        // The add-on's type is txt, but the name entered in the dialog decides the target, so the
        // export really aims at the open book.
        dialog->fileNameLineEdit()->setText(book);
        dialog->SetDisplayAfterSave(false);
        dialog->accept();
    });
    QVERIFY(!FilterTools::Esegui(run.get(), window));
    QCOMPARE(cartmgrtest::readBytes(book), before);
    bool said = false;
    // Text and value must match in the same entry: the already-loaded message, with the path of
    // this very book. Other messages may be in the list, and a match found earlier is kept by the
    // |= operator.
    for (const TipoMessaggio& m : f.messages.GetListaMessaggi())
        said |= m.testo == QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1)) && m.valore == book;
    QVERIFY(said);
}

void FilterToolsTest::onlyExportsOfSafeTypesOpenInTheirProgram_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("opened");
    QTest::newRow("listed as safe") << "pdf" << true;
    // Expected to open just like a type in small letters, so the look-up must not depend on case.
    QTest::newRow("listed in capitals") << "TXT" << true;
    QTest::newRow("shell script") << "sh" << false;
    QTest::newRow("desktop entry") << "desktop" << false;
}

// The add-on names the type of its file: one the settings do not call safe
// could be a program it wrote, and is shown in its folder instead.
void FilterToolsTest::onlyExportsOfSafeTypesOpenInTheirProgram()
{
    QFETCH(QString, type);
    QFETCH(bool, opened);
    WindowFixture f;
    QTemporaryDir dir;
    KivDataWindow* window = f.manager->createNewKivWindow(itemsBook(f));
    auto run = addon(dir.path(), QStringLiteral("out.js"),
        { { QStringLiteral("task"), QStringLiteral("export.file") },
            { QStringLiteral("exportfilename"), QStringLiteral("out") },
            { QStringLiteral("exportfiletype"), type } },
        returning(QStringLiteral("#!/bin/sh\necho ran")));
    // Keeps the type as the add-on spells it, giving for example out.TXT or out.sh.
    const QString target = QDir(f.docs).filePath(QStringLiteral("out.") + type);
    answerEachModal(f.area.get(), 1, [target](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgSaveAndDisplay*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        dialog->fileNameLineEdit()->setText(target);
        // The other export tests switch this off; here it is what makes the run try to open the
        // written file.
        dialog->SetDisplayAfterSave(true);
        dialog->accept();
    });
    // Must exist before the run starts, or the exported file would go to the real desktop.
    UrlCatcher catcher;
    QVERIFY(FilterTools::Esegui(run.get(), window));
    // The file is written for all the types in the table; they differ just in what is opened
    // afterwards.
    QVERIFY(QFileInfo::exists(target));
    const QUrl file = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    if (opened) {
        // The whole list is compared, so the file has to be opened exactly once and its folder not
        // at all.
        QCOMPARE(catcher.urls, QList<QUrl> { file });
    } else {
        QVERIFY(!catcher.urls.contains(file));
        // Without a file manager on the session bus, its folder is opened.
        for (const QUrl& url : catcher.urls)
            QCOMPARE(url, QUrl::fromLocalFile(QFileInfo(target).absolutePath()));
    }
}

// Without a task attribute the add-on runs as a plain command. An exception in its script makes
// Esegui return false and is shown in one critical box.
void FilterToolsTest::aFailingCommandShowsItsError()
{
    WindowFixture f;
    QTemporaryDir dir;
    KivDataWindow* window = f.manager->createNewKivWindow(itemsBook(f));
    auto run = addon(dir.path(), QStringLiteral("broken.js"), {},
        QStringLiteral("function exec() { throw new Error('Nothing to do here'); }"));
    auto log = std::make_shared<Answers>();
    answer(f.area.get(), 2, log);
    QVERIFY(!FilterTools::Esegui(run.get(), window));
    QTest::qWait(20);
    QCOMPARE(log->seen, QStringList { QStringLiteral("critical") });
    // Reading the first text is possible because the comparison above ends the test unless exactly
    // one critical box was logged.
    QVERIFY(log->texts.first().contains(QStringLiteral("Nothing to do here")));

    auto fine = addon(dir.path(), QStringLiteral("fine.js"), {}, returning(QStringLiteral("ignored")));
    // A command that ends normally returns true, its text is not used for an import or export, and
    // it needs no window.
    QVERIFY(FilterTools::EseguiCommand(fine.get(), nullptr));
}

KIVARA_REGISTER_TEST(FilterToolsTest)
#include "tst_filtertools.moc"
