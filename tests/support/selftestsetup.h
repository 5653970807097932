#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

struct ContactsTestAccount;
class ProgramTranslations;

// What the CTest run of a self-test asks the runner to set up around it,
// named by KIVARA_SELFTEST_WITH:
// - "contacts-service": the loopback stand-in of the contacts service as the
//   deployment's service, with its account as the test account;
// - "program-translations": the program's translation files loaded as
//   start-up loads them; the run fails when it leaves them unloaded.
// With the stand-in, the run also fails when a test function skips or when
// the stand-in did not see what the self-test's cases make it see. Without a
// name nothing is set up. GUI thread, around one QTest run.
class SelfTestSetup
{
public:
    explicit SelfTestSetup(const QString& name);
    ~SelfTestSetup();
    SelfTestSetup(const SelfTestSetup&) = delete;
    SelfTestSetup& operator=(const SelfTestSetup&) = delete;

    // False for a name that is none of the above.
    bool isKnown() const { return known; }
    // QtTest options of the run: its log goes to a file as well as to the output.
    QStringList arguments() const;
    // The run's result, made a failure by what the set-up found.
    int finish(int result) const;

private:
    QStringList logLines() const;

    bool known = true;
    QTemporaryDir folder;
    std::unique_ptr<ContactsTestAccount> contacts;
    std::unique_ptr<ProgramTranslations> translations;
};
