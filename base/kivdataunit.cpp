#include "base/kivdataunit.h"

#include "base/tiponomecampocrea.h"

KivDataUnit::KivDataUnit(KivCartella* cartella, int id)
    : cartella(cartella)
    , id(id)
{
}

void KivDataUnit::SetName(const TipoNomeCampoCrea& nomi)
{
    nomeXml = nomi.GetNomeCampoXML();
    nome = nomi.GetNomeCampo();
    intestazione = nomi.GetIntestazione();
    intestazione2 = nomi.GetDescrizione();
    emit NameChanged();
}

QString KivDataUnit::GetHeader() const
{
    return intestazione.isEmpty() ? nome : intestazione;
}
