#pragma once

#include "base/document/parametridlgxml.h"
#include "base/document/parametrivistexml.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

class QDomElement;

// The saved settings of the single-entry journal: whether opening amounts
// are listed, its period with the column the lines are sorted by, and the
// user's views of the result table.
class SingleEntryJournal_Param : public ParametriDlgXML
{
public:
    SingleEntryJournal_Param();

    bool includiApertura;
    // Kept for the stored record; nothing reads it.
    bool includiChiusura;
    DatiSelezionaPeriodo periodo;
    ParametriVisteXML paramViste;

protected:
    void declareFields(ParametriDlgFields& c) override;

private:
    void writeViews(QDomElement& parent) const;
    void readViews(const QDomElement& element);
};
