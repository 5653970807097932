// The information panel of income-and-expense files and cash books: the row
// under the cursor is parsed again as posting parses it, and its file-level
// state, errors, explanations and references are listed. Nothing in the
// document changes but the totals flag cleared when it has nothing to do.
#include "kivapp/cassa/contcassa.h"

#include "base/document/kivcartella.h"
#include "base/services/infomessages.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/cassa/tipoconticassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "kivapp/contbase/texts/cassamsg.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cstringnumero.h"

namespace {

// A zero fills the place of a field that is not needed. A missing table counts as unused.
bool anyRowUses(KDTabDati* tabella, int ncd1, int ncd2)
{
    return tabella && tabella->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(ncd1, ncd2, 0);
}

void errorIf(InfoMessages& info, bool flag, const QString& etichetta, const TextDef& testo)
{
    if (flag)
        info.AddValueError(etichetta, testo);
}

} // namespace

// Sends the position to the routine for its kind of table: transaction layouts, accounts and
// categories, or VAT codes. Tables of sample transactions are recognised by IsTabExempiMov and
// handled as transactions; a position in another table adds nothing.
void ContCassa::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    switch (posizione.nrTabella) {
    case 103:
    case 106:
    case 111:
    case 120:
        RecuperaInfoMov(info, posizione);
        return;
    case 100:
    case 101:
        RecuperaInfoConti(info, posizione);
        return;
    case 110:
        RecuperaInfoIvaCod(info, posizione);
        return;
    default:
        if (IsTabExempiMov(posizione.nrTabella))
            RecuperaInfoMov(info, posizione);
        return;
    }
}

void ContCassa::RecuperaInfoConti(InfoMessages& info, const TabDatiPosition& posizione)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(posizione.nrRiga, riga))
        return;
    TipoContiCassa conti;
    TipoConti_RiempiTipoConti(tabella, posizione.nrRiga, riga, conti);
    // The errors are listed before the test on the group, so that a row without a group still
    // shows them.
    RecuperaInfoConti_Errori(info, tabella, conti);
    // Without a group row found there is nothing to explain about where the account belongs.
    if (conti.nrRigaGr < 0)
        return;
    // The group's description from the row's own table: a category's group
    // is a group of categories.
    const QString descrizione = riga.CampoDatiGetString(1012);
    const QString gruppo = idWithDescription(conti.csGr, cellText(tabella, conti.nrRigaGr, 1012));
    // An account id comes before a group id: a row with both is explained as an account.
    if (!conti.csConto.isEmpty())
        info.AddInfo(ContaText(ContaText::TXT_CONTISPIEGACONTO, -1)
                         .addArg(idWithDescription(conti.csConto, descrizione))
                         .addArg(gruppo),
            QString());
    else if (!conti.csGruppo.isEmpty())
        info.AddInfo(ContaText(ContaText::TXT_CONTISPIEGAGRUPPO, -1)
                         .addArg(idWithDescription(conti.csGruppo, descrizione))
                         .addArg(gruppo),
            QString());
}

void ContCassa::RecuperaInfoConti_Errori(
    InfoMessages& info, KDTabDati* tabella, TipoContiCassa& conti)
{
    // Just the most serious state is reported. A pending full recalculation hides the message on
    // rows with errors, and both hide the one on totals, since the recalculation they ask for
    // comes first in any case.
    if (datiBaseConta.DeveRicalcolareTutto) {
        info.AddError(
            ContaMsg(ContaMsg::DEVERICALCOLARETUTTO, -1).addArg(recheckShortcut(true)), QString());
    } else if (tabella && tabella->ContieneRigheConErrori()) {
        info.AddError(ContaMsg(ContaMsg::TABCONERRORIRICALCOLARE, -1).addArg(recheckShortcut(true)),
            QString());
    } else if (datiBaseConta.DeveRicalcolareTotali) {
        // Without groups there are no totals to bring up to date.
        if (anyRowUses(tabCategorie, 1010, 1014))
            info.AddWarning(
                ContaMsg(ContaMsg::TOTALINONAGG_RICALC, -1).addArg(recheckShortcut(true)),
                QString());
        else
            datiBaseConta.DeveRicalcolareTotali = false;
    }
    addTransactionsDifference(info);
    // These two exclude each other, and a duplicate account hides the clash of account and group
    // in one row. The checks after them are independent, so one row can list several errors.
    if (conti.errContoDoppio)
        info.AddValueError(conti.csConto, ContaMsg(ContaMsg::errContoDoppio, -1));
    else if (conti.errContoENomeGruppo)
        info.AddError(ContaMsg(ContaMsg::errContoENomeGruppo, -1), QString());
    errorIf(info, conti.errGruppoDoppio, conti.csGruppo, ContaMsg(ContaMsg::errGruppoDoppio, -1));
    errorIf(info, conti.errGruppoEGrUguale, conti.csGr, ContaMsg(ContaMsg::errGruppoEGrUguale, -1));
    errorIf(
        info, conti.errGruppoNonTrovato, conti.csGr, ContaMsg(ContaMsg::errGruppoNonTrovato, -1));
    if (conti.errAperturaSenzaConto)
        info.AddError(ContaMsg(ContaMsg::errAperturaSenzaConto, -1), QString());
    // One text serves both ids; the label tells whether the account or the group has the
    // character.
    const ContaMsg caratteri(ContaMsg::errIdContoConCaratteriNonAmmessi, -1);
    errorIf(info, conti.errIdContoConCaratteriNonAmmessi, conti.csConto, caratteri);
    errorIf(info, conti.errIdGruppoConCaratteriNonAmmessi, conti.csGruppo, caratteri);
}

// The difference is reported only when some transaction uses the category column 1350. In a file
// kept without categories a difference other than zero stays silent.
void ContCassa::addTransactionsDifference(InfoMessages& info) const
{
    if (!datiBaseConta.DifferenzaMovimenti.IsZero() && anyRowUses(tabMov, 1350, 0))
        info.AddError(CassaMsg(CassaMsg::DIFFREGISTRSUCONTO, -1),
            datiBaseConta.DifferenzaMovimenti.GetAsQString());
}

// Parses a copy of the row and lists, in this order, the errors, the explanation for the current
// column, the accounts involved, the VAT code and the segments.
void ContCassa::RecuperaInfoMov(InfoMessages& info, const TabDatiPosition& posizione)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(posizione.nrRiga, riga))
        return;
    const bool modello = IsTabExempiMov(posizione.nrTabella);
    if (modello) {
        // Emptied in the local copy before parsing, so the sample row in the table keeps its
        // values.
        riga.CampoDatiVuota(1026);
        riga.CampoDatiVuota(1027);
    }
    TipoMovCassa mov;
    // The cast makes the row constant for this call, so it cannot bind to a parameter through
    // which the row could be changed.
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), mov);
    // Has to stand between parsing, which sets the errors, and the listing below, which shows
    // them.
    if (modello)
        mov.clearTemplateErrors();
    RecuperaInfoMov_Errori(info, posizione, mov);

    switch (posizione.nrColonna) {
    case 1020:
    case 1021:
    case 1022:
        // The note on negative signs is left out when the sign of the cost centre follows the sign
        // of the amount.
        if (!datiBaseConta.segnoCCisSegnoImporto)
            info.AddInfo(ContaText(ContaText::TXT_CC_SPIEGA_SEGNONEGATIVO, -1), QString());
        break;
    case 1111:
        info.AddInfo(ContaText(ContaText::TXT_IVACOD_SPIEGA_SEGNONEGATIVO, -1), QString());
        break;
    // The braces are needed: without them the jump to the default case would pass over the
    // initialisation of the locals, which C++ does not allow.
    case 1131: {
        info.AddInfo(ContaText(ContaText::TXT_IVACOD_SPIEGA_IMPORTOBASEIS, -1), QString());
        const auto text = [](ContaText::TextId id) { return ContaText(id, -1).translate(nullptr); };
        const QString modelloRiga = QStringLiteral("%1 = %2");
        // Besides the general explanation, the value in the cell gets its own line: a cell with 2
        // shows "2 = " and the text for 2. A value outside 0 to 2 shows the general explanation
        // alone.
        switch (CStringNumero::ConvToi(riga.CampoDatiGetString(1131))) {
        case 0:
            info.AddInfo(modelloRiga.arg(text(ContaText::TXT_ZERO_OR_NULL),
                             text(ContaText::TXT_IVACOD_IMPORTOBASEIS_0)),
                QString());
            break;
        case 1:
            info.AddInfo(
                modelloRiga.arg(QStringLiteral("1"), text(ContaText::TXT_IVACOD_IMPORTOBASEIS_1)),
                QString());
            break;
        case 2:
            info.AddInfo(
                modelloRiga.arg(QStringLiteral("2"), text(ContaText::TXT_IVACOD_IMPORTOBASEIS_2)),
                QString());
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }

    // Pointers to the common base type let one routine handle account, category, VAT account and
    // cost centres without copying them. The order of the list is the order in the panel.
    for (const TipoMovBaseConto* parte :
        { &mov.conto, &mov.categoria, &mov.contoIva, &mov.cc1, &mov.cc2, &mov.cc3 })
        RecuperaInfoMov_Conto(info, posizione, *parte);
    // A negative row number means that no VAT code was found, and cellText must not be asked for
    // such a row. The code is shown as typed, beside its description.
    if (datiBaseConta.ConIva && tabIvaCod && mov.nrRigaCodIva >= 0)
        info.AddValueInfo(riga.CampoDatiGetString(1111),
            cellText(tabIvaCod, mov.nrRigaCodIva, 1012), QString(), QString(), QString(), QString(),
            QString());
    // The account texts without comment marks are passed on, so a commented-out account is not
    // searched with its mark.
    RecuperaInfoMov_Segmenti(info,
        { mov.conto.csContoSenzaCommento, mov.categoria.csContoSenzaCommento,
            mov.contoIva.csContoSenzaCommento });
}

void ContCassa::RecuperaInfoMov_Errori(
    InfoMessages& info, const TabDatiPosition& posizione, TipoMovCassa& mov)
{
    if (datiBaseConta.DeveRicalcolareTutto)
        info.AddError(
            ContaMsg(ContaMsg::DEVERICALCOLARETUTTO, -1).addArg(recheckShortcut(true)), QString());
    addTransactionsDifference(info);
    // The class name in front is needed: without it the call would find this method again and
    // never end. The shared checks run here, and those particular to cash files follow.
    ContBase::RecuperaInfoMov_Errori(info, posizione, mov);
    // The amount shown beside the message is rounded as the base currency asks, like the amounts
    // in the rows.
    if (mov.saldoNonZero)
        info.AddError(CassaMsg(CassaMsg::errSaldoOperazioneCassaNonZero, -1),
            mov.importo.GetAsQString(GetCartella()->GetDatiBase().GetArrotondaImporto()));
    // Account and category share the same three checks and differ in the texts for not found and
    // for missing segments; the text for an account not to be used is common to both.
    const auto parte = [&](const TipoMovBaseConto& p, CassaMsg::TextId nonTrovato,
                           CassaMsg::TextId segmenti) {
        errorIf(info, p.errContoNonTrovato, p.csConto, CassaMsg(nonTrovato, -1));
        errorIf(info, p.errContoNonUsare, p.csConto, ContaMsg(ContaMsg::errContoNonUsare, -1));
        // All missing segments go into one message, joined by blanks, instead of one message for
        // each.
        errorIf(info, p.errSegmentiNonTrovati, p.listaSegmentiNonTrovati.join(QLatin1Char(' ')),
            CassaMsg(segmenti, -1));
    };
    parte(mov.conto, CassaMsg::errContoNonTrovato, CassaMsg::errRipartizioneContoNonTrovata);
    parte(mov.categoria, CassaMsg::errCategoriaNonTrovata,
        CassaMsg::errRipartizioneCategoriaNonTrovata);
}
