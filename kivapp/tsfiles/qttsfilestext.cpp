/*
 * Gives each table and the view its key and display texts; the key repeats the enumerator's name.
 */
#include "kivapp/tsfiles/qttsfilestext.h"

QtTsFilesText::QtTsFilesText(TextId id, int count)
    : TextDef("QtTsFilesText", count)
{
    // Without a default branch, an unknown id leaves the row as the base constructor made it.
    switch (id) {
    case TAB_TEXTS_NOMETAB:
        setRow("TAB_TEXTS_NOMETAB", "Texts;Texts;Translations text");
        break;
    case TAB_FILES_NOMETAB:
        setRow("TAB_FILES_NOMETAB", "Languages;Languages;Translations languages");
        break;
    case TAB_CHANGES_NOMETAB:
        setRow("TAB_CHANGES_NOMETAB", "Changes;Changes;Changes");
        break;
    case TAB_PARAMETERS_NOMETAB:
        setRow("TAB_PARAMETERS_NOMETAB", "Parameters;Parameters;Parameters");
        break;
    case VISTA_TRANSLATION:
        setRow("VISTA_TRANSLATION", "Translation;Translation;Translation");
        break;
    }
}
