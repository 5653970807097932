/*
 * Compiles a set of small translation files into a temporary folder and loads them one after
 * another into the program's language manager, then can tell whether the manager still holds them.
 * The constructor stops at the first failure and records the modules only when each language has
 * loaded, so a partial load counts as none.
 */
#include "tests/support/programtranslations.h"

#include "system/langmodule.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"

ProgramTranslations::ProgramTranslations()
{
    const struct
    {
        const char* code;
        const char* localeName;
        QString cancel;
        bool qtFile;
    } languages[] = {
        { "it", "it_IT", QStringLiteral("Annulla"), true },
        { "de", "de_DE", QStringLiteral("Abbrechen"), true },
        { "fr", "fr_FR", QStringLiteral("Annuler"), true },
        { "es", "es_ES", QStringLiteral("Cancelar"), true },
        { "pt", "pt_BR", QStringLiteral("Cancelar"), false },
        { "zh", "zh_CN", QString::fromUtf8("\xE5\x8F\x96\xE6\xB6\x88"), true },
    };
    if (!folder.isValid())
        return;
    LanguageDll* manager = LanguageDll::GetInstance();
    QList<LangModule*> loaded;
    for (const auto& language : languages) {
        const QString code = QString::fromLatin1(language.code);
        const QString localeName = QString::fromLatin1(language.localeName);
        const TsMessage cancel { QStringLiteral("QPlatformTheme"), QStringLiteral("Cancel"), {},
            { language.cancel } };
        const QString qtName = QStringLiteral("qt_") + code;
        QVector<TsMessage> main = tsModuleInfo(
            localeName, language.qtFile ? qtName + QStringLiteral(".qm") : QString());
        // The main file already names the Qt-texts file, so that file is compiled before the main
        // one is loaded. Without one, the main file carries "Cancel" itself.
        if (language.qtFile) {
            if (compileTranslation(folder.path(), qtName, localeName, { cancel }).isEmpty())
                return;
        } else {
            main.append(cancel);
        }
        const QString path
            = compileTranslation(folder.path(), QStringLiteral("kiv8000") + code, localeName, main);
        if (path.isEmpty() || !manager->LoadTranslator(path))
            return;
        LangModule* module = manager->GetLanguageStrict(QLocale(localeName));
        if (!module)
            return;
        loaded.append(module);
    }
    // Reached only when no language failed; until here the member list stays empty.
    modules = loaded;
}

// Compares pointers without dereferencing them, since a module may be gone. With nothing loaded
// the result is empty too, so isLoaded() has to be asked first.
QString ProgramTranslations::missingModules() const
{
    const QList<LangModule*> now = LanguageDll::GetInstance()->LanguagesList();
    int gone = 0;
    for (LangModule* module : modules)
        gone += now.contains(module) ? 0 : 1;
    return gone == 0 ? QString()
                     : QStringLiteral("%1 of the program's languages released by the run").arg(gone);
}
