#pragma once

#include <QStringList>

class KDTabDati;
class KivCartella;
class StruEseguiMacro;

// Cell commands that every document type may offer. Static functions
// without data.
class EseguiMacroStatic
{
public:
    EseguiMacroStatic() = delete;

    // Writes the next progressive code of the cell's column for the typed
    // text as one undo step, through the document's checked row write (a
    // protected row is refused). False without the table or row, or when
    // the write is refused.
    static bool EseguiMacro_AutoProgressive(
        KivCartella* cartella, StruEseguiMacro& macro, bool conArchivio);
    // The next `quanti` codes (at least 1) for the cell: after the column's
    // highest code of the typed text's prefix (the nearest value above the
    // cell when nothing is typed), else the prefix followed by "-1", else
    // "1". Empty without a table.
    static QStringList EseguiMacro_AutoProgressive(KDTabDati* tabella, const QString& testo,
        StruEseguiMacro& macro, int quanti, bool conArchivio);
};
