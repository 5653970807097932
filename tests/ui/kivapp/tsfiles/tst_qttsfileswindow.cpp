/*
 * Runs the translation file window end to end, first opened from the main window's File menu, then
 * with its Ts menu worked through on one document. Both tests start from the same small German
 * file with one finished, one unfinished and one vanished message. In the second test the steps
 * build on each other: the edit of the first message shows up in the exports, the new French
 * language is later imported again, and the pending edit makes the reload ask. Dialog answers are
 * queued before the action that needs them.
 */
#include "base/prompt/ifiledialogprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/tsfiles/qttsfiles.h"
#include "system/cstart.h"
#include "tests/kivapp/tsfiles/tsdocument.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/tsfiles/qttsfileswindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/prompt/dialogfiledialogprompt.h"
#include "ui/prompt/dialoguserprompt.h"
#include "ui/tableview/kivunitview.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tstest;

namespace {

// The three states lead to the row counts used later: three after loading, two once the vanished
// message is deleted. The ampersands are escaped for XML, so the first source reads &Open.
QString deFile()
{
    return tsFile(QStringLiteral("de"),
        context(QStringLiteral("Main"),
            QStringLiteral("<message><location filename=\"m.cpp\" line=\"1\"/>"
                           "<source>&amp;Open</source><translation>&amp;Offen</translation>"
                           "</message>"
                           "<message><source>Close</source><translation type=\"unfinished\">"
                           "</translation></message>"
                           "<message><source>Old</source><translation type=\"vanished\">Alt"
                           "</translation></message>")));
}

QAction* actionNamed(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* a : actions) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

} // namespace

class QtTsFilesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void opensFromFileOpen();
    void tsMenuRunsTheEngine();
};

// As a user does it: File > Open of the main window and a ".ts" file.
void QtTsFilesWindowTest::opensFromFileOpen()
{
    CStart start;
    ToolMgr::Start();
    ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
    ToolMgr::msgMgr->SetMsgDisplay(false);
    {
        // The inner block destroys the window and then the folder before ToolMgr::Stop() runs
        // below. Destruction goes in reverse order, so the folder with the file outlasts the
        // window.
        OutsideTempFolder folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("kiv8000_de.ts"));
        QVERIFY(writeTsText(path, deFile()));
        kiv80 window;
        window.createUi();
        QAction* open = nullptr;
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QLatin1String("&Open..."))
                open = action;
        QVERIFY(open);
        answerFileDialogs(&window, { path }, 1);
        open->trigger();
        QTRY_VERIFY(window.currentKivWindow());
        auto* ts = qobject_cast<QtTsFilesWindow*>(window.currentKivWindow());
        QVERIFY(ts);
        QVERIFY(ts->GetQtTsFiles());
        QCOMPARE(ts->GetQtTsFiles()->TabTexts()->GetNrRighe(), 3);
        QCOMPARE(ts->GetApplicationMenus().size(), 1);
        QCOMPARE(ts->GetApplicationMenus().first()->title(), QStringLiteral("Ts"));
    }
    ToolMgr::Stop();
}

void QtTsFilesWindowTest::tsMenuRunsTheEngine()
{
    WindowFixture f;
    IFileDialogPrompt::Set(std::make_unique<DialogFileDialogPrompt>());
    // Takes the file dialogs out again even when a failed QVERIFY leaves the function early, and
    // does so before f is destroyed, since it is declared after it.
    const auto reset = qScopeGuard([]() { IFileDialogPrompt::Set(nullptr); });
    const QString path = f.doc(QStringLiteral("kiv8000_de.ts"));
    QVERIFY(writeTsText(path, deFile()));
    KivCartella* document = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(document);
    auto* window = qobject_cast<QtTsFilesWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    QtTsFiles* engine = window->GetQtTsFiles();
    QVERIFY(engine);
    QVERIFY(window->CurrentKivUnitView());
    QCOMPARE(window->CurrentKivUnitView()->GetKivDataUnit()->GetId(), QtTsFiles::IdTexts);

    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    const QList<QAction*> actions = menus.first()->actions();
    QCOMPARE(actions.size(), 8);
    // The separator has an empty text, which is the empty seventh entry in the list compared
    // below.
    QVERIFY(actions.at(6)->isSeparator());
    QStringList testi;
    for (QAction* a : actions)
        testi << a->text();
    QCOMPARE(testi,
        QStringList({ "&Recheck all", "Create &new language...", "&Delete obsolete and vanished",
            "&ExportTs to TS file...", "Re-Import &all files", "&Import from TS file ...", "",
            "Export to &Glossary CSV..." }));
    QCOMPARE(actions.at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_9));

    // A translation typed in the grid, then the recheck.
    QString valore = QStringLiteral("Offen");
    // Replaces &Offen by Offen in the first row. The source &Open has an accelerator and the new
    // text has none, so after the recheck the message reads >& and &Offen is kept as the former
    // text.
    engine->TabTexts()->CampoDatiSet(0, 1116, valore);
    // Set up after the edit, so the single change counted belongs to the recheck.
    QSignalSpy changes(window, &KivDataWindow::currentChanged);
    actions.at(0)->trigger();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(textAt(engine, 0, 1100).checkMessage, QStringLiteral(">&"));
    QCOMPARE(textAt(engine, 0, 1100).translationText1ChangedFrom, QStringLiteral("&Offen"));

    // The export asks for the language, then for the file.
    ScriptedUserPrompt::Risposta lingua;
    // The scripted prompt hands out queued answers, so this one is added before the action is
    // triggered. It picks de from the list by its key.
    lingua.tipo = ScriptedUserPrompt::TipoLista;
    lingua.pulsante = IUserPrompt::RispostaOk;
    lingua.chiavi = QStringList({ "de" });
    f.prompt->Aggiungi(lingua);
    const QString out = f.doc(QStringLiteral("out_de.ts"));
    answerFileDialogs(window, { out }, 1);
    actionNamed(actions, "&ExportTs to TS file...")->trigger();
    QTRY_VERIFY(QFileInfo::exists(out));
    // lrelease has to compile the exported file, which shows that it is valid TS and not merely
    // present.
    QCOMPARE(lreleaseExitCode(out), 0);
    QVERIFY(readText(out).contains(QLatin1String("<translation>Offen</translation>")));

    const QString csv = f.doc(QStringLiteral("glossary.csv"));
    answerFileDialogs(window, { csv }, 1);
    actionNamed(actions, "Export to &Glossary CSV...")->trigger();
    // The glossary drops the accelerator from &Open and leaves the field of the unfinished Close
    // empty and unquoted. The vanished Old is left out although its row is still in the table at
    // this point. Lines end in CRLF.
    QCOMPARE(readText(csv),
        QStringLiteral("\"en\",\"de\"\r\n\"Open\",\"Offen\"\r\n"
                       "\"Close\",\r\n"));

    // A new language, exported beside the first file.
    ScriptedUserPrompt::Risposta nuova;
    nuova.tipo = ScriptedUserPrompt::TipoText;
    nuova.pulsante = IUserPrompt::RispostaOk;
    nuova.testo = QStringLiteral("fr");
    f.prompt->Aggiungi(nuova);
    const QString fr = f.doc(QStringLiteral("kiv8000_fr.ts"));
    answerFileDialogs(window, { fr }, 1);
    actionNamed(actions, "Create &new language...")->trigger();
    QCOMPARE(engine->LanguageMap().keys(), QStringList({ "de", "fr" }));
    QCOMPARE(lreleaseExitCode(fr), 0);

    actionNamed(actions, "&Delete obsolete and vanished")->trigger();
    QCOMPARE(engine->TabTexts()->GetNrRighe(), 2);

    // The new French file imported again over its block; its rows still
    // hold the German messages, which the import warns about.
    ScriptedUserPrompt::Risposta ok;
    ok.pulsante = IUserPrompt::RispostaOk;
    f.prompt->Aggiungi(ok);
    answerFileDialogs(window, { fr }, 1);
    actionNamed(actions, "&Import from TS file ...")->trigger();
    // Still two languages, so the import filled the existing French block instead of adding a
    // third.
    QCOMPARE(engine->LanguageMap().size(), 2);
    QCOMPARE(textAt(engine, 0, 1150).translationType, QStringLiteral("unfinished"));
    // The edited German translation makes the reload ask; cancelled, nothing changes.
    actionNamed(actions, "Re-Import &all files")->trigger();
    // No answer was queued for this question. The prompt records it all the same, and the edited
    // text shows that nothing was reloaded.
    QCOMPARE(f.prompt->Domande().last().tipo, ScriptedUserPrompt::TipoContinue);
    QCOMPARE(textAt(engine, 0, 1100).translationText, QStringLiteral("Offen"));

    // The question as the user sees it: Ok and Cancel, no Help.
    IUserPrompt::Set(std::make_unique<DialogUserPrompt>());
    QMessageBox::StandardButtons pulsanti;
    QString domanda;
    answerModal([&pulsanti, &domanda](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        pulsanti = box->standardButtons();
        domanda = box->text();
        box->button(QMessageBox::Cancel)->click();
        return true;
    });
    actionNamed(actions, "Re-Import &all files")->trigger();
    QCOMPARE(pulsanti, QMessageBox::Ok | QMessageBox::Cancel);
    // The count of 1 is the single edit in row 0; exporting it to another file did not clear it.
    QCOMPARE(domanda, QStringLiteral("You will loose all 1 changes. Continue?"));
    QCOMPARE(textAt(engine, 0, 1100).translationText, QStringLiteral("Offen"));
}

KIVARA_REGISTER_TEST(QtTsFilesWindowTest)
#include "tst_qttsfileswindow.moc"
