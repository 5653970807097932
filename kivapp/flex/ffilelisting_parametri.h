#pragma once

#include "base/document/parametridlgxml.h"

#include <QString>

// The directory a file listing reads and how it reads it. Only the directory
// is kept in XML ("FFileListing_Parametri"); the document keeps both
// directories in its system keys; the three options live in memory.
class FFileListing_Parametri : public ParametriDlgXML
{
public:
    FFileListing_Parametri();

    QString baseDirectory;
    // The directory that contains baseDirectory, set by each listing.
    QString parentDirectory;
    // Rows hold their path relative to parentDirectory.
    bool relativePaths = false;
    bool calculateHash = false;
    // Counts one more progress step; nothing is read for media files.
    bool readMediaData = false;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
