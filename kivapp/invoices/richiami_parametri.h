#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/marginistampa.h"
#include "base/values/contcampo.h"

// The settings of the payment reminder letters: whether the reminders are
// posted, the page heading and summary table, the margins and the letter
// texts (fields 1 to 8 of ccTesti; ccTestiOri keeps the defaults offered
// beside them). The texts are the user's; their defaults are Italian and
// never translated. Resetting keeps the margins. Main thread only.
class Richiami_Parametri : public ParametriDlgXML
{
public:
    enum Testo {
        TitoloEstratto = 1,
        TestoEstratto = 2,
        TitoloSecondoRichiamo = 3,
        TestoSecondoRichiamo = 4,
        TitoloTerzoRichiamo = 5,
        TestoTerzoRichiamo = 6,
        TestoChiusura = 7,
        TestoImportoVuoto = 8,
    };

    Richiami_Parametri();

    void InitValues() override;

    ContCampo ccTesti;
    ContCampo ccTestiOri;
    MarginiStampa ccMargini;
    bool creaRegistrazioniRichiami = true;
    bool stampaIntestazionePagina = true;
    bool stampaTabellaRiepilogo = true;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
