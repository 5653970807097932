/*
 * Keeps a map from class name to factory and kind, filled by the registration macros during static
 * initialisation and read by name later.
 */
#include "devtools/testregistry.h"

#include <QMap>
#include <QObject>

namespace {

struct Entry
{
    TestRegistry::Factory factory = nullptr;
    TestRegistry::Kind kind = TestRegistry::Kind::Test;
};

QMap<QString, Entry>& registry()
{
    // Local to the function, so the map exists at the first add(), whichever source file is
    // initialised first.
    static QMap<QString, Entry> map;
    return map;
}

} // namespace

void TestRegistry::add(const char* name, Factory factory, Kind kind)
{
    // A name registered twice keeps the later entry.
    registry().insert(QString::fromLatin1(name), Entry { factory, kind });
}

QStringList TestRegistry::names()
{
    return registry().keys();
}

QObject* TestRegistry::create(const QString& name)
{
    // An unknown name yields a default Entry, whose factory is null.
    const Entry entry = registry().value(name);
    return entry.factory ? entry.factory() : nullptr;
}

bool TestRegistry::isSelfTest(const QString& name)
{
    return registry().value(name).kind == Kind::SelfTest;
}
