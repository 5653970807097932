#pragma once

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametricalcoloserie.h"
#include "system/carrotonda.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <map>

class DatiSelezionaPeriodo;
class KDTabDati;

// Posts the computed journal into value series (opening, debit, credit,
// balance, movement) per account, group and segment, each series a block of
// ten columns from 25000 on in two result tables built from the accounts
// (151) and categories (152) tables. Runs on the document's thread: it reads
// the document's tables unlocked; a worker hands its request over instead.
class CalcolaSeriePeriodi
{
public:
    static constexpr int TAB_CONTI = 151;
    static constexpr int TAB_CATEGORIE = 152;
    static constexpr int PRIMA_COLONNA_SERIE = 25000;
    // Offsets inside a series' block.
    enum { OFF_APERTURA = 0, OFF_DARE = 1, OFF_AVERE = 2, OFF_SALDO = 3, OFF_MOVIMENTO = 4 };

    explicit CalcolaSeriePeriodi(ContBase* contBase);
    ~CalcolaSeriePeriodi();
    CalcolaSeriePeriodi(const CalcolaSeriePeriodi&) = delete;
    CalcolaSeriePeriodi& operator=(const CalcolaSeriePeriodi&) = delete;

    // Forgets the series and total columns; journal and tables stay.
    void Clear();
    // Writes the series' number and first column into `serie`.
    int AggiungiSerie(ParametriCalcoloSerie& serie);
    void CreaJournalCalc(const JournalTransactionsParam& param);
    void Esegui();

    // False without journal, engine or any source table.
    bool CreaTabdati();

    void CalcolaSerieValori();
    void CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie& serie);
    void CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie& serie, int tipo);
    void CalcolaSerieValori_PassaMovimenti(ParametriCalcoloSerie& serie);
    void CalcolaSerieValori_PassaMovimenti_RegistraMov(ParametriCalcoloSerie& serie,
        const QString& conto, const QString& importo, ContBase::TipoRegistra tipo);

    // How a journal line counts for a period: 2 opening (an opening line,
    // whatever its date, or a line before the start), 3 a movement within
    // the period (also every line while no period is chosen), 0 after it.
    static int GetTipoRegistra(const QString& date, JournalTransactions::OperationType operation,
        const DatiSelezionaPeriodo& period);

    void RicalcolaTotali();
    void Calcola_RicalcolaTotali(KDTabDati* tabella, std::map<int, CArrotonda>& colonne);

    // Origin 0: every origin. Value series in base currency only.
    QList<int> GetListaNcdColonne(int offset, JournalTransactions::OriginType origin) const;
    // 0 when no series has the number.
    int GetNcdInizioSerie(int numero, int offset) const;
    // Accounts result table first; null and -1 when neither holds the id.
    KDTabDati* TrovaTabConti(const QString& id, int& riga) const;

    KDTabDati* GetTabConti() const { return tabConti; }
    KDTabDati* GetTabCategorie() const { return tabCategorie; }
    const std::map<int, ParametriCalcoloSerie>& GetSerie() const { return serie; }

    // Callers that hold a journal of their own assign it here.
    QSharedPointer<JournalTransactions> journal;

private:
    void creaTabella(KDTabDati*& tabella, int id, int idSorgente, const RigaList& righe);
    bool segmentoAccettato(const ParametriCalcoloSerie& serie, const QString& segmento) const;

    ContBase* contBase;
    KDTabDati* tabConti = nullptr;
    KDTabDati* tabCategorie = nullptr;
    std::map<int, CArrotonda> colonneTotaliConti;
    std::map<int, CArrotonda> colonneTotaliCategorie;
    std::map<int, ParametriCalcoloSerie> serie;
    int prossimaColonna = PRIMA_COLONNA_SERIE;
};
