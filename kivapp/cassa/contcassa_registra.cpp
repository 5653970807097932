// Parsing transaction, budget, account and category rows of
// income-and-expense files and cash books, and the rows' messages.
#include "kivapp/cassa/contcassa.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/cassa/tipoconticassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "kivapp/contbase/texts/cassamsg.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <initializer_list>

// Table rows become typed records here: the fill methods set figures and error flags, and the
// VisualizzaErrori methods later turn those flags into messages. A transaction passes through
// fillTransaction, which reads its cells in one sweep, resolves category and account with
// resolvePart, then settles signs, second currency, cost centres, VAT and the row's balance. While
// passOpen is set, resolvePart reuses the results stored for each typed text. CreaTipoMov and
// CreaTipoConti allocate the record classes that the dynamic_casts in the fill methods expect.
TipoMovBase* ContCassa::CreaTipoMov() const
{
    return new TipoMovCassa();
}

TipoContiBase* ContCassa::CreaTipoConti() const
{
    return new TipoContiCassa();
}

namespace {

// A signed amount into the part: its absolute value and the sign flag.
void setSignedAmount(TipoMovBaseConto& parte, const QString& importo)
{
    // "-50.00" becomes "50.00" with the flag set; later steps flip the flag and leave the text
    // alone.
    parte.segnoNegativo = CStringNumero::ImportoGetSign(importo) < 0;
    parte.csImporto = CStringNumero::ImportoSetSegnoPositivo(importo);
}

// The texts of a reference as typed; a commented one has no id.
void readReference(TipoMovBaseConto& parte, const TipoCampoConParti& parti, const QString& testo)
{
    parte.csContoTesto = testo;
    // A text such as "[1000]" leaves this empty, and csConto with it, so the row shows the account
    // but looks nothing up.
    parte.csContoSenzaCommento = testo.startsWith(QLatin1Char('['))
        ? QString()
        : TipoContiBase::ContoCommentato_Rimuovi(testo);
    parte.csContoCommentato = parti.GetPartByIndex(TipoContiBase::ContoCommentato_Estrai(testo), 0);
    // An id not in brackets is both texts: its part is looked up once.
    parte.csConto = parte.csContoSenzaCommento.isSharedWith(testo)
        ? parte.csContoCommentato
        : parti.GetPartByIndex(parte.csContoSenzaCommento, 0);
}

} // namespace

// Merges two lists in one sweep, so both the row's fields and letture must be in ascending column
// order. A column the row lacks leaves its target string as it was.
void ContCassa::readFields(const TipoRiga& riga, std::initializer_list<FieldReading> letture)
{
    auto lettura = letture.begin();
    for (const ContCampo::Voce campo : riga.contDati) {
        // With readings 1117 and 1350 and a row holding 1011 and 1350, the field 1011 matches
        // nothing; at 1350 the reading 1117 is passed over and 1350 is taken.
        while (lettura != letture.end() && lettura->ncd < campo.ncd)
            ++lettura;
        if (lettura == letture.end())
            break;
        if (lettura->ncd == campo.ncd) {
            *lettura->valore = campo.valore;
            ++lettura;
        }
    }
}

namespace {

bool disabled(const ContBase& motore, const TipoMovBaseConto& parte)
{
    QString valore;
    // The part must already have its table and row numbers. The value 2 alone blocks it; other
    // values let it post.
    motore.CampoDatiGetTabConto(parte.nrTabConto, parte.nrRigaConto, 1021, valore);
    return CStringNumero::ConvToi(valore) == 2;
}

} // namespace

bool ContCassa::TipoMov_RiempiTipoMov(
    const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase& record)
{
    auto* movimento = dynamic_cast<TipoMovCassa*>(&record);
    // A record of another class gives false and is left untouched. The cast to const picks the
    // overload below; without it the call would be ambiguous, as each overload fits one argument
    // better.
    return movimento
        && TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), *movimento);
}

bool ContCassa::TipoMov_RiempiTipoMov(
    const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovCassa& mov)
{
    // A caller may reuse one record for many rows, and fillTransaction does not reset it. Code
    // that calls fillTransaction directly has to pass a fresh record, as balanceRow does.
    mov.AzzeraValori(posizione.nrRiga);
    return fillTransaction(posizione, riga, mov);
}

bool ContCassa::fillTransaction(
    const TabDatiPosition& posizione, const TipoRiga& riga, TipoMovCassa& mov)
{
    mov.nrRiga = posizione.nrRiga;
    mov.Riempi_Inizio(riga, this);
    // Such a row still counts as parsed: the record keeps what Riempi_Inizio put there, and no
    // account, category or amount is resolved.
    if (riga.valore8 == 2)
        return true;
    const bool cassa = !IsSemplice();
    const bool conIva = datiBaseConta.ConIva;
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();

    QString ivaRegistrata;
    QString categoria;
    QString importoConto;
    QString importoCategoria;
    QString conto;
    // The column numbers in this list must stay ascending, or readFields passes over the ones out
    // of order.
    readFields(riga,
        { { 1117, &ivaRegistrata }, { 1350, &categoria }, { 1351, &mov.importoEntrate },
            { 1352, &mov.importoUscite }, { 1354, &importoConto }, { 1355, &importoCategoria },
            { 1357, &conto }, { 1359, &mov.importoMov } });
    setSignedAmount(mov.conto, importoConto);
    mov.importoConto = mov.conto.csImporto;
    // Without VAT the category takes the account's amount: read once.
    if (importoCategoria == importoConto) {
        mov.categoria.segnoNegativo = mov.conto.segnoNegativo;
        mov.categoria.csImporto = mov.conto.csImporto;
    } else {
        setSignedAmount(mov.categoria, importoCategoria);
    }

    // Taken once for both parts; in a cash book it decides whether the account side is the cash
    // account.
    const bool rigaVuota = riga.IsRigaVuota();
    resolvePart(mov.categoria, categoria, true, rigaVuota);
    resolvePart(mov.conto, conto, false, rigaVuota);
    TipoMovBaseConto& cat = mov.categoria;
    // A transfer: the other account receives what the first gives.
    if (cat.nrTabConto == 100)
        cat.segnoNegativo = !cat.segnoNegativo;

    // importoConto has lost its sign, so the sign is put back before conversion. Otherwise an
    // expense would be compared with a positive second-currency amount.
    if (cassa && datiBaseConta.ConMultidivisa) {
        mov.importoDivisa2 = riga.CampoDatiGetString(1360);
        const QString conSegno = mov.conto.segnoNegativo
            ? CStringNumero::ImportoSetSegnoNegativo(mov.importoConto)
            : mov.importoConto;
        Cambio_CambiaInDivisa2(conSegno, mov.importoDivisa2Calcolato);
        // Compared with their signs; an empty second-currency amount has
        // nothing to compare.
        if (!mov.importoDivisa2.isEmpty()
            && CDecimal(mov.importoDivisa2) != CDecimal(mov.importoDivisa2Calcolato)) {
            // If 91 is typed where 90 was calculated, the typed 91 is posted and the row is
            // flagged. The flag is dropped again when 91 converted back to base currency equals
            // the row's amount, which covers plain rounding differences.
            mov.differenzaDivisa2 = true;
            mov.conto.csImportoDivisa = mov.importoDivisa2;
            QString base;
            Cambio_CambiaInDivisaBase(base, mov.importoDivisa2);
            if (CDecimal(base)
                == CDecimal(CalcolaImportoMov(mov.importoEntrate, mov.importoUscite)))
                mov.differenzaDivisa2 = false;
        }
    }

    const struct
    {
        TipoMovBaseConto* cc;
        int usaImporto;
    } centri[] = { { &mov.cc1, datiBaseConta.CC1_RegIva_usaImporto },
        { &mov.cc2, datiBaseConta.CC2_RegIva_usaImporto },
        { &mov.cc3, datiBaseConta.CC3_RegIva_usaImporto } };
    for (const auto& c : centri) {
        // A negative row number means no cost centre was found in this slot, so its sign and
        // amount stay untouched.
        if (c.cc->nrRigaConto < 0)
            continue;
        if (datiBaseConta.segnoCCisSegnoImporto)
            c.cc->segnoNegativo = mov.conto.segnoNegativo;
        // The setting of each centre picks 1121 or 1122 on rows with VAT. All other cases take the
        // transaction's amount without its sign, which the part keeps in its flag.
        if (conIva && !ivaRegistrata.isEmpty() && c.usaImporto == 1)
            c.cc->csImporto = riga.CampoDatiGetString(1121);
        else if (conIva && !ivaRegistrata.isEmpty() && c.usaImporto == 2)
            c.cc->csImporto = riga.CampoDatiGetString(1122);
        else
            c.cc->csImporto = CStringNumero::ImportoSetSegnoPositivo(mov.importoMov);
    }

    mov.Riempi_DovrebbeRegistrareConti(riga, datiBaseConta);
    // A text in column 1020 of the VAT code silences the VAT warnings below; without a code it
    // stays empty and they remain active.
    QString senzaAvviso;
    if (conIva && mov.nrRigaCodIva >= 0 && tabIvaCod)
        tabIvaCod->CampoDatiGet(mov.nrRigaCodIva, 1020, senzaAvviso);
    // Found: the part is posted (not disabled, no error).
    const bool ivaTrovata = mov.contoIva.registra;
    if (conIva && senzaAvviso.isEmpty() && ivaTrovata
        && (mov.contoIva.csConto == mov.conto.csConto || mov.contoIva.csConto == cat.csConto))
        mov.wrnContoIvaUsatoAncheNellaReg = true;
    // A VAT account kept in table 101 has the opposite sign of one in table 100, so the flag is
    // turned.
    if (ivaTrovata && mov.contoIva.nrTabConto == 101)
        mov.contoIva.segnoNegativo = !mov.contoIva.segnoNegativo;

    // Each amount is read here once, for the balance and for the posting.
    // The balance takes the account's amount even when the row turns out
    // not to post.
    CDecimal saldo;
    mov.conto.SetImportiRegistra(false);
    CDecimal valoreConto;
    if (mov.RegistraConto()) {
        valoreConto = CDecimal(mov.conto.csImportoRegistra);
        saldo += valoreConto;
    }
    // A text read already is not read again.
    const auto valueOf = [&](const QString& testo) {
        return !testo.isEmpty() && testo.isSharedWith(mov.conto.csImportoRegistra)
            ? valoreConto
            : CDecimal(testo);
    };
    CDecimal valoreCategoria;
    if (cat.registra) {
        valoreCategoria = valueOf(cat.csImporto);
        // Subtracted when exactly one of the two conditions holds. An income of 100.00 puts
        // +100.00 on the account; its category in table 101 is not negative, so 100.00 is taken
        // off and the row balances at zero.
        saldo += cat.segnoNegativo != (cat.nrTabConto == 101) ? CDecimal() - valoreCategoria
                                                              : valoreCategoria;
    }
    // A purchase of 122.00 with recoverable VAT gives -122.00 for the account, +100.00 for the
    // category and +22.00 here, so zero. A sale with due VAT gives 122.00 - 100.00 - 22.00.
    if (ivaTrovata) {
        // Due VAT is stored negative already: its size is taken off, or a
        // correct sale would count it twice.
        if (mov.segnoNegativoIva)
            saldo.ImportoSottrai(CStringNumero::ImportoSetSegnoPositivo(ivaRegistrata));
        else
            saldo.ImportoAddiziona(ivaRegistrata);
    }
    mov.importo = saldo.Arrotonda(arrotonda);
    // Tested after rounding, so a remainder below the file's rounding is no error. Outside cash
    // books, or without a posted VAT account, the balance is kept but not flagged.
    mov.saldoNonZero = cassa && ivaTrovata && !mov.importo.IsZero();

    if (conIva && !mov.contoIva.csConto.isEmpty() && !importoCategoria.isEmpty()
        && !ivaRegistrata.isEmpty() && senzaAvviso.isEmpty()) {
        const int t = cat.nrTabConto;
        // cat.segnoNegativo has already been turned for table 100, which is why the two tables
        // appear with opposite signs. Due VAT on a category in table 101 with a negative amount,
        // as for an expense, raises the first warning.
        const bool lato = (t == 101 && cat.segnoNegativo) || (t == 100 && !cat.segnoNegativo);
        const bool latoOpposto
            = (t == 101 && !cat.segnoNegativo) || (t == 100 && cat.segnoNegativo);
        if (mov.segnoNegativoIva && lato)
            mov.wrnPossibileErrRegIvaDovuta = true;
        else if (!mov.segnoNegativoIva && latoOpposto)
            mov.wrnPossibileErrRegIvaRecuperabile = true;
    }
    if (!cat.csConto.isEmpty() || !mov.contoIva.csConto.isEmpty() || !mov.importoConto.isEmpty()
        || !mov.importoDivisa2.isEmpty())
        mov.conRegistrazioni = true;
    // A part's flags describe what went wrong; tipoErrore is the single value that balanceRow
    // copies to the row.
    for (const TipoMovBaseConto* p : { &mov.conto, &cat })
        if (p->errContoNonTrovato || p->errContoNonUsare || p->errSegmentiNonTrovati)
            mov.tipoErrore = 2;
    if (mov.saldoNonZero || mov.differenzaDivisa2)
        mov.tipoErrore = 2;
    mov.Riempi_Fine(posizione, riga, this);
    // The account's posting texts were prepared above as if the row would post. Now that
    // Riempi_Fine has run, a row that must not post has them set again with true.
    if (mov.nonRegistrare)
        mov.conto.SetImportiRegistra(true);
    // The category of the account's own amount posts the same signed text.
    if (!mov.nonRegistrare && cat.registra == mov.conto.registra
        && cat.segnoNegativo == mov.conto.segnoNegativo && cat.csImporto == mov.conto.csImporto
        && cat.csImportoDivisa.isEmpty() && mov.conto.csImportoDivisa.isEmpty()) {
        cat.csImportoRegistra = mov.conto.csImportoRegistra;
        cat.csImportoDivisaRegistra = mov.conto.csImportoDivisaRegistra;
    } else {
        cat.SetImportiRegistra(mov.nonRegistrare);
    }
    if (!mov.nonRegistrare)
        mov.valoreRegistraConto = valoreConto;
    QString parte;
    // Without a negative sign the value read for the balance serves again. With one, the posting
    // text carries the sign, so it is read anew or taken from the account when both share one
    // string.
    if (mov.GetImportoRegistraCategoria(parte))
        mov.valoreRegistraCategoria = cat.segnoNegativo ? valueOf(parte) : valoreCategoria;
    return true;
}

// During a full pass each distinct text is looked up once and its result stored, with categories
// and accounts apart because the same text is searched differently for each.
void ContCassa::resolvePart(
    TipoMovBaseConto& parte, const QString& testo, bool categoria, bool rigaVuota)
{
    // A cash book's empty row has no cash account: it is looked up as typed.
    QHash<QString, TipoMovBaseConto>* note = !passOpen ? nullptr
        : categoria                                    ? &passCategoryParts
        : !IsSemplice() && rigaVuota                   ? nullptr
                                                       : &passAccountParts;
    if (!note) {
        lookUpPart(parte, testo, categoria, rigaVuota);
        return;
    }
    auto trovata = note->constFind(testo);
    if (trovata == note->cend()) {
        TipoMovBaseConto nuova;
        lookUpPart(nuova, testo, categoria, rigaVuota);
        trovata = note->insert(testo, nuova);
    }
    // Copied field by field because parte already holds this row's amount and sign, which a whole
    // assignment would overwrite. A new field set by lookUpPart has to be added here too, or it is
    // lost on rows using a stored result.
    const TipoMovBaseConto& nota = *trovata;
    parte.csContoTesto = nota.csContoTesto;
    parte.csContoSenzaCommento = nota.csContoSenzaCommento;
    parte.csContoCommentato = nota.csContoCommentato;
    parte.csConto = nota.csConto;
    parte.nrTabConto = nota.nrTabConto;
    parte.nrRigaConto = nota.nrRigaConto;
    parte.registra = nota.registra;
    parte.errContoNonUsare = nota.errContoNonUsare;
    parte.errContoNonTrovato = nota.errContoNonTrovato;
    parte.errSegmentiNonTrovati = nota.errSegmentiNonTrovati;
    parte.listaSegmentiNonTrovati = nota.listaSegmentiNonTrovati;
}

void ContCassa::lookUpPart(
    TipoMovBaseConto& parte, const QString& testo, bool categoria, bool rigaVuota)
{
    const bool cassa = !IsSemplice();
    readReference(parte, GetCampoConParti(), testo);
    // In a cash book the account side of a row with data is the cash account whatever was typed.
    // During a full pass its id comes from passCashAccount, set once before the first row.
    if (!categoria && cassa && !rigaVuota) {
        parte.csConto = parte.csContoSenzaCommento
            = passOpen ? passCashAccount : GetContoCassa_ID();
    }
    if (!parte.csConto.isEmpty()) {
        // A category may be found in either table, which is how transfers work, but a cash book
        // refuses a hit in table 100. The account side searches accounts alone.
        const bool trovata = categoria
            ? TrovaContoTabContoID(parte.csConto, parte.nrTabConto, parte.nrRigaConto)
                && !(cassa && parte.nrTabConto == 100)
            : TrovaContoTabConti1(parte.csConto, parte.nrRigaConto);
        if (trovata) {
            parte.nrTabConto = categoria ? parte.nrTabConto : 100;
            parte.registra = true;
            // Asked after nrTabConto is set, since the check reads the cell through it. A disabled
            // part keeps its table and row but does not post.
            if (disabled(*this, parte)) {
                parte.errContoNonUsare = true;
                parte.registra = false;
            }
        } else {
            // The search may have filled these numbers even though its hit was refused, as in a
            // cash book naming an account, so they are put back to none.
            parte.nrRigaConto = -1;
            parte.nrTabConto = 0;
            parte.errContoNonTrovato = true;
        }
    }
    // Runs for parts without an id as well, on the text without its comment, because segments can
    // be wrong independently of the account.
    parte.errSegmentiNonTrovati = TipoMovBase_ControllaEsistenzaSegmenti(
        parte.csContoSenzaCommento, parte.listaSegmentiNonTrovati);
}

// The flags are independent, so one row can raise several messages. Each is tied to the cell that
// caused it, 1357 for the account and 1350 for the category, while the balance message passes 0.
void ContCassa::TipoMov_VisualizzaErrori(KDTabDati* tabella, TipoMovCassa& mov)
{
    ContBase::TipoMov_VisualizzaErrori(tabella, mov);
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!messaggi || !tabella)
        return;
    const auto errore = [&](const TextDef& testo, const QString& valore, int ncd) {
        messaggi->AggiungiErrore(testo, valore, tabella, mov.nrRiga, ncd);
    };
    const auto segmenti = [](const TipoMovBaseConto& p) {
        return p.listaSegmentiNonTrovati.join(QLatin1Char(' '));
    };
    if (mov.saldoNonZero)
        errore(CassaMsg(CassaMsg::errSaldoOperazioneCassaNonZero, -1),
            mov.importo.GetAsQString(GetCartella()->GetDatiBase().GetArrotondaImporto()), 0);
    if (mov.conto.errContoNonTrovato)
        errore(CassaMsg(CassaMsg::errContoNonTrovato, -1), mov.conto.csConto, 1357);
    if (mov.conto.errContoNonUsare)
        errore(ContaMsg(ContaMsg::errContoNonUsare, -1), mov.conto.csConto, 1357);
    if (mov.conto.errSegmentiNonTrovati)
        errore(CassaMsg(CassaMsg::errRipartizioneContoNonTrovata, -1), segmenti(mov.conto), 1357);
    if (mov.categoria.errContoNonTrovato)
        errore(CassaMsg(CassaMsg::errCategoriaNonTrovata, -1), mov.categoria.csConto, 1350);
    if (mov.categoria.errContoNonUsare)
        errore(ContaMsg(ContaMsg::errContoNonUsare, -1), mov.categoria.csConto, 1350);
    if (mov.categoria.errSegmentiNonTrovati)
        errore(CassaMsg(CassaMsg::errRipartizioneCategoriaNonTrovata, -1), segmenti(mov.categoria),
            1350);
}

bool ContCassa::TipoConti_RiempiTipoConti(
    KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record)
{
    // A record of another class returns false without being filled.
    auto* conti = dynamic_cast<TipoContiCassa*>(&record);
    return conti && TipoConti_RiempiTipoConti(tabella, riga, datiRiga, *conti);
}

bool ContCassa::TipoConti_RiempiTipoConti(
    KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiCassa& conti)
{
    conti.AzzeraValori(riga);
    TipoConti_RiempiTipoConti_Inizio(tabella, riga, datiRiga, conti);
    // Accounts and categories share one set of ids.
    KDTabDati* altra = tabella == tabConti ? tabCategorie
        : tabella == tabCategorie          ? tabConti
                                           : nullptr;
    if (altra && !conti.csConto.isEmpty()) {
        const int n = altra->GetNrRighe();
        // Stops at the first match, and does not start if the row is already marked as a
        // duplicate. Case is ignored, so "Bank" among the accounts clashes with "BANK" among the
        // categories.
        for (int r = 0; r < n && !conti.errContoDoppio; ++r) {
            QString id;
            altra->CampoDatiGet(r, 1011, id);
            if (id.compare(conti.csConto, Qt::CaseInsensitive) == 0)
                conti.errContoDoppio = true;
        }
    }
    // Has to come after the search, so that the record is completed with errContoDoppio already
    // decided.
    TipoConti_RiempiTipoConti_Fine(conti);
    return true;
}

void ContCassa::TipoConti_VisualizzaErrori(KDTabDati* tabella, TipoContiCassa& conti)
{
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!messaggi || !tabella)
        return;
    const int riga = conti.nrRiga;
    // The row's earlier messages go first, so that a corrected error disappears and a remaining
    // one is not listed twice.
    messaggi->ClearList(GetCartella(), tabella, riga);
    const auto errore = [&](ContaMsg::TextId chiave, const QString& valore, int ncd) {
        messaggi->AggiungiErrore(ContaMsg(chiave, -1), valore, tabella, riga, ncd);
    };
    if (conti.errContoDoppio)
        errore(ContaMsg::errContoDoppio, conti.csConto, 1011);
    if (conti.errGruppoDoppio)
        errore(ContaMsg::errGruppoDoppio, conti.csGruppo, 1010);
    if (conti.errContoENomeGruppo)
        errore(ContaMsg::errContoENomeGruppo, QString(), 1011);
    if (conti.errGruppoEGrUguale)
        errore(ContaMsg::errGruppoEGrUguale, conti.csGr, 1010);
    if (conti.errGruppoNonTrovato)
        errore(ContaMsg::errGruppoNonTrovato, conti.csGr, 1014);
    if (conti.errAperturaSenzaConto)
        errore(ContaMsg::errAperturaSenzaConto, QString(), 1024);
    if (conti.errIdContoConCaratteriNonAmmessi)
        errore(ContaMsg::errIdContoConCaratteriNonAmmessi, QString(), 1011);
    if (conti.errIdGruppoConCaratteriNonAmmessi)
        errore(ContaMsg::errIdContoConCaratteriNonAmmessi, QString(), 1010);
}
