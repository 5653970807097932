/*
 * Gathers texts under message ids and exports them as text or HTML. Accept filters a message, has
 * FindMsgId read the key from the source line its location names, and appends a row to the model;
 * GetMsgIds and both exports take their rows from that model, so they belong after the walk. The
 * public settings englishLanguage, languages and includeTextIds are consulted during the walk and
 * must be set before it. Source files read once stay in sourceLines for later messages.
 */
#include "devtools/translations/translationerrormessagesvisitor.h"

#include "base/services/cprogrversion.h"
#include "devtools/translations/testtranslations.h"
#include "portal/kivaraportal.h"
#include "system/cdate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>

#include <map>

namespace {

// A cell equal to code is exported as name, and token is appended to the sort key; its leading
// digit fixes the order of the languages within an id.
struct LanguageSort
{
    const char* code;
    const char* name;
    const char* token;
};

const LanguageSort languageSorts[] = {
    { "de", "German", "1German" },
    { "en", "English", "2English" },
    { "fr", "French", "3French" },
    { "it", "Italian", "4Italian" },
    { "nl", "Dutch", "5Dutch" },
    { "zh", "Chinese, Simplified", "6Chinese" },
};

// Keeps a cell on one line: a "\r\n" ends up as a single space, since the line feed is replaced
// and the carriage return removed. Double and curly quotes become apostrophes.
QString cleanCell(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    text.replace(QChar(0x2018), QLatin1Char('\''));
    text.replace(QChar(0x2019), QLatin1Char('\''));
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    text.replace(QChar(0x201C), QLatin1Char('\''));
    text.replace(QChar(0x201D), QLatin1Char('\''));
    return text;
}

} // namespace

TranslationErrorMessagesVisitor::TranslationErrorMessagesVisitor()
{
    model.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("MsgId")));
    model.setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Language")));
    model.setHorizontalHeaderItem(2, new QStandardItem(QStringLiteral("Text")));
}

void TranslationErrorMessagesVisitor::Accept(
    QDomElement message, const QString& context, const QString& fileName)
{
    const QDomElement source = message.firstChildElement(QStringLiteral("source"));
    const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
    if (source.isNull() || translation.isNull())
        return;
    // A finished translation has no type attribute; unfinished, vanished and obsolete ones do.
    if (!translation.attribute(QStringLiteral("type")).isEmpty())
        return;
    const QDomElement location = message.firstChildElement(QStringLiteral("location"));
    if (location.isNull())
        return;
    const QString sourceFile = location.attribute(QStringLiteral("filename"));
    // A missing or non-numeric line gives 0, which FindMsgId turns down.
    const int line = location.attribute(QStringLiteral("line")).toInt();
    const QString key = FindMsgId(sourceFile, line, fileName);
    if (key.isEmpty())
        return;
    const QString lang = GetLanguage(fileName).toLower();
    if (lang.isEmpty()) {
        qWarning() << "Invalid language in file" << fileName;
        return;
    }
    // The code is in lower case here and compared exactly, so the list must hold lower-case codes
    // such as "it"; an empty list lets each language through.
    if (!languages.isEmpty() && !languages.contains(lang))
        return;
    const QString id = (context + QStringLiteral("::") + key).toLower();
    model.appendRow(
        { new QStandardItem(id), new QStandardItem(lang), new QStandardItem(translation.text()) });
    // The source text serves as the English row, taken from the files of one chosen language so
    // that it is not added again for each other one. The language list is not asked about "en".
    if (!englishLanguage.isEmpty() && englishLanguage == lang)
        model.appendRow({ new QStandardItem(id), new QStandardItem(QStringLiteral("en")),
            new QStandardItem(source.text()) });
}

QString TranslationErrorMessagesVisitor::resolveSourceFile(const QString& sourceFile) const
{
    const QString folder = TestTranslations::translationsFolder();
    if (folder.isEmpty())
        return QString();
    // The tree is the folder holding src/ (or resources/) with the translations.
    const QString root
        = QFileInfo(QDir::cleanPath(folder + QStringLiteral("/../.."))).canonicalFilePath();
    // Locations are relative to the translation folder: with /w/src/translations, "../a.cpp"
    // becomes /w/src/a.cpp, and the tree is /w.
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(sourceFile));
    // A location is a catalogue source of this tree; one that leads out of it
    // is not read.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // Both paths have their links resolved, and a missing file gives an empty one. The added slash
    // keeps /w from matching /w2/a.cpp; "/" already ends in it.
    if (root.isEmpty() || canonical.isEmpty()
        || !canonical.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/')))
        return QString();
    return canonical;
}

QString TranslationErrorMessagesVisitor::FindMsgId(
    const QString& sourceFile, int line, const QString& tsFileName)
{
    if (sourceFile.isEmpty())
        return QString();
    QStringList lines = sourceLines.value(sourceFile);
    // Asked separately because an empty file is cached as an empty list. Failures are not cached,
    // so the next message of that file tries and warns again.
    if (!sourceLines.contains(sourceFile)) {
        const QString path = resolveSourceFile(sourceFile);
        QFile file(path);
        if (path.isEmpty() || file.size() > MaxSourceFileSize
            || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning() << "Unable to open file:" << sourceFile;
            return QString();
        }
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        while (!stream.atEnd())
            lines.append(stream.readLine());
        sourceLines.insert(sourceFile, lines);
    }
    if (line < 1 || line > lines.size())
        return QString();
    const QString text = lines.at(line - 1);
    if (text.isEmpty()) {
        qWarning() << "Empty row found, did you run lupdate on" << tsFileName;
        return QString();
    }
    // Takes what follows the parenthesis up to a space or comma: "CASE_HELPID(Abc, 12)" gives
    // "Abc".
    static const QRegularExpression helpId(QStringLiteral(" *CASE_HELPID[^\\(]*\\( *([^ ,]+).*"));
    static const QRegularExpression textId(QStringLiteral(" *CASE_TEXTID[^\\(]*\\( *([^ ,]+).*"));
    QRegularExpressionMatch match = helpId.match(text);
    if (match.hasMatch())
        return match.captured(1);
    if (includeTextIds) {
        match = textId.match(text);
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}

QString TranslationErrorMessagesVisitor::GetLanguage(const QString& tsFileName)
{
    if (tsFileName.isEmpty())
        return QString();
    static const QRegularExpression pattern(QStringLiteral("kiv\\d+_([a-z]+).*"));
    const QRegularExpressionMatch match = pattern.match(tsFileName);
    if (!match.hasMatch())
        return QString();
    const QString part = match.captured(1);
    // Cut to two letters, "kiv8000_ita.ts" gives "it"; "chs" would give "ch", hence its own case.
    return part == QLatin1String("chs") ? QStringLiteral("zh") : part.left(2);
}

QSet<QString> TranslationErrorMessagesVisitor::GetMsgIds() const
{
    QSet<QString> ids;
    // Accept fills the three cells of a row, so they are read without a null test here and in
    // ExportToHtml; rows added elsewhere must be complete too.
    for (int row = 0; row < model.rowCount(); ++row)
        ids.insert(model.item(row, 0)->text());
    return ids;
}

QString TranslationErrorMessagesVisitor::ExportToTsv() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("#CreationDate=") + CDate::DataOggi() + crlf
        + QStringLiteral("#ApplicationName=") + QCoreApplication::applicationName() + crlf
        + QStringLiteral("#ApplicationVersion=") + QCoreApplication::applicationVersion() + crlf
        + QStringLiteral("#CurrentVersion=") + CProgrVersion::GetCurrentVersionString() + crlf;
    // QString's own ordering compares 16-bit units.
    std::map<QString, QString> lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        QString key;
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QStandardItem* item = model.item(row, column);
            QString cell = cleanCell(item ? item->text() : QString());
            if (column == 0)
                key = cell;
            for (const LanguageSort& sort : languageSorts) {
                if (cell == QLatin1String(sort.code)) {
                    cell = QLatin1String(sort.name);
                    key += QLatin1String(sort.token);
                    break;
                }
            }
            cells.append(cell);
        }
        // Rows with the same key overwrite each other, the last one staying. "app::abc" in English
        // has the key "app::abc2English" and so comes after "app::abc1German".
        lines[key] = cells.join(QLatin1Char(' '));
    }
    for (const auto& entry : lines)
        text += entry.second + crlf;
    return text;
}

QString TranslationErrorMessagesVisitor::ExportToHtml(const QString& language) const
{
    QString html = QStringLiteral("<html><body>");
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!model.item(row, 1)->text().startsWith(language, Qt::CaseInsensitive))
            continue;
        const QString id = model.item(row, 0)->text();
        // Escaped, so that a text holding "<" or "&" cannot break the list.
        html += QStringLiteral("<tr><td>") + id.toHtmlEscaped()
            + QStringLiteral("</td><td><a href=\"")
            + KivaraPortal::GetHelpTopicUrl(id, QString()).toString().toHtmlEscaped()
            + QStringLiteral("\">") + model.item(row, 2)->text().toHtmlEscaped()
            + QStringLiteral("</a></td></tr>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}
