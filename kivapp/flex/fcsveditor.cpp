/*
 * Sets up a CSV document with a single table and keeps its rules current. CreateAllDataUnits makes
 * the table through CreateTabDatiImport and adds it to the document, and RicalcolaTutto rebuilds
 * the rules before the base recalculates. ChangeNotifyAfterCommand leads there when a
 * recalculation is asked for.
 */
#include "kivapp/flex/fcsveditor.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/appextention.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"

#include <QCoreApplication>

FCsvEditor::FCsvEditor(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(PrimoId);
}

bool FCsvEditor::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    KDTabDati* tabella = CreateTabDatiImport(QCoreApplication::translate("FCsvEditor", "Table1"));
    if (!cartella->AddKivDataUnit(tabella)) {
        // The document refused the table, so it still belongs to this method and has to be deleted
        // here.
        delete tabella;
        return false;
    }
    CreateAutocompleteList();
    return true;
}

KDTabDati* FCsvEditor::CreateTabDatiImport(const QString& nome)
{
    KivCartella* cartella = GetCartella();
    int id = PrimoId;
    // Any data unit blocks an id, not just a table. With 20000 and 20001 in use the new table gets
    // 20002; without a document it gets 20000.
    while (cartella && cartella->GetKivDataUnit(id))
        ++id;
    auto* tabella = new KDTabDati(cartella, id);
    tabella->SetName(nome);
    tabella->SetNameXML(nome);
    // One empty row gives the user a place to start typing.
    tabella->RigaAppend();
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    vista.SetNrVista(1);
    vista.SetDiSistema(true);
    AppExtention::CreateCampiBase(vista, tabella->GetDatiBaseCartella(), 0);
    tabella->GetVisteList().SetVista(vista);
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->SetOrdineVisualizzazione(1000);
    return tabella;
}

void FCsvEditor::Import() { }

void FCsvEditor::Export() { }

void FCsvEditor::ChangeNotifyAfterCommand(bool ricalcola)
{
    if (ricalcola)
        RicalcolaTutto();
}

void FCsvEditor::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    // A position in a table the document does not hold leaves info unchanged.
    if (GetCartella() && GetCartella()->GetTabDati(posizione.nrTabella))
        Flex::RecuperaInfo(info, posizione);
}

bool FCsvEditor::EseguiMacro(StruEseguiMacro& macro)
{
    return Flex::EseguiMacro(macro);
}

void FCsvEditor::RicalcolaTutto()
{
    CreateAutocompleteList();
    Flex::RicalcolaTutto();
}

bool FCsvEditor::VerifyLettoTuttoDaFile()
{
    Flex::VerifyLettoTuttoDaFile();
    return true;
}
