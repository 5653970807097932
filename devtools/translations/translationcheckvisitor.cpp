/*
 * Runs each message through a chain of checks and appends what it finds, with its position in the
 * translation file, to a public list read after the walk. Accept first settles missing, retired
 * and unfinished translations and returns early for them; finished ones go on to the emptiness
 * check and, where the source holds semicolons, to the field-name checks. One message can add
 * several findings.
 */
#include "devtools/translations/translationcheckvisitor.h"

#include "system/cstringconversione.h"

#include <QSet>
#include <QStringList>

namespace {

// Any repeated word in a part, two empty words included.
bool hasRepeatedWord(const QStringList& parts)
{
    // Extra spaces make empty words: two spaces between "a" and "b" give one and pass, three give
    // two equal ones, so 3 distinct words out of 4 count as a repetition.
    for (const QString& part : parts) {
        const QStringList words = part.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (QSet<QString>(words.begin(), words.end()).size() < words.size())
            return true;
    }
    return false;
}

} // namespace

TranslationCheckVisitor::TransMsg::TransMsg(
    int level, int type, const QString& source, const QString& translation, const QString& context)
    : level(level)
    , type(type)
    , source(source)
    , translation(translation)
    , context(context)
{
}

QString TranslationCheckVisitor::TransMsg::msgDescr() const
{
    switch (type) {
    case 1:
        return QStringLiteral("Traduzione non terminata");
    case 2:
        return QStringLiteral("Traduzione vuota marcata come terminata");
    case 3:
        return QStringLiteral("TipoNomeCampo con caratteri non validi");
    case 4:
        return QStringLiteral("Traduzione TipoNomeCampo con caratteri non validi");
    case 5:
        return QStringLiteral("Traduzione TipoNomeCampo con numero campi differente");
    default:
        return QString();
    }
}

void TranslationCheckVisitor::TransMsg::SetSourceFile(const QString& file, int line, int column)
{
    this->file = file;
    this->line = line;
    this->column = column;
}

void TranslationCheckVisitor::add(int level, int type, const QString& source,
    const QString& translation, const QString& context, const QString& fileName,
    const QDomElement& at)
{
    TransMsg msg(level, type, source, translation, context);
    msg.SetSourceFile(fileName, at.lineNumber(), at.columnNumber());
    messages.append(msg);
}

void TranslationCheckVisitor::Accept(
    QDomElement message, const QString& context, const QString& fileName)
{
    const QDomElement source = message.firstChildElement(QStringLiteral("source"));
    const QDomElement translation = message.firstChildElement(QStringLiteral("translation"));
    if (source.isNull())
        return;
    const QString S = source.text();
    if (translation.isNull()) {
        add(0, 1, S, QString(), context, fileName, message);
        return;
    }
    const QString type = translation.attribute(QStringLiteral("type"));
    if (type == QLatin1String("obsolete") || type == QLatin1String("vanished"))
        return;
    const QString T = translation.text();
    if (type == QLatin1String("unfinished")) {
        // An unfinished translation that already has a text leaves no finding and skips the
        // field-name checks.
        if (T.isEmpty())
            add(0, 1, S, QString(), context, fileName, translation);
        return;
    }

    if (T.isEmpty()) {
        const QString extra = message.firstChildElement(QStringLiteral("extracomment")).text();
        const QString translator
            = message.firstChildElement(QStringLiteral("translatorcomment")).text();
        const bool exempt = extra.contains(QLatin1String("DO NOT TRANSLATE"), Qt::CaseInsensitive)
            || translator.contains(QLatin1String("EMPTY"), Qt::CaseInsensitive);
        // No return here: an empty text, exempt or not, still goes on to the field-name test
        // below.
        if (!exempt)
            add(1, 2, S, T, context, fileName, translation);
    }

    if (!S.contains(QLatin1Char(';')) || S.startsWith(QLatin1Char('<')))
        return;
    const QStringList sourceParts = S.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    const QStringList translationParts = T.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // A name is valid when the conversion leaves it unchanged.
    if (sourceParts.first() != CStringConversione::ConvertiPerNomeCampo(sourceParts.first()))
        add(1, 3, S, T, context, fileName, source);
    if (T.isEmpty()) {
        // Also when marked: a field name needs its translation.
        add(1, 2, S, T, context, fileName, translation);
        // Going on would add type 5 as well, since an empty text splits into one part while the
        // source has at least two.
        return;
    }
    if (translationParts.first()
        != CStringConversione::ConvertiPerNomeCampo(translationParts.first()))
        add(1, 4, S, T, context, fileName, translation);
    // A different count alone is accepted. For a source of 3 parts, "nome;titolo" passes, while
    // "nome" (under 2 parts) and "nome;titolo, testo" (a comma) are errors.
    if (translationParts.size() != sourceParts.size()
        && (translationParts.size() < 2 || T.contains(QLatin1Char(','))
            || hasRepeatedWord(translationParts)))
        add(1, 5, S, T, context, fileName, translation);
}
