#include "kivapp/flex/fgeneral.h"

#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "kivapp/flex/flextext.h"
#include "system/langmodule.h"

FGeneral::FGeneral(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    // The window opens on the one table the document starts with.
    if (cartella)
        cartella->SetTabellaIniziale(IdPrimaTabella);
}

bool FGeneral::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    const QString nome
        = FlexText(FlexText::TABLE_NAME, -1).translate(cartella->LangCurrent()) + QLatin1Char('1');
    if (!cartella->CreateTabDatiUserDefined(nome, QString()))
        return false;
    CreateAutocompleteList();
    return true;
}

void FGeneral::ChangeNotifyAfterCommand(bool ricalcola)
{
    if (ricalcola)
        CreateAutocompleteList();
}

void FGeneral::RicalcolaTutto()
{
    CreateAutocompleteList();
    Flex::RicalcolaTutto();
}

void FGeneral::VerifyLettoTutto_AggiornaValori()
{
    Flex::VerifyLettoTutto_AggiornaValori();
    VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7();
}

bool FGeneral::VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7()
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(100) : nullptr;
    if (!tabella)
        return false;
    if (tabella->ExistColonna(3020))
        return true;
    ColonnaList copia = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < 10; ++i) {
        const int libero = copia.GetNuovoNcd();
        if (libero <= 0)
            break;
        // Reserved in the copy so the next field gets the next free number.
        copia.append(TipoColonna(QString(), libero, TipoDefCampo(TVC_TESTO), 0));
        if (tabella->ExistColonna(1010 + i))
            tabella->CampoDatiCambiaNcd(1010 + i, libero);
    }
    const int fissi[][2] = { { 1000, 3020 }, { 1001, 3021 }, { 1002, 3022 }, { 1050, 140 } };
    for (const auto& f : fissi) {
        if (tabella->ExistColonna(f[0]))
            tabella->CampoDatiCambiaNcd(f[0], f[1]);
    }
    return true;
}

bool FGeneral::VerifyLettoTuttoDaFile()
{
    return true;
}
