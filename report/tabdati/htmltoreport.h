// Converts the HTML or plain text kept in a document (an attachment, an
// editor's content) into nodes of a report document and rules of its style
// sheet. HTML is read as XML after closing the empty elements HTML leaves
// open, and needs an "html" root; its CSS comes from style elements, linked
// attachments and files of the document's folder, with pixel lengths
// rescaled to points.
//
// Script expressions ("${...}") and script elements run on a legacy script
// engine only once the user allowed the scripts of the open document (asked
// once through IUserPrompt, remembered until the document closes, never
// stored in it); without an answer they give empty texts. Each script stops
// after 2000 ms. Files are read only inside the document's folder, through
// the scripting layer set at start-up. GUI thread; one conversion per
// converter.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class KivCartella;
class QDomElement;
class QDomNode;
class QScriptEngine;

namespace Report {
class BaseNode;
class CssStyleSheet;
class DocumentNode;
class INode;
} // namespace Report

class HtmlToReport : public QObject
{
    Q_OBJECT

public:
    // Publishes the script API of add-ons bound to a document (which may be
    // null), with the document's file provider, on an engine that owns what
    // it publishes. Scripts run on the caller's thread, the GUI thread.
    using ScriptApiMaker = void (*)(QScriptEngine& engine, KivCartella* document);
    // Reads a script or style file of a document: an attachment or a file
    // inside its folder; false when refused or unreadable.
    using FileReader = bool (*)(KivCartella* document, QString name, QString& text);

    // The page-break marker of HTML and plain texts.
    static const QString& STR_PAGEBREAK();
    // The line separator of plain text.
    static const QString& STR_NEWLINE();
    // The node name of a text piece in the element tree.
    static const QString& STR_TEXT();
    // The attribute that makes a page editable in the HTML editor.
    static const QString& STR_HTMLATTRIBUTE_CONTENT_EDITABLE();
    // The element names the conversion knows.
    static const QString& STR_HTMLTAG_PARAGRAPH();
    static const QString& STR_HTMLTAG_SPAN();
    static const QString& STR_HTMLTAG_TABLE();
    static const QString& STR_HTMLTAG_TABLE_TBODY();
    static const QString& STR_HTMLTAG_TABLE_THEAD();
    static const QString& STR_HTMLTAG_TABLE_TFOOT();
    static const QString& STR_HTMLTAG_COL();
    static const QString& STR_HTMLTAG_TABLE_TR();
    static const QString& STR_HTMLTAG_TABLE_TD();
    static const QString& STR_HTMLTAG_TABLE_TH();
    static const QString& STR_HTMLTAG_H1();
    static const QString& STR_HTMLTAG_H2();
    static const QString& STR_HTMLTAG_H3();
    static const QString& STR_HTMLTAG_H4();
    static const QString& STR_HTMLTAG_H5();
    static const QString& STR_HTMLTAG_H6();
    static const QString& STR_HTMLTAG_OL();
    static const QString& STR_HTMLTAG_UL();
    static const QString& STR_HTMLTAG_LI();
    static const QString& STR_HTMLTAG_BOLD();
    static const QString& STR_HTMLTAG_STRONG();
    static const QString& STR_HTMLTAG_ITALIC();
    static const QString& STR_HTMLTAG_UNDERLINE();
    static const QString& STR_HTMLTAG_STRIKETHROUGH();
    static const QString& STR_HTMLTAG_FONT();
    static const QString& STR_HTMLTAG_SCRIPT();
    static const QString& STR_HTMLTAG_STYLE();

    // Texts longer than this are refused whole.
    static constexpr int MaxTextLength = 10 * 1024 * 1024;
    // The widest column span a cell may ask for.
    static constexpr int MaxColSpan = 1000;

    // Once at start-up, by the layer that owns the script API.
    static void SetScriptApi(ScriptApiMaker maker, FileReader reader);

    explicit HtmlToReport(KivCartella* document);
    ~HtmlToReport() override;

    // Page margins of 20 mm, header and footer 10 mm from the body; callers
    // add them before converting, so the text's own rules come later.
    void ApplyDefaultStyleSheetDocumentNode(Report::CssStyleSheet* sheet) const;
    // False for a null node or sheet, a text too long, or one that is not
    // well-formed XML with an "html" root (then nothing is added). Only a
    // document node receives content.
    bool ParseHtml(const QString& html, Report::INode* node, Report::CssStyleSheet* sheet);
    bool ParseHtml(QScriptEngine& engine, const QString& html, Report::INode* node,
        Report::CssStyleSheet* sheet);
    // One paragraph per line; in a document a line holding the page-break
    // marker is split into paragraphs with page breaks between them.
    bool ParsePlainText(const QString& text, Report::INode* node, Report::CssStyleSheet* sheet);

    QString Clean(const QString& html) const;
    void Clean_CloseTag(const QString& tag, QString& html) const;

    // The expression pass over the raw text, before it is read as XML.
    void ParseScripts(QScriptEngine& engine, QString& html);
    // The string form of the result of the inline code, or of the file named
    // in its place; empty when the file cannot be read or the time ran out.
    QString ExecuteScript(QScriptEngine& engine, QString code, const QString& fileName);
    // The markup replacing an HTML expression (a heading with the page's
    // title and its body as a section) and the style block for the head.
    static void ParseScripts_GetHtmlBody(const QString& page, QString& body, QString& style);
    // The CSS that a link names: "documents:" and the RowId of a CSS
    // attachment, or a five-character scheme ("file:") and a file path,
    // relative to the document's folder when there is a document.
    bool LoadCssFile(const QString& href, QString& css) const;
    // "px" lengths after a colon times 0.75: the style engine reads px as pt.
    static QString adaptCssPixelSizes(const QString& css);

private:
    void PrintNode(QScriptEngine& engine, Report::DocumentNode* document, Report::INode* parent,
        const QDomElement& element);
    static bool PrintNode_HasElements(const QDomNode& node);
    void PrintNode_AddStyles(Report::BaseNode* node, const QDomElement& element) const;

    void parseCss(const QString& css, Report::CssStyleSheet* sheet) const;

    KivCartella* m_document;
};
