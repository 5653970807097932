#pragma once

#include "base/app/tipomessaggio.h"
#include "base/tables/rigalist.h"
#include "kivapp/invoices/clientifornitori.h"

#include <QList>

class ClientiFornitori_Parametri;
class ContBase;
class Richiami_Parametri;
class TipoRiga;

// The payment reminders of one accounting: which reminder (1 to 3) is due
// now for an invoice of the customer table, and the memo transactions that
// record the reminders sent, posted as one undo step. Only double-entry
// books get reminder transactions. The settings and parameters must outlive
// the object. Main thread only.
class Richiami
{
public:
    Richiami(ContBase* contBase, const ClientiFornitori_Parametri& parametri,
        Richiami_Parametri& parametriRichiami);

    void InitValues();
    bool Errori() const { return flagErrori; }
    QList<TipoMessaggio> GetErrori() const { return messaggi; }

    // 0 when no reminder is due now; the last number again for an invoice
    // no longer open or not overdue.
    int GetNuovoNumeroRichiamo(const TipoRiga& riga) const;
    void AggiungiRegistrazioneRichiami(const TipoRiga& riga, int numero);
    void AggiungiRegistrazioneRichiami_Doppia(const TipoRiga& riga, int numero);
    void AggiungiRegistrazioneRichiami_Semplice(const TipoRiga& riga, int numero);
    // Appends the collected rows to the transactions; true when there was
    // nothing to post. The rows stay collected.
    bool CreaRegistrazioniRichiami();
    bool CreaRegistrazioniRichiami_Doppia();
    bool CreaRegistrazioniRichiami_Semplice();

    ClientiFornitori clientiFornitori;
    Richiami_Parametri& parametriRichiami;
    bool flagErrori = false;
    QList<TipoMessaggio> messaggi;
    RigaList righeRichiami;
};
