#pragma once

#include "kivapp/contbase/chart/chartstructure.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <set>

// Reads the group and sum structure of one income-and-expense chart (the
// accounts or the categories): every account must add, group by group, into
// one common top. Finds the groups common to all of them and the
// zero-difference group, and records a message where the sums break. A table
// without any group code is a plain list and passes. Messages carry no
// document or table: the caller sets them. GUI thread only.
class StrutturaPianoContiSemplice : public ChartStructure
{
public:
    StrutturaPianoContiSemplice(int ncdGruppo, int ncdGr, int ncdConto);
    StrutturaPianoContiSemplice();

    using StrutturaGruppi::LeggiRighe;
    virtual bool LeggiRighe(RigaList& righe);

    // Rows in chain order, lowest group first; -1 for a code no row defines.
    QList<int> GetGruppoUtile() const { return righeUtile; }
    void InserisciErroriSommatoriaSpezzata(const std::set<QString>& codici);

private:
    int ncdConto;
    QList<int> righeUtile;
};
