#include "kivapp/contbase/journal/classelistaconti.h"

void ClasseListaConti::VuotaLista()
{
    lista = ListaContCampo();
    valoriEsistenti.clear();
}

void ClasseListaConti::Aggiungi(const ContCampo& voce)
{
    lista.AddContCampo(voce);
    valoriEsistenti.insert(voce.CampoDatiGetString(NcdId));
}
