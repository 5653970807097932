/*
 * Sets the key and English text of the row a TextId selects.
 */
#include "kivapp/flex/flextext.h"

FlexText::FlexText(TextId id, int count)
    : TextDef("FlexText", count)
{
    switch (id) {
    case TABLE_NAME:
        setRow("TABLE_NAME", "Table");
        break;
    }
}
