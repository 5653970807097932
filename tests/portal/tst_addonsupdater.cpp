#include "base/app/pr2app.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/addons/addonsupdaterfactory.h"
#include "kivapp/filtri/addons/filteraddonslibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "portal/addonsupdater.h"
#include "portal/internetportal.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/portalstandin.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace portalstandin;

namespace {

class LocalClient : public InternetPortal
{
public:
    explicit LocalClient(const QUrl& address)
        : InternetPortal(address, nullptr)
    {
    }
};

// Reads the files directly in the folder, hidden ones included, into a map from name to content.
// Subfolders are not entered and a file that cannot be opened is left out, so tests that must rule
// out new folders check that separately. The map is ordered by name, which is why expected name
// lists are written in sorted order.
QMap<QString, QByteArray> folderContent(const QString& path)
{
    QMap<QString, QByteArray> content;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            content.insert(name, file.readAll());
    }
    return content;
}

// Runs an update to its end; false when it does not end.
bool runUpdate(AddOnsUpdater& updater)
{
    // The spy has to exist before the start, and wait() counts only signals that arrive while it
    // runs. An updater that emitted finished inside StartUpdate would therefore give false after
    // 20 seconds; even a run that fails at once has to report through the event loop.
    QSignalSpy finished(&updater, &AddOnsUpdater::finished);
    updater.StartUpdate();
    return finished.wait(20000) && finished.size() == 1;
}

} // namespace

// With a signing key named by the deployment, add-ons come only from a list
// signed with it and only when their digest matches; without one, from the
// portal's plain list over https. Every refusal leaves the installed files
// as they were and reports its code.
class AddOnsUpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void installsOnlyWhatTheSignedListVouchesFor_data();
    void installsOnlyWhatTheSignedListVouchesFor();
    void progressAndFileNames();
    void namesThatAreNoAddOnFileAreNotSaved_data();
    void namesThatAreNoAddOnFileAreNotSaved();
    void everyOtherNameIsSavedInTheFolder_data();
    void everyOtherNameIsSavedInTheFolder();
    void abortedUpdateChangesNothing();
    void runsOnce();
    // Last: it makes the program's portal object on the stand-in.
    void libraryUpdatersSwitchNewAddOnsOff();
};

void AddOnsUpdaterTest::installsOnlyWhatTheSignedListVouchesFor_data()
{
    // fault names the branch that spoils the portal, empty for none. aUpdated tells whether a.js
    // gets its new content, bInstalled whether b.sqpa arrives. With error 3 the refusal of a.js
    // does not hold up b.sqpa, so such a row is false for a and true for b.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("aUpdated");
    QTest::addColumn<bool>("bInstalled");

    QTest::newRow("signed and matching") << "" << 0 << true << true;
    QTest::newRow("signed with another key") << "other key" << 1 << false << false;
    QTest::newRow("list changed after signing") << "tampered" << 1 << false << false;
    QTest::newRow("no signature") << "no signature" << 1 << false << false;
    QTest::newRow("empty signature") << "empty signature" << 1 << false << false;
    QTest::newRow("short signature") << "short signature" << 1 << false << false;
    QTest::newRow("signature not base64") << "not base64" << 1 << false << false;
    // Without a key the portal's own protocol: a list without signature or
    // digests, taken as the portal serves it over https.
    QTest::newRow("no key, plain list") << "no key" << 0 << true << true;
    QTest::newRow("no key, digest given and wrong") << "no key, changed" << 3 << false << true;
    QTest::newRow("no key, a signature beside the list") << "no key, signed" << 0 << true << true;
    // A key named but unreadable is not taken for no key.
    QTest::newRow("key not base64") << "bad key" << 1 << false << false;
    QTest::newRow("list missing") << "no list" << 2 << false << false;
    // Both bodies are signed again after the change, so the signature passes. A list from which no
    // add-on can be read is no error: code 0, folder unchanged.
    QTest::newRow("list not rss") << "not rss" << 0 << false << false;
    QTest::newRow("list with entities") << "entities" << 0 << false << false;
    QTest::newRow("add-on changed in transit") << "changed" << 3 << false << true;
    QTest::newRow("add-on without digest") << "no digest" << 3 << false << true;
    QTest::newRow("add-on redirected to another host") << "redirect" << 3 << false << true;
    QTest::newRow("add-on link on another host") << "other host" << 3 << false << true;
    QTest::newRow("add-on link over plain http") << "plain http" << 3 << false << true;
    QTest::newRow("60 MB add-on") << "large" << 3 << false << true;
    QTest::newRow("add-on missing") << "item missing" << 3 << false << true;
}

void AddOnsUpdaterTest::installsOnlyWhatTheSignedListVouchesFor()
{
    QFETCH(QString, fault);
    QFETCH(int, error);
    QFETCH(bool, aUpdated);
    QFETCH(bool, bInstalled);

    QVERIFY(QSslSocket::supportsSsl());
    Portal portal;
    QTemporaryDir dest;
    QVERIFY(dest.isValid());
    for (const auto& file : { qMakePair(QStringLiteral("a.js"), QByteArray("old a")),
             qMakePair(QStringLiteral("other.js"), QByteArray("untouched")) }) {
        QFile out(QDir(dest.path()).filePath(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }
    const QMap<QString, QByteArray> before = folderContent(dest.path());
    // A plain listener on the portal's host counts what reaches it.
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    int plainConnections = 0;
    QObject::connect(&plain, &QTcpServer::newConnection, [&]() {
        while (QTcpSocket* socket = plain.nextPendingConnection()) {
            ++plainConnections;
            socket->abort();
            socket->deleteLater();
        }
    });

    const QList<Item> items
        = { { QStringLiteral("a.js"), "new a" }, { QStringLiteral("b.sqpa"), "new b" } };
    // The portal starts out complete and correctly signed; the branch for the fault then replaces
    // or removes single routes. Where a key is set and the change is not about the signature, the
    // new list is signed again with the portal's key, since otherwise the row would end with code
    // 1 before reaching its own check.
    portal.serve(items);
    const QString listPath = QStringLiteral("/p/apps/apps");
    const QString sigPath = QStringLiteral("/p/apps/apps.sig");
    const QByteArray list = portal.list(items);
    if (fault == QLatin1String("other key")) {
        portal.routes[sigPath] = ok(Keys().sign(list));
    } else if (fault == QLatin1String("tampered")) {
        QByteArray changed = list;
        // The link of b.sqpa now leads to the file of a.js. The digest would refuse that too, with
        // code 3; the expected 1 shows that the signature is checked first and stops the whole
        // list.
        changed.replace("files/1", "files/0");
        portal.routes[listPath] = ok(changed);
    } else if (fault == QLatin1String("no signature")) {
        portal.routes.remove(sigPath);
    } else if (fault == QLatin1String("empty signature")) {
        portal.routes[sigPath] = ok("");
    } else if (fault == QLatin1String("short signature")) {
        // Forty base64 characters are ten whole groups and decode to 30 bytes: valid text, but too
        // few bytes for the signature.
        portal.routes[sigPath] = ok(portal.keys.sign(list).left(40));
    } else if (fault == QLatin1String("not base64")) {
        portal.routes[sigPath] = ok("!!" + portal.keys.sign(list).mid(2));
    } else if (fault == QLatin1String("no key")) {
        portal.deployment.set(QStringLiteral("PortalSigningKey"), QString());
        portal.routes.remove(sigPath);
        portal.routes[listPath] = ok(portal.list(items, {}, false));
    } else if (fault == QLatin1String("no key, changed")) {
        portal.deployment.set(QStringLiteral("PortalSigningKey"), QString());
        portal.routes.remove(sigPath);
        // Only the file changes; the list still carries digests, and one that is given has to
        // match even without a key.
        portal.routes[QStringLiteral("/p/files/0")] = ok("evil a");
    } else if (fault == QLatin1String("no key, signed")) {
        portal.deployment.set(QStringLiteral("PortalSigningKey"), QString());
    } else if (fault == QLatin1String("bad key")) {
        portal.deployment.set(QStringLiteral("PortalSigningKey"), QStringLiteral("*not a key*"));
    } else if (fault == QLatin1String("no list")) {
        portal.routes.remove(listPath);
    } else if (fault == QLatin1String("not rss") || fault == QLatin1String("entities")) {
        const QByteArray body = fault == QLatin1String("not rss")
            ? QByteArray("<html><item><guid>a.js</guid></item></html>")
            : "<!DOCTYPE rss [<!ENTITY a \"a.js\">]>" + list;
        portal.routes[listPath] = ok(body);
        portal.routes[sigPath] = ok(portal.keys.sign(body));
    } else if (fault == QLatin1String("changed")) {
        portal.routes[QStringLiteral("/p/files/0")] = ok("evil a");
    } else if (fault == QLatin1String("no digest")) {
        QByteArray body = list;
        body.replace("<k:sha256>" + sha256("new a") + "</k:sha256>", "");
        // If the replacement found nothing, the row would silently test the intact list.
        QVERIFY(body != list);
        portal.routes[listPath] = ok(body);
        portal.routes[sigPath] = ok(portal.keys.sign(body));
    } else if (fault == QLatin1String("redirect") || fault == QLatin1String("other host")) {
        // The same server and port under another host name, with the right file behind it, so the
        // refusal rests on the host and not on the content.
        const QByteArray elsewhere = QStringLiteral("https://localhost:%1/p/files/0")
                                         .arg(portal.server.serverPort())
                                         .toLatin1();
        if (fault == QLatin1String("redirect")) {
            portal.routes[QStringLiteral("/p/files/0")]
                = LocalHttpsServer::httpReply("302 Found", "", "Location: " + elsewhere + "\r\n");
        } else {
            QByteArray body = list;
            body.replace(portal.base.toLatin1() + "files/0", elsewhere);
            portal.routes[listPath] = ok(body);
            portal.routes[sigPath] = ok(portal.keys.sign(body));
        }
    } else if (fault == QLatin1String("plain http")) {
        QByteArray body = list;
        body.replace(portal.base.toLatin1() + "files/0",
            QStringLiteral("http://127.0.0.1:%1/p/files/0").arg(plain.serverPort()).toLatin1());
        portal.routes[listPath] = ok(body);
        portal.routes[sigPath] = ok(portal.keys.sign(body));
    } else if (fault == QLatin1String("large")) {
        // The size is 62,914,560 bytes. The list gets the digest of exactly this content, so the
        // digest matches and the size is what remains to refuse it.
        const QByteArray large(60 * 1024 * 1024, 'a');
        QByteArray body = list;
        body.replace(sha256("new a"), sha256(large));
        portal.routes[listPath] = ok(body);
        portal.routes[sigPath] = ok(portal.keys.sign(body));
        portal.routes[QStringLiteral("/p/files/0")] = ok(large);
    } else if (fault == QLatin1String("item missing")) {
        portal.routes.remove(QStringLiteral("/p/files/0"));
    }

    LocalClient client(QUrl(portal.base));
    AddOnsUpdater updater(portal.listUrl(), &client);
    updater.SetDestDir(QDir(dest.path()));
    QVERIFY(runUpdate(updater));
    QCOMPARE(updater.GetError(), error);
    QCOMPARE(plainConnections, 0);

    // Starting from the snapshot, only the two add-ons may differ. The whole folder is compared,
    // so a leftover partial or temporary file fails the row as well.
    QMap<QString, QByteArray> expected = before;
    if (aUpdated)
        expected[QStringLiteral("a.js")] = "new a";
    if (bInstalled)
        expected[QStringLiteral("b.sqpa")] = "new b";
    QCOMPARE(folderContent(dest.path()), expected);
    // Only names that were not in the folder before count as new; a.js is replaced and not listed,
    // even when it is updated.
    QCOMPARE(updater.GetNewFiles(),
        bInstalled ? QStringList { QStringLiteral("b.sqpa") } : QStringList());
    // The list is asked for first, with the signature beside it only when
    // a key is named.
    QCOMPARE(portal.server.paths.value(0).section(QLatin1Char('?'), 0, 0), listPath);
    bool signatureAsked = false;
    for (const QString& path : qAsConst(portal.server.paths))
        signatureAsked = signatureAsked || path.section(QLatin1Char('?'), 0, 0) == sigPath;
    // With no list there is nothing to verify, so the signature is not asked for. The unreadable
    // key counts as a key: the signature is still fetched and the run ends with code 1.
    QCOMPARE(signatureAsked,
        !fault.startsWith(QLatin1String("no key")) && fault != QLatin1String("no list"));
}

void AddOnsUpdaterTest::progressAndFileNames()
{
    Portal portal;
    QTemporaryDir dest;
    QVERIFY(dest.isValid());
    // Cleaning drops each ".." and each slash or backslash: "../x/y.js" becomes xy.js, and the
    // third id, which holds two backslashes in the actual string, becomes cd.rcc.
    portal.serve({ { QStringLiteral("../x/y.js"), "y" }, { QStringLiteral("b.js"), "b" },
        { QStringLiteral("c\\\\d.rcc"), "c" }, { QStringLiteral("e.sqpa"), "e" } });
    LocalClient client(QUrl(portal.base));
    AddOnsUpdater updater(portal.listUrl(), &client);
    updater.SetDestDir(QDir(dest.path()));
    QSignalSpy progress(&updater, &AddOnsUpdater::progressChanged);
    QVERIFY(runUpdate(updater));
    QCOMPARE(updater.GetError(), 0);
    QList<int> values;
    for (const QList<QVariant>& signal : qAsConst(progress))
        values << signal.first().toInt();
    // The list accounts for 10 and the add-ons share the other 90: 10 + 90 * n / 4 gives 32.5, 55,
    // 77.5 and 100, cut to whole numbers.
    QCOMPARE(values, QList<int>({ 10, 32, 55, 77, 100 }));
    const QMap<QString, QByteArray> files = folderContent(dest.path());
    QCOMPARE(QStringList(files.keys()),
        QStringList({ QStringLiteral("b.js"), QStringLiteral("cd.rcc"), QStringLiteral("e.sqpa"),
            QStringLiteral("xy.js") }));
    QCOMPARE(files.value(QStringLiteral("xy.js")), QByteArray("y"));
    QVERIFY(QDir(dest.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

void AddOnsUpdaterTest::namesThatAreNoAddOnFileAreNotSaved_data()
{
    QTest::addColumn<QString>("guid");

    QTest::newRow("no guid") << QString();
    QTest::newRow("empty guid") << "";
    QTest::newRow("only dots") << "../..";
    // Dropping ".." leaves a single dot, which as a path is the folder itself.
    QTest::newRow("three dots, the folder") << "...";
}

void AddOnsUpdaterTest::namesThatAreNoAddOnFileAreNotSaved()
{
    QFETCH(QString, guid);

    Portal portal;
    QTemporaryDir dest;
    QVERIFY(dest.isValid());
    // The good add-on comes second, so its file shows that the run goes on after a refused name
    // while code 4 is kept to the end.
    portal.serve({ { guid, "code" }, { QStringLiteral("ok.js"), "fine" } });
    LocalClient client(QUrl(portal.base));
    AddOnsUpdater updater(portal.listUrl(), &client);
    updater.SetDestDir(QDir(dest.path()));
    QVERIFY(runUpdate(updater));
    QCOMPARE(updater.GetError(), 4);
    QCOMPARE(
        QStringList(folderContent(dest.path()).keys()), QStringList { QStringLiteral("ok.js") });
    QVERIFY(QDir(dest.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// Pairs an id with the name its file gets. Extensions, colons, leading dots and control characters
// pass unchanged; only ".." and the separators are dropped, so "a/../../b.js" gives ab.js.
void AddOnsUpdaterTest::everyOtherNameIsSavedInTheFolder_data()
{
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QString>("name");

    QTest::newRow("no extension") << "apps"
                                  << "apps";
    QTest::newRow("another extension") << "run.sh"
                                       << "run.sh";
    QTest::newRow("colon") << "c:x.js"
                           << "c:x.js";
    QTest::newRow("climbing with slashes") << "a/../../b.js"
                                           << "ab.js";
    QTest::newRow("climbing with backslashes") << "..\\..\\up.txt"
                                               << "up.txt";
    QTest::newRow("hidden") << ".hidden.js"
                            << ".hidden.js";
    QTest::newRow("bare extension") << ".js"
                                    << ".js";
    QTest::newRow("control character") << "a\tb.js"
                                       << "a\tb.js";
    QTest::newRow("dot left after climbing") << ".../x.js"
                                             << ".x.js";
}

// Whatever the id, the file lands in the folder, under the cleaned id.
void AddOnsUpdaterTest::everyOtherNameIsSavedInTheFolder()
{
    QFETCH(QString, guid);
    QFETCH(QString, name);

    Portal portal;
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Two levels below the temporary root, so that a file climbing out by one or two levels
    // appears in apps or in root, where the checks below look for it.
    const QString dest = QDir(root.path()).filePath(QStringLiteral("apps/inner"));
    QVERIFY(QDir().mkpath(dest));
    portal.serve({ { guid, "code" } });
    LocalClient client(QUrl(portal.base));
    AddOnsUpdater updater(portal.listUrl(), &client);
    updater.SetDestDir(QDir(dest));
    QVERIFY(runUpdate(updater));
    QCOMPARE(updater.GetError(), 0);
    QCOMPARE(folderContent(dest), (QMap<QString, QByteArray> { { name, "code" } }));
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("apps") });
    QCOMPARE(QDir(QDir(root.path()).filePath(QStringLiteral("apps")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("inner") });
}

// Aborts between the request for the add-ons and their arrival. finished is not emitted after an
// abort, so runUpdate cannot be used here and a caller must not wait for that signal.
void AddOnsUpdaterTest::abortedUpdateChangesNothing()
{
    Portal portal;
    QTemporaryDir dest;
    QVERIFY(dest.isValid());
    portal.serve({ { QStringLiteral("a.js"), "a" }, { QStringLiteral("b.js"), "b" } });
    portal.server.delay = [](const QString& path) { return path.contains("/files/") ? 300 : 0; };
    LocalClient client(QUrl(portal.base));
    AddOnsUpdater updater(portal.listUrl(), &client);
    updater.SetDestDir(QDir(dest.path()));
    QSignalSpy progress(&updater, &AddOnsUpdater::progressChanged);
    QSignalSpy finished(&updater, &AddOnsUpdater::finished);
    updater.StartUpdate();
    QVERIFY(progress.wait(10000));
    // Both add-ons are asked for; the answers come after the abort.
    QTRY_COMPARE_WITH_TIMEOUT(portal.server.paths.size(), 4, 10000);
    updater.AbortUpdate();
    // Well beyond the delay of 300, so late answers would have had time to write files or emit
    // signals.
    QTest::qWait(800);
    QCOMPARE(updater.GetError(), 5);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(progress.size(), 1);
    QVERIFY(folderContent(dest.path()).isEmpty());
}

// An updater is good for one start: a further StartUpdate, after the end or after an abort, sends
// no request.
void AddOnsUpdaterTest::runsOnce()
{
    Portal portal;
    QTemporaryDir dest;
    QVERIFY(dest.isValid());
    portal.serve({ { QStringLiteral("a.js"), "a" } });
    LocalClient client(QUrl(portal.base));
    AddOnsUpdater updater(portal.listUrl(), &client);
    updater.SetDestDir(QDir(dest.path()));
    QVERIFY(runUpdate(updater));
    const int asked = portal.server.paths.size();
    QCOMPARE(asked, 3);
    QSignalSpy finished(&updater, &AddOnsUpdater::finished);
    updater.StartUpdate();
    QTest::qWait(300);
    QCOMPARE(portal.server.paths.size(), asked);
    QCOMPARE(finished.size(), 0);

    // An aborted updater does not start either.
    AddOnsUpdater aborted(portal.listUrl(), &client);
    aborted.AbortUpdate();
    aborted.StartUpdate();
    QTest::qWait(300);
    QCOMPARE(portal.server.paths.size(), asked);

    // Without any portal the run ends at once as a failed list.
    const DeploymentSettings none(QStringLiteral("PortalAddress"), QString());
    // No client is passed and the portal address is empty, so there is nobody to ask; the code is
    // 1, not the 2 of a list the portal fails to serve.
    AddOnsUpdater orphan(portal.listUrl());
    QVERIFY(runUpdate(orphan));
    QCOMPARE(orphan.GetError(), 1);
}

void AddOnsUpdaterTest::libraryUpdatersSwitchNewAddOnsOff()
{
    // The libraries get their updaters from the factory, so with the factory cleared
    // GetFilterUpdater gives null.
    AddOnsUpdaterFactory::Set(nullptr);
    QVERIFY(!SystemAddonsLibrary().GetFilterUpdater());

    Portal portal;
    AddOnsUpdater::RegisterWithLibraries();
    const QDir folder(QDir(Pr2App::GetStandardDirectory(6)).absolutePath());
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString kept = folder.absoluteFilePath(QStringLiteral("kept.js"));
    // A downloaded package is listed by the updater, switched off: the
    // folder's scan finds scripts only.
    const QString fresh = folder.absoluteFilePath(QStringLiteral("fresh.sqpa"));
    QFile::remove(fresh);
    {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("// old\n");
    }
    {
        // This library saves and is gone before the update starts; the one made afterwards has to
        // find kept.js switched on again.
        SystemAddonsLibrary library;
        QVERIFY(library.GetAddonByPath(kept));
        library.EnableAddon(kept, true);
        QVERIFY(library.SaveAddons());
    }
    portal.serve(
        { { QStringLiteral("kept.js"), "// new\n" }, { QStringLiteral("fresh.sqpa"), "package" } });

    // The caller owns the updater. The library that made it is a temporary and gone at the end of
    // this line, so the updater must run without it.
    std::unique_ptr<AddOnsUpdater> updater(SystemAddonsLibrary().GetFilterUpdater());
    QVERIFY(updater);
    QVERIFY(runUpdate(*updater));
    QCOMPARE(updater->GetError(), 0);
    QCOMPARE(portal.server.paths.value(0).section(QLatin1Char('?'), 0, 0),
        QStringLiteral("/p/apps/apps"));

    const SystemAddonsLibrary library;
    QVERIFY(library.GetAddonByPath(fresh));
    QVERIFY(library.IsAddonEnabled(kept));
    QVERIFY(!library.IsAddonEnabled(fresh));
    QCOMPARE(folderContent(folder.path()).value(QStringLiteral("kept.js")), QByteArray("// new\n"));

    // The filter library asks for the filter list.
    std::unique_ptr<AddOnsUpdater> filters(FilterAddonsLibrary().GetFilterUpdater());
    QVERIFY(filters);
    QVERIFY(runUpdate(*filters));
    QCOMPARE(filters->GetError(), 2);
    QCOMPARE(portal.server.paths.last().section(QLatin1Char('?'), 0, 0),
        QStringLiteral("/p/apps/filters"));
    AddOnsUpdaterFactory::Set(nullptr);
    QFile::remove(fresh);
    QFile::remove(kept);
}

KIVARA_REGISTER_TEST(AddOnsUpdaterTest)

#include "tst_addonsupdater.moc"
