#pragma once

#include "base/commands/strutturagruppi.h"
#include "kivapp/contbase/chart/chartwalk.h"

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
class StrutturaPianoConti : public StrutturaGruppi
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
    QList<int> GetGruppoDiffZero() const;

    QStringList GetSommatoria(RigaList& righe, int riga) const;
    QStringList MergeSommatorie(QStringList a, QStringList b) const;
    QStringList UnioneSommatorie(QStringList a, QStringList b) const;
    QStringList DiffSommatorie(QStringList a, QStringList b) const;
    bool FindRigaZero(RigaList& righe, int riga);
    int FindRiga(QString codice) const;
    void InserisciErroriSommatoriaSpezzata(const std::set<QString>& codici);
    // BClass compared as text here: " 1" does not count.
    bool SommatoriaNonUsataPer1234(RigaList& righe, QString codice, bool soloBilancio) const;

private:
    // Records once per row that a walk met a loop there.
    void recordLoop(int riga);

    int ncdBClasse;
    int ncdConto;
    ChartWalk walk;
    QList<int> righeUtileBilancio;
    QList<int> righeUtileCE;
    QList<int> righeLoopSegnalate;
};
