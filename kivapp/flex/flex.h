#pragma once

#include "base/app/kivaction.h"

// The common engine of the flexible table applications; each type derives
// from it. GUI thread only, like its document.
class Flex : public KivAction
{
    Q_OBJECT

public:
    Flex(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    // Text and Date cells complete; parts are separated by ";".
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    // The cell's default proposals: the column's other values, or dates.
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
        int posizioneCursore, bool filtra, KivPairModel& model) override;
};
