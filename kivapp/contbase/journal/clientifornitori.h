#pragma once

#include "base/tables/rigalist.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/texts/clientifornitoritext.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

class ClientiFornitori_Parametri;
class ContBase;
class KDTabDati;
class TipoRiga;

// The customer or supplier ledger of one accounting for one settings record:
// runs the customer and supplier journal anew for every request and turns
// its rows into lists of invoices. Invoice keys keep the account and the
// invoice number apart (JournalBaseSelection::GetInvoiceKey). The settings
// must outlive the object. Main thread only.
class ClientiFornitori
{
public:
    ClientiFornitori(ContBase* contBase, const ClientiFornitori_Parametri& parametri);

    // False when no accounting is bound.
    bool EseguiGiornale();
    // The level of a total row from its group key ("_L2_..." gives 2); -1
    // for a journal row or a malformed key.
    static int GetLivelloTotale(const TipoRiga& riga);
    // Invoice key to (issue date, open balance in base currency), over all
    // invoices with their payments; the balance is the invoice's own, also
    // when another account uses the same invoice number.
    std::map<QString, std::pair<QString, QString>> GetMapFatture();
    // Per account with open invoices, one total row per open invoice (its
    // number, account, amounts, balance and the first description of its
    // rows) followed by the account's total row.
    // The side's rows of the settings' account and invoice, each invoice's
    // rows followed by its total row, whose invoice number is emptied.
    RigaList GetRigaListInvoiceDetails();
    RigaList GetRigaListInvoiceDetails_SelectRows(RigaList& righe);
    void GetRigaListInvoiceDetails_FormatRows(RigaList& righe);
    RigaList GetRigaListOpenInvoices();
    RigaList GetRigaListOpenInvoices_SelectRows(RigaList& righe);
    void GetRigaListOpenInvoices_FormatRows(RigaList& righe);

    // The document's invoice table refilled, or null without accounting,
    // language or table. Per account a heading, one row per open invoice
    // by issue date and the account's total; an overall total for more
    // than one account.
    KDTabDati* GetTabOpenInvoices(bool filter, bool overdueOnly);
    RigaList GetTabOpenInvoices_SelectRows(RigaList& righe, bool overdueOnly);
    void GetTabOpenInvoices_AddFormattedRows(KDTabDati* tabella, RigaList& righe, bool totalsOnly);
    // Per due-date band a heading, its open invoices (most overdue first)
    // and the band's total; an overall total at the end.
    KDTabDati* GetTabAgingDetail();
    RigaList GetTabAgingDetail_SelectRows(RigaList& righe);
    void GetTabAgingDetail_AddFormattedRows(KDTabDati* tabella, RigaList& righe, bool totalsOnly);
    // Every invoice, open or paid, per account as the open-invoices table.
    KDTabDati* GetTabCustomerBalanceDetail();
    RigaList GetTabCustomerBalanceDetail_SelectRows(RigaList& righe);
    void GetTabCustomerBalanceDetail_AddFormattedRows(
        KDTabDati* tabella, RigaList& righe, bool totalsOnly);
    void GetTabCustomerBalanceDetail_AddOpeningRows(
        KDTabDati* tabella, RigaList& righe, bool totalsOnly, const QString& conto);
    // Each run of invoice totals sorted by issue date; other rows stay.
    static RigaList GetTabCustomerBalanceDetail_SortRowsByIssueDate(const RigaList& righe);
    // The invoice totals of a finished open-invoices or balance-detail
    // table by invoice number, ended by the table's last row.
    void RemoveGroupByAccount(KDTabDati* tabella);

    // The last journal run could read the whole computed journal: false
    // when it was busy or cancelled, so that empty lists are not taken for
    // data.
    bool journalComplete() const;

    ContBase* contBase;
    const ClientiFornitori_Parametri& parametri;
    ClientiFornitoriGiornale journal;

private:
    // The rows picked by the criteria (column, wanted value) and grouped by
    // the columns, each total row after the rows of its group.
    RigaList selectAndGroup(RigaList& righe, const std::map<int, QStringList>& criteri,
        std::initializer_list<int> colonne);
    using FormatRows = void (ClientiFornitori::*)(KDTabDati*, RigaList&, bool);
    KDTabDati* buildTable(bool filter, RigaList scelte, ClientiFornitoriText::TextId cliente,
        ClientiFornitoriText::TextId fornitore, FormatRows formatta);
    // Description, documents and origin of an invoice's first journal rows
    // onto its total row.
    void completeInvoiceTotals(RigaList& righe, const std::function<bool(int)>& isInvoiceTotal);
    static void finalCleanUp(KDTabDati* tabella);
};
