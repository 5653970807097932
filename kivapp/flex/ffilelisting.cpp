/*
 * Defines the file list table with its columns and views, and ties it to the document.
 * CreateAllDataUnits builds the table for a new document, while VerifyLettoTuttoDaFile finds it
 * again in one read from a file; both set tabFileListing, on which the reading methods work. The
 * two SysKey methods carry the directories between the parameters and the document's system keys,
 * one in each direction.
 */
#include "kivapp/flex/ffilelisting.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/flexcolumns.h"

namespace {

// Both SysKey methods use these names. Changing one would make the directories stored in existing
// documents impossible to find.
const char* const kChiave = "FILELISTING";
const char* const kGruppo = "PARAM";

// The columns in table order, whether view 1 shows them.
const struct
{
    int ncd;
    bool base;
} colonne[] = {
    { 3912, true }, { 3913, true }, { 100, true }, { 3901, false }, { 3900, false },
    { 3902, false }, { 3905, true }, { 3903, true }, { 3906, true }, { 3904, true },
    { 3920, true }, { 3921, true }, { 3922, true }, { 3923, true }, { 3907, false },
    { 3908, false }, { 3911, false }, { 3909, false }, { 3910, false }, { 144, true },
};

// The columns shown in view 4; the others are in that view but hidden.
const int vistaSistema[] = { 3912, 3913, 100, 3900, 3902, 3903, 3920, 3921, 3923 };

} // namespace

FFileListing::FFileListing(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(IdFileList);
}

bool FFileListing::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    tabFileListing = CreateTabFileListing(QStringLiteral("FileList"));
    if (!cartella->AddKivDataUnit(tabFileListing)) {
        delete tabFileListing;
        // The reading methods test this pointer before they work, so it must not keep the address
        // of the deleted table.
        tabFileListing = nullptr;
        return false;
    }
    CreateAutocompleteList();
    return true;
}

// Builds view 1 with every column of the list above. The hidden ones are included as well, because
// the other views are copies of this one and can show only what it holds.
ColonnaList FFileListing::CreateTabFileListingCampi() const
{
    KivCartella* cartella = GetCartella();
    ColonnaList vista(TipoNomeCampoCrea(
        AppText(AppText::NOMEVISTABASE, -1), cartella ? cartella->LangCurrent() : nullptr));
    vista.SetNrVista(1);
    const DatiBaseCartella& datiBase = cartella->GetDatiBase();
    for (const auto& c : colonne) {
        // Numbers below 1000 are defined by the base columns, the others by the flex columns: 100
        // and 144 take the first way, 3912 the second.
        TipoColonna colonna = c.ncd < 1000
            ? BaseColumns::CreateColonna(
                  BaseColumns::TextId(c.ncd), datiBase, ColumnDef::SystemColumn, 0, QString())
            : FlexColumns::CreateColonna(
                  FlexColumns::TextId(c.ncd), datiBase, ColumnDef::SystemColumn, 0, QString());
        // Column 100 holds the path of the entry, so it gets a width of its own.
        if (c.ncd == 100) {
            colonna.SetAllineamento(0);
            colonna.SetLargUnit(1400);
        }
        colonna.SetVisible(c.base);
        vista.append(colonna);
    }
    return vista;
}

KDTabDati* FFileListing::CreateTabFileListing(const QString& nome) const
{
    KivCartella* cartella = GetCartella();
    auto* tabella = new KDTabDati(cartella, IdFileList);
    tabella->SetName(nome);
    tabella->SetNameXML(nome);
    tabella->NrCampoChiaveSet(100);
    tabella->SetOrdineVisualizzazione(1000);
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->RigaAppend();

    ColonnaList base = CreateTabFileListingCampi();
    // Set before the copies are made, so views 4 and 2 carry the mark too.
    base.SetDiSistema(true);
    ColonneVisteContainer& viste = tabella->GetVisteList();
    viste.SetVista(base);
    const LangModule* creazione = cartella ? cartella->LangCreation() : nullptr;
    // Views 4 and 2 start as copies of the base view and differ from it in number, name and
    // visible columns. View 4 hides everything and then shows its own selection; view 2 shows
    // everything.
    ColonnaList sistema = base;
    sistema.SetNrVista(4);
    sistema.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTASYSTEM, -1), creazione), true);
    sistema.SetAllHidden(true);
    for (const int ncd : vistaSistema)
        sistema.SetColonnaVisibile(ncd, true);
    viste.SetVista(sistema);
    ColonnaList completa = base;
    completa.SetNrVista(2);
    completa.SetNomeVista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), creazione), true);
    completa.SetAllHidden(false);
    viste.SetVista(completa);
    return tabella;
}

void FFileListing::ChangeNotifyAfterCommand(bool) { }

void FFileListing::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    // Positions in tables the document does not hold are ignored.
    if (GetCartella() && GetCartella()->GetTabDati(posizione.nrTabella))
        Flex::RecuperaInfo(info, posizione);
}

bool FFileListing::EseguiMacro(StruEseguiMacro& macro)
{
    return Flex::EseguiMacro(macro);
}

void FFileListing::RicalcolaTutto()
{
    CreateAutocompleteList();
    Flex::RicalcolaTutto();
}

void FFileListing::SysKey_SetSysKeyConValoriVariabili()
{
    Flex::SysKey_SetSysKeyConValoriVariabili();
    if (KivCartella* cartella = GetCartella()) {
        // The base directory is stored under the name currentDirectory, and
        // SysKey_SetVaribiliConValoriSysKey reads it back under the same name.
        cartella->SysKey_SetValue(parametri.baseDirectory, QLatin1String(kChiave),
            QLatin1String(kGruppo), QStringLiteral("currentDirectory"));
        cartella->SysKey_SetValue(parametri.parentDirectory, QLatin1String(kChiave),
            QLatin1String(kGruppo), QStringLiteral("parentDirectory"));
    }
}

void FFileListing::SysKey_SetVaribiliConValoriSysKey()
{
    Flex::SysKey_SetVaribiliConValoriSysKey();
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return;
    // Both are emptied first, so that a directory from before does not remain when the document
    // has no value for it.
    parametri.baseDirectory.clear();
    parametri.parentDirectory.clear();
    cartella->SysKey_GetValue(parametri.baseDirectory, QLatin1String(kChiave),
        QLatin1String(kGruppo), QStringLiteral("currentDirectory"));
    cartella->SysKey_GetValue(parametri.parentDirectory, QLatin1String(kChiave),
        QLatin1String(kGruppo), QStringLiteral("parentDirectory"));
}

bool FFileListing::VerifyLettoTuttoDaFile()
{
    // The pointer is taken from the document just read. If the table is missing it becomes null,
    // and the reading methods then do nothing.
    tabFileListing = GetCartella() ? GetCartella()->GetTabDati(IdFileList) : nullptr;
    if (!tabFileListing)
        return false;
    return Flex::VerifyLettoTuttoDaFile();
}
