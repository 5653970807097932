/*
 * Saves a prepared document while a FaultyDisk makes a chosen system call fail, then compares
 * files, messages and the modified flag with what that failure permits. init() sets up three
 * versions, the first in the backup, the second in the book and the third only in memory, so the
 * version found in a file tells which renames took effect. unsoundOutcome() judges a save by the
 * calls the disk recorded. Some tests sweep over a recorded list of calls, others aim at one by
 * operation and name. The last two use a real size limit in a child process and the batch command.
 */
#include "base/commands/ccmdexecute.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/import/cmdexecute_param.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/childprocess.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/faultydisk.h"
#include "tests/support/managerfixture.h"
#include "tests/support/savedbook.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace savedbook;

// Large enough that the book goes to disk in more than one write.
constexpr int kRows = 1500;

// Hidden entries count too, so a stray dot file shows up as a leftover. Sorting by name lets
// callers compare the result with a fixed list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Tests look for this text inside messages, so no wording of a system error has to be written out
// here.
QString reason(int error)
{
    return TipoFile::SystemReason(error);
}

QString saveFailed()
{
    return AppMsg(AppMsg::ERR_FILENONSCRIVE, -1);
}

QString backupFailed()
{
    return AppMsg(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK, -1);
}

// The copy a save keeps of the book until its backup is made: the name the
// save writes to, a dot and six letters or digits.
QRegularExpression copyOf(const QString& book)
{
    // Escaping makes the dots of the name match dots only, and the anchors demand the whole name:
    // for books.ac2, books.ac2.saving.a1B2c3 matches, while books.ac2.saving, the new book on its
    // way, does not.
    return QRegularExpression(
        QStringLiteral("^%1\\.saving\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(book)));
}

// What standard error received while `run` ran.
QString standardErrorOf(const std::function<void()>& run)
{
    // The redirection works on the descriptor, so it catches whatever reaches standard error in
    // this process, whether through stdio or a direct write.
    QTemporaryFile capture;
    // The text returned here is not empty, so a caller that expects silence fails instead of
    // passing without having run anything.
    if (!capture.open())
        return QStringLiteral("(no capture)");
    // Text buffered earlier has to leave for the real standard error first, or it would be taken
    // for output of the run.
    std::fflush(stderr);
    // This duplicate is the only way back to the real stream. The second flush must come before it
    // is restored, so that text still buffered by the run lands in the capture.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its file offset with the capture, which therefore stands
    // behind the last byte written; without the rewind the read would start there.
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

// A failure the save must tell the user about: every call but the removal
// of a stale name, the closing of a descriptor that wrote nothing, a link,
// for which a copy stands in, and the sync of the folder once a file was
// renamed into it, which the log names.
bool mustBeReported(const FaultyDisk::Call& call)
{
    // The close of a descriptor that was written to stays reportable, because a system may deliver
    // a delayed write error only at that point.
    return call.op != QLatin1String("remove") && call.op != QLatin1String("link")
        && call.op != QLatin1String("opendir") && call.op != QLatin1String("syncdir")
        && !(call.op == QLatin1String("close") && !call.writing);
}

} // namespace

// Saves on a disk that fails one call at a time: the book is old or new
// whole, the backup is the previous book or the one before, no stray file
// is left, and every failure is reported; a failed write or commit with the
// file and the reason.
class KivCartellaSalvaFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner then
    // runs once for each row, with init() before and cleanup() after it. Renaming one slot of a
    // pair means renaming the other.
    void everyFailingCallKeepsBookAndBackupWhole_data();
    void everyFailingCallKeepsBookAndBackupWhole();
    void backupRenameFailureWarnsAndLeavesNoCopy_data();
    void backupRenameFailureWarnsAndLeavesNoCopy();
    void unsyncedFolderAfterRenameKeepsTheSave_data();
    void unsyncedFolderAfterRenameKeepsTheSave();
    void failedSaveNamesFileAndReason_data();
    void failedSaveNamesFileAndReason();
    void copiedBackupIsSyncedBeforeItsRename();
    void failedBackupCopyWarnsAndSaves_data();
    void failedBackupCopyWarnsAndSaves();
    void fileSizeLimitOfNothingNamesReason_data();
    void fileSizeLimitOfNothingNamesReason();
    void batchSaveExitStatusAndPrintedReason_data();
    void batchSaveExitStatusAndPrintedReason();

private:
    QString path(const QString& name) const { return dir->filePath(name); }
    QString book() const { return path(QStringLiteral("books.ac2")); }
    QString backup() const { return path(QStringLiteral("books.ac2.bak")); }
    // Book at the second version, backup at the first, document at the
    // third and modified, no messages.
    void resetFiles();
    // One line for each message, its text and its value joined by " | ".
    QStringList messageLines() const;
    // Empty when the outcome of a save under `disk` is sound, else what is
    // wrong.
    QString unsoundOutcome(const FaultyDisk& disk, bool saved, int error) const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MsgMgr> messages;
    std::unique_ptr<ImpostazioniBase> settings;
    std::unique_ptr<KivCartella> cartella;
    // Exact bytes of the book after the first and the second save, used to prove that a file was
    // not touched. The third version has no stored bytes and is recognised by its first row.
    QByteArray first;
    QByteArray second;
    // Is handed plain pointers to the objects held by messages and settings, so it has to be
    // restored before those are freed.
    ScopedManagers managers;
};

void KivCartellaSalvaFaultsTest::initTestCase()
{
    // Moves the QStandardPaths locations to separate test folders, so that code taking its paths
    // from there leaves the user's own files alone.
    QStandardPaths::setTestModeEnabled(true);
}

void KivCartellaSalvaFaultsTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MsgMgr>();
    messages->SetTestMode(true);
    managers.set(messages.get());
    settings = std::make_unique<ImpostazioniBase>();
    managers.set(settings.get());
    settings->ListaFileUltimiUsati_Clear(1);
    settings->WriteFileAutoBackupToProfile();

    cartella = newDocument(kRows, QStringLiteral("row"));
    setFirstRow(*cartella, QStringLiteral("first"));
    // The folder is new, so this save meets no earlier book; the next one does and has to turn it
    // into the backup.
    QVERIFY(cartella->SalvaInFile(book(), true, true));
    first = readFile(book());
    setFirstRow(*cartella, QStringLiteral("second"));
    QVERIFY(cartella->Salva());
    second = readFile(book());
    // Proves that saving over a book makes a backup under the current settings. The tests below
    // rest on that.
    QCOMPARE(readFile(backup()), first);
    // Changes the document in memory only; each test saves this version itself.
    setFirstRow(*cartella, QStringLiteral("third"));
    resetFiles();
}

void KivCartellaSalvaFaultsTest::cleanup()
{
    // The order matters: the document goes while the managers are still installed, the managers
    // are restored before the objects they point to are freed, and the folder goes last.
    cartella.reset();
    managers.restore();
    settings.reset();
    messages.reset();
    dir.reset();
}

void KivCartellaSalvaFaultsTest::resetFiles()
{
    // Deletes everything but the book, including what a failed save may have left; the book and
    // its backup then get their known bytes back.
    for (const QString& name : filesIn(dir->path()))
        if (name != QLatin1String("books.ac2"))
            QFile::remove(path(name));
    QVERIFY(writeFile(book(), second));
    QVERIFY(writeFile(backup(), first));
    // An earlier save in the same test may have cleared the flag. Setting it again makes the later
    // comparison of flag and result meaningful.
    cartella->SetModified(true);
    // In test mode the list is a log that only a forced clear empties.
    messages->ClearList(true);
}

QStringList KivCartellaSalvaFaultsTest::messageLines() const
{
    QStringList lines;
    for (const TipoMessaggio& m : messages->GetListaMessaggi())
        lines.append(m.testo + QStringLiteral(" | ") + m.valore);
    return lines;
}

QString KivCartellaSalvaFaultsTest::unsoundOutcome(
    const FaultyDisk& disk, bool saved, int error) const
{
    const QStringList files = filesIn(dir->path());
    // Exactly these two files may remain, so this check suits only saves that began with a backup
    // in place.
    if (files != QStringList { QStringLiteral("books.ac2"), QStringLiteral("books.ac2.bak") })
        return QStringLiteral("files left: ") + files.join(QLatin1Char(' '));
    // The disk's record, not the result of the save, decides what to expect: once a rename of the
    // .saving file went through, the book must be the new one.
    const bool bookNew = disk.succeeded(QStringLiteral("rename"), QStringLiteral(".saving")) >= 0;
    // A new book is known by its first row, while an old one has to match the second version byte
    // for byte.
    if (bookNew ? firstRowOf(book()) != QLatin1String("third") : readFile(book()) != second)
        return QStringLiteral("the book is neither the old one nor the new one");
    // The backup changes only when the rename of the copy succeeded. It then holds the second
    // version, the book as it was before this save; otherwise it still holds the first.
    const bool backupNew
        = disk.succeededMatching(QStringLiteral("rename"), copyOf(QStringLiteral("books.ac2")))
        >= 0;
    if (readFile(backup()) != (backupNew ? second : first))
        return QStringLiteral("the backup is neither the previous book nor the one before");
    // The book has to be renamed first. With the backup ahead, both files would hold the second
    // version and the first would be lost although nothing new was saved.
    if (backupNew && !bookNew)
        return QStringLiteral("the backup moved on while the book did not");

    // Messages are sorted by their text, and the one about the backup counts only at Info level.
    // Any other message ends the check at once.
    QStringList errors;
    QStringList warnings;
    for (const TipoMessaggio& m : messages->GetListaMessaggi()) {
        if (m.testo == saveFailed())
            errors.append(m.valore);
        else if (m.testo == backupFailed() && m.level == TipoMessaggio::Info)
            warnings.append(m.valore);
        else
            return QStringLiteral("unexpected message: ") + m.testo + QStringLiteral(" | ")
                + m.valore;
    }
    // Only errors decide the result: a save whose backup failed still has to return true, with a
    // warning.
    if (saved != errors.isEmpty())
        return QStringLiteral("the result does not match the messages: ")
            + messageLines().join(QLatin1Char('\n'));
    if (saved && !bookNew)
        return QStringLiteral("saved, yet the book is the old one");
    // The flag must be the opposite of the result, clear after a save and still set after a
    // failure, so equal values are wrong.
    if (saved == cartella->IsModified())
        return QStringLiteral("the modified flag does not match the result");
    // A file that cannot be opened is named alone; a failed write or commit
    // says how it failed, with the file record's reason.
    for (const QString& detail : errors)
        if (detail != book()
            && !(detail.endsWith(QStringLiteral(" file: %1)").arg(book()))
                && detail.contains(reason(error))))
            return QStringLiteral("the error is neither the file nor the failure with its "
                                  "reason: ")
                + detail;
    for (const QString& detail : warnings)
        if (detail != backup())
            return QStringLiteral("the backup message does not name the backup alone: ") + detail;
    // Either text would show that the error number was lost or not understood before the message
    // was built.
    const QString all = messageLines().join(QLatin1Char('\n'));
    if (all.contains(QLatin1String("Unknown error")) || all.contains(QLatin1String("Error  ")))
        return QStringLiteral("a message without its reason: ") + all;
    // Null when no call failed, in which case no message may exist. For a failure that
    // mustBeReported() excuses, messages are neither required nor forbidden here.
    const FaultyDisk::Call* failed = disk.failedCall();
    if (failed && mustBeReported(*failed) && all.isEmpty())
        return QStringLiteral("the failed %1 of %2 is not reported").arg(failed->op, failed->name);
    if (!failed && !all.isEmpty())
        return QStringLiteral("messages without a failure: ") + all;
    // An empty text means sound, which is why callers compare the result with QString().
    return QString();
}

void KivCartellaSalvaFaultsTest::everyFailingCallKeepsBookAndBackupWhole_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("links");
    // When set, the sweep tries only the write calls, since no other call can be cut short.
    QTest::addColumn<bool>("shortWrite");
    QTest::newRow("no space") << ENOSPC << true << false;
    QTest::newRow("input/output error") << EIO << true << false;
    QTest::newRow("quota") << EDQUOT << true << false;
    QTest::newRow("no space, short writes") << ENOSPC << true << true;
    QTest::newRow("no space, without links") << ENOSPC << false << false;
    QTest::newRow("input/output error, without links") << EIO << false << false;
    QTest::newRow("quota, without links, short writes") << EDQUOT << false << true;
}

void KivCartellaSalvaFaultsTest::everyFailingCallKeepsBookAndBackupWhole()
{
    QFETCH(int, error);
    QFETCH(bool, links);
    QFETCH(bool, shortWrite);

    // A save without failures records its calls first, and each position in that list then becomes
    // the call to fail. This works because every try starts from the same files and the same
    // document.
    QList<FaultyDisk::Call> plan;
    {
        // The block ends the recording disk before the sweep makes its own; the list of calls is
        // kept in plan.
        FaultyDisk disk;
        if (!links)
            disk.withoutLinks();
        QVERIFY(cartella->SalvaInFile(book(), true, true));
        plan = disk.calls();
    }
    // The save goes through the layer, book and backup alike.
    QVERIFY(plan.size() > 8);
    // The comparison adds 1 or 0, so this counts the writes to the new book and leaves out those
    // to a backup copy.
    int writes = 0;
    for (const FaultyDisk::Call& call : plan)
        writes
            += call.op == QLatin1String("write") && call.name == QLatin1String("books.ac2.saving");
    QVERIFY2(writes > 1, "the book is written in one piece: the sweep misses the later writes");

    int tried = 0;
    for (int i = 0; i < plan.size(); ++i) {
        if (shortWrite && plan[i].op != QLatin1String("write"))
            continue;
        // Comes before the disk is made, so that position i counts calls of the save alone.
        resetFiles();
        FaultyDisk disk;
        if (!links)
            disk.withoutLinks();
        disk.failCall(i, error, shortWrite);
        const bool saved = cartella->SalvaInFile(book(), true, true);
        // Shows that the planned call was reached. A save that took a different path would
        // otherwise pass without having met the failure.
        QVERIFY2(disk.failed(), qPrintable(QString::number(i)));
        const QString wrong = unsoundOutcome(disk, saved, error);
        QVERIFY2(wrong.isEmpty(),
            qPrintable(
                QStringLiteral("call %1 (%2 %3): %4").arg(i).arg(plan[i].op, plan[i].name, wrong)));
        // A failed save must not leave the document marked as saving or under another name, or the
        // next try would start from a different state.
        QVERIFY(!cartella->IsSaving());
        QCOMPARE(cartella->GetNomeFile(), book());
        ++tried;
    }
    // Guards against a row in which every call was skipped and nothing was tested.
    QVERIFY(tried > 0);
}

void KivCartellaSalvaFaultsTest::backupRenameFailureWarnsAndLeavesNoCopy_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("earlierBackup");
    QTest::newRow("over an earlier backup") << EIO << true;
    QTest::newRow("first backup") << ENOSPC << false;
}

void KivCartellaSalvaFaultsTest::backupRenameFailureWarnsAndLeavesNoCopy()
{
    QFETCH(int, error);
    QFETCH(bool, earlierBackup);
    if (!earlierBackup)
        QVERIFY(QFile::remove(backup()));

    FaultyDisk disk;
    // The pattern fits only the copy with its six extra characters, so the rename of the new book
    // itself goes through.
    disk.failFirstMatching(QStringLiteral("rename"), copyOf(QStringLiteral("books.ac2")), error);
    QVERIFY(cartella->Salva());

    QVERIFY(disk.failed());
    QCOMPARE(firstRowOf(book()), QStringLiteral("third"));
    QVERIFY(!cartella->IsModified());
    // The copy goes: the backup stays the one before, or there is none.
    QStringList expected { QStringLiteral("books.ac2") };
    if (earlierBackup)
        expected << QStringLiteral("books.ac2.bak");
    // Compared directly, because unsoundOutcome() insists on a backup and the row for a first
    // backup ends without one.
    QCOMPARE(filesIn(dir->path()), expected);
    if (earlierBackup)
        QCOMPARE(readFile(backup()), first);
    const QList<TipoMessaggio> list = messages->GetListaMessaggi();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().level, TipoMessaggio::Info);
    QCOMPARE(list.first().testo, backupFailed());
    QCOMPARE(list.first().valore, backup());
}

// A folder that refuses its sync once a file was renamed into it, as some
// network and FUSE file systems do, fails no save: the book and its backup
// are in place, and the log says that they may not survive a power cut.
void KivCartellaSalvaFaultsTest::unsyncedFolderAfterRenameKeepsTheSave_data()
{
    // Number of matching calls let through before one fails: 0 hits the folder sync after the
    // book's rename, 1 the sync after the backup's.
    QTest::addColumn<int>("skip");
    QTest::addColumn<QString>("logged");
    QTest::newRow("after the book's rename") << 0 << QStringLiteral("'.*/books\\.ac2' was written");
    QTest::newRow("after the backup's rename")
        << 1 << QStringLiteral("The backup '.*/books\\.ac2\\.bak'");
}

void KivCartellaSalvaFaultsTest::unsyncedFolderAfterRenameKeepsTheSave()
{
    QFETCH(int, skip);
    QFETCH(QString, logged);
    FaultyDisk disk;
    disk.failFirst(QStringLiteral("syncdir"), QString(), EIO, skip);
    // Has to be set before the save. Qt Test also fails the test if the expected warning never
    // arrives, so this checks the log as well as keeping it quiet.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(logged + QStringLiteral(".*may not survive a power cut.*")
            + QRegularExpression::escape(reason(EIO))));
    QVERIFY(cartella->Salva());
    QVERIFY(disk.failed());
    QCOMPARE(unsoundOutcome(disk, true, EIO), QString());
    QCOMPARE(firstRowOf(book()), QStringLiteral("third"));
    QCOMPARE(readFile(backup()), second);
    QVERIFY(!cartella->IsModified());
    // The rename put another file under the book's name, and the document must hold its lock after
    // that too.
    QVERIFY(cartella->GetTipoFile().IsLocked());
    QCOMPARE(messageLines(), QStringList());
}

void KivCartellaSalvaFaultsTest::failedSaveNamesFileAndReason_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("shortWrite");
    // The detail's kind of failure; empty: the file name alone.
    QTest::addColumn<QString>("kind");
    const QString saving = QStringLiteral("books.ac2.saving");
    QTest::newRow("sync of the new book") << "sync" << saving << EIO << false << "saving file";
    // Part of the data is accepted before the error, so the save has to notice an incomplete write
    // and still give the reason.
    QTest::newRow("short write, then no space")
        << "write" << saving << ENOSPC << true << "writing file";
    QTest::newRow("short write, then quota")
        << "write" << saving << EDQUOT << true << "writing file";
    QTest::newRow("first write, no space")
        << "write" << saving << ENOSPC << false << "writing file";
    QTest::newRow("close reports the error") << "close" << saving << EIO << false << "saving file";
    // Without a file there is no write or commit to describe, hence the blank kind and a detail
    // made of the book's name alone.
    QTest::newRow("no temporary file, quota") << "open" << saving << EDQUOT << false << "";
    QTest::newRow("rename over the book") << "rename" << saving << EIO << false << "saving file";
}

void KivCartellaSalvaFaultsTest::failedSaveNamesFileAndReason()
{
    QFETCH(QString, op);
    QFETCH(QString, suffix);
    QFETCH(int, error);
    QFETCH(bool, shortWrite);
    QFETCH(QString, kind);

    FaultyDisk disk;
    // The 0 lets no matching call pass, so the first one fails.
    disk.failFirst(op, suffix, error, 0, shortWrite);
    QVERIFY(!cartella->Salva());

    QVERIFY(disk.failed());
    QCOMPARE(unsoundOutcome(disk, false, error), QString());
    QCOMPARE(readFile(book()), second);
    // The backup stays at the first version even when the rename over the book is what fails,
    // since it may move on only after the book has.
    QCOMPARE(readFile(backup()), first);
    const QStringList lines = messageLines();
    // One line exactly: a save that failed must not add a message about the backup.
    QCOMPARE(lines.size(), 1);
    const QString line = lines.first();
    if (kind.isEmpty()) {
        QCOMPARE(line, saveFailed() + QStringLiteral(" | ") + book());
        return;
    }
    QVERIFY2(line.startsWith(saveFailed() + QStringLiteral(" | ")), qPrintable(line));
    QVERIFY2(line.contains(book()), qPrintable(line));
    QVERIFY2(line.contains(reason(error)), qPrintable(line));
    QVERIFY2(line.contains(kind), qPrintable(line));
}

void KivCartellaSalvaFaultsTest::copiedBackupIsSyncedBeforeItsRename()
{
    FaultyDisk disk;
    // With links refused the backup has to be a real copy, whose data needs a sync of its own.
    disk.withoutLinks();
    QVERIFY(cartella->Salva());
    QCOMPARE(readFile(backup()), second);
    QCOMPARE(filesIn(dir->path()),
        (QStringList { QStringLiteral("books.ac2"), QStringLiteral("books.ac2.bak") }));

    const QList<FaultyDisk::Call>& calls = disk.calls();
    // Positions in the list of calls, -1 while not found. The last write is kept but the first
    // sync and the first close, so a sync found after the write has no later write behind it.
    int written = -1;
    int synced = -1;
    int closed = -1;
    for (int i = 0; i < calls.size(); ++i) {
        if (!copyOf(QStringLiteral("books.ac2")).match(calls[i].name).hasMatch())
            continue;
        if (calls[i].op == QLatin1String("write"))
            written = i;
        else if (calls[i].op == QLatin1String("sync") && synced < 0)
            synced = i;
        else if (calls[i].op == QLatin1String("close") && closed < 0)
            closed = i;
    }
    const int renamed
        = disk.succeededMatching(QStringLiteral("rename"), copyOf(QStringLiteral("books.ac2")));
    const int bookRenamed = disk.succeeded(QStringLiteral("rename"), QStringLiteral(".saving"));
    QVERIFY(written >= 0);
    QVERIFY(renamed >= 0);
    // Positions such as write 5, sync 6 and close 7 pass. A missing sync or close stays at -1 and
    // fails, because written is at least 0.
    QVERIFY2(synced > written && synced < closed, "the copy is not synced once written");
    // The data must be on disk before the book is replaced; otherwise a power cut could leave the
    // backup's name on an incomplete file.
    QVERIFY2(synced < bookRenamed && bookRenamed < renamed, "the copy is synced too late");
}

void KivCartellaSalvaFaultsTest::failedBackupCopyWarnsAndSaves_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QRegularExpression>("name");
    QTest::addColumn<int>("error");
    const QRegularExpression copy = copyOf(QStringLiteral("books.ac2"));
    QTest::newRow("sync of the copy") << "sync" << copy << EIO;
    QTest::newRow("write of the copy") << "write" << copy << ENOSPC;
    QTest::newRow("close of the copy") << "close" << copy << EDQUOT;
    QTest::newRow("copy cannot be made") << "open" << copy << EDQUOT;
    // Here the source of the copy fails. The anchors keep the pattern from matching the .saving
    // file.
    QTest::newRow("book cannot be read")
        << "read" << QRegularExpression(QStringLiteral("^books\\.ac2$")) << EIO;
}

void KivCartellaSalvaFaultsTest::failedBackupCopyWarnsAndSaves()
{
    QFETCH(QString, op);
    QFETCH(QRegularExpression, name);
    QFETCH(int, error);

    FaultyDisk disk;
    // Forces the copy, the path on which the calls named in the rows are made.
    disk.withoutLinks();
    disk.failFirstMatching(op, name, error);
    QVERIFY(cartella->Salva());

    QVERIFY(disk.failed());
    QCOMPARE(unsoundOutcome(disk, true, error), QString());
    // An unfinished copy must never take the backup's name, so the older backup stays as it was.
    QCOMPARE(readFile(backup()), first);
    // The backup's name alone, as an information.
    const QList<TipoMessaggio> list = messages->GetListaMessaggi();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().level, TipoMessaggio::Info);
    QCOMPARE(messageLines(), QStringList { backupFailed() + QStringLiteral(" | ") + backup() });
}

void KivCartellaSalvaFaultsTest::fileSizeLimitOfNothingNamesReason_data()
{
    QTest::addColumn<bool>("links");
    QTest::newRow("backup linked") << true;
    QTest::newRow("backup copied") << false;
}

// No file may grow at all, as on a disk with no byte free: the real system
// calls fail, not the test's layer.
void KivCartellaSalvaFaultsTest::fileSizeLimitOfNothingNamesReason()
{
    QFETCH(bool, links);
    // The limit holds for a whole process, and a lowered hard limit cannot be raised again without
    // privileges, so it is set in a child that ends with the check.
    const bool reported = runInChildProcess(
        [&] {
            // By default this signal ends the process. Once it is ignored, the write returns
            // EFBIG, the reason looked for below.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limite { 0, 0 };
            if (::setrlimit(RLIMIT_FSIZE, &limite) != 0)
                return false;
            // No failure is planned on this disk; it serves only to refuse links in the second
            // row.
            FaultyDisk disk;
            if (!links)
                disk.withoutLinks();
            if (cartella->Salva())
                return false;
            const QStringList lines = messageLines();
            // A linked backup needs no new data, so only the book's write fails. A copied one
            // fails before the book does, which puts its message first and makes two lines.
            QStringList expected { saveFailed() + QStringLiteral(" | ") };
            if (!links)
                expected.prepend(backupFailed() + QStringLiteral(" | "));
            if (lines.size() != expected.size())
                return false;
            for (int i = 0; i < lines.size(); ++i)
                if (!lines[i].startsWith(expected[i]) || !lines[i].contains(book()))
                    return false;
            // The backup is named alone; the failed write says why.
            if (!links && lines.first() != backupFailed() + QStringLiteral(" | ") + backup())
                return false;
            if (!lines.last().contains(reason(EFBIG)))
                return false;
            return true;
        },
        false);
    QVERIFY(reported);
    // The child shares the folder but not the memory, so the parent can check on disk what the
    // failed save left.
    QCOMPARE(readFile(book()), second);
    QCOMPARE(readFile(backup()), first);
    QCOMPARE(filesIn(dir->path()),
        (QStringList { QStringLiteral("books.ac2"), QStringLiteral("books.ac2.bak") }));
}

void KivCartellaSalvaFaultsTest::batchSaveExitStatusAndPrintedReason_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QRegularExpression>("target");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("links");
    QTest::addColumn<bool>("fails");
    // Text the log has to contain; when it is blank the log must stay empty.
    QTest::addColumn<QString>("printed");
    const QRegularExpression copy = copyOf(QStringLiteral("book.ac2"));
    const QRegularExpression any;
    QTest::newRow("nothing fails") << QString() << any << 0 << true << false << "";
    QTest::newRow("backup rename")
        << "rename" << copy << EIO << true << false << "Error: cannot create backup file";
    QTest::newRow("folder sync after the rename") << "syncdir" << any << EIO << true << false << "";
    QTest::newRow("write of the book")
        << "write" << QRegularExpression(QStringLiteral("^book\\.ac2\\.saving$")) << ENOSPC << true
        << true << "Error: saving to disk not possible";
    QTest::newRow("sync of the copied backup")
        << "sync" << copy << EIO << false << false << "Error: cannot create backup file";
}

// A batch run exits with 1 exactly when the program's error code is not 0;
// the messages go to its log file, and nothing to standard error.
void KivCartellaSalvaFaultsTest::batchSaveExitStatusAndPrintedReason()
{
    QFETCH(QString, op);
    QFETCH(QRegularExpression, target);
    QFETCH(int, error);
    QFETCH(bool, links);
    QFETCH(bool, fails);
    QFETCH(QString, printed);

    cartmgrtest::ManagerFixture f;
    const QString name = f.doc(QStringLiteral("book.ac2"));
    {
        // The builder and its document are gone at the end of this block, before the command works
        // on the file by its name.
        DocumentBuilder builder;
        builder.programEngine().table(9001, QStringLiteral("Items"));
        for (int i = 0; i < 3; ++i)
            builder.row({ { 10, QString::number(1000 + i) } });
        const std::unique_ptr<KivCartella> libro = builder.build();
        QVERIFY(libro && writeDocumentFile(*libro, name));
    }
    const QString log = QDir(f.tmp).filePath(QStringLiteral("run.log"));
    const QStringList args { QStringLiteral("-cmd=file_save"), QStringLiteral("-cmd_file=") + name,
        QStringLiteral("-log_file=") + log, QStringLiteral("-cmd_exit=1") };
    CCmdExecute executor;
    // A first run without failures shows that the command succeeds silently. It also makes the
    // backup that has to be there in the end even when the second run cannot make one.
    CmdExecute_param first;
    first.ExtractParameters_FromRunArg(args);
    first.startedFromCommandLine = true;
    QCOMPARE(standardErrorOf([&] { executor.Execute(first); }), QString());
    QCOMPARE(first.errorCode, 0);
    QCOMPARE(QString::fromUtf8(readFile(log)), QString());
    // Taken after the clean run, because that run has saved the book again and its bytes are the
    // ones a failed write must leave.
    const QByteArray before = readFile(name);

    FaultyDisk disk;
    if (!links)
        disk.withoutLinks();
    if (!op.isEmpty())
        disk.failFirstMatching(op, target, error);
    // A new parameter object, so that neither the error code nor the document of the first run is
    // carried over.
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(args);
    p.startedFromCommandLine = true;
    QCOMPARE(standardErrorOf([&] { executor.Execute(p); }), QString());
    const QString text = QString::fromUtf8(readFile(log));

    // The failure must occur exactly in the rows that name an operation; an aim that hit nothing
    // would otherwise look like a success.
    QCOMPARE(disk.failed(), !op.isEmpty());
    // A backup that could not be made leaves the error code at 0; only a book that was not saved
    // sets it.
    QCOMPARE(p.errorCode != 0, fails);
    if (printed.isEmpty()) {
        QCOMPARE(text, QString());
    } else {
        QVERIFY2(text.contains(printed), qPrintable(text));
        // A failed save says why; a backup that could not be made is named.
        if (fails)
            QVERIFY2(text.contains(reason(error)), qPrintable(text));
        QVERIFY2(text.contains(name), qPrintable(text));
    }
    QCOMPARE(filesIn(f.docs),
        (QStringList { QStringLiteral("book.ac2"), QStringLiteral("book.ac2.bak") }));
    QCOMPARE(readFile(name + QStringLiteral(".bak")).isEmpty(), false);
    // The run gives its document back; a failed write leaves the book as it was.
    QVERIFY(!p.document);
    if (fails && op == QLatin1String("write"))
        QCOMPARE(readFile(name), before);
}

// The .moc include that follows is needed because a Q_OBJECT class defined in a source file gets
// its generated meta-object code from there.
KIVARA_REGISTER_TEST(KivCartellaSalvaFaultsTest)

#include "tst_kivcartella_salvafaults.moc"
