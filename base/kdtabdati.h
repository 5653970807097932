#pragma once

#include "base/colonnevistecontainer.h"
#include "base/kivdataunit.h"

class DatiBaseCartella;

// A data table of a document: its column model (field list and views).
class KDTabDati : public KivDataUnit
{
    Q_OBJECT

public:
    KDTabDati(KivCartella* cartella, int id);

    int GetTipoDataUnit() const override { return 1; }

    const DatiBaseCartella& GetDatiBaseCartella() const;

    ColonneVisteContainer& GetVisteList() { return visteList; }
    const ColonneVisteContainer& GetVisteList() const { return visteList; }

    bool ExistColonna(int nr) const { return visteList.ColonnaExist(nr); }
    // The invalid column when the table has none with that number.
    TipoColonna GetColonna(int nr) const { return visteList.GetColonna(nr); }

private:
    ColonneVisteContainer visteList;
};
