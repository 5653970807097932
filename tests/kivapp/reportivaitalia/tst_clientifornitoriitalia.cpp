/*
 * Checks the printed customer and supplier totals and their summary by VAT rate against a small
 * book of five transactions. A list prints into a DocumentNode, testData turns the node into lines
 * of text, and righeCon picks the lines of one section and column, whose count, order and endings
 * are compared. The totals list writes the period it used back into the caller's
 * ReportIvaItalia_Parametri. A list that cannot be drawn up must return false from Stampa and
 * leave the document without children.
 */
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/reportivaitalia/clientifornitoriitalia_dettaglio.h"
#include "kivapp/reportivaitalia/clientifornitoriitalia_totali.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/nodetestvisitor.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/reportivaitalia/ivaitaliabooks.h"

#include <QTest>

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

QString testData(const Report::DocumentNode& d)
{
    Report::NodeTestVisitor v;
    d.Accept(v);
    return v.GetTestData();
}

// Returns the lines that contain the given part, in printed order. The at(0) and at(1) checks
// below depend on that order.
QStringList righeCon(const QString& dati, const QString& parte)
{
    QStringList out;
    for (const QString& r : dati.split(QLatin1Char('\n')))
        if (r.contains(parte))
            out.append(r);
    return out;
}

QString importo(const char* v)
{
    return CStringNumero::ConvSNumToIntImporto(QLatin1String(v));
}

// A book with two customers whose codes sort 10010 before 1001, a
// customer without tax codes, a supplier and an exempt sale.
void riempi(IvaItaliaBook& b)
{
    b.conto("1001", "Cliente Uno", "11111111111");
    b.conto("10010", "Cliente Dieci", "22222222222");
    // Amounts include VAT: 1220.00 at 22% is 1000.00 plus 220.00. The VAT on the three taxed
    // sales, 220.00 + 22.00 + 11.00, makes the customers' total of 253.00, to which the exempt
    // sale adds nothing.
    b.mov("20240110", "1", "Vendita", "1001", "3000", "1220.00", "V22");
    b.mov("20240111", "2", "Vendita", "10010", "3000", "122.00", "V22");
    b.mov("20240112", "3", "Vendita", "1200", "3000", "61.00", "V22");
    b.mov("20240113", "4", "Esente", "1001", "3000", "50.00", "VES");
    b.mov("20240114", "5", "Acquisto", "4000", "2000", "244.00", "A22");
}

} // namespace

// The customer and supplier totals list and its VAT-rate summary.
class ClientiFornitoriItaliaTest : public QObject
{
    Q_OBJECT

private slots:
    void totalsList();
    void rateSummary();
    void withoutJournal();
};

void ClientiFornitoriItaliaTest::totalsList()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    riempi(b);
    b.motore->RicalcolaTutto();
    ReportIvaItalia_Parametri parametri;
    ClientiFornitoriItalia_Totali lista(b.motore, b.dati, parametri);
    Report::DocumentNode d;
    Report::CssStyleSheet sheet;
    QVERIFY(lista.Stampa(d, sheet));
    // No period: the accounting period is printed and kept.
    QVERIFY(parametri.periodo.periodoSpecificato);
    QVERIFY(!parametri.periodo.csPeriodo_DataInizio.isEmpty());
    const QString dati = testData(d);
    const QStringList numeri = righeCon(dati, "ELENCO CLIENTI nProgr");
    QCOMPARE(numeri.size(), 3);
    // 10010 comes before 1001; the rows without account form one line.
    const QStringList partite = righeCon(dati, "ELENCO CLIENTI CD_MOV_IVA_PARTITA_FISCALE");
    QCOMPARE(partite.size(), 3);
    QVERIFY(partite.at(0).endsWith(QStringLiteral("22222222222")));
    QVERIFY(partite.at(1).endsWith(QStringLiteral("11111111111")));
    // Customer amounts inverted; the exempt sale in its own column.
    QVERIFY(
        righeCon(dati, "ELENCO CLIENTI COL_AMOUNTIMPONIBILE").at(1).endsWith(importo("1000.00")));
    QVERIFY(righeCon(dati, "ELENCO CLIENTI COL_AMOUNTESENTE").at(1).endsWith(importo("50.00")));
    // Suppliers are numbered from 1 again. The blank in " 1" keeps a number such as 11 from
    // matching.
    const QStringList fornitori = righeCon(dati, "ELENCO FORNITORI nProgr");
    QCOMPARE(fornitori.size(), 1);
    QVERIFY(fornitori.at(0).endsWith(QStringLiteral(" 1")));
    // The purchase of 244.00 at 22% has a taxable amount of 200.00.
    QVERIFY(
        righeCon(dati, "ELENCO FORNITORI COL_AMOUNTIMPONIBILE").at(0).endsWith(importo("200.00")));
    // The kind total comes last.
    QVERIFY(righeCon(dati, "ELENCO CLIENTI CD_MOV_IVA_IMPORTO").last().endsWith(importo("253.00")));
}

void ClientiFornitoriItaliaTest::rateSummary()
{
    IvaItaliaBook b;
    QVERIFY(b.valido());
    riempi(b);
    b.motore->RicalcolaTutto();
    ReportIvaItalia_Parametri parametri;
    ClientiFornitoriItalia_Dettaglio riepilogo(b.motore, b.dati, parametri);
    Report::DocumentNode d;
    Report::CssStyleSheet sheet;
    QVERIFY(riepilogo.Stampa(d, sheet));
    // A full print leaves tipologia at "F", so it has to be set back to "C" before StampaTabella
    // is called on its own below.
    QCOMPARE(riepilogo.tipologia, QStringLiteral("F"));
    const QString dati = testData(d);
    const QStringList codici = righeCon(dati, "Riepilogo Aliquote Iva Clienti CODICE IVA");
    // 1001 with V22 and VES, 10010 with V22, the rows without account.
    QCOMPARE(codici.size(), 4);
    // Three totals for four code lines: account 1001 has one total over both of its codes.
    QCOMPARE(righeCon(dati, "Riepilogo Aliquote Iva Clienti TOTALE").size(), 3);
    // An exempt amount under "Imponibile".
    QVERIFY(dati.contains(QStringLiteral("Clienti COL_AMOUNTIMPONIBILE ") + importo("50.00")));
    QCOMPARE(righeCon(dati, "Riepilogo Aliquote Iva Fornitori TOTALE").size(), 1);

    // A row whose header is missing opens with "DIVERSI".
    riepilogo.tipologia = QStringLiteral("C");
    // This row goes into the journal table after Stampa has filled it, and names account 9999,
    // which the book does not have. StampaTabella then prints the table as it stands.
    TipoRiga r;
    for (const auto& c : std::initializer_list<std::pair<int, QString>> { { 1010, "20240112" },
             { JT::JDate, "20240112" }, { E::AccountCustomer, "9999" },
             { E::AccountCustomerType, "C" }, { JT::JVatCodeWithoutSign, "V22" },
             { E::AmountImponibile, "-10.00" } })
        r.CampoDatiSet(c.first, c.second);
    riepilogo.elencoRegistrazioni.tabella->GetRigheMap(KDTabDati::ListaBase)->AddRiga(r, true);
    // A second document, so that the search below does not meet text from the first print.
    Report::DocumentNode d2;
    riepilogo.StampaTabella(d2);
    // An unknown account still gets an entry in the headings map, with a marker text in place of a
    // name. The printed page shows "DIVERSI" for it.
    const auto voce = riepilogo.intestazioniConti.find(QStringLiteral("9999"));
    QVERIFY(voce != riepilogo.intestazioniConti.end());
    QCOMPARE(voce->second, QStringLiteral("_void_25016"));
    bool diversi = false;
    // The lambda calls itself for the children, so it needs a named std::function that it can
    // capture by reference.
    std::function<void(const Report::INode*)> cerca = [&](const Report::INode* n) {
        diversi = diversi || n->GetText() == QLatin1String("DIVERSI");
        for (const Report::INode* c : n->GetChilds())
            cerca(c);
    };
    cerca(&d2);
    QVERIFY(diversi);
}

void ClientiFornitoriItaliaTest::withoutJournal()
{
    ReportIvaItalia_Parametri parametri;
    // With a null engine and no taxpayer record both lists must fail and add nothing to the
    // document d they share.
    ClientiFornitoriItalia_Totali lista(nullptr, QSharedPointer<DatiContribuente>(), parametri);
    Report::DocumentNode d;
    Report::CssStyleSheet sheet;
    QVERIFY(!lista.Stampa(d, sheet));
    QVERIFY(d.GetChilds().isEmpty());
    ClientiFornitoriItalia_Dettaglio riepilogo(
        nullptr, QSharedPointer<DatiContribuente>(), parametri);
    QVERIFY(!riepilogo.Stampa(d, sheet));
    QVERIFY(d.GetChilds().isEmpty());

    // Customers whose VAT journal cannot be made are not an empty list.
    IvaItaliaBook b;
    QVERIFY(b.valido());
    b.mov("20240110", "1", "Vendita", "1100", "3000", "122.00", "V22");
    b.motore->RicalcolaTutto();
    // A unit that is no table now holds the journal's id, so the journal cannot be created
    // although the book has a customer sale. Returning true here would pass the failure off as a
    // period without sales.
    QVERIFY(b.bloccaTabellaIva());
    parametri.periodo.SetPeriodo(QStringLiteral("20240101"), QStringLiteral("20241231"));
    ClientiFornitoriItalia_Totali totali(b.motore, b.dati, parametri);
    QVERIFY(!totali.Stampa(d, sheet));
    QVERIFY(d.GetChilds().isEmpty());
    ClientiFornitoriItalia_Dettaglio aliquote(b.motore, b.dati, parametri);
    QVERIFY(!aliquote.Stampa(d, sheet));
    QVERIFY(d.GetChilds().isEmpty());
}

KIVARA_REGISTER_TEST(ClientiFornitoriItaliaTest)

#include "tst_clientifornitoriitalia.moc"
