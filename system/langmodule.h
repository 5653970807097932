#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

// One loaded language: the program's translation file, the locale it stands
// for and, optionally, the translation of the Qt library's own texts.
// Owned by LanguageDll. Once loaded a module is only read, so other threads
// may translate through it.
class LangModule
{
public:
    // The source-code language: no translation, locale en_US.
    LangModule();
    // Takes ownership of the translator; the locale is the one the file names.
    LangModule(QTranslator* translator, const QString& id);
    ~LangModule();

    LangModule(const LangModule&) = delete;
    LangModule& operator=(const LangModule&) = delete;

    QString Id() const { return m_id; }
    QLocale Locale() const { return m_locale; }

    QString LocaleName() const;
    QString Language() const;
    QString LanguageAbbreviation() const;
    QString LanguageEnglishName() const;
    QString QtTranslationFile() const;
    QString Version() const;

    QString translate(const char* context, const char* source, const char* comment) const;
    QString translate(
        const char* context, const char* source, const char* comment, int count) const;
    QString translateQtText(
        const char* context, const char* source, const char* comment, int count) const;

    // The module owns the translator from then on.
    void SetTranslatorQtTexts(QTranslator* translator);

private:
    friend class LanguageDll;

    QString moduleInfo(const char* source, const char* comment) const;

    QString m_id;
    QTranslator* m_translator = nullptr;
    QTranslator* m_translatorQtTexts = nullptr;
    QLocale m_locale;
};
