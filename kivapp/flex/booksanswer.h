#pragma once

#include <QByteArray>
#include <QString>

// What a books service answered for one ISBN, read from its JSON volume
// list. Only the first volume counts. A member that is absent or of another
// kind gives an empty text (the page count is also read as a number); a
// count that is absent or no number counts as 0.
struct BooksAnswer
{
    enum Kind {
        // Not JSON, or no volume although the count is not 0.
        Invalid,
        NoEntry,
        Found,
    };

    // Answers above this size are not read.
    static constexpr int MaxBytes = 1024 * 1024;

    static BooksAnswer Read(const QByteArray& body);
    // The check digit of a code of 10 (modulo 11, "X" for 10) or 13 digits
    // (modulo 10, weights 1 and 3); any other length is not well formed.
    static bool IsbnWellFormed(const QString& isbn);
    // The year of a full ISO date ("0" for an invalid one); any other text
    // as it stands.
    static QString PublicationYear(const QString& publishedDate);

    Kind kind = Invalid;
    QString title;
    QString subtitle;
    QString publisher;
    QString authors;
    QString categories;
    QString pageCount;
    QString publicationYear;
    QString language;
    QString summary;
};
