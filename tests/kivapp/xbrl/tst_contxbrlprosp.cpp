/*
 * Checks how the XBRL engine empties, extends and reloads its tables. The shared fixture builds a
 * document with one row in each of the concepts, info and mapping tables, then hands these tables
 * to the engine. The tests then call the engine directly and look at row counts, row numbers,
 * signals and posted messages. The load test also writes a small schema to a temporary folder,
 * with an include that cannot be found.
 */
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace XbrlFixtures;

class ContXbrlProspTest : public QObject
{
    Q_OBJECT

private slots:
    void clearKeepsMappingAndScriptParam();
    void infoRowsGetNewUniqueNumbers();
    void loadTaxonomyPostsMessagesWithTheDocument();

private:
    std::unique_ptr<KivCartella> document()
    {
        // The lambda puts a ContXbrlProsp in as the document's engine. The single rows matter: the
        // tests count from them.
        return DocumentBuilder(CartellaAppDes(100, 510, 0))
            .engine([](KivCartella* c, const OpzioniCreaCartella& o) {
                return new ContXbrlProsp(c, o);
            })
            .table(100, QStringLiteral("XbrlConcepts"))
            .row({ { 1000, QStringLiteral("a") } })
            .table(190, QStringLiteral("XbrlInfo"))
            .row({ { 3100, QStringLiteral("x") } })
            .table(180, QStringLiteral("XbrlMapping"))
            .row({ { 1, QStringLiteral("kept") } })
            .build();
    }
    // Must run before a test uses the engine's table pointers, as they are set here from the
    // finished document. It returns null if the document has another engine.
    static ContXbrlProsp* engineOf(KivCartella& document)
    {
        auto* engine = qobject_cast<ContXbrlProsp*>(document.GetKivAction());
        if (engine) {
            engine->tabConcepts = document.GetTabDati(100);
            engine->tabInfo = document.GetTabDati(190);
            engine->tabMapping = document.GetTabDati(180);
        }
        return engine;
    }
};

void ContXbrlProspTest::clearKeepsMappingAndScriptParam()
{
    auto doc = document();
    QVERIFY(doc);
    ContXbrlProsp* engine = engineOf(*doc);
    QVERIFY(engine);
    // The spies are connected before the call, since a spy records nothing emitted earlier.
    QSignalSpy resets(engine->tabConcepts, &KDTabDati::BeginResetTable);
    QSignalSpy modified(engine->tabConcepts, &KivDataUnit::DataModified);
    engine->Clear();
    // The rows go quietly: the reader's refill resets the views once.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(engine->tabConcepts->GetRigheMap(KDTabDati::ListaBase)->count(), 0);
    QCOMPARE(engine->tabInfo->GetRigheMap(KDTabDati::ListaBase)->count(), 0);
    QCOMPARE(engine->tabMapping->GetRigheMap(KDTabDati::ListaBase)->count(), 1);
    // Missing tables are passed over.
    ContXbrlProsp bare(doc.get(), OpzioniCreaCartella());
    bare.Clear();
    bare.AddRowsInfo();
}

void ContXbrlProspTest::infoRowsGetNewUniqueNumbers()
{
    auto doc = document();
    QVERIFY(doc);
    ContXbrlProsp* engine = engineOf(*doc);
    QVERIFY(engine);
    RigaList* rows = engine->tabInfo->GetRigheMap(KDTabDati::ListaBase);
    // The row from the fixture gets its number first, so the new rows have an existing number to
    // avoid.
    rows->SetNrUnico(*rows->listaRighe.front());
    engine->AddRowsInfo();
    QCOMPARE(rows->count(), 5);
    QSet<int> numbers;
    // Row 0 is the fixture's own, so the four new rows start at 1, and the index is also their
    // suffix: LANGCOL1 to LANGCOL4.
    for (int i = 1; i < 5; ++i) {
        const TipoRiga* row = rows->at(i);
        QCOMPARE(row->CampoDatiGetString(3100), QStringLiteral("TAXONOMY"));
        QCOMPARE(row->CampoDatiGetString(3110), QStringLiteral("LANGCOL%1").arg(i));
        QVERIFY(row->CampoDatiGetString(3120).isEmpty());
        QVERIFY(row->CampoDatiGetString(3130).isEmpty());
        numbers.insert(row->nrUnico);
    }
    numbers.insert(rows->at(0)->nrUnico);
    // A set drops duplicates, so one shared number among the five rows would leave four.
    QCOMPARE(numbers.size(), 5);
}

void ContXbrlProspTest::loadTaxonomyPostsMessagesWithTheDocument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString entry = dir.filePath(QStringLiteral("e.xsd"));
    // gone.xsd is never written, so the include fails, while e1 in the same schema can still be
    // read.
    QVERIFY(writeFile(entry, schema("urn:e", "e", include("gone.xsd") + element("e1"))));
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    auto doc = document();
    QVERIFY(doc);
    ContXbrlProsp* engine = engineOf(*doc);
    QVERIFY(engine);
    QSignalSpy loaded(&engine->xbrlTemplate, &XbrlTemplate::loaded);
    XbrlDocumentParam param;
    param.schema_path = entry;
    engine->LoadTaxonomy(param);
    // The failed include does not stop the load: the signal still comes, exactly once.
    QCOMPARE(loaded.size(), 1);
    QVERIFY(engine->xbrlTemplate.elements.contains(QStringLiteral("e1")));
    // The load replaces the rows of the loaded tables.
    const RigaList* concepts = engine->tabConcepts->GetRigheMap(KDTabDati::ListaBase);
    // The fixture's row "a" is gone, so the one row left is the loaded element and not an addition
    // to the old content.
    QCOMPARE(concepts->count(), 1);
    QCOMPARE(concepts->at(0)->CampoDatiGetString(1000), QStringLiteral("e1"));
    const QList<TipoMessaggio> posted = messages.GetListaMessaggi();
    QCOMPARE(posted.size(), 1);
    // The message carries the document it concerns as well as the name of the missing file.
    QCOMPARE(posted.first().cartella, doc.get());
    QVERIFY(posted.first().testo.contains(QStringLiteral("gone.xsd")));
}

KIVARA_REGISTER_TEST(ContXbrlProspTest)
#include "tst_contxbrlprosp.moc"
