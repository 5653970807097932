#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/marginistampa.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "system/cdecimal.h"

#include <QPair>
#include <QString>

#include <map>

// The settings of the Italian VAT printouts (registers, customer and supplier
// totals and their VAT-rate summary): margins, period, the register asked
// for, the user texts under each register and a few flags. Kept as
// favourites of the document, one list per printout.
class ReportIvaItalia_Parametri : public ParametriDlgXML
{
public:
    // Content and include flag ("1" to print) of a user text.
    using TestoUtente = QPair<QString, QString>;

    ReportIvaItalia_Parametri();

    void InitValues() override;
    // From the element "ReportIvaItaliaParametri" under the node or the node
    // itself. The user texts are always replaced.
    void FromXml(QDomNode node) override;
    QDomNode ToXml() const override;

    MarginiStampa ccMargini;
    ContCampo ccTesti;
    // Read but never written.
    ContCampo ccTestiOri;
    bool visualizzaDataOra = false;
    bool numerazioneAutomaticaProtocollo = false;
    bool stampaDefinitiva = false;
    int inizioNumerazionePagine = 1;
    DatiSelezionaPeriodo periodo;
    QString registroRichiesto;
    // By register name.
    std::map<QString, TestoUtente> testiUtente;
    QString testiUtenteSelezione;
    CDecimal limiteImportoConFattura;
    CDecimal limiteImportoSenzaFattura;
    bool applicaSoglia = true;
};
