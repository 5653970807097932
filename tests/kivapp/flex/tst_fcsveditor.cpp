// CSV documents: their one table as made and reopened, CSV files read into
// it as one undo step and its visible columns written back.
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

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Answers : public IFileDialogPrompt
{
public:
    QString GetOpenFileName(const QString&, const QString&, const QString&) override
    {
        return open;
    }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override
    {
        return save;
    }
    QString open;
    QString save;
};

} // namespace

class FCsvEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentKeepsOneFreeTable();
    void importIsOneUndoStepAndExportWritesTheVisibleColumns();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
};

void FCsvEditorTest::newDocumentKeepsOneFreeTable()
{
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 1000, 100)), false);
    QVERIFY(documento);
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
    QVERIFY(documento->AddKivDataUnit(seconda.release()));
    std::unique_ptr<KDTabDati> terza(csv->CreateTabDatiImport(QStringLiteral("T")));
    QCOMPARE(terza->GetId(), 20002);

    const QString path = f.doc(QStringLiteral("sheet.ac2"));
    QVERIFY(writeDocumentFile(*documento, path));
    KivCartella* letto = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(letto);
    QVERIFY(qobject_cast<FCsvEditor*>(letto->GetKivAction()));
    QVERIFY(letto->GetTabDati(20000));
    QVERIFY(letto->GetTabDati(20001));
}

void FCsvEditorTest::importIsOneUndoStepAndExportWritesTheVisibleColumns()
{
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 1000, 100)), false);
    QVERIFY(documento);
    documento->GetStoriaUndo().SetNrMaxUndo(10);
    auto* csv = qobject_cast<FCsvEditor*>(documento->GetKivAction());
    QVERIFY(csv);
    KDTabDati* tabella = csv->GetTabella();
    QVERIFY(tabella);

    const QString in = f.doc(QStringLiteral("in.csv"));
    QVERIFY(writeFile(in,
        "Name,City,Note\n"
        "Anna,Bern,plain\n"
        "\"Rossi, Mario\",Z\xc3\xbcrich,\"x, y\"\n"));
    auto owned = std::make_unique<Answers>();
    Answers* answers = owned.get();
    IFileDialogPrompt::Set(std::move(owned));

    // A cancelled choice changes nothing.
    QVERIFY(!csv->Import());
    QCOMPARE(columnNames(tabella).size(), 3);

    answers->open = in;
    QVERIFY(csv->Import());
    QCOMPARE(columnNames(tabella),
        QStringList({ "Index", "SysCod", "Section", "Name", "City", "Note" }));
    QCOMPARE(tabella->GetNrRighe(), 2);
    QCOMPARE(cell(tabella, 1, QStringLiteral("Name")), QStringLiteral("Rossi, Mario"));
    QCOMPARE(cell(tabella, 1, QStringLiteral("City")), QString::fromUtf8("Z\xc3\xbcrich"));
    QCOMPARE(cell(tabella, 1, QStringLiteral("Note")), QStringLiteral("x, y"));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 1);

    // Only the visible columns go out, quotes doubled, in UTF-8.
    ColonnaList campi = tabella->GetVisteList().GetListaCampi();
    for (const char* nascosta : { "Index", "SysCod", "Section", "City" }) {
        int ncd = 0;
        QVERIFY(campi.NomeCampoXMLGetNcd(QLatin1String(nascosta), ncd, true));
        QVERIFY(campi.SetColonnaVisibile(ncd, false));
    }
    tabella->GetVisteList().SetVista(campi);
    QString citato = QStringLiteral("say \"hi\"");
    tabella->CampoDatiSet(1, tabella->GetColonnaNcdByXmlName(QStringLiteral("Note")), citato);
    answers->save = f.doc(QStringLiteral("out.csv"));
    QVERIFY(csv->Export());
    QCOMPARE(readFile(answers->save),
        QByteArray("Name,Note\n"
                   "Anna,plain\n"
                   "\"Rossi, Mario\",\"say \"\"hi\"\"\"\n"));

    // The whole import goes back in one step.
    QVERIFY(documento->GetStoriaUndo().UndoOperazione());
    QCOMPARE(columnNames(tabella), QStringList({ "Index", "SysCod", "Section" }));
    QCOMPARE(tabella->GetNrRighe(), 1);
    IFileDialogPrompt::Set(nullptr);
}

void FCsvEditorTest::badFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
}

void FCsvEditorTest::badFilesChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    ManagerFixture f;
    KivCartella* documento
        = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(400, 1000, 100)), false);
    QVERIFY(documento);
    auto* csv = qobject_cast<FCsvEditor*>(documento->GetKivAction());
    QVERIFY(csv);
    const QString path = f.doc(QStringLiteral("bad.csv"));
    if (exists)
        QVERIFY(writeFile(path, content));
    f.messages.ClearList();
    QVERIFY(!csv->ImportFile(path));
    QCOMPARE(f.messages.GetListaMessaggi().size(), 1);
    QCOMPARE(columnNames(csv->GetTabella()), QStringList({ "Index", "SysCod", "Section" }));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 1);
    // A file that cannot be written is no success either.
    QVERIFY(!csv->ExportFile(f.doc(QStringLiteral("no/such/dir/out.csv"))));
}

KIVARA_REGISTER_TEST(FCsvEditorTest)
#include "tst_fcsveditor.moc"
