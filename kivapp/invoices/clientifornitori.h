#pragma once

#include "base/tables/rigalist.h"
#include "kivapp/invoices/clientifornitorigiornale.h"

#include <QString>

#include <initializer_list>
#include <map>
#include <utility>

class ClientiFornitori_Parametri;
class ContBase;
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
    RigaList GetRigaListOpenInvoices();
    RigaList GetRigaListOpenInvoices_SelectRows(RigaList& righe);
    void GetRigaListOpenInvoices_FormatRows(RigaList& righe);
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
    RigaList selectAndGroup(
        RigaList& righe, const std::map<int, QString>& criteri, std::initializer_list<int> colonne);
};
