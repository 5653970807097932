/*
 * Checks how a document works out its compatibility version, how that version survives writing and
 * reading a file, and which upgrade steps run for documents of older versions. The tests start
 * from newDocument, whose engine answers with a version the test chooses and keeps a record of the
 * calls it receives. The file tests write one document and read it into a second one emptied
 * beforehand. The upgrade tests set the versions through KivCartellaReader, run
 * VerifyLettoTutto_AggiornaValori and then look at columns, list names and the engine's record.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/kivcartellareader.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/cprogrversion.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An engine with a minimum version of its own that records the upgrade
// hooks it receives.
class VersionEngine : public KivAction
{
public:
    using KivAction::KivAction;
    QString VersionCompatibility() override { return versione; }
    // The engine accepts whatever was read, so a refused file in these tests is refused by other
    // checks.
    bool VerifyLettoTuttoDaFile() override { return true; }
    // Passes the call on before noting it, so the engine still behaves as usual while the test
    // sees how often it was called and with which type.
    void SetRoundingType(int tipo) override
    {
        KivAction::SetRoundingType(tipo);
        roundingTypes.append(tipo);
    }
    // Counts the calls only. A count of 0 after a read shows that the upgrade was not reached.
    void VerifyLettoTutto_AggiornaValori() override { ++aggiornamenti; }

    // Set by the tests through Documento::motore. Left empty, the engine asks for no version.
    QString versione;
    QList<int> roundingTypes;
    int aggiornamenti = 0;
};

OpzioniCreaCartella options()
{
    OpzioniCreaCartella opzioni(CartellaAppDes(100, 110, 130));
    opzioni.lingua = QLocale::c();
    return opzioni;
}

// The document together with a plain pointer to its engine, which is not owned here and must not
// be used once cartella is gone.
struct Documento
{
    std::unique_ptr<KivCartella> cartella;
    VersionEngine* motore = nullptr;
};

TipoColonna column(int ncd, const QString& name)
{
    TipoColonna colonna(true);
    colonna.SetNrCampoDati(ncd);
    colonna.SetNomeCampo(name);
    colonna.SetNomeCampoXML(name);
    return colonna;
}

// Adds a table with two views holding the same columns, so a test can tell whether an upgrade
// reaches both or just the first. Column 1011 is named "C1011".
KDTabDati* addTable(KivCartella& cartella, int id, const QList<int>& ncds)
{
    auto* tabella = new KDTabDati(&cartella, id);
    tabella->SetSalvaConRighe(true);
    ColonneVisteContainer viste;
    ColonnaList vista;
    vista.SetNrVista(1);
    vista.SetNomeVista(QStringLiteral("Base"), true);
    for (const int ncd : ncds)
        vista.append(column(ncd, QStringLiteral("C%1").arg(ncd)));
    viste.SetVista(vista);
    // Copied after the columns are appended; the second view differs from the first in number and
    // name alone.
    ColonnaList seconda = vista;
    seconda.SetNrVista(2);
    seconda.SetNomeVista(QStringLiteral("Other"), false);
    viste.AppendVista(seconda);
    tabella->SetVisteList(viste);
    cartella.AddKivDataUnit(tabella);
    return tabella;
}

// With conSysKey false the document has no system key table, as needed for reading keys from a
// file or for writing a file that lacks them.
Documento newDocument(bool conSysKey = true)
{
    DocumentBuilder builder(options());
    builder.engine([](KivCartella* cartella, const OpzioniCreaCartella& o) {
        return new VersionEngine(cartella, o);
    });
    if (conSysKey)
        builder.systemKeys();
    Documento d;
    d.cartella = builder.build();
    // The cast holds because the function given to the builder creates a VersionEngine.
    d.motore = static_cast<VersionEngine*>(d.cartella->GetKivAction());
    addTable(*d.cartella, 103, { 1, 2, 1011 });
    return d;
}

// Lists the field numbers by position, so a comparison checks where a column stands and not only
// that it exists.
QList<int> order(const ColonnaList& lista)
{
    QList<int> ncds;
    for (int i = 0; i < lista.length(); ++i)
        ncds.append(lista.GetColonnaAtPosition(i).GetNrCampoDati());
    return ncds;
}

} // namespace

// The compatibility version a document stores and the steps that check and
// upgrade a document read from a file.
class KivCartellaVersioneTest : public QObject
{
    Q_OBJECT

private slots:
    void compatibility_data();
    void compatibility();
    void savedFileKeepsCompatibility();
    void fileWithoutSystemKeysIsRefused();
    void systemKeysHiddenAfterReading();
    void upgrades_data();
    void upgrades();
    void sectionColumnAfterSysCod();
};

void KivCartellaVersioneTest::compatibility_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // Neither side gives a version, so the lowest possible answer, 5.0.11, is expected. It also
    // wins over an engine asking for 4.2.0.
    QTest::newRow("nothing") << ""
                             << ""
                             << "5.0.11";
    QTest::newRow("engine asks more") << "8.0.0"
                                      << ""
                                      << "8.0.0";
    QTest::newRow("engine asks less") << "4.2.0"
                                      << ""
                                      << "5.0.11";
    QTest::newRow("stored is never lowered") << "6.0.0"
                                             << "8.0.4"
                                             << "8.0.4";
    // 8.0 and 8.0.0 count as the same version, and on a tie the stored text stays as it is.
    QTest::newRow("equal keeps stored text") << "8.0.0"
                                             << "8.0"
                                             << "8.0";
    QTest::newRow("unreadable stored counts as none") << ""
                                                      << "new"
                                                      << "5.0.11";
    // A stored version above the program's own is kept, so saving again does not make the document
    // look older.
    QTest::newRow("newer than this program") << ""
                                             << "99.1.2"
                                             << "99.1.2";
}

void KivCartellaVersioneTest::compatibility()
{
    QFETCH(QString, engine);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    Documento d = newDocument();
    d.motore->versione = engine;
    // The reader is a temporary that is gone after this statement, so the version has to be stored
    // in the document itself.
    KivCartellaReader(*d.cartella).SetVersioneCompatibilita(stored);
    QCOMPARE(d.cartella->VersionCompatibility(), expected);
}

void KivCartellaVersioneTest::savedFileKeepsCompatibility()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("books.ac2"));
    Documento d = newDocument();
    // Set before writing, since the file takes its version from what the engine asks for at that
    // moment.
    d.motore->versione = QStringLiteral("8.0.0");
    QVERIFY(writeDocumentFile(*d.cartella, name));

    Documento letto = newDocument(false);
    // The table and the system keys are both absent from the target, so what it holds afterwards
    // comes from the file.
    letto.cartella->DeleteKivDataUnit(103, false);
    QString errore;
    QVERIFY2(readDocumentFile(*letto.cartella, name, &errore), qPrintable(errore));
    // The engine of letto asks for nothing, which leaves the file as the only source of 8.0.0.
    QCOMPARE(letto.cartella->GetVersioneCompatibilita(), QStringLiteral("8.0.0"));
    // A later save by an engine that asks for less keeps the file's version.
    QCOMPARE(letto.cartella->VersionCompatibility(), QStringLiteral("8.0.0"));
    QCOMPARE(letto.motore->aggiornamenti, 1);
}

void KivCartellaVersioneTest::fileWithoutSystemKeysIsRefused()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("books.ac2"));
    Documento d = newDocument(false);
    QVERIFY(writeDocumentFile(*d.cartella, name));

    Documento letto = newDocument(false);
    letto.cartella->DeleteKivDataUnit(103, false);
    QString errore;
    QVERIFY(!readDocumentFile(*letto.cartella, name, &errore));
    QVERIFY(!errore.isEmpty());
    // The failed read must neither create a system key table nor, as the next check shows, start
    // the upgrade.
    QVERIFY(!letto.cartella->SysKey_GetUnit());
    QCOMPARE(letto.motore->aggiornamenti, 0);
}

void KivCartellaVersioneTest::systemKeysHiddenAfterReading()
{
    Documento d = newDocument();
    // Made visible first, so that the check sees a real change. After reading, the table stays
    // visible only in a test version of the program.
    d.cartella->SysKey_GetUnit()->SetVisibile(true);
    QVERIFY(d.cartella->VerifyLettoTuttoDaFile());
    QCOMPARE(d.cartella->SysKey_GetUnit()->IsVisibile(), CProgrVersion::IsTestVersion());
}

void KivCartellaVersioneTest::upgrades_data()
{
    // The flag columns stands for the section column, the key value's length limit and the
    // rounding type; names stands for the row list names. An empty version counts as an old one.
    QTest::addColumn<QString>("maxVersion");
    QTest::addColumn<QString>("lastVersion");
    QTest::addColumn<bool>("columns");
    QTest::addColumn<bool>("names");
    QTest::newRow("before 7") << "6.5.2"
                              << "6.5.2" << true << true;
    QTest::newRow("no version") << ""
                                << "" << true << true;
    QTest::newRow("max before 8.0.5") << "8.0.4"
                                      << "8.0.4" << false << true;
    // Here only the last saving version is old: 8.0.5 as the maximum no longer asks for names, but
    // 7.9.0 does.
    QTest::newRow("last saved before 8") << "8.0.5"
                                         << "7.9.0" << false << true;
    QTest::newRow("current") << "8.0.7"
                             << "8.0.7" << false << false;
}

void KivCartellaVersioneTest::upgrades()
{
    QFETCH(QString, maxVersion);
    QFETCH(QString, lastVersion);
    QFETCH(bool, columns);
    QFETCH(bool, names);
    Documento d = newDocument();
    KivCartella& cartella = *d.cartella;
    // As a file of those versions would have left them.
    KivCartellaReader lettore(cartella);
    lettore.SetVersioneMassima(maxVersion);
    lettore.SetVersioneUltimoSalvataggio(lastVersion);
    // The 3 is the value expected in roundingTypes when the engine is told the document's rounding
    // type.
    cartella.GetDatiBase().SetArrotondaImporto(CArrotonda(2, 3));
    KDTabDati* sysKey = cartella.SysKey_GetUnit();
    const int valore = BaseColumns::CD_SYSKEY_ID_VALUE1;
    sysKey->GetVisteList().SetColonnaParametro(
        valore, TipoColonna::COL_LUNMAX, QStringLiteral("80"));
    // Makes sure the limit of 80 really took hold; otherwise finding 0 after the upgrade would
    // prove nothing.
    QCOMPARE(sysKey->GetColonna(valore).GetDefCampo().lunMax, 80);
    KDTabDati* tabella = cartella.GetTabDati(103);
    RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    righe->nome.clear();
    righe->nomeXml.clear();
    RigaList* archivio = tabella->GetRigheMap(RigaList::ListaArchivio);
    archivio->nome.clear();

    cartella.VerifyLettoTutto_AggiornaValori();

    QCOMPARE(tabella->ExistColonna(BaseColumns::CD_BASE_SECTION), columns);
    QCOMPARE(sysKey->GetColonna(valore).GetDefCampo().lunMax, columns ? 0 : 80);
    // The view has column data of its own to check, so the limit must be cleared there as well as
    // in the table's column.
    const ColonnaList vista = sysKey->GetVisteList().GetVista(1);
    QCOMPARE(vista.GetColonnaByNcd(valore).GetDefCampo().lunMax, columns ? 0 : 80);
    // Comparing the whole list also catches a second call with the same type.
    QCOMPARE(d.motore->roundingTypes, columns ? QList<int> { 3 } : QList<int> {});
    QCOMPARE(righe->nomeXml, names ? QStringLiteral("Base") : QString());
    // The archive list is left without a name in all cases, even when the base list gets one.
    QVERIFY(archivio->nome.isEmpty());
    QCOMPARE(d.motore->aggiornamenti, 1);
}

// Three tables cover the placing of column 4: after column 2 in table 103, at the end in table 101
// which has no column 2, and unchanged in table 100 which already has a column 4.
void KivCartellaVersioneTest::sectionColumnAfterSysCod()
{
    Documento d = newDocument();
    KivCartella& cartella = *d.cartella;
    KivCartellaReader(cartella).SetVersioneMassima(QStringLiteral("6.0.0"));
    KDTabDati* senzaSysCod = addTable(cartella, 101, { 1, 1011 });
    KDTabDati* conSezione = addTable(cartella, 100, { 1, 2, 4, 1011 });
    // Replaces the name "C4" from addTable, so an existing column that was overwritten by the
    // upgrade would be noticed.
    conSezione->GetVisteList().SetColonnaParametro(
        4, TipoColonna::COL_NOMECAMPO, QStringLiteral("MySection"));

    cartella.VerifyLettoTutto_AggiornaValori();

    const ColonneVisteContainer& viste = cartella.GetTabDati(103)->GetVisteList();
    QCOMPARE(order(viste.GetListaCampi()), (QList<int> { 1, 2, 4, 1011 }));
    // The column must stand at the same place in both views, not just in the table's list of
    // fields.
    for (int i = 0; i < viste.CountViste(); ++i)
        QCOMPARE(order(viste.GetVistaAt(i)), (QList<int> { 1, 2, 4, 1011 }));
    const TipoColonna sezione = viste.GetColonna(4);
    QCOMPARE(sezione.GetNomeCampoXML(), QStringLiteral("Section"));
    QVERIFY(!sezione.IsVisible());
    QVERIFY(sezione.IsDiSistema());
    QCOMPARE(sezione.GetLargUnit(), 120);
    // Without column 2 to follow, the new column goes last, even after 1011.
    QCOMPARE(order(senzaSysCod->GetVisteList().GetListaCampi()), (QList<int> { 1, 1011, 4 }));
    QCOMPARE(conSezione->GetColonna(4).GetNomeCampo(), QStringLiteral("MySection"));
    QCOMPARE(order(conSezione->GetVisteList().GetListaCampi()), (QList<int> { 1, 2, 4, 1011 }));
}

KIVARA_REGISTER_TEST(KivCartellaVersioneTest)

#include "tst_kivcartella_versione.moc"
