#pragma once

#include "kivapp/contbase/periodseries/colonnareport.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/periodseries/parametricalcoloserie.h"
#include "system/carrotonda.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <list>
#include <map>
#include <memory>

class ClasseListaConti;
class ColonnaList;
class CreaListaSerie_Parametri;
class DatiSelezionaPeriodo;
class KDTabDati;
struct JTransactionsSingleYearInfo;

// Posts the computed journal into value series (opening, debit, credit,
// balance, movement) per account, group and segment, each series a block of
// ten columns from 25000 on in two result tables built from the accounts
// (151) and categories (152) tables. Runs on the document's thread: it reads
// the document's tables unlocked; a worker hands its request over instead.
// Amounts with no more decimals than the document's rounding are summed
// exactly and each cell written once, which gives the cells that rounding
// after every posting gives; a series with other amounts, or with a row
// filter, is posted line by line.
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
    // The series a list of report columns needs for a period, each added
    // once per call; the columns are kept, with their series numbers, in the
    // lists of their groups. `totale`: the call builds the total of a
    // breakdown; `teniTesto`: keep the columns that need no series too.
    void AggiungiSerie(const DatiSelezionaPeriodo& periodo, std::list<ColonnaReport> colonne,
        StruRigheEstrai& filtro, bool totale, bool teniTesto, int livelloSegmento,
        QList<QString> segmenti);
    // Keeps the visible text and account-data columns of a list.
    void AggiungiColonneTesto(std::list<ColonnaReport> colonne);
    void CreaJournalCalc(const JournalTransactionsParam& param);
    void Esegui();

    // False without journal, engine or any source table.
    bool CreaTabdati();
    // Copies a result table into the document's table of the same id (made
    // on first use); null without journal or result table.
    KDTabDati* CreateDataUnitFromTabContiCalcolaSerie();
    KDTabDati* CreateDataUnitFromTabCatCalcolaSerie();
    void CreaViste();
    void CreaVisteBase(
        KDTabDati* tabella, ColonnaList& base, JournalTransactions::OriginType origin);
    // Result column, segment texts and period text of the columns that have
    // a series.
    void ColonneAggiornaProprieta(QList<ColonnaReport>& colonne);
    // Appends to `vista` the columns of `base` that the report columns name;
    // marks every column of `base` hidden.
    void ColonneRiordina(ColonnaList& base, ColonnaList& vista, QList<ColonnaReport> colonne);

    // Percentages of the series engine carry two decimals; empty for an
    // empty or zero reference.
    QString CalcolaPercentuale(const QString& valore, const QString& riferimento) const;
    // Against the absolute reference: the sign is the difference's.
    QString CalcolaPercentualeDiff(const QString& differenza, const QString& riferimento) const;
    bool CalcolaSerieDifferenzeFinali_Crea(ParametriCalcoloSerie& serie, KDTabDati* tabella);
    void CalcolaSerieDifferenzeFinali_Crea_AggiungiColonna(
        ParametriCalcoloSerie& serie, KDTabDati* tabella, int incremento);
    void CalcolaSerieDifferenzeFinali();
    // Row percentages against the reference row written in column 24002.
    void EseguiPercentualiRiga();
    void CalcolaSeriePercentualiRiga_Tabella(KDTabDati* tabella);
    void CalcolaSeriePercentualiRiga_AggiungiColonna(
        ParametriCalcoloSerie& serie, KDTabDati* tabella, int incremento);

    // Control columns and views of a journal built with control balances.
    void AggiungiColonneSaldiControllo(KDTabDati* tabella);
    void AggiungiColonneSaldiControllo_AggiungiSerie(
        KDTabDati* tabella, JTransactionsSingleYearInfo* file, int blocco);
    void AggiungiColonneSaldiControllo_AggiungiColonna(
        KDTabDati* tabella, JTransactionsSingleYearInfo* file, int blocco, int tipo);
    void CreaVistaControllo(KDTabDati* tabella, ColonnaList& base);

    // Labels of a result table for what it was computed for.
    QString TabellaGetDescrizione(const CreaListaSerie_Parametri& param, bool corta) const;
    void TabellaSetAttributi(KDTabDati* tabella, const CreaListaSerie_Parametri& param) const;
    void TabellaSetIntestazione(KDTabDati* tabella, const CreaListaSerie_Parametri& param) const;
    // The segment codes a breakdown by segments covers; `lista` is a
    // working list, emptied first.
    QList<QString> GetListaSegmenti(
        const CreaListaSerie_Parametri& param, ClasseListaConti& lista) const;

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
    // One more column of the accounts result table that RicalcolaTotali
    // totals by group, such as an amount column a report layout brings.
    void AggiungiColonnaTotaleConti(int ncd, const CArrotonda& arrotonda);

    // Origin 0: every origin. Value series in base currency only.
    QList<int> GetListaNcdColonne(int offset, JournalTransactions::OriginType origin) const;
    // 0 when no series has the number.
    int GetNcdInizioSerie(int numero, int offset) const;
    // Accounts result table first; null and -1 when neither holds the id.
    KDTabDati* TrovaTabConti(const QString& id, int& riga) const;

    KDTabDati* GetTabConti() const { return tabConti; }
    // Takes ownership; the table held before is deleted.
    void SetTabConti(KDTabDati* tabella);
    // Hands the accounts result to the caller, who then owns it.
    KDTabDati* RilasciaTabConti();
    KDTabDati* GetTabCategorie() const { return tabCategorie; }
    const std::map<int, ParametriCalcoloSerie>& GetSerie() const { return serie; }
    std::map<int, ParametriCalcoloSerie>& GetSerie() { return serie; }

    // Report columns by section, kept by AggiungiSerie and resolved by Esegui.
    QList<ColonnaReport> colonneBilancio;
    QList<ColonnaReport> colonneProfittiPerdite;
    QList<ColonnaReport> colonneNote;

    // Callers that hold a journal of their own assign it here.
    QSharedPointer<JournalTransactions> journal;

private:
    struct CacheRegistrazione;
    // The journal lines as posting needs them, read once per journal.
    const CacheRegistrazione& cacheRegistrazione();
    // Posts a series by adding exact amounts and writing each cell once;
    // false, with nothing done, when the series needs the line-by-line form.
    bool registraSommando(ParametriCalcoloSerie& serie);
    void creaTabella(KDTabDati*& tabella, int id, int idSorgente, const RigaList& righe);
    KDTabDati* pubblica(KDTabDati* risultato, int id, int idSorgente);
    void aggiungiColonnaDerivata(
        ParametriCalcoloSerie& serie, KDTabDati* tabella, int incremento, bool conAbbreviazione);
    void tieniColonna(const ColonnaReport& colonna);
    QString idLivello(int livello) const;
    bool segmentoAccettato(const ParametriCalcoloSerie& serie, const QString& segmento) const;

    ContBase* contBase;
    CArrotonda arrotondaPercentuale;
    KDTabDati* tabConti = nullptr;
    KDTabDati* tabCategorie = nullptr;
    std::map<int, CArrotonda> colonneTotaliConti;
    std::map<int, CArrotonda> colonneTotaliCategorie;
    std::map<int, ParametriCalcoloSerie> serie;
    int prossimaColonna = PRIMA_COLONNA_SERIE;
    std::unique_ptr<CacheRegistrazione> cache;
};
