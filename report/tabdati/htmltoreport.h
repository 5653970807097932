// Converts the HTML or plain text of a document's attachment into report
// nodes. The HTML is read as structure only: no script runs, no style sheet
// or image is fetched, and every outside resource is refused, so an
// attachment cannot reach beyond its own text. Blocks become paragraphs
// (headings keep their level as class "h1" to "h6"); a block that asks for
// a page break before it starts a new page. GUI thread.
#pragma once

#include <QString>

namespace Report {
class BaseNode;
class CssStyleSheet;
} // namespace Report

class HtmlToReport
{
public:
    // Lines of plain text holding only this character start a new page.
    static constexpr QChar PAGE_BREAK_MARKER { u'\f' };

    // Page margins of 20 mm, header and footer 10 mm from the body.
    void ApplyDefaultStyleSheetDocumentNode(Report::CssStyleSheet& stile) const;
    void ParseHtml(const QString& testo, Report::BaseNode* nodo, Report::CssStyleSheet& stile);
    void ParsePlainText(const QString& testo, Report::BaseNode* nodo, Report::CssStyleSheet& stile);
};
