/*
 * Reads the VAT, cost centre and item references of one posting row, checks them and yields the
 * amounts to post. The calls build on each other: AzzeraValori, Riempi_Inizio to read the fields
 * and find the accounts, Riempi_DovrebbeRegistrareConti to mark what may be posted, Riempi_Fine to
 * judge dates and sum up the errors, then the GetImportoRegistra methods. The flags ivaLetta,
 * centriLetti and articoloLetto record which parts a row filled, so that the reset can pass over
 * the others. tipoErrore takes 1 for warnings and 2 for errors; nonRegistrare holds back the
 * postings of the whole row.
 */
#include "kivapp/contbase/rowparse/tipomovbase.h"

#include "base/tables/fieldinplace.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

QString campo(KDTabDati* tabella, int riga, int ncd)
{
    QString valore;
    tabella->CampoDatiGet(riga, ncd, valore);
    return valore;
}

QString withoutBracketsOrMinus(QString testo)
{
    // Works on the by-value copy, since the call changes the text in place; the sign it returns is
    // dropped here.
    TipoContiBase::ContabilitaTrasformaInCC(testo, QChar());
    return testo;
}

// Whether the text, without its leading minus signs, is `atteso`. Where the
// code holds its rate with a plus, a row not recalculated since may still
// hold it so ("+8", or "-+8" as it was once written) for the code's 8.
bool ugualeSenzaMeno(const QString& testo, const QString& atteso, bool conPiu)
{
    // For "-+8" against "8" with conPiu, meno is 1; "+8" is too long to match, then the plus is
    // skipped and "8" matches. The size test in uguale comes first and keeps std::equal within the
    // text.
    int meno = 0;
    while (meno < testo.size() && testo.at(meno) == QLatin1Char('-'))
        ++meno;
    // Compared in place: every VAT row of a recalculation asks.
    const auto uguale = [&](int da) {
        return testo.size() - da == atteso.size()
            && std::equal(atteso.cbegin(), atteso.cend(), testo.cbegin() + da);
    };
    return uguale(meno)
        || (conPiu && meno < testo.size() && testo.at(meno) == QLatin1Char('+')
            && uguale(meno + 1));
}

} // namespace

// Clears these marks only. tipoErrore and nonRegistrare, which Riempi_Fine derives from them, stay
// as they are, so a call after Riempi_Fine does not undo its verdict.
void TipoMovBase::clearTemplateErrors()
{
    errDatiIvaDiversiDaRigaCodice = false;
    errNessunaDataRegistrazione = false;
    errDataInferioreDataBloccoConta = false;
    errDataInferioreDataInizioConta = false;
}

void TipoMovBase::AzzeraValori(int riga)
{
    // Member by member, as TipoMovBaseConto::clear and for its reason.
    importo = CDecimal();
    tipoErrore = 0;
    nrRiga = riga;
    nonRegistrare = conRegistrazioni = false;
    TipoMovBaseConto::ClearTexts(csSysCod, csData, csCodIva, csCodIvaTesto,
        csImportoRegContoCompleto, csImportoRegContoSenzaIva, csContoIvaGemello);
    nrRigaCodIva = -1;
    codIvaSenzaAvviso = errCodIvaAssente = errCodIvaDisabilitato = false;
    errDatiIvaDiversiDaRigaCodice = false;
    // Both are dropped at each reset, so a caller wanting them for the next fill has to set them
    // between this reset and Riempi_Inizio.
    codiceScritto = nullptr;
    lendRowTexts = false;
    // Only the parts the last fill touched are cleared, so the flags have to be tested before they
    // are lowered below. A fill that writes to one of these parts without raising its flag would
    // leave its values to the next row.
    if (ivaLetta)
        contoIva.clear();
    if (articoloLetto)
        item.clear();
    if (centriLetti) {
        cc1.clear();
        cc2.clear();
        cc3.clear();
    }
    ivaLetta = centriLetti = articoloLetto = false;
    segnoNegativoIva = errContoIvaFuoriDivisaBase = errIvaMaggioreImportoReg = false;
    wrnPossibileErrRegIvaRecuperabile = wrnPossibileErrRegIvaDovuta = false;
    wrnContoIvaUsatoAncheNellaReg = wrnPercCCNonUsata = wrnPercCCFunzioneDefunta = false;
    wrnCCSegnoMenoNonUsato = false;
    errDataInferioreDataInizioConta = errDataSuperioreDataFineConta = false;
    errNessunaDataRegistrazione = errDataInferioreDataBloccoConta = false;
}

bool TipoMovBase::Riempi_Inizio(const TipoRiga& riga, ContBase* contBase)
{
    return Riempi_Inizio(riga, RowFields(riga.contDati), contBase);
}

// Expects a freshly reset object: fields the row lacks are mostly not written, and error marks are
// raised here but not lowered.
bool TipoMovBase::Riempi_Inizio(const TipoRiga& riga, const RowFields& campi, ContBase* contBase)
{
    // Taken and emptied in one step, so the code handed over serves this row alone, even when the
    // fill returns early.
    const TipoMovCalcIva::CodeValues* scritto = std::exchange(codiceScritto, nullptr);
    csData = campi.text<1010>();
    csSysCod = campi.text<2>();
    // Group and header rows carry no postings.
    if (riga.valore8 == 2 || !contBase)
        return true;
    const DatiBaseConta& datiBase = contBase->datiBaseConta;
    const TipoCampoConParti parti = contBase->GetCampoConParti();

    // Every VAT field read here lies in this range: a row that holds none
    // (half the rows of a VAT book) keeps what the reset gave it, as the
    // reading would leave it.
    if (datiBase.ConIva && campi.anyFound<1100, 1144>()) {
        ivaLetta = true;
        csCodIvaTesto = campi.text<1111>();
        // Kept while the engine passes over every row, else read now; the
        // kept code holds the id as the row's text gives it.
        const TipoMovCalcIva::CodeValues* codice = scritto ? scritto
            : csCodIvaTesto.isEmpty()                     ? nullptr
                                                          : contBase->KeptVatCode(csCodIvaTesto);
        csCodIva = codice
            ? codice->codIva
            : withoutBracketsOrMinus(TipoContiBase::ContoCommentato_Rimuovi(csCodIvaTesto));
        KDTabDati* tabIva = contBase->tabIvaCod;
        if (!csCodIva.isEmpty() && tabIva) {
            // Rarely needed: an optional record here had its storage cleared
            // at every row with VAT.
            std::unique_ptr<const TipoMovCalcIva::CodeValues> letti;
            // Owns a code read on the spot; codice points into it, so it has to live until the
            // checks below are done.
            if (!codice) {
                letti = std::make_unique<const TipoMovCalcIva::CodeValues>(
                    TipoMovCalcIva::ValoriCodice(*contBase, csCodIvaTesto));
                codice = letti.get();
            }
            nrRigaCodIva = codice->nrRiga;
            // A code that was not found has no values to compare, so the row gets this one error
            // and not a list of differences as well.
            if (codice->nonTrovato) {
                errCodIvaAssente = true;
            } else {
                if (codice->disabilitato)
                    errCodIvaDisabilitato = true;
                if (codice->senzaAvviso)
                    codIvaSenzaAvviso = true;
                bool diversi
                    = !ugualeSenzaMeno(campi.text<1112>(), codice->percIva, codice->percConPiu);
                // For a code handed over in codiceScritto the rate is the only thing compared.
                // Otherwise the row's other VAT fields must match too, the account first as
                // written and then without brackets and minus, and the base amount type only where
                // the user may not change it.
                if (!scritto) {
                    const QString& contoRiga = campi.text<1114>();
                    diversi = diversi || campi.text<1130>() != codice->ivaDovuta
                        || (contoRiga != codice->contoIva
                            && withoutBracketsOrMinus(contoRiga)
                                != withoutBracketsOrMinus(codice->contoIva))
                        || campi.text<1144>() != codice->percIvaAlLordo
                        || campi.text<1141>() != codice->arrotondamentoMinimo
                        || (!datiBase.utenteModificaIvaImportoBaseIs
                            && campi.text<1131>() != codice->importoBaseIs);
                }
                errDatiIvaDiversiDaRigaCodice = diversi;
            }
        }
        if (campi.text<1125>() == QLatin1String("1"))
            errIvaMaggioreImportoReg = true;
        const QString& percCC = campi.text<1113>();
        // With a usable code, a percentage in 1113 and a 1 or 2 in 1131 raise both warnings; the
        // one below needs nothing but the percentage.
        if (!errCodIvaAssente && !errCodIvaDisabilitato && !percCC.isEmpty()) {
            const int tipoImporto = CStringNumero::ConvToi(campi.text<1131>());
            if (tipoImporto == 1 || tipoImporto == 2)
                wrnPercCCNonUsata = true;
        }
        if (!percCC.isEmpty())
            wrnPercCCFunzioneDefunta = true;

        const QString& iva = campi.text<1117>();
        // The VAT amount is held without its sign. A text with no leading minus can be lent as it
        // stands, while "-8.00" has to be rewritten and so needs a text of its own.
        if (lendRowTexts && !iva.isEmpty() && iva.at(0) != QLatin1Char('-'))
            contoIva.csImporto.lend(iva);
        else
            contoIva.csImporto = CStringNumero::ImportoSetSegnoPositivo(iva);
        lendOrCopy(csImportoRegContoCompleto, campi.text<1121>());
        lendOrCopy(csImportoRegContoSenzaIva, campi.text<1122>());
        csContoIvaGemello = campi.text<1123>();

        contoIva.csContoTesto = campi.text<1114>();
        contBase->TipoMovBase_LeggiContoIva(contoIva);
        // Set after the account has been read, so this minus stands whatever that reading left in
        // segnoNegativo.
        if (!campi.text<1124>().isEmpty()) {
            segnoNegativoIva = true;
            contoIva.segnoNegativo = true;
        }
    }

    // Each centre with its row field and the character that marks its kind. A null pointer means
    // the row does not have that field.
    const struct
    {
        TipoMovBaseConto* cc;
        const QString* testo;
        char prefisso;
    } centri[] = { { &cc1, campi.find<1020>(), '.' }, { &cc2, campi.find<1021>(), ',' },
        { &cc3, campi.find<1022>(), ';' } };
    // Most rows name no cost centre, and the centres keep what the reset
    // gave them.
    const bool conCentri = centri[0].testo || centri[1].testo || centri[2].testo;
    centriLetti = centriLetti || conCentri;
    if (conCentri) {
        for (const auto& c : centri) {
            TipoMovBaseConto& cc = *c.cc;
            cc.csContoTesto = c.testo ? *c.testo : QString();
            if (cc.csContoTesto.isEmpty())
                continue;
            cc.csConto = TipoContiBase::ContoCommentato_Rimuovi(cc.csContoTesto);
            cc.csContoCommentato
                = parti.GetPartByIndex(TipoContiBase::ContoCommentato_Estrai(cc.csContoTesto), 0);
            // A text holding nothing but a comment names no centre, so nothing is looked up.
            if (cc.csConto.isEmpty())
                continue;
            cc.segnoNegativo
                = TipoContiBase::ContabilitaTrasformaInCC(cc.csConto, QLatin1Char(c.prefisso));
            if (!contBase->TrovaContoTabContoID(cc.csConto, cc.nrTabConto, cc.nrRigaConto))
                cc.errContoNonTrovato = true;
            if (datiBase.segnoCCisSegnoImporto && cc.segnoNegativo)
                wrnCCSegnoMenoNonUsato = true;
            if (cc.nrRigaConto >= 0) {
                QString valore;
                // Column 1021 of the accounts table, not the row's field 1021 that names the
                // second cost centre. A 2 there means the account is not to be used.
                contBase->CampoDatiGetTabConto(cc.nrTabConto, cc.nrRigaConto, 1021, valore);
                if (CStringNumero::ConvToi(valore) == 2)
                    cc.errContoNonUsare = true;
            }
        }
    }
    // Tells Riempi_Fine whether a missing date matters. A centre counts as soon as it is named,
    // found or not; the VAT account does not count.
    conRegistrazioni = !cc1.csConto.isEmpty() || !cc2.csConto.isEmpty() || !cc3.csConto.isEmpty();

    if (KDTabDati* tabItems = contBase->tabItems) {
        // Raised for each row once there is an items table, even if the row names no item.
        articoloLetto = true;
        item.csContoTesto = campi.text<1038>();
        item.csConto = TipoContiBase::ContoCommentato_Rimuovi(item.csContoTesto);
        item.csContoCommentato
            = parti.GetPartByIndex(TipoContiBase::ContoCommentato_Estrai(item.csContoTesto), 0);
        item.segnoNegativo = TipoContiBase::ContabilitaTrasformaInCC(item.csConto, QChar());
        // The sign of field 1035 is discarded; the amount turns negative only through a minus on
        // the item reference.
        item.csImporto = CStringNumero::ImportoSetSegnoPositivo(campi.text<1035>());
        if (!item.csConto.isEmpty()) {
            if (item.segnoNegativo)
                item.csImporto = CStringNumero::ImportoSetSegnoNegativo(item.csImporto);
            if (!tabItems->GetNrRiga(1011, item.csConto, item.nrRigaConto)) {
                item.nrRigaConto = -1;
                item.errContoNonTrovato = true;
            } else if (CStringNumero::ConvToi(campo(tabItems, item.nrRigaConto, 1014)) == 2) {
                item.errContoNonUsare = true;
            }
        }
    }
    return true;
}

// Belongs between the two fills: it needs the account rows found by Riempi_Inizio, and sets the
// registra and errParte that Riempi_Fine uses. registra is only ever raised here, so one set
// earlier stays.
bool TipoMovBase::Riempi_DovrebbeRegistrareConti(const TipoRiga&, const DatiBaseConta& datiBase)
{
    if (datiBase.ConIva && !contoIva.registra && contoIva.nrRigaConto >= 0) {
        if (!contoIva.errContoNonTrovato && !errContoIvaFuoriDivisaBase
            && !contoIva.errContoNonUsare)
            contoIva.registra = true;
    }
    for (TipoMovBaseConto* cc : { &cc1, &cc2, &cc3 }) {
        // Covers a centre without an account row: if it was named but not found, it is still an
        // error. The wider test below applies once a row is known.
        cc->errParte = cc->errContoNonTrovato;
        if (cc->nrRigaConto >= 0) {
            cc->errParte = cc->errContoNonTrovato || cc->errNonInDivisaReg || cc->errContoNonUsare
                || cc->errCCFuoriDivisaBaseConScorporo;
            if (!cc->errParte)
                cc->registra = true;
        }
    }
    return true;
}

// Needs no fill beforehand, as it reads the row itself. False rules out both conditions; true only
// means maybe, since Riempi_Fine also looks at the table and, for a row without a date, at the
// cost centres.
bool TipoMovBase::mayKeepFromPosting(const TipoRiga& riga, const DatiBaseConta& datiBase)
{
    // The two conditions of Riempi_Fine that set nonRegistrare, without the
    // postings it also asks for.
    const QString& dataBlocco = datiBase.BloccoRegistrazioni_ActualDate;
    const QString data = riga.CampoDatiGetString(1010);
    if (data.isEmpty())
        return datiBase.DataRegistrazioneObbligatoria || !dataBlocco.isEmpty();
    return !dataBlocco.isEmpty() && data <= dataBlocco && !riga.IsCampoDatiUsed(1050);
}

bool TipoMovBase::Riempi_Fine(
    const TabDatiPosition& posizione, const TipoRiga& riga, ContBase* contBase)
{
    return Riempi_Fine(posizione, riga, RowFields(riga.contDati), contBase);
}

bool TipoMovBase::Riempi_Fine(const TabDatiPosition& posizione, const TipoRiga& riga,
    const RowFields& campi, ContBase* contBase)
{
    if (posizione.nrTabella == 103 && contBase) {
        const DatiBaseConta& datiBase = contBase->datiBaseConta;
        const QString& dataBlocco = datiBase.BloccoRegistrazioni_ActualDate;
        if (!csData.isEmpty()) {
            // Dates are compared as text, which follows the calendar only when the year comes
            // first. The start and end dates themselves are allowed, the lock date is not: with a
            // lock at "20240131" a row of that day is held back and one of "20240201" passes,
            // unless field 1050 is in use.
            if (!datiBase.DataInizio.isEmpty() && csData < datiBase.DataInizio)
                errDataInferioreDataInizioConta = true;
            if (!datiBase.DataFine.isEmpty() && datiBase.DataFine < csData)
                errDataSuperioreDataFineConta = true;
            if (!dataBlocco.isEmpty() && csData <= dataBlocco
                && !fieldUsed(riga, campi.find<1050>(), 1050))
                errDataInferioreDataBloccoConta = true;
        } else if ((datiBase.DataRegistrazioneObbligatoria || !dataBlocco.isEmpty())
            && conRegistrazioni) {
            errNessunaDataRegistrazione = true;
        }
    }
    // Dates outside the accounting period count as warnings here, although their marks are named
    // as errors. A 2 already present is not lowered.
    if ((wrnPercCCNonUsata || wrnPercCCFunzioneDefunta || errDataInferioreDataInizioConta
            || errDataSuperioreDataFineConta || wrnCCSegnoMenoNonUsato
            || wrnContoIvaUsatoAncheNellaReg || wrnPossibileErrRegIvaRecuperabile
            || wrnPossibileErrRegIvaDovuta)
        && tipoErrore != 2)
        tipoErrore = 1;
    if (errCodIvaAssente || errCodIvaDisabilitato || errDatiIvaDiversiDaRigaCodice
        || contoIva.errContoNonTrovato || contoIva.errContoNonUsare || item.errContoNonTrovato
        || item.errContoNonUsare || errContoIvaFuoriDivisaBase || errIvaMaggioreImportoReg
        || cc1.errParte || cc2.errParte || cc3.errParte || contoIva.errSegmentiNonTrovati)
        tipoErrore = 2;
    // Of all the errors only these two hold back the whole row; the ones above leave nonRegistrare
    // alone. This has to come before SetImportiRegistra, which is given the flag.
    if (errDataInferioreDataBloccoConta || errNessunaDataRegistrazione) {
        tipoErrore = 2;
        nonRegistrare = true;
    }
    // A reference not read posts nothing: it holds what the reset gave it.
    // A recalculated row holds the VAT it posts in its posted column.
    if (ivaLetta)
        contoIva.SetImportiRegistra(nonRegistrare, campi.find<1205>());
    if (centriLetti) {
        for (TipoMovBaseConto* conto : { &cc1, &cc2, &cc3 })
            conto->SetImportiRegistra(nonRegistrare);
    }
    return true;
}

// A lent text stays tied to the row's own text, so the row must outlive its use.
void TipoMovBase::lendOrCopy(TipoMovBaseConto::Text& testo, const QString& campo) const
{
    // An absent field reads as a field list's own empty text, which dies
    // with the list; an empty text costs no count to copy.
    if (lendRowTexts && !campo.isEmpty())
        testo.lend(campo);
    else
        testo = campo;
}

// Both results are emptied first, so false always comes with empty texts. One filled amount of the
// two is enough for true.
bool TipoMovBase::importoRegistra(
    const TipoMovBaseConto& conto, QString& importo, QString& importoDivisa) const
{
    importo.clear();
    importoDivisa.clear();
    if (!conto.registra || nonRegistrare)
        return false;
    importo = conto.csImporto;
    importoDivisa = conto.csImportoDivisa;
    if (importo.isEmpty() && importoDivisa.isEmpty())
        return false;
    if (conto.segnoNegativo) {
        // Without a second currency both are one text: negated once, or
        // taken from the negation the fill made.
        const bool stesso = importoDivisa.isSharedWith(importo);
        // Whether the two share one text was asked before this line, because importo stops sharing
        // once it is assigned. The last argument is the negation already held by the account.
        importo = TipoMovBaseConto::Negated(importo, conto.csImportoRegistra);
        importoDivisa = stesso
            ? importo
            : TipoMovBaseConto::Negated(importoDivisa, conto.csImportoDivisaRegistra);
    }
    return true;
}

// Meaningful only after Riempi_Fine, which settles nonRegistrare; registra comes from the step
// before it.
bool TipoMovBase::GetImportoRegistraContoIva(QString& importo, QString& importoDivisa) const
{
    return importoRegistra(contoIva, importo, importoDivisa);
}

// The three centres are answered separately: one that is in error gives false while the others can
// still post.
bool TipoMovBase::GetImportoRegistraCC1(QString& importo, QString& importoDivisa) const
{
    return importoRegistra(cc1, importo, importoDivisa);
}

bool TipoMovBase::GetImportoRegistraCC2(QString& importo, QString& importoDivisa) const
{
    return importoRegistra(cc2, importo, importoDivisa);
}

bool TipoMovBase::GetImportoRegistraCC3(QString& importo, QString& importoDivisa) const
{
    return importoRegistra(cc3, importo, importoDivisa);
}
