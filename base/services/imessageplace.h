#pragma once

#include <QString>

class KivCartella;
class KivDataUnit;

// The names of what a message points at, for its position text. Only the
// document manager, in a room above, knows which documents and tables are
// still open; it registers this when made. Asked on the GUI thread only.
class IMessagePlace
{
public:
    // Each name is empty where what it names is not open (or not asked).
    struct Names
    {
        QString document;
        // Set while the table is open, with its header and, when the table
        // has that column, the column's field name.
        bool tableOpen = false;
        QString table;
        bool columnExists = false;
        QString column;
    };

    virtual ~IMessagePlace() = default;

    // The document's name only with `conCartella`: the message's own
    // document when open, else the open table's.
    virtual Names NamesOf(
        KivCartella* cartella, KivDataUnit* dataUnit, int nrColonna, bool conCartella) const = 0;

    // Null until a document manager has been made.
    static const IMessagePlace* Get();
    // Lives for the rest of the run.
    static void Set(const IMessagePlace* place);
};
