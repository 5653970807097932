#include "base/commands/ccmdexecute.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttosingolatabella.h"
#include "base/export/exporttarget.h"
#include "base/import/defstrutdatiexport.h"
#include "base/prompt/unattendedscope.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "system/cstringnumero.h"
#include "system/languagedll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>

#include <cstdio>

namespace {

// The column named by XML name (case-sensitive) or by display name; 0 when none.
int columnNumber(const KDTabDati& table, const QString& name, bool xml)
{
    const int ncd
        = xml ? table.GetColonnaNcdByXmlName(name) : table.GetColonnaNcdByName(name, false);
    return ncd > 0 ? ncd : 0;
}

// Letter A without letter a asks for the local display form.
bool displayForm(const CmdExecute_param& p)
{
    return p.options.contains(QLatin1Char('A')) && !p.options.contains(QLatin1Char('a'));
}

// The system keys and protected or computed tables take no batch change.
bool writableTable(const CmdExecute_param& p)
{
    const KDTabDati* table = p.GetTabDati();
    return table && !table->IsTabProtetta() && table->IsSalvaConRighe() && table->GetId() != 50;
}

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

bool isQuery(const QString& command)
{
    return command == QLatin1String("get_cell") || command == QLatin1String("get_line")
        || command == QLatin1String("get_tableinfo");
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

void writeLines(const QString& text, FILE* stream)
{
    if (text.isEmpty())
        return;
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fputs(lines.toUtf8().constData(), stream);
    std::fflush(stream);
}

void writeToStandardError(const QString& text)
{
    writeLines(text, stderr);
}

// The new name of a save is the folder the run was started in, as for any
// command-line tool.
void resolveSaveAsName(CmdExecute_param& p)
{
    if (!p.startedFromCommandLine || p.command != QLatin1String("file_saveas")
        || p.param1.isEmpty())
        return;
    p.param1 = QDir::current().absoluteFilePath(p.param1);
    p.parameters.insert(QStringLiteral("cmd_p1"), p.param1);
}

// A copy opened without a name (from the temporary folder) has no folder of
// its own: the file it imports or exports lies beside the book the command
// named, not in the default documents folder.
void resolveBesideUnnamedCopy(CmdExecute_param& p)
{
    const QString& c = p.command;
    if (!p.document || !p.document->GetNomeFile().isEmpty() || p.fileName.isEmpty()
        || (c != QLatin1String("import") && c != QLatin1String("export")) || p.param1.isEmpty()
        || QFileInfo(p.param1).isAbsolute())
        return;
    p.param1 = QFileInfo(p.fileName).absoluteDir().absoluteFilePath(p.param1);
    p.parameters.insert(QStringLiteral("cmd_p1"), p.param1);
}

// Enough for any password; a longer first line is no password.
constexpr qint64 kMaxPasswordLine = 4096;

// "cmd_pw", else the first line of the file of "cmd_pw_file", else
// KIVARA_CMD_PW for the program's own command line. False, with the error
// set, when the password file cannot be read or holds no text.
bool readPassword(CmdExecute_param& p, QString& password)
{
    password = p.password;
    if (!password.isEmpty())
        return true;
    if (p.passwordFile.isEmpty()) {
        if (p.startedFromCommandLine)
            password = qEnvironmentVariable("KIVARA_CMD_PW");
        return true;
    }
    QFile file(p.passwordFile);
    if (!file.open(QIODevice::ReadOnly)) {
        p.SetError(CCmdExecute::ERR_CMDFILENONTROVATO, p.passwordFile);
        return false;
    }
    const QByteArray bytes = file.read(kMaxPasswordLine + 2);
    const int end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    QTextCodec::ConverterState state;
    const QString text
        = QTextCodec::codecForName("UTF-8")->toUnicode(line.constData(), line.size(), &state);
    if (line.size() > kMaxPasswordLine || line.contains('\0') || state.invalidChars > 0
        || state.remainingChars > 0) {
        p.SetError(CCmdExecute::ERR_CMDPARAMNONVALIDO, QStringLiteral("cmd_pw_file"));
        return false;
    }
    password = text;
    return true;
}

// Where a batch save writes: the document's file, or for a copy opened
// without a name (from the temporary folder) the file the command named.
QString saveTarget(const CmdExecute_param& p)
{
    const QString nome = p.document->GetNomeFile();
    if (!nome.isEmpty() || p.fileName.isEmpty())
        return nome;
    return QFileInfo(p.fileName).absoluteFilePath();
}

} // namespace

void CCmdExecute::Execute(CmdExecute_param& p)
{
    m_documentsToShow.clear();
    if (p.command == QLatin1String("get_lasterror")) {
        Execute_GetLastError(p);
        return;
    }
    if (p.command == QLatin1String("set_language"))
        LanguageDll::GetInstance()->SetActiveLanguage(p.param1);

    MsgMgr* messages = p.cmdMode ? ToolMgr::msgMgr : nullptr;
    // In command mode the messages are kept as the log and no dialog shows.
    if (messages) {
        messages->ClearList(false);
        messages->SetCmdMode(true);
    }

    resolveSaveAsName(p);
    if (!p.fileName.isEmpty())
        findDocument(p);
    resolveBesideUnnamedCopy(p);
    if (p.document && !p.table.isEmpty()) {
        p.unit = p.namesAreXml ? p.document->GetKivDataUnitFromNameXml(p.table, true)
                               : p.document->GetKivDataUnitFromName(p.table, false);
        if (!p.unit) {
            p.handled = true;
            p.SetError(ERR_CMDTABNONTROVATA, p.table);
        }
    }
    if (p.document && !p.handled)
        Execute_Cartella(p);
    // A misspelt command, a query without its table or an export to a format
    // nobody writes did nothing: the exit status says so, or a script calling
    // the program would take it for done.
    if (p.errorCode == ERR_NONE) {
        if (!isKnownCommand(p.command))
            p.SetError(ERR_CMDCOMANDONONVALIDO, p.command);
        else if (isQuery(p.command) && p.document && !p.handled)
            p.SetError(ERR_CMDPARAMNONVALIDO, QStringLiteral("cmd_table"));
    }

    if (!p.logFile.isEmpty())
        writeLogFile(p);

    const bool close = p.command == QLatin1String("file_close");
    if (p.document && (close || (p.startedFromCommandLine && p.exitAfterCommand))) {
        KivCartella* document = p.document;
        m_documentsToShow.removeAll(document);
        p.document = nullptr;
        p.unit = nullptr;
        if (ToolMgr::cartMgr && close)
            ToolMgr::cartMgr->RilasciaKivCartella(document, false);
        else if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartellaInUscita(document);
        if (close)
            p.handled = true;
    }
    if (messages)
        messages->SetCmdMode(false);
    m_lastParameters = p;
    m_lastParameters.password.clear();
    m_lastParameters.parameters.remove(QStringLiteral("cmd_pw"));
}

void CCmdExecute::findDocument(CmdExecute_param& p)
{
    KivCartMgr* mgr = ToolMgr::cartMgr;
    if (!mgr) {
        p.SetError(ERR_CMDFILENONTROVATO, p.fileName);
        return;
    }
    const bool apri = p.command == QLatin1String("file_open");
    const bool mostra = p.param1 != QLatin1String("noshow");
    p.document = mgr->TrovaCartellaDaNomeFile(p.fileName, false);
    if (p.document) {
        if (mostra)
            m_documentsToShow.append(p.document);
        return;
    }
    // Then an open book whose base name the given name holds and whose path
    // holds the given name ("docs/company" for ".../docs/company.ac2").
    if (!apri) {
        p.document = mgr->TrovaCartellaDaNomeFile(p.fileName, true);
        if (p.document)
            return;
    }
    if (apri || p.startedFromCommandLine) {
        if (apri)
            p.handled = true;
        QString password;
        if (!readPassword(p, password))
            return;
        p.document = openDocument(p, password);
        if (p.document && (!p.exitAfterCommand || (apri && mostra)))
            m_documentsToShow.append(p.document);
    }
    if (!p.document)
        p.SetError(ERR_CMDFILENONTROVATO, p.fileName);
}

KivCartella* CCmdExecute::openDocument(CmdExecute_param& p, const QString& password)
{
    KivCartMgr* mgr = ToolMgr::cartMgr;
    if (!p.cmdMode)
        return mgr->LeggiDaFile(p.fileName, password, true);
    // Nobody answers in a batch run: each question of the opening is
    // cancelled, and the log names it beside the document layer's own
    // reasons for a file that did not open.
    const UnattendedScope nobodyToAsk;
    KivCartella* document = mgr->LeggiDaFile(p.fileName, password, false);
    if (!document && ToolMgr::msgMgr) {
        for (const QString& domanda : nobodyToAsk.refusedQuestions()) {
            // The password question has no text: it was not given.
            const QString testo
                = domanda.isEmpty() ? QString(AppMsg(AppMsg::ERR_PASSWORDERRATA, -1)) : domanda;
            ToolMgr::msgMgr->Aggiungi(testo, static_cast<KivCartella*>(nullptr));
        }
    }
    return document;
}

void CCmdExecute::Execute_Cartella(CmdExecute_param& p)
{
    KivCartella* document = p.document;
    if (!document || p.handled)
        return;
    const QString& c = p.command;
    KivAction* engine = document->GetKivAction();
    if (c == QLatin1String("calc_simple") || c == QLatin1String("calc_all")) {
        p.handled = true;
        if (engine && c == QLatin1String("calc_simple"))
            engine->RicalcolaSemplice();
        else if (engine)
            // The command ends with the recalculation: no report follows
            // that would read the transactions' parse.
            engine->RicalcolaTuttoSenzaParse();
        return;
    }
    if (c == QLatin1String("file_show")) {
        p.handled = true;
        m_documentsToShow.append(document);
        return;
    }
    if (c == QLatin1String("file_save") || c == QLatin1String("file_saveas")) {
        p.handled = true;
        const bool nuovoNome = c == QLatin1String("file_saveas");
        if (nuovoNome && p.param1.isEmpty()) {
            p.SetError(ERR_CMDPARAMNONVALIDO, p.param1);
            return;
        }
        saveDocument(p, nuovoNome ? p.param1 : saveTarget(p));
        return;
    }
    if (c == QLatin1String("fileinfo")) {
        p.handled = true;
        StructFaiStatistica info(document);
        bool ricalcola = false;
        CmdExecute_param::SetBoolFromOptions(p.options, QLatin1Char('A'), ricalcola);
        info.ricalcolaPrima = ricalcola;
        document->FaiStatistica(info);
        return;
    }
    if (p.unit) {
        Execute_KivDataUnit(p);
        if (p.handled)
            return;
    }
    if (c == QLatin1String("import")) {
        p.handled = true;
        if (!writableTable(p))
            return;
        // The members win over the map: callers inside the program set them
        // directly.
        QMap<QString, QString> valori = p.parameters;
        valori.insert(QStringLiteral("cmd_p1"), p.param1);
        valori.insert(QStringLiteral("cmd_op"), p.options);
        DefStrutDatiExport parametri;
        parametri.ConvertFrom_Map(valori);
        Execute_CmdImport(p, parametri);
        saveAfterBatchChange(p);
        return;
    }
    if (c == QLatin1String("deletelines")) {
        p.handled = true;
        if (!writableTable(p))
            return;
        Execute_CmdDeleteLines(p);
        saveAfterBatchChange(p);
        return;
    }
    if (c == QLatin1String("export")) {
        p.handled = true;
        if (!p.unit && engine) {
            if (engine->ArchiviaParam(p) || p.errorCode != ERR_NONE)
                return;
            if (ConvertTo_Parametri::GetTipoDaStringa(p.param2) == ConvertTo_Parametri::Nessuno)
                p.SetError(ERR_CMDPARAMNONVALIDO, p.param2);
            else
                failedWrite(p, p.param1.isEmpty() ? document->GetNomeFile() : p.param1);
        } else if (KDTabDati* table = p.GetTabDati()) {
            exportTable(p, *table);
        }
    }
}

// One table in the format of "cmd_p2" into the file of "cmd_p1"; written
// aside and put in place only when complete.
void CCmdExecute::exportTable(CmdExecute_param& p, KDTabDati& table)
{
    const int formato = ConvertTo_Parametri::GetTipoDaStringa(p.param2);
    if (formato == ConvertTo_Parametri::Nessuno) {
        p.SetError(ERR_CMDPARAMNONVALIDO, p.param2);
        return;
    }
    ConvertToSingolaTabella esportazione(&table, formato);
    ConvertTo_Parametri* parametri = esportazione.GetParametri();
    parametri->ConvertFrom_Map(p.parameters);
    parametri->ricalcolaTutto = false;
    parametri->shellExecute = false;
    const QString nomeFile = p.document->absoluteFilePath(p.param1);
    if (!ExportTarget::Accepts(nomeFile, p.document)) {
        failedWrite(p, nomeFile);
        return;
    }
    QSaveFile file(nomeFile);
    if (file.open(QIODevice::WriteOnly) && esportazione.Archivia(&file) && file.flush()
        && file.commit())
        return;
    file.cancelWriting();
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), nomeFile, p.document);
    }
    failedWrite(p, nomeFile);
}

// A save or export that wrote nothing is no success: the run ends with an
// error a script can see, naming the file, unless one came first; the reason
// is among the messages.
void CCmdExecute::failedWrite(CmdExecute_param& p, const QString& target)
{
    if (p.errorCode == ERR_NONE)
        p.SetError(ERR_CMDFILENONSCRITTO, target);
}

void CCmdExecute::Execute_KivDataUnit(CmdExecute_param& p)
{
    if (p.GetTabDati())
        Execute_TabDati(p);
}

void CCmdExecute::Execute_TabDati(CmdExecute_param& p)
{
    if (p.command == QLatin1String("get_cell")) {
        p.handled = true;
        Execute_TabDati_GetData(p);
    } else if (p.command == QLatin1String("get_line")) {
        p.handled = true;
        Execute_TabDati_GetLine(p);
    } else if (p.command == QLatin1String("get_tableinfo")) {
        p.handled = true;
        Execute_TabDati_GetTableInfo(p);
    }
}

int CCmdExecute::Execute_TabDati_TrovaNumRiga(CmdExecute_param& p)
{
    KDTabDati* table = p.GetTabDati();
    if (!table)
        return -1;
    if (p.row == QLatin1String("0"))
        return 0;
    const int righe = table->GetNrRighe();
    int n = CStringNumero::ConvToi(p.row);
    if (n < 1 || n > righe) {
        if (p.row.contains(QLatin1Char('='))) {
            const QStringList parti = p.row.split(QLatin1Char('='));
            const int ncd = columnNumber(*table, parti.at(0), p.namesAreXml);
            if (ncd <= 0) {
                p.SetError(ERR_CMDCOLCONFRNONTROVATA);
                return -1;
            }
            int riga = -1;
            if (table->GetNrRiga(ncd, parti.at(1), riga))
                n = riga + 1;
        }
    }
    if (n < 1 || n > righe) {
        p.SetError(ERR_CMDRIGANONTROVATA);
        return -1;
    }
    return n;
}

void CCmdExecute::Execute_TabDati_GetData(CmdExecute_param& p)
{
    KDTabDati* table = p.GetTabDati();
    const int riga = Execute_TabDati_TrovaNumRiga(p);
    if (!table || riga < 0)
        return;
    int ncd = 0;
    if (!p.column.isEmpty()) {
        ncd = columnNumber(*table, p.column, p.namesAreXml);
        if (ncd <= 0) {
            p.SetError(ERR_CMDCOLNONTROVATA, p.column);
            return;
        }
    }
    if (ncd == 0) {
        p.answer.clear();
        return;
    }
    const TipoColonna colonna = table->GetColonna(ncd);
    if (riga == 0) {
        p.answer = colonna.GetIntestazione1();
        return;
    }
    QString valore;
    table->CampoDatiGet(riga - 1, ncd, valore);
    p.answer = displayForm(p)
        ? colonna.GetDefCampo().ConvertiPerInputDati(valore, p.document->LangCurrent())
        : valore;
}

void CCmdExecute::Execute_TabDati_GetLine(CmdExecute_param& p)
{
    KDTabDati* table = p.GetTabDati();
    const int riga = Execute_TabDati_TrovaNumRiga(p);
    if (!table || riga < 0)
        return;
    const QString fine = QStringLiteral("\r\n");
    QString risposta = QStringLiteral("LineNum\t") + QString::number(riga) + fine;
    const ColonnaList& campi = table->GetVisteList().GetListaCampi();
    const LangModule* lingua = p.document->LangCurrent();
    const bool locale = displayForm(p);
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        risposta += (p.namesAreXml ? colonna.GetNomeCampoXML() : colonna.GetNomeCampo())
            + QLatin1Char('\t');
        if (riga == 0) {
            risposta += colonna.GetIntestazione1();
        } else {
            QString valore;
            table->CampoDatiGet(riga - 1, colonna.GetNrCampoDati(), valore);
            const TipoDefCampo& def = colonna.GetDefCampo();
            risposta += locale ? def.ConvertiPerInputDati(valore, lingua)
                               : def.ConvertiPerOutputXML(valore, lingua);
        }
        risposta += fine;
    }
    p.answer = risposta;
}

void CCmdExecute::Execute_TabDati_GetTableInfo(CmdExecute_param& p)
{
    KDTabDati* table = p.GetTabDati();
    if (!table)
        return;
    const QString fine = QStringLiteral("\r\n");
    const QString header = table->GetHeader().isEmpty() ? table->GetName() : table->GetHeader();
    p.answer = QStringLiteral("LineCount\t") + QString::number(table->GetNrRighe()) + fine
        + QStringLiteral("FieldCount\t")
        + QString::number(table->GetVisteList().GetListaCampi().length()) + fine
        + QStringLiteral("TableNameXml\t") + table->GetNameXML() + fine
        + QStringLiteral("TableName\t") + table->GetName() + fine + QStringLiteral("TableHeader\t")
        + header + fine;
}

void CCmdExecute::Execute_CmdDeleteLines(CmdExecute_param& p)
{
    KDTabDati* table = p.GetTabDati();
    if (!p.document || !table)
        return;
    // Compared before the step down, so that the smallest number cannot wrap.
    const int riga = CStringNumero::ConvToi(p.param1);
    const int quante = CStringNumero::ConvToi(p.param2);
    if (riga < 1 || riga > table->GetNrRighe())
        return;
    p.document->TabDatiRigheDeleteConUndoEConNotify(table, riga - 1, quante, true);
}

// Batch changes live only in the file: a run that exits afterwards saves.
void CCmdExecute::saveAfterBatchChange(CmdExecute_param& p)
{
    if (!p.startedFromCommandLine || !p.exitAfterCommand || !p.document)
        return;
    saveDocument(p, saveTarget(p));
}

void CCmdExecute::saveDocument(CmdExecute_param& p, const QString& fileName)
{
    const bool backup = ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->CreateBackup;
    if (fileName.isEmpty() || !p.document->SalvaInFile(fileName, true, backup))
        failedWrite(p, fileName);
}

void CCmdExecute::Execute_GetLastError(CmdExecute_param& p)
{
    if (p.command != QLatin1String("get_lasterror"))
        return;
    p.answer = QString::number(m_lastParameters.errorCode) + QLatin1Char('\t')
        + m_lastParameters.errorText + QLatin1String("\t\t");
    p.handled = true;
}

// As UTF-8, replacing an earlier log, but never an open book. A log that
// cannot be written would leave a batch run without a word: the failure and
// the log go to standard error instead.
void CCmdExecute::writeLogFile(const CmdExecute_param& p) const
{
    if (!ExportTarget::Accepts(p.logFile, p.document)) {
        writeToStandardError(logText(p));
        return;
    }
    const QString text = logText(p);
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(p.logFile);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
        && file.commit())
        return;
    writeToStandardError(
        QCoreApplication::translate("CCmdExecute", "The log file %1 could not be written: %2")
            .arg(p.logFile, file.errorString())
        + QLatin1String("\r\n") + logText(p));
}
