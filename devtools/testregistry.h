#pragma once

#include <QStringList>

class QObject;

// The QtTest classes that the test runner can run by name: the built-in
// self-tests of the program and the project's own tests.
class TestRegistry
{
public:
    using Factory = QObject* (*)();

    // A self-test runs inside the program, so the runner gives it the
    // program's regional set-up and global managers; a test of the project
    // sets up what it needs itself.
    enum class Kind { Test, SelfTest };

    static void add(const char* name, Factory factory, Kind kind);
    static QStringList names();
    // A new instance of the named class, owned by the caller; null when unknown.
    static QObject* create(const QString& name);
    static bool isSelfTest(const QString& name);
};

// Registers a QtTest class; must stand at the start of a line in a .cpp file,
// where the build finds it and adds the class as a CTest test of the same name.
#define KIVARA_REGISTER_TEST(Class) KIVARA_REGISTER_CLASS(Class, TestRegistry::Kind::Test)
// Registers a built-in self-test class, in the same way.
#define KIVARA_REGISTER_SELFTEST(Class) KIVARA_REGISTER_CLASS(Class, TestRegistry::Kind::SelfTest)

#define KIVARA_REGISTER_CLASS(Class, kind)                                                      \
    namespace {                                                                                 \
    const bool kivaraTestRegistered_##Class                                                     \
        = (TestRegistry::add(#Class, []() -> QObject* { return new Class; }, kind), true);      \
    }
