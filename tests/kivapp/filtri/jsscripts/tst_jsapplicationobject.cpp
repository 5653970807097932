/*
 * Runs short scripts against the "application", "console" and "script" objects and checks both the
 * script's results and the state left in the program. AppEngine joins a manager fixture, a
 * scripted file dialog, a file provider and an engine; the tests call run() and then look at the
 * manager's open documents, its messages and the questions asked. OtherFormats notes which files
 * that are no document reach the reader. The dialog, the reader hook and the help rule are set
 * globally, so they are set back when a test is done with them.
 */
#include "base/document/datibasecartella.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/cprogrversion.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/import/filetokivara.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/jsscripts/jsapplicationobject.h"
#include "kivapp/filtri/jsscripts/jsconsole.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "kivapp/filtri/jsscripts/jsscript.h"
#include "kivapp/filtri/scripthelptopic.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "portal/helpmgr.h"
#include "tests/kivapp/filtri/fileaccess/privatefiles.h"
#include "tests/support/managerfixture.h"

#include <QJSEngine>
#include <QTest>

using JsScripts::JsApplicationObject;

namespace {

// Writes a small document to disk, with a password only when one is given. Returns false when the
// document can't be built or written.
bool writeBook(const QString& path, const QString& password = QString())
{
    const std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
    if (!libro)
        return false;
    if (!password.isEmpty()) {
        // The base data are taken out, changed and set back as a whole, so the other values stay
        // as the builder made them.
        DatiBaseCartella dati = libro->GetDatiBase();
        dati.password = password;
        libro->SetDatiBase(dati, nullptr);
    }
    return writeDocumentFile(*libro, path);
}

// Plays the user in file dialogs: answers are handed out in order, and an empty list acts like a
// cancelled dialog. Each call also leaves its filter behind, so the length of that list tells how
// many dialogs were shown.
class ChosenFiles : public IFileDialogPrompt
{
public:
    QString GetOpenFileName(const QString&, const QString&, const QString& filter) override
    {
        filters.append(filter);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString GetSaveFileName(const QString& c, const QString& d, const QString& f) override
    {
        // Saving draws on the same answers and filters as opening, so a test that mixes both must
        // queue its answers in the order of the calls.
        return GetOpenFileName(c, d, f);
    }
    QStringList answers;
    QStringList filters;
};

// The manager's services, two document files (one beside the script's
// document, one in another folder) and an engine with "application".
struct AppEngine
{
    AppEngine()
    {
        // The folder has to exist before the two files below are written into it.
        QDir(f.docs).mkdir(QStringLiteral("other"));
        // The chain stops at the first file that fails. A constructor can't end a test, so the
        // outcome is kept and the tests check "written" themselves.
        written = writeBook(f.doc(QStringLiteral("beside.ac2")))
            && writeBook(f.doc(QStringLiteral("other/far.ac2")))
            && writeBook(f.doc(QStringLiteral("other/locked.ac2")), QStringLiteral("Secret7"));
        auto chosen = std::make_unique<ChosenFiles>();
        // The raw pointer is taken before the move gives the dialog away. It lets tests queue
        // answers and serves until the destructor clears the dialog.
        files = chosen.get();
        IFileDialogPrompt::Set(std::move(chosen));
        provider = std::make_shared<FileProviderKivara>(nullptr);
        // Relative names in scripts start from this folder, so 'beside.ac2' means the file written
        // above.
        provider->SetDocumentRootPath(f.docs);
        // The engine is the parent, which keeps the object out of the script's garbage collection;
        // it ends together with the engine.
        app = new JsApplicationObject(&engine);
        app->setScriptId(QStringLiteral("a.b.c"));
        app->setFileProvider(provider);
        engine.globalObject().setProperty(QStringLiteral("application"), engine.newQObject(app));
    }
    ~AppEngine() { IFileDialogPrompt::Set(nullptr); }

    QJSValue run(const QString& code)
    {
        // A script error is logged and still returned, so the caller's own check fails and the log
        // shows why.
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }

    // Counts the documents loaded in the manager, not the script objects, several of which can
    // share one document.
    int opened() const { return f.mgr->GetListaCartelle().size(); }

    cartmgrtest::ManagerFixture f;
    bool written = false;
    ChosenFiles* files = nullptr;
    std::shared_ptr<FileProviderKivara> provider;
    // Before the manager goes: the document objects release their documents.
    QJSEngine engine;
    JsApplicationObject* app = nullptr;
};

// Reads the files that are no document as the program does, noting each
// name it was given.
struct OtherFormats
{
    // The hook captures this object and is held globally, so the destructor has to clear it. It
    // notes the name first and then really reads the file, so a name is listed even if the reading
    // fails.
    OtherFormats()
    {
        KivCartMgr::SetLeggiAltriFormati([this](const QString& name) -> KivCartella* {
            read.append(QFileInfo(name).fileName());
            FileToKivara reader;
            return reader.FromOtherFormats(name);
        });
    }
    ~OtherFormats() { KivCartMgr::SetLeggiAltriFormati({}); }
    // A copy would clear the hook when it ends, while the original still counts on it.
    OtherFormats(const OtherFormats&) = delete;
    OtherFormats& operator=(const OtherFormats&) = delete;
    QStringList read;
};

} // namespace

// The program, its console and the add-on's header as scripts see them.
class JsApplicationObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void programAndMessages();
    void documentsOpenOnce();
    void documentsOpenWithoutAQuestion_data();
    void documentsOpenWithoutAQuestion();
    void messageHelpIdsFollowTheHelpRule();
    void chosenDocuments();
    void consoleAndHeader();
    void unchosenFilesAreNotOpened_data();
    void unchosenFilesAreNotOpened();
    void booksOpenByWhereTheirNameLeads();
    void chosenTextsOpen();
};

void JsApplicationObjectTest::programAndMessages()
{
    AppEngine e;
    QCOMPARE(e.run(QStringLiteral("application.version")).toString(),
        CProgrVersion::GetCurrentVersionString());
    QCOMPARE(e.run(QStringLiteral("application.isBeta")).toBool(), CProgrVersion::IsBeta());
    QVERIFY(!e.run(QStringLiteral("application.locale")).toString().isEmpty());
    e.run(QStringLiteral("application.addMessage('hello'); application.addMessage('x', 'id7');"));
    const auto list = e.f.messages.GetListaMessaggi();
    QCOMPARE(list.size(), 2);
    // The help id is made of the script's id, "::" and the message's own id. 'hello' was added
    // without one, so nothing follows the colons.
    QCOMPARE(list.at(0).helpId, QStringLiteral("a.b.c::"));
    QCOMPARE(list.at(0).cartella, static_cast<KivCartella*>(nullptr));
    QCOMPARE(list.at(1).helpId, QStringLiteral("a.b.c::id7"));
    // Scripts don't see createDocument at all: the property is undefined. From C++ it can be
    // called, and a null argument gives a null result.
    QVERIFY(e.run(QStringLiteral("application.createDocument")).isUndefined());
    QCOMPARE(e.app->createDocument(nullptr), static_cast<JsScripts::JsDocumentObject*>(nullptr));
}

void JsApplicationObjectTest::documentsOpenOnce()
{
    AppEngine e;
    QVERIFY(e.written);
    const QJSValue first = e.run(QStringLiteral("application.openDocument('beside.ac2')"));
    QVERIFY(first.isQObject());
    QCOMPARE(e.opened(), 1);
    KivCartella* documento = e.f.mgr->GetListaCartelle().value(0);
    // Beside the script's document: nobody was asked.
    QCOMPARE(e.f.prompt->Domande().size(), 0);
    const QJSValue second = e.run(QStringLiteral("application.openDocument('beside.ac2')"));
    QVERIFY(second.isQObject());
    // Each call gives a new script object, but the manager still has one document, and both
    // objects lead to it.
    QVERIFY(first.toQObject() != second.toQObject());
    QCOMPARE(e.opened(), 1);
    QCOMPARE(qobject_cast<JsScripts::JsDocumentObject*>(second.toQObject())->getKivCartella(),
        documento);
    // Open already: the same document under its full name, nothing read again.
    e.engine.globalObject().setProperty(
        QStringLiteral("full"), e.f.doc(QStringLiteral("beside.ac2")));
    const QJSValue third = e.run(QStringLiteral("application.openDocument(full)"));
    QCOMPARE(
        qobject_cast<JsScripts::JsDocumentObject*>(third.toQObject())->getKivCartella(), documento);
    QCOMPARE(e.opened(), 1);
    // The document objects keep it loaded.
    QVERIFY(documento->ReferenceCount() >= 3);
    QVERIFY(e.run(QStringLiteral("application.openDocument('missing.ac2')")).isUndefined());
}

void JsApplicationObjectTest::documentsOpenWithoutAQuestion_data()
{
    // The call column holds the argument list as script text, with its quotes, and is pasted
    // between the brackets of openDocument().
    QTest::addColumn<QString>("call");
    // The password typed in answer, "-" for nobody answering.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("questions");
    QTest::newRow("another folder") << "'other/far.ac2'"
                                    << "-" << true << 0;
    QTest::newRow("password given") << "'other/locked.ac2', 'Secret7'"
                                    << "-" << true << 0;
    // The question is counted although nobody answers it, and the file stays closed. With the
    // password in the call, the row above needs no question.
    QTest::newRow("password asked, nobody answers") << "'other/locked.ac2'"
                                                    << "-" << false << 1;
    QTest::newRow("password asked and typed") << "'other/locked.ac2'"
                                              << "Secret7" << true << 1;
}

// The script's document opens as the user's would: no confirmation, and a
// protected file asks for its password.
void JsApplicationObjectTest::documentsOpenWithoutAQuestion()
{
    QFETCH(QString, call);
    QFETCH(QString, typed);
    QFETCH(bool, opened);
    QFETCH(int, questions);
    AppEngine e;
    QVERIFY(e.written);
    // The answer is queued before the script runs, because the prompt is asked in the middle of
    // openDocument().
    if (typed != QLatin1String("-"))
        e.f.prompt->AggiungiPassword(typed);
    const QJSValue result = e.run(QStringLiteral("application.openDocument(%1)").arg(call));
    QCOMPARE(result.isQObject(), opened);
    QCOMPARE(e.opened(), opened ? 1 : 0);
    QCOMPARE(e.f.prompt->Domande().size(), questions);
    // Checks the kind of question as well as the number: a request for confirmation would fail
    // here even where the count is right.
    for (const ScriptedUserPrompt::Domanda& asked : e.f.prompt->Domande())
        QCOMPARE(asked.tipo, ScriptedUserPrompt::TipoPassword);
}

namespace JsApplicationObjectTestSupport {
// Builds a form unlike the usual one, "[a.b.c|id7]" and not "a.b.c::id7", so the test can tell
// that the installed rule was used.
QString bracketedTopic(const QString& scriptId, const QString& messageId)
{
    return QStringLiteral("[%1|%2]").arg(scriptId, messageId);
}
} // namespace JsApplicationObjectTestSupport

// The help pages own the rule of a script message's help id.
void JsApplicationObjectTest::messageHelpIdsFollowTheHelpRule()
{
    AppEngine e;
    ScriptHelpTopic::SetRule(&JsApplicationObjectTestSupport::bracketedTopic);
    e.run(QStringLiteral("application.addMessage('x', 'id7');"));
    // Set back before the first check, because a failing QCOMPARE leaves the function at once and
    // the rule would remain for the tests that follow.
    ScriptHelpTopic::SetRule(&HelpMgr::GetTopicScriptError);
    const auto list = e.f.messages.GetListaMessaggi();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).helpId, QStringLiteral("[a.b.c|id7]"));
}

void JsApplicationObjectTest::chosenDocuments()
{
    AppEngine e;
    QVERIFY(e.written);
    // Just one answer is queued, and the first empty name uses it up.
    e.files->answers = QStringList { e.f.doc(QStringLiteral("other/far.ac2")) };
    QVERIFY(e.run(QStringLiteral("application.openDocument('')")).isQObject());
    // Chosen by the user: no further question.
    QCOMPARE(e.f.prompt->Domande().size(), 0);
    QCOMPARE(e.files->filters.size(), 1);
    // The second call opens without showing a dialog. Had it shown one, the empty queue would have
    // cancelled it and the filter count would be 2.
    QVERIFY(e.run(QStringLiteral("application.openDocument('')")).isQObject());
    QCOMPARE(e.files->filters.size(), 1);
    // A pattern becomes the filter; a cancelled dialog gives nothing.
    QVERIFY(e.run(QStringLiteral("application.openDocument('*.ac2', '', 'Pick')")).isUndefined());
    // This was the second dialog, so its filter is at index 1. value() gives an empty string if no
    // dialog came, and the check fails without reading past the end.
    QVERIFY(e.files->filters.value(1).contains(QLatin1String("*.ac2")));
}

void JsApplicationObjectTest::consoleAndHeader()
{
    // These two objects need no manager and no files, so a plain engine is enough.
    QJSEngine engine;
    auto* console = new JsScripts::JsConsole(&engine);
    auto* script = new JsScripts::JsScript(&engine);
    engine.globalObject().setProperty(QStringLiteral("console"), engine.newQObject(console));
    engine.globalObject().setProperty(QStringLiteral("script"), engine.newQObject(script));
    // The expected messages must be announced before the script runs, and the test fails if one
    // doesn't come. The text is logged in quotes, with inner quotes escaped, at debug level for
    // log and warning level for warn.
    QTest::ignoreMessage(QtDebugMsg, "\"to the log\"");
    QTest::ignoreMessage(QtWarningMsg, "\"a \\\"warning\\\"\"");
    engine.evaluate(QStringLiteral("console.log('to the log'); console.warn('a \"warning\"');"));
    // Without an add-on the header is empty.
    QCOMPARE(engine
                 .evaluate(QStringLiteral(
                     "script.getParamValue('id') + script.getParamValues('x').length"))
                 .toString(),
        QStringLiteral("0"));
    // The header has @x twice to show that getParamValues() keeps the values in their order, and a
    // title with and without a language.
    ScriptFilter filter(QStringLiteral("// @id = a.b.c\n// @x = 1\n// @x = 2\n// @title = Hello\n"
                                       "// @title.en = Hi\nfunction exec() {}\n"),
        QString());
    script->setFilter(&filter);
    QCOMPARE(engine.evaluate(QStringLiteral("script.getParamValue('id')")).toString(),
        QStringLiteral("a.b.c"));
    QCOMPARE(engine.evaluate(QStringLiteral("script.getParamValues('x').join(',')")).toString(),
        QStringLiteral("1,2"));
    // Which title comes back depends on the language in use, "Hello" or "Hi", so the test asks
    // merely for some text.
    QVERIFY(!engine.evaluate(QStringLiteral("script.getParamLocaleValue('title')"))
                 .toString()
                 .isEmpty());
}

// The names come from a shared helper. They can hold placeholders, which p.expand() fills in once
// the temporary folders exist.
void JsApplicationObjectTest::unchosenFilesAreNotOpened_data()
{
    addUnchosenNameRows();
}

// A text never chosen by the user opens by no name; nothing reads it.
void JsApplicationObjectTest::unchosenFilesAreNotOpened()
{
    QFETCH(QString, name);
    AppEngine e;
    QVERIFY(e.written);
    const PrivateFiles p(e.f.root.path(), e.f.docs);
    QVERIFY(p.made);
    OtherFormats formats;
    // The name is handed over as a property and not pasted into the code, so no character in it
    // needs escaping.
    e.engine.globalObject().setProperty(QStringLiteral("name"), p.expand(name));
    QVERIFY(e.run(QStringLiteral("application.openDocument(name)")).isUndefined());
    // An undefined result alone wouldn't show that the file was left unread; the empty list does.
    // The checks below add that no document was loaded and no question put to the user.
    QCOMPARE(formats.read, QStringList());
    QCOMPARE(e.opened(), 0);
    QCOMPARE(e.f.prompt->Domande().size(), 0);
}

// A name that leads to a document opens it; one with a document's suffix
// that leads to another file does not.
void JsApplicationObjectTest::booksOpenByWhereTheirNameLeads()
{
    AppEngine e;
    QVERIFY(e.written);
    const PrivateFiles p(e.f.root.path(), e.f.docs);
    QVERIFY(p.made);
    OtherFormats formats;
    // Two links with a document's suffix: "booklink.ac2" leads to a real document, "trap.ac2" to a
    // text file. The target decides, so the first opens and the second doesn't.
    QVERIFY(QFile::link(
        e.f.doc(QStringLiteral("other/far.ac2")), e.f.doc(QStringLiteral("booklink.ac2"))));
    QVERIFY(QFile::link(p.ssh(QStringLiteral("key.txt")), e.f.doc(QStringLiteral("trap.ac2"))));
    QVERIFY(e.run(QStringLiteral("application.openDocument('trap.ac2')")).isUndefined());
    // A suffix merely ending in a document's letters is no document.
    QVERIFY(PrivateFiles::write(e.f.doc(QStringLiteral("notes.bac2")), PrivateFiles::keyText()));
    QVERIFY(e.run(QStringLiteral("application.openDocument('notes.bac2')")).isUndefined());
    QCOMPARE(formats.read, QStringList());
    QCOMPARE(e.opened(), 0);
    QVERIFY(e.run(QStringLiteral("application.openDocument('booklink.ac2')")).isQObject());
    QVERIFY(
        e.run(QStringLiteral("application.openDocument('lnk/../../docs/beside.ac2')")).isQObject());
    // The two are "far.ac2", reached through the link, and "beside.ac2"; the refused names added
    // nothing.
    QCOMPARE(e.opened(), 2);
}

// A text opens once the user chose it, in this object's dialog or in one of
// the IO object.
void JsApplicationObjectTest::chosenTextsOpen()
{
    AppEngine e;
    const PrivateFiles p(e.f.root.path(), e.f.docs);
    QVERIFY(p.made);
    OtherFormats formats;
    e.files->answers = QStringList { p.doc(QStringLiteral("chosen.txt")) };
    // The pattern brings up the dialog, whose answer is the text file. Its name then appears in
    // the reader's list, as the file is no document.
    QVERIFY(e.run(QStringLiteral("application.openDocument('*.txt')")).isQObject());
    QCOMPARE(formats.read, QStringList { QStringLiteral("chosen.txt") });
    QCOMPARE(e.opened(), 1);
    e.engine.globalObject().setProperty(
        QStringLiteral("name"), p.doc(QStringLiteral("chosen.txt")));
    // No answer is left in the queue, so this call rests on the choice made before, now with the
    // full name.
    QVERIFY(e.run(QStringLiteral("application.openDocument(name)")).isQObject());
    // Shortened as plain text this name would be "chosen.txt" again, yet it is refused: the
    // earlier choice doesn't cover it.
    QVERIFY(e.run(QStringLiteral("application.openDocument('lnk/../chosen.txt')")).isUndefined());

    // Through the root object, whose IO object's dialogs count too.
    e.files->answers = QStringList { p.doc(QStringLiteral("chosen.txt")) };
    // A second engine with its own root object, declared after the first set-up and so destroyed
    // before the manager that its documents belong to.
    QJSEngine engine;
    auto* root = new JsScripts::JsKivaraObject(&engine);
    // Both engines share one provider. The next call is refused all the same, so the choice made
    // through the first object doesn't travel with the provider.
    root->setFileProvider(e.provider);
    const auto run = [&](const QString& code) { return engine.evaluate(code); };
    QVERIFY(run(QStringLiteral("Kivara.application.openDocument('chosen.txt')")).isUndefined());
    // The dialog of the IO object takes the queued answer. The very call that was refused before
    // now opens the file.
    QVERIFY(run(QStringLiteral("Kivara.IO.getOpenFileName()")).isString());
    QVERIFY(run(QStringLiteral("Kivara.application.openDocument('chosen.txt')")).isQObject());
    // A choice covers the chosen file and not its neighbours. The reader's list then confirms that
    // the private text was never read under its real name.
    QVERIFY(run(QStringLiteral("Kivara.application.openDocument('secretlink.txt')")).isUndefined());
    QVERIFY(!formats.read.contains(QStringLiteral("key.txt")));
}

KIVARA_REGISTER_TEST(JsApplicationObjectTest)
#include "tst_jsapplicationobject.moc"
