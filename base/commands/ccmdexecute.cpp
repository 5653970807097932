#include "base/commands/ccmdexecute.h"

#include "base/app/appmsg.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "system/languagedll.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool isKnownCommand(const QString& command)
{
    static const char* const known[] = { "get_lasterror", "set_language", "file_open", "file_close",
        "file_show", "file_save", "file_saveas", "fileinfo", "calc_simple", "calc_all", "import",
        "deletelines", "export", "get_cell", "get_line", "get_tableinfo" };
    for (const char* name : known) {
        if (command == QLatin1String(name))
            return true;
    }
    return false;
}

// The error text, then the messages, each line ending in CR LF.
QString logText(const CmdExecute_param& p)
{
    QString text;
    if (!p.errorText.isEmpty())
        text += p.errorText + QLatin1String("\r\n");
    if (ToolMgr::msgMgr)
        text += ToolMgr::msgMgr->GetLogMessaggi();
    return text;
}

void writeToStandardError(const QString& text)
{
    if (text.isEmpty())
        return;
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fputs(lines.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

void CCmdExecute::Execute(CmdExecute_param& p)
{
    m_documentsToShow.clear();
    if (p.command == QLatin1String("get_lasterror")) {
        Execute_GetLastError(p);
        return;
    }

    MsgMgr* messages = p.cmdMode ? ToolMgr::msgMgr : nullptr;
    // In command mode the messages are kept as the log and no dialog shows.
    if (messages) {
        messages->ClearList(false);
        messages->SetCmdMode(true);
    }

    // A misspelt command is reported rather than passed over in silence, so a
    // script that calls the program learns of it from the exit status.
    if (!isKnownCommand(p.command)) {
        p.handled = true;
        p.SetError(ERR_CMDCOMANDONONVALIDO, p.command);
    } else {
        if (p.command == QLatin1String("set_language"))
            LanguageDll::GetInstance()->SetActiveLanguage(p.param1);
        // No document can be found or opened yet: every command on a file
        // ends here with "file not found".
        if (!p.fileName.isEmpty())
            p.SetError(ERR_CMDFILENONTROVATO, p.fileName);
    }

    if (!p.logFile.isEmpty())
        writeLogFile(p);
    else if (p.startedFromCommandLine)
        writeToStandardError(logText(p));
    if (messages)
        messages->SetCmdMode(false);
    m_lastParameters = p;
}

void CCmdExecute::Execute_GetLastError(CmdExecute_param& p)
{
    if (p.command != QLatin1String("get_lasterror"))
        return;
    p.answer = QString::number(m_lastParameters.errorCode) + QLatin1Char('\t')
        + m_lastParameters.errorText + QLatin1String("\t\t");
    p.handled = true;
}

QString CCmdExecute::GetErrorDescr(int code)
{
    switch (code) {
    case ERR_CMDCOMANDONONVALIDO:
        return AppMsg(AppMsg::ERR_CMDCOMANDONONVALIDO, -1);
    case ERR_CMDPARAMNONVALIDO:
        return AppMsg(AppMsg::ERR_CMDPARAMNONVALIDO, -1);
    case ERR_CMDFILENONTROVATO:
        return AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1);
    case ERR_CMDTABNONTROVATA:
        return AppMsg(AppMsg::ERR_CMDTABNONTROVATA, -1);
    case ERR_CMDCOLNONTROVATA:
        return AppMsg(AppMsg::ERR_CMDCOLNONTROVATA, -1);
    case ERR_CMDRIGANONTROVATA:
        return AppMsg(AppMsg::ERR_CMDRIGANONTROVATA, -1);
    case ERR_CMDCOLCONFRNONTROVATA:
        return AppMsg(AppMsg::ERR_CMDCOLCONFRNONTROVATA, -1);
    case ERR_CMDVALORECONFRNONTROVATO:
        return AppMsg(AppMsg::ERR_CMDVALORECONFRNONTROVATO, -1);
    default:
        return QString();
    }
}

// As UTF-8, replacing an earlier log. A log that cannot be written would
// leave a batch run without a word: the failure and the log go to standard
// error instead.
void CCmdExecute::writeLogFile(const CmdExecute_param& p) const
{
    const QString text = logText(p);
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(p.logFile);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    writeToStandardError(
        QCoreApplication::translate("CCmdExecute", "The log file %1 could not be written: %2")
            .arg(p.logFile, file.errorString())
        + QLatin1String("\r\n") + text);
}
