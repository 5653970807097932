/*
 * Drives a document manager through opening, finding, saving and releasing files, and checks what
 * is left on disk, in the message list and in the manager's own list. Each test writes its files
 * into a fresh ManagerFixture, so documents, settings and messages start anew. Locks are probed by
 * trying to take them, from this process or from a child process. Questions are answered by a
 * scripted prompt, whose answers must be queued before the open that asks. Since a failed check
 * returns from the test at once, cleanup that reaches beyond the fixture is tied to scope guards.
 */
#include "base/files/tipolockfile.h"
#include "base/services/appmsg.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/childprocess.h"
#include "tests/support/managerfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

using namespace cartmgrtest;

namespace {

// Whether another holder could take the file's lock now: false while an
// open document holds it.
bool lockIsFree(const QString& path)
{
    // The probe takes the lock instead of asking about it. It must also fail when the holder is a
    // document in this same process, which the tests that call it directly rely on.
    TipoLockFile other(path);
    return other.Lock();
}

// A user who, asked to confirm, tries to open a file: an open started while
// another runs.
class NestingPrompt : public ScriptedUserPrompt
{
public:
    // The manager is borrowed, not owned, so it must still exist whenever a question is asked.
    NestingPrompt(KivCartMgr* mgr, QString path)
        : mgr(mgr)
        , path(std::move(path))
    {
    }
    // The second open runs before the answer is returned, so the outer LeggiDaFile that asked the
    // question is still in progress at that moment.
    bool Continue(const QString& testoPrima, const TextDef& messaggio, bool okDefault) override
    {
        // Both interactive and reporting arguments are false, so the nested attempt raises no
        // question of its own that would lead back into this method.
        nested = mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
        return ScriptedUserPrompt::Continue(testoPrima, messaggio, okDefault);
    }
    // Overriding one Continue hides the other inherited overload from callers of this class, so
    // this one is written out too. It only forwards and starts no nested open.
    bool Continue(const TextDef& messaggio, bool okDefault) override
    {
        return ScriptedUserPrompt::Continue(messaggio, okDefault);
    }

    KivCartMgr* mgr;
    QString path;
    // Result of the nested open, kept for the test to inspect afterwards; it stays null when that
    // open is refused.
    KivCartella* nested = nullptr;
};

} // namespace

// Opening files into documents: one document per file, found again by its
// path, locked while open, and bad files refused without a trace.
class KivCartMgrOpenTest : public QObject
{
    Q_OBJECT

private slots:
    void openingTwiceSharesOneDocument();
    void findsByCanonicalPath();
    void partialNameOnSecondPass();
    void badFilesLeaveNothingBehind_data();
    void badFilesLeaveNothingBehind();
    void missingFileMessageOnlyWhenInteractive();
    void systemDocumentNeedsItsFlag();
    void lockIsSeenFromAnotherProcess();
    void lockedFileOpensReadOnly_data();
    void lockedFileOpensReadOnly();
    void unwritableFileOpensReadOnly();
    void bookAnotherInstanceHoldsIsNeverSavedOver();
    void aCopyReadFromABookIsNeverSavedOverItWhileItIsOpen();
    void aBackupThatIsAnotherBookIsNeverSavedOver_data();
    void aBackupThatIsAnotherBookIsNeverSavedOver();
    void aBookSavedUnderItsBackupsNameKeepsWhatWasSaved_data();
    void aBookSavedUnderItsBackupsNameKeepsWhatWasSaved();
    void temporaryFileOpensUnnamed_data();
    void temporaryFileOpensUnnamed();
    void openingLeavesRecentFilesAndClosingReturnsIt();
    void nestedOpenIsRefused();
    void newerAutoSaveCopyWarns();
};

// Follows one document through two opens and two releases: the count goes from 1 to 2, the same
// pointer comes back, and the file stays locked until the last reference is gone.
void KivCartMgrOpenTest::openingTwiceSharesOneDocument()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("books.sys"));
    QVERIFY(writeDocument(path, QStringLiteral("first")));

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), true, false, true, true, true);
    QVERIFY(doc);
    QCOMPARE(doc->ReferenceCount(), 1);
    QVERIFY(!doc->IsModified());
    QVERIFY(!doc->IsReadOnly());
    QCOMPARE(doc->GetNomeFile(), path);
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("first"));
    QVERIFY(doc->GetTabDati(100));

    KivCartella* again = f.mgr->LeggiDaFile(path, QString(), true, false, true, true, true);
    QCOMPARE(again, doc);
    QCOMPARE(doc->ReferenceCount(), 2);
    QCOMPARE(f.mgr->GetListaCartelle().size(), 1);

    // Both releases are expected to return 1, although the first leaves the document open and the
    // second destroys it. The return value is therefore not the number of references left.
    QCOMPARE(f.mgr->RilasciaKivCartella(again, false), 1);
    QVERIFY(!lockIsFree(path));
    // A QPointer becomes null when its object is destroyed, so the deletion can be checked without
    // touching the dead document through doc.
    QPointer<KivCartella> watched = doc;
    QCOMPARE(f.mgr->RilasciaKivCartella(doc, false), 1);
    QVERIFY(watched.isNull());
    QVERIFY(lockIsFree(path));
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());
}

void KivCartMgrOpenTest::findsByCanonicalPath()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("Books.sys"));
    QVERIFY(writeDocument(path));
    const QString link = f.doc(QStringLiteral("link.sys"));
    QVERIFY(QFile::link(path, link));
    // The folder has to exist, because the path that goes through sub and back out again is
    // resolved on the real file system.
    QVERIFY(QDir(f.docs).mkdir(QStringLiteral("sub")));

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(doc);
    // Three spellings of one file: a symbolic link, a detour through a subfolder, and a doubled
    // slash followed by a dot.
    const QStringList same { link, f.docs + QStringLiteral("/sub/../Books.sys"),
        f.docs + QStringLiteral("//./Books.sys") };
    for (const QString& name : same) {
        KivCartella* found = f.mgr->TrovaCartellaDaNomeFile(name, false);
        QVERIFY2(found == doc, qPrintable(name));
        // A successful search adds a reference, so each hit is given back here. Without this the
        // count checked after the loop would be 4, not 1.
        f.mgr->RilasciaKivCartella(found, false);
    }
    // File names are case-sensitive here: another case is another file.
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(f.doc(QStringLiteral("books.sys")), false));
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(QString(), false));
    QCOMPARE(doc->ReferenceCount(), 1);
    // 10 is the id these system documents carry in the file. An id of 0 must find nothing, even
    // with a document open.
    QCOMPARE(f.mgr->TrovaCartellaDaID(10), doc);
    QVERIFY(!f.mgr->TrovaCartellaDaID(0));
}

void KivCartMgrOpenTest::partialNameOnSecondPass()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("company.sys"));
    QVERIFY(writeDocument(path));
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(doc);

    const QString partial = QStringLiteral("company.sys");
    // One letter too many or a mere beginning of the name is no match. What may be left out is the
    // extension and the leading folders, so "docs/company" finds docs/company.sys while "compa"
    // does not.
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(partial + QStringLiteral("x"), true));
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(QStringLiteral("compa"), true));
    QCOMPARE(f.mgr->TrovaCartellaDaNomeFile(partial, true), doc);
    QCOMPARE(f.mgr->TrovaCartellaDaNomeFile(QStringLiteral("docs/company"), true), doc);
    // The partial name is matched whatever its letter case.
    QCOMPARE(f.mgr->TrovaCartellaDaNomeFile(QStringLiteral("COMPANY"), true), doc);
    QCOMPARE(f.mgr->TrovaCartellaDaNomeFile(QStringLiteral("Docs/Company.SYS"), true), doc);
    // The same text that was just found fails without the second pass, which shows that the loose
    // match depends on the last argument alone.
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(QStringLiteral("COMPANY"), false));
    // One reference from the open plus one for each of the four successful searches makes 5; the
    // failed searches add none.
    QCOMPARE(doc->ReferenceCount(), 5);
}

void KivCartMgrOpenTest::badFilesLeaveNothingBehind_data()
{
    // The damage word selects the branch that spoils the file in the test, so a new row needs a
    // matching branch there, or the file stays intact and opens.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");

    // A refused file gets the one message, whatever the reader found.
    const QString invalid = QString(AppMsg(AppMsg::ERR_FILENONVALIDO, -1));
    QTest::newRow("empty") << "empty" << invalid;
    QTest::newRow("text file") << "text" << invalid;
    QTest::newRow("header checksum") << "checksum" << invalid;
    QTest::newRow("truncated records") << "truncated" << invalid;
    QTest::newRow("flipped record byte") << "flipped" << invalid;
    // This row has a message of its own, since the file is readable and only its type cannot be
    // created.
    QTest::newRow("type not built") << "type" << QString(AppMsg(AppMsg::ERR_APPNONSUPPORTATA, -1));
}

// Tries each damaged file three times: quietly, in command mode and interactively. After a refusal
// no document may stay in the manager and no lock on the file, or a later attempt would meet the
// remains of the earlier one.
void KivCartMgrOpenTest::badFilesLeaveNothingBehind()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);

    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("bad.sys"));
    QVERIFY(writeDocument(path));
    QByteArray bytes = readBytes(path);
    // The damage starts from a valid document, so only the chosen spot is wrong. "checksum"
    // changes one bit inside the header and "flipped" one byte behind it. "truncated" keeps the
    // whole header and half of what follows: with 1000 bytes of records, 500 remain.
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("text"))
        bytes = QByteArray("Date,Description,Amount\n2024-01-01,Rent,100\n").repeated(5);
    else if (damage == QLatin1String("checksum"))
        bytes[4] = char(bytes[4] ^ 0x01);
    else if (damage == QLatin1String("truncated"))
        bytes.truncate(StruFileHeader::Size + (bytes.size() - StruFileHeader::Size) / 2);
    else if (damage == QLatin1String("flipped"))
        bytes[StruFileHeader::Size + 4] = char(0x7f);
    // The type row is changed directly on disk by the helper. Writing the bytes read earlier would
    // put the old type back, hence the separate branch.
    if (damage == QLatin1String("type"))
        QVERIFY(setHeaderType(path, 135, 110));
    else
        QVERIFY(writeBytes(path, bytes));

    // Quiet without the interactive flag; a type that cannot be created is
    // reported all the same.
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    QVERIFY(lockIsFree(path));
    // True for the rows whose refusal is silent unless the open is interactive; only the "type"
    // row expects a message in the two quiet attempts.
    const bool quiet = damage != QLatin1String("type");
    QCOMPARE(f.messages.GetListaMessaggi().isEmpty(), quiet);
    // A batch run is not interactive either: nobody reads the message.
    f.messages.ClearList();
    // The list was cleared just before, so what is counted below comes from this attempt alone.
    // The mode is put back before any check, because a failing check would leave the test with
    // command mode still on.
    f.messages.SetCmdMode(true);
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false));
    f.messages.SetCmdMode(false);
    f.messages.SetTestMode(true);
    QCOMPARE(f.messages.GetListaMessaggi().isEmpty(), quiet);

    f.messages.ClearList();
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false, true, true, false, false));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    QVERIFY(lockIsFree(path));
    // Only the presence of the expected message is required here, so further messages beside it do
    // not fail the row.
    QVERIFY2(f.messageTexts().contains(message), qPrintable(f.messageTexts().join('|')));
    // The file itself is left as it was.
    QCOMPARE(readBytes(path).size() > 0, damage != QLatin1String("empty"));
}

void KivCartMgrOpenTest::missingFileMessageOnlyWhenInteractive()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("missing.sys"));
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false));
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());
    // An empty name is refused without a message even when reporting is requested, unlike the
    // missing file below, which is reported by name.
    QVERIFY(!f.mgr->LeggiDaFile(QString(), QString(), true));
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());

    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false, true, true, false, false));
    QCOMPARE(f.messages.GetListaMessaggi().size(), 1);
    QVERIFY(f.messages.GetListaMessaggi().first().valore.contains(QStringLiteral("missing.sys")));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

void KivCartMgrOpenTest::systemDocumentNeedsItsFlag()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("system.sys"));
    QVERIFY(writeDocument(path));
    // The call stops after the third argument, so the fifth, which lets the other tests open these
    // system files, keeps its default. The refusal must then be reported and leave the file
    // unlocked.
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false));
    QCOMPARE(f.messageTexts(), QStringList { AppMsg(AppMsg::ERR_LANGFILECANTOPEN, -1) });
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    QVERIFY(lockIsFree(path));
}

// Probes the lock before, during and after the open and expects free, held, free. A lock may look
// different to the process that owns it, so the question is put from a child process.
void KivCartMgrOpenTest::lockIsSeenFromAnotherProcess()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("shared.sys"));
    QVERIFY(writeDocument(path));
    QVERIFY(runInChildProcess([path]() { return lockIsFree(path); }, false));

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), true, false, true, false, false);
    QVERIFY(doc);
    QVERIFY(!runInChildProcess([path]() { return lockIsFree(path); }, false));
    f.mgr->RilasciaKivCartella(doc, false);
    QVERIFY(runInChildProcess([path]() { return lockIsFree(path); }, false));
}

void KivCartMgrOpenTest::lockedFileOpensReadOnly_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<bool>("message");

    // The read-only notice needs both flags: asking for the report without being interactive, or
    // the reverse, still opens the file but says nothing.
    QTest::newRow("report, interactive") << true << true << true;
    QTest::newRow("report only") << true << false << false;
    QTest::newRow("interactive only") << false << true << false;
}

void KivCartMgrOpenTest::lockedFileOpensReadOnly()
{
    QFETCH(bool, report);
    QFETCH(bool, interactive);
    QFETCH(bool, message);

    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("busy.sys"));
    QVERIFY(writeDocument(path, QStringLiteral("kept")));
    // Another program instance holds the file.
    TipoLockFile other(path);
    QVERIFY(other.Lock());

    // A held lock is no reason to refuse: the content is read in full and the document is marked
    // read-only, in each row alike.
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), report, interactive, true, false, false);
    QVERIFY(doc);
    QVERIFY(doc->IsReadOnly());
    QVERIFY(!doc->IsModified());
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("kept"));
    QCOMPARE(f.messageTexts().contains(AppMsg(AppMsg::ERR_FILEREADONLY, -1)), message);
}

void KivCartMgrOpenTest::unwritableFileOpensReadOnly()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("protected.sys"));
    QVERIFY(writeDocument(path));
    // The unprivileged user of the child must reach the file.
    QVERIFY(::chmod(QFile::encodeName(f.root.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(f.docs).constData(), 0755) == 0);
    // Mode 0444 takes the write permission away. Permission bits do not stop a privileged user, so
    // the open below has to run as an unprivileged one to meet the restriction.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);

    KivCartMgr* mgr = f.mgr.get();
    MsgMgr* messages = &f.messages;
    // The document and the messages come into being in the child's memory, where the parent cannot
    // inspect them. All conditions are therefore folded into the one returned value.
    QVERIFY(runInChildProcess(
        [mgr, messages, path]() {
            KivCartella* doc = mgr->LeggiDaFile(path, QString(), true, true, true, false, false);
            return doc && doc->IsReadOnly() && messages->GetListaMessaggi().size() == 1
                && messages->GetListaMessaggi().first().testo
                == QString(AppMsg(AppMsg::ERR_FILEREADONLY, -1));
        },
        true));
}

// Another instance holds the book and is saving it: its save's files stay,
// and no document saves over the book, under its name or from another book.
void KivCartMgrOpenTest::bookAnotherInstanceHoldsIsNeverSavedOver()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("busy.sys"));
    QVERIFY(writeDocument(path, QStringLiteral("theirs")));
    const QByteArray before = readBytes(path);
    TipoLockFile other(path);
    QVERIFY(other.Lock());
    // Stand for the files of a save under way in the other instance. Each holds its own name as
    // content, so a later comparison shows whether it was replaced as well as whether it was
    // removed.
    const QStringList theirSave { QStringLiteral("busy.sys.saving"),
        QStringLiteral("busy.sys.saving.Ab12Cd") };
    for (const QString& name : theirSave)
        QVERIFY(writeBytes(f.doc(name), name.toUtf8()));
    // Hidden files are included so that a leftover temporary file cannot go unnoticed, and the
    // order by name is fixed so that two listings can be compared directly.
    const auto filesBeside
        = [&f] { return QDir(f.docs).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    const QStringList beside = filesBeside();
    const QString refused = QString(AppMsg(AppMsg::ERR_FILEREADONLY, -1));

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(doc && doc->IsReadOnly());
    // Gives the refused save something to lose: afterwards the document must still count as
    // modified, so the user's changes are not taken for saved.
    doc->SetModified(true);
    QVERIFY(!doc->SalvaInFile(path, true, true));
    QCOMPARE(f.messageTexts(), QStringList { refused });
    QCOMPARE(f.messages.GetListaMessaggi().first().valore, path);
    QVERIFY(doc->IsModified() && doc->IsReadOnly());
    QCOMPARE(doc->GetNomeFile(), TipoFile::GetNomeFileCompleto(path));

    // Saved elsewhere, it makes no backup of the book and leaves its files.
    const QString copy = f.doc(QStringLiteral("copy.sys"));
    QVERIFY(doc->SalvaInFile(copy, true, true));
    // Appending keeps the order by name, since "copy.sys" sorts after the names beginning with
    // "busy". An extra backup or temporary file would break the equality.
    QCOMPARE(filesBeside(), QStringList(beside) << QStringLiteral("copy.sys"));
    for (const QString& name : theirSave)
        QCOMPARE(readBytes(f.doc(name)), name.toUtf8());

    // Another book saved under its name.
    f.messages.ClearList(true);
    // The document now belongs to copy.sys. The refusal must leave it that name and that lock, and
    // not move it halfway to the busy file.
    QVERIFY(!doc->SalvaInFile(path, true, true));
    QCOMPARE(f.messageTexts(), QStringList { refused });
    QCOMPARE(doc->GetNomeFile(), TipoFile::GetNomeFileCompleto(copy));
    QVERIFY(!lockIsFree(copy));
    QCOMPARE(readBytes(path), before);
    QCOMPARE(filesBeside(), QStringList(beside) << QStringLiteral("copy.sys"));

    // Once they let it go, it is saved over.
    QVERIFY(other.UnLock());
    QVERIFY(doc->SalvaInFile(path, true, true));
    // Different bytes show that the file was really rewritten, not just that the save reported
    // success.
    QVERIFY(readBytes(path) != before);
    f.mgr->RilasciaKivCartella(doc, false);
}

// A copy without a name read from a book, listed before the book opened
// again: the file is the book's, never the copy's to save over, whichever is
// found first for it.
void KivCartMgrOpenTest::aCopyReadFromABookIsNeverSavedOverItWhileItIsOpen()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.sys"));
    QVERIFY(writeDocument(path, QStringLiteral("book")));
    KivCartella* copy = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(copy);
    // Takes the file name away from the document. Otherwise the next open of the same path would
    // return this same document with one more reference, as openingTwiceSharesOneDocument shows.
    copy->SetNuovoNome(true);
    KivCartella* book = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(book && book != copy);
    const QByteArray before = readBytes(path);

    // The copy comes first in the manager's list and was read from this very path, yet the save
    // must be refused because the other document owns the file.
    QVERIFY(!copy->SalvaInFile(path, true, false));
    QCOMPARE(f.messageTexts(), QStringList { QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1)) });
    QCOMPARE(readBytes(path), before);
    QVERIFY(copy->GetNomeFile().isEmpty());
    // The book's own save is its own.
    book->SetModified(true);
    QVERIFY(book->SalvaInFile(path, true, false));
    QVERIFY(!book->IsModified());
    f.mgr->RilasciaKivCartella(book, false);
    f.mgr->RilasciaKivCartella(copy, false);
}

void KivCartMgrOpenTest::aBackupThatIsAnotherBookIsNeverSavedOver_data()
{
    // "held" chooses who has the backup open: a lock taken by the test, or a document in this
    // manager. An empty "target" means that the book is saved under its own name.
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("target");
    QTest::newRow("open here") << false << QString();
    QTest::newRow("held by another instance") << true << QString();
    QTest::newRow("open here, saved as another name") << false << QStringLiteral("other.ac2");
    QTest::newRow("held elsewhere, saved as another name") << true << QStringLiteral("other.ac2");
}

// The save renames the book's old content over its backup: a backup that is
// a book open here or elsewhere would be replaced while it is open, so the
// book is saved without one, as when the backup's copy fails, and gets one
// again once that file is let go.
void KivCartMgrOpenTest::aBackupThatIsAnotherBookIsNeverSavedOver()
{
    QFETCH(bool, held);
    QFETCH(QString, target);
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    const QString backup = path + QStringLiteral(".bak");
    const QString saved = target.isEmpty() ? path : f.doc(target);
    QVERIFY(writeDocument(path, QStringLiteral("book")));
    QVERIFY(writeDocument(backup, QStringLiteral("backup")));
    KivCartella* book = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(book);
    KivCartella* open = nullptr;
    // Created in both cases but locked only when held is true; otherwise it would get in the way
    // of the document opened on the backup below.
    TipoLockFile other(backup);
    if (held) {
        QVERIFY(other.Lock());
    } else {
        open = f.mgr->LeggiDaFile(backup, QString(), false, false, true, false, false);
        QVERIFY(open && open != book);
        QVERIFY(!open->GetNomeFile().isEmpty());
    }
    // Read only after the backup has been locked or opened, so the later comparison concerns the
    // save alone.
    const QByteArray backupBefore = readBytes(backup);

    f.messages.ClearList(true);
    book->SetModified(true);
    QVERIFY(book->SalvaInFile(saved, true, true));
    QCOMPARE(readBytes(backup), backupBefore);
    QCOMPARE(f.messageTexts(),
        QStringList { QString(AppMsg(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK, -1)) });
    // The message names the backup of the name saved to. With target "other.ac2" it is
    // other.ac2.bak, although the file that is in use is book.ac2.bak.
    QCOMPARE(f.messages.GetListaMessaggi().first().valore, saved + QStringLiteral(".bak"));
    // No copy of the old book is left beside it, nor a backup of the new name.
    QStringList files { QStringLiteral("book.ac2"), QStringLiteral("book.ac2.bak") };
    if (!target.isEmpty())
        files.append(target);
    // The pattern matches whatever follows ".ac2" too, so a leftover temporary copy or an
    // unexpected other.ac2.bak would lengthen the list and fail the check.
    QCOMPARE(
        QDir(f.docs).entryList({ QStringLiteral("*.ac2*") }, QDir::Files | QDir::Hidden), files);
    QVERIFY(!book->IsModified());
    QCOMPARE(book->GetNomeFile(), TipoFile::GetNomeFileCompleto(saved));

    if (held)
        QVERIFY(other.UnLock());
    else
        f.mgr->RilasciaKivCartella(open, false);
    // Only for a save under its own name: after a save as other.ac2 the book has that name, and
    // book.ac2.bak is no longer its backup.
    if (target.isEmpty()) {
        // The backup must end up with what the file held just before this second save, so those
        // bytes are read before saving again.
        const QByteArray savedBefore = readBytes(path);
        book->SetModified(true);
        QVERIFY(book->SalvaInFile(path, true, true));
        QCOMPARE(readBytes(backup), savedBefore);
    }
    f.mgr->RilasciaKivCartella(book, false);
}

// Saved under the name its backup would take, however written, the book
// makes no backup: renamed into place after the save, the old book would
// replace what was just saved.
void KivCartMgrOpenTest::aBookSavedUnderItsBackupsNameKeepsWhatWasSaved_data()
{
    // DOCS and LINK are placeholders, because the fixture's folders do not exist yet when the rows
    // are built. The test puts the real paths in their place.
    QTest::addColumn<QString>("written");
    QTest::newRow("absolute") << "DOCS/book.ac2.bak";
    QTest::newRow("relative") << "book.ac2.bak";
    QTest::newRow("dot") << "DOCS/./book.ac2.bak";
    QTest::newRow("doubled slash") << "DOCS//book.ac2.bak";
    QTest::newRow("through a link") << "LINK/book.ac2.bak";
}

void KivCartMgrOpenTest::aBookSavedUnderItsBackupsNameKeepsWhatWasSaved()
{
    QFETCH(QString, written);
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    const QString backup = path + QStringLiteral(".bak");
    const QString link = QDir(f.root.path()).filePath(QStringLiteral("alias"));
    // The link stands beside the documents folder, not in it, so "LINK/book.ac2.bak" reaches the
    // same file through a path that differs as text.
    QVERIFY(QFile::link(f.docs, link));
    const auto unlink = qScopeGuard([&] { QFile::remove(link); });
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.docs));
    // The current folder belongs to the whole process, so it is restored even when a check fails.
    // Guards run in reverse order: the folder is restored first, then the link is removed, and the
    // fixture goes last.
    const auto back = qScopeGuard([&] { QDir::setCurrent(current); });
    written.replace(QStringLiteral("DOCS"), f.docs).replace(QStringLiteral("LINK"), link);
    QVERIFY(writeDocument(path, QStringLiteral("old")));
    const QByteArray before = readBytes(path);
    KivCartella* book = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(book);
    book->GetDatiBase().intestazione1 = QStringLiteral("new");
    book->SetModified(true);
    f.messages.ClearList(true);
    QVERIFY(book->SalvaInFile(written, true, true));
    // The original keeps its old content and the file named like the backup gets the new one. If a
    // backup had been made, the old book would have been renamed over it and the next check would
    // find the old bytes.
    QCOMPARE(readBytes(path), before);
    QVERIFY(readBytes(backup) != before);
    QCOMPARE(f.messageTexts(),
        QStringList { QString(AppMsg(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK, -1)) });
    f.mgr->RilasciaKivCartella(book, false);

    // Opened again by its plain path, whichever spelling the save used, to show that "new" reached
    // this file.
    KivCartella* again = f.mgr->LeggiDaFile(backup, QString(), false, false, true, false, false);
    QVERIFY(again);
    QCOMPARE(again->GetDatiBase().intestazione1, QStringLiteral("new"));
    f.mgr->RilasciaKivCartella(again, false);
}

void KivCartMgrOpenTest::temporaryFileOpensUnnamed_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("temporary folder") << QString();
    QTest::newRow("below it") << QStringLiteral("/below");
    // The folder's name is compared as text.
    QTest::newRow("name beginning like it") << QStringLiteral("-downloads");
}

void KivCartMgrOpenTest::temporaryFileOpensUnnamed()
{
    QFETCH(QString, folder);
    ManagerFixture f;
    // The suffix is joined as text, without a separator: "-downloads" gives a sibling folder whose
    // path merely begins with the same characters, and it must be treated like the temporary
    // folder itself.
    const QString cartella = f.tmp + folder;
    QVERIFY(QDir().mkpath(cartella));
    const QString path = QDir(cartella).filePath(QStringLiteral("download.sys"));
    QVERIFY(writeDocument(path));

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), true, false, true, false, false);
    QVERIFY(doc);
    QVERIFY(doc->GetNomeFile().isEmpty());
    QVERIFY(!doc->IsReadOnly());
    // A document without a name holds no lock on the file it was read from, yet the manager must
    // still count it among its own, as the next check requires.
    QVERIFY(lockIsFree(path));
    QVERIFY(f.mgr->isCartellaValid(doc));
}

void KivCartMgrOpenTest::openingLeavesRecentFilesAndClosingReturnsIt()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("recent.sys"));
    const QString other = f.doc(QStringLiteral("other.sys"));
    QVERIFY(writeDocument(path));
    // Both names are listed from the start, so the open can be seen to remove exactly one: {other,
    // path} becomes {other}, and the release puts path back in front.
    f.settings.ListaFileUltimiUsati_Set(0, QStringList { other, path });

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, true, false);
    QVERIFY(doc);
    QCOMPARE(f.settings.ListaFileUltimiUsati_Get(0), QStringList { other });
    // Made an ordinary document: the system document keeps out of the list.
    doc->SetIdCartella(0);
    f.mgr->RilasciaKivCartella(doc, true);
    QCOMPARE(f.settings.ListaFileUltimiUsati_Get(0), (QStringList { path, other }));

    doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, true, false);
    QVERIFY(doc);
    // The id 0 set above was never saved, so the file still gives 10. Released as a system
    // document, it stays out of the list, which keeps only the other name.
    QCOMPARE(doc->GetIdCartella(), 10);
    f.mgr->RilasciaKivCartella(doc, true);
    QCOMPARE(f.settings.ListaFileUltimiUsati_Get(0), QStringList { other });
}

void KivCartMgrOpenTest::nestedOpenIsRefused()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("outer.sys"));
    const QString inner = f.doc(QStringLiteral("inner.sys"));
    QVERIFY(writeDocument(path));
    QVERIFY(writeDocument(inner));
    // A newer auto-save copy makes the open ask, and the answer starts a
    // second open.
    QVERIFY(writeDocument(path + QStringLiteral(".autosave")));
    QFile copy(path + QStringLiteral(".autosave"));
    QVERIFY(copy.open(QIODevice::ReadWrite));
    // A full minute ahead makes the copy newer beyond doubt; two files written one after the other
    // could otherwise carry the same time.
    QVERIFY(copy.setFileTime(
        QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    copy.close();
    f.settings.ListaFileUltimiUsati_Set(1, QStringList { path });
    f.settings.WriteFileAutoBackupToProfile();

    auto nesting = std::make_unique<NestingPrompt>(f.mgr.get(), inner);
    // Ownership moves to IUserPrompt below, so the plain pointer is taken first to queue the
    // answer and read the nested result.
    NestingPrompt* prompt = nesting.get();
    ScriptedUserPrompt::Risposta ok;
    ok.tipo = ScriptedUserPrompt::TipoContinue;
    ok.pulsante = IUserPrompt::RispostaOk;
    // Without a queued answer the question counts as declined, as newerAutoSaveCopyWarns shows,
    // and the outer open would fail as well.
    prompt->Aggiungi(ok);
    IUserPrompt::Set(std::move(nesting));

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, true, true, false, false);
    QVERIFY(doc);
    QVERIFY(!prompt->nested);
    QCOMPARE(f.mgr->GetListaCartelle(), QList<KivCartella*> { doc });
    // The flag is down again once the open is over.
    KivCartella* second = f.mgr->LeggiDaFile(inner, QString(), false, false, true, false, false);
    // The very file refused during the outer open now opens, so the refusal was due to the nesting
    // and not to the file.
    QVERIFY(second && second != doc);
}

void KivCartMgrOpenTest::newerAutoSaveCopyWarns()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("warned.sys"));
    QVERIFY(writeDocument(path, QStringLiteral("file")));
    // A copy with a number after the suffix has to be noticed as well; nestedOpenIsRefused uses
    // the one without.
    const QString copyName = path + QStringLiteral(".autosave3");
    QVERIFY(writeDocument(copyName, QStringLiteral("copy")));
    // The copy was made after the file's last change.
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadWrite));
    QVERIFY(saved.setFileTime(
        QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    saved.close();
    f.settings.ListaFileUltimiUsati_Set(1, QStringList { path });
    f.settings.WriteFileAutoBackupToProfile();

    // Declined: nothing opened.
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false, true, true, false, false));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    // No answer was queued, yet the question is recorded. Refusing must also give the lock back,
    // or the second attempt below would meet a busy file.
    QCOMPARE(f.prompt->Domande().size(), 1);
    QCOMPARE(f.prompt->Domande().first().dettaglio, path);
    QVERIFY(lockIsFree(path));

    // Confirmed: the file itself opens and the copy is left alone.
    ScriptedUserPrompt::Risposta ok;
    ok.tipo = ScriptedUserPrompt::TipoContinue;
    ok.pulsante = IUserPrompt::RispostaOk;
    f.prompt->Aggiungi(ok);
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, true, true, false, false);
    QVERIFY(doc);
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("file"));
    QVERIFY(QFile::exists(copyName));

    // Not interactive: no question.
    f.mgr->RilasciaKivCartella(doc, false);
    QVERIFY(f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false));
    // One question from the declined open and one from the confirmed open make 2; the open that is
    // not interactive adds none, although the newer copy is still there.
    QCOMPARE(f.prompt->Domande().size(), 2);
}

KIVARA_REGISTER_TEST(KivCartMgrOpenTest)
#include "tst_kivcartmgr_leggi.moc"
