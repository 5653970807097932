#include "base/document/classelistapreferiti.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/export/convertto_parametri.h"
#include "base/import/cmdexecute_param.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "system/systemmsg.h"
#include "system/xmldepthcheck.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString section()
{
    return QStringLiteral("PREFERITI");
}

// A stored list whose one favourite holds, after a token a strict XML reader
// stops at, elements nested `depth` deep.
QString crafted(const QString& token, int depth)
{
    return QStringLiteral("<?xml version=\"1.0\" ?><listaPreferiti><preferito><nomePreferito>")
        + QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)
        + QStringLiteral("</nomePreferito><parametri><r>") + token
        + QStringLiteral("<d>").repeated(depth) + QStringLiteral("</d>").repeated(depth)
        + QStringLiteral("</r></parametri></preferito></listaPreferiti>");
}

QString stored(KivCartella& cartella, const QString& id)
{
    QString testo;
    cartella.SysKey_GetValue(testo, section(), id, QString());
    return testo;
}

// The row of the transactions whose description is the text; -1 when none.
int rowWith(KivCartella& cartella, const QString& text)
{
    const RigaList* righe = cartella.GetTabDati(103)->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        if (righe->at(i)->CampoDatiGetString(1012) == text)
            return i;
    }
    return -1;
}

struct List
{
    const char* id;
    QString text;
};

// The crafted lists: one deep enough to overflow the stack (for the batch
// export), one in the band that the parser once read but could not read
// again after writing, each behind another kind of malformed token.
QList<List> craftedLists()
{
    return {
        { "ArchiviaJCsv", crafted(QStringLiteral("\x01"), 30000) },
        { "ArchiviaXml", crafted(QStringLiteral("&nowhere;"), 2000) },
        { "ArchiviaHtml", crafted(QStringLiteral("<p:x a=\"1\" a=\"2\"/>"), 20000) },
    };
}

} // namespace

// A book whose favourites were crafted to overflow the XML parser opens,
// says which lists it refused, and goes through an export with the stored
// options, an edit, a save and a reopening without losing anything else.
class PreferitiCraftedTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void craftedDeepFavouritesAreRefusedAndTheBookSurvives();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MsgMgr> messages;
    std::unique_ptr<ImpostazioniBase> settings;
    ScopedManagers managers;
};

void PreferitiCraftedTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void PreferitiCraftedTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    messages = std::make_unique<MsgMgr>();
    messages->SetTestMode(true);
    managers.set(messages.get());
    settings = std::make_unique<ImpostazioniBase>();
    managers.set(settings.get());
}

void PreferitiCraftedTest::cleanup()
{
    managers.restore();
    settings.reset();
    messages.reset();
    dir.reset();
}


void PreferitiCraftedTest::craftedDeepFavouritesAreRefusedAndTheBookSurvives()
{
    const QString book = dir->filePath(QStringLiteral("books.ac2"));
    {
        const auto documento = DocumentBuilder().programEngine().build();
        QVERIFY(documento);
        QVERIFY(documento->GetTabDati(103));
        TipoRiga riga;
        riga.CampoDatiSet(1012, QStringLiteral("coffee"));
        documento->GetTabDati(103)->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
        for (const List& lista : craftedLists())
            documento->SysKey_SetValue(lista.text, section(), QLatin1String(lista.id), QString());
        ClasseListaPreferiti buona;
        ParametriDlgXML record;
        record.csDescrizioneParametri = QStringLiteral("kept");
        buona.SalvaFavorito(QStringLiteral("Kept"), record);
        QVERIFY(buona.SalvaInSyskey(documento.get(), QStringLiteral("ArchiviaPdf")));
        QVERIFY(writeDocumentFile(*documento, book));
    }

    KivCartMgr mgr;
    KivCartella* cartella = mgr.LeggiDaFile(book, QString(), false);
    QVERIFY(cartella);
    const int riga = rowWith(*cartella, QStringLiteral("coffee"));
    QVERIFY(riga >= 0);

    // The batch export with the stored options: the list is refused with its
    // reason and the export runs with the default options.
    const QString esportato = dir->filePath(QStringLiteral("all.jcsv"));
    CmdExecute_param param;
    param.parameters = { { QStringLiteral("cmd_p2"), QStringLiteral("jcsv") },
        { QStringLiteral("cmd_p1"), esportato },
        { QStringLiteral("export_use_param"), QStringLiteral("1") },
        // The book has no dates for a VAT report by period.
        { QStringLiteral("export_include"), QStringLiteral("l") } };
    param.ExtractParameters_SetVariable();
    QVERIFY(cartella->GetKivAction()->ArchiviaParam(param));
    QVERIFY(QFile::exists(esportato));

    // Every crafted list reads as an empty list, its read error naming the
    // reason.
    const QString motivo
        = SystemMsg(SystemMsg::ERR_XMLTROPPOPROFONDO, -1).addArg(XmlDepthCheck::MaxDepth);
    for (const List& lista : craftedLists()) {
        const ClasseListaPreferiti letta(cartella, QLatin1String(lista.id));
        QCOMPARE(int(letta.NumeroDiPreferiti), 0);
        QVERIFY2(letta.GetErroreLettura().contains(motivo), qPrintable(letta.GetErroreLettura()));
    }

    // Edit: a row and a favourite of a sound list; then save and reopen.
    TipoRiga modificata(*cartella->GetTabDati(103)->GetRigheMap(KDTabDati::ListaBase)->at(riga));
    modificata.CampoDatiSet(1012, QStringLiteral("tea"));
    QVERIFY(
        cartella->TabDatiSalvaRigaConUndoEConNotify(cartella->GetTabDati(103), riga, modificata));
    {
        IPreferiti preferiti(cartella, QStringLiteral("ArchiviaPdf"), QStringLiteral("Pdf"));
        ParametriDlgXML record;
        record.csDescrizioneParametri = QStringLiteral("added");
        QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Added"), record));
        QVERIFY(preferiti.Salva(true));
    }
    QVERIFY(cartella->SalvaInFile(book, true, true));
    mgr.RilasciaKivCartella(cartella, false);

    KivCartMgr altro;
    KivCartella* riaperta = altro.LeggiDaFile(book, QString(), false);
    QVERIFY(riaperta);
    QCOMPARE(rowWith(*riaperta, QStringLiteral("tea")), riga);
    QCOMPARE(rowWith(*riaperta, QStringLiteral("coffee")), -1);
    const ClasseListaPreferiti buona(riaperta, QStringLiteral("ArchiviaPdf"));
    QCOMPARE(buona.GetListaPreferitiContenuti(),
        (QStringList { QStringLiteral("Kept"), QStringLiteral("Added") }));
    QCOMPARE(buona.GetDescrizionePreferito(QStringLiteral("Kept")), QStringLiteral("kept"));
    // Reading a refused list changed nothing: its text is still there, as
    // it was, for whoever repairs it, and it is refused again.
    for (const List& lista : craftedLists()) {
        QCOMPARE(stored(*riaperta, QLatin1String(lista.id)), lista.text);
        QCOMPARE(int(ClasseListaPreferiti(riaperta, QLatin1String(lista.id)).NumeroDiPreferiti), 0);
    }
    altro.RilasciaKivCartella(riaperta, false);
}

KIVARA_REGISTER_TEST(PreferitiCraftedTest)
#include "tst_preferiti_crafted.moc"
