/*
 * Builds the header and row nodes of a report table from one shared column list, colonne, which
 * has to be set before printing. StampaIntestazione writes the column definitions, the section
 * title and the headings; StampaRiga walks the same list for an item and hands the visible columns
 * to cellaColonna. That method chooses between virtual, copied, percentage and amount cells, and
 * amounts end in StampaImporto, which passes negative ones on to StampaImportoNegativo. Header and
 * rows both skip hidden columns, which keeps values under their headings. The row predicates only
 * inspect the data and the column list.
 */
#include "kivapp/contbase/statements/reportdatiserie.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/istylebuilder.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/stilireport.h"
#include "report/css/cssdefaultstyles.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

// Values of gr2Colonna that decide where a cell comes from: COLVIRTUAL cells are computed from the
// item, COLTEXT cells are copied from the table, and the rest are series values.
const QString colVirtual = QStringLiteral("COLVIRTUAL");
const QString colText = QStringLiteral("COLTEXT");
const QString virtualAccount = QStringLiteral("VIRTUAL_ACCOUNT");
const QString virtualDescription = QStringLiteral("VIRTUAL_DESCRIPTION");

// An option that was not defined counts as false, so callers need no separate test for it.
bool isTrue(const TriStateBool& valore)
{
    return valore.IsDefined() && valore.Value();
}

// Both types print in the amount format, but cellaColonnaTesto inverts the sign of TVC_IMPORTO
// only; a plain TVC_NUMERO keeps its sign.
bool isAmountType(const TipoColonna& colonna)
{
    const TipoValoreCampo tipo = colonna.GetDefCampo().tipo;
    return tipo == TVC_NUMERO || tipo == TVC_IMPORTO;
}

// Dereferences the engine and its document unchecked, so callers must have tested both for null
// first, as GetStringaImportoZero and StampaImporto do.
CArrotonda documentRounding(const ContBase* motore)
{
    return motore->GetCartella()->GetDatiBase().GetArrotondaImporto();
}

} // namespace

// The id must match a list entry exactly. A percentage column whose id is in neither this list nor
// the one of isDiffPercentage prints as an amount.
bool ReportDatiSerie::isRowPercentage(const QString& id)
{
    static const QStringList ids { QStringLiteral("ACTUAL_ROWPERCENTAGE"),
        QStringLiteral("ACTUAL_OPENING_ROWPERCENTAGE"),
        QStringLiteral("ACTUAL_PREVPERIOD_ROWPERCENTAGE"),
        QStringLiteral("ACTUAL_PREVYEAR_ROWPERCENTAGE"),
        QStringLiteral("ACTUAL_PREV2YEARS_ROWPERCENTAGE") };
    return ids.contains(id);
}

// Kept apart from the row percentages because cellaColonna inverts the sign of these values along
// with the amounts, while a row percentage is never inverted.
bool ReportDatiSerie::isDiffPercentage(const QString& id)
{
    static const QStringList ids { QStringLiteral("ACTUAL_DIFFPERC_PREVPERIOD"),
        QStringLiteral("ACTUAL_DIFFPERC_PREVYEAR"),
        QStringLiteral("ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS"),
        QStringLiteral("BUDGET_DIFFPERC_ACTUAL"), QStringLiteral("BUDGET_DIFFPERC_PREVPERIOD"),
        QStringLiteral("BUDGET_DIFFPERC_PREVYEAR") };
    return ids.contains(id);
}

ReportDatiSerie::ReportDatiSerie(
    ContBase* motore, DatiStileReport& stile, CreaListaSerie_Parametri& parametri)
    : motore(motore)
    , stile(&stile)
    , parametri(&parametri)
{
}

// Column ACTUAL of series 2 gives "ACTUAL_2". Without the series number, the same column repeated
// for several periods would yield identical ids.
QString ReportDatiSerie::idCellaSerie(const ColonnaReport& colonna)
{
    return colonna.idColonna + QLatin1Char('_') + QString::number(colonna.idSerie);
}

// ListaColonne returns a reference to this same list, so a caller may hand it straight back; the
// assignment is then skipped.
void ReportDatiSerie::SetListaColonne(const QList<ColonnaReport>& lista)
{
    if (&lista != &colonne)
        colonne = lista;
}

// Works in three steps: column definitions, an optional title row, then the row of headings. With
// no parent node the table is returned unattached.
Report::INode* ReportDatiSerie::StampaIntestazione(
    Report::INode* node, IReportItem* item, int livello) const
{
    auto* table = new Report::TableNode();
    if (node)
        node->AddChild(table);
    // Without a data table the caller still gets a table node, but one with no columns and no
    // header rows.
    if (!GetTabDati())
        return table;
    const ParametriReport* param = item ? item->Parametri() : nullptr;
    if (param)
        table->SetAttrTestSection(param->GetStruttura());
    if (!GetClasseIntestazione().isEmpty())
        table->AddClass(GetClasseIntestazione());
    // Uses the same visibility test and order as the headings below and the cells in StampaRiga;
    // changing one of the three alone would shift the columns.
    for (const ColonnaReport& c : colonne) {
        if (c.visibile)
            table->AddColumn(QString())->AddClass(c.listaClassi);
    }
    // Leaving the item out of print drops only its title row; the column headings still follow. An
    // item without parameters keeps its title.
    if (item && !(param && isTrue(param->EscludiRiga()))) {
        auto* riga = new Report::TableRowNode();
        riga->SetAttrTestSection(QStringLiteral("header"));
        Report::TableCellNode* cella
            = riga->AddCell(item->Descrizione(), QLatin1String(StiliReport::CLASS_DESCRIPTION),
                static_cast<unsigned short>(colonne.size()));
        cella->SetOutline(livello);
        cella->SetAttrTestNode(QStringLiteral("descr"));
        cella->AddClass(QStringLiteral("thead-firstrow"));
        table->AddHeaderRow(riga);
    }
    auto* riga = new Report::TableRowNode();
    riga->SetAttrTestSection(QStringLiteral("th"));
    for (const ColonnaReport& c : colonne) {
        if (!c.visibile)
            continue;
        auto* cella = new Report::TableCellNode(1);
        for (const QString* testo : { &c.intestazione1, &c.intestazione2, &c.intestazione3 }) {
            if (*testo == QLatin1String("<none>"))
                continue;
            if (*testo == QLatin1String("<columnname>"))
                cella->AddChild(new Report::ParagraphNode(c.nomeColonna));
            else if (*testo == QLatin1String("<period>"))
                cella->AddChild(new Report::ParagraphNode(c.intestazionePeriodo));
            else
                cella->AddChild(new Report::ParagraphNode(*testo));
        }
        QString segmento;
        // The option selects which segment text is added under the heading: 0 the id, 1 the
        // description, 2 the heading. With another value segmento stays empty and no paragraph is
        // added.
        switch (parametri->intestazioneSegmenti) {
        case 0:
            segmento = c.idSegmento;
            break;
        case 1:
            segmento = c.descrizioneSegmento;
            break;
        case 2:
            segmento = c.intestazioneSegmento;
            break;
        default:
            break;
        }
        if (!segmento.isEmpty())
            cella->AddChild(new Report::ParagraphNode(segmento));
        cella->AddClass(c.listaClassi);
        // The heading of a copied column takes the class its values will have, amount or
        // description. The existence test has to come first, since the type is read from the
        // table's column.
        if (c.gr2Colonna == colText && GetTabDati()->ExistColonna(c.ncd)) {
            cella->AddClass(isAmountType(GetTabDati()->GetColonna(c.ncd))
                    ? Report::CssDefaultStyles::CLASS_AMOUNT()
                    : QString(QLatin1String(StiliReport::CLASS_DESCRIPTION)));
        }
        cella->AddClass(QStringLiteral("thead_row"));
        cella->SetAttrTestNode(idCellaSerie(c));
        riga->AddChild(cella);
    }
    table->AddHeaderRow(riga);
    return table;
}

// Callers set classes and test id on the returned cell, which is already part of the row; they
// must not append it again.
Report::TableCellNode* ReportDatiSerie::cellaVuota(Report::TableRowNode& row) const
{
    auto* cella = new Report::TableCellNode(1);
    row.AddChild(cella);
    return cella;
}

// Always appends exactly one cell, whatever is missing. Converting text reads the language from
// the table's document, which StampaRiga has checked before it gets here.
Report::TableCellNode* ReportDatiSerie::cellaColonnaTesto(
    int r, const ColonnaReport& c, bool inverti, Report::TableRowNode& row) const
{
    KDTabDati* tab = GetTabDati();
    Report::TableCellNode* cella = nullptr;
    if (!tab || !tab->ExistColonna(c.ncd)) {
        // An empty cell keeps the following values under their headings.
        cella = cellaVuota(row);
    } else {
        const TipoColonna colonna = tab->GetColonna(c.ncd);
        QString valore = GetDati(r, c.ncd);
        if (isAmountType(colonna)) {
            // Inversion happens on the stored value, before formatting, so that StampaImporto sees
            // the final sign and picks the negative layout from it.
            if (inverti && colonna.GetDefCampo().tipo == TVC_IMPORTO)
                valore = CStringNumero::ImportoInvertiSegno(valore);
            // StampaImporto returns null and appends nothing when engine or document is missing;
            // the empty cell then holds the place.
            cella = StampaImporto(row, valore);
            if (!cella)
                cella = cellaVuota(row);
        } else {
            cella = new Report::TableCellNode(
                colonna.GetDefCampo().ConvertiPerOutput(
                    valore, colonna.GetFormato(), tab->GetCartella()->LangCurrent()),
                1);
            cella->AddClass(QLatin1String(StiliReport::CLASS_DESCRIPTION));
            row.AddChild(cella);
        }
    }
    // Each branch above has set cella, so no null test is needed. Copied columns use the bare
    // column id, without a series number.
    cella->AddClass(c.listaClassi);
    cella->SetAttrTestNode(c.idColonna);
    return cella;
}

// Tests run from the special to the general: virtual columns, copied columns, rows without values,
// the two percentage kinds, and finally amounts. The item must not be null, because its row number
// is read at once.
Report::TableCellNode* ReportDatiSerie::cellaColonna(IReportItem* item, const ColonnaReport& c,
    int nrColonneDescr, bool rigaValori, bool inverti, Report::TableRowNode& row) const
{
    const int r = item->NrRiga();
    if (c.gr2Colonna == colVirtual) {
        Report::TableCellNode* cella = nullptr;
        if (c.idColonna == virtualAccount) {
            // When the description spans two columns it also covers this one, so no account cell
            // is made; adding one would push the rest of the row one column to the right.
            if (nrColonneDescr == 1)
                cella = GetContoRiga(item);
        } else if (c.idColonna == QLatin1String("VIRTUAL_ACCOUNTGROUP")) {
            cella = GetContoGruppoRiga(item);
        } else if (c.idColonna == virtualDescription) {
            // The span is 1 or 2, as worked out by GetNumeroColonneDescription for the whole row.
            cella = new Report::TableCellNode(
                item->Descrizione(), static_cast<unsigned short>(nrColonneDescr));
        } else if (c.idColonna == QLatin1String("VIRTUAL_CURRENCY")) {
            QString divisa = GetDivisaRiga(item);
            // The base currency is blanked unless the style asks for it, but the cell itself is
            // still created, so the column does not disappear from the row.
            if (!stile->visualizzaImportiDivisaBase && motore
                && divisa == motore->datiBaseConta.DivisaBase)
                divisa.clear();
            cella = new Report::TableCellNode(divisa, 1);
            cella->AddClass(QLatin1String(StiliReport::CLASS_DESCRIPTION));
        }
        // The helper methods return loose cells, so this is the single place where virtual cells
        // enter the row.
        if (cella) {
            cella->AddClass(c.listaClassi);
            cella->SetAttrTestNode(c.idColonna);
            row.AddChild(cella);
        }
        return cella;
    }
    if (c.gr2Colonna == colText)
        return cellaColonnaTesto(r, c, inverti, row);
    Report::TableCellNode* cella = nullptr;
    // Rows that are neither group nor account, such as titles, get blank value cells. Virtual and
    // copied columns were dealt with above and still print on such rows.
    if (!rigaValori) {
        cella = cellaVuota(row);
    } else if (isRowPercentage(c.idColonna)) {
        cella = StampaPercentuale(row, GetDati(r, c.ncd));
    } else if (isDiffPercentage(c.idColonna)) {
        // A difference changes sign together with the amounts it compares: with inverti set, a
        // stored "5.0" is printed as a negative percentage.
        QString valore = GetDati(r, c.ncd);
        if (inverti)
            valore = CStringNumero::ImportoInvertiSegno(valore);
        cella = StampaPercentuale(row, valore);
    } else {
        QString valore;
        bool leggi = true;
        // When base currency amounts are hidden, the foreign amount is read only if the row has a
        // currency, an engine is present and that currency is not the base one. In other cases
        // valore stays empty and prints like an empty amount.
        if (c.idColonna == QLatin1String("ACTUAL_FOREIGNCURRENCY")
            && !stile->visualizzaImportiDivisaBase) {
            const QString divisa = GetDivisaRiga(item);
            leggi = !divisa.isEmpty() && motore && divisa != motore->datiBaseConta.DivisaBase;
        }
        if (leggi)
            valore = GetDati(r, c.ncd);
        if (inverti)
            valore = CStringNumero::ImportoInvertiSegno(valore);
        cella = StampaImporto(row, valore);
        if (!cella)
            cella = cellaVuota(row);
    }
    cella->AddClass(c.listaClassi);
    cella->SetAttrTestNode(idCellaSerie(c));
    return cella;
}

// The last parameter is not used here. The styling call comes before the null test, so even a row
// without item or data goes through StampaStileRiga.
Report::INode* ReportDatiSerie::StampaRiga(
    Report::INode* node, IReportItem* item, bool inverti, int) const
{
    auto* row = new Report::TableRowNode();
    if (node)
        node->AddChild(row);
    StampaStileRiga(row, item);
    KDTabDati* tab = GetTabDati();
    if (!item || !tab || !tab->GetCartella())
        return row;
    // Computed once per row and passed to all its cells: the account and description columns must
    // work with the same number, or the row would have a cell too many or too few.
    const int nrColonneDescr = GetNumeroColonneDescription(item);
    const int r = item->NrRiga();
    // Row kinds are settled once here; title and other rows keep their descriptions but get no
    // figures.
    const bool rigaValori = RigaGruppo(r) || RigaConto(r);
    for (const ColonnaReport& c : colonne) {
        if (c.visibile)
            cellaColonna(item, c, nrColonneDescr, rigaValori, inverti, *row);
    }
    return row;
}

// Looks for the two columns by position in the full list, hidden ones included. Account at 0 and
// description at 1 gives 2 for a title row; account at 0 and description at 2 gives 1, because a
// cell can only span neighbours. The order of the two does not matter.
int ReportDatiSerie::GetNumeroColonneDescription(IReportItem* item) const
{
    int conto = -1;
    int descrizione = -1;
    for (int i = 0; i < colonne.size(); ++i) {
        if (colonne.at(i).idColonna == virtualAccount)
            conto = i;
        else if (colonne.at(i).idColonna == virtualDescription)
            descrizione = i;
    }
    if (conto < 0 || descrizione < 0 || qAbs(conto - descrizione) != 1 || !item)
        return 1;
    // Rows that print a number in the account column need that column for themselves: accounts,
    // and groups treated as accounts.
    const int r = item->NrRiga();
    if (RigaConto(r))
        return 1;
    const ParametriReport* param = item->Parametri();
    if (RigaGruppo(r) && param && isTrue(param->GruppoParificatoAConto()))
        return 1;
    return 2;
}

// Never returns null. A group shows its id only when its options put it on a par with accounts;
// otherwise the cell is empty but keeps the account class.
Report::TableCellNode* ReportDatiSerie::GetContoRiga(IReportItem* item) const
{
    const int r = item->NrRiga();
    if (RigaConto(r))
        return new Report::TableCellNode(
            GetConto(r), QLatin1String(StiliReport::CLASS_ACCOUNTNR), 1);
    if (RigaGruppo(r)) {
        const ParametriReport* param = item->Parametri();
        const bool comeConto = param && isTrue(param->GruppoParificatoAConto());
        return new Report::TableCellNode(
            comeConto ? GetGruppo(r) : QString(), QLatin1String(StiliReport::CLASS_ACCOUNTNR), 1);
    }
    return new Report::TableCellNode(1);
}

// Unlike GetContoRiga, this shows the group id whatever the options say. Other kinds of row get an
// empty text.
Report::TableCellNode* ReportDatiSerie::GetContoGruppoRiga(IReportItem* item) const
{
    const int r = item->NrRiga();
    QString testo;
    if (RigaConto(r))
        testo = GetConto(r);
    else if (RigaGruppo(r))
        testo = GetGruppo(r);
    return new Report::TableCellNode(testo, QLatin1String(StiliReport::CLASS_ACCOUNTNR), 1);
}

// Only account rows have a currency; a null item, a group or a title yields an empty string, which
// cellaColonna takes as "no foreign amount".
QString ReportDatiSerie::GetDivisaRiga(IReportItem* item) const
{
    return item && RigaConto(item->NrRiga()) ? GetDivisa(item->NrRiga()) : QString();
}

// An empty result means that zero amounts print blank. StampaPercentuale starts from the same
// text, so a change here also shows in percentage cells.
QString ReportDatiSerie::GetStringaImportoZero() const
{
    if (!motore || !motore->GetCartella())
        return QString();
    if (!stile->visualizzaImportiZero || stile->csFormatoZero.isEmpty())
        return QString();
    // Only "0.00" is adapted to the document; another format text, such as a dash, is printed
    // exactly as written.
    if (stile->csFormatoZero != QLatin1String("0.00"))
        return stile->csFormatoZero;
    // Two decimals build "0.00", three build "0.000", which is then converted to output format.
    // With cents hidden, or a currency without decimals, a bare "0" is returned.
    const int decimali = documentRounding(motore).decimals();
    if (stile->visualizzaCentesimi && decimali > 0)
        return CStringNumero::ConvSNumToIntImporto(
            QStringLiteral("0.") + QString(decimali, QLatin1Char('0')));
    return QStringLiteral("0");
}

// Appends the finished cell itself. On null nothing has been appended, so the caller has to fill
// the place.
Report::TableCellNode* ReportDatiSerie::StampaImporto(
    Report::TableRowNode& row, const QString& importo) const
{
    if (!motore || !motore->GetCartella())
        return nullptr;
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT());
    // Only an empty string takes this path and the zero class; the zero text may itself be empty,
    // but the cell is added regardless.
    if (importo.isEmpty()) {
        cella->SetText(GetStringaImportoZero());
        cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT_ZERO());
        row.AddChild(cella);
        return cella;
    }
    const CArrotonda arrotonda = documentRounding(motore);
    const QString interi = QStringLiteral("0.");
    QString testo;
    // The division is tested first and therefore overrides the option for cents. With rounding to
    // the nearest, 1499.60 becomes 1.4996 and prints 1; rounding to 1500 beforehand would give 1.5
    // and print 2.
    if (stile->dividiPerMille) {
        // One rounding only: to whole thousands of the undivided value.
        const CDecimal migliaia = CDecimal(importo) / CDecimal(QStringLiteral("1000"));
        testo = CStringNumero::ConvSNumToIntImporto(migliaia.GetAsQString(), interi, arrotonda);
    } else if (stile->visualizzaCentesimi) {
        testo = CStringNumero::ConvSNumToIntImporto(importo);
    } else {
        testo = CStringNumero::ConvSNumToIntImporto(importo, interi, arrotonda);
    }
    // The sign is taken from the raw amount, not from testo, which is already in output format.
    const bool negativo = CStringNumero::ImportoGetSign(importo) < 0;
    if (negativo) {
        // This cell was never added to the row, so it must be freed here; StampaImportoNegativo
        // creates and appends its own.
        delete cella;
        return StampaImportoNegativo(row, testo);
    }
    cella->SetText(testo);
    row.AddChild(cella);
    return cella;
}

// Expects a text already formatted by StampaImporto and only arranges the sign and the classes.
Report::TableCellNode* ReportDatiSerie::StampaImportoNegativo(
    Report::TableRowNode& row, const QString& testo) const
{
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT());
    cella->AddClass(QLatin1String(StiliReport::CLASS_NEGATIVE));
    if (stile->visualizzaInRossoNegativi)
        cella->AddClass(QLatin1String(StiliReport::CLASS_RED));
    // Removes the minus so that the chosen format can place its own mark: "-12.50" becomes
    // "12.50", and NEGATIVENUMBER_FORMAT2 then prints "(12.50)".
    const QString a = CStringNumero::ImportoInvertiSegno(testo);
    const QString& formato = stile->csFormatoNumeroNegativo;
    if (formato == QLatin1String(IStyleBuilder::NEGATIVENUMBER_FORMAT1))
        cella->SetText(QLatin1Char('-') + a);
    else if (formato == QLatin1String(IStyleBuilder::NEGATIVENUMBER_FORMAT2))
        cella->SetText(QLatin1Char('(') + a + QLatin1Char(')'));
    else if (formato == QLatin1String(IStyleBuilder::NEGATIVENUMBER_FORMAT3))
        cella->SetText(a + QLatin1Char('-'));
    row.AddChild(cella);
    return cella;
}

// Unlike StampaImporto this never returns null, since no engine is needed to format a percentage.
Report::TableCellNode* ReportDatiSerie::StampaPercentuale(
    Report::TableRowNode& row, const QString& percentuale) const
{
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(Report::CssDefaultStyles::CLASS_PERCENTAGE());
    const QString unDecimale = QStringLiteral("0.0");
    if (!percentuale.isEmpty()) {
        // A value of 12.34 prints with one decimal, as 12.3 followed by the percent sign.
        cella->SetText(CStringNumero::ConvSNumToIntNum(percentuale, unDecimale, CArrotonda())
            + QLatin1Char('%'));
        if (CStringNumero::ImportoGetSign(percentuale) < 0) {
            cella->AddClass(QLatin1String(StiliReport::CLASS_NEGATIVE));
            if (stile->visualizzaInRossoNegativi)
                cella->AddClass(QLatin1String(StiliReport::CLASS_RED));
        }
    } else {
        // An amount-style zero such as "0.00" or "0" is replaced by a zero percentage with one
        // decimal. A text that does not start with 0, such as a dash, or an empty one, stays as it
        // is.
        QString testo = GetStringaImportoZero();
        if (testo.startsWith(QLatin1Char('0')))
            testo = CStringNumero::ConvSNumToIntNum(unDecimale) + QLatin1Char('%');
        cella->SetText(testo);
        cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT_ZERO());
    }
    row.AddChild(cella);
    return cella;
}

// Looks at printed columns only, so a row whose amounts sit in hidden columns counts as having
// none.
bool ReportDatiSerie::RigaConImporti(int riga) const
{
    KDTabDati* tab = GetTabDati();
    TipoRiga dati;
    if (!tab || !tab->RigaGet(riga, dati))
        return false;
    for (const ColonnaReport& c : colonne) {
        if (!c.visibile || !dati.IsCampoDatiUsed(c.ncd))
            continue;
        // A field number above 25000 is accepted without looking at its type; 25000 and below must
        // be an existing column of type TVC_IMPORTO.
        if (c.ncd > 25000
            || (tab->ExistColonna(c.ncd)
                && tab->GetColonna(c.ncd).GetDefCampo().tipo == TVC_IMPORTO))
            return true;
    }
    return false;
}

// Searches the table's own field list rather than colonne, so movements count even when the report
// does not show those columns. Fields are recognised by a part of their XML name.
bool ReportDatiSerie::RigaConMovimenti(int riga) const
{
    KDTabDati* tab = GetTabDati();
    TipoRiga dati;
    if (!tab || !tab->RigaGet(riga, dati))
        return false;
    const ColonnaList& campi = tab->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        const QString& nome = colonna.GetNomeCampoXML();
        if ((nome.contains(QLatin1String("Debit_")) || nome.contains(QLatin1String("Credit_")))
            && dati.IsCampoDatiUsed(colonna.GetNrCampoDati()))
            return true;
    }
    return false;
}

// The row number plays no part: the answer depends on the table having a balance field with a
// number other than 0, and is thus the same for each row.
bool ReportDatiSerie::RigaConSaldi(int) const
{
    KDTabDati* tab = GetTabDati();
    if (!tab)
        return false;
    const ColonnaList& campi = tab->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        if (colonna.GetNomeCampoXML().contains(QLatin1String("Balance_"))
            && colonna.GetNrCampoDati() != 0)
            return true;
    }
    return false;
}

// Fails at the first ACTUAL column with the excluded sign. With -1 excluded, balances of 100 and 0
// pass, since zero has neither sign, while 100 and -5 fail. Without an ACTUAL column the result is
// false, not true. Hidden columns count as well.
bool ReportDatiSerie::saldiTuttiConSegno(int riga, int segnoEscluso) const
{
    bool visto = false;
    for (const ColonnaReport& c : colonne) {
        if (c.idColonna != QLatin1String("ACTUAL"))
            continue;
        if (CStringNumero::ImportoGetSign(GetDati(riga, c.ncd)) == segnoEscluso)
            return false;
        visto = true;
    }
    return visto;
}

// Also true for a row whose balances are all zero, as is SaldiStampaTuttiNegativi; the two do not
// exclude each other.
bool ReportDatiSerie::SaldiStampaTuttiPositivi(int riga) const
{
    return saldiTuttiConSegno(riga, -1);
}

bool ReportDatiSerie::SaldiStampaTuttiNegativi(int riga) const
{
    return saldiTuttiConSegno(riga, 1);
}

// Ignores the inversion flag and gives each visible column one cell of span 1, so descriptions
// never take over a neighbouring account column here.
Report::INode* ReportDatiSerieNote::StampaRiga(
    Report::INode* node, IReportItem* item, bool, int) const
{
    auto* row = new Report::TableRowNode();
    if (node)
        node->AddChild(row);
    StampaStileRiga(row, item);
    if (!item || !GetTabDati())
        return row;
    for (const ColonnaReport& c : colonne) {
        if (!c.visibile)
            continue;
        // The description comes from the item, so a text set in its options can take effect; other
        // columns are read straight from the table without conversion.
        const QString testo = c.idColonna == QLatin1String("VIRTUAL_DESCRIPTION")
            ? item->Descrizione()
            : GetDati(item->NrRiga(), c.ncd);
        auto* cella = new Report::TableCellNode(testo, 1);
        cella->AddClass(c.listaClassi);
        row->AddChild(cella);
        cella->SetAttrTestNode(c.idColonna);
    }
    return row;
}
