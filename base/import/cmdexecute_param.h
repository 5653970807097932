#pragma once

#include "system/tristate.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

class ContCampo;
class KDTabDati;
class KivCartella;
class KivDataUnit;

// One batch command: every parameter given to the program, the fixed keys read
// out of them, the flags that steer the run and its outcome. Copied member by
// member (the executor keeps the last one it ran).
class CmdExecute_param
{
public:
    // A command-line command: names are XML names, command-line mode on,
    // record undo on, everything else off or empty.
    CmdExecute_param();
    // Bound to an open document and one of its tables, for callers inside the
    // program: command-line mode off.
    CmdExecute_param(KivCartella* document, KivDataUnit* unit);
    virtual ~CmdExecute_param() = default;
    CmdExecute_param(const CmdExecute_param&) = default;
    CmdExecute_param& operator=(const CmdExecute_param&) = default;

    // Reads the program arguments (the program path not among them): an
    // argument that begins with "-" is a parameter "-name=value", every other
    // non-empty one a file to open.
    void ExtractParameters_FromRunArg(const QStringList& args);
    // Parameters separated by blanks (tabs and line breaks count as blanks);
    // double quotes group a value holding blanks, \" stands for a quote.
    void ExtractParameters_FromString(const QString& text);
    // One parameter text "-name=value" in each of fields 1, 2, 3 ...
    void ExtractParameters_FromContCampo(const ContCampo& fields);
    // Copies the fixed keys of the parameters map into their members.
    void ExtractParameters_SetVariable();

    // The upper-case letter in the options sets the flag, the lower-case one
    // clears it (lower case wins); neither leaves it unchanged.
    static void SetBoolFromOptions(const QString& options, QChar letter, bool& flag);
    // True for the upper-case letter (it wins here), false for the
    // lower-case one alone, undefined for neither.
    static TriStateBool GetBoolFromOptions(const QString& options, QChar letter);
    // Whether a parameter name is one that the commands or the start-up read.
    static bool IsKnownParameter(const QString& name);

    bool HasCommands() const { return !command.isEmpty(); }
    // The unit when it is a table, else null.
    KDTabDati* GetTabDati() const;

    // Records an error: the code and the composed text "NNN: COMMAND ERROR:"
    // followed by the code's description with its arguments in place.
    void SetError(int code, const QString& arg1 = QString(), const QString& arg2 = QString());

    // Set by the executor while it runs; not owned.
    KivCartella* document = nullptr;
    KivDataUnit* unit = nullptr;

    // Every name and value read; names lower case, values unchanged.
    QMap<QString, QString> parameters;

    QString fileName; // "cmd_file"
    QString table; // "cmd_table"
    QString column; // "cmd_column"
    QString row; // "cmd_row"
    // "cmd_pw": shown in the process list, so "cmd_pw_file" or the
    // environment's KIVARA_CMD_PW are offered too. Never logged.
    QString password;
    QString passwordFile; // "cmd_pw_file": its first line is the password
    QString param1; // "cmd_p1"
    QString param2; // "cmd_p2"
    QString param3; // "cmd_p3"
    QString logFile; // "log_file"
    QString command; // "cmd"
    QString options; // "cmd_op"
    QString answer;

    bool namesAreXml = true; // "cmd_names", letter A
    int errorCode = 0;
    QString errorText;
    bool cmdMode = true;
    bool startedFromCommandLine = false;
    bool exitAfterCommand = false; // "cmd_exit" exactly "1"
    bool recordUndo = true;
    bool handled = false;
    // The program arguments that are not parameters, in order.
    QStringList fileArguments;

private:
    void readParameterTexts(const QStringList& texts);
};
