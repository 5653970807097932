/*
 * Checks where GoogleTestLogin finds its token: in a file read only under strict conditions, and
 * in a secret store reached through a separately loaded library. The file cases prepare a file
 * with writeToken, then look at the returned text and the reason left behind. Cases that could
 * reach a real store hide the session bus with NoSessionBus first.
 */
#include "cloud/google/googletestlogin.h"
#include "devtools/testregistry.h"
#include "system/siblinglibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The mode is set after writing, so a file meant to end as 0400 can still be filled, and by chmod,
// which the umask does not alter. A folder that cannot be made shows up as a failed open.
bool writeToken(const QString& path, const QByteArray& content, int mode)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(content) != content.size())
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// No Secret Service to ask for the length of a test: the file is read.
struct NoSessionBus
{
    // Initialised before the constructor body removes the variable. Unset and empty both read as
    // empty here, and the destructor then leaves the variable unset.
    QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    NoSessionBus() { qunsetenv("DBUS_SESSION_BUS_ADDRESS"); }
    ~NoSessionBus()
    {
        if (!before.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", before);
    }
};

} // namespace

class GoogleTestLoginTest : public QObject
{
    Q_OBJECT

private slots:
    void fileModes_data();
    void fileModes();
    void notAPlainFileOfTheUser();
    void tokenComesFromTheUsersFile();
    void secretStoreLibraryAnswersWithoutABus();
};

void GoogleTestLoginTest::fileModes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("error");
    QTest::newRow("0600") << QByteArray("refresh-1\nignored\n") << 0600 << "refresh-1"
                          << "";
    // Blanks and the carriage return are dropped, and read permission for the owner is enough.
    QTest::newRow("0400, spaces") << QByteArray("  refresh-2 \r\n") << 0400 << "refresh-2"
                                  << "";
    QTest::newRow("0644 refused") << QByteArray("refresh-1\n") << 0644 << ""
                                  << "must be 0600";
    QTest::newRow("0640 refused") << QByteArray("refresh-1\n") << 0640 << ""
                                  << "must be 0600";
    // Write permission for others is refused even where they cannot read.
    QTest::newRow("0602 refused") << QByteArray("refresh-1\n") << 0602 << ""
                                  << "must be 0600";
    QTest::newRow("empty") << QByteArray("\n") << 0600 << ""
                           << "holds no token";
}

void GoogleTestLoginTest::fileModes()
{
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(QString, token);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("login");
    QVERIFY(writeToken(path, content, mode));
    // A successful read has to clear this text.
    QString why = "stale";
    QCOMPARE(GoogleTestLogin::ReadFile(path, &why), token);
    if (error.isEmpty())
        QVERIFY(why.isEmpty());
    else
        QVERIFY2(why.contains(error) && why.contains(path), qPrintable(why));
}

void GoogleTestLoginTest::notAPlainFileOfTheUser()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    // Content and mode would pass on their own, so only the link itself can cause the refusal
    // below.
    QVERIFY(writeToken(target, "refresh-1\n", 0600));
    // A link is not followed, whatever it points at.
    const QString link = dir.filePath("link");
    QVERIFY(QFile::link(target, link));
    QString why;
    QVERIFY(GoogleTestLogin::ReadFile(link, &why).isEmpty());
    QVERIFY(!why.isEmpty());
    QVERIFY(GoogleTestLogin::ReadFile(dir.path(), &why).isEmpty());
    QVERIFY(why.contains("not a file of this user"));
    QVERIFY(GoogleTestLogin::ReadFile(dir.filePath("missing"), &why).isEmpty());
    QVERIFY(why.contains("cannot be read"));
}

void GoogleTestLoginTest::tokenComesFromTheUsersFile()
{
    NoSessionBus noBus;
    const QString path = GoogleTestLogin::FilePath();
    QVERIFY(path.startsWith(QDir::homePath())
        || path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QString why;
    QFile::remove(path);
    QVERIFY(GoogleTestLogin::RefreshToken(&why).isEmpty());
    QVERIFY(!why.isEmpty());
    QVERIFY(writeToken(path, "refresh-9\n", 0600));
    QCOMPARE(GoogleTestLogin::RefreshToken(&why), QStringLiteral("refresh-9"));
    // Only the mode changes: the lookup that just gave refresh-9 must refuse now, so a token kept
    // from the earlier call would show.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    QVERIFY(GoogleTestLogin::RefreshToken(&why).isEmpty());
    QVERIFY(why.contains("must be 0600"));
    QFile::remove(path);
}

// The store is asked through a library of its own beside the program's: a
// build or an installation without it would fall back to the file unseen.
void GoogleTestLoginTest::secretStoreLibraryAnswersWithoutABus()
{
    NoSessionBus noBus;
    QLibrary library(SiblingLibrary::path(QStringLiteral("libkivara_secretstore.so")));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    // resolve gives an untyped pointer, null if the symbol is not found; the cast must match the
    // library's function, which no compiler or linker checks.
    const auto read = reinterpret_cast<GoogleTestLogin::ReadSecretStoreEntry>(
        library.resolve("kivaraReadSecretStore"));
    QVERIFY(read);
    // Both outputs start opposite to what is expected, so the checks pass only if the library sets
    // them.
    bool answered = true;
    QString token = QStringLiteral("stale");
    read(QStringLiteral("https://www.google.com/m8/feeds"), QStringLiteral("someone"), &answered,
        &token);
    QVERIFY(!answered);
    QVERIFY(token.isEmpty());
    answered = true;
    QVERIFY(GoogleTestLogin::ReadSecretStore(
        QStringLiteral("service"), QStringLiteral("someone"), &answered)
                .isEmpty());
    QVERIFY(!answered);
}

KIVARA_REGISTER_TEST(GoogleTestLoginTest)
#include "tst_googletestlogin.moc"
