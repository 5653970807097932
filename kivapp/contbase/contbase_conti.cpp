/*
 * Finds accounts, categories and their segments by id, and fills the records that other code reads
 * for a table row. Account ids are looked up in tabCategorie and tabConti, and the table number
 * 101 or 100 returned with the row lets later calls reach the same row again. Transaction account
 * texts are first stripped of their comment and split into parts, part 0 being the account and the
 * later ones its segments. Account records are filled in two steps, an opening one that resets the
 * record and sets error flags and a closing one that turns the flags into an error type. The
 * remaining methods answer questions on rows and name the columns to total.
 */
#include "kivapp/contbase/contbase.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/tipocontibase.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/rowparse/tipomovbaseconto.h"
#include "system/cstringnumero.h"

#include <algorithm>

TipoCampoConParti ContBase::GetCampoConParti() const
{
    return TipoCampoConParti(
        QLatin1Char(datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti ? '-' : ':'));
}

// Scans the transactions row by row and stops at the first match. In colonneConti only part 0
// counts, so with ':' as separator the text "1000:A" refers to "1000", not to "A". False when
// there is no transaction table or the id is empty.
bool ContBase::transactionsReferTo(
    const QString& conto, std::initializer_list<int> colonneConti) const
{
    if (!tabMov || conto.isEmpty())
        return false;
    const TipoCampoConParti parti = GetCampoConParti();
    const int n = tabMov->GetNrRighe();
    for (int r = 0; r < n; ++r) {
        for (const int ncd : colonneConti) {
            QString testo;
            tabMov->CampoDatiGet(r, ncd, testo);
            if (!testo.isEmpty()
                && parti.GetPartByIndex(TipoContiBase::ContoCommentato_Rimuovi(testo), 0) == conto)
                return true;
        }
        // Cost centres are tested on every row, whatever colonneConti holds. Each column has its
        // own prefix character, which goes into the conversion before the comparison, so `conto`
        // must be given in that converted form.
        const struct
        {
            int ncd;
            char prefisso;
        } centri[] = { { 1020, '.' }, { 1021, ',' }, { 1022, ';' } };
        for (const auto& c : centri) {
            QString testo;
            tabMov->CampoDatiGet(r, c.ncd, testo);
            TipoContiBase::ContabilitaTrasformaInCC(testo, QChar::fromLatin1(c.prefisso));
            if (!testo.isEmpty() && testo == conto)
                return true;
        }
    }
    return false;
}

bool ContBase::TrovaConto(KDTabDati* tabella, const QString& conto, int& riga)
{
    riga = -1;
    if (!tabella)
        return false;
    if (!tabella->GetNrRiga(1011, conto, riga)) {
        // Whatever the lookup left in `riga`, a failure gives -1, so callers can test the row
        // number alone.
        riga = -1;
        return false;
    }
    return true;
}

bool ContBase::TrovaContoTabConti1(const QString& conto, int& riga) const
{
    return TrovaConto(tabConti, conto, riga);
}

bool ContBase::TrovaContoTabConti2(const QString& conto, int& riga) const
{
    return TrovaConto(tabCategorie, conto, riga);
}

// Categories are searched first, so an id present in both tables resolves to the category. On
// failure `tabella` is 0, a number for which GetTabConto gives null, and `riga` is -1.
bool ContBase::TrovaContoTabContoID(const QString& conto, int& tabella, int& riga) const
{
    riga = -1;
    tabella = 0;
    if (TrovaConto(tabCategorie, conto, riga)) {
        tabella = 101;
        return true;
    }
    if (TrovaConto(tabConti, conto, riga)) {
        tabella = 100;
        return true;
    }
    return false;
}

KDTabDati* ContBase::GetTabConto(int nrTabella) const
{
    if (nrTabella == 100)
        return tabConti;
    if (nrTabella == 101)
        return tabCategorie;
    return nullptr;
}

// False with an empty `out` when the table number is unknown or the row does not exist; a true
// result may still carry an empty text.
bool ContBase::CampoDatiGetTabConto(int nrTabella, int riga, int ncd, QString& out) const
{
    KDTabDati* tabella = GetTabConto(nrTabella);
    // Straight from the row: the parts of every transaction read their
    // account's fields through here.
    const TipoRiga* conto
        = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase)->at(riga) : nullptr;
    out = conto ? conto->CampoDatiGetString(ncd) : QString();
    return conto != nullptr;
}

// True means that at least one segment is missing, not that all exist. Missing ids are appended to
// the list, which is not cleared here. Part 0, the account itself, is left to the caller.
bool ContBase::TipoMovBase_ControllaEsistenzaSegmenti(
    const QString& conto, QStringList& segmentiNonTrovati) const
{
    const TipoCampoConParti parti = GetCampoConParti();
    const int n = parti.GetPartCount(conto);
    bool mancante = false;
    for (int i = 1; i < n; ++i) {
        const QString parte = parti.GetPartByIndex(conto, i);
        // An empty part is skipped but keeps its position: with ':' in "1000::B" the loop passes
        // over index 1 and builds the id of "B" with index 2.
        if (parte.isEmpty())
            continue;
        const QString id = TipoCampoConParti::ConstructId(parte, i);
        int tabella = 0;
        int riga = -1;
        // A segment equal to EmptyAccountSymbol is reported even when a row with its id is found.
        if (!TrovaContoTabContoID(id, tabella, riga)
            || parte == TipoCampoConParti::EmptyAccountSymbol) {
            segmentiNonTrovati.append(id);
            mancante = true;
        }
    }
    return mancante;
}

// Resolves the account text already stored in `conto`. The row number is written only when there
// is an account id, so the record must arrive with nrRigaConto negative; otherwise an empty
// account would read the fields of an earlier row.
void ContBase::TipoMovBase_LeggiContoIva(TipoMovBaseConto& conto)
{
    const TipoCampoConParti parti = GetCampoConParti();
    conto.csContoSenzaCommento = TipoContiBase::ContoCommentato_Rimuovi(conto.csContoTesto);
    conto.csContoCommentato
        = parti.GetPartByIndex(TipoContiBase::ContoCommentato_Estrai(conto.csContoTesto), 0);
    conto.csConto = parti.GetPartByIndex(conto.csContoSenzaCommento, 0);
    if (!conto.csConto.isEmpty()) {
        if (!TrovaContoTabContoID(conto.csConto, conto.nrTabConto, conto.nrRigaConto))
            conto.errContoNonTrovato = true;
    } else if (!conto.csImporto.isEmpty()) {
        // A VAT amount without a VAT account.
        conto.errContoNonTrovato = true;
    }
    if (conto.nrRigaConto >= 0) {
        QString valore;
        CampoDatiGetTabConto(conto.nrTabConto, conto.nrRigaConto, 1021, valore);
        // Column 1021 is read here from the account's row; in the transactions table the same
        // number is a cost centre column.
        if (CStringNumero::ConvToi(valore) == 2)
            conto.errContoNonUsare = true;
        if (IsDoppia()) {
            CampoDatiGetTabConto(conto.nrTabConto, conto.nrRigaConto, 1013, valore);
            conto.classeBilancio = CStringNumero::ConvToi(valore);
        }
    }
    // Takes the whole text without comment, since csConto has already lost the segments. It also
    // runs when the account was not found, so both errors can be set together.
    conto.errSegmentiNonTrovati = TipoMovBase_ControllaEsistenzaSegmenti(
        conto.csContoSenzaCommento, conto.listaSegmentiNonTrovati);
}

// Returning false makes TipoContiBase_RiempiTipoConti reset the record.
bool ContBase::TipoConti_RiempiTipoConti(KDTabDati*, int, TipoRiga&, TipoContiBase&)
{
    return false;
}

// After a false result a non-null record holds reset values for `riga`, never those of a row
// handled before.
bool ContBase::TipoContiBase_RiempiTipoConti(
    KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase* record)
{
    if (!record)
        return false;
    if (TipoConti_RiempiTipoConti(tabella, riga, datiRiga, *record))
        return true;
    record->AzzeraValori(riga);
    return false;
}

// Must run before anything else is written to the record, because it resets it. It only sets
// single error flags; TipoConti_RiempiTipoConti_Fine has to follow for tipoErrore to reflect them.
// With a null table the record stays reset and the result is false.
bool ContBase::TipoConti_RiempiTipoConti_Inizio(
    KDTabDati* tabella, int riga, TipoRiga& datiRiga, TipoContiBase& record)
{
    record.AzzeraValori(riga);
    if (!tabella)
        return false;
    record.csGruppo = datiRiga.CampoDatiGetString(1010);
    record.csConto = datiRiga.CampoDatiGetString(1011);
    record.csGr = datiRiga.CampoDatiGetString(1014);
    record.csSezione = datiRiga.CampoDatiGetString(4);
    record.csApertura = datiRiga.CampoDatiGetString(1024);
    record.csSaldo = datiRiga.CampoDatiGetString(1025);

    if (!record.csConto.isEmpty()) {
        record.SetTipologiaConto();
        record.errIdContoConCaratteriNonAmmessi = TipoContiBase::IdContieneCaratteriNonValidi(
            record.csConto, datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti);
    } else if (record.csGruppo.isEmpty() && !record.csApertura.isEmpty()) {
        record.errAperturaSenzaConto = true;
    }
    if (!record.csGruppo.isEmpty()) {
        // The minus setting concerns account ids with segments, so the group check passes false
        // whatever the document uses.
        record.errIdGruppoConCaratteriNonAmmessi
            = TipoContiBase::IdContieneCaratteriNonValidi(record.csGruppo, false);
        if (!record.csConto.isEmpty())
            record.errContoENomeGruppo = true;
        // The count covers the whole table, this row included, hence 2 and not 1 as the limit.
        // Case is ignored: "Cash" and "CASH" count as duplicates.
        if (tabella->ContaRighe(1010, record.csGruppo, Qt::CaseInsensitive) >= 2)
            record.errGruppoDoppio = true;
    }
    if (!record.csGr.isEmpty()) {
        if (!tabella->GetNrRiga(1010, record.csGr, record.nrRigaGr)) {
            record.nrRigaGr = -1;
            record.errGruppoNonTrovato = true;
        }
        if (record.csGr == record.csGruppo)
            record.errGruppoEGrUguale = true;
    }
    if (!record.csConto.isEmpty()
        && tabella->ContaRighe(1011, record.csConto, Qt::CaseInsensitive) >= 2)
        record.errContoDoppio = true;
    return true;
}

// Any one flag gives error type 2; with none set tipoErrore keeps its value. Flags raised after
// this call have no effect on it.
bool ContBase::TipoConti_RiempiTipoConti_Fine(TipoContiBase& record)
{
    if (record.errContoDoppio || record.errContoENomeGruppo || record.errGruppoDoppio
        || record.errGruppoNonTrovato || record.errGruppoEGrUguale || record.errAperturaSenzaConto
        || record.errIdContoConCaratteriNonAmmessi || record.errIdGruppoConCaratteriNonAmmessi)
        record.tipoErrore = 2;
    return true;
}

bool ContBase::TipoMov_RiempiTipoMov(const TabDatiPosition&, TipoRiga&, TipoMovBase&)
{
    return false;
}

// Null when codes are not being kept or there is no VAT code table, so callers need another way to
// get the values. The pointer refers to the object ValoriCodice returns, not to a copy, and the
// caller must not delete it.
const TipoMovCalcIva::CodeValues* ContBase::KeptVatCode(const QString& testo)
{
    if (!vatCodesKept || !tabIvaCod)
        return nullptr;
    return &TipoMovCalcIva::ValoriCodice(vatCodes, *this, testo);
}

bool ContBase::ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga&)
{
    return false;
}

// Same contract as TipoContiBase_RiempiTipoConti, with the row number taken from the position.
bool ContBase::TipoMovBase_RiempiTipoMov(
    const TabDatiPosition& posizione, TipoRiga& riga, TipoMovBase* record)
{
    if (!record)
        return false;
    if (TipoMov_RiempiTipoMov(posizione, riga, *record))
        return true;
    record->AzzeraValori(posizione.nrRiga);
    return false;
}

// Fields numbered below 1000 are ignored: a row with 4 and 1011 passes, one with 1011 and 1024
// does not. A row with no fields and no formulas passes too, so true does not prove that an
// account is present.
bool ContBase::IsRigaSoloConto(const TipoRiga& riga)
{
    if (!riga.formule().isEmpty())
        return false;
    const QList<int> campi = riga.contDati.Ncds();
    return std::none_of(
        campi.begin(), campi.end(), [](int ncd) { return ncd >= 1000 && ncd != 1011; });
}

void ContBase::GetCampiTotaleBase(StruCalcolaLivelli& calcolo) const
{
    // Totals use the document's own rounding setting.
    calcolo.SetArrotDefault(GetCartella()->GetDatiBase().GetArrotondaImporto());
    for (const int ncd :
        { 1024, 1026, 1027, 1025, 1035, 1036, 1037, 1038, 1039, 1030, 1031, 1032, 1033, 1034 })
        calcolo.AddCampoTotale(ncd);
}
