#pragma once

#include <QChar>
#include <QString>

// Static text operations shared across the program: ordering in the user's
// language and in natural order, finding and replacing words, fields,
// filtering characters, fixed widths and capitalised words. A character is
// one UTF-16 unit. Stateless, so safe from any thread.
class CStringTesto
{
public:
    CStringTesto() = delete;

    static int compareString(const QString& a, const QString& b, bool caseSensitive = true);
    static int compareStringAlphaNumeric(
        const QString& a, const QString& b, bool caseSensitive = true);

    static bool FindText(const QString& text, const QString& find, bool caseSensitive = true,
        bool wholeWord = false);
    static QString replaceAllOccurence(const QString& text, const QString& what,
        const QString& with, bool caseSensitive, bool wholeWord);
    static QString replaceFirstOccurence(
        const QString& text, const QString& what, const QString& with);

    static QString GetToken(const QString& text, int index, QChar separator);
    static QString GetTextDelimited(const QString& text, QChar delimiter, bool evenWhenEmpty);
    static QString KeepOnlySpecifiedChar(const QString& text, const QString& allowed);
    static QString WithoutControlChar(const QString& text);
    static QString GetFixedLength(const QString& text, int length, QChar fill);
    static QString GetCamelCasedString(const QString& text, bool lowerOthers);
};
