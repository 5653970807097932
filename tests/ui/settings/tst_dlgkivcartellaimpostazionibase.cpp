/*
 * Checks the file-properties dialog at three depths: single pages on bare base data, the whole
 * dialog, and the dialog opened from a window on a real book. Edits stay in the widgets until
 * LeggiDatiDialog copies them into the data, so the tests compare data before and after to see
 * what Ok, Cancel or a refused password wrote. A dialog opened by a window is modal, so its answer
 * is installed first and the triggering call returns once that answer has closed it. Tests that
 * need the engine or language modules create a Program before the window or page, so that it is
 * taken down after them.
 */
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/isetuptabelleprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "system/languagedll.h"
#include "system/passwordverifier.h"
#include "tests/support/documentfile.h"
#include "tests/support/modalanswer.h"
#include "tests/support/tabledump.h"
#include "tests/support/translationfiles.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/settings/dlgkivcartellaimpostazionibase.h"
#include "ui/settings/tabkivcartella.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Finds a line edit by its object name, null if there is none. One modal answer relies on the null
// to recognise its dialog; the other callers use the result unchecked.
QLineEdit* edit(QWidget* parent, const char* name)
{
    return parent->findChild<QLineEdit*>(QLatin1String(name));
}

// The titles come in page order, so one comparison covers both which pages exist and where they
// are.
QStringList tabTitles(DlgTabBase& dialog)
{
    QStringList titles;
    for (int i = 0; i < dialog.tabWidget()->count(); ++i)
        titles << dialog.tabWidget()->tabText(i);
    return titles;
}

// The base data as stored, the password's verifier left out.
QStringList baseData(const DatiBaseCartella& d)
{
    // Flattens the data into strings, so two states can be compared at once and a failure shows
    // the entry that differs. The password is reduced to "open" or "locked", which still reveals
    // one that was set or removed.
    QStringList out { d.intestazione1, d.intestazione2, d.proprietaAddons,
        d.LangCurrent().name(), d.LangCreation().name(), d.indirizzo.company,
        d.indirizzo.city, d.password.isEmpty() ? QStringLiteral("open") : QStringLiteral("locked") };
    // Free texts live in two records that share field numbers: a key "Key" and a value "Value" in
    // field 2 give "2=Key:Value". The loop follows the fields of the keys, so a value without a
    // key is not listed.
    for (const int n : d.ccVarLibereChiave.Ncds())
        out << QStringLiteral("%1=%2:%3")
                   .arg(n)
                   .arg(d.ccVarLibereChiave.CampoDatiGetString(n),
                       d.ccVarLibereValore.CampoDatiGetString(n));
    return out;
}

// The comparison includes the ampersand of the shortcut, so callers pass "&File..." exactly as the
// menu has it. It returns null when nothing fits, and the first match otherwise.
QAction* actionStartingWith(const QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().startsWith(text))
            return action;
    }
    return nullptr;
}

// The program as a person starts it: its own settings folder and prompts.
struct Program
{
    // By the time this body runs, the members are constructed: home supplies the folder, oldConfig
    // has saved the variable before it is overwritten, and start exists before ToolMgr starts.
    Program()
        : oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        // Set before ToolMgr starts, so that settings read at start come from the temporary folder
        // and not from the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        ToolMgr::Start();
        // Must be undone in the destructor, because the prompts are registered globally and would
        // outlast this object.
        ProgramSetup::registerPrompts();
        // Changed only after Start, as the settings and the message manager are reached through
        // ToolMgr.
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    // Takes down in reverse: first the prompts, then the language instance, then the managers, and
    // the environment last. The members go after this body, the temporary folder at the very end.
    ~Program()
    {
        IUserPrompt::Set(nullptr);
        INuovaCartellaDlg::Set(nullptr);
        ISetupTabellePrompt::Set(nullptr);
        LanguageDll::ReleaseInstance();
        ToolMgr::Stop();
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. Testing isNull restores each of them as it was.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    // A copy would run the destructor twice and stop the managers while the first object still
    // needs them.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The order of these members matters: they are constructed from top to bottom and destroyed
    // from bottom to top, so the folder outlives start.
    const QTemporaryDir home;
    const QByteArray oldConfig;
    const CStart start;
};

// Loads a language module of its own for the locale.
bool loadLanguage(const QTemporaryDir& dir, const QString& locale, const QString& name,
    const QString& english)
{
    QVector<TsMessage> messages = tsModuleInfo(locale, QString(), name);
    // Adds the English name of the language to the module's own messages; the creation language is
    // later shown with both, as "Italiano (Italian)".
    messages.append({ QStringLiteral("LangModuleInfo"), QStringLiteral("English"),
        QStringLiteral("Language name in english"), { english } });
    // The file name takes the first two letters of the locale, so it_IT becomes "kiv8000it". Two
    // locales of one language would therefore share a name in the same folder.
    const QString qm = compileTranslation(
        dir.path(), QStringLiteral("kiv8000") + locale.left(2), locale, messages);
    // An empty path means that compiling failed, and LoadTranslator is then not called.
    return !qm.isEmpty() && LanguageDll::GetInstance()->LoadTranslator(qm);
}

// A book of the program's engine written and opened through the main
// window, as a person opens a file.
KivCartella* openBook(kiv80& window, const CartellaAppDes& type, const QString& path)
{
    // This book only serves to write the file and is deleted on return. The pointer returned is to
    // the document the window opened, which the caller does not own.
    std::unique_ptr<KivCartella> book = DocumentBuilder(type).programEngine().build();
    if (!book)
        return nullptr;
    // Puts the base data into the system keys table, which is what gets written; without it the
    // file would lack the current base data.
    book->SysKey_SetSysKeyConValoriVariabili();
    if (!writeDocumentFile(*book, path))
        return nullptr;
    window.open(path);
    KDWindowMangager* windows = window.windowManager();
    // Without a current document window the answer is null, so callers check it before going on.
    return windows->currentKivWindow() ? windows->currentKivWindow()->GetKivCartella() : nullptr;
}

DocumentBuilder emptyBook(const CartellaAppDes& type)
{
    // Prepares the empty document a file is read into. Group 400, the simple table, gets no
    // engine, while the other types do.
    DocumentBuilder builder(type);
    if (type.gruppo != 400)
        builder.programEngine(false);
    return builder;
}

// Written as a save writes it: the base data in the system keys first.
std::unique_ptr<KivCartella> savedAndRead(KivCartella& book, const QString& path)
{
    // The tests change the base data directly, so the keys must be refilled before each save or
    // the file would hold the earlier values.
    book.SysKey_SetSysKeyConValoriVariabili();
    QString error;
    // The file is read into a new document of the same type, so the comparison sees what was
    // stored and not what is still in memory.
    std::unique_ptr<KivCartella> read
        = saveAndReload(book, path, emptyBook(book.GetDatiBase().GetTipo()), &error);
    // Logs the reason here, since the caller receives only a null pointer.
    if (!read)
        qWarning("%s", qPrintable(error));
    return read;
}

} // namespace

// The file-properties dialog and its pages offscreen, and File > "File and
// accounting properties..." in the main window on real books.
class FilePropertiesDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesInOrder();
    void passwordPage_data();
    void passwordPage();
    void okRefusedWhileThePasswordIsWrong();
    void languagesOfferedAndKept();
    void okUntouchedKeepsTheFile_data();
    void okUntouchedKeepsTheFile();
    void cancelAfterEditingEveryPageChangesNothing();
    void passwordSetThroughTheMenuProtectsTheFile();
    void accountingPropertiesApplyThroughTheEngine();
};

// Opens the dialog on bare base data, so only the pages common to every document appear; the
// accounting pages are covered by the last test.
void FilePropertiesDialogTest::pagesInOrder()
{
    DatiBaseCartella data { OpzioniCreaCartella() };
    data.intestazione1 = QStringLiteral("Left");
    DlgKivCartellaImpostazioniBase dialog(data, nullptr, nullptr);
    // The pages do not exist until this call, so it has to come before tabs or fields are looked
    // up.
    dialog.createTabs();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("File and accounting properties"));
    QVERIFY(dialog.minimumWidth() >= 530);
    QCOMPARE(tabTitles(dialog),
        (QStringList { "File properties", "Address", "Other", "Password", "Texts" }));
    QCOMPARE(edit(&dialog, "headerLeftLineEdit")->text(), QStringLiteral("Left"));
    // A negative argument is accepted: -2 ends on index 2, the page titled Other.
    dialog.setCurrentTabIndex(-2);
    QCOMPARE(dialog.tabWidget()->currentIndex(), 2);
    dialog.setCurrentTabIndex(0);
    QCOMPARE(dialog.tabWidget()->currentIndex(), 0);
    // Free texts: keys can be added and removed.
    auto* texts = dialog.tabWidget()->widget(4);
    QVERIFY(texts->findChild<QWidget*>(QStringLiteral("addButton"))->isEnabled());
}

// "typed" holds the old password, the new one and its confirmation, in the order of the three
// fields. Upper case in "result" carries no meaning, as passwords are compared in any letter case.
void FilePropertiesDialogTest::passwordPage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    // "keep", "removed" or the password the file now opens with.
    QTest::addColumn<QString>("result");
    QTest::newRow("none set, new twice")
        << QString() << QStringList { "", "abc", "abc" } << true << "" << "ABC";
    QTest::newRow("removed with the old in lower case")
        << "SECRET" << QStringList { "secret", "", "" } << true << "" << "removed";
    // Leaving the old password empty counts as wrong when a new one is given.
    QTest::newRow("new only on a protected file")
        << "SECRET" << QStringList { "", "new", "new" } << false << "Invalid password" << "keep";
    // Two mistakes at once: the wrong old password is reported before the difference between the
    // new ones.
    QTest::newRow("wrong old and different new")
        << "SECRET" << QStringList { "wrong", "a", "b" } << false << "Invalid password" << "keep";
    QTest::newRow("new ones differ") << "SECRET" << QStringList { "SECRET", "one", "two" }
                                     << false << "New passwords are not the same" << "keep";
    // Case is ignored throughout: "Secret" opens SECRET, and "Next" and "nEXT" agree.
    QTest::newRow("new ones differ in case only")
        << "SECRET" << QStringList { "Secret", "Next", "nEXT" } << true << "" << "NEXT";
    // The field was touched but ends up empty, which must count as no change and not as a request
    // to remove the password.
    QTest::newRow("typed and deleted") << "SECRET" << QStringList { "x\b", "", "" } << true << ""
                                       << "keep";
}

void FilePropertiesDialogTest::passwordPage()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, typed);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    QFETCH(QString, result);
    DatiBaseCartella data { OpzioniCreaCartella() };
    // An empty text stands for no password and is not turned into a verifier.
    data.password = stored.isEmpty() ? QString() : PasswordVerifier::Create(stored);
    const QString before = data.password;
    TabKivCartellaPassword page(data, nullptr);
    QLineEdit* fields[] = { edit(&page, "oldPasswordConfirmLineEdit"),
        edit(&page, "newPasswordLineEdit"), edit(&page, "newPasswordConfirmLineEdit") };
    // The old password can be entered only if there is one to confirm.
    QCOMPARE(fields[0]->isEnabled(), !stored.isEmpty());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(fields[i]->echoMode(), QLineEdit::Password);
        // Never the stored verifier in a widget.
        QVERIFY(fields[i]->text().isEmpty());
        // Sends one key event per character, so that "x\b" really types and deletes. Setting the
        // text would not show what the page does while someone types.
        for (const QChar c : typed[i]) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(fields[i], Qt::Key_Backspace);
            else
                QTest::keyClicks(fields[i], QString(c));
        }
    }
    auto* error = page.findChild<QLabel*>(QStringLiteral("errorMessageLabel"));
    QCOMPARE(page.ValuesValid(), valid);
    QCOMPARE(error->isVisibleTo(&page), !valid);
    QCOMPARE(error->text(), message);
    if (!valid)
        QCOMPARE(QString(page.ValuesErrors().value(0).message), message);
    // Called for refused input as well: reading the page must leave the stored verifier alone even
    // if the caller did not ask ValuesValid first.
    page.LeggiDatiDialog();
    if (result == QLatin1String("keep")) {
        // Compared with the exact earlier verifier, so one newly created from the same password
        // would fail too.
        QCOMPARE(data.password, before);
    } else if (result == QLatin1String("removed")) {
        QVERIFY(data.password.isEmpty());
    } else {
        // A verifier, never the password itself, in any case.
        QVERIFY(PasswordVerifier::IsVerifier(data.password));
        QVERIFY(!data.password.contains(result, Qt::CaseInsensitive));
        // Tried in lower case although "result" is in upper case, and the next line makes sure
        // that the verifier does not accept just anything.
        QVERIFY(PasswordVerifier::Matches(result.toLower(), data.password));
        QVERIFY(!PasswordVerifier::Matches(QStringLiteral("other"), data.password));
    }
}

// Makes a valid change on the first page and an invalid one on the password page, then checks that
// Ok writes neither.
void FilePropertiesDialogTest::okRefusedWhileThePasswordIsWrong()
{
    DatiBaseCartella data { OpzioniCreaCartella() };
    data.password = PasswordVerifier::Create(QStringLiteral("SECRET"));
    const QString before = data.password;
    DlgKivCartellaImpostazioniBase dialog(data, nullptr, nullptr);
    dialog.createTabs();
    // Starts on another page, so that ending on Password proves the dialog moved to the page with
    // the error.
    dialog.setCurrentTabIndex(0);
    QTest::keyClicks(edit(&dialog, "headerLeftLineEdit"), QStringLiteral("Changed"));
    // The old password is left empty on purpose, which makes both new entries invalid on a
    // protected file.
    QTest::keyClicks(edit(&dialog, "newPasswordLineEdit"), QStringLiteral("new"));
    QTest::keyClicks(edit(&dialog, "newPasswordConfirmLineEdit"), QStringLiteral("new"));
    QString shown;
    // Installed before accept, since the message box is modal and needs an answer while it is
    // open. Returning false for other windows leaves the answer waiting for the right one.
    answerModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        shown = box->text();
        box->accept();
        return true;
    });
    // The dialog has to be shown, or the later isVisible check could not tell a refused Ok from an
    // accepted one.
    dialog.show();
    dialog.accept();
    // Waits with the event loop running, so the check holds even if the box is answered after
    // accept has returned.
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY(shown.contains(QStringLiteral("Invalid password")));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.tabWidget()->tabText(dialog.tabWidget()->currentIndex()),
        QStringLiteral("Password"));
    // No page wrote anything.
    QVERIFY(data.intestazione1.isEmpty());
    QCOMPARE(data.password, before);
    dialog.reject();
}

void FilePropertiesDialogTest::languagesOfferedAndKept()
{
    // Comes first because loadLanguage uses the LanguageDll instance that belongs to the running
    // program.
    Program program;
    QTemporaryDir dir;
    QVERIFY(loadLanguage(dir, QStringLiteral("it_IT"), QStringLiteral("Italiano"),
        QStringLiteral("Italian")));
    QVERIFY(loadLanguage(dir, QStringLiteral("de_DE"), QStringLiteral("Deutsch"),
        QStringLiteral("German")));
    DatiBaseCartella data { OpzioniCreaCartella() };
    // No module is loaded for this locale, whereas the creation language below has one, so both
    // ways of naming a language are covered.
    data.SetLangCurrent(QLocale(QStringLiteral("sw_KE")));
    data.SetLangCreation(QLocale(QStringLiteral("it_IT")));
    data.proprietaAddons = QStringLiteral("a=1");
    TabKivCartellaVaria page(data, nullptr);
    auto* combo = page.findChild<QComboBox*>(QStringLiteral("currentLanguageComboBox"));
    QVERIFY(combo);
    // The keys are locale names taken from column 0 in row order, so a position in this list is
    // also an index in the combo box.
    QStringList keys;
    for (int i = 0; i < combo->count(); ++i)
        keys << combo->model()->index(i, 0).data().toString();
    // A language no module serves is listed under its locale name and chosen.
    QVERIFY2(keys.contains(QStringLiteral("it_IT")) && keys.contains(QStringLiteral("de_DE")),
        qPrintable(keys.join(',')));
    QCOMPARE(combo->model()->index(combo->currentIndex(), 0).data().toString(),
        QStringLiteral("sw_KE"));
    QCOMPARE(edit(&page, "creationLanguageLineEdit")->text(), QStringLiteral("Italiano (Italian)"));
    QVERIFY(edit(&page, "creationLanguageLineEdit")->isReadOnly());
    QCOMPARE(edit(&page, "addonsPropertiesLineEdit")->text(), QStringLiteral("a=1"));
    // Untouched, the language stays.
    page.LeggiDatiDialog();
    QCOMPARE(data.LangCurrent().name(), QStringLiteral("sw_KE"));
    combo->setCurrentIndex(keys.indexOf(QStringLiteral("de_DE")));
    page.LeggiDatiDialog();
    QCOMPARE(data.LangCurrent().name(), QStringLiteral("de_DE"));
}

// The rows cover three types with the accounting engine and, with group 400, a plain table without
// one.
void FilePropertiesDialogTest::okUntouchedKeepsTheFile_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("number");
    QTest::newRow("double-entry with VAT") << 100 << 110;
    QTest::newRow("multi-currency") << 100 << 120;
    QTest::newRow("income and expense") << 110 << 100;
    QTest::newRow("simple table") << 400 << 100;
}

// Ok on the properties of a real book without touching anything: after
// saving and reading back, base data and system keys are as they were.
void FilePropertiesDialogTest::okUntouchedKeepsTheFile()
{
    QFETCH(int, group);
    QFETCH(int, number);
    const CartellaAppDes type(group, number, 100);
    QTemporaryDir dir;
    // Created before the window and so destroyed after it: the window needs the managers until it
    // is gone.
    Program program;
    kiv80 window;
    window.createUi();
    window.show();
    KivCartella* opened = openBook(window, type, dir.filePath(QStringLiteral("book.ac2")));
    QVERIFY(opened);
    // Fills the data before the first snapshot, because empty fields could not show a value lost
    // by Ok.
    opened->GetDatiBase().intestazione1 = QStringLiteral("Company");
    opened->GetDatiBase().indirizzo.city = QStringLiteral("Lugano");
    opened->GetDatiBase().ccVarLibereChiave.CampoDatiSet(2, QStringLiteral("Key"));
    opened->GetDatiBase().ccVarLibereValore.CampoDatiSet(2, QStringLiteral("Value"));
    // What the file holds, read back.
    const auto stored = [&](const QString& name) {
        QStringList out;
        std::unique_ptr<KivCartella> read = savedAndRead(*opened, dir.filePath(name));
        KivCartella* book = read.get();
        if (!book)
            return out;
        out << baseData(book->GetDatiBase())
            << tableDump(book->GetTabDati(KivCartella::IdTabellaSysKey));
        return out;
    };
    const QStringList before = stored(QStringLiteral("before.ac2"));
    // Guards the final comparison: two failed reads would give two equal empty lists and look like
    // success.
    QVERIFY(before.contains(QStringLiteral("Lugano")));

    bool answered = false;
    // Made while the standard rates file is read, which lets events run.
    answerModalOf<DlgTabBase>([&answered](DlgTabBase* dialog) {
        answered = true;
        dialog->accept();
    });
    // The dialog is answered inside this call, so "answered" must be true on return. If the dialog
    // never opened, the files would agree without proving anything.
    actionStartingWith(window, QStringLiteral("&File and accounting properties"))->trigger();
    QVERIFY(answered);
    QCOMPARE(stored(QStringLiteral("after.ac2")), before);
    // Clears the modified mark left by the edits before the window is destroyed at the end of the
    // test.
    opened->SetModified(false);
}

// Edits as many fields as possible, including texts and language, then cancels; the data must
// match the snapshot taken before.
void FilePropertiesDialogTest::cancelAfterEditingEveryPageChangesNothing()
{
    DatiBaseCartella data { OpzioniCreaCartella() };
    data.intestazione1 = QStringLiteral("Left");
    data.indirizzo.city = QStringLiteral("Lugano");
    data.ccVarLibereChiave.CampoDatiSet(1, QStringLiteral("K"));
    data.ccVarLibereValore.CampoDatiSet(1, QStringLiteral("V"));
    const QStringList before = baseData(data);
    DlgKivCartellaImpostazioniBase dialog(data, nullptr, nullptr);
    dialog.createTabs();
    // The creation language is read-only and the old password is disabled without a stored one, so
    // both are skipped. The two new password fields each receive "x".
    for (QLineEdit* line : dialog.findChildren<QLineEdit*>()) {
        if (line->isEnabled() && !line->isReadOnly())
            QTest::keyClicks(line, QStringLiteral("x"));
    }
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("currentLanguageComboBox"));
    combo->setCurrentIndex(combo->count() - 1);
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("textTable"));
    // Row 0 exists because free text 1 was filled above. It is changed and then removed, so both
    // kinds of edit are pending when the dialog is cancelled.
    table->item(0, 1)->setText(QStringLiteral("changed"));
    table->removeRow(0);
    dialog.reject();
    QCOMPARE(baseData(data), before);
    // The two "x" entries agree and would have been a valid new password, so an empty one shows
    // that it was not applied.
    QVERIFY(data.password.isEmpty());
}

// Through its window a simple table gets a password as one undo step; the
// saved file opens with it in any letter case and refuses a wrong one.
void FilePropertiesDialogTest::passwordSetThroughTheMenuProtectsTheFile()
{
    QTemporaryDir dir;
    const CartellaAppDes type(400, 100, 100);
    WindowFixture area;
    KivCartella* opened = area.add(DocumentBuilder(type).systemKeys());
    QVERIFY(opened);
    KivDataWindow* bookWindow = area.manager->createNewKivWindow(opened);
    QVERIFY(bookWindow);
    // Taken before the dialog, so that the count afterwards shows how many steps Ok added.
    const int steps = opened->GetStoriaUndo().GetUndoCount();

    bool answered = false;
    answerModal([&answered](QWidget* modal) {
        auto* dialog = qobject_cast<DlgKivCartellaImpostazioniBase*>(modal);
        // Another window may turn up first; it is refused, and "answered" stays false until the
        // properties dialog has been filled.
        if (!dialog)
            return false;
        dialog->setCurrentTabIndex(3);
        QTest::keyClicks(edit(dialog, "newPasswordLineEdit"), QStringLiteral("Open Sesame"));
        // Differs from the entry above only in letter case, which must be accepted as the same
        // password.
        QTest::keyClicks(edit(dialog, "newPasswordConfirmLineEdit"), QStringLiteral("open sesame"));
        QTest::keyClicks(edit(dialog, "headerRightLineEdit"), QStringLiteral("Right"));
        answered = true;
        dialog->accept();
        return true;
    });
    // Runs the dialog modally, so the results can be checked as soon as it returns.
    bookWindow->ProprietaFileModifica(0);
    QVERIFY(answered);
    QCOMPARE(opened->GetDatiBase().intestazione2, QStringLiteral("Right"));
    QVERIFY(PasswordVerifier::IsVerifier(opened->GetDatiBase().password));
    // Header and password were changed on different pages, yet one Ok makes one undo step.
    QCOMPARE(opened->GetStoriaUndo().GetUndoCount(), steps + 1);

    // The keys the file is written from hold no clear password.
    opened->SysKey_SetSysKeyConValoriVariabili();
    const QString keys = tableDump(opened->GetTabDati(KivCartella::IdTabellaSysKey)).join('\n');
    // An empty dump would pass the next check without saying anything about the password.
    QVERIFY(!keys.isEmpty());
    QVERIFY(!keys.contains(QStringLiteral("OPEN SESAME"), Qt::CaseInsensitive));
    QVERIFY(opened->TestaPassword(QStringLiteral("OPEN SESAME")));
    QVERIFY(opened->TestaPassword(QStringLiteral("open sesame")));
    // One character more must be refused, so the two accepted spellings are not due to a check
    // that lets everything through.
    QVERIFY(!opened->TestaPassword(QStringLiteral("open sesame!")));

    // One undo takes header and password back.
    QVERIFY(opened->GetStoriaUndo().UndoOperazione());
    QVERIFY(opened->GetDatiBase().intestazione2.isEmpty());
    QVERIFY(opened->GetDatiBase().password.isEmpty());
    opened->SetModified(false);

}

// File > properties of a double-entry book: the accounting pages among the
// pages every document has; the period goes to the engine and the address to
// the document in one step, which one undo takes back.
void FilePropertiesDialogTest::accountingPropertiesApplyThroughTheEngine()
{
    Program program;
    QTemporaryDir dir;
    kiv80 window;
    window.createUi();
    window.show();
    KivCartella* opened
        = openBook(window, CartellaAppDes(100, 110, 100), dir.filePath(QStringLiteral("b.ac2")));
    QVERIFY(opened);
    // The engine is reached through the document's action object; a null cast means that the book
    // was opened without the accounting engine.
    auto* motore = qobject_cast<ContBase*>(opened->GetKivAction());
    QVERIFY(motore);
    // The closing date of the new book is kept to compare with after the undo.
    const QString fine = motore->datiBaseConta.DataFine;
    const int steps = opened->GetStoriaUndo().GetUndoCount();

    QStringList titles;
    answerModal([&titles](QWidget* modal) {
        auto* dialog = qobject_cast<DlgTabBase*>(modal);
        // The dialog is recognised by having both fields, whatever its exact class. The closing
        // date belongs to the accounting pages and the company to the address page.
        QLineEdit* closing = dialog ? edit(dialog, "dataFineLineEdit") : nullptr;
        QLineEdit* company = dialog ? edit(dialog, "companyLineEdit") : nullptr;
        if (!closing || !company)
            return false;
        titles = tabTitles(*dialog);
        // The field holds a date as it is displayed, so the stored form 20261130 is converted
        // first. The engine must give back 20261130 once Ok has read the field.
        closing->setText(CStringNumero::ConvSNumToIntDate(QStringLiteral("20261130")));
        company->setText(QStringLiteral("Acme"));
        dialog->accept();
        return true;
    });
    actionStartingWith(window, QStringLiteral("&File and accounting properties"))->trigger();
    // The accounting pages are not simply put in front: Base and Options come before Address, and
    // VAT comes after it.
    QCOMPARE(titles,
        (QStringList { "Base", "Options", "Address", "VAT", "Other", "Password", "Texts" }));
    QCOMPARE(motore->datiBaseConta.DataFine, QStringLiteral("20261130"));
    QCOMPARE(opened->GetDatiBase().indirizzo.company, QStringLiteral("Acme"));
    // One step, although the closing date is kept by the engine and the company by the document.
    QCOMPARE(opened->GetStoriaUndo().GetUndoCount(), steps + 1);

    QVERIFY(opened->GetStoriaUndo().UndoOperazione());
    // The undo has to reach both places: the engine gets its earlier date back and the document
    // its empty company.
    QCOMPARE(motore->datiBaseConta.DataFine, fine);
    QVERIFY(opened->GetDatiBase().indirizzo.company.isEmpty());
    opened->SetModified(false);
}

KIVARA_REGISTER_TEST(FilePropertiesDialogTest)
#include "tst_dlgkivcartellaimpostazionibase.moc"
