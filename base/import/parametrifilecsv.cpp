/*
 * Writes the dialect to a JSON record and reads it back. The text overloads wrap the document and
 * object ones, so each direction handles its keys in one place. Reading leaves the date format,
 * decimals, number separators and `fixed` as they were.
 */
#include "base/import/parametrifilecsv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

const QString KeyRecord = QStringLiteral("parametersCSV");

} // namespace

void ParametriFileCSV::clear()
{
    textCodec.clear();
    delimiter = QChar();
    doubleQuote = true;
    header = true;
    dateFormat.clear();
    decimals = 0;
    decimalSeparator = QChar();
    groupSeparator = QChar();
}

void ParametriFileCSV::toJson(QJsonDocument& document) const
{
    QJsonObject record;
    record.insert(QStringLiteral("textCodec"), textCodec);
    // A null delimiter travels as the one-character text U+0000.
    record.insert(QStringLiteral("delimiter"), QString(delimiter));
    record.insert(QStringLiteral("doubleQuote"), doubleQuote);
    record.insert(QStringLiteral("header"), header);
    // object() returns a copy, so the changed object must be set back or the document would not
    // change.
    QJsonObject top = document.object();
    top.insert(KeyRecord, record);
    document.setObject(top);
}

QString ParametriFileCSV::toJson() const
{
    QJsonDocument document;
    toJson(document);
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

void ParametriFileCSV::fromJson(const QJsonObject& object)
{
    const QJsonObject record = object.value(KeyRecord).toObject();
    textCodec = record.value(QStringLiteral("textCodec")).toString();
    const QString text = record.value(QStringLiteral("delimiter")).toString();
    // Only the first character counts: ";," gives ';'. A written U+0000 comes back as the null
    // delimiter.
    delimiter = text.isEmpty() ? QChar() : text.at(0);
    // An absent key turns this off, although a new or cleared record has it on.
    doubleQuote = record.value(QStringLiteral("doubleQuote")).toBool(false);
    header = record.value(QStringLiteral("header")).toBool(false);
}

void ParametriFileCSV::fromJson(const QString& text)
{
    fromJson(QJsonDocument::fromJson(text.toUtf8()).object());
}
