#pragma once

#include <QString>
#include <QStringList>

// A find or find-and-replace request; default construction gives an empty
// request and copies are member-wise. One program-wide request is reused
// between searches, so the positions carry over to the next find.
struct StruFindReplace
{
    // How a cell is compared.
    enum TextForm : int {
        InternalText = 0,
        EditorText = 1,
        DisplayText = 2,
    };

    StruFindReplace() = default;
    StruFindReplace(int tableId, bool replaceMode);

    // Keeps `text` as the last text searched; true when it contains the
    // find text with the case and whole-word options.
    bool FindTesto(const QString& text);
    // `text` with every occurrence of the find text replaced, same options.
    QString ReplaceTesto(const QString& text) const;

    QString findText;
    QString replaceText;
    QString lastText;
    // Texts searched and put in before, the latest first.
    QStringList findHistory;
    QStringList replaceHistory;
    // 1 matches case; any other value ignores it.
    int caseMode = 0;
    bool wholeWord = false;
    bool selectedAreaOnly = false;
    // A find-all searches every table of the window; false keeps it to the
    // current table.
    bool allTables = true;
    bool replaceMode = false;
    int tableId = 0;
    // The table view's find and replace ask for EditorText.
    int textForm = InternalText;
    // Rows and view positions of the table searched.
    int startRow = 0;
    int startColumn = 0;
    int foundRow = 0;
    int foundColumn = 0;
};
