/*
 * Lays out the class tables of the balance sheet from the amounts, signs and percentages that
 * AggiornaDati has stored, so that method must have run before. StampaClassi chooses the classes
 * by the options and sets the page breaks; stampaClasse then builds one table from column
 * headings, account rows, result line and totals, and adds it to the document. Each row fills five
 * columns: account number, description, current amount, percentage and prior amount, with headings
 * and result lines spanning the first two. Amounts and percentages pass through two shared cell
 * methods, which decide how zero and negative values look.
 */
#include "base/document/kivcartella.h"
#include "base/services/waittoolaccess.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/report/stilireport.h"
#include "kivapp/contbase/statements/balancesheetaccount.h"
#include "kivapp/contbase/statements/reportbilancio.h"
#include "report/css/cssdefaultstyles.h"
#include "report/document/documentnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "system/cstringnumero.h"

namespace {

using Opzioni = ReportBilancioOpzioni;

QString cls(const char* name)
{
    return QLatin1String(name);
}

// Several style classes on one node are written as a single text separated by spaces, the form CSS
// class lists use.
QString classes(std::initializer_list<QString> names)
{
    return QStringList(names).join(QLatin1Char(' '));
}

// Classes without a table of their own give 0, which testo turns into an empty text.
int campoTitolo(int classe)
{
    switch (classe) {
    case 1:
        return Opzioni::TXT_ATTIVI;
    case 2:
        return Opzioni::TXT_PASSIVI;
    case 3:
        return Opzioni::TXT_COSTI;
    case 4:
        return Opzioni::TXT_RICAVI;
    case 5:
        return Opzioni::TXT_FUORIBILANCIO_ATTIVI;
    case 6:
        return Opzioni::TXT_FUORIBILANCIO_PASSIVI;
    default:
        return 0;
    }
}

int campoTotale(int classe)
{
    switch (classe) {
    case 1:
        return Opzioni::TXT_TOTATTIVI;
    case 2:
        return Opzioni::TXT_TOTPASSIVI;
    case 3:
        return Opzioni::TXT_TOTCOSTI;
    case 4:
        return Opzioni::TXT_TOTRICAVI;
    case 5:
        return Opzioni::TXT_FUORIBILANCIO_ATTIVI_TOT;
    case 6:
        return Opzioni::TXT_FUORIBILANCIO_PASSIVI_TOT;
    default:
        return 0;
    }
}

// These must stay the same classes for which GetNcdIncr picks the movement, since headings and
// table style are chosen here and the amounts there.
bool classeCE(int classe)
{
    return classe == 3 || classe == 4;
}

int segno(const QString& importo)
{
    return CStringNumero::ImportoGetSign(importo);
}

} // namespace

QString ReportBilancio::testo(int campo) const
{
    return campo ? opzioniBilancio->ccTesti.CampoDatiGetString(campo) : QString();
}

QString ReportBilancio::etichettaConPeriodo(const QString& etichetta) const
{
    const DatiSelezionaPeriodo& periodo = opzioniBilancio->periodo;
    if (!periodo.periodoSpecificato)
        return etichetta;
    const KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    // The exact form of the period is tried first and the general one is used when it yields
    // nothing. A label "Profit" with a period named "March" becomes "Profit [March]".
    QString nome
        = periodo.CreaString_PeriodoEsatto(false, cartella ? cartella->LangCurrent() : nullptr);
    if (nome.isEmpty())
        nome = periodo.CreaString_Periodo();
    return etichetta + QStringLiteral(" [") + nome + QLatin1Char(']');
}

// Classes are printed in pairs: assets with liabilities, expenses with revenues, and the two off
// balance sheet classes. The option dueClassiPerPagina only removes the break inside a pair; a new
// pair starts on a new page whenever something was printed before it, so the document never begins
// with a break from here.
void ReportBilancio::StampaClassi(Report::DocumentNode& documento)
{
    const Opzioni& o = *opzioniBilancio;
    bool stampato = false;
    const auto interruzione = [&documento]() { documento.AddPageBreak(QString()); };
    if (o.stampaAttivi) {
        StampaClasse_Attivi(documento);
        stampato = true;
    }
    if (o.stampaPassivi) {
        // Only the assets can come before this table, so their option is tested directly.
        if (o.stampaAttivi && !o.dueClassiPerPagina)
            interruzione();
        StampaClasse_Passivi(documento);
        stampato = true;
    }
    if (o.stampaCosti) {
        if (stampato)
            interruzione();
        StampaClasse_Costi(documento);
        stampato = true;
    }
    if (o.stampaRicavi) {
        // With expenses printed, the two-per-page option decides. Without them the revenues open
        // their pair themselves and need a break after any earlier table: assets and revenues
        // alone still give two pages, even with two classes per page.
        if (o.stampaCosti ? !o.dueClassiPerPagina : stampato)
            interruzione();
        StampaClasse_Ricavi(documento);
        stampato = true;
    }
    if (o.stampaFuoriBilancioAttivi) {
        if (stampato)
            interruzione();
        StampaClasse_FuoriBilancioAttivi(documento);
        stampato = true;
    }
    if (o.stampaFuoriBilancioPassivi) {
        // Same rule as for the revenues, with the off balance sheet assets as the first of the
        // pair.
        if (o.stampaFuoriBilancioAttivi ? !o.dueClassiPerPagina : stampato)
            interruzione();
        StampaClasse_FuoriBilancioPassivi(documento);
    }
}

void ReportBilancio::StampaClasse_Attivi(Report::DocumentNode& documento)
{
    stampaClasse(documento, 1);
}

void ReportBilancio::StampaClasse_Passivi(Report::DocumentNode& documento)
{
    stampaClasse(documento, 2);
}

void ReportBilancio::StampaClasse_Costi(Report::DocumentNode& documento)
{
    stampaClasse(documento, 3);
}

void ReportBilancio::StampaClasse_Ricavi(Report::DocumentNode& documento)
{
    stampaClasse(documento, 4);
}

void ReportBilancio::StampaClasse_FuoriBilancioAttivi(Report::DocumentNode& documento)
{
    stampaClasse(documento, 5);
}

void ReportBilancio::StampaClasse_FuoriBilancioPassivi(Report::DocumentNode& documento)
{
    stampaClasse(documento, 6);
}

// The order of the lines follows what each total contains. For classes 1 and 2 the result line
// stands above the total because the balance sheet total includes it; for class 4 the result comes
// after the total, which holds revenues alone.
void ReportBilancio::stampaClasse(Report::DocumentNode& documento, int classe)
{
    auto* tabella
        = new Report::TableNode(cls(classeCE(classe) ? StiliReport::CLASS_SECTION_PROFITLOSS
                                                     : StiliReport::CLASS_SECTION_BALANCE));
    StampaClasse_IntestazColonne(classe, tabella);
    StampaClasse_SingoliConti(classe, tabella);
    if (classe == 1 || classe == 2)
        StampaClasse_UtileBilancio(classe, tabella);
    StampaClasse_Totali(classe, tabella);
    if (classe == 4)
        StampaClasse_UtileEconomico(tabella);
    documento.AddChild(tabella);
}

void ReportBilancio::StampaClasse_IntestazColonne(int classe, Report::TableNode* tabella)
{
    if (!tabella)
        return;
    const QString importo = Report::CssDefaultStyles::CLASS_AMOUNT();
    // All five columns are created whatever the options say, so each row has to supply a cell for
    // the prior column too, or its cells would no longer match the columns.
    tabella->AddColumn(new Report::TableColumnNode(cls(StiliReport::CLASS_ACCOUNTNR)));
    tabella->AddColumn(new Report::TableColumnNode(cls(StiliReport::CLASS_DESCRIPTION)));
    tabella->AddColumn(
        new Report::TableColumnNode(classes({ importo, cls(StiliReport::CLASS_BALANCE) })));
    tabella->AddColumn(new Report::TableColumnNode(Report::CssDefaultStyles::CLASS_PERCENTAGE()));
    tabella->AddColumn(
        new Report::TableColumnNode(classes({ importo, cls(StiliReport::CLASS_PREVIOUS) })));
    const Opzioni& o = *opzioniBilancio;
    // Balance sheet and income statement have separate heading texts, and each has a second one
    // that replaces it when period data are printed.
    QString corrente = classeCE(classe) ? o.csInt_CurrentCE : o.csInt_CurrentBil;
    if (o.StampaDatiPeriodo())
        corrente = classeCE(classe) ? o.csInt_CurrentCEPeriodo : o.csInt_CurrentBilPeriodo;
    auto* riga = new Report::TableRowNode();
    riga->AddCell(testo(campoTitolo(classe)), cls(StiliReport::CLASS_DESCRIPTION), 2);
    riga->AddCell(corrente, cls(StiliReport::CLASS_BALANCE), 1);
    riga->AddCell(QStringLiteral("%"), Report::CssDefaultStyles::CLASS_PERCENTAGE(), 1);
    riga->AddCell(
        classeCE(classe) ? o.csInt_PrecCE : o.csInt_PrecBil, cls(StiliReport::CLASS_PREVIOUS), 1);
    tabella->AddHeaderRow(riga);
}

void ReportBilancio::StampaClasse_SingoliConti(int classe, Report::TableNode* tabella)
{
    if (!tabella)
        return;
    const Opzioni& o = *opzioniBilancio;
    // Both columns use the same offset, so the foreign amount is a balance or a movement just like
    // the base currency amount beside it.
    const int ncdValore = ncdSerie(serieCorrente, GetNcdIncr(classe));
    const int ncdDivisa = ncdSerie(serieInDivisa, GetNcdIncr(classe));
    const QString divisaBase = contBase ? contBase->datiBaseConta.DivisaBase : QString();
    WaitToolAccess attesa(righeConti.count());
    for (const auto& riga : righeConti.listaRighe) {
        attesa.Step();
        const BalanceSheetAccount conto = BalanceSheetAccount::fromRow(*riga);
        if (!conto.ordinary || conto.baseClass != classe)
            continue;
        const QString valore = riga->CampoDatiGetString(ncdValore);
        const QString precedente = riga->CampoDatiGetString(NCD_PRECEDENTE);
        // An account with nothing in the current column is still printed if zero balances are
        // wanted, if the prior column is shown and has an amount, or if conMovimentoConto is set
        // and field 1026 or 1027 is filled. So an account with 0 now and 120 last year appears
        // only when the prior column is on, unless one of the other options keeps it.
        const bool stampa = segno(valore) != 0 || o.conSaldiAZero
            || (o.StampaColonnaPrecedente() && segno(precedente) != 0)
            || (o.conMovimentoConto
                && (!riga->CampoDatiGetString(1026).isEmpty()
                    || !riga->CampoDatiGetString(1027).isEmpty()));
        if (!stampa)
            continue;
        QString classiRiga = cls(StiliReport::CLASS_ACCOUNT);
        // A row mark of 0 means no extra style; mark 3 adds the class "rs3" to the row.
        if (const int stile = riga->GetStileMarkID())
            classiRiga += QStringLiteral(" rs") + QString::number(stile);
        auto* nodo = new Report::TableRowNode(classiRiga);
        nodo->AddCell(riga->CampoDatiGetString(1011), cls(StiliReport::CLASS_ACCOUNTNR), 1);
        Report::TableCellNode* descrizione
            = nodo->AddCell(riga->CampoDatiGetString(1012), cls(StiliReport::CLASS_DESCRIPTION), 1);
        // The foreign amount goes inside the description cell, after the text, so the amount
        // column holds base currency only. Accounts kept in the base currency, or with no currency
        // balance, get no such addition.
        if (o.conImportiInDivisa && conto.currency != divisaBase
            && !conto.balanceCurrency.isEmpty()) {
            auto* divisa = new Report::SectionNode(cls(StiliReport::CLASS_FOREIGN));
            divisa->AddChild(new Report::TextNode(conto.currency + QLatin1Char(' ')
                + CStringNumero::ConvSNumToIntImporto(riga->CampoDatiGetString(ncdDivisa))));
            descrizione->AddChild(divisa);
        }
        // The cell method returns the new cell so that the caller can add the class of the column
        // it belongs to.
        StampaImporto(*nodo, valore)->AddClass(cls(StiliReport::CLASS_BALANCE));
        StampaImportoPercentuale(*nodo, riga->CampoDatiGetString(NCD_PERCENTUALE));
        StampaImporto(*nodo, precedente)->AddClass(cls(StiliReport::CLASS_PREVIOUS));
        tabella->AddChild(nodo);
    }
}

// A loss is shown under assets and a profit under liabilities. Because the calculation fills only
// one of the two records per column, the table on the other side finds no amount and normally gets
// no line.
void ReportBilancio::StampaClasse_UtileBilancio(int classe, Report::TableNode* tabella)
{
    if (!tabella)
        return;
    const Opzioni& o = *opzioniBilancio;
    const ContCampo& sorgente = classe == 1 ? perditaBilancio : utileBilancio;
    const QString valore
        = sorgente.CampoDatiGetString(ncdSerie(serieCorrente, CalcolaSeriePeriodi::OFF_SALDO));
    const QString precedente = sorgente.CampoDatiGetString(NCD_PRECEDENTE);
    const bool conPrecedente = o.StampaColonnaPrecedente();
    // A line with no current amount is kept when the prior column is printed and has one: after a
    // loss last year and a profit now, the assets table still shows last year's loss.
    if (segno(valore) == 0 && !(conPrecedente && segno(precedente) != 0))
        return;
    int etichetta = Opzioni::TXT_PERDITA;
    // A negative amount can reach the liabilities only when the options keep the loss there. In
    // that case a profit of 100 now and a loss of 40 before share one line, which takes the
    // combined label.
    if (classe == 2) {
        etichetta = segno(valore) < 0 ? Opzioni::TXT_PERDITA : Opzioni::TXT_UTILE;
        if (o.perditaNeiPassivi && conPrecedente && segno(valore) != segno(precedente))
            etichetta = Opzioni::TXT_UTILEPERDITA;
    }
    auto* riga = new Report::TableRowNode(
        classes({ cls(StiliReport::CLASS_GROUP), cls(StiliReport::CLASS_GROUP_PROFITLOSS) }));
    riga->AddCell(etichettaConPeriodo(testo(etichetta)), cls(StiliReport::CLASS_DESCRIPTION), 2);
    StampaImporto(*riga, valore)->AddClass(cls(StiliReport::CLASS_BALANCE));
    StampaImportoPercentuale(*riga, sorgente.CampoDatiGetString(NCD_PERCENTUALE));
    StampaImporto(*riga, precedente)->AddClass(cls(StiliReport::CLASS_PREVIOUS));
    tabella->AddChild(riga);
}

void ReportBilancio::StampaClasse_Totali(int classe, Report::TableNode* tabella)
{
    if (!tabella)
        return;
    static const ContCampo vuoto;
    // Assets and liabilities read the same record, so both tables end with the same figure: assets
    // 900 with a loss of 100 and liabilities of 1000 both close at 1000. A class outside 0 to 9
    // gets an empty record instead of an index outside the array.
    const ContCampo& sorgente = classe == 1 || classe == 2 ? totaleBilancio
        : classe >= 0 && classe <= 9                       ? totaliClassi[classe]
                                                           : vuoto;
    const QString valore = sorgente.CampoDatiGetString(ncdSerie(serieCorrente, GetNcdIncr(classe)));
    // When the prior column is not wanted the amount is left empty, and the cell then shows the
    // text for zero amounts.
    const QString precedente = opzioniBilancio->StampaColonnaPrecedente()
        ? sorgente.CampoDatiGetString(NCD_PRECEDENTE)
        : QString();
    auto* riga = new Report::TableRowNode(
        classes({ cls(StiliReport::CLASS_GROUP), cls(StiliReport::CLASS_TOTAL_LEVEL) }));
    riga->AddCell(testo(campoTotale(classe)), cls(StiliReport::CLASS_DESCRIPTION), 2);
    StampaImporto(*riga, valore)->AddClass(cls(StiliReport::CLASS_BALANCE));
    riga->AddCell(QString(), Report::CssDefaultStyles::CLASS_PERCENTAGE(), 1);
    StampaImporto(*riga, precedente)->AddClass(cls(StiliReport::CLASS_PREVIOUS));
    tabella->AddChild(riga);
}

void ReportBilancio::StampaClasse_UtileEconomico(Report::TableNode* tabella)
{
    if (!tabella)
        return;
    const Opzioni& o = *opzioniBilancio;
    const QString valore = utileEconomico.CampoDatiGetString(
        ncdSerie(serieCorrente, CalcolaSeriePeriodi::OFF_MOVIMENTO));
    const QString precedente = utileEconomico.CampoDatiGetString(NCD_PRECEDENTE);
    const bool conPrecedente = o.StampaColonnaPrecedente();
    if (segno(valore) == 0 && !(conPrecedente && segno(precedente) != 0))
        return;
    // With one class per page the expenses total is not on this page, so it is repeated here. The
    // reader then sees total revenues, total expenses and the result together.
    if (!o.dueClassiPerPagina)
        StampaClasse_Totali(3, tabella);
    bool negativo = segno(valore) < 0;
    bool positivo = segno(valore) > 0;
    // The prior amount affects the label only when its column is printed. 80 now and -30 before
    // set both flags and give the combined label, while 80 now and nothing before stays a profit.
    if (conPrecedente) {
        negativo = negativo || segno(precedente) < 0;
        positivo = positivo || segno(precedente) > 0;
    }
    const int etichetta = negativo && positivo ? Opzioni::TXT_UTILEPERDITA
        : negativo                             ? Opzioni::TXT_PERDITA
                                               : Opzioni::TXT_UTILE;
    auto* riga = new Report::TableRowNode(
        classes({ cls(StiliReport::CLASS_GROUP), cls(StiliReport::CLASS_GROUP_PROFITLOSS) }));
    riga->AddCell(etichettaConPeriodo(testo(etichetta)), cls(StiliReport::CLASS_DESCRIPTION), 2);
    StampaImporto(*riga, valore)->AddClass(cls(StiliReport::CLASS_BALANCE));
    StampaImportoPercentuale(*riga, utileEconomico.CampoDatiGetString(NCD_PERCENTUALE));
    StampaImporto(*riga, precedente)->AddClass(cls(StiliReport::CLASS_PREVIOUS));
    tabella->AddChild(riga);
}

Report::TableCellNode* ReportBilancio::StampaImporto(
    Report::TableRowNode& riga, const QString& importo)
{
    const QString ammontare = Report::CssDefaultStyles::CLASS_AMOUNT();
    // An empty text and a zero are treated alike: both show the zero text from the options, with a
    // style class of their own.
    if (segno(importo) == 0)
        return riga.AddCell(testo(Opzioni::TXT_IMPORTOZERO),
            classes({ ammontare, Report::CssDefaultStyles::CLASS_AMOUNT_ZERO() }), 1);
    return riga.AddCell(CStringNumero::ConvSNumToIntImporto(importo),
        segno(importo) < 0 ? classes({ ammontare, cls(StiliReport::CLASS_NEGATIVE) }) : ammontare,
        1);
}

Report::TableCellNode* ReportBilancio::StampaImportoPercentuale(
    Report::TableRowNode& riga, const QString& percentuale)
{
    const QString classe = Report::CssDefaultStyles::CLASS_PERCENTAGE();
    // CalcolaPercentuale returns an empty text for a zero result, so the cell stays blank, without
    // a percent sign.
    if (percentuale.isEmpty())
        return riga.AddCell(
            QString(), classes({ classe, Report::CssDefaultStyles::CLASS_AMOUNT_ZERO() }), 1);
    // The asterisks stand for a share too large to print and are not a number, so they must bypass
    // the number conversion and the sign test below.
    if (percentuale == QLatin1String("****"))
        return riga.AddCell(percentuale + QLatin1Char('%'), classe, 1);
    return riga.AddCell(CStringNumero::ConvSNumToIntNum(percentuale) + QLatin1Char('%'),
        segno(percentuale) < 0 ? classes({ classe, cls(StiliReport::CLASS_NEGATIVE) }) : classe, 1);
}
