/*
 * Turns rows read from an import source into rows of the transactions table and appends them in a
 * single step. The text import reads the lines, maps the header to table columns, fills the
 * inherited row list, derives the period from it, may ask the options, and then hands over to the
 * final step. That final step works on the shared row list and options, so the rows must be filled
 * and the period set before it runs. Its stages depend on their order: filtering, sorting,
 * dropping duplicates, numbering, VAT, grouping, completing and balancing. The two date helpers at
 * the end work on raw text lines and touch no object state.
 */
#include "kivapp/contbase/import/cd_importamovimenti.h"

#include "base/commands/smartfillbase.h"
#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "base/values/strucampichiavisort.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/csystem.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <memory>

namespace {

// The constructor reads the options under this section and the dialog writes them there, so a
// changed text would leave the options already stored in documents unread.
const QString& section()
{
    static const QString text = QStringLiteral("IMPORTACONTA_MOV");
    return text;
}

// Fills nrCampo from its first entry in the order given. The array's size is not checked here, so
// the list must fit it; the callers pass one or two fields.
void sortBy(RigaList& rows, std::initializer_list<int> fields)
{
    StruCampiChiaviSort criterio;
    int i = 0;
    for (const int ncd : fields)
        criterio.nrCampo[i++] = ncd;
    rows.RigheSort(criterio);
}

QString field(const TipoRiga& row, int ncd)
{
    return row.CampoDatiGetString(ncd);
}

} // namespace

const QString CD_ImportaMovimenti::FLAG_TRANSACTION_SUMMARY = QStringLiteral("S");
const QString CD_ImportaMovimenti::FLAG_TRANSACTION_DETAIL = QStringLiteral("D");
const QString CD_ImportaMovimenti::TXT_ACCOUNT_VOID = QStringLiteral("[]");

QString CD_ImportaMovimenti::TXT_DEFAULT_ACCOUNT()
{
    return QCoreApplication::translate("CD_ImportaMovimenti", "[A]");
}

QString CD_ImportaMovimenti::TXT_DEFAULT_CONTRACCOUNT()
{
    return QCoreApplication::translate("CD_ImportaMovimenti", "[CA]");
}

CD_ImportaMovimenti::CD_ImportaMovimenti(
    ContBase* engine, const QString& fileName, bool fromClipboard)
    : CD_Importa(engine, fileName, fromClipboard)
{
    if (engine && engine->GetCartella())
        params.SysKey_GetValue(engine->GetCartella(), section(), storedKey());
    // Set after the stored options are loaded, so that a file name kept among them cannot replace
    // the one being imported.
    params.fileName = fileName;
}

// Uses the file name exactly as held: "bank.csv" gives "FILENAME_bank.csv", and the same file
// named with another path has options of its own.
QString CD_ImportaMovimenti::storedKey() const
{
    return QStringLiteral("FILENAME_") + fileName;
}

// Overwrites the period that came with the stored options. AggiungiRighe_TabMov later filters by
// these two dates, so a source that skips this call would be filtered by the period of an earlier
// import.
void CD_ImportaMovimenti::SetPeriodoDaRighe()
{
    params.startDate = AppExtention::GetDateMin(rows, NcdDate, true);
    params.endDate = AppExtention::GetDateMax(rows, NcdDate);
    params.rowsRead = rows.count();
}

bool CD_ImportaMovimenti::DialogMov_Esegui(bool showDestination)
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    if (!cartella)
        return false;
    IImportaMovPrompt::Offerta offerta;
    offerta.showDestination = showDestination;
    bool withDate = false;
    bool withReference = false;
    // One pass decides which options make sense for these rows. A single row with an invoice is
    // enough to offer grouping. Leaving out copies needs a date and an external reference, though
    // the two may come from different rows.
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga& row = *rows.at(i);
        offerta.groupByInvoice = offerta.groupByInvoice || !field(row, NcdDocInvoice).isEmpty();
        withDate = withDate || !field(row, NcdDate).isEmpty();
        withReference = withReference || !field(row, NcdExternalReference).isEmpty();
    }
    offerta.excludeCopies = withDate && withReference;
    // The dialog edits a copy, so cancelling leaves the current options untouched. The contra
    // account choice is cleared each time and is therefore not carried over from an earlier
    // import.
    ImportaMov_Parametri chosen = params;
    chosen.autocompleteContraAccount = false;
    if (!IImportaMovPrompt::Get()->ImportaMov(engine, chosen, offerta, nullptr))
        return false;
    params = chosen;
    params.SysKey_SetValue(cartella, section(), storedKey());
    if (KDTabDati* keys = cartella->SysKey_GetUnit())
        keys->NotifyViewResetTable();
    return true;
}

// Cancelling the dialog returns false after the row list has been filled, but before anything has
// reached the table.
bool CD_ImportaMovimenti::ImportaTxtColHeader(bool showDialog)
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    KDTabDati* table = cartella ? cartella->GetTabDati(IdTransactions) : nullptr;
    if (!table)
        return false;
    utf8 = params.utf8WithoutBom;
    ListaContCampo lines;
    if (!ReadDataInListaCC(lines))
        return false;
    ContCampo header;
    lines.GetContCampoAtIndex(0, header);
    const int last = header.QueryMaxNcdUsed();
    // Header fields are counted from 1. The flag starts as true and is only cleared here; the
    // final step passes it to the engine when it takes values from the VAT code.
    for (int i = 1; i <= last; ++i) {
        if (header.CampoDatiGetString(i) == QLatin1String("VatPercentNonDeductible"))
            takeNonDeductible = false;
    }
    // Old column names are translated only if the table has neither of these two old columns
    // itself; otherwise the header is matched as written.
    if (!table->ExistColonna(QStringLiteral("VatPercExempt"))
        && !table->ExistColonna(QStringLiteral("AcctDebit"))) {
        static const QList<QPair<const char*, const char*>> renamed {
            { "VatPercExempt", "VatPercentNonDeductible" },
            { "VatPercentExempt", "VatPercentNonDeductible" }, { "AcctDebit", "AccountDebit" },
            { "AcctCredit", "AccountCredit" }, { "ExchRate", "ExchangeRate" },
            { "ExchCurrency", "ExchangeCurrency" }
        };
        for (int r = 0; r < renamed.size(); ++r) {
            // The last four are names of double entry only.
            if (r >= 2 && !engine->IsDoppia())
                break;
            // Renames the first column bearing the old name and leaves just this inner loop, so
            // the next pair is still tried. In double entry "AcctDebit" becomes "AccountDebit"; in
            // an income and expense book the pairs stop before it and it stays as it is.
            for (int i = 1; i <= last; ++i) {
                if (header.CampoDatiGetString(i) == QLatin1String(renamed.at(r).first)) {
                    header.CampoDatiSet(i, QLatin1String(renamed.at(r).second));
                    break;
                }
            }
        }
        // The header was changed in a local variable, and must be back in the list before the
        // column map is built from that list.
        lines.SetContCampoAtIndex(0, header);
    }
    ContCampo columnMap;
    TipoFileImporta::ListaCC_CreaNdcField(table, lines, columnMap);
    TipoFileImporta::ListaCC_ConvertiInRigaList(table, lines, columnMap, rows);
    TipoFileImporta::RigaList_VerificaDati(table, DefStrutDatiExport::Tab, rows, true);
    SetPeriodoDaRighe();
    if (showDialog && !DialogMov_Esegui(false))
        return false;
    AggiungiRighe_TabMov();
    return true;
}

bool CD_ImportaMovimenti::AggiungiRighe_TabMov()
{
    if (!engine)
        return false;
    KivCartella* cartella = engine->GetCartella();
    KDTabDati* table = cartella ? cartella->GetTabDati(IdTransactions) : nullptr;
    if (!table)
        return false;
    // Comes first, so that rows outside the period take no document number and enter no group or
    // difference.
    AppExtention::EliminaRigheFuoriPeriodo(rows, params.startDate, params.endDate, NcdDate);
    if (params.sortByDate && !params.groupByInvoice)
        sortBy(rows, { NcdDate });
    // Must come before the numbering, or the dropped rows would use up document numbers and leave
    // gaps.
    if (params.excludeCopies)
        EliminaMovimentiDoppi();
    // Rows that already have a document text or a formula keep it and do not advance the counter.
    // With "10" as start and 11 as its successor, rows with empty, "A5" and empty become "10",
    // "A5" and "11".
    if (!params.startDoc.isEmpty()) {
        QString current = params.startDoc;
        for (int i = 0; i < rows.count(); ++i) {
            TipoRiga row;
            rows.RigaGet(i, row);
            QString formula;
            row.FormulaGet(NcdDoc, formula);
            if (!field(row, NcdDoc).isEmpty() || !formula.isEmpty())
                continue;
            rows.CampoDatiSet(i, NcdDoc, current);
            current = SmartFillBase::GetNextValoreAlphaNum(current);
        }
    }
    // The engine changes a local row, which is then written back. This has to precede the
    // grouping, because the VAT code and percentages are part of the group key.
    if (engine->datiBaseConta.ConIva && engine->datiBaseConta.utenteModificaIvaImportoBaseIs) {
        for (int i = 0; i < rows.count(); ++i) {
            TipoRiga row;
            rows.RigaGet(i, row);
            engine->ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(
                row, takeVatAmountType, takeNonDeductible);
            rows.RigaSet(i, row);
        }
    }
    // Without this test a source with no invoice at all would still be grouped, and unrelated rows
    // with equal date, accounts, VAT and cost centres would collapse into one.
    bool withInvoice = false;
    for (int i = 0; i < rows.count() && !withInvoice; ++i)
        withInvoice = !field(*rows.at(i), NcdDocInvoice).isEmpty();
    if (params.groupByInvoice && withInvoice)
        RaggruppaDocInvoice(rows);
    if (params.autocompleteRows)
        engine->CompletaRigaList(IdTransactions, rows);
    // Runs after the completion of the imported rows because the method completes the rows it adds
    // itself; those rows would otherwise pass through the engine twice.
    if (params.groupByInvoice && !params.roundAccount.isEmpty())
        RaggruppaDocInvoice_CreaRigheDifferenza(rows);
    // Nothing left to add counts as success and creates no undo step.
    if (rows.count() == 0)
        return true;
    cartella->TabDatiAggiungiRigheConUndoEConNotify(
        table, rows, true, ContaText(ContaText::UNDO_IMPORTAMOVIMENTI, -1));
    return true;
}

// Compares the imported rows with the table, not with each other: two equal rows in one file are
// both kept unless the table already has a match.
void CD_ImportaMovimenti::EliminaMovimentiDoppi()
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    KDTabDati* table = cartella ? cartella->GetTabDati(IdTransactions) : nullptr;
    if (!table)
        return;
    // Income and expense rows are told apart by two amount columns. Double entry needs one, the
    // currency amount when the book has several currencies; second is then 0 and adds an empty
    // part to the key.
    int first = NcdIncome;
    int second = NcdExpenses;
    if (engine->IsDoppia()) {
        first = engine->datiBaseConta.ConMultidivisa ? NcdAmountCurrency : NcdAmount;
        second = 0;
    }
    // Reference R7 with amount 100.00 in double entry gives the date followed by " $R7$100.00$".
    // Parts are compared as text, so amounts must be written alike on both sides to match.
    const auto key = [&](const TipoRiga& row) -> QString {
        return field(row, NcdDate) + QStringLiteral(" $") + field(row, NcdExternalReference)
            + QLatin1Char('$') + field(row, first) + QLatin1Char('$')
            + (second ? field(row, second) : QString());
    };
    const auto keyed = [](const TipoRiga& row) {
        return !field(row, NcdDate).isEmpty() && !field(row, NcdExternalReference).isEmpty();
    };
    // Maps each imported key to whether the table has it. Rows lacking a date or a reference get
    // no entry and can never be dropped.
    QHash<QString, bool> found;
    for (int i = 0; i < rows.count(); ++i) {
        if (keyed(*rows.at(i)))
            found.insert(key(*rows.at(i)), false);
    }
    if (found.isEmpty())
        return;
    const RigaList* existing = table->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; existing && i < existing->count(); ++i) {
        const TipoRiga& row = *existing->at(i);
        if (!keyed(row))
            continue;
        const auto it = found.find(key(row));
        if (it == found.end())
            continue;
        it.value() = true;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate("CD_ImportaMovimenti",
                                          "Transactions with same values 'External reference, "
                                          "Date, Amount' not imported"),
                table, i, 0);
    }
    RigaList kept;
    // Row pointers are moved, not copied, so the old list holds emptied entries until it is
    // replaced just below. Order is preserved.
    for (auto& row : rows.listaRighe) {
        if (!keyed(*row) || !found.value(key(*row)))
            kept.listaRighe.push_back(std::move(row));
    }
    rows.listaRighe = std::move(kept.listaRighe);
}

// Replaces the list with one row per distinct key, in order of first appearance. Amounts of 100
// and 30 under key A and 50 under key B become two rows, 130 and 50. Fields that are neither key
// nor amount, such as the description, come from the first member. Incoming rows must have field
// 903 unused, or they would be taken for group rows.
void CD_ImportaMovimenti::RaggruppaDocInvoice(RigaList& list)
{
    if (!engine)
        return;
    // While grouping, 903 holds a group row's key and 904 a member's.
    constexpr int groupKey = 903;
    constexpr int memberKey = 904;
    const bool doppia = engine->IsDoppia();
    // The column numbers overlap between the two kinds of book: 1350 is the debit account in one
    // and the category in the other. The fields must therefore be picked by kind.
    const int account1 = doppia ? NcdAccountDebit : NcdAccount;
    const int account2 = doppia ? NcdAccountCredit : NcdCategory;
    WaitToolAccess wait(list.count());
    RigaList rows;
    // The final step passes the member list itself, which this local of the same name hides.
    // Swapping empties the list for rebuilding, so its list type has to be set again.
    std::swap(rows, list);
    list.tipoLista = rows.tipoLista;
    QSet<QString> keys;
    for (int i = 0; i < rows.count(); ++i) {
        wait.Step();
        TipoRiga row = *rows.at(i);
        // A difference in any part keeps rows apart: one invoice with two VAT codes yields two
        // rows. Rows without an invoice are grouped too, by the remaining parts.
        const QString key = QStringList { field(row, NcdDocInvoice), field(row, account1),
            field(row, account2), field(row, NcdVatCode), field(row, NcdVatPercentNonDeductible),
            field(row, NcdVatPercentCC), field(row, NcdCc1), field(row, NcdCc2), field(row, NcdCc3),
            field(row, NcdDate) }
                                .join(QLatin1Char('$'));
        row.CampoDatiSet(memberKey, key);
        list.AddRiga(row, true);
        if (keys.contains(key))
            continue;
        // The group row comes right after the first member of its group.
        keys.insert(key);
        row.CampoDatiSet(memberKey, QString());
        row.CampoDatiSet(groupKey, key);
        list.AddRiga(row, true);
    }
    StruCalcolaLivelli totals(engine->GetCartella()->GetDatiBase().GetArrotondaImporto());
    totals.ncdGruppo = groupKey;
    totals.ncdGr = memberKey;
    for (const int ncd : doppia ? QList<int> { NcdAmount, NcdAmountCurrency }
                                : QList<int> { NcdIncome, NcdExpenses })
        totals.AddCampoTotale(ncd);
    totals.RicalcolaTotali(list, nullptr);
    RigaList groups;
    groups.tipoLista = list.tipoLista;
    for (auto& row : list.listaRighe) {
        if (!row->IsCampoDatiUsed(groupKey))
            continue;
        // Both helper fields are emptied before the row leaves, since the same numbers serve as
        // WorkIncome and WorkExpenses in statement rows.
        row->CampoDatiSet(groupKey, QString());
        row->CampoDatiSet(memberKey, QString());
        groups.listaRighe.push_back(std::move(row));
    }
    list.listaRighe = std::move(groups.listaRighe);
}

// Keeps a running difference and closes it whenever the date or invoice changes. Rows posting
// 100.00, -60.00 and -39.98 for one invoice leave 0.02, which becomes one extra row.
void CD_ImportaMovimenti::RaggruppaDocInvoice_CreaRigheDifferenza(RigaList& list)
{
    if (!engine)
        return;
    const std::unique_ptr<TipoMovBase> parsed(engine->CreaTipoMov());
    if (!parsed)
        return;
    // Only neighbouring rows are compared, so the rows of one invoice must stand together or its
    // difference would be split.
    sortBy(list, { NcdDate, NcdDocInvoice });
    RigaList added;
    CDecimal difference;
    TipoRiga previous;
    for (int i = 0; i < list.count(); ++i) {
        TipoRiga row;
        list.RigaGet(i, row);
        if (engine->ChangeNotifyTabMov_CalcolaImportiIva(row))
            list.RigaSet(i, row);
        const TabDatiPosition position(IdTransactions, KDTabDati::ListaBase, i,
            TabDatiPosition::ColonnaRighe, TabDatiPosition::SourceNone);
        engine->TipoMovBase_RiempiTipoMov(position, row, parsed.get());
        const bool next = field(row, NcdDate) != field(previous, NcdDate)
            || field(row, NcdDocInvoice) != field(previous, NcdDocInvoice);
        // The first row has no predecessor to close. The difference belongs to the group just
        // ended, so the new row is built from the previous row, before the current amount is
        // added.
        if (i > 0 && next && !difference.IsZero()) {
            RaggruppaDocInvoice_CreaRigheDifferenza_FaiTot(previous, difference, added);
            difference.SetToZero();
        }
        // What the row posts to debit less what it posts to credit (double
        // entry), to the account less the category (income and expense).
        difference += parsed->importo;
        previous = row;
    }
    // No later row closes the last group, so it is settled here.
    if (list.count() > 0 && !difference.IsZero())
        RaggruppaDocInvoice_CreaRigheDifferenza_FaiTot(previous, difference, added);
    if (added.count() == 0)
        return;
    engine->CompletaRigaList(IdTransactions, added);
    for (int i = 0; i < added.count(); ++i)
        list.AddRiga(*added.at(i), true);
    // The added rows stand at the end of the list; sorting again brings them to their invoices.
    sortBy(list, { NcdDate, NcdDocInvoice });
}

void CD_ImportaMovimenti::RaggruppaDocInvoice_CreaRigheDifferenza_FaiTot(
    const TipoRiga& last, CDecimal difference, RigaList& output)
{
    if (difference.IsZero() || !engine || !engine->GetCartella())
        return;
    KivCartella* cartella = engine->GetCartella();
    TipoRiga row;
    for (const int ncd : { int(NcdDate), int(NcdDateValue), int(NcdDocInvoice) })
        row.CampoDatiSet(ncd, field(last, ncd));
    row.CampoDatiSet(NcdDescription,
        ContaText(ContaText::TXT_DIFFERENZA_ARROTONDAMENTO, -1).translate(cartella->LangCurrent()));
    const QString amount
        = difference.Abs().GetAsQString(cartella->GetDatiBase().GetArrotondaImporto(), false);
    // The amount is written without sign, so the side has to carry it. A difference of 0.02 too
    // much on debit goes to the credit of the rounding account, and -0.02 to its debit. In an
    // income and expense book the same two cases fill the income or the expenses column.
    const bool more = difference.GetSign() > 0;
    if (engine->IsDoppia()) {
        row.CampoDatiSet(
            engine->datiBaseConta.ConMultidivisa ? NcdAmountCurrency : NcdAmount, amount);
        row.CampoDatiSet(more ? NcdAccountCredit : NcdAccountDebit, params.roundAccount);
    } else {
        row.CampoDatiSet(more ? NcdIncome : NcdExpenses, amount);
        row.CampoDatiSet(NcdCategory, params.roundAccount);
    }
    output.AddRiga(row, true);
}

// The first line with a conclusive text decides for the whole field, the header entry included.
// "2024-01-15" and "2024/01/15" both give the fixed format, "20240115" gives the empty one, while
// "15.01.2024" and "15.01.24" decide nothing and the search goes on.
QString CD_ImportaMovimenti::CampoDataGetFormato(ListaContCampo& lines, int ncd)
{
    ContCampo line;
    for (int i = 0; i < lines.count(); ++i) {
        lines.GetContCampoAtIndex(i, line);
        const QString text = line.CampoDatiGetString(ncd).trimmed();
        if (text.size() == 10) {
            bool year = true;
            for (int c = 0; c < 4; ++c)
                year = year && text.at(c).isDigit();
            if (year && !text.at(4).isDigit())
                return QStringLiteral("yyyy-mm-dd");
        } else if (text.size() == 8) {
            bool digits = true;
            for (const QChar c : text)
                digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (digits)
                return QString();
        }
    }
    return CSystem::GetFormatShortDateW(true);
}

void CD_ImportaMovimenti::CampoDataConvertiToSNum(
    ListaContCampo& lines, int ncd, const QString& format, bool includeFirstLine)
{
    ContCampo line;
    for (int i = includeFirstLine ? 0 : 1; i < lines.count(); ++i) {
        lines.GetContCampoAtIndex(i, line);
        const QString text = line.CampoDatiGetString(ncd).trimmed();
        // An empty field is left as it is and causes no message.
        if (text.isEmpty())
            continue;
        // A statement writes every part of a date: one read otherwise would
        // be completed from today.
        QString date;
        // The text must both be read in the given format and pass the date test. Otherwise the
        // date is cleared, so that no partly read value is stored, and the message carries the
        // original text.
        if (!CStringNumero::ReadTypedDate(text, date, format, true) || !CDate::TestaData(date)) {
            date.clear();
            if (ToolMgr::msgMgr) {
                ToolMgr::msgMgr->SetMsgDisplay(true);
                ToolMgr::msgMgr->Aggiungi(
                    AppMsg(AppMsg::ERR_DATAINESATTA, -1), text, static_cast<KivCartella*>(nullptr));
            }
        }
        line.CampoDatiSet(ncd, date);
        lines.SetContCampoAtIndex(i, line);
    }
}
