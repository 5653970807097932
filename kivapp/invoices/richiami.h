#pragma once

#include "base/services/tipomessaggio.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/journal/clientifornitori.h"

#include <QHash>
#include <QList>

class ClientiFornitori_Parametri;
class ContBase;
class KDTabDati;
class MarginiStampa;
class Richiami_Parametri;
class TextDef;
class TipoRiga;
struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class SectionNode;
class TableCellNode;
class TableRowNode;
}

// The payment reminders of one accounting: which reminder (1 to 3) is due
// now for an invoice of the customer table, the letters with their summary
// as a report document, and the memo transactions that record the
// reminders sent, posted as one undo step. Only double-entry books get
// reminder transactions. The settings and parameters must outlive the
// object. The printout's own texts are Italian and never translated. Main
// thread only.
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

    // What both reminder printouts share: the DocType code of a reminder
    // ("16"), the date new reminders get (today, or the period end when
    // that is earlier) and the posting of reminder rows at the end of the
    // transactions as one undo step named by testoUndo. RegistraRighe is
    // false, changing nothing, without a double-entry book whose
    // transactions have rows.
    static QString CodiceRichiamo();
    static QString DataNuovoRichiamo(const ContBase* contBase);
    static bool RegistraRighe(ContBase* contBase, const RigaList& righe, const TextDef& testoUndo);

    // Lays out the heading, footer, summary and one letter per customer and
    // collects the reminders the letters announce; false, with the document
    // and sheet untouched, when no customer table can be built. The printer
    // margins are in points.
    bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile,
        const QtMarginsF& marginiStampante);
    bool Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile);
    // The balance detail or the open invoices, as the settings choose.
    KDTabDati* GetTabDati();
    void ApplicaStile(Report::CssStyleSheet& stile, const MarginiStampa& margini);
    void StampaIntestazionePagina(Report::DocumentNode& documento);
    void StampaPiePagina(Report::DocumentNode& documento);
    void StampaTabellaRiepilogo(Report::DocumentNode& documento, KDTabDati* tabella);
    void StampaRichiami(Report::DocumentNode& documento, KDTabDati* tabella);
    Report::TableCellNode* StampaImporto(Report::TableRowNode& riga, const QString& importo);
    void StampaRichiami_LuogoData(Report::DocumentNode& documento);
    void StampaRichiami_Indirizzo(Report::SectionNode& sezione, QString conto);
    void StampaRichiami_TestoApertura(Report::SectionNode& sezione, QString conto, int livello);

    ClientiFornitori clientiFornitori;
    Richiami_Parametri& parametriRichiami;
    bool flagErrori = false;
    QList<TipoMessaggio> messaggi;
    RigaList righeRichiami;
    // Once a printout's reminders are recorded they count as sent: later
    // builds of the same printout show the numbers decided then instead of
    // those the recorded reminders would now give.
    bool numeriFissati = false;

private:
    int numeroStampato(const TipoRiga& riga);

    QHash<QString, int> numeriDecisi;
};
