/*
 * Sets up the engine of an income-and-expense file or cash book and creates its tables. The
 * constructor turns the document type into flags, and CreateAllDataUnits reads those flags to
 * decide on the VAT and second-currency parts, so they must be set first. Tables are added through
 * addNewTable, which reports a refusal.
 */
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "kivapp/contbase/texts/cassatext.h"

#include <QCoreApplication>

#include <initializer_list>

namespace {

// An income-and-expense type whose number is one of these.
bool incomeExpenseTypeAmong(const CartellaAppDes& tipo, std::initializer_list<int> numeri)
{
    return (tipo.gruppo == 110 || tipo.gruppo == 130) && tipo.IsNumberAmong(numeri);
}

} // namespace

ContCassa::ContCassa(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : ContBase(cartella, opzioni)
{
    datiBaseConta.TipoContabilita = 2;
    const CartellaAppDes& tipo = cartella->GetDatiBase().GetTipo();
    // Group 130 is never Semplice. Group 130 with number 150, for example, gets second currency
    // and VAT but no addresses in the accounts table.
    datiBaseConta.Semplice = tipo.gruppo == 110 && tipo.IsNumberAmong({ 100, 110, 140, 150 });
    if (!datiBaseConta.Semplice)
        datiBaseConta.ConIndirizziInTabConti = false;
    datiBaseConta.ConMultidivisa = incomeExpenseTypeAmong(tipo, { 140, 150 });
    datiBaseConta.ConIva = incomeExpenseTypeAmong(tipo, { 110, 150 });
    datiBaseConta.segnoCCisSegnoImporto = true;
}

ContCassa* ContCassa::GetContCassa()
{
    return IsCassaOSemplice() ? this : nullptr;
}

// Stops at the first refused table; those added before it stay in the document.
bool ContCassa::CreateAllDataUnits(const OpzioniCreaCartella& opzioni)
{
    // Datev columns serve double-entry files only: none is made, though the
    // creation choice stays as given.
    if (!addNewTable(tabCategorie, CreateUnitConti(101))
        || !addNewTable(tabConti, CreateUnitConti(100)) || !addNewTable(tabMov, CreateUnitMov())
        || !addNewTable(tabSchedaConto, CreateUnitSchedaConto()))
        return false;
    if (datiBaseConta.ConTabBudget && !addNewTable(tabBudget, CreateUnitBudget()))
        return false;
    if (opzioni.conTabArticoli && !addNewTable(tabItems, CreateUnitItems()))
        return false;
    if (datiBaseConta.ConIva) {
        if (!addNewTable(tabIvaCod, CreateUnitIvaCod()))
            return false;
        ColonnaList riassunto = CreateCampiRiassuntoIva();
        if (!addNewTable(tabRiassuntoIva, CreateUnitRiassuntoIva(riassunto)))
            return false;
    }
    // Comes after the tables, because it adds columns to the ones that exist.
    if (datiBaseConta.ConMultidivisa)
        CreateAllDataUnits_AggiungiDivisa2(false);
    SetAttributeIfVersionProtetto();
    return true;
}

// The member is passed by reference so that the document can fill it in. A table that could not be
// made, passed as null, counts as refused.
bool ContCassa::addNewTable(KDTabDati*& membro, KDTabDati* tabella)
{
    if (tabella && AggiungiTabella(membro, tabella))
        return true;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate(
                                      "ContCassa", "The new file could not take one of its tables"),
            GetCartella());
    return false;
}

ColonnaList ContCassa::CampiExtraMov_CreaColonne()
{
    // Here 1401 is the category amount, in the file's own rounding.
    ColonnaList lista = ContBase::CampiExtraMov_CreaColonne();
    // Other files keep the base list, so these two columns are added for this engine's own kinds
    // only.
    if (!IsCassaOSemplice())
        return lista;
    lista.append(
        CampoExtraMovImporto(1400, CassaText(CassaText::CD_MOV_EXTRA_IMPORTO_CONTO, -1), false));
    lista.append(
        CampoExtraMovImporto(1401, CassaText(CassaText::CD_MOV_EXTRA_IMPORTO_CAT, -1), false));
    return lista;
}
