#pragma once

#include <QString>
#include <QStringList>

#include <map>

class RigaList;

// The walks up a chart that both chart structures share: a row adds into the
// group its Gr names, found at the FIRST row defining that code. A code
// defined twice can make these links loop where the group tree sees none, so
// every walk stops at a code it has already passed and tells where. Holds
// row indexes of the list last read only. GUI thread only.
class ChartWalk
{
public:
    ChartWalk(int ncdGruppo, int ncdGr);

    // Forgets the zero-difference group and maps each code to its first row.
    void reset(RigaList& righe);
    // The codes a row adds into, lowest first, up to the zero-difference
    // code. loopRow, when given, receives the row whose Gr closes a loop, -1
    // when the walk ended.
    QStringList sumChain(RigaList& righe, int riga, int* loopRow) const;
    // Walks to the top row from a row; false, with the zero-difference group
    // cleared, when a code is not defined or a loop is met (loopRow as above).
    bool findZero(RigaList& righe, int riga, int* loopRow);
    int findRow(const QString& codice) const;
    bool hasGroups() const { return !chartMap.empty(); }

    static QStringList merge(const QStringList& a, const QStringList& b);
    static QStringList unite(const QStringList& a, const QStringList& b);
    static QStringList subtract(const QStringList& a, const QStringList& b);

    QString zeroCode;
    int zeroRow = -1;

private:
    int ncdGruppo;
    int ncdGr;
    std::map<QString, int> chartMap;
};
