#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/periodseries/colonnareport.h"

#include <QList>
#include <QObject>

class ContBase;
class IReportItem;
class KDTabDati;
class ReportBilancioPerGruppi_Parametri;

// The series of a statement with groups: from the statement's options it
// loads the computed journal with as many previous years as the chosen
// columns need, adds the series of one period, of consecutive periods or of
// segments and runs the series engine. Computes at most once until the owner
// clears `calculated`; a change of the document only marks the journal
// stale, so the next computation reloads it. Writes the overall period and
// the period count back into the options. Engine and options are not owned.
// GUI thread only.
class ReportCalcolaSerie : public QObject
{
    Q_OBJECT

public:
    // Without an engine nothing is ever calculated.
    ReportCalcolaSerie(ContBase* contBase, ReportBilancioPerGruppi_Parametri& opzioni);
    ~ReportCalcolaSerie() override;

    // False, doing nothing, without engine or document or while calculated
    // is set; otherwise computes the series and returns true, even when the
    // options or the file give none.
    bool Ricalcola();
    void Clear();

    // The segment descriptions of the balance-sheet and profit-and-loss
    // columns of a breakdown by segments; `table` gives the row
    // descriptions the report items print.
    void AggiornaIntestazioniSegmenti(IReportItem* root, KDTabDati* table);
    void AggiornaIntestazioniSegmenti(
        QList<ColonnaReport>& colonne, IReportItem* root, KDTabDati* table);

    // 2 when a visible column shows the year before the previous one, else 1.
    int NrAnniPrecedentiDaColonne() const;

    void CaricaJournalCalc();
    void CreaSerieSingoloPeriodo();
    void CreaSeriePeriodi();
    void CreaSerieSegmenti();

    // True without a journal, or when a year of it has transactions
    // without a date; GetErrori gives one warning per such year.
    bool Errori() const;
    QList<TipoMessaggio> GetErrori() const;

    CalcolaSeriePeriodi& GetCalcolaSerie() { return calcolo; }
    const CalcolaSeriePeriodi& GetCalcolaSerie() const { return calcolo; }

    // The journal held fits the current columns.
    bool journalLoaded = false;
    // The series are computed for the current options; the owner's dialog
    // clears it to have them computed again.
    bool calculated = false;

public slots:
    void CartellaChanged();

private:
    // The overall period of the breakdown against the file's accounting
    // period; false when it cannot be completed.
    bool periodoComplessivo(
        const CreaListaSerie_Parametri& p, bool anniInteri, DatiSelezionaPeriodo& periodo) const;
    bool haAnnoCorrente() const;
    // The journal may hold only the columns the series are summed from.
    bool soloCampiSerie() const;
    void aggiungiSerie(const DatiSelezionaPeriodo& periodo, bool totale, bool teniTesto,
        int livello, const QList<QString>& segmenti);

    ContBase* contBase;
    ReportBilancioPerGruppi_Parametri* opzioni;
    CalcolaSeriePeriodi calcolo;
};
