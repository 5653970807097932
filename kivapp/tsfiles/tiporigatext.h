#pragma once

#include <QString>

class QDomElement;
class TipoRiga;

// One message of one language of a TS file: the single place that maps a
// "message" element, the fields of one language block of a texts row and
// this record onto each other. In the source and the translations a line
// feed is held as backslash and n, so that a cell never holds a line break.
class TipoRigaText
{
public:
    // Offsets of the fields within a language block.
    enum Offset {
        OffContextName = 0,
        OffSequenceNumber = 2,
        OffMessageXml = 3,
        OffNumerus = 5,
        OffLocationFileName = 6,
        OffLocationLine = 7,
        OffComment = 8,
        OffOldComment = 10,
        OffExtraComment = 11,
        OffTranslatorComment = 12,
        OffSourceText = 13,
        OffTranslationType = 14,
        OffTranslationVariant = 15,
        OffTranslationText = 16,
        OffTranslationText2 = 17,
        OffTranslationText1ChangedFrom = 21,
        OffTranslationText2ChangedFrom = 22,
        OffCheckMessage = 23,
    };

    QString contextName;
    QString sequenceNumber;
    QString messageXml;
    QString numerus;
    QString locationFileName;
    QString locationLine;
    QString sourceText;
    QString translationText;
    QString translationText2;
    QString translationText1ChangedFrom;
    QString translationText2ChangedFrom;
    QString translationType;
    QString comment;
    QString extraComment;
    QString oldComment;
    QString translatorComment;
    QString checkMessage;

    void ConvertFromRiga(const TipoRiga& riga, int ncdBase);
    // An empty field removes its data field; other fields are not touched.
    void ConvertToRiga(TipoRiga& riga, int ncdBase) const;
    // Every field is emptied first, also those the element does not give.
    void ConvertFromXml(const QDomElement& message);
    // A text that does not parse gives an empty record.
    void ConvertFromXml(const QString& xml);
    // Reads the element's fields without emptying the record first.
    void ReadXml(const QDomElement& message);

    // Context, "&_%_$", source; empty unless both are set.
    QString GetSourceKey() const;
    bool isEmpty() const { return messageXml.isEmpty(); }
    bool isTypeObsolete() const;

    static QString EscapeLineFeeds(QString text);
    static QString UnescapeLineFeeds(QString text);
};
