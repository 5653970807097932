// Cell commands of transactions and budget rows of double-entry files, the
// completion of a payment from an open invoice and the engine's work after
// a merge.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/commands/strueseguimacro.h"
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/texts/clientifornitoritext.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/cstringnumero.h"

#include <QKeySequence>

namespace {

// The cell-command shortcut as the windows' shortcut table has it.
QString commandKeys()
{
    // NativeText gives the key names as the platform shows them, since the result goes into a text
    // for the user.
    return QKeySequence(Qt::CTRL | Qt::Key_6).toString(QKeySequence::NativeText);
}

bool isCurrencyColumn(int ncd)
{
    return ncd == 1352 || (ncd >= 1370 && ncd <= 1372);
}

// The cost-centre column of an id's first character; 0 for an account.
int costCentreColumn(const QString& conto)
{
    // The prefix picks the column: ".P1" belongs in 1020, ",P1" in 1021 and ";P1" in 1022.
    if (conto.startsWith(QLatin1Char('.')))
        return 1020;
    if (conto.startsWith(QLatin1Char(',')))
        return 1021;
    if (conto.startsWith(QLatin1Char(';')))
        return 1022;
    return 0;
}

// Fields of an entry of the open invoices.
constexpr int NcdFattura = 1031;
// Text the completion list shows for the entry; EseguiMacroMov_SuCampoDocInvoice compares it whole
// when the account marker finds nothing.
constexpr int NcdTestoCompletamento = 904;
constexpr int NcdConto = 2015;
constexpr int NcdDivisa = 2017;
// Its sign tells an invoice still to be paid from a credit, depending on whether the account is a
// customer or a supplier.
constexpr int NcdSaldo = 2034;
constexpr int NcdSaldoDivisa = 2038;

} // namespace

// Common frame of the cell commands: reads a copy of the row, lets the callback change it and
// saves it once, so that one command makes one undo step. If the callback returns false the copy
// is dropped and the table stays as it was. The callback gets the position with the list set to
// the base list.
template <typename Change>
bool ContDoppia::changeRowAt(const TabDatiPosition& posizione, Change cambia)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    if (!tabella)
        return false;
    TipoRiga riga;
    if (!tabella->RigaGet(posizione.nrRiga, riga))
        return false;
    TabDatiPosition lista = posizione;
    lista.nrLista = RigaList::ListaBase;
    if (!cambia(riga, lista))
        return false;
    GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, posizione.nrRiga, riga);
    return true;
}

// Offers the command text for the same tables and columns that EseguiMacro handles; the two must
// change together, or a command would be offered that does nothing. The currency commands need a
// multi-currency file, the account swap does not.
bool ContDoppia::EseguiMacroEnabled(StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    if (!GetCartella()->GetTabDati(p.nrTabella))
        return false;
    if (p.nrTabella == 103 || p.nrTabella == 106) {
        const int c = p.nrColonna;
        DoppiaText::TextId testo = DoppiaText::TextId(0);
        if (c == 1350 || c == 1351)
            testo = DoppiaText::TXT_F6_SWAPCONTI;
        else if (datiBaseConta.ConMultidivisa && (c == 1370 || c == 1371))
            testo = DoppiaText::TXT_F6_CAMBIOAUT;
        else if (datiBaseConta.ConMultidivisa && c == 1352)
            testo = DoppiaText::TXT_F6_CALCCAMBIO;
        else if (datiBaseConta.ConMultidivisa && c == 1372)
            testo = DoppiaText::TXT_F6_CALCIMP;
        if (testo != DoppiaText::TextId(0)) {
            macro.macroText = DoppiaText(testo, -1).addArg(commandKeys());
            return true;
        }
    }
    // Cells with no text of their own here are left to the accounting base.
    return ContBase::EseguiMacroEnabled(macro);
}

bool ContDoppia::EseguiMacro(StruEseguiMacro& macro)
{
    // The accounting base goes first, and a command it has carried out is not run a second time
    // here.
    if (ContBase::EseguiMacro(macro))
        return true;
    const TabDatiPosition& p = macro.position;
    if (p.nrTabella != 103 && p.nrTabella != 106)
        return false;
    const int c = p.nrColonna;
    const QString& testo = macro.inputText;
    if (c == 1350)
        return EseguiMacroMov_SuCampoConto(p, &testo, nullptr);
    if (c == 1351)
        return EseguiMacroMov_SuCampoConto(p, nullptr, &testo);
    if (!datiBaseConta.ConMultidivisa || !isCurrencyColumn(c))
        return false;
    // Taken before the number check, because this cell holds a currency code and not a figure.
    if (c == 1370)
        return EseguiMacroMov_SuCampoSiglaDivisa(p, testo);
    // The figure being typed is read whole: one cut out of the text would
    // recompute the row from another figure.
    const QString numero = TipoDefCampo::readTypedNumber(testo);
    // A null result from a text that is not blank means it is no number: it is reported on the
    // cell and the row stays unchanged. A blank cell goes on with an empty figure.
    if (numero.isNull() && !testo.trimmed().isEmpty()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(TipoDefCampo::GetResourceMessErr(ERRCD_VALNUMERICO), testo,
                GetCartella()->GetTabDati(p.nrTabella), p.nrRiga, c);
        return false;
    }
    switch (c) {
    case 1352:
        return EseguiMacroMov_SuCampoImpDivisaBase(p, numero);
    case 1371:
        return EseguiMacroMov_SuCampoImpDivisa(p, numero);
    default:
        return EseguiMacroMov_SuCampoCambio(p, numero);
    }
}

// Swaps the debit and credit accounts. The text still being typed counts as the value of its own
// cell, and an empty one falls back on the stored account. With 1000 in debit and 3000 in credit,
// typing 1020 in the debit cell gives debit 3000 and credit 1020.
bool ContDoppia::EseguiMacroMov_SuCampoConto(
    const TabDatiPosition& posizione, const QString* dare, const QString* avere)
{
    return changeRowAt(posizione, [&](TipoRiga& riga, const TabDatiPosition&) {
        const QString nuovoDare = dare && !dare->isEmpty() ? *dare : riga.CampoDatiGetString(1350);
        // Both values are read before either is written; otherwise the second write would copy
        // back the first.
        const QString nuovoAvere
            = avere && !avere->isEmpty() ? *avere : riga.CampoDatiGetString(1351);
        riga.CampoDatiSet(1350, nuovoAvere);
        riga.CampoDatiSet(1351, nuovoDare);
        return true;
    });
}

bool ContDoppia::EseguiMacroMov_SuCampoImpDivisa(
    const TabDatiPosition& posizione, QString importoDivisa)
{
    // Rounded before the sign check, so the figure tested is the one that will be stored.
    const QString importo
        = CStringNumero::ConvFromQString(importoDivisa, datiBaseConta.ArrotondaDivisa);
    if (refusedAsNegative(posizione, importo))
        return false;
    return changeRowAt(posizione, [&](TipoRiga& riga, const TabDatiPosition& p) {
        riga.CampoDatiSet(1371, importo);
        TipoMovDoppia mov;
        // The accounts are read from the row before its currency fields are emptied; their
        // currency is then asked for below.
        TipoMov_RiempiTipoMov(p, static_cast<const TipoRiga&>(riga), mov);
        const QString divisa = riga.CampoDatiGetString(1370);
        // Emptied so that Cambi_MovRiempiTuttiCampiDivisa fills them anew from the amount in
        // currency, instead of keeping values that belonged to the former amount.
        for (const int ncd : { 1370, 1372, 1352, 1373 })
            riga.CampoDatiVuota(ncd);
        // The accounts' currency comes first; a row whose accounts name none
        // keeps its own rather than losing it.
        if (transactionCurrency(riga, mov).isEmpty())
            riga.CampoDatiSet(1370, divisa);
        Cambi_MovRiempiTuttiCampiDivisa(riga, mov);
        return true;
    });
}

bool ContDoppia::EseguiMacroMov_SuCampoImpDivisaBase(
    const TabDatiPosition& posizione, QString importo)
{
    return changeRowAt(posizione, [&](TipoRiga& riga, const TabDatiPosition& p) {
        return EseguiMacroMov_SuCampoImpDivisaBase(riga, p, importo);
    });
}

bool ContDoppia::EseguiMacroMov_SuCampoCambio(const TabDatiPosition& posizione, QString cambio)
{
    return changeRowAt(posizione, [&](TipoRiga& riga, const TabDatiPosition& p) {
        return EseguiMacroMov_SuCampoCambio(riga, p, cambio);
    });
}

bool ContDoppia::EseguiMacroMov_SuCampoSiglaDivisa(const TabDatiPosition& posizione, QString divisa)
{
    return changeRowAt(posizione, [&](TipoRiga& riga, const TabDatiPosition& p) {
        return EseguiMacroMov_SuCampoSiglaDivisa(riga, p, divisa);
    });
}

// Completes a transaction from the open invoice chosen for its document number. The entry is
// looked up first by invoice and account, then by its completion text, and its balance decides
// whether the row is a payment. False means that the position, the number or the choice led to no
// entry.
bool ContDoppia::EseguiMacroMov_SuCampoDocInvoice(
    const TabDatiPosition& posizione, QString fattura, QString selezionato)
{
    // Switching completion off for either customers or suppliers stops it for both, and counts as
    // done so that the caller does not see a failure.
    if (datiBaseConta.Clienti.autoCompleteInvoiceDataIsDisabled
        || datiBaseConta.Fornitori.autoCompleteInvoiceDataIsDisabled)
        return true;
    if (!GetCartella() || posizione.nrTabella != 103 || !tabMov || !tabConti || posizione.nrRiga < 0
        || fattura.isEmpty())
        return false;

    // "[account];" at the start of the chosen entry's text names the account.
    QString marca;
    const int t = selezionato.indexOf(QLatin1String("];"));
    if (t >= 0 && t + 1 < selezionato.size())
        marca = selezionato.left(t + 1);
    // The list must live as long as the entry found, which is a pointer into it.
    const RigaList aperte = GetListaFattureAperte();
    const TipoRiga* trovata = nullptr;
    for (int i = 0; i < aperte.count() && !trovata; ++i) {
        const TipoRiga* voce = aperte.at(i);
        const QString chiave = voce->CampoDatiGetString(NcdFattura) + QLatin1Char('[')
            + voce->CampoDatiGetString(NcdConto) + QLatin1Char(']');
        // Invoice 10 with marker "[1100]" matches the key "10[1100]". Without a marker, a number
        // matches only if it carries the bracketed account itself.
        if (chiave == fattura + marca)
            trovata = voce;
    }
    for (int i = 0; i < aperte.count() && !trovata && !selezionato.isEmpty(); ++i) {
        if (aperte.at(i)->CampoDatiGetString(NcdTestoCompletamento) == selezionato)
            trovata = aperte.at(i);
    }
    if (!trovata)
        return false;
    TipoRiga riga;
    if (!tabMov->RigaGet(posizione.nrRiga, riga))
        return true;

    const QString numero = trovata->CampoDatiGetString(NcdFattura);
    const QString conto = trovata->CampoDatiGetString(NcdConto);
    const QString descrizione = trovata->CampoDatiGetString(1012);
    const QString saldo = trovata->CampoDatiGetString(NcdSaldo);
    // A cost centre is told by its prefix and is not looked up in the customer and supplier
    // groups.
    const int colonnaCentro = costCentreColumn(conto);
    const bool cliente = colonnaCentro == 0 && ContoAppartieneAlGruppoClienti(conto);
    const bool fornitore = colonnaCentro == 0 && ContoAppartieneAlGruppoFornitori(conto);
    const int segno = CStringNumero::ImportoGetSign(saldo);
    // A customer's open balance is positive and a supplier's negative, so +500 on a customer and
    // -500 on a supplier are both payments. On a cost centre a positive balance is one. Anything
    // else, such as a credit note, is no payment.
    const bool pagamento = (colonnaCentro == 0 && segno > 0 && cliente)
        || (colonnaCentro == 0 && segno < 0 && fornitore) || (colonnaCentro != 0 && segno > 0);

    riga.CampoDatiSet(1031, numero);
    if (pagamento) {
        QString testo
            = ClientiFornitoriText(ClientiFornitoriText::TXT_DESCRIPTIONPREFIXFORPAYMENT, -1)
                  .translate(GetCartella()->LangCurrent());
        // The file's own payment text wins over the translated standard one; "%1" in either gives
        // way to the invoice's description.
        if (cliente && !datiBaseConta.Clienti.csTestoRegistrazioniPagamento.isEmpty())
            testo = datiBaseConta.Clienti.csTestoRegistrazioniPagamento;
        else if (fornitore && !datiBaseConta.Fornitori.csTestoRegistrazioniPagamento.isEmpty())
            testo = datiBaseConta.Fornitori.csTestoRegistrazioniPagamento;
        riga.CampoDatiSet(1012, testo.replace(QLatin1String("%1"), descrizione));
    } else {
        riga.CampoDatiSet(1012, descrizione);
    }
    // The prefix is dropped because the column already says which kind of centre it is, and a
    // payment gets a minus: ".P1" becomes "-P1" in 1020.
    if (colonnaCentro != 0 && conto.size() >= 2)
        riga.CampoDatiSet(
            colonnaCentro, (pagamento ? QStringLiteral("-") : QString()) + conto.mid(1));
    else
        riga.CampoDatiSet(cliente == pagamento ? 1351 : 1350, conto);
    // An amount already on the row, a part payment for instance, is kept together with its
    // currency. The invoice's figures come without sign, since the side of the account already
    // carries it.
    if (!riga.IsCampoDatiUsed(1352)) {
        riga.CampoDatiSet(1352, CStringNumero::ImportoSetSegnoPositivo(saldo));
        riga.CampoDatiSet(1371,
            CStringNumero::ImportoSetSegnoPositivo(trovata->CampoDatiGetString(NcdSaldoDivisa)));
        riga.CampoDatiSet(1370, trovata->CampoDatiGetString(NcdDivisa));
    }
    GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabMov, posizione.nrRiga, riga);
    return true;
}

// Merged rows may bring data for features this file does not have; those are emptied here, and the
// currency headings are then renewed.
bool ContDoppia::MergeDatiNotifyEndMerge(KivCartella*)
{
    if (!datiBaseConta.ConIva)
        Cancella_DatiColonneIva();
    if (!datiBaseConta.ConMultidivisa)
        ConvertiNuova_ConvertiDatiSenzaMultidivisa();
    if (!datiBaseConta.ConColonneQuantita)
        Cancella_DatiColonneQuantita();
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    // A file that keeps account ids in upper case gets the merged ones so too.
    if (!datiBaseConta.ConContiMinuscolo)
        AggiungiFunzionalita_ContiMaiuscolo(false, true);
    return true;
}
