/*
 * Answers program texts, Qt texts and facts about the language itself from one language's
 * translators, or from the source text when the module has none. The constructor gets the locale
 * through the same lookup as the other facts, which have a context of their own in the translation
 * file. A count passed to a translator chooses the plural form; writing the number into the text
 * is a separate step.
 */
#include "system/langmodule.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

const char moduleInfoContext[] = "LangModuleInfo";

// Replaces "%n" by the count and "%Ln" by the count with the default locale's
// digit grouping; QTranslator answers with the markers still in place.
QString replaceCountMarkers(QString text, int count)
{
    // A negative count means there is none: the translate overload without a count passes -1, and
    // the markers then stay in the text.
    if (count < 0)
        return text;
    int pos = 0;
    while ((pos = text.indexOf(QLatin1Char('%'), pos)) != -1) {
        int markerLength = 0;
        QString number;
        if (pos + 1 < text.size() && text.at(pos + 1) == QLatin1Char('n')) {
            markerLength = 2;
            number = QString::number(count);
        } else if (pos + 2 < text.size() && text.at(pos + 1) == QLatin1Char('L')
            && text.at(pos + 2) == QLatin1Char('n')) {
            markerLength = 3;
            number = QLocale().toString(count);
        }
        if (markerLength == 0) {
            ++pos;
            continue;
        }
        text.replace(pos, markerLength, number);
        // Going on behind the inserted number keeps it from being scanned again. With 1234 and a
        // US English default locale, "%n, %Ln" becomes "1234, 1,234".
        pos += number.size();
    }
    return text;
}

} // namespace

LangModule::LangModule()
    : m_locale(QLocale::English, QLocale::UnitedStates)
{
}

LangModule::LangModule(QTranslator* translator, const QString& id)
    : m_id(id)
    , m_translator(translator)
{
    // This lookup needs m_translator, which the initializer list has already set; without it the
    // answer would be the en_US default.
    const QString name = LocaleName();
    // An empty name would give the default locale; a file without its locale
    // entry stands for no language at all.
    m_locale = name.isEmpty() ? QLocale::c() : QLocale(name);
}

LangModule::~LangModule()
{
    delete m_translatorQtTexts;
    delete m_translator;
}

QString LangModule::moduleInfo(const char* source, const char* comment) const
{
    // An entry the file lacks comes back empty, not as the source default; the constructor relies
    // on this to notice a missing locale.
    if (m_translator)
        return m_translator->translate(moduleInfoContext, source, comment);
    return QString::fromUtf8(source);
}

QString LangModule::LocaleName() const
{
    return moduleInfo("en_US",
        "Locale in form of language_COUNTRY, where language is a lowercase, two-letter ISO 639 "
        "language code, and country is an uppercase, two-letter ISO 3166 country code");
}

QString LangModule::Language() const
{
    return moduleInfo("English", "Language name in the locale language");
}

QString LangModule::LanguageAbbreviation() const
{
    return moduleInfo("enu", "Language three characters abbreviation");
}

QString LangModule::LanguageEnglishName() const
{
    // Language() has the same source text, so only the comment tells the two entries apart.
    return moduleInfo("English", "Language name in english");
}

QString LangModule::QtTranslationFile() const
{
    return moduleInfo("qt_en.qm", "Qt Translation file");
}

QString LangModule::Version() const
{
    return moduleInfo("7.0.0.0", "Language file version");
}

QString LangModule::translate(const char* context, const char* source, const char* comment) const
{
    return translate(context, source, comment, -1);
}

QString LangModule::translate(
    const char* context, const char* source, const char* comment, int count) const
{
    if (!source)
        return QString();
    if (m_translator) {
        const QString answer = m_translator->translate(context, source, comment, count);
        if (!answer.isEmpty())
            return replaceCountMarkers(answer, count);
        // Asks the installed translators, so the text may come in the active language; failing
        // them it is the source text. This call fills in the count itself.
        return QCoreApplication::translate(context, source, comment, count);
    }
    return replaceCountMarkers(QString::fromUtf8(source), count);
}

QString LangModule::translateQtText(
    const char* context, const char* source, const char* comment, int count) const
{
    if (!source)
        return QString();
    if (m_translatorQtTexts)
        return m_translatorQtTexts->translate(context, source, comment, count);
    // The program's own translator serves only while no separate Qt one is set.
    if (m_translator)
        return m_translator->translate(context, source, comment, count);
    return replaceCountMarkers(QString::fromUtf8(source), count);
}

void LangModule::SetTranslatorQtTexts(QTranslator* translator)
{
    // Without this check the delete below would free the translator that is to be kept.
    if (translator == m_translatorQtTexts)
        return;
    delete m_translatorQtTexts;
    m_translatorQtTexts = translator;
}
