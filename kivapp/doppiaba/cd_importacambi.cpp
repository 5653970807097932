/*
 * Brings exchange rates of one chosen date into the open book's rates table. Both entry points,
 * one for a book or rate history and one for text, fill the inherited list `rows` and end in
 * Importa_Cambi, which runs the dialog before it touches the table. The update of undated rows
 * then comes first and the adding of lacking pairs second, each only if its option is set. Both
 * steps write straight into the table and return whether they changed it, so the undo copy has to
 * be taken before them.
 */
#include "kivapp/doppiaba/cd_importacambi.h"

#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importasorgente.h"
#include "kivapp/contbase/texts/cambimsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

namespace {

// Stored options are found again by this text together with the file name, so changing it would
// leave options already saved in books unread.
const QString& section()
{
    static const QString text = QStringLiteral("IMPORTACONTA_CAMBI");
    return text;
}

// A row stored the other way round, as the inverse search gives it (the
// currencies exchanged and the multiplier negated), stated again with the
// multiplier it was stored with: one quotation either way, so a table row
// keeping either multiplier reads its rates from it.
void turnRound(TipoRiga& row)
{
    // With a found multiplier of -1 and a rate of 0.8, the sign turns to 1, the square is 1 and
    // the rate becomes 1 / 0.8 = 1.25. A zero multiplier is read as -1 and so ends as 1.
    CDecimal multiplier(row.CampoDatiGetString(CD_ImportaCambi::NcdMultiplier));
    if (multiplier.IsZero())
        multiplier = CDecimal(-1);
    multiplier = multiplier.GetInvertSign();
    const CDecimal square = multiplier * multiplier;
    const CArrotonda rounding(12, CArrotonda::ARROT_HALF_UP);
    // A zero or non-finite rate gives an empty text, which also keeps the division from having a
    // zero divisor.
    const auto inverted = [&](int ncd) {
        const CDecimal rate(row.CampoDatiGetString(ncd));
        return rate.IsZero() || !rate.IsFinite() ? QString()
                                                 : (square / rate).GetAsQString(rounding, false);
    };
    const QString rate = inverted(CD_ImportaCambi::NcdRate);
    // The lowest rate of one form is the highest of the other.
    const QString rateMin = inverted(CD_ImportaCambi::NcdRateMax);
    // All three results are worked out before the row is written. Since lowest and highest change
    // places, writing one at once would make the other read a value already turned. A range of 0.5
    // to 0.8 with multiplier -1 becomes 1.25 to 2.
    const QString rateMax = inverted(CD_ImportaCambi::NcdRateMin);
    row.CampoDatiSet(CD_ImportaCambi::NcdRate, rate);
    row.CampoDatiSet(CD_ImportaCambi::NcdRateMin, rateMin);
    row.CampoDatiSet(CD_ImportaCambi::NcdRateMax, rateMax);
    row.CampoDatiSet(CD_ImportaCambi::NcdMultiplier, multiplier.GetAsQString(false));
}

// The imported rate of the pair for a table row of that multiplier: a row
// of the pair as it stands must carry the same multiplier; a row stored the
// other way round serves in whichever of its two forms carries it.
bool rateForMultiplier(RigaList& rows, const QString& date, const QString& reference,
    const QString& currency, const QString& multiplier, TipoRiga& found)
{
    // A pair of one currency is the rate-1 row.
    const bool standing = reference == currency
        ? StoricoCambi::TrovaRigaCambio_Diretto(rows, date, reference, currency, found)
        : StoricoCambi::TrovaRigaCambio_Diretto_Diretto(rows, date, reference, currency, found);
    // A pair found as it stands settles the matter: with another multiplier the answer is false
    // and the inverse form is not tried. `found` may then hold a row that does not fit, so callers
    // may use it only after true.
    if (standing)
        return StoricoCambi::MoltiplicatoriUguali(
            found.CampoDatiGetString(CD_ImportaCambi::NcdMultiplier), multiplier);
    if (!StoricoCambi::TrovaRigaCambio_Diretto_Inverso(rows, date, reference, currency, found))
        return false;
    // The inverse form is tried as the search returns it first, and turned round only when its
    // multiplier differs, so that a rate is not divided without need.
    if (StoricoCambi::MoltiplicatoriUguali(
            found.CampoDatiGetString(CD_ImportaCambi::NcdMultiplier), multiplier))
        return true;
    turnRound(found);
    return StoricoCambi::MoltiplicatoriUguali(
        found.CampoDatiGetString(CD_ImportaCambi::NcdMultiplier), multiplier);
}

} // namespace

CD_ImportaCambi::CD_ImportaCambi(ContBase* engine, const QString& fileName, bool fromClipboard)
    : CD_Importa(engine, fileName, fromClipboard)
{
    if (engine && engine->GetCartella())
        params.SysKey_GetValue(
            engine->GetCartella(), section(), QStringLiteral("FILENAME_") + fileName);
    // Set after the stored options are loaded, so that the name of the file being imported stands
    // whatever the stored record holds.
    params.fileName = fileName;
}

KDTabDati* CD_ImportaCambi::table() const
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    return cartella ? cartella->GetTabDati(IdRates) : nullptr;
}

// Needs `rows` filled already, because the dates offered are drawn from it.
bool CD_ImportaCambi::LeggiDialog()
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    if (!cartella)
        return false;
    ListaContCampo dates;
    StoricoCambi::CreaListaDate(rows, dates);
    IImportaMovPrompt::Liste liste;
    ContCampo entry;
    for (int i = 0; i < dates.count(); ++i) {
        dates.GetContCampoAtIndex(i, entry);
        liste.voci.append(qMakePair(
            entry.CampoDatiGetString(ListaContCampo::NcdReturnValue), entry.CampoDatiGetString(3)));
    }
    // The dialog works on a copy, so cancelling leaves both `params` and the stored options as
    // they were. The first listed date is preselected; with no dates the selection starts empty.
    ImportaCambi_Parametri chosen = params;
    chosen.dataSelezionata = liste.voci.isEmpty() ? QString() : liste.voci.first().first;
    if (!IImportaMovPrompt::Get()->ImportaOpzioni(
            IImportaMovPrompt::Opzioni::Cambi, engine, chosen, liste, nullptr))
        return false;
    params = chosen;
    params.SysKey_SetValue(cartella, section(), QStringLiteral("FILENAME_") + fileName);
    return true;
}

bool CD_ImportaCambi::Importa_Cambi()
{
    KDTabDati* rates = table();
    if (!rates || !LeggiDialog())
        return false;
    // A full copy of the rows, taken after the dialog is accepted and before either step writes,
    // since it is what the undo restores.
    const RigaList before = *rates->GetRigheMap(KDTabDati::ListaBase);
    bool changed = false;
    if (params.opSostCambi)
        changed = Importa_Cambi_AggiornaCambi();
    // The call stands before `|| changed` on purpose: the other way round, a successful update
    // would short-circuit it and no pairs would be added.
    if (params.opAddRighe)
        changed = Importa_Cambi_AggiungiRighe() || changed;
    if (!changed)
        return false;
    rates->SetModified(true, true);
    rates->NotifyViewResetTable();
    KivCartella* cartella = engine->GetCartella();
    StoriaUndo& history = cartella->GetStoriaUndo();
    // One ReplaceAllRighe operation covers both steps. The history takes ownership of the command
    // through release().
    if (history.isActiveUndo()) {
        auto command = std::make_unique<ContenitoreUndo>(
            cartella, ContaText(ContaText::UNDO_AGGIORNACAMBI, -1));
        command->AddUndo(TipoOpUndo::ReplaceAllRighe, rates)->SetRigheUndo(before);
        history.AggiungiRilasciaOperazioneUndo(command.release());
    }
    return true;
}

bool CD_ImportaCambi::Importa_Cambi_AggiornaCambi()
{
    KDTabDati* rates = table();
    if (!rates)
        return false;
    RigaList* tableRows = rates->GetRigheMap(KDTabDati::ListaBase);
    const QString base = engine->datiBaseConta.DivisaBase;
    bool changed = false;
    const WaitToolAccess wait(tableRows->count());
    for (int i = 0; i < tableRows->count(); ++i) {
        wait.Step();
        TipoRiga row;
        tableRows->RigaGet(i, row);
        QString reference = row.CampoDatiGetString(NcdCurrencyReference);
        const QString currency = row.CampoDatiGetString(NcdCurrency);
        // Dated table rows are history and keep their rates; rows without a currency have nothing
        // to look up.
        if (!row.CampoDatiGetString(NcdDate).isEmpty() || currency.isEmpty())
            continue;
        // Only the local text takes the base currency. The row itself keeps its empty reference
        // when it is written back.
        if (reference.isEmpty())
            reference = base;
        TipoRiga found;
        if (rateForMultiplier(rows, params.dataSelezionata, reference, currency,
                row.CampoDatiGetString(NcdMultiplier), found)) {
            // The multiplier is not copied, because rateForMultiplier returns true only for a rate
            // that already fits the one in the row.
            for (const int ncd : { int(NcdRate), int(NcdRateMin), int(NcdRateMax) })
                row.CampoDatiSetCopy(ncd, found);
            tableRows->RigaSet(i, row);
            changed = true;
        } else if (ToolMgr::msgMgr) {
            // The row stays as it was. The same message serves a pair that is missing at the
            // chosen date and one whose multiplier cannot be matched.
            ToolMgr::msgMgr->AggiungiAvviso(
                CambiMsg(CambiMsg::DIVISANONTROVINSTORICO, -1), currency, rates, i, 0);
        }
    }
    return changed;
}

bool CD_ImportaCambi::Importa_Cambi_AggiungiRighe()
{
    KDTabDati* rates = table();
    if (!rates)
        return false;
    RigaList* tableRows = rates->GetRigheMap(KDTabDati::ListaBase);
    // The pairs the table has, an empty reference read as the base
    // currency (as the update reads it), so that a pair stored without its
    // reference is not added a second time.
    RigaList pairs;
    const QString base = engine->datiBaseConta.DivisaBase;
    for (int i = 0; i < tableRows->count(); ++i) {
        TipoRiga row = *tableRows->at(i);
        if (row.CampoDatiGetString(NcdCurrencyReference).isEmpty())
            row.CampoDatiSet(NcdCurrencyReference, base);
        pairs.AddRiga(row, false);
    }
    bool changed = false;
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga& imported = *rows.at(i);
        const QString reference = imported.CampoDatiGetString(NcdCurrencyReference);
        const QString currency = imported.CampoDatiGetString(NcdCurrency);
        // Imported rows must name both currencies, with no fallback to the base currency here, and
        // carry exactly the chosen date.
        if (reference.isEmpty() || currency.isEmpty()
            || imported.CampoDatiGetString(NcdDate) != params.dataSelezionata)
            continue;
        TipoRiga existing;
        if (StoricoCambi::TrovaRigaCambio_Diretto(pairs, QString(), reference, currency, existing))
            continue;
        TipoRiga copy = imported;
        // The date is dropped, so the new row joins the undated ones and a later import can update
        // it.
        copy.CampoDatiSet(NcdDate, QString());
        tableRows->AddRiga(copy, true);
        // Entered in the working list too, so that a second imported row of the same pair and date
        // finds it and is not added again.
        pairs.AddRiga(copy, false);
        changed = true;
    }
    return changed;
}

bool CD_ImportaCambi::Importa_Cambi_AC2()
{
    // Checked before the source file is opened, as without a rates table there is nowhere to put
    // the rows.
    if (!table())
        return false;
    CD_ImportaSorgente source(fileName);
    KivCartella* cartella = source.cartella();
    if (!cartella)
        return false;
    KivAction* other = cartella->GetKivAction();
    auto* book = qobject_cast<ContBase*>(other);
    KDTabDati* from = nullptr;
    // The table is fetched only from a double-entry book or a rate history. Another kind of file,
    // or one without the table, leaves `from` null and gets the message below.
    if ((book && book->GetContDoppia()) || qobject_cast<StoricoCambi*>(other))
        from = cartella->GetTabDati(IdRates);
    if (!from) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                DoppiaMsg(DoppiaMsg::NON_TABCAMBI, -1), cartella->GetNomeFile(), nullptr);
        return false;
    }
    // The rows are copied before Rilascia lets go of the source; `from` belongs to that document
    // and must not be used afterwards.
    rows = *from->GetRigheMap(KDTabDati::ListaBase);
    source.Rilascia();
    return Importa_Cambi();
}

bool CD_ImportaCambi::ImportaTxtColHeader()
{
    KDTabDati* rates = table();
    if (!rates)
        return false;
    ListaContCampo lines;
    // An unreadable text has been reported; the dialog offers no date then.
    ReadDataInListaCC(lines);
    ContCampo columnMap;
    // The column map has to exist before the conversion, which uses it to turn the text lines into
    // rows; the data check then works on the converted rows.
    TipoFileImporta::ListaCC_CreaNdcField(rates, lines, columnMap);
    TipoFileImporta::ListaCC_ConvertiInRigaList(rates, lines, columnMap, rows);
    TipoFileImporta::RigaList_VerificaDati(rates, DefStrutDatiExport::Tab, rows, true);
    return Importa_Cambi();
}
