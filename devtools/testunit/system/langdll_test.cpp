#include "devtools/testunit/system/langdll_test.h"

#include "devtools/testregistry.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamWriter>

KIVARA_REGISTER_SELFTEST(TestLangDll)

namespace {

struct Translation
{
    const char* context;
    const char* source;
    const char* comment;
    QString text;
};

const char infoContext[] = "LangModuleInfo";
const char localeComment[]
    = "Locale in form of language_COUNTRY, where language is a lowercase, two-letter ISO 639 "
      "language code, and country is an uppercase, two-letter ISO 3166 country code";
const char qtFileComment[] = "Qt Translation file";

// Writes <dir>/<name>.ts and compiles it into <dir>/<name>.qm; returns the
// path of the compiled file, empty on failure.
QString compileTranslation(const QString& dir, const QString& name, const QString& language,
    const QVector<Translation>& translations)
{
    const QString tsPath = QDir(dir).filePath(name + QStringLiteral(".ts"));
    const QString qmPath = QDir(dir).filePath(name + QStringLiteral(".qm"));
    QFile ts(tsPath);
    if (!ts.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QXmlStreamWriter xml(&ts);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), language);
    for (const Translation& translation : translations) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), QString::fromUtf8(translation.context));
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), QString::fromUtf8(translation.source));
        if (translation.comment)
            xml.writeTextElement(QStringLiteral("comment"), QString::fromUtf8(translation.comment));
        xml.writeTextElement(QStringLiteral("translation"), translation.text);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    ts.close();

    QProcess lrelease;
    lrelease.setProcessChannelMode(QProcess::MergedChannels);
    lrelease.start(QStringLiteral(KIVARA_LRELEASE),
        { QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qmPath });
    if (!lrelease.waitForFinished(60000) || lrelease.exitStatus() != QProcess::NormalExit
        || lrelease.exitCode() != 0 || !QFile::exists(qmPath)) {
        qWarning("lrelease failed on %s: %s", qPrintable(tsPath), lrelease.readAll().constData());
        return QString();
    }
    return qmPath;
}

struct LanguageFiles
{
    const char* code;
    const char* localeName;
    // The word for the Qt text "Cancel".
    QString cancel;
    // Whether "Cancel" comes from a Qt-texts file beside the main file
    // rather than from the main file itself.
    bool qtFile;
};

} // namespace

TestLangDll::TestLangDll() = default;

TestLangDll::~TestLangDll() = default;

void TestLangDll::initTestCase()
{
    m_translationDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_translationDir->isValid());
    const QString dir = m_translationDir->path();

    const LanguageFiles languages[] = {
        { "it", "it_IT", QStringLiteral("Annulla"), true },
        { "de", "de_DE", QStringLiteral("Abbrechen"), true },
        { "fr", "fr_FR", QStringLiteral("Annuler"), true },
        { "es", "es_ES", QStringLiteral("Cancelar"), true },
        { "pt", "pt_BR", QStringLiteral("Cancelar"), false },
        { "zh", "zh_CN", QString::fromUtf8("\xE5\x8F\x96\xE6\xB6\x88"), true },
    };
    LanguageDll* languageDll = LanguageDll::GetInstance();
    for (const LanguageFiles& language : languages) {
        const QString code = QString::fromLatin1(language.code);
        const QString localeName = QString::fromLatin1(language.localeName);
        const Translation cancel { "QPlatformTheme", "Cancel", nullptr, language.cancel };
        QVector<Translation> main { { infoContext, "en_US", localeComment, localeName } };
        if (language.qtFile) {
            const QString qtName = QStringLiteral("qt_") + code;
            main.append({ infoContext, "qt_en.qm", qtFileComment, qtName + QStringLiteral(".qm") });
            QVERIFY(!compileTranslation(dir, qtName, localeName, { cancel }).isEmpty());
        } else {
            main.append(cancel);
        }
        const QString path
            = compileTranslation(dir, QStringLiteral("kiv8000") + code, localeName, main);
        QVERIFY(!path.isEmpty());
        QVERIFY(languageDll->LoadTranslator(path));
    }
}

void TestLangDll::cleanupTestCase()
{
    LanguageDll::ReleaseInstance();
    m_translationDir.reset();
}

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
        QCOMPARE(langModule->LocaleName().left(2), c.code);
    }

    const QLocale locale(QStringLiteral("it_IT"));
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
    langModule = LanguageDll::GetInstance()->GetLanguageStrict(
        QLocale(QLocale::Oromo, QLocale::Switzerland));
    QVERIFY(!langModule);
}

void TestLangDll::testGetLanguageDescr()
{
    const QString langName
        = QLocale::languageToString(QLocale(QLocale::Oromo, QLocale::Anguilla).language());
    QCOMPARE(langName, QStringLiteral("Oromo"));
}

void TestLangDll::testMissingTranslation()
{
    LangModule* currentLang = LanguageDll::GetInstance()->GetActiveLanguageModule();
    QVERIFY(currentLang);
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
    LanguageDll::GetInstance()->SetActiveLanguage(QStringLiteral("it"));
    LangModule* sourceLang = LanguageDll::GetInstance()->GetSourceCodeLanguage();
    QVERIFY(sourceLang);
    QCOMPARE(sourceLang->translateQtText("QPlatformTheme", "Cancel", nullptr, -1),
        QStringLiteral("Cancel"));
    LanguageDll::GetInstance()->SetActiveLanguage(previousLocale);
}
