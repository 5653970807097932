#pragma once

#include "base/tables/colonnevistecontainer.h"

#include <QString>

#include <optional>

// What the tables setup collected for one table. Empty texts and an unset
// visibility leave the table's own value; the views are the table's whole
// column model as edited, copied from the table when the entry was made.
struct StruTabella
{
    QString intestazione;
    QString nome;
    QString nomeXml;
    std::optional<bool> visibile;
    ColonneVisteContainer viste;
};
