/*
 * Exercises DesktopTool's mail, URL and file opening and compares what came out with what was
 * asked for. FakeDesktop puts a recording script first on PATH, and UrlCatcher takes over one URL
 * scheme, so a test can read back the arguments or URLs. Both change process-wide state, the
 * environment and the QDesktopServices handlers, in their constructors and undo it in their
 * destructors, so they are locals that must outlive the calls being tested.
 */
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "tests/support/fakemailprogram.h"
#include "tests/support/scopedmanagers.h"
#include "ui/desktop/desktoptool.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace desktoptooltest {

// The environment of a desktop session whose file opener is a script that
// records its arguments and exits with the code the test asks for; none
// at all when `desktop` is false.
class FakeDesktop
{
public:
    // The old values are read in the initialiser list, before the body changes any variable, so
    // the destructor can put them back.
    FakeDesktop(bool desktop, int exitCode)
        : pathBefore(qgetenv("PATH"))
        , displayBefore(qgetenv("DISPLAY"))
        , waylandBefore(qgetenv("WAYLAND_DISPLAY"))
    {
        // Named after the standard desktop opener, so a lookup through PATH finds this script
        // before an installed one.
        QFile file(dir.filePath(QStringLiteral("xdg-open")));
        if (file.open(QIODevice::WriteOnly)) {
            // The redirection creates the record even without arguments, so the file's existence
            // alone shows that the script ran. Both markers are filled by one arg() call, so a %
            // in the path is not replaced again.
            file.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                                      "'%1'\nexit %2\n")
                           .arg(record(), QString::number(exitCode))
                           .toUtf8());
            // Closing flushes the text and ends the write access; Linux refuses to run a file that
            // is still open for writing.
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The old PATH stays behind the new directory, so other programs are still found.
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + pathBefore);
        // Cleared in both cases, so that DISPLAY alone decides whether there is a session.
        qunsetenv("WAYLAND_DISPLAY");
        if (desktop)
            qputenv("DISPLAY", ":97");
        else
            qunsetenv("DISPLAY");
    }
    ~FakeDesktop()
    {
        qputenv("PATH", pathBefore);
        restore("DISPLAY", displayBefore);
        restore("WAYLAND_DISPLAY", waylandBefore);
    }

    QString record() const { return dir.filePath(QStringLiteral("opened.txt")); }
    QString opened() const
    {
        QFile file(record());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Removed with its contents when the object goes. Public, so that a test can build file names
    // in it.
    QTemporaryDir dir;

private:
    static void restore(const char* name, const QByteArray& value)
    {
        // A null value means the variable was not set; writing it back would leave an empty
        // variable instead of none.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QByteArray pathBefore;
    QByteArray displayBefore;
    QByteArray waylandBefore;
};

} // namespace desktoptooltest

// Receives the URLs the desktop services would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit UrlCatcher(const QString& scheme)
        : scheme(scheme)
    {
        // The slot is called by its name at run time, so renaming open() without changing this
        // string still compiles but catches nothing.
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme); }

    // In the order of the calls; the tests index into it.
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }

private:
    QString scheme;
};

class DesktopToolTest : public QObject
{
    Q_OBJECT

private slots:
    void mailGetsTheFileAsOneArgument();
    void aFailingMailProgramIsReported();
    void anEmptyPathNeedsNoMail();
    void sendMailBuildsTheMailtoUrl();
    void openFileAsksTheDesktopServices_data();
    void openFileAsksTheDesktopServices();
    void aFileNoProgramShowsIsNotReported_data();
    void aFileNoProgramShowsIsNotReported();
};

void DesktopToolTest::mailGetsTheFileAsOneArgument()
{
    FakeMailProgram mail(0);
    // The spaces and quotes would show a command line that was split or requoted on its way: the
    // name must arrive as a single argument.
    const QString name = mail.dir.filePath(QStringLiteral("my \"books\" 2026.ac2"));
    QVERIFY(DesktopTool::SendFileByMail(name, QStringLiteral("Company")));
    // The title is not passed on.
    QCOMPARE(mail.arguments(),
        (QStringList { QStringLiteral("--attach"), QDir::toNativeSeparators(name) }));
}

void DesktopToolTest::aFailingMailProgramIsReported()
{
    FakeMailProgram mail(3);
    QVERIFY(!DesktopTool::SendFileByMail(mail.dir.filePath(QStringLiteral("a.ac2")), QString()));
    // Second failure: PATH holds only an empty directory, so there is no program to start at all.
    QTemporaryDir empty;
    const QByteArray before = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    const bool sent
        = DesktopTool::SendFileByMail(empty.filePath(QStringLiteral("a.ac2")), QString());
    // Restored before the check, because a failing QVERIFY returns from the function at once.
    qputenv("PATH", before);
    QVERIFY(!sent);
}

void DesktopToolTest::anEmptyPathNeedsNoMail()
{
    FakeMailProgram mail(3);
    // The fake is the same one that makes a real send fail above, so true here, with no record,
    // shows that nothing was started.
    QVERIFY(DesktopTool::SendFileByMail(QString(), QStringLiteral("title")));
    QVERIFY(!QFile::exists(mail.record()));
}

void DesktopToolTest::sendMailBuildsTheMailtoUrl()
{
    UrlCatcher catcher(QStringLiteral("mailto"));
    DesktopTool::SendMail(QStringLiteral("someone@example.com"), QString(), QString());
    // A raw & would end the subject at "Hello " and begin another query item, so it has to be
    // encoded, as does the line break.
    DesktopTool::SendMail(QStringLiteral("someone@example.com"), QStringLiteral("Hello & bye"),
        QStringLiteral("line one\nline two"));
    QCOMPARE(catcher.urls.size(), 2);
    // With subject and body both empty the URL carries no query, not even a "?".
    QCOMPARE(catcher.urls.at(0).toString(), QStringLiteral("mailto:someone@example.com"));
    const QUrlQuery query(catcher.urls.at(1));
    QCOMPARE(catcher.urls.at(1).path(), QStringLiteral("someone@example.com"));
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
        QStringLiteral("Hello & bye"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
        QStringLiteral("line one\nline two"));
}

void DesktopToolTest::openFileAsksTheDesktopServices_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::newRow("no desktop") << false;
    QTest::newRow("desktop session") << true;
}

// With or without a desktop session the desktop services are asked for the
// local file, by its absolute path; the opener is not run by hand.
void DesktopToolTest::openFileAsksTheDesktopServices()
{
    QFETCH(bool, desktop);
    desktoptooltest::FakeDesktop session(desktop, 0);
    // With the file scheme handled here, requests end in the catcher and not in the platform's
    // opener.
    UrlCatcher catcher(QStringLiteral("file"));
    DesktopTool::OpenFile(QStringLiteral("/tmp/some file.pdf"));
    QCOMPARE(
        catcher.urls, (QList<QUrl> { QUrl::fromLocalFile(QStringLiteral("/tmp/some file.pdf")) }));
    const QString relative = QStringLiteral("rows of 'May'.html");
    DesktopTool::OpenFile(relative);
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls.at(1), QUrl::fromLocalFile(QDir::current().absoluteFilePath(relative)));
    // An empty path asks for nothing: the count stays at 2.
    DesktopTool::OpenFile(QString());
    QCOMPARE(catcher.urls.size(), 2);
    // Gives a script started in the background time to leave its record; without the wait its
    // absence would prove little.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(session.record()));
}

void DesktopToolTest::aFileNoProgramShowsIsNotReported_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the opener finds no program") << true << 3;
    // Offscreen, without a desktop, nothing can show a file.
    QTest::newRow("no desktop") << false << 0;
}

// The desktop operations report nothing, also when nothing shows the file.
void DesktopToolTest::aFileNoProgramShowsIsNotReported()
{
    QFETCH(bool, desktop);
    QFETCH(int, exitCode);
    // Declared before the ScopedManagers that refers to it, so it is destroyed after it.
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    desktoptooltest::FakeDesktop session(desktop, exitCode);
    DesktopTool::OpenFile(session.dir.filePath(QStringLiteral("rows of 'May'.html")));
    // Leaves time for a late failure of the opener to turn into a message.
    QTest::qWait(200);
    QVERIFY(messages.GetListaMessaggi().isEmpty());
}

// The .moc include that follows is needed because classes with Q_OBJECT are defined in this source
// file.
KIVARA_REGISTER_TEST(DesktopToolTest)
#include "tst_desktoptool.moc"
