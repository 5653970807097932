// CSV documents: their one table as made and reopened, edited by hand only:
// the import and export commands change nothing and ask for nothing.
#include "base/document/kivcartella.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/fcsveditor.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace cartmgrtest;

namespace {

// XML names in list order, so an added, lost or moved column changes the result.
QStringList columnNames(KDTabDati* tabella)
{
    QStringList out;
    const ColonnaList campi = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i)
        out << campi.GetColonnaAtPosition(i).GetNomeCampoXML();
    return out;
}

// The value of the column with that XML name in a main row.
QString cell(KDTabDati* tabella, int riga, const QString& xml)
{
    const int ncd = tabella->GetColonnaNcdByXmlName(xml);
    QString out;
    tabella->CampoDatiGet(riga, ncd, out);
    return out;
}

// True only if every byte was accepted. The file closes on return, so its content is there for the
// next reader.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, which fails a comparison with known content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives ready answers and counts the questions, open and save together, so a single number shows
// whether any chooser was used.
class Answers : public IFileDialogPrompt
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

} // namespace

class FCsvEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentKeepsOneFreeTable();
    void importAndExportTouchNeitherTheTableNorAFile();
};

void FCsvEditorTest::newDocumentKeepsOneFreeTable()
{
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 1000, 100)), false);
    QVERIFY(documento);
    // The cast gives null for an action of another type, so this also checks which editor the
    // document received.
    auto* csv = qobject_cast<FCsvEditor*>(documento->GetKivAction());
    QVERIFY(csv);
    QCOMPARE(documento->GetTabellaIniziale(), 20000);
    KDTabDati* tabella = documento->GetTabDati(20000);
    QVERIFY(tabella);
    QCOMPARE(tabella->GetName(), QStringLiteral("Table1"));
    QCOMPARE(tabella->GetNameXML(), QStringLiteral("Table1"));
    QCOMPARE(columnNames(tabella), QStringList({ "Index", "SysCod", "Section" }));
    QCOMPARE(tabella->GetNrRighe(), 1);
    QVERIFY(tabella->IsSalvaConRighe());
    QCOMPARE(tabella->GetOrdineVisualizzazione(), 1000);

    // The next tables take the next free ids.
    std::unique_ptr<KDTabDati> seconda(csv->CreateTabDatiImport(QStringLiteral("T")));
    QCOMPARE(seconda->GetId(), 20001);
    // The table has to join the document before the next one is made, because only then is 20001
    // taken. The third table gets 20002 but is never added and is freed with its pointer.
    QVERIFY(documento->AddKivDataUnit(seconda.release()));
    std::unique_ptr<KDTabDati> terza(csv->CreateTabDatiImport(QStringLiteral("T")));
    QCOMPARE(terza->GetId(), 20002);

    const QString path = f.doc(QStringLiteral("sheet.ac2"));
    QVERIFY(writeDocumentFile(*documento, path));
    KivCartella* letto = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(letto);
    QVERIFY(qobject_cast<FCsvEditor*>(letto->GetKivAction()));
    QVERIFY(letto->GetTabDati(20000));
    // Both tables that belonged to the document come back under their own ids.
    QVERIFY(letto->GetTabDati(20001));
}

void FCsvEditorTest::importAndExportTouchNeitherTheTableNorAFile()
{
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 1000, 100)), false);
    QVERIFY(documento);
    // Leaves room for ten steps, so the undo that fails at the end means nothing was recorded
    // rather than that there was no place for it.
    documento->GetStoriaUndo().SetNrMaxUndo(10);
    auto* csv = qobject_cast<FCsvEditor*>(documento->GetKivAction());
    QVERIFY(csv);
    KDTabDati* tabella = documento->GetTabDati(FCsvEditor::PrimoId);
    QVERIFY(tabella);
    const QString in = f.doc(QStringLiteral("in.csv"));
    // A real header and row, so an import that did run would change the columns and rows checked
    // below.
    QVERIFY(writeFile(in, "Name,City\nAnna,Bern\n"));
    const QString out = f.doc(QStringLiteral("out.csv"));
    // A file chooser that would answer: it is never asked.
    auto owned = std::make_unique<Answers>();
    // Set takes the ownership, so a plain pointer is kept to fill in the answers and read the
    // count.
    Answers* answers = owned.get();
    answers->open = in;
    answers->save = out;
    IFileDialogPrompt::Set(std::move(owned));
    // Making the document may itself set the flag or leave messages. Both are cleared right before
    // the commands, so whatever is found later comes from them.
    documento->SetModified(false);
    f.messages.ClearList();

    csv->Import();
    csv->Export();
    // The count is copied before the prompt is removed, since answers must not be used after that.
    // Removing it ahead of the first check also means that a failing check cannot leave it
    // installed for other tests.
    const int asked = answers->asked;
    IFileDialogPrompt::Set(nullptr);
    QCOMPARE(asked, 0);
    QCOMPARE(columnNames(tabella), QStringList({ "Index", "SysCod", "Section" }));
    QCOMPARE(tabella->GetNrRighe(), 1);
    QVERIFY(!documento->IsModified());
    QVERIFY(!documento->GetStoriaUndo().UndoOperazione());
    // Nothing in this test creates the file, so it would exist only if Export had written it.
    QVERIFY(!QFile::exists(out));
    QCOMPARE(readFile(in), QByteArray("Name,City\nAnna,Bern\n"));
    QVERIFY(f.messages.GetListaMessaggi().isEmpty());
}

KIVARA_REGISTER_TEST(FCsvEditorTest)
#include "tst_fcsveditor.moc"
