/*
 * Runs the accounting report by calculating first and then filtering the period tables of accounts
 * and categories. Esegui accepts report type 0 only and returns false for the others.
 */
#include "kivapp/cassa/accountingreportcassa.h"

#include "base/document/kivcartella.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/texts/contatext.h"

AccountingReportCassa::AccountingReportCassa(ContBase* contBase, const ProspettoParam& param)
    : AccountingReport(contBase, param)
{
}

bool AccountingReportCassa::Esegui()
{
    // Null without an engine or a document, so the wait title is then built with no language.
    const LangModule* lingua
        = contBase && contBase->GetCartella() ? contBase->GetCartella()->LangCurrent() : nullptr;
    WaitToolAccess attesa(
        TipoNomeCampoCrea(ContaText(ContaText::PROSP_CONTI_NOMETAB, -1), lingua).GetNomeCampo(),
        1);
    return param.tipoProspetto == 0 && Report_Normale();
}

bool AccountingReportCassa::Report_Normale()
{
    if (!Calcola())
        return false;
    bool trovata = false;
    // Either table may be missing; the report fails only when both are.
    for (KDTabDati* tabella : { GetTabContiPeriodo(), GetTabCatPeriodo() }) {
        if (!tabella)
            continue;
        trovata = true;
        filtraTabellaNormale(tabella);
    }
    return trovata;
}

void AccountingReportCassa::ImpostaTieni(
    KDTabDati* tabella, bool soloDescrizione, bool conti, bool gruppi, bool altre, bool sezioni)
{
    impostaTieniRighe(tabella, soloDescrizione, conti, gruppi, altre, sezioni);
}

void AccountingReportCassa::Filtra(KDTabDati* tabella)
{
    // The cast also gives null for a null engine, so no row is filtered then.
    if (dynamic_cast<ContCassa*>(contBase))
        filtraRighe(tabella);
}
