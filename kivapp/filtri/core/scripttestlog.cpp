/*
 * Writes the log of a script test to a stream as LaTeX text. logRun() frames one test file:
 * addFileBegin() writes the info lines and the preamble, the script adds its tests and values, and
 * addFileEnd() closes the document. m_out is also the state: addFileEnd() sets it to null, and
 * from then on the writing methods do nothing, so one object logs one file. Titles and values are
 * escaped for LaTeX, while addComment() and addInfo() only take out line breaks.
 */
#include "kivapp/filtri/core/scripttestlog.h"

#include "base/services/cprogrversion.h"
#include "kivapp/filtri/core/testrunenvironment.h"
#include "report/document/documentnode.h"
#include "report/outputs/latexplainvisitor.h"
#include "system/cstringconversione.h"
#include "system/csystem.h"

#include <QDateTime>
#include <QTextStream>

namespace {

QString latex(const QString& text)
{
    return CStringConversione::StringToLatexText(text);
}

QString braced(const QString& text)
{
    return QLatin1Char('{') + text + QLatin1Char('}');
}

} // namespace

ScriptTestLog::ScriptTestLog(QTextStream* stream, QObject* parent)
    : QObject(parent)
    , m_out(stream)
{
    // The file's elapsed time counts from here, not from addFileBegin().
    m_fileTimer.start();
}

ScriptTestLog::~ScriptTestLog()
{
    // Closes a log that is still open, as after a failed run; after an earlier addFileEnd() it
    // does nothing.
    addFileEnd();
}

void ScriptTestLog::writeLine(const QString& line)
{
    // This test is what lets addSection(), addComment() and the like run without one of their own.
    // Qt::endl also flushes, so each line is passed on at once, even if the script later stops the
    // program.
    if (m_out)
        *m_out << line << Qt::endl;
}

void ScriptTestLog::writeCommentLine(const QString& comment)
{
    // Unlike addComment(), this writes nothing for an empty comment and escapes the text.
    if (!comment.isEmpty())
        writeLine(QLatin1Char('%') + latex(comment));
}

void ScriptTestLog::addFileBegin(const QString& path)
{
    if (!m_out)
        return;
    // Read once, so that date and time belong to the same moment; two readings around midnight
    // could pair the old date with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    addInfo(QStringLiteral("info_test_name"), path);
    addInfo(QStringLiteral("info_test_app"), CProgrVersion::GetAppFullName(),
        CProgrVersion::GetCurrentVersionString());
    addInfo(QStringLiteral("info_test_os"), CSystem::GetOsName());
    addInfo(QStringLiteral("info_test_qt"), QString::fromLatin1(qVersion()));
    addInfo(QStringLiteral("info_test_date"), now.date().toString(QStringLiteral("yyyy-MM-dd")),
        now.time().toString(QStringLiteral("hh:mm:ss.zzz")));
    writeLine(QStringLiteral("\\documentclass{report}"));
    writeLine(QStringLiteral("\\usepackage{color}"));
    writeLine(QStringLiteral("\\usepackage{adjustbox}"));
    writeLine(QStringLiteral("\\begin{document}"));
    // writeTable(), writeReport(), addFatalError() and addKeyValue() write the names defined from
    // here on, so a changed name or argument count must be changed there too.
    writeLine(QStringLiteral("\\newenvironment{tablevalue}[2]"));
    writeLine(QStringLiteral(
        "   {\\textbf{Table: #1}\\\\\\begin{adjustbox}{max width=\\textwidth}\\tabular{#2}}"));
    // Two definitions on one line: expected logs keep it so.
    writeLine(QStringLiteral("   {\\endtabular\\end{adjustbox}}"
                             "\\newenvironment{reportvalue}[1]{\\textbf{Report: #1}\\\\}{\\\\}"));
    writeLine(QStringLiteral("\\newcommand{\\info}[2]{\\textit{#1: #2}\\\\}"));
    writeLine(QStringLiteral(
        "\\newcommand{\\fatalerror}[1]{\\textbf{\\textcolor[rgb]{1,0,0}{Fatal error: #1}}\\\\}"));
    writeLine(QStringLiteral("\\newcommand{\\keyvalue}[2]{\\textbf{Keyvalue: #1} #2\\\\}"));
    writeLine(QStringLiteral("\\newcommand{\\excltest}[1]{#1}}"));
    addComment(QStringLiteral("Begin test data"));
}

void ScriptTestLog::addFileEnd()
{
    if (!m_out)
        return;
    addInfo(QStringLiteral("info_test_time_elapsed"), elapsedTimeString(m_fileTimer.elapsed()));
    writeLine(QStringLiteral("\\end{document}"));
    // Flushed before the pointer is dropped. The stream itself is not deleted here, as it belongs
    // to the caller.
    m_out->flush();
    m_out = nullptr;
}

QString ScriptTestLog::elapsedTimeString(qint64 ms)
{
    const QChar zero(QLatin1Char('0'));
    // 3725042 ms gives 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 42 ms, so
    // "01:02:05.042". Hours are not wrapped: 100 hours show as 100.
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, zero)
        .arg((ms / 60000) % 60, 2, 10, zero)
        .arg((ms / 1000) % 60, 2, 10, zero)
        .arg(ms % 1000, 3, 10, zero);
}

QString ScriptTestLog::cleanComment(const QString& text)
{
    QString result = text;
    // A LaTeX comment ends with its line, so a break inside the text would let the rest into the
    // document. "a\r\nb" becomes "a b".
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    result.remove(QLatin1Char('\r'));
    return result;
}

void ScriptTestLog::addTestBegin(const QString& key, const QString& comment)
{
    if (!m_out)
        return;
    writeCommentLine(comment);
    writeLine(QStringLiteral("\\begin{test}") + braced(latex(key)));
    // Each open test has its own timer, the innermost last, so the time of an outer test includes
    // the tests inside it.
    m_testTimers.append(QElapsedTimer());
    m_testTimers.last().start();
}

void ScriptTestLog::addTestEnd()
{
    if (!m_out)
        return;
    // An end without a begin still writes its closing line, but no elapsed time.
    if (!m_testTimers.isEmpty()) {
        addInfo(QStringLiteral("info_test_time_elapsed"),
            elapsedTimeString(m_testTimers.last().elapsed()));
        m_testTimers.removeLast();
    }
    writeLine(QStringLiteral("\\end{test}"));
}

void ScriptTestLog::addSection(const QString& key)
{
    writeLine(QStringLiteral("\\section") + braced(latex(key)));
}

void ScriptTestLog::addSubSection(const QString& key)
{
    writeLine(QStringLiteral("\\subsection") + braced(latex(key)));
}

void ScriptTestLog::addSubSubSection(const QString& key)
{
    writeLine(QStringLiteral("\\subsubsection") + braced(latex(key)));
}

void ScriptTestLog::addComment(const QString& comment)
{
    writeLine(QLatin1Char('%') + cleanComment(comment));
}

void ScriptTestLog::addInfo(
    const QString& key, const QString& value1, const QString& value2, const QString& value3)
{
    // No arg() or format string is involved, so both percent signs are written, which sets these
    // lines apart from those of addComment(). Key "info_test_os" with value "Linux" gives
    // %%info_test_os{Linux}. The first value is written even when empty; an empty value2 is left
    // out, and value3 then takes the second place.
    QString line = QStringLiteral("%%") + cleanComment(key) + braced(cleanComment(value1));
    if (!value2.isEmpty())
        line += braced(cleanComment(value2));
    if (!value3.isEmpty())
        line += braced(cleanComment(value3));
    writeLine(line);
}

void ScriptTestLog::addFatalError(const QString& error)
{
    writeLine(QStringLiteral("\\fatalerror") + braced(latex(error)));
}

void ScriptTestLog::addKeyValue(const QString& key, const QString& value, const QString& comment)
{
    if (!m_out)
        return;
    writeCommentLine(comment);
    // No closing brace after the value: stored logs have none.
    writeLine(QStringLiteral("\\keyvalue") + braced(latex(key)) + QLatin1Char('{') + latex(value));
}

void ScriptTestLog::writeReport(
    const QString& key, const Report::DocumentNode* document, const QString& comment)
{
    if (!m_out)
        return;
    writeCommentLine(comment);
    if (!document) {
        // A missing document becomes an entry in the log, and the script goes on.
        addFatalError(QStringLiteral("Invalid table object"));
        return;
    }
    writeLine(QStringLiteral("\\begin{reportvalue}") + braced(latex(key)));
    {
        // The visitor writes to the stream directly, past the null test in writeLine(), so m_out
        // must be tested above. The block ends the visitor before the closing line is written.
        Report::LatexPlainVisitor visitor(*m_out);
        document->Accept(visitor);
    }
    writeLine(QStringLiteral("\\end{reportvalue}"));
}

void ScriptTestLog::writeTable(
    const QString& key, const QString* latexTable, const QString& comment)
{
    if (!m_out)
        return;
    writeCommentLine(comment);
    // Null means that there is no table; an empty text passes and is written as it is.
    if (!latexTable) {
        addFatalError(QStringLiteral("Invalid table object"));
        return;
    }
    QString text = *latexTable;
    // The key becomes the first argument of tablevalue, and the column layout already in the text
    // becomes the second: with key T, \begin{tabular}{ll} turns into \begin{tablevalue}{T}{ll}.
    // The end must be renamed as well, or the environments would not match.
    text.replace(QStringLiteral("\\begin{tabular}"),
        QStringLiteral("\\begin{tablevalue}{%1}").arg(latex(key)));
    text.replace(QStringLiteral("\\end{tabular}"), QStringLiteral("\\end{tablevalue}"));
    *m_out << text;
    m_out->flush();
}

QString ScriptTestLog::missingFileText(const QString& path)
{
    return QStringLiteral("Test failed, File not found: %1").arg(path);
}

bool ScriptTestLog::logRun(
    const QString& path, QTextStream& out, const std::function<bool(QString& error)>& runScript)
{
    addFileBegin(path);
    QString error;
    bool ok = false;
    {
        // The environment lasts for the script run alone; the block ends it before the log is
        // closed or the error is written.
        const TestRunEnvironment environment;
        ok = runScript(error);
    }
    if (ok) {
        addFileEnd();
        return true;
    }
    // After a failure the error text goes to the caller's stream, and the log stays open until
    // addFileEnd() is called or the object ends.
    out << error;
    return false;
}
