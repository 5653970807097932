// Writes a report document as a simple LaTeX document: paragraphs and
// divisions as lines, tables as tabular environments, page header and footer
// around the body. Every character that LaTeX treats specially is escaped,
// so no text of a report can break the file or run a command; text marked
// as excluded from tests goes inside "\excltest{...}", which prints it as is.
// Writes to a stream that the caller owns; one walk per visitor.
#pragma once

#include "report/document/idocvisitor.h"

#include <QString>

class QTextStream;

namespace Report {

class LatexPlainVisitor : public IDocVisitor
{
public:
    explicit LatexPlainVisitor(QTextStream& stream);
    ~LatexPlainVisitor() override;

    bool PagedMedia() override { return true; }
    void VisitNode(const INode&) override { }
    bool VisitNodeEnter(const INode& node) override;
    void VisitNodeLeave(const INode& node) override;
    void VisitNodeText(const INode& node) override;

    void OpenDoc(const QString& title);
    void CloseDoc();

    // The text with LaTeX's special characters written as literals.
    static QString Escape(const QString& text);

private:
    QTextStream* stream;
    bool inCell = false;
    bool cellSeparatorPending = false;
    bool needSpace = false;
};

} // namespace Report
