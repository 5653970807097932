#include "kivapp/flex/fgeneral.h"

#include "base/document/kivcartella.h"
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
    return cartella->CreateTabDatiUserDefined(nome, QString()) != nullptr;
}

bool FGeneral::VerifyLettoTuttoDaFile()
{
    return true;
}
