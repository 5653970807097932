#pragma once

#include <QList>
#include <QTemporaryDir>

class LangModule;

// The program's translation files as start-up loads them, for the CTest run
// of the language self-test: Italian, German, French, Spanish, Portuguese
// and Chinese, each answering its locale and the Qt text "Cancel" (through
// a Qt-texts file beside it, Portuguese through its main file), compiled
// into a folder of their own and loaded into the program's language
// manager. GUI thread.
class ProgramTranslations
{
public:
    ProgramTranslations();

    bool isLoaded() const { return !modules.isEmpty(); }
    // Empty while the modules loaded here are still the manager's; otherwise
    // what went.
    QString missingModules() const;

private:
    QTemporaryDir folder;
    QList<LangModule*> modules;
};
