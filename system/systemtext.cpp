/*
 * Fills the row for an id through setRow(), without the message mark, so helpId() is empty for
 * these texts.
 */
#include "system/systemtext.h"

SystemText::SystemText(TextId id, int count)
    : TextDef("SystemText", count)
{
    switch (id) {
    case NAME_APP:
        setRow("NAME_APP", "Kivara Accounting", "Localised application name");
        break;
    case CAPTION_APP:
        setRow("CAPTION_APP", "Kivara", "Main windows caption");
        break;
    // Same source text as CAPTION_APP: the translator comment is part of the lookup and lets the
    // two be translated differently.
    case CAPTION_APP_STAMPA:
        setRow("CAPTION_APP_STAMPA", "Kivara", "Print preview caption");
        break;
    case NAME_APP_EXPERIMENTAL:
        setRow("NAME_APP_EXPERIMENTAL", "Kivara Experimental",
            "Localised application name, experimental package");
        break;
    case CAPTION_APP_EXPERIMENTAL:
        setRow("CAPTION_APP_EXPERIMENTAL", "Kivara Experimental",
            "Main windows caption, experimental package");
        break;
    case CAPTION_APP_EXPERIMENTAL_STAMPA:
        setRow("CAPTION_APP_EXPERIMENTAL_STAMPA", "Kivara Experimental",
            "Print preview caption, experimental package");
        break;
    }
}
