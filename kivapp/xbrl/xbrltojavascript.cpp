#include "kivapp/xbrl/xbrltojavascript.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/tables/fastgetnrriga.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrltablerows.h"
#include "kivapp/xbrl/xbrlxml.h"
#include "system/textdef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The questions before a file the statement names is read from outside its
// folder, or copied over a file already in the script's folder.
class XbrlFilesQuestion : public TextDef
{
public:
    enum Row { OutsideFiles, ReplaceFile };
    explicit XbrlFilesQuestion(Row row)
        : TextDef("XbrlToJavascript", -1)
    {
        if (row == OutsideFiles)
            setRow("XBRL_ASK_OUTSIDE_FILES",
                "The statement names these files outside its folder. Copy them into the "
                "script and its package?",
                nullptr, true);
        else
            setRow("XBRL_ASK_REPLACE_FILE",
                "This file is already in the script's folder. Replace it with the interface "
                "file the statement names?",
                nullptr, true);
    }
};

// A header value with a line break would end the comment and start code.
bool hasLineBreak(const QString& text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0x2028
            || c.unicode() == 0x2029)
            return true;
    return false;
}

} // namespace

QString Quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
        } else if (c == QLatin1Char('\r')) {
            out += QLatin1String("\\r");
        } else if (u == 0x2028 || u == 0x2029) {
            // Line terminators of the script language: a literal holding one raw ends there.
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('\'');
    return out;
}

XbrlToJavascript::XbrlToJavascript(ContXbrlProsp* contXbrlProsp)
    : contXbrlProsp(contXbrlProsp)
{
}

XbrlToJavascript::~XbrlToJavascript() = default;

void XbrlToJavascript::Clear()
{
    listErrors.clear();
    calculationRoles.clear();
    mapElements.clear();
}

bool XbrlToJavascript::Run(QString& out)
{
    Clear();
    LoadElementsFromTableConcepts();
    out.clear();
    out += ScriptIncludeLicenseText();
    out += ScriptHeader();
    out += ScriptIncludeExternalCode();
    out += ScriptAddParam();
    out += ScriptGetMapElements();
    out += ScriptAccountsMapping();
    out += ScriptAddFunctionSumRole();
    return true;
}

QString XbrlToJavascript::Tab(int n)
{
    return n > 0 ? QString(2 * n, QLatin1Char(' ')) : QString();
}

bool XbrlToJavascript::IsScriptName(const QString& role)
{
    for (const QChar c : role) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '_' || u == '$';
        if (!ok)
            return false;
    }
    return true;
}

bool XbrlToJavascript::IsPlainNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    int digits = 0;
    while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
        ++i;
        ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        int decimals = 0;
        while (i < n && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            ++i;
            ++decimals;
        }
        if (decimals == 0)
            return false;
    }
    return i == n;
}

KivCartella* XbrlToJavascript::document() const
{
    return contXbrlProsp ? contXbrlProsp->GetCartella() : nullptr;
}

void XbrlToJavascript::addError(const QString& text)
{
    listErrors.append(XbrlXml::message(text));
}

QStringList XbrlToJavascript::GetValuesFromTabScriptParam(
    const QString& key1, const QString& key2, const QString& key3) const
{
    return XbrlTableRows::scriptParamValues(contXbrlProsp, key1, key2, key3);
}

QString XbrlToJavascript::firstValue(const QString& key1, const QString& key2) const
{
    return GetValuesFromTabScriptParam(key1, key2, QString()).value(0);
}

void XbrlToJavascript::LoadElementsFromTableConcepts()
{
    const RigaList* concepts
        = contXbrlProsp ? XbrlTableRows::mainRows(contXbrlProsp->tabConcepts) : nullptr;
    if (!concepts)
        return;
    const QStringList wanted
        = GetValuesFromTabScriptParam(QStringLiteral("LABEL_LANG"), QString(), QString());
    // Ascending language codes that are also asked for.
    QList<QPair<QString, int>> languages;
    const QMap<QString, int> columns = XbrlTableRows::labelColumns(contXbrlProsp);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        if (wanted.contains(it.key()))
            languages.append({ it.key(), it.value() });
    for (int i = 0; i < concepts->count(); ++i) {
        const TipoRiga* row = concepts->at(i);
        Element e = XbrlTableRows::conceptElement(*row);
        for (const auto& language : qAsConst(languages))
            e.label += Quote(language.first) + QLatin1Char(':')
                + Quote(row->CampoDatiGetString(language.second).remove(QLatin1Char('\'')))
                + QStringLiteral(", ");
        mapElements.insert(e.id, e);
        mapElements.insert(e.prefixedName, e);
    }
}

bool XbrlToJavascript::GetElement(QString key, Element& out) const
{
    out = Element();
    const auto it = mapElements.constFind(key);
    if (it == mapElements.constEnd())
        return false;
    out = it.value();
    return true;
}

QString XbrlToJavascript::GetRoleLabel(QString role) const
{
    const RigaList* rows
        = contXbrlProsp ? XbrlTableRows::mainRows(contXbrlProsp->tabCalculation) : nullptr;
    if (role.isEmpty() || !rows || rows->count() == 0)
        return QString();
    const FastGetNrRiga lookup(*rows, 1010, 0);
    int index = -1;
    if (!lookup.GetNrRiga(1010, role, index) || !rows->at(index))
        return QString();
    return rows->at(index)->CampoDatiGetString(1012);
}

QString XbrlToJavascript::ScriptHeader()
{
    static const struct
    {
        const char* label;
        const char* key2;
    } attributes[] = {
        { "// @id = ", "ID" },
        { "// @doctype = ", "DOCTYPE" },
        { "// @docproperties = ", "DOCPROPERTIES" },
        { "// @publisher = ", "PUBLISHER" },
        { "// @pubdate = ", "PUBDATE" },
        { "// @description = ", "DESCRIPTION" },
        { "// @task = ", "TASK" },
        { "// @exportfilename = ", "EXPORTFILENAME" },
        { "// @exportfiletype = ", "EXPORTFILETYPE" },
        { "// @inputdatasource = ", "INPUTDATASOURCE" },
        { "// @encoding = ", "INPUTENCODING" },
        { "// @timeout = ", "TIMEOUT" },
    };
    const QString properties = QStringLiteral("SCRIPT_PROPERTIES");
    calculationRoles.clear();
    for (const QString& role :
        GetValuesFromTabScriptParam(QStringLiteral("CALCULATION_ROLE"), QString(), QString()))
        calculationRoles.insert(role);
    QString text;
    for (const auto& attribute : attributes) {
        const QString key2 = QLatin1String(attribute.key2);
        const QString value = firstValue(properties, key2);
        if (value.isEmpty())
            continue;
        if (hasLineBreak(value)) {
            addError(
                QStringLiteral("Script property %1 holds a line break and is left out.").arg(key2));
            continue;
        }
        text += QLatin1String(attribute.label) + value + QLatin1Char('\n');
    }
    text += QLatin1Char('\n');
    return text;
}

QString XbrlToJavascript::absoluteName(const QString& fileName) const
{
    KivCartella* cartella = document();
    if (!cartella)
        return QString();
    QString absolute = cartella->absoluteFilePath(fileName);
    if (absolute.isEmpty())
        absolute = cartella->PathCartella() + fileName;
    return absolute;
}

QString XbrlToJavascript::statementFolder() const
{
    KivCartella* cartella = document();
    if (!cartella)
        return QString();
    return QFileInfo(QFileInfo(absoluteName(QStringLiteral("x"))).absolutePath())
        .canonicalFilePath();
}

bool XbrlToJavascript::insideStatementFolder(const QString& absolute) const
{
    const QString folder = statementFolder();
    const QString real = QFileInfo(absolute).canonicalFilePath();
    return !folder.isEmpty() && !real.isEmpty()
        && real.startsWith(QDir(folder).absolutePath() + QLatin1Char('/'));
}

bool XbrlToJavascript::mayRead(const QString& absolute)
{
    if (insideStatementFolder(absolute))
        return true;
    const QString real = QFileInfo(absolute).canonicalFilePath();
    if (real.isEmpty())
        return false;
    if (!askedFiles.contains(real)) {
        // One question for every file outside that the statement names and
        // that was not asked for yet; the answer holds for those files only.
        QStringList outside;
        QStringList shown;
        for (const char* key : { "SCRIPT_LICENSE", "SCRIPT_FILE", "UI_FILE" }) {
            for (const QString& name :
                GetValuesFromTabScriptParam(QLatin1String(key), QString(), QString())) {
                const QString file = absoluteName(name);
                const QString canonical = QFileInfo(file).canonicalFilePath();
                if (name.isEmpty() || canonical.isEmpty() || insideStatementFolder(file)
                    || askedFiles.contains(canonical) || outside.contains(canonical))
                    continue;
                outside.append(canonical);
                shown.append(QDir::toNativeSeparators(canonical));
            }
        }
        if (!outside.contains(real)) {
            outside.append(real);
            shown.append(QDir::toNativeSeparators(real));
        }
        const bool agreed = IUserPrompt::Get()->Continue(shown.join(QLatin1Char('\n')),
            XbrlFilesQuestion(XbrlFilesQuestion::OutsideFiles), false);
        for (const QString& file : qAsConst(outside)) {
            askedFiles.insert(file);
            if (agreed)
                agreedFiles.insert(file);
        }
    }
    return agreedFiles.contains(real);
}

bool XbrlToJavascript::mayReplace(const QString& existing)
{
    return IUserPrompt::Get()->Continue(QDir::toNativeSeparators(existing),
        XbrlFilesQuestion(XbrlFilesQuestion::ReplaceFile), false);
}

QString XbrlToJavascript::ScriptInclude(QString fileName)
{
    if (!document())
        return QString();
    if (fileName.isEmpty()) {
        addError(QStringLiteral("Error loading external file : value is empty"));
        return QString();
    }
    const QString absolute = absoluteName(fileName);
    QFile file(absolute);
    if (!QFileInfo(absolute).isFile()) {
        addError(QStringLiteral("Error loading external file: ") + absolute
            + QStringLiteral(" not found"));
        return QString();
    }
    if (!mayRead(absolute)) {
        addError(QStringLiteral("Error loading external file: ") + absolute
            + QStringLiteral(" lies outside the statement's folder and was not read"));
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        addError(QStringLiteral("Error loading external file: ") + absolute
            + QStringLiteral(" not found"));
        return QString();
    }
    if (file.size() > XbrlXml::MaxBytes) {
        addError(QStringLiteral("Error loading external file: ") + absolute
            + QStringLiteral(" is too large"));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

QString XbrlToJavascript::ScriptIncludeLicenseText()
{
    QString text;
    for (const QString& name :
        GetValuesFromTabScriptParam(QStringLiteral("SCRIPT_LICENSE"), QString(), QString()))
        text += ScriptInclude(name);
    return text;
}

QString XbrlToJavascript::ScriptIncludeExternalCode()
{
    QString text;
    for (const QString& name :
        GetValuesFromTabScriptParam(QStringLiteral("SCRIPT_FILE"), QString(), QString()))
        text += ScriptInclude(name);
    return text;
}
