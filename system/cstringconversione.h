#pragma once

#include <QString>

class QJsonValue;

// Stateless conversions of text into and out of HTML, XML, JSON and LaTeX,
// field names made from titles and the text forms of booleans and JSON values.
// Callable from any thread.
class CStringConversione
{
public:
    // The machine name of a column, view or table made from its title.
    static QString ConvertiPerNomeCampo(const QString& title);

    // "1" for true, the empty text for false; toBool is its inverse, so any
    // non-empty text (also "0") is true.
    static QString fromBool(bool value);
    static bool toBool(const QString& text);

    // Escapes the markup characters and both quote characters, so the result
    // is also safe inside attribute values. Leading, trailing and (without the
    // flag) repeated spaces become non-breaking spaces to keep them visible;
    // with the flag every white-space character becomes a plain space first and
    // runs of spaces stay plain.
    static QString StringToHTMLText(const QString& text, bool whiteSpaceToSpace = false);
    // Escapes &, <, > and the double quote; the apostrophe is copied.
    static QString StringToXMLText(const QString& text);
    // The same for files that must stay well-formed whatever a text holds:
    // what XML 1.0 cannot hold is left out (see XMLCharsOnly), and a CR is
    // written "&#13;", which a reader would otherwise turn into a line feed.
    static QString StringToXMLValidText(const QString& text);
    // The text without the characters XML 1.0 cannot hold: controls other
    // than TAB, LF and CR, U+FFFE and U+FFFF are dropped, a lone surrogate
    // becomes U+FFFD.
    static QString XMLCharsOnly(const QString& text);
    // True for a name XML 1.0 accepts as an element name without a
    // namespace prefix (no colon).
    static bool IsXMLName(const QString& name);
    // Text for use inside a JSON string: backslash, double quote and every
    // control character escaped.
    static QString StringToJSONText(const QString& text);
    static QString StringToLatexText(const QString& text);

    static QString HtmlToPlainString(const QString& html);
    // Decodes the five XML entities in one pass: "&amp;lt;" gives "&lt;".
    static QString XmlToPlainString(const QString& text);

    static QString fromJsonValue(const QJsonValue& value);
};
