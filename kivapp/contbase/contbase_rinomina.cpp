/*
 * Renames an account, group, VAT code or currency and carries the new value into the rows and
 * settings that refer to it. The table and column of the chosen cell select the kind, and each
 * kind has its own method. Accounts, VAT codes and currencies first go through a trial run that
 * only looks for obstacles, then through the real one; groups are handed to a checked rename of
 * their own. The methods share one Rinomina_Parametri, which carries the search values, the error
 * state and the undo container from step to step. Settings are saved for undo before they are
 * overwritten.
 */
#include "kivapp/contbase/contbase.h"

#include "base/commands/rinomina_parametri.h"
#include "base/document/classelistapreferiti.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/fieldinplace.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/tipocontibase.h"

#include <functional>
#include <memory>

namespace {

// None stands for a cell that cannot be renamed; the other values choose the method that does the
// work.
enum class Kind { None, Account, Group, VatCode, Currency };

// A column number has a meaning only together with its table: 1010 is a group in tables 100, 101
// and 110 but a currency in 105.
Kind renameKind(int nrTabella, int ncd)
{
    switch (nrTabella) {
    case 100:
    case 101:
        return ncd == 1011 ? Kind::Account : ncd == 1010 ? Kind::Group : Kind::None;
    case 110:
        return ncd == 1011 ? Kind::VatCode : ncd == 1010 ? Kind::Group : Kind::None;
    case 105:
        return ncd == 1010 || ncd == 1018 ? Kind::Currency : Kind::None;
    default:
        return Kind::None;
    }
}

// The user confirms a new value that the column already holds.
bool confirmExisting(KDTabDati* tabella, int ncd, const QString& valore, Qt::CaseSensitivity cs)
{
    // A value not yet in the column needs no question. Otherwise the user's answer becomes the
    // result, and false makes the callers give up.
    if (tabella->ContaRighe(ncd, valore, cs) == 0)
        return true;
    return IUserPrompt::Get()->Continue(AppText(AppText::RINOMINA_VALOREESISTENTE, -1), false);
}

// The keys of the accounting base data sections as they are now, for undo.
void recordBaseDataKeys(Rinomina_Parametri& parametri, const QStringList& gruppi)
{
    // Callers bring the keys up to date at the start of the rename and call this before they
    // change datiBaseConta; called later, it could no longer save the old values.
    KivCartella* cartella = parametri.cartella;
    KDTabDati* tabSys = cartella->SysKey_GetUnit();
    if (!tabSys)
        return;
    // This is the live list, so the requested sections are copied out of it and the copy is handed
    // over to the undo operation, which owns it from then on.
    RigaList& chiavi = *tabSys->GetRigheMap(RigaList::ListaBase);
    auto salvate = std::make_unique<RigaList>();
    for (const QString& gruppo : gruppi)
        salvate->SysKey_CopyFromOther(chiavi, QStringLiteral("CONTADATIBASE"), gruppo, QString());
    parametri.undo->AddUndo(TipoOpUndo::Other, cartella)->sysKeySalvate = std::move(salvate);
}

// Runs the passes once to look for protected rows that would change, then,
// when none does, for real.
bool checkThenRun(
    Rinomina_Parametri& parametri, const std::function<void(Rinomina_Parametri&)>& passi)
{
    // The steps can run twice on the same parameters, so they must set their own search values
    // each time and must write nothing outside the rows while soloVerifica is on. The first false
    // from ContinuaElaborazione prevents the real run; the second reports how that run ended.
    parametri.soloVerifica = true;
    passi(parametri);
    parametri.soloVerifica = false;
    if (!parametri.ContinuaElaborazione())
        return false;
    passi(parametri);
    return parametri.ContinuaElaborazione();
}

// The validating write of the chosen cell, undone by restoring its row.
void writeChosenCell(Rinomina_Parametri& parametri, KDTabDati* tabella)
{
    TipoRiga riga;
    tabella->RigaGet(parametri.nrRiga, riga);
    // The row has to be saved before the write below, while it still holds the old value.
    parametri.undo->AddUndo(TipoOpUndo::Modify, tabella)->SalvaRiga(riga, parametri.nrRiga);
    // A copy goes into the write, so nuovoValore stays as the user typed it whatever happens to
    // the argument.
    QString valore = parametri.nuovoValore;
    tabella->CampoDatiSet(parametri.nrRiga, parametri.ncd, valore);
}

} // namespace

// Answers whether the command makes sense for a cell: it needs a renameable column, an existing
// table and a text that is not empty, as an empty value could not be searched for.
bool ContBase::Rinomina_IsAvailable(const TabDatiPosition& posizione)
{
    if (renameKind(posizione.nrTabella, posizione.nrColonna) == Kind::None)
        return false;
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    QString testo;
    return tabella && tabella->CampoDatiGet(posizione.nrRiga, posizione.nrColonna, testo)
        && !testo.isEmpty();
}

bool ContBase::Rinomina(const TabDatiPosition& posizione, const QString& nuovoTesto)
{
    const Kind tipo = renameKind(posizione.nrTabella, posizione.nrColonna);
    if (tipo == Kind::None)
        return false;
    Rinomina_Parametri parametri(
        GetCartella(), posizione.nrTabella, posizione.nrRiga, posizione.nrColonna);
    parametri.campoConParti = GetCampoConParti();
    parametri.nuovoValore = nuovoTesto;
    bool fatto = false;
    switch (tipo) {
    case Kind::Account:
        fatto = Rinomina_Conto(parametri);
        break;
    case Kind::VatCode:
        fatto = Rinomina_CodiceIva(parametri);
        break;
    case Kind::Group:
        // Set before the call because the group method relies on it being in the parameters
        // already.
        parametri.valoreIntero = true;
        fatto = Rinomina_Gruppo(parametri);
        break;
    case Kind::Currency:
        fatto = Rinomina_CodiceMoneta(parametri);
        break;
    case Kind::None:
        break;
    }
    // The key order is refreshed only after a successful rename, since the renamed values are keys
    // of the accounts, categories and VAT-code tables.
    if (fatto)
        RiordinaChiavi(false);
    return fatto;
}

// Validates, asks about duplicates, compares old and new type, runs the passes, and only then
// writes the chosen cell. The passes do not touch column 1011 of the accounts, which is why that
// cell needs a write of its own.
bool ContBase::Rinomina_Conto(Rinomina_Parametri& parametri)
{
    if (!parametri.IsValoriValidi())
        return false;
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella->GetTabDati(parametri.nrTabella);
    if (!tabella)
        return false;
    cartella->SysKey_SetSysKeyConValoriVariabili();
    // Counted before anything is written: afterwards the renamed row itself would match.
    bool ricontrolla = tabella->ContaRighe(1011, parametri.nuovoValore, Qt::CaseInsensitive) > 0;
    if (ricontrolla) {
        if (!confirmExisting(tabella, 1011, parametri.nuovoValore, Qt::CaseInsensitive))
            return false;
        // Confirmed duplicates need a recheck even if the rename is then refused.
        datiBaseConta.DeveRicalcolareTutto = true;
    }

    TipoContiBase vecchio;
    vecchio.csConto = parametri.vecchioValore;
    const QString& nuovo = parametri.nuovoValore;
    const TipoContiBase::TipoRigaConto tipo = vecchio.GetTipoConto();
    // A rename must keep the type and segment level. Turning a cost centre into a normal account,
    // for example, would leave the old references in columns where the new value does not belong.
    if (tipo != TipoContiBase::GetTipoConto(nuovo)
        || vecchio.GetNrLivelloSegmento() != TipoContiBase::GetNrLivelloSegmento(nuovo)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_RINOMINA_VALORENONVALIDO, -1), nuovo, cartella);
        return false;
    }
    const QString& id = vecchio.csConto;
    // A real segment has something besides colons: ":A" has one colon in two characters and
    // passes, while "::" has two in two and is left out.
    const bool segmento = id.startsWith(QLatin1Char(':'))
        && !id.contains(TipoCampoConParti::EmptyAccountSymbol)
        && id.count(QLatin1Char(':')) != id.length();
    // An account that is neither a cost centre, a normal account nor a real segment changes no
    // other rows; only its own cell is rewritten.
    const auto passi = [&](Rinomina_Parametri& p) {
        if (tipo == TipoContiBase::CENTRO_COSTO1 || tipo == TipoContiBase::CENTRO_COSTO2
            || tipo == TipoContiBase::CENTRO_COSTO3)
            Rinomina_Conto_CentroDiCosto(p, tipo);
        else if (tipo == TipoContiBase::CONTO_NORMALE || segmento)
            Rinomina_Conto_Normale(p, vecchio);
    };
    if (!checkThenRun(parametri, passi))
        return false;

    // The passes can come across the new value in rows that the count on column 1011 did not see,
    // and this too calls for a recalculation.
    ricontrolla = ricontrolla || parametri.nuovoValoreTrovato;
    Rinomina_RinominaParametriReport(parametri, ClasseListaPreferiti::rinominaConto);
    writeChosenCell(parametri, tabella);
    if (ricontrolla)
        datiBaseConta.DeveRicalcolareTutto = true;
    ChangeNotifyAfterCommand(true);
    return true;
}

// Each of the three cost centre types has its own column in the transactions and budget tables.
// Rinomina_Conto ignores the result, which tells whether rows changed; errors reach it through the
// parameters.
bool ContBase::Rinomina_Conto_CentroDiCosto(Rinomina_Parametri& parametri, int tipoConto)
{
    int ncd = 0;
    switch (tipoConto) {
    case TipoContiBase::CENTRO_COSTO1:
        ncd = 1020;
        break;
    case TipoContiBase::CENTRO_COSTO2:
        ncd = 1021;
        break;
    case TipoContiBase::CENTRO_COSTO3:
        ncd = 1022;
        break;
    default:
        return false;
    }
    parametri.valoreDaTrovare = parametri.vecchioValore;
    parametri.valoreDaScrivere = parametri.nuovoValore;
    bool cambiata = parametri.Rinomina_CambiaValoreInRighe(tabMov, { ncd }, 0, true);
    if (parametri.HasErrore())
        return false;
    cambiata |= parametri.Rinomina_CambiaValoreInRighe(tabBudget, { ncd }, 0, true);
    return cambiata;
}

bool ContBase::Rinomina_Conto_Normale(Rinomina_Parametri& parametri, TipoContiBase& conto)
{
    const int livello = conto.GetNrLivelloSegmento();
    const TipoCampoConParti dueP(QLatin1Char(':'));
    // Only the part at the account's own level is searched and replaced, so the other
    // colon-separated parts of a cell stay as they are.
    parametri.valoreDaTrovare = dueP.GetPartByIndex(parametri.vecchioValore, livello);
    parametri.valoreDaScrivere = dueP.GetPartByIndex(parametri.nuovoValore, livello);
    // The third column depends on the accounting type: 1351 in double entry, 1357 otherwise.
    const QList<int> colonne
        = IsDoppia() ? QList<int> { 1114, 1350, 1351 } : QList<int> { 1114, 1350, 1357 };
    for (KDTabDati* tabella : { tabMov, tabBudget }) {
        parametri.Rinomina_CambiaValoreInRighe(tabella, colonne, livello, false);
        if (parametri.HasErrore())
            return false;
    }
    parametri.Rinomina_CambiaValoreInRighe(tabIvaCod, { 1017 }, livello, false);
    // The trial run must end here, because the settings below are changed directly and not through
    // a pass that respects soloVerifica. The result is false on each path; callers read the
    // outcome from the parameters.
    if (parametri.HasErrore() || parametri.soloVerifica)
        return false;

    // The rename works on copies, so the old keys can still be saved for undo once it is known
    // that something changed.
    QString iva = datiBaseConta.ContoIva;
    QString utili = datiBaseConta.ContoUtiliDiCambio;
    QString perdite = datiBaseConta.ContoPerditeDiCambio;
    bool cambiati = parametri.Rinomina_CambiaValore(iva, 0, false);
    cambiati |= parametri.Rinomina_CambiaValore(utili, 0, false);
    cambiati |= parametri.Rinomina_CambiaValore(perdite, 0, false);
    if (cambiati) {
        recordBaseDataKeys(parametri, { QStringLiteral("DIVISA"), QStringLiteral("VARIA") });
        datiBaseConta.ContoIva = iva;
        datiBaseConta.ContoUtiliDiCambio = utili;
        datiBaseConta.ContoPerditeDiCambio = perdite;
        // Writes the changed settings back to the keys; without it the keys would keep the old
        // accounts.
        GetCartella()->SysKey_SetSysKeyConValoriVariabili();
    }
    return false;
}

bool ContBase::Rinomina_Gruppo(Rinomina_Parametri& parametri)
{
    if (!parametri.IsValoriValidi())
        return false;
    KivCartella* cartella = GetCartella();
    cartella->SysKey_SetSysKeyConValoriVariabili();
    KDTabDati* tabella = cartella->GetTabDati(parametri.nrTabella);
    if (!tabella)
        return false;
    // The column in which a row names the group it belongs to is 1013 for VAT codes and 1014 for
    // accounts and categories.
    const int appartiene = parametri.nrTabella == 110 ? 1013 : 1014;
    parametri.askWhenAnyRowHoldsGroupCode = true;
    if (!parametri.RenameGroupChecked(tabella, appartiene))
        return false;
    if (parametri.nuovoValoreTrovato)
        datiBaseConta.DeveRicalcolareTutto = true;
    // Groups of VAT codes have no part in the saved report settings.
    if (parametri.nrTabella != 110)
        Rinomina_RinominaParametriReport(parametri, ClasseListaPreferiti::rinominaGruppo);
    return true;
}

// Replaces the code in column 1111 of transactions and budget, then in 1042 of accounts and
// categories. The passes stop at the first error, and the code's own cell is written last.
bool ContBase::Rinomina_CodiceIva(Rinomina_Parametri& parametri)
{
    if (!parametri.IsValoriValidi() || !tabIvaCod)
        return false;
    GetCartella()->SysKey_SetSysKeyConValoriVariabili();
    bool ricontrolla = tabIvaCod->ContaRighe(1011, parametri.nuovoValore, Qt::CaseInsensitive) > 0;
    if (ricontrolla) {
        if (!confirmExisting(tabIvaCod, 1011, parametri.nuovoValore, Qt::CaseInsensitive))
            return false;
        datiBaseConta.DeveRicalcolareTutto = true;
    }
    const auto passi = [&](Rinomina_Parametri& p) {
        p.valoreDaTrovare = p.vecchioValore;
        p.valoreDaScrivere = p.nuovoValore;
        for (KDTabDati* tabella : { tabMov, tabBudget }) {
            p.Rinomina_CambiaValoreInRighe(tabella, { 1111 }, 0, true);
            if (p.HasErrore())
                return;
        }
        for (KDTabDati* tabella : { tabConti, tabCategorie }) {
            p.Rinomina_CambiaValoreInRighe(tabella, { 1042 }, 0, false);
            if (p.HasErrore())
                return;
        }
    };
    if (!checkThenRun(parametri, passi))
        return false;
    writeChosenCell(parametri, tabIvaCod);
    if (ricontrolla || parametri.nuovoValoreTrovato)
        datiBaseConta.DeveRicalcolareTutto = true;
    ChangeNotifyAfterCommand(true);
    return true;
}

bool ContBase::Rinomina_CodiceMoneta(Rinomina_Parametri& parametri)
{
    if (!tabCambi || !parametri.IsValoriValidi())
        return false;
    GetCartella()->SysKey_SetSysKeyConValoriVariabili();
    bool ricontrolla = tabCambi->ContaRighe(1010, parametri.nuovoValore, Qt::CaseInsensitive) > 0;
    if (ricontrolla) {
        if (!confirmExisting(tabCambi, 1010, parametri.nuovoValore, Qt::CaseInsensitive))
            return false;
        datiBaseConta.DeveRicalcolareTutto = true;
    }
    const auto passi = [&](Rinomina_Parametri& p) {
        p.valoreDaTrovare = p.vecchioValore;
        p.valoreDaScrivere = p.nuovoValore;
        // The exchange rate table is itself among the passes, since a currency can stand there on
        // many rows and in two columns. That is why the chosen cell is not written separately, as
        // it is for accounts and VAT codes.
        const struct
        {
            KDTabDati* tabella;
            QList<int> colonne;
        } passaggi[]
            = { { tabMov, { 1370 } }, { tabCambi, { 1010, 1018 } }, { tabConti, { 1050 } } };
        for (const auto& passo : passaggi) {
            p.Rinomina_CambiaValoreInRighe(passo.tabella, passo.colonne, 0, false);
            if (p.HasErrore())
                return;
        }
    };
    if (!checkThenRun(parametri, passi))
        return false;

    QString base = datiBaseConta.DivisaBase;
    QString seconda = datiBaseConta.Divisa2;
    // Relies on the search values that the last pass left in the parameters.
    bool cambiate = parametri.Rinomina_CambiaValore(base, 0, false);
    cambiate |= parametri.Rinomina_CambiaValore(seconda, 0, false);
    if (cambiate) {
        recordBaseDataKeys(parametri, { QStringLiteral("DIVISA") });
        datiBaseConta.DivisaBase = base;
        datiBaseConta.Divisa2 = seconda;
        GetCartella()->SysKey_SetSysKeyConValoriVariabili();
    }
    if (ricontrolla || parametri.nuovoValoreTrovato)
        datiBaseConta.DeveRicalcolareTutto = true;
    ChangeNotifyAfterCommand(true);
    tabCambi->NotifyViewResetTable();
    return true;
}

// Updates the report groups stored as one text in the settings: it is parsed, renamed and written
// back. False means that there was nothing to change, which the callers do not treat as a failure.
bool ContBase::Rinomina_RinominaParametriReport(Rinomina_Parametri& parametri, int tipo)
{
    KivCartella* cartella = GetCartella();
    const QString sezione = QStringLiteral("PREFERITI");
    const QString gruppo = QStringLiteral("ReportEnhancedGruppi");
    QString testo;
    if (!cartella->SysKey_GetValue(testo, sezione, gruppo, QString()) || testo.isEmpty())
        return false;
    ClasseListaPreferiti lista;
    lista.FromString(testo);
    if (!lista.RinominaElemento(parametri.vecchioValore, parametri.nuovoValore,
            static_cast<ClasseListaPreferiti::eOggettoRinomina>(tipo)))
        return false;
    // The old text must be copied before SysKey_SetValue replaces it. If there is no key table,
    // the new text is set without an undo step.
    if (KDTabDati* tabSys = cartella->SysKey_GetUnit()) {
        auto salvate = std::make_unique<RigaList>();
        salvate->SysKey_CopyFromOther(
            *tabSys->GetRigheMap(RigaList::ListaBase), sezione, gruppo, QString());
        OperazioneUndo* operazione = parametri.undo->AddUndo(TipoOpUndo::Other, cartella);
        operazione->sysKeySalvate = std::move(salvate);
    }
    cartella->SysKey_SetValue(lista.ToString(), sezione, gruppo, QString());
    return true;
}

void ContBase::RiordinaChiavi(bool forza)
{
    for (KDTabDati* tabella : { tabConti, tabCategorie, tabIvaCod })
        if (tabella)
            tabella->RiordinaChiavi(forza);
}

bool ContBase::RiprendiDesContoInMov(int nrRigaConto, int nrTabella, TipoRiga& riga, int ncd) const
{
    // Compared where the account stores it: most rows hold it already.
    KDTabDati* tabella
        = nrRigaConto >= 0 && (nrTabella == 100 || nrTabella == 101) ? GetTabConto(nrTabella) : nullptr;
    const TipoRiga* conto
        = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase)->at(nrRigaConto) : nullptr;
    // With no account, meaning a negative row or another table, the description is emptied, so
    // that no text of an earlier account stays behind.
    if (!conto)
        return riga.CampoDatiSetIfDifferent(ncd, QString());
    return riga.CampoDatiSetIfDifferent(ncd, fieldInPlace(*conto, 1012));
}
