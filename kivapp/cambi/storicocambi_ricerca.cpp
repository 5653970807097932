/*
 * Finds the exchange rate row that links two currencies and converts amounts with it. A search
 * tries the pair as stored, then the reversed pair turned round by RaddrizzaCambio, and last a
 * chain through a third currency, which Cambio_CalcolaIndiretto folds into one row. Rows are
 * copied out before they are changed, so the table keeps its own. The multiplier's sign tells
 * whether a rate multiplies or divides, and the conversions rely on it. Plain searches need an
 * exact date, while the Storico ones take the latest row up to the date.
 */
#include "kivapp/cambi/storicocambi.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/datibaseconta.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <algorithm>

namespace {

constexpr int ncdDivisa = 1010;
// Its size is the number of units the rate is quoted for, its sign the direction. With 1 and rate
// 1.25, 100 of the reference currency make 125; with -100 and rate 80, 100 of the currency make 80
// of the reference.
constexpr int ncdMolt = 1013;
constexpr int ncdCambio = 1014;
constexpr int ncdCambioApertura = 1015;
constexpr int ncdCambioMin = 1016;
constexpr int ncdCambioMax = 1017;
constexpr int ncdDivisaRif = 1018;
constexpr int ncdData = 1019;
constexpr int ncdFisso = 1020;
constexpr int ncdDecimali = 1022;
// Fields of a computed rate row: the intermediate currency, the two legs'
// rates and opening rates with their multipliers folded in.
constexpr int ncdIntermedia = 1030;
constexpr int ncdCambioLegA = 1031;
constexpr int ncdCambioLegB = 1032;
constexpr int ncdAperturaLegA = 1033;
constexpr int ncdAperturaLegB = 1034;
constexpr int decimaliCambio = 12;

QString testo(const TipoRiga& r, int ncd)
{
    return r.CampoDatiGetString(ncd);
}

CDecimal numero(const TipoRiga& r, int ncd)
{
    return CDecimal(r.CampoDatiGetString(ncd));
}

CDecimal decimalOne()
{
    return CDecimal(QStringLiteral("1"));
}

// The multiplier as the quotation reads it: empty or zero is 1.
CDecimal moltiplicatore(const QString& testoMolt)
{
    const CDecimal m(testoMolt);
    return m.IsZero() ? decimalOne() : m;
}

CArrotonda rateRounding(const CArrotonda& arrotonda)
{
    return CArrotonda(decimaliCambio, arrotonda.roundType());
}

// A currency against itself. The missing multiplier reads as 1, so amounts change by rounding
// only.
TipoRiga rateOneRow(const QString& divisa)
{
    TipoRiga riga;
    riga.CampoDatiSet(ncdCambio, QStringLiteral("1"));
    riga.CampoDatiSet(ncdDivisa, divisa);
    riga.CampoDatiSet(ncdDivisaRif, divisa);
    return riga;
}

bool isPair(const TipoRiga& r, const QString& divisa, const QString& riferimento)
{
    return testo(r, ncdDivisa) == divisa && testo(r, ncdDivisaRif) == riferimento;
}

// The first row of the pair at the date, or for a history the latest row
// not dated after it (undated rows are the oldest; the first of equal dates
// wins). Null when there is none.
const TipoRiga* findPair(const RigaList& righe, const QString& data, const QString& divisa,
    const QString& riferimento, bool storico)
{
    const TipoRiga* trovata = nullptr;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* r = righe.at(i);
        if (!r || !isPair(*r, divisa, riferimento))
            continue;
        const QString dataRiga = testo(*r, ncdData);
        if (!storico) {
            if (dataRiga == data)
                return r;
            continue;
        }
        // Dates are compared as text, so their form must sort by time. With rows undated, 20240101
        // and 20240301, a request for 20240215 returns the 20240101 row; an empty request can
        // match undated rows only.
        if (data < dataRiga)
            continue;
        if (!trovata || testo(*trovata, ncdData) < dataRiga)
            trovata = r;
    }
    return trovata;
}

bool findDirect(RigaList& righe, const QString& data, const QString& riferimento,
    const QString& divisa, TipoRiga& risultato, bool storico)
{
    // Answered before any search, so the table needs no row for a currency against itself.
    if (riferimento == divisa) {
        risultato = rateOneRow(divisa);
        return true;
    }
    // The stored direction is searched fully before the reverse, so in a history an older direct
    // row wins over a newer reversed one.
    return storico
        ? StoricoCambi::TrovaRigaCambio_Storico_Diretto_Diretto(
              righe, data, riferimento, divisa, risultato)
            || StoricoCambi::TrovaRigaCambio_Storico_Diretto_Inverso(
                righe, data, riferimento, divisa, risultato)
        : StoricoCambi::TrovaRigaCambio_Diretto_Diretto(righe, data, riferimento, divisa, risultato)
            || StoricoCambi::TrovaRigaCambio_Diretto_Inverso(
                righe, data, riferimento, divisa, risultato);
}

// Writes risultato only on success, which lets callers chain attempts with || and lose nothing
// after a failure.
bool copyPairRow(const RigaList& righe, const QString& data, const QString& divisa,
    const QString& riferimento, bool storico, TipoRiga& risultato)
{
    const TipoRiga* r = findPair(righe, data, divisa, riferimento, storico);
    if (!r)
        return false;
    risultato = *r;
    return true;
}

// The value of one of the four quotation formulas, or zero when a rate it
// divides by is zero.
CDecimal combineRates(const CDecimal& rA, const CDecimal& rB, const CDecimal& aA,
    const CDecimal& aB, bool sA, bool sB)
{
    // A leg enters as r / a when its sign agrees with the result's and as a / r when it does not.
    // With rA 1.6 disagreeing, rB 1.2 agreeing and both multipliers 1, the value is 1.2 / 1.6 =
    // 0.75. Dividing once at the end avoids rounded quotients in between.
    CDecimal sopra;
    CDecimal sotto;
    if (sA && sB) {
        sopra = rA * rB;
        sotto = aA * aB;
    } else if (!sA && sB) {
        sopra = rB * aA;
        sotto = rA * aB;
    } else if (sA && !sB) {
        sopra = rA * aB;
        sotto = rB * aA;
    } else {
        sopra = aA * aB;
        sotto = rA * rB;
    }
    if (sotto.IsZero())
        return CDecimal();
    return sopra / sotto;
}

// An empty rate counts as 1, but a written zero stays zero and makes the combined rate zero.
CDecimal numberOrOne(const TipoRiga& r, int ncd)
{
    return testo(r, ncd).isEmpty() ? decimalOne() : numero(r, ncd);
}

} // namespace

bool StoricoCambi::RaddrizzaCambio(const QString& divisa, TipoRiga& riga)
{
    const QString c = testo(riga, ncdDivisa);
    const QString f = testo(riga, ncdDivisaRif);
    if (f == divisa)
        return true;
    if (c != divisa)
        return false;
    riga.CampoDatiSet(ncdDivisa, f);
    riga.CampoDatiSet(ncdDivisaRif, c);
    // Empty and zero read as 1, so their inverse is written out as -1; a flipped zero would lose
    // the direction.
    const CDecimal m = numero(riga, ncdMolt);
    riga.CampoDatiSet(
        ncdMolt, m.IsZero() ? QStringLiteral("-1") : m.GetInvertSign().GetAsQString(false));
    return true;
}

// Brings the rate and the opening rate down to one unit: multiplier 100 with rate 80 becomes rate
// 0.8 and an empty multiplier.
bool StoricoCambi::RaddrizzaCambioAzzeraMolt(
    const CArrotonda& arrotonda, const QString& divisa, TipoRiga& riga)
{
    if (!RaddrizzaCambio(divisa, riga))
        return false;
    if (testo(riga, ncdMolt).isEmpty())
        return true;
    const CDecimal m = numero(riga, ncdMolt).Abs();
    for (const int ncd : { ncdCambio, ncdCambioApertura }) {
        CDecimal valore = numero(riga, ncd);
        if (!m.IsZero())
            valore = valore / m;
        riga.CampoDatiSet(ncd, valore.GetAsQString(rateRounding(arrotonda), false));
    }
    riga.CampoDatiVuota(ncdMolt);
    return true;
}

bool StoricoCambi::Cambio_CambiaInDivisaBase(
    const CArrotonda& arrotonda, TipoRiga& cambio, const QString& importo, QString& risultato)
{
    // Cleared before the amount is read, so importo must not be the same string as risultato.
    risultato.clear();
    if (importo.isEmpty())
        return true;
    const CDecimal r = numero(cambio, ncdCambio);
    if (r.IsZero())
        return false;
    const CDecimal m = moltiplicatore(testo(cambio, ncdMolt));
    const CDecimal valore(importo);
    // The multiplier is never zero here, so its sign alone picks the formula. With -100 and rate
    // 80, 200 becomes 200 * 0.8 = 160; with 1 and rate 1.25, 125 becomes 100.
    const CDecimal base = m.GetSign() > 0 ? valore / (r / m) : valore * (r / m.Abs());
    risultato = base.GetAsQString(arrotonda, false);
    return true;
}

bool StoricoCambi::Cambio_CambiaInDivisa(
    const CArrotonda& arrotonda, TipoRiga& cambio, QString& risultato, const QString& importo)
{
    risultato.clear();
    if (importo.isEmpty())
        return true;
    // A zero rate gives an empty result but still true, whereas Cambio_CambiaInDivisaBase returns
    // false for it.
    risultato = Cambio_CambiaConFattore(arrotonda, Cambio_FattoreInDivisa(cambio), importo);
    return true;
}

// Reduces rate and multiplier to one number and one operation, so a run of amounts reads the texts
// once. Multiplier -100 with rate 80 gives 0.8 and dividi: 160 / 0.8 = 200. For a zero rate nullo
// is set and no factor is computed.
StoricoCambi::FattoreCambio StoricoCambi::Cambio_FattoreInDivisa(const TipoRiga& cambio)
{
    FattoreCambio f;
    const CDecimal r = numero(cambio, ncdCambio);
    f.nullo = r.IsZero();
    if (f.nullo)
        return f;
    const CDecimal m = moltiplicatore(testo(cambio, ncdMolt));
    f.dividi = m.GetSign() <= 0;
    f.fattore = f.dividi ? r / m.Abs() : r / m;
    return f;
}

// Keeps the factor of the last two texts and computes it again only when one differs. The
// reference returned is to the member, so a later call with other texts changes what it shows.
const StoricoCambi::FattoreCambio& StoricoCambi::FattoreDeiTesti::Get(
    const QString& moltiplicatore, const QString& cambio)
{
    const auto stesso
        = [](const QString& a, const QString& b) { return a.isSharedWith(b) || a == b; };
    if (!letto || !stesso(moltiplicatoreLetto, moltiplicatore) || !stesso(cambioLetto, cambio)) {
        TipoRiga riga;
        riga.CampoDatiSet(ncdMolt, moltiplicatore);
        riga.CampoDatiSet(ncdCambio, cambio);
        fattore = Cambio_FattoreInDivisa(riga);
        moltiplicatoreLetto = moltiplicatore;
        cambioLetto = cambio;
        letto = true;
    }
    return fattore;
}

QString StoricoCambi::Cambio_CambiaConFattore(
    const CArrotonda& arrotonda, const FattoreCambio& fattore, const QString& importo)
{
    if (importo.isEmpty() || fattore.nullo)
        return QString();
    const CDecimal valore(importo);
    const CDecimal divisa = fattore.dividi ? valore / fattore.fattore : valore * fattore.fattore;
    return divisa.GetAsQString(arrotonda, false);
}

// The inverse of the conversions: the rate that leads from importoBase to importoDivisa. 125
// against 100 gives 1.25 for multiplier 1; 200 against 160 gives 160 / 200 * 100 = 80 for -100. A
// zero amount allows no rate and leaves cambio empty.
bool StoricoCambi::Cambio_TrovaIlCambio(const CArrotonda& arrotonda, const QString& molt,
    QString& cambio, const QString& importoDivisa, const QString& importoBase)
{
    cambio.clear();
    const CDecimal divisa(importoDivisa);
    const CDecimal base(importoBase);
    if (divisa.IsZero() || base.IsZero())
        return false;
    const CDecimal m = moltiplicatore(molt);
    const CDecimal r = m.GetSign() > 0 ? divisa / base * m : base / divisa * m.Abs();
    cambio = r.GetAsQString(rateRounding(arrotonda), false);
    return true;
}

// Joins two legs into one row quoting divisa against riferimento. legA is turned to quote the
// intermediate currency against riferimento, legB to quote divisa against the intermediate, and
// the arguments stay turned. This must come first, since the signs compared below mean something
// only in these directions.
void StoricoCambi::Cambio_CalcolaIndiretto(TipoRiga& risultato, TipoRiga& legA, TipoRiga& legB,
    const QString& riferimento, const QString& divisa, const CArrotonda& arrotonda)
{
    RaddrizzaCambio(riferimento, legA);
    const QString intermedia = testo(legA, ncdDivisa);
    RaddrizzaCambio(intermedia, legB);

    risultato = legA;
    risultato.CampoDatiSet(ncdIntermedia, intermedia);
    // A copy, because the multiplier is cleared in it and legA's own is still needed for the
    // combined rate.
    TipoRiga pianoA = legA;
    RaddrizzaCambioAzzeraMolt(arrotonda, intermedia, pianoA);
    risultato.CampoDatiSet(ncdCambioLegA, testo(pianoA, ncdCambio));
    risultato.CampoDatiSet(ncdAperturaLegA, testo(pianoA, ncdCambioApertura));
    TipoRiga pianoB = legB;
    RaddrizzaCambioAzzeraMolt(arrotonda, intermedia, pianoB);
    risultato.CampoDatiSet(ncdCambioLegB, testo(pianoB, ncdCambio));
    risultato.CampoDatiSet(ncdAperturaLegB, testo(pianoB, ncdCambioApertura));

    risultato.CampoDatiSet(ncdDivisa, divisa);
    risultato.CampoDatiVuota(ncdCambioMin);
    risultato.CampoDatiVuota(ncdCambioMax);
    // One leg without the mark is enough to clear it in the result.
    if (testo(legA, ncdFisso).isEmpty() || testo(legB, ncdFisso).isEmpty())
        risultato.CampoDatiVuota(ncdFisso);

    const QString testoA = testo(risultato, ncdMolt);
    const QString testoB = testo(legB, ncdMolt);
    // A zero multiplier counts as 1 here too, so no quotation divides by it.
    const CDecimal vA = moltiplicatore(testoA);
    const CDecimal vB = moltiplicatore(testoB);
    const CDecimal aA = vA.Abs();
    const CDecimal aB = vB.Abs();
    CArrotonda arrotondaRisultato = arrotonda;
    // M turns negative, a dividing rate, only when both legs divide. Its size is the larger
    // multiplier among the legs that agree with its sign. Multipliers -100 and -1 with rates 80
    // and 1.5 give M = -100 and a rate of 80 * 1.5 / 100 * 100 = 120.
    CDecimal M = decimalOne();
    if (!testoA.isEmpty() && !testoB.isEmpty()) {
        if (vA.GetSign() < 0 && vB.GetSign() < 0)
            M = M.GetInvertSign();
        const bool segnoA = vA.GetSign() == M.GetSign();
        const bool segnoB = vB.GetSign() == M.GetSign();
        if (segnoA && segnoB)
            M = M * (aA < aB ? aB : aA);
        else if (segnoA)
            M = M * aA;
        else if (segnoB)
            M = M * aB;
        // With both multiplier texts present the rate gets twelve decimals; otherwise it is a rate
        // per unit in the caller's rounding.
        arrotondaRisultato = rateRounding(arrotonda);
        risultato.CampoDatiSet(ncdMolt, M.GetAsQString(arrotondaRisultato, false));
    } else {
        risultato.CampoDatiVuota(ncdMolt);
    }
    const bool sA = vA.GetSign() == M.GetSign();
    const bool sB = vB.GetSign() == M.GetSign();
    const CDecimal cambio
        = combineRates(numberOrOne(legA, ncdCambio), numberOrOne(legB, ncdCambio), aA, aB, sA, sB);
    // Scaled by the multiplier's size, because a conversion divides the rate by it again.
    risultato.CampoDatiSet(ncdCambio, (cambio * M.Abs()).GetAsQString(arrotondaRisultato, false));
    const CDecimal apertura = combineRates(
        numberOrOne(legA, ncdCambioApertura), numberOrOne(legB, ncdCambioApertura), aA, aB, sA, sB);
    risultato.CampoDatiSet(
        ncdCambioApertura, (apertura * M.Abs()).GetAsQString(arrotondaRisultato, false));
}

// Converts in two steps with a rounded euro amount between them, then stores in cambio the rate
// the outer amounts imply. With leg B 1.2, leg A 1.6 and multiplier 1, 100 gives 83.333 euro, then
// 133.33 at two decimals, and the stored rate becomes about 0.75002. False, with nothing changed,
// when the intermediate currency is not EUR.
bool StoricoCambi::Cambio_CambiaInDivisaBaseIndirettoEuro(
    const CArrotonda& arrotonda, TipoRiga& cambio, const QString& importo, QString& risultato)
{
    if (testo(cambio, ncdIntermedia) != QLatin1String("EUR"))
        return false;
    TipoRiga versoEuro;
    versoEuro.CampoDatiSet(ncdMolt, testo(cambio, ncdMolt));
    versoEuro.CampoDatiSet(ncdCambio, testo(cambio, ncdCambioLegB));
    QString euro;
    // The euro step has three decimals whatever the caller uses; rounding type 1 is kept and any
    // other becomes 3.
    const CArrotonda euroRounding(3, arrotonda.roundType() == 1 ? 1 : 3);
    Cambio_CambiaInDivisaBase(euroRounding, versoEuro, importo, euro);
    TipoRiga daEuro;
    daEuro.CampoDatiSet(ncdMolt, testo(cambio, ncdMolt));
    daEuro.CampoDatiSet(ncdCambio, testo(cambio, ncdCambioLegA));
    Cambio_CambiaInDivisa(arrotonda, daEuro, risultato, euro);
    QString nuovo;
    Cambio_TrovaIlCambio(arrotonda, testo(cambio, ncdMolt), nuovo, importo, risultato);
    cambio.CampoDatiSet(ncdCambio, nuovo);
    return true;
}

// The first undated row of the currency decides, even when its decimals are empty: the result is
// then true with an empty text. On false decimali is untouched.
bool StoricoCambi::Cambio_TrovaDecimali(RigaList& righe, const QString& divisa, QString& decimali)
{
    if (divisa.isEmpty())
        return false;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* r = righe.at(i);
        if (r && testo(*r, ncdData).isEmpty() && testo(*r, ncdDivisa) == divisa) {
            decimali = testo(*r, ncdDecimali);
            return true;
        }
    }
    return false;
}

namespace {

// The base data's second currency, for a file without a rates table.
bool secondCurrencyRow(const DatiBaseConta& base, const QString& divisa, TipoRiga& risultato)
{
    // Only the requested code is put in capitals, so Divisa2 must be stored that way to match.
    if (!base.ConMultidivisa || divisa.toUpper() != base.Divisa2)
        return false;
    risultato.CampoDatiSet(ncdFisso, QStringLiteral("1"));
    risultato.CampoDatiSet(ncdDivisaRif, base.DivisaBase);
    risultato.CampoDatiSet(ncdDivisa, base.Divisa2);
    risultato.CampoDatiSet(ncdMolt, base.Divisa2_Molt);
    risultato.CampoDatiSet(ncdCambio, base.Divisa2_Cambio);
    risultato.CampoDatiSet(ncdCambioApertura, base.Divisa2_Cambio);
    return true;
}

} // namespace

// Searches the undated rows in falling preference: rows without a reference currency, the base
// currency in either direction, then a chain. The base data's second currency stands in only for a
// missing table, not for a search that finds nothing.
bool StoricoCambi::Cambio_TrovaRiga(
    DatiBaseConta& base, KDTabDati* cambi, const QString& divisa, TipoRiga& risultato)
{
    risultato = TipoRiga();
    RigaList* righe = cambi ? cambi->GetRigheMap(RigaList::ListaBase) : nullptr;
    if (!righe)
        return secondCurrencyRow(base, divisa, risultato);
    return TrovaRigaCambio_Diretto(*righe, QString(), QString(), divisa, risultato)
        || TrovaRigaCambio_Diretto(*righe, QString(), base.DivisaBase, divisa, risultato)
        || TrovaRigaCambio_Indiretto(
            *righe, QString(), base.DivisaBase, divisa, risultato, base.ArrotondaDivisa);
}

// The kind of link outranks the date: an older direct rate is taken before a newer chained one.
bool StoricoCambi::Cambio_Storico_TrovaRiga(DatiBaseConta& base, KDTabDati* cambi,
    const QString& data, const QString& divisa, TipoRiga& risultato)
{
    risultato = TipoRiga();
    RigaList* righe = cambi ? cambi->GetRigheMap(RigaList::ListaBase) : nullptr;
    if (!righe)
        return secondCurrencyRow(base, divisa, risultato);
    return TrovaRigaCambio_Storico_Diretto(*righe, data, QString(), divisa, risultato)
        || TrovaRigaCambio_Storico_Diretto(*righe, data, base.DivisaBase, divisa, risultato)
        || TrovaRigaCambio_Storico_Indiretto(
            *righe, data, base.DivisaBase, divisa, risultato, base.ArrotondaDivisa);
}

bool StoricoCambi::TrovaRigaCambio_Diretto(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& risultato)
{
    return findDirect(righe, data, riferimento, divisa, risultato, false);
}

// An empty riferimento is accepted and matches rows without a reference currency; an empty divisa
// never matches.
bool StoricoCambi::TrovaRigaCambio_Diretto_Diretto(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& risultato)
{
    return !divisa.isEmpty() && copyPairRow(righe, data, divisa, riferimento, false, risultato);
}

bool StoricoCambi::TrovaRigaCambio_Diretto_Inverso(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& risultato)
{
    // Both codes are required, as an empty one would match rows that lack a currency.
    if (riferimento.isEmpty() || divisa.isEmpty()
        || !copyPairRow(righe, data, riferimento, divisa, false, risultato))
        return false;
    RaddrizzaCambio(riferimento, risultato);
    return true;
}

bool StoricoCambi::TrovaRigaCambio_Storico_Diretto(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& risultato)
{
    return findDirect(righe, data, riferimento, divisa, risultato, true);
}

bool StoricoCambi::TrovaRigaCambio_Storico_Diretto_Diretto(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& risultato)
{
    return !divisa.isEmpty() && copyPairRow(righe, data, divisa, riferimento, true, risultato);
}

bool StoricoCambi::TrovaRigaCambio_Storico_Diretto_Inverso(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& risultato)
{
    if (riferimento.isEmpty() || divisa.isEmpty()
        || !copyPairRow(righe, data, riferimento, divisa, true, risultato))
        return false;
    RaddrizzaCambio(riferimento, risultato);
    return true;
}

bool StoricoCambi::TrovaRigaCambio_Indiretto(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& risultato,
    const CArrotonda& arrotonda)
{
    TipoRiga legA;
    TipoRiga legB;
    if (!TrovaRigaCambio_Indiretto_TrovaRighe(righe, data, riferimento, divisa, legA, legB))
        return false;
    Cambio_CalcolaIndiretto(risultato, legA, legB, riferimento, divisa, arrotonda);
    return true;
}

bool StoricoCambi::TrovaRigaCambio_Storico_Indiretto(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& risultato,
    const CArrotonda& arrotonda)
{
    TipoRiga legA;
    TipoRiga legB;
    if (!TrovaRigaCambio_Storico_Indiretto_TrovaRighe(righe, data, riferimento, divisa, legA, legB))
        return false;
    Cambio_CalcolaIndiretto(risultato, legA, legB, riferimento, divisa, arrotonda);
    return true;
}

// Looks for a row with riferimento on either side and takes its other currency as the bridge,
// provided the bridge has a rate with divisa at the same date. The first bridge in table order
// wins.
bool StoricoCambi::TrovaRigaCambio_Indiretto_TrovaRighe(RigaList& righe, const QString& data,
    const QString& riferimento, const QString& divisa, TipoRiga& legA, TipoRiga& legB)
{
    if (riferimento.isEmpty() || divisa.isEmpty())
        return false;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* r = righe.at(i);
        if (!r || testo(*r, ncdData) != data)
            continue;
        QString intermedia;
        if (testo(*r, ncdDivisaRif) == riferimento)
            intermedia = testo(*r, ncdDivisa);
        else if (testo(*r, ncdDivisa) == riferimento)
            intermedia = testo(*r, ncdDivisaRif);
        else
            continue;
        // divisa is passed as the reference, so legB comes back reversed; Cambio_CalcolaIndiretto
        // turns it.
        if (!TrovaRigaCambio_Diretto(righe, data, divisa, intermedia, legB))
            continue;
        legA = *r;
        RaddrizzaCambio(riferimento, legA);
        return true;
    }
    return false;
}

bool StoricoCambi::TrovaRigaCambio_Storico_Indiretto_TrovaRighe(RigaList& righe,
    const QString& data, const QString& riferimento, const QString& divisa, TipoRiga& legA,
    TipoRiga& legB)
{
    if (riferimento.isEmpty() || divisa.isEmpty())
        return false;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* r = righe.at(i);
        // Undated rows only name the bridge currencies to try. Each leg then takes its own latest
        // row up to the date, so the two may carry different dates.
        if (!r || !testo(*r, ncdData).isEmpty())
            continue;
        bool trovate = false;
        if (testo(*r, ncdDivisaRif) == riferimento) {
            const QString intermedia = testo(*r, ncdDivisa);
            // legA is searched in the direction of the undated row, which counts as the oldest
            // candidate, so this second lookup finds at least that row.
            trovate = TrovaRigaCambio_Storico_Diretto(righe, data, divisa, intermedia, legB)
                && TrovaRigaCambio_Storico_Diretto_Diretto(
                    righe, data, riferimento, intermedia, legA);
        } else if (testo(*r, ncdDivisa) == riferimento) {
            const QString intermedia = testo(*r, ncdDivisaRif);
            trovate = TrovaRigaCambio_Storico_Diretto(righe, data, divisa, intermedia, legB)
                && TrovaRigaCambio_Storico_Diretto_Diretto(
                    righe, data, intermedia, riferimento, legA);
        }
        if (trovate) {
            RaddrizzaCambio(riferimento, legA);
            return true;
        }
    }
    return false;
}

QStringList StoricoCambi::TrovaRigaCambio_Date(
    RigaList& righe, const QString&, const QString& divisa)
{
    QStringList date;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* r = righe.at(i);
        if (!r || (testo(*r, ncdDivisa) != divisa && testo(*r, ncdDivisaRif) != divisa))
            continue;
        const QString data = testo(*r, ncdData);
        if (!data.isEmpty() && !date.contains(data))
            date.append(data);
    }
    std::sort(date.begin(), date.end());
    return date;
}
