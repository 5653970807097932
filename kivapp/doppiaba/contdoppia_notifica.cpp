// The reaction of double-entry files to changes of transaction and account
// rows: every "before" takes out what the stored row posts and every
// "after" puts back what the new row posts, so the totals stay exact.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "base/values/testiripetuti.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/doppiaba/tipocontidoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/cstringnumero.h"

#include <QScopeGuard>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool isWholeRow(int colonna)
{
    return colonna == -1 || colonna == -2;
}

// The transaction columns whose change can change what the row posts.
bool postingColumn(int ncd)
{
    static const int colonne[] = { -2, -1, 1010, 1020, 1021, 1022, 1035, 1037, 1038, 1111, 1113,
        1116, 1131, 1350, 1351, 1352, 1370, 1371, 1372 };
    return std::find(std::begin(colonne), std::end(colonne), ncd) != std::end(colonne);
}

// A row with an amount gets these columns from its notification: a row that
// lacks them, as a new or imported one, gets room for all of them at once
// rather than a larger block for each.
void makeRoomForPostedColumns(TipoRiga& riga)
{
    static const int colonne[] = { 1353, 1354, 1356, 1357, 1400, 1402 };
    ContCampo& campi = riga.contDati;
    // The fields are sorted: one walk from the amount on finds them all.
    auto campo = campi.lowerBound(1352);
    const auto fine = campi.end();
    if (campo == fine || (*campo).ncd != 1352)
        return;
    int mancanti = int(std::size(colonne));
    for (++campo; campo != fine && (*campo).ncd <= colonne[std::size(colonne) - 1]; ++campo)
        mancanti -= int(std::count(std::begin(colonne), std::end(colonne), (*campo).ncd));
    if (mancanti > 0)
        campi.reserve(campi.count() + mancanti);
}

} // namespace

bool ContDoppia::ChangeNotifyCampoAfter(const TabDatiPosition& posizione)
{
    if (posizione.sourceRequest != TabDatiPosition::SourceRicalcola)
        DropParsedTransactions();
    if (!GetCartella()->GetTabDati(posizione.nrTabella))
        return true;
    switch (posizione.nrTabella) {
    case 100:
        ChangeNotifyTabConti(true, posizione);
        break;
    case 103:
        ChangeNotifyTabMov(true, posizione);
        break;
    case 105:
        ChangeNotifyTabCambi(true, posizione);
        break;
    case 106:
        ChangeNotifyTabBudget(true, posizione);
        break;
    case 107:
        ChangeNotifyTabItems(true, posizione);
        break;
    case 110:
        ChangeNotifyTabIva(true, posizione);
        break;
    case 1001:
        // The memorized transactions: their computed fields are not kept.
        ChangeNotifyAfterTabEsempi(posizione);
        break;
    default:
        break;
    }
    return true;
}

bool ContDoppia::ChangeNotifyCampoBefore(const TabDatiPosition& posizione)
{
    if (posizione.sourceRequest != TabDatiPosition::SourceRicalcola)
        DropParsedTransactions();
    if (!GetCartella()->GetTabDati(posizione.nrTabella))
        return true;
    switch (posizione.nrTabella) {
    case 100:
        ChangeNotifyTabConti(false, posizione);
        break;
    case 103:
        ChangeNotifyTabMov(false, posizione);
        break;
    case 105:
        ChangeNotifyTabCambi(false, posizione);
        break;
    case 106:
        ChangeNotifyTabBudget(false, posizione);
        break;
    case 107:
        ChangeNotifyTabItems(false, posizione);
        break;
    case 110:
        ChangeNotifyTabIva(false, posizione);
        break;
    default:
        break;
    }
    return true;
}

void ContDoppia::ChangeNotifyTabMov(bool dopo, const TabDatiPosition& posizione)
{
    if (!tabMov || !postingColumn(posizione.nrColonna))
        return;
    const int ncd = posizione.nrColonna;
    RigaList* righe = tabMov->GetRigheMap(KDTabDati::ListaBase);
    // The full recalculation works in the stored row: nothing else reads it
    // meanwhile, and copying each row out and back cost more than the rest.
    // Every step, the VAT calculation's included, says whether it changed
    // the row, so a row changed in place is announced as a stored copy was.
    const bool inPlace = totalsRowsFixed;
    TipoRiga copia;
    if (inPlace ? posizione.nrRiga < 0 || posizione.nrRiga >= righe->count()
                : !righe->RigaGet(posizione.nrRiga, copia))
        return;
    TipoRiga& riga = inPlace ? *righe->listaRighe[size_t(posizione.nrRiga)] : copia;
    bool cambiata = false;
    const TipoMovCalcIva::CodeValues* codiceScritto = nullptr;
    const bool completa = dopo && riga.protezione != TipoRiga::Bloccata;
    if (completa) {
        makeRoomForPostedColumns(riga);
        cambiata |= ChangeNotifyTabMov_ModificaBlocco(riga);
        if (ncd == 1038 && tabItems)
            cambiata |= fillFromItem(riga);
        if ((ncd == 1350 || ncd == 1351) && datiBaseConta.ConIva) {
            cambiata |= ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(riga, posizione, true);
            cambiata |= ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true);
        }
        const bool multi = datiBaseConta.ConMultidivisa;
        bool prodottoCambiato = false;
        // A quantity or a price (1035, 1037) is rare: one look at their
        // range in the values and the formulas finds most rows without.
        const bool conPrezzo = (riga.contDati.HasNcdInRange(1035, 1037)
                                   || riga.formule().HasNcdInRange(1035, 1037))
            && riga.IsCampoDatiUsed(1035, 1037);
        if (conPrezzo) {
            CDecimal prodotto(riga.CampoDatiGetString(1035));
            prodotto *= CDecimal(riga.CampoDatiGetString(1037));
            const CArrotonda arrotonda = multi ? datiBaseConta.ArrotondaDivisa
                                               : GetCartella()->GetDatiBase().GetArrotondaImporto();
            prodottoCambiato = riga.CampoDatiSetIfDifferent(
                multi ? 1371 : 1352, prodotto.Abs().GetAsQString(arrotonda));
            cambiata |= prodottoCambiato;
        }
        bool rigaIntera = false;
        if (multi) {
            const QString importo = riga.CampoDatiGetString(1352);
            const QString cambio = riga.CampoDatiGetString(1372);
            const QString divisa = riga.CampoDatiGetString(1370);
            if (ncd == 1371) {
                cambiata |= EseguiMacroMov_SuCampoImpDivisa(riga, posizione);
            } else if (ncd == -2) {
                ChangeNotifyTabMov_CalcolaImportiMultiDivisa(riga, posizione);
                calculateVat(riga, codiceScritto);
                cambiata = rigaIntera = true;
            } else if (prodottoCambiato) {
                cambiata |= EseguiMacroMov_SuCampoImpDivisa(riga, posizione);
            } else if (ncd == 1372 && !cambio.isEmpty()) {
                cambiata |= EseguiMacroMov_SuCampoCambio(riga, posizione, cambio);
            } else if (ncd == 1370 && !divisa.isEmpty()) {
                cambiata |= EseguiMacroMov_SuCampoSiglaDivisa(riga, posizione, divisa);
            } else if (ncd == 1352 && !importo.isEmpty() && !cambio.isEmpty()
                && divisa != datiBaseConta.DivisaBase) {
                cambiata |= EseguiMacroMov_SuCampoImpDivisaBase(riga, posizione, importo);
            }
        }
        if (!rigaIntera) {
            if (datiBaseConta.ConIva && ncd == 1111)
                cambiata
                    |= ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true);
            cambiata |= calculateVat(riga, codiceScritto);
        }
    }

    KeptRecord<TipoMovDoppia>::Use uso(notifyRecord);
    TipoMovDoppia& movimento = uso.record();
    movimento.AzzeraValori(posizione.nrRiga);
    // The row holds the code's values the VAT step wrote last.
    movimento.codiceScritto = codiceScritto;
    // The fields as the fill reads them, kept while the record is read: a
    // write to the row below takes storage of its own and leaves these, so
    // the record's parts point at their texts instead of counting copies.
    const ContCampo campiLetti = riga.contDati;
    movimento.lendRowTexts = true;
    fillTransaction(posizione, riga, movimento);
    bool erroreCambiato = false;
    if (dopo) {
        TipoMov_VisualizzaErrori(tabMov, movimento);
        const auto tipo = static_cast<TipoRiga::TipoErroreRiga>(movimento.tipoErrore);
        if (riga.tipoErrore != tipo) {
            riga.tipoErrore = tipo;
            cambiata = erroreCambiato = true;
        }
        if (completa) {
            cambiata |= ChangeNotifyMov_RiempiCampiExtra_Doppia(riga, movimento);
            cambiata |= fillDescriptions(riga, movimento);
        }
    }
    if (cambiata) {
        // A row stored back from a copy loses its undo index; so does this one.
        if (&riga == &copia)
            righe->RigaSet(posizione.nrRiga, riga);
        else
            riga.nrRigaUndo = 0;
        tabMov->NotifyViewRowsDataChanged(posizione.nrRiga);
        if (erroreCambiato)
            tabMov->NotifyViewHeaderDataChanged(Qt::Vertical, posizione.nrRiga);
    }
    // Last, once posted: the record is read no more, and the next row resets it.
    const auto tenute = qScopeGuard([&] {
        if (keepingPostings && dopo && size_t(posizione.nrRiga) < parsedPostings.size())
            parsedPostings[size_t(posizione.nrRiga)].Keep(std::move(movimento));
    });
    if (movimento.nonRegistrare)
        return;
    datiBaseConta.DeveRicalcolareTotali = true;
    if (datiBaseConta.ConIva)
        TipoMov_RegistraContoIva(movimento, dopo, REGISTRA_TOTALI);
    TipoMov_RegistraContoDare(movimento, dopo, REGISTRA_TOTALI);
    TipoMov_RegistraContoAvere(movimento, dopo, REGISTRA_TOTALI);
    // Most rows name no cost centre.
    if (movimento.cc3.registra)
        TipoMov_RegistraCC3(movimento, dopo, REGISTRA_TOTALI);
    if (movimento.cc1.registra)
        TipoMov_RegistraCC1(movimento, dopo, REGISTRA_TOTALI);
    if (movimento.cc2.registra)
        TipoMov_RegistraCC2(movimento, dopo, REGISTRA_TOTALI);
    if (tabItems)
        TipoMovBase_RegistraItems(movimento, dopo);
}

bool ContDoppia::ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga& riga)
{
    const TipoMovCalcIva::CodeValues* scritto = nullptr;
    return calculateVat(riga, scritto);
}

bool ContDoppia::calculateVat(TipoRiga& riga, const TipoMovCalcIva::CodeValues*& scritto)
{
    scritto = nullptr;
    // The fields read and written here, found in one walk, again only once
    // the VAT calculation wrote the row: its posted amounts are mostly the
    // ones the row holds.
    static constexpr int ncd[] = { 1123, 1350, 1351, 1352, 1353, 1354 };
    static const QString vuoto;
    const QString* campi[std::size(ncd)];
    const auto trova = [&] { riga.contDati.find(std::begin(ncd), std::end(ncd), campi, &vuoto); };
    trova();
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    const QString importo = CStringNumero::ConvFromQString(*campi[3], arrotonda, false);
    // The posted amounts and the contra account, compared before any is
    // written, which moves the texts found; a row without VAT fields
    // (`gemello` null) has no contra account to empty.
    const auto scrivi = [&](const QString& dare, const QString& avere, const QString* gemello) {
        const auto diverso = [](const QString* nellaRiga, const QString& valore) {
            return !nellaRiga->isSharedWith(valore) && *nellaRiga != valore;
        };
        const bool dareDiverso = diverso(campi[4], dare);
        const bool avereDiverso = diverso(campi[5], avere);
        const bool gemelloDiverso = gemello && diverso(campi[0], *gemello);
        if (dareDiverso)
            riga.CampoDatiSetIfDifferent(1353, dare);
        if (avereDiverso)
            riga.CampoDatiSetIfDifferent(1354, avere);
        if (gemelloDiverso)
            riga.CampoDatiSetIfDifferent(1123, *gemello);
        return dareDiverso || avereDiverso || gemelloDiverso;
    };
    // Without calculated VAT both sides take the amount itself. A row
    // without a VAT code and without VAT fields (all lie in this range) has
    // no VAT to calculate and none to empty.
    const bool campiIva = riga.contDati.HasNcdInRange(1100, 1144);
    if (!datiBaseConta.ConIva || !campiIva)
        return scrivi(importo, importo, campiIva ? &vuoto : nullptr);
    // Made only here: a record that every row declared, engaged or not, had
    // its storage cleared at every row.
    TipoMovCalcIva iva(this);
    if (vatCodesKept)
        iva.keptCodes = &vatCodes;
    const bool calcolata = iva.CalcolaImportiIva(riga, importo);
    // VAT fields emptied because the VAT cannot be calculated change the row too.
    const bool ivaCambiata = iva.righeScritte;
    if (ivaCambiata)
        trova();
    if (!calcolata)
        return scrivi(importo, importo, &vuoto) || ivaCambiata;
    // The sides take the texts the calculation wrote into the row, as its
    // record holds them: the row may have moved on the way.
    scritto = iva.codiceLetto;
    const TipoCampoConParti parti = GetCampoConParti();
    const auto conto
        = [&](int ncd) { return parti.GetPartByIndex(*campi[ncd == 1350 ? 1 : 2], 0); };
    const QString* dare = &iva.csImportoRegContoCompleto;
    const QString* avere = dare;
    QString gemello;
    if (iva.segnoNegativoIva) {
        gemello = conto(1351);
        avere = &iva.csImportoRegContoSenzaIva;
    } else {
        gemello = conto(1350);
        dare = &iva.csImportoRegContoSenzaIva;
    }
    if (iva.csImportoIvaContabilizzata.isEmpty() && gemello.isEmpty()) {
        // The account of the sign's side is the empty one.
        const QString contoAvere = iva.segnoNegativoIva ? QString() : conto(1351);
        gemello = !contoAvere.isEmpty() ? contoAvere : conto(1350);
    }
    return scrivi(*dare, *avere, &gemello) || ivaCambiata;
}

bool ContDoppia::fillDescriptions(TipoRiga& riga, const TipoMovDoppia& movimento)
{
    // Most rows name no cost centre and hold no description of one to
    // empty: one look at their columns' range tells.
    const bool centri = riga.contDati.HasNcdInRange(1025, 1029);
    const struct
    {
        const TipoMovBaseConto& parte;
        int nrTabella;
        int ncd;
        bool cercare;
    } descrizioni[]
        = { { movimento.contoDare, 100, 1356, true }, { movimento.contoAvere, 100, 1357, true },
              { movimento.contoIva, movimento.contoIva.nrTabConto, 1120, true },
              { movimento.cc1, 100, 1028, centri }, { movimento.cc2, 100, 1029, centri },
              { movimento.cc3, 100, 1025, centri } };
    bool cambiata = false;
    for (const auto& d : descrizioni) {
        if (d.nrTabella == 100 && size_t(d.parte.nrRigaConto) < accountSums.size()) {
            // A book's rows share the texts they repeat, an account's
            // description among them: once one row holds the account's text
            // equal, the others that share it need no characters compared.
            QString& descrizione = accountSums[size_t(d.parte.nrRigaConto)].descrizione;
            const QString* tenuta = riga.contDati.find(d.ncd);
            if (tenuta && tenuta->isSharedWith(descrizione))
                continue;
            if (tenuta && *tenuta == descrizione) {
                if (TestiRipetuti::tenuto(*tenuta))
                    descrizione = *tenuta;
                continue;
            }
            cambiata |= riga.CampoDatiSetIfDifferent(d.ncd, descrizione);
        } else if (d.parte.nrRigaConto >= 0 || (d.cercare && riga.contDati.find(d.ncd))) {
            // Most rows name no VAT account and no cost centre, and hold no
            // description of them to empty.
            cambiata |= RiprendiDesContoInMov(d.parte.nrRigaConto, d.nrTabella, riga, d.ncd);
        }
    }
    return cambiata;
}

bool ContDoppia::fillFromItem(TipoRiga& riga)
{
    QString id = riga.CampoDatiGetString(1038);
    TipoContiBase::ContabilitaTrasformaInCC(id, QChar());
    int trovata = -1;
    if (id.isEmpty() || !TrovaConto(tabItems, id, trovata))
        return false;
    TipoRiga articolo;
    tabItems->RigaGet(trovata, articolo);
    const struct
    {
        int daArticolo;
        int inRiga;
    } campi[] = { { 1012, 1012 }, { 1015, 1351 }, { 1018, 1036 }, { 1019, 1037 } };
    for (const auto& c : campi) {
        const QString valore = articolo.CampoDatiGetString(c.daArticolo);
        if (!valore.isEmpty())
            riga.CampoDatiSet(c.inRiga, valore);
    }
    ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true);
    return true;
}

bool ContDoppia::ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(
    TipoRiga& riga, const TabDatiPosition& posizione, bool sempre)
{
    TipoMovDoppia movimento;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
    // The value of each account's row, empty for an account not found.
    const auto dalConto = [&](const TipoMovBaseConto& parte, int ncd) {
        QString valore;
        if (parte.nrRigaConto >= 0)
            CampoDatiGetTabConto(100, parte.nrRigaConto, ncd, valore);
        return valore;
    };
    bool cambiata = false;
    if (sempre || !riga.IsCampoDatiUsed(1111)) {
        const QString dare = dalConto(movimento.contoDare, 1042);
        const QString avere = dalConto(movimento.contoAvere, 1042);
        if (!dare.isEmpty() && !avere.isEmpty()) {
            // Two accounts that each prescribe a code: the user chooses.
            cambiata |= riga.CampoDatiSetIfDifferent(1111, QString());
        } else if (!dare.isEmpty() || !avere.isEmpty()) {
            cambiata |= riga.CampoDatiSetIfDifferent(1111, dare.isEmpty() ? avere : dare);
        }
    }
    if (!sempre && (riga.IsCampoDatiUsed(1350) || riga.IsCampoDatiUsed(1351)))
        return cambiata;
    const QString dare = dalConto(movimento.contoDare, 1040);
    const QString avere = dalConto(movimento.contoAvere, 1040);
    if (dare.isEmpty() != avere.isEmpty())
        cambiata |= riga.CampoDatiSetIfDifferent(1118, dare.isEmpty() ? avere : dare);
    return cambiata;
}

void ContDoppia::ChangeNotifyTabConti(bool dopo, const TabDatiPosition& posizione)
{
    const int col = posizione.nrColonna;
    if (col == 1035 || col == 1037 || col == 1039) {
        datiBaseConta.DeveRicalcolareTotali = true;
        return;
    }
    static const int colonne[] = { 1010, 1011, 1013, 1014, 1024, 1050, 1051, -1, -2 };
    if (std::find(std::begin(colonne), std::end(colonne), col) == std::end(colonne)) {
        if (AppExtention::ColonnaUtenteDaTotalizzare(tabConti, col))
            datiBaseConta.DeveRicalcolareTotali = true;
        return;
    }
    datiBaseConta.DeveRicalcolareTotali = true;
    const bool multi = datiBaseConta.ConMultidivisa;
    if ((col == 1051 && !multi) || (col == 1024 && multi))
        return;
    if (datiBaseConta.ConTabBudget && (col == 1024 || col == 1050 || col == 1051))
        datiBaseConta.DeveRicalcolareBudget = true;
    if (!tabConti)
        return;

    TipoRiga riga;
    tabConti->RigaGet(posizione.nrRiga, riga);
    // A row that is neither an account nor a group, as a group row whose
    // code was erased or a row copied over one, has no sums: what it held
    // was a group's or another row's, and would add into its Gr.
    if (dopo && (col == 1010 || col == 1011 || isWholeRow(col))
        && posizione.sourceRequest != TabDatiPosition::SourceRicalcola
        && riga.CampoDatiGetString(1010).isEmpty() && riga.CampoDatiGetString(1011).isEmpty()) {
        bool svuotata = false;
        for (const int ncd : postedAccountColumns())
            svuotata |= riga.CampoDatiSetIfDifferent(ncd, QString());
        if (svuotata)
            tabConti->GetRigheMap(KDTabDati::ListaBase)->RigaSet(posizione.nrRiga, riga);
    }
    TipoContiDoppia conti;
    TipoConti_RiempiTipoConti(tabConti, posizione.nrRiga, riga, conti);

    if (dopo && col == 1011 && posizione.nrRiga > 0 && IsRigaSoloConto(riga)
        && (conti.contoNormale || conti.centroCosto1 || conti.centroCosto2 || conti.centroCosto3
            || conti.segmento)
        && completeFromAccountAbove(posizione.nrRiga, riga))
        return;

    // Transactions post by account id: when an id they use appears or
    // disappears, only a full recalculation puts their postings right.
    const bool idCambiato = col == 1011 || isWholeRow(col);
    if (idCambiato && posizione.sourceRequest != TabDatiPosition::SourceRicalcola
        && !conti.csConto.isEmpty()) {
        // A row that also holds a group code shows the group's sums, not
        // whether transactions post to it.
        const bool usato = dopo || !conti.csGruppo.isEmpty()
            ? transactionsReferTo(conti.csConto, { 1350, 1351, 1114 })
            : riga.IsCampoDatiUsed(1026, 1027);
        if (usato)
            datiBaseConta.DeveRicalcolareTutto = true;
    }
    // While the row was a group its debit and credit held the group's sums.
    if (dopo && col == 1010 && conti.csGruppo.isEmpty() && !conti.csConto.isEmpty()
        && posizione.sourceRequest != TabDatiPosition::SourceRicalcola
        && transactionsReferTo(conti.csConto, { 1350, 1351, 1114 }))
        datiBaseConta.DeveRicalcolareTutto = true;

    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    // An opening stored with more decimals than the file keeps counts as
    // the file rounds it, in the opening difference as in the Totals rows.
    QString apertura = conti.csApertura.isEmpty()
        ? QString()
        : CDecimal(conti.csApertura).Arrotonda(arrotonda).GetAsQString();
    QString saldo = conti.csSaldo;
    // The account id is among the columns that post, so that a row that
    // becomes or stops being an account takes its opening along.
    const bool posta = col == 1010 || col == 1011 || col == 1013 || col == 1024 || col == 1050
        || col == 1051 || isWholeRow(col);
    if (dopo && posta && !multi) {
        saldo = CStringNumero::ImportoAddiziona(apertura, riga.CampoDatiGetString(1026), arrotonda);
        saldo = CStringNumero::ImportoSottrae(saldo, riga.CampoDatiGetString(1027), arrotonda);
        if (saldo != conti.csSaldo)
            tabConti->CampoDatiSetNumber(
                posizione.nrRiga, 1025, saldo, arrotonda, tipoScriviSostituisci);
    } else if (dopo && posta) {
        // The opening in base currency follows from the opening in currency.
        apertura = conti.aperturaBase;
        QString saldoDivisa;
        saldo.clear();
        if (!conti.errDivisaContoNonTrovata) {
            saldo = apertura;
            saldoDivisa = conti.aperturaDivisa;
        }
        const CArrotonda& inDivisa = datiBaseConta.ArrotondaDivisa;
        saldo = CStringNumero::ImportoAddiziona(saldo, riga.CampoDatiGetString(1026), arrotonda);
        saldo = CStringNumero::ImportoSottrae(saldo, riga.CampoDatiGetString(1027), arrotonda);
        saldoDivisa
            = CStringNumero::ImportoAddiziona(saldoDivisa, riga.CampoDatiGetString(1060), inDivisa);
        saldoDivisa
            = CStringNumero::ImportoSottrae(saldoDivisa, riga.CampoDatiGetString(1061), inDivisa);
        const int r = posizione.nrRiga;
        tabConti->CampoDatiSetNumber(r, 1024, apertura, arrotonda, tipoScriviSostituisci);
        tabConti->CampoDatiSetNumber(r, 1025, saldo, arrotonda, tipoScriviSostituisci);
        tabConti->CampoDatiSetNumber(r, 1052, saldoDivisa, inDivisa, tipoScriviSostituisci);
    }
    // A row that is also a group holds the group's sums, not an opening of its own.
    if (posta && conti.contoNormale && conti.csGruppo.isEmpty()) {
        if (conti.IsClasseSaldiApertura()) {
            if (dopo)
                datiBaseConta.DifferenzaSaldiIniziali.ImportoAddiziona(apertura);
            else
                datiBaseConta.DifferenzaSaldiIniziali.ImportoSottrai(apertura);
        }
        if (conti.rigaTotali >= 0) {
            RegistraTabTotali_NrClasse(conti.nrClasse, apertura, dopo, true);
            RegistraTabTotali_NrClasse(conti.nrClasse, saldo, dopo, false);
        }
    }
    if (dopo) {
        TipoConti_VisualizzaErrori(tabConti, conti);
        const auto tipo = static_cast<TipoRiga::TipoErroreRiga>(conti.tipoErrore);
        if (tabConti->GetTipoErroreRiga(posizione.nrRiga) != tipo)
            tabConti->SetTipoErroreRiga(posizione.nrRiga, tipo);
    }
}

bool ContDoppia::completeFromAccountAbove(int nrRiga, const TipoRiga& riga)
{
    TipoRiga sopra;
    int r = nrRiga - 1;
    for (; r > 0; --r) {
        tabConti->RigaGet(r, sopra);
        if (!sopra.IsRigaVuota())
            break;
    }
    if (r == 0)
        tabConti->RigaGet(0, sopra);
    const QString conto = sopra.CampoDatiGetString(1011);
    if (conto.isEmpty()
        || TipoContiBase::GetTipoConto(conto)
            != TipoContiBase::GetTipoConto(riga.CampoDatiGetString(1011)))
        return false;
    TipoRiga nuova = riga;
    bool copiato = false;
    for (const int ncd : { 1013, 1014, 1050 }) {
        const QString valore = sopra.CampoDatiGetString(ncd);
        if (!valore.isEmpty()) {
            nuova.CampoDatiSet(ncd, valore);
            copiato = true;
        }
    }
    // Storing the whole row notifies this engine before and after, which
    // posts the completed row.
    return copiato && tabConti->RigaSet(nrRiga, nuova);
}
