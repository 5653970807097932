#include "kivapp/contbase/rowparse/tipomovcalciva.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/testiripetuti.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"
#include "system/cdecimalratio.h"
#include "system/cstringnumero.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

CDecimal hundred()
{
    return CDecimal(100);
}

// The text of x by the rounding. A row recalculated unchanged holds it
// already: `nellaRiga`, the row's text of the field it goes to, is taken
// when it is that text, so that no text is made. An empty one is no text
// to take.
QString textOf(const CDecimal& x, const CArrotonda& arrotonda, const QString* nellaRiga = nullptr)
{
    if (nellaRiga && !nellaRiga->isEmpty() && x.HasText(*nellaRiga, arrotonda))
        return *nellaRiga;
    return x.GetAsQString(arrotonda, false);
}

// The amount with the minus CStringNumero::ImportoSetSegnoNegativo gives
// it, taken from the row as textOf does.
QString negativo(const QString& importo, const QString* nellaRiga)
{
    if (nellaRiga && !importo.isEmpty() && importo.front() != QLatin1Char('-')
        && nellaRiga->size() == importo.size() + 1 && nellaRiga->front() == QLatin1Char('-')
        && std::equal(importo.cbegin(), importo.cend(), nellaRiga->cbegin() + 1))
        return *nellaRiga;
    return CStringNumero::ImportoSetSegnoNegativo(importo);
}

CDecimal dec(const QString& testo)
{
    return CStringNumero::ConvToDecimal(testo);
}

// An amount's text with the value it reads back as, so that a text just
// made is not parsed again.
struct Importo
{
    QString testo;
    CDecimal valore;
};

// A rate a file or a row holds as "+8" is the figure 8: the sign is the
// calculation's to give, and a minus put before the plus made "-+8".
QString senzaPiu(const QString& perc)
{
    if (perc.startsWith(QLatin1Char('+')) && CDecimal::IsStringNumberValid(perc))
        return perc.mid(1);
    return perc;
}

Importo importoDi(const QString& testo)
{
    return { testo, dec(testo) };
}

Importo arrotondato(
    const CDecimal& x, const CArrotonda& arrotonda, const QString* nellaRiga = nullptr)
{
    return { textOf(x, arrotonda, nellaRiga), x.ArrotondaComeCella(arrotonda) };
}

// A value the exact integer way rounded: its text is its own.
Importo giaArrotondato(const CDecimal& x, const CArrotonda& arrotonda, const QString* nellaRiga)
{
    return { textOf(x, arrotonda, nellaRiga), x };
}

// x to the nearest multiple of the step (none for an empty or zero step),
// then to the rounding; zero gives the empty text.
Importo alPasso(const CDecimal& x, const CArrotonda& arrotonda, const QString& passo,
    const QString* nellaRiga = nullptr)
{
    return arrotondato(
        passo.isEmpty() ? x : x.ArrotondaNearest(CDecimal(passo), arrotonda), arrotonda, nellaRiga);
}

// The conversions, each on an amount with its value and a rate worked out
// beforehand; the texts' forms of the public conversions below. Each gives
// false when it calculates nothing: the amount it is given then stands for
// what it would give, and its outputs are left as they are, so that no text
// is copied on the way of every row. The texts a row already holds where
// an output goes, when given, are taken as textOf takes them.
bool lordoSenzaCommissione(const Importo& importo, const QString& percCC, Importo& lordo,
    QString& commissione, const CArrotonda& arrotonda, const QString* rigaCommissione = nullptr)
{
    commissione.clear();
    if (importo.testo.isEmpty() || percCC.isEmpty())
        return false;
    const CDecimal perc = dec(percCC);
    if (perc <= CDecimal())
        return false;
    const CDecimal& a = importo.valore;
    const CDecimal f = CDecimal(1) - perc / hundred();
    const CDecimal g = f > CDecimal() ? a / f : CDecimal();
    lordo = arrotondato(g, arrotonda);
    commissione = textOf(g - a, arrotonda, rigaCommissione);
    return true;
}

// Without a calculation the VAT is none and the taxable amount is the gross
// as given; with one the taxable amount is the text of the gross less the
// VAT, as rounded.
bool ivaDaLordo(const Importo& lordo, const TipoMovCalcIva::Aliquota& r, Importo& iva,
    Importo& imponibile, const CArrotonda& arrotonda, const QString& passo,
    const QString* rigaIva = nullptr, const QString* rigaImponibile = nullptr)
{
    if (lordo.testo.isEmpty() || r.perc.isEmpty() || r.lordo.IsZero())
        return false;
    const CDecimal& g = lordo.valore;
    CDecimal esatta;
    if (passo.isEmpty() && LessQuotientArrotonda(g, r.lordo, arrotonda, esatta))
        iva = giaArrotondato(esatta, arrotonda, rigaIva);
    else
        iva = alPasso(g - g / r.lordo, arrotonda, passo, rigaIva);
    imponibile = arrotondato(g - iva.valore, arrotonda, rigaImponibile);
    return true;
}

// Without a calculation the VAT is none and the gross is the taxable amount.
bool ivaDaImponibile(const Importo& imponibile, const TipoMovCalcIva::Aliquota& r, Importo& iva,
    Importo& lordo, const CArrotonda& arrotonda, const QString& passo,
    const QString* rigaIva = nullptr)
{
    if (imponibile.testo.isEmpty() || r.perc.isEmpty() || r.netto.IsZero())
        return false;
    const CDecimal& t = imponibile.valore;
    iva = alPasso(t * r.netto, arrotonda, passo, rigaIva);
    lordo = arrotondato(t + iva.valore, arrotonda);
    return true;
}

// Without a calculation the taxable and gross amounts are none.
bool imponibileDaIva(const Importo& iva, const TipoMovCalcIva::Aliquota& r, Importo& imponibile,
    Importo& lordo, const CArrotonda& arrotonda, const QString& passo,
    const QString* rigaImponibile = nullptr)
{
    if (iva.testo.isEmpty() || r.perc.isEmpty() || r.netto.IsZero())
        return false;
    const CDecimal& v = iva.valore;
    imponibile = alPasso(v / r.netto, arrotonda, passo, rigaImponibile);
    lordo = arrotondato(v + imponibile.valore, arrotonda);
    return true;
}

// Without a non-deductible part the recoverable VAT is the VAT.
bool ivaDeducibile(const QString& iva, const CDecimal& valoreIva, const QString& percNonDeducibile,
    Importo& deducibile, const CArrotonda& arrotonda, const QString& passo,
    const QString* rigaDeducibile = nullptr)
{
    if (iva.isEmpty() || percNonDeducibile.isEmpty())
        return false;
    const CDecimal p = dec(percNonDeducibile).Abs();
    if (p.IsZero())
        return false;
    const CDecimal x = valoreIva * (hundred() - p) / hundred();
    deducibile = x.IsZero() ? Importo() : alPasso(x, arrotonda, passo, rigaDeducibile);
    return true;
}

// The row fields that a calculation writes, with the record's member.
struct CampoRiga
{
    int ncd;
    QString TipoMovCalcIva::*valore;
};

// In ascending field order: a row is compared in one walk.
constexpr CampoRiga campiScritti[] = {
    { 1100, &TipoMovCalcIva::csImponibile },
    { 1112, &TipoMovCalcIva::csPercIva },
    { 1114, &TipoMovCalcIva::csContoIva },
    { 1115, &TipoMovCalcIva::csImportoIva },
    { 1116, &TipoMovCalcIva::csPercNonDeducibile },
    { 1117, &TipoMovCalcIva::csImportoIvaContabilizzata },
    { 1119, &TipoMovCalcIva::csPercivaEffettiva },
    { 1121, &TipoMovCalcIva::csImportoRegContoCompleto },
    { 1122, &TipoMovCalcIva::csImportoRegContoSenzaIva },
    { 1124, &TipoMovCalcIva::csSegnoNegativoIva },
    { 1125, &TipoMovCalcIva::csIvaMaggioreImporto },
    { 1126, &TipoMovCalcIva::csImportoIvaIndetraibile },
    { 1130, &TipoMovCalcIva::csIvaDovuta },
    { 1131, &TipoMovCalcIva::csImportoBaseIs },
    { 1141, &TipoMovCalcIva::csArrotondamentoMinimo },
    { 1142, &TipoMovCalcIva::csImportoCommissioneCC },
    { 1144, &TipoMovCalcIva::csPercIvaAlLordo },
};

constexpr size_t nrCampiScritti = std::size(campiScritti);

// The fields a calculation reads: those it writes and the code's own two,
// in ascending field order, so that one walk finds them all.
constexpr int campiCodice[] = { 1111, 1113 };
constexpr size_t nrCampiLetti = nrCampiScritti + std::size(campiCodice);

constexpr std::array<int, nrCampiLetti> ncdLetti()
{
    std::array<int, nrCampiLetti> ncd {};
    size_t n = 0;
    size_t k = 0;
    for (const CampoRiga& c : campiScritti) {
        while (k < std::size(campiCodice) && campiCodice[k] < c.ncd)
            ncd[n++] = campiCodice[k++];
        ncd[n++] = c.ncd;
    }
    while (k < std::size(campiCodice))
        ncd[n++] = campiCodice[k++];
    return ncd;
}

constexpr std::array<int, nrCampiLetti> ncdCampiLetti = ncdLetti();

constexpr size_t postoLetto(int ncd)
{
    size_t i = 0;
    while (i < nrCampiLetti && ncdCampiLetti[i] != ncd)
        ++i;
    return i;
}

// Where each written field lies among those read.
constexpr std::array<size_t, nrCampiScritti> postiScritti()
{
    std::array<size_t, nrCampiScritti> posti {};
    for (size_t i = 0; i < nrCampiScritti; ++i)
        posti[i] = postoLetto(campiScritti[i].ncd);
    return posti;
}

// The row's text of a field read, out of the texts a calculation gathered
// in the order above; null without a row.
template <int Ncd>
const QString* inRiga(const QString* const* campi)
{
    constexpr size_t posto = postoLetto(Ncd);
    static_assert(posto < nrCampiLetti, "not a field read");
    return campi ? campi[posto] : nullptr;
}

// The row's texts of the fields read in the order above, an absent one as
// the empty text.
void leggiCampi(const ContCampo& dati, const QString** campi)
{
    static const QString vuoto;
    dati.find(ncdCampiLetti.begin(), ncdCampiLetti.end(), campi, &vuoto);
}

// Emptied when a calculation cannot be made; 1131, 1116 and 1125 follow
// their own rules.
const int campiVuotati[]
    = { 1112, 1119, 1100, 1115, 1142, 1124, 1126, 1117, 1114, 1130, 1141, 1144, 1121, 1122 };

} // namespace

TipoMovCalcIva::TipoMovCalcIva(ContBase* contBase)
    : contBase(contBase)
{
    if (contBase && contBase->GetCartella())
        arrotondaImporti = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    arrotondaPerc = CArrotonda(2, arrotondaImporti.roundType());
}

void TipoMovCalcIva::AzzeraValori(bool tutti)
{
    errCodiceIvaNonTrovato = false;
    errCodIvaDisabilitato = false;
    errIvaMaggioreImportoReg = false;
    errImpossibileCalcolare = false;
    csErrCalcoloInfo.clear();
    righeScritte = false;
    codIvaInverti = false;
    codIvaDovuta = false;
    segnoNegativoIva = false;
    importoBaseIs = 0;
    nrRigaCodIva = -1;
    codiceLetto = nullptr;
    if (!tutti)
        return;
    for (QString* t : { &csPercCC, &csImportoCommissioneCC, &csPercNonDeducibile,
             &csImportoIvaIndetraibile, &csImportoIvaContabilizzata, &csImponibile, &csImportoLordo,
             &csImportoIva, &csPercIva, &csPercIvaPerCalcolo, &csPercivaEffettiva,
             &csPercIvaAlLordo, &csCodIva, &csContoIva, &csImportoBaseIs, &csIvaDovuta,
             &csSegnoNegativoIva, &csArrotondamentoMinimo, &csImportoPositivo,
             &csImportoRegContoCompleto, &csImportoRegContoSenzaIva, &csIvaMaggioreImporto })
        t->clear();
}

bool TipoMovCalcIva::withCodesTable() const
{
    return contBase && contBase->tabIvaCod;
}

QString TipoMovCalcIva::testo(const CDecimal& valore, const QString* nellaRiga) const
{
    return textOf(valore, arrotondaImporti, nellaRiga);
}

TipoMovCalcIva::Aliquota TipoMovCalcIva::Aliquota::Di(const QString& perc)
{
    Aliquota r;
    r.perc = perc;
    if (perc.isEmpty())
        return r;
    const CDecimal quota = dec(perc) / hundred();
    r.lordo = (CDecimal(1) + quota).Abs();
    r.netto = quota.Abs();
    return r;
}

const TipoMovCalcIva::Aliquota& TipoMovCalcIva::aliquotaPerCalcolo()
{
    if (aliquota.perc != csPercIvaPerCalcolo)
        aliquota = Aliquota::Di(csPercIvaPerCalcolo);
    return aliquota;
}

TipoMovCalcIva::CodeValues TipoMovCalcIva::ValoriCodice(
    const ContBase& contBase, const QString& codice)
{
    CodeValues v;
    v.codIva = TipoContiBase::ContoCommentato_Rimuovi(codice);
    if (v.codIva.isEmpty())
        return v;
    v.inverti = TipoContiBase::ContabilitaTrasformaInCC(v.codIva, QChar());
    KDTabDati* tabIva = contBase.tabIvaCod;
    if (!tabIva->GetNrRiga(1011, v.codIva, v.nrRiga)) {
        v.nrRiga = -1;
        v.nonTrovato = true;
        return v;
    }
    const auto campo = [&](int ncd) {
        QString valore;
        tabIva->CampoDatiGet(v.nrRiga, ncd, valore);
        return valore;
    };
    v.disabilitato = CStringNumero::ConvToi(campo(1027)) == 2;
    v.senzaAvviso = !campo(1020).isEmpty();
    const DatiBaseConta& datiBase = contBase.datiBaseConta;
    const QString perc = campo(1016);
    v.percIva = senzaPiu(perc);
    v.percConPiu = v.percIva.size() != perc.size();
    v.percIvaAlLordo = campo(1019);
    v.contoIva = campo(1017);
    if (v.contoIva.isEmpty())
        v.contoIva = datiBase.ContoIva;
    v.ivaDovuta = campo(1015);
    v.arrotondamentoMinimo = campo(1021);
    if (v.arrotondamentoMinimo.isEmpty())
        v.arrotondamentoMinimo = datiBase.RoundingIva;
    v.importoBaseIs = campo(1018);
    v.percIvaPerCalcolo = v.percIva;
    if (!v.percIvaAlLordo.isEmpty())
        CalcolaPercIvaPerCalcolo(v.percIvaAlLordo, v.percIva, v.percIvaPerCalcolo, CArrotonda());
    v.percIvaNegativa = CStringNumero::ImportoSetSegnoNegativo(v.percIva);
    v.aliquota = Aliquota::Di(v.percIvaPerCalcolo);
    return v;
}

const TipoMovCalcIva::CodeValues& TipoMovCalcIva::ValoriCodice(
    QHash<QString, CodeValues>& kept, const ContBase& contBase, const QString& codice)
{
    auto trovato = kept.constFind(codice);
    if (trovato == kept.cend()) {
        CodeValues v = ValoriCodice(contBase, codice);
        // Every row of the code copies these into its record and most into
        // the row: kept for good, a copy is the pointer alone, with no count.
        for (QString* t : { &v.codIva, &v.percIva, &v.percIvaAlLordo, &v.contoIva, &v.ivaDovuta,
                 &v.arrotondamentoMinimo, &v.importoBaseIs, &v.percIvaPerCalcolo,
                 &v.percIvaNegativa, &v.aliquota.perc })
            *t = TestiRipetuti::tieni(*t);
        trovato = kept.insert(codice, std::move(v));
    }
    return *trovato;
}

bool TipoMovCalcIva::readCode(const QString& codice, QString& tipo)
{
    // No optional record of the values: its storage would be cleared at
    // every row that finds its code kept.
    if (!keptCodes) {
        codiceLetto = nullptr;
        return takeCode(ValoriCodice(*contBase, codice), tipo);
    }
    codiceLetto = &ValoriCodice(*keptCodes, *contBase, codice);
    return takeCode(*codiceLetto, tipo);
}

bool TipoMovCalcIva::takeCode(const CodeValues& v, QString& tipo)
{
    csCodIva = v.codIva;
    if (csCodIva.isEmpty())
        return false;
    codIvaInverti = v.inverti;
    nrRigaCodIva = v.nrRiga;
    if (v.nonTrovato) {
        errCodiceIvaNonTrovato = true;
        return false;
    }
    if (v.disabilitato) {
        errCodIvaDisabilitato = true;
        return false;
    }
    csPercIva = v.percIva;
    csPercIvaAlLordo = v.percIvaAlLordo;
    csContoIva = v.contoIva;
    csIvaDovuta = v.ivaDovuta;
    csArrotondamentoMinimo = v.arrotondamentoMinimo;
    codIvaDovuta = !csIvaDovuta.isEmpty();
    csPercIvaPerCalcolo = v.percIvaPerCalcolo;
    percIvaNegativa = v.percIvaNegativa;
    aliquota = v.aliquota;
    tipo = v.importoBaseIs;
    return true;
}

bool TipoMovCalcIva::LeggiValoriDaTabCodIva(const TipoRiga& riga)
{
    if (!withCodesTable())
        return false;
    // The row's fields of the code, found in one walk, or among those a
    // calculation gathered.
    static const int ncd[] = { 1111, 1113, 1116, 1131 };
    static const QString vuoto;
    const QString* campi[std::size(ncd)];
    if (campiRiga) {
        campi[0] = inRiga<1111>(campiRiga);
        campi[1] = inRiga<1113>(campiRiga);
        campi[2] = inRiga<1116>(campiRiga);
        campi[3] = inRiga<1131>(campiRiga);
    } else {
        riga.contDati.find(std::begin(ncd), std::end(ncd), campi, &vuoto);
    }
    QString tipo;
    if (!readCode(*campi[0], tipo))
        return false;
    csPercCC = *campi[1];
    csPercNonDeducibile = *campi[2];
    csImportoBaseIs = contBase->datiBaseConta.utenteModificaIvaImportoBaseIs ? *campi[3] : tipo;
    if (!csImportoBaseIs.isEmpty())
        importoBaseIs = CStringNumero::ConvToi(csImportoBaseIs);
    return true;
}

bool TipoMovCalcIva::LeggiValoriDaTabCodIva(const QString& codice)
{
    if (!withCodesTable())
        return false;
    if (!readCode(codice, csImportoBaseIs))
        return false;
    if (!csImportoBaseIs.isEmpty())
        importoBaseIs = CStringNumero::ConvToi(csImportoBaseIs);
    return true;
}

bool TipoMovCalcIva::LeggiValoriDaRigaMov(const TipoRiga& riga)
{
    AzzeraValori(true);
    csCodIva = riga.CampoDatiGetString(1111);
    if (!csCodIva.isEmpty())
        codIvaInverti = TipoContiBase::ContabilitaTrasformaInCC(csCodIva, QChar());
    for (const CampoRiga& c : campiScritti) {
        if (c.ncd != 1116)
            this->*c.valore = riga.CampoDatiGetString(c.ncd);
    }
    csPercIvaPerCalcolo = csPercIva;
    if (!csPercIvaAlLordo.isEmpty())
        CalcolaPercIvaPerCalcolo(csPercIvaAlLordo, csPercIva, csPercIvaPerCalcolo, arrotondaPerc);
    codIvaDovuta = !csIvaDovuta.isEmpty();
    if (!csImportoBaseIs.isEmpty())
        importoBaseIs = CStringNumero::ConvToi(csImportoBaseIs);
    return true;
}

void TipoMovCalcIva::CompletaValoriLetti()
{
    if (!csCodIva.isEmpty())
        codIvaInverti = TipoContiBase::ContabilitaTrasformaInCC(csCodIva, QChar());
    codIvaDovuta = !csIvaDovuta.isEmpty();
    if (!csImportoBaseIs.isEmpty())
        importoBaseIs = CStringNumero::ConvToi(csImportoBaseIs);
    csPercIvaPerCalcolo = csPercIva;
    if (!csPercIvaAlLordo.isEmpty())
        CalcolaPercIvaPerCalcolo(csPercIvaAlLordo, csPercIva, csPercIvaPerCalcolo, arrotondaPerc);
}

bool TipoMovCalcIva::CalcolaImportiIva_Calcola(const QString& importo)
{
    // Every rate comes this way, from the codes table, a row or a caller.
    csPercIva = senzaPiu(csPercIva);
    // A text that is no number counts as no amount: nothing of it reaches
    // the row or the totals.
    QString testoPositivo = importo.isEmpty() || CDecimal::IsStringNumberValid(importo)
        ? CStringNumero::ImportoSetSegnoPositivo(importo)
        : QString();
    csImportoPositivo = testoPositivo;
    const CDecimal valorePositivo = dec(testoPositivo);
    const Importo positivo { std::move(testoPositivo), valorePositivo };
    const Aliquota& r = aliquotaPerCalcolo();
    const QString& passo = csArrotondamentoMinimo;
    // The row's texts, where a row is calculated: each text made that one of
    // them is already is taken from it. The VAT's texts get their minus
    // below, so the positive ones are never the row's then; nor is the
    // taxable amount's that the inverted sign turns round.
    const QString* const* riga = campiRiga;
    const bool ivaNegativa = segnoNegativoIva || codIvaDovuta != codIvaInverti;
    const QString* rigaIva = ivaNegativa ? nullptr : inRiga<1115>(riga);
    const QString* rigaImponibile = codIvaInverti ? inRiga<1122>(riga) : inRiga<1100>(riga);
    // Each text a row's calculation gives is made once and moved into its
    // member; an amount not calculated is the one it stands for, not a copy.
    static const Importo nessuno;
    Importo lordoFatto;
    Importo imponibileFatto;
    Importo ivaFatta;
    const Importo* lordo = &nessuno;
    const Importo* imponibile = &nessuno;
    const Importo* iva = &nessuno;
    bool imponibileDaLordo = false;
    switch (importoBaseIs) {
    case 0:
        lordo = lordoSenzaCommissione(positivo, csPercCC, lordoFatto, csImportoCommissioneCC,
                    arrotondaImporti, inRiga<1142>(riga))
            ? &lordoFatto
            : &positivo;
        imponibileDaLordo = ivaDaLordo(
            *lordo, r, ivaFatta, imponibileFatto, arrotondaImporti, passo, rigaIva, rigaImponibile);
        if (imponibileDaLordo) {
            iva = &ivaFatta;
            imponibile = &imponibileFatto;
        } else {
            imponibile = lordo;
        }
        break;
    case 1:
        imponibile = &positivo;
        lordo = &positivo;
        if (ivaDaImponibile(positivo, r, ivaFatta, lordoFatto, arrotondaImporti, passo, rigaIva)) {
            iva = &ivaFatta;
            lordo = &lordoFatto;
        }
        break;
    case 2:
        iva = &positivo;
        imponibileDaIva(
            positivo, r, imponibileFatto, lordoFatto, arrotondaImporti, passo, rigaImponibile);
        imponibile = &imponibileFatto;
        lordo = &lordoFatto;
        break;
    default:
        // Nothing calculated: the texts stay as they are.
        ivaFatta = importoDi(csImportoIva);
        iva = &ivaFatta;
        break;
    }
    const bool calcolati = importoBaseIs >= 0 && importoBaseIs <= 2;
    const auto prendi = [](QString& membro, const Importo* da, Importo& fatto) {
        if (da == &fatto)
            membro = std::move(fatto.testo);
        else
            membro = da->testo;
    };
    if (calcolati) {
        // The taxable amount first: without VAT it is the gross amount's
        // own text, which taking the gross amount moves.
        prendi(csImponibile, imponibile, imponibileFatto);
        prendi(csImportoLordo, lordo, lordoFatto);
        prendi(csImportoIva, iva, ivaFatta);
    }
    if (positivo.valore < iva->valore) {
        csImportoIva.clear();
        csImponibile.clear();
        errIvaMaggioreImportoReg = true;
        return false;
    }
    // The VAT's text where it lies now: a calculated one was moved.
    const QString& testoIva = calcolati ? csImportoIva : iva->testo;
    Importo deducibile;
    const bool conDeducibile = ivaDeducibile(testoIva, iva->valore, csPercNonDeducibile, deducibile,
        arrotondaImporti, passo, ivaNegativa ? nullptr : inRiga<1117>(riga));
    const CDecimal& valoreContabilizzata = conDeducibile ? deducibile.valore : iva->valore;
    if (conDeducibile)
        csImportoIvaContabilizzata = std::move(deducibile.testo);
    else
        csImportoIvaContabilizzata = testoIva;
    // Calculated amounts hold their values; a kept text is read again, with
    // its warning.
    csImportoIvaIndetraibile = calcolati
        ? testo(iva->valore - valoreContabilizzata, ivaNegativa ? nullptr : inRiga<1126>(riga))
        : CStringNumero::ImportoSottrae(csImportoIva, csImportoIvaContabilizzata, arrotondaImporti);
    Importo completoFatto;
    const Importo* completo = &completoFatto;
    switch (importoBaseIs) {
    case 0:
        completo = &positivo;
        break;
    case 1:
        completoFatto
            = arrotondato(positivo.valore + iva->valore, arrotondaImporti, inRiga<1121>(riga));
        break;
    case 2:
        completo = iva;
        break;
    default:
        completoFatto = importoDi(csImportoRegContoCompleto);
        break;
    }
    const CDecimal valoreCompleto = completo->valore;
    prendi(csImportoRegContoCompleto, completo, completoFatto);
    // From the unsigned recoverable VAT, before the sign is applied. Mostly
    // the same difference the taxable amount's text was made of.
    const CDecimal senzaIva = valoreCompleto - valoreContabilizzata;
    csImportoRegContoSenzaIva = imponibileDaLordo && senzaIva == lordo->valore - iva->valore
        ? csImponibile
        : testo(senzaIva, inRiga<1122>(riga));
    if (codIvaDovuta != codIvaInverti)
        segnoNegativoIva = true;
    if (segnoNegativoIva) {
        csSegnoNegativoIva = QStringLiteral("1");
        // The minus never doubles: a text that reads as the code's with
        // one is the code's negative rate.
        const bool percDelCodice = percIvaNegativa.size() == csPercIva.size() + 1
            && percIvaNegativa.endsWith(csPercIva) && percIvaNegativa.startsWith(QLatin1Char('-'));
        csPercIva
            = percDelCodice ? percIvaNegativa : CStringNumero::ImportoSetSegnoNegativo(csPercIva);
        csImportoIva = negativo(csImportoIva, inRiga<1115>(riga));
        csImportoIvaIndetraibile = negativo(csImportoIvaIndetraibile, inRiga<1126>(riga));
        // Without a non-deductible part the recoverable VAT is the VAT's text.
        csImportoIvaContabilizzata = conDeducibile
            ? negativo(csImportoIvaContabilizzata, inRiga<1117>(riga))
            : csImportoIva;
    }
    csPercivaEffettiva = csPercIva;
    if (!csImportoIva.isEmpty() && !csImponibile.isEmpty()) {
        // A VAT calculated here is not zero and its text was made negative
        // above; a VAT amount as given may no longer read as one.
        const bool ivaCalcolata = importoBaseIs == 0 || importoBaseIs == 1;
        const CDecimal v = !ivaCalcolata ? dec(csImportoIva)
            : segnoNegativoIva           ? iva->valore.Abs().GetInvertSign()
                                         : iva->valore;
        const CDecimal t = ivaCalcolata ? imponibile->valore : dec(csImponibile);
        CDecimal esatta;
        csPercivaEffettiva
            = textOf(PercentOfArrotonda(v, t, arrotondaPerc, esatta) ? esatta : v / t * hundred(),
                arrotondaPerc, inRiga<1119>(riga));
    }
    if (codIvaInverti)
        csImponibile = negativo(csImponibile, inRiga<1100>(riga));
    return true;
}

bool TipoMovCalcIva::CalcolaImportiIva(TipoRiga& riga, const QString& importo)
{
    if (!withCodesTable())
        return false;
    // Gathered once for the code to be read, the calculation to take and the
    // comparison to read.
    const QString* campi[nrCampiLetti];
    leggiCampi(riga.contDati, campi);
    campiRiga = campi;
    const auto fine = qScopeGuard([this] { campiRiga = nullptr; });
    if (LeggiValoriDaTabCodIva(riga)) {
        if (CalcolaImportiIva_Calcola(importo)) {
            righeScritte = ScriviValoriInRigaMov(riga);
            return true;
        }
    }
    if (errIvaMaggioreImportoReg)
        csIvaMaggioreImporto = QStringLiteral("1");
    righeScritte = VuotaValoriInRigaMov(riga);
    return false;
}

bool TipoMovCalcIva::ScriviValoriInRigaMov(TipoRiga& riga)
{
    // A row recalculated unchanged holds every text already, mostly the very
    // ones the calculation took from it.
    const QString* letti[nrCampiLetti];
    const QString* const* campi = campiRiga;
    if (!campi) {
        leggiCampi(riga.contDati, letti);
        campi = letti;
    }
    const auto uguali = [&] {
        static constexpr std::array<size_t, nrCampiScritti> posti = postiScritti();
        for (size_t i = 0; i < nrCampiScritti; ++i) {
            const QString& valore = this->*campiScritti[i].valore;
            const QString& nellaRiga = *campi[posti[i]];
            if (!nellaRiga.isSharedWith(valore)
                && (nellaRiga.size() != valore.size()
                    || !std::equal(valore.cbegin(), valore.cend(), nellaRiga.cbegin())))
                return false;
        }
        return true;
    };
    if (uguali())
        return false;
    for (const CampoRiga& c : campiScritti)
        riga.CampoDatiSet(c.ncd, this->*c.valore);
    return true;
}

bool TipoMovCalcIva::VuotaValoriInRigaMov(TipoRiga& riga)
{
    // Every field emptied lies in this range: a row without VAT holds none.
    if (csIvaMaggioreImporto.isEmpty() && !riga.contDati.HasNcdInRange(1100, 1144))
        return false;
    const bool conCodice = !csCodIva.isEmpty();
    const bool vuota1131
        = !(contBase && contBase->datiBaseConta.utenteModificaIvaImportoBaseIs && conCodice);
    const bool vuota1116 = !conCodice;
    bool cambiata = false;
    for (const int ncd : campiVuotati)
        cambiata |= riga.CampoDatiSetIfDifferent(ncd, QString());
    if (vuota1131)
        cambiata |= riga.CampoDatiSetIfDifferent(1131, QString());
    if (vuota1116)
        cambiata |= riga.CampoDatiSetIfDifferent(1116, QString());
    cambiata |= riga.CampoDatiSetIfDifferent(1125, csIvaMaggioreImporto);
    return cambiata;
}

bool TipoMovCalcIva::CalcolaImportoLordoIvaSenzaTrattCC(const QString& importo,
    const QString& percCC, QString& lordo, QString& commissione, CArrotonda arrotonda)
{
    commissione.clear();
    lordo = importo;
    if (importo.isEmpty() || percCC.isEmpty())
        return true;
    Importo calcolato;
    if (lordoSenzaCommissione(importoDi(importo), percCC, calcolato, commissione, arrotonda))
        lordo = calcolato.testo;
    return true;
}

bool TipoMovCalcIva::CalcolaImponibileIvaDaImportoLordo(const QString& lordo, const QString& perc,
    QString& iva, QString& imponibile, CArrotonda arrotonda, const QString& passo)
{
    iva.clear();
    imponibile = lordo;
    if (lordo.isEmpty() || perc.isEmpty())
        return true;
    Importo i;
    Importo t;
    if (ivaDaLordo(importoDi(lordo), Aliquota::Di(perc), i, t, arrotonda, passo)) {
        iva = i.testo;
        imponibile = t.testo;
    }
    return true;
}

bool TipoMovCalcIva::CalcolaImportoLordoIvaDaImponibile(const QString& imponibile,
    const QString& perc, QString& iva, QString& lordo, CArrotonda arrotonda, const QString& passo)
{
    iva.clear();
    lordo = imponibile;
    if (imponibile.isEmpty() || perc.isEmpty())
        return true;
    Importo i;
    Importo l;
    if (ivaDaImponibile(importoDi(imponibile), Aliquota::Di(perc), i, l, arrotonda, passo)) {
        iva = i.testo;
        lordo = l.testo;
    }
    return true;
}

bool TipoMovCalcIva::CalcolaImportoLordoIvaDaImportoIva(const QString& iva, const QString& perc,
    QString& imponibile, QString& lordo, CArrotonda arrotonda, const QString& passo)
{
    imponibile.clear();
    lordo.clear();
    if (iva.isEmpty() || perc.isEmpty())
        return true;
    Importo t;
    Importo l;
    imponibileDaIva(importoDi(iva), Aliquota::Di(perc), t, l, arrotonda, passo);
    imponibile = t.testo;
    lordo = l.testo;
    return true;
}

bool TipoMovCalcIva::CalcolaImportoIvaDeducibileDaImportoIva(const QString& iva,
    const QString& percNonDeducibile, QString& deducibile, CArrotonda arrotonda,
    const QString& passo)
{
    deducibile = iva;
    if (iva.isEmpty() || percNonDeducibile.isEmpty())
        return true;
    Importo d;
    if (ivaDeducibile(iva, dec(iva), percNonDeducibile, d, arrotonda, passo))
        deducibile = d.testo;
    return true;
}

bool TipoMovCalcIva::CalcolaPercIvaPerCalcolo(
    const QString& percAlLordo, const QString& perc, QString& percPerCalcolo, CArrotonda)
{
    percPerCalcolo = perc;
    if (percAlLordo.isEmpty() || perc.isEmpty())
        return true;
    const CDecimal r = dec(perc);
    if (CDecimal() < r && r < hundred())
        percPerCalcolo = (r / (hundred() - r) * hundred()).GetAsQString(false);
    else
        percPerCalcolo.clear();
    return true;
}
