/*
 * Drives modal message boxes and one-value input dialogs the way a user would. Each call blocks
 * until its dialog closes, so a test first hands a callback to answerModal() or
 * answerModalRepeatedly(); the callback inspects the dialog, notes what it sees in captured locals
 * and presses a button, and the checks follow once the call has returned. A callback returns true
 * when it has given its answer and false when the dialog is not the one expected. Around each
 * test, init() and cleanup() route https pages to a counter instead of a browser.
 */
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "portal/kivaraportal.h"
#include "system/cdate.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/inputdatedialog.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/inputfiledialog.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <limits>
#include <memory>

namespace {

// Set to zero by init(), which Qt Test runs before each test function and each data row. Within
// one test the count keeps growing.
int helpOpened = 0;

// Stands for the browser: counts the help pages opened.
class HelpRecorder : public QObject
{
    Q_OBJECT
public slots:
    // The URL handler is called by name through the meta-object system, so this must stay a slot,
    // take a QUrl and keep the name given in init().
    void open(const QUrl&) { ++helpOpened; }
};

// One message of the catalogue. Its text is compared only with itself, so a new wording does not
// disturb the tests.
AppMsg message()
{
    return AppMsg(AppMsg::NESSUNUNDODOPO, -1);
}

// Finds buttons that have no standard identifier to ask for. The whole visible text must match;
// without a match the result is null.
QPushButton* buttonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

} // namespace

// Message boxes and one-value inputs: buttons, the Help loop, the progress
// pause, labels and what Cancel leaves.
class KivMessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tenHelpAnswersEndEachCatalogueBox();
    void prefixStandsOnTheLineBefore_data();
    void prefixStandsOnTheLineBefore();
    void boxPausesRunningProgress();
    void questionRelabelsSaveAndDiscard();
    void overwriteMapsButtonsAndDefaultsToDontCopy_data();
    void overwriteMapsButtonsAndDefaultsToDontCopy();
    void recoverHelpIsOptional();
    void recoverTextsAreTheBoxsOwn();
    void inputsWithoutParentSitOnTheActiveWindow();
    void inputIntLabelNamesMaximum_data();
    void inputIntLabelNamesMaximum();
    void inputDateOpensOnTodayAndIgnoresInvalidLimits();
    void cancelLeavesEveryValue();
    void inputFileBrowsesRelativeToBase_data();
    void inputFileBrowsesRelativeToBase();

private:
    // The portal address applies between init() and cleanup(); each test gets a fresh object.
    std::unique_ptr<DeploymentSettings> portal;
    HelpRecorder browser;
};

void KivMessageBoxTest::init()
{
    helpOpened = 0;
    // The address has to be in force before the portal is asked for in the next check.
    portal = std::make_unique<DeploymentSettings>(
        QStringLiteral("PortalAddress"), QStringLiteral("https://portal.example/k/"));
    QVERIFY(KivaraPortal::Instance());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
}

void KivMessageBoxTest::cleanup()
{
    // Runs after a failed test too, so https links do not stay bound to the recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    portal.reset();
}

// The Help loop has a limit. After the tenth Help answer the box is not shown again and the call
// returns its negative result: Cancel for a question, false for a continue box. The information
// and critical boxes return nothing, so there the count of opened pages is the proof.
void KivMessageBoxTest::tenHelpAnswersEndEachCatalogueBox()
{
    // Help opens the topic's page and asks again.
    const auto helpTenTimes = []() {
        // Exactly ten answers are prepared; an eleventh box would find nobody to close it.
        answerModalRepeatedly(10, [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || !box->button(QMessageBox::Help)
                || box->windowTitle() != CProgrVersion::GetCaptionName())
                return false;
            box->button(QMessageBox::Help)->click();
            return true;
        });
    };
    helpTenTimes();
    QCOMPARE(KivMessageBox::Question(message(), nullptr), QMessageBox::Cancel);
    QCOMPARE(helpOpened, 10);
    helpTenTimes();
    QCOMPARE(KivMessageBox::Continue(message(), nullptr), false);
    QCOMPARE(helpOpened, 20);
    helpTenTimes();
    KivMessageBox::Information(message(), nullptr);
    QCOMPARE(helpOpened, 30);
    helpTenTimes();
    KivMessageBox::Critical(message(), nullptr);
    QCOMPARE(helpOpened, 40);

    // One Help answer, then Ok.
    int asked = 0;
    answerModalRepeatedly(2, [&asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        // The counter is raised before the comparison: the first box sees 1 and gets Help, the
        // second sees 2 and gets Ok.
        box->button(++asked == 1 ? QMessageBox::Help : QMessageBox::Ok)->click();
        return true;
    });
    QVERIFY(KivMessageBox::Continue(message(), nullptr));
    // 40 pages from the four loops above and one from the single Help answer.
    QCOMPARE(helpOpened, 41);
}

void KivMessageBoxTest::prefixStandsOnTheLineBefore_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");
    const QString text = message();
    QTest::newRow("prefix") << QStringLiteral("File a.ac2") << QStringLiteral("File a.ac2\n") + text;
    // An empty prefix must not leave a blank first line: the text stands alone, without a line
    // break before it.
    QTest::newRow("empty prefix") << QString() << text;
}

void KivMessageBoxTest::prefixStandsOnTheLineBefore()
{
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    QString shown;
    answerModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    QVERIFY(KivMessageBox::Continue(message(), prefix, nullptr));
    QCOMPARE(shown, expected);
}

void KivMessageBoxTest::boxPausesRunningProgress()
{
    WaitTool tool;
    // The shared pointer is put back at the end, because the tool set here is a local object that
    // dies with this function.
    WaitTool* before = ToolMgr::waitTool;
    ToolMgr::waitTool = &tool;
    // The progress has to be running before the box opens; the test is about interrupting it and
    // letting it go on.
    tool.Start(QStringLiteral("long"), 10);
    bool pausedWhileShown = false;
    answerModal([&pausedWhileShown, &tool](QWidget* modal) {
        // Read inside the callback, the only moment at which the box is known to be open.
        pausedWhileShown = tool.Paused();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        return true;
    });
    KivMessageBox::Information(QStringLiteral("note"), nullptr);
    QVERIFY(pausedWhileShown);
    QVERIFY(!tool.Paused());
    tool.Stop();
    ToolMgr::waitTool = before;
}

// Checks the two button labels, the default button and the returned answer in one pass.
void KivMessageBoxTest::questionRelabelsSaveAndDiscard()
{
    QStringList texts;
    answerModal([&texts](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        texts << box->button(QMessageBox::Save)->text() << box->button(QMessageBox::Discard)->text();
        if (box->defaultButton() != box->button(QMessageBox::Save))
            return false;
        // Discard is pressed although Save is the default, so the result shows the button chosen
        // and not the default.
        box->button(QMessageBox::Discard)->click();
        return true;
    });
    QCOMPARE(KivMessageBox::Question(QStringLiteral("Save changes?"),
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save,
                 nullptr),
        QMessageBox::Discard);
    QCOMPARE(texts, (QStringList { QStringLiteral("Save"), QStringLiteral("Don't Save") }));
}

void KivMessageBoxTest::overwriteMapsButtonsAndDefaultsToDontCopy_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    // The numbers are the method's return values: 0 cancel, 1 don't copy, 2 replace, 3 keep both.
    QTest::newRow("replace") << QStringLiteral("Replace") << 2;
    QTest::newRow("keep both") << QStringLiteral("Keep both") << 3;
    QTest::newRow("don't copy") << QStringLiteral("Don't copy") << 1;
    QTest::newRow("cancel") << QStringLiteral("Cancel") << 0;
    // An empty button name tells the test to press Return instead of clicking. The expected 1
    // shows that the default is the choice that copies nothing.
    QTest::newRow("return") << QString() << 1;
}

void KivMessageBoxTest::overwriteMapsButtonsAndDefaultsToDontCopy()
{
    QFETCH(QString, button);
    QFETCH(int, expected);
    answerModal([button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // This box carries neither a title nor an icon, unlike the catalogue boxes, which show the
        // program's caption.
        if (!box || !box->windowTitle().isEmpty() || box->icon() != QMessageBox::NoIcon)
            return false;
        if (button.isEmpty())
            QTest::keyClick(box, Qt::Key_Return);
        else
            buttonWithText(box, button)->click();
        return true;
    });
    QCOMPARE(KivMessageBox::Overwrite(QStringLiteral("A favourite named x already exists."), nullptr),
        expected);
}

void KivMessageBoxTest::recoverHelpIsOptional()
{
    int buttons = 0;
    answerModal([&buttons](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        buttons = box->buttons().size();
        buttonWithText(box, QStringLiteral("Don't recover"))->click();
        return true;
    });
    // An empty topic leaves out the Help button, so three buttons remain, and "Don't recover"
    // answers 1.
    QCOMPARE(KivMessageBox::Recover(QStringLiteral("Recover?"), QStringLiteral("a.ac2"), QString(),
                 nullptr),
        1);
    QCOMPARE(buttons, 3);

    // With a topic there is a fourth button. Ten Help answers end the loop here too, with 0, the
    // same value that Escape gives in the next test.
    answerModalRepeatedly(10, [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || box->buttons().size() != 4)
            return false;
        buttonWithText(box, QStringLiteral("Help"))->click();
        return true;
    });
    QCOMPARE(KivMessageBox::Recover(QStringLiteral("Recover?"), QStringLiteral("a.ac2"),
                 QStringLiteral("topic"), nullptr),
        0);
    QCOMPARE(helpOpened, 10);
}

// Every button text of the box is translated among the box's own texts.
void KivMessageBoxTest::recoverTextsAreTheBoxsOwn()
{
    // Puts brackets around each text asked for in the box's own context. A button that took its
    // label from another context, such as Qt's standard buttons, would show up without them.
    class Texts : public QTranslator
    {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            if (qstrcmp(context, "KivMessageBox") != 0)
                return QString();
            return QStringLiteral("[%1]").arg(QLatin1String(source));
        }
    } texts;
    QVERIFY(QCoreApplication::installTranslator(&texts));
    QStringList shown;
    answerModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        for (QAbstractButton* button : box->buttons())
            shown << button->text();
        QTest::keyClick(box, Qt::Key_Escape);
        return true;
    });
    const int answer = KivMessageBox::Recover(
        QStringLiteral("Recover?"), QStringLiteral("a.ac2"), QStringLiteral("topic"), nullptr);
    QCoreApplication::removeTranslator(&texts);
    // The order of buttons in a message box depends on the platform's style, so the texts are
    // sorted before the comparison.
    shown.sort();
    QCOMPARE(shown,
        (QStringList { QStringLiteral("[Cancel]"), QStringLiteral("[Don't recover]"),
            QStringLiteral("[Help]"), QStringLiteral("[Recover]") }));
    QCOMPARE(answer, 0);
}

// Called with no parent, each input dialog opens on the active window.
void KivMessageBoxTest::inputsWithoutParentSitOnTheActiveWindow()
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QList<QWidget*> parents;
    // Activates the window again before each dialog, since the one closed before may have changed
    // which window is active, and then prepares an answer that notes the parent and rejects.
    const auto cancel = [&parents, &window]() {
        QApplication::setActiveWindow(&window);
        answerModal([&parents](QWidget* modal) {
            parents << modal->parentWidget();
            qobject_cast<QDialog*>(modal)->reject();
            return true;
        });
    };
    QString text;
    int number = 0;
    QDate date;
    QString file;
    bool clipboard = false;
    cancel();
    InputDialog::InputText(QStringLiteral("L"), text, nullptr);
    cancel();
    InputDialog::InputPassword(text, nullptr);
    cancel();
    InputDialog::InputInt(QStringLiteral("L"), number, nullptr);
    cancel();
    InputDialog::InputInt(QStringLiteral("L"), number, 0, 9, nullptr);
    cancel();
    InputDialog::InputItem(QStringLiteral("L"), text, { QStringLiteral("x") }, false, nullptr);
    cancel();
    InputDialog::InputDate(QStringLiteral("L"), date, QDate(), QDate(), nullptr);
    cancel();
    InputDialog::InputFile(QStringLiteral("L"), file, clipboard, QString(), QString(), nullptr);
    // Seven calls must give seven dialogs. The size shows that each call opened one, the count
    // that each had the window as its parent.
    QCOMPARE(parents.size(), 7);
    QCOMPARE(parents.count(&window), 7);
}

void KivMessageBoxTest::inputIntLabelNamesMaximum_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("label");
    QTest::newRow("100") << 100 << QStringLiteral("Copies (max: 100)");
    // The largest int means that there is no limit, so the label stays bare instead of naming a
    // meaningless number.
    QTest::newRow("no maximum") << std::numeric_limits<int>::max() << QStringLiteral("Copies");
}

void KivMessageBoxTest::inputIntLabelNamesMaximum()
{
    QFETCH(int, maximum);
    QFETCH(QString, label);
    QString shown;
    answerModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return false;
        shown = dialog->labelText();
        // Seven lies inside both ranges, 1 to 100 and 1 to the largest int, and differs from the
        // starting value 3.
        dialog->setIntValue(7);
        dialog->accept();
        return true;
    });
    int value = 3;
    QVERIFY(InputDialog::InputInt(QStringLiteral("Copies"), value, 1, maximum, nullptr));
    QCOMPARE(value, 7);
    QCOMPARE(shown, label);
}

// The first half uses the overload with dates as text, the second the one with QDate.
void KivMessageBoxTest::inputDateOpensOnTodayAndIgnoresInvalidLimits()
{
    QDate opened;
    QDate minimum;
    answerModal([&opened, &minimum](QWidget* modal) {
        auto* dialog = qobject_cast<InputDateDialog*>(modal);
        if (!dialog)
            return false;
        opened = dialog->dateValue();
        minimum = dialog->findChild<QDateEdit*>()->minimumDate();
        dialog->setDateValue(QDate(2024, 2, 29));
        dialog->accept();
        return true;
    });
    QString date;
    // The empty date makes the dialog open on today. The lower limit "bad" is no date and is
    // dropped, so the editor keeps the minimum that a fresh QDateEdit has.
    QVERIFY(InputDialog::InputDate(QStringLiteral("Date"), date, QStringLiteral("bad"), QString(), nullptr));
    QCOMPARE(opened, QDate::currentDate());
    QCOMPARE(minimum, QDateEdit().minimumDate());
    // The text form is year, month and day without separators: 29 February 2024 comes back as
    // 20240229.
    QCOMPARE(date, QStringLiteral("20240229"));

    answerModal([&opened](QWidget* modal) {
        auto* dialog = qobject_cast<InputDateDialog*>(modal);
        if (!dialog)
            return false;
        // The variable now holds the lower limit and no longer the date the dialog opened on.
        opened = dialog->findChild<QDateEdit*>()->minimumDate();
        dialog->accept();
        return true;
    });
    QDate value(2024, 5, 1);
    // The valid lower limit reaches the editor, the null upper limit sets nothing, and accepting
    // without a change gives back 1 May 2024.
    QVERIFY(InputDialog::InputDate(QStringLiteral("Date"), value, QDate(2024, 1, 1), QDate(), nullptr));
    QCOMPARE(opened, QDate(2024, 1, 1));
    QCOMPARE(value, QDate(2024, 5, 1));
}

// The inputs write through references, so a rejected dialog must return false and leave the
// caller's variable alone. One text variable passes through three of the dialogs and must still
// read "kept" at the end.
void KivMessageBoxTest::cancelLeavesEveryValue()
{
    const auto cancel = []() {
        answerModal([](QWidget* modal) {
            qobject_cast<QDialog*>(modal)->reject();
            return true;
        });
    };
    QString text = QStringLiteral("kept");
    int number = 5;
    QDate date(2020, 1, 1);
    QString dateText = QStringLiteral("20200101");
    QString file = QStringLiteral("a.txt");
    // Starts as true so that a reset to false on Cancel would be noticed.
    bool clipboard = true;
    cancel();
    QVERIFY(!InputDialog::InputText(QStringLiteral("L"), text, nullptr));
    cancel();
    QVERIFY(!InputDialog::InputPassword(text, nullptr));
    cancel();
    QVERIFY(!InputDialog::InputInt(QStringLiteral("L"), number, nullptr));
    cancel();
    QVERIFY(!InputDialog::InputItem(QStringLiteral("L"), text, { QStringLiteral("x") }, true, nullptr));
    cancel();
    QVERIFY(!InputDialog::InputDate(QStringLiteral("L"), date, QDate(), QDate(), nullptr));
    cancel();
    QVERIFY(!InputDialog::InputDate(QStringLiteral("L"), dateText, nullptr));
    cancel();
    QVERIFY(!InputDialog::InputFile(QStringLiteral("L"), file, clipboard, QString(), QString(), nullptr));
    QCOMPARE(text, QStringLiteral("kept"));
    QCOMPARE(number, 5);
    QCOMPARE(date, QDate(2020, 1, 1));
    QCOMPARE(dateText, QStringLiteral("20200101"));
    QCOMPARE(file, QStringLiteral("a.txt"));
    QVERIFY(clipboard);
}

void KivMessageBoxTest::inputFileBrowsesRelativeToBase_data()
{
    QTest::addColumn<bool>("withBase");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside") << true << QStringLiteral("in/file.txt") << QStringLiteral("in/file.txt");
    // The empty expectation stands for the full path, which is unknown here because the temporary
    // directory is created only when the test runs.
    QTest::newRow("no base") << false << QStringLiteral("in/file.txt") << QString();
}

void KivMessageBoxTest::inputFileBrowsesRelativeToBase()
{
    QFETCH(bool, withBase);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("in"));
    const QString full = dir.filePath(chosen);
    { QFile f(full); QVERIFY(f.open(QIODevice::WriteOnly)); }
    // Without a base directory the chosen path comes back in full; with one, "in/file.txt" is
    // returned relative to it.
    if (expected.isEmpty())
        expected = full;
    const QString base = withBase ? dir.path() : QString();
    bool checkboxShown = false;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<InputFileDialog*>(modal);
        if (!dialog)
            return false;
        // Visibility can only be read while the dialog is open. This overload takes no clipboard
        // flag, so the check box must be hidden.
        checkboxShown = dialog->findChild<QCheckBox*>()->isVisible();
        // The browse dialog is modal in its turn: choose the file there.
        answerModal([full](QWidget* inner) {
            auto* browse = qobject_cast<QFileDialog*>(inner);
            if (!browse)
                return false;
            browse->selectFile(full);
            // QFileDialog declares accept() as protected, while QDialog has it public; the virtual
            // call still reaches the file dialog's own version.
            static_cast<QDialog*>(browse)->accept();
            return true;
        });
        // The click returns only after the browse dialog has closed, which is why the inner answer
        // is prepared before it. By then the chosen path has been taken over and the outer dialog
        // can be accepted.
        dialog->findChild<QPushButton*>(QStringLiteral("browseButton"))->click();
        dialog->accept();
        return true;
    });
    QString file;
    QVERIFY(InputDialog::InputFile(QStringLiteral("File"), file, QString(), base, nullptr));
    QCOMPARE(file, expected);
    QVERIFY(!checkboxShown);
}

KIVARA_REGISTER_TEST(KivMessageBoxTest)
#include "tst_kivmessagebox.moc"
