// The two tables of the income-and-expense report: accounts and categories,
// each with its column header, rows and total, result and difference rows.
#include "kivapp/contbase/statements/reportsemplice.h"

#include "base/services/waittoolaccess.h"
#include "kivapp/contbase/report/stilireport.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "report/document/documentnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "system/cstringnumero.h"

namespace {

// One column after the account number and the description: the report row
// field it shows, its classes and its test node.
struct Colonna
{
    // One of the NCD_ fields; header, account and total rows are all read through it.
    int ncd;
    // Used for the column node, the header cell and the amount cells alike. Percentage cells of
    // account rows take the plain class "percentage" instead.
    const char* classi;
    const char* test;
    // True prints the stored text as it is, with no amount conversion and no zero text.
    bool percentuale;
};

// The order here is the printed order, and the accounts table uses just the first entries. A
// column added or moved must keep the shared ones in front and the counts in numeroColonne in
// step.
const Colonna colonne[] = {
    { ReportSemplice::NCD_IMPORTO1, "amount opening", "amount1", false },
    { ReportSemplice::NCD_PERC1, "percentage opening", "perc1", true },
    { ReportSemplice::NCD_IMPORTO2, "amount balance", "amount2", false },
    { ReportSemplice::NCD_PERC2, "percentage balance", "perc2", true },
    { ReportSemplice::NCD_BUDGET, "amount budget", "budget", false },
    { ReportSemplice::NCD_PRECEDENTE, "amount previous", "previous", false },
};

// The accounts table stops before budget and previous year.
int numeroColonne(int tabella)
{
    // Four entries reach as far as "perc2"; six add "budget" and "previous". A value other than
    // TABELLA_CATEGORIE gets four.
    return tabella == ReportSemplice::TABELLA_CATEGORIE ? 6 : 4;
}

// Builds one cell and hangs it on the row. With span 2 it covers the account number and
// description columns, as header and total rows need.
Report::TableCellNode* cella(Report::TableRowNode* riga, const QString& testo,
    const QString& classi, const char* test, unsigned short span = 1)
{
    auto* c = new Report::TableCellNode(testo, classi, span);
    c->SetAttrTestNode(QLatin1String(test));
    riga->AddChild(c);
    return c;
}

} // namespace

// The page break goes in just when both tables print, so a report with one table gets no empty
// page before or after it.
void ReportSemplice::Stampa_Tabelle(Report::DocumentNode& documento)
{
    if (opzioni.stampaConti)
        Stampa_Tabella_Conti(documento);
    if (opzioni.stampaCategorie) {
        if (opzioni.stampaConti && opzioni.finePaginaDopoConti)
            documento.AddPageBreak(QString());
        Stampa_Tabella_Categorie(documento);
    }
}

// Header, account rows and totals are appended in the order they print. The table joins the
// document even when righe holds no row for it.
void ReportSemplice::Stampa_Tabella_Conti(Report::DocumentNode& documento)
{
    auto* tabella = new Report::TableNode();
    tabella->SetAttrTestSection(QStringLiteral("accounts"));
    Stampa_Righe_IntestazColonne(TABELLA_CONTI, tabella);
    Stampa_Righe(TABELLA_CONTI, tabella);
    Stampa_Righe_Totali(TABELLA_CONTI, tabella);
    documento.AddChild(tabella);
}

void ReportSemplice::Stampa_Tabella_Categorie(Report::DocumentNode& documento)
{
    auto* tabella = new Report::TableNode();
    tabella->SetAttrTestSection(QStringLiteral("categories"));
    Stampa_Righe_IntestazColonne(TABELLA_CATEGORIE, tabella);
    Stampa_Righe(TABELLA_CATEGORIE, tabella);
    Stampa_Righe_Totali(TABELLA_CATEGORIE, tabella);
    documento.AddChild(tabella);
}

void ReportSemplice::Stampa_Righe_IntestazColonne(int tabella, Report::TableNode* nodo)
{
    if (!nodo)
        return;
    const TipoRiga* intestazione = nullptr;
    {
        // The inner braces end the life of attesa once the search is over, before the nodes are
        // built.
        WaitToolAccess attesa(righe.count());
        for (int i = 0; i < righe.count(); ++i) {
            attesa.Step();
            const TipoRiga* riga = righe.at(i);
            // The first heading row of this table wins, wherever it stands in righe; the heading
            // of the other table is passed over.
            if (riga->CampoDatiGetInt(NCD_TIPO) == TIPO_INTESTAZIONE
                && riga->CampoDatiGetInt(NCD_TABELLA) == tabella) {
                intestazione = riga;
                break;
            }
        }
    }
    // Without a heading row the table gets neither column nodes nor a header, though its account
    // and total rows still follow.
    if (!intestazione)
        return;
    // Columns must be added in the order of the cells below: number, description, then the entries
    // of colonne. That makes 2 + 4 = 6 for accounts and 2 + 6 = 8 for categories.
    nodo->AddColumn(new Report::TableColumnNode(QLatin1String(StiliReport::CLASS_ACCOUNTNR)));
    nodo->AddColumn(new Report::TableColumnNode(QLatin1String(StiliReport::CLASS_DESCRIPTION)));
    for (int c = 0; c < numeroColonne(tabella); ++c)
        nodo->AddColumn(new Report::TableColumnNode(QLatin1String(colonne[c].classi)));

    auto* riga = new Report::TableRowNode();
    riga->SetAttrTestSection(QStringLiteral("header"));
    // The title spans number and description, so the cells after it line up with the amount
    // columns: 2 + 6 = 8 in the categories table.
    cella(riga, intestazione->CampoDatiGetString(NCD_DESCRIZIONE),
        QLatin1String(StiliReport::CLASS_DESCRIPTION), "title", 2);
    for (int c = 0; c < numeroColonne(tabella); ++c)
        cella(riga, intestazione->CampoDatiGetString(colonne[c].ncd),
            QLatin1String(colonne[c].classi), colonne[c].test);
    nodo->AddHeaderRow(riga);
}

// Prints the TIPO_CONTO rows of one table in the order of righe. Headings and totals share that
// list and are left to the other two methods.
void ReportSemplice::Stampa_Righe(int tabella, Report::TableNode* nodo)
{
    if (!nodo)
        return;
    const QString zero = opzioni.Testo(ReportSempliceOpzioni::TESTO_IMPORTOZERO);
    WaitToolAccess attesa(righe.count());
    for (int i = 0; i < righe.count(); ++i) {
        attesa.Step();
        const TipoRiga* dati = righe.at(i);
        if (dati->CampoDatiGetInt(NCD_TIPO) != TIPO_CONTO
            || dati->CampoDatiGetInt(NCD_TABELLA) != tabella)
            continue;
        QString classi = QLatin1String(StiliReport::CLASS_ACCOUNT);
        // A style mark of 0 means no extra class. Mark 3 appends " rs3", the leading space keeping
        // it a class of its own beside the account class.
        if (const int stile = dati->GetStileMarkID())
            classi += QStringLiteral(" rs%1").arg(stile);
        auto* riga = new Report::TableRowNode(classi);
        riga->SetAttrTestSection(QStringLiteral("acc_") + dati->CampoDatiGetString(NCD_ID));
        // Number and description are two separate cells here, unlike the spanned cell of header
        // and total rows, so that hiding the number column leaves the description in place.
        riga->AddCell(
                dati->CampoDatiGetString(NCD_ID), QLatin1String(StiliReport::CLASS_ACCOUNTNR), 1)
            ->SetAttrTestNode(QStringLiteral("nr"));
        riga->AddCell(dati->CampoDatiGetString(NCD_DESCRIZIONE),
                QLatin1String(StiliReport::CLASS_DESCRIPTION), 1)
            ->SetAttrTestNode(QStringLiteral("descr"));
        for (int c = 0; c < numeroColonne(tabella); ++c) {
            const Colonna& colonna = colonne[c];
            const QString valore = dati->CampoDatiGetString(colonna.ncd);
            // Percentages are printed as stored; sending them through the amount conversion below
            // would treat them as money.
            if (colonna.percentuale) {
                riga->AddCell(valore, QStringLiteral("percentage"), 1)
                    ->SetAttrTestNode(QLatin1String(colonna.test));
                continue;
            }
            QString testo = CStringNumero::ConvSNumToIntImporto(valore);
            // An amount that converts to nothing shows the user's zero text, except in the
            // previous year column, which stays blank.
            if (testo.isEmpty() && colonna.ncd != NCD_PRECEDENTE)
                testo = zero;
            cella(riga, testo, QLatin1String(colonna.classi), colonna.test);
        }
        nodo->AddChild(riga);
    }
}

// Prints total, result and difference rows in the order they have in righe. It runs after
// Stampa_Righe, so they close the table even if the list mixes them with accounts.
void ReportSemplice::Stampa_Righe_Totali(int tabella, Report::TableNode* nodo)
{
    if (!nodo)
        return;
    const QString zero = opzioni.Testo(ReportSempliceOpzioni::TESTO_IMPORTOZERO);
    WaitToolAccess attesa(righe.count());
    for (int i = 0; i < righe.count(); ++i) {
        attesa.Step();
        const TipoRiga* dati = righe.at(i);
        if (dati->CampoDatiGetInt(NCD_TABELLA) != tabella)
            continue;
        const int tipo = dati->CampoDatiGetInt(NCD_TIPO);
        // The class doubles as the filter: headings and accounts leave it empty and are skipped
        // below. A new kind of closing row needs a branch here to be printed.
        QString classe;
        if (tipo == TIPO_TOTALE)
            classe = QLatin1String(StiliReport::CLASS_TOTAL_LEVEL);
        else if (tipo == TIPO_RISULTATO)
            classe = QLatin1String(StiliReport::CLASS_GROUP_PROFITLOSS);
        else if (tipo == TIPO_DIFFERENZA && !differenza.isEmpty())
            classe = QLatin1String(StiliReport::CLASS_GROUP_DIFF_SHOULD_BE_ZERO);
        if (classe.isEmpty())
            continue;
        auto* riga = new Report::TableRowNode(QLatin1String(StiliReport::CLASS_GROUP));
        riga->AddClass(classe);
        // The kind goes into the test section: a total gives "tot_3", a result "tot_4", a
        // difference "tot_5".
        riga->SetAttrTestSection(QStringLiteral("tot_%1").arg(tipo));
        cella(riga, dati->CampoDatiGetString(NCD_DESCRIZIONE),
            QLatin1String(StiliReport::CLASS_DESCRIPTION), "descr", 2);
        for (int c = 0; c < numeroColonne(tabella); ++c) {
            const Colonna& colonna = colonne[c];
            QString testo = dati->CampoDatiGetString(colonna.ncd);
            // Here an empty amount gets the zero text in every amount column, the previous year
            // included, which account rows leave blank.
            if (!colonna.percentuale) {
                testo = CStringNumero::ConvSNumToIntImporto(testo);
                if (testo.isEmpty())
                    testo = zero;
            }
            cella(riga, testo, QLatin1String(colonna.classi), colonna.test);
        }
        nodo->AddChild(riga);
    }
}
