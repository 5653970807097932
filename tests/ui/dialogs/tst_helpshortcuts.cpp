/*
 * Checks the shortcut page at three levels: the HTML of single rows, the whole page as a string,
 * and the viewer dialog, opened both directly and through the main window's menu command. The
 * viewer is reached through HelpShortcuts::Dialog(), which outlives a single call and is shared by
 * the tests, so a test that opens it also ends it, by deleting it or by destroying its parent. A
 * small translator takes the part of a language switch. The last test is driven by a table and
 * covers the message box that copies its help topic to the clipboard.
 */
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"
#include "portal/helpmgr.h"
#include "system/cstart.h"
#include "tests/support/modalanswer.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlghelppageviewer.h"
#include "ui/dialogs/helpmessagebox.h"
#include "ui/dialogs/helpshortcuts.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTranslator>

#include <memory>

namespace {

// A language of the test: a few texts of the page in German.
class GermanPage : public QTranslator
{
public:
    // Returns a null string for other contexts and for texts not listed here; Qt then falls back
    // to the source text, so the page comes out partly German and partly English.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "HelpShortcuts") != 0)
            return QString();
        const QString text = QLatin1String(source);
        if (text == QLatin1String("Short-cut Keys"))
            return QStringLiteral("Tastenkürzel");
        if (text == QLatin1String("Full stop/Period"))
            return QStringLiteral("Punkt");
        if (text == QLatin1String("Exit program."))
            return QStringLiteral("Programm beenden.");
        // Never asked for: the pattern stays as it is.
        if (text == QLatin1String(". (%1)"))
            return QStringLiteral("falsch %1");
        return QString();
    }
    // The base class reports a translator without loaded data as empty, and installTranslator()
    // then returns false, which would fail the language test.
    bool isEmpty() const override { return false; }
};

// Accepts whatever row type can be streamed to a QTextStream, so one row's markup can be compared
// without building the page.
template <typename Row> QString written(const Row& row)
{
    QString text;
    QTextStream out(&text);
    out << row;
    out.flush();
    return text;
}

} // namespace

// The page of shortcut keys: built anew with the keys in force and the
// current language, shown in one viewer that comes to the front again.
class HelpShortcutsTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreWrittenAsCells();
    void pageHoldsEverySectionAndNoDummyRow();
    void sameDialogReusedAndRaised();
    void languageSwitchShowsNextPageTranslated();
    void mainWindowCommandShowsThePage();
    void helpMessageBoxCopiesItsTopic_data();
    void helpMessageBoxCopiesItsTopic();
};

void HelpShortcutsTest::rowsAreWrittenAsCells()
{
    QCOMPARE(written(HeaderRow { QStringLiteral("Keys"), QStringLiteral("What") }),
        QStringLiteral("<tr class=\"header\">\n<td>Keys</td>\n<td>What</td>\n</tr>\n"));
    QCOMPARE(written(DataRow { QStringLiteral("Ctrl+9"), QStringLiteral("Recheck.") }),
        QStringLiteral("<tr>\n<td class=\"keysequence\">Ctrl+9</td>\n<td>Recheck.</td>\n</tr>\n"));
    // A key the platform leaves unbound.
    QCOMPARE(written(DataRow { QString(), QStringLiteral("Exit.") }),
        QStringLiteral("<tr>\n<td>not assigned</td>\n<td>Exit.</td>\n</tr>\n"));
    // A dummy row writes nothing, although it carries both a key and a description. The page test
    // relies on the same rule when it looks for the descriptions that must be absent.
    QCOMPARE(
        written(DummyDataRow { QStringLiteral("Shift+F2"), QStringLiteral("Long.") }), QString());
}

void HelpShortcutsTest::pageHoldsEverySectionAndNoDummyRow()
{
    const QString page = HelpShortcuts::PageHtml();
    QVERIFY(page.startsWith(QLatin1String("<html>\n<head>\n<title>Short-cut Keys</title>\n")));
    QVERIFY(page.endsWith(QLatin1String("</table>\n</body>\n</html>\n")));
    // The pattern has no closing bracket, so it also counts the header rows: 84 in all, of which 6
    // are headers and 78 are data rows. A shortcut added to or removed from the page changes this
    // number.
    QCOMPARE(page.count(QLatin1String("<tr")), 84);
    QCOMPARE(page.count(QLatin1String("<tr class=\"header\">")), 6);
    // The header text is passed on as the failure message, so a failing run names the missing
    // section.
    for (const char* header : { "Accounting Keys", "Editing Keys", "Moving keys", "Selection Keys",
             "Other Keys", "MacBook keyboard" })
        QVERIFY2(page.contains(QStringLiteral("<td>%1</td>").arg(QLatin1String(header))), header);
    for (const char* dummy : { "Open dialog to edit long texts.",
             "Add one row and copy the content from previous row.", "Scroll to end of table.",
             "Scroll to top of table.", "Select entire column.", "Select entire row." })
        QVERIFY2(!page.contains(QLatin1String(dummy)), dummy);
    // Only the name inside the brackets is a translatable text; the language test checks the same
    // cell as ". (Punkt)".
    QVERIFY(page.contains(QLatin1String("<td class=\"keysequence\">. (Full stop/Period)</td>")));
    QVERIFY(page.contains(QLatin1String("<td class=\"keysequence\">Alt+ Left click</td>")));
    // Both cells are matched in one string, which proves that key and description stand in the
    // same row and not just somewhere on the page.
    QVERIFY(
        page.contains(QLatin1String("<td class=\"keysequence\">Del</td>\n<td>fnBackspace</td>")));
    QVERIFY(page.contains(QLatin1String("<td class=\"keysequence\">PgDown</td>\n<td>fnDown</td>")));
    // The program's own table and the edit key, in native notation.
    QVERIFY(page.contains(
        QStringLiteral("<td class=\"keysequence\">%1</td>\n<td>Perform simple recheck.</td>")
            .arg(kivKeySequence::get(0).toString(QKeySequence::NativeText))));
    // The expected key comes from the same source as the page's, so the check holds whatever
    // notation the platform uses.
    QVERIFY(page.contains(
        QStringLiteral("<td class=\"keysequence\">%1</td>\n<td>Edit content of cell.</td>")
            .arg(kivKeySequence::getEditKeySequence().toString(QKeySequence::NativeText))));
    // A standard key without a binding here shows as not assigned.
    const QString quit = QKeySequence(QKeySequence::Quit).toString(QKeySequence::NativeText);
    QVERIFY(page.contains(quit.isEmpty()
            ? QStringLiteral("<td>not assigned</td>\n<td>Exit program.</td>")
            : QStringLiteral("<td class=\"keysequence\">%1</td>\n<td>Exit program.</td>")
                  .arg(quit)));
}

void HelpShortcutsTest::sameDialogReusedAndRaised()
{
    // Held by pointer so that the first parent can be destroyed in the middle of the test while
    // the second one lives on.
    auto first = std::make_unique<QWidget>();
    QWidget second;
    first->show();
    HelpShortcuts::CloseHelp();
    HelpShortcuts::ShowHelp(first.get());
    DlgHelpPageViewer* dialog = HelpShortcuts::Dialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), first.get());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Short-cut Keys"));

    // While a viewer exists, a different parent passed to ShowHelp() is ignored: the same dialog
    // comes back and still belongs to the first widget.
    HelpShortcuts::ShowHelp(&second);
    QCOMPARE(HelpShortcuts::Dialog(), dialog);
    QCOMPARE(dialog->parentWidget(), first.get());

    // Closing only hides it.
    dialog->close();
    QVERIFY(!dialog->isVisible());
    HelpShortcuts::ShowHelp(&second);
    QCOMPARE(HelpShortcuts::Dialog(), dialog);
    QVERIFY(dialog->isVisible());

    // With its parent the dialog goes; the next call makes a new one.
    first.reset();
    QVERIFY(!HelpShortcuts::Dialog());
    // There is no dialog at this point, so closing must be a call without effect.
    HelpShortcuts::CloseHelp();
    HelpShortcuts::ShowHelp(&second);
    QVERIFY(HelpShortcuts::Dialog());
    QCOMPARE(HelpShortcuts::Dialog()->parentWidget(), &second);
    HelpShortcuts::CloseHelp();
    // Closing hides the viewer but keeps the object, so Dialog() still returns it here.
    QVERIFY(!HelpShortcuts::Dialog()->isVisible());
    // Deleted by hand while its parent still exists; a QObject destroyed early takes itself off
    // its parent's list, so the parent does not delete it again.
    delete HelpShortcuts::Dialog();
}

// Shows the page in English, then under the translator, then in English again. The title must
// follow at each ShowHelp(), although the dialog already exists.
void HelpShortcutsTest::languageSwitchShowsNextPageTranslated()
{
    QWidget parent;
    HelpShortcuts::ShowHelp(&parent);
    GermanPage german;
    QVERIFY(QCoreApplication::installTranslator(&german));
    HelpShortcuts::ShowHelp(&parent);
    const QString page = HelpShortcuts::PageHtml();
    // From here on the source language is in force again, yet the title checked next is still
    // German: the viewer keeps its texts until the next ShowHelp().
    QCoreApplication::removeTranslator(&german);

    QCOMPARE(HelpShortcuts::Dialog()->windowTitle(), QStringLiteral("Tastenkürzel"));
    QVERIFY(page.contains(QStringLiteral("<h1>Tastenkürzel</h1>")));
    QVERIFY(page.contains(QStringLiteral(". (Punkt)")));
    // The translator offers this word for the bracket pattern, so finding it would mean that the
    // pattern itself had been sent for translation.
    QVERIFY(!page.contains(QStringLiteral("falsch")));
    QVERIFY(page.contains(QStringLiteral("<td>Programm beenden.</td>")));
    HelpShortcuts::ShowHelp(&parent);
    QCOMPARE(HelpShortcuts::Dialog()->windowTitle(), QStringLiteral("Short-cut Keys"));
}

void HelpShortcutsTest::mainWindowCommandShowsThePage()
{
    // The start object and the tools come before the window, and the inner block destroys the
    // window before the tools are stopped.
    CStart start;
    ToolMgr::Start();
    ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
    ProgramSetup::registerPrompts();
    {
        auto window = std::make_unique<kiv80>();
        window->createUi();
        window->show();
        QAction* command = nullptr;
        // The command is found by its visible text, with the ampersand that marks its mnemonic, so
        // a change of the menu text must be repeated here.
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == QLatin1String("&Keyboard shortcuts"))
                command = action;
        }
        QVERIFY(command);
        command->trigger();
        DlgHelpPageViewer* dialog = HelpShortcuts::Dialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->parentWidget(), window.get());
        command->trigger();
        QCOMPARE(HelpShortcuts::Dialog(), dialog);
    }
    // The viewer was a child of the main window and went with it.
    QVERIFY(!HelpShortcuts::Dialog());
    HelpMgr::SetShortcutHelp(nullptr);
    ToolMgr::Stop();
}

void HelpShortcutsTest::helpMessageBoxCopiesItsTopic_data()
{
    QTest::addColumn<QString>("topic");

    QTest::newRow("dialog topic") << "DlgExample::PageOne";
    // With an empty topic the box reads "Help for topic: ''" and the clipboard must end up empty.
    QTest::newRow("empty") << "";
    QTest::newRow("markup stays text") << "<b>bold</b> & co";
}

void HelpShortcutsTest::helpMessageBoxCopiesItsTopic()
{
    QFETCH(QString, topic);

    // Known content to start from: if the button copied nothing, the old text would still be
    // there, which matters most for the empty topic.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto seen = std::make_shared<QString>();
    // The answer is prepared before the box opens, because the call that shows it returns only
    // once the box is closed. The callback shares ownership of the string, so it stays valid for
    // as long as the callback exists.
    answerModal([seen](QWidget* modal) {
        auto* box = qobject_cast<HelpMessageBox*>(modal);
        if (!box || box->icon() != QMessageBox::Information || !box->button(QMessageBox::Ok))
            return false;
        *seen = box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QLatin1String("Copy Help Id")
                && box->buttonRole(button) == QMessageBox::ActionRole) {
                button->click();
                return true;
            }
        }
        return false;
    });
    HelpMessageBox::HelpInformation(topic, nullptr);
    QCOMPARE(*seen, QStringLiteral("Help for topic: '%1'").arg(topic));
    QCOMPARE(QApplication::clipboard()->text(), topic);
    // The copy button has to end the box as well as fill the clipboard.
    QVERIFY(!QApplication::activeModalWidget());
}

KIVARA_REGISTER_TEST(HelpShortcutsTest)

#include "tst_helpshortcuts.moc"
