#pragma once

#include "kivapp/contbase/import/cd_importa.h"
#include "kivapp/contbase/parametri/importamov_parametri.h"

#include "base/values/contcampo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class CDecimal;
class KivCartella;
class ListaContCampo;
class RigaList;
class TipoRiga;

// Transaction rows brought into the transactions table of a double-entry or
// income-and-expense document: whatever the source filled into `rows`, the
// final step filters them by period, drops those already in the table,
// numbers, groups by invoice, lets the engine complete them and appends
// them as one undoable action. The options are remembered per source file.
class CD_ImportaMovimenti : public CD_Importa
{
public:
    // The transactions table, its columns, and the working fields of
    // statement rows, which are never columns.
    enum Ncd : int {
        IdTransactions = 103,
        NcdDate = 1010,
        NcdDoc = 1011,
        NcdDescription = 1012,
        NcdDateValue = 1018,
        NcdCc1 = 1020,
        NcdCc2 = 1021,
        NcdCc3 = 1022,
        NcdDocInvoice = 1031,
        NcdExternalReference = 1032,
        NcdVatCode = 1111,
        NcdVatPercentCC = 1113,
        NcdVatPercentNonDeductible = 1116,
        // Double entry.
        NcdAccountDebit = 1350,
        NcdAccountCredit = 1351,
        NcdAmount = 1352,
        NcdAmountCurrency = 1371,
        NcdAccountCurrency = 1050,
        // Income and expense.
        NcdCategory = 1350,
        NcdIncome = 1351,
        NcdExpenses = 1352,
        NcdAccount = 1357,
        WorkIncome = 903,
        WorkExpenses = 904,
        WorkAccount = 905,
        WorkContraAccount = 906,
        WorkDetailAmount = 907,
        WorkIsDetail = 908,
    };

    static const QString FLAG_TRANSACTION_SUMMARY;
    static const QString FLAG_TRANSACTION_DETAIL;
    // Translated placeholders of statement rows without an account.
    static QString TXT_DEFAULT_ACCOUNT();
    static QString TXT_DEFAULT_CONTRACCOUNT();
    static const QString TXT_ACCOUNT_VOID;

    CD_ImportaMovimenti(ContBase* engine, const QString& fileName, bool fromClipboard);

    // Asks the options of the import; false without an engine or when
    // cancelled. On acceptance the options are stored for this file.
    bool DialogMov_Esegui(bool showDestination);
    // The final step; false only without an engine.
    bool AggiungiRighe_TabMov();
    void EliminaMovimentiDoppi();
    void RaggruppaDocInvoice(RigaList& rows);
    // Sorts the rows by date and invoice and adds, for each date and invoice
    // whose rows leave a difference between what they post, one row that
    // posts it to the account for balance differences.
    void RaggruppaDocInvoice_CreaRigheDifferenza(RigaList& rows);
    // The row of one difference, dated as the last row of its invoice;
    // nothing for a zero difference.
    void RaggruppaDocInvoice_CreaRigheDifferenza_FaiTot(
        const TipoRiga& last, CDecimal difference, RigaList& output);

    // Text whose first line names columns of the transactions table (older
    // names accepted); true when the rows were added.
    bool ImportaTxtColHeader(bool showDialog);

    // The date format of one field over read lines: "yyyy-mm-dd", empty for
    // eight digits, else the regional short format.
    static QString CampoDataGetFormato(ListaContCampo& lines, int ncd);
    // Rewrites the field of every line (the first one only when asked) as an
    // internal date; a text that is no date becomes empty.
    static void CampoDataConvertiToSNum(
        ListaContCampo& lines, int ncd, const QString& format, bool includeFirstLine);

    // Statement rows: entry 0 of a list names the positions.
    static ContCampo GetCC_FieldHeader_EntrateUscite();
    // Appends one row per statement row to `rows`, the values of columns of
    // the transactions table in those columns and the statement values in
    // the working fields; consumes the header.
    bool ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(ListaContCampo& list);
    // Turns the statement rows into transactions of the document's kind and
    // appends them; false without an engine or when the dialog is cancelled.
    bool RigaListEntrateUscite_ConvertiRegistra(bool ask);
    void RigaListEntrateUscite_ConvertiPerCassa();
    void RigaListEntrateUscite_ConvertiPerDoppia();
    // Compares the statement's change of balance with its movements: when
    // they differ, importStatus 8 and nothing else; the import goes on.
    void VerificaSaldoEstratto();
    // The decimals of a currency by its ISO 4217 code; 2 for a code not
    // known, or none.
    static int CurrencyDecimals(const QString& currency);
    // Two currency codes name one currency; an empty code is not known and
    // agrees with any.
    static bool StessaDivisa(const QString& one, const QString& other);
    // The currency of the account the statement rows are booked to: the
    // book's, or in several currencies the destination account's; empty
    // when no account is named there.
    QString DivisaContoDestinazione() const;
    // A statement in another currency than that account's is imported with
    // a warning naming both currencies.
    void VerificaDivisaConto();

    // Bank statements in MT940: read the file (a byte-order mark honoured,
    // else Latin-1), fill the statement summary and the rows, check the
    // balances; the import then converts and appends them after the
    // options dialog. False when the text holds no movement.
    bool MT940_Importa(bool showMessages);
    bool MT940_LeggiDatiDaFile(bool showMessages);
    bool MT940_LeggiDati(const QString& text, bool showMessages);
    // The statement rows of the text, after the header entry of
    // GetCC_FieldHeader_EntrateUscite, with the summary in the options;
    // false when it holds no movement.
    bool MT940_LeggiMovimenti(const QString& text, bool showMessages, ListaContCampo& list);
    static QString MT940_Descrizione(const QStringList& lines);
    static QString MT940_DescrizioneRimuoviDelimitatori(const QString& text);

    // Bank statements in ISO 20022 camt.052, camt.053 and camt.054, read as
    // a stream. False for a file that is no such message or holds a
    // statement without account or balances.
    bool Iso20022_Importa(bool showMessages);
    bool Iso20022_LeggiDatiDaFile(bool showMessages);
    bool Iso20022_LeggiDati(const QByteArray& bytes, bool showMessages);
    void Iso20022_LeggiDatiDaFile_AddRow(const QString& date, const QString& valueDate,
        const QString& isDetail, const QString& externalReference, const QString& description,
        const QString& amount, bool debit, ListaContCampo& list);

    // A bank statement from the file or the clipboard, camt or MT940 as its
    // text shows, converted and appended after the options dialog.
    bool EstrattoBancario_Importa();

    // Income/expense text, with or without a header line.
    bool TxtEntrateUscite_Importa();
    bool TxtEntrateUscite_Importa_LeggiDaFile();

    // The period and count the dialog shows, from the rows read.
    void SetPeriodoDaRighe();

    // The transactions of another book: the file of the import unless a
    // source document is given; false for a source of the wrong kind (with
    // its message) or a cancelled dialog.
    bool Doppia_ImportaDoppiaAC2(bool ask, KivCartella* source);
    bool Doppia_ImportaSempliceAC2(bool ask, KivCartella* source);
    bool Semplice_ImportaSempliceAC2(bool ask, KivCartella* source);
    // Appends one debit/credit row per income or expense row of the source;
    // false without an income-and-expense source or its transactions.
    bool Doppia_ImportaSempliceAC2_RiprendiInRigaList(ContBase* source);

    // Names in the message list, for the book the rows go to, a value of the
    // statement that a reader leaves out because it cannot read it whole (an
    // amount, a side, a date); with showMessages the messages are shown too.
    // Every reading names them, the window's import, the opening of a file
    // as a book and a script's alike, unless namesLeftOut is off.
    void NameLeftOut(const QString& text, const QString& value, bool showMessages) const;

    ImportaMov_Parametri params;
    bool takeVatAmountType = true;
    bool takeNonDeductible = true;
    // Off only for a look at a file that may be no statement at all: it is
    // read again, naming what it leaves out, once it is known to be one.
    bool namesLeftOut = true;

private:
    QString storedKey() const;
    // The account rule of statement rows: "[]" none, an empty one the
    // destination account or "[A]".
    QString accountOf(const QString& account) const;
    // The rounding of a statement's amounts, balances and sums: two
    // decimals, or the more of a currency that has them.
    CArrotonda statementRounding() const;
};
