#pragma once

#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/fornitori_parametri.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QString>

class OpzioniCreaCartella;
class RigaList;

// The accounting base data of a file: period, currencies and their roundings,
// VAT and cost-centre settings, previous year's file, transaction lock and the
// pending-recalculation flags. The accounting engine owns it; in the file it
// lives only as rows of the document's system-key store, key "CONTADATIBASE".
// A plain value: copies share nothing.
class DatiBaseConta
{
public:
    explicit DatiBaseConta(const OpzioniCreaCartella& opzioni);

    // Writes every keyed value, each as one row (also when empty), then the
    // records; rows of the key that this record does not know stay.
    void SysKey_SetSysKeyConValoriVariabili(RigaList& store) const;
    // Reads every keyed value back; a missing row gives false, 0, empty or
    // zero, never the constructor's default. A missing record row leaves the
    // record as it is. Only the decimals of the two roundings are stored.
    void SysKey_SetVaribiliConValoriSysKey(RigaList& store);

    // Set by the engine from the document type; never stored.
    bool ConIva = false;
    bool ConMultidivisa = false;
    // 0 none, 1 double entry, 2 income and expense or cash book.
    int TipoContabilita = 0;
    // Income and expense (true) or cash book (false).
    bool Semplice = false;

    bool ConIndirizziInTabConti = false;
    bool ConCentriDiCosto = false;
    bool ConColonneDatev = false;
    bool ConDivisa2 = false;
    bool ConTabBudget = false;
    bool ConContiMinuscolo = false;
    bool ConColonneQuantita = false;
    bool DeveRicalcolareTotali = false;
    bool DeveRicalcolareTutto = false;
    bool DeveRicalcolareBudget = false;
    bool RicalcoloManuale = false;
    QString DataInizio;
    QString DataFine;
    QString ContoIva;
    QString RoundingIva;
    // 0 transaction amount, 1 amount with VAT, 2 amount without VAT.
    int CC1_RegIva_usaImporto = 0;
    int CC2_RegIva_usaImporto = 0;
    int CC3_RegIva_usaImporto = 0;
    bool utenteModificaIvaImportoBaseIs = false;
    QString BloccoRegistrazioni_ActualDate;
    // The lock operations keep a salted one-way hash here, never the password.
    QString BloccoRegistrazioni_Pw;
    bool DataRegistrazioneObbligatoria = true;
    bool segnoCCisSegnoImporto = false;
    QString NomeFileAnnoPrecedente;
    bool RiprendiDesMovAnnoPrec = false;
    QString HashFileAnnoPrecedente;
    CDecimal DifferenzaSaldiIniziali;
    CDecimal DifferenzaDareAvere;
    CDecimal BudgetDifferenzaDareAvere;
    QString DivisaBase;
    QString Divisa2;
    CArrotonda ArrotondaDivisa2;
    QString ContoUtiliDiCambio;
    QString ContoPerditeDiCambio;
    CArrotonda ArrotondaDivisa;
    QString Divisa2_Molt;
    QString Divisa2_Cambio;
    bool usaSegnoMenoComeSeparatoreSegmenti = false;
    CDecimal DifferenzaMovimenti;
    // Each record is one row of the key, its numbered fields from base 0.
    DatiSelezionaPeriodo Giornale;
    SchedaConto_Parametri SchedaContoTutte;
    Clienti_Parametri Clienti;
    Fornitori_Parametri Fornitori;
};
