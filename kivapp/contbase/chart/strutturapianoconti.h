#pragma once

#include "kivapp/contbase/chart/chartstructure.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <set>

// Reads the group and sum structure of a double-entry chart: every account of
// base class 1 to 4 must add, group by group, into one top group where all
// four classes meet (the zero-difference group). Finds the profit groups of
// the balance sheet and of the income statement and records a message for
// each account or group where the sums break. Messages carry no document or
// table: the caller sets them. Keeps row indexes of the list read only.
// GUI thread only.
class StrutturaPianoConti : public ChartStructure
{
public:
    StrutturaPianoConti(int ncdGruppo, int ncdGr, int ncdBClasse, int ncdConto);
    StrutturaPianoConti();

    using StrutturaGruppi::LeggiRighe;
    // True only when a zero-difference group exists and nothing was recorded.
    virtual bool LeggiRighe(RigaList& righe);

    // Rows in chain order, lowest group first; -1 for a code no row defines.
    QList<int> GetGruppoUtileBilancio() const { return righeUtileBilancio; }
    QList<int> GetGruppoUtileCE() const { return righeUtileCE; }
    void InserisciErroriSommatoriaSpezzata(const std::set<QString>& codici);
    // BClass compared as text here: " 1" does not count.
    bool SommatoriaNonUsataPer1234(RigaList& righe, QString codice, bool soloBilancio) const;

private:
    int ncdBClasse;
    int ncdConto;
    QList<int> righeUtileBilancio;
    QList<int> righeUtileCE;
};
