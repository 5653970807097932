/*
 * Prints two VAT summaries, customers and then suppliers, with a line per VAT code and a total
 * under each account. The kind is kept in the member tipologia, which has to be set before
 * StampaTabella runs; that method calls AggiornaDati to select and group the rows and then turns
 * the group rows into table lines. AggiornaDati leaves its results in righe and intestazioniConti,
 * so the second table replaces the data of the first. Detail rows are never printed: they only
 * supply texts for the group rows.
 */
#include "kivapp/reportivaitalia/clientifornitoriitalia_dettaglio.h"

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

// Number of the VAT amount field. It is totalled in AggiornaDati and read back in StampaTabella,
// so both must use the same number.
constexpr int ncdVatAmount = 1115;

QString campo(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd);
}

} // namespace

ClientiFornitoriItalia_Dettaglio::ClientiFornitoriItalia_Dettaglio(ContBase* contabilita,
    QSharedPointer<DatiContribuente> datiContribuente, ReportIvaItalia_Parametri& parametri)
    : ReportIvaItalia(contabilita, datiContribuente, parametri)
{
}

bool ClientiFornitoriItalia_Dettaglio::Stampa(
    Report::DocumentNode& document, Report::CssStyleSheet& sheet)
{
    return Stampa(document, sheet, QtMarginsF());
}

bool ClientiFornitoriItalia_Dettaglio::Stampa(
    Report::DocumentNode& document, Report::CssStyleSheet& sheet, const QtMarginsF& pageMargins)
{
    // The preparation comes first, and when it fails neither table nor page break is added.
    if (!PreparaStampaClientiFornitori(document, sheet, pageMargins))
        return false;
    StampaTabellaClienti(document);
    document.AddPageBreak(QString());
    StampaTabellaFornitori(document);
    return true;
}

// Sets the kind before printing, because StampaTabella and AggiornaDati take it from the member
// and not from an argument.
void ClientiFornitoriItalia_Dettaglio::StampaTabellaClienti(Report::DocumentNode& document)
{
    tipologia = QLatin1String(TIPOLOGIA_CLIENTE);
    StampaTabella(document);
}

void ClientiFornitoriItalia_Dettaglio::StampaTabellaFornitori(Report::DocumentNode& document)
{
    tipologia = QLatin1String(TIPOLOGIA_FORNITORE);
    StampaTabella(document);
}

// Starts from empty results, so nothing of the previous kind is left over; with an empty kind they
// stay empty.
void ClientiFornitoriItalia_Dettaglio::AggiornaDati()
{
    intestazioniConti.clear();
    righe.clear();
    if (tipologia.isEmpty())
        return;
    JournalCalcGrouping g;
    // The order of the columns fixes the levels: type is 1, header 2, account 3 and VAT code 4.
    // The "_L3_" and "_L4_" tests depend on it. The int casts give the list one element type, as
    // the values come from different enums.
    for (const int c : { int(E::AccountCustomerType), int(E::CustomerHeader),
             int(E::AccountCustomer), int(JT::JVatCodeWithoutSign) })
        g.AddColumn(c, QString());
    for (const int t : { ncdVatAmount, int(E::AmountImponibile), int(E::AmountNonImponibile),
             int(E::AmountEsente), int(E::AmountNonEsposto) })
        g.totalColumns[t] = arrotondaImporto();
    // The detail rows must stay in the result, since the loop below takes the description, header
    // and account from them.
    g.onlyTotals = false;
    g.orderByLevels = true;
    righe = SelezionaRighe(SceltaTipologia(tipologia), g);
    QString descrizione;
    QString intestazione;
    QString conto;
    for (const auto& riga : righe.listaRighe) {
        const QString gruppo = campo(*riga, JT::JGroup);
        // An empty group marks a detail row. Its texts are remembered for the group rows that
        // follow, so the loop relies on details coming before their totals.
        if (gruppo.isEmpty()) {
            descrizione = campo(*riga, JT::JVatCodeDescription);
            intestazione = campo(*riga, E::CustomerHeader);
            conto = campo(*riga, E::AccountCustomer);
            continue;
        }
        // A VAT code total gets the description of the last detail row before it, or an emptied
        // field if that row had none.
        if (gruppo.startsWith(QLatin1String("_L4_"))) {
            if (descrizione.isEmpty())
                riga->CampoDatiVuota(JT::JVatCodeDescription);
            else
                riga->CampoDatiSet(JT::JVatCodeDescription, descrizione);
        }
        // Later rows of the same account overwrite the entry, so the last header wins.
        if (!conto.isEmpty())
            intestazioniConti[conto] = intestazione;
    }
}

void ClientiFornitoriItalia_Dettaglio::StampaTabella(Report::DocumentNode& document)
{
    if (!contabilita)
        return;
    // Customer amounts are printed with the opposite sign. Any other kind takes the supplier title
    // and keeps its signs.
    const bool inverti = tipologia == QLatin1String(TIPOLOGIA_CLIENTE);
    const QString titolo = inverti ? QStringLiteral("Riepilogo Aliquote Iva Clienti")
                                   : QStringLiteral("Riepilogo Aliquote Iva Fornitori");
    const QString periodo = TestoPeriodoClientiFornitori();
    AggiornaDati();
    auto* tabella = new Report::TableNode(QStringLiteral("tableCFDettaglio"));
    // The lines must fill these four columns: the header row spans 2 + 1 + 1, and a data row has
    // indent, description and two amounts.
    for (int c = 0; c < 4; ++c)
        tabella->AddColumn(new Report::TableColumnNode());
    auto* titoli = new Report::TableRowNode(QStringLiteral("thead-firstrow"));
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(QStringLiteral("thead-firstrow"));
    cella->SetColSpan(4);
    cella->AddParagraph(titolo, QString());
    cella->AddParagraph(periodo, QString());
    titoli->AddChild(cella);
    tabella->AddHeaderRow(titoli);
    auto* teste = new Report::TableRowNode(QStringLiteral("thead-row"));
    teste->AddCell(
        QStringLiteral("Nominativo"), QStringLiteral("thead-row titlerowstyle1 description"), 2);
    teste->AddCell(
        QStringLiteral("Imponibile"), QStringLiteral("thead-row titlerowstyle1 amount"), 1);
    teste->AddCell(QStringLiteral("Imposta"), QStringLiteral("thead-row titlerowstyle1 amount"), 1);
    tabella->AddHeaderRow(teste);

    const CArrotonda arrotonda = arrotondaImporto();
    QString contoPrecedente;
    for (int k = 0; k < righe.count(); ++k) {
        const TipoRiga& dati = *righe.listaRighe[size_t(k)];
        const QString gruppo = campo(dati, JT::JGroup);
        if (gruppo.isEmpty())
            continue;
        const QString conto = campo(dati, E::AccountCustomer);
        // The header line is printed when the account changes from one group row to the next. This
        // comes before the level test below, so a group row that is not printed itself still
        // counts as a change.
        if (conto != contoPrecedente)
            StampaRigaApertura(tabella, conto);
        contoPrecedente = conto;
        const bool codice = gruppo.startsWith(QLatin1String("_L4_"));
        if (!codice && !gruppo.startsWith(QLatin1String("_L3_")))
            continue;
        auto* riga = new Report::TableRowNode();
        // k is the index in righe, detail rows included, so these section numbers have gaps.
        riga->SetAttrTestSection(CStringNumero::ConvFromInt(k) + titolo);
        riga->AddCell(QString(), QStringLiteral("indent_level"), 1);
        if (codice) {
            riga->AddCell(campo(dati, JT::JVatCodeDescription), QStringLiteral("description"), 1)
                ->SetAttrTestNode(QStringLiteral("CODICE IVA"));
            riga->AddClass(QStringLiteral("L4"));
        } else {
            riga->AddCell(QStringLiteral("Totale"), QStringLiteral("description"), 1)
                ->SetAttrTestNode(QStringLiteral("TOTALE"));
            riga->AddClass(QStringLiteral("total L3"));
        }
        // The printed taxable amount is the sum of four fields, empty ones skipped: 100 taxable
        // and 20 exempt give 120. The fields must be among those totalled in AggiornaDati.
        QString imponibile;
        for (const int ncd : { int(E::AmountImponibile), int(E::AmountNonImponibile),
                 int(E::AmountEsente), int(E::AmountNonEsposto) }) {
            const QString v = campo(dati, ncd);
            if (!v.isEmpty())
                imponibile = CStringNumero::ImportoAddiziona(imponibile, v, arrotonda);
        }
        QString iva = campo(dati, ncdVatAmount);
        // The sign is turned after adding up, so a customer sum of -120 is printed as 120.
        if (inverti) {
            imponibile = CStringNumero::ImportoInvertiSegno(imponibile);
            iva = CStringNumero::ImportoInvertiSegno(iva);
        }
        StampaImporto(*riga, imponibile)->SetAttrTestNode(QStringLiteral("COL_AMOUNTIMPONIBILE"));
        StampaImporto(*riga, iva)->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_IMPORTO"));
        tabella->AddChild(riga);
    }
    document.AddChild(tabella);
}

void ClientiFornitoriItalia_Dettaglio::StampaRigaApertura(Report::TableNode* table, QString account)
{
    if (!table || account.isEmpty())
        return;
    const auto trovato = intestazioniConti.find(account);
    if (trovato == intestazioniConti.end())
        return;
    // A header containing "void_" is not fit to be shown and is replaced by the word DIVERSI.
    const QString testo = trovato->second.contains(QLatin1String("void_"))
        ? QStringLiteral("DIVERSI")
        : trovato->second;
    auto* riga = new Report::TableRowNode();
    riga->AddCell(testo, QStringLiteral("name description"), 4);
    table->AddChild(riga);
}
