/*
 * Runs the screenshot command of the main window and of dialogs against real modal dialogs. A test
 * starts the managers through Program, installs the answers, runs ScreenCapture and then looks at
 * the proposed file name, the image on disk, the remembered folder or the message list. The
 * answers have to be installed before the command starts, because the command does not come back
 * until its dialogs are closed; shootWindow and shootDialog keep that order and end the answering
 * when they return. The message list is reached through ToolMgr and belongs to one Program, while
 * the image folder lives in the native settings store and outlasts it.
 */
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "system/cstart.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/translationfiles.h"
#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/screencapture.h"
#include "ui/widgets/kivtabwidget.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// The program's managers for one test function.
class Program
{
public:
    // The member `start` is built before this body runs, so CStart exists before ToolMgr starts.
    // The settings are changed after Start() because they are reached through ToolMgr. Both
    // screenshot options are switched on since the shortcut is made only when both are set; a test
    // that wants another combination overwrites them afterwards.
    Program()
    {
        ToolMgr::Start();
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::impostazioniBase->EnableDeveloperOptions = true;
        ToolMgr::impostazioniBase->EnableScreenshot = true;
    }
    ~Program() { ToolMgr::Stop(); }

private:
    // Members are destroyed after the destructor's body, so this one outlives ToolMgr::Stop().
    CStart start;
};

// Reads the folder through a QSettings object of its own, so a test sees what reached the store
// and not just a value held by the managers. Organisation, application name and group have to
// match those the program writes with. A key that is absent gives an empty string.
QString storedImageFolder()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    store.beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::NoGroup));
    return store.value(QStringLiteral("directoryWriteImage")).toString();
}

// What the screenshot command asked: the task chosen from the list (0
// cancels it), then the file dialog's proposal, answered with `saveAs` (an
// empty one cancels), confirming the replacement of a file saved before.
struct Answers
{
    bool listShown = false;
    bool fileDialogShown = false;
    // Stays empty when no file dialog came up, so a test that compares a name from it also fails
    // if the dialog is missing.
    QString proposal;
};

// Returns before any dialog exists: the callback fills the result later, from inside the event
// loop of the running command. That is why the result is shared, with one reference held by the
// callback and one by the caller. `context` has to live as long as answers are wanted.
std::shared_ptr<Answers> answerTaskAndFile(QObject* context, int task, const QString& saveAs)
{
    auto answers = std::make_shared<Answers>();
    answerEachModal(context, 3, [answers, task, saveAs](QWidget* modal, int) {
        if (auto* list = qobject_cast<DlgInputBoxLista*>(modal)) {
            answers->listShown = true;
            // Zero rejects the list, which is how a user's cancel is played; the other values are
            // handed on as the key of the entry to choose.
            if (task == 0) {
                list->reject();
                return;
            }
            // The list is keyed by text, so the task number is turned into a string before it is
            // chosen.
            list->SetChiaveScelta(QString::number(task));
            list->accept();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // What is neither the task list nor a file dialog is taken for the question about
        // replacing a file. A new kind of modal in the command would end up here too.
        if (!dialog) {
            // Replacing an image saved before.
            confirmModal(modal);
            return;
        }
        answers->fileDialogShown = true;
        // Read before selectFile(), which would put the test's own path in place of the proposal.
        // With nothing selected, value(0) gives an empty string.
        answers->proposal = dialog->selectedFiles().value(0);
        if (saveAs.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(saveAs);
        // QFileDialog declares accept() protected, so it is called by name. Queued, it runs after
        // this handler has returned; a replacement question raised inside accept() then opens from
        // the dialog's own event loop and is answered by a new call of the handler.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    return answers;
}

// The main window's screenshot command with the task and file answered;
// the answers stop with the command.
Answers shootWindow(kiv80* window, KivDataWindow* documentWindow, int task, const QString& saveAs)
{
    // Serves as the context of the answers and dies at the end of this function, so they cannot
    // reach into the dialogs of a later step.
    QObject scope;
    auto answers = answerTaskAndFile(&scope, task, saveAs);
    // Blocks until the list and the file dialog are closed, so the answers are complete on the
    // next line and can be copied out.
    ScreenCapture().createDocImageApp(window, documentWindow, QString());
    return *answers;
}

// A dialog's screenshot, with the file dialog answered.
Answers shootDialog(QWidget* dialog, const QString& name, const QString& saveAs)
{
    // The same lifetime rule as in shootWindow. The task passed is -1 because a dialog's capture
    // has none to choose, and 0 would mean cancel.
    QObject scope;
    auto answers = answerTaskAndFile(&scope, -1, saveAs);
    ScreenCapture().createDocImageDialog(dialog, name, false);
    return *answers;
}

// Looks at direct children only, so a tool bar of the same name deeper in the window is not picked
// up. Gives null when there is none; the callers use the result unchecked.
QToolBar* toolBar(kiv80& window, const char* name)
{
    return window.findChild<QToolBar*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// Needs a running Program. Callers declare the Program first, so the window is destroyed before
// ToolMgr stops, also when a failed check leaves the test early.
std::unique_ptr<kiv80> shownWindow()
{
    auto window = std::make_unique<kiv80>();
    window->createUi();
    window->show();
    return window;
}

// Has no Q_OBJECT of its own, so its meta object still reports the base class. A capture without a
// given name is therefore called dlgbase, as dialogsShortcutSavesItsPicture expects.
class Probe : public DlgBase
{
public:
    explicit Probe(QWidget* parent)
        : DlgBase(parent)
    {
    }
};

} // namespace

// Each test function builds its own Program, so messages counted in one do not come from another.
// The folder for images is kept in the settings store, so tests that check it first save a picture
// themselves.
class ScreenCaptureTest : public QObject
{
    Q_OBJECT

private slots:
    void shortcutOnlyWithBothOptions_data();
    void shortcutOnlyWithBothOptions();
    void cancelledAndWindowTasksSaveNothing_data();
    void cancelledAndWindowTasksSaveNothing();
    void tableCapturesNeedDocumentWindow();
    void captureOfDocumentWindowIsSavedUnderTableName();
    void widePictureIsSavedWithWarning();
    void aPictureOverAnOpenBookWritesNothing();
    void fileNameFollowsNameAndLanguage();
    void folderKeptOnCancelAndRememberedAfterSave();
    void waitKeepsOtherEventsFlowing();
    void pictureIsReadFromTheScreen();
    void dialogsShortcutSavesItsPicture();
};

// The four rows cover both options in all combinations; just the first one may yield a shortcut.
void ScreenCaptureTest::shortcutOnlyWithBothOptions_data()
{
    QTest::addColumn<bool>("developer");
    QTest::addColumn<bool>("screenshot");
    QTest::newRow("both") << true << true;
    QTest::newRow("no developer options") << false << true;
    QTest::newRow("no screenshot") << true << false;
    QTest::newRow("neither") << false << false;
}

void ScreenCaptureTest::shortcutOnlyWithBothOptions()
{
    QFETCH(bool, developer);
    QFETCH(bool, screenshot);
    Program program;
    // Set after Program has switched both on and before the first shortcut is asked for.
    ToolMgr::impostazioniBase->EnableDeveloperOptions = developer;
    ToolMgr::impostazioniBase->EnableScreenshot = screenshot;
    const bool expected = developer && screenshot;
    QWidget widget;
    // Declared after its parent widget, so the pointer deletes the shortcut first and the shortcut
    // leaves the widget's list of children. In the other order the widget would have deleted it
    // already.
    std::unique_ptr<QShortcut> shortcut(ScreenCapture::getShortcutCreateDocImage(&widget));
    QCOMPARE(shortcut != nullptr, expected);
    if (shortcut) {
        QCOMPARE(shortcut->key(), QKeySequence(QStringLiteral("Ctrl+3")));
        QCOMPARE(shortcut->parent(), static_cast<QObject*>(&widget));
        QCOMPARE(shortcut->context(), Qt::WindowShortcut);
    }
    // Without a widget there is no shortcut, whatever the options say.
    QVERIFY(!ScreenCapture::getShortcutCreateDocImage(nullptr));
    // Every dialog of the program asks for it when it is built.
    Probe dialog(nullptr);
    QCOMPARE(dialog.findChildren<QShortcut*>().size(), expected ? 1 : 0);
}

void ScreenCaptureTest::cancelledAndWindowTasksSaveNothing_data()
{
    QTest::addColumn<int>("task");
    QTest::newRow("cancelled") << 0;
    QTest::newRow("resize 800") << int(ScreenCapture::TaskResize800);
    QTest::newRow("resize 670") << int(ScreenCapture::TaskResize670);
    QTest::newRow("hide and show") << int(ScreenCapture::TaskHideShowComponents);
}

void ScreenCaptureTest::cancelledAndWindowTasksSaveNothing()
{
    QFETCH(int, task);
    Program program;
    auto window = shownWindow();
    // A size unlike both resize targets, so that a resize shows and the cancelled row can prove
    // that nothing moved.
    window->resize(1000, 700);
    QVERIFY(toolBar(*window, "cellEditBar")->isVisible());
    const QSize before = window->size();

    // The path is never meant to be used: these tasks must end without a file dialog, which the
    // check on fileDialogShown confirms.
    Answers answers
        = shootWindow(window.get(), nullptr, task, QStringLiteral("/nowhere/never.png"));
    QVERIFY(answers.listShown);
    QVERIFY(!answers.fileDialogShown);

    const QList<QWidget*> parts { toolBar(*window, "cellEditBar"), toolBar(*window, "mainToolBar"),
        window->findChild<KivTabWidget*>(QStringLiteral("tabWidget")), window->statusBar() };
    switch (task) {
    case ScreenCapture::TaskResize800:
        // This task sets the outer size: 800 by 490 includes the window's frame. The 670 task
        // below is measured without the frame.
        QCOMPARE(window->frameGeometry().size(), QSize(800, 490));
        break;
    case ScreenCapture::TaskResize670:
        QCOMPARE(window->size(), QSize(670, 410));
        break;
    case ScreenCapture::TaskHideShowComponents: {
        // The task works as a toggle. The first run hides the tool bars, the tabs and the status
        // bar; isHidden() asks for an explicit hide, not merely for a parent that is not shown.
        for (QWidget* part : parts)
            QVERIFY(part->isHidden());
        // Chosen again, it shows all four.
        answers = shootWindow(window.get(), nullptr, task, QString());
        QVERIFY(answers.listShown);
        for (QWidget* part : parts)
            QVERIFY(part->isVisible());
        break;
    }
    default:
        // Reached by the cancelled row, where size and visible parts have to be as before.
        QCOMPARE(window->size(), before);
        for (QWidget* part : parts)
            QVERIFY(part->isVisible());
        break;
    }
}

void ScreenCaptureTest::tableCapturesNeedDocumentWindow()
{
    Program program;
    auto window = shownWindow();
    // No document is open, so the null passed below agrees with the window's real state.
    QVERIFY(!window->currentKivWindow());
    for (const int task : { int(ScreenCapture::TaskCaptureTableAndInfo),
             int(ScreenCapture::TaskCaptureTable), int(ScreenCapture::TaskCaptureColumns) }) {
        // The list is still offered without a document window, but choosing a table capture ends
        // there, before a file name is asked for.
        const Answers answers = shootWindow(window.get(), nullptr, task, QString());
        QVERIFY2(answers.listShown, qPrintable(QString::number(task)));
        QVERIFY2(!answers.fileDialogShown, qPrintable(QString::number(task)));
    }
    // The whole window needs none; it is named after the main window's class.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("all.png"));
    const Answers answers
        = shootWindow(window.get(), nullptr, ScreenCapture::TaskCaptureAll, target);
    QVERIFY(answers.fileDialogShown);
    // The name is the class in lower case, an underscore and the language: kiv80 with English
    // gives kiv80_en.png.
    QCOMPARE(QFileInfo(answers.proposal).fileName(), QStringLiteral("kiv80_en.png"));
    const QImage saved(target);
    QVERIFY(!saved.isNull());
    QVERIFY(saved.width() > 0 && saved.width() <= window->frameGeometry().width());
}

void ScreenCaptureTest::captureOfDocumentWindowIsSavedUnderTableName()
{
    Program program;
    const OutsideTempFolder dir;
    QVERIFY(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("books.ac2"));
    {
        // The document lives in this block only, so it is gone before the main window opens the
        // file written from it.
        const auto doc = DocumentBuilder().programEngine().build();
        QVERIFY(doc);
        QVERIFY(writeDocumentFile(*doc, book));
    }
    auto window = shownWindow();
    window->resize(1000, 700);
    window->open(book);
    KivDataWindow* documentWindow = window->currentKivWindow();
    QVERIFY(documentWindow);
    QVERIFY(documentWindow->CurrentTabDatiView());

    const QList<int> tasks { ScreenCapture::TaskCaptureTableAndInfo,
        ScreenCapture::TaskCaptureTable, ScreenCapture::TaskCaptureColumns };
    for (const int task : tasks) {
        const QString target = dir.filePath(QStringLiteral("shot%1.png").arg(task));
        const Answers answers = shootWindow(window.get(), documentWindow, task, target);
        QVERIFY(answers.fileDialogShown);
        const QString proposed = QFileInfo(answers.proposal).fileName();
        // From books.ac2 the name begins with books_ and ends with _en.png. What stands between
        // them is not pinned down, apart from the lower case checked next.
        QVERIFY2(proposed.startsWith(QLatin1String("books_"))
                && proposed.endsWith(QLatin1String("_en.png")),
            qPrintable(proposed));
        QCOMPARE(proposed, proposed.toLower());
        const QImage saved(target);
        QVERIFY2(!saved.isNull(), qPrintable(target));
        // The table alone has the size of the document window, and the table with its information
        // that of the whole central widget. For the columns no size is laid down, just that the
        // image can be read.
        if (task == ScreenCapture::TaskCaptureTable)
            QCOMPARE(saved.size(), documentWindow->size());
        if (task == ScreenCapture::TaskCaptureTableAndInfo)
            QCOMPARE(saved.size(), window->centralWidget()->size());
    }
}

void ScreenCaptureTest::widePictureIsSavedWithWarning()
{
    Program program;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDialog dialog;
    dialog.resize(1024, 200);
    dialog.show();
    // Makes sure the dialog really got the width asked for, since the warning text below contains
    // it.
    QCOMPARE(dialog.width(), 1024);
    const QString target = dir.filePath(QStringLiteral("wide.png"));
    QVERIFY(shootDialog(&dialog, QStringLiteral("Wide"), target).fileDialogShown);
    QCOMPARE(QImage(target).width(), 1024);
    const QList<TipoMessaggio> messages = ToolMgr::msgMgr->GetListaMessaggi();
    QCOMPARE(messages.size(), 1);
    // The measured width goes into `testo` and the reason into `valore`.
    QCOMPARE(messages.first().testo, QStringLiteral("1024 px"));
    QCOMPARE(messages.first().valore, QStringLiteral("Image larger than 800 px"));

    // 800 pixels are no warning.
    dialog.resize(800, 200);
    // Writes to the same target again, so the replacement question comes up and is confirmed by
    // the installed answers.
    QVERIFY(shootDialog(&dialog, QStringLiteral("Wide"), target).fileDialogShown);
    // The limit itself is allowed: 1024 added a message, 800 adds none, and the one counted here
    // is left from the first shot.
    QCOMPARE(ToolMgr::msgMgr->GetListaMessaggi().size(), 1);
}

void ScreenCaptureTest::aPictureOverAnOpenBookWritesNothing()
{
    Program program;
    const OutsideTempFolder dir;
    QVERIFY(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("books.ac2"));
    {
        const auto doc = DocumentBuilder().programEngine().build();
        QVERIFY(doc);
        QVERIFY(writeDocumentFile(*doc, book));
    }
    QVERIFY(ToolMgr::cartMgr);
    // Loading through the manager makes the book an open one, which is what has to block the
    // picture.
    KivCartella* open = ToolMgr::cartMgr->LeggiDaFile(book, QString(), false);
    QVERIFY(open);
    // Declared after the Program, so the book is given back before ToolMgr stops, also when a
    // check fails and returns early.
    const auto release
        = qScopeGuard([open]() { ToolMgr::cartMgr->RilasciaKivCartella(open, false); });
    const auto bytes = [&book]() {
        QFile file(book);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // The reader returns an empty array when the file can't be opened. Without this check two
    // failed reads would compare as equal and the test would prove nothing.
    QVERIFY(!before.isEmpty());
    // Drops whatever loading the book reported, so the single message expected below comes from
    // the capture.
    ToolMgr::msgMgr->ClearList(true);
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.show();
    // The existing book is chosen as the target and its replacement confirmed, so it is the
    // command itself that has to refuse.
    QVERIFY(shootDialog(&dialog, QStringLiteral("Probe"), book).fileDialogShown);
    QCOMPARE(bytes(), before);
    const QList<TipoMessaggio> messages = ToolMgr::msgMgr->GetListaMessaggi();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().testo, QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1)));
    QCOMPARE(messages.first().valore, book);
    // The folder chosen is proposed next time all the same.
    QCOMPARE(storedImageFolder(), QFileInfo(dir.path()).absoluteFilePath());
}

void ScreenCaptureTest::fileNameFollowsNameAndLanguage()
{
    Program program;
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.show();
    // An empty saveAs cancels the file dialog, so these captures yield a proposal and write
    // nothing.
    QCOMPARE(
        QFileInfo(shootDialog(&dialog, QStringLiteral("DlgFindAndReplace"), QString()).proposal)
            .fileName(),
        QStringLiteral("dlgfindandreplace_en.png"));
    // Without a name the dialog's class names it.
    QCOMPARE(QFileInfo(shootDialog(&dialog, QString(), QString()).proposal).fileName(),
        QStringLiteral("qdialog_en.png"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The translation is compiled into the temporary folder, so the test does not depend on an
    // installed language.
    const QString qm = compileTranslation(dir.path(), QStringLiteral("kiv8000it"),
        QStringLiteral("it_IT"), tsModuleInfo(QStringLiteral("it_IT"), QString()));
    QVERIFY(!qm.isEmpty());
    LanguageDll* languages = LanguageDll::GetInstance();
    QVERIFY(languages->LoadTranslator(qm));
    languages->SetActiveLanguage(QStringLiteral("it_IT"));
    // Confirms the switch took effect; otherwise the name below would be formed with the former
    // language.
    QCOMPARE(languages->GetActiveLanguageModule()->LocaleName(), QStringLiteral("it_IT"));
    const Answers answers = shootDialog(&dialog, QStringLiteral("Tables setup dialog"), QString());
    // Called before the comparison, so it also runs when that comparison fails and leaves the
    // function.
    LanguageDll::ReleaseInstance();
    // Blanks become underscores: "Tables setup dialog" in Italian gives
    // tables_setup_dialog_it.png.
    QCOMPARE(QFileInfo(answers.proposal).fileName(), QStringLiteral("tables_setup_dialog_it.png"));
}

void ScreenCaptureTest::folderKeptOnCancelAndRememberedAfterSave()
{
    Program program;
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.show();
    // Hands back just the proposal, made before the answer is applied. The folder in it is
    // therefore the one remembered from earlier captures, not the one being chosen.
    const auto shoot = [&dialog](const QString& saveAs) {
        return shootDialog(&dialog, QStringLiteral("Probe"), saveAs).proposal;
    };
    shoot(first.filePath(QStringLiteral("one.png")));
    QVERIFY(QFileInfo::exists(first.filePath(QStringLiteral("one.png"))));
    QCOMPARE(storedImageFolder(), QFileInfo(first.path()).absoluteFilePath());
    // The next capture proposes that folder; cancelled, it keeps it.
    QCOMPARE(
        QFileInfo(shoot(QString())).absolutePath(), QFileInfo(first.path()).absoluteFilePath());
    QCOMPARE(storedImageFolder(), QFileInfo(first.path()).absoluteFilePath());
    // Saved into another folder, that one is proposed next.
    shoot(second.filePath(QStringLiteral("two.png")));
    // A cancelled capture serves as a probe here: it reveals the proposed folder without changing
    // it.
    const QString proposal = shoot(QString());
    QCOMPARE(QFileInfo(proposal).absolutePath(), QFileInfo(second.path()).absoluteFilePath());
    QCOMPARE(QFileInfo(proposal).fileName(), QStringLiteral("probe_en.png"));
}

void ScreenCaptureTest::waitKeepsOtherEventsFlowing()
{
    Program program;
    QWidget window;
    window.resize(300, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool timerRan = false;
    // A zero timer fires only once an event loop runs. Nothing else processes events before the
    // check, so the flag proves that the capture did while it waited.
    QTimer::singleShot(0, [&timerRan]() { timerRan = true; });
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const QPixmap picture = ScreenCapture().captureWindowOnScreen(
        &window, origin.x(), origin.y(), window.width(), window.height());
    QVERIFY(timerRan);
    QCOMPARE(picture.size(), window.size());
    // The white background is gone again.
    for (const QWidget* other : QApplication::topLevelWidgets())
        QVERIFY(other == &window || !other->isVisible());
}

void ScreenCaptureTest::pictureIsReadFromTheScreen()
{
    Program program;
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: rgb(200, 0, 0);"));
    window.setAutoFillBackground(true);
    // The window covers 200 by 120 pixels and the rectangle taken below adds 20 on each side,
    // which makes 240 by 160.
    window.setGeometry(100, 100, 200, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    // The whole rectangle comes from the screen, also beyond the window.
    const QImage picture = ScreenCapture()
                               .captureWindowOnScreen(&window, origin.x() - 20, origin.y() - 20,
                                   window.width() + 40, window.height() + 40)
                               .toImage();
    QCOMPARE(picture.size(), QSize(240, 160));
    // The point (5, 5) lies in the 20 pixel margin, outside the red window, and so has to show the
    // white behind it.
    QCOMPARE(QColor(picture.pixel(5, 5)), QColor(Qt::white));

    // Where the screen shows nothing of the dialog, no picture is saved.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDialog dialog;
    // Places the dialog far outside the screen, so that a picture read from the screen would hold
    // nothing of it.
    dialog.setGeometry(5000, 5000, 300, 200);
    dialog.show();
    const QString target = dir.filePath(QStringLiteral("away.png"));
    // Spelled out here instead of using shootDialog, because the capture needs true as its last
    // argument and the helper passes false.
    QObject scope;
    const auto answers = answerTaskAndFile(&scope, -1, target);
    ScreenCapture().createDocImageDialog(&dialog, QStringLiteral("Away"), true);
    QVERIFY(answers->fileDialogShown);
    QVERIFY(!QFileInfo::exists(target));
    const QList<TipoMessaggio> messages = ToolMgr::msgMgr->GetListaMessaggi();
    QCOMPARE(messages.size(), 1);
    // The message carries the proposed name away_en.png, not the chosen away.png.
    QCOMPARE(QFileInfo(messages.first().testo).fileName(), QStringLiteral("away_en.png"));
    QCOMPARE(messages.first().valore, QStringLiteral("Error saving image"));
}

// The dialogs stand below the tool; the program's start-up gives them its
// shortcut and its capture.
void ScreenCaptureTest::dialogsShortcutSavesItsPicture()
{
    Program program;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Built after the Program, because a DlgBase asks for its shortcut while it is constructed and
    // both options must be on by then.
    Probe dialog(nullptr);
    dialog.resize(300, 200);
    dialog.show();
    const QList<QShortcut*> shortcuts = dialog.findChildren<QShortcut*>();
    QCOMPARE(shortcuts.size(), 1);
    const QString saveAs = dir.filePath(QStringLiteral("probe.png"));
    QObject scope;
    auto answers = answerTaskAndFile(&scope, -1, saveAs);
    // Emitting the signal takes the place of the key press, so the test needs no keyboard focus.
    // The checks after it rely on the capture having finished when the emit returns.
    emit shortcuts.first()->activated();
    QVERIFY(answers->fileDialogShown);
    QCOMPARE(QFileInfo(answers->proposal).fileName(), QStringLiteral("dlgbase_en.png"));
    QVERIFY(!QImage(saveAs).isNull());
}

KIVARA_REGISTER_TEST(ScreenCaptureTest)

#include "tst_screencapture.moc"
