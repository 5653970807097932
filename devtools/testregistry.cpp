#include "devtools/testregistry.h"

#include <QMap>
#include <QObject>

namespace {
QMap<QString, TestRegistry::Factory>& registry()
{
    static QMap<QString, TestRegistry::Factory> map;
    return map;
}
} // namespace

void TestRegistry::add(const char* name, Factory factory)
{
    registry().insert(QString::fromLatin1(name), factory);
}

QStringList TestRegistry::names()
{
    return registry().keys();
}

QObject* TestRegistry::create(const QString& name)
{
    const auto factory = registry().value(name);
    return factory ? factory() : nullptr;
}
