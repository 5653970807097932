#pragma once

#include <QString>

class KivCartella;

// Where an export, a report or a print to file may write. A book open in
// this instance is never one: writing over it would replace a book while it
// stays open (a batch run would leave the book lost, as nothing saves it
// again). That is also the file a copy opened without a name (from the
// temporary folder) was read from. Nor is a book another instance holds.
// Files are compared as the open documents are looked up (canonical paths,
// so relative parts and links name the same file). GUI thread only, like
// the document manager.
class ExportTarget
{
public:
    // True when the file may be written: an empty name, or neither a book
    // open here nor a file whose lock another holder has. Otherwise false,
    // with ERR_APPGIACARICATA (open here) or ERR_FILEREADONLY (held
    // elsewhere, as a save refuses it) and the file's name among the
    // messages of `cartella` (none when null), the message display switched
    // on.
    static bool Accepts(const QString& nomeFile, KivCartella* cartella);
};
