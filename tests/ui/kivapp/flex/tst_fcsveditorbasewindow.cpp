/*
 * Writes a CSV editor document to disk, reads it back in a window and runs its three Utilities
 * commands. A file prompt that only counts its calls stands in for the real dialogs, so the test
 * can tell that import and export never asked for a path. The recheck runs first; the modified
 * flag and the signal spy are then cleared, so anything seen later would come from import or
 * export.
 */
#include "base/prompt/ifiledialogprompt.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/fcsveditor.h"
#include "tests/support/documentfile.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/fcsveditorbasewindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// Answers at once with the paths set beforehand. Both methods raise the same counter, so zero
// means that neither was called.
class Chooser : public IFileDialogPrompt
{
public:
    QString GetOpenFileName(const QString&, const QString&, const QString&) override
    {
        ++asked;
        return open;
    }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override
    {
        ++asked;
        return save;
    }
    QString open;
    QString save;
    int asked = 0;
};

int columnCount(KDTabDati* tabella)
{
    return tabella->GetVisteList().GetListaCampi().length();
}

} // namespace

// A CSV document opened from its file: its Utilities menu rechecks, and its
// import and export, always enabled, change nothing and ask for nothing.
class FCsvEditorBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithItsMenusAndImportAndExportDoNothing();
};

void FCsvEditorBaseWindowTest::opensWithItsMenusAndImportAndExportDoNothing()
{
    WindowFixture f;
    const QString path = f.doc(QStringLiteral("sheet.ac2"));
    {
        // The document is written and released inside this block, so the one tested below is read
        // from the file.
        KivCartella* nuova = f.mgr->CreaKivCartella_ConTabelle(
            cartmgrtest::options(CartellaAppDes(400, 1000, 100)), false);
        QVERIFY(nuova);
        QVERIFY(writeDocumentFile(*nuova, path));
        f.mgr->RilasciaKivCartella(nuova, false);
    }
    KivCartella* documento = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(documento);
    auto* window = qobject_cast<FCsvEditorBaseWindow*>(f.manager->showKivWindow(documento));
    QVERIFY(window);
    FCsvEditor* csv = window->GetFCsvEditor();
    QVERIFY(csv);
    KDTabDati* tabella = documento->GetTabDati(FCsvEditor::PrimoId);
    QVERIFY(tabella);

    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QStringList voci;
    for (const QAction* a : menus.first()->actions()) {
        voci << a->text();
        QVERIFY(a->isEnabled());
    }
    QCOMPARE(voci, QStringList({ "&Recheck all...", "&Import...", "&Export..." }));
    QCOMPARE(menus.first()->actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    QCOMPARE(window->GetAddonsMenuItems().size(), 1);
    QVERIFY(qobject_cast<MenuAddonsEtichette*>(window->GetAddonsMenuItems().first()));

    // Created once the window is open, so signals sent during opening are not counted.
    QSignalSpy cambi(window, &KivDataWindow::currentChanged);
    window->actionRicalcolaTutto->trigger();
    QCOMPARE(cambi.count(), 1);

    auto owned = std::make_unique<Chooser>();
    // Set() takes over the prompt, so a plain pointer is kept for reading the counter.
    Chooser* chooser = owned.get();
    chooser->open = f.doc(QStringLiteral("in.csv"));
    chooser->save = f.doc(QStringLiteral("out.csv"));
    {
        QFile file(chooser->open);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two columns and three lines, a shape unlike the table's three columns and one row, so an
        // import would show in the counts.
        file.write("A,B\n1,2\n3,4\n");
    }
    IFileDialogPrompt::Set(std::move(owned));
    documento->SetModified(false);
    cambi.clear();
    window->actionImport->trigger();
    window->actionExport->trigger();
    // Copied before Set(nullptr) removes the prompt, as chooser must not be used after that.
    // Removing it ahead of the checks also keeps a failed check from leaving it installed.
    const int asked = chooser->asked;
    IFileDialogPrompt::Set(nullptr);
    QCOMPARE(asked, 0);
    QCOMPARE(columnCount(tabella), 3);
    QCOMPARE(tabella->GetNrRighe(), 1);
    QCOMPARE(cambi.count(), 0);
    QVERIFY(!documento->IsModified());
    QVERIFY(!QFile::exists(f.doc(QStringLiteral("out.csv"))));
}

KIVARA_REGISTER_TEST(FCsvEditorBaseWindowTest)
#include "tst_fcsveditorbasewindow.moc"
