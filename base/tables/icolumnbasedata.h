#pragma once

#include "base/values/upwardlink.h"

class CArrotonda;
class DatiBaseCartella;
class LangModule;

// The document's base data as columns are made from them. The base data sit
// above the tables: they implement this and set the link from their pointer.
class IColumnBaseData
{
public:
    static const IColumnBaseData& Of(const DatiBaseCartella& datiBase)
    {
        return *UpwardLink<const DatiBaseCartella, const IColumnBaseData>::Of(&datiBase);
    }

    virtual const CArrotonda& GetArrotondaImporto() const = 0;
    virtual LangModule* LangModuleCurrent() const = 0;

protected:
    ~IColumnBaseData() = default;
};
