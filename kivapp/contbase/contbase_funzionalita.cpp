/*
 * Switches optional features of an accounting document on and off and moves its settings between
 * member variables and the key rows stored with the document. A feature id enters through
 * AggiungiFunzionalita_Esegui, which hands it to a method that checks its preconditions, then
 * either records an undo step or asks the user to go on without one, and only then changes
 * columns, rows or tables. The flags in datiBaseConta and the table pointers such as tabBudget and
 * tabItems are the shared state that tells whether a feature is already present. Undo steps hold
 * copies of the current state, so they have to be recorded before the first change. SetDatiBase
 * follows the same order for a change of the document properties.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/iwindowmanager.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

#include <memory>

namespace {

constexpr int centro = 2;
constexpr int vistaIndirizzi = 21;
constexpr int vistaIvaCompleta = 14;

QString accountingSection()
{
    return QStringLiteral("CONTBASE");
}

QString reportGroup()
{
    return QStringLiteral("REPORT1");
}

// Returns null both without a document and without a key table, so callers need a single test. The
// list stays with its table: callers that want to keep the keys for undo make their own copy.
RigaList* systemKeysOf(KivCartella* cartella)
{
    KDTabDati* tabella = cartella ? cartella->SysKey_GetUnit() : nullptr;
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

void insertAfter(KDTabDati* tabella, const TipoColonna& colonna, int ncdDopo)
{
    ContBase_CompatibilityOldVersions::ColonnaInsertAfterNcd(tabella, colonna, ncdDopo);
}

} // namespace

ContBase::~ContBase()
{
    // At shutdown the manager is gone and takes the documents with it.
    if (!ToolMgr::cartMgr)
        return;
    // The member is emptied before the first release and the loop runs on a copy, so whatever
    // reads the list during a release finds it empty instead of holding pointers already given
    // back.
    const QList<KivCartella*> tenute = listaCartAnnoPrec;
    listaCartAnnoPrec.clear();
    for (KivCartella* cartella : tenute) {
        if (cartella)
            ToolMgr::cartMgr->RilasciaKivCartella(cartella, true);
    }
}

// Direction variables to keys. Has to run before the key rows are copied for undo, otherwise the
// copy holds the values of the last synchronisation instead of the current ones.
void ContBase::SysKey_SetSysKeyConValoriVariabili()
{
    RigaList* chiavi = systemKeysOf(GetCartella());
    if (!chiavi)
        return;
    datiBaseConta.SysKey_SetSysKeyConValoriVariabili(*chiavi);
    const QString sezione = accountingSection();
    const QString gruppo = reportGroup();
    // The four report records share section and group and differ only in the last name. The same
    // names are used for reading in SysKey_SetVaribiliConValoriSysKey, so a name changed on one
    // side only would no longer find its record.
    chiavi->SysKey_ContCampoSet(report1Margini, sezione, gruppo, QStringLiteral("Margini"));
    chiavi->SysKey_ContCampoSet(report1Testi, sezione, gruppo, QStringLiteral("Testi"));
    chiavi->SysKey_ContCampoSet(report1Variabili, sezione, gruppo, QStringLiteral("Variabili"));
    chiavi->SysKey_ContCampoSet(report1Stile, sezione, gruppo, QStringLiteral("Stile"));
}

// Direction keys to variables, the counterpart of SysKey_SetSysKeyConValoriVariabili. Without key
// rows it returns early: the variables keep their values and the invoice caches are not
// invalidated.
void ContBase::SysKey_SetVaribiliConValoriSysKey()
{
    RigaList* chiavi = systemKeysOf(GetCartella());
    if (!chiavi)
        return;
    datiBaseConta.SysKey_SetVaribiliConValoriSysKey(*chiavi);
    // The customer and supplier settings may have changed with the keys.
    listaFattureAperteValida = false;
    mapFattureValida = false;
    const QString sezione = accountingSection();
    const QString gruppo = reportGroup();
    chiavi->SysKey_ContCampoGet(report1Margini, sezione, gruppo, QStringLiteral("Margini"));
    chiavi->SysKey_ContCampoGet(report1Testi, sezione, gruppo, QStringLiteral("Testi"));
    chiavi->SysKey_ContCampoGet(report1Variabili, sezione, gruppo, QStringLiteral("Variabili"));
    chiavi->SysKey_ContCampoGet(report1Stile, sezione, gruppo, QStringLiteral("Stile"));
}

// The result says only whether the id is known. The bool returned by the single feature methods is
// not passed on, so true also comes back when the user declined or the feature was already there.
bool ContBase::AggiungiFunzionalita_Esegui(QString id)
{
    if (id == QLatin1String("indirizziInTabContiAdd")) {
        AggiungiFunzionalita_ListaIndirizziInTabConti();
    } else if (id == QLatin1String("tabBudgetAdd")) {
        AggiungiFunzionalita_TabellaBudget_Aggiungi();
        // Runs whatever the outcome of the call above: a table that already existed is simply
        // shown, and after a refusal tabBudget is still null, which showTable ignores.
        showTable(tabBudget);
    } else if (id == QLatin1String("tabBudgetRimuovi")) {
        AggiungiFunzionalita_TabellaBudget_Rimuovi();
    } else if (id == QLatin1String("tabItemsAggiungi")) {
        AggiungiFunzionalita_TabellaItems_Aggiungi();
        showTable(tabItems);
    } else if (id == QLatin1String("tabItemsRimuovi")) {
        AggiungiFunzionalita_TabellaItems_Rimuovi();
    } else if (id == QLatin1String("utenteModificaIvaImportoBaseIs")) {
        AggiungiFunzionalita_ModificaIvaImportoBaseIs();
    } else if (id == QLatin1String("addColDatev")) {
        AggiungiFunzionalita_ColonneDatev();
    } else if (id == QLatin1String("conContiMaiuscolo")) {
        AggiungiFunzionalita_ContiMaiuscolo(true, true);
        // Uppercasing can rewrite account ids inside the rows, so everything is computed again.
        // The lowercase command below only changes a column setting and leaves the cell texts
        // alone.
        RicalcolaTutto();
    } else if (id == QLatin1String("conContiMinuscolo")) {
        AggiungiFunzionalita_ContiMaiuscolo(true, false);
    } else if (id == QLatin1String("colonnaQuantitaAggiungi")) {
        AggiungiFunzionalita_ColonneQuantita(true);
    } else {
        return false;
    }
    return true;
}

void ContBase::showTable(KDTabDati* tabella)
{
    if (tabella) {
        if (IWindowManager* finestre = ToolMgr::GetWinMgr())
            finestre->showKivWindow(GetCartella(), tabella->GetId());
    }
}

// The bool in each pair asks for a copy of the system keys besides the column views. It is needed
// where the feature also flips a flag of datiBaseConta, since the flags are restored through the
// keys.
void ContBase::recordFeatureUndo(const QList<QPair<KDTabDati*, bool>>& tabelle) const
{
    recordColumnsUndo(AppMsg(AppMsg::TXT_AGGIUNGINUOVAFUNZIONALITA, -1), tabelle);
}

// Saves the column views of the given tables as one undo step, without their rows. Call it before
// changing any column, because it copies what the tables hold at that moment. If undo is not
// active nothing is recorded and the caller goes on regardless.
void ContBase::recordColumnsUndo(
    const TextDef& testo, const QList<QPair<KDTabDati*, bool>>& tabelle) const
{
    KivCartella* cartella = GetCartella();
    if (!cartella->GetStoriaUndo().isActiveUndo())
        return;
    // Brings the key rows up to date first, so that the copies made below contain the settings as
    // they are before the change.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    const RigaList* chiavi = systemKeysOf(cartella);
    auto comando = std::make_unique<ContenitoreUndo>(cartella, testo);
    for (const auto& voce : tabelle) {
        // Callers may list optional tables without testing them, for example tabBudget when the
        // document has no budget table.
        if (!voce.first)
            continue;
        OperazioneUndo* operazione = comando->AddUndo(TipoOpUndo::Other, voce.first);
        operazione->visteListSalvata
            = std::make_unique<ColonneVisteContainer>(voce.first->GetVisteList());
        if (voce.second && chiavi)
            operazione->sysKeySalvate = std::make_unique<RigaList>(*chiavi);
    }
    // release() hands the finished step over to the undo history; up to here the unique_ptr would
    // delete it on an early exit.
    cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
}

// Used by the methods that add or remove a whole table, which record no undo step for it. They ask
// before touching anything, so a refusal leaves the document as it was.
bool ContBase::confirmWithoutUndo() const
{
    return IUserPrompt::Get()->Continue(AppMsg(AppMsg::NESSUNUNDODOPO, -1), false);
}

// Adds the address columns to the accounts table and a view of its own to show them. The flag
// ConIndirizziInTabConti makes it a one-time operation: a second call returns false without
// recording undo.
bool ContBase::AggiungiFunzionalita_ListaIndirizziInTabConti()
{
    if (!tabConti || datiBaseConta.ConIndirizziInTabConti)
        return false;
    recordFeatureUndo({ { tabConti, true } });
    datiBaseConta.ConIndirizziInTabConti = true;
    tabConti->NotifyViewBeginResetTable();
    ColonneVisteContainer& viste = tabConti->GetVisteList();
    const ColonnaList indirizzi = CreateCampiConti_Address();
    ColonnaList mancanti;
    for (int pos = 0; pos < indirizzi.length(); ++pos) {
        const TipoColonna colonna = indirizzi.GetColonnaAtPosition(pos);
        // Only columns not yet present are collected, so an address column that already exists
        // keeps its definition and is not added twice.
        if (!viste.ColonnaExist(colonna.GetNrCampoDati()))
            mancanti.append(colonna);
    }
    viste.AppendColonne(mancanti);
    // The new view starts from a local copy of view 1, which passes on its layout. Changes to the
    // copy reach the table only through SetVista below, and view 1 itself stays as it is.
    ColonnaList vista = viste.GetVista(1);
    vista.SetNrVista(vistaIndirizzi);
    vista.SetNomeVista(TipoNomeCampoCrea(ContaText(ContaText::CONTI_VISTA_INDIRIZZI, -1),
                           GetCartella()->LangCurrent()),
        true);
    vista.SetDiSistema(true);
    vista.SetStampaOrizzontale(true);
    CreateCampiConti_Address_VisualizzaCampi(vista);
    viste.SetVista(vista);
    tabConti->SetModified(true);
    tabConti->NotifyViewEndResetTable();
    GetCartella()->ChangeNotifyAfterCommand(false);
    return true;
}

// Makes column 1131 available in the movement, budget, VAT summary and account card tables. It
// needs a document with VAT and its code, summary and movement tables; the budget and account card
// tables are optional.
bool ContBase::AggiungiFunzionalita_ModificaIvaImportoBaseIs()
{
    if (!datiBaseConta.ConIva || !tabIvaCod || !tabRiassuntoIva || !tabMov
        || datiBaseConta.utenteModificaIvaImportoBaseIs)
        return false;
    recordFeatureUndo({ { tabMov, true }, { tabBudget, true }, { tabRiassuntoIva, false },
        { tabSchedaConto, false } });
    QList<KDTabDati*> tabelle;
    for (KDTabDati* tabella : { tabMov, tabBudget, tabRiassuntoIva, tabSchedaConto }) {
        if (tabella)
            tabelle << tabella;
    }
    // The movement table stands for all four tables here. If it lacks the column, the column is
    // created in each of them; if it has it, the existing columns are only shown and unprotected.
    if (!tabMov->GetVisteList().ColonnaExist(1131)) {
        TipoDefCampo def(TVC_NUMERO);
        // The limits admit 0, 1 and 2, the same three values that RecuperaInfoIvaCod explains for
        // column 1018 of the VAT codes.
        def.SetValMin(QStringLiteral("0"));
        def.SetValMax(QStringLiteral("2"));
        TipoColonna colonna
            = ColonnaSistema(ContaText(ContaText::CD_MOV_IVA_IMPORTOBASEIS, -1), 1131, def, 150);
        colonna.SetAllineamento(centro);
        // Hidden by default so that the ordinary views do not grow; the loop after this branch
        // shows it in the complete VAT view of the movement and budget tables.
        colonna.SetVisible(false);
        for (KDTabDati* tabella : tabelle)
            insertAfter(tabella, colonna, 1111);
    } else {
        for (KDTabDati* tabella : { tabMov, tabBudget }) {
            if (tabella)
                tabella->GetVisteList().SetColonnaVisibileInVista(1, 1131, true);
        }
        for (KDTabDati* tabella : tabelle)
            tabella->GetVisteList().SetColonnaParametro(
                1131, TipoColonna::COL_DISISTEMAPROTETTO, QString());
    }
    for (KDTabDati* tabella : { tabMov, tabBudget }) {
        if (tabella)
            tabella->GetVisteList().SetColonnaVisibileInVista(vistaIvaCompleta, 1131, true);
    }
    for (KDTabDati* tabella : tabelle) {
        tabella->NotifyViewResetTable();
        if (tabella != tabBudget)
            tabella->SetModified(true);
    }
    datiBaseConta.utenteModificaIvaImportoBaseIs = true;
    return true;
}

// While a budget table exists, the budget amounts come from its rows, so column 1035 of accounts
// and categories is protected against typing. Passing false removes the protection when the table
// goes.
void ContBase::protectBudgetColumn(bool protetta)
{
    for (KDTabDati* tabella : { tabConti, tabCategorie }) {
        if (!tabella)
            continue;
        tabella->GetVisteList().SetColonnaParametro(
            1035, TipoColonna::COL_DISISTEMAPROTETTO, protetta ? QStringLiteral("1") : QString());
        tabella->NotifyViewHeaderDataChanged(Qt::Horizontal, 0, 1);
    }
}

// Creates the budget table and turns the budget amounts already entered in accounts and categories
// into rows of it. Does nothing if the table exists or the user does not accept that the step
// cannot be undone.
bool ContBase::AggiungiFunzionalita_TabellaBudget_Aggiungi()
{
    if (!GetCartella() || tabBudget)
        return false;
    if (!confirmWithoutUndo())
        return false;
    KDTabDati* nuova = CreateUnitBudget();
    if (!nuova)
        return false;
    AggiungiTabella(tabBudget, nuova);
    // The later steps depend on the member, not on the local pointer: the method that adds the
    // rows returns at once if tabBudget is null.
    if (!tabBudget)
        return false;
    protectBudgetColumn(true);
    datiBaseConta.ConTabBudget = true;
    // The rows are added before RicalcolaTutto, so that the recalculation already finds them. The
    // second argument tells accounts from categories, which use different columns outside double
    // entry.
    if (tabConti)
        AggiungiFunzionalita_TabellaBudget_Aggiungi_RigheBduget(
            *tabConti->GetRigheMap(RigaList::ListaBase), false);
    if (tabCategorie)
        AggiungiFunzionalita_TabellaBudget_Aggiungi_RigheBduget(
            *tabCategorie->GetRigheMap(RigaList::ListaBase), true);
    GetCartella()->SetModified(true);
    RicalcolaTutto();
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return true;
}

// False as soon as the addresses have been added, and for a cash document unless Semplice is set.
// For example, IsCassa() true with Semplice false gives false whatever the address flag says.
bool ContBase::AggiungiFunzionalita_EnableCmd() const
{
    return !(IsCassa() && !datiBaseConta.Semplice) && !datiBaseConta.ConIndirizziInTabConti;
}

// Makes one budget row for each account that has both an id and a budget. The amount is the budget
// less column 1024, so the row carries only the movement needed to reach the budget. The sign
// chooses the side and the amount is stored positive: a difference of -300 on account 1000 gives,
// in double entry, 1000 in column 1351 and 300 in 1352.
void ContBase::AggiungiFunzionalita_TabellaBudget_Aggiungi_RigheBduget(
    const RigaList& righe, bool categorie)
{
    if (!tabBudget)
        return;
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    RigaList nuove;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& conto = *righe.at(i);
        const QString id = conto.CampoDatiGetString(1011);
        const QString budget = conto.CampoDatiGetString(1035);
        if (id.isEmpty() || budget.isEmpty())
            continue;
        QString importo
            = CStringNumero::ImportoSottrae(budget, conto.CampoDatiGetString(1024), arrotonda);
        // The sign has to be read here, because the next statement removes it from the amount.
        const bool negativo = CStringNumero::ImportoGetSign(importo) < 0;
        importo = CStringNumero::ImportoSetSegnoPositivo(importo);
        const QChar primo = id.at(0);
        // A segment gives no budget row.
        if (primo == QLatin1Char(':'))
            continue;
        // The first character of the id selects the cost centre column: ".P1" goes to 1020, ",P1"
        // to 1021 and ";P1" to 1022. Zero means an ordinary account. Reading the first character
        // is possible because empty ids were skipped above.
        const int colonnaCentro = primo == QLatin1Char('.') ? 1020
            : primo == QLatin1Char(',')                     ? 1021
            : primo == QLatin1Char(';')                     ? 1022
                                                            : 0;
        TipoRiga riga;
        if (IsDoppia()) {
            // A cost centre has one column and no separate debit or credit side, so in double
            // entry the sign is passed on into the id itself.
            if (colonnaCentro)
                riga.CampoDatiSet(
                    colonnaCentro, TipoContiBase::TrasformaContoCCperRegistrazione(id, negativo));
            else
                riga.CampoDatiSet(negativo ? 1351 : 1350, id);
            riga.CampoDatiSet(1352, importo);
            CompletaRigaBudgetInDivisa(riga, conto);
        } else {
            if (colonnaCentro)
                riga.CampoDatiSet(colonnaCentro, id);
            else
                riga.CampoDatiSet(categorie ? 1350 : 1357, id);
            // Outside double entry 1351 and 1352 are both amount columns, one for each sign. In
            // double entry above, 1351 holds an account and 1352 the single amount.
            riga.CampoDatiSet(negativo ? 1352 : 1351, importo);
        }
        riga.CampoDatiSet(1010, datiBaseConta.DataInizio);
        // The description starts with the account id, so id 1000 with the description Cash becomes
        // "1000 Cash".
        riga.CampoDatiSet(1012, id + QLatin1Char(' ') + conto.CampoDatiGetString(1012));
        nuove.AddRiga(riga, true);
    }
    // Without this test a document that has no budget amounts would get an undo step with no rows
    // in it.
    if (nuove.count() > 0)
        GetCartella()->TabDatiAggiungiRigheConUndoEConNotify(
            tabBudget, nuove, true, AppText(AppText::UNDO_RIGHEIMPORTA, -1));
}

void ContBase::CompletaRigaBudgetInDivisa(TipoRiga&, const TipoRiga&) { }

// Takes the member by reference and clears it before the table is deleted, so code that runs
// during the deletion already sees the feature as absent and no dangling pointer is left behind.
void ContBase::removeTable(KDTabDati*& tabella)
{
    KDTabDati* vecchia = tabella;
    tabella = nullptr;
    // The document makes the undo history forget the table first.
    GetCartella()->DeleteKivDataUnit(vecchia, true);
}

// The reverse of adding the table: flag and column protection are reset before the recalculation,
// which therefore runs on a document without budget table. The amounts are typed in column 1035
// again from then on.
bool ContBase::AggiungiFunzionalita_TabellaBudget_Rimuovi()
{
    if (!GetCartella() || !tabBudget)
        return false;
    if (!confirmWithoutUndo())
        return false;
    removeTable(tabBudget);
    datiBaseConta.ConTabBudget = false;
    protectBudgetColumn(false);
    GetCartella()->SetModified(true);
    RicalcolaTutto();
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return true;
}

// There is no flag for this feature in datiBaseConta here: the pointer tabItems alone tells
// whether the table exists.
bool ContBase::AggiungiFunzionalita_TabellaItems_Aggiungi()
{
    if (!GetCartella() || tabItems)
        return false;
    if (!confirmWithoutUndo())
        return false;
    AggiungiTabella(tabItems, CreateUnitItems());
    GetCartella()->SetModified(true);
    return true;
}

bool ContBase::AggiungiFunzionalita_TabellaItems_Rimuovi()
{
    if (!GetCartella() || !tabItems)
        return false;
    if (!confirmWithoutUndo())
        return false;
    removeTable(tabItems);
    GetCartella()->SetModified(true);
    RicalcolaTutto();
    return true;
}

// A set flag is not enough to refuse. If the flag is on but the columns are missing, they are
// created again.
bool ContBase::AggiungiFunzionalita_ColonneDatev()
{
    if (!GetCartella() || !tabConti || (datiBaseConta.ConColonneDatev && ColonneDatevExist()))
        return false;
    recordFeatureUndo({ { tabConti, true }, { tabIvaCod, false } });
    ColonneDatevCreate();
    // The answer comes from the columns actually found after creation, not from the flag.
    return ColonneDatevExist();
}

// Adds item, quantity, unit and unit price to the movement table and, if there is one, to the
// account card. It refuses when the flag is set or when the movement table already has column
// 1035.
bool ContBase::AggiungiFunzionalita_ColonneQuantita(bool)
{
    if (!tabMov || datiBaseConta.ConColonneQuantita || tabMov->GetVisteList().ColonnaExist(1035))
        return false;
    recordFeatureUndo({ { tabMov, true }, { tabSchedaConto, false } });
    datiBaseConta.ConColonneQuantita = true;
    const DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
    // The quantity goes behind the last of the columns that precede it, and that column differs
    // with the type of accounting.
    const int dopoConti = IsDoppia() ? 1357 : 1026;
    const struct
    {
        int ncd;
        ContColumns::TextId id;
        int dopo;
        bool visibile;
    } colonne[] = {
        { 1038, ContColumns::CD_GENERAL_ITEM_ID, 1032, false },
        { 1035, ContColumns::CD_GENERAL_ITEM_QUANTITY, dopoConti, true },
        { 1036, ContColumns::CD_GENERAL_ITEM_UNITREF, 1035, true },
        { 1037, ContColumns::CD_GENERAL_ITEM_UNITPRICE, 1036, true },
    };
    for (KDTabDati* tabella : { tabMov, tabSchedaConto }) {
        if (!tabella)
            continue;
        for (const auto& c : colonne) {
            TipoColonna colonna = ContColumns::CreateColonna(c.ncd, c.id, datiBase);
            // The flag only switches a column on. With false the visibility set by CreateColonna
            // is kept.
            if (c.visibile)
                colonna.SetVisible(true);
            insertAfter(tabella, colonna, c.dopo);
        }
        tabella->NotifyViewResetTable();
    }
    tabMov->SetModified(true);
    return true;
}

// Switches the document between uppercase and free-case account ids. It returns false, changing
// nothing, while a lock date for the entries is set. With conUndo false no undo step is recorded.
bool ContBase::AggiungiFunzionalita_ContiMaiuscolo(bool conUndo, bool maiuscolo)
{
    if (!datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty())
        return false;
    KivCartella* cartella = GetCartella();
    const QList<KDTabDati*> tabelle { tabConti, tabCategorie, tabCambi, tabIvaCod, tabMov,
        tabBudget, tabSchedaConto, tabRiassuntoIva };
    if (conUndo && cartella->GetStoriaUndo().isActiveUndo()) {
        cartella->SysKey_SetSysKeyConValoriVariabili();
        auto comando = std::make_unique<ContenitoreUndo>(
            cartella, AppMsg(AppMsg::TXT_AGGIUNGINUOVAFUNZIONALITA, -1));
        if (tabConti) {
            // The keys belong to the whole document, so they are saved once rather than with each
            // table.
            if (const RigaList* chiavi = systemKeysOf(cartella))
                comando->AddUndo(TipoOpUndo::Other, cartella)->sysKeySalvate
                    = std::make_unique<RigaList>(*chiavi);
        }
        for (KDTabDati* tabella : tabelle) {
            if (!tabella)
                continue;
            for (const int idLista : tabella->GetRigheMapId()) {
                if (idLista != RigaList::ListaBase) {
                    comando->AddUndoExamples(tabella, idLista);
                    continue;
                }
                // Uppercasing replaces cell texts, so the base rows have to be saved as well.
                // Going back to lowercase touches only the column setting, and the column views
                // are enough to undo it.
                OperazioneUndo* operazione = comando->AddUndo(
                    maiuscolo ? TipoOpUndo::ReplaceAllRigheNoNotify : TipoOpUndo::Other, tabella);
                operazione->visteListSalvata
                    = std::make_unique<ColonneVisteContainer>(tabella->GetVisteList());
                if (maiuscolo)
                    operazione->SetRigheUndo(*tabella->GetRigheMap(RigaList::ListaBase));
            }
        }
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
    }
    datiBaseConta.ConContiMinuscolo = !maiuscolo;
    cartella->SetModified(true);

    const QList<int> conti { 1011, 1010, 1014, 1050, 1028, 1062 };
    // The columns depend on the type of accounting. In double entry 1351 holds an account id and
    // is listed; otherwise it holds an amount and is left out.
    const QList<int> movimenti = IsDoppia()
        ? QList<int> { 1350, 1351, 1364, 1355, 1370, 1114, 1111, 1110, 1020, 1021, 1022 }
        : QList<int> { 1357, 1350, 1364, 1114, 1111, 1110, 1020, 1021, 1022 };
    AggiungiFunzionalita_ContiMaiuscolo(tabConti, conti, maiuscolo);
    AggiungiFunzionalita_ContiMaiuscolo(tabCategorie, conti, maiuscolo);
    for (KDTabDati* tabella : { tabMov, tabBudget, tabSchedaConto, tabRiassuntoIva })
        AggiungiFunzionalita_ContiMaiuscolo(tabella, movimenti, maiuscolo);
    AggiungiFunzionalita_ContiMaiuscolo(tabIvaCod, { 1011, 1010, 1013, 1017 }, maiuscolo);
    AggiungiFunzionalita_ContiMaiuscolo(tabCambi, { 1010, 1018 }, maiuscolo);
    return true;
}

// Works on one table: sets the uppercase setting on each listed column and, when turning it on,
// converts the texts already entered. Turning it off does not bring back the earlier spelling. A
// null table is skipped.
void ContBase::AggiungiFunzionalita_ContiMaiuscolo(
    KDTabDati* tabella, const QList<int>& campi, bool maiuscolo)
{
    if (!tabella)
        return;
    ColonneVisteContainer& viste = tabella->GetVisteList();
    const QList<int> liste = tabella->GetRigheMapId();
    for (const int ncd : campi) {
        viste.SetColonnaParametro(
            ncd, TipoColonna::COL_MAIUSCOLO, maiuscolo ? QStringLiteral("1") : QString());
        if (!maiuscolo)
            continue;
        // Goes through every row list of the table, not just the base list, so that ids match
        // across all of them.
        for (const int idLista : liste) {
            RigaList* righe = tabella->GetRigheMap(idLista);
            for (int i = 0; i < righe->count(); ++i) {
                QString valore;
                righe->CampoDatiGet(i, ncd, valore);
                const QString maiuscole = valore.toUpper();
                // Writes only cells that differ: "Cash" becomes "CASH", while "1000" is left
                // untouched.
                if (maiuscole != valore)
                    righe->CampoDatiSet(i, ncd, maiuscole);
            }
        }
    }
    tabella->NotifyViewResetTable();
}

// Takes over edited properties. The order is fixed: save the old keys for undo, compare old and
// new settings, replace the settings, then write the keys again and refresh what depends on them.
void ContBase::SetDatiBase(
    const DatiBaseCartella& datiBase, const DatiBaseConta& datiConta, ContenitoreUndo* comando)
{
    KivCartella* cartella = GetCartella();
    cartella->SysKey_SetSysKeyConValoriVariabili();
    if (comando && cartella->GetStoriaUndo().isActiveUndo()) {
        if (RigaList* chiavi = systemKeysOf(cartella)) {
            // Only what the properties change: undoing leaves the computed
            // values, the creation flags and the report records as they are.
            auto salvate = std::make_unique<RigaList>();
            for (const char* sezione :
                { "DIVISA", "PERIODOCONTA", "VARIA", "ADDRESS", "CLIENTI", "FORNITORI" })
                salvate->SysKey_CopyFromOther(
                    *chiavi, QStringLiteral("CONTADATIBASE"), QLatin1String(sezione), QString());
            salvate->SysKey_CopyFromOther(
                *chiavi, QStringLiteral("CARTELLA"), QStringLiteral("DATIBASECARTELLA"), QString());
            comando->AddUndo(TipoOpUndo::Other, cartella)->sysKeySalvate = std::move(salvate);
        }
    }
    // This is a reference, not a copy. The three comparisons below must stay before the assignment
    // to datiBaseConta; after it they would compare the new settings with themselves and never
    // find a difference.
    const DatiBaseConta& vecchi = datiBaseConta;
    const bool ricalcola = vecchi.CC1_RegIva_usaImporto != datiConta.CC1_RegIva_usaImporto
        || vecchi.CC2_RegIva_usaImporto != datiConta.CC2_RegIva_usaImporto
        || vecchi.CC3_RegIva_usaImporto != datiConta.CC3_RegIva_usaImporto
        || vecchi.segnoCCisSegnoImporto != datiConta.segnoCCisSegnoImporto
        || vecchi.RoundingIva != datiConta.RoundingIva || vecchi.ContoIva != datiConta.ContoIva;
    const bool annoPrecedente = vecchi.RiprendiDesMovAnnoPrec != datiConta.RiprendiDesMovAnnoPrec
        || vecchi.NomeFileAnnoPrecedente != datiConta.NomeFileAnnoPrecedente;
    const bool divise
        = vecchi.DivisaBase != datiConta.DivisaBase || vecchi.Divisa2 != datiConta.Divisa2;

    // The flags of the document type stay the engine's.
    DatiBaseConta nuovi = datiConta;
    nuovi.ConIva = datiBaseConta.ConIva;
    nuovi.ConMultidivisa = datiBaseConta.ConMultidivisa;
    nuovi.TipoContabilita = datiBaseConta.TipoContabilita;
    nuovi.Semplice = datiBaseConta.Semplice;
    // Only raises the flag. When none of the compared settings changed, the value that came in
    // with datiConta is kept.
    if (ricalcola)
        nuovi.DeveRicalcolareTutto = true;
    datiBaseConta = nuovi;
    cartella->SetDatiBase(datiBase, nullptr);
    // Second synchronisation: the first one saved the old values for undo, this one puts the new
    // values into the key rows.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    // Runs after the assignment, so the headings are built with the new currencies in place. The
    // undo step is passed on only while undo is active.
    if (divise)
        DlgBaseModify_AggiornaIntestazioniColDivisaBase(
            cartella->GetStoriaUndo().isActiveUndo() ? comando : nullptr);
    // This list depends on the previous-year file, so it is dropped when that file or the option
    // to reuse its descriptions changes.
    if (annoPrecedente)
        listaMovAnnoPrec.clear();
    cartella->ChangeNotifyAfterCommand(true);
    cartella->SetModified(true);
}
