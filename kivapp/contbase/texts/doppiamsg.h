/*
 * Declares the ids by which callers pick a double-entry message and the constructor that turns an
 * id and a count into a filled TextDef. The class adds no data of its own; all it does happens at
 * construction.
 */
#pragma once

#include "system/textdef.h"

// The messages of double-entry files; all but CAMBI_NESSUNADIFFERENZA and
// CAMBI_INSERIREDATA carry a help id.
class DoppiaMsg : public TextDef
{
public:
    // The values are written out, so inserting an enumerator does not shift the others by itself.
    // Every value from 0 to 52 has a case in the constructor; a new one needs its case there too,
    // or it yields no text. The err and wrn prefixes are only part of the name: no code here
    // treats them differently.
    enum TextId {
        DIFFDAREAVERE = 0,
        PROSPNONTROVATO = 1,
        DIFFERENZA_GRUPPO_00 = 2,
        CTUTILICNONTROVAT = 3,
        CTPERDCNONTROVAT = 4,
        CTDIFFCNONDIVBASE = 5,
        CONTOSENZARAGR = 6,
        NON_PROSPETTO = 7,
        NON_LIBROCASSA = 8,
        NON_DOPPIA = 9,
        NON_SEMPLICE = 10,
        NON_STORICOCAMBI = 11,
        NON_TABCAMBI = 12,
        UTILE_NONRIPARTITO = 13,
        MOLT_CAMBIODIVERSO = 14,
        CONTOCONDIVISEDIVERSE = 15,
        RIPRENDISALDICONMULTI = 16,
        CONVMULTI_MANCADIVISABASE = 17,
        CAMBI_NESSUNADIFFERENZA = 18,
        CAMBI_MANCANOCONTIUTILI = 19,
        CAMBI_CISONOSBILANCI = 20,
        CAMBI_INSERIREDATA = 21,
        CHIUSURA_WRNDIFFCAMBI = 22,
        APERTURA_WRNDIFFCAMBI_ARROT = 23,
        MANCANO_SEZIONI_AGGIUNGI = 24,
        REP_ERR_DIFFUTILEATTUALE = 25,
        REP_ERR_DIFFUTILEPREC = 26,
        REP_CONFIRM_TO_CONTINUE = 27,
        REP_ERR_DIFFUTILETOT = 28,
        ERR_RIPORTASALDI_MANCANOCONTI = 29,
        errDivisaContoNonTrovata = 30,
        errCambioNonTrovato = 31,
        errClasseNonTrovata = 32,
        errDivisaSenzaConto = 33,
        wrnContoNormaleSenzaClasse = 34,
        errContoDareNonTrovato = 35,
        errContoDareNonInDivisaReg = 36,
        errContoDareConIvaNonInDivisaBase = 37,
        wrnIvaBaseImponibileConImportoNonInDivisaBase = 38,
        wrnIvaInDareSenzaContoDare = 39,
        wrnContoDareSenzaClasse = 40,
        errContoAvereNonTrovato = 41,
        errContoAvereNonInDivisaReg = 42,
        errContoAvereConIvaNonInDivisaBase = 43,
        wrnIvaInAvereSenzaContoAvere = 44,
        wrnContoAvereSenzaClasse = 45,
        wrnReportBClasse1234SenzaGr = 46,
        errSezioneDoppia = 47,
        wrnPianoSenzaSezioni = 48,
        wrnPianoSenzaDiffZero = 49,
        wrnReportGruppo1234SenzaGr = 50,
        errRipartizioneContoDareNonTrovata = 51,
        errRipartizioneContoAvereNonTrovata = 52,
    };

    // An id without a case leaves only the context and the count.
    DoppiaMsg(TextId id, int count);
};
