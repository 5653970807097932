/*
 * Reads fields from the accounts table, sorts rows into kinds by which codes are filled, and
 * builds the report nodes for headings, rows, amounts and percentages. The row tests use the
 * virtual getters, which end in GetDati, so a derived source that overrides a getter also changes
 * the sorting. StampaRiga creates the node and StampaStileRiga adds the classes and test marks
 * that tell the kinds apart. The table is only pointed at, not owned, and has to outlive its use
 * here.
 */
#include "kivapp/contbase/report/reportdatibase.h"

#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/stilireport.h"
#include "report/css/cssdefaultstyles.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablerownode.h"
#include "system/cstringnumero.h"

namespace {

bool isTrue(const TriStateBool& valore)
{
    return valore.IsDefined() && valore.Value();
}

} // namespace

QString ReportDatiBase::GetDati(int riga, int ncd) const
{
    QString out;
    if (tabella)
        tabella->GetRigheMap(KDTabDati::ListaBase)->CampoDatiGet(riga, ncd, out);
    return out;
}

// Guards the direct at() access in StampaStileRiga. Row -1 of a tree root and row INT_MAX both
// fail here.
bool ReportDatiBase::rowExists(int riga) const
{
    return tabella && riga >= 0 && riga < tabella->GetNrRighe();
}

bool ReportDatiBase::RigaGruppo(int riga) const
{
    return !GetGruppo(riga).isEmpty();
}

bool ReportDatiBase::RigaConto(int riga) const
{
    return !RigaGruppo(riga) && !GetConto(riga).isEmpty();
}

// Only the belongs-to code and the description are filled. Without the belongs-to code the same
// row is plain text, and without the description it is empty.
bool ReportDatiBase::RigaTitoloGruppo(int riga) const
{
    return GetGruppo(riga).isEmpty() && GetConto(riga).isEmpty() && !GetGr(riga).isEmpty()
        && !GetDescrizione(riga).isEmpty();
}

// A belongs-to code alone does not count as content.
bool ReportDatiBase::RigaVuota(int riga) const
{
    return !RigaConto(riga) && !RigaGruppo(riga) && GetDescrizione(riga).isEmpty();
}

// With a null node the section is returned without a parent, and the caller has to take it over.
Report::INode* ReportDatiBase::StampaIntestazione(
    Report::INode* node, IReportItem* item, int livello) const
{
    auto* sezione = new Report::SectionNode();
    if (!classeIntestazione.isEmpty())
        sezione->AddClass(classeIntestazione);
    const ParametriReport* parametri = item ? item->Parametri() : nullptr;
    sezione->SetAttrTestSection(parametri ? parametri->GetStruttura() : QString());
    // EscludiRiga drops only the heading; the section node is still made, so that the children
    // have a place to print into.
    if (item && !(parametri && isTrue(parametri->EscludiRiga()))) {
        Report::ParagraphNode* titolo = sezione->AddParagraph(item->Descrizione(), QString());
        titolo->SetAttrTestNode(QStringLiteral("title"));
        // Outline levels of nodes start at 1; 0 makes no entry.
        if (livello >= 0)
            titolo->SetOutline(livello + 1);
        static constexpr const char* headers[] = { StiliReport::CLASS_THEADER1,
            StiliReport::CLASS_THEADER2, StiliReport::CLASS_THEADER3 };
        const int livelloSezione = parametri ? parametri->LivelloSezione() : 0;
        // Level 2 takes headers[1], which is CLASS_THEADER2; level 0 or a level above 3 gets no
        // header class.
        if (livelloSezione >= 1 && livelloSezione <= 3)
            titolo->AddClass(QLatin1String(headers[livelloSezione - 1]));
    }
    if (node)
        node->AddChild(sezione);
    return sezione;
}

// Returns null for a row outside the table, so callers test the result before marking it. The last
// two arguments are ignored because no amounts are printed here.
Report::INode* ReportDatiBase::StampaRiga(Report::INode* node, IReportItem* item, bool, int) const
{
    if (!item || !rowExists(item->NrRiga()))
        return nullptr;
    auto* paragrafo = new Report::ParagraphNode(item->Descrizione());
    if (node)
        node->AddChild(paragrafo);
    StampaStileRiga(paragrafo, item);
    return paragrafo;
}

void ReportDatiBase::StampaStileRiga(Report::INode* node, IReportItem* item) const
{
    if (!node || !item || !rowExists(item->NrRiga()))
        return;
    const int r = item->NrRiga();
    const ParametriReport* parametri = item->Parametri();
    // The kinds exclude one another, so one branch applies. The last one takes plain text: a
    // description without any code.
    if (RigaVuota(r)) {
        node->AddClass(Report::CssDefaultStyles::CLASS_EMPTY());
    } else if (RigaGruppo(r)) {
        // A group treated as an account changes its class only; the mark still says GRUPPO_.
        const bool comeConto = parametri && isTrue(parametri->GruppoParificatoAConto());
        node->AddClass(
            QLatin1String(comeConto ? StiliReport::CLASS_ACCOUNT : StiliReport::CLASS_GROUP));
        node->SetAttrTestSection(QStringLiteral("GRUPPO_") + GetGruppo(r));
    } else if (RigaConto(r)) {
        node->AddClass(QLatin1String(StiliReport::CLASS_ACCOUNT));
        node->SetAttrTestSection(QStringLiteral("CONTO_") + GetConto(r));
    } else if (RigaTitoloGruppo(r)) {
        node->AddClass(QLatin1String(StiliReport::CLASS_GROUP_HEADER));
        node->SetAttrTestSection(QStringLiteral("TITOLOGRUPPO_") + GetGr(r));
    } else {
        node->SetAttrTestSection(QStringLiteral("RIGA") + QString::number(r));
    }
    // The row was checked at the top of the method. Style mark 7 adds the class "rs7", and 0 adds
    // none.
    const int stile = tabella->GetRigheMap(KDTabDati::ListaBase)->at(r)->GetStileMarkID();
    if (stile != 0)
        node->AddClass(QStringLiteral("rs") + QString::number(stile));
    if (parametri && isTrue(parametri->PageBreakBefore()))
        node->AddClass(QLatin1String(StiliReport::CLASS_PAGE_BREAK));
}

QString ReportDatiBase::CalcolaPercentuale(int riga, int rigaRiferimento, int ncd) const
{
    if (riga == -1 || rigaRiferimento == -1)
        return QString();
    return AppExtention::CalcolaPercentuale(
        GetDati(riga, ncd), GetDati(rigaRiferimento, ncd), 1, 1000);
}

// Only an empty text takes the zero branch; a text such as "0" is converted like other amounts.
// The sign is tested on the raw amount, not on the formatted text.
Report::TableCellNode* ReportDatiBase::StampaImporto(
    Report::TableRowNode& row, const QString& importo) const
{
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT());
    if (importo.isEmpty()) {
        cella->SetText(GetStringaImportoZero());
        cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT_ZERO());
    } else {
        cella->SetText(CStringNumero::ConvSNumToIntImporto(importo));
        if (CStringNumero::ImportoGetSign(importo) < 0)
            cella->AddClass(QLatin1String(StiliReport::CLASS_NEGATIVE));
    }
    row.AddChild(cella);
    return cella;
}

Report::TableCellNode* ReportDatiBase::StampaPercentuale(
    Report::TableRowNode& row, const QString& percentuale) const
{
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(Report::CssDefaultStyles::CLASS_PERCENTAGE());
    if (percentuale.isEmpty()) {
        cella->SetText(GetStringaImportoZero());
        cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT_ZERO());
    } else {
        cella->SetText(CStringNumero::ConvSNumToIntNum(percentuale) + QLatin1Char('%'));
        if (CStringNumero::ImportoGetSign(percentuale) < 0)
            cella->AddClass(QLatin1String(StiliReport::CLASS_NEGATIVE));
    }
    row.AddChild(cella);
    return cella;
}
