/*
 * Gives the flexible table types their shared reaction to a changed cell, along with statistics,
 * label favourites, contact sorting and the rules of a document just read. The centre is
 * ChangeNotifyCampoAfter, where a copy of the row passes through completion, the phone marker and
 * the check before it is stored. These steps use the same autocomplete container, so
 * CreateAutocompleteList must have run for its rules to take part.
 */
#include "kivapp/flex/flex.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/infomessages.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/flex/flextext.h"

#include <algorithm>
#include <iterator>

Flex::Flex(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
{
}

bool Flex::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    return true;
}

bool Flex::ChangeNotifyCampoAfter(const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return true;
    // The steps below change this copy, and cambiata records whether any of them did; the table
    // sees nothing until the end.
    TipoRiga riga;
    if (!tabella->RigaGet(posizione.nrRiga, riga))
        return true;
    // Runs before the check, so that the check sees the row with its descriptions already filled
    // in.
    bool cambiata = autocomplete.ChangeNotifyAfter_Autocomplete(cartella, posizione, riga);

    const QLatin1Char marker('>');
    const bool colonnaTelefono = std::find(std::begin(PhoneColumns), std::end(PhoneColumns),
                                     posizione.nrColonna)
        != std::end(PhoneColumns);
    // The column just edited wins the marker. If 3181 becomes ">555" while 3183 holds ">444", 3183
    // is cut to "444". An edit without the marker leaves the other phone columns alone.
    if (colonnaTelefono && riga.CampoDatiGetString(posizione.nrColonna).startsWith(marker)) {
        for (int colonna : PhoneColumns) {
            if (colonna == posizione.nrColonna)
                continue;
            const QString valore = riga.CampoDatiGetString(colonna);
            if (valore.startsWith(marker)) {
                riga.CampoDatiSet(colonna, valore.mid(1));
                autocomplete.ForgetPassColumn(posizione.nrTabella, colonna);
                cambiata = true;
            }
        }
    }

    AutocompleteErrorList errori;
    // True from the check means an error was found. SetTipoErroreRiga stands to the left of the ||
    // so that it is called even when cambiata is already true; the other way round, the row's
    // error state would not be updated after a completion.
    if (autocomplete.ChangeNotifyAfter_Verifica(cartella, posizione, riga, errori))
        cambiata = riga.SetTipoErroreRiga(TipoRiga::ErroreErrore) || cambiata;
    else
        cambiata = riga.SetTipoErroreRiga(TipoRiga::ErroreNessuno) || cambiata;

    // Only the first error is reported, with the text of its cell as argument, while the error
    // state above covers the row as a whole. The message manager may be absent.
    if (!errori.isEmpty() && ToolMgr::msgMgr) {
        const AutocompleteError& primo = errori.first();
        TextDef testo = primo.GetErrorText();
        testo.addArg(riga.CampoDatiGetString(primo.position.nrColonna));
        ToolMgr::msgMgr->Aggiungi(testo, tabella, primo.position.nrRiga, primo.position.nrColonna);
    }

    // An unchanged row is neither stored nor announced to the views.
    if (cambiata) {
        tabella->GetRigheMap(KDTabDati::ListaBase)->RigaSet(posizione.nrRiga, riga);
        tabella->NotifyViewRowsDataChanged(posizione.nrRiga, 1);
    }
    return true;
}

void Flex::ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore)
{
    autocomplete.ChangeNotifyTestValore_Pulisci(GetCartella(), posizione, valore);
}

void Flex::FaiStatistica(StructFaiStatistica& info)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return;
    const ContCampo nessunCampo;
    const QList<KDTabDati*> tabelle = cartella->GetTabDatiList(true, false);
    for (KDTabDati* tabella : tabelle) {
        // Table 50 is left out of the statistics.
        if (tabella && tabella->GetId() != 50)
            cartella->FaiStatistica_Tabella(info, tabella, nessunCampo);
    }
}

void Flex::RecuperaInfo_Loans(InfoMessages&, const TabDatiPosition&) { }

// Answers for the two label ids and leaves other ids to the base class.
IPreferiti Flex::PreferitiGetParam(const QString& id)
{
    if (id == QLatin1String("RubricaStampaEtichette"))
        return PreferitiEtichette();
    if (id == QLatin1String("RubricaFormatiEtichette"))
        return EtichetteFormati_Preferiti();
    return KivAction::PreferitiGetParam(id);
}

IPreferiti Flex::PreferitiEtichette() const
{
    return IPreferiti(GetCartella(), QStringLiteral("RubricaStampaEtichette"),
        FlexText(FlexText::MENUITEM, -1).translate(
            GetCartella() ? GetCartella()->LangCurrent() : nullptr));
}

void Flex::SortContattiPerCognomeNome(KDTabDati* tabella)
{
    if (!tabella)
        return;
    StruCampiChiaviSort criterio;
    // The position in nrCampo is the priority: 3101 matters only between rows with equal 3103, and
    // so on down to 3254.
    const int chiavi[] = { 3103, 3101, 3102, 3155, 3254 };
    for (int i = 0; i < 5; ++i)
        criterio.nrCampo[i] = chiavi[i];
    tabella->RigheSort(criterio);
}

bool Flex::VerifyLettoTuttoDaFile()
{
    // The result is true whatever the tables are. FInventory calls this only after finding its two
    // tables, and FGeneral ignores the result.
    CreateAutocompleteList();
    return true;
}
