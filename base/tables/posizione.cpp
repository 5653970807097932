/*
 * Fills a cell position from a Qt model index or from a column and row.
 */
#include "base/tables/posizione.h"

#include <QModelIndex>

Posizione::Posizione(const QModelIndex& index)
{
    if (index.isValid()) {
        colonna = index.column();
        riga = index.row();
    }
}

void Posizione::SetPosizione(int colonna, int riga)
{
    this->colonna = colonna;
    this->riga = riga;
}
