/*
 * Checks two lookups of modules by locale: GetLanguage, which falls back to English for a language
 * without a module, and GetLanguageStrict, which gives null instead. Other tests ask a module for
 * texts it does not know and for a text of Qt itself. The LanguageDll instance is shared, so the
 * test that switches the active language notes the former one first and sets it again at the end.
 */
#include "devtools/testunit/system/langdll_test.h"

#include "devtools/testregistry.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include <QLocale>
#include <QTest>

KIVARA_REGISTER_SELFTEST(TestLangDll)

void TestLangDll::testGetLanguage()
{
    const struct
    {
        QLocale locale;
        QString code;
    } cases[] = {
        { QLocale(QStringLiteral("it_CH")), QStringLiteral("it") },
        { QLocale(QStringLiteral("it_IT")), QStringLiteral("it") },
        { QLocale(QStringLiteral("it")), QStringLiteral("it") },
        { QLocale(QStringLiteral("de_CH")), QStringLiteral("de") },
        { QLocale(QStringLiteral("de_DE")), QStringLiteral("de") },
        { QLocale(QStringLiteral("de")), QStringLiteral("de") },
        { QLocale(QLocale::Oromo, QLocale::Anguilla), QStringLiteral("en") },
    };
    for (const auto& c : cases) {
        LangModule* langModule = LanguageDll::GetInstance()->GetLanguage(c.locale);
        QVERIFY(langModule);
        // Only the two-letter language is compared, so a module named for another region of the
        // same language passes too, such as an it_IT module serving it_CH.
        QCOMPARE(langModule->LocaleName().left(2), c.code);
    }

    const QLocale locale(QStringLiteral("it_IT"));
    // QBENCHMARK may run its block many times, so it holds just the lookup, with the locale built
    // outside.
    QBENCHMARK
    {
        LanguageDll::GetInstance()->GetLanguage(locale);
    }
}

void TestLangDll::testGetLanguageStrict()
{
    const QLocale locales[] = {
        QLocale(QStringLiteral("it_CH")),
        QLocale(QStringLiteral("it_IT")),
        QLocale(QStringLiteral("it")),
        QLocale(QStringLiteral("de_CH")),
        QLocale(QStringLiteral("de_DE")),
        QLocale(QStringLiteral("de")),
    };
    for (const QLocale& locale : locales) {
        LangModule* langModule = LanguageDll::GetInstance()->GetLanguageStrict(locale);
        QVERIFY(langModule);
    }

    LangModule* langModule
        = LanguageDll::GetInstance()->GetLanguageStrict(QLocale(QLocale::Oromo, QLocale::Anguilla));
    QVERIFY(!langModule);
    // Switzerland is served with German and Italian above, yet the country alone must not bring a
    // match.
    langModule = LanguageDll::GetInstance()->GetLanguageStrict(
        QLocale(QLocale::Oromo, QLocale::Switzerland));
    QVERIFY(!langModule);
}

void TestLangDll::testGetLanguageDescr()
{
    // QLocale keeps the language even when it has no data for the pair with Anguilla; the two
    // lookup tests rely on this to ask for Oromo.
    const QString langName
        = QLocale::languageToString(QLocale(QLocale::Oromo, QLocale::Anguilla).language());
    QCOMPARE(langName, QStringLiteral("Oromo"));
}

void TestLangDll::testMissingTranslation()
{
    LangModule* currentLang = LanguageDll::GetInstance()->GetActiveLanguageModule();
    QVERIFY(currentLang);
    // An unknown context must give back the text itself, not an empty string, with or without a
    // disambiguation.
    QString trans = currentLang->translate("dummycontext", "dummytext", nullptr);
    QCOMPARE(trans, QStringLiteral("dummytext"));
    trans = currentLang->translate("dummycontext2", "dummytext2", "dummydisambiguation2");
    QCOMPARE(trans, QStringLiteral("dummytext2"));
}

void TestLangDll::testSourceTranlator()
{
    const struct
    {
        QString localeName;
        QString text;
    } cases[] = {
        { QStringLiteral("it"), QStringLiteral("Annulla") },
        { QStringLiteral("de_CH"), QStringLiteral("Abbrechen") },
        { QStringLiteral("de_DE"), QStringLiteral("Abbrechen") },
        { QStringLiteral("de"), QStringLiteral("Abbrechen") },
        { QStringLiteral("fr"), QStringLiteral("Annuler") },
        { QStringLiteral("es"), QStringLiteral("Cancelar") },
        { QStringLiteral("pt"), QStringLiteral("Cancelar") },
        { QStringLiteral("zh"), QString::fromUtf8("\xE5\x8F\x96\xE6\xB6\x88") },
        { QStringLiteral("en"), QStringLiteral("Cancel") },
    };
    for (const auto& c : cases) {
        LangModule* langModule = LanguageDll::GetInstance()->GetLanguage(QLocale(c.localeName));
        QVERIFY(langModule);
        const QString trans = langModule->translateQtText("QPlatformTheme", "Cancel", nullptr, -1);
        QCOMPARE(trans, c.text);
    }

    const QString previousLocale
        = LanguageDll::GetInstance()->GetActiveLanguageModule()->LocaleName();
    // Italian is made active so that "Cancel" can only come from the source-code language: had the
    // active module answered, the text would be "Annulla".
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("it"));
    LangModule* sourceLang = LanguageDll::GetInstance()->GetSourceCodeLanguage();
    QVERIFY(sourceLang);
    QCOMPARE(sourceLang->translateQtText("QPlatformTheme", "Cancel", nullptr, -1),
        QStringLiteral("Cancel"));
    LanguageDll::GetInstance()->SetActiveLanguage(previousLocale);
}
