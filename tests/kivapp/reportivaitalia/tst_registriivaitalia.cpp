/*
 * Checks the Italian VAT registers from recorded movements to printed output. A test fills a book
 * with movements, wraps it in a Stampa, which recalculates the engine, and then, where it needs
 * register rows, calls calcola() and narrows the result with periodo(). The registers object then
 * rebuilds its row lists or prints into a document, and the test reads back list columns, the text
 * dump of the document or the text of an exported PDF. Movements therefore go into the book before
 * the Stampa is built, while the period can change afterwards without a new calculation.
 */
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/registriivaitalia.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "report/css/cssstylesheet.h"
#include "report/css/icssstyle.h"
#include "report/css/icssvisitor.h"
#include "report/document/documentnode.h"
#include "report/document/nodetestvisitor.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/virtualnode.h"
#include "report/outputs/reportexportertool.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/reportivaitalia/ivaitaliabooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/regionalsetup.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

// The selectors of the rules added to a sheet.
class Selettori : public Report::ICssVisitor
{
public:
    void Visit(const QString&, const QString&) override { }
    void VisitEnter(const Report::ICssStyleSheet&) override { }
    void VisitLeave(const Report::ICssStyleSheet&) override { }
    // Selectors are collected on entry, one per style, so the list size is the number of rules
    // visited and a selector used twice appears twice.
    void VisitEnter(const Report::ICssStyle& style) override { lista.append(style.GetSelector()); }
    void VisitLeave(const Report::ICssStyle&) override { }
    StyleClass GetRequestedStyles() const override { return STYLES_ADDED; }
    QStringList lista;
};

// A registers object over a book, its settings and a document to print into.
struct Stampa
{
    explicit Stampa(IvaItaliaBook& b)
        : registri(b.motore, b.dati, parametri)
    {
        // Brings the engine up to date with the movements already in the book, which is why the
        // tests record them before building a Stampa.
        b.motore->RicalcolaTutto();
    }
    // The list of registers stays empty until this has run, so tests that read rows check its
    // result first.
    bool calcola() { return registri.elencoRegistrazioni.Calcola(); }
    // Bounds are yyyymmdd text. The registers object follows later changes to parametri, so a test
    // can move the period after calcola() and print again.
    void periodo(const QString& inizio, const QString& fine)
    {
        parametri.periodo.SetPeriodo(inizio, fine);
    }
    // Uses a new visitor at each call and walks the whole document, so a dump taken after further
    // printing also holds what was printed before. Callers tell the tables apart by a class name
    // in the line.
    QString test() const
    {
        Report::NodeTestVisitor visitor;
        documento.Accept(visitor);
        return visitor.GetTestData();
    }
    // Must stay above registri: members are built in declaration order, and the constructor of
    // registri receives this object.
    ReportIvaItalia_Parametri parametri;
    RegistriIvaItalia registri;
    Report::DocumentNode documento;
};

QString campo(const TipoRiga& r, int ncd)
{
    return r.CampoDatiGetString(ncd);
}

// The lines of the test data whose text holds all the parts.
QStringList righeCon(const QString& dati, const QStringList& parti)
{
    // Parts match as plain substrings in any position. " CD_MOV_JOURNALVAT_AMOUNT_TAXABLE" thus
    // also finds the lines with "TOTALE CD_MOV_JOURNALVAT_AMOUNT_TAXABLE", and callers that want
    // just the detail lines have to drop those.
    QStringList out;
    for (const QString& riga : dati.split(QLatin1Char('\n'))) {
        bool tutte = true;
        for (const QString& p : parti)
            tutte = tutte && riga.contains(p);
        if (tutte)
            out.append(riga);
    }
    return out;
}

// Sales are stored with a negative sign and printed with a positive one; this turns a stored
// -400.00 into the 400.00 a reader expects.
QString invertito(const QString& v)
{
    return CStringNumero::ImportoInvertiSegno(v);
}

} // namespace

// The registers object of the Italian VAT printouts: the report base with
// header, footer, amounts and styles, the register lists and titles, and the
// sales, purchases and receipts registers with their period totals.
class RegistriIvaItaliaTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, except this one and cleanupTestCase, which run once
    // before the first and once after the last.
    void initTestCase();
    void cleanupTestCase();
    void styleRulesFollowTheMargins();
    void amountsAndZero();
    void titlesAndRegisterList();
    void ratesAndCodesLists();
    void salesAndPurchaseRegisters();
    void receiptsRegisterAndApportioning();
    void userTexts();
    void pageHeaderInThePdf();
    void generatedBooksAddUp();
};

void RegistriIvaItaliaTest::initTestCase()
{
    // Pins the current day, so that results depending on today do not change with the date of the
    // run.
    CDate::SetTodayForTest(QDate(2024, 12, 31));
}

void RegistriIvaItaliaTest::cleanupTestCase()
{
    // A null date replaces the pinned day, so it does not outlive this class.
    CDate::SetTodayForTest(QDate());
}

void RegistriIvaItaliaTest::styleRulesFollowTheMargins()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // Both modes get their own Stampa and sheet; with a shared sheet the rules of the first pass
    // would be counted again in the second.
    for (const bool definitiva : { false, true }) {
        Stampa s(b);
        s.parametri.stampaDefinitiva = definitiva;
        Report::CssStyleSheet sheet;
        s.registri.ApplicaStile(sheet, s.parametri.ccMargini);
        Selettori sel;
        sheet.Accept(sel);
        // A definitive print has 60 rules against 59. The one more is the second @page counted
        // below.
        QCOMPARE(sel.lista.size(), 3 + (definitiva ? 57 : 56));
        for (QString& selettore : sel.lista)
            selettore = selettore.trimmed();
        QCOMPARE(sel.lista.count(QStringLiteral("@page")), definitiva ? 2 : 1);
        QVERIFY(sel.lista.contains(QStringLiteral("table.tableRegistri tr.even td")));
        QVERIFY(sel.lista.contains(QStringLiteral(".watermark")));
    }
}

void RegistriIvaItaliaTest::amountsAndZero()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    Stampa s(b);
    Report::TableRowNode riga;
    // Missing text prints as 0.00 and gets the extra class "zero", while a literal "0.00" gets
    // just "amount": the class marks an absent value, not a value equal to zero.
    const Report::TableCellNode* vuoto = s.registri.StampaImporto(riga, QString());
    QCOMPARE(vuoto->GetText(), QStringLiteral("0.00"));
    QCOMPARE(vuoto->GetClasses(), (QStringList { "amount", "zero" }));
    const Report::TableCellNode* zero = s.registri.StampaImporto(riga, QStringLiteral("0.00"));
    QCOMPARE(zero->GetClasses(), QStringList { "amount" });
    const Report::TableCellNode* meno = s.registri.StampaImporto(riga, QStringLiteral("-1234.50"));
    // Checks the two ends of the text only, which leaves open whether a thousands separator stands
    // between 1 and 234.50.
    QVERIFY(meno->GetText().startsWith(QLatin1Char('-')));
    QVERIFY(meno->GetText().endsWith(QStringLiteral("234.50")));
    QCOMPARE(meno->GetClasses(), (QStringList { "amount", "negative" }));
    QCOMPARE(riga.GetChilds().size(), 3);
}

void RegistriIvaItaliaTest::titlesAndRegisterList()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    b.mov("20240111", "2", "Vendita", "1100", "3000", "122.00", "V22");
    b.mov("20240112", "3", "Acquisto", "4000", "2000", "122.00", "A22");
    Stampa s(b);
    // Before the calculation there are no registers, even though the book already holds movements.
    QVERIFY(s.registri.GetListaRegistri().isEmpty());
    QVERIFY(s.calcola());
    QStringList registri = s.registri.GetListaRegistri();
    // Sorted because the order of the list is not part of what is checked. The two sales give a
    // single "Vendite" entry.
    registri.sort();
    QCOMPARE(registri, (QStringList { "Acquisti", "Vendite" }));
    s.periodo("20240101", "20241231");
    const QString periodo = s.registri.GetStringaPeriodo();
    // The period text brings its own leading space and the sales title ends in one, so the joined
    // title has two spaces before the bracket. The checks below expect exactly that.
    QVERIFY(periodo.startsWith(QStringLiteral(" (")) && periodo.endsWith(QLatin1Char(')')));
    QVERIFY(periodo.contains(QStringLiteral("2024")));
    QCOMPARE(s.registri.GetTitoloRegistro("Vendite", false),
        QStringLiteral("REGISTRO DELLE VENDITE ") + periodo
            + QStringLiteral(" - (Art. 23 D.p.r. 633/1972)"));
    QVERIFY(s.registri.GetTitoloRegistro("Vendite", false).contains(QStringLiteral("  (")));
    // The second argument changes nothing for purchases, while for "Liquidazioni" it gives the
    // yearly title.
    QCOMPARE(s.registri.GetTitoloRegistro("Acquisti", true),
        s.registri.GetTitoloRegistro("Acquisti", false));
    QVERIFY(s.registri.GetTitoloRegistro("Liquidazioni", true)
                .startsWith(QStringLiteral("LIQUIDAZIONE ANNUALE IVA  (")));
    // Register names are case sensitive, and an unknown one yields an empty title, not a fallback.
    QVERIFY(s.registri.GetTitoloRegistro("vendite", false).isEmpty());
}

void RegistriIvaItaliaTest::ratesAndCodesLists()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // A second code at 22% beside V22, so that one rate group has to hold two codes.
    b.codice("B22", "V-IM", "22", true, "Seconda 22");
    b.mov("20240110", "1", "A", "1100", "3000", "122.00", "V22");
    b.mov("20240111", "2", "B", "1100", "3000", "244.00", "B22");
    b.mov("20240112", "3", "C", "1100", "3000", "100.00", "VNI");
    Stampa s(b);
    QVERIFY(s.calcola());
    s.registri.AggiornaDatiRegistro(QStringLiteral("Vendite"));
    // Three sales plus the total row, which comes last. Net of VAT they are 100.00 from 122.00,
    // 200.00 from 244.00 and 100.00 without VAT, so the total is stored as -400.00.
    QCOMPARE(s.registri.righe.count(), 4);
    QVERIFY(campo(*s.registri.righe.listaRighe.back(), JT::JGroup).contains(QStringLiteral("L1")));
    QCOMPARE(invertito(campo(*s.registri.righe.listaRighe.back(), JT::JVatTaxable)),
        QStringLiteral("400.00"));

    // The nine rows are three details, a subtotal for each of the three codes, a subtotal for each
    // of the two rates and the grand total. Index 2 closes the 0.00 rate; 4 and 6 close codes B22
    // and V22; 7 closes the 22 rate they share; 8 is the grand total.
    QStringList gruppi;
    QStringList descrizioni;
    for (const auto& r : s.registri.listaAliquote.listaRighe) {
        // Detail rows have an empty group; the dash makes them visible in the collected list.
        gruppi.append(
            campo(*r, JT::JGroup).isEmpty() ? QStringLiteral("-") : campo(*r, JT::JGroup));
        descrizioni.append(campo(*r, JT::JVatCodeDescription));
    }
    // The rate of VNI, which has none, reads 0.00 and sorts before 22.
    QCOMPARE(gruppi.size(), 9);
    QCOMPARE(descrizioni.at(2), QStringLiteral("Aliquota al 0.00%"));
    // Codes follow in the text order of their keys.
    QCOMPARE(descrizioni.at(4), QStringLiteral("B22-Seconda 22"));
    QCOMPARE(descrizioni.at(6), QStringLiteral("V22-Vendite 22"));
    QCOMPARE(descrizioni.at(7), QStringLiteral("Aliquota al 22%"));
    // The grand total is told apart from the subtotals by its group text, which holds L1 but not
    // L2. The later totals check relies on the same distinction.
    QVERIFY(gruppi.at(8).contains(QStringLiteral("L1")) && !gruppi.at(8).contains("L2"));
    // In the list by code the L2 rows are the code subtotals, so three are expected, one each for
    // B22, V22 and VNI.
    int codiceTotale = 0;
    for (const auto& r : s.registri.listaCodiciIva.listaRighe) {
        if (campo(*r, JT::JGroup).contains(QStringLiteral("L2"))) {
            ++codiceTotale;
            if (campo(*r, JT::JVatCodeWithoutSign) == QLatin1String("B22"))
                QCOMPARE(campo(*r, E::PercIvaAssoluto), QStringLiteral("22%"));
        }
    }
    QCOMPARE(codiceTotale, 3);

    // A row without rate is grouped under the placeholder of its column.
    TipoRiga senzaAliquota;
    // Sets just the register, the code and the date in column 1010, leaving the rate column
    // untouched.
    senzaAliquota.CampoDatiSet(E::Registro, QStringLiteral("Vendite"));
    senzaAliquota.CampoDatiSet(JT::JVatCodeWithoutSign, QStringLiteral("X"));
    senzaAliquota.CampoDatiSet(1010, QStringLiteral("20240113"));
    // The row goes straight into the calculated table, with no new calcola(), which would rebuild
    // the table from the journal. The next update reads it from there.
    s.registri.elencoRegistrazioni.tabella->GetRigheMap(KDTabDati::ListaBase)
        ->AddRiga(senzaAliquota, true);
    s.registri.AggiornaDatiRegistro(QStringLiteral("Vendite"));
    bool segnaposto = false;
    for (const auto& r : s.registri.listaAliquote.listaRighe)
        segnaposto = segnaposto
            || campo(*r, JT::JVatCodeDescription) == QLatin1String("Aliquota al _void_25020%");
    QVERIFY(segnaposto);

    // Another letter case selects nothing.
    s.registri.AggiornaDatiRegistro(QStringLiteral("vendite"));
    // An update that selects nothing also clears the rows left by the previous call and adds no
    // total row.
    QCOMPARE(s.registri.righe.count(), 0);
    QCOMPARE(s.registri.listaAliquote.count(), 0);
}

void RegistriIvaItaliaTest::salesAndPurchaseRegisters()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // One document in three lines: 232.00 on the first account is balanced by 122.00 at 22% and
    // 110.00 at 10%. Both VAT lines have a taxable amount of 100.00, and document 5 adds 50.00,
    // hence the total of 250.00.
    b.mov("20240113", "4", "Vendita doppia", "1100", QString(), "232.00", QString());
    b.mov("20240113", "4", "Riga 22", QString(), "3000", "122.00", "V22");
    b.mov("20240113", "4", "Riga 10", QString(), "3000", "110.00", "V10");
    b.mov("20240120", "5", "Vendita", "1200", "3000", "61.00", "V22");
    b.mov("20240121", "6", "Acquisto", "4000", "2000", "122.00", "A22");
    Stampa s(b);
    QVERIFY(s.calcola());
    s.periodo("20240101", "20240131");
    // The refused call must leave the document empty, since the sales table is later fetched as
    // its first child.
    QVERIFY(!s.registri.StampaRegistro(s.documento, QStringLiteral("vendite")));
    QVERIFY(s.registri.StampaRegistro(s.documento, QStringLiteral("Vendite")));
    // Switched on after the sales are printed, so it affects the purchases alone: document 6 is
    // then printed with protocol 1.
    s.parametri.numerazioneAutomaticaProtocollo = true;
    QVERIFY(s.registri.StampaRegistro(s.documento, QStringLiteral("Acquisti")));
    s.registri.StampaTabellaTotaliAliquoteIva(s.documento, QStringLiteral("Acquisti"));
    s.registri.StampaTabellaTotaliCodiciIva(s.documento, QStringLiteral("Acquisti"));
    const QString dati = s.test();
    const QString periodo = s.registri.GetStringaPeriodo();
    const QString vendite = QStringLiteral("Vendite") + periodo;
    // The protocol is printed once per document, not once per VAT row: two lines for documents 4
    // and 5, against three taxable amounts.
    QStringList prot = righeCon(dati, { vendite, "CD_MOV_DOC_PROT" });
    QCOMPARE(prot.size(), 2);
    // Sales print inverted: the stored taxable -100.00 of V22 shows 100.00.
    QStringList imponibili = righeCon(dati, { vendite, " CD_MOV_JOURNALVAT_AMOUNT_TAXABLE" });
    // Leaves the detail amounts, since the search text also occurs in the total line.
    imponibili.erase(std::remove_if(imponibili.begin(), imponibili.end(),
                         [](const QString& r) { return r.contains(QLatin1String("TOTALE")); }),
        imponibili.end());
    QCOMPARE(imponibili.size(), 3);
    QVERIFY(imponibili.at(0).endsWith(QStringLiteral(" 100.00")));
    QStringList totale = righeCon(dati, { vendite, "TOTALE CD_MOV_JOURNALVAT_AMOUNT_TAXABLE" });
    QCOMPARE(totale.size(), 1);
    QVERIFY(totale.at(0).endsWith(QStringLiteral(" 250.00")));
    // Sales have no cell for this column, while the single purchase below produces two.
    QCOMPARE(righeCon(dati, { vendite, "CD_MOV_IVA_IMPORTO_NONDED" }).size(), 0);
    QCOMPARE(righeCon(dati, { vendite, "COL_ACCOUNTCUSTOMERDES Cliente Rossi" }).size(), 1);
    // Also matches "Vendita doppia", as the search is by substring. One of the two sales shows the
    // customer name, the other a movement description.
    QCOMPARE(righeCon(dati, { vendite, "COL_ACCOUNTCUSTOMERDES Vendita" }).size(), 1);

    const QString acquisti = QStringLiteral("Acquisti") + periodo;
    QStringList pa = righeCon(dati, { acquisti, "CD_MOV_DOC_PROT" });
    QCOMPARE(pa.size(), 1);
    QVERIFY(pa.at(0).endsWith(QStringLiteral(" 1")));
    // value(0) returns an empty string when nothing matched, so the check fails normally, where
    // at(0) would go out of range. Purchases keep their stored sign.
    QVERIFY(righeCon(dati, { acquisti, " CD_MOV_JOURNALVAT_AMOUNT_TAXABLE" })
                .value(0)
                .endsWith(QStringLiteral(" 100.00")));
    QVERIFY(righeCon(dati, { acquisti, "TOTALE CD_MOV_JOURNALVAT_AMOUNT_TAXABLE" })
                .value(0)
                .endsWith(QStringLiteral(" 100.00")));
    QCOMPARE(righeCon(dati, { acquisti, "CD_MOV_IVA_IMPORTO_NONDED" }).size(), 2);
    QCOMPARE(righeCon(dati, { "tableRegistriTotaliAliquoteIvaAcquisti", "CD_MOV_IVA_IMP_CONTAB" })
                 .size(),
        2);
    QCOMPARE(righeCon(dati, { "tableRegistriTotaliCodiciIvaAcquisti", "COL_PERCIVAASSOLUTO 22%" })
                 .size(),
        1);

    // Bands: the composed sale is odd, the next one even; the total row
    // carries only "total".
    QList<const Report::TableRowNode*> righeTabella;
    const auto* tabella = dynamic_cast<const Report::TableNode*>(s.documento.GetChilds().at(0));
    QVERIFY(tabella);
    // Header rows are collected before body rows, so the class list below follows the printed
    // order.
    for (const Report::VirtualNode* parte : { tabella->GetHeader(), tabella->GetBody() })
        for (const Report::INode* r : parte->GetChilds())
            if (const auto* riga = dynamic_cast<const Report::TableRowNode*>(r))
                righeTabella.append(riga);
    // The band changes with the document, not with the row. Document 4 takes three odd rows for
    // its two VAT lines and document 5 takes two even rows for its one.
    QStringList classi;
    for (const auto* r : righeTabella)
        classi.append(r->GetClasses().join(QLatin1Char(' ')));
    QCOMPARE(classi,
        (QStringList { "thead-firstrow", "thead-row", "thead-lastrow", "odd", "odd", "odd", "even",
            "even", "total" }));

    // No rows in the period: no table and false.
    Stampa vuota(b);
    QVERIFY(vuota.calcola());
    vuota.periodo("20250101", "20250131");
    QVERIFY(!vuota.registri.StampaRegistro(vuota.documento, QStringLiteral("Vendite")));
    QVERIFY(vuota.documento.GetChilds().isEmpty());
    // With no rows for the register, the totals table is left out as well and no empty table is
    // added.
    vuota.registri.StampaTabellaTotaliAliquoteIva(vuota.documento, QStringLiteral("Vendite"));
    QVERIFY(vuota.documento.GetChilds().isEmpty());
}

void RegistriIvaItaliaTest::receiptsRegisterAndApportioning()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // A further code of the kind to apportion, so that the total must add up several codes. At 10%
    // its receipt of 220.00 counts for 200.00.
    b.codice("CV2", "C-VEN", "10", true, "Ventilare 10");
    // The three resale purchases fall before, inside and after the printed month, to show which
    // bounds their total uses. The one of 20 February must stay out.
    b.mov("20231215", "0", "Rivendita prima", "4000", "2000", "110.00", "ARI");
    b.mov("20240110", "1", "Incasso", "1000", "3100", "122.00", "CV");
    b.mov("20240110", "2", "Incasso", "1000", "3100", "110.00", "CN");
    b.mov("20240111", "3", "Incasso", "1000", "3100", "220.00", "CV2");
    b.mov("20240112", "4", "Rivendita", "4000", "2000", "220.00", "ARI");
    b.mov("20240220", "5", "Rivendita dopo", "4000", "2000", "330.00", "ARI");
    Stampa s(b);
    QVERIFY(s.calcola());
    s.periodo("20240101", "20240131");
    QVERIFY(s.registri.StampaRegistroCorrispettivi(s.documento));
    // Every code to apportion counts: 100.00 + 200.00.
    QCOMPARE(s.registri.GetTotaleCorrispettiviDaVentilare(), QStringLiteral("300.00"));
    // The start of accounting is read from the engine, so the expected total follows it: 110.00 +
    // 220.00 = 330.00 if it covers 15 December 2023, otherwise 220.00. Dates in yyyymmdd form sort
    // correctly as text.
    const QString prima
        = DatiSelezionaPeriodo::GetPeriodoConta(b.motore, false).csPeriodo_DataInizio;
    // From the accounting start to the period end.
    QCOMPARE(s.registri.GetTotaleAcquistiPerRivendita(),
        prima <= QLatin1String("20231215") ? QStringLiteral("330.00") : QStringLiteral("220.00"));
    const QString dati = s.test();
    const QStringList codici = righeCon(dati, { "CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN" });
    QCOMPARE(codici.size(), 3);
    QCOMPARE(righeCon(dati, { "CD_MOV_DATA" }).size(), 3);
    QCOMPARE(righeCon(dati, { "tableRegistriCorrispettivi_", "CD_MOV_DATA" }).size(), 3);
    // Three receipts and the total row. The last line adds the amounts with VAT included: 122.00 +
    // 110.00 + 220.00 = 452.00.
    QStringList totali = righeCon(dati, { "COL_CORR_CORRISPETTIVINORMALI" });
    QCOMPARE(totali.size(), 4);
    QVERIFY(totali.last().endsWith(QStringLiteral(" 452.00")));
    QCOMPARE(righeCon(dati, { "COL_CORR_FATTURENORMALI 0.00" }).size(), 4);
    // Only the receipts not to apportion reach the rate table.
    s.registri.StampaTabellaTotaliAliquoteIva(s.documento, QStringLiteral("Corrispettivi"));
    // A new dump is needed, as the earlier one was taken before the totals table existed. The
    // table class keeps the register's own lines out of the count.
    const QString conTotali = s.test();
    QStringList aliquote = righeCon(conTotali,
        { "tableRegistriTotaliAliquoteIvaCorrispettivi", "CD_MOV_JOURNALVAT_AMOUNT_TAXABLE" });
    QCOMPARE(aliquote.size(), 2);
    QVERIFY(aliquote.last().endsWith(QStringLiteral(" 100.00")));

    // No receipts: nothing and false.
    Stampa vuota(b);
    QVERIFY(vuota.calcola());
    vuota.periodo("20250101", "20250131");
    QVERIFY(!vuota.registri.StampaRegistroCorrispettivi(vuota.documento));
    // With no receipts the total is empty text, not 0.00.
    QVERIFY(vuota.registri.GetTotaleCorrispettiviDaVentilare().isEmpty());
    QVERIFY(vuota.documento.GetChilds().isEmpty());
}

void RegistriIvaItaliaTest::userTexts()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    Stampa s(b);
    s.parametri.testiUtente[QStringLiteral("Vendite")] = { QStringLiteral("uno\n\ntre"), "1" };
    // The empty second value keeps this text from being printed, while "Corrispettivi" has no
    // entry at all. Neither call may add anything to the document.
    s.parametri.testiUtente[QStringLiteral("Acquisti")] = { QStringLiteral("uno"), QString() };
    s.registri.StampaTestoUtente(s.documento, QStringLiteral("Acquisti"));
    s.registri.StampaTestoUtente(s.documento, QStringLiteral("Corrispettivi"));
    QVERIFY(s.documento.GetChilds().isEmpty());
    // Asking for a register without text must not create an entry for it, as a lookup with
    // operator[] on a map would do.
    QCOMPARE(s.parametri.testiUtente.size(), size_t(2));
    s.registri.StampaTestoUtente(s.documento, QStringLiteral("Vendite"));
    const auto& figli = s.documento.GetChilds();
    // A leading spacer plus the three lines of the text. The empty middle line becomes a single
    // space, and just the three text lines have the class userDefinedText, not the spacer.
    QCOMPARE(figli.size(), 4);
    QCOMPARE(figli.at(0)->GetText(), QStringLiteral(" "));
    QCOMPARE(figli.at(2)->GetText(), QStringLiteral(" "));
    QCOMPARE(figli.at(3)->GetText(), QStringLiteral("tre"));
    QCOMPARE(righeCon(s.test(), { "userDefinedText" }).size(), 3);
}

void RegistriIvaItaliaTest::pageHeaderInThePdf()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.dati->tipoContribuente = 2;
    b.dati->societa = QStringLiteral("Alfa Srl");
    b.dati->partitaIva = QStringLiteral("01234567890");
    b.mov("20120110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    // A period within one year shows that year, and one that crosses into the next shows both. The
    // first case leaves the page number out of the searched text; its starting page 5 is checked
    // on the document instead.
    const struct
    {
        QString fine;
        int pagina;
        QString atteso;
    } casi[] = {
        { QStringLiteral("20121231"), 5, QStringLiteral("pag. 2012 / ") },
        { QStringLiteral("20130630"), 1, QStringLiteral("pag. 2012-2013 / 1") },
    };
    for (const auto& caso : casi) {
        Stampa s(b);
        s.periodo(QStringLiteral("20120101"), caso.fine);
        s.parametri.inizioNumerazionePagine = caso.pagina;
        s.parametri.visualizzaDataOra = true;
        Report::CssStyleSheet sheet;
        s.registri.ApplicaStile(sheet, s.parametri.ccMargini);
        s.registri.StampaIntestazionePagina(s.documento);
        s.registri.StampaPiePagina(s.documento);
        QCOMPARE(s.documento.GetFirstPageNr(), caso.pagina);
        s.documento.AddParagraph(QStringLiteral("corpo"), QString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        Report::ReportExporterTool tool(s.documento, sheet, nullptr);
        QVERIFY(tool.ExportPdf(path));
        // Collapses line breaks and repeated spaces, so the searched phrases match however the
        // text was split in the PDF.
        const QString testo = PdfTest::pdfText(path).simplified();
        QVERIFY2(testo.contains(caso.atteso), qPrintable(testo));
        QVERIFY(testo.contains(QStringLiteral("Alfa Srl")));
        QVERIFY(testo.contains(QStringLiteral("P.I.: 01234567890")));
        QVERIFY(testo.contains(QStringLiteral("Data: ")));
    }
    // Without taxpayer data no header at all.
    ReportIvaItalia_Parametri parametri;
    // A null taxpayer pointer must leave both the header and the first page number as they were.
    // The register is refused too, as nothing has been calculated on this object.
    RegistriIvaItalia senza(b.motore, QSharedPointer<DatiContribuente>(), parametri);
    Report::DocumentNode documento;
    const int primo = documento.GetFirstPageNr();
    senza.StampaIntestazionePagina(documento);
    QVERIFY(documento.GetHeader()->GetChilds().isEmpty());
    QCOMPARE(documento.GetFirstPageNr(), primo);
    QVERIFY(!senza.StampaRegistro(documento, QStringLiteral("Vendite")));
}

void RegistriIvaItaliaTest::generatedBooksAddUp()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    // The seed is fixed, and the checks compare totals with one another and not with literal
    // figures, so they hold for whatever values are drawn.
    QRandomGenerator caso(20240101);
    const QStringList vendite { "V22", "V10", "VNI", "VES", "VNE", "VFC", "VED" };
    const QStringList acquisti { "A22", "ARI", "AED" };
    const QStringList corrispettivi { "CV", "CN" };
    for (int i = 0; i < 120; ++i) {
        // Months 1 to 9 fall in the three quarters checked below, and days 1 to 28 exist in every
        // month.
        const QString data
            = CDate::CreaData(2024, 1 + int(caso.bounded(9)), 1 + int(caso.bounded(28)));
        // The decimals are drawn from 10 to 99, so there are always two digits without padding;
        // amounts run from 1.10 to 5000.99.
        const QString importo = QString::number(1 + caso.bounded(5000)) + QStringLiteral(".")
            + QString::number(10 + caso.bounded(90));
        const QString doc = QString::number(i + 1);
        switch (caso.bounded(4)) {
        case 0:
            b.mov(data, doc, "V", caso.bounded(2) ? "1100" : "1200", "3000", importo,
                vendite.at(int(caso.bounded(vendite.size()))));
            break;
        case 1:
            b.mov(data, doc, "A", "4000", "2000", importo,
                acquisti.at(int(caso.bounded(acquisti.size()))));
            break;
        case 2:
            b.mov(data, doc, "C", "1000", "3100", importo,
                corrispettivi.at(int(caso.bounded(corrispettivi.size()))));
            break;
        default:
            // Swaps the two accounts of a sale and uses either the V22 code with a minus sign or
            // the settlement code, so the books also hold entries of the opposite direction.
            // Description and code are drawn independently.
            b.mov(data, doc, caso.bounded(2) ? "nota" : "L", "3000", "1100", importo,
                caso.bounded(2) ? "-V22" : "LQ");
            break;
        }
    }
    Stampa s(b);
    QVERIFY(s.calcola());
    const CArrotonda arrotonda = b.cartella->GetDatiBase().GetArrotondaImporto();
    // Adds a column over the detail rows when dettagli is true, or over the group rows otherwise.
    // It uses the decimal text arithmetic and the rounding of the document, so the result can be
    // compared as text.
    const auto somma = [&](const RigaList& lista, int ncd, bool dettagli) {
        QString t;
        for (const auto& r : lista.listaRighe)
            if (campo(*r, JT::JGroup).isEmpty() == dettagli)
                t = CStringNumero::ImportoAddiziona(t, campo(*r, ncd), arrotonda);
        return t;
    };
    // Returns the column of the first group row that is not an L2 subtotal, which is the grand
    // total. "missing" makes a list without a total fail visibly, where empty text could equal an
    // empty sum.
    const auto totale = [&](const RigaList& lista, int ncd) {
        for (const auto& r : lista.listaRighe) {
            const QString g = campo(*r, JT::JGroup);
            if (!g.isEmpty() && !g.contains(QStringLiteral("L2")))
                return campo(*r, ncd);
        }
        return QStringLiteral("missing");
    };
    // The VAT of the journal's own VAT lines, by register letter of the code.
    std::map<QString, QChar> lettera;
    // Column 1011 holds the code and 1013 its register letter. Taking the first character requires
    // every code row to have a letter; it matches the initial of the register name used below.
    for (int i = 0; i < b.motore->tabIvaCod->GetNrRighe(); ++i)
        lettera[b.cella(b.motore->tabIvaCod, i, 1011)]
            = b.cella(b.motore->tabIvaCod, i, 1013).at(0);
    const QString periodi[][2]
        = { { "20240101", "20240331" }, { "20240401", "20240630" }, { "20240701", "20240930" } };
    for (const auto& p : periodi) {
        s.periodo(p[0], p[1]);
        std::map<QChar, QString> ivaGiornale;
        int righeGiornale = 0;
        // Sums VAT directly from the journal lines, apart from the register lists, to have an
        // independent figure to compare. Other lines are skipped, and dates compare as text.
        for (const auto& r : s.registri.elencoRegistrazioni.journal->lines.listaRighe) {
            if (campo(*r, JT::JVatIsVatOperation) != QLatin1String("1"))
                continue;
            const QString d = campo(*r, 1010);
            if (d < p[0] || d > p[1])
                continue;
            ++righeGiornale;
            const QChar l = lettera[campo(*r, JT::JVatCodeWithoutSign)];
            ivaGiornale[l]
                = CStringNumero::ImportoAddiziona(ivaGiornale[l], campo(*r, 1117), arrotonda);
        }
        // No VAT line may be lost or counted twice: each one in the period is either in one of the
        // four registers or among the rejected rows. An empty register name counts them all
        // together.
        int contate = 0;
        for (const char* reg : { "Vendite", "Acquisti", "Corrispettivi", "Liquidazioni" })
            contate += s.registri.elencoRegistrazioni.ContaRighePeriodo(s.parametri.periodo, reg);
        int errate = 0;
        for (const auto& e : s.registri.elencoRegistrazioni.GetRigheErrate())
            if (e.data >= p[0] && e.data <= p[1])
                ++errate;
        QCOMPARE(contate + errate, righeGiornale);
        QCOMPARE(s.registri.elencoRegistrazioni.ContaRighePeriodo(s.parametri.periodo, QString()),
            righeGiornale);

        for (const char* reg : { "Vendite", "Acquisti" }) {
            s.registri.AggiornaDatiRegistro(QLatin1String(reg));
            // Taxable amount, VAT and gross must agree between the detail rows, the register total
            // and the totals by rate. The list by code is compared for the first two only.
            for (const int ncd : { int(JT::JVatTaxable), 1117, int(E::AmountLordo) }) {
                const QString t = totale(s.registri.righe, ncd);
                QCOMPARE(t, somma(s.registri.righe, ncd, true));
                QCOMPARE(totale(s.registri.listaAliquote, ncd), t);
                if (ncd != E::AmountLordo)
                    QCOMPARE(totale(s.registri.listaCodiciIva, ncd), t);
            }
            QCOMPARE(totale(s.registri.righe, 1117), ivaGiornale[QLatin1Char(reg[0])]);
            // The PDF shows the register total as printed.
            Report::DocumentNode documento;
            Report::CssStyleSheet sheet;
            s.registri.ApplicaStile(sheet, s.parametri.ccMargini);
            QVERIFY(s.registri.StampaRegistro(documento, QLatin1String(reg)));
            QString iva = totale(s.registri.righe, 1117);
            // Sales are printed with the sign turned, so the stored total is inverted before being
            // searched in the PDF; purchases are searched as stored.
            if (reg[0] == 'V')
                iva = invertito(iva);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("r.pdf"));
            Report::ReportExporterTool tool(documento, sheet, nullptr);
            QVERIFY(tool.ExportPdf(path));
            QVERIFY(PdfTest::pdfText(path).contains(CStringNumero::ConvSNumToIntImporto(iva)));
        }
        // Receipts have their own update, which refills the same row list, so it runs once the
        // checks on the other registers are done.
        s.registri.AggiornaDatiRegistroCorrispettivi();
        QCOMPARE(totale(s.registri.righe, E::CorrTotaleGiornaliero),
            somma(s.registri.righe, E::CorrTotaleGiornaliero, true));
        QCOMPARE(totale(s.registri.righe, 1117), ivaGiornale[QLatin1Char('C')]);
    }
}

// The .moc file included after this is needed because the Q_OBJECT class is declared in a source
// file and not in a header.
KIVARA_REGISTER_TEST(RegistriIvaItaliaTest)

#include "tst_registriivaitalia.moc"
