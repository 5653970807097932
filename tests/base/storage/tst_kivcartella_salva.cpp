/*
 * Checks how a KivCartella reaches the disk and what its folder holds after a success, a refusal
 * or a death midway. Most tests save a document into a temporary folder of their own, then compare
 * the list of files, their bytes and the messages gathered by MsgMgr. Full disks, forbidden
 * folders and killed saves are produced in child processes, because limits and given-up privileges
 * would otherwise stay with the test program. Files changed by a child are seen by the parent, but
 * its messages and document state are not, so those are checked inside the child.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/files/tipofileparsec.h"
#include "base/files/tipolockfile.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/imessageprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/storagetype.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/childprocess.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/faultydisk.h"
#include "tests/support/savedbook.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace savedbook;

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so that a leftover with a leading dot would show; the order by
    // name allows a direct comparison with literal lists.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Runs the check in a child process in which no file may grow beyond
// `limit` bytes: a write past it fails as on a full disk.
bool runWithFileSizeLimit(rlim_t limit, const std::function<bool()>& check)
{
    return runInChildProcess(
        [&] {
            // By default this signal kills the process at the first write past the limit. Ignored,
            // it lets the write fail with EFBIG, which the save can then handle.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit are both lowered. An unprivileged process cannot raise the hard
            // one again, another reason to do this in a child.
            const rlimit limite { limit, limit };
            // The check does not run unless the limit is in force, so a refused setrlimit counts
            // as a failed check.
            return ::setrlimit(RLIMIT_FSIZE, &limite) == 0 && check();
        },
        false);
}

// Calls back while a message is shown, as a modal message box would.
class CallbackPrompt : public IMessagePrompt
{
public:
    explicit CallbackPrompt(std::function<void()> callback)
        : callback(std::move(callback))
    {
    }
    // Runs the callback on the stack of the code that raised the message, so whatever the callback
    // does happens in the middle of that operation.
    bool ShowMessage(const TipoMessaggio&) override
    {
        callback();
        return false;
    }

private:
    std::function<void()> callback;
};

} // namespace

// Saving documents into real files: backups, failures that keep the old
// file, recent and auto-save lists, auto-save copies and proposed names.
class KivCartellaSalvaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstSaveMakesNoBackup();
    void saveOverOwnFileKeepsPreviousAsBackup();
    void noBackupWhenSettingOff();
    void saveAsNewNamePutsOldNameOnTopOfRecentFiles();
    void unwritableFolderFailsAndKeepsFile();
    void fullDiskWhileWritingKeepsFile();
    void fullDiskAutoSaveKeepsPreviousCopy();
    void failedAutoSavesAreEachReportedButNotAnUnopenedCopy();
    void backupIsLinkedNotCopied();
    void killedSavesLeaveNothingOnceTheBookIsSavedAgain();
    void saveAnotherSaveIsWritingLeavesItsFile();
    void savedOverUnlessAnotherHoldsItOrItMayNotBeWritten_data();
    void savedOverUnlessAnotherHoldsItOrItMayNotBeWritten();
    void secondSaveAndAutoSaveRefusedWhileSaving();
    void autoSaveWithoutFileNameDoesNothing();
    void autoSaveKeepsOneCopyUntilSaved();
    void closingRemovesAutoSaveCopy();
    void detachingGivesNewNumbers();
    void proposedNameOfNewDocument();
    void proposedNameOfDetachedDocument_data();
    void proposedNameOfDetachedDocument();

private:
    QString path(const QString& name) const { return dir->filePath(name); }
    QStringList messageDetails() const;

    // Deletes the folder with its contents on reset, so a test that takes rights away from a
    // subfolder has to give them back first.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MsgMgr> messages;
    std::unique_ptr<ImpostazioniBase> settings;
    ScopedManagers managers;
};

void KivCartellaSalvaTest::initTestCase()
{
    // Comes before the first init, so that the standard locations already point to test folders,
    // and not to the user's own, when settings are first written.
    QStandardPaths::setTestModeEnabled(true);
}

void KivCartellaSalvaTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MsgMgr>();
    // In test mode messages are only gathered for GetListaMessaggi.
    // secondSaveAndAutoSaveRefusedWhileSaving turns this off again because it needs its prompt to
    // be called.
    messages->SetTestMode(true);
    managers.set(messages.get());
    settings = std::make_unique<ImpostazioniBase>();
    managers.set(settings.get());
    // List 1 names the books that have an auto-save copy, list 0 the recent files. List 1 is also
    // kept in the profile, which outlives a test, so the empty list is written there as well;
    // otherwise names from an earlier test could turn up.
    settings->ListaFileUltimiUsati_Clear(1);
    settings->WriteFileAutoBackupToProfile();
}

void KivCartellaSalvaTest::cleanup()
{
    // The managers hold plain pointers to the two objects below, so they are put back before those
    // are destroyed.
    managers.restore();
    settings.reset();
    messages.reset();
    dir.reset();
}

QStringList KivCartellaSalvaTest::messageDetails() const
{
    // Each message becomes "text | value", the form in which the tests build the lines they
    // expect.
    QStringList details;
    for (const TipoMessaggio& m : messages->GetListaMessaggi())
        details.append(m.testo + QStringLiteral(" | ") + m.valore);
    return details;
}

void KivCartellaSalvaTest::firstSaveMakesNoBackup()
{
    auto cartella = newDocument(3, QStringLiteral("first"));
    QSignalSpy modified(cartella.get(), &KivCartella::CartellaModified);
    const QString name = path(QStringLiteral("books.ac2"));

    QVERIFY(cartella->SalvaInFile(name, true, true));

    QCOMPARE(filesIn(dir->path()), QStringList { QStringLiteral("books.ac2") });
    QCOMPARE(firstRowOf(name), QStringLiteral("first 0"));
    QCOMPARE(cartella->GetNomeFile(), name);
    QVERIFY(!cartella->IsModified());
    QVERIFY(cartella->GetTipoFile().IsLocked());
    QVERIFY(!cartella->IsSaving());
    QVERIFY(cartella->GetTempoUltimoSalvataggio() >= 0);
    QVERIFY(messages->GetListaMessaggi().isEmpty());
    // There was no earlier name that could move to the recent files, and the file now open is not
    // listed itself.
    QVERIFY(settings->ListaFileUltimiUsati_Get(0).isEmpty());
    QVERIFY(!modified.isEmpty());
    // Only the last signal is compared, since the save may emit more than one on the way.
    QCOMPARE(modified.last().at(0).toBool(), false);
}

void KivCartellaSalvaTest::saveOverOwnFileKeepsPreviousAsBackup()
{
    const QString name = path(QStringLiteral("books.ac2"));
    const QString backup = name + QStringLiteral(".bak");
    QVERIFY(writeFile(backup, "an older backup"));
    auto cartella = newDocument(3, QStringLiteral("first"));
    QVERIFY(cartella->SalvaInFile(name, true, true));
    const QByteArray previous = readFile(name);
    // The first save found no books.ac2 to keep, so it must leave a .bak that was already there
    // alone.
    QCOMPARE(readFile(backup), QByteArray("an older backup"));

    setFirstRow(*cartella, QStringLiteral("second"));
    QVERIFY(cartella->Salva());

    QCOMPARE(firstRowOf(name), QStringLiteral("second"));
    // The backup is the previous file byte for byte, and it has replaced the older one.
    QCOMPARE(readFile(backup), previous);
    QCOMPARE(filesIn(dir->path()),
        (QStringList { QStringLiteral("books.ac2"), QStringLiteral("books.ac2.bak") }));
    QVERIFY(messages->GetListaMessaggi().isEmpty());
}

void KivCartellaSalvaTest::noBackupWhenSettingOff()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(3, QStringLiteral("first"));
    QVERIFY(cartella->SalvaInFile(name, true, true));
    settings->CreateBackup = false;
    QVERIFY(cartella->Salva());
    settings->CreateBackup = true;
    // The setting is on again but the last argument is false. A backup needs both, so this save
    // makes none either.
    QVERIFY(cartella->SalvaInFile(name, true, false));
    QCOMPARE(filesIn(dir->path()), QStringList { QStringLiteral("books.ac2") });
}

void KivCartellaSalvaTest::saveAsNewNamePutsOldNameOnTopOfRecentFiles()
{
    const QString first = path(QStringLiteral("a.ac2"));
    const QString second = path(QStringLiteral("b.ac2"));
    // The name saved to later starts out in the list, to show that a file leaves the recent ones
    // when it becomes the open document.
    settings->ListaFileUltimiUsati_Add(0, second);
    auto cartella = newDocument(2, QStringLiteral("row"));
    QVERIFY(cartella->SalvaInFile(first, true, true));
    QVERIFY(cartella->SalvaInFile(second, true, true));

    QCOMPARE(cartella->GetNomeFile(), second);
    QCOMPARE(settings->ListaFileUltimiUsati_Get(0), QStringList { first });
    // The old file stays as it was and is backed up like any previous file.
    QCOMPARE(firstRowOf(first), QStringLiteral("row 0"));
    QVERIFY(QFile::exists(first + QStringLiteral(".bak")));
    QVERIFY(cartella->GetTipoFile().IsLocked());
}

void KivCartellaSalvaTest::unwritableFolderFailsAndKeepsFile()
{
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    const QString name = folder + QStringLiteral("/books.ac2");
    auto cartella = newDocument(3, QStringLiteral("old"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    const QByteArray before = readFile(name);
    setFirstRow(*cartella, QStringLiteral("new"));
    cartella->SetModified(true);
    // The file itself stays writable: writing in place would work, and must
    // not be done.
    QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions(0x6666)));
    // The digits are rights of owner, user, group and others. 0x5555 leaves reading and entering,
    // so no name in the folder can be created, renamed or removed. The 0x7755 on the parent is
    // needed because QTemporaryDir lets only its owner in, and the child runs as someone else.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x5555)));
    QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7755)));

    // The true asks for an unprivileged child, as root would write regardless of permission bits.
    // The two messages and the unchanged document state exist only in that child, so the whole
    // condition is evaluated there.
    const bool refused = runInChildProcess(
        [&] {
            const bool saved = cartella->Salva();
            // No backup copy can be made there either, which is said first.
            const QStringList details = messageDetails();
            return !saved && cartella->GetNomeFile() == name && cartella->IsModified()
                && !cartella->IsSaving() && details.size() == 2
                && details.first().startsWith(
                    QString(AppMsg(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK, -1)))
                && details.last().startsWith(
                    QString(AppMsg(AppMsg::ERR_FILENONSCRIVE, -1)) + QStringLiteral(" | "))
                && details.last().contains(name);
        },
        true);
    // Given back before the checks, because a failing QVERIFY returns at once and would leave a
    // folder that cannot be emptied.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7700));
    QVERIFY(refused);
    QCOMPARE(readFile(name), before);
    QCOMPARE(filesIn(folder), QStringList { QStringLiteral("books.ac2") });
}

void KivCartellaSalvaTest::fullDiskWhileWritingKeepsFile()
{
    const QString name = path(QStringLiteral("books.ac2"));
    // Plain text and not a book, so any byte that a failed save let through would show.
    QVERIFY(writeFile(name, "the only copy"));
    // Larger than the limit, smaller than the file layer's write buffer.
    auto cartella = newDocument(100, QStringLiteral("small"));
    // The size of the small document is measured with a save that succeeds, since its use in the
    // test depends on it.
    const QString probe = path(QStringLiteral("probe.ac2"));
    QVERIFY(cartella->SalvaInFile(probe, false, false));
    const qint64 size = QFileInfo(probe).size();
    // Above 4096 the limit takes effect; below 16384 the data still fits the write buffer, so
    // nothing fails before the commit. If the format grows or shrinks out of this range, the row
    // count above has to change.
    QVERIFY2(size > 4096 && size < 16384, qPrintable(QString::number(size)));
    // Detaches the document from the probe, so that it no longer belongs to the file about to be
    // removed.
    cartella->SetNuovoNome(false);
    QVERIFY(QFile::remove(probe));
    // Only the name is set: the document has neither read nor locked this file, yet its save is
    // directed at it.
    cartella->GetTipoFile().SetNomeFile(name);
    cartella->SetModified(true);
    auto grande = newDocument(4000, QStringLiteral("a long row text to fill the disk"));
    grande->GetTipoFile().SetNomeFile(name);

    // A small document fails at the commit, a large one while writing.
    for (KivCartella* doc : { cartella.get(), grande.get() }) {
        // Each document gets a child of its own, so the messages of the first are not there when
        // the second is checked.
        const bool failed = runWithFileSizeLimit(4096, [&] {
            const bool saved = doc->Salva();
            return !saved && doc->IsModified() && !doc->IsSaving()
                && messageDetails().join(QLatin1Char('\n')).contains(name);
        });
        QVERIFY(failed);
        QCOMPARE(readFile(name), QByteArray("the only copy"));
        QCOMPARE(filesIn(dir->path()), QStringList { QStringLiteral("books.ac2") });
    }

    // The large one's failure names the write and gives the old name back.
    QVERIFY(runWithFileSizeLimit(4096, [&] {
        // A save under a new name that fails must return to books.ac2, or the next plain save
        // would go to a file that was never written. The EFBIG text shows that the reason given by
        // the system reaches the user.
        return !grande->SalvaInFile(path(QStringLiteral("other.ac2")), true, true)
            && grande->GetNomeFile() == name
            && messageDetails().join(QLatin1Char('\n')).contains(QStringLiteral("writing file"))
            && messageDetails()
                   .join(QLatin1Char('\n'))
                   .contains(TipoFile::SystemReason(EFBIG));
    }));
    QCOMPARE(filesIn(dir->path()), QStringList { QStringLiteral("books.ac2") });
}

void KivCartellaSalvaTest::fullDiskAutoSaveKeepsPreviousCopy()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(4000, QStringLiteral("a long row text to fill the disk"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    cartella->SetModified(true);
    // Made in the parent without a limit, so there is a whole copy that the failing pass below
    // could lose.
    QVERIFY(cartella->SalvaInFileAutobackup());
    const QString copy = cartella->GetNomeFileAutobackup();
    const QByteArray copied = readFile(copy);

    QVERIFY(runWithFileSizeLimit(4096, [&] {
        return !cartella->SalvaInFileAutobackup() && cartella->GetNomeFileAutobackup() == copy
            && cartella->GetNomeFile() == name && cartella->IsModified()
            && messageDetails().join(QLatin1Char('\n')).contains(QStringLiteral("temp file"));
    }));
    // The failed pass would have written books.ac2.autosave2, the name
    // autoSaveKeepsOneCopyUntilSaved sees for a second copy. Nothing of it may remain, and the
    // first copy may not go before its successor is complete.
    QCOMPARE(filesIn(dir->path()),
        (QStringList { QStringLiteral("books.ac2"), QStringLiteral("books.ac2.autosave") }));
    QCOMPARE(readFile(copy), copied);
}

// The auto-save pass comes back every minute: each copy that could not be
// written says so; one that could not even be opened says nothing.
void KivCartellaSalvaTest::failedAutoSavesAreEachReportedButNotAnUnopenedCopy()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(4000, QStringLiteral("a long row text to fill the disk"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    cartella->SetModified(true);
    QVERIFY(runWithFileSizeLimit(4096, [&] {
        // Both passes have to fail; one that succeeded would end the check with false.
        if (cartella->SalvaInFileAutobackup() || cartella->SalvaInFileAutobackup())
            return false;
        const QStringList details = messageDetails();
        const QString line = QString(AppMsg(AppMsg::ERR_FILENONSCRIVE, -1)) + QStringLiteral(" | ");
        // Two identical lines show that a repeated failure is not swallowed. Both name .autosave
        // because no earlier copy exists that would move the next one to .autosave2.
        return details.size() == 2 && details.first().startsWith(line)
            && details.first().endsWith(QStringLiteral(" saving temp file: %1.autosave)").arg(name))
            && details.last() == details.first();
    }));

    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    const QString locked = folder + QStringLiteral("/books.ac2");
    auto other = newDocument(3, QStringLiteral("row"));
    QVERIFY(other->SalvaInFile(locked, false, false));
    other->SetModified(true);
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x5555)));
    QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7755)));
    const bool silent = runInChildProcess(
        [&] {
            // The list is empty at the start, as the two messages above were raised in another
            // child. The folder refuses the new file, so the copy fails at its opening, and the
            // call returns false without a word.
            return !other->SalvaInFileAutobackup() && messages->GetListaMessaggi().isEmpty()
                && other->GetNomeFileAutobackup().isEmpty();
        },
        true);
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7700));
    QVERIFY(silent);
    QCOMPARE(filesIn(folder), QStringList { QStringLiteral("books.ac2") });
}

void KivCartellaSalvaTest::backupIsLinkedNotCopied()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(3, QStringLiteral("first"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    const QByteArray previous = readFile(name);
    struct stat before
    {
    };
    QVERIFY(::stat(QFile::encodeName(name).constData(), &before) == 0);

    // Step one keeps the old file under a second name, sharing its content.
    const QString kept = TipoFile::CreaCopiaBackupStep1(name);
    // The kept name is the book's name, then .saving. and six letters or digits, for example
    // books.ac2.saving.Ab12Cd. The folder path is escaped because it may contain characters with a
    // meaning in a pattern.
    QVERIFY2(QRegularExpression(QStringLiteral("^%1\\.saving\\.[A-Za-z0-9]{6}$")
                                    .arg(QRegularExpression::escape(name)))
                 .match(kept)
                 .hasMatch(),
        qPrintable(kept));
    struct stat linked
    {
    };
    QVERIFY(::stat(QFile::encodeName(kept).constData(), &linked) == 0);
    // Equal inode numbers mean one file under two names, so no data was copied. It also means that
    // the book may only be replaced by a new file: writing into it in place would change the
    // backup as well.
    QCOMPARE(linked.st_ino, before.st_ino);
    // Step one ran on its own here, so its result is removed by hand before the real save starts.
    QVERIFY(QFile::remove(kept));

    setFirstRow(*cartella, QStringLiteral("second"));
    QVERIFY(cartella->Salva());
    QCOMPARE(readFile(name + QStringLiteral(".bak")), previous);
    QCOMPARE(firstRowOf(name), QStringLiteral("second"));
    QCOMPARE(filesIn(dir->path()),
        (QStringList { QStringLiteral("books.ac2"), QStringLiteral("books.ac2.bak") }));
}

void KivCartellaSalvaTest::killedSavesLeaveNothingOnceTheBookIsSavedAgain()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(2, QStringLiteral("kept"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    const QByteArray saved = readFile(name);
    auto grande = newDocument(4000, QStringLiteral("a long row text that outgrows the limit"));
    // The large document takes over the name without saving, so its saves in the children count as
    // saves of this book.
    grande->GetTipoFile().SetNomeFile(name);
    // The killed saves stand for the book's own: its lock is theirs.
    cartella->GetTipoFile().UnLock();

    // The child is killed by the file-size signal in the middle of writing,
    // as a save is when the program is killed.
    constexpr int kKilled = 3;
    // Several rounds, because a single one could not show whether leftovers pile up.
    for (int volta = 0; volta < kKilled; ++volta) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // The signal keeps its default action here, unlike in runWithFileSizeLimit, so the
            // write that passes 8192 bytes kills the child. With the core limit at 0 it leaves no
            // core dump.
            const rlimit limite { 8192, 8192 };
            const rlimit senzaCore { 0, 0 };
            ::setrlimit(RLIMIT_CORE, &senzaCore);
            ::setrlimit(RLIMIT_FSIZE, &limite);
            // Not expected to return. If it does, _exit ends the child without running the
            // destructors and exit handlers copied from the parent, and the normal exit then fails
            // the WIFSIGNALED check.
            grande->Salva();
            ::_exit(0);
        }
        int status = 0;
        // Waits again when a signal interrupts the call.
        while (::waitpid(pid, &status, 0) < 0) { }
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
    }

    // Succeeds only if no lock taken by the killed children has outlived them.
    QVERIFY(cartella->GetTipoFile().Lock());
    QCOMPARE(readFile(name), saved);
    // A killed save leaves its copy of the book, whole, and the one
    // half-written file; each removed what the one before it left.
    const QRegularExpression copia(QStringLiteral("^books\\.ac2\\.saving\\.[A-Za-z0-9]{6}$"));
    int copie = 0;
    const QStringList left = filesIn(dir->path());
    for (const QString& file : left) {
        if (copia.match(file).hasMatch()) {
            QCOMPARE(readFile(path(file)), saved);
            ++copie;
        } else {
            QVERIFY2(
                file == QLatin1String("books.ac2") || file == QLatin1String("books.ac2.saving"),
                qPrintable(left.join(QLatin1Char(' '))));
        }
    }
    // Three saves were killed. Without the removal of older leftovers there would be three copies
    // here, and not one.
    QCOMPARE(copie, 1);
    QVERIFY(left.contains(QStringLiteral("books.ac2.saving")));

    // Names alike that no save of this book makes: the user's own copies,
    // another book's leftovers, a link to a file elsewhere.
    const QStringList foreign { QStringLiteral("books.ac2.backup"),
        QStringLiteral("books.ac2.saving.old"), QStringLiteral("books.ac2.saving.Ab12Cd7"),
        QStringLiteral("books.ac2.Ab12Cd"), QStringLiteral("other.ac2.saving"),
        QStringLiteral("other.ac2.saving.Ab12Cd"), QStringLiteral("abooks.ac2.saving") };
    // Each file holds its own name, so a swapped or overwritten one would show. The names miss the
    // leftover form narrowly: books.ac2.saving.Ab12Cd7 has seven characters at the end where six
    // belong, books.ac2.Ab12Cd lacks the .saving part, other.ac2.saving.Ab12Cd fits but belongs to
    // another book, and abooks.ac2.saving would be caught by a match that does not start at the
    // first letter.
    for (const QString& file : foreign)
        QVERIFY(writeFile(path(file), file.toUtf8()));
    // A second folder, so that the target of the link is not itself among the files listed.
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("kept"));
    QVERIFY(writeFile(target, "kept"));

    setFirstRow(*cartella, QStringLiteral("after"));
    QVERIFY(cartella->Salva());
    QStringList dopo = filesIn(dir->path());
    QStringList attesi
        = QStringList({ QStringLiteral("books.ac2"), QStringLiteral("books.ac2.bak") }) + foreign;
    // The foreign names were appended out of order, so both lists are sorted before they are
    // compared.
    dopo.sort();
    attesi.sort();
    QCOMPARE(dopo, attesi);
    for (const QString& file : foreign)
        QCOMPARE(readFile(path(file)), file.toUtf8());
    // The backup comes from the last complete save, and not from the half-written file of a killed
    // one.
    QCOMPARE(readFile(name + QStringLiteral(".bak")), saved);
    QCOMPARE(firstRowOf(name), QStringLiteral("after"));

    // A link in the place of a leftover goes, what it names stays.
    QVERIFY(QFile::link(target, path(QStringLiteral("books.ac2.saving.Zz9Zz9"))));
    // The link made above has the exact form of a leftover, with six characters at the end, so
    // this save has to deal with it.
    QVERIFY(cartella->Salva());
    // isSymLink looks at the entry itself, where exists would follow it to its target.
    QVERIFY(!QFileInfo(path(QStringLiteral("books.ac2.saving.Zz9Zz9"))).isSymLink());
    QCOMPARE(readFile(target), QByteArray("kept"));
}

// Two saves of a new book under one name at once, as two instances may
// make them: the one that came second leaves the first one's file alone.
void KivCartellaSalvaTest::saveAnotherSaveIsWritingLeavesItsFile()
{
    const QString name = path(QStringLiteral("books.ac2"));
    // Plays the other instance: opened for writing but not yet closed, it has its data in
    // books.ac2.saving while books.ac2 does not exist.
    TipoFile first(name);
    QVERIFY(first.Open(TipoFile::OpenWrite));
    QVERIFY(first.WriteQString(QStringLiteral("the first save"), true));
    const QString writing = TipoFile::NomeFileInScrittura(name);
    QVERIFY(QFileInfo::exists(writing));

    auto cartella = newDocument(2, QStringLiteral("second"));
    QVERIFY(!cartella->SalvaInFile(name, true, true));
    // The only message is the refusal with the file name, and the comparison of the whole list
    // rules out a second one.
    QCOMPARE(messageDetails(),
        QStringList {
            QString(AppMsg(AppMsg::ERR_FILENONSCRIVE, -1)) + QStringLiteral(" | ") + name });
    QVERIFY(cartella->IsModified());
    // The refused save must not take the unfinished file for the leftover of a killed save and
    // remove it.
    QVERIFY(QFileInfo::exists(writing));

    // Closing puts the finished file under its real name, so the first save is complete despite
    // the attempt in between.
    QVERIFY(first.Close());
    QCOMPARE(readFile(name), QByteArray("the first save"));
    // Its name is free again.
    QVERIFY(cartella->SalvaInFile(name, true, true));
    QCOMPARE(firstRowOf(name), QStringLiteral("second 0"));
}

void KivCartellaSalvaTest::savedOverUnlessAnotherHoldsItOrItMayNotBeWritten_data()
{
    // 0: the file system keeps locks; else the error every lock fails with.
    QTest::addColumn<int>("lockError");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("ownLock");
    QTest::addColumn<bool>("otherHolds");
    QTest::addColumn<bool>("writeProtected");
    // The message of a refused save; -1 when it saves.
    QTest::addColumn<int>("refusal");
    const int saves = -1;
    const int held = AppMsg::ERR_FILEREADONLY;
    const int unwritable = AppMsg::ERR_FILENONSCRIVE;
    // The values follow the order of the columns: lock error, read-only, own lock, other holder,
    // write-protected, refusal. This row therefore reads: every lock fails with ENOLCK, nothing
    // else stands in the way, and the save goes through.
    QTest::newRow("no locks") << ENOLCK << false << false << false << false << saves;
    QTest::newRow("locks not supported") << EOPNOTSUPP << false << false << false << false << saves;
    // The open marks it so when its lock fails.
    QTest::newRow("no locks, opened read-only")
        << ENOLCK << true << false << false << false << saves;
    // Opened with "Open read-only", or made so by a check of its data.
    QTest::newRow("read-only, holding its lock") << 0 << true << true << false << false << saves;
    // The document has given up its own lock in the two rows with another holder, since both
    // cannot have it at once.
    QTest::newRow("held elsewhere") << 0 << false << false << true << false << held;
    QTest::newRow("held elsewhere, opened read-only")
        << 0 << true << false << true << false << held;
    QTest::newRow("write-protected, opened read-only")
        << 0 << true << false << false << true << unwritable;
    // The document still has its lock and is not read-only, so the permission bits of the file are
    // the only thing that can stop this save.
    QTest::newRow("write-protected while open")
        << 0 << false << true << false << true << unwritable;
    // Differs from the third row only in the protection of the file. Missing locks and a read-only
    // document alone do not refuse a save, but the permission does.
    QTest::newRow("write-protected, no locks")
        << ENOLCK << true << false << false << true << unwritable;
}

// A book saved over under its own name: only another holder of its lock
// stops the save, and a file this process may not write is not replaced.
void KivCartellaSalvaTest::savedOverUnlessAnotherHoldsItOrItMayNotBeWritten()
{
    QFETCH(int, lockError);
    QFETCH(bool, readOnly);
    QFETCH(bool, ownLock);
    QFETCH(bool, otherHolds);
    QFETCH(bool, writeProtected);
    QFETCH(int, refusal);
    const QString name = path(QStringLiteral("books.ac2"));
    // Declared before the document and so destroyed after it: locks keep failing in the same way
    // until the document is gone. It stays empty in the rows with working locks.
    std::optional<FaultyDisk> disk;
    if (lockError != 0) {
        disk.emplace();
        disk->withoutLocks(lockError);
    }
    auto cartella = newDocument(2, QStringLiteral("first"));
    QVERIFY(cartella->SalvaInFile(name, true, true));
    // The first save succeeds in every row. Where locks fail, it merely leaves the document
    // without one.
    QCOMPARE(cartella->GetTipoFile().IsLocked(), lockError == 0);
    const QByteArray before = readFile(name);
    setFirstRow(*cartella, QStringLiteral("second"));
    cartella->SetModified(true);
    if (readOnly)
        cartella->SetReadOnly();
    if (!ownLock)
        cartella->GetTipoFile().UnLock();
    // A second lock object on the same file plays the other program. It takes the lock only in the
    // rows that ask for it, after the document has dropped its own.
    TipoLockFile other(name);
    if (otherHolds)
        QVERIFY(other.Lock());
    if (writeProtected) {
        // The folder stays writable for the unprivileged child: only the
        // file refuses.
        QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7777)));
        // Read-only for everyone, while the folder above allows everything. Replacing the file by
        // a rename would therefore work, and the save has to refuse it by itself.
        QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions(0x4444)));
    }
    // From here on the list holds only what the save under test reports.
    messages->ClearList(true);

    // Returns an empty string when all is as expected, else what went wrong. It uses no QVERIFY,
    // because it has to return a value and also runs in a child, where a failed check would not
    // reach the test's report.
    const auto wrongOutcome = [&]() -> QString {
        const bool saved = cartella->SalvaInFile(name, true, true);
        const QString details = messageDetails().join(QLatin1Char('\n'));
        if (refusal < 0) {
            if (!saved || !details.isEmpty())
                return QStringLiteral("not saved: ") + details;
            if (firstRowOf(name) != QLatin1String("second"))
                return QStringLiteral("the book is not the one saved");
            if (readFile(name + QStringLiteral(".bak")) != before)
                return QStringLiteral("the backup is not the previous book");
            // A save that went through also ends the read-only state, even in the rows that set it
            // before.
            if (cartella->IsModified() || cartella->IsReadOnly())
                return QStringLiteral("still modified or read-only");
            return QString();
        }
        // The whole text is compared, so a refusal gives exactly one message, made of the expected
        // text and the file name.
        const QString expected
            = QString(AppMsg(AppMsg::TextId(refusal), -1)) + QStringLiteral(" | ") + name;
        if (saved || details != expected)
            return QStringLiteral("not refused with \"%1\": %2").arg(expected, details);
        // With only books.ac2 in the folder, neither a backup nor a half-written file was left by
        // the refused save.
        if (readFile(name) != before || filesIn(dir->path()) != QStringList { "books.ac2" })
            return QStringLiteral("the folder changed: ")
                + filesIn(dir->path()).join(QLatin1Char(' '));
        // The read-only mark is compared with the one set at the start: a refusal may neither
        // clear it nor add it.
        if (!cartella->IsModified() || cartella->IsReadOnly() != readOnly
            || cartella->GetNomeFile() != name)
            return QStringLiteral("the document changed");
        return QString();
    };
    if (writeProtected) {
        QVERIFY(runInChildProcess(
            [&] {
                const QString wrong = wrongOutcome();
                // The child hands back no more than true or false, so the reason goes to the error
                // output.
                if (!wrong.isEmpty())
                    std::fprintf(stderr, "%s\n", qPrintable(wrong));
                return wrong.isEmpty();
            },
            true));
    } else {
        QCOMPARE(wrongOutcome(), QString());
    }
    // Looks at the file once more from the parent, which is the one place outside the child where
    // a change would show.
    if (refusal >= 0)
        QCOMPARE(readFile(name), before);
}

void KivCartellaSalvaTest::secondSaveAndAutoSaveRefusedWhileSaving()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(2, QStringLiteral("row"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    cartella->SetModified(true);

    // Each flag starts with the opposite of the value expected at the end, so a callback that is
    // never called fails the test.
    bool seenSaving = false;
    bool secondSave = true;
    bool autoSave = false;
    // Test mode would only gather the message; with it off, the message goes to the prompt below.
    messages->SetTestMode(false);
    messages->SetSuonoOn(false);
    messages->SetMessagePrompt(std::make_unique<CallbackPrompt>([&] {
        seenSaving = cartella->IsSaving();
        secondSave = cartella->SalvaInFile(name, false, false);
        autoSave = cartella->SalvaInFileAutobackup();
    }));

    // A folder that does not exist: the open fails and the message is shown
    // while the save still runs.
    QVERIFY(!cartella->SalvaInFile(path(QStringLiteral("missing/b.ac2")), true, true));

    QVERIFY(seenSaving);
    QVERIFY(!secondSave);
    // An auto-save during a save counts as done although it makes no copy, so the caller has no
    // error to report. A second save is refused with false.
    QVERIFY(autoSave);
    QVERIFY(cartella->GetNomeFileAutobackup().isEmpty());
    QCOMPARE(cartella->GetNomeFile(), name);
    // The failed save under another name gives back the old name together with its lock.
    QVERIFY(cartella->GetTipoFile().IsLocked());
    QVERIFY(!cartella->IsSaving());
    QCOMPARE(filesIn(dir->path()), QStringList { QStringLiteral("books.ac2") });
}

void KivCartellaSalvaTest::autoSaveWithoutFileNameDoesNothing()
{
    auto cartella = newDocument(2, QStringLiteral("row"));
    // Having nothing to do is not a failure, so the result is true, with no copy, no save time and
    // no entry in the list.
    QVERIFY(cartella->SalvaInFileAutobackup());
    QVERIFY(cartella->GetNomeFileAutobackup().isEmpty());
    QCOMPARE(cartella->GetTempoUltimoSalvataggio(), 0);
    QVERIFY(settings->ListaFileUltimiUsati_Get(1).isEmpty());
}

void KivCartellaSalvaTest::autoSaveKeepsOneCopyUntilSaved()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(2, QStringLiteral("saved"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    const QByteArray saved = readFile(name);
    setFirstRow(*cartella, QStringLiteral("changed"));
    cartella->SetModified(true);

    QVERIFY(cartella->SalvaInFileAutobackup());
    QCOMPARE(cartella->GetNomeFileAutobackup(), name + QStringLiteral(".autosave"));
    // The next copy is written beside the first, which goes afterwards.
    QVERIFY(cartella->SalvaInFileAutobackup());
    const QString copy = cartella->GetNomeFileAutobackup();
    // The new copy takes the other name because the first is still in use while it is written. A
    // whole copy therefore exists at each moment, and one remains at the end.
    QCOMPARE(copy, name + QStringLiteral(".autosave2"));
    QCOMPARE(filesIn(dir->path()),
        (QStringList { QStringLiteral("books.ac2"), QStringLiteral("books.ac2.autosave2") }));
    QCOMPARE(firstRowOf(copy), QStringLiteral("changed"));
    QCOMPARE(readFile(name), saved);
    QVERIFY(cartella->IsModified());
    QCOMPARE(cartella->GetNomeFile(), name);
    // A second settings object reads the profile, which shows that the entry was really stored and
    // not just kept in memory. It names the book, not the copy.
    ImpostazioniBase stored;
    stored.ReadFileAutoBackupFromProfile();
    QCOMPARE(stored.ListaFileUltimiUsati_Get(1), QStringList { name });

    QVERIFY(cartella->Salva());
    // A normal save makes the copy pointless, so the file, its remembered name and the stored
    // entry all go.
    QVERIFY(cartella->GetNomeFileAutobackup().isEmpty());
    QVERIFY(!QFile::exists(copy));
    stored.ReadFileAutoBackupFromProfile();
    QVERIFY(stored.ListaFileUltimiUsati_Get(1).isEmpty());
}

void KivCartellaSalvaTest::closingRemovesAutoSaveCopy()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(2, QStringLiteral("row"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    cartella->SetModified(true);
    QVERIFY(cartella->SalvaInFileAutobackup());
    QVERIFY(QFile::exists(name + QStringLiteral(".autosave")));
    // The document is destroyed while still modified. A regular close must remove the copy even
    // so, together with the stored entry.
    cartella.reset();
    QCOMPARE(filesIn(dir->path()), QStringList { QStringLiteral("books.ac2") });
    ImpostazioniBase stored;
    stored.ReadFileAutoBackupFromProfile();
    QVERIFY(stored.ListaFileUltimiUsati_Get(1).isEmpty());
}

void KivCartellaSalvaTest::detachingGivesNewNumbers()
{
    const QString name = path(QStringLiteral("books.ac2"));
    auto cartella = newDocument(2, QStringLiteral("row"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    // Both marks are set so that the detaching below can be seen to clear them.
    cartella->SetReadOnly();
    cartella->SetConvertito(true);

    // With true, the old name moves to GetNomeFilePrecedente, from which a later save can still
    // propose it.
    cartella->SetNuovoNome(true);
    const int first = cartella->GetDatiBase().nuovoNumero;
    QVERIFY(first > 0);
    QVERIFY(cartella->GetNomeFile().isEmpty());
    QCOMPARE(cartella->GetNomeFilePrecedente(), name);
    QVERIFY(!cartella->IsReadOnly());
    QVERIFY(!cartella->IsConvertito());
    // The lock is gone: another holder may lock the file now.
    QVERIFY(runInChildProcess([&] { return TipoFile(name).Lock(); }, false));

    auto other = newDocument(1, QStringLiteral("row"));
    other->SetNuovoNome(false);
    // The counter runs on across documents, and earlier tests may already have used it. The
    // numbers are therefore compared with each other and not with fixed values.
    QCOMPARE(other->GetDatiBase().nuovoNumero, first + 1);
    QVERIFY(other->GetNomeFilePrecedente().isEmpty());
}

void KivCartellaSalvaTest::proposedNameOfNewDocument()
{
    auto cartella = newDocument(1, QStringLiteral("row"));
    const QString description = GruppiApplicazioni::GetAppDescrizione(
        cartella->GetDatiBase().GetTipo(), cartella->LangCurrent());
    QVERIFY(!description.isEmpty());
    // Without a number and without a file, the proposal is just the description of the
    // application, made fit for a file name.
    QCOMPARE(cartella->GetNomePerSalvataggio(true),
        TipoFile::PulisciPerFileName(description) + QStringLiteral(".ac2"));

    cartella->GetDatiBase().nuovoNumero = 3;
    // A number of 3 adds " - 3" before the extension. The argument decides about the extension
    // only, as the call with false shows.
    QCOMPARE(cartella->GetNomePerSalvataggio(true),
        TipoFile::PulisciPerFileName(description) + QStringLiteral(" - 3.ac2"));
    QCOMPARE(cartella->GetNomePerSalvataggio(false),
        TipoFile::PulisciPerFileName(description) + QStringLiteral(" - 3"));

    const QString name = path(QStringLiteral("books.ac2"));
    cartella->GetTipoFile().SetNomeFile(name);
    // Once the document has a file, its full name comes back unchanged, extension included, even
    // with false.
    QCOMPARE(cartella->GetNomePerSalvataggio(false), name);
}

void KivCartellaSalvaTest::proposedNameOfDetachedDocument_data()
{
    QTest::addColumn<QString>("defaultFolder");
    QTest::addColumn<QString>("expected");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no default folder, the proposal is the bare file name, without the folder the document
    // came from.
    QTest::newRow("no default folder") << QString() << "books.ac2";
    QTest::newRow("default folder") << "/data/x"
                                    << "/data/x/books.ac2";
    // The separator already at the end must not be doubled.
    QTest::newRow("default folder with separator") << "/data/x/"
                                                   << "/data/x/books.ac2";
    // A default folder below the temporary one is passed over, and the proposal goes to the user's
    // documents.
    QTest::newRow("inside the temporary folder")
        << QDir::tempPath() + QStringLiteral("/opened") << documents + QStringLiteral("/books.ac2");
}

void KivCartellaSalvaTest::proposedNameOfDetachedDocument()
{
    QFETCH(QString, defaultFolder);
    QFETCH(QString, expected);
    auto cartella = newDocument(1, QStringLiteral("row"));
    // No such file has to exist, since only the name is used. Its folder differs from all the
    // expected ones, so it would show if it slipped into a proposal.
    cartella->GetTipoFile().SetNomeFile(QStringLiteral("/elsewhere/x/books.ac2"));
    cartella->SetNuovoNome(true);
    QVERIFY(cartella->PathCartella_SetDefault(defaultFolder));
    QCOMPARE(cartella->GetNomePerSalvataggio(true), expected);
    // The earlier name already has its extension, so the argument makes no difference here, unlike
    // for a new document.
    QCOMPARE(cartella->GetNomePerSalvataggio(false), expected);
}

KIVARA_REGISTER_TEST(KivCartellaSalvaTest)

#include "tst_kivcartella_salva.moc"
