/*
 * Merges a second accounting file into the open book. Importa opens the source, asks for the
 * options, resolves the match columns to field numbers and stops on protected rows; Converti then
 * does the writing. When renumbering is on, Converti fills conversionMap first, because
 * transaction rows and account amounts both look up their references there. The options in params
 * steer the steps and are stored in the destination under a key made from the source's path. The
 * writing steps run in a fixed order behind one undo entry and end with a recalculation or a mark
 * that one is due.
 */
#include "kivapp/contbase/import/contaimportatuttoconverti.h"

#include "base/document/kivcartella.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importasorgente.h"
#include "kivapp/contbase/texts/cassamsg.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "system/cdecimal.h"

#include <QCoreApplication>
#include <QDomDocument>

namespace {

// Field numbers have a meaning only within a table and a book type: 1350 is the debit account in a
// double-entry book and the category otherwise. The constants therefore cannot be swapped by
// value.
enum Ncd : int {
    NcdAccount = 1011,
    NcdOpening = 1024,
    NcdBudget = 1035,
    NcdPrior = 1037,
    NcdBudgetPrior = 1039,
    NcdCurrency = 1050,
    NcdOpeningCurrency = 1051,
    NcdRateCurrency = 1010,
    NcdRateMultiplier = 1013,
    NcdRate = 1014,
    NcdRateOpening = 1015,
    NcdRateReference = 1018,
    NcdAccountDebit = 1350,
    NcdAccountCredit = 1351,
    NcdAmount = 1352,
    NcdCategory = 1350,
    NcdIncomeExpenseAccount = 1357,
    NcdExchangeCurrency = 1370,
    NcdExchangeMultiplier = 1373,
    NcdCc1 = 1020,
    NcdCc2 = 1021,
    NcdCc3 = 1022,
    NcdVatAccount = 1114,
};

// The recurring transactions are the transactions table's templates.
constexpr int ListaRicorrenti = RigaList::ListaTemplates;

QString tr(const char* text)
{
    return QCoreApplication::translate("ContaImportaTuttoConverti", text);
}

void addMessage(const TextDef& text, const QString& value, KivDataUnit* table)
{
    // Row -1 ties the message to the table as a whole and not to one of its rows.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, value, table, -1, 0);
}

QList<QPair<QString, QString>> offeredColumns(KDTabDati* table)
{
    KivPairModel model;
    // A null table leaves the model empty, so a file without a categories table simply offers no
    // columns.
    ContaImportaTuttoConverti::CreaListaColonnePerAlias(table, model);
    QList<QPair<QString, QString>> pairs;
    for (int i = 0; i < model.rowCount(); ++i)
        pairs.append(qMakePair(model.kivGetKey(i), model.kivGetValue(i)));
    return pairs;
}

} // namespace

ContaImportaTuttoConverti::ContaImportaTuttoConverti(ContBase* engine, const QString& fileName)
    : CD_Importa(engine, fileName, false)
{
    LeggiParametri();
}

QString ContaImportaTuttoConverti::SysKeySection()
{
    return QStringLiteral("IMPORTATUTTOCONVERTI");
}

QString ContaImportaTuttoConverti::SysKeyKey() const
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    // With the book in /data and the source at /data/old/a, the key becomes FILENAME_old/a, so the
    // options are found again after both have moved together. Without a document the path is used
    // as given.
    const QString path = cartella ? cartella->relativeFilePath(fileName) : fileName;
    return QStringLiteral("FILENAME_") + path;
}

void ContaImportaTuttoConverti::LeggiParametri()
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    KDTabDati* keys = cartella ? cartella->SysKey_GetUnit() : nullptr;
    if (!keys)
        return;
    QDomDocument xml(QStringLiteral("xmldata"));
    // The stored options replace params only when an entry exists for this source; otherwise the
    // defaults stay.
    if (keys->GetRigheMap(KDTabDati::ListaBase)
            ->SysKey_GetValue(xml, SysKeySection(), SysKeyKey(), QString()))
        params.FromXml(xml.documentElement());
}

void ContaImportaTuttoConverti::SalvaParametri() const
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    // A book may have no unit for system keys yet. It is created first and fetched anew below, so
    // the first save has somewhere to go.
    if (cartella && !cartella->SysKey_GetUnit())
        cartella->SysKey_CreateUnit();
    KDTabDati* keys = cartella ? cartella->SysKey_GetUnit() : nullptr;
    if (keys)
        keys->GetRigheMap(KDTabDati::ListaBase)
            ->SysKey_SetValue(params.ToXml(), SysKeySection(), SysKeyKey(), QString());
}

bool ContaImportaTuttoConverti::Importa(bool showDialog)
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    if (!cartella)
        return false;
    // The holder gives the source back on every return below. It must outlive Converti, which
    // reads the source's tables through a plain pointer.
    CD_ImportaSorgente sorgente(fileName);
    if (!sorgente.cartella())
        return false;
    // The manager shares an open document: the book's own file would empty
    // its amounts and append its own transactions to itself.
    if (sorgente.cartella() == cartella) {
        // Given back before the box opens, so the extra reference is not held while the user reads
        // the message.
        sorgente.Rilascia();
        IUserPrompt::Get()->Critical(AppMsg(AppMsg::NONUNIONESESTESSA, -1).translate(nullptr));
        return false;
    }
    ContBase* source = sorgente.engine();
    // A document without an accounting engine and one of another type end in the same message. The
    // types must agree because the later steps copy by field number, and a number such as 1350
    // changes meaning between book types.
    if (!source
        || !(sorgente.cartella()->GetDatiBase().GetTipo() == cartella->GetDatiBase().GetTipo())) {
        sorgente.Rilascia();
        IUserPrompt::Get()->Information(AppMsg(AppMsg::ERR_KIVAPPDIVERSE, -1).translate(nullptr));
        return false;
    }

    if (showDialog) {
        IImportaMovPrompt::Liste liste;
        liste.sorgente = fileName;
        liste.destinazione = cartella->GetNomeFile();
        liste.contiSorgente = offeredColumns(source->tabConti);
        liste.categorieSorgente = offeredColumns(source->tabCategorie);
        liste.contiDestinazione = offeredColumns(engine->tabConti);
        liste.categorieDestinazione = offeredColumns(engine->tabCategorie);
        // The dialog works on a copy, so a cancel leaves params as loaded and stores nothing.
        Param_ImportaTutto chosen = params;
        if (!IImportaMovPrompt::Get()->ImportaOpzioni(
                IImportaMovPrompt::Opzioni::Tutto, engine, chosen, liste, nullptr))
            return false;
        params = chosen;
        // Stored as soon as the dialog is accepted, so the choices remain even when the protection
        // check below stops the merge.
        SalvaParametri();
    }

    // -1 stands for no column, and both fill methods then add no matches. The reset also keeps a
    // column found by an earlier run out of this one.
    accountsConversionColumn = -1;
    categoriesConversionColumn = -1;
    const int type = params.conversionType;
    if (!params.columnAccountsConversion.isEmpty() && source->tabConti) {
        // The XML name is looked up in the file that keeps the matches, since that is the table
        // the field number is later read from. Any other conversion type gives no holder, and the
        // column stays -1.
        KDTabDati* holder = type == Param_ImportaTutto::InDestinazione ? engine->tabConti
            : type == Param_ImportaTutto::InSorgente                   ? source->tabConti
                                                                       : nullptr;
        if (holder)
            accountsConversionColumn
                = holder->GetColonnaNcdByXmlName(params.columnAccountsConversion);
    }
    if (!params.columnCategoriesConversion.isEmpty() && engine->tabCategorie) {
        KDTabDati* holder = type == Param_ImportaTutto::InDestinazione ? engine->tabCategorie
            : type == Param_ImportaTutto::InSorgente                   ? source->tabCategorie
                                                                       : nullptr;
        if (holder)
            categoriesConversionColumn
                = holder->GetColonnaNcdByXmlName(params.columnCategoriesConversion);
    }
    // Asked after the dialog because the answer depends on an option chosen there, and before
    // Converti because no table has been written to yet.
    if (DatiProtetti())
        return false;
    return Converti(source);
}

bool ContaImportaTuttoConverti::DatiProtetti()
{
    // Only the replacing of amounts and rates writes into existing rows of these tables. Appended
    // transactions leave them alone, so without this option their protection does not matter.
    if (!params.rimpiazza_importiTabConti || !engine)
        return false;
    bool found = false;
    for (KDTabDati* table : { engine->tabConti, engine->tabCategorie, engine->tabCambi }) {
        if (!table || !table->RigheProtette(0, table->GetNrRighe()))
            continue;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_RIGHEPROT, -1), table, -1, 0);
        found = true;
    }
    return found;
}

bool ContaImportaTuttoConverti::Converti(ContBase* source)
{
    KivCartella* cartella = engine->GetCartella();
    // The undo entry comes before the first write; added later, it would miss what had already
    // changed.
    cartella->Undo_AggiungiAllTabelle(AppText(AppText::UNDO_MERGE, -1), false);

    // Accounts and categories feed one map, accounts first. QMap::insert replaces an existing key,
    // so where both tables claim the same reference the category's match wins. The map has to be
    // complete before any row is converted, since an empty map means no renumbering.
    if (params.convertAccountNumber) {
        if (params.conversionType == Param_ImportaTutto::InSorgente) {
            if (source->tabConti)
                FillMap_ConversionInfoInSource(
                    *source->tabConti->GetRigheMap(KDTabDati::ListaBase), accountsConversionColumn);
            if (source->tabCategorie)
                FillMap_ConversionInfoInSource(
                    *source->tabCategorie->GetRigheMap(KDTabDati::ListaBase),
                    categoriesConversionColumn);
        } else if (params.conversionType == Param_ImportaTutto::InDestinazione) {
            if (engine->tabConti)
                FillMap_ConversionInfoInDestination(
                    *engine->tabConti->GetRigheMap(KDTabDati::ListaBase), accountsConversionColumn);
            if (engine->tabCategorie)
                FillMap_ConversionInfoInDestination(
                    *engine->tabCategorie->GetRigheMap(KDTabDati::ListaBase),
                    categoriesConversionColumn);
        }
    }

    // The period and the header texts have a switch of their own inside, but they are reached only
    // when the amounts are replaced as well.
    if (params.rimpiazza_importiTabConti)
        Converti_DatiBase(source);
    if (params.importa_tabMov)
        Converti_Movimenti(source->tabMov, engine->tabMov, false);
    // Recurring rows sit in another list of the same table, hence the same two tables with only
    // the flag changed.
    if (params.importa_movRicorrenti)
        Converti_Movimenti(source->tabMov, engine->tabMov, true);
    if (params.importa_tabBudget && source->tabBudget && engine->tabBudget)
        Converti_Movimenti(source->tabBudget, engine->tabBudget, false);
    cartella->SetModified(true);

    if (params.rimpiazza_importiTabConti) {
        bool problems = false;
        // Both calls share the flag, which is set but never cleared by them, so a problem among
        // the accounts survives a categories pass without one.
        Converti_TabConti(source->tabConti, engine->tabConti, problems);
        Converti_TabConti(source->tabCategorie, engine->tabCategorie, problems);
        Converti_TabCambi(source->tabCambi, engine->tabCambi);
        Converti_VerificaDifferenze(source);
        if (problems) {
            // Missing accounts and differing currencies both lead here. A full recalculation
            // clears the book's messages, so it is left out and only marked as due, which keeps
            // the reports of the unmatched accounts on the list.
            engine->datiBaseConta.DeveRicalcolareTutto = true;
            cartella->NotifyAllDataUnitReset();
            return true;
        }
    } else {
        Converti_VerificaDifferenze(source);
    }
    engine->RicalcolaTutto();
    cartella->NotifyAllDataUnitReset();
    return true;
}

void ContaImportaTuttoConverti::Converti_DatiBase(ContBase* source)
{
    if (!params.rimpiazza_datiBase || !source)
        return;
    engine->datiBaseConta.DataInizio = source->datiBaseConta.DataInizio;
    engine->datiBaseConta.DataFine = source->datiBaseConta.DataFine;
    // A reference and not a copy: the assignments below must reach the open document itself.
    DatiBaseCartella& mine = engine->GetCartella()->GetDatiBase();
    const DatiBaseCartella& theirs = source->GetCartella()->GetDatiBase();
    mine.intestazione1 = theirs.intestazione1;
    mine.intestazione2 = theirs.intestazione2;
}

void ContaImportaTuttoConverti::convertReferences(TipoRiga& row)
{
    if (conversionMap.isEmpty())
        return;
    QMap<QString, QString>& map = conversionMap;
    // Column 1350 is the debit account in one branch and the category in the other, so only one of
    // them may run. A second pass over the same field would look up a number already converted,
    // turning A into B and then B into C.
    if (engine->IsDoppia()) {
        Converti_Movimenti_ConvertiConto(row, NcdAccountDebit, map);
        Converti_Movimenti_ConvertiConto(row, NcdAccountCredit, map);
    } else {
        Converti_Movimenti_ConvertiConto(row, NcdIncomeExpenseAccount, map);
        Converti_Movimenti_ConvertiConto(row, NcdCategory, map);
    }
    Converti_Movimenti_ConvertiConto(row, NcdVatAccount, map);
    // Cost centres take their own path because the field can carry a minus sign, while the map's
    // keys are written as in the accounts table, with the prefix character.
    for (const int cc : { NcdCc1, NcdCc2, NcdCc3 })
        Converti_Movimenti_ConvertiCC(row, cc, map);
}

void ContaImportaTuttoConverti::Converti_Movimenti(
    KDTabDati* source, KDTabDati* destination, bool recurring)
{
    if (!source || !destination)
        return;
    const int list = recurring ? ListaRicorrenti : KDTabDati::ListaBase;
    const RigaList* sourceRows = source->GetRigheMap(list);
    if (!sourceRows || sourceRows->count() == 0)
        return;
    // The conversion works on new rows, so the source keeps its own. Below, index i pairs a
    // converted row with its source row, which relies on ConvertiRigaList returning as many rows
    // in the same order.
    RigaList converted = ConvertiRigaList(*sourceRows, source, destination, true);
    const bool doubleMultiCurrency
        = engine->GetContDoppia() && engine->datiBaseConta.ConMultidivisa;
    for (int i = 0; i < converted.count(); ++i) {
        TipoRiga& row = *converted.listaRighe[size_t(i)];
        // The multiplier is taken over as the source has it; for ordinary transactions a rate row
        // of this book may still replace it below.
        if (doubleMultiCurrency)
            row.CampoDatiSet(NcdExchangeMultiplier,
                sourceRows->at(i)->CampoDatiGetString(NcdExchangeMultiplier));
        // Protection set in the source file could otherwise come along with the row into this
        // book.
        row.protezione = TipoRiga::NonProtetta;
        convertReferences(row);
        if (!recurring && doubleMultiCurrency) {
            TipoRiga rate;
            // Where this book has a rate row for the exchange currency, its multiplier replaces
            // the copied one, so the new transactions follow the book's own rate table. When none
            // is found, the source's value stands.
            if (engine->Cambio_Storico_TrovaRiga(
                    row.CampoDatiGetString(NcdExchangeCurrency), QString(), rate))
                row.CampoDatiSet(NcdExchangeMultiplier, rate.CampoDatiGetString(NcdRateMultiplier));
        }
    }
    // Templates end here: the view reset and the amount notices below concern the main list only.
    if (recurring) {
        destination->GetRigheMap(ListaRicorrenti)->AddRighe(converted, true);
        destination->SetModified(true, true);
        return;
    }
    RigaList* rows = destination->GetRigheMap(KDTabDati::ListaBase);
    // Taken before the append: with 40 rows present and 3 added, the loop at the end runs over
    // rows 40 to 42 and leaves the older ones alone.
    const int first = rows->count();
    // The rows are added between the two notices, so that the views know the row count is changing
    // under them.
    destination->NotifyViewBeginResetTable();
    rows->AddRighe(converted, true);
    destination->NotifyViewEndResetTable(false);
    destination->SetModified(true, true);
    // Each new row is announced as an amount change coming from an import. This has to wait until
    // the rows are in the table, because the position names them by their final index.
    for (int r = first; r < rows->count(); ++r)
        engine->ChangeNotifyCampoAfter(TabDatiPosition(destination->GetId(), KDTabDati::ListaBase,
            r, NcdAmount, TabDatiPosition::SourceImport));
}

void ContaImportaTuttoConverti::Converti_TabConti(
    KDTabDati* source, KDTabDati* destination, bool& problems)
{
    if (!source || !destination)
        return;
    const bool multiCurrency = engine->datiBaseConta.ConMultidivisa;
    // A multi-currency book takes its opening amount in column 1051, any other in 1024. The one
    // not chosen is neither emptied nor copied.
    const int columns[]
        = { multiCurrency ? NcdOpeningCurrency : NcdOpening, NcdBudget, NcdPrior, NcdBudgetPrior };
    RigaList* rows = destination->GetRigheMap(KDTabDati::ListaBase);
    // The writes further down add to what a cell holds, so the old figures must go first. This
    // also empties accounts that the source does not mention.
    for (const int ncd : columns)
        rows->CampoDatiVuotaTutti(ncd);
    const CArrotonda rounding = engine->GetCartella()->GetDatiBase().GetArrotondaImporto();
    KivCartella* cartella = engine->GetCartella();
    destination->NotifyViewBeginResetTable();
    const RigaList* sourceRows = source->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < sourceRows->count(); ++i) {
        const TipoRiga& from = *sourceRows->at(i);
        const QString account = from.CampoDatiGetString(NcdAccount);
        if (account.isEmpty())
            continue;
        QString target = lookUp(conversionMap, account);
        // An account without a match keeps its own number, so two files with the same numbering
        // need no map at all.
        if (target.isEmpty())
            target = account;
        // Rows without any figure are passed over before the account is searched, so an unused
        // account missing from this book is not reported as a problem.
        bool filled = false;
        for (const int ncd : columns)
            filled = filled || !from.CampoDatiGetString(ncd).isEmpty();
        if (!filled)
            continue;
        int match = -1;
        // The amounts of an account missing here are left out and reported, and the loop goes on
        // with the next one.
        if (!destination->GetNrRiga(NcdAccount, target, match) || match < 0) {
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(account,
                    tr("No destination account found for account in source file"), cartella);
            problems = true;
            continue;
        }
        // A differing currency is reported and flagged, yet the amounts are still written, unlike
        // those of a missing account.
        if (multiCurrency) {
            QString currency;
            destination->CampoDatiGet(match, NcdCurrency, currency);
            if (currency != from.CampoDatiGetString(NcdCurrency)) {
                if (ToolMgr::msgMgr)
                    ToolMgr::msgMgr->Aggiungi(account + QStringLiteral("->") + target,
                        tr("Currency of destination account is not the same as the source account"),
                        destination, match, 0);
                problems = true;
            }
        }
        for (const int ncd : columns) {
            const QString value = from.CampoDatiGetString(ncd);
            // Adding lets several source accounts end in one: 100.00 from account 10 and 50.00
            // from account 11, both matched to 1000, give 150.00. Without the mode only the last
            // would remain. The rounding is that of the destination book.
            if (!value.isEmpty())
                destination->CampoDatiSetNumber(match, ncd, value, rounding, tipoScriviAggiungi);
        }
    }
    destination->NotifyViewEndResetTable(false);
    destination->SetModified(true, true);
}

void ContaImportaTuttoConverti::Converti_TabCambi(KDTabDati* source, KDTabDati* destination)
{
    if (!source || !destination)
        return;
    const RigaList* sourceRows = source->GetRigheMap(KDTabDati::ListaBase);
    RigaList* rows = destination->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < sourceRows->count(); ++i) {
        const TipoRiga& from = *sourceRows->at(i);
        int match = -1;
        // Currency and reference must both agree. Source rates without a counterpart are passed
        // over without a message, and no row is created for them.
        if (!rows->GetNrRiga(NcdRateCurrency, from.CampoDatiGetString(NcdRateCurrency),
                NcdRateReference, from.CampoDatiGetString(NcdRateReference), match)
            || match < 0)
            continue;
        // Unlike the account amounts, these replace what is there, and an empty source value is
        // written as well.
        QString opening = from.CampoDatiGetString(NcdRateOpening);
        destination->CampoDatiSet(match, NcdRateOpening, opening);
        QString rate = from.CampoDatiGetString(NcdRate);
        destination->CampoDatiSet(match, NcdRate, rate);
    }
}

void ContaImportaTuttoConverti::Converti_VerificaDifferenze(ContBase* source)
{
    const DatiBaseConta& mine = engine->datiBaseConta;
    const DatiBaseConta& theirs = source->datiBaseConta;
    // Compares the same check total of both files and reports this book's figure when they differ.
    // If both are off by 10.00 nothing is said; 10.00 here against 0.00 in the source gives a
    // message with 10.00. A null table silences the check.
    const auto check
        = [](const CDecimal& a, const CDecimal& b, const TextDef& text, KDTabDati* table) {
              if (table && !(a == b))
                  addMessage(text, a.GetAsQString(), table);
          };
    if (params.importa_tabMov) {
        check(mine.DifferenzaDareAvere, theirs.DifferenzaDareAvere,
            DoppiaMsg(DoppiaMsg::DIFFDAREAVERE, -1), engine->tabMov);
        check(mine.DifferenzaMovimenti, theirs.DifferenzaMovimenti,
            CassaMsg(CassaMsg::DIFFREGISTRSUCONTO, -1), engine->tabMov);
    }
    if (params.importa_tabBudget && engine->tabBudget)
        check(mine.BudgetDifferenzaDareAvere, theirs.BudgetDifferenzaDareAvere,
            DoppiaMsg(DoppiaMsg::DIFFDAREAVERE, -1), engine->tabBudget);
    if (params.rimpiazza_importiTabConti)
        check(mine.DifferenzaSaldiIniziali, theirs.DifferenzaSaldiIniziali,
            ContaMsg(ContaMsg::TOT_TEID11DES, -1), engine->tabConti);
}
