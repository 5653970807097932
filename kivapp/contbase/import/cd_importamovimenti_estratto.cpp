// Statement rows (bank statements, income/expense text) turned into
// transactions of the document's kind.
#include "kivapp/contbase/import/cd_importamovimenti.h"

#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/contbase.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QTextCodec>

namespace {

using Import = CD_ImportaMovimenti;

// The names of the working fields 903 to 908, in that order.
const char* const workingNames[]
    = { "Income", "Expenses", "Account", "ContraAccount", "DetailAmount", "IsDetail" };

// The working fields of one row, held apart so that the two conversions can change them while they
// fill the row's real columns.
struct StatementValues
{
    QString income;
    QString expenses;
    QString account;
    QString contraAccount;
    QString detailAmount;
    QString isDetail;
};

// Reads the working fields and blanks them in the row, so that none of them is left when the row
// goes on to the table. The loop relies on WorkIncome to WorkIsDetail being consecutive numbers.
StatementValues takeValues(TipoRiga& row)
{
    StatementValues v { row.CampoDatiGetString(Import::WorkIncome),
        row.CampoDatiGetString(Import::WorkExpenses), row.CampoDatiGetString(Import::WorkAccount),
        row.CampoDatiGetString(Import::WorkContraAccount),
        row.CampoDatiGetString(Import::WorkDetailAmount),
        row.CampoDatiGetString(Import::WorkIsDetail) };
    for (int ncd = Import::WorkIncome; ncd <= Import::WorkIsDetail; ++ncd)
        row.CampoDatiSet(ncd, QString());
    return v;
}

// Blank text counts as zero, so a row with only expenses of 30 nets to 0 - 30 = -30.
CDecimal amountOf(const QString& text)
{
    return text.trimmed().isEmpty() ? CDecimal() : CDecimal(text);
}

} // namespace

// The order is a contract: positions count from 1, and the ISO 20022 reader writes its values by
// these numbers, Income at 3 and IsDetail at 8. A name moved here must move in its Position enum
// too. The same header is put before text files that bring none.
ContCampo CD_ImportaMovimenti::GetCC_FieldHeader_EntrateUscite()
{
    ContCampo header;
    int ncd = 1;
    for (const char* name : { "Date", "Description", "Income", "Expenses", "DescrOriginal",
             "DateValue", "ExternalReference", "IsDetail" })
        header.CampoDatiSet(ncd++, QLatin1String(name));
    return header;
}

// Expects the header at index 0 and changes the list as it goes: working columns are masked, blank
// lines removed, and the rest is mapped to table columns and converted. The working values are
// then attached to the converted rows by index.
bool CD_ImportaMovimenti::ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(
    ListaContCampo& list)
{
    ContCampo header;
    list.GetContCampoAtIndex(0, header);
    int positions[6] = {};
    for (int w = 0; w < 6; ++w) {
        // A position above zero means the column was found. Its name is then overwritten, so the
        // column mapping below does not see it, while the position still leads to the values.
        positions[w] = header.GetNcd_FindExact(QLatin1String(workingNames[w]));
        if (positions[w] > 0)
            header.CampoDatiSet(positions[w], QStringLiteral("$$$"));
    }
    // Masked like the working columns, but no position is kept, so no working field receives its
    // text.
    const int original = header.GetNcd_FindExact(QStringLiteral("DescrOriginal"));
    if (original > 0)
        header.CampoDatiSet(original, QStringLiteral("$$$"));
    list.SetContCampoAtIndex(0, header);
    // A header that brings one of these two columns itself clears the matching flag.
    if (header.GetNcd_FindExact(QStringLiteral("VatAmountType")) > 0)
        takeVatAmountType = false;
    if (header.GetNcd_FindExact(QStringLiteral("VatNonDeductible")) > 0)
        takeNonDeductible = false;

    // Blank lines are no statement rows: left in, each would be booked as a
    // transaction of placeholder accounts and no amount once the period is
    // left open. Without them each remaining entry is the statement row of
    // the row it becomes.
    for (int i = list.count() - 1; i > 0; --i) {
        // The loop runs from the end so that a removal does not shift the entries still to be
        // visited, and it stops before index 0, the header.
        ContCampo entry;
        list.GetContCampoAtIndex(i, entry);
        if (entry.isEmpty())
            list.EliminaContCampoAtIndex(i);
    }
    KDTabDati* table = engine && engine->GetCartella()
        ? engine->GetCartella()->GetTabDati(IdTransactions)
        : nullptr;
    ContCampo columnMap;
    TipoFileImporta::ListaCC_CreaNdcField(table, list, columnMap);
    RigaList converted;
    TipoFileImporta::ListaCC_ConvertiInRigaList(table, list, columnMap, converted);
    TipoFileImporta::RigaList_VerificaDati(table, DefStrutDatiExport::Tab, converted, true);
    // The working fields go onto the rows this conversion appends, after the
    // check, which keeps only columns; rows already held stay as they are.
    for (int i = 0; i < converted.count(); ++i) {
        // Row i of converted is paired with entry i of the list, so nothing may drop or reorder
        // rows of either between the conversion and this loop.
        TipoRiga row = *converted.at(i);
        ContCampo entry;
        list.GetContCampoAtIndex(i, entry);
        // Relies on workingNames having the order of the field numbers: w = 2 is Account and lands
        // in field 905. A column the header lacks gives an empty field.
        for (int w = 0; w < 6; ++w)
            row.CampoDatiSet(WorkIncome + w,
                positions[w] > 0 ? entry.CampoDatiGetString(positions[w]) : QString());
        rows.AddRiga(row, true);
    }
    return true;
}

// The row's own account comes first, then params.destAccount, then the default account.
// TXT_ACCOUNT_VOID at either level means no account and ends the search with an empty string,
// whereas an empty text passes on to the next level. An empty account with destAccount 1020 gives
// 1020.
QString CD_ImportaMovimenti::accountOf(const QString& account) const
{
    if (account == TXT_ACCOUNT_VOID)
        return QString();
    if (!account.isEmpty())
        return account;
    if (params.destAccount == TXT_ACCOUNT_VOID)
        return QString();
    return params.destAccount.isEmpty() ? TXT_DEFAULT_ACCOUNT() : params.destAccount;
}

// Shared end of the statement and text imports; rows must already carry the working fields. The
// dialog comes before the currency check and the conversion, since both read params and have to
// see them as they stand after it.
bool CD_ImportaMovimenti::RigaListEntrateUscite_ConvertiRegistra(bool ask)
{
    if (!engine)
        return false;
    SetPeriodoDaRighe();
    // False for a cash book, whose conversion writes no account of its own.
    if (ask && !DialogMov_Esegui(!engine->IsCassa()))
        return false;
    VerificaDivisaConto();
    // Every kind but double entry takes the second branch; that conversion returns at once for a
    // book that is neither cash nor income/expense.
    if (engine->IsDoppia())
        RigaListEntrateUscite_ConvertiPerDoppia();
    else
        RigaListEntrateUscite_ConvertiPerCassa();
    KDTabDati* table
        = engine->GetCartella() ? engine->GetCartella()->GetTabDati(IdTransactions) : nullptr;
    // The conversion has just written accounts and amounts, so the rows are checked against the
    // table again before they are added.
    TipoFileImporta::RigaList_VerificaDati(table, DefStrutDatiExport::Nessuno, rows, true);
    return AggiungiRighe_TabMov();
}

// Writes the category, the account and the net amount of each row. Which amount fields are filled
// depends on the columns the table has; with neither Income nor Expenses no amount is written.
void CD_ImportaMovimenti::RigaListEntrateUscite_ConvertiPerCassa()
{
    if (!engine || !(engine->IsCassa() || engine->IsSemplice()))
        return;
    KDTabDati* table
        = engine->GetCartella() ? engine->GetCartella()->GetTabDati(IdTransactions) : nullptr;
    const bool withIncome = table && table->ExistColonna(NcdIncome);
    const bool withExpenses = table && table->ExistColonna(NcdExpenses);
    const bool cashBook = engine->IsCassa();
    for (int i = 0; i < rows.count(); ++i) {
        TipoRiga row;
        rows.RigaGet(i, row);
        StatementValues v = takeValues(row);
        // A detail belongs to a summary row that already carries the account, so it gets none
        // itself. Rows of a cash book never get one.
        const bool writeAccount
            = !cashBook && v.isDetail != FLAG_TRANSACTION_DETAIL && v.detailAmount.isEmpty();
        // In an income/expense book the default contra account goes only to flagged rows that get
        // no account; a plain row keeps its empty category.
        if (!writeAccount && !cashBook && v.contraAccount.isEmpty() && !v.isDetail.isEmpty())
            v.contraAccount = TXT_DEFAULT_CONTRACCOUNT();
        // Comes after the default on purpose: cleared earlier, the void marker would look like a
        // missing account and could be given the default.
        if (v.contraAccount == TXT_ACCOUNT_VOID)
            v.contraAccount.clear();
        // In a cash book the details carry the amounts. If the summary kept its own, an entry of
        // 100 split into 60 and 40 would count as 200.
        if (cashBook && v.isDetail == FLAG_TRANSACTION_SUMMARY) {
            v.income.clear();
            v.expenses.clear();
        }
        // A detail amount replaces both sides and keeps its sign: -20 enters as income, nets to
        // -20 and so ends as an expense.
        if (!v.detailAmount.isEmpty()) {
            v.income = v.detailAmount;
            v.expenses.clear();
        }
        row.CampoDatiSet(NcdCategory, v.contraAccount);
        if (writeAccount)
            row.CampoDatiSet(NcdAccount, accountOf(v.account));
        // The net amount, in Income when not negative, else in Expenses.
        const CDecimal net = amountOf(v.income) - amountOf(v.expenses);
        const QString positive = engine->ArrotondaImporto(net.Abs());
        // With both columns one is filled and the other emptied. With a single column the sign has
        // to tell the direction: a net of -30 is written as 30 in Expenses alone, or as -30 in
        // Income alone.
        if (withIncome && withExpenses) {
            row.CampoDatiSet(NcdIncome, (net.GetSign() < 0) ? QString() : positive);
            row.CampoDatiSet(NcdExpenses, (net.GetSign() < 0) ? positive : QString());
        } else if (withExpenses) {
            row.CampoDatiSet(NcdExpenses, engine->ArrotondaImporto(net.GetInvertSign()));
        } else if (withIncome) {
            row.CampoDatiSet(NcdIncome, engine->ArrotondaImporto(net));
        }
        // The changes sit in the local row until this call puts it back into the list.
        rows.RigaSet(i, row);
    }
}

// The sign of the net amount picks the sides and the amount is booked without it. Expenses of
// 30.00 on account 1020 net to -30.00, so 1020 goes to credit, the contra account to debit, and
// 30.00 is the amount.
void CD_ImportaMovimenti::RigaListEntrateUscite_ConvertiPerDoppia()
{
    if (!engine || !engine->IsDoppia())
        return;
    const bool multiCurrency = engine->datiBaseConta.ConMultidivisa;
    for (int i = 0; i < rows.count(); ++i) {
        TipoRiga row;
        rows.RigaGet(i, row);
        StatementValues v = takeValues(row);
        // Details bring only their contra side and the summary only the account, so together they
        // form one transaction. That is why a summary without a contra account keeps it empty
        // below, while other rows get the default.
        const bool writeAccount = v.detailAmount.isEmpty() && v.isDetail != FLAG_TRANSACTION_DETAIL;
        if (v.contraAccount == TXT_ACCOUNT_VOID)
            v.contraAccount.clear();
        else if (v.contraAccount.isEmpty() && v.isDetail != FLAG_TRANSACTION_SUMMARY)
            v.contraAccount = TXT_DEFAULT_CONTRACCOUNT();
        if (!v.detailAmount.isEmpty()) {
            v.income = v.detailAmount;
            v.expenses.clear();
        }
        CDecimal amount = amountOf(v.income) - amountOf(v.expenses);
        const QString account = accountOf(v.account);
        int accountSide = NcdAccountDebit;
        int contraSide = NcdAccountCredit;
        // Zero is not negative, so a row without an amount keeps the account on the debit side.
        if (amount.GetSign() < 0) {
            amount = amount.Abs();
            accountSide = NcdAccountCredit;
            contraSide = NcdAccountDebit;
        }
        if (writeAccount)
            row.CampoDatiSet(accountSide, account);
        row.CampoDatiSet(contraSide, v.contraAccount);
        // With several currencies only the currency amount is written; NcdAmount is not touched
        // here.
        if (multiCurrency)
            row.CampoDatiSet(NcdAmountCurrency, engine->ArrotondaImportoInDivisa(amount));
        else
            row.CampoDatiSet(NcdAmount, engine->ArrotondaImporto(amount));
        rows.RigaSet(i, row);
    }
}

// Records a value that the import leaves out, as long as namesLeftOut is set and there is a
// message manager. showMessages only switches the display on; it does not decide whether the
// message is added.
void CD_ImportaMovimenti::NameLeftOut(
    const QString& text, const QString& value, bool showMessages) const
{
    MsgMgr* messages = ToolMgr::msgMgr;
    if (!namesLeftOut || !messages)
        return;
    if (showMessages)
        messages->SetMsgDisplay(true);
    messages->Aggiungi(text, value, engine ? engine->GetCartella() : nullptr);
}

// Has to run once the last balance and entry are in. It compares texts, not numbers, so both sides
// must go through statementRounding. A difference only sets status 8; reading and import go on.
void CD_ImportaMovimenti::VerificaSaldoEstratto()
{
    // Both sides come from sums of the same rounding, so their texts agree
    // whenever the amounts do.
    if (params.GetBalanceDifference(statementRounding()) != params.movementTotal)
        params.importStatus = 8;
}

// At least two decimals, more where the currency has them: 2 for JPY, 3 for KWD, 4 for CLF.
// params.currency is read at each call, so it should be settled before the first amount is summed.
CArrotonda CD_ImportaMovimenti::statementRounding() const
{
    return CArrotonda(qMax(2, CurrencyDecimals(params.currency)), CArrotonda::ARROT_HALF_UP);
}

// An empty result means that the currency cannot be told, which StessaDivisa then takes as a
// match. An account found without a currency of its own counts as being in the base currency.
QString CD_ImportaMovimenti::DivisaContoDestinazione() const
{
    if (!engine)
        return QString();
    const QString base = engine->datiBaseConta.DivisaBase;
    if (!engine->IsDoppia() || !engine->datiBaseConta.ConMultidivisa)
        return base;
    // In several currencies only a named account tells its own.
    const QString account = accountOf(QString());
    int row = -1;
    // The lookup stands last because it also sets row, which the read below needs; empty and
    // default accounts never get that far.
    if (account.isEmpty() || account == TXT_DEFAULT_ACCOUNT()
        || !engine->TrovaContoTabConti1(account, row))
        return QString();
    QString currency;
    engine->CampoDatiGetTabConto(100, row, NcdAccountCurrency, currency);
    return currency.isEmpty() ? base : currency;
}

// Only warns and converts nothing. If the statement or the account has no known currency,
// StessaDivisa reports a match and no warning appears.
void CD_ImportaMovimenti::VerificaDivisaConto()
{
    const QString account = DivisaContoDestinazione();
    if (StessaDivisa(params.currency, account) || !ToolMgr::msgMgr)
        return;
    // An empty or default account would tell the user nothing, so the message then says "of the
    // book" instead.
    const QString name = accountOf(QString());
    TipoMessaggio warning(TipoMessaggio::Warning,
        QCoreApplication::translate("CD_ImportaMovimenti",
            "The statement is in %1 but the account %2 is in %3: its amounts are imported "
            "as they stand")
            .arg(params.currency.trimmed(),
                name.isEmpty() || name == TXT_DEFAULT_ACCOUNT()
                    ? QCoreApplication::translate("CD_ImportaMovimenti", "of the book")
                    : name,
                account),
        fileName, engine ? engine->GetCartella() : nullptr, nullptr, -1, 0);
    ToolMgr::msgMgr->Aggiungi(warning);
}

// The code is trimmed and put in capitals before the lookup, so " jpy" gives 0. A code not in the
// table, or an empty one, gives 2.
int CD_ImportaMovimenti::CurrencyDecimals(const QString& currency)
{
    // The currencies whose minor unit is not the cent.
    static const QHash<QString, int> decimals {
        { QStringLiteral("BIF"), 0 }, { QStringLiteral("CLP"), 0 }, { QStringLiteral("DJF"), 0 },
        { QStringLiteral("GNF"), 0 }, { QStringLiteral("ISK"), 0 }, { QStringLiteral("JPY"), 0 },
        { QStringLiteral("KMF"), 0 }, { QStringLiteral("KRW"), 0 }, { QStringLiteral("PYG"), 0 },
        { QStringLiteral("RWF"), 0 }, { QStringLiteral("UGX"), 0 }, { QStringLiteral("UYI"), 0 },
        { QStringLiteral("VND"), 0 }, { QStringLiteral("VUV"), 0 }, { QStringLiteral("XAF"), 0 },
        { QStringLiteral("XOF"), 0 }, { QStringLiteral("XPF"), 0 }, { QStringLiteral("BHD"), 3 },
        { QStringLiteral("IQD"), 3 }, { QStringLiteral("JOD"), 3 }, { QStringLiteral("KWD"), 3 },
        { QStringLiteral("LYD"), 3 }, { QStringLiteral("OMR"), 3 }, { QStringLiteral("TND"), 3 },
        { QStringLiteral("CLF"), 4 }, { QStringLiteral("UYW"), 4 },
    };
    return decimals.value(currency.trimmed().toUpper(), 2);
}

// An unknown currency on either side matches anything: "EUR" equals "eur " and also an empty text,
// but not "CHF".
bool CD_ImportaMovimenti::StessaDivisa(const QString& one, const QString& other)
{
    const QString a = one.trimmed();
    const QString b = other.trimmed();
    return a.isEmpty() || b.isEmpty() || a.compare(b, Qt::CaseInsensitive) == 0;
}

// The format is chosen from the content, not from the file name, so both kinds of statement share
// this entry for file and clipboard.
bool CD_ImportaMovimenti::EstrattoBancario_Importa()
{
    QByteArray bytes;
    if (fromClipboard) {
        // Qt offers a clipboard only in a GUI application; elsewhere the bytes stay empty and go
        // on as an empty text.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            bytes = QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8();
    } else if (!TipoFileImporta::ReadBytes(fileName, bytes)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->SetMsgDisplay(true);
        return false;
    }
    // An XML message begins with its markup, after a byte-order mark and
    // blanks; anything else is read as MT940.
    QTextCodec* codec = QTextCodec::codecForUtfText(
        bytes, QTextCodec::codecForName(fromClipboard ? "UTF-8" : "ISO-8859-1"));
    // The codec named above is only the fallback, used when no byte-order mark settles the
    // encoding.
    const QString text = codec->toUnicode(bytes);
    const bool xml = text.trimmed().startsWith(QLatin1Char('<'));
    // Must come before the readers, which fill params as they go.
    params.ClearImportValue();
    bool read = false;
    if (xml) {
        // The XML reader gets the raw bytes, so that it can follow the encoding declared in the
        // XML; MT940 has no such declaration and gets the decoded text.
        read = Iso20022_LeggiDati(bytes, true);
    } else {
        read = MT940_LeggiDati(text, true);
    }
    return read && RigaListEntrateUscite_ConvertiRegistra(true);
}

bool CD_ImportaMovimenti::TxtEntrateUscite_Importa()
{
    return TxtEntrateUscite_Importa_LeggiDaFile() && RigaListEntrateUscite_ConvertiRegistra(true);
}

// Brings text lines into the form that the shared conversion expects: a header at index 0 and
// dates already in internal form.
bool CD_ImportaMovimenti::TxtEntrateUscite_Importa_LeggiDaFile()
{
    ListaContCampo lines;
    if (!ReadDataInListaCC(lines))
        return false;
    ContCampo header;
    lines.GetContCampoAtIndex(0, header);
    int date = header.GetNcd_FindExact(QStringLiteral("Date"));
    // Without a Date column the first line is taken as data: the standard header goes in front,
    // each line moves down by one, and the date is column 1.
    if (date <= 0) {
        ListaContCampo withHeader;
        withHeader.AddContCampo(GetCC_FieldHeader_EntrateUscite());
        ContCampo line;
        for (int i = 0; i < lines.count(); ++i) {
            lines.GetContCampoAtIndex(i, line);
            withHeader.AddContCampo(line);
        }
        lines = withHeader;
        date = 1;
    }
    const QString format = CampoDataGetFormato(lines, date);
    // If no format can be told, the dates stay as written.
    if (!format.isEmpty())
        CampoDataConvertiToSNum(lines, date, format, false);
    return ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(lines);
}
