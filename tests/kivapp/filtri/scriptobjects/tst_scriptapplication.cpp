/*
 * Checks which files Kivara.application.openDocument opens for a legacy engine's script, and when
 * it asks the user something. AppEngine writes real document files into the fixture's folder, puts
 * ChosenFiles in place of the file dialogs and runs the scripts; results are judged by the
 * returned value, the manager's list of open documents and the questions recorded by the prompt.
 * Tests about files that are not documents add OtherFormats, which notes what the program's other
 * reader was given. The dialog and the reader are set globally, so their helpers remove them again
 * on destruction.
 */
#include "base/document/datibasecartella.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/import/filetokivara.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "kivapp/filtri/scriptobjects/scriptapplication.h"
#include "tests/kivapp/filtri/fileaccess/privatefiles.h"
#include "tests/support/managerfixture.h"

#include <QScriptEngine>
#include <QTest>

namespace {

// Without a password the book is written as built. With one, it goes into a copy of the base data,
// which is then set back on the book before writing. False means the book could not be built or
// written.
bool writeBook(const QString& path, const QString& password = QString())
{
    const std::unique_ptr<KivCartella> book = DocumentBuilder().programEngine().build();
    if (!book)
        return false;
    if (!password.isEmpty()) {
        DatiBaseCartella data = book->GetDatiBase();
        data.password = password;
        book->SetDatiBase(data, nullptr);
    }
    return writeDocumentFile(*book, path);
}

class ChosenFiles : public IFileDialogPrompt
{
public:
    // The filter is recorded even when no answer is left, so filters counts the dialogs shown.
    // Each answer is used up by one dialog; an empty list acts as a user who cancels.
    QString GetOpenFileName(const QString&, const QString&, const QString& filter) override
    {
        filters.append(filter);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString GetSaveFileName(const QString& c, const QString& d, const QString& f) override
    {
        return GetOpenFileName(c, d, f);
    }
    QStringList answers;
    QStringList filters;
};

// The manager's services, a document file beside the script's document and
// one in another folder, and a legacy engine with its root object.
struct AppEngine
{
    // A constructor cannot use QVERIFY to stop the test, so the outcome of the writes is kept in
    // written for the tests to check. The folder other must exist before two of the books are
    // written into it.
    AppEngine()
    {
        QDir(f.docs).mkdir(QStringLiteral("other"));
        written = writeBook(f.doc(QStringLiteral("beside.ac2")))
            && writeBook(f.doc(QStringLiteral("other/far.ac2")))
            && writeBook(f.doc(QStringLiteral("other/locked.ac2")), QStringLiteral("Secret7"));
        auto chosen = std::make_unique<ChosenFiles>();
        // Taken before the move: the dialog now belongs to IFileDialogPrompt, and this plain
        // pointer is valid only until the destructor replaces it.
        files = chosen.get();
        IFileDialogPrompt::Set(std::move(chosen));
        provider = std::make_shared<FileProviderKivara>(nullptr);
        provider->SetDocumentRootPath(f.docs);
        engine = std::make_unique<QScriptEngine>();
        root = new ScriptObjects::Kivara(engine.get());
        root->SetScriptId(QStringLiteral("a.b.c"), QString());
        root->SetFileProvider(provider);
    }
    ~AppEngine() { IFileDialogPrompt::Set(nullptr); }

    // After an uncaught exception the thrown value is returned and the engine cleared. A thrown
    // Error is not undefined, so a test that expects isUndefined() also shows that the call failed
    // without throwing.
    QScriptValue run(const QString& code)
    {
        const QScriptValue result = engine->evaluate(code);
        if (engine->hasUncaughtException()) {
            qWarning("%s", qPrintable(result.toString()));
            engine->clearExceptions();
        }
        return result;
    }

    // Null for a value that wraps no Document, since both toQObject() and qobject_cast pass a null
    // on.
    KivCartella* documentOf(const QScriptValue& value) const
    {
        auto* object = qobject_cast<ScriptObjects::Document*>(value.toQObject());
        return object ? object->GetKivCartella() : nullptr;
    }

    int opened() const { return f.mgr->GetListaCartelle().size(); }

    // First member, hence destroyed last: the manager and its folders must still be there when the
    // engine goes.
    cartmgrtest::ManagerFixture f;
    bool written = false;
    ChosenFiles* files = nullptr;
    std::shared_ptr<FileProviderKivara> provider;
    // Before the manager goes: the document objects release their documents.
    std::unique_ptr<QScriptEngine> engine;
    ScriptObjects::Kivara* root = nullptr;
};

// Reads the files that are no document as the program does, noting each
// name it was given.
struct OtherFormats
{
    // The callback captures this, so the object must neither be copied nor outlive its
    // registration; the destructor replaces the callback with an empty one. Files are still really
    // read, by FileToKivara, after their bare name has been noted.
    OtherFormats()
    {
        KivCartMgr::SetLeggiAltriFormati([this](const QString& name) -> KivCartella* {
            read.append(QFileInfo(name).fileName());
            FileToKivara reader;
            return reader.FromOtherFormats(name);
        });
    }
    ~OtherFormats() { KivCartMgr::SetLeggiAltriFormati({}); }
    OtherFormats(const OtherFormats&) = delete;
    OtherFormats& operator=(const OtherFormats&) = delete;
    QStringList read;
};

} // namespace

// Further documents a script of the legacy engine opens.
class LegacyApplicationObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void documentsOpenOnceAndStayOpen();
    void documentsOpenWithoutAQuestion_data();
    void documentsOpenWithoutAQuestion();
    void chosenDocuments();
    void unchosenFilesAreNotOpened_data();
    void unchosenFilesAreNotOpened();
    void booksOpenByWhereTheirNameLeads();
    void chosenTextsOpen();
};

void LegacyApplicationObjectTest::documentsOpenOnceAndStayOpen()
{
    AppEngine e;
    QVERIFY(e.written);
    const QScriptValue first
        = e.run(QStringLiteral("Kivara.application.openDocument('beside.ac2')"));
    QVERIFY(first.isQObject());
    QCOMPARE(e.opened(), 1);
    // value(0) gives null for an empty list, where indexing would be out of range.
    KivCartella* document = e.f.mgr->GetListaCartelle().value(0);
    QCOMPARE(e.documentOf(first), document);
    // Beside the script's document: nobody was asked.
    QCOMPARE(e.f.prompt->Domande().size(), 0);
    // Dropped by the script and collected: the remembered document stays
    // open, so the cache never hands out a closed one.
    e.run(QStringLiteral("Kivara.application.openDocument('beside.ac2').tableNames; null"));
    // The result of the call above is held by no variable, so its object may be collected here;
    // the count must not drop.
    e.engine->collectGarbage();
    QCOMPARE(e.opened(), 1);
    const QScriptValue again
        = e.run(QStringLiteral("Kivara.application.openDocument('beside.ac2')"));
    // The same KivCartella comes back, not a second copy loaded from the file.
    QCOMPARE(e.documentOf(again), document);
    QCOMPARE(e.opened(), 1);
    // A missing file gives undefined, not an exception.
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument('missing.ac2')")).isUndefined());
    // The engine's end gives back every reference.
    e.engine.reset();
    QCOMPARE(e.opened(), 0);
}

void LegacyApplicationObjectTest::documentsOpenWithoutAQuestion_data()
{
    QTest::addColumn<QString>("call");
    // The password typed in answer, "-" for nobody answering.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("questions");
    QTest::newRow("another folder") << "'other/far.ac2'"
                                    << "-" << true << 0;
    // The password may be passed as second argument, in which case no question is asked.
    QTest::newRow("password given") << "'other/locked.ac2', 'Secret7'"
                                    << "-" << true << 0;
    // An unanswered question leaves the file closed but still counts as asked.
    QTest::newRow("password asked, nobody answers") << "'other/locked.ac2'"
                                                    << "-" << false << 1;
    QTest::newRow("password asked and typed") << "'other/locked.ac2'"
                                              << "Secret7" << true << 1;
}

// The script's document opens as the user's would: no confirmation, and a
// protected file asks for its password.
void LegacyApplicationObjectTest::documentsOpenWithoutAQuestion()
{
    QFETCH(QString, call);
    QFETCH(QString, typed);
    QFETCH(bool, opened);
    QFETCH(int, questions);
    AppEngine e;
    QVERIFY(e.written);
    // The answer has to be queued before the script runs, because the question comes up during
    // openDocument. Without one, the prompt has no password to give.
    if (typed != QLatin1String("-"))
        e.f.prompt->AggiungiPassword(typed);
    // The row's text is inserted as it stands, so a row can pass one argument or two.
    const QScriptValue result
        = e.run(QStringLiteral("Kivara.application.openDocument(%1)").arg(call));
    QCOMPARE(result.isQObject(), opened);
    QCOMPARE(e.opened(), opened ? 1 : 0);
    QCOMPARE(e.f.prompt->Domande().size(), questions);
    // The count alone would also accept a confirmation; each question must be one for a password.
    for (const ScriptedUserPrompt::Domanda& asked : e.f.prompt->Domande())
        QCOMPARE(asked.tipo, ScriptedUserPrompt::TipoPassword);
}

void LegacyApplicationObjectTest::chosenDocuments()
{
    AppEngine e;
    QVERIFY(e.written);
    // One answer for two calls: the first dialog returns far.ac2, the second finds the list empty
    // and counts as cancelled, which gives undefined.
    e.files->answers = QStringList { e.f.doc(QStringLiteral("other/far.ac2")) };
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument('')")).isQObject());
    QCOMPARE(e.f.prompt->Domande().size(), 0);
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument('*.ac2', '', 'Pick')"))
                .isUndefined());
    // Both calls showed a dialog, and the pattern given by the script reached the filter of the
    // second.
    QCOMPARE(e.files->filters.size(), 2);
    QVERIFY(e.files->filters.value(1).contains(QLatin1String("*.ac2")));
}

void LegacyApplicationObjectTest::unchosenFilesAreNotOpened_data()
{
    addUnchosenNameRows();
}

// A text never chosen by the user opens by no name; nothing reads it.
void LegacyApplicationObjectTest::unchosenFilesAreNotOpened()
{
    QFETCH(QString, name);
    AppEngine e;
    QVERIFY(e.written);
    const PrivateFiles p(e.f.root.path(), e.f.docs);
    QVERIFY(p.made);
    OtherFormats formats;
    // Passed as a global variable instead of being written into the code, so that quotes or
    // backslashes in a path need no escaping.
    e.engine->globalObject().setProperty(QStringLiteral("name"), p.expand(name));
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument(name)")).isUndefined());
    // Not only is nothing returned: the other reader was never called with the file, so its
    // content was not read first and rejected afterwards.
    QCOMPARE(formats.read, QStringList());
    QCOMPARE(e.opened(), 0);
    QCOMPARE(e.f.prompt->Domande().size(), 0);
}

// A name that leads to a document opens it; one with a document's suffix
// that leads to another file does not.
void LegacyApplicationObjectTest::booksOpenByWhereTheirNameLeads()
{
    AppEngine e;
    QVERIFY(e.written);
    const PrivateFiles p(e.f.root.path(), e.f.docs);
    QVERIFY(p.made);
    OtherFormats formats;
    QVERIFY(QFile::link(
        e.f.doc(QStringLiteral("other/far.ac2")), e.f.doc(QStringLiteral("booklink.ac2"))));
    // Has a document's suffix but leads to a text. It is tried before the two good names, while
    // the list of open documents must still be empty.
    QVERIFY(QFile::link(p.ssh(QStringLiteral("key.txt")), e.f.doc(QStringLiteral("trap.ac2"))));
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument('trap.ac2')")).isUndefined());
    QCOMPARE(formats.read, QStringList());
    QCOMPARE(e.opened(), 0);
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument('booklink.ac2')")).isQObject());
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument('lnk/../../docs/beside.ac2')"))
                .isQObject());
    // Two different books: far.ac2 through the link and beside.ac2 through the longer path.
    QCOMPARE(e.opened(), 2);
}

// A text opens once the user chose it, in this object's dialog or in one of
// the IO object.
void LegacyApplicationObjectTest::chosenTextsOpen()
{
    AppEngine e;
    const PrivateFiles p(e.f.root.path(), e.f.docs);
    QVERIFY(p.made);
    OtherFormats formats;
    e.files->answers = QStringList { p.doc(QStringLiteral("chosen.txt")) };
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument('*.txt')")).isQObject());
    // Only the chosen text went through the other reader, and once.
    QCOMPARE(formats.read, QStringList { QStringLiteral("chosen.txt") });
    QCOMPARE(e.opened(), 1);
    // The same file by its full path. No answer is left for a dialog, so it is the earlier choice
    // that lets it open.
    e.engine->globalObject().setProperty(
        QStringLiteral("name"), p.doc(QStringLiteral("chosen.txt")));
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument(name)")).isQObject());
    // Shortened as text, 'lnk/..' cancels out and leaves 'chosen.txt', yet the name is refused:
    // the choice does not extend to a path spelled through lnk.
    QVERIFY(e.run(QStringLiteral("Kivara.application.openDocument('lnk/../chosen.txt')"))
                .isUndefined());

    // A second engine, whose IO object's dialogs count too.
    e.files->answers = QStringList { p.doc(QStringLiteral("chosen.txt")) };
    // Declared after e, so it is destroyed first and its documents are released while the manager
    // still exists.
    QScriptEngine engine;
    auto* root = new ScriptObjects::Kivara(&engine);
    root->SetFileProvider(e.provider);
    const auto run = [&](const QString& code) { return engine.evaluate(code); };
    // The provider is the one the first engine used, but the choice made there does not count
    // here. After getOpenFileName() of this root's IO object has returned the file, the same call
    // succeeds.
    QVERIFY(run(QStringLiteral("Kivara.application.openDocument('chosen.txt')")).isUndefined());
    QVERIFY(run(QStringLiteral("Kivara.IO.getOpenFileName()")).isString());
    QVERIFY(run(QStringLiteral("Kivara.application.openDocument('chosen.txt')")).isQObject());
    // Choosing one text opens no other: this name is still refused after chosen.txt was picked.
    QVERIFY(run(QStringLiteral("Kivara.application.openDocument('secretlink.txt')")).isUndefined());
    QVERIFY(!formats.read.contains(QStringLiteral("key.txt")));
}

KIVARA_REGISTER_TEST(LegacyApplicationObjectTest)
#include "tst_scriptapplication.moc"
