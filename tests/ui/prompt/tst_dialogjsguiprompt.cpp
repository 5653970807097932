/*
 * Answers the dialogs that scripts open through Kivara.Ui, Kivara.Report and JsIO, and checks what
 * the script gets back. The prompts are process-wide, so the helpers install them when a run
 * starts and remove them when it ends. A modal dialog blocks the script, so its answer is armed
 * before the script runs and works from inside that call. The handlers record title, values or
 * parent in local variables, which are compared after the script returns. The report preview does
 * not block and is looked up afterwards.
 */
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsgui.h"
#include "kivapp/filtri/jsscripts/jsio.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "report/document/documentnode.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/dlgselectperiod.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/prompt/dialogfiledialogprompt.h"
#include "ui/prompt/dialogjsguiprompt.h"
#include "ui/report/dlgprintpreview2.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QJSEngine>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using JsScripts::DlgSelectPeriod;

namespace {

// A script engine whose Kivara.Ui asks through the program's dialogs.
struct DialogEngine
{
    // The prompt and the settings are in place before the script object is built, and building it
    // on the engine gives run() the name Kivara.
    DialogEngine()
    {
        JsScripts::IJsGuiPrompt::Set(std::make_unique<DialogJsGuiPrompt>());
        managers.set(&settings);
        kivara = new JsScripts::JsKivaraObject(&engine);
    }
    ~DialogEngine() { JsScripts::IJsGuiPrompt::Set(nullptr); }

    // An error is logged and still returned, so a broken script shows its message in the test
    // output before the comparison fails.
    QJSValue run(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }

    // Declared before managers, which is handed its address, so it is destroyed after it.
    ImpostazioniBase settings;
    ScopedManagers managers;
    QJSEngine engine;
    JsScripts::JsKivaraObject* kivara = nullptr;
};

// Every save dialog answers the same file.
class SaveTo : public IFileDialogPrompt
{
public:
    explicit SaveTo(QString path)
        : path(std::move(path))
    {
    }
    // No file is offered for opening; a null string stands for no choice.
    QString GetOpenFileName(const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override
    {
        return path;
    }

private:
    QString path;
};

} // namespace

// The program's dialogs answering the dialog object of scripts.
// The platform's open dialog over an active window, answered with a file
// of a folder of its own; the dialog's parent and caption are kept.
struct OpenDialogRun
{
    // Arms the answer as its last step, so the code under test has to open the dialog after this
    // returns true. On false nothing is armed and the test must stop.
    bool start(const QString& name)
    {
        IFileDialogPrompt::Set(std::make_unique<DialogFileDialogPrompt>());
        if (!dir.isValid())
            return false;
        file = dir.filePath(name);
        // The file is created empty because an open dialog accepts only a name that exists.
        QFile made(file);
        if (!made.open(QIODevice::WriteOnly))
            return false;
        made.close();
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        // The handler keeps a pointer to this object, so the run must live until the dialog has
        // been answered.
        answerModal([this](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // Another kind of modal is not taken as the answer, and asked stays false.
            if (!dialog)
                return false;
            asked = true;
            parent = dialog->parentWidget();
            caption = dialog->windowTitle();
            dialog->selectFile(file);
            // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
            // possible, and being virtual it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
            return true;
        });
        return true;
    }
    ~OpenDialogRun() { IFileDialogPrompt::Set(nullptr); }

    QTemporaryDir dir;
    QString file;
    QWidget window;
    bool asked = false;
    // Starts as the window and not as null, so a null found later was written by the handler. A
    // test that expects the window has to check asked as well, since the starting value would
    // match.
    QWidget* parent = &window;
    QString caption;
};

class DialogJsGuiPromptTest : public QObject
{
    Q_OBJECT

private slots:
    void intBoxWithItsDefaults();
    void emptyTextIsAnAnswer();
    void questionEscapedIsNo();
    void periodAllGivesTheWholePeriod();
    void periodSelectionEndDefaultsToTheWholeEnd();
    void periodWithATypedDateThatIsNoDayStaysOpen_data();
    void periodWithATypedDateThatIsNoDayStaysOpen();
    void textShownInTheViewer();
    void reportOpensInThePreview();
    void addOnAsksShowsSavesAndPreviews();
    void openFileDialogShowsOverTheActiveWindow();
    void scriptsFileDialogHasNoParentWindow();
};

void DialogJsGuiPromptTest::intBoxWithItsDefaults()
{
    DialogEngine e;
    QList<int> seen;
    // Reads the limits before changing the value, so seen holds what the script's call set up.
    answerModal([&seen](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        if (!box)
            return false;
        seen = { box->intValue(), box->intMinimum(), box->intMaximum(), box->intStep() };
        box->setIntValue(12);
        box->accept();
        return true;
    });
    QCOMPARE(e.run(QStringLiteral("Kivara.Ui.getInt('Count', 'How many?')")).toInt(), 12);
    // With only title and label given, the value is 0, the step 1, and the range runs over int
    // except its lowest value, -2147483648.
    QCOMPARE(seen, (QList<int> { 0, -2147483647, 2147483647, 1 }));
    // The first answer is used up, so the second call needs one of its own.
    answerModal([](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        if (!box)
            return false;
        box->reject();
        return true;
    });
    // Cancel gives undefined and not 0, so a script can tell it from a zero that was typed.
    QVERIFY(e.run(QStringLiteral("Kivara.Ui.getInt('Count', 'How many?')")).isUndefined());
}

void DialogJsGuiPromptTest::emptyTextIsAnAnswer()
{
    DialogEngine e;
    answerModal([](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        // Checks that the script's third argument is the proposed text before clearing it.
        if (!box || box->textValue() != QLatin1String("start"))
            return false;
        box->setTextValue(QString());
        box->accept();
        return true;
    });
    const QJSValue answer = e.run(QStringLiteral("Kivara.Ui.getText('Name', 'Name?', 'start')"));
    // isString() tells an accepted empty text from undefined; comparing the text alone would not
    // name the type.
    QVERIFY(answer.isString());
    QCOMPARE(answer.toString(), QString());
}

void DialogJsGuiPromptTest::questionEscapedIsNo()
{
    DialogEngine e;
    answerModal([](QWidget* modal) {
        // The key goes to the box itself, so its own handling of Escape decides the result.
        QTest::keyClick(modal, Qt::Key_Escape);
        return true;
    });
    QCOMPARE(e.run(QStringLiteral("Kivara.Ui.showQuestion('Q', 'Sure?')")).toBool(), false);
    // The same question answered with Yes shows that the false above came from Escape and not from
    // a box that says no to everything.
    pressInBox(QMessageBox::Yes);
    QCOMPARE(e.run(QStringLiteral("Kivara.Ui.showQuestion('Q', 'Sure?')")).toBool(), true);
}

void DialogJsGuiPromptTest::periodAllGivesTheWholePeriod()
{
    DialogEngine e;
    QString title;
    answerModal([&title](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSelectPeriod*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        auto* all = dialog->findChild<QRadioButton*>(QStringLiteral("periodAllRadioButton"));
        // The whole period has to be preselected, as accept() follows without touching a button.
        if (!all || !all->isChecked())
            return false;
        dialog->accept();
        return true;
    });
    const QJSValue p
        = e.run(QStringLiteral("Kivara.Ui.getPeriod('Choose', '2024-01-01', '2024-12-31')"));
    QCOMPARE(title, QStringLiteral("Choose"));
    QCOMPARE(p.property(QStringLiteral("startDate")).toString(), QStringLiteral("2024-01-01"));
    QCOMPARE(p.property(QStringLiteral("endDate")).toString(), QStringLiteral("2024-12-31"));
    // Compared as text on purpose: a missing property would read "undefined" and fail, while
    // toBool() would turn it into false and pass.
    QCOMPARE(p.property(QStringLiteral("hasSelection")).toString(), QStringLiteral("false"));
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return false;
        dialog->reject();
        return true;
    });
    QVERIFY(e.run(QStringLiteral("Kivara.Ui.getPeriod('Choose', '2024-01-01', '2024-12-31')"))
                .isUndefined());
}

void DialogJsGuiPromptTest::periodSelectionEndDefaultsToTheWholeEnd()
{
    // The dialog takes dates as eight digits, unlike the dashed dates of scripts. The order is
    // whole start, whole end, selection start, selection end. With the end left empty, the
    // selection runs from 20240301 to the whole end, 20241231.
    DlgSelectPeriod dialog(QStringLiteral("20240101"), QStringLiteral("20241231"),
        QStringLiteral("20240301"), QString(), true, nullptr);
    QVERIFY(dialog.selectionChecked());
    QCOMPARE(dialog.startDate(), QStringLiteral("20240301"));
    QCOMPARE(dialog.endDate(), QStringLiteral("20241231"));
    QCOMPARE(dialog.size(), QSize(400, 250));
    // Same dates with the selection off: the start is 20240101 again and 20240301 is not used.
    DlgSelectPeriod whole(QStringLiteral("20240101"), QStringLiteral("20241231"),
        QStringLiteral("20240301"), QString(), false, nullptr);
    QCOMPARE(whole.startDate(), QStringLiteral("20240101"));
}

void DialogJsGuiPromptTest::periodWithATypedDateThatIsNoDayStaysOpen_data()
{
    QTest::addColumn<QString>("typed");
    // The digits alone would read as 31 December 2023; the letter behind them must make the whole
    // text invalid.
    QTest::newRow("letter after the digits") << "31122023x";
    QTest::newRow("no such day") << "31.02.2024";
}

// OK names the date and keeps the dialog open: the script never gets the
// previous start date as the period chosen.
void DialogJsGuiPromptTest::periodWithATypedDateThatIsNoDayStaysOpen()
{
    QFETCH(QString, typed);
    // Set before the dialog is built, since the typed dates put the day first.
    RegionalSetup regional(QStringLiteral("de_CH"));
    DialogEngine e;
    // The marker shows in the failure text when no message box came up.
    QString shown = QStringLiteral("(none)");
    bool openAfterOk = false;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSelectPeriod*>(modal);
        if (!dialog)
            return false;
        // The typed date counts only for a selection, so that choice is made first.
        dialog->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"))->click();
        auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
        start->setText(typed);
        // setText() does not emit editingFinished, so it is sent by hand as leaving the field
        // would do.
        emit start->editingFinished();
        // Armed before the click on OK, because the message box opens inside that click.
        answerMessageBox(shown);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // Read before reject(), which is needed to end the script's wait and gives it undefined.
        openAfterOk = dialog->isVisible();
        dialog->reject();
        return true;
    });
    const QJSValue p
        = e.run(QStringLiteral("Kivara.Ui.getPeriod('Choose', '2024-01-01', '2024-12-31')"));
    // Lets events still queued by the two nested dialogs run before the checks.
    QCoreApplication::processEvents();
    QVERIFY(openAfterOk);
    QVERIFY(p.isUndefined());
    QVERIFY2(
        shown.contains(QStringLiteral("Invalid date")) && shown.contains(typed), qPrintable(shown));
}

void DialogJsGuiPromptTest::textShownInTheViewer()
{
    DialogEngine e;
    QString shown;
    QString title;
    QString proposed;
    answerModal([&](QWidget* modal) {
        auto* viewer = qobject_cast<DlgTextViewer*>(modal);
        if (!viewer)
            return false;
        // Title, path and text are read while the viewer is open; closing it lets showText return.
        title = viewer->windowTitle();
        proposed = viewer->getFilePath();
        shown = viewer->findChild<QTextBrowser*>(QStringLiteral("textEdit"))->toPlainText();
        viewer->close();
        return true;
    });
    e.run(QStringLiteral("Kivara.Ui.showText('Invoice', '<p>Total 100</p>',"
                         "{outputFileName: 'x/invoice.txt'})"));
    QCOMPARE(title, QStringLiteral("Invoice"));
    // The markup is rendered and not shown: "<p>Total 100</p>" reads as "Total 100".
    QCOMPARE(shown, QStringLiteral("Total 100"));
    // Only the file name is compared: "x/invoice.txt" has to end in "invoice.txt", whatever folder
    // the viewer puts before it.
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("invoice.txt"));
}

void DialogJsGuiPromptTest::reportOpensInThePreview()
{
    // Declared first so that it is destroyed last, after the engine that opened the preview.
    PreviewCloser closer;
    DialogEngine e;
    e.run(QStringLiteral("var r = Kivara.Report.newReport('Scripted'); r.addParagraph('Line one');"
                         "Kivara.Report.preview(r, Kivara.Report.newStyleSheet());"));
    // No answer was armed: the script has ended and the preview is still open.
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    // Pages may be laid out after the call returns, so the test waits up to 30 seconds for the
    // first one before reading text.
    QTRY_VERIFY_WITH_TIMEOUT(pages->pageCount() >= 1, 30000);
    QTemporaryDir dir;
    QVERIFY(
        previewText(dir.filePath(QStringLiteral("p.pdf"))).contains(QStringLiteral("Line one")));
}

void DialogJsGuiPromptTest::addOnAsksShowsSavesAndPreviews()
{
    PreviewCloser closer;
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("shown.txt"));
    // DialogEngine is not used here because CallJsFunction gets a bare engine, so both prompts and
    // the settings are set by hand.
    IFileDialogPrompt::Set(std::make_unique<SaveTo>(saved));
    JsScripts::IJsGuiPrompt::Set(std::make_unique<DialogJsGuiPrompt>());
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    const QString script = dir.filePath(QStringLiteral("addon.js"));
    {
        // The block ends the file's life, which writes out and closes the script before it is
        // loaded below.
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // No time limit: the add-on waits for the user.
        file.write("// @id = test.dialogs\n// @timeout = -1\n"
                   "function run() {\n"
                   "  var r = Kivara.Report.newReport('Asked');\n"
                   "  var n = Kivara.Ui.getInt('Copies', 'How many?', 1);\n"
                   "  var p = Kivara.Ui.getPeriod('Period', '2024-01-01', '2024-12-31');\n"
                   "  r.addParagraph('Copies ' + n + ' from ' + p.startDate);\n"
                   "  Kivara.Report.preview(r, Kivara.Report.newStyleSheet());\n"
                   "  Kivara.Ui.showText('Result', 'Copies ' + n + ' until ' + p.endDate);\n"
                   "  return n;\n"
                   "}\n");
    }
    QStringList seen;
    // Three modals are expected in the script's order: number at index 0, period at 1, text viewer
    // at 2. The preview opens between the last two and is not counted, as it is not modal.
    answerEachModal(this, 3, [&seen](QWidget* modal, int index) {
        seen << QString::fromLatin1(modal->metaObject()->className());
        if (index == 0) {
            if (auto* box = qobject_cast<QInputDialog*>(modal)) {
                box->setIntValue(3);
                box->accept();
            }
        } else if (index == 1) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->accept();
        } else if (auto* viewer = qobject_cast<DlgTextViewer*>(modal)) {
            // The save command is called by name through the meta-object. It gets its file name
            // from SaveTo, so no file dialog adds a fourth modal.
            QMetaObject::invokeMethod(viewer, "CmSaveTxt");
            viewer->close();
        } else {
            // An unexpected window is closed so that the script does not wait on it; its class
            // name in seen then fails the comparison.
            modal->close();
        }
    });
    QJSEngine engine;
    const QJSValue result = JsScripts::JsTools::CallJsFunction(engine, script,
        QStringLiteral("run"), {}, FilterContext(nullptr, QString(), -1, QString()));
    // Both prompts are removed before the checks, since a failed check returns from the test at
    // once.
    JsScripts::IJsGuiPrompt::Set(nullptr);
    IFileDialogPrompt::Set(nullptr);
    QCOMPARE(seen, (QStringList { "QInputDialog", "JsScripts::DlgSelectPeriod", "DlgTextViewer" }));
    QCOMPARE(result.toInt(), 3);
    QFile text(saved);
    QVERIFY(text.open(QIODevice::ReadOnly));
    // The answers 3 and the untouched period end up in the saved text as "Copies 3 until
    // 2024-12-31". Trimming ignores a line break at the end of the file.
    QCOMPARE(
        QString::fromUtf8(text.readAll()).trimmed(), QStringLiteral("Copies 3 until 2024-12-31"));
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    QTRY_VERIFY_WITH_TIMEOUT(pages->pageCount() >= 1, 30000);
    // The report carries the same answers, this time with the start date.
    QVERIFY(previewText(dir.filePath(QStringLiteral("p.pdf")))
                .contains(QStringLiteral("Copies 3 from 2024-01-01")));
}

// The file-open dialog that opens documents for scripts sits over the window
// the user works in, not on its own.
void DialogJsGuiPromptTest::openFileDialogShowsOverTheActiveWindow()
{
    DialogEngine e;
    OpenDialogRun run;
    QVERIFY(run.start(QStringLiteral("book.ac2")));
    const QString chosen = e.kivara->gui()->getOpenFileName(
        QStringLiteral("Open a book"), run.dir.path(), QStringLiteral("Books (*.ac2)"));
    QVERIFY(run.asked);
    // Means something only after asked was verified, as parent begins as this window.
    QCOMPARE(run.parent, &run.window);
    QCOMPARE(run.caption, QStringLiteral("Open a book"));
    // Canonical paths are compared because a temporary folder may be reached through a link. An
    // empty answer gives an empty path and fails.
    QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(run.file).canonicalFilePath());
}

// The open dialog of a script's file access is a window of its own, as its
// save dialog is, whatever window is active.
void DialogJsGuiPromptTest::scriptsFileDialogHasNoParentWindow()
{
    OpenDialogRun run;
    QVERIFY(run.start(QStringLiteral("notes.txt")));
    QJSEngine engine;
    // Built directly on an engine without the Kivara object; the dialog comes from the file prompt
    // that start() installed.
    JsScripts::JsIO io(&engine);
    const QString name = io.getOpenFileName(QStringLiteral("Notes"), run.dir.path());
    QVERIFY(run.asked);
    // The cast gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(run.parent, static_cast<QWidget*>(nullptr));
    QCOMPARE(QFileInfo(name).canonicalFilePath(), QFileInfo(run.file).canonicalFilePath());
}

// The test class is declared in a .cpp file, so the moc output has to be included after it.
KIVARA_REGISTER_TEST(DialogJsGuiPromptTest)
#include "tst_dialogjsguiprompt.moc"
