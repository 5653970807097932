// Parsing transaction and account rows of double-entry files, and posting a
// parsed transaction into the totals of its accounts and the Totals table.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/tables/fieldinplace.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/doppiaba/tipocontidoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/cstringnumero.h"

#include <algorithm>
#include <array>

namespace {

// A base amount as an amount in currency, rounded as such only when the two
// roundings keep different decimals.
QString roundedInCurrency(const ContDoppia& motore, const QString& importo)
{
    const CArrotonda& divisa = motore.datiBaseConta.ArrotondaDivisa;
    // With 2 decimals in both roundings the text comes back as it is, still sharing its buffer;
    // with 2 in base and 0 in currency it is converted.
    if (importo.isEmpty()
        || motore.GetCartella()->GetDatiBase().GetArrotondaImporto().decimals()
            == divisa.decimals())
        return importo;
    return CStringNumero::ConvFromQString(importo, divisa);
}

// A cost centre's amount in its own currency: the base amount, or the row's
// amount in currency when the centre keeps the row's currency. Cost centre 3
// rounds the other way round from 1 and 2, as stored files expect.
void readCostCentreCurrency(
    ContDoppia& motore, const TipoMovDoppia& mov, int usaImporto, bool terzo, TipoMovBaseConto& cc)
{
    const DatiBaseConta& dati = motore.datiBaseConta;
    motore.CampoDatiGetTabConto(cc.nrTabConto, cc.nrRigaConto, 1050, cc.csDivisa);
    // The centre's currency decides: the base currency takes the base amount, the row's currency
    // takes the row's amount in currency, and a third currency is an error.
    if (cc.csDivisa == dati.DivisaBase) {
        cc.csImportoDivisa = terzo ? cc.csImporto : roundedInCurrency(motore, cc.csImporto);
    } else if (cc.csDivisa == mov.siglaDivisa) {
        // The row's amount in currency is one figure, not split into net and VAT. A centre set to
        // post one of the split amounts therefore has no matching figure in currency.
        if (!mov.csCodIva.isEmpty() && usaImporto != 0) {
            cc.errCCFuoriDivisaBaseConScorporo = true;
        } else {
            cc.csImportoDivisa = mov.importoDivisa;
            if (terzo && mov.csCodIva.isEmpty())
                cc.csImportoDivisa = roundedInCurrency(motore, cc.csImportoDivisa);
        }
    } else if (!mov.errDivisaMovNonTrovata) {
        // When the row's own currency was not found the row already carries that error, and a
        // second one on the centre would only repeat it.
        cc.errNonInDivisaReg = true;
    }
}

bool isAsciiDigit(QChar c)
{
    // Compared with the ASCII range because QChar::isDigit also accepts the digits of other
    // scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An amount text of plain digits with no more decimals than kept: rounding
// leaves its value as it is, without a rounding to show it.
bool plainlyRounded(const QString& testo, int decimali)
{
    // With 2 decimals kept, "-12.50" and "12" pass, while "12.505", "12.", ".5" and "1e3" do not.
    // A false answer does not mean that the amount needs rounding, only that the text does not
    // show it; postAccountPart then rounds the value and compares.
    const int n = testo.size();
    int i = n > 0 && testo.at(0) == QLatin1Char('-') ? 1 : 0;
    const int inizio = i;
    while (i < n && isAsciiDigit(testo.at(i)))
        ++i;
    // No digit before the point, or no digit at all, as in an empty text or a lone minus.
    if (i == inizio)
        return false;
    if (i == n)
        return true;
    if (testo.at(i) != QLatin1Char('.'))
        return false;
    const int punto = i++;
    while (i < n && isAsciiDigit(testo.at(i)))
        ++i;
    return i == n && i > punto + 1 && i - punto - 1 <= decimali;
}

// The value a part posts, known from the value of its amount text when it
// posts that text or that text negated, so that posting reads no text.
void keepPostedValue(TipoMovBaseConto& parte, const CDecimal& valore)
{
    const QString& testo = parte.csImportoRegistra;
    const QString& importo = parte.csImporto;
    // Texts that share their buffer are equal, so they need no comparison.
    if (testo.isSharedWith(importo)) {
        parte.valoreRegistra = valore;
        parte.valoreRegistraNoto = true;
    } else if (testo.size() == importo.size() + 1 && testo.at(0) == QLatin1Char('-')
        && isAsciiDigit(importo.at(0))
        && std::equal(importo.cbegin(), importo.cend(), testo.cbegin() + 1)) {
        // Reached for a pair such as "12.50" and "-12.50". The amount must start with a digit, so
        // an amount that carries a sign of its own does not count as negated here. In other cases
        // the flag stays unset and the posting reads the text itself.
        parte.valoreRegistra = valore.GetInvertSign();
        parte.valoreRegistraNoto = true;
    }
}

// What an absent field reads as.
const QString nessunTesto;

// A part that cannot be posted: a missing segment is an error of the row, but
// the account still posts and only that segment is skipped, so that both
// sides of the row stay posted.
bool partKeptFromPosting(const TipoMovBaseConto& parte)
{
    return parte.errContoNonTrovato || parte.errNonInDivisaReg || parte.errContoNonUsare
        || parte.errConIvaInAltraDivisa;
}

// What the kept look-up of a part's account text says, into the part; false
// when it names no account found, of which nothing more is to be read.
template <typename AccountRef> bool takeAccountRef(const AccountRef& ref, TipoMovBaseConto& parte)
{
    // The texts and the segment result are copied before the tests, so a part whose account is
    // empty or not found still shows what was typed and which segments are missing.
    parte.csContoSenzaCommento = ref.senzaCommento;
    parte.csContoCommentato = ref.commentato;
    parte.csConto = ref.conto;
    parte.errSegmentiNonTrovati = ref.segmentiMancanti;
    parte.listaSegmentiNonTrovati = ref.segmentiNonTrovati;
    // An empty account is no error by itself: false is returned with no error set. The caller
    // decides whether an account was needed.
    if (parte.csConto.isEmpty())
        return false;
    if (ref.nonTrovato) {
        parte.nrRigaConto = -1;
        parte.errContoNonTrovato = true;
        return false;
    }
    parte.nrRigaConto = ref.riga;
    // 100 is the number under which the postings address the accounts table.
    parte.nrTabConto = 100;
    parte.classeBilancio = ref.classe;
    parte.errContoNonUsare = ref.nonUsare;
    return true;
}

bool partHasError(const TipoMovBaseConto& parte)
{
    // Missing segments count as an error for the message of the row, though they do not keep the
    // part from posting.
    return partKeptFromPosting(parte) || parte.errSegmentiNonTrovati;
}

// Whether a part of a record the fill made posts, as its GetImportoRegistra
// says. Its amounts are then read where the fill left them, not copied: the
// debit posts its amounts, the VAT and the credit (whose sign the fill made
// negative) the posted amounts SetImportiRegistra made for the same flags.
bool postsAmounts(const TipoMovBaseConto& parte, bool nonRegistrare)
{
    // An amount in only one of the two currencies is enough to post; with both texts empty there
    // is nothing to post.
    return parte.registra && !nonRegistrare
        && (!parte.csImporto.isEmpty() || !parte.csImportoDivisa.isEmpty());
}

} // namespace

bool ContDoppia::TipoMov_RiempiTipoMov(
    const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase& record)
{
    // A record of another type is refused with false and left untouched.
    auto* movimento = dynamic_cast<TipoMovDoppia*>(&record);
    // The cast to const picks the overload for TipoMovDoppia. With the plain reference each
    // overload would match one argument better than the other, and the call would be ambiguous.
    return movimento
        && TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), *movimento);
}

bool ContDoppia::TipoMov_RiempiTipoMov(
    const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovDoppia& mov)
{
    // The reset has to come first, because the fill leaves the members of absent fields as it
    // finds them.
    mov.AzzeraValori(posizione.nrRiga);
    return fillTransaction(posizione, riga, mov);
}

// Turns a row into a parsed transaction, in an order that matters: VAT, then currency, then the
// two accounts, then the cost centres, and only then checks, difference and posted amounts, each
// building on the ones before. The record must be freshly reset. Errors are kept as flags in the
// record and do not change the return value, which is true on both ways out.
bool ContDoppia::fillTransaction(
    const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovDoppia& mov)
{
    mov.nrRiga = posizione.nrRiga;
    // Every field the fill reads, found in one walk of the row and read in
    // place.
    const TipoMovBase::RowFields campi(riga.contDati);
    mov.Riempi_Inizio(riga, campi, this);
    // Such a row counts as filled, but its currency, accounts, cost centres and difference are not
    // read.
    if (riga.valore8 == 2)
        return true;
    const bool conIva = datiBaseConta.ConIva;
    const QString* importoRiga = campi.find<1352>();
    const QString& importo = importoRiga ? *importoRiga : nessunTesto;

    const bool multi = datiBaseConta.ConMultidivisa;
    // The VAT account has to be in base currency: its amount then serves for both currencies.
    // Otherwise the row is flagged.
    if (conIva && multi && mov.contoIva.nrRigaConto >= 0) {
        CampoDatiGetTabConto(
            mov.contoIva.nrTabConto, mov.contoIva.nrRigaConto, 1050, mov.contoIva.csDivisa);
        if (mov.contoIva.csDivisa == datiBaseConta.DivisaBase)
            mov.contoIva.csImportoDivisa.share(mov.contoIva.csImporto);
        else
            mov.errContoIvaFuoriDivisaBase = true;
    }
    // Must run before the accounts are read: they compare their currency with the row's, take its
    // amount in currency and stay silent when that currency was not found.
    if (multi)
        readCurrency(posizione, riga, campi, mov);
    // The fifth argument tells whether the VAT falls on this side: on the debit when it is not
    // negative, on the credit below when it is.
    readAccountPart(riga, mov, campi.find<1350>(), campi.find<1353>(), !mov.contoIva.segnoNegativo,
        mov.contoDare);
    readAccountPart(riga, mov, campi.find<1351>(), campi.find<1354>(), mov.contoIva.segnoNegativo,
        mov.contoAvere);
    // This sign is what makes the posted credit amounts negative further down.
    if (!mov.contoAvere.csConto.isEmpty())
        mov.contoAvere.segnoNegativo = true;
    const bool ivaDare = conIva && !mov.contoIva.csImporto.isEmpty()
        && !mov.contoIva.csConto.isEmpty() && !mov.codIvaSenzaAvviso;
    // The VAT side has no account although its own amount field is in use, so the VAT would stand
    // without its counterpart.
    if (mov.contoDare.csConto.isEmpty())
        mov.wrnIvaInDareSenzaContoDare
            = ivaDare && !mov.contoIva.segnoNegativo && fieldUsed(riga, campi.find<1353>(), 1353);
    if (mov.contoAvere.csConto.isEmpty())
        mov.wrnIvaInAvereSenzaContoAvere
            = ivaDare && mov.contoIva.segnoNegativo && fieldUsed(riga, campi.find<1354>(), 1354);

    // One setting for each centre, used when the row has a VAT amount: 1 takes
    // csImportoRegContoCompleto, 2 takes csImportoRegContoSenzaIva, and another value keeps the
    // plain amount of the row.
    const int usaImporto[] = { datiBaseConta.CC1_RegIva_usaImporto,
        datiBaseConta.CC2_RegIva_usaImporto, datiBaseConta.CC3_RegIva_usaImporto };
    TipoMovBaseConto* centri[] = { &mov.cc1, &mov.cc2, &mov.cc3 };
    for (int i = 0; i < 3; ++i) {
        TipoMovBaseConto& cc = *centri[i];
        // A negative row means that there is no centre to post to.
        if (cc.nrRigaConto < 0)
            continue;
        mov.lendOrCopy(cc.csImporto, importo);
        if (conIva && !mov.contoIva.csImporto.isEmpty()) {
            if (usaImporto[i] == 1)
                cc.csImporto.share(mov.csImportoRegContoCompleto);
            else if (usaImporto[i] == 2)
                cc.csImporto.share(mov.csImportoRegContoSenzaIva);
        }
        // The amount in currency starts as the base amount, which is all that a file without
        // multi-currency needs; readCostCentreCurrency replaces it where the currencies call for
        // it.
        cc.csImportoDivisa.share(cc.csImporto);
        if (multi)
            readCostCentreCurrency(*this, mov, usaImporto[i], i == 2, cc);
    }

    // Compares the side of the VAT with the classes of the two accounts. VAT on the debit side
    // warns with debit class 1 and credit class 4, but not with debit class 3 and credit class 2;
    // VAT on the credit side is tested with the sides exchanged.
    if (conIva && !mov.contoIva.csImporto.isEmpty() && !mov.contoIva.csConto.isEmpty()
        && !mov.codIvaSenzaAvviso) {
        const int dare = mov.contoDare.classeBilancio;
        const int avere = mov.contoAvere.classeBilancio;
        if (!mov.contoIva.segnoNegativo)
            mov.wrnPossibileErrRegIvaRecuperabile
                = (dare == 1 || dare == 2) && (avere == 3 || avere == 4);
        else
            mov.wrnPossibileErrRegIvaDovuta
                = (avere == 1 || avere == 2) && (dare == 3 || dare == 4);
    }

    // A budget row that names nothing plans no currency.
    if (posizione.nrTabella == 106 && mov.contoDare.csContoSenzaCommento.isEmpty()
        && mov.contoAvere.csContoSenzaCommento.isEmpty() && !riga.IsCampoDatiUsed(1020, 1021, 1022)
        && !riga.IsCampoDatiUsed(1111))
        mov.errDivisaMovNonTrovata = false;
    // A part without a found account row is not touched and so does not become one that posts.
    for (TipoMovBaseConto* parte : { &mov.contoDare, &mov.contoAvere })
        if (parte->nrRigaConto >= 0)
            parte->registra = !partKeptFromPosting(*parte);
    // Only for a part that posts: its amount would reach the account but no class total, as
    // postClassTotals ignores class 0.
    mov.wrnSenzaClasseDare = mov.contoDare.registra && mov.contoDare.classeBilancio == 0;
    mov.wrnSenzaClasseAvere = mov.contoAvere.registra && mov.contoAvere.classeBilancio == 0;
    // Added to what the cost centres already set.
    mov.conRegistrazioni = mov.conRegistrazioni || !mov.contoDare.csConto.isEmpty()
        || !mov.contoAvere.csConto.isEmpty() || !mov.contoIva.csConto.isEmpty()
        || !mov.importoDivisa.isEmpty() || !importo.isEmpty();
    mov.Riempi_DovrebbeRegistrareConti(riga, datiBaseConta);
    mov.wrnContoIvaUsatoAncheNellaReg = conIva && !mov.codIvaSenzaAvviso && mov.contoIva.registra
        && !mov.contoIva.csConto.isEmpty()
        && (mov.contoIva.csConto == mov.contoDare.csConto
            || mov.contoIva.csConto == mov.contoAvere.csConto);

    if (mov.wrnIvaInDareSenzaContoDare || mov.wrnIvaInAvereSenzaContoAvere
        || mov.wrnIvaBaseImponibileConImportoNonInDivisaBase || mov.wrnSenzaClasseDare
        || mov.wrnSenzaClasseAvere || mov.wrnCambioDiversoDaCambioFisso
        || mov.wrnMoltDiversoDaTabCambio)
        mov.tipoErrore = 1;
    // Tested after the warnings, so that on a row with both the error level 2 replaces the warning
    // level 1.
    if (partHasError(mov.contoDare) || partHasError(mov.contoAvere)
        || mov.errCambioInferioreAlMinimo || mov.errCambioSuperioreAlMassimo
        || mov.errCambioInesatto || mov.errDivisaMovNonTrovata || mov.errImportoDivisaBaseDiverso
        || mov.errCambioDivisaBase)
        mov.tipoErrore = 2;

    CDecimal differenza;
    // Each part's amount is read once, for the difference and for its
    // posting.
    CDecimal valoreDare;
    CDecimal valoreAvere;
    CDecimal valoreIva;
    // Before the base checks: a row kept from posting still shows the
    // difference of the parts it would post.
    const bool dare = mov.contoDare.registra;
    const bool avere = mov.contoAvere.registra;
    // A shared buffer proves that debit and credit carry the same text, so it is read only once.
    const bool unTesto = dare && avere && !mov.contoDare.csImporto.isEmpty()
        && mov.contoAvere.csImporto.isSharedWith(mov.contoDare.csImporto);
    if (unTesto) {
        // Both sides carry the row's one amount text.
        valoreDare.SetFromQString(mov.contoDare.csImporto);
        differenza += valoreDare;
        differenza -= valoreDare;
    } else {
        // As ImportoAddiziona and ImportoSottrai: an empty amount adds nothing.
        if (dare && !mov.contoDare.csImporto.isEmpty()) {
            valoreDare.SetFromQString(mov.contoDare.csImporto);
            differenza += valoreDare;
        }
        if (avere && !mov.contoAvere.csImporto.isEmpty()) {
            valoreAvere.SetFromQString(mov.contoAvere.csImporto);
            differenza -= valoreAvere;
        }
    }
    // VAT goes in with its own sign. A debit of 100, a credit of 110 and a VAT of 10 that is not
    // negative give 100 - 110 + 10 = 0, a balanced row.
    if (mov.contoIva.registra && !mov.contoIva.csImporto.isEmpty()) {
        valoreIva.SetFromQString(mov.contoIva.csImporto);
        if (mov.contoIva.segnoNegativo)
            differenza -= valoreIva;
        else
            differenza += valoreIva;
    }
    mov.importo = differenza;
    mov.Riempi_Fine(posizione, riga, campi, this);
    // Comes after Riempi_Fine, so that nonRegistrare is read as it stands at the end of the fill.
    mov.contoDare.SetImportiRegistra(mov.nonRegistrare);
    // A recalculated row holds the credit amounts negated in its posted
    // columns: shared instead of built again.
    mov.contoAvere.SetImportiRegistra(
        mov.nonRegistrare, campi.find<1402>(), multi ? campi.find<1403>() : nullptr);
    // A value that is zero or not finite is not kept. Zero is also what an amount that was never
    // read holds, so the posting must go back to the text in that case.
    const auto tieni = [](TipoMovBaseConto& parte, const CDecimal& valore) {
        if (valore.IsFinite() && !valore.IsZero())
            keepPostedValue(parte, valore);
    };
    tieni(mov.contoDare, valoreDare);
    // With one shared text valoreAvere was never filled; the credit takes the value read for the
    // debit.
    tieni(mov.contoAvere, unTesto ? valoreDare : valoreAvere);
    tieni(mov.contoIva, valoreIva);
    return true;
}

// Reads one side of the row: the account through the kept look-ups, then its amount in currency.
// Currency data of the row and the VAT part must already be in the record.
void ContDoppia::readAccountPart(const TipoRiga& riga, const TipoMovDoppia& mov,
    const QString* conto, const QString* importo, bool ivaDalLato, TipoMovBaseConto& parte)
{
    // The record holds what a reset gives, so an absent field leaves its
    // text null.
    if (conto)
        parte.csContoTesto = *conto;
    if (importo)
        mov.lendOrCopy(parte.csImporto, *importo);
    // Outside kept look-ups this reference points to a single result that the next accountRef call
    // overwrites, so it is used up before another look-up is made.
    const AccountRef& ref = accountRef(parte.csContoTesto);
    if (!takeAccountRef(ref, parte))
        return;
    const DatiBaseConta& dati = datiBaseConta;
    // With a single currency both amounts are the same text, shared instead of copied.
    if (!dati.ConMultidivisa) {
        parte.csImportoDivisa.share(parte.csImporto);
        return;
    }
    parte.csDivisa = ref.divisa;
    if (parte.csDivisa == dati.DivisaBase) {
        parte.csImportoDivisa = roundedInCurrency(*this, parte.csImporto);
        return;
    }
    // A currency other than the row's is an error only when the row uses both amount fields, and
    // not when its currency is already reported as not found.
    if (riga.IsCampoDatiUsed(1371) && riga.IsCampoDatiUsed(1352)
        && parte.csDivisa != mov.siglaDivisa && !mov.errDivisaMovNonTrovata)
        parte.errNonInDivisaReg = true;
    // VAT is kept in base currency, so the side it falls on cannot have an account in another one.
    if (dati.ConIva && !mov.contoIva.csImporto.isEmpty() && ivaDalLato)
        parte.errConIvaInAltraDivisa = true;
    // The row's amount in currency belongs to the account only when neither error was found.
    if (!parte.errNonInDivisaReg && !parte.errConIvaInAltraDivisa)
        parte.csImportoDivisa = mov.importoDivisa;
}

// Unlike the debit and credit accounts, an empty VAT account becomes an error as soon as there is
// a VAT amount. An account that is named but not found was already flagged by takeAccountRef.
void ContDoppia::TipoMovBase_LeggiContoIva(TipoMovBaseConto& conto)
{
    // The look-ups know the accounts table only.
    if (tabCategorie) {
        ContBase::TipoMovBase_LeggiContoIva(conto);
        return;
    }
    // A VAT amount without a VAT account.
    if (!takeAccountRef(accountRef(conto.csContoTesto), conto) && conto.csConto.isEmpty())
        conto.errContoNonTrovato = !conto.csImporto.isEmpty();
}

ContDoppia::PostingAccount ContDoppia::PostingAccountOf(const TipoRiga& riga, int ncd)
{
    // As readAccountPart: an absent column looks up the null text.
    const QString* testo = riga.contDati.find(ncd);
    const AccountRef& ref = accountRef(testo ? *testo : QString());
    return { ref.conto, ref.senzaCommento };
}

// Looks an account text up, with two levels of memory while look-ups are kept: a small table by
// buffer address, then a hash by content. The reference stays good until the look-ups are cleared
// or, when they are not kept, until the next call.
const ContDoppia::AccountRef& ContDoppia::accountRef(const QString& testo)
{
    RecentAccountRef* recente = nullptr;
    if (accountRefsKept) {
        // data_ptr() is non-const, hence the cast; the pointer is only read and the string does
        // not detach.
        const QStringData* d = const_cast<QString&>(testo).data_ptr();
        // Static string data is not reference counted and so not freed by its strings, which lets
        // its address stand for the text. The buffer of an ordinary string could be freed and its
        // address reused for another text.
        if (d->ref.isStatic()) {
            // Drops the low bits, which alignment makes much alike, and folds higher ones in.
            // Address 0x12340 gives 0x1234, then 0x1234 ^ 0x12 = 0x1226; with 256 slots that is
            // slot 0x26. The mask works only with a power of two as size.
            const quintptr a = quintptr(d) >> 4;
            recente = &recentAccountRefs[size_t((a ^ (a >> 8)) & (recentAccountRefs.size() - 1))];
            // Two buffers can fall on the same slot, so the full address is compared; on a
            // mismatch the newer one takes the slot.
            if (recente->testo == d)
                return *recente->ref;
        }
        // Found by content, so the same account text in another buffer is not looked up again.
        const auto trovato = accountRefs.constFind(testo);
        if (trovato != accountRefs.cend()) {
            if (recente)
                *recente = { d, &*trovato };
            return *trovato;
        }
    }
    // Reset first, because lookUpAccount leaves before setting every member when the account is
    // empty or not found.
    accountRefMade = AccountRef();
    lookUpAccount(testo, accountRefMade);
    if (!accountRefsKept)
        return accountRefMade;
    // The hash's values stay where they are until it is cleared.
    const AccountRef& fatto = *accountRefs.insert(testo, accountRefMade);
    if (recente)
        *recente = { const_cast<QString&>(testo).data_ptr(), &fatto };
    return fatto;
}

void ContDoppia::keepAccountRefs(bool keep)
{
    // Both memories are emptied together, as the recent entries point into the hash. This happens
    // on switching on as well as off, so no result from before an edit of the accounts table is
    // used again.
    accountRefs.clear();
    recentAccountRefs.fill(RecentAccountRef());
    accountRefsKept = keep;
}

void ContDoppia::lookUpAccount(const QString& testo, AccountRef& ref) const
{
    const TipoCampoConParti parti = GetCampoConParti();
    ref.senzaCommento = TipoContiBase::ContoCommentato_Rimuovi(testo);
    ref.commentato = parti.GetPartByIndex(TipoContiBase::ContoCommentato_Estrai(testo), 0);
    // An id not in brackets is both texts: its part is looked up once.
    ref.conto = ref.senzaCommento.isSharedWith(testo) ? ref.commentato
                                                      : parti.GetPartByIndex(ref.senzaCommento, 0);
    // Done before the test for an empty account, so a text made of segments alone still reports
    // the missing ones.
    ref.segmentiMancanti
        = TipoMovBase_ControllaEsistenzaSegmenti(ref.senzaCommento, ref.segmentiNonTrovati);
    if (ref.conto.isEmpty())
        return;
    // Read straight from the found row.
    const TipoRiga* conto = TrovaContoTabConti1(ref.conto, ref.riga)
        ? tabConti->GetRigheMap(KDTabDati::ListaBase)->at(ref.riga)
        : nullptr;
    // The row is set back to -1 here, whatever the search left in it.
    if (!conto) {
        ref.riga = -1;
        ref.nonTrovato = true;
        return;
    }
    ref.classe = CStringNumero::ConvToi(conto->CampoDatiGetString(1013));
    // The value 2 in this field bars the account from posting: through errContoNonUsare the part
    // is left out and the row becomes an error.
    ref.nonUsare = CStringNumero::ConvToi(conto->CampoDatiGetString(1021)) == 2;
    ref.divisa = conto->CampoDatiGetString(1050);
}

bool ContDoppia::TipoConti_RiempiTipoConti(
    KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record)
{
    // As with transactions, a record of another type gives false and stays untouched.
    auto* conti = dynamic_cast<TipoContiDoppia*>(&record);
    return conti && TipoConti_RiempiTipoConti(tabella, riga, datiRiga, *conti);
}

bool ContDoppia::TipoConti_RiempiTipoConti(
    KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiDoppia& conti)
{
    conti.AzzeraValori(riga);
    TipoConti_RiempiTipoConti_Inizio(tabella, riga, datiRiga, conti);
    conti.classe = datiRiga.CampoDatiGetString(1013);
    conti.nrClasse = CStringNumero::ConvToi(conti.classe);
    // An account without a class is only worth a warning once it has a balance or an opening.
    if (conti.contoNormale && conti.classe.isEmpty()
        && (!conti.csSaldo.isEmpty() || !conti.csApertura.isEmpty()))
        conti.wrnContoSenzaClasse = true;
    // Must come before the error level is set below, since it can raise two of the errors tested
    // there.
    if (datiBaseConta.ConMultidivisa)
        readAccountCurrency(datiRiga, conti);
    if (!conti.classe.isEmpty()) {
        // The class text itself is the id searched in the Totals table: class 1 needs a row with
        // group 1. Without that table, or without such a row, the class counts as not found.
        conti.rigaTotali = tabTotali ? totalsRow(conti.classe.toLatin1().constData()) : -1;
        if (conti.rigaTotali < 0)
            conti.errClasseNonTrovata = true;
    }
    if (conti.wrnContoSenzaClasse)
        conti.tipoErrore = 1;
    // Set after the warning, so that an error takes its place.
    if (conti.errClasseNonTrovata || conti.errDivisaContoNonTrovata || conti.errCambioNonTrovato)
        conti.tipoErrore = 2;
    TipoConti_RiempiTipoConti_Fine(conti);
    return true;
}

// Reads the currency fields of the row and checks them against the rates table. There are three
// ways through: no currency, base currency and foreign currency; only the last one needs a rate.
void ContDoppia::readCurrency(const TabDatiPosition& posizione, const TipoRiga& riga,
    const TipoMovBase::RowFields& campi, TipoMovDoppia& mov)
{
    const bool budget = posizione.nrTabella == 106;
    const QString& importo = campi.text<1352>();
    mov.cambio = campi.text<1372>();
    mov.moltiplicatore = campi.text<1373>();
    mov.importoDivisa = campi.text<1371>();
    mov.siglaDivisa = campi.text<1370>();
    // A row without currency is an error only when it has an amount, and never in the budget
    // table.
    if (mov.siglaDivisa.isEmpty()) {
        if (!budget && (!mov.importoDivisa.isEmpty() || !importo.isEmpty()))
            mov.errDivisaMovNonTrovata = true;
        return;
    }
    // In base currency there is nothing to convert: the amount in currency, once rounded, has to
    // equal the base amount. An empty amount in currency passes.
    if (mov.siglaDivisa == datiBaseConta.DivisaBase) {
        Cambio_ArrotondaInDivisaBase(mov.importoDivisa, mov.importoBaseCalcolato);
        if (!mov.importoDivisa.isEmpty() && mov.importoBaseCalcolato != importo)
            mov.errImportoDivisaBaseDiverso = true;
        if (!mov.importoDivisa.isEmpty() && mov.importoDivisa == mov.importoBaseCalcolato
            && !mov.cambio.isEmpty() && CStringNumero::ConvToi(mov.cambio) != 1)
            mov.errCambioDivisaBase = true;
        return;
    }
    TipoRiga storico;
    // The rate is searched with the date of the row, not just with its currency.
    if (!Cambio_Storico_TrovaRiga(mov.siglaDivisa, mov.csData, storico)) {
        mov.errDivisaMovNonTrovata = true;
        return;
    }
    mov.cambioFisso = storico.CampoDatiGetString(1020);
    mov.cambioStorico = storico.CampoDatiGetString(1014);
    mov.moltiplicatoreStorico = storico.CampoDatiGetString(1013);
    mov.cambioMinimo = storico.CampoDatiGetString(1016);
    mov.cambioMassimo = storico.CampoDatiGetString(1017);
    mov.wrnMoltDiversoDaTabCambio = mov.moltiplicatoreStorico != mov.moltiplicatore;
    // This row carries the transaction's own rate and multiplier, so that the conversions below
    // test the arithmetic of the transaction and not its agreement with the table.
    TipoRiga tasso;
    tasso.CampoDatiSet(1013, mov.moltiplicatore);
    tasso.CampoDatiSet(1014, mov.cambio);
    // The amounts are converted in both directions, and the rate is inexact only when both results
    // differ. With 3.33 at a multiplying rate of 3 the base comes to 9.99; a row with 10.00 still
    // passes, because 10.00 / 3 rounds back to 3.33.
    Cambio_CambiaInDivisaBase(tasso, mov.importoDivisa, mov.importoBaseCalcolato);
    Cambio_CambiaInDivisa(tasso, mov.importoDivisaCalcolato, importo);
    // A budget row is held to its rate only when it carries no formula and
    // still holds the hidden field 1014.
    if (mov.importoBaseCalcolato != importo && mov.importoDivisaCalcolato != mov.importoDivisa
        && (!budget
            || (!riga.IsCampoDatiUsed(1066) && !riga.IsCampoDatiUsed(1067)
                && !riga.CampoDatiGetString(1014).isEmpty())))
        mov.errCambioInesatto = true;
    // The comparisons subtract on temporary copies, leaving this value as it is for the ones that
    // follow. A rate equal to a limit passes, and an empty limit is not tested.
    const CDecimal valore(mov.cambio);
    if (!mov.cambioMinimo.isEmpty() && !mov.cambio.isEmpty()
        && (CDecimal(valore) -= CDecimal(mov.cambioMinimo)).GetSign() < 0)
        mov.errCambioInferioreAlMinimo = true;
    if (!mov.cambioMassimo.isEmpty() && !mov.cambio.isEmpty()
        && (CDecimal(mov.cambioMassimo) -= valore).GetSign() < 0)
        mov.errCambioSuperioreAlMassimo = true;
    if (datiBaseConta.ConIva && riga.IsCampoDatiUsed(1111)) {
        TipoMovCalcIva iva(this);
        iva.LeggiValoriDaTabCodIva(riga);
        mov.wrnIvaBaseImponibileConImportoNonInDivisaBase = iva.importoBaseIs == 1;
    }
    // A rate that differs from the fixed one is not enough for a warning; the base amount must
    // differ too. An amount of 10.00 at a multiplying rate of 1.2001 instead of 1.2 still gives
    // 12.00 and passes.
    if (!mov.cambioFisso.isEmpty() && !(CDecimal(mov.cambioStorico) -= valore).IsZero()) {
        TipoRiga fisso = tasso;
        fisso.CampoDatiSet(1014, mov.cambioStorico);
        QString base;
        Cambio_CambiaInDivisaBase(fisso, mov.importoDivisa, base);
        mov.wrnCambioDiversoDaCambioFisso = base != mov.importoBaseCalcolato;
    }
}

void ContDoppia::readAccountCurrency(const TipoRiga& datiRiga, TipoContiDoppia& conti)
{
    conti.divisa = datiRiga.CampoDatiGetString(1050);
    conti.aperturaDivisa = datiRiga.CampoDatiGetString(1051);
    conti.saldoDivisa = datiRiga.CampoDatiGetString(1052);
    // Without a currency nothing can be converted; it is an error only when the account also has
    // an opening in currency.
    if (conti.divisa.isEmpty()) {
        conti.errDivisaContoNonTrovata
            = !conti.csConto.isEmpty() && !conti.aperturaDivisa.isEmpty();
        return;
    }
    // No rate is needed in base currency, the two amounts are only rounded.
    if (conti.divisa == datiBaseConta.DivisaBase) {
        Cambio_ArrotondaInDivisaBase(conti.aperturaDivisa, conti.aperturaBase);
        Cambio_ArrotondaInDivisaBase(conti.saldoDivisa, conti.saldoCambioAttuale);
        return;
    }
    TipoRiga tasso;
    if (!Cambio_TrovaRiga(conti.divisa, tasso)) {
        conti.errDivisaContoNonTrovata
            = !conti.aperturaDivisa.isEmpty() || !conti.csConto.isEmpty();
        return;
    }
    conti.moltiplicatore = tasso.CampoDatiGetString(1013);
    conti.cambio = tasso.CampoDatiGetString(1014);
    conti.cambioApertura = tasso.CampoDatiGetString(1015);
    conti.cambioFisso = tasso.IsCampoDatiUsed(1020);
    // A fixed currency opens at its current rate.
    if (conti.cambioFisso) {
        conti.cambioApertura = conti.cambio;
        tasso.CampoDatiSet(1015, conti.cambio);
    }
    // A missing opening rate matters only if there is an opening to convert.
    if (conti.cambioApertura.isEmpty() && !conti.aperturaDivisa.isEmpty()) {
        conti.errCambioNonTrovato = true;
    } else {
        // The opening conversion puts the opening rate in place of the rate.
        TipoRiga apertura = tasso;
        Cambio_CambiaInDivisaBaseAper(apertura, conti.aperturaDivisa, conti.aperturaBase);
    }
    // Without a current rate no exchange difference can be worked out, so the method ends before
    // it.
    if (conti.cambio.isEmpty() && !conti.saldoDivisa.isEmpty()) {
        conti.errCambioNonTrovato = true;
        return;
    }
    // When the account takes no part in exchange differences, the balance stands in for the
    // converted one, and the difference below comes to zero.
    if (conti.IsCalcolaDifferenzaDiCambio(datiBaseConta.DivisaBase, datiRiga))
        Cambio_CambiaInDivisaBase(tasso, conti.saldoDivisa, conti.saldoCambioAttuale);
    else
        conti.saldoCambioAttuale = conti.csSaldo;
    // A balance of 120 that is worth 118 at the current rate gives a difference of 2.
    CDecimal differenza(conti.csSaldo);
    differenza -= CDecimal(conti.saldoCambioAttuale);
    conti.differenzaCambio
        = differenza.Arrotonda(GetCartella()->GetDatiBase().GetArrotondaImporto());
}

bool ContDoppia::rowHoldsGroup(int riga) const
{
    // During a batch the answer comes from what beginTransactionBatch noted. The cast turns a
    // negative row into a huge number, which fails this test and is then caught by the one below.
    if (size_t(riga) < accountSums.size())
        return accountSums[size_t(riga)].gruppo;
    const RigaList* righe = tabConti->GetRigheMap(KDTabDati::ListaBase);
    return riga >= 0 && riga < righe->count()
        && !fieldInPlace(*righe->at(riga), 1010).isEmpty();
}

// The first row with the group wins; -1 means that there is none.
int ContDoppia::totalsRow(const char* gruppo) const
{
    const QLatin1String id(gruppo);
    const RigaList* righe = tabTotali->GetRigheMap(KDTabDati::ListaBase);
    const int n = righe->count();
    for (int i = 0; i < n; ++i) {
        if (righe->at(i)->CampoDatiGetString(1010) == id)
            return i;
    }
    return -1;
}

// Posts one side of a transaction into its account, the segments, the class totals and the running
// difference. The amount carries its sign, negative for a credit, and aggiungi set to false takes
// the same posting back out.
bool ContDoppia::postAccountPart(const TipoMovBaseConto& parte, const QString& importo,
    const QString& importoDivisa, bool aggiungi, TipoRegistra tipo)
{
    // Read once: the account, its class totals and the difference take it.
    const bool conImporto = !importo.isEmpty();
    CDecimal valore;
    // The kept value belongs to csImportoRegistra, so it counts only when the amount passed in is
    // that very text.
    if (parte.valoreRegistraNoto && importo.isSharedWith(parte.csImportoRegistra))
        valore = parte.valoreRegistra;
    else if (conImporto)
        valore.SetFromQString(importo);
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    // The test on the text is the quick one; only when it does not settle the matter is the value
    // rounded and compared.
    const bool arrotondato = conImporto
        && (plainlyRounded(importo, arrotonda.decimals()) || valore.Arrotonda(arrotonda) == valore);
    // False from sumAccountPosting means that the amount was not summed, so the cells must be
    // posted here.
    if (conImporto && !sumAccountPosting(parte.nrRigaConto, valore, arrotondato, aggiungi, tipo))
        RegistraMovPositivoNegativo(valore, 100, parte.nrRigaConto, aggiungi, tipo);
    // An id that is its whole first part, the same text, has no segments.
    if (!parte.csConto.isSharedWith(parte.csContoSenzaCommento))
        RegistraMovSegmento(parte.csContoSenzaCommento, importo, aggiungi, tipo);
    // Other kinds of posting stop at the account and its segments.
    if (tipo != REGISTRA_TOTALI)
        return true;
    if (conImporto) {
        // A row that also holds a group code shows the group's sums, so its
        // own postings count in no class total, as its opening does not.
        if (!rowHoldsGroup(parte.nrRigaConto))
            postClassTotals(parte.classeBilancio, valore, arrotondato, aggiungi, false);
        // As credits are negative, a balanced transaction leaves this difference unchanged: +100
        // and -100.
        if (aggiungi)
            datiBaseConta.DifferenzaDareAvere += valore;
        else
            datiBaseConta.DifferenzaDareAvere -= valore;
    }
    // Outside the test on the base amount, so a row with an amount in currency alone is posted
    // too.
    if (datiBaseConta.ConMultidivisa)
        RegistraMovDivisaPositivoNegativo(importoDivisa, 100, parte.nrRigaConto, aggiungi, tipo);
    return true;
}

bool ContDoppia::TipoMov_RegistraContoIva(
    const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo)
{
    const TipoMovBaseConto& parte = movimento.contoIva;
    if (postsAmounts(parte, movimento.nonRegistrare))
        postAccountPart(
            parte, parte.csImportoRegistra, parte.csImportoDivisaRegistra, aggiungi, tipo);
    return true;
}

bool ContDoppia::TipoMov_RegistraContoDare(
    const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo)
{
    const TipoMovBaseConto& parte = movimento.contoDare;
    if (postsAmounts(parte, movimento.nonRegistrare))
        postAccountPart(parte, parte.csImporto, parte.csImportoDivisa, aggiungi, tipo);
    return true;
}

bool ContDoppia::TipoMov_RegistraContoAvere(
    const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo)
{
    const TipoMovBaseConto& parte = movimento.contoAvere;
    if (postsAmounts(parte, movimento.nonRegistrare))
        postAccountPart(
            parte, parte.csImportoRegistra, parte.csImportoDivisaRegistra, aggiungi, tipo);
    return true;
}

// Cost centres go only into their own rows: they touch neither the class totals nor the difference
// between debit and credit, which the accounts have already moved.
bool ContDoppia::postCostCentre(const TipoMovBaseConto& parte, const QString& importo,
    const QString& importoDivisa, bool aggiungi, TipoRegistra tipo)
{
    RegistraMovPositivoNegativo(importo, parte.nrTabConto, parte.nrRigaConto, aggiungi, tipo);
    if (datiBaseConta.ConMultidivisa)
        RegistraMovDivisaPositivoNegativo(
            importoDivisa, parte.nrTabConto, parte.nrRigaConto, aggiungi, tipo);
    return true;
}

bool ContDoppia::TipoMov_RegistraCC1(
    const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    QString importoDivisa;
    // When the record has nothing to post for the centre the result is false and no cell is
    // touched, whereas the account postings above return true in that case.
    return movimento.GetImportoRegistraCC1(importo, importoDivisa)
        && postCostCentre(movimento.cc1, importo, importoDivisa, aggiungi, tipo);
}

bool ContDoppia::TipoMov_RegistraCC2(
    const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    QString importoDivisa;
    return movimento.GetImportoRegistraCC2(importo, importoDivisa)
        && postCostCentre(movimento.cc2, importo, importoDivisa, aggiungi, tipo);
}

bool ContDoppia::TipoMov_RegistraCC3(
    const TipoMovDoppia& movimento, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    QString importoDivisa;
    return movimento.GetImportoRegistraCC3(importo, importoDivisa)
        && postCostCentre(movimento.cc3, importo, importoDivisa, aggiungi, tipo);
}

bool ContDoppia::RegistraTabTotali_NrClasse(
    int classe, const QString& importo, bool aggiungi, bool apertura)
{
    // An empty amount counts as done without touching the totals.
    return importo.isEmpty()
        || RegistraTabTotali_NrClasse(classe, CDecimal(importo), aggiungi, apertura);
}

bool ContDoppia::RegistraTabTotali_NrClasse(
    int classe, const CDecimal& valore, bool aggiungi, bool apertura)
{
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    // Works out here whether the value is already rounded, which postAccountPart tells
    // postClassTotals directly.
    return postClassTotals(
        classe, valore, valore.Arrotonda(arrotonda) == valore, aggiungi, apertura);
}

bool ContDoppia::postClassTotals(
    int classe, const CDecimal& valore, bool arrotondato, bool aggiungi, bool apertura)
{
    // A class outside 1 to 9 has no totals row and, as with a missing table, this is no failure.
    // The test also guards the arrays below, which are indexed by class.
    if (!tabTotali || classe < 1 || classe > 9)
        return true;
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    // In a batch the first posting of a class goes to the cells and the later ones are summed in
    // memory until a flush. Openings are never summed here, since the flush writes only column
    // 1025.
    if (totalsRowsFixed && !apertura) {
        ClassSum& somma = classSums[classe];
        if (somma.started && arrotondato) {
            if (aggiungi)
                somma.sum += valore;
            else
                somma.sum -= valore;
            somma.pending = true;
            return true;
        }
        // A value still to be rounded is written to the cells by itself, so the sums waiting must
        // be written before it to keep the order of the postings.
        if (!arrotondato)
            flushClassSums();
        somma.started = true;
    }
    const int* righe = classTotalsRows(classe);
    const int ncd = apertura ? 1024 : 1025;
    const tipoScrivi modo = aggiungi ? tipoScriviAggiungi : tipoScriviSottrai;
    // Up to three rows take the same amount: the class, its pair of classes and the overall
    // difference. Rows that do not exist are -1 and are passed over.
    for (int i = 0; i < 3; ++i)
        if (const int riga = righe[i]; riga >= 0)
            PostNumber(tabTotali, riga, ncd, valore, arrotonda, modo, arrotondato);
    return true;
}

// Prepares the memories that make posting many transactions cheaper. The totals in the cells are
// behind until endTransactionBatch writes the sums. When the base batch does not begin, nothing is
// set up and the result is false.
bool ContDoppia::beginTransactionBatch()
{
    if (!PostingBatch_Begin())
        return false;
    totalsRowsFixed = true;
    // An empty mask makes each class look its rows up once more in this batch before the cached
    // ones are relied on.
    totalsRowsChecked = 0;
    std::fill(std::begin(classSums), std::end(classSums), ClassSum());
    // One entry for each account row, found by its index, so rows must keep their places for as
    // long as the batch lasts.
    accountSums.assign(tabConti ? tabConti->GetNrRighe() : 0, AccountSum());
    if (tabConti) {
        const RigaList* righe = tabConti->GetRigheMap(KDTabDati::ListaBase);
        for (int riga = 0; riga < int(accountSums.size()) && riga < righe->count(); ++riga) {
            const TipoRiga& conto = *righe->at(riga);
            accountSums[size_t(riga)].gruppo = !fieldInPlace(conto, 1010).isEmpty();
            accountSums[size_t(riga)].descrizione = fieldInPlace(conto, 1012);
        }
    }
    keepAccountRefs(true);
    vatCodes.clear();
    vatCodesKept = true;
    return true;
}

void ContDoppia::endTransactionBatch()
{
    // The sums are written while the batch is still open and before the account entries are
    // cleared; cleared first, the amounts waiting in them would be lost.
    flushClassSums();
    for (int riga = 0; riga < int(accountSums.size()); ++riga)
        flushAccountSum(riga);
    accountSums.clear();
    keepAccountRefs(false);
    vatCodes.clear();
    vatCodesKept = false;
    PostingBatch_End();
    totalsRowsFixed = false;
}

ContDoppia::AccountLookupsKept::AccountLookupsKept(ContDoppia& engine)
    : engine(engine)
    , started(!engine.accountRefsKept)
{
    if (started) {
        engine.keepAccountRefs(true);
    }
}

ContDoppia::AccountLookupsKept::~AccountLookupsKept()
{
    // Only the object that switched the look-ups on clears them. Otherwise the end of an inner
    // scope would drop results that the outer one still uses.
    if (started) {
        engine.keepAccountRefs(false);
    }
}

// Tries to keep a posting in memory; false tells the caller to write it to the cells. Postings of
// 100, 50 and -30 on one row go like this: 100 is written at once, 50 is summed, and -30, the
// first credit, makes the 50 be written and is then written itself.
bool ContDoppia::sumAccountPosting(
    int riga, const CDecimal& valore, bool arrotondato, bool aggiungi, TipoRegistra tipo)
{
    if (!totalsRowsFixed || tipo != REGISTRA_TOTALI || riga < 0 || riga >= int(accountSums.size()))
        return false;
    // As a posting by sign: a negative amount is a credit of its absolute value.
    const int lato = valore.GetSign() < 0 ? 1 : 0;
    const CDecimal importo = lato ? valore.Abs() : valore;
    AccountSum& somma = accountSums[riga];
    // Each side has its own start: a row that already sums debits still sends its first credit to
    // the cells.
    if (somma.started[lato] && arrotondato) {
        if (aggiungi)
            somma.sum[lato] += importo;
        else
            somma.sum[lato] -= importo;
        somma.pending[lato] = true;
        return true;
    }
    // What is waiting goes to the cells before the posting that the caller is about to write, so
    // the order is kept.
    flushAccountSum(riga);
    // A posting that rounds to nothing leaves the cells as they were.
    const CDecimal posto = importo.Arrotonda(GetCartella()->GetDatiBase().GetArrotondaImporto());
    if (!posto.IsZero() && posto.IsFinite())
        somma.started[lato] = true;
    return false;
}

void ContDoppia::flushAccountSum(int riga)
{
    AccountSum& somma = accountSums[riga];
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    for (int lato = 0; lato < 2; ++lato) {
        if (!somma.pending[lato])
            continue;
        const CDecimal& importo = somma.sum[lato];
        // Each side has its own column, 1026 for debits and 1027 for credits, and both meet in the
        // balance 1025, where a credit is subtracted. Only rounded amounts were summed, so the sum
        // is passed on as rounded.
        PostNumber(
            tabConti, riga, lato ? 1027 : 1026, importo, arrotonda, tipoScriviAggiungi, true);
        PostNumber(tabConti, riga, 1025, importo, arrotonda,
            lato ? tipoScriviSottrai : tipoScriviAggiungi, true);
        // Only the sum and its mark are cleared; the start mark stays, so later postings on this
        // side go on being summed.
        somma.sum[lato].SetToZero();
        somma.pending[lato] = false;
    }
}

void ContDoppia::flushClassSums()
{
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    for (int classe = 1; classe <= 9; ++classe) {
        ClassSum& somma = classSums[classe];
        if (!somma.pending)
            continue;
        // Unlike the account sums, a class has a single sum with its sign, so it is added here for
        // debits and credits alike.
        const int* righe = classTotalsRows(classe);
        for (int i = 0; i < 3; ++i)
            if (righe[i] >= 0)
                PostNumber(
                    tabTotali, righe[i], 1025, somma.sum, arrotonda, tipoScriviAggiungi, true);
        somma.sum.SetToZero();
        somma.pending = false;
    }
}

void ContDoppia::classTotalsGroups(int classe, const char* gruppi[3])
{
    static const char* const classi[] = { nullptr, TOT_TEID1, TOT_TEID2, TOT_TEID3, TOT_TEID4,
        TOT_TEID5, TOT_TEID6, TOT_TEID7, TOT_TEID8, TOT_TEID9 };
    // All three are emptied first, so a class out of range, or one with fewer groups, leaves null
    // in the places it does not use.
    gruppi[0] = gruppi[1] = gruppi[2] = nullptr;
    if (classe < 1 || classe > 9)
        return;
    gruppi[0] = classi[classe];
    // Class 3 gives TOT_TEID3, TOT_TEIDUT2 and TOT_TEIDDIFF; class 7 gives only TOT_TEID7. Classes
    // 5 to 9 belong to no pair and do not enter the difference.
    if (classe <= 4) {
        gruppi[1] = classe <= 2 ? TOT_TEIDUT1 : TOT_TEIDUT2;
        gruppi[2] = TOT_TEIDDIFF;
    }
}

// Gives the rows of the Totals table for a class from 1 to 9, looking up again only those whose
// cached place no longer holds the right group. The callers see to the range of the class and to
// the table being there.
const int* ContDoppia::classTotalsRows(int classe)
{
    int* righe = totalsRowsCache[classe];
    const unsigned bit = 1u << classe;
    // One bit for each class: in a batch the rows are checked on first use and then taken as they
    // are.
    if (totalsRowsFixed && (totalsRowsChecked & bit))
        return righe;
    if (totalsRowsFixed)
        totalsRowsChecked |= bit;
    const char* gruppi[3];
    classTotalsGroups(classe, gruppi);
    // Elsewhere the cached rows are checked on every posting: against texts
    // made once, so the check copies no cell value.
    static const auto ids = [] {
        std::array<std::array<QString, 3>, 10> testi;
        for (int c = 1; c <= 9; ++c) {
            const char* g[3];
            classTotalsGroups(c, g);
            for (int i = 0; i < 3; ++i)
                if (g[i])
                    testi[c][i] = QString::fromLatin1(g[i]);
        }
        return testi;
    }();
    const RigaList* lista = tabTotali->GetRigheMap(KDTabDati::ListaBase);
    // A cached row is good only if it is still inside the table and still holds its group; after
    // rows were inserted, removed or moved it is searched again.
    for (int i = 0; i < 3; ++i) {
        const int riga = righe[i];
        if (!gruppi[i])
            righe[i] = -1;
        else if (riga < 0 || riga >= lista->count()
            || !lista->at(riga)->AssertValue(1010, ids[classe][i]))
            righe[i] = totalsRow(gruppi[i]);
    }
    return righe;
}

bool ContDoppia::RegistraMovDivisaPositivoNegativo(
    const QString& importoDivisa, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo)
{
    // Splits by sign: a negative amount goes on as a positive one to the credit side. An empty
    // text takes the other way, where it is recognised and posts nothing.
    if (CStringNumero::ImportoGetSign(importoDivisa) < 0)
        return RegistraMovDivisaNegativo(
            CStringNumero::ImportoSetSegnoPositivo(importoDivisa), nrTabella, riga, aggiungi, tipo);
    return RegistraMovDivisaPositivo(importoDivisa, nrTabella, riga, aggiungi, tipo);
}

bool ContDoppia::RegistraMovDivisaPositivo(
    const QString& importoDivisa, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo)
{
    if (tipo != REGISTRA_TOTALI || importoDivisa.isEmpty())
        return true;
    KDTabDati* tabella = GetTabConto(nrTabella);
    if (!tabella)
        return false;
    const tipoScrivi modo = aggiungi ? tipoScriviAggiungi : tipoScriviSottrai;
    // The debit column 1060 is rounded like a base amount and the balance 1052 like an amount in
    // currency.
    PostNumber(tabella, riga, 1060, importoDivisa, GetCartella()->GetDatiBase().GetArrotondaImporto(),
        modo);
    PostNumber(tabella, riga, 1052, importoDivisa, datiBaseConta.ArrotondaDivisa, modo);
    return true;
}

bool ContDoppia::RegistraMovDivisaNegativo(
    const QString& importoDivisa, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo)
{
    if (tipo != REGISTRA_TOTALI || importoDivisa.isEmpty())
        return true;
    KDTabDati* tabella = GetTabConto(nrTabella);
    if (!tabella)
        return false;
    const tipoScrivi modo = aggiungi ? tipoScriviAggiungi : tipoScriviSottrai;
    // The balance moves against the credit column. Adding a credit of 40 puts +40 into 1061 and
    // -40 into 1052; taking it out does the reverse.
    const tipoScrivi opposto = aggiungi ? tipoScriviSottrai : tipoScriviAggiungi;
    PostNumber(tabella, riga, 1061, importoDivisa, GetCartella()->GetDatiBase().GetArrotondaImporto(),
        modo);
    PostNumber(tabella, riga, 1052, importoDivisa, datiBaseConta.ArrotondaDivisa, opposto);
    return true;
}

// Writes the posted amounts of both sides back into the row and tells whether a cell changed. The
// credit columns 1402 and 1403 are the ones that fillTransaction later offers to
// SetImportiRegistra for sharing.
bool ContDoppia::ChangeNotifyMov_RiempiCampiExtra_Doppia(
    TipoRiga& riga, const TipoMovDoppia& movimento)
{
    bool cambiata = ChangeNotifyMov_RiempiCampiExtra_Base(riga, movimento);
    const bool multi = datiBaseConta.ConMultidivisa;
    const TipoMovBaseConto& dare = movimento.contoDare;
    const bool conDare = postsAmounts(dare, movimento.nonRegistrare);
    // A side that does not post gets an empty text, which clears an amount left by an earlier
    // calculation. The |= operator does not short-circuit, so the write happens even when an
    // earlier cell has already changed.
    cambiata |= riga.CampoDatiSetIfDifferent(1400, conDare ? dare.csImporto : nessunTesto);
    if (multi)
        cambiata
            |= riga.CampoDatiSetIfDifferent(1401, conDare ? dare.csImportoDivisa : nessunTesto);
    const TipoMovBaseConto& avere = movimento.contoAvere;
    const bool conAvere = postsAmounts(avere, movimento.nonRegistrare);
    cambiata
        |= riga.CampoDatiSetIfDifferent(1402, conAvere ? avere.csImportoRegistra : nessunTesto);
    if (multi)
        cambiata |= riga.CampoDatiSetIfDifferent(
            1403, conAvere ? avere.csImportoDivisaRegistra : nessunTesto);
    return cambiata;
}
