/*
 * Keeps the loaded language modules and the built-in source-code language, finds one by locale,
 * index or id, and makes it the application's language. Loading only adds a module to the list;
 * activating one installs its translators in QCoreApplication and removes those of the module
 * before it. The lookups hand out pointers that stay owned here and end with ReleaseTranslators.
 * Two further functions convert between numeric language identifiers and locales.
 */
#include "system/languagedll.h"

#include "system/langmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include <memory>

LanguageDll* LanguageDll::instance = nullptr;

namespace {

// Compares the three parts on their own because QLocale's == also weighs number options, which say
// nothing about the language.
bool sameLocale(const QLocale& a, const QLocale& b)
{
    return a.language() == b.language() && a.script() == b.script() && a.country() == b.country();
}

// Primary language numbers of the identifiers whose sub-language plays no part.
struct LangIdEntry
{
    int primary;
    QLocale::Language language;
};

// Read in both directions, so each number and each language may stand here only once. Spanish and
// Portuguese are left out because their sub-language matters and is handled before the table is
// searched.
const LangIdEntry langIdTable[] = {
    { 1, QLocale::Arabic },
    { 4, QLocale::Chinese },
    { 6, QLocale::Danish },
    { 7, QLocale::German },
    { 8, QLocale::Greek },
    { 9, QLocale::English },
    { 11, QLocale::Finnish },
    { 12, QLocale::French },
    { 13, QLocale::Hebrew },
    { 14, QLocale::Hungarian },
    { 16, QLocale::Italian },
    { 17, QLocale::Japanese },
    { 18, QLocale::Korean },
    { 19, QLocale::Dutch },
    { 20, QLocale::NorwegianBokmal },
    { 21, QLocale::Polish },
    { 25, QLocale::Russian },
    { 29, QLocale::Swedish },
    { 31, QLocale::Turkish },
};

const int primarySpanish = 10;
const int primaryPortuguese = 22;

} // namespace

LanguageDll::LanguageDll()
    : m_sourceCode(new LangModule)
{
    // The source-code module has no translators, so it can count as active with nothing installed.
    m_active = m_sourceCode;
}

LanguageDll::~LanguageDll()
{
    ReleaseTranslators();
}

LanguageDll* LanguageDll::GetInstance()
{
    if (!instance)
        instance = new LanguageDll;
    return instance;
}

void LanguageDll::ReleaseInstance()
{
    delete instance;
    instance = nullptr;
}

bool LanguageDll::LoadTranslator(const QString& path)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path))
        return false;
    // The module owns the translator from here on, and the path becomes the id that
    // SetActiveLanguageById compares.
    auto module = std::make_unique<LangModule>(translator.release(), path);

    // The entry is a path in the folder of the loaded file, a folder part
    // kept; the translation files are installed with the program.
    const QString qtFile = module->QtTranslationFile();
    if (!qtFile.isEmpty()) {
        auto qtTranslator = std::make_unique<QTranslator>();
        // The Qt texts are optional: if their file does not load, qtTranslator frees itself and
        // the module is still added.
        if (qtTranslator->load(QFileInfo(path).dir().filePath(qtFile)))
            module->SetTranslatorQtTexts(qtTranslator.release());
    }
    m_modules.append(module.release());
    return true;
}

QList<LangModule*> LanguageDll::LanguagesList() const
{
    QList<LangModule*> list = m_modules;
    // The source-code language comes last, so its index moves with each load: 2 with two modules
    // loaded, 3 after another.
    if (m_sourceCode)
        list.append(m_sourceCode);
    return list;
}

LangModule* LanguageDll::GetLanguageStrict(const QLocale& locale) const
{
    // The C locale names no language, so the system's locale is looked for instead.
    const QLocale wanted = locale.language() == QLocale::C ? QLocale::system() : locale;
    for (LangModule* module : m_modules) {
        if (sameLocale(module->Locale(), wanted))
            return module;
    }
    if (m_sourceCode && sameLocale(m_sourceCode->Locale(), wanted))
        return m_sourceCode;
    // Language alone decides only after both exact searches have failed: de_AT finds a loaded
    // de_DE here. Loaded modules go before the source-code language in both rounds, the earliest
    // loaded first.
    for (LangModule* module : m_modules) {
        if (module->Locale().language() == wanted.language())
            return module;
    }
    if (m_sourceCode && m_sourceCode->Locale().language() == wanted.language())
        return m_sourceCode;
    return nullptr;
}

LangModule* LanguageDll::GetLanguage(const QLocale& locale) const
{
    LangModule* module = GetLanguageStrict(locale);
    // Null only once ReleaseTranslators has deleted the source-code module.
    return module ? module : m_sourceCode;
}

LangModule* LanguageDll::GetDefaultLanguage() const
{
    // Rebuilding the locale from its name keeps language and country but drops number options and
    // an explicit script.
    return GetLanguage(QLocale(QLocale().name()));
}

void LanguageDll::SetActiveLanguage(const LangModule* module)
{
    // Without this return, the module's translators would be installed and then removed again
    // below as those of the old language.
    if (module == m_active)
        return;
    // The main translator goes in last so that it is searched first.
    if (module && module->m_translatorQtTexts)
        QCoreApplication::installTranslator(module->m_translatorQtTexts);
    if (module && module->m_translator)
        QCoreApplication::installTranslator(module->m_translator);
    // The old translators go only after the new ones are in, so a switch between two translated
    // languages never leaves the application without a translator.
    if (m_active) {
        if (m_active->m_translatorQtTexts)
            QCoreApplication::removeTranslator(m_active->m_translatorQtTexts);
        if (m_active->m_translator)
            QCoreApplication::removeTranslator(m_active->m_translator);
    }
    m_active = const_cast<LangModule*>(module);
}

void LanguageDll::SetActiveLanguage(const QString& localeName)
{
    // A name QLocale cannot read gives the C locale, and so the system's language if there is a
    // module for it.
    SetActiveLanguage(GetLanguage(QLocale(localeName)));
}

void LanguageDll::SetActiveLanguage(int index)
{
    // The index counts in the order of LanguagesList(); one out of range leaves the active
    // language as it is.
    const QList<LangModule*> list = LanguagesList();
    if (index >= 0 && index < list.size())
        SetActiveLanguage(list.at(index));
}

void LanguageDll::SetActiveLanguageById(const QString& id)
{
    for (LangModule* module : LanguagesList()) {
        if (module->Id() == id) {
            SetActiveLanguage(module);
            return;
        }
    }
}

QLocale LanguageDll::LocaleFromLangId(int langId)
{
    // The low ten bits hold the primary language and the six above them the sub-language: 2058 is
    // 2 * 1024 + 10, Spanish of Mexico.
    const int primary = langId & 0x3FF;
    const int sub = (langId >> 10) & 0x3F;
    if (primary == primarySpanish) {
        if (sub == 1 || sub == 3)
            return QLocale(QLocale::Spanish, QLocale::Spain);
        if (sub == 2)
            return QLocale(QLocale::Spanish, QLocale::Mexico);
        return QLocale(QLocale::Spanish);
    }
    if (primary == primaryPortuguese) {
        if (sub == 1)
            return QLocale(QLocale::Portuguese, QLocale::Brazil);
        if (sub == 2)
            return QLocale(QLocale::Portuguese, QLocale::Portugal);
        return QLocale(QLocale::Portuguese);
    }
    for (const LangIdEntry& entry : langIdTable) {
        if (entry.primary == primary)
            return QLocale(entry.language);
    }
    return QLocale::c();
}

int LanguageDll::LocaleToLangId(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Spanish:
        if (locale.country() == QLocale::Mexico)
            return 2058;
        if (locale.country() == QLocale::Spain)
            return 1034;
        // Other countries give the bare primary number, so the country is lost: Spanish of
        // Argentina becomes 10.
        return primarySpanish;
    case QLocale::Portuguese:
        if (locale.country() == QLocale::Portugal)
            return 2070;
        if (locale.country() == QLocale::Brazil)
            return 1046;
        return primaryPortuguese;
    default:
        break;
    }
    for (const LangIdEntry& entry : langIdTable) {
        if (entry.language == locale.language())
            return entry.primary;
    }
    // No table entry has 0, so LocaleFromLangId turns it back into the C locale.
    return 0;
}

void LanguageDll::ReleaseTranslators()
{
    while (!m_modules.isEmpty()) {
        LangModule* module = m_modules.takeFirst();
        // Translators are taken out of the application before the module deletes them, whether or
        // not it is the active one.
        if (module->m_translatorQtTexts)
            QCoreApplication::removeTranslator(module->m_translatorQtTexts);
        if (module->m_translator)
            QCoreApplication::removeTranslator(module->m_translator);
        delete module;
    }
    delete m_sourceCode;
    // Clearing the pointers lets the destructor run this again after an explicit call without
    // deleting anything twice.
    m_sourceCode = nullptr;
    m_active = nullptr;
}
