#pragma once

#include "base/commands/strutturagruppi.h"
#include "kivapp/contbase/chart/chartwalk.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the chart structures of both engines answer alike over their chart
// walk: the zero-difference group, the sums a row adds into and the lists
// of them, and the loops met on the way, each recorded once. Each engine's
// structure reads its chart itself. GUI thread only.
class ChartStructure : public StrutturaGruppi
{
public:
    QList<int> GetGruppoDiffZero() const;

    QStringList GetSommatoria(RigaList& righe, int riga) const;
    QStringList MergeSommatorie(QStringList a, QStringList b) const;
    QStringList UnioneSommatorie(QStringList a, QStringList b) const;
    QStringList DiffSommatorie(QStringList a, QStringList b) const;
    bool FindRigaZero(RigaList& righe, int riga);
    int FindRiga(QString codice) const;

protected:
    ChartStructure(int ncdGruppo, int ncdGr);

    // Forgets the last reading and reads the group tree and the walk's map
    // of the rows; false when the group tree found a loop.
    bool beginReading(RigaList& righe);
    // Records once per row that a walk met a loop there.
    void recordLoop(int riga);

    ChartWalk walk;

private:
    QList<int> righeLoopSegnalate;
};
