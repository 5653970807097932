#pragma once

#include <QString>

class QByteArray;
class QDomDocument;

// Parses stored or outside XML into a DOM only after a pass over the raw
// characters has measured its nesting: the DOM tree is freed and written by
// recursion, and a text a few tens of thousands of levels deep overflows the
// stack. The pass counts tags whatever else the text holds, since the DOM
// parser reads past tokens a strict reader stops at. No record the program
// writes comes near the limit, and JSON made from a text within it (two
// levels per element) still reads back. Any thread.
class XmlDepthCheck
{
public:
    static constexpr int MaxDepth = 500;

    // True when no element lies deeper than `MaxDepth` and no document type
    // declares rules of its own (its entities could nest elements unseen);
    // any other fault of the text is left for the DOM parser to report.
    static bool IsWithinLimit(const QString& text);
    static bool IsWithinLimit(const QByteArray& text);

    // `QDomDocument::setContent` behind the depth check: a text refused
    // leaves the document empty and gives false with the reason in
    // `message` and the line and column where it was refused. Bytes are
    // decoded first as the parser would (mark, declaration, else UTF-8), so
    // the check sees the characters the parser reads.
    static bool SetContent(QDomDocument& document, const QString& text, bool namespaceProcessing,
        QString* message = nullptr, int* line = nullptr, int* column = nullptr);
    static bool SetContent(QDomDocument& document, const QByteArray& text, bool namespaceProcessing,
        QString* message = nullptr, int* line = nullptr, int* column = nullptr);
};
