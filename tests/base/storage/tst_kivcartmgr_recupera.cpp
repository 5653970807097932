/*
 * Checks how AutoBackupRecuperaFiles deals with auto-save copies that outlived their program
 * instance. Leftover puts a document and its copy into the fixture's folder and stores the list of
 * files in the profile, which is the state a fresh start meets. The tests then script the user's
 * answer where one is needed, run the recovery and judge it by the files, the stored list and the
 * recorded questions. File times carry meaning here: they decide whether a copy is offered, and
 * the change time is part of the set-aside name.
 */
#include "base/services/cprogrversion.h"
#include "devtools/testregistry.h"
#include "tests/support/childprocess.h"
#include "tests/support/managerfixture.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

using namespace cartmgrtest;

namespace {

// Opens with ReadWrite because WriteOnly would truncate the document before its time is changed.
// Returns false if the file cannot be opened or the time cannot be set.
bool setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(when, QFileDevice::FileModificationTime);
}

// Where recovery sets the replaced file aside.
QString setAsideName(const QString& path)
{
    // Derived from the file's current change time, to the minute, so it has to be asked for after
    // Leftover::make has set that time and before recovery moves the file. For a change time of
    // 2001, 2, 3 at 4:05, ledger.sys gives ledger.sys.200102030405.bak.
    return path + QLatin1Char('.')
        + QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMddHHmm"))
        + QStringLiteral(".bak");
}

ScriptedUserPrompt::Risposta recoverAnswer(IUserPrompt::Risposta pulsante)
{
    ScriptedUserPrompt::Risposta risposta;
    risposta.tipo = ScriptedUserPrompt::TipoRecover;
    risposta.pulsante = pulsante;
    return risposta;
}

// A user who answers Recover while something removes the copy: the second
// move of the recovery fails.
class CopyVanishesPrompt : public ScriptedUserPrompt
{
public:
    explicit CopyVanishesPrompt(QString copy)
        : copy(std::move(copy))
    {
    }
    // Always answers yes. The base call serves to record the question, which the test counts, and
    // its own answer is dropped. The copy goes while recovery waits for the reply, so it is
    // missing when its turn to be moved comes.
    RispostaRecupero Recover(
        const QString& testo, const QString& informativo, const QString& helpId) override
    {
        ScriptedUserPrompt::Recover(testo, informativo, helpId);
        QFile::remove(copy);
        return RecuperoSi;
    }

    QString copy;
};

// A document file with a newer auto-save copy, listed as another program
// instance that stopped unexpectedly left them.
struct Leftover
{
    explicit Leftover(ManagerFixture& f)
        : file(f.doc(QStringLiteral("ledger.sys")))
        , copy(file + QStringLiteral(".autosave"))
    {
    }

    bool make(ManagerFixture& f, bool withFile)
    {
        // One reference time for both files, so the copy is exactly an hour newer than the file;
        // the times of the writes themselves could be equal.
        const QDateTime now = QDateTime::currentDateTime();
        if (withFile
            && (!writeDocument(file, QStringLiteral("saved"))
                || !setModified(file, now.addSecs(-3600))))
            return false;
        if (!writeDocument(copy, QStringLiteral("autosaved")) || !setModified(copy, now))
            return false;
        f.settings.ListaFileUltimiUsati_Set(1, QStringList { file });
        // The profile is written from the list in memory, which is then emptied, so an entry seen
        // later can only have been read back from the profile.
        f.settings.WriteFileAutoBackupToProfile();
        f.settings.ListaFileUltimiUsati_Set(1, QStringList());
        return true;
    }

    // The list as the next program start finds it.
    QStringList storedList(ManagerFixture& f) const
    {
        // Replaces the list in memory with the stored one, so a call changes f.settings although
        // the method is const.
        f.settings.ReadFileAutoBackupFromProfile();
        return f.settings.ListaFileUltimiUsati_Get(1);
    }

    // Tells by its heading which content the file holds, saved or autosaved, with a marker text if
    // it cannot be opened. The document is released at once so that it does not keep hold of the
    // file.
    QString mark(ManagerFixture& f) const
    {
        KivCartella* doc = f.mgr->LeggiDaFile(file, QString(), false, false, true, false, false);
        const QString testo = doc ? doc->GetDatiBase().intestazione1 : QStringLiteral("<none>");
        f.mgr->RilasciaKivCartella(doc, false);
        return testo;
    }

    // Declared before copy, whose initialiser reads it; members are initialised in declaration
    // order.
    QString file;
    QString copy;
};

} // namespace

// Offering surviving auto-save copies at start: the copy takes the file's
// place only when both moves succeed; an answer other than Cancel drops the
// entry whatever the moves do.
class KivCartMgrRecoveryTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void missingOriginalIsRecovered();
    void copyOlderThanFileIsDropped();
    void failedSecondMovePutsFileBack();
    void fileOpenElsewhereIsSkipped();
};

void KivCartMgrRecoveryTest::answers_data()
{
    // The first two columns are the button pressed and an obstacle prepared beforehand. The rest
    // are outcomes: the heading found in the file, whether its entry stays listed, whether the
    // copy survives, and whether an error follows the question.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("setAsideTaken");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("copyLeft");
    QTest::addColumn<bool>("critical");

    QTest::newRow("recover") << int(IUserPrompt::RispostaYes) << false << "autosaved" << false
                             << false << false;
    // The first move finds its target name in use: the file stays as it was, the copy remains, an
    // error is shown, and the entry is dropped all the same.
    QTest::newRow("set-aside name taken")
        << int(IUserPrompt::RispostaYes) << true << "saved" << false << true << true;
    QTest::newRow("don't recover")
        << int(IUserPrompt::RispostaNo) << false << "saved" << false << true << false;
    QTest::newRow("cancel") << int(IUserPrompt::RispostaCancel) << false << "saved" << true << true
                            << false;
}

void KivCartMgrRecoveryTest::answers()
{
    QFETCH(int, answer);
    QFETCH(bool, setAsideTaken);
    QFETCH(QString, mark);
    QFETCH(bool, listed);
    QFETCH(bool, copyLeft);
    QFETCH(bool, critical);

    ManagerFixture f;
    Leftover leftover(f);
    QVERIFY(leftover.make(f, true));
    const QString setAside = setAsideName(leftover.file);
    if (setAsideTaken)
        QVERIFY(writeBytes(setAside, "older copy"));
    // Read before recovery, to prove that the file set aside is byte for byte the one replaced.
    const QByteArray original = readBytes(leftover.file);
    f.prompt->Aggiungi(recoverAnswer(IUserPrompt::Risposta(answer)));

    f.mgr->AutoBackupRecuperaFiles();

    QCOMPARE(f.prompt->RisposteRimaste(), 0);
    const ScriptedUserPrompt::Domanda question = f.prompt->Domande().first();
    QCOMPARE(question.tipo, ScriptedUserPrompt::TipoRecover);
    QVERIFY(question.messaggio.startsWith(leftover.file + QStringLiteral("\n\n")));
    QVERIFY(question.dettaglio.contains(QStringLiteral("'ledger.sys.autosave'")));
    QVERIFY(question.dettaglio.contains(QFileInfo(setAside).fileName()));
    QCOMPARE(f.prompt->Domande().size(), critical ? 2 : 1);
    if (critical)
        QVERIFY(f.prompt->Domande().last().messaggio.contains(setAside));

    QCOMPARE(leftover.mark(f), mark);
    QCOMPARE(leftover.storedList(f).contains(leftover.file), listed);
    QCOMPARE(QFile::exists(leftover.copy), copyLeft);
    if (mark == QLatin1String("autosaved"))
        QCOMPARE(readBytes(setAside), original);
    else if (!setAsideTaken)
        QVERIFY(!QFile::exists(setAside));
}

void KivCartMgrRecoveryTest::missingOriginalIsRecovered()
{
    ManagerFixture f;
    Leftover leftover(f);
    QVERIFY(leftover.make(f, false));
    // The question gives when the copy was made, not when it last changed.
    const QDateTime changed(QDate(2001, 2, 3), QTime(4, 5));
    QVERIFY(setModified(leftover.copy, changed));
    const QDateTime created = QFileInfo(leftover.copy).birthTime();
    f.prompt->Aggiungi(recoverAnswer(IUserPrompt::RispostaYes));

    f.mgr->AutoBackupRecuperaFiles();

    const QString detail = f.prompt->Domande().first().dettaglio;
    QVERIFY(detail.contains(QStringLiteral("not found")));
    const QString shownChange = QLocale::system().toString(changed, QLocale::ShortFormat);
    // birthTime is invalid where the creation time cannot be had; the question then falls back on
    // the change time. Where it is valid, the change time set far in the past must not appear.
    if (created.isValid()) {
        QVERIFY2(detail.contains(QLocale::system().toString(created, QLocale::ShortFormat)),
            qPrintable(detail));
        QVERIFY2(!detail.contains(shownChange), qPrintable(detail));
    } else {
        QVERIFY2(detail.contains(shownChange), qPrintable(detail));
    }
    QCOMPARE(leftover.mark(f), QStringLiteral("autosaved"));
    QVERIFY(!QFile::exists(leftover.copy));
    QVERIFY(leftover.storedList(f).isEmpty());
}

void KivCartMgrRecoveryTest::copyOlderThanFileIsDropped()
{
    ManagerFixture f;
    Leftover leftover(f);
    QVERIFY(leftover.make(f, true));
    // A minute ahead of now makes the file newer than the copy, which make stamped with the
    // current time. The entry goes without a question, while the copy itself stays on disk.
    QVERIFY(setModified(leftover.file, QDateTime::currentDateTime().addSecs(60)));

    f.mgr->AutoBackupRecuperaFiles();

    QVERIFY(f.prompt->Domande().isEmpty());
    QVERIFY(leftover.storedList(f).isEmpty());
    QVERIFY(QFile::exists(leftover.copy));
    QCOMPARE(leftover.mark(f), QStringLiteral("saved"));
}

void KivCartMgrRecoveryTest::failedSecondMovePutsFileBack()
{
    ManagerFixture f;
    Leftover leftover(f);
    QVERIFY(leftover.make(f, true));
    const QString setAside = setAsideName(leftover.file);
    auto vanishing = std::make_unique<CopyVanishesPrompt>(leftover.copy);
    CopyVanishesPrompt* prompt = vanishing.get();
    // From here on this prompt is asked instead of the fixture's, so the checks look at prompt and
    // not at f.prompt.
    IUserPrompt::Set(std::move(vanishing));

    f.mgr->AutoBackupRecuperaFiles();

    // Nothing is said of the failed move, and the entry is gone all the same.
    QCOMPARE(prompt->Domande().size(), 1);
    QCOMPARE(leftover.mark(f), QStringLiteral("saved"));
    QVERIFY(!QFile::exists(setAside));
    QVERIFY(leftover.storedList(f).isEmpty());
}

void KivCartMgrRecoveryTest::fileOpenElsewhereIsSkipped()
{
    ManagerFixture f;
    Leftover leftover(f);
    QVERIFY(leftover.make(f, true));
    QCOMPARE(leftover.storedList(f), QStringList { leftover.file });
    // Whatever the creation mask, the child can read what it needs: the
    // documents and the settings file up from the temporary folders.
    QDirIterator all(f.root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    QStringList paths { f.root.path() };
    while (all.hasNext())
        paths.append(all.next());
    const QString settingsFile = QSettings(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName())
                                     .fileName();
    // Climbs from the settings file through its parent folders, stopping short of /tmp or the
    // root, since the child must be able to enter each folder on the way.
    for (QFileInfo up(settingsFile); up.absoluteFilePath() != QLatin1String("/tmp")
         && up.absoluteFilePath() != QLatin1String("/");
         up = QFileInfo(up.absolutePath()))
        paths.append(up.absoluteFilePath());
    for (const QString& path : qAsConst(paths)) {
        const mode_t mode = QFileInfo(path).isDir() ? 0755 : 0644;
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
    }
    // Comes after the loop, which gives this file 0644 like the others and would undo the
    // read-only mode.
    QVERIFY(::chmod(QFile::encodeName(leftover.file).constData(), 0444) == 0);
    const QByteArray original = readBytes(leftover.file);

    // The child cannot write the file, as when another user holds it: it is
    // not offered, and stays listed.
    ManagerFixture* fixture = &f;
    const QString file = leftover.file;
    // The checks inside run in the child and come back as one bool, because changes to its prompt
    // and settings stay in that process.
    QVERIFY(runInChildProcess(
        [fixture, file]() {
            fixture->prompt->Aggiungi(recoverAnswer(IUserPrompt::RispostaYes));
            fixture->mgr->AutoBackupRecuperaFiles();
            return fixture->prompt->Domande().isEmpty()
                && fixture->settings.ListaFileUltimiUsati_Get(1) == QStringList { file };
        },
        true));
    QCOMPARE(readBytes(leftover.file), original);
    QVERIFY(QFile::exists(leftover.copy));
    QCOMPARE(leftover.storedList(f), QStringList { leftover.file });
}

KIVARA_REGISTER_TEST(KivCartMgrRecoveryTest)
#include "tst_kivcartmgr_recupera.moc"
