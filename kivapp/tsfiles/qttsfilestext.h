#pragma once

#include "system/textdef.h"

// The names of the translation document's tables and of one view.
class QtTsFilesText : public TextDef
{
public:
    enum TextId {
        TAB_TEXTS_NOMETAB,
        TAB_FILES_NOMETAB,
        TAB_CHANGES_NOMETAB,
        TAB_PARAMETERS_NOMETAB,
        VISTA_TRANSLATION,
    };

    QtTsFilesText(TextId id, int count);
};
