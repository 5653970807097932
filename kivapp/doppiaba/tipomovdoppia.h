#pragma once

#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/rowparse/tipomovbaseconto.h"

#include <QString>

// A double-entry transaction or budget row parsed into its debit and credit
// account, what each posts and the flags of its warnings and errors. Lives
// for one notification on the engine's stack; a plain value.
class TipoMovDoppia : public TipoMovBase
{
public:
    void AzzeraValori(int riga) override;

    // The debit part's amounts; false when the part or the row posts nothing.
    // From a record read no more the texts move out instead of being shared.
    bool GetImportoRegistraContoDare(QString& importo, QString& importoDivisa) const&;
    bool GetImportoRegistraContoDare(QString& importo, QString& importoDivisa) &&;
    // The credit part's amounts, negated: credit postings are negative.
    bool GetImportoRegistraContoAvere(QString& importo, QString& importoDivisa) const&;
    bool GetImportoRegistraContoAvere(QString& importo, QString& importoDivisa) &&;

    QString importoDivisa;
    QString importoDivisaCalcolato;
    QString importoBaseCalcolato;
    QString siglaDivisa;
    QString cambio;
    QString moltiplicatore;
    QString cambioStorico;
    QString moltiplicatoreStorico;
    QString cambioMinimo;
    QString cambioMassimo;
    QString cambioFisso;
    bool errCambioInferioreAlMinimo = false;
    bool errCambioSuperioreAlMassimo = false;
    bool errCambioInesatto = false;
    bool errDivisaMovNonTrovata = false;
    bool errImportoDivisaBaseDiverso = false;
    bool errCambioDivisaBase = false;
    bool wrnCambioDiversoDaCambioFisso = false;
    bool wrnMoltDiversoDaTabCambio = false;
    TipoMovBaseConto contoDare;
    TipoMovBaseConto contoAvere;
    bool wrnSenzaClasseDare = false;
    bool wrnSenzaClasseAvere = false;
    bool wrnIvaInDareSenzaContoDare = false;
    bool wrnIvaInAvereSenzaContoAvere = false;
    bool wrnIvaBaseImponibileConImportoNonInDivisaBase = false;
};
