/*
 * Takes a file listing document through its whole cycle: it is created, written to disk, released,
 * read back and shown in its window. The commands are then triggered through the window's actions,
 * with a scripted chooser standing in for the directory dialog. Row counts of the base list, the
 * change signal and the document's modified flag tell whether a command had an effect.
 */
#include "base/prompt/ifiledialogprompt.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/ffilelisting.h"
#include "tests/support/documentfile.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/ffilelistingbasewindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the user at the file dialogs. An empty `answer`, the state it starts in, plays the
// cancelled choice.
class Chooser : public IFileDialogPrompt
{
public:
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetExistingDirectory(const QString&, const QString&) override { return answer; }
    QString answer;
};

} // namespace

// A file listing opened from its file: its Utilities menu reads a directory
// chosen by the user and hashes the files, a cancelled choice changes nothing.
class FFileListingBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithItsMenusAndReadsTheChosenDirectory();
};

void FFileListingBaseWindowTest::opensWithItsMenusAndReadsTheChosenDirectory()
{
    WindowFixture f;
    const QString path = f.doc(QStringLiteral("files.ac2"));
    {
        KivCartella* nuova = f.mgr->CreaKivCartella_ConTabelle(
            cartmgrtest::options(CartellaAppDes(400, 1100, 100)), false);
        QVERIFY(nuova);
        QVERIFY(writeDocumentFile(*nuova, path));
        // Released before the file is read, so that the window shows what came from disk.
        f.mgr->RilasciaKivCartella(nuova, false);
    }
    KivCartella* documento = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(documento);
    auto* window = qobject_cast<FFileListingBaseWindow*>(f.manager->showKivWindow(documento));
    QVERIFY(window);
    FFileListing* lista = window->GetFFileListing();
    QVERIFY(lista);

    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QStringList voci;
    for (const QAction* a : menus.first()->actions())
        voci << a->text();
    QCOMPARE(voci, QStringList({ "&Recheck all...", "&Read directory...", "&Calculate hash" }));
    QCOMPARE(menus.first()->actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    QCOMPARE(window->GetAddonsMenuItems().size(), 1);
    QVERIFY(qobject_cast<MenuAddonsEtichette*>(window->GetAddonsMenuItems().first()));

    auto owned = std::make_unique<Chooser>();
    // Set takes ownership, so this raw pointer is usable only as long as the chooser stays
    // installed.
    Chooser* chooser = owned.get();
    IFileDialogPrompt::Set(std::move(owned));
    window->actionReadFileInfo->trigger();
    QCOMPARE(lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->count(), 1);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("one.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1");
    file.close();
    chooser->answer = dir.path();
    // Created after the cancelled run, so the single signal expected below belongs to the
    // successful read.
    QSignalSpy cambi(window, &KivDataWindow::currentChanged);
    window->actionReadFileInfo->trigger();
    QCOMPARE(cambi.count(), 1);
    // One file in the directory makes one more row, 1 to 2; the file just read is therefore row 1
    // below.
    QCOMPARE(lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->count(), 2);
    QVERIFY(documento->IsModified());
    window->actionCalculateHash->trigger();
    // The length of the hash is compared, not its value.
    QCOMPARE(lista->tabFileListing->GetRigheMap(KDTabDati::ListaBase)->at(1)->CampoDatiGetString(3923).size(), 43);
    IFileDialogPrompt::Set(nullptr);
}

// The Q_OBJECT class is declared in a .cpp, so its moc code has to be included at the end.
KIVARA_REGISTER_TEST(FFileListingBaseWindowTest)
#include "tst_ffilelistingbasewindow.moc"
