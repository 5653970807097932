/*
 * Writes documents in the native storage format, reads them back and checks what is kept, skipped
 * or refused. Files come about in two ways: documents built in memory go through
 * writeDocumentFile, while TipoFileParsec, used directly or through RecordWriter, writes chosen
 * records at chosen levels. A record's level gives its nesting, and several tests depend on when
 * the reader takes a block as ended. Reading mostly goes through load, which gives null and a
 * reason on failure. The tests share one temporary folder and file path, so a test writes its own
 * file before it reads.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/kivcartellareader.h"
#include "base/files/tipofileparsec.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/storage/storagetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The documents of these tests: the test engine, in the system's locale.
std::unique_ptr<KivCartella> newDocument()
{
    return DocumentBuilder().language(QLocale()).build();
}

// Gives both sample columns the same unusual settings, such as length 77 and width 321.
// roundTripKeepsEverything repeats these numbers as literals, so a change here needs the same
// change there.
TipoColonna column(int ncd, const QString& name, TipoValoreCampo tipo)
{
    TipoColonna colonna(true);
    colonna.SetNrCampoDati(ncd);
    colonna.SetNomeCampo(name);
    colonna.SetNomeCampoXML(name);
    colonna.SetIntestazione1(name + QStringLiteral(" header"));
    colonna.SetIntestazione2(QStringLiteral("second"));
    // A separate copy, so the changes count only once SetDefCampo puts it back.
    TipoDefCampo def = colonna.GetDefCampo();
    def.tipo = tipo;
    def.lunMax = 77;
    def.maiuscolo = true;
    def.SetValMin(QStringLiteral("1"));
    colonna.SetDefCampo(def);
    colonna.SetLargUnit(321);
    colonna.SetWordWrap(true);
    colonna.SetAttribute(3, QStringLiteral("attr"));
    colonna.SetTestoRiservato(2, QStringLiteral("t2"));
    return colonna;
}

// A document with base data, a system-key table and a table with columns,
// views, rows of every member kind and a further row list.
std::unique_ptr<KivCartella> sampleDocument()
{
    auto cartella = newDocument();
    cartella->SetTabellaIniziale(103);
    KivCartellaReader lettore(*cartella);
    lettore.SetNumeroMemorizzato(12);
    cartella->SetAttribute(3, QStringLiteral("document attribute"));
    // Attribute 2000 is held in memory only: the round trip expects it to be missing from the
    // document read, while attribute 3 comes back.
    cartella->SetAttribute(2000, QStringLiteral("kept in memory"));
    lettore.SetVersioneCreazione(QStringLiteral("9.0.1"));
    lettore.SetVersioneCompatibilita(QStringLiteral("9.0.0"));
    TipoRiga memorizzata;
    memorizzata.CampoDatiSet(3, QStringLiteral("kept with the file"));
    cartella->GetRigheCartella(4)->listaRighe.push_back(std::make_unique<TipoRiga>(memorizzata));
    DatiBaseCartella& dati = cartella->GetDatiBase();
    dati.intestazione1 = QStringLiteral("Company \u00e9 Ltd");
    dati.intestazione2 = QStringLiteral("2017");
    dati.SetArrotondaImporto(CArrotonda(3, 1));
    dati.password = QStringLiteral("$argon2id$verifier");
    dati.SetLangCurrent(QLocale(QStringLiteral("de_CH")));
    dati.SetLangFormat(QLocale(QStringLiteral("it_CH")));

    auto* tabella = new KDTabDati(cartella.get(), 103);
    tabella->SetName(QStringLiteral("Transactions"));
    tabella->SetNameXML(QStringLiteral("Transactions"));
    tabella->SetHeader(QStringLiteral("Journal"));
    tabella->SetHeader2(QStringLiteral("All entries"));
    tabella->SetAttribute(7, QStringLiteral("unit attribute"));
    // Needed for the table to be written together with its rows; table 120 below has no save flag
    // and is left out.
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->SetOrdineVisualizzazione(4);
    tabella->SetIdTabellaOrigine(100);
    ColonneVisteContainer viste;
    ColonnaList vista;
    vista.SetNomeVista(QStringLiteral("Base"), true);
    vista.SetNomeVistaXML(QStringLiteral("Base"));
    vista.SetNrVista(1);
    vista.SetStampaOrizzontale(true);
    vista.SetTestoRiservato(1, QStringLiteral("vt"));
    vista.append(column(1010, QStringLiteral("Date"), TVC_DATA));
    vista.append(column(1011, QStringLiteral("Description"), TVC_TESTO));
    viste.SetVista(vista);
    // Starts as a copy of the first view, so both have the same two columns and print settings and
    // differ in number and name.
    ColonnaList seconda = vista;
    seconda.SetNrVista(2);
    seconda.SetNomeVista(QStringLiteral("Complete"), false);
    viste.AppendVista(seconda);
    viste.SetDefaultNrVista(2);
    viste.Attributi().CampoDatiSet(7, QStringLiteral("va"));
    tabella->SetVisteList(viste);
    tabella->NrCampoChiaveSet(1011);

    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < 40; ++i) {
        TipoRiga riga;
        // Runs from 20171000 in row 0 to 20171039 in row 39, so a row out of place shows up in the
        // comparison.
        riga.CampoDatiSet(1010, QStringLiteral("2017%1").arg(1000 + i));
        riga.CampoDatiSet(1011, QStringLiteral("Row %1 \u20ac").arg(i));
        // Rows 0, 3, 6 and so on up to 39 carry a formula, a note and a format, so the file mixes
        // rows with and without these optional parts.
        if (i % 3 == 0) {
            riga.FormulaSet(1011, QStringLiteral("=1+%1").arg(i));
            riga.ContNotesSet(1011, QStringLiteral("note"));
            riga.FormatoSet(1010, QStringLiteral("bold"));
        }
        riga.nrUnico = 7 + i;
        // From here to protezione the special members sit on different rows, except for row 8,
        // which has two of them, and keep a neutral value elsewhere. A value stored under the
        // wrong member or row is then noticed.
        riga.tipoErrore = i == 5 ? TipoRiga::TipoErroreRiga(2) : TipoRiga::TipoErroreRiga(0);
        riga.nuovaPagina = i == 6;
        riga.stileNr = i == 7 ? 0x480 : 0;
        riga.valore2 = i == 8 ? 9 : 0;
        riga.altezzaDaContenuto = i == 8;
        riga.valore8 = i == 9 ? -3 : 0;
        riga.protezione = i == 11 ? TipoRiga::Bloccata : TipoRiga::NonProtetta;
        // A text longer than the reader's shared buffer, between shorter rows.
        if (i == 10)
            riga.ContNotesSet(1012, QString(40000, QChar(0x3b1)));
        righe->listaRighe.push_back(std::make_unique<TipoRiga>(riga));
    }
    // The highest nrUnico given above: 7 + 39 for the last of the 40 rows.
    righe->nrUnicoUltimo = 46;
    righe->testoLista4 = QStringLiteral("four");
    RigaList* archivio = tabella->GetRigheMap(KDTabDati::ListaArchivio);
    TipoRiga archiviata;
    archiviata.CampoDatiSet(1011, QStringLiteral("archived"));
    archivio->listaRighe.push_back(std::make_unique<TipoRiga>(archiviata));
    cartella->AddKivDataUnit(tabella);

    // Table 50 is the one SysKey_GetUnit returns, as skipsUnknownRecordsAndBlocks checks.
    auto* sysKey = new KDTabDati(cartella.get(), 50);
    sysKey->SetSalvaConRighe(true);
    TipoRiga chiave;
    chiave.CampoDatiSet(32010, QStringLiteral("Key"));
    chiave.CampoDatiSet(32020, QStringLiteral("Value"));
    sysKey->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe.push_back(std::make_unique<TipoRiga>(chiave));
    cartella->AddKivDataUnit(sysKey);

    // Has neither save flag, so this document holds three tables and its file only two.
    auto* nonSalvata = new KDTabDati(cartella.get(), 120);
    cartella->AddKivDataUnit(nonSalvata);
    return cartella;
}

// Print settings with every field away from its initial value.
DefStruTabStampa changedPrintSettings()
{
    DefStruTabStampa s;
    s.pagLarg = 2100;
    // Beyond 32 bits, while 3000000000 below fits 32 bits only without a sign (the signed limit is
    // 2147483647). A narrower or signed type on the way to the file would change them.
    s.pagAlt = 5000000000LL;
    s.extraValue1 = 3000000000U;
    s.stOrizzontale = true;
    s.percZoom = -80;
    s.extraValue2 = 17;
    s.margineSin = 111;
    s.margineDes = 122;
    s.margineAlto = 133;
    s.margineBasso = -144;
    s.shrinkToPrintableArea = false;
    // Flipped through member pointers rather than set, so each flag is sure to differ from its
    // initial value, whichever that is.
    for (bool DefStruTabStampa::*flag : { &DefStruTabStampa::stIntApp, &DefStruTabStampa::stIntTab,
             &DefStruTabStampa::stIntTestoTab, &DefStruTabStampa::stIntCol,
             &DefStruTabStampa::stIntNumPagina, &DefStruTabStampa::stIntOra,
             &DefStruTabStampa::stIntData, &DefStruTabStampa::stNumRiga,
             &DefStruTabStampa::stGriglia, &DefStruTabStampa::largeFont,
             &DefStruTabStampa::pageBreak, &DefStruTabStampa::stAsScreen })
        s.*flag = !(s.*flag);
    s.csIntestTab1 = QStringLiteral("Left header");
    s.csIntestTab2 = QStringLiteral("Right header");
    s.csIntestCartella1 = QStringLiteral("Document text 1");
    s.csIntestCartella2 = QStringLiteral("Document text 2");
    s.csTestoProgr1 = QStringLiteral("Title");
    s.csTestoProgr2 = QStringLiteral("Subtitle");
    s.extraText = QStringLiteral("further");
    return s;
}

// Every field as text, so that a failed comparison names the field.
QString describe(const DefStruTabStampa& s)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(s.ToXml(), true));
    return doc.toString(-1)
        + QStringLiteral(" extra %1 %2 %3 shrink %4")
              .arg(s.extraValue1)
              .arg(s.extraValue2)
              .arg(s.extraText)
              .arg(s.shrinkToPrintableArea);
}

void setPrintSettings(KDTabDati& tabella, int vista, const DefStruTabStampa& stampa)
{
    // viste and lista are copies, so the change has to travel back in two steps, view into
    // container and container into table; without the last one the table keeps its old settings.
    ColonneVisteContainer viste = tabella.GetVisteList();
    ColonnaList lista = viste.GetVista(vista);
    lista.SetDefStruTabStampa(stampa);
    viste.SetVista(lista);
    tabella.SetVisteList(viste);
}

DefStruTabStampa printSettings(KivCartella& cartella, int vista)
{
    // Looks the view up by its number, 1 or 2 in the sample document; GetVistaAt in the round trip
    // counts positions from 0 instead.
    return cartella.GetTabDati(103)->GetVisteList().GetVista(vista).GetDefStruTabStampa();
}

std::unique_ptr<KivCartella> load(const QString& name, QString* errore = nullptr)
{
    auto cartella = newDocument();
    // A document whose reading failed is dropped here: the caller sees null and finds the reason
    // in errore if it passed one.
    return readDocumentFile(*cartella, name, errore) ? std::move(cartella) : nullptr;
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// A failed check leaves this helper only: the test counts as failed, but the caller goes on with
// its next statement. writeFile behaves likewise.
void compareRows(const RigaList& a, const RigaList& b)
{
    // Compared first, since a mismatch returns here and the loop can then index both lists with
    // the same i.
    QCOMPARE(a.count(), b.count());
    QCOMPARE(a.tipoLista, b.tipoLista);
    QCOMPARE(a.nrUnicoUltimo, b.nrUnicoUltimo);
    QCOMPARE(a.testoLista4, b.testoLista4);
    for (int i = 0; i < a.count(); ++i) {
        const TipoRiga& x = *a.at(i);
        const TipoRiga& y = *b.at(i);
        QVERIFY(x.contDati.ContentIsSame(y.contDati));
        QVERIFY(x.formule().ContentIsSame(y.formule()));
        QVERIFY(x.notes().ContentIsSame(y.notes()));
        QVERIFY(x.formati().ContentIsSame(y.formati()));
        QCOMPARE(x.nrUnico, y.nrUnico);
        QCOMPARE(x.tipoErrore, y.tipoErrore);
        QCOMPARE(x.nuovaPagina, y.nuovaPagina);
        QCOMPARE(x.stileNr, y.stileNr);
        QCOMPARE(x.valore2, y.valore2);
        QCOMPARE(x.altezzaDaContenuto, y.altezzaDaContenuto);
        QCOMPARE(x.valore8, y.valore8);
        QCOMPARE(x.protezione, y.protezione);
    }
}

} // namespace

// Lets QTest store the struct in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(DefStruTabStampa)

// Documents written in the native format and read back: every member kind
// survives, and damaged or foreign files are refused with a reason.
class StorageTypeTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before every test function; a folder that could not be created fails the
    // test before it writes.
    void init() { QVERIFY(dir.isValid()); }

    void roundTripKeepsEverything();
    void printSettingsSurviveSaveUndoAndCopy_data();
    void printSettingsSurviveSaveUndoAndCopy();
    void tableWithoutStoredFlagsIsLeftOut();
    void progressMovesWhileRowsAreWritten();
    void storedAttributesReplaceTheDocumentsOwn();
    void refusesTruncatedAndFlippedFiles();
    void refusesWrongStorageVersions_data();
    void refusesWrongStorageVersions();
    void newerVersionNamedAfterTheFirstRecord();
    void refusesFileWithoutDocument();
    void skipsUnknownRecordsAndBlocks();
    void documentEndsAtRecordBelowItsLevel();
    void emptyBlockTakesTheRecordsAfterIt_data();
    void emptyBlockTakesTheRecordsAfterIt();
    void tableThatLostBothFlagsKeepsWhatItHolds();
    void tableWithoutHeaderIsTitledByItsNameAfterReopening();
    void failedSaveKeepsOldFile();

private:
    QString path() const { return dir.filePath(QStringLiteral("books.ac2")); }
    QTemporaryDir dir;
};

void StorageTypeTest::roundTripKeepsEverything()
{
    auto originale = sampleDocument();
    QVERIFY(writeDocumentFile(*originale, path()));
    QString errore;
    auto letto = load(path(), &errore);
    QVERIFY2(letto, qPrintable(errore));

    QCOMPARE(letto->GetTabellaIniziale(), 103);
    QCOMPARE(letto->GetNumeroMemorizzato(), 12);
    QCOMPARE(letto->GetAttribute(3), QStringLiteral("document attribute"));
    // 2000 is absent after reading yet still set in the document that was saved, so saving leaves
    // the source's own value alone.
    QVERIFY(letto->GetAttribute(2000).isEmpty());
    QCOMPARE(originale->GetAttribute(2000), QStringLiteral("kept in memory"));
    QCOMPARE(letto->GetVersioneCreazione(), QStringLiteral("9.0.1"));
    QCOMPARE(letto->GetVersioneCompatibilita(), QStringLiteral("9.0.0"));
    // sampleDocument sets no such version; it is filled in on the way through the file.
    QVERIFY(!letto->GetVersioneUltimoSalvataggio().isEmpty());
    compareRows(*letto->GetRigheCartella(4), *originale->GetRigheCartella(4));
    const DatiBaseCartella& dati = letto->GetDatiBase();
    QCOMPARE(dati.intestazione1, QStringLiteral("Company \u00e9 Ltd"));
    QCOMPARE(dati.intestazione2, QStringLiteral("2017"));
    QCOMPARE(dati.GetArrotondaImporto().decimals(), 3);
    QCOMPARE(dati.GetArrotondaImporto().roundType(), 1);
    QCOMPARE(dati.password, QStringLiteral("$argon2id$verifier"));
    QCOMPARE(dati.LangCurrent().name(), QStringLiteral("de_CH"));
    QCOMPARE(dati.LangFormat().name(), QStringLiteral("it_CH"));

    // Tables 103 and 50; table 120 was not written.
    QCOMPARE(letto->GetKivDataUnitCount(), 2);
    KDTabDati* tabella = letto->GetTabDati(103);
    KDTabDati* sorgente = originale->GetTabDati(103);
    QVERIFY(tabella);
    QCOMPARE(tabella->GetName(), QStringLiteral("Transactions"));
    QCOMPARE(tabella->GetHeader(), QStringLiteral("Journal"));
    QCOMPARE(tabella->GetHeader2(), QStringLiteral("All entries"));
    QCOMPARE(tabella->GetAttribute(7), QStringLiteral("unit attribute"));
    QVERIFY(tabella->IsSalvaConRighe());
    QVERIFY(tabella->IsVisibile());
    QCOMPARE(tabella->GetOrdineVisualizzazione(), 4);
    QCOMPARE(tabella->GetIdTabellaOrigine(), 100);
    QCOMPARE(tabella->NrCampoChiaveGet(), 1011);
    compareRows(
        *tabella->GetRigheMap(KDTabDati::ListaBase), *sorgente->GetRigheMap(KDTabDati::ListaBase));
    QCOMPARE(tabella->GetRigheMapId(), sorgente->GetRigheMapId());
    compareRows(*tabella->GetRigheMap(KDTabDati::ListaArchivio),
        *sorgente->GetRigheMap(KDTabDati::ListaArchivio));
    // The key look-up works on the rows read.
    int riga = -1;
    // Searches in column 1011, the key column. Row i holds the text "Row i" and a euro sign, so
    // the text with 12 is found at index 12.
    QVERIFY(tabella->GetNrRiga(1011, QStringLiteral("Row 12 \u20ac"), riga));
    QCOMPARE(riga, 12);

    const ColonneVisteContainer& viste = tabella->GetVisteList();
    const ColonneVisteContainer& vistePrima = sorgente->GetVisteList();
    QCOMPARE(viste.CountViste(), 2);
    QCOMPARE(viste.GetDefaultNrVista(), 2);
    QCOMPARE(viste.GetAttributi().CampoDatiGetString(7), QStringLiteral("va"));
    for (int v = 0; v < 2; ++v) {
        const ColonnaList a = viste.GetVistaAt(v);
        const ColonnaList b = vistePrima.GetVistaAt(v);
        QCOMPARE(a.GetNomeVista(), b.GetNomeVista());
        QCOMPARE(a.GetNrVista(), b.GetNrVista());
        QCOMPARE(a.GetTestoRiservato(1), b.GetTestoRiservato(1));
        QCOMPARE(a.GetDefStruTabStampa().stOrizzontale, true);
        QCOMPARE(a.GetDefStruTabStampa().csIntestTab1, b.GetDefStruTabStampa().csIntestTab1);
        QCOMPARE(a.length(), 2);
        for (int c = 0; c < 2; ++c) {
            const TipoColonna x = a.GetColonnaAtPosition(c);
            const TipoColonna y = b.GetColonnaAtPosition(c);
            QCOMPARE(x.GetNrCampoDati(), y.GetNrCampoDati());
            QCOMPARE(x.GetNomeCampo(), y.GetNomeCampo());
            QCOMPARE(x.GetNomeCampoXML(), y.GetNomeCampoXML());
            QCOMPARE(x.GetIntestazione1(), y.GetIntestazione1());
            QCOMPARE(x.GetIntestazione2(), y.GetIntestazione2());
            QCOMPARE(x.GetLargUnit(), 321);
            QCOMPARE(x.IsWordWrap(), true);
            QCOMPARE(x.GetAllineamento(), y.GetAllineamento());
            QCOMPARE(x.GetAttribute(3), QStringLiteral("attr"));
            QCOMPARE(x.GetTestoRiservato(2), QStringLiteral("t2"));
            QCOMPARE(x.GetDefCampo().tipo, y.GetDefCampo().tipo);
            QCOMPARE(x.GetDefCampo().lunMax, 77);
            QCOMPARE(x.GetDefCampo().maiuscolo, true);
            QCOMPARE(x.GetDefCampo().valMin, QStringLiteral("1"));
        }
    }
    KDTabDati* sysKey = letto->GetTabDati(50);
    QVERIFY(sysKey);
    QString valore;
    sysKey->CampoDatiGet(0, 32020, valore);
    QCOMPARE(valore, QStringLiteral("Value"));

    // Writing what was read gives the same bytes.
    const QString copia = dir.filePath(QStringLiteral("copy.ac2"));
    // Also covers stored members that have no check of their own above: one lost or altered by
    // reading would make the second file differ.
    QVERIFY(writeDocumentFile(*letto, copia));
    QCOMPARE(readFile(copia), readFile(path()));
}

void StorageTypeTest::printSettingsSurviveSaveUndoAndCopy_data()
{
    QTest::addColumn<DefStruTabStampa>("stampa");
    QTest::newRow("every field changed") << changedPrintSettings();
    QTest::newRow("initial values") << DefStruTabStampa();
}

// Takes the settings of view 2 through undo, an in-memory copy and the file in turn. The first two
// must keep every field, so they are compared with stampa; only the file comparison uses attesa.
void StorageTypeTest::printSettingsSurviveSaveUndoAndCopy()
{
    QFETCH(DefStruTabStampa, stampa);
    // The printable-area flag is not stored: every view read starts with it on.
    DefStruTabStampa attesa = stampa;
    attesa.shrinkToPrintableArea = true;
    auto cartella = sampleDocument();
    cartella->SysKey_CreateUnit();
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    setPrintSettings(*cartella->GetTabDati(103), 2, stampa);
    // Guards view 1: changes made to view 2 must not reach it, which the last line checks after
    // the file was read.
    const DefStruTabStampa prima = printSettings(*cartella, 1);

    // A step that records the table's views, as a change of views does.
    KDTabDati* tabella = cartella->GetTabDati(103);
    auto passo = std::make_unique<ContenitoreUndo>(
        cartella.get(), AppText(AppText::UNDO_MODIFICA, -1));
    // Saved before the change to come: the undo step holds its own copy of the views, and
    // UndoOperazione puts that back.
    passo->AddUndo(TipoOpUndo::Other, tabella)->visteListSalvata
        = std::make_unique<ColonneVisteContainer>(tabella->GetVisteList());
    QVERIFY(cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(passo.release()));
    // Puts view 2 back to initial values so that undo has something to reverse; in the second data
    // row it has those values already.
    setPrintSettings(*tabella, 2, DefStruTabStampa());
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(describe(printSettings(*cartella, 2)), describe(stampa));

    auto copia = newDocument();
    copia->AddKivDataUnit(new KDTabDati(copia.get(), 103));
    QVERIFY(copia->CopyAllFrom(cartella.get()));
    QCOMPARE(describe(printSettings(*copia, 2)), describe(stampa));

    QVERIFY(writeDocumentFile(*cartella, path()));
    QString errore;
    auto letto = load(path(), &errore);
    QVERIFY2(letto, qPrintable(errore));
    QCOMPARE(describe(printSettings(*letto, 2)), describe(attesa));
    QVERIFY(printSettings(*letto, 2) == attesa);
    QCOMPARE(describe(printSettings(*letto, 1)), describe(prima));
}

// Table 110 has no save flag and is not written. Table 111 is flagged to be saved without rows, so
// it returns empty although it held one row. With the system-key table that makes two units.
void StorageTypeTest::tableWithoutStoredFlagsIsLeftOut()
{
    auto cartella = newDocument();
    cartella->SysKey_CreateUnit();
    auto* tabella = new KDTabDati(cartella.get(), 110);
    cartella->AddKivDataUnit(tabella);
    auto* senzaRighe = new KDTabDati(cartella.get(), 111);
    senzaRighe->SetSalvaSenzaRighe(true);
    senzaRighe->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe.push_back(std::make_unique<TipoRiga>());
    cartella->AddKivDataUnit(senzaRighe);
    QVERIFY(writeDocumentFile(*cartella, path()));
    auto letto = load(path());
    QVERIFY(letto);
    QCOMPARE(letto->GetKivDataUnitCount(), 2);
    QVERIFY(letto->GetTabDati(111));
    QCOMPARE(letto->GetTabDati(111)->GetNrRighe(), 0);
}

void StorageTypeTest::progressMovesWhileRowsAreWritten()
{
    // Every call sees time go on, so that every step is reported.
    class TickingWaitTool : public WaitTool
    {
    protected:
        // Each call moves the clock on by a second, 1000, 2000 and so on; now is mutable because
        // the method is const.
        qint64 clockMs() const override { return now += 1000; }

    private:
        mutable qint64 now = 0;
    };
    TickingWaitTool attesa;
    WaitTool* prima = ToolMgr::waitTool;
    ToolMgr::waitTool = &attesa;
    auto cartella = newDocument();
    cartella->SysKey_CreateUnit();
    auto* tabella = new KDTabDati(cartella.get(), 110);
    tabella->SetSalvaConRighe(true);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < 600; ++i)
        righe->listaRighe.push_back(std::make_unique<TipoRiga>());
    cartella->AddKivDataUnit(tabella);
    // A set, so repeated reports of the same progress count once.
    QSet<int> valori;
    connect(&attesa, &WaitTool::stateChanged, this,
        [&](const QString&, int progresso) { valori.insert(progresso); });
    const bool scritto = writeDocumentFile(*cartella, path());
    // Restored before the first check: QVERIFY returns on failure, and the global pointer would
    // then outlive the local tool.
    ToolMgr::waitTool = prima;
    QVERIFY(scritto);
    // The table's rows alone span a good part of the thousandths.
    QVERIFY2(valori.size() > 100, qPrintable(QString::number(valori.size())));
}

// Reading replaces the attributes instead of merging them: 3 comes from the file, and 9, set
// before reading, is gone.
void StorageTypeTest::storedAttributesReplaceTheDocumentsOwn()
{
    auto originale = newDocument();
    originale->SysKey_CreateUnit();
    originale->SetAttribute(3, QStringLiteral("stored"));
    QVERIFY(writeDocumentFile(*originale, path()));
    auto cartella = newDocument();
    cartella->SetAttribute(9, QStringLiteral("before reading"));
    QVERIFY(readDocumentFile(*cartella, path()));
    QCOMPARE(cartella->GetAttribute(3), QStringLiteral("stored"));
    QVERIFY(cartella->GetAttribute(9).isEmpty());
    QVERIFY(cartella->GetAttribute(1000).isEmpty());
}

void StorageTypeTest::refusesTruncatedAndFlippedFiles()
{
    auto cartella = newDocument();
    cartella->SysKey_CreateUnit();
    auto* tabella = new KDTabDati(cartella.get(), 103);
    tabella->SetSalvaConRighe(true);
    TipoRiga riga;
    riga.CampoDatiSet(5, QStringLiteral("ab"));
    tabella->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe.push_back(std::make_unique<TipoRiga>(riga));
    cartella->AddKivDataUnit(tabella);
    QVERIFY(writeDocumentFile(*cartella, path()));
    const QByteArray good = readFile(path());
    // Shows that the undamaged file loads, so the refusals below are due to the damage.
    QVERIFY(load(path()));
    const QString damaged = dir.filePath(QStringLiteral("damaged.ac2"));
    // Tries each shorter length from the empty file to one byte short; all must be refused with a
    // reason. The small document keeps this affordable, as each step writes and reads a file.
    for (int size = 0; size < good.size(); ++size) {
        writeFile(damaged, good.left(size));
        QString errore;
        QVERIFY2(!load(damaged, &errore), qPrintable(QString::number(size)));
        QVERIFY(!errore.isEmpty());
    }
    // Flipped bytes: never a crash; a damaged header or record structure is
    // refused with a reason.
    for (int offset = 0; offset < good.size(); ++offset) {
        // Starts again from the good bytes, so one byte at a time is wrong.
        QByteArray bytes = good;
        // Inverts all eight bits, 0x0F becoming 0xF0, so the byte is sure to change.
        bytes[offset] = char(~uchar(bytes.at(offset)));
        writeFile(damaged, bytes);
        QString errore;
        // A flip may go unnoticed, but only from offset 80 on; before that the file must be
        // refused.
        if (!load(damaged, &errore))
            QVERIFY2(!errore.isEmpty(), qPrintable(QString::number(offset)));
        else
            QVERIFY(offset >= 80);
    }
}

void StorageTypeTest::refusesWrongStorageVersions_data()
{
    QTest::addColumn<int>("versione");
    QTest::addColumn<int>("sottoVersione");
    QTest::addColumn<bool>("letto");
    QTest::newRow("500.3 read") << 500 << 3 << true;
    QTest::newRow("600.0 newer") << 600 << 0 << false;
    QTest::newRow("300.1") << 300 << 1 << false;
    QTest::newRow("401 unknown") << 401 << 0 << false;
}

// The records are written in the same way for all rows, so only the two numbers in the header
// decide between reading and refusal.
void StorageTypeTest::refusesWrongStorageVersions()
{
    QFETCH(int, versione);
    QFETCH(int, sottoVersione);
    QFETCH(bool, letto);
    auto cartella = newDocument();
    cartella->SysKey_CreateUnit();
    {
        TipoFileParsec file(path());
        QVERIFY(file.Open(TipoFile::OpenWrite));
        StruFileHeader header;
        header.versioneStorage = quint32(versione);
        header.sottoVersione = quint32(sottoVersione);
        QVERIFY(StorageType::WriteStuctFileHeader(file, header));
        StorageType storage(file, cartella.get());
        QVERIFY(storage.DatiWriteVersion500());
        QVERIFY(file.Close());
    }
    QString errore;
    QCOMPARE(bool(load(path(), &errore)), letto);
    if (!letto)
        QVERIFY(!errore.isEmpty());
}

// A newer storage version is named once its first record has been read;
// a file without one fails without the message.
void StorageTypeTest::newerVersionNamedAfterTheFirstRecord()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    // Declared after messages, so it is destroyed first and the MsgMgr outlives its use as the
    // installed manager.
    ScopedManagers managers;
    managers.set(&messages);
    for (const bool records : { false, true }) {
        // The two passes share one list, and the count below is meant for the current pass.
        messages.ClearList();
        auto cartella = newDocument();
        cartella->SysKey_CreateUnit();
        {
            TipoFileParsec file(path());
            QVERIFY(file.Open(TipoFile::OpenWrite));
            StruFileHeader header;
            // sottoVersione keeps its initial 0, hence the 600.0 looked for in the message.
            header.versioneStorage = 600;
            QVERIFY(StorageType::WriteStuctFileHeader(file, header));
            if (records) {
                StorageType storage(file, cartella.get());
                QVERIFY(storage.DatiWriteVersion500());
            }
            QVERIFY(file.Close());
        }
        QVERIFY(!load(path()));
        QCOMPARE(messages.GetListaMessaggi().size(), records ? 1 : 0);
        if (records)
            QVERIFY(messages.GetListaMessaggi().first().testo.contains(QLatin1String("600.0")));
    }
}

void StorageTypeTest::refusesFileWithoutDocument()
{
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenWrite));
    StruFileHeader header;
    QVERIFY(StorageType::WriteStuctFileHeader(file, header));
    // The file starts with 1103, whereas the hand-made files that load begin with 1102 at level 0.
    // It has an end record, so what is refused is the lack of a document.
    QVERIFY(file.WriteStruControl(1103));
    QVERIFY(file.WriteStru(9999));
    QVERIFY(file.Close());
    QString errore;
    QVERIFY(!load(path(), &errore));
    QVERIFY(!errore.isEmpty());
}

void StorageTypeTest::skipsUnknownRecordsAndBlocks()
{
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenWrite));
    StruFileHeader header;
    QVERIFY(StorageType::WriteStuctFileHeader(file, header));
    // livelloScrittura stays as set until the next change, so both helpers set the level ahead of
    // each write.
    auto record = [&](int level, int id, int ncd, const QString& text) {
        ContCampo cc;
        cc.CampoDatiSet(ncd, text);
        file.livelloScrittura = level;
        return file.WriteStru(cc, id);
    };
    auto control = [&](int level, int id) {
        file.livelloScrittura = level;
        return file.WriteStruControl(id);
    };
    // 1102 at level 0 opens the document, and its contents follow at level 1. Each 1111 there
    // starts a table, whose 1110 part at level 2 holds the table number in field 1 of the record
    // below it.
    QVERIFY(control(0, 1102));
    QVERIFY(record(1, 1, 3, QStringLiteral("unknown field")));
    QVERIFY(record(1, 7, 1, QStringLiteral("unknown record")));
    QVERIFY(control(1, 1111));
    QVERIFY(control(2, 1200));
    QVERIFY(record(3, 1, 1, QStringLiteral("inside an unknown block")));
    QVERIFY(control(2, 1110));
    QVERIFY(record(3, 1, 1, QStringLiteral("105")));
    QVERIFY(record(3, 7, 1, QStringLiteral("unknown unit record")));
    // Back at level 2, this belongs to the table and not to its 1110 part: it gives the key column
    // 1010 checked below.
    QVERIFY(record(2, 1, 1, QStringLiteral("1010")));
    QVERIFY(control(1, 1111));
    QVERIFY(control(2, 1110));
    QVERIFY(record(3, 1, 1, QStringLiteral("50")));
    // A table with no 1110 part: the reader skips the unknown record and still makes a table,
    // numbered 0.
    QVERIFY(control(1, 1111));
    QVERIFY(record(2, 7, 1, QStringLiteral("only an unknown record")));
    file.livelloScrittura = 1;
    QVERIFY(file.WriteStru(9999));
    // Follows the end record at the document's inner level and must not disturb the result.
    QVERIFY(record(1, 1, 1, QStringLiteral("behind the end")));
    QVERIFY(file.Close());

    QString errore;
    auto letto = load(path(), &errore);
    QVERIFY2(letto, qPrintable(errore));
    // Tables 105, 50 and 0; the unknown block 1200 adds none.
    QCOMPARE(letto->GetKivDataUnitCount(), 3);
    const KDTabDati* vuota = letto->GetTabDati(0);
    QVERIFY(vuota);
    QCOMPARE(vuota->GetNrRighe(), 0);
    QVERIFY(letto->GetTabDati(105));
    QCOMPARE(letto->GetTabDati(105)->NrCampoChiaveGet(), 1010);
    QCOMPARE(letto->SysKey_GetUnit(), letto->GetTabDati(50));
    QVERIFY(letto->SysKey_GetUnit());
}

// Writes records by hand: level, id and one field each.
class RecordWriter
{
public:
    explicit RecordWriter(const QString& name)
        : file(name)
    {
        StruFileHeader header;
        // ok turns true only if the file opens and the header is written. After a failure the
        // later calls write nothing and close returns false, so tests check the result of close
        // alone.
        ok = file.Open(TipoFile::OpenWrite) && StorageType::WriteStuctFileHeader(file, header);
    }
    void record(int level, int id, int ncd, const QString& text)
    {
        ContCampo cc;
        cc.CampoDatiSet(ncd, text);
        file.livelloScrittura = level;
        ok = ok && file.WriteStru(cc, id);
    }
    void control(int level, int id)
    {
        file.livelloScrittura = level;
        ok = ok && file.WriteStruControl(id);
    }
    void bare(int level, int id)
    {
        file.livelloScrittura = level;
        ok = ok && file.WriteStru(id);
    }
    bool close() { return ok && file.Close(); }

private:
    TipoFileParsec file;
    bool ok = false;
};

void StorageTypeTest::documentEndsAtRecordBelowItsLevel()
{
    RecordWriter w(path());
    w.control(0, 1102);
    w.control(1, 1111);
    w.control(2, 1110);
    w.record(3, 1, 1, QStringLiteral("50"));
    // No end record: a record below the document's inner level closes it,
    // and what follows is not read.
    w.record(0, 7, 1, QStringLiteral("after the document"));
    // A complete second table that would be read if the document went on; its absence at the end
    // proves that reading stopped.
    w.control(1, 1111);
    w.control(2, 1110);
    w.record(3, 1, 1, QStringLiteral("105"));
    QVERIFY(w.close());
    QString errore;
    auto letto = load(path(), &errore);
    QVERIFY2(letto, qPrintable(errore));
    QCOMPARE(letto->GetKivDataUnitCount(), 1);
    QVERIFY(letto->SysKey_GetUnit());
    QVERIFY(!letto->GetTabDati(105));
}

void StorageTypeTest::emptyBlockTakesTheRecordsAfterIt_data()
{
    // engine picks the empty block, 1115 or 1111; levelZeroAfter adds a record at level 0, which
    // closes the document once the end record has been swallowed.
    QTest::addColumn<bool>("engine");
    QTest::addColumn<bool>("levelZeroAfter");
    QTest::newRow("engine, file ends") << true << false;
    QTest::newRow("table, file ends") << false << false;
    QTest::newRow("engine, level 0 after") << true << true;
    QTest::newRow("table, level 0 after") << false << true;
}

void StorageTypeTest::emptyBlockTakesTheRecordsAfterIt()
{
    QFETCH(bool, engine);
    QFETCH(bool, levelZeroAfter);
    RecordWriter w(path());
    w.control(0, 1102);
    w.control(1, 1111);
    w.control(2, 1110);
    w.record(3, 1, 1, QStringLiteral("50"));
    // An empty block: the next record, at the block's own level, becomes
    // its inner level, so the rest of the document is walked as its records.
    if (engine)
        w.bare(1, 1115);
    else
        w.control(1, 1111);
    // In form a second table, but the empty block takes this record's level 1 as its inner level.
    // The records at 2 and 3 are then nested in that block, so table 105 never comes into being.
    w.control(1, 1111);
    w.control(2, 1110);
    w.record(3, 1, 1, QStringLiteral("105"));
    // Also at level 1, so it counts as a record of the empty block and does not end the document.
    w.bare(1, 9999);
    // Level 0 lies below the inner level 1 of both the empty block and the document, so it closes
    // the one and the other.
    if (levelZeroAfter)
        w.record(0, 7, 1, QStringLiteral("closes the document"));
    QVERIFY(w.close());
    QString errore;
    auto letto = load(path(), &errore);
    if (!levelZeroAfter) {
        // The end record went with the empty block: the document never ends.
        QVERIFY(!letto);
        QVERIFY(!errore.isEmpty());
        return;
    }
    QVERIFY2(letto, qPrintable(errore));
    // The load succeeds, but table 105 was absorbed, while table 50, read before the empty block,
    // is there.
    QVERIFY(!letto->GetTabDati(105));
    QVERIFY(letto->SysKey_GetUnit());
}

void StorageTypeTest::tableThatLostBothFlagsKeepsWhatItHolds()
{
    RecordWriter w(path());
    w.control(0, 1102);
    w.control(1, 1111);
    w.control(2, 1110);
    w.record(3, 1, 1, QStringLiteral("50"));
    // Neither stored flag: one table with rows, one with views alone.
    w.control(1, 1111);
    w.control(2, 1110);
    w.record(3, 1, 1, QStringLiteral("105"));
    // The same id that opens the document at level 0 leads here, inside a table, to its rows; ids
    // are taken according to the block around them.
    w.control(2, 1102);
    w.record(3, 1, 3, QStringLiteral("1"));
    w.control(3, 1103);
    w.record(4, 2, 1010, QStringLiteral("a row"));
    w.control(1, 1111);
    w.control(2, 1110);
    w.record(3, 1, 1, QStringLiteral("106"));
    w.control(2, 1106);
    w.control(3, 1104);
    w.record(4, 1, 2, QStringLiteral("1"));
    w.bare(1, 9999);
    QVERIFY(w.close());
    QString errore;
    auto letto = load(path(), &errore);
    QVERIFY2(letto, qPrintable(errore));
    KDTabDati* conRighe = letto->GetTabDati(105);
    QVERIFY(conRighe);
    QCOMPARE(conRighe->GetNrRighe(), 1);
    // The flag is restored from the content: rows found mean saving with rows, and for table 106
    // views alone mean saving without. With neither set, the next save would leave the table out,
    // as tableWithoutStoredFlagsIsLeftOut shows.
    QVERIFY(conRighe->IsSalvaConRighe());
    QVERIFY(!conRighe->IsSalvaSenzaRighe());
    KDTabDati* senzaRighe = letto->GetTabDati(106);
    QVERIFY(senzaRighe);
    QVERIFY(!senzaRighe->IsSalvaConRighe());
    QVERIFY(senzaRighe->IsSalvaSenzaRighe());
}

void StorageTypeTest::tableWithoutHeaderIsTitledByItsNameAfterReopening()
{
    auto cartella = sampleDocument();
    auto* tabella = new KDTabDati(cartella.get(), 20000);
    tabella->SetName(QStringLiteral("Items"));
    tabella->SetSalvaConRighe(true);
    cartella->AddKivDataUnit(tabella);
    QVERIFY(writeDocumentFile(*cartella, path()));
    QString errore;
    auto letto = load(path(), &errore);
    QVERIFY2(letto, qPrintable(errore));
    KDTabDati* riletta = letto->GetTabDati(20000);
    QVERIFY(riletta);
    // The name stands in when no header is stored. It is not copied into the header on reading, so
    // the title follows the later rename to Stock.
    QCOMPARE(riletta->GetOwnHeader(), QString());
    QCOMPARE(riletta->GetHeader(), QStringLiteral("Items"));
    riletta->SetName(QStringLiteral("Stock"));
    QCOMPARE(riletta->GetHeader(), QStringLiteral("Stock"));
}

void StorageTypeTest::failedSaveKeepsOldFile()
{
    auto cartella = sampleDocument();
    QVERIFY(writeDocumentFile(*cartella, path()));
    const QByteArray good = readFile(path());
    TipoFileParsec file(path());
    // Opening for writing must not cost the old file: when CancelWrite follows instead of Close,
    // the old bytes have to be there still.
    QVERIFY(file.Open(TipoFile::OpenWrite));
    // Without a document StartWrite fails, which stands for a save that breaks off early.
    StorageType storage(file, nullptr);
    QVERIFY(!storage.StartWrite());
    file.CancelWrite();
    QCOMPARE(readFile(path()), good);
}

KIVARA_REGISTER_TEST(StorageTypeTest)

#include "tst_storagetype.moc"
