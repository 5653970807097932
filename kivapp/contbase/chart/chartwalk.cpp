/*
 * Follows the codes in column ncdGr from row to row up a chart, and combines the resulting chains.
 * reset must map the rows first; findZero then sets the zeroCode at which sumChain stops. The
 * three list functions work on finished chains and use no state.
 */
#include "kivapp/contbase/chart/chartwalk.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

#include <QHash>
#include <QSet>

ChartWalk::ChartWalk(int ncdGruppo, int ncdGr)
    : ncdGruppo(ncdGruppo)
    , ncdGr(ncdGr)
{
}

void ChartWalk::reset(RigaList& righe)
{
    zeroCode.clear();
    zeroRow = -1;
    StruCalcolaLivelli::RicalcolaTotali_CreaMapGruppi(righe, chartMap, ncdGruppo);
}

int ChartWalk::findRow(const QString& codice) const
{
    const auto it = chartMap.find(codice);
    return it == chartMap.end() ? -1 : it->second;
}

QStringList ChartWalk::sumChain(RigaList& righe, int riga, int* loopRow) const
{
    QStringList catena;
    QSet<QString> passati;
    if (loopRow)
        *loopRow = -1;
    // A code missing from the map gives row -1 and ends the walk, though the code itself is
    // already in the chain.
    while (riga >= 0 && riga < righe.count()) {
        const QString gr = righe.at(riga)->CampoDatiGetString(ncdGr);
        if (!gr.isEmpty()) {
            // A code met twice means a loop; stopping here keeps the walk finite and the chain
            // free of repeats.
            if (passati.contains(gr)) {
                if (loopRow)
                    *loopRow = riga;
                break;
            }
            catena.append(gr);
            passati.insert(gr);
        }
        // Tested after the append, so the zero group is the last code of the chain.
        if (gr == zeroCode)
            break;
        riga = gr.isEmpty() ? -1 : findRow(gr);
    }
    return catena;
}

bool ChartWalk::findZero(RigaList& righe, int riga, int* loopRow)
{
    QSet<QString> passati;
    if (loopRow)
        *loopRow = -1;
    while (riga >= 0 && riga < righe.count()) {
        // Row and code are recorded at each step, so at the top they name the last group reached.
        // A loop, an unknown code or a start outside the list clears both.
        zeroRow = riga;
        const QString gr = righe.at(riga)->CampoDatiGetString(ncdGr);
        if (gr.isEmpty())
            return true;
        if (passati.contains(gr)) {
            if (loopRow)
                *loopRow = riga;
            break;
        }
        passati.insert(gr);
        zeroCode = gr;
        riga = findRow(gr);
    }
    zeroCode.clear();
    zeroRow = -1;
    return false;
}

QStringList ChartWalk::merge(const QStringList& a, const QStringList& b)
{
    // Chains may be thousands of groups long: look codes up, never rescan.
    QHash<QString, int> posizioni;
    // Filled from the back so that a repeated code keeps its first position.
    for (int i = a.size() - 1; i >= 0; --i)
        posizioni.insert(a.at(i), i);
    for (const QString& codice : b) {
        const auto it = posizioni.constFind(codice);
        if (it != posizioni.cend())
            return a.mid(it.value());
    }
    return QStringList();
}

QStringList ChartWalk::unite(const QStringList& a, const QStringList& b)
{
    // Counts the shared tail, which is then written once: 11, 1, 00 and 12, 1, 00 share two codes
    // and give 11, 12, 1, 00. Codes shared only further down are kept from both.
    int comune = 0;
    while (comune < a.size() && comune < b.size()
        && a.at(a.size() - 1 - comune) == b.at(b.size() - 1 - comune))
        ++comune;
    QStringList unione = a.mid(0, a.size() - comune);
    unione += b.mid(0, b.size() - comune);
    unione += a.mid(a.size() - comune);
    return unione;
}

QStringList ChartWalk::subtract(const QStringList& a, const QStringList& b)
{
    // Order is kept: 11, 1, 00 without 12, 1, 00 leaves 11.
    const QSet<QString> togliere(b.cbegin(), b.cend());
    QStringList resto;
    for (const QString& codice : a) {
        if (!togliere.contains(codice))
            resto.append(codice);
    }
    return resto;
}
