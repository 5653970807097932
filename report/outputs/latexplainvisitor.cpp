/*
 * Turns one walk over a report's node tree into LaTeX text. OpenDoc writes the preamble, Accept on
 * the document then drives the enter, text and leave callbacks, and CloseDoc ends the document, so
 * they must run in that order. The callbacks share flags: one says that the next cell of the row
 * needs a separator before it, another that the next text needs a space before it.
 */
#include "report/outputs/latexplainvisitor.h"

#include "report/document/inode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"

#include <QTextStream>

namespace Report {

namespace {

const TableCellNode* asCell(const INode& node)
{
    return dynamic_cast<const TableCellNode*>(&node);
}

} // namespace

LatexPlainVisitor::LatexPlainVisitor(QTextStream& stream)
    : stream(&stream)
{
}

LatexPlainVisitor::~LatexPlainVisitor()
{
    // Pushes out what the stream still buffers, so the stream must outlive the visitor.
    stream->flush();
}

// Makes one pass over the source text, so the backslashes and braces added here are not escaped
// again: "A_B 5%" becomes "A\_B 5\%".
QString LatexPlainVisitor::Escape(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        // The empty braces after a command end its name; without them a following letter would
        // join the name and a following space would be swallowed.
        switch (c.unicode()) {
        case '\\':
            result += QLatin1String("\\textbackslash{}");
            break;
        case '^':
            result += QLatin1String("\\textasciicircum{}");
            break;
        case '~':
            result += QLatin1String("\\textasciitilde{}");
            break;
        // LaTeX's default font encoding prints these as other glyphs.
        case '<':
            result += QLatin1String("\\textless{}");
            break;
        case '>':
            result += QLatin1String("\\textgreater{}");
            break;
        case '|':
            result += QLatin1String("\\textbar{}");
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            result += QLatin1Char('\\');
            result += c;
            break;
        default:
            result += c;
        }
    }
    return result;
}

void LatexPlainVisitor::OpenDoc(const QString& title)
{
    *stream << "\\documentclass{report}\n";
    *stream << "\\title{" << Escape(title) << "}\n";
    *stream << "\\begin{document}\n";
    *stream << "\\newcommand{\\excltest}[1]{#1}\n";
}

void LatexPlainVisitor::CloseDoc()
{
    *stream << "\\end{document}\n";
}

bool LatexPlainVisitor::VisitNodeEnter(const INode& node)
{
    const QString& tag = node.GetTag();
    if (tag == QLatin1String("td")) {
        // Written before a cell rather than after it, so that the last cell of a row has no
        // separator behind it: cells a and b give "a & b".
        if (cellSeparatorPending)
            *stream << " & ";
        // A cell spanning 3 columns opens "\multicolumn{3}{l}{"; the leave callback repeats this
        // test to close the brace.
        const TableCellNode* cell = asCell(node);
        if (cell && cell->GetColSpan() > 1)
            *stream << "\\multicolumn{" << cell->GetColSpan() << "}{l}{";
        inCell = true;
    } else if (tag == QLatin1String("tr")) {
        cellSeparatorPending = false;
    } else if (tag == QLatin1String("table")) {
        if (const auto* table = dynamic_cast<const TableNode*>(&node)) {
            *stream << "\\begin{tabular}{";
            // One left-aligned column for each table column: 2 columns give "\begin{tabular}{ l  l
            // }".
            for (unsigned i = 0; i < table->GetNrColumns(); ++i)
                *stream << " l ";
            *stream << "}\n";
        }
    }
    return true;
}

void LatexPlainVisitor::VisitNodeText(const INode& node)
{
    // Still set when no element was left since the last text, so that two texts in a row do not
    // run together.
    if (needSpace)
        *stream << ' ';
    const bool excluded = node.GetAttribute(INode::ATTR_TEST_EXCLUDE()) != nullptr;
    if (excluded)
        *stream << "\\excltest{";
    *stream << Escape(node.GetText());
    if (excluded)
        *stream << '}';
    needSpace = true;
}

void LatexPlainVisitor::VisitNodeLeave(const INode& node)
{
    const QString& tag = node.GetTag();
    if (tag == QLatin1String("td")) {
        const TableCellNode* cell = asCell(node);
        if (cell && cell->GetColSpan() > 1)
            *stream << '}';
        inCell = false;
        cellSeparatorPending = true;
    } else if (tag == QLatin1String("tr")) {
        *stream << "\\\\\n";
        cellSeparatorPending = false;
    } else if (tag == QLatin1String("table")) {
        *stream << "\\end{tabular}\n";
    } else if (tag == QLatin1String("p") || tag == QLatin1String("div")) {
        *stream << "\\\\\n";
    } else if (tag == QLatin1String("body")) {
        *stream << '\n';
    } else if (needSpace) {
        *stream << ' ';
    }
    // What was written above, or the separator before the next cell, already parts the following
    // text from this one.
    needSpace = false;
}

} // namespace Report
