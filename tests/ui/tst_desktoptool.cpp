/*
 * Checks how files, mails and links are handed from the program to the desktop, without opening a
 * real mail client or viewer. Files sent by mail go to a FakeMailProgram, whose recorded arguments
 * and result are compared; URLs go to UrlCatcher, which takes over one scheme of QDesktopServices
 * for as long as it lives and collects what would have been opened.
 */
#include "devtools/testregistry.h"
#include "tests/support/fakemailprogram.h"
#include "ui/desktoptool.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

// Receives the URLs the desktop services would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit UrlCatcher(const QString& scheme)
        : scheme(scheme)
    {
        // Qt calls the slot by this name with a QUrl, so open has to stay an invokable slot. The
        // handler is process-wide and must be unset before this object dies.
        QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme); }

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
    void openFileAsksForTheLocalFile();
};

void DesktopToolTest::mailGetsTheFileAsOneArgument()
{
    FakeMailProgram mail(0);
    // The space and the quotes would split or alter the name if it passed through a command line
    // instead of an argument list.
    const QString name = mail.dir.filePath(QStringLiteral("my \"books\" 2026.ac2"));
    QVERIFY(DesktopTool::SendFileByMail(name, QStringLiteral("Company")));
    QCOMPARE(mail.arguments(),
        (QStringList { QStringLiteral("--subject"), QStringLiteral("Company"),
            QStringLiteral("--attach"), QDir::toNativeSeparators(name) }));
}

void DesktopToolTest::aFailingMailProgramIsReported()
{
    FakeMailProgram mail(3);
    QVERIFY(!DesktopTool::SendFileByMail(mail.dir.filePath(QStringLiteral("a.ac2")), QString()));
    // Second case: with PATH pointing to an empty folder, no mail program can be found there.
    QTemporaryDir empty;
    const QByteArray before = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    const bool sent
        = DesktopTool::SendFileByMail(empty.filePath(QStringLiteral("a.ac2")), QString());
    // Restored before the check, because a failing QVERIFY returns at once.
    qputenv("PATH", before);
    QVERIFY(!sent);
}

void DesktopToolTest::anEmptyPathNeedsNoMail()
{
    FakeMailProgram mail(3);
    // A mail program built with 3 makes a send fail, as the test above expects, so success here
    // means it was not needed.
    QVERIFY(DesktopTool::SendFileByMail(QString(), QStringLiteral("title")));
    QVERIFY(!QFile::exists(mail.record()));
}

void DesktopToolTest::sendMailBuildsTheMailtoUrl()
{
    UrlCatcher catcher(QStringLiteral("mailto"));
    DesktopTool::SendMail(QStringLiteral("someone@example.com"), QString(), QString());
    DesktopTool::SendMail(QStringLiteral("someone@example.com"), QStringLiteral("Hello & bye"),
        QStringLiteral("line one\nline two"));
    QCOMPARE(catcher.urls.size(), 2);
    // An empty subject and body leave no query part at all.
    QCOMPARE(catcher.urls.at(0).toString(), QStringLiteral("mailto:someone@example.com"));
    const QUrlQuery query(catcher.urls.at(1));
    QCOMPARE(catcher.urls.at(1).path(), QStringLiteral("someone@example.com"));
    // An unencoded & would end the subject after "Hello" and begin another query item.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
        QStringLiteral("Hello & bye"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
        QStringLiteral("line one\nline two"));
}

void DesktopToolTest::openFileAsksForTheLocalFile()
{
    UrlCatcher catcher(QStringLiteral("file"));
    DesktopTool::OpenFile(QStringLiteral("/tmp/some file.pdf"));
    // Comparing the whole list also proves that one URL was asked for, not several.
    QCOMPARE(
        catcher.urls, (QList<QUrl> { QUrl::fromLocalFile(QStringLiteral("/tmp/some file.pdf")) }));
}

KIVARA_REGISTER_TEST(DesktopToolTest)
#include "tst_desktoptool.moc"
