/*
 * Opens script dialogs through DialogScriptDialogs and checks what comes back to the caller. The
 * dialog calls return only once the dialog is closed, so a test first arms an answer with
 * answerModal, pressInBox or answerMessageBox and makes the call afterwards. The armed lambda then
 * plays the person: it gives false for a window that doesn't match, otherwise fills it in and
 * closes it. The form tests need no answer, because CreateForm builds an object from designer XML
 * that the test owns and inspects without showing it.
 */
#include "devtools/testregistry.h"
#include "tests/support/modalanswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/prompt/dialogscriptdialogs.h"

#include "base/app/pr2app.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

// The dialogs that scripts open, driven offscreen.
class DialogScriptDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void inputsGiveWhatWasEntered();
    void cancelledInputsGiveNothing();
    void questionsAndPeriods();
    void periodWithATypedDateThatIsNoDayStaysOpen();
    void textsShowInTheViewer();
    void formsAreBuiltFromDesignerFiles_data();
    void formsAreBuiltFromDesignerFiles();
    void formsTakeTheProgramsIcon();
};

void DialogScriptDialogsTest::inputsGiveWhatWasEntered()
{
    DialogScriptDialogs dialogs;
    answerModal([](QWidget* window) {
        // The start text must already stand in the field, and the title bar must carry no context
        // help button; otherwise the window doesn't count as the expected one.
        auto* input = qobject_cast<QInputDialog*>(window);
        if (!input || input->textValue() != QLatin1String("start")
            || input->windowFlags().testFlag(Qt::WindowContextHelpButtonHint))
            return false;
        input->setTextValue(QStringLiteral("typed"));
        input->accept();
        return true;
    });
    QString text;
    QVERIFY(dialogs.GetText(
        QStringLiteral("Title"), QStringLiteral("Label"), QStringLiteral("start"), text));
    QCOMPARE(text, QStringLiteral("typed"));

    answerModal([](QWidget* window) {
        auto* input = qobject_cast<QInputDialog*>(window);
        // Minimum and step are read from the dialog itself, since the result wouldn't reveal them:
        // 15 would come back with a wrong step too.
        if (!input || input->intMinimum() != -5 || input->intStep() != 5)
            return false;
        // 15 differs from the 10 passed in and lies between -5 and 20, so the dialog takes it
        // unclamped.
        input->setIntValue(15);
        input->accept();
        return true;
    });
    int number = 0;
    QVERIFY(dialogs.GetInt(QStringLiteral("T"), QStringLiteral("L"), 10, -5, 20, 5, number));
    QCOMPARE(number, 15);
}

// A cancelled call returns false and leaves the caller's variable as it was.
void DialogScriptDialogsTest::cancelledInputsGiveNothing()
{
    DialogScriptDialogs dialogs;
    answerModal([](QWidget* window) {
        qobject_cast<QDialog*>(window)->reject();
        return true;
    });
    // 7 differs from the 1 the dialog starts with, so writing the dialog's value back despite the
    // cancel would be noticed.
    double value = 7;
    QVERIFY(!dialogs.GetDouble(QStringLiteral("T"), QStringLiteral("L"), 1, 0, 9, 2, value));
    QCOMPARE(value, 7.0);
    answerModal([](QWidget* window) {
        qobject_cast<QDialog*>(window)->reject();
        return true;
    });
    // The preset is not one of the items, so a stray write of "a" or "b" fails the comparison.
    QString item = QStringLiteral("kept");
    QVERIFY(!dialogs.GetItem(QStringLiteral("T"), QStringLiteral("L"),
        { QStringLiteral("a"), QStringLiteral("b") }, 1, false, item));
    QCOMPARE(item, QStringLiteral("kept"));
}

void DialogScriptDialogsTest::questionsAndPeriods()
{
    DialogScriptDialogs dialogs;
    // Both answers are tried, so a result stuck at true or false fails one of the two checks.
    pressInBox(QMessageBox::No);
    QVERIFY(!dialogs.ShowQuestion(QStringLiteral("T"), QStringLiteral("Go?")));
    pressInBox(QMessageBox::Yes);
    QVERIFY(dialogs.ShowQuestion(QStringLiteral("T"), QStringLiteral("Go?")));

    IScriptDialogs::Period period;
    // Dates travel as year, month and day digits without separators, whatever the regional format
    // on screen.
    period.startDate = QStringLiteral("20240101");
    period.endDate = QStringLiteral("20241231");
    // The selection covers the same year as the period itself; confirmed unchanged, it must come
    // back with selectionChecked false.
    period.selectionStartDate = period.startDate;
    period.selectionEndDate = period.endDate;
    answerModal([](QWidget* window) {
        if (window->windowTitle() != QLatin1String("Period"))
            return false;
        auto* buttons = window->findChild<QDialogButtonBox*>();
        if (!buttons)
            return false;
        // Clicking the button takes the same path as a person's OK, including the checks the
        // dialog ties to it.
        buttons->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(dialogs.GetPeriod(QStringLiteral("Period"), period));
    QVERIFY(!period.selectionChecked);
    answerModal([](QWidget* window) {
        qobject_cast<QDialog*>(window)->reject();
        return true;
    });
    QVERIFY(!dialogs.GetPeriod(QStringLiteral("Period"), period));
}

// OK names the date and keeps the dialog open; cancelled, the script's
// period stays as it was.
void DialogScriptDialogsTest::periodWithATypedDateThatIsNoDayStaysOpen()
{
    // As the first local it is destroyed last, so the setting holds for as long as the dialogs
    // object exists.
    RegionalSetup regional(QStringLiteral("de_CH"));
    DialogScriptDialogs dialogs;
    IScriptDialogs::Period period;
    period.startDate = QStringLiteral("20240101");
    period.endDate = QStringLiteral("20241231");
    // The selection starts on 1 March, not on the period's 1 January, so a fallback to the start
    // of the period would show in the last comparison.
    period.selectionStartDate = QStringLiteral("20240301");
    period.selectionEndDate = period.endDate;
    period.selectionChecked = true;
    // Stays "(none)" if no message box appears, and is then printed as the reason for the failure.
    QString shown = QStringLiteral("(none)");
    bool openAfterOk = false;
    answerModal([&](QWidget* window) {
        auto* start = window->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
        auto* buttons = window->findChild<QDialogButtonBox*>();
        if (!start || !buttons)
            return false;
        // In day, month, year order the digits would be 31 December 2023; the trailing x makes the
        // text no date.
        start->setText(QStringLiteral("31122023x"));
        // setText() doesn't emit editingFinished, so it is emitted by hand to let the dialog react
        // as if the person had left the field.
        emit start->editingFinished();
        // Armed before the click, because the message box opens while OK is being handled and has
        // to be answered there.
        answerMessageBox(shown);
        buttons->button(QDialogButtonBox::Ok)->click();
        // Must be read between the click and reject(), which hides the window in any case.
        openAfterOk = window->isVisible();
        qobject_cast<QDialog*>(window)->reject();
        return true;
    });
    QVERIFY(!dialogs.GetPeriod(QStringLiteral("Period"), period));
    QCoreApplication::processEvents();
    QVERIFY(openAfterOk);
    QVERIFY2(shown.contains(QStringLiteral("31122023x")), qPrintable(shown));
    QCOMPARE(period.selectionStartDate, QStringLiteral("20240301"));
}

void DialogScriptDialogsTest::textsShowInTheViewer()
{
    DialogScriptDialogs dialogs;
    QString title, text, file;
    answerModal([&](QWidget* window) {
        auto* viewer = qobject_cast<DlgTextViewer*>(window);
        if (!viewer)
            return false;
        // The values are copied out while the viewer is open and compared after ShowText() has
        // returned.
        title = viewer->windowTitle();
        // A viewer without a text field gives an empty text, which fails the comparison below
        // instead of dereferencing null.
        text = viewer->findChild<QTextEdit*>() ? viewer->findChild<QTextEdit*>()->toPlainText()
                                               : QString();
        file = viewer->getFilePath();
        viewer->reject();
        return true;
    });
    dialogs.ShowText(QStringLiteral("Result"), QStringLiteral("42 rows"),
        QStringLiteral("/tmp/out"), QStringLiteral("rows"), QString());
    QCOMPARE(title, QStringLiteral("Result"));
    QCOMPARE(text, QStringLiteral("42 rows"));
    // Folder and name are joined into "/tmp/out/rows"; only the beginning is compared, which
    // leaves the rest of the file name open.
    QVERIFY(file.startsWith(QStringLiteral("/tmp/out/rows")));
}

// An empty childText marks a row whose bytes must be refused; otherwise it is the text expected in
// the form's line edit.
void DialogScriptDialogsTest::formsAreBuiltFromDesignerFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("childText");
    const QByteArray form = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<ui version=\"4.0\"><class>Form</class>"
                            "<widget class=\"QWidget\" name=\"Form\">"
                            "<property name=\"windowTitle\"><string>Import</string></property>"
                            "<layout class=\"QVBoxLayout\"><item>"
                            "<widget class=\"QLineEdit\" name=\"accountEdit\">"
                            "<property name=\"text\"><string>1000</string></property>"
                            "</widget></item></layout></widget></ui>";
    QTest::newRow("a form") << form << "1000";
    QTest::newRow("not a form") << QByteArray("broken") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    // Each entity repeats the one before it 16 times: a has 16 characters, b 256, c 4096, d 65536
    // and e 1048576. The title's three references would grow to 3145728 characters from a few
    // hundred bytes, and the form must be refused.
    QTest::newRow("entities that grow") << QByteArray(
        "<!DOCTYPE ui [<!ENTITY a \"aaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
        "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\">"
        "<property name=\"windowTitle\"><string>&e;&e;&e;</string></property>"
        "</widget></ui>") << QString();
    // Each opened widget is closed again, so the XML is well formed and a refusal can't come from
    // a syntax error. A reader that calls itself for each level would need 200000 nested calls.
    QByteArray nested = "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Form\">";
    for (int i = 0; i < 200000; ++i)
        nested += "<widget class=\"QWidget\">";
    for (int i = 0; i < 200000; ++i)
        nested += "</widget>";
    QTest::newRow("nesting that exhausts the stack") << nested + "</widget></ui>" << QString();
}

void DialogScriptDialogsTest::formsAreBuiltFromDesignerFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, childText);
    DialogScriptDialogs dialogs;
    // The buffer works on bytes without copying them, so bytes must outlive it. It is handed over
    // unopened.
    QBuffer device(&bytes);
    bool invalid = false;
    // The test takes ownership of the returned object, so the form is deleted on an early return
    // from a failed check too.
    std::unique_ptr<QObject> form(dialogs.CreateForm(&device, invalid));
    // Form and invalid must be opposites: "1000" expects a form and false, an empty childText
    // expects null and true.
    QCOMPARE(bool(form), !childText.isEmpty());
    QCOMPARE(invalid, childText.isEmpty());
    if (!form)
        return;
    auto* widget = qobject_cast<QWidget*>(form.get());
    QVERIFY(widget);
    QCOMPARE(widget->windowTitle(), QStringLiteral("Import"));
    auto* edit = widget->findChild<QLineEdit*>(QStringLiteral("accountEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), childText);
    // A title bar with a close button, nothing else asked for.
    const Qt::WindowFlags flags = widget->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // With this hint Qt would drop the default title bar hints and show just those named
    // explicitly.
    QVERIFY(!flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(widget->windowType() != Qt::Dialog);
}

// Also a form that declares an icon of its own shows the program's.
void DialogScriptDialogsTest::formsTakeTheProgramsIcon()
{
    const QIcon program = Pr2App::GetWindowIcon();
    // Without this check two null icons would give two equal empty images and the comparison would
    // pass.
    QVERIFY(!program.isNull());
    // The folder is deleted with this object, and QIcon may read a file only when a pixmap is
    // asked for, so it has to live until the comparison is done.
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("own.png"));
    // Size and format match those of the image compared at the end, so a difference found there is
    // one of pixels.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(own, "PNG"));
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<ui version=\"4.0\"><class>Form</class>"
                       "<widget class=\"QWidget\" name=\"Form\">"
                       "<property name=\"windowIcon\"><iconset><normaloff>"
        + own.toUtf8() + "</normaloff></iconset></property></widget></ui>";
    DialogScriptDialogs dialogs;
    QBuffer device(&bytes);
    bool invalid = true;
    std::unique_ptr<QObject> form(dialogs.CreateForm(&device, invalid));
    QVERIFY(form);
    auto* widget = qobject_cast<QWidget*>(form.get());
    QVERIFY(widget);
    // QImage counts images of different formats as unequal, so both sides are converted to the
    // same one.
    const QImage shown = widget->windowIcon().pixmap(16, 16).toImage().convertToFormat(
        QImage::Format_ARGB32);
    QCOMPARE(shown,
        program.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32));
    // Rules out a program icon that is itself plain red, with which the comparison above would
    // prove nothing.
    QVERIFY(shown != red);
}

KIVARA_REGISTER_TEST(DialogScriptDialogsTest)
#include "tst_dialogscriptdialogs.moc"
