#include "system/xmldepthcheck.h"

#include "system/systemmsg.h"

#include <QByteArray>
#include <QDomDocument>
#include <QXmlStreamReader>

namespace {

// The line and column of the first element past the limit; 0 when none is.
template <typename Text> bool withinLimit(const Text& text, int* line, int* column)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > XmlDepthCheck::MaxDepth) {
                if (line)
                    *line = int(reader.lineNumber());
                if (column)
                    *column = int(reader.columnNumber());
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return true;
}

template <typename Text>
bool setContent(QDomDocument& document, const Text& text, bool namespaceProcessing,
    QString* message, int* line, int* column)
{
    int rigaLimite = 0;
    int colonnaLimite = 0;
    if (!withinLimit(text, &rigaLimite, &colonnaLimite)) {
        document.clear();
        if (message)
            *message
                = SystemMsg(SystemMsg::ERR_XMLTROPPOPROFONDO, -1).addArg(XmlDepthCheck::MaxDepth);
        if (line)
            *line = rigaLimite;
        if (column)
            *column = colonnaLimite;
        return false;
    }
    return document.setContent(text, namespaceProcessing, message, line, column);
}

} // namespace

bool XmlDepthCheck::IsWithinLimit(const QString& text)
{
    return withinLimit(text, nullptr, nullptr);
}

bool XmlDepthCheck::IsWithinLimit(const QByteArray& text)
{
    return withinLimit(text, nullptr, nullptr);
}

bool XmlDepthCheck::SetContent(QDomDocument& document, const QString& text,
    bool namespaceProcessing, QString* message, int* line, int* column)
{
    return setContent(document, text, namespaceProcessing, message, line, column);
}

bool XmlDepthCheck::SetContent(QDomDocument& document, const QByteArray& text,
    bool namespaceProcessing, QString* message, int* line, int* column)
{
    return setContent(document, text, namespaceProcessing, message, line, column);
}
