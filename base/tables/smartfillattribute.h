#pragma once

#include <QChar>

// How a cell completes while the user types, filled by the document logic.
class SmartFillAttribute
{
public:
    // The cell holds parts joined by the separator; the part under the cursor completes.
    bool multiPart = false;
    bool completion = false;
    // Inline completion writes the key as stored instead of keeping the typed characters.
    bool replaceWithKey = false;
    // Null means not set.
    QChar separator;
};
