#pragma once

#include <QString>

class QIODevice;

// Takes one file out of a tar archive, letting the user choose when several
// entries match. GUI thread.
class ArchiveTool
{
public:
    ArchiveTool() = delete;

    // Copies the one matching entry (an exact pattern match, every entry for
    // an empty pattern) to the device; with a null device only says whether
    // an entry was chosen. False, copying nothing, for a name that is no tar
    // archive, an archive that cannot be read (with a message), no match, a
    // cancelled choice, or an entry that cannot be read whole (with a
    // message).
    static bool EstraiFile(
        QIODevice* output, const QString& archiveFileName, const QString& pattern);
};
