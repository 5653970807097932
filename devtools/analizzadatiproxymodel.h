#pragma once

#include "devtools/operazionefiltrodati.h"

#include <QList>
#include <QSortFilterProxyModel>

// Lets a source row through only when every step of the list, in order,
// lets it through; texts compared case-insensitively. Sorting is the base
// class's. GUI thread.
class AnalizzaDatiProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit AnalizzaDatiProxyModel(QObject* parent);

    // Re-filters at once, also when the list did not change.
    void SetFiltroDati(QList<OperazioneFiltroDati> filtro);
    QList<OperazioneFiltroDati> filtroDati;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
