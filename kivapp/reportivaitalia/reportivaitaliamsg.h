#pragma once

#include "system/textdef.h"

// The Italian messages of the VAT printouts: outcomes of the taxpayer code
// checks, messages of a communication export and progress texts. Each
// carries a help id.
class ReportIvaItaliaMsg : public TextDef
{
public:
    enum TextId {
        CODICEATTIVITA_VALIDO = 0,
        CODICEATTIVITA_NULLO,
        CODICEATTIVITA_LUNGHEZZA_NONVALIDA,
        CODICEATTIVITA_CARATTERI_NONVALIDI,
        CODICEFISCALE_VALIDO,
        CODICEFISCALE_NULLO,
        CODICEFISCALE_LUNGHEZZA_NONVALIDA,
        CODICEFISCALE_CARATTERI_NONVALIDI,
        PARTITAIVA_VALIDA,
        PARTITAIVA_NULLA,
        PARTITAIVA_LUNGHEZZA_NONVALIDA,
        PARTITAIVA_CARATTERI_NONVALIDI,
        errAnnoRiferimentoNonValido,
        errAutofattura,
        errAutofatturaPartitaIva,
        errAutofatturaCodiceFiscale,
        errContinuareEsportazione,
        errContenutoCampoLungo,
        errDataImpegnoObbligatoria,
        errImportoInferioreLimite,
        errIndirizziMancaCognome,
        errIndirizziMancaNome,
        errIndirizziMancaDataNascita,
        errIndirizziMancaComuneNascita,
        errIndirizziMancaProvincia,
        errIndirizziMancaCodiceNazione,
        errIndirizziMancaRagioneSociale,
        errIndirizziMancaCittaSedeLegale,
        errIndirizziMancaIndirizzoSedeLegale,
        errMancaDataRegistrazione,
        errMancanoCodici,
        errMancaContoCliente,
        errMancanoImporti,
        errMancaNumeroDocumento,
        errNoteVariazioneQuadriFN_SE,
        errAcquistiSanMarino,
        errRigaNonInclusa,
        waitToolStampaRegistri,
        waitToolStampaRegistriAnnuale,
        waitToolStampaRegistriTrimestrale,
        waitToolStampaRegistroLiquidazione,
    };

    // An id outside the list leaves only the context and the count.
    ReportIvaItaliaMsg(TextId id, int count);
};
