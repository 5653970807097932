#pragma once

#include <QString>

class QByteArray;
class QDomDocument;

// Parses stored or outside XML into a DOM only after a streaming pass has
// measured its nesting: the DOM parser recurses once per level, and a text a
// few tens of thousands of levels deep overflows the stack. No record the
// program writes comes near the limit, and JSON made from a text within it
// (two levels per element) still reads back. Any thread.
class XmlDepthCheck
{
public:
    static constexpr int MaxDepth = 500;

    // True when no element lies deeper than `MaxDepth`; a malformed text is
    // left for the DOM parser to report.
    static bool IsWithinLimit(const QString& text);
    static bool IsWithinLimit(const QByteArray& text);

    // `QDomDocument::setContent` behind the depth check: a text too deep
    // leaves the document empty and gives false with the reason in
    // `message` and the line and column where the limit was passed.
    static bool SetContent(QDomDocument& document, const QString& text, bool namespaceProcessing,
        QString* message = nullptr, int* line = nullptr, int* column = nullptr);
    static bool SetContent(QDomDocument& document, const QByteArray& text, bool namespaceProcessing,
        QString* message = nullptr, int* line = nullptr, int* column = nullptr);
};
