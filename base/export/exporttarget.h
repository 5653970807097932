#pragma once

#include <QString>

class KivCartella;

// Where an export, a report or a print to file may write. A file that is a
// document open in this instance is never one: writing over it would
// replace a book while it stays open (a batch run would leave the book lost,
// as nothing saves it again). Files are compared as the open documents are
// looked up (canonical paths, so relative parts and links name the same
// file). GUI thread only, like the document manager.
class ExportTarget
{
public:
    // True when the file may be written: an empty name, or no open
    // document's file. Otherwise false, with ERR_APPGIACARICATA and the file's
    // name among the messages of `cartella` (none when null) and the message
    // display switched on.
    static bool Accepts(const QString& nomeFile, KivCartella* cartella);
};
