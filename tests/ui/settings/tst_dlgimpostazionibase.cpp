/*
 * Operates the program options dialog as a user would and checks what reaches the settings, the
 * language modules, the web server and the settings file. Each test creates a Program before its
 * dialogs and windows, so the services it starts outlive them. Plain fields such as zoom or
 * autosave are written when the dialog is accepted, while language, developer options, restored
 * defaults and the running web server change at once. The dialog is created directly, or through
 * the main window's menu where the window's reaction matters. A message handler collects the log,
 * which the last test searches for the access token.
 */
#include "base/http/httpserver.h"
#include "base/services/appstatistics.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "system/cstart.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/modalanswer.h"
#include "tests/support/translationfiles.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/settings/dlgimpostazionibase.h"
#include "ui/settings/tabsviluppatori.h"
#include "ui/settings/tabsysteminfo.h"
#include "ui/settings/testmgr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// A local static is built on first use, so the handler can append at any time. The list grows from
// test to test; one that searches it has to clear it first.
QStringList& capturedLog()
{
    static QStringList log;
    return log;
}

// Set by initTestCase() and put back by cleanupTestCase().
QtMessageHandler previousHandler = nullptr;

// Passes each message on after recording it. QtTest prints messages and matches expected warnings
// in a handler of its own, which would otherwise see nothing.
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    capturedLog() << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

// Brackets one test with the program's services. The member `start` is constructed before the
// constructor's body and destroyed after the destructor's, so it spans ToolMgr::Start() and
// ToolMgr::Stop().
class Program
{
public:
    Program()
    {
        ToolMgr::Start();
        // Both values are set here so that every test begins alike, whatever Start() left in them.
        // The C locale stands for the default language.
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::impostazioniBase->LangProgram = QLocale::c();
    }
    ~Program()
    {
        // The web server and the language modules are released first, while the services of
        // ToolMgr still exist.
        HttpServer::ReleaseInstance();
        // The modules a test loaded go with it.
        LanguageDll::ReleaseInstance();
        ToolMgr::Stop();
    }

private:
    CStart start;
};

// Finds a widget by type and object name. A miss returns null after a warning with the name, which
// points to the renamed or removed widget in the test's output.
template <typename T> T* child(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

QTabWidget* tabs(QWidget* dialog)
{
    return child<QTabWidget>(dialog, "tabWidget");
}

// Null if the box has no such button, which opensFromToolsMenuOnItsPages() uses to check that the
// four buttons exist.
QAbstractButton* button(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    return child<QDialogButtonBox>(dialog, "buttonBox")->button(which);
}

// The tests watch this model's rows and resets to learn when the system information is collected.
QStandardItemModel* infoModel(QWidget* dialog)
{
    return qobject_cast<QStandardItemModel*>(
        dialog->findChild<TabSystemInfo*>()->findChild<QTreeView*>()->model());
}

QStringList comboTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// One request to the web server from this thread; the answer's status line.
QByteArray ask(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Blocking is possible here even with the server in this thread: the operating system
    // completes the connection to a listening port before the server accepts it. A closed port
    // yields the marker "refused", which no HTTP answer can equal.
    if (!socket.waitForConnected(3000))
        return "refused";
    socket.write(request);
    QByteArray answer;
    // qWait() keeps this thread's events running, so that a server living in it can read the
    // request and answer; a blocking read would hold it up. The loop ends when the connection
    // closes, or after 500 rounds of 10 ms.
    for (int waited = 0; waited < 5000 && socket.state() != QAbstractSocket::UnconnectedState;
         waited += 10) {
        QTest::qWait(10);
        answer += socket.readAll();
    }
    answer += socket.readAll();
    return answer.left(answer.indexOf("\r\n"));
}

// An empty `authorization` leaves the header out altogether, the case of a client that sends no
// token. The final line break forms the blank line that ends the request's head; without it the
// server would wait for more headers.
QByteArray get(quint16 port, const QByteArray& authorization)
{
    QByteArray request
        = "GET /status HTTP/1.1\r\nHost: localhost:" + QByteArray::number(port) + "\r\n";
    if (!authorization.isEmpty())
        request += "Authorization: " + authorization + "\r\n";
    return ask(port, request + "\r\n");
}

// Runs Tools > "&Program options..." of the main window, doing `action` in the
// open dialog; the dialog is left with Cancel unless the action closed it.
void runProgramOptions(kiv80& window, std::function<void(DlgImpostazioniBase*)> action)
{
    QAction* command = nullptr;
    // The command is found by its English text, ampersand included, so the window must not be
    // translated when this runs.
    for (QAction* candidate : window.findChildren<QAction*>()) {
        if (candidate->text() == QLatin1String("&Program options..."))
            command = candidate;
    }
    // In a helper, QVERIFY records the failure and returns from the helper only; the calling test
    // continues.
    QVERIFY(command);
    bool shown = false;
    // Has to be arranged before trigger(), which opens the dialog modally and returns once it is
    // closed. The callback answers false for a window of another type. `shown` can be captured by
    // reference because this function is still active while the dialog is open.
    answerModal([&shown, action](QWidget* modal) {
        auto* dialog = qobject_cast<DlgImpostazioniBase*>(modal);
        if (!dialog)
            return false;
        shown = true;
        action(dialog);
        // An action that pressed Ok has hidden the dialog already; rejecting it as well would
        // replace its accepted result.
        if (dialog->isVisible())
            dialog->reject();
        return true;
    });
    command->trigger();
    QVERIFY(shown);
}

// QSettings is used just to find the file and bring it up to date; the raw text is then read, so
// that a value is found under whatever key it is stored. The native format must be a file, as on
// Linux; on Windows it is the registry. A file that can't be opened gives an empty string.
QString settingsFileText()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    store.sync();
    QFile file(store.fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Loads an Italian module with the dialog's title translated.
QString loadItalian(const QTemporaryDir& dir)
{
    QVector<TsMessage> messages
        = tsModuleInfo(QStringLiteral("it_IT"), QString(), QStringLiteral("Italiano"));
    // Qt looks a message up by context, source text and disambiguation together, so the third
    // string has to match the program's exactly. The translation supplies the bracketed part of
    // "Italiano (Italian)".
    messages.append({ QStringLiteral("LangModuleInfo"), QStringLiteral("English"),
        QStringLiteral("Language name in english"), { QStringLiteral("Italian") } });
    messages.append({ QStringLiteral("DlgImpostazioniBase"), QStringLiteral("Program options"),
        QString(), { QStringLiteral("Opzioni del programma") } });
    messages.append({ QStringLiteral("TabSviluppatori"), QStringLiteral("Developer"), QString(),
        { QStringLiteral("Sviluppatore") } });
    const QString qm = compileTranslation(
        dir.path(), QStringLiteral("kiv8000it"), QStringLiteral("it_IT"), messages);
    if (!qm.isEmpty() && !LanguageDll::GetInstance()->LoadTranslator(qm))
        return QString();
    return qm;
}

} // namespace

class DlgImpostazioniBaseTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls these two by name, once before the first test and once after the last.
    void initTestCase();
    void cleanupTestCase();
    void opensFromToolsMenuOnItsPages();
    void okWritesThePagesAndCancelDoesNot();
    void secureExtensionsAreNormalised_data();
    void secureExtensionsAreNormalised();
    void autosaveBoxDrivesItsInterval();
    void languageListWithDefaultFirst();
    void unknownLocaleOpensOnDefaultLanguage();
    void languageSwitchedAtOnce();
    void restoreDefaultsActsAtOnce();
    void systemInfoCollectedOnSelectionOnly();
    void developerPageWritesAtOnce();
    void developerOptionsRebuildTheShortcut();
    void webServerSwitchRequiresTheToken();
};

void DlgImpostazioniBaseTest::initTestCase()
{
    // QtTest has its own handler in place by now, so that is the one remembered and forwarded to.
    previousHandler = qInstallMessageHandler(captureLog);
}

void DlgImpostazioniBaseTest::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void DlgImpostazioniBaseTest::opensFromToolsMenuOnItsPages()
{
    Program program;
    kiv80 window;
    window.createUi();
    // One spy covers both runs of the dialog: Ok raises the count to 1, and it has to stay there
    // after the cancelled run.
    QSignalSpy changed(ToolMgr::impostazioniBase, &ImpostazioniBase::ImpostazioniChanged);
    runProgramOptions(window, [](DlgImpostazioniBase* dialog) {
        // A failed check leaves just this lambda. The helper then cancels the dialog, so a failure
        // can't leave it open and block the run.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Program options"));
        QTabWidget* pages = tabs(dialog);
        QStringList texts;
        for (int i = 0; i < pages->count(); ++i)
            texts << pages->tabText(i);
        // The order matters to other tests as well: languageSwitchedAtOnce() reads the developer
        // page's title at index 3.
        QCOMPARE(texts,
            QStringList(
                { QStringLiteral("Interface"), QStringLiteral("Editor"), QStringLiteral("Advanced"),
                    QStringLiteral("Developer"), QStringLiteral("System Info") }));
        QCOMPARE(pages->currentIndex(), 0);
        for (const auto which : { QDialogButtonBox::Ok, QDialogButtonBox::Cancel,
                 QDialogButtonBox::Help, QDialogButtonBox::RestoreDefaults })
            QVERIFY(button(dialog, which));
        // Closes the dialog from within, so that the helper finds it hidden and does not cancel
        // it.
        button(dialog, QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(changed.count(), 1);
    // Cancelled, the settings announce nothing.
    runProgramOptions(window, [](DlgImpostazioniBase*) {});
    QCOMPARE(changed.count(), 1);
}

void DlgImpostazioniBaseTest::okWritesThePagesAndCancelDoesNot()
{
    Program program;
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    settings.Zoom = 150;
    settings.MaxUndo = 30;
    settings.EditWithSingleClick = false;
    settings.CreateBackup = true;
    // The same edits serve the cancelled and the accepted dialog. The two checks at the start show
    // that the dialog loads the settings and, in the second run, that the cancelled edits left
    // nothing behind.
    const auto edit = [](DlgImpostazioniBase& dialog) {
        QCOMPARE(child<QSpinBox>(&dialog, "spnZoom")->value(), 150);
        QCOMPARE(child<QSpinBox>(&dialog, "spnMaxUndo")->value(), 30);
        // QSpinBox clips a value to its range: 999 ends as 400 here, and the -3 below ends as 0.
        child<QSpinBox>(&dialog, "spnZoom")->setValue(999);
        child<QSpinBox>(&dialog, "spnMaxUndo")->setValue(5);
        child<QCheckBox>(&dialog, "chkSingleClick")->setChecked(true);
        child<QCheckBox>(&dialog, "chkBackup")->setChecked(false);
        child<QSpinBox>(&dialog, "spnSmartFill")->setValue(-3);
    };
    {
        // The block destroys the dialog before the settings are checked, so a write made on
        // destruction would be noticed too.
        DlgImpostazioniBase dialog(settings, nullptr);
        edit(dialog);
        dialog.reject();
    }
    QCOMPARE(settings.Zoom, 150);
    QCOMPARE(settings.MaxUndo, 30);
    QVERIFY(!settings.EditWithSingleClick);
    {
        DlgImpostazioniBase dialog(settings, nullptr);
        edit(dialog);
        dialog.accept();
    }
    // The range of the zoom is its limit.
    QCOMPARE(settings.Zoom, 400);
    QCOMPARE(settings.MaxUndo, 5);
    QVERIFY(settings.EditWithSingleClick);
    QVERIFY(!settings.CreateBackup);
    QCOMPARE(settings.LimitSmartFill, 0);
    // No edit touched the font; accepting the dialog must still leave a name in the settings.
    QVERIFY(!settings.FontName.isEmpty());
}

// `typed` goes into the line edit, `stored` is the resulting setting and `read` the list made from
// it. The rows fit a single pass that lowers the case, turns each dot into a blank and each pair
// of blanks into one: ".PDF .Txt" becomes " pdf  txt" and then " pdf txt". In "a   b" one pair
// shrinks and the third blank stays, so two are left. Splitting into the list drops the empty
// parts.
void DlgImpostazioniBaseTest::secureExtensionsAreNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("read");
    QTest::newRow("dotted") << QStringLiteral(".PDF .Txt") << QStringLiteral(" pdf txt")
                            << QStringList { QStringLiteral("pdf"), QStringLiteral("txt") };
    QTest::newRow("three blanks leave two")
        << QStringLiteral("a   b") << QStringLiteral("a  b")
        << QStringList { QStringLiteral("a"), QStringLiteral("b") };
    QTest::newRow("empty") << QString() << QString() << QStringList();
}

void DlgImpostazioniBaseTest::secureExtensionsAreNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QStringList, read);
    Program program;
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    DlgImpostazioniBase dialog(settings, nullptr);
    QCOMPARE(child<QLineEdit>(&dialog, "edtSecureExt")->text(), settings.SecureFileExt);
    child<QLineEdit>(&dialog, "edtSecureExt")->setText(typed);
    dialog.accept();
    QCOMPARE(settings.SecureFileExt, stored);
    QCOMPARE(settings.GetSecureFileExt(), read);
    // Each extension must also be recognised when asked for alone. The row "empty" lists none, so
    // nothing is checked for it here.
    for (const QString& extension : read)
        QVERIFY(settings.IsSecureFileExt(extension));
}

void DlgImpostazioniBaseTest::autosaveBoxDrivesItsInterval()
{
    Program program;
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    settings.SaveAutomatically = true;
    settings.SaveInterval = 25;
    DlgImpostazioniBase dialog(settings, nullptr);
    auto* box = child<QCheckBox>(&dialog, "chkAutosave");
    auto* interval = child<QSpinBox>(&dialog, "spnAutosave");
    QVERIFY(box->isChecked());
    QVERIFY(interval->isEnabled());
    QCOMPARE(interval->singleStep(), 5);
    QCOMPARE(interval->minimum(), 1);
    QCOMPARE(interval->maximum(), 1440);
    // Clearing the box disables the interval but keeps its 25. The 40 set while it is disabled is
    // still stored on accept, so the interval doesn't depend on autosave being on.
    box->setChecked(false);
    QVERIFY(!interval->isEnabled());
    QCOMPARE(interval->value(), 25);
    interval->setValue(40);
    dialog.accept();
    QVERIFY(!settings.SaveAutomatically);
    QCOMPARE(settings.SaveInterval, 40);
}

void DlgImpostazioniBaseTest::languageListWithDefaultFirst()
{
    Program program;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!loadItalian(dir).isEmpty());

    ListaContCampo list;
    // The first locale names the default language, which becomes an entry of its own in front of
    // the two modules.
    DlgImpostazioniBase::RiempiLingua(list, QStringLiteral("it_IT"), QString(), true);
    QStringList keys;
    QStringList texts;
    ContCampo entry;
    // GetContCampoAtIndex() returns false past the last entry, which ends the loop. Field 1 holds
    // the key and field 3 the text shown; the default entry has the key "0" instead of a locale
    // name.
    for (int i = 0; list.GetContCampoAtIndex(i, entry); ++i) {
        keys << entry.CampoDatiGetString(1);
        texts << entry.CampoDatiGetString(3);
    }
    QCOMPARE(keys,
        QStringList({ QStringLiteral("0"), QStringLiteral("en_US"), QStringLiteral("it_IT") }));
    // The source language's English name equals its own: no brackets.
    QCOMPARE(texts,
        QStringList({ QStringLiteral("Default language [Italiano]"), QStringLiteral("English"),
            QStringLiteral("Italiano (Italian)") }));
    list.GetContCampoAtIndex(0, entry);
    // Field 4 repeats the text with a blank in front. A blank sorts before letters, so ordering by
    // this field keeps the default entry at the top.
    QCOMPARE(entry.CampoDatiGetString(4), QStringLiteral(" Default language [Italiano]"));

    // A locale of no module gets an entry of its own; the list is not cleared first.
    DlgImpostazioniBase::RiempiLingua(list, QString(), QStringLiteral("de_CH"), false);
    // Three entries from the first call and three appended ones, at indexes 3 to 5. This call
    // passes no default locale, so no default entry is added, and Italian now appears without its
    // English name.
    QCOMPARE(list.count(), 6);
    list.GetContCampoAtIndex(3, entry);
    QCOMPARE(entry.CampoDatiGetString(3), QStringLiteral("English"));
    list.GetContCampoAtIndex(4, entry);
    QCOMPARE(entry.CampoDatiGetString(1), QStringLiteral("de_CH"));
    // The native name is taken from QLocale and not written out, because its spelling comes from
    // Qt's locale data.
    QCOMPARE(entry.CampoDatiGetString(3),
        QStringLiteral("German (%1)").arg(QLocale(QStringLiteral("de_CH")).nativeLanguageName()));
    list.GetContCampoAtIndex(5, entry);
    QCOMPARE(entry.CampoDatiGetString(3), QStringLiteral("Italiano"));
}

void DlgImpostazioniBaseTest::unknownLocaleOpensOnDefaultLanguage()
{
    Program program;
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    // No module for this locale is loaded in this test, where English is the only language.
    settings.LangProgram = QLocale(QStringLiteral("sw_KE"));
    DlgImpostazioniBase dialog(settings, nullptr);
    auto* combo = child<QComboBox>(&dialog, "cmbLanguage");
    QCOMPARE(combo->currentIndex(), 0);
    // The default language depends on the machine that runs the test, so the expected name is
    // looked up instead of being a fixed text.
    const LangModule* byDefault = LanguageDll::GetInstance()->GetLanguage(QLocale());
    QCOMPARE(
        combo->currentText(), QStringLiteral("Default language [%1]").arg(byDefault->Language()));
    // Opening changed nothing.
    QCOMPARE(settings.LangProgram, QLocale(QStringLiteral("sw_KE")));
    // Behind the default entry there is just English: the unknown locale of the settings gets no
    // entry in the dialog.
    QCOMPARE(comboTexts(combo).mid(1), QStringList { QStringLiteral("English") });
}

void DlgImpostazioniBaseTest::languageSwitchedAtOnce()
{
    Program program;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!loadItalian(dir).isEmpty());
    LanguageDll* languages = LanguageDll::GetInstance();
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    settings.LangProgram = QLocale(QStringLiteral("en_US"));
    {
        DlgImpostazioniBase dialog(settings, nullptr);
        auto* combo = child<QComboBox>(&dialog, "cmbLanguage");
        QCOMPARE(combo->currentText(), QStringLiteral("English"));
        // setCurrentIndex() emits the combo box's change signal just as a choice by hand does, so
        // the dialog reacts without a simulated click.
        combo->setCurrentIndex(combo->findText(QStringLiteral("Italiano (Italian)")));
        // At once, for the dialog and the program, before Ok or Cancel.
        QCOMPARE(languages->GetActiveLanguageModule()->LocaleName(), QStringLiteral("it_IT"));
        QCOMPARE(settings.LangProgram, QLocale(QStringLiteral("it_IT")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Opzioni del programma"));
        QCOMPARE(tabs(&dialog)->tabText(3), QStringLiteral("Sviluppatore"));
        dialog.reject();
    }
    // Cancel doesn't take the language back, since the switch was no pending edit.
    QCOMPARE(languages->GetActiveLanguageModule()->LocaleName(), QStringLiteral("it_IT"));
    {
        DlgImpostazioniBase dialog(settings, nullptr);
        auto* combo = child<QComboBox>(&dialog, "cmbLanguage");
        QCOMPARE(combo->currentText(), QStringLiteral("Italiano (Italian)"));
        // The default entry: the C locale, the system's language.
        combo->setCurrentIndex(0);
        QCOMPARE(settings.LangProgram, QLocale::c());
        // Pointers are compared: the active module has to be the very object that GetLanguage()
        // finds for the C locale.
        QCOMPARE(languages->GetActiveLanguageModule(), languages->GetLanguage(QLocale::c()));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Program options"));
        dialog.accept();
    }
    // A new dialog has only the settings to go by, so this shows that the stored C locale leads
    // back to the default entry.
    DlgImpostazioniBase again(settings, nullptr);
    QCOMPARE(child<QComboBox>(&again, "cmbLanguage")->currentIndex(), 0);
}

void DlgImpostazioniBaseTest::restoreDefaultsActsAtOnce()
{
    Program program;
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    // Every value here differs from what the reset should give, or from its opposite where it
    // should survive, so that a reset doing too little or too much is seen.
    settings.Zoom = 200;
    settings.MaxUndo = 3;
    settings.PdfEnableExternalFonts = false;
    settings.LangProgram = QLocale(QStringLiteral("en_US"));
    settings.EnableDeveloperOptions = true;
    settings.EnableScreenshot = true;
    settings.CheckForProgramUpdate = false;
    {
        // The counters are stored through this object and read back below through another, so the
        // later check sees the stored profile and not values kept in memory.
        AppStatistics counters;
        counters.ReadStatisticsFromProfile();
        counters.appStartCount = 40;
        counters.usageTimeTotal = 999;
        counters.WriteStatisticsToProfile();
    }
    DlgImpostazioniBase dialog(settings, nullptr);
    dialog.show();
    auto* server = child<QCheckBox>(&dialog, "chkWebServer");
    // Port 0 lets the operating system pick a free port, so the test can't collide with a program
    // using a fixed one. It has to be set before the check box starts the server.
    HttpServer::Instance()->setPort(0);
    server->setChecked(true);
    QVERIFY(HttpServer::Instance()->isListening());
    QVERIFY(dialog.findChild<QGroupBox*>(QStringLiteral("grpDeveloperOptions"))->isChecked());

    button(&dialog, QDialogButtonBox::RestoreDefaults)->click();
    QVERIFY(dialog.isVisible());
    // The reset clears the box, and the server that was running stops with it, without waiting for
    // Ok.
    QVERIFY(!server->isChecked());
    QVERIFY(!HttpServer::Instance()->isListening());
    QCOMPARE(settings.Zoom, 120);
    QCOMPARE(settings.MaxUndo, 20);
    QCOMPARE(child<QSpinBox>(&dialog, "spnZoom")->value(), 120);
    // The update check is on again, as the program ships it.
    QVERIFY(settings.CheckForProgramUpdate);
    QVERIFY(!settings.EnableDeveloperOptions);
    QVERIFY(!settings.EnableScreenshot);
    // The developer page shows the options now off.
    QVERIFY(!dialog.findChild<QGroupBox*>(QStringLiteral("grpDeveloperOptions"))->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("chkEnableScreenshot"))->isChecked());
    // Language and TrueType fonts stay.
    QCOMPARE(settings.LangProgram, QLocale(QStringLiteral("en_US")));
    QVERIFY(!settings.PdfEnableExternalFonts);
    QVERIFY(!child<QCheckBox>(&dialog, "chkTrueType")->isChecked());
    AppStatistics counters;
    counters.ReadStatisticsFromProfile();
    QCOMPARE(counters.appStartCount, 0);
    QCOMPARE(counters.usageTimeTotal, 0);
    // The exception among the counters: after the reset the instance count is 1 and not 0.
    QCOMPARE(counters.instanceCount, 1);

    // Cancel doesn't undo the reset: the zoom stays at 120 and the earlier 200 does not return.
    dialog.reject();
    QCOMPARE(settings.Zoom, 120);
    QVERIFY(!settings.EnableDeveloperOptions);
}

void DlgImpostazioniBaseTest::systemInfoCollectedOnSelectionOnly()
{
    Program program;
    DlgImpostazioniBase dialog(*ToolMgr::impostazioniBase, nullptr);
    QStandardItemModel* model = infoModel(&dialog);
    // The model starts empty. Neither the Editor page nor the developer page, both visited next,
    // may fill it.
    QCOMPARE(model->rowCount(), 0);
    QTabWidget* pages = tabs(&dialog);
    pages->setCurrentIndex(1);
    dialog.ShowTabDevelopper();
    QCOMPARE(pages->currentWidget(), static_cast<QWidget*>(dialog.findChild<TabSviluppatori*>()));
    QCOMPARE(model->rowCount(), 0);
    // Each visit to the page refills the model through a reset, so the resets count the
    // collections. Two visits give 2 resets and the same number of rows; entries appended to the
    // old ones would give more rows.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    pages->setCurrentWidget(dialog.findChild<TabSystemInfo*>());
    QVERIFY(model->rowCount() >= 8);
    const int rows = model->rowCount();
    QCOMPARE(resets.count(), 1);
    pages->setCurrentIndex(0);
    pages->setCurrentWidget(dialog.findChild<TabSystemInfo*>());
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model->rowCount(), rows);
}

void DlgImpostazioniBaseTest::developerPageWritesAtOnce()
{
    Program program;
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    settings.EnableDeveloperOptions = true;
    settings.EnableScreenshot = true;
    // The page works without the dialog around it. There is no Ok button here, so every change has
    // to reach the settings directly.
    TabSviluppatori page(nullptr);
    auto* group = page.findChild<QGroupBox*>(QStringLiteral("grpDeveloperOptions"));
    auto* screenshot = page.findChild<QCheckBox*>(QStringLiteral("chkEnableScreenshot"));
    QCOMPARE(page.windowTitle(), QStringLiteral("Developer"));
    QCOMPARE(screenshot->text(), QStringLiteral("Enable screenshot (Ctrl+3)"));
    QVERIFY(group->isChecked());
    QVERIFY(screenshot->isChecked());
    QVERIFY(screenshot->isEnabled());

    // A checkable QGroupBox that is switched off disables its children but keeps their check
    // marks. EnableScreenshot therefore stays true and applies again once the group is checked.
    group->setChecked(false);
    QVERIFY(!settings.EnableDeveloperOptions);
    QVERIFY(settings.EnableScreenshot);
    QVERIFY(screenshot->isChecked());
    QVERIFY(!screenshot->isEnabled());
    group->setChecked(true);
    QVERIFY(settings.EnableDeveloperOptions);
    QVERIFY(screenshot->isChecked());
    screenshot->setChecked(false);
    QVERIFY(!settings.EnableScreenshot);

    // Its two commands reach the main window's signals.
    QSignalSpy debug(ToolMgr::msgMgr, &MsgMgr::ShowDebugWindowChanged);
    page.ShowDebugOutputPressed();
    QCOMPARE(debug.count(), 1);
    QCOMPARE(debug.first().first().toBool(), true);
    QSignalSpy menu(TestMgr::instance(), &TestMgr::ShowTestMenuRequested);
    page.ShowTestMenuPressed();
    QCOMPARE(menu.count(), 1);
    // The page offers no control of its own for the test menu.
    for (const QPushButton* button : page.findChildren<QPushButton*>())
        QVERIFY2(button->text() != QLatin1String("Show test menu"), qPrintable(button->text()));
    QVERIFY(!page.findChild<QWidget*>(QStringLiteral("btnShowTestMenu")));
}

void DlgImpostazioniBaseTest::developerOptionsRebuildTheShortcut()
{
    Program program;
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    // Set before the window is built, so that createUi() finds both options on and creates the
    // shortcut.
    settings.EnableDeveloperOptions = true;
    settings.EnableScreenshot = true;
    kiv80 window;
    window.createUi();
    // Counts instead of merely looking for the key, so that an old shortcut left beside a new one
    // would show up as 2. The empty name matches every shortcut, and the search is limited to the
    // window's direct children.
    const auto screenshotKeys = [&window]() {
        int count = 0;
        for (const QShortcut* shortcut :
            window.findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
            count += shortcut->key() == QKeySequence(QStringLiteral("Ctrl+3")) ? 1 : 0;
        return count;
    };
    QCOMPARE(screenshotKeys(), 1);
    // Unchecked and cancelled: the option stays off and the key goes.
    runProgramOptions(window, [](DlgImpostazioniBase* dialog) {
        dialog->ShowTabDevelopper();
        dialog->findChild<QGroupBox*>(QStringLiteral("grpDeveloperOptions"))->setChecked(false);
    });
    QVERIFY(!settings.EnableDeveloperOptions);
    // The screenshot option itself is still on: the key needs both options, so switching the group
    // off is enough to remove it.
    QVERIFY(settings.EnableScreenshot);
    QCOMPARE(screenshotKeys(), 0);
    runProgramOptions(window, [](DlgImpostazioniBase* dialog) {
        auto* screenshot = dialog->findChild<QCheckBox*>(QStringLiteral("chkEnableScreenshot"));
        QVERIFY(screenshot->isChecked());
        QVERIFY(!screenshot->isEnabled());
        dialog->findChild<QGroupBox*>(QStringLiteral("grpDeveloperOptions"))->setChecked(true);
    });
    QVERIFY(settings.EnableDeveloperOptions);
    // Back to exactly one: the shortcut was created anew, without a duplicate.
    QCOMPARE(screenshotKeys(), 1);
}

void DlgImpostazioniBaseTest::webServerSwitchRequiresTheToken()
{
    Program program;
    ImpostazioniBase& settings = *ToolMgr::impostazioniBase;
    settings.StartWebServer = false;
    settings.EnableDeveloperOptions = true;
    // Drops what earlier tests logged, so that the search at the end covers this test's messages.
    capturedLog().clear();
    HttpServer::Instance()->setPort(0);
    // Declared outside the block because both are compared after the dialog is gone.
    QByteArray token;
    QString copiedReport;
    {
        DlgImpostazioniBase dialog(settings, nullptr);
        dialog.show();
        auto* server = child<QCheckBox>(&dialog, "chkWebServer");
        auto* shown = child<QLineEdit>(&dialog, "edtWebServerToken");
        QVERIFY(!server->isChecked());
        QVERIFY(!HttpServer::Instance()->isListening());
        QVERIFY(shown->text().isEmpty());
        // Beside its check boxes the Startup group holds only the token and
        // its Copy button.
        QWidget* startup = server->parentWidget();
        QCOMPARE(startup->findChildren<QCheckBox*>().size(), 4);
        QCOMPARE(startup->findChildren<QLineEdit*>(), QList<QLineEdit*> { shown });
        QCOMPARE(startup->findChildren<QPushButton*>(),
            QList<QPushButton*> { child<QPushButton>(&dialog, "btnCopyToken") });

        server->setChecked(true);
        QVERIFY(HttpServer::Instance()->isListening());
        // Switched on at once; the setting waits for Ok.
        QVERIFY(!settings.StartWebServer);
        const quint16 port = HttpServer::Instance()->serverPort();
        token = HttpServer::Instance()->accessToken();
        QVERIFY(token.size() >= 32);
        QCOMPARE(shown->text().toLatin1(), token);
        QVERIFY(shown->isReadOnly());
        child<QPushButton>(&dialog, "btnCopyToken")->click();
        QCOMPARE(QApplication::clipboard()->text().toLatin1(), token);

        // No token, a wrong one of the right length and the right one in upper case are all turned
        // away, so neither the length nor a comparison that ignores case is enough.
        QCOMPARE(get(port, QByteArray()), QByteArray("HTTP/1.1 401 Unauthorized"));
        QCOMPARE(get(port, "Bearer " + QByteArray(token.size(), '0')),
            QByteArray("HTTP/1.1 401 Unauthorized"));
        QCOMPARE(get(port, "Bearer " + token.toUpper()), QByteArray("HTTP/1.1 401 Unauthorized"));
        // 404 is the success here: the token was accepted and there is merely no page at /status.
        // A refused token gives 401 for the same path.
        QCOMPARE(get(port, "Bearer " + token), QByteArray("HTTP/1.1 404 Not Found"));
        // Not reachable on any address but loopback.
        QCOMPARE(HttpServer::Instance()->host(), QStringLiteral("127.0.0.1"));

        server->setChecked(false);
        QVERIFY(!HttpServer::Instance()->isListening());
        // Asks the port noted earlier, as a server started again on port 0 may get another. Even
        // with the right token there is nothing left to connect to.
        QCOMPARE(get(port, "Bearer " + token), QByteArray("refused"));
        QVERIFY(shown->text().isEmpty());
        server->setChecked(true);
        QVERIFY(HttpServer::Instance()->isListening());

        // The report for support: copied while the server runs.
        tabs(&dialog)->setCurrentWidget(dialog.findChild<TabSystemInfo*>());
        for (QPushButton* copy : dialog.findChild<TabSystemInfo*>()->findChildren<QPushButton*>()) {
            if (copy->text() == QLatin1String("Copy to clipboard"))
                copy->click();
        }
        copiedReport = QApplication::clipboard()->text();
        // The clipboard held the token a moment ago. This beginning proves that the report has
        // replaced it, so the search below looks at the right text.
        QVERIFY(copiedReport.startsWith(QLatin1String("Application\n")));
        dialog.accept();
    }
    QVERIFY(settings.StartWebServer);
    // Accepting the dialog changed the settings object; this call stores it, so that the file read
    // below contains the new value.
    settings.WriteImpostazioniToProfile();

    const QString secret = QString::fromLatin1(token);
    QVERIFY(!copiedReport.contains(secret));
    const QString stored = settingsFileText();
    // Finding the key shows that the file was really read. With an empty text the check for the
    // token would pass without having tested anything.
    QVERIFY(stored.contains(QLatin1String("StartWebServer")));
    QVERIFY(!stored.contains(secret));
    // The token must not show up in the program's own message list either, neither in a message's
    // text nor in its value.
    for (const TipoMessaggio& message : ToolMgr::msgMgr->GetListaMessaggi()) {
        QVERIFY(!message.testo.contains(secret));
        QVERIFY(!message.valore.contains(secret));
    }
    // qAsConst keeps the loop from detaching the shared list, which would copy it.
    for (const QString& line : qAsConst(capturedLog()))
        QVERIFY2(!line.contains(secret), qPrintable(line));
}

KIVARA_REGISTER_TEST(DlgImpostazioniBaseTest)

#include "tst_dlgimpostazionibase.moc"
