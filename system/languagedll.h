#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

class LangModule;

// The process-wide owner of the language modules. It holds the built-in
// source-code language (US English) and the modules loaded from translation
// files, and installs the translations of the active one into the
// application. Modules are loaded, activated and released on the GUI thread
// only; other threads just read the module pointers.
class LanguageDll : public QObject
{
    Q_OBJECT

public:
    static LanguageDll* GetInstance();
    static void ReleaseInstance();

    // Loads one translation file as a new module; false when it cannot be read.
    bool LoadTranslator(const QString& path);

    // The loaded modules in load order, then the source-code module.
    QList<LangModule*> LanguagesList() const;
    LangModule* GetActiveLanguageModule() const { return m_active; }
    LangModule* GetSourceCodeLanguage() const { return m_sourceCode; }

    LangModule* GetLanguageStrict(const QLocale& locale) const;
    // As GetLanguageStrict, with the source-code module where none fits.
    LangModule* GetLanguage(const QLocale& locale) const;
    LangModule* GetDefaultLanguage() const;

    void SetActiveLanguage(const LangModule* module);
    void SetActiveLanguage(const QString& localeName);
    void SetActiveLanguage(int index);
    void SetActiveLanguageById(const QString& id);

    // Conversions to and from the numeric language identifiers stored in
    // documents: primary language in bits 0-9, sub-language in bits 10-15.
    static QLocale LocaleFromLangId(int langId);
    static int LocaleToLangId(const QLocale& locale);

    // Removes the translations from the application and deletes every
    // module; the manager then has no module, not even the source-code one.
    void ReleaseTranslators();

private:
    LanguageDll();
    ~LanguageDll() override;

    static LanguageDll* instance;

    QList<LangModule*> m_modules;
    LangModule* m_active = nullptr;
    LangModule* m_sourceCode = nullptr;
};
