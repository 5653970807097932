#pragma once

#include "base/document/parametridlgcc.h"

#include <QChar>
#include <QString>

class QJsonDocument;
class QJsonObject;

// The dialect of a delimited text file opened as a new document: encoding,
// field delimiter, header line, date format and number separators, with
// `fixed` saying they are given and must not be guessed. The guesses of
// FileCSV write what they detect here. Only four fields have a JSON form,
// under "parametersCSV"; none takes part in the numbered-field conversions
// of the base. A plain value, any thread.
class ParametriFileCSV : public ParametriDlgCC
{
public:
    ParametriFileCSV() = default;

    // The values of a cleared dialect; `fixed` and the page stay. The
    // encoding becomes empty, not UTF-8, so such a record reads Latin-1.
    void clear();

    // Sets the member "parametersCSV" of the document's object; the other
    // members stay.
    virtual void toJson(QJsonDocument& document) const;
    // The indented JSON text of a document holding only this record.
    QString toJson() const;
    // Reads the four fields from the object's "parametersCSV"; a missing
    // key or one of another type gives the empty text, null or false.
    virtual void fromJson(const QJsonObject& object);
    // Text that is no JSON object reads as an empty object.
    void fromJson(const QString& text);

    bool fixed = false;
    QString textCodec = QStringLiteral("UTF-8");
    QChar delimiter;
    bool doubleQuote = true;
    bool header = true;
    // "yyyy-mm-dd", "mm-dd-yyyy" or "dd-mm-yyyy"; empty = to be guessed.
    QString dateFormat;
    // Least decimals of Number columns.
    int decimals = 0;
    QChar decimalSeparator;
    QChar groupSeparator;
};
