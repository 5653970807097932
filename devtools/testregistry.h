#pragma once

#include <QStringList>

class QObject;

// The QtTest classes that the test runner can run by name: the built-in
// self-tests of the program and the project's own tests.
class TestRegistry
{
public:
    using Factory = QObject* (*)();

    static void add(const char* name, Factory factory);
    static QStringList names();
    // A new instance of the named class, owned by the caller; null when unknown.
    static QObject* create(const QString& name);
};

// Registers a QtTest class; must stand at the start of a line in a .cpp file,
// where the build finds it and adds the class as a CTest test of the same name.
#define KIVARA_REGISTER_TEST(Class)                                                             \
    namespace {                                                                                 \
    const bool kivaraTestRegistered_##Class                                                     \
        = (TestRegistry::add(#Class, []() -> QObject* { return new Class; }), true);            \
    }
