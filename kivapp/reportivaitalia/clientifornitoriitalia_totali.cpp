/*
 * Prints a list of customers and then one of suppliers, with a numbered line per account and a
 * total line for the kind. The kind travels as an argument from Stampa down to AggiornaDati, which
 * fills righe for the table being printed and replaces the rows of the one before. The array
 * importi drives the totals, the headings and the amount cells alike, so their order cannot drift
 * apart. Detail rows are selected only to pass their VAT number and fiscal code on to the account
 * lines.
 */
#include "kivapp/reportivaitalia/clientifornitoriitalia_totali.h"

#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalcalcselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "report/document/documentnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/outputs/qtmarginsf.h"
#include "system/cstringnumero.h"

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

constexpr int ncdVatAmount = 1115;
// The VAT number field is read from detail rows and written into the account rows under this same
// number.
constexpr int ncdVatNumber = 1118;

// One entry per amount column: the heading, the field to total and print, and the name set on the
// cell as test node. A new entry also changes the column count of 13 in StampaTabella, which is 3
// fixed columns plus these 10.
const struct
{
    const char* intestazione;
    int ncd;
    const char* nome;
} importi[] = {
    { "Imponibile", E::AmountImponibile, "COL_AMOUNTIMPONIBILE" },
    { "Imposta", ncdVatAmount, "CD_MOV_IVA_IMPORTO" },
    { "Non Imponibile", E::AmountNonImponibile, "COL_AMOUNTNONIMPONIBILE" },
    { "Esente", E::AmountEsente, "COL_AMOUNTESENTE" },
    { "Non Esposta", E::AmountNonEsposto, "COL_AMOUNTNONESPOSTO" },
    { "NVAP Imponibile", E::NVAPAmountImponibile, "COL_NVAP_AMOUNTIMPONIBILE" },
    { "NVAP Imposta", E::NVAPAmountLordo, "COL_NVAP_AMOUNTLORDO" },
    { "NVAP Non Imponibile", E::NVAPAmountNonImponibile, "COL_NVAP_AMOUNTNONIMPONIBILE" },
    { "NVAP Esente", E::NVAPAmountEsente, "COL_NVAP_AMOUNTESENTE" },
    { "NVAP Non Esposta", E::NVAPAmountNonEsposto, "COL_NVAP_AMOUNTNONESPOSTO" },
};

QString campo(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd);
}

// An empty value clears the field instead of storing an empty text, so nothing the group row held
// before remains.
void scrivi(TipoRiga& riga, int ncd, const QString& valore)
{
    if (valore.isEmpty())
        riga.CampoDatiVuota(ncd);
    else
        riga.CampoDatiSet(ncd, valore);
}

} // namespace

ClientiFornitoriItalia_Totali::ClientiFornitoriItalia_Totali(ContBase* contabilita,
    QSharedPointer<DatiContribuente> datiContribuente, ReportIvaItalia_Parametri& parametri)
    : ReportIvaItalia(contabilita, datiContribuente, parametri)
{
}

bool ClientiFornitoriItalia_Totali::Stampa(
    Report::DocumentNode& document, Report::CssStyleSheet& sheet)
{
    return Stampa(document, sheet, QtMarginsF());
}

bool ClientiFornitoriItalia_Totali::Stampa(
    Report::DocumentNode& document, Report::CssStyleSheet& sheet, const QtMarginsF& pageMargins)
{
    // On failure the method leaves before any table or page break is added.
    if (!PreparaStampaClientiFornitori(document, sheet, pageMargins))
        return false;
    StampaTabellaClienti(document);
    document.AddPageBreak(QString());
    StampaTabellaFornitori(document);
    return true;
}

void ClientiFornitoriItalia_Totali::StampaTabellaClienti(Report::DocumentNode& document)
{
    StampaTabella(document, QLatin1String(TIPOLOGIA_CLIENTE));
}

void ClientiFornitoriItalia_Totali::StampaTabellaFornitori(Report::DocumentNode& document)
{
    StampaTabella(document, QLatin1String(TIPOLOGIA_FORNITORE));
}

// Takes the kind as an argument, and clears righe even when the kind is empty, so old rows are
// never printed again.
void ClientiFornitoriItalia_Totali::AggiornaDati(QString tipologia)
{
    righe.clear();
    if (tipologia.isEmpty())
        return;
    JournalCalcGrouping g;
    // The order sets the levels: type is level 1 and account level 2, which is why "_L2_" marks an
    // account line below.
    g.AddColumn(E::AccountCustomerType, QString());
    g.AddColumn(E::AccountCustomer, QString());
    for (const auto& imp : importi)
        g.totalColumns[imp.ncd] = arrotondaImporto();
    // Keeps the detail rows, the source of the VAT number and fiscal code for the account rows.
    g.onlyTotals = false;
    g.orderByLevels = true;
    righe = SelezionaRighe(SceltaTipologia(tipologia), g);
    QString partitaIva;
    QString codiceFiscale;
    for (const auto& riga : righe.listaRighe) {
        const QString gruppo = campo(*riga, JT::JGroup);
        // A row without a group is a detail row. The values of the last one seen go to the next
        // account row, so the details have to precede their total; if they differ within an
        // account, the last one counts.
        if (gruppo.isEmpty()) {
            partitaIva = campo(*riga, ncdVatNumber);
            codiceFiscale = campo(*riga, E::FiscalNumber);
        } else if (gruppo.startsWith(QLatin1String("_L2_"))) {
            scrivi(*riga, ncdVatNumber, partitaIva);
            scrivi(*riga, E::FiscalNumber, codiceFiscale);
        }
    }
}

void ClientiFornitoriItalia_Totali::StampaTabella(Report::DocumentNode& document, QString tipologia)
{
    QString titolo;
    bool inverti = false;
    // Customer amounts are shown with the sign reversed, supplier amounts as they are. Another
    // kind returns before righe is touched or a node is created.
    if (tipologia == QLatin1String(TIPOLOGIA_CLIENTE)) {
        titolo = QStringLiteral("ELENCO CLIENTI");
        inverti = true;
    } else if (tipologia == QLatin1String(TIPOLOGIA_FORNITORE)) {
        titolo = QStringLiteral("ELENCO FORNITORI");
    } else {
        return;
    }
    const QString periodo = TestoPeriodoClientiFornitori();
    AggiornaDati(tipologia);
    auto* tabella = new Report::TableNode(QStringLiteral("tableCFTotali"));
    // The heading cell spans the same 13 columns, so both numbers must change together.
    for (int c = 0; c < 13; ++c)
        tabella->AddColumn(new Report::TableColumnNode());
    auto* titoli = new Report::TableRowNode(QStringLiteral("thead-firstrow"));
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(QStringLiteral("thead-firstrow"));
    cella->SetColSpan(13);
    cella->AddParagraph(titolo, QString());
    cella->AddParagraph(periodo, QString());
    titoli->AddChild(cella);
    tabella->AddHeaderRow(titoli);
    auto* teste = new Report::TableRowNode(QStringLiteral("thead-row"));
    for (const char* t : { "N.progr.", "Partita IVA", "Codice fiscale" })
        teste->AddCell(QLatin1String(t), QStringLiteral("thead-row"), 1);
    for (const auto& imp : importi)
        teste->AddCell(QLatin1String(imp.intestazione), QStringLiteral("thead-row"), 1);
    tabella->AddHeaderRow(teste);

    // Counts account lines only, so the printed numbers run 1, 2, 3 without gaps, whereas the
    // section attribute uses the row index k, which also counts the skipped detail rows.
    int progressivo = 1;
    for (int k = 0; k < righe.count(); ++k) {
        const TipoRiga& dati = *righe.listaRighe[size_t(k)];
        const QString gruppo = campo(dati, JT::JGroup);
        if (gruppo.isEmpty())
            continue;
        auto* riga = new Report::TableRowNode();
        riga->SetAttrTestSection(CStringNumero::ConvFromInt(k) + titolo);
        const QString numero = QStringLiteral("number");
        if (gruppo.startsWith(QLatin1String("_L2_"))) {
            riga->AddCell(CStringNumero::ConvFromInt(progressivo), numero, 1)
                ->SetAttrTestNode(QStringLiteral("nProgr"));
            riga->AddCell(campo(dati, ncdVatNumber), numero, 1)
                ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_PARTITA_FISCALE"));
            riga->AddCell(campo(dati, E::FiscalNumber), numero, 1)
                ->SetAttrTestNode(QStringLiteral("COL_FISCALNUMBER"));
            ++progressivo;
        } else {
            // A group row that is not an account is a total line. Three empty cells stand in for
            // number, VAT number and fiscal code, so that the amounts stay under their headings.
            for (int c = 0; c < 3; ++c)
                riga->AddCell(QString(), numero, 1);
            riga->AddClass(QStringLiteral("L1"));
        }
        // The cells follow the order of importi, the same order in which the headings were added.
        for (const auto& imp : importi) {
            QString valore = campo(dati, imp.ncd);
            if (inverti)
                valore = CStringNumero::ImportoInvertiSegno(valore);
            StampaImporto(*riga, valore)->SetAttrTestNode(QLatin1String(imp.nome));
        }
        tabella->AddChild(riga);
    }
    document.AddChild(tabella);
}
