#pragma once

#include "base/tables/contcampo.h"

#include <QString>

// The parameters of label printing: the fields a label shows and its text,
// where "<n>" stands for the value of field n.
struct StruStampaEtichette
{
    ContCampo campiLabel;
    QString testoLabel;
    // Line feeds inside values are kept.
    bool preservaLineFeeds = true;
};
