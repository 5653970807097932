// Writes a report document as XHTML markup: the same tags, classes,
// attributes and inline styles, no layout and no page header or footer.
// Texts, the title and attribute values are escaped, so that no text of a
// report can open or close markup; the style element's text is written so
// that it can neither close the element nor break the XML of the file.
// Writes to a stream that the caller owns; one walk per visitor.
#pragma once

#include "report/document/idocvisitor.h"

#include <QString>

class QTextStream;

namespace Report {

class HtmlVisitor : public IDocVisitor
{
public:
    // Bit of SetOptions: zero amounts ("zero" class) are written as empty
    // elements, for spreadsheet programs.
    static constexpr int OPTION_SPREADSHEET = 1;

    explicit HtmlVisitor(QTextStream& stream);

    bool PagedMedia() override { return false; }
    void VisitNode(const INode& node) override;
    bool VisitNodeEnter(const INode& node) override;
    void VisitNodeLeave(const INode& node) override;
    void VisitNodeText(const INode& node) override;
    virtual void SetOptions(int newOptions) { options = newOptions; }

    // The document type, the head with title and style element (only when
    // `css` is not empty) and, with `bodyTag`, a "<body>" line.
    void OpenHtmlDoc(const QString& title, const QString& css, bool indent, bool bodyTag);
    void CloseHtmlDoc();
    void InsertDefaultCss();
    void InsertIdent();
    void InsertOpenTag(const INode& node, bool empty);
    void InsertOpenAnchor(const INode& node);
    void InsertCloseAnchor(const INode& node);
    void SetPrimaryLanguage(const QString& language) { primaryLanguage = language; }

private:
    enum Written { Nothing = 0, OpenTag = 1, Text = 2, CloseTag = 3 };

    int indentLevel = 0;
    bool indent = false;
    bool bodyTag = false;
    QString primaryLanguage;
    QTextStream* stream;
    int options = 0;
    int lastWritten = Nothing;
};

} // namespace Report
