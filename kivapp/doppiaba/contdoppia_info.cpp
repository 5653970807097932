// The information panel of double-entry files: for the cell under the
// cursor, the row is parsed again as posting parses it and its errors,
// warnings and explanations are listed. Nothing in the document changes.
#include "kivapp/doppiaba/contdoppia.h"

#include "base/document/kivcartella.h"
#include "base/services/infomessages.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/texts/cambimsg.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/tipocontidoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/cstringnumero.h"

namespace {

// The shortcuts of the two recheck commands, as the windows define them.
} // namespace

// Turns the row at a table position into messages for the panel, choosing the reader by table
// number. Each reader copies the row into a local object, has it parsed into a record, and
// translates the record's flags and row numbers into entries. The readers for accounts and
// transactions list errors first, through their own error methods, and add explanations and
// descriptions afterwards. Entries are appended in the order of the calls, so moving a call moves
// its message in the panel. A table that no case or check accepts adds nothing.
void ContDoppia::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    switch (posizione.nrTabella) {
    case 103:
    case 106:
    case 111:
    case 120:
    case 160:
        RecuperaInfoMov(info, posizione);
        break;
    case 100:
        RecuperaInfoConti(info, posizione);
        break;
    case 105:
        RecuperaInfoCambi(info, posizione);
        break;
    case 107:
        RecuperaInfoItems(info, posizione);
        break;
    case 110:
        RecuperaInfoIvaCod(info, posizione);
        break;
    default:
        // Memorized rows of other tables are not transactions.
        if (IsTabExempiMov(posizione.nrTabella))
            RecuperaInfoMov(info, posizione);
        break;
    }
}

// Without multi-currency or without the exchange rate table there is nothing to explain, and the
// method leaves before it uses the table. The column is not examined, so each cell of a rate row
// gives the same messages.
void ContDoppia::RecuperaInfoCambi(InfoMessages& info, const TabDatiPosition& posizione)
{
    if (!datiBaseConta.ConMultidivisa || !tabCambi)
        return;
    if (datiBaseConta.DeveRicalcolareTutto)
        info.AddError(
            ContaMsg(ContaMsg::DEVERICALCOLARETUTTO, -1).addArg(recheckShortcut(true)), QString());
    TipoRiga riga;
    tabCambi->RigaGet(posizione.nrRiga, riga);
    // A filled 1019 adds only an explanation; it is read from the row itself and does not depend
    // on the parsing below.
    if (riga.IsCampoDatiUsed(1019))
        info.AddInfo(CambiMsg(CambiMsg::CAMBIOCONDATA, -1), QString());
    // The record starts fresh for this row, and its three flags are tested independently: a
    // duplicate rate that also lacks its opening rate yields both an error and a warning.
    TipoCambiConta esito;
    StoricoCambi::TipoCambi_RiempiTipoCambi(tabCambi, posizione.nrRiga, riga, esito);
    if (esito.errCambioAperturaNonTrovato)
        info.AddError(CambiMsg(CambiMsg::errCambioAperturaNonTrovato, -1), QString());
    if (esito.wrnCambioDoppio)
        info.AddWarning(CambiMsg(CambiMsg::wrnCambioDoppio, -1), QString());
    if (esito.errCambioStoricoConMoltDiverso)
        info.AddError(CambiMsg(CambiMsg::errCambioStoricoConMoltDiverso, -1), QString());
}

// Account rows get their errors first, then the opening explanation, the account or group with its
// parent, the class and the currency. Each later part depends on what the parsing resolved, so a
// row without those links simply gets a shorter list.
void ContDoppia::RecuperaInfoConti(InfoMessages& info, const TabDatiPosition& posizione)
{
    if (posizione.nrTabella != 100 || !tabConti)
        return;
    TipoRiga riga;
    tabConti->RigaGet(posizione.nrRiga, riga);
    TipoContiDoppia conti;
    // The parsing also resolves the links to other rows. In nrRigaGr and rigaTotali a negative
    // number means that no row was found, which is why both are tested before they serve as an
    // index.
    TipoConti_RiempiTipoConti(tabConti, posizione.nrRiga, riga, conti);
    RecuperaInfoConti_Errori(info, conti);

    const bool multi = datiBaseConta.ConMultidivisa;
    // The explanation belongs to the column that carries the opening. With multi-currency that is
    // 1051, because ChangeNotifyTabConti then computes 1024 from the parsed record; without it,
    // 1024 holds the opening directly.
    if (!conti.csConto.isEmpty() && posizione.nrColonna == (multi ? 1051 : 1024))
        info.AddInfo(ContaText(ContaText::TXT_CONTISPIEGAAPERTURA, -1), QString());
    // An account id takes precedence over a group id, so a row holding both is explained as an
    // account only. A row with neither adds nothing here, even when its parent group was found.
    if (conti.nrRigaGr >= 0) {
        const QString descrizione = riga.CampoDatiGetString(1012);
        const QString gruppo
            = idWithDescription(conti.csGr, cellText(tabConti, conti.nrRigaGr, 1012));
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
    // The class is listed with the description of its row in the totals table, so a class without
    // such a row is left out here.
    if (conti.rigaTotali >= 0)
        info.AddValueInfo(conti.classe, cellText(tabTotali, conti.rigaTotali, 1012), QString(),
            QString(), QString(), QString(), QString());
    // The currency is listed even when the rate table is absent or does not contain it: the
    // description then stays empty. The row number is used only after a successful search.
    if (multi && !conti.divisa.isEmpty()) {
        int trovata = -1;
        QString descrizione;
        if (tabCambi && tabCambi->GetNrRiga(1010, conti.divisa, trovata))
            descrizione = cellText(tabCambi, trovata, 1011);
        info.AddValueInfo(
            conti.divisa, descrizione, QString(), QString(), QString(), QString(), QString());
    }
}

// Messages about the state of the whole file come first and those about this row follow. The
// file's messages therefore appear on account rows that have no error themselves.
void ContDoppia::RecuperaInfoConti_Errori(InfoMessages& info, TipoContiDoppia& conti)
{
    // At most one recalculation message is shown, the most comprehensive first. If everything must
    // be recalculated and the totals are out of date too, only the first is listed, since its
    // recheck is the one asked for. The argument of recheckShortcut selects the command: true for
    // the first two messages, false for the totals.
    if (datiBaseConta.DeveRicalcolareTutto)
        info.AddError(
            ContaMsg(ContaMsg::DEVERICALCOLARETUTTO, -1).addArg(recheckShortcut(true)), QString());
    else if (tabConti && tabConti->ContieneRigheConErrori())
        info.AddError(ContaMsg(ContaMsg::TABCONERRORIRICALCOLARE, -1).addArg(recheckShortcut(true)),
            QString());
    else if (datiBaseConta.DeveRicalcolareTotali)
        info.AddError(
            ContaMsg(ContaMsg::TOTALINONAGG_RICALC, -1).addArg(recheckShortcut(false)), QString());
    // This difference is kept for the file by ChangeNotifyTabConti, which adds and subtracts the
    // openings of the accounts that count. Openings of 100 and -100 leave zero and no message; 100
    // and -90 leave 10, shown whichever account row is selected.
    if (!datiBaseConta.DifferenzaSaldiIniziali.IsZero())
        info.AddError(ContaMsg(ContaMsg::TOT_TEID11DES, -1),
            datiBaseConta.DifferenzaSaldiIniziali.GetAsQString());
    const auto errore = [&](bool flag, const QString& etichetta, const TextDef& testo) {
        if (flag)
            info.AddValueError(etichetta, testo);
    };
    const auto conta = [](ContaMsg::TextId id) { return ContaMsg(id, -1); };
    const auto doppia = [](DoppiaMsg::TextId id) { return DoppiaMsg(id, -1); };
    errore(
        conti.errDivisaContoNonTrovata, conti.divisa, doppia(DoppiaMsg::errDivisaContoNonTrovata));
    errore(conti.errCambioNonTrovato, conti.divisa, doppia(DoppiaMsg::errCambioNonTrovato));
    errore(conti.errContoDoppio, conti.csConto, conta(ContaMsg::errContoDoppio));
    // A duplicate account id has already been reported above, so the clash with a group name is
    // held back to avoid a second error for the same id.
    errore(!conti.errContoDoppio && conti.errContoENomeGruppo, conti.csConto,
        conta(ContaMsg::errContoENomeGruppo));
    errore(conti.errGruppoDoppio, conti.csGruppo, conta(ContaMsg::errGruppoDoppio));
    errore(conti.errClasseNonTrovata, conti.classe, doppia(DoppiaMsg::errClasseNonTrovata));
    errore(conti.errGruppoNonTrovato, conti.csGr, conta(ContaMsg::errGruppoNonTrovato));
    errore(conti.errGruppoEGrUguale, conti.csGr, conta(ContaMsg::errGruppoEGrUguale));
    errore(conti.errAperturaSenzaConto, QString(), conta(ContaMsg::errAperturaSenzaConto));
    errore(conti.errIdContoConCaratteriNonAmmessi, conti.csConto,
        conta(ContaMsg::errIdContoConCaratteriNonAmmessi));
    // Group ids reuse the text written for account ids. Only the label tells the two entries apart
    // when a row has both errors.
    errore(conti.errIdGruppoConCaratteriNonAmmessi, conti.csGruppo,
        conta(ContaMsg::errIdContoConCaratteriNonAmmessi));
    if (conti.wrnContoSenzaClasse)
        info.AddValueWarning(conti.csConto, doppia(DoppiaMsg::wrnContoNormaleSenzaClasse));
}

// Serves several tables whose rows can be read as transactions. The row is parsed once, and the
// resulting record supplies the errors, the accounts, the VAT code and the segments; only the
// explanations in the middle depend on the column under the cursor.
void ContDoppia::RecuperaInfoMov(InfoMessages& info, const TabDatiPosition& posizione)
{
    // The table is looked up by number rather than taken from a member, because the position may
    // belong to any of the tables sent here. A missing table ends the method without messages.
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    if (!tabella)
        return;
    TipoRiga riga;
    tabella->RigaGet(posizione.nrRiga, riga);
    // Memorized transactions are templates: no amount, date or lock yet.
    const bool modello = posizione.nrTabella == 1001;
    // The fields are emptied in the local row only and before the parsing, so that the record
    // never sees them. The error flags are cleared separately below, because they do not exist
    // until the record has been filled.
    if (modello) {
        riga.CampoDatiVuota(1352);
        riga.CampoDatiVuota(1371);
    }
    TipoMovDoppia movimento;
    // The cast makes overload resolution see a constant row, which keeps it away from any overload
    // that needs a writable one.
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
    if (modello)
        movimento.clearTemplateErrors();
    RecuperaInfoMov_Errori(info, posizione, movimento);

    // Errors concern the whole row, whereas these explanations are tied to one cell. Columns
    // without a case continue to the account information with no explanation added.
    switch (posizione.nrColonna) {
    case 1020:
    case 1021:
    case 1022:
        info.AddInfo(ContaText(ContaText::TXT_CC_SPIEGA_SEGNONEGATIVO, -1), QString());
        break;
    case 1111:
        info.AddInfo(ContaText(ContaText::TXT_IVACOD_SPIEGA_SEGNONEGATIVO, -1), QString());
        break;
    case 1131: {
        info.AddInfo(ContaText(ContaText::TXT_IVACOD_SPIEGA_IMPORTOBASEIS, -1), QString());
        const auto addAmountTypeRow = [&](const QString& valore, ContaText::TextId testo) {
            info.AddInfo(
                QStringLiteral("%1 = %2").arg(valore, ContaText(testo, -1).translate(nullptr)),
                QString());
        };
        // Only the meaning of the present value is added to the general explanation. A cell with 1
        // adds a line that starts with "1 = ", one with 0 is labelled with the zero-or-null text,
        // and one with 5 adds nothing more.
        switch (CStringNumero::ConvToi(riga.CampoDatiGetString(1131))) {
        case 0:
            addAmountTypeRow(ContaText(ContaText::TXT_ZERO_OR_NULL, -1).translate(nullptr),
                ContaText::TXT_IVACOD_IMPORTOBASEIS_0);
            break;
        case 1:
            addAmountTypeRow(QStringLiteral("1"), ContaText::TXT_IVACOD_IMPORTOBASEIS_1);
            break;
        case 2:
            addAmountTypeRow(QStringLiteral("2"), ContaText::TXT_IVACOD_IMPORTOBASEIS_2);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }

    RecuperaInfoMov_Conto(info, posizione, movimento.contoDare);
    RecuperaInfoMov_Conto(info, posizione, movimento.contoAvere);
    // An account card row posted on one side only names its other side.
    if (posizione.nrTabella == 120 && !movimento.nonRegistrare
        && (!movimento.contoDare.registra || !movimento.contoAvere.registra)) {
        // When both sides post, both accounts are already listed, so this is needed only if one is
        // missing. The other account is taken from 1355, cleaned first, and resolved in a
        // temporary record that leaves the parsed transaction as it was.
        TipoMovBaseConto contropartita;
        contropartita.AssegnaConto(
            this, SchedaConto_PulisciContoCtrp(riga.CampoDatiGetString(1355)), true);
        RecuperaInfoMov_Conto(info, posizione, contropartita);
    }
    // The list holds pointers, so the parts are read in place instead of being copied into it. Its
    // order is the order in the panel.
    for (const TipoMovBaseConto* parte :
        { &movimento.contoIva, &movimento.cc1, &movimento.cc2, &movimento.cc3 })
        RecuperaInfoMov_Conto(info, posizione, *parte);
    // Only a code found in the VAT table is listed with its description; a negative row number
    // means there is no row to read it from.
    if (datiBaseConta.ConIva && movimento.nrRigaCodIva >= 0)
        info.AddValueInfo(movimento.csCodIva, cellText(tabIvaCod, movimento.nrRigaCodIva, 1012),
            QString(), QString(), QString(), QString(), QString());
    RecuperaInfoMov_Segmenti(info,
        { movimento.contoDare.csContoSenzaCommento, movimento.contoAvere.csContoSenzaCommento,
            movimento.contoIva.csContoSenzaCommento });
}

// Accepts the base record type and adds the double-entry messages only when the record really is
// of that kind. The order is the file's state, then the base class's messages, then those for
// currency, debit and credit.
void ContDoppia::RecuperaInfoMov_Errori(
    InfoMessages& info, const TabDatiPosition& posizione, TipoMovBase& record)
{
    // The pointer form of the cast gives null for another record type instead of throwing. Such a
    // record still gets the base class's messages.
    auto* movimento = dynamic_cast<TipoMovDoppia*>(&record);
    if (!movimento) {
        ContBase::RecuperaInfoMov_Errori(info, posizione, record);
        return;
    }
    if (datiBaseConta.DeveRicalcolareTutto)
        info.AddValueError(
            QString(), ContaMsg(ContaMsg::DEVERICALCOLARETUTTO, -1).addArg(recheckShortcut(true)));
    // Transactions and budget keep separate differences, so the table decides which one applies.
    // For other tables, such as 120, the pointer stays null and no difference is reported.
    const CDecimal* differenza = nullptr;
    if (posizione.nrTabella == 103)
        differenza = &datiBaseConta.DifferenzaDareAvere;
    else if (posizione.nrTabella == 106)
        differenza = &datiBaseConta.BudgetDifferenzaDareAvere;
    if (differenza && !differenza->IsZero())
        info.AddError(DoppiaMsg(DoppiaMsg::DIFFDAREAVERE, -1), differenza->GetAsQString());
    ContBase::RecuperaInfoMov_Errori(info, posizione, record);

    const TipoMovDoppia& m = *movimento;
    // The flag decides only whether the entry is added. Label and text are arguments and are built
    // at each call, so they must be valid to build even when the flag is false.
    const auto errore = [&](bool flag, const QString& etichetta, const TextDef& testo) {
        if (flag)
            info.AddValueError(etichetta, testo);
    };
    const auto avviso = [&](bool flag, const QString& etichetta, const TextDef& testo) {
        if (flag)
            info.AddValueWarning(etichetta, testo);
    };
    // For warnings that have no single value to show beside them, unlike those of the helper
    // above, which carry a label.
    const auto avvisoSenzaEtichetta = [&](bool flag, const TextDef& testo) {
        if (flag)
            info.AddWarning(testo, QString());
    };
    const auto conta = [](ContaMsg::TextId id) { return ContaMsg(id, -1); };
    const auto doppia = [](DoppiaMsg::TextId id) { return DoppiaMsg(id, -1); };
    errore(m.errCambioInferioreAlMinimo, m.cambio, conta(ContaMsg::errCambioInferioreAlMinimo));
    errore(m.errCambioSuperioreAlMassimo, m.cambio, conta(ContaMsg::errCambioSuperioreAlMassimo));
    errore(m.errCambioInesatto, m.cambio, conta(ContaMsg::errCambioInesatto));
    errore(m.errImportoDivisaBaseDiverso, QString(), conta(ContaMsg::errImportoDivisaBaseDiverso));
    errore(m.errCambioDivisaBase, QString(), conta(ContaMsg::errCambioDivisaBase));
    errore(m.errDivisaMovNonTrovata, m.siglaDivisa, conta(ContaMsg::errDivisaMovNonTrovata));
    avvisoSenzaEtichetta(
        m.wrnCambioDiversoDaCambioFisso, conta(ContaMsg::wrnCambioDiversoDaCambioFisso));
    avvisoSenzaEtichetta(m.wrnMoltDiversoDaTabCambio, conta(ContaMsg::wrnMoltDiversoDaTabCambio));

    // The debit checks here and the credit checks below mirror each other, with separate texts
    // where the side matters. The text for an account not to be used is shared, so there the
    // account id in the label shows which side is meant.
    const TipoMovBaseConto& dare = m.contoDare;
    errore(dare.errContoNonTrovato, dare.csConto, doppia(DoppiaMsg::errContoDareNonTrovato));
    errore(dare.errContoNonUsare, dare.csConto, conta(ContaMsg::errContoNonUsare));
    errore(dare.errNonInDivisaReg, dare.csConto, doppia(DoppiaMsg::errContoDareNonInDivisaReg));
    errore(dare.errConIvaInAltraDivisa, dare.csConto,
        doppia(DoppiaMsg::errContoDareConIvaNonInDivisaBase));
    avvisoSenzaEtichetta(
        m.wrnIvaInDareSenzaContoDare, doppia(DoppiaMsg::wrnIvaInDareSenzaContoDare));
    // This flag belongs to the transaction rather than to a side, so it is tested once here and
    // has no counterpart among the credit checks.
    avvisoSenzaEtichetta(m.wrnIvaBaseImponibileConImportoNonInDivisaBase,
        doppia(DoppiaMsg::wrnIvaBaseImponibileConImportoNonInDivisaBase));
    avviso(m.wrnSenzaClasseDare, dare.csConto, doppia(DoppiaMsg::wrnContoDareSenzaClasse));
    // All segments that were not found share one entry: two missing ones, "A" and "B", are
    // labelled "A B".
    errore(dare.errSegmentiNonTrovati, dare.listaSegmentiNonTrovati.join(QLatin1Char(' ')),
        doppia(DoppiaMsg::errRipartizioneContoDareNonTrovata));

    const TipoMovBaseConto& avere = m.contoAvere;
    errore(avere.errContoNonTrovato, avere.csConto, doppia(DoppiaMsg::errContoAvereNonTrovato));
    errore(avere.errContoNonUsare, avere.csConto, conta(ContaMsg::errContoNonUsare));
    errore(avere.errNonInDivisaReg, avere.csConto, doppia(DoppiaMsg::errContoAvereNonInDivisaReg));
    errore(avere.errConIvaInAltraDivisa, avere.csConto,
        doppia(DoppiaMsg::errContoAvereConIvaNonInDivisaBase));
    avvisoSenzaEtichetta(
        m.wrnIvaInAvereSenzaContoAvere, doppia(DoppiaMsg::wrnIvaInAvereSenzaContoAvere));
    avviso(m.wrnSenzaClasseAvere, avere.csConto, doppia(DoppiaMsg::wrnContoAvereSenzaClasse));
    errore(avere.errSegmentiNonTrovati, avere.listaSegmentiNonTrovati.join(QLatin1Char(' ')),
        doppia(DoppiaMsg::errRipartizioneContoAvereNonTrovata));
}
