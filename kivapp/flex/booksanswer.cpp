/*
 * Turns the JSON reply of a book search into plain text fields, and checks ISBNs by their check
 * digit. Reading stops early on a reply that is too large, malformed or without entries; otherwise
 * the first entry alone is used.
 */
#include "kivapp/flex/booksanswer.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace {

QString joined(const QJsonValue& value)
{
    QStringList parts;
    const QJsonArray array = value.toArray();
    // An element that is not a string becomes an empty part; a value that is not an array gives an
    // empty text.
    for (const QJsonValue& element : array)
        parts.append(element.toString());
    return parts.join(QLatin1Char(';'));
}

int digitOf(QChar c)
{
    // Accepts ASCII digits only; -1 marks everything else.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1;
}

} // namespace

BooksAnswer BooksAnswer::Read(const QByteArray& body)
{
    BooksAnswer answer;
    if (body.size() > MaxBytes)
        return answer;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return answer;
    const QJsonObject top = doc.object();
    // Tested before items, which an empty result need not contain. A missing totalItems also reads
    // as 0.
    if (top.value(QLatin1String("totalItems")).toDouble() == 0) {
        answer.kind = NoEntry;
        return answer;
    }
    const QJsonValue items = top.value(QLatin1String("items"));
    if (!items.isArray() || items.toArray().isEmpty())
        return answer;
    const QJsonObject info
        = items.toArray().first().toObject().value(QLatin1String("volumeInfo")).toObject();
    auto text = [&info](const char* name) { return info.value(QLatin1String(name)).toString(); };
    answer.kind = Found;
    answer.title = text("title");
    answer.subtitle = text("subtitle");
    answer.publisher = text("publisher");
    answer.authors = joined(info.value(QLatin1String("authors")));
    answer.categories = joined(info.value(QLatin1String("categories")));
    // The service sends the page count as a number.
    const QJsonValue pages = info.value(QLatin1String("pageCount"));
    // The bounds keep the conversion to qint64 defined. Fractions are cut off, and a number
    // outside them ends as empty text.
    if (pages.isDouble() && std::isfinite(pages.toDouble()) && pages.toDouble() >= 0
        && pages.toDouble() < 1e9)
        answer.pageCount = QString::number(qint64(pages.toDouble()));
    else
        answer.pageCount = pages.toString();
    answer.publicationYear = PublicationYear(text("publishedDate"));
    answer.language = text("language");
    answer.summary = text("description");
    return answer;
}

// Expects bare digits: a hyphenated ISBN-10 has 13 characters and fails at its first hyphen.
bool BooksAnswer::IsbnWellFormed(const QString& isbn)
{
    if (isbn.size() == 10) {
        int sum = 0;
        for (int i = 0; i < 10; ++i) {
            int d = digitOf(isbn.at(i));
            // X stands for 10 and is valid only as the last character.
            if (i == 9 && (isbn.at(i) == QLatin1Char('X') || isbn.at(i) == QLatin1Char('x')))
                d = 10;
            if (d < 0)
                return false;
            sum += (10 - i) * d;
        }
        // For 0306406152 the weighted sum is 132, a multiple of 11.
        return sum % 11 == 0;
    }
    if (isbn.size() == 13) {
        int sum = 0;
        for (int i = 0; i < 13; ++i) {
            const int d = digitOf(isbn.at(i));
            if (d < 0)
                return false;
            sum += (i % 2 == 0 ? 1 : 3) * d;
        }
        // For 9780306406157 the sum is 100, so it passes.
        return sum % 10 == 0;
    }
    return false;
}

QString BooksAnswer::PublicationYear(const QString& publishedDate)
{
    // Shorter forms such as "2004" or "2004-05" pass unchanged; "2004-05-17" gives "2004", and an
    // impossible date of that length gives "0".
    if (publishedDate.size() != 10)
        return publishedDate;
    const QDate date = QDate::fromString(publishedDate, Qt::ISODate);
    return QString::number(date.isValid() ? date.year() : 0);
}
