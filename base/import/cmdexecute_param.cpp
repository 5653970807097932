/*
 * Turns the arguments of a batch command, given as a program argument list, a blank-separated
 * string or a field map, into one map of names and values, then copies the fixed keys of that map
 * into members. The three readers end in readParameterTexts, which calls
 * ExtractParameters_SetVariable once the map is filled. The map is not cleared between calls: a
 * later reading adds to it and replaces equal names. SetError later composes the outcome in the
 * same object.
 */
#include "base/import/cmdexecute_param.h"

#include "base/import/cmdexecuteerrors.h"
#include "base/services/appmsg.h"
#include "base/tables/kdtabdati.h"
#include "base/values/contcampo.h"

namespace {

QString valueOf(const QMap<QString, QString>& map, const char* key)
{
    // An absent key and a key with an empty value look the same to callers: both give an empty
    // string.
    return map.value(QLatin1String(key));
}

// "%1" and "%2" replaced in one pass, so an argument holding a marker stays as given.
QString withArguments(const QString& text, const QString& arg1, const QString& arg2)
{
    QString result;
    // Inserted arguments are not scanned again: "%1 in %2" with "%2" and "x" gives "%2 in x". Any
    // other "%", a last one included, is copied as it stands.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('1') || next == QLatin1Char('2')) {
                result += next == QLatin1Char('1') ? arg1 : arg2;
                ++i;
                continue;
            }
        }
        result += text.at(i);
    }
    return result;
}

} // namespace

CmdExecute_param::CmdExecute_param() = default;

CmdExecute_param::CmdExecute_param(KivCartella* document, KivDataUnit* unit)
    : document(document)
    , unit(unit)
    , cmdMode(false)
{
}

KDTabDati* CmdExecute_param::GetTabDati() const
{
    // The type test makes the static_cast valid, so it must come before it; a null unit already
    // stops at the first operand.
    return unit && unit->GetTipoDataUnit() == 1 ? static_cast<KDTabDati*>(unit) : nullptr;
}

void CmdExecute_param::ExtractParameters_FromRunArg(const QStringList& args)
{
    // The file list starts afresh with each call, unlike the parameters map.
    fileArguments.clear();
    // A plain list rather than a field map, which holds 32700 fields at most.
    QStringList texts;
    for (const QString& arg : args) {
        // Tested on the argument as typed: a blank before the dash makes a file.
        if (arg.startsWith(QLatin1Char('-')))
            texts.append(arg);
        else if (!arg.isEmpty())
            fileArguments.append(arg);
    }
    readParameterTexts(texts);
}

void CmdExecute_param::ExtractParameters_FromString(const QString& text)
{
    // The split below knows a single separator, so other white space becomes a blank first; this
    // reaches inside double quotes too, where a tab also ends as a blank.
    QString blanks = text;
    for (QChar& c : blanks) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    ContCampo fields;
    fields.ConvFromString(blanks, QLatin1Char(' '), true);
    ExtractParameters_FromContCampo(fields);
}

void CmdExecute_param::ExtractParameters_FromContCampo(const ContCampo& fields)
{
    QStringList texts;
    const int last = fields.QueryMaxNcdUsed();
    for (int ncd = 1; ncd <= last; ++ncd)
        texts.append(fields.CampoDatiGetString(ncd));
    readParameterTexts(texts);
}

void CmdExecute_param::readParameterTexts(const QStringList& texts)
{
    for (const QString& raw : texts) {
        QString text = raw.trimmed();
        // Runs of blanks leave empty fields, which name nothing.
        if (text.isEmpty())
            continue;
        // One dash is removed and none is required, so "cmd=x" and "-cmd=x" name the same
        // parameter.
        if (text.startsWith(QLatin1Char('-')))
            text.remove(0, 1);
        // The first "=" splits, so a value may hold more of them: "-CMD_P1=a=b" gives the name
        // "cmd_p1" and the value "a=b". Without "=" the value is empty.
        const int equals = text.indexOf(QLatin1Char('='));
        const QString name = (equals < 0 ? text : text.left(equals)).toLower();
        const QString value = equals < 0 ? QString() : text.mid(equals + 1);
        // A name given twice keeps its last value.
        parameters.insert(name, value);
    }
    ExtractParameters_SetVariable();
}

void CmdExecute_param::ExtractParameters_SetVariable()
{
    command = valueOf(parameters, "cmd");
    fileName = valueOf(parameters, "cmd_file");
    password = valueOf(parameters, "cmd_pw");
    passwordFile = valueOf(parameters, "cmd_pw_file");
    table = valueOf(parameters, "cmd_table");
    column = valueOf(parameters, "cmd_column");
    row = valueOf(parameters, "cmd_row");
    param1 = valueOf(parameters, "cmd_p1");
    param2 = valueOf(parameters, "cmd_p2");
    param3 = valueOf(parameters, "cmd_p3");
    logFile = valueOf(parameters, "log_file");
    options = valueOf(parameters, "cmd_op");
    // This flag is only ever raised here; another value or a missing key leaves it as it was,
    // while the text members above are overwritten each time.
    if (valueOf(parameters, "cmd_exit") == QLatin1String("1"))
        exitAfterCommand = true;
    SetBoolFromOptions(valueOf(parameters, "cmd_names"), QLatin1Char('A'), namesAreXml);
}

void CmdExecute_param::SetBoolFromOptions(const QString& options, QChar letter, bool& flag)
{
    // Both tests run, so "Aa" ends false. A character without case, such as a digit, matches both
    // and ends false too.
    if (options.contains(letter.toUpper(), Qt::CaseSensitive))
        flag = true;
    if (options.contains(letter.toLower(), Qt::CaseSensitive))
        flag = false;
}

TriStateBool CmdExecute_param::GetBoolFromOptions(const QString& options, QChar letter)
{
    if (options.contains(letter.toUpper(), Qt::CaseSensitive))
        return TriStateBool(true);
    if (options.contains(letter.toLower(), Qt::CaseSensitive))
        return TriStateBool(false);
    return TriStateBool();
}

bool CmdExecute_param::IsKnownParameter(const QString& name)
{
    // The comparison is exact, so the name must be in lower case, as readParameterTexts stores it.
    // Names with no member of their own, such as "export_ss", stay readable in the parameters map
    // only.
    static const char* const known[] = { "cmd", "cmd_file", "cmd_pw", "cmd_pw_file", "cmd_table",
        "cmd_column", "cmd_row", "cmd_p1", "cmd_p2", "cmd_p3", "log_file", "cmd_op", "cmd_exit",
        "cmd_names", "nonetwork", "export_ss", "export_include", "export_op_html",
        "export_op_excel", "export_op_xml", "export_op_txt", "export_use_param",
        "export_include_ma", "export_include_mv", "export_include_mm", "period_begin",
        "period_end", "period_all", "vat_op", "vat_text", "group_text", "vat_sort" };
    for (const char* key : known) {
        if (name == QLatin1String(key))
            return true;
    }
    return false;
}

void CmdExecute_param::SetError(int code, const QString& arg1, const QString& arg2)
{
    errorCode = code;
    // The code is padded to three digits, so 5 begins the text with "005: ". A code without a
    // description leaves just this prefix and the general error text.
    errorText = QStringLiteral("%1: ").arg(code, 3, 10, QLatin1Char('0'))
        + QString(AppMsg(AppMsg::ERR_CMDERROR, -1))
        + withArguments(CmdExecuteErrors::GetErrorDescr(code), arg1, arg2);
}
