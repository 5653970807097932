#pragma once

#include <QObject>

#include <memory>

class QTemporaryDir;

// Which language module serves a locale, and what the modules answer for a
// text without translation and for a text of the Qt library.
class TestLangDll : public QObject
{
    Q_OBJECT

public:
    TestLangDll();
    ~TestLangDll() override;

private slots:
    // The test runner has no program start-up: the translation files the
    // cases need are written, compiled and loaded here.
    void initTestCase();
    void testGetLanguage();
    void testGetLanguageStrict();
    void testGetLanguageDescr();
    void testMissingTranslation();
    void testSourceTranlator();
    void cleanupTestCase();

private:
    std::unique_ptr<QTemporaryDir> m_translationDir;
};
