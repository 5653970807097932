#pragma once

#include "base/app/kivaction.h"

// The common engine of the flexible table applications; each type derives
// from it. GUI thread only, like its document.
class Flex : public KivAction
{
    Q_OBJECT

public:
    Flex(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
};
