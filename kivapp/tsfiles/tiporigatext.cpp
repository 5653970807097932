/*
 * Moves one message between three forms: the XML element, the string members of TipoRigaText and
 * one language block of a table row. The row conversions share a single list of fields, so reading
 * and writing can't drift apart. ReadXml does the XML side, and the import compares messages
 * through the key and the obsolete test defined here.
 */
#include "kivapp/tsfiles/tiporigatext.h"

#include "base/tables/tiporiga.h"

#include <QDomDocument>
#include <QTextStream>

namespace {

// Ties a member to its place in a block; the field number is the start of the block plus the
// offset.
struct Field
{
    int offset;
    QString TipoRigaText::*member;
};

// A member missing from this list is neither read from a row nor written to it.
const Field fields[] = {
    { TipoRigaText::OffContextName, &TipoRigaText::contextName },
    { TipoRigaText::OffSequenceNumber, &TipoRigaText::sequenceNumber },
    { TipoRigaText::OffMessageXml, &TipoRigaText::messageXml },
    { TipoRigaText::OffNumerus, &TipoRigaText::numerus },
    { TipoRigaText::OffLocationFileName, &TipoRigaText::locationFileName },
    { TipoRigaText::OffLocationLine, &TipoRigaText::locationLine },
    { TipoRigaText::OffSourceText, &TipoRigaText::sourceText },
    { TipoRigaText::OffTranslationText, &TipoRigaText::translationText },
    { TipoRigaText::OffTranslationText2, &TipoRigaText::translationText2 },
    { TipoRigaText::OffTranslationText1ChangedFrom, &TipoRigaText::translationText1ChangedFrom },
    { TipoRigaText::OffTranslationText2ChangedFrom, &TipoRigaText::translationText2ChangedFrom },
    { TipoRigaText::OffTranslationType, &TipoRigaText::translationType },
    { TipoRigaText::OffComment, &TipoRigaText::comment },
    { TipoRigaText::OffExtraComment, &TipoRigaText::extraComment },
    { TipoRigaText::OffOldComment, &TipoRigaText::oldComment },
    { TipoRigaText::OffTranslatorComment, &TipoRigaText::translatorComment },
    { TipoRigaText::OffCheckMessage, &TipoRigaText::checkMessage },
};

QString elementXml(const QDomElement& element)
{
    QString xml;
    QTextStream stream(&xml);
    element.save(stream, 4);
    return xml;
}

} // namespace

void TipoRigaText::ConvertFromRiga(const TipoRiga& riga, int ncdBase)
{
    for (const Field& f : fields)
        this->*f.member = riga.CampoDatiGetString(ncdBase + f.offset);
}

// Empty members are written too, so old values in the block are cleared. Fields outside the block
// aren't touched.
void TipoRigaText::ConvertToRiga(TipoRiga& riga, int ncdBase) const
{
    for (const Field& f : fields)
        riga.CampoDatiSet(ncdBase + f.offset, this->*f.member);
}

// Starts from a blank object, so context and sequence number end up empty: the message element
// doesn't carry them.
void TipoRigaText::ConvertFromXml(const QDomElement& message)
{
    *this = TipoRigaText();
    ReadXml(message);
}

void TipoRigaText::ConvertFromXml(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml)) {
        *this = TipoRigaText();
        return;
    }
    ConvertFromXml(doc.documentElement());
}

// Sets only what the message element holds and keeps the other members. Missing children give null
// elements, whose texts and attributes are empty.
void TipoRigaText::ReadXml(const QDomElement& message)
{
    if (message.isNull())
        return;
    const QDomElement source = message.firstChildElement(QStringLiteral("source"));
    const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
    const QDomElement location = message.firstChildElement(QStringLiteral("location"));
    // Keeps the whole message, including parts without a member such as a third plural form;
    // Import_CheckModifiche reads it again to find edits.
    messageXml = elementXml(message);
    numerus = message.attribute(QStringLiteral("numerus"));
    locationFileName = location.attribute(QStringLiteral("filename"));
    locationLine = location.attribute(QStringLiteral("line"));
    sourceText = EscapeLineFeeds(source.text());
    // A plural message has its texts in numerusform children, and text() on the parent would run
    // them together. The first two forms are read; with a single form the second text is empty.
    if (numerus == QLatin1String("yes")) {
        const QDomElement form = translation.firstChildElement(QStringLiteral("numerusform"));
        translationText = form.text();
        translationText2 = form.nextSiblingElement(QStringLiteral("numerusform")).text();
    } else {
        translationText = translation.text();
        translationText2.clear();
    }
    translationText = EscapeLineFeeds(translationText);
    translationText2 = EscapeLineFeeds(translationText2);
    translationType = translation.attribute(QStringLiteral("type"));
    comment = message.firstChildElement(QStringLiteral("comment")).text();
    extraComment = message.firstChildElement(QStringLiteral("extracomment")).text();
    oldComment = message.firstChildElement(QStringLiteral("oldcomment")).text();
    translatorComment = message.firstChildElement(QStringLiteral("translatorcomment")).text();
}

// The separator keeps context and source apart, so "ab" with "c" differs from "a" with "bc".
// Without either part the key is empty, which the import treats as not matchable.
QString TipoRigaText::GetSourceKey() const
{
    if (contextName.isEmpty() || sourceText.isEmpty())
        return QString();
    return contextName + QLatin1String("&_%_$") + sourceText;
}

bool TipoRigaText::isTypeObsolete() const
{
    return translationType == QLatin1String("obsolete")
        || translationType == QLatin1String("vanished");
}

// Puts a text on one line: a line feed becomes the two characters backslash and n. Source texts
// pass through here before they enter a key, so keys compare in this form.
QString TipoRigaText::EscapeLineFeeds(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString TipoRigaText::UnescapeLineFeeds(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}
