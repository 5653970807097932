/*
 * Adds amounts to the account totals, or takes them out again, when a transaction is posted or
 * withdrawn. The RegistraMov methods choose the side, postSide turns side and kind of posting into
 * columns, and PostNumber changes the figures. While a batch is open PostNumber collects the new
 * totals in pendingTotals, and the cells keep their old values until PostingBatch_End writes them.
 * Budget amounts and item quantities bypass the batch and go straight to their cells.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "system/cstringnumero.h"

#include <QSet>

namespace {

// Ten segments at most are posted.
constexpr int maxSegmenti = 10;

// The amount is rounded before it is added or subtracted, so that taking a
// posting out again gives back exactly the total it had before; rounding
// only the sum would let totals drift with amounts of more decimals.
QString roundedAmount(const QString& importo, const CArrotonda& arrotonda)
{
    return CStringNumero::ConvFromQString(importo, arrotonda, false);
}

} // namespace

namespace {

// One side of a posting: debit goes to the period debit or the total debit
// and moves the balance with it, credit to the credit fields and moves the
// balance the other way.
bool postSide(ContBase& conta, const CDecimal& importoDato, int nrTabella, int riga, bool aggiungi,
    ContBase::TipoRegistra tipo, bool dare)
{
    // Tested before the table is looked up, so a posting of this kind succeeds even when there is
    // no such table.
    if (tipo == ContBase::REGISTRA_NESSUNO)
        return true;
    KDTabDati* tabella = conta.GetTabConto(nrTabella);
    if (!tabella)
        return false;
    const CArrotonda arrotonda = conta.GetCartella()->GetDatiBase().GetArrotondaImporto();
    // Rounding comes before the zero test, so an amount that vanishes in rounding touches no cell:
    // at two decimals 0.004 becomes 0 and the call still returns true.
    const CDecimal importo = importoDato.Arrotonda(arrotonda);
    if (importo.IsZero() || !importo.IsFinite())
        return true;
    const tipoScrivi modo = aggiungi ? tipoScriviAggiungi : tipoScriviSottrai;
    // The balance rises when a debit is added or a credit is taken out, and falls in the other two
    // cases. Taking out a credit of 100 lowers the credit column by 100 and raises the balance by
    // 100.
    const tipoScrivi saldo = dare == aggiungi ? tipoScriviAggiungi : tipoScriviSottrai;
    switch (tipo) {
    // Only the debit or credit column of the period is written here; the balance in 1025 moves
    // under REGISTRA_TOTALI.
    case ContBase::REGISTRA_PERIODO:
        conta.PostNumber(tabella, riga, dare ? 1031 : 1032, importo, arrotonda, modo, true);
        break;
    // The opening amount has one signed column for both sides, so it is written with the balance's
    // direction: a credit of 100 added makes 1030 fall by 100.
    case ContBase::REGISTRA_INIZIOPERIODO:
        conta.PostNumber(tabella, riga, 1030, importo, arrotonda, saldo, true);
        break;
    case ContBase::REGISTRA_TOTALI:
        conta.PostNumber(tabella, riga, dare ? 1026 : 1027, importo, arrotonda, modo, true);
        conta.PostNumber(tabella, riga, 1025, importo, arrotonda, saldo, true);
        break;
    case ContBase::REGISTRA_NESSUNO:
        break;
    }
    return true;
}

} // namespace

// The result tells the caller whether it opened the batch. A nested call gets false and leaves the
// collected totals alone; if that caller ran PostingBatch_End all the same, it would close the
// outer batch early.
bool ContBase::PostingBatch_Begin()
{
    if (postingBatchOpen)
        return false;
    pendingTotals.clear();
    postingBatchOpen = true;
    return true;
}

// Writes each collected total once, however many postings went into it. The totals are remembered
// by table pointer and row number, so between begin and end the tables must stay alive and their
// rows must not be inserted, removed or moved.
void ContBase::PostingBatch_End()
{
    postingBatchOpen = false;
    QSet<KDTabDati*> modificate;
    for (const auto& voce : pendingTotals) {
        const PendingTotal& t = voce.second;
        RigaList* righe = t.tabella->GetRigheMap(KDTabDati::ListaBase);
        // The collected value started from the cell's own content, so it replaces the cell; adding
        // it would count the old total twice.
        righe->CampoDatiSetNumber(t.riga, t.ncd, t.valore.Arrotonda(t.arrotonda).GetAsQString(),
            t.arrotonda, tipoScriviSostituisci);
        t.tabella->NotifyViewFieldDataChanged(t.riga, t.ncd);
        // The set marks a table as modified once, even when many of its cells were written.
        modificate.insert(t.tabella);
    }
    pendingTotals.clear();
    for (KDTabDati* tabella : modificate)
        tabella->SetModified(true, false);
}

// Outside a batch the text goes to the cell as it is, without a detour through CDecimal. Inside
// one, the flag passed on says whether the amount is already rounded: at two decimals 12.5 is,
// 12.505 is not.
void ContBase::PostNumber(KDTabDati* tabella, int riga, int ncd, const QString& importo,
    const CArrotonda& arrotonda, tipoScrivi modo)
{
    if (!postingBatchOpen) {
        tabella->CampoDatiSetNumber(riga, ncd, importo, arrotonda, modo);
        return;
    }
    const CDecimal valore(importo);
    PostNumber(tabella, riga, ncd, valore, arrotonda, modo, valore.Arrotonda(arrotonda) == valore);
}

void ContBase::PostNumber(KDTabDati* tabella, int riga, int ncd, const CDecimal& importo,
    const CArrotonda& arrotonda, tipoScrivi modo, bool arrotondato)
{
    // Only additions and subtractions on existing rows can be collected. Other modes and rows out
    // of range go directly to the cell, which also protects the at(riga) call below.
    if (!postingBatchOpen || (modo != tipoScriviAggiungi && modo != tipoScriviSottrai) || riga < 0
        || riga >= tabella->GetNrRighe()) {
        tabella->CampoDatiSetNumber(riga, ncd, importo.GetAsQString(), arrotonda, modo);
        return;
    }
    // Table number, row and column are packed into separate bits: 48 and up, 16 to 47, and 0 to
    // 15. Row 2, column 1025 fills the lower part with 2 * 65536 + 1025 = 132097. The unsigned
    // casts keep one part from spilling into another.
    const quint64 chiave = (quint64(quint16(tabella->GetId())) << 48)
        | (quint64(quint32(riga)) << 16) | quint64(quint16(ncd));
    auto voce = pendingTotals.find(chiave);
    // The first posting to a cell reads its present value; later ones work on the collected value
    // alone. The rounding stored here is the one PostingBatch_End writes with.
    if (voce == pendingTotals.end()) {
        const CDecimal valore
            = tabella->GetRigheMap(KDTabDati::ListaBase)->at(riga)->CampoDatiGetDecimal(ncd);
        voce = pendingTotals
                   .emplace(chiave,
                       PendingTotal { tabella, riga, ncd, arrotonda, valore,
                           valore.Arrotonda(arrotonda) == valore })
                   .first;
    }
    // As the cell would: the sum is rounded after every step. Adding a
    // rounded amount to a rounded sum needs no rounding, so only the other
    // steps pay for it.
    PendingTotal& totale = voce->second;
    if (modo == tipoScriviAggiungi)
        totale.valore += importo;
    else
        totale.valore -= importo;
    // A cell that started with 10.005 at two decimals is rounded at its first step; after that the
    // flag is set, and only an unrounded amount causes rounding again.
    if (!totale.arrotondato || !arrotondato) {
        totale.valore = totale.valore.Arrotonda(arrotonda);
        totale.arrotondato = true;
    }
}

// The sign of the amount is not looked at: -50 is posted as a debit of -50, not as a credit. An
// empty amount posts nothing and counts as success.
bool ContBase::RegistraMovPositivo(
    const QString& importo, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo)
{
    return importo.isEmpty()
        || postSide(*this, CDecimal(importo), nrTabella, riga, aggiungi, tipo, true);
}

bool ContBase::RegistraMovNegativo(
    const QString& importo, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo)
{
    return importo.isEmpty()
        || postSide(*this, CDecimal(importo), nrTabella, riga, aggiungi, tipo, false);
}

bool ContBase::RegistraMovPositivoNegativo(
    const QString& importo, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo)
{
    return importo.isEmpty()
        || RegistraMovPositivoNegativo(CDecimal(importo), nrTabella, riga, aggiungi, tipo);
}

// The sign chooses the side and the amount is posted without it. Adding -50 with REGISTRA_TOTALI
// raises the credit in 1027 by 50 and lowers the balance in 1025 by 50. Zero takes the debit path,
// where postSide drops it.
bool ContBase::RegistraMovPositivoNegativo(
    const CDecimal& importo, int nrTabella, int riga, bool aggiungi, TipoRegistra tipo)
{
    if (importo.GetSign() < 0)
        return postSide(*this, importo.Abs(), nrTabella, riga, aggiungi, tipo, false);
    return postSide(*this, importo, nrTabella, riga, aggiungi, tipo, true);
}

// Changes column 1035 at once, even while a batch is open, so its new value can be read back
// before PostingBatch_End.
bool ContBase::RegistraMovBudget(const QString& importo, int nrTabella, int riga, bool aggiungi)
{
    if (importo.isEmpty())
        return true;
    KDTabDati* tabella = GetTabConto(nrTabella);
    if (!tabella)
        return false;
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    tabella->CampoDatiSetNumber(riga, 1035, roundedAmount(importo, arrotonda), arrotonda,
        aggiungi ? tipoScriviAggiungi : tipoScriviSottrai);
    return true;
}

// Part 0 is left aside and the parts from index 1 are posted, which is why the limit is
// maxSegmenti + 1: with three parts, 1 and 2 are posted. Empty parts and parts without an account
// are passed over, and the result is true in either case.
bool ContBase::RegistraMovSegmento(
    const QString& conto, const QString& importo, bool aggiungi, TipoRegistra tipo)
{
    const TipoCampoConParti parti = GetCampoConParti();
    const int n = qMin(parti.GetPartCount(conto), maxSegmenti + 1);
    for (int i = 1; i < n; ++i) {
        const QString parte = parti.GetPartByIndex(conto, i);
        if (parte.isEmpty())
            continue;
        int tabella = 0;
        int riga = -1;
        if (TrovaContoTabContoID(TipoCampoConParti::ConstructId(parte, i), tabella, riga))
            RegistraMovPositivoNegativo(importo, tabella, riga, aggiungi, tipo);
    }
    return true;
}

// Returns false when there is no items table, no item row or no quantity, as well as when the cell
// cannot be read. The quantity is rounded as column 1050 itself is, not as amounts are.
bool ContBase::TipoMovBase_RegistraItems(const TipoMovBase& record, bool aggiungi)
{
    if (!tabItems || record.item.nrRigaConto < 0 || record.item.csImporto.isEmpty())
        return false;
    QString attuale;
    if (!tabItems->CampoDatiGet(record.item.nrRigaConto, 1050, attuale))
        return false;
    const CArrotonda arrotonda = tabItems->GetColonna(1050).GetDefCampo().arrotonda;
    const QString quantita = roundedAmount(record.item.csImporto, arrotonda);
    QString nuovo = aggiungi ? CStringNumero::ImportoAddiziona(attuale, quantita, arrotonda)
                             : CStringNumero::ImportoSottrae(attuale, quantita, arrotonda);
    return tabItems->CampoDatiSet(record.item.nrRigaConto, 1050, nuovo);
}

// Returns whether a cell of the row was changed. The results are joined with |=, which does not
// stop at the first true, so the later columns are still written.
bool ContBase::ChangeNotifyMov_RiempiCampiExtra_Base(TipoRiga& riga, const TipoMovBase& record)
{
    bool cambiata = false;
    QString importo;
    QString importoDivisa;
    if (datiBaseConta.ConIva) {
        record.GetImportoRegistraContoIva(importo, importoDivisa);
        cambiata |= riga.CampoDatiSetIfDifferent(1205, importo);
    }
    // Most rows post to no cost centre and hold none of its columns: nothing
    // to change there.
    if (!record.cc1.registra && !record.cc2.registra && !record.cc3.registra
        && !riga.contDati.HasNcdInRange(1207, 1212))
        return cambiata;
    // A row that posts to no cost centre but still holds one of these columns gets here too, so
    // amounts left from an earlier posting are compared and replaced.
    const struct
    {
        bool (TipoMovBase::*leggi)(QString&, QString&) const;
        int ncd;
        int ncdDivisa;
    } centri[] = {
        { &TipoMovBase::GetImportoRegistraCC1, 1207, 1208 },
        { &TipoMovBase::GetImportoRegistraCC2, 1209, 1210 },
        { &TipoMovBase::GetImportoRegistraCC3, 1211, 1212 },
    };
    for (const auto& c : centri) {
        (record.*c.leggi)(importo, importoDivisa);
        cambiata |= riga.CampoDatiSetIfDifferent(c.ncd, importo);
        if (datiBaseConta.ConMultidivisa)
            cambiata |= riga.CampoDatiSetIfDifferent(c.ncdDivisa, importoDivisa);
    }
    return cambiata;
}
