#pragma once

#include <QKeySequence>

class QObject;
class QShortcut;
class QWidget;

// The program's own keyboard shortcuts, by number; menus, dialogs, the table
// view, the cell editors and the shortcut page all read them from here.
class kivKeySequence
{
public:
    enum sequences : int {
        RecheckSimple = 0,
        RecheckGlobal = 1,
        CopyPreviousCell = 2,
        CopyPreviousCellAdvance = 3,
        ColumnFunction = 4,
        InsertRows = 5,
        AddRowBelow = 6,
        CopyRows = 7,
        DeleteRows = 8,
        PasteRows = 9,
        GotoRow = 10,
        GotoOriginalRow = 11,
        NextTable = 12,
        NextView = 13,
        PreviousTable = 14,
        PreviousView = 15,
        PreviousWord = 16,
        NextWord = 17,
        EndOfBlock = 18,
        StartOfBlock = 19,
        Screenshot = 20,
        Unused = 21,
        Count = 22,
    };

    kivKeySequence() = delete;

    // Empty for a number outside the table.
    static QKeySequence get(int number);
    // As the platform writes it, for menus, help and messages.
    static QString toString(int number);
    // A new shortcut on the widget, in window context, owned by the widget.
    static QShortcut* getShortcut(int number, QWidget* widget);
    // The key that starts editing a cell.
    static QKeySequence getEditKeySequence();
    // Posts the key press of the edit key to the object.
    static void postEditKeyEvent(QObject* object);
};
