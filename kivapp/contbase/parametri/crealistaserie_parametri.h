#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QMap>
#include <QString>

#include <set>
#include <utility>

class ListaContCampo;
class QDomElement;

// How an accounts report is split into columns: by period (length, whole
// year, totals column, one segment) or by segment (level, the segments
// chosen, totals column, header), with the report's period. Stored as
// "SuddivisioneSerie_Parametri" without the common element.
class CreaListaSerie_Parametri : public ParametriDlgXML
{
public:
    CreaListaSerie_Parametri();

    // "cmd_p1" "Accounts" or "Categories" (exact) chooses the table; the
    // period keys go to the period.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;

    // The offered period lengths: field 1 the length, field 3 its name.
    static ListaContCampo CreaListaPeriodi();

    // 0 none, 1 by period, 2 by segment.
    int tipoSuddivisione;
    // Months; -1 daily.
    int contiPeriodiNrMesi;
    bool periodiAnnoCompleto;
    // 100 accounts, 101 categories.
    int tabIdConti;
    int maxNrPeriodi;
    bool colonnaTotalePeriodi;
    QString csSegmentoPeriodi;
    int nrLivelloSegmento;
    // (level, segment) pairs; InitValues keeps both lists.
    std::set<std::pair<QString, QString>> listaSegmenti;
    bool colonnaTotaleSegmenti;
    // Per level: all its segments, or only those listed.
    QMap<int, bool> listaSelezionaTuttiSegmenti;
    // 0 the segment's code, 1 its description, 2 its alternate text.
    int intestazioneSegmenti;
    DatiSelezionaPeriodo periodo;
    DatiSelezionaPeriodo periodoComplessivo;
    // Set by the series builder; never stored.
    int nrPeriodiCreati;

protected:
    // The page number is written but not read back; the common fields are
    // reset and numbered only.
    void declareFields(ParametriDlgFields& c) override;

private:
    void writeLists(QDomElement& parent) const;
    void readLists(const QDomElement& element);
};
