#include "base/services/appmsg.h"
#include "devtools/testregistry.h"
#include "tests/support/childprocess.h"
#include "tests/support/managerfixture.h"

#include <QTest>

using namespace cartmgrtest;

namespace {

// A document's times are whole seconds from the program start, and 0 reads
// as "never": changes are made once that clock has passed the given second.
bool waitForSecondAfter(int second)
{
    QElapsedTimer timer;
    timer.start();
    while (ToolMgr::GetSecondsFromStart() <= second) {
        if (timer.elapsed() > 5000)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// Changes the document as an edit would.
void edit(KivCartella* doc, const QString& mark)
{
    doc->GetDatiBase().intestazione1 = mark;
    doc->SetModified(true);
}

} // namespace

// The auto-save pass under a clock the test sets: when a copy is due, what
// it replaces, and what is never copied.
class KivCartMgrAutoSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void copyIsDueAfterTheInterval_data();
    void copyIsDueAfterTheInterval();
    void nextCopyNeedsANewerChange();
    void nothingIsCopiedWhenOffOrUnnamed();
    void copyThatCannotBeOpenedIsRetriedSilently();
    void copyLeftByACrashIsRecovered();

private:
    // The copy that the document's open file has now, or empty.
    static QStringList copies(const ManagerFixture& f, const QString& name)
    {
        return QDir(f.docs).entryList(
            QStringList { name + QStringLiteral(".autosave*") }, QDir::Files, QDir::Name);
    }
};

void KivCartMgrAutoSaveTest::copyIsDueAfterTheInterval_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("seconds");

    QTest::newRow("default") << 10 << 600;
    QTest::newRow("two minutes") << 2 << 120;
    QTest::newRow("zero") << 0 << 600;
    QTest::newRow("negative") << -3 << 600;
}

void KivCartMgrAutoSaveTest::copyIsDueAfterTheInterval()
{
    QFETCH(int, setting);
    QFETCH(int, seconds);

    ManagerFixture f;
    f.settings.SaveInterval = setting;
    int now = 0;
    f.mgr->SetOrologio([&now]() { return now; });
    const QString path = f.doc(QStringLiteral("books.sys"));
    QVERIFY(writeDocument(path, QStringLiteral("saved")));
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(doc);
    QVERIFY(waitForSecondAfter(0));
    edit(doc, QStringLiteral("edited"));
    const int changed = doc->GetTempoUltimaModifica();
    QVERIFY(changed > 0);

    now = changed + seconds - 1;
    QCOMPARE(f.mgr->SalvaAutomatico(), false);
    QVERIFY(copies(f, QStringLiteral("books.sys")).isEmpty());

    now = changed + seconds;
    f.mgr->SalvaAutomatico();
    QCOMPARE(copies(f, QStringLiteral("books.sys")), QStringList { "books.sys.autosave" });
    // The document itself stays as it was: modified, same file, still locked.
    QVERIFY(doc->IsModified());
    QCOMPARE(doc->GetNomeFile(), path);
    QCOMPARE(readBytes(path).isEmpty(), false);
    f.settings.ReadFileAutoBackupFromProfile();
    QCOMPARE(f.settings.ListaFileUltimiUsati_Get(1), QStringList { path });

    // Closing the document takes the copy and its entry away.
    f.mgr->RilasciaKivCartella(doc, false);
    QVERIFY(copies(f, QStringLiteral("books.sys")).isEmpty());
    f.settings.ReadFileAutoBackupFromProfile();
    QVERIFY(f.settings.ListaFileUltimiUsati_Get(1).isEmpty());
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());
}

void KivCartMgrAutoSaveTest::nextCopyNeedsANewerChange()
{
    ManagerFixture f;
    int now = 0;
    f.mgr->SetOrologio([&now]() { return now; });
    const QString path = f.doc(QStringLiteral("ledger.sys"));
    QVERIFY(writeDocument(path));
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(doc);
    QVERIFY(waitForSecondAfter(0));
    edit(doc, QStringLiteral("first"));
    now = doc->GetTempoUltimaModifica() + 600;
    f.mgr->SalvaAutomatico();
    QCOMPARE(copies(f, QStringLiteral("ledger.sys")), QStringList { "ledger.sys.autosave" });
    const int saved = doc->GetTempoUltimoSalvataggio();
    QVERIFY(saved > 0);
    const QString firstCopy = f.doc(QStringLiteral("ledger.sys.autosave"));
    const QByteArray firstBytes = readBytes(firstCopy);

    // Copied and not changed since: no further copy, however late.
    now = saved + 100000;
    f.mgr->SalvaAutomatico();
    QCOMPARE(copies(f, QStringLiteral("ledger.sys")), QStringList { "ledger.sys.autosave" });

    // A newer change: the next copy an interval after the last one, and it
    // replaces the previous copy.
    QVERIFY(waitForSecondAfter(saved));
    edit(doc, QStringLiteral("second"));
    now = saved + 599;
    f.mgr->SalvaAutomatico();
    QCOMPARE(copies(f, QStringLiteral("ledger.sys")), QStringList { "ledger.sys.autosave" });
    now = saved + 600;
    f.mgr->SalvaAutomatico();
    const QStringList after = copies(f, QStringLiteral("ledger.sys"));
    QCOMPARE(after.size(), 1);
    QVERIFY(readBytes(f.doc(after.first())) != firstBytes);
    QCOMPARE(doc->GetNomeFileAutobackup(), f.doc(after.first()));
}

void KivCartMgrAutoSaveTest::nothingIsCopiedWhenOffOrUnnamed()
{
    ManagerFixture f;
    int now = 0;
    f.mgr->SetOrologio([&now]() { return now; });
    const QString path = f.doc(QStringLiteral("off.sys"));
    QVERIFY(writeDocument(path));
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    KivCartella* unnamed
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(systemType()), false);
    QVERIFY(doc && unnamed);
    QVERIFY(waitForSecondAfter(0));
    edit(doc, QStringLiteral("changed"));
    edit(unnamed, QStringLiteral("changed"));
    now = doc->GetTempoUltimaModifica() + 100000;

    f.settings.SaveAutomatically = false;
    f.mgr->SalvaAutomatico();
    QVERIFY(copies(f, QStringLiteral("off.sys")).isEmpty());

    f.settings.SaveAutomatically = true;
    f.mgr->SalvaAutomatico();
    QCOMPARE(copies(f, QStringLiteral("off.sys")).size(), 1);
    QCOMPARE(QDir(f.docs).entryList(QDir::Files).size(), 2);
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());
}

void KivCartMgrAutoSaveTest::copyThatCannotBeOpenedIsRetriedSilently()
{
    ManagerFixture f;
    int now = 0;
    f.mgr->SetOrologio([&now]() { return now; });
    QVERIFY(QDir(f.docs).mkdir(QStringLiteral("gone")));
    const QString path = f.doc(QStringLiteral("gone/lost.sys"));
    QVERIFY(writeDocument(path));
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(doc);
    // The file's folder disappears while the document is open.
    QVERIFY(QDir(f.docs + QStringLiteral("/gone")).removeRecursively());
    QVERIFY(waitForSecondAfter(0));
    edit(doc, QStringLiteral("unsaved"));

    // A copy that cannot be opened for writing is not reported; the document
    // keeps its time of the last save, so every pass tries again.
    for (int pass = 1; pass <= 3; ++pass) {
        now = doc->GetTempoUltimaModifica() + 600 * pass;
        f.mgr->SalvaAutomatico();
    }
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());
    QVERIFY(doc->IsModified());
    QCOMPARE(doc->GetTempoUltimoSalvataggio(), 0);

    // Writable again: the next pass makes the copy.
    QVERIFY(QDir(f.docs).mkdir(QStringLiteral("gone")));
    now += 600;
    f.mgr->SalvaAutomatico();
    QVERIFY(QFile::exists(path + QStringLiteral(".autosave")));
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());
    QVERIFY(doc->GetTempoUltimoSalvataggio() > 0);
}

void KivCartMgrAutoSaveTest::copyLeftByACrashIsRecovered()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("crash.sys"));
    QVERIFY(writeDocument(path, QStringLiteral("saved")));

    // A program instance opens the file, edits it, gets its copy and stops
    // without closing anything.
    KivCartMgr* mgr = f.mgr.get();
    QVERIFY(runInChildProcess(
        [mgr, path]() {
            KivCartella* doc = mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
            if (!doc || !waitForSecondAfter(0))
                return false;
            edit(doc, QStringLiteral("unsaved edit"));
            const int changed = doc->GetTempoUltimaModifica();
            mgr->SetOrologio([changed]() { return changed + 600; });
            mgr->SalvaAutomatico();
            return !doc->GetNomeFileAutobackup().isEmpty();
        },
        false));
    QVERIFY(QFile::exists(path + QStringLiteral(".autosave")));

    // The next start offers it; the copy takes the file's place.
    f.settings.ListaFileUltimiUsati_Set(1, QStringList());
    ScriptedUserPrompt::Risposta recover;
    recover.tipo = ScriptedUserPrompt::TipoRecover;
    recover.pulsante = IUserPrompt::RispostaYes;
    f.prompt->Aggiungi(recover);
    f.mgr->AutoBackupRecuperaFiles();
    QCOMPARE(f.prompt->RisposteRimaste(), 0);

    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, false, true, false, false);
    QVERIFY(doc);
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("unsaved edit"));
    QVERIFY(!QFile::exists(path + QStringLiteral(".autosave")));
    f.settings.ReadFileAutoBackupFromProfile();
    QVERIFY(f.settings.ListaFileUltimiUsati_Get(1).isEmpty());
}

KIVARA_REGISTER_TEST(KivCartMgrAutoSaveTest)
#include "tst_kivcartmgr_autosave.moc"
