/*
 * Checks the file info report that KivCartella::FaiStatistica builds as a table of rows with a
 * section, an id, a description and a value. The document gathers rows in a StructFaiStatistica,
 * lets the engine add table sections through FaiStatistica_Tabella, and FaiStatistica_CreaTabdDati
 * turns the rows into the table with id 1000. Tests either take the finished table from
 * FaiStatistica() or pass their own StructFaiStatistica when they need the collected rows or the
 * accumulated hash. The Report helper finds rows by XML id, so most checks do not depend on row
 * positions.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/statisticscolumns.h"
#include "base/document/structfaistatistica.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    // Labels such as "File info" and "Yes" are compared literally below, so the language is pinned
    // and not taken from the machine.
    o.lingua = QLocale::c();
    return o;
}

// An engine that reports one table with the fields it is given.
class TableReportingAction : public KivAction
{
public:
    explicit TableReportingAction(KivCartella* cartella)
        : KivAction(cartella, options())
    {
    }
    // The document calls this while it builds its report, and the engine calls back with the same
    // info, so the table's rows and hashes join those already collected.
    void FaiStatistica(StructFaiStatistica& info) override
    {
        // Counted before the table is tested, so a call shows up even when the engine has nothing
        // to report.
        ++calls;
        if (table)
            GetCartella()->FaiStatistica_Tabella(info, table, campi);
    }

    // Left null, the engine adds no section. The tests use that for reports with base sections
    // only.
    KDTabDati* table = nullptr;
    // The fields to hash. An entry holds a field number as text, so position 1 with "1012" selects
    // field 1012.
    ContCampo campi;
    int calls = 0;
};

// Rows of the report, by their XML id, for lookups in checks.
struct Report
{
    explicit Report(KDTabDati* t)
        : table(t)
    {
    }
    // Returns the index of the first row with this id at or after from, or -1 if there is none.
    // Several table sections would repeat ids such as CountRows, and from allows a search past the
    // first.
    int row(const QString& idXml, int from = 0) const
    {
        const RigaList* righe = table->GetRigheMap(KDTabDati::ListaBase);
        for (int i = from; i < righe->count(); ++i) {
            if (righe->at(i)->CampoDatiGetString(StructFaiStatistica::NcdIdXml) == idXml)
                return i;
        }
        return -1;
    }
    // A missing row gives a marker text instead of an empty string. A check for an empty value
    // thus fails when the row is absent, and a failed comparison names the id.
    QString value(const QString& idXml, int ncd = StructFaiStatistica::NcdValue) const
    {
        const int r = row(idXml);
        if (r < 0)
            return QStringLiteral("<missing %1>").arg(idXml);
        return table->GetRigheMap(KDTabDati::ListaBase)->at(r)->CampoDatiGetString(ncd);
    }
    // Reads by position, for rows that have no id, such as separators and gaps. A null row gives a
    // marker, so it cannot pass for an empty cell.
    QString cell(int r, int ncd) const
    {
        const TipoRiga* riga = table->GetRigheMap(KDTabDati::ListaBase)->at(r);
        return riga ? riga->CampoDatiGetString(ncd) : QStringLiteral("<no row>");
    }
    // Not owned. Lookups read the table's present rows, so an existing Report shows new content
    // once the document fills the same table again.
    KDTabDati* table;
};

// Builds a row with its text in field 1012, the one the tests select for hashing. Protection and
// error state are what the row counts are based on.
TipoRiga row(const QString& text, TipoRiga::TipoProtezione protezione,
    TipoRiga::TipoErroreRiga errore = TipoRiga::ErroreNessuno)
{
    TipoRiga r;
    r.CampoDatiSet(1012, text);
    r.protezione = protezione;
    r.tipoErrore = errore;
    return r;
}

} // namespace

// The tests each create their own document, because a report leaves a table behind that the next
// report on the same document would reuse.
class KivCartellaStatisticaTest : public QObject
{
    Q_OBJECT

private slots:
    void reportHasBaseSectionsInOrder();
    void hashTotalIsSixthRowAndEmptyWithoutHashes();
    void savedFileIsDescribed();
    void tableSectionCountsAndHashes();
    void emptyFieldMapHashesNothing();
    void tableWithoutLockedRowsHasNoLockedHash();
    void nullTableAddsNothing();
    void passwordIsReportedOnlyAsYesNo();
    void freeTextsFollowFieldNumbers();
    void secondReportReusesTableAndTitleRenames();
    void tableIsProtectedWithTwoViews();
    void unitWithIdThousandThatIsNoTableIsLeftAlone();
};

void KivCartellaStatisticaTest::reportHasBaseSectionsInOrder()
{
    KivCartella doc(options());
    // Creates the unit for the system keys before the report, since the end of the test reads a
    // base data value back from it.
    doc.SysKey_CreateUnit();
    doc.GetDatiBase().intestazione1 = QStringLiteral("Left header");
    doc.GetDatiBase().indirizzo.web = QStringLiteral("example.org");
    doc.GetDatiBase().indirizzo.email = QStringLiteral("a@example.org");
    // A zero shows in two ways: as a number of decimals it leaves the value empty, while the
    // rounding type is written out with its number, starting "0:".
    doc.GetDatiBase().SetArrotondaImporto(CArrotonda(0, 0));
    // Group and number differ here, 100 and 110, so a report that swapped them would fail. The
    // version 0 is shown as an empty value.
    doc.GetDatiBase().SetTipo(CartellaAppDes(100, 110, 0));
    KDTabDati* tabella = doc.FaiStatistica();
    QVERIFY(tabella);
    QCOMPARE(tabella->GetId(), 1000);
    const Report report(tabella);

    QCOMPARE(report.cell(0, StructFaiStatistica::NcdDescription), QStringLiteral("File info"));
    QCOMPARE(report.value(QStringLiteral("HeaderLeft")), QStringLiteral("Left header"));
    // No file on disk: empty save date and time, size 0.
    QVERIFY(report.value(QStringLiteral("DateLastSaved")).isEmpty());
    QVERIFY(report.value(QStringLiteral("TimeLastSaved")).isEmpty());
    QCOMPARE(report.value(QStringLiteral("FileSize")), QStringLiteral("0"));
    QVERIFY(report.value(QStringLiteral("DecimalsAmounts")).isEmpty());
    QVERIFY2(report.value(QStringLiteral("RoundingType")).startsWith(QStringLiteral("0:")),
        qPrintable(report.value(QStringLiteral("RoundingType"))));
    QCOMPARE(report.value(QStringLiteral("FileTypeGroup")), QStringLiteral("100"));
    QCOMPARE(report.value(QStringLiteral("FileTypeNumber")), QStringLiteral("110"));
    QVERIFY(report.value(QStringLiteral("FileTypeVersion")).isEmpty());

    // The file rows stay in the base section; the address has its own.
    QCOMPARE(report.value(QStringLiteral("FileName"), StructFaiStatistica::NcdSectionXml),
        QStringLiteral("Base"));
    QCOMPARE(report.value(QStringLiteral("Company"), StructFaiStatistica::NcdSectionXml),
        QStringLiteral("AccountingDataBase"));
    // Checks order and not position: the web address comes before the email address, wherever the
    // section starts.
    QVERIFY(report.row(QStringLiteral("Web")) < report.row(QStringLiteral("Email")));
    QCOMPARE(report.value(QStringLiteral("VatNumber"), StructFaiStatistica::NcdDescription),
        QStringLiteral("VAT Number"));
    QCOMPARE(report.value(QStringLiteral("FreeTexts"), StructFaiStatistica::NcdSectionXml),
        QStringLiteral("FreeTexts"));

    // The base data went into the system keys on the way.
    QString stored;
    QVERIFY(doc.SysKey_GetValue(stored, QStringLiteral("CARTELLA"),
        QStringLiteral("DATIBASECARTELLA"), QStringLiteral("Intestazione1")));
    QCOMPARE(stored, QStringLiteral("Left header"));
}

void KivCartellaStatisticaTest::hashTotalIsSixthRowAndEmptyWithoutHashes()
{
    KivCartella doc(options());
    // Has no table yet, so the first report calls the engine once and still ends up without any
    // hash.
    auto* action = new TableReportingAction(&doc);
    doc.SetKivAction(action);
    Report report(doc.FaiStatistica());
    QCOMPARE(action->calls, 1);
    // Rows count from 0, so index 5 is the sixth row. It is there even without hashes, with an
    // empty value.
    QCOMPARE(report.row(QStringLiteral("HashTotal")), 5);
    QVERIFY(report.value(QStringLiteral("HashTotal")).isEmpty());

    auto* tabella = new KDTabDati(&doc, 103);
    doc.AddKivDataUnit(tabella);
    // A locked row enters both the hash of the whole table and the hash of the locked rows, so the
    // total has something to accumulate.
    tabella->GetRigheMap(KDTabDati::ListaBase)
        ->AddRiga(row(QStringLiteral("a"), TipoRiga::Bloccata), true);
    action->table = tabella;
    action->campi.CampoDatiSet(1, QStringLiteral("1012"));
    // The test passes its own info because it compares the row with hashCumulato, which
    // FaiStatistica() without arguments does not hand out.
    StructFaiStatistica info(&doc);
    doc.FaiStatistica(info);
    report = Report(info.tabella);
    // The total depends on the table sections, which follow the base sections, yet its row keeps
    // its place near the top.
    QCOMPARE(report.row(QStringLiteral("HashTotal")), 5);
    QVERIFY(!info.hashCumulato.isEmpty());
    QCOMPARE(report.value(QStringLiteral("HashTotal")), info.hashCumulato);
    QCOMPARE(report.value(QStringLiteral("HashTotal"), StructFaiStatistica::NcdValueXml),
        info.hashCumulato);
}

void KivCartellaStatisticaTest::savedFileIsDescribed()
{
    // Declared before the document, so the directory is removed only after the document is gone.
    QTemporaryDir dir;
    KivCartella doc(options());
    doc.SetKivAction(new TableReportingAction(&doc));
    doc.SysKey_CreateUnit();
    const QString path = dir.filePath(QStringLiteral("books.ac2"));
    QVERIFY(doc.SalvaInFile(path, false, false));
    const Report report(doc.FaiStatistica());
    QCOMPARE(report.value(QStringLiteral("FileName")), QFileInfo(path).absoluteFilePath());
    QCOMPARE(report.value(QStringLiteral("FileSize")), QString::number(QFileInfo(path).size()));
    // The expected time is read from the file and not from the clock, so a save close to a change
    // of second or day cannot upset the comparison.
    const QDateTime saved = QFileInfo(path).lastModified();
    QCOMPARE(report.value(QStringLiteral("DateLastSaved"), StructFaiStatistica::NcdValueXml),
        saved.toString(QStringLiteral("yyyy-MM-dd")));
    // Compared down to the second only, as the reported text may go on after "hh:mm:ss".
    QVERIFY(report.value(QStringLiteral("TimeLastSaved"), StructFaiStatistica::NcdValueXml)
                .startsWith(saved.toString(QStringLiteral("hh:mm:ss"))));
    QCOMPARE(report.value(QStringLiteral("SavedProgramVersionCompatibility")),
        doc.VersionCompatibility());
}

void KivCartellaStatisticaTest::tableSectionCountsAndHashes()
{
    KivCartella doc(options());
    // The expected values below are computed with MD5, so the method number has to be set before
    // the section is built.
    doc.GetDatiBase().hashMethod = 1;
    auto* tabella = new KDTabDati(&doc, 103);
    tabella->SetName(QStringLiteral("Transactions"));
    doc.AddKivDataUnit(tabella);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // Four rows with one error, one warning, one protected and two locked. Locked rows are not
    // counted as protected, so the protected count is 1 and not 3.
    righe->AddRiga(row(QStringLiteral("a"), TipoRiga::NonProtetta, TipoRiga::ErroreErrore), true);
    righe->AddRiga(row(QStringLiteral("b"), TipoRiga::Protetta, TipoRiga::ErroreAvviso), true);
    righe->AddRiga(row(QStringLiteral("c"), TipoRiga::Bloccata), true);
    righe->AddRiga(row(QStringLiteral("d"), TipoRiga::Bloccata), true);

    ContCampo campi;
    campi.CampoDatiSet(1, QStringLiteral("1012"));
    StructFaiStatistica info(&doc);
    // Called directly, without the base report, so info holds nothing but this one section and its
    // rows can be checked by fixed position.
    doc.FaiStatistica_Tabella(info, tabella, campi);

    // The flag limits the hash to locked rows: false takes in all four, true only "c" and "d".
    const QString completo = righe->CalcolaMd5(campi, false, QCryptographicHash::Md5);
    const QString bloccate = righe->CalcolaMd5(campi, true, QCryptographicHash::Md5);
    QVERIFY(completo != bloccate);
    // Needs no document, since it only accumulates. It is fed in the order the section uses: the
    // whole table first, then the locked rows.
    StructFaiStatistica atteso(nullptr);
    atteso.CumulaHash(completo);
    atteso.CumulaHash(bloccate);
    QCOMPARE(info.hashCumulato, atteso.hashCumulato);

    doc.FaiStatistica_CreaTabdDati(info);
    const Report report(info.tabella);
    // The section opens with an empty row, which carries no section name. The title follows at
    // index 1.
    QCOMPARE(report.cell(0, StructFaiStatistica::NcdSectionXml), QString());
    QCOMPARE(report.cell(1, StructFaiStatistica::NcdSectionXml), QStringLiteral("Transactions"));
    QCOMPARE(info.tabella->GetRigheMap(1)->at(1)->stileNr, 1024);
    QCOMPARE(report.value(QStringLiteral("TableName")), QStringLiteral("Transactions"));
    // No header was set, so the header row repeats the table's name.
    QCOMPARE(report.value(QStringLiteral("TableHeader")), QStringLiteral("Transactions"));
    QCOMPARE(report.value(QStringLiteral("CountRows")), QStringLiteral("4"));
    QCOMPARE(report.value(QStringLiteral("CountRowsError")), QStringLiteral("1"));
    QCOMPARE(report.value(QStringLiteral("CountRowsWarning")), QStringLiteral("1"));
    QCOMPARE(report.value(QStringLiteral("CountRowsProtected")), QStringLiteral("1"));
    QCOMPARE(report.value(QStringLiteral("CountRowsLocked")), QStringLiteral("2"));
    // The report shows just the first 32 characters, the length of an MD5 digest in hexadecimal.
    QCOMPARE(report.value(QStringLiteral("HashComplete")), completo.left(32));
    QCOMPARE(report.value(QStringLiteral("HashRowsLocked")), bloccate.left(32));
    // A hash stands directly below the count it belongs to, so a reader can match the two.
    QVERIFY(
        report.row(QStringLiteral("HashComplete")) == report.row(QStringLiteral("CountRows")) + 1);
    QVERIFY(report.row(QStringLiteral("HashRowsLocked"))
        == report.row(QStringLiteral("CountRowsLocked")) + 1);
}

void KivCartellaStatisticaTest::emptyFieldMapHashesNothing()
{
    KivCartella doc(options());
    auto* tabella = new KDTabDati(&doc, 103);
    doc.AddKivDataUnit(tabella);
    StructFaiStatistica info(&doc);
    // A default field map selects no field. The section is still written with its counts, but
    // nothing is hashed or added to the total.
    doc.FaiStatistica_Tabella(info, tabella, ContCampo());
    QVERIFY(info.hashCumulato.isEmpty());
    doc.FaiStatistica_CreaTabdDati(info);
    const Report report(info.tabella);
    // The hash rows are left out altogether, not written with an empty value, hence -1.
    QCOMPARE(report.row(QStringLiteral("HashComplete")), -1);
    QCOMPARE(report.row(QStringLiteral("HashRowsLocked")), -1);
    // Counts show "0", the row count of an empty table nothing.
    QVERIFY(report.value(QStringLiteral("CountRows")).isEmpty());
    QCOMPARE(report.value(QStringLiteral("CountRowsLocked")), QStringLiteral("0"));
    QCOMPARE(report.value(QStringLiteral("CountRowsError")), QStringLiteral("0"));
}

void KivCartellaStatisticaTest::tableWithoutLockedRowsHasNoLockedHash()
{
    KivCartella doc(options());
    auto* tabella = new KDTabDati(&doc, 103);
    doc.AddKivDataUnit(tabella);
    // The row is protected but not locked, so it counts towards the whole table's hash while the
    // locked rows have nothing to hash.
    tabella->GetRigheMap(KDTabDati::ListaBase)
        ->AddRiga(row(QStringLiteral("a"), TipoRiga::Protetta), true);
    ContCampo campi;
    campi.CampoDatiSet(1, QStringLiteral("1012"));
    StructFaiStatistica info(&doc);
    doc.FaiStatistica_Tabella(info, tabella, campi);
    doc.FaiStatistica_CreaTabdDati(info);
    const Report report(info.tabella);
    QVERIFY(!report.value(QStringLiteral("HashComplete")).isEmpty());
    QCOMPARE(report.row(QStringLiteral("HashRowsLocked")), -1);
}

void KivCartellaStatisticaTest::nullTableAddsNothing()
{
    KivCartella doc(options());
    StructFaiStatistica info(&doc);
    doc.FaiStatistica_Tabella(info, nullptr, ContCampo());
    // Looks at the collected rows before any table is made from them: a null table must not even
    // leave a separator or title.
    QCOMPARE(info.righe.count(), 0);
}

void KivCartellaStatisticaTest::passwordIsReportedOnlyAsYesNo()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    Report report(doc.FaiStatistica());
    QCOMPARE(report.value(QStringLiteral("FilePwdProtected")), QStringLiteral("No"));

    // Works on a copy and hands it over with SetDatiBase, where the other tests write through
    // GetDatiBase(). The text then kept as password is read back from the document.
    DatiBaseCartella dati = doc.GetDatiBase();
    dati.password = QStringLiteral("Secret-Pass");
    doc.SetDatiBase(dati, nullptr);
    const QString verifier = doc.GetDatiBase().password;
    // Must not be empty: any text contains an empty string, so the search below would then fail on
    // the first cell.
    QVERIFY(!verifier.isEmpty());
    report = Report(doc.FaiStatistica());
    QCOMPARE(report.value(QStringLiteral("FilePwdProtected")), QStringLiteral("Yes"));
    QCOMPARE(report.value(QStringLiteral("FilePwdProtected"), StructFaiStatistica::NcdValueXml),
        QStringLiteral("Yes"));

    // Neither the verifier nor the password shows anywhere in the report.
    const RigaList* righe = report.table->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        // The report's field numbers are consecutive, so this runs through the cells of a row from
        // the section text to the XML value.
        for (int ncd = StructFaiStatistica::NcdSectionText; ncd <= StructFaiStatistica::NcdValueXml;
             ++ncd) {
            const QString testo = righe->at(i)->CampoDatiGetString(ncd);
            QVERIFY2(!testo.contains(verifier), qPrintable(testo));
            // Ignores case, so a copy changed to upper or lower case would be found too.
            QVERIFY2(!testo.contains(QStringLiteral("Secret-Pass"), Qt::CaseInsensitive),
                qPrintable(testo));
        }
    }
}

void KivCartellaStatisticaTest::freeTextsFollowFieldNumbers()
{
    KivCartella doc(options());
    // Keys 1 and 3 are set and 2 is left out, to show that a gap keeps its row and later texts do
    // not move up.
    doc.GetDatiBase().ccVarLibereChiave.CampoDatiSet(1, QStringLiteral("First key"));
    doc.GetDatiBase().ccVarLibereValore.CampoDatiSet(1, QStringLiteral("one"));
    doc.GetDatiBase().ccVarLibereChiave.CampoDatiSet(3, QStringLiteral("Third key"));
    doc.GetDatiBase().ccVarLibereValore.CampoDatiSet(3, QStringLiteral("three"));
    const Report report(doc.FaiStatistica());

    const int titolo = report.row(QStringLiteral("FreeTexts"));
    // The checks below count from the title row, so it has to be found first. With -1 they would
    // read from the start of the report.
    QVERIFY(titolo > 0);
    QCOMPARE(
        report.cell(titolo + 1, StructFaiStatistica::NcdDescription), QStringLiteral("First key"));
    // The id is derived from the key by dropping the space: "First key" becomes "FirstKey".
    QCOMPARE(report.cell(titolo + 1, StructFaiStatistica::NcdIdXml), QStringLiteral("FirstKey"));
    QCOMPARE(report.cell(titolo + 1, StructFaiStatistica::NcdValue), QStringLiteral("one"));
    QCOMPARE(report.cell(titolo + 1, StructFaiStatistica::NcdValueXml), QStringLiteral("one"));
    // The row for the unused number 2 is empty but still belongs to the section.
    QVERIFY(report.cell(titolo + 2, StructFaiStatistica::NcdDescription).isEmpty());
    QVERIFY(report.cell(titolo + 2, StructFaiStatistica::NcdId).isEmpty());
    QVERIFY(report.cell(titolo + 2, StructFaiStatistica::NcdValue).isEmpty());
    QCOMPARE(
        report.cell(titolo + 2, StructFaiStatistica::NcdSectionXml), QStringLiteral("FreeTexts"));
    QCOMPARE(report.cell(titolo + 3, StructFaiStatistica::NcdValue), QStringLiteral("three"));
    // Closing empty row, and nothing after it without an engine.
    QCOMPARE(report.cell(titolo + 4, StructFaiStatistica::NcdSectionXml), QString());
    // The closing row has index titolo + 4, and as indices start at 0 the table has titolo + 5
    // rows.
    QCOMPARE(report.table->GetNrRighe(), titolo + 5);
}

void KivCartellaStatisticaTest::secondReportReusesTableAndTitleRenames()
{
    KivCartella doc(options());
    // A key without a value is enough to give one free text row.
    doc.GetDatiBase().ccVarLibereChiave.CampoDatiSet(1, QStringLiteral("k"));
    KDTabDati* prima = doc.FaiStatistica();
    // Stored now, because the next report refills this same table and the old count would be lost.
    const int righePrima = prima->GetNrRighe();
    QCOMPARE(prima->GetName(), QStringLiteral("FileInfo"));
    QCOMPARE(prima->GetNameXML(), QStringLiteral("FileInfo"));
    QCOMPARE(prima->GetHeader(), QStringLiteral("Info file"));

    doc.GetDatiBase().ccVarLibereChiave.clear();
    StructFaiStatistica info(&doc);
    // The title decides the table's name, so the reused table is renamed to "LockTransactions".
    info.titolo = AppText(AppText::STAT_VARIA_LOCK_SECTION, -1);
    info.mostraTabella = false;
    doc.FaiStatistica(info);
    QCOMPARE(info.tabella, prima);
    // The free text row is gone and nothing else changed, hence exactly one row less. Old rows are
    // replaced, not added to.
    QCOMPARE(prima->GetNrRighe(), righePrima - 1);
    QCOMPARE(prima->GetName(), QStringLiteral("LockTransactions"));
    QVERIFY(!prima->IsVisibile());

    // A plain report resets both name and visibility, so settings of an earlier call do not stick
    // to the reused table.
    QCOMPARE(doc.FaiStatistica(), prima);
    QCOMPARE(prima->GetName(), QStringLiteral("FileInfo"));
    QVERIFY(prima->IsVisibile());
    int count = 0;
    // Counts the units that carry the report's id. Three reports have run and there must still be
    // one.
    for (int i = 0; i < doc.GetKivDataUnitCount(); ++i)
        count += doc.GetKivDataUnitAt(i)->GetId() == 1000 ? 1 : 0;
    QCOMPARE(count, 1);
    // A report is no change of the document's data.
    QVERIFY(!doc.IsModified());
}

void KivCartellaStatisticaTest::tableIsProtectedWithTwoViews()
{
    KivCartella doc(options());
    KDTabDati* tabella = doc.FaiStatistica();
    QVERIFY(tabella->IsTabProtetta());
    QCOMPARE(tabella->GetOrdineVisualizzazione(), 990);
    // View 1 is the short view and view 2 the complete one. Both contain the same checked columns
    // and differ in which are visible.
    const ColonnaList base = tabella->GetVisteList().GetVista(1);
    const ColonnaList completa = tabella->GetVisteList().GetVista(2);
    QCOMPARE(base.GetNomeVistaXML(), QStringLiteral("Base"));
    QCOMPARE(completa.GetNomeVistaXML(), QStringLiteral("Complete"));
    // These columns exist in both views but are hidden in view 1, so switching views reveals them
    // without another report.
    for (const int ncd : { 1002, 1003, 1006 }) {
        QVERIFY(!base.GetColonnaByNcd(ncd).IsVisible());
        QVERIFY(completa.GetColonnaByNcd(ncd).IsVisible());
    }
    for (const int ncd : { 1004, 1005 }) {
        QVERIFY(base.GetColonnaByNcd(ncd).IsVisible());
        QVERIFY(completa.GetColonnaByNcd(ncd).IsVisible());
    }
}

void KivCartellaStatisticaTest::unitWithIdThousandThatIsNoTableIsLeftAlone()
{
    // A unit that is not a table but carries the report's id.
    class Other : public KivDataUnit
    {
    public:
        // Takes the id 1000 that the report's table normally has, so a search by id alone would
        // find this unit.
        explicit Other(KivCartella* c)
            : KivDataUnit(c, 1000)
        {
        }
        int GetTipoDataUnit() const override { return 2; }
    };
    KivCartella doc(options());
    auto* other = new Other(&doc);
    other->SetName(QStringLiteral("Mine"));
    doc.AddKivDataUnit(other);
    KDTabDati* tabella = doc.FaiStatistica();
    QVERIFY(tabella);
    // Cast to the common base class so that the two pointers can be compared.
    QVERIFY(static_cast<KivDataUnit*>(tabella) != other);
    QCOMPARE(other->GetName(), QStringLiteral("Mine"));
    // The foreign unit and the new report table, side by side.
    QCOMPARE(doc.GetKivDataUnitCount(), 2);
    // Later reports reuse that table instead of adding one more each time.
    for (int volta = 0; volta < 2; ++volta) {
        QCOMPARE(doc.FaiStatistica(), tabella);
        QCOMPARE(doc.GetKivDataUnitCount(), 2);
    }
}

KIVARA_REGISTER_TEST(KivCartellaStatisticaTest)
#include "tst_kivcartella_statistica.moc"
