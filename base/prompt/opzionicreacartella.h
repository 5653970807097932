#pragma once

#include "base/files/cartellaappdes.h"

#include <QLocale>

class KivCartella;

// Options of a new document: its type, amount rounding, language and country,
// and the flags with which the accounting applications build their tables.
class OpzioniCreaCartella
{
public:
    // The values before the program settings are applied.
    OpzioniCreaCartella() = default;
    // The given type with the defaults of the program settings.
    explicit OpzioniCreaCartella(const CartellaAppDes& tipo);
    // Options that recreate an existing document; unless bit 0 of
    // mantieniTipoArrotondamento is set the rounding type becomes the plain one.
    OpzioniCreaCartella(const KivCartella* cartella, int mantieniTipoArrotondamento);
    // How a document gives the options it was created with: the document
    // room above sets it when the library loads. Returns true so that the
    // setting can initialise a constant at load.
    using OpzioniDiCartella = void (*)(const KivCartella& cartella, OpzioniCreaCartella& opzioni);
    static bool SetOpzioniDiCartella(OpzioniDiCartella lettore);

    // Both do nothing while the program has no settings object.
    void InizializzaDaImpostazioniBase();
    void SetValoriInImpostazioniBase() const;

    CartellaAppDes tipo;
    qint32 decimaliImporto = 2;
    qint32 decimaliDivisa = 2;
    QLocale lingua;
    qint32 nazioneNr = 0;
    qint32 tipoArrotondamento = 0;
    bool conIndirizziInTabConti = false;
    bool conCentriDiCosto = true;
    bool utenteModificaIvaImportoBaseIs = true;
    bool conColonneDatev = false;
    bool conDivisa2 = false;
    bool conTabBudget = false;
    bool conTabArticoli = false;
    bool conContiMinuscolo = false;
    bool conColonneQuantita = false;
};
