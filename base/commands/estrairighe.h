#pragma once

#include <QList>

class EstraiRighe_Parametri;
class KDTabDati;
class KivCartella;

// Extracts the rows of a table that meet every condition of the parameters
// into the document's result table (1000), each row linked to its origin,
// sorted by the parameters' keys when any is set. Main thread.
class EstraiRighe
{
public:
    EstraiRighe(KivCartella* cartella, const EstraiRighe_Parametri& parametri);

    // The result table, null when the table is not one of the document's.
    KDTabDati* Estrai(KDTabDati* tabella);
    // The same over the given rows of the table only.
    KDTabDati* EstraiDaSelezione(KDTabDati* tabella, const QList<int>& righe);

private:
    KDTabDati* extract(KDTabDati* tabella, const QList<int>* righe);

    KivCartella* cartella;
    const EstraiRighe_Parametri& parametri;
};
