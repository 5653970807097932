#pragma once

#include "base/import/cmdexecute_param.h"
#include "base/import/cmdexecuteerrors.h"

#include <QList>
#include <QString>

class DefStrutDatiExport;
class KDTabDati;
class KivCartella;

// Runs one batch command described by a parameter record, without any window.
class CCmdExecute : public CmdExecuteErrors
{
public:
    CCmdExecute() = default;
    virtual ~CCmdExecute() = default;

    // Runs the command of p; the outcome is in p (error code and text, answer,
    // handled flag) and in the documents to show. The error and the messages
    // go to the log file, when one is named; a query's answer stays in p. A
    // document is found by its path, else (but for "file_open") by a name
    // that its path holds. The password never reaches the log, the messages
    // or the last parameters kept.
    void Execute(CmdExecute_param& p);
    // "get_lasterror": the answer is the last command's code, a tab, its error
    // text and two tabs.
    void Execute_GetLastError(CmdExecute_param& p);
    // Imports the rows of a delimited text file (named relative to the
    // document's folder) into p's table as one undo step: columns by the
    // header line's names, or by the position map without one. A value is
    // stored only when its column's form takes it whole; rows with values
    // refused, and with values the column cut or rounded, are imported and
    // each such value is reported with its row, column, text and file line;
    // refused values and unknown columns also set an error. A file that
    // cannot be read, is too large or not in its encoding imports nothing.
    // True when everything was imported as written.
    bool Execute_CmdImport(CmdExecute_param& p, DefStrutDatiExport& parametri);
    // The document commands; nothing without a document or once handled.
    void Execute_Cartella(CmdExecute_param& p);
    void Execute_KivDataUnit(CmdExecute_param& p);
    // "get_cell", "get_line" and "get_tableinfo".
    void Execute_TabDati(CmdExecute_param& p);
    void Execute_TabDati_GetData(CmdExecute_param& p);
    void Execute_TabDati_GetLine(CmdExecute_param& p);
    void Execute_TabDati_GetTableInfo(CmdExecute_param& p);
    // 1-based row named by "cmd_row", 0 for the header, -1 after an error.
    int Execute_TabDati_TrovaNumRiga(CmdExecute_param& p);
    // Deletes rows of the table of p; uses no member.
    void Execute_CmdDeleteLines(CmdExecute_param& p);

    // The documents the command wants shown, in order; the host takes them
    // after Execute.
    QList<KivCartella*> documentsToShow() const { return m_documentsToShow; }
    const CmdExecute_param& lastParameters() const { return m_lastParameters; }

private:
    void findDocument(CmdExecute_param& p);
    static KivCartella* openDocument(CmdExecute_param& p, const QString& password);
    static void saveDocument(CmdExecute_param& p, const QString& fileName);
    static void saveAfterBatchChange(CmdExecute_param& p);
    static void exportTable(CmdExecute_param& p, KDTabDati& table);
    static void failedWrite(CmdExecute_param& p, const QString& target);
    void writeLogFile(const CmdExecute_param& p) const;

    CmdExecute_param m_lastParameters;
    QList<KivCartella*> m_documentsToShow;
};
