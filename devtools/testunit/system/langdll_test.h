#pragma once

#include <QObject>

// Which language module serves a locale, and what the modules answer for a
// text without translation and for a text of the Qt library. Runs against
// the program's language manager with the translation files start-up
// loaded, and leaves it as it found it.
class TestLangDll : public QObject
{
    Q_OBJECT

private slots:
    void testGetLanguage();
    void testGetLanguageStrict();
    void testGetLanguageDescr();
    void testMissingTranslation();
    void testSourceTranlator();
};
