/*
 * Posts the transactions of a cash book into a double-entry or single-entry book. Importa opens
 * the file, loads the options, runs the dialog and sets `source` for the length of Importa_Esegui.
 * There a copy of the cash rows is cut to the period, prepared either row by row or as period
 * totals, and converted for the kind of receiving book into the inherited list `rows`, which is
 * completed and appended as one undoable step. Prepared rows carry income and expenses whose
 * difference is the signed amount, and that is what both converters rely on.
 */
#include "kivapp/doppiaba/cd_importamovcassa.h"

#include "base/document/kivcartella.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importasorgente.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdate.h"
#include "system/cdecimal.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <memory>

namespace {

// The options of this import, kept apart from the transactions import's so
// that neither overwrites the other's.
const QString& section()
{
    static const QString text = QStringLiteral("IMPORTACONTA_MOVCASSA");
    return text;
}

// Where books saved before kept them, shared with the transactions import.
const QString& sharedSection()
{
    static const QString text = QStringLiteral("IMPORTACONTA_MOV");
    return text;
}

// The options stored for the file; from the shared key only when this
// import wrote it: the transactions import always leaves fields there that
// this record has not.
void loadOptions(KivCartella* cartella, const QString& key, CD_RiprendiCassa_Parametri& params)
{
    // Options under this import's own section win; the shared section is looked at only when they
    // are lacking.
    if (params.SysKey_GetValue(cartella, section(), key))
        return;
    KDTabDati* keys = cartella->SysKey_GetUnit();
    RigaList* rows = keys ? keys->GetRigheMap(RigaList::ListaBase) : nullptr;
    ContCampo shared;
    if (!rows || !rows->SysKey_ContCampoGet(shared, sharedSection(), key, QString()))
        return;
    for (const int transactionsOnly : { 1000, 1007, 1008 })
        if (shared.IsCampoDatiUsed(transactionsOnly))
            return;
    // Reached only for a shared record without the three fields above. On the earlier returns
    // `params` keeps the values it came with, at first those of the constructor.
    params.ConvertFrom_ContCampo(shared, 0);
}

// Empties the fields numbered `first` to `last`, both included. The numbers are gathered first so
// that the row's field container is not changed while the loop is walking through it.
void emptyFields(TipoRiga& row, int first, int last)
{
    QList<int> present;
    for (const ContCampo::Voce field : row.contDati) {
        if (field.ncd >= first && field.ncd <= last)
            present.append(field.ncd);
    }
    for (const int ncd : present)
        row.CampoDatiSet(ncd, QString());
}

bool anyCostCentre(const QString (&centres)[3])
{
    return !centres[0].isEmpty() || !centres[1].isEmpty() || !centres[2].isEmpty();
}

// Changes the array in place and leaves empty entries empty. The caller still has to write the
// three texts back to its row.
void negateCostCentres(QString (&centres)[3])
{
    for (QString& cc : centres) {
        if (!cc.isEmpty())
            cc = TipoContiBase::TrasformaContoCCperRegistrazione(cc, true);
    }
}

} // namespace

CD_ImportaMovCassa::CD_ImportaMovCassa(ContBase* engine, const QString& fileName)
    : CD_Importa(engine, fileName, false)
{
    // Before any options are stored: totals per month, each category apart.
    params.unaRegPerConto = true;
    // A value above zero makes Importa_Esegui build totals; zero or less brings the cash rows over
    // one by one.
    params.raggruppamento = 1;
}

// Null outside Importa_Esegui, because `source` is set only around that call. The preparing and
// converting methods read this table or the source book and cannot run on their own.
KDTabDati* CD_ImportaMovCassa::sourceTable() const
{
    return source && source->GetCartella() ? source->GetCartella()->GetTabDati(IdTransactions)
                                           : nullptr;
}

// The receiving book keeps its transactions under the same table id as the cash book.
KDTabDati* CD_ImportaMovCassa::destinationTable() const
{
    return engine && engine->GetCartella() ? engine->GetCartella()->GetTabDati(IdTransactions)
                                           : nullptr;
}

// False means no usable file or a cancelled dialog. A run that finds no rows to bring over still
// returns true.
bool CD_ImportaMovCassa::Importa()
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    if (!cartella)
        return false;
    CD_ImportaSorgente book(fileName);
    if (!book.cartella())
        return false;
    ContBase* other = book.engine();
    if (!other || !other->IsCassa()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                DoppiaMsg(DoppiaMsg::NON_LIBROCASSA, -1), book.cartella()->GetNomeFile(), nullptr);
        return false;
    }
    const QString key = QStringLiteral("FILENAME_") + fileName;
    loadOptions(cartella, key, params);
    KDTabDati* cashRows = book.cartella()->GetTabDati(IdTransactions);
    // Read from the file after the stored options are loaded, so that the limits are those of the
    // cash book as it is now and not those of an earlier import.
    params.dataMinimaCassa = AppExtention::GetDateMin(cashRows, NcdDate, true);
    params.dataMassimaCassa = AppExtention::GetDateMax(cashRows, NcdDate);

    IImportaMovPrompt::Liste liste;
    ClasseListaConti accounts;
    // The empty first entry lets the destination account be left open. Accounts and categories of
    // the receiving book follow in one list.
    accounts.AddItem(QString());
    ClasseListaConti::ParamAddConti ordinary;
    ordinary.SetContiNormale();
    accounts.AddConti(cartella->GetTabDati(IdAccounts), ordinary);
    accounts.AddConti(cartella->GetTabDati(IdCategories), ordinary);
    ContCampo entry;
    for (int i = 0; i < accounts.entries.count(); ++i) {
        accounts.entries.GetContCampoAtIndex(i, entry);
        liste.voci.append(qMakePair(entry.CampoDatiGetString(ClasseListaConti::NcdId),
            entry.CampoDatiGetString(ClasseListaConti::NcdDescrizione)));
    }
    KivPairModel proposals;
    engine->GetSmartFills_Doc(QString(), false, proposals);
    // With no proposals from the book, 1 is offered as document number. The empty pair added next
    // allows for no number, and the converters then leave the document field as the conversion
    // made it.
    if (proposals.rowCount() == 0)
        proposals.kivAddPair(QStringLiteral("1"));
    proposals.kivAddPair(QString());
    proposals.sort(0, Qt::AscendingOrder);
    for (int r = 0; r < proposals.rowCount(); ++r) {
        QString number;
        QString text;
        proposals.kivGetPair(r, number, text);
        liste.documenti.append(qMakePair(number, text));
    }

    // The dialog edits a copy, so a cancelled import changes neither `params` nor the stored
    // options.
    CD_RiprendiCassa_Parametri chosen = params;
    if (!IImportaMovPrompt::Get()->ImportaOpzioni(
            IImportaMovPrompt::Opzioni::Cassa, engine, chosen, liste, nullptr))
        return false;
    params = chosen;
    // The options live in the receiving book, which is therefore marked modified here, even if no
    // row is imported afterwards.
    if (params.SysKey_SetValue(cartella, section(), key))
        cartella->SetModified(true);
    // `source` points into `book`, a local that ends with this method. It is set back to null so
    // that no pointer to the closed cash book stays behind.
    source = other;
    const bool done = Importa_Esegui();
    source = nullptr;
    return done;
}

bool CD_ImportaMovCassa::Importa_Esegui()
{
    KDTabDati* from = sourceTable();
    KDTabDati* to = destinationTable();
    if (!source || !from || !to)
        return false;
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->ClearList(source->GetCartella());
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    const WaitToolAccess wait(3);
    // A copy, so that cutting, emptying and grouping leave the cash book's own rows alone.
    RigaList work = *from->GetRigheMap(KDTabDati::ListaBase);
    AppExtention::EliminaRigheFuoriPeriodo(work, params.dataInizio, params.dataFine, NcdDate);
    // VAT fields go before the grouping because they are part of the group key. Left in, two rows
    // of one category with different VAT codes would make two totals in a book that has no VAT.
    if (!engine->datiBaseConta.ConIva && source->datiBaseConta.ConIva) {
        for (auto& row : work.listaRighe) {
            for (const int ncd :
                { int(NcdVatCode), int(NcdVatPercentCC), int(NcdVatPercentNonDeductible) })
                row->CampoDatiSet(ncd, QString());
        }
    }
    if (params.raggruppamento > 0)
        PreparaRighe_Totali(work);
    else
        PreparaRighe_Normali(work);
    wait.Step();
    // The converters fill `rows`. For a receiving book that is neither kind it gains nothing here.
    if (engine->IsDoppia())
        ConvertiRighe_InDoppia(work);
    else if (engine->IsSemplice())
        ConvertiRighe_InSemplice(work);
    wait.Step();
    engine->CompletaRigaList(IdTransactions, rows);
    wait.Step();
    // Returning here avoids an empty undo step.
    if (rows.count() == 0)
        return true;
    engine->GetCartella()->TabDatiAggiungiRigheConUndoEConNotify(
        to, rows, true, ContaText(ContaText::UNDO_RIPRENDIDATICASSA, -1));
    return true;
}

// Resolves the category cell against the cash book, not the receiving one. A `row` of zero or more
// means the account was found; callers test this before they use `description` or `category2`.
CD_ImportaMovCassa::Category CD_ImportaMovCassa::categoryOf(const TipoRiga& row) const
{
    Category category;
    category.typed = TipoContiBase::ContoCommentato_Rimuovi(row.CampoDatiGetString(NcdCategory));
    category.first = source->GetCampoConParti().GetPartByIndex(category.typed, 0);
    int table = 0;
    int index = -1;
    // The row is found in the cash book's accounts or categories table; an
    // account has no Category2, which then reads empty.
    if (!category.first.isEmpty() && source->TrovaContoTabContoID(category.first, table, index)
        && index >= 0) {
        category.row = index;
        category.table = table;
        source->CampoDatiGetTabConto(table, index, NcdDescription, category.description);
        source->CampoDatiGetTabConto(table, index, NcdCategory, category.category2);
    }
    return category;
}

// Lets the cash book's own transaction parser work out the VAT code, and falls back on the cell
// without its comment if no parser is created. The row comes by value, so the parsing works on a
// copy.
QString CD_ImportaMovCassa::vatCodeOf(TipoRiga row, int index) const
{
    const std::unique_ptr<TipoMovBase> parsed(source->CreaTipoMov());
    if (!parsed)
        return TipoContiBase::ContoCommentato_Rimuovi(row.CampoDatiGetString(NcdVatCode));
    const TabDatiPosition position(
        IdTransactions, KDTabDati::ListaBase, index, -1, TabDatiPosition::SourceImport);
    source->TipoMovBase_RiempiTipoMov(position, row, parsed.get());
    return parsed->csCodIva;
}

void CD_ImportaMovCassa::PreparaRighe_Normali(RigaList& list)
{
    KDTabDati* from = sourceTable();
    KDTabDati* to = destinationTable();
    RigaList work;
    // After the swap `work` holds the input and `list` collects the output, so the list type has
    // to be handed back to `list`.
    std::swap(work, list);
    list.tipoLista = work.tipoLista;
    for (int i = 0; i < work.count(); ++i) {
        const TipoRiga& cash = *work.at(i);
        TipoRiga row = cash;
        row.CampoDatiSet(NcdIncome, QString());
        row.CampoDatiSet(NcdExpenses, QString());
        // The signed amount goes into income alone. A payment with signed amount -50 becomes
        // income -50 with empty expenses, and the converters' income less expenses gives -50
        // again.
        row.CampoDatiSet(NcdIncome, cash.CampoDatiGetString(NcdSignedAmount));
        const Category category = categoryOf(cash);
        // Category2 names the account to post to. Without it, or with an unknown category, the
        // cell stays as it was typed.
        if (category.row >= 0 && !category.category2.isEmpty())
            row.CampoDatiSet(NcdCategory, category.category2);
        emptyFields(row, 4096, 8192);
        ConvertiRigaList_Riga(from, cash, to, row, true);
        list.AddRiga(row, true);
    }
}

// Keeps one group row per key: the first member serves as its model and later ones find it
// present. The member key is emptied because the copy still holds that member's amounts. Otherwise
// members of 100 and 40 would total 240 instead of 140.
void CD_ImportaMovCassa::PreparaRighe_Totali_AggiungiGruppo(
    RigaList& list, TipoRiga row, const QString& key)
{
    int existing = -1;
    if (list.GetNrRiga(WorkGroupKey, key, existing))
        return;
    row.CampoDatiSet(WorkGroupKey, key);
    row.CampoDatiSet(WorkMemberKey, QString());
    list.AddRiga(row, true);
}

void CD_ImportaMovCassa::PreparaRighe_Totali(RigaList& list)
{
    RigaList work;
    std::swap(work, list);
    list.tipoLista = work.tipoLista;
    const QString total = ContaText(ContaText::TXT_TOTALEDACASSA, -1)
                              .translate(engine->GetCartella()->LangCurrent());
    const bool perAccount = params.unaRegPerConto;
    for (int i = 0; i < work.count(); ++i) {
        const TipoRiga& cash = *work.at(i);
        // Rows of one period share this date, which goes into the keys and onto the total. Grouped
        // by month, rows of 3 and 20 March both get the last day of March.
        const QString periodEnd
            = CDate::GetUltimaDataPeriodo(cash.CampoDatiGetString(NcdDate), params.raggruppamento);
        const Category found = categoryOf(cash);
        QString category = found.first;
        QString description = total;
        if (found.row >= 0) {
            if (!found.category2.isEmpty())
                category = found.category2;
            // Accounts that share a Category2 are told apart in the text only when they are
            // totalled apart. Two accounts with Category2 3000 give one total without this option
            // and two with it.
            if (perAccount)
                description
                    += QLatin1Char(' ') + found.typed + QLatin1Char(' ') + found.description;
        }
        const QString nonDeductible = cash.CampoDatiGetString(NcdVatPercentNonDeductible);
        const QString cc1 = cash.CampoDatiGetString(NcdCc1);
        const QString cc2 = cash.CampoDatiGetString(NcdCc2);
        const QString cc3 = cash.CampoDatiGetString(NcdCc3);
        // Orders the totals by period, then by the account's place in its table, then by VAT and
        // cost centres. It only sorts and does not decide which rows are added together.
        const QString sortKey = QStringList { periodEnd + QStringLiteral(".A"),
            found.row == 0 ? QString() : QString::number(found.row), vatCodeOf(cash, i),
            nonDeductible, cc1, cc2, cc3 }
                                    .join(QLatin1Char('.'));
        // Rows are totalled together only if all these parts agree. Empty parts keep their place
        // between the separators, so a centre in the first field is not taken for one in the
        // second.
        const QString groupKey = QStringList { category, perAccount ? found.typed : QString(),
            cash.CampoDatiGetString(NcdVatCode), nonDeductible,
            cash.CampoDatiGetString(NcdVatPercentCC), cc1, cc2, cc3, periodEnd }
                                     .join(QLatin1Char('$'));
        TipoRiga member = cash;
        member.CampoDatiSet(NcdDate, periodEnd);
        member.CampoDatiSet(NcdCategory, category);
        member.CampoDatiSet(NcdDescription, description);
        member.CampoDatiSet(WorkMemberKey, groupKey);
        member.CampoDatiSet(WorkSortKey, sortKey);
        // A total can stand for several documents, so it carries no number of its own.
        member.CampoDatiSet(NcdDoc, QString());
        // Members and group rows share one list from here on: a member has a member key, a group
        // row has a group key and an empty member key.
        list.AddRiga(member, true);
        PreparaRighe_Totali_AggiungiGruppo(list, member, groupKey);
    }
    // Each group row totals its members, in the cash book's rounding; an
    // exact zero leaves the cell empty.
    const CArrotonda rounding = source->GetCartella()->GetDatiBase().GetArrotondaImporto();
    QHash<QString, QPair<CDecimal, CDecimal>> sums;
    for (const auto& row : list.listaRighe) {
        const QString key = row->CampoDatiGetString(WorkMemberKey);
        if (key.isEmpty())
            continue;
        // Income and expenses are summed apart and netted only by the converters: 100 received and
        // 40 spent give a group row with both, which is then posted as 60.
        auto& sum = sums[key];
        sum.first = sum.first + CDecimal(row->CampoDatiGetString(NcdIncome));
        sum.second = sum.second + CDecimal(row->CampoDatiGetString(NcdExpenses));
    }
    RigaList groups;
    groups.tipoLista = list.tipoLista;
    for (auto& row : list.listaRighe) {
        const QString key = row->CampoDatiGetString(WorkGroupKey);
        if (key.isEmpty())
            continue;
        const auto sum = sums.value(key);
        row->CampoDatiSet(NcdIncome, sum.first.GetAsQString(rounding, false));
        row->CampoDatiSet(NcdExpenses, sum.second.GetAsQString(rounding, false));
        // Moving the row out leaves a null pointer in `list`, so this pass must come after the
        // summing, and `list` may not be walked again before it is replaced below.
        groups.listaRighe.push_back(std::move(row));
    }
    QCollator natural;
    // Numeric comparison puts the account in row 9 before the one in row 10, where plain text
    // order would reverse them. The stable sort keeps groups with equal keys in the order they
    // were first met.
    natural.setNumericMode(true);
    std::stable_sort(groups.listaRighe.begin(), groups.listaRighe.end(),
        [&natural](const std::unique_ptr<TipoRiga>& a, const std::unique_ptr<TipoRiga>& b) {
            return natural.compare(
                       a->CampoDatiGetString(WorkSortKey), b->CampoDatiGetString(WorkSortKey))
                < 0;
        });
    // The sort key has done its work. The group key stays, because ConvertiRighe_InDoppia
    // recognises a total by it.
    for (auto& row : groups.listaRighe)
        row->CampoDatiSet(WorkSortKey, QString());
    // Has to be read before the next statement overwrites `list`.
    groups.nrUnicoUltimo = list.nrUnicoUltimo;
    list = std::move(groups);
}

void CD_ImportaMovCassa::ConvertiRighe_InDoppia(RigaList& prepared)
{
    KDTabDati* from = sourceTable();
    KDTabDati* to = destinationTable();
    if (!engine->IsDoppia() || !to)
        return;
    const bool multiCurrency = engine->datiBaseConta.ConMultidivisa;
    QString currency;
    if (multiCurrency) {
        KDTabDati* accounts = engine->GetCartella()->GetTabDati(IdAccounts);
        // Looked up once, as every posted row uses the same destination account. If that account
        // is not found, the currency stays empty.
        int index = -1;
        if (accounts
            && accounts->GetRigheMap(KDTabDati::ListaBase)
                   ->GetNrRiga(1011, params.contoDestinazione, index))
            accounts->CampoDatiGet(index, NcdCurrency, currency);
    }
    for (int i = 0; i < prepared.count(); ++i) {
        // A copy, because the range emptied below is not to be lost from the prepared list.
        // Category, amount, group key and cost centres are read before that, so the emptying
        // cannot affect them.
        TipoRiga cash = *prepared.at(i);
        const QString category = cash.CampoDatiGetString(NcdCategory);
        const CDecimal amount = CDecimal(cash.CampoDatiGetString(NcdIncome))
            - CDecimal(cash.CampoDatiGetString(NcdExpenses));
        const bool totalRow = !cash.CampoDatiGetString(WorkGroupKey).isEmpty();
        QString centres[3] = { cash.CampoDatiGetString(NcdCc1), cash.CampoDatiGetString(NcdCc2),
            cash.CampoDatiGetString(NcdCc3) };
        emptyFields(cash, 1300, 1999);
        TipoRiga row;
        ConvertiRigaList_Riga(from, cash, to, row, false);
        if (!params.nrDocIniziale.isEmpty())
            row.CampoDatiSet(NcdDoc, params.nrDocIniziale);
        // The document's amount rounding in several currencies, the base
        // data's rounding of currency amounts otherwise.
        const QString amountText = multiCurrency ? engine->ArrotondaImporto(amount.Abs())
                                                 : engine->ArrotondaImportoInDivisa(amount.Abs());
        const bool negative = amount.GetSign() < 0;
        // The amount is posted without its sign, so a minus that also applied to the cost centres
        // would be lost. They are turned here and written over those the conversion left in the
        // row.
        if (anyCostCentre(centres) && negative && source->datiBaseConta.segnoCCisSegnoImporto) {
            negateCostCentres(centres);
            row.CampoDatiSet(NcdCc1, centres[0]);
            row.CampoDatiSet(NcdCc2, centres[1]);
            row.CampoDatiSet(NcdCc3, centres[2]);
        }
        // The sign decides the sides: +60 debits the destination account and credits the category,
        // -60 debits the category and credits the destination account, both with amount 60. An
        // empty amount gets no accounts.
        if (!amountText.isEmpty()) {
            row.CampoDatiSet(NcdAccountDebit, negative ? category : params.contoDestinazione);
            row.CampoDatiSet(NcdAccountCredit, negative ? params.contoDestinazione : category);
        }
        // With several currencies the amount goes into the currency column together with the
        // destination account's currency, and the plain amount column is not set here.
        if (multiCurrency) {
            row.CampoDatiSet(NcdExchangeCurrency, currency);
            row.CampoDatiSet(NcdAmountCurrency, amountText);
        } else {
            row.CampoDatiSet(NcdAmount, amountText);
        }
        // A total that cancels out posts nothing.
        if (totalRow && amountText.isEmpty())
            continue;
        // Single rows without an amount, such as a line of text, do get here; only totals are
        // dropped for being empty.
        rows.AddRiga(row, true);
    }
}

void CD_ImportaMovCassa::ConvertiRighe_InSemplice(RigaList& prepared)
{
    KDTabDati* from = sourceTable();
    KDTabDati* to = destinationTable();
    if (!engine->IsSemplice() || !to)
        return;
    for (int i = 0; i < prepared.count(); ++i) {
        const TipoRiga& cash = *prepared.at(i);
        QString centres[3] = { cash.CampoDatiGetString(NcdCc1), cash.CampoDatiGetString(NcdCc2),
            cash.CampoDatiGetString(NcdCc3) };
        const CDecimal amount = CDecimal(cash.CampoDatiGetString(NcdIncome))
            - CDecimal(cash.CampoDatiGetString(NcdExpenses));
        TipoRiga row;
        ConvertiRigaList_Riga(from, cash, to, row, false);
        if (!params.nrDocIniziale.isEmpty())
            row.CampoDatiSet(NcdDoc, params.nrDocIniziale);
        const QString amountText = engine->ArrotondaImporto(amount.Abs());
        const bool negative = amount.GetSign() < 0;
        // Both columns are written, so that nothing the conversion copied remains on the other
        // side: +60 gives income 60 and empty expenses, -60 gives empty income and expenses 60.
        row.CampoDatiSet(NcdIncome, negative ? QString() : amountText);
        row.CampoDatiSet(NcdExpenses, negative ? amountText : QString());
        row.CampoDatiSet(NcdAccount, params.contoDestinazione);
        // The centres are turned only if the receiving book does not itself let the amount's sign
        // apply to them. If it does, an expense already gives them the minus, and turning them
        // would reverse it.
        if (anyCostCentre(centres) && negative && source->datiBaseConta.segnoCCisSegnoImporto
            && !engine->datiBaseConta.segnoCCisSegnoImporto) {
            negateCostCentres(centres);
            row.CampoDatiSet(NcdCc1, centres[0]);
            row.CampoDatiSet(NcdCc2, centres[1]);
            row.CampoDatiSet(NcdCc3, centres[2]);
        }
        rows.AddRiga(row, true);
    }
}
