#pragma once

#include <QList>
#include <QString>

class EstraiRighe_Parametri;
class KDTabDati;

// Extracts rows of a table into the document's result table (1000,
// "Extract"), each row linked to its origin: the rows its conditions select
// (joined by their operators), sorted by its keys over all rows, with a bold
// total row of the amount columns when asked. The source never changes; an
// extraction from table 1000 works on its rows in place and replaces an
// earlier total row. Views of table 1000 get one reset for the whole run.
// Main thread.
class EstraiRighe
{
public:
    // The text in field 2 that marks the total row.
    static QString RigaTotaleKey();

    explicit EstraiRighe(const EstraiRighe_Parametri& parametri);

    // The result table, null without a source or when it cannot be made.
    KDTabDati* Estrai(KDTabDati* sorgente);
    // The same over the given rows of the source only (row numbers of its
    // main list); an empty list takes every row.
    KDTabDati* EstraiDaSelezione(KDTabDati* sorgente, const QList<int>& righe);
    // The same over rows first to last, both included; none when first is
    // after last.
    KDTabDati* EstraiDaSelezione(KDTabDati* sorgente, int first, int last);

    // Keeps the rows the conditions select, in order.
    void Filtra(KDTabDati* tabella);
    // Removes an earlier total row and, when asked, appends a new one.
    void RigaTotale(KDTabDati* tabella);

private:
    const EstraiRighe_Parametri& parametri;
};
