#include "devtools/testrun/testloggerdifferenceswritervisitor.h"

#include "kivapp/filtri/core/jstestresults.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

namespace {

constexpr char Tab = '\t';

QString indentedJson(const QString& text, bool* ok = nullptr)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    const bool parsed = error.error == QJsonParseError::NoError && !doc.isNull();
    if (ok)
        *ok = parsed;
    return parsed ? QString::fromUtf8(doc.toJson(QJsonDocument::Indented)) : QString();
}

// LaTeX rows end with " \\" as line breaks; they say nothing about the difference.
QString withoutLatexLineEnd(const QString& row)
{
    return row.endsWith(QLatin1String(" \\\\")) ? row.left(row.size() - 3) : row;
}

} // namespace

TestLoggerDifferencesWriterVisitor::TestLoggerDifferencesWriterVisitor(
    QTextStream* out, const QString& headingPrefix)
    : stream(out)
    , prefix(headingPrefix)
{
    pending << Record() << Record();
}

void TestLoggerDifferencesWriterVisitor::visit(
    const ResultPair& pair, const QString& k1, const QString& k2, const QString& k3)
{
    Record record;
    record.pair = pair;
    record.k1 = k1;
    record.k2 = k2;
    record.k3 = k3;
    record.placeholder = false;
    pending << record;
    writeResultLine();
}

void TestLoggerDifferencesWriterVisitor::flush()
{
    while (!pending.isEmpty())
        writeResultLine();
    if (stream)
        stream->flush();
}

void TestLoggerDifferencesWriterVisitor::writeMultiLineResult(
    const QString& text, const QString& indent)
{
    if (!stream || text.isEmpty())
        return;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        *stream << indent << line << '\n';
    }
}

void TestLoggerDifferencesWriterVisitor::writeDifferenceRows(
    const QString& reference, const QString& test, bool latex)
{
    JsScripts::JsTestResults results;
    results.compareResults(reference, test);
    if (results.hasDifferences())
        results.writeTestDifferences(*stream, latex ? &withoutLatexLineEnd : nullptr);
}

void TestLoggerDifferencesWriterVisitor::writeResultLine()
{
    if (pending.isEmpty())
        return;
    const Record previous = pending.value(0);
    const Record current = pending.value(1);
    const Record next = pending.value(2);
    pending.removeFirst();
    if (current.placeholder || !stream)
        return;

    const bool opensGroup = current.k1 != previous.k1;
    const bool hasFollower = current.k1 == next.k1;
    const QString& test = current.pair.testValue;
    const QString& reference = current.pair.referenceValue;
    const bool json = test.startsWith(QLatin1Char('{')) && reference.startsWith(QLatin1Char('{'));
    const bool latex = !json && test.startsWith(QLatin1String("\\begin{"))
        && reference.startsWith(QLatin1String("\\begin{"));
    QTextStream& out = *stream;
    const QString heading = prefix + current.k1;

    if (json || latex) {
        if (opensGroup)
            out << heading << '\n';
        out << Tab << current.k2 << Tab << current.k3 << Tab << '\n';
        if (latex) {
            writeDifferenceRows(reference, test, true);
            return;
        }
        bool parsed = false;
        const QString testForm = indentedJson(test, &parsed);
        if (!parsed) {
            writeMultiLineResult(test, QStringLiteral("\t\t\t"));
            writeMultiLineResult(reference, QStringLiteral("\t\t\t\t"));
            return;
        }
        writeDifferenceRows(indentedJson(reference), testForm, false);
        return;
    }

    if (!test.contains(QLatin1Char('\n')) && !reference.contains(QLatin1Char('\n'))) {
        if (opensGroup) {
            out << heading;
            if (hasFollower)
                out << '\n';
        }
        out << Tab << current.k2 << Tab << current.k3 << Tab << test << Tab << reference << '\n';
        return;
    }
    if (opensGroup)
        out << heading;
    out << '\n';
    out << Tab << current.k2 << Tab << current.k3 << '\n';
    writeMultiLineResult(test, QStringLiteral("\t\t\t"));
    writeMultiLineResult(reference, QStringLiteral("\t\t\t\t"));
}
