/*
 * Checks how ScriptLibraries resolves includes, keeps a library text from running twice and turns
 * bytes into text. An Include works by its lifetime: while one that found its file exists, its
 * folder is the base for later relative references, and its end takes that base away. The tests
 * therefore depend on block scope and on the order of declarations. TextProvider serves texts from
 * memory and records each path asked for, which shows the path after resolving.
 */
#include "base/files/ifileprovider.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/core/scriptlibraries.h"

#include <QBuffer>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Serves the texts it holds by path; remembers the paths asked for.
class TextProvider : public IFileProvider
{
public:
    void add(const QString& path, const QByteArray& text)
    {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(text);
        // The map owns the buffer and GetDevice lends a plain pointer, valid until the provider
        // goes or the same path is added again.
        m_files[path] = std::move(buffer);
    }
    QIODevice* GetDevice(const QString& path) override
    {
        asked.append(path);
        const auto found = m_files.find(path);
        return found == m_files.end() ? nullptr : found->second.get();
    }
    QString ErrorString() const override { return QStringLiteral("no such file"); }

    QStringList asked;

private:
    std::map<QString, std::unique_ptr<QBuffer>> m_files;
};

} // namespace

// Where both engines' includes are looked for, which library texts run, and
// how each engine reads a library's bytes.
class ScriptLibrariesTest : public QObject
{
    Q_OBJECT

private slots:
    void includesResolveInTheEnclosingFolder();
    void eachTextRunsOnce();
    void eachEngineReadsItsWay();
};

void ScriptLibrariesTest::includesResolveInTheEnclosingFolder()
{
    ScriptLibraries libraries;
    TextProvider provider;
    provider.add(QStringLiteral("lib/a.js"), "a");
    provider.add(QStringLiteral("lib/b.js"), "b");
    {
        const ScriptLibraries::Include a(libraries, &provider, QStringLiteral("lib/a.js"));
        QVERIFY(a.device());
        // With a alive, "b.js" is looked for as "lib/b.js"; a must stay a named object, since a
        // temporary would end before this line.
        const ScriptLibraries::Include b(libraries, &provider, QStringLiteral("b.js"));
        QCOMPARE(b.path(), QStringLiteral("lib/b.js"));
        QVERIFY(b.device());
        // A reference with a protocol stands on its own, also inside.
        const ScriptLibraries::Include c(libraries, &provider, QStringLiteral("file:script/c.js"));
        QVERIFY(!c.device());
        QCOMPARE(c.errorString(), QStringLiteral("no such file"));
        // A file not found names no folder for later includes.
        const ScriptLibraries::Include d(libraries, &provider, QStringLiteral("x/d.js"));
        // Had d counted, the base would now be "lib/x" and the answer "lib/x/e.js".
        QCOMPARE(libraries.includePath(QStringLiteral("e.js")), QStringLiteral("lib/e.js"));
    }
    // All four includes ended with the block, so a relative name is left as it is again.
    QCOMPARE(libraries.includePath(QStringLiteral("e.js")), QStringLiteral("e.js"));
    // The lookup happens on construction: d is listed though its device was never asked for, and
    // includePath adds no entry.
    QCOMPARE(
        provider.asked, (QStringList { "lib/a.js", "lib/b.js", "file:script/c.js", "lib/x/d.js" }));

    const ScriptLibraries::Include none(libraries, nullptr, QStringLiteral("a.js"));
    QVERIFY(!none.hasProvider());
    QVERIFY(!none.device());
}

void ScriptLibrariesTest::eachTextRunsOnce()
{
    ScriptLibraries libraries;
    QVERIFY(!libraries.shouldRun(QString()));
    // shouldRun also records the text it accepts, so asking twice changes the answer. The text
    // itself is the key, with no path involved.
    QVERIFY(libraries.shouldRun(QStringLiteral("var a = 1;")));
    QVERIFY(!libraries.shouldRun(QStringLiteral("var a = 1;")));
    QVERIFY(libraries.shouldRun(QStringLiteral("var a = 2;")));
    ScriptLibraries otherEngine;
    QVERIFY(otherEngine.shouldRun(QStringLiteral("var a = 1;")));
}

void ScriptLibrariesTest::eachEngineReadsItsWay()
{
    QString error;
    QVERIFY(!ScriptLibraries::readable(nullptr, error));
    QCOMPARE(error, QStringLiteral("device is undefined"));

    const QByteArray utf8
        = QByteArray("\xef\xbb\xbf") + QString::fromUtf8("var z = 'Zürich';").toUtf8();
    QByteArray utf16("\xff\xfe");
    const QString text = QStringLiteral("var a;");
    // The size is given because every second byte here is zero and a plain C string append would
    // stop at the first. Six characters give 12 bytes, 14 with the mark.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    for (const auto reading :
        { ScriptLibraries::Reading::TextStream, ScriptLibraries::Reading::Utf8Bytes }) {
        // A new buffer for each reading, since the first one leaves its buffer read to the end.
        // The test never opens it; readable has to come before readAll.
        QBuffer buffer;
        buffer.setData(utf8);
        QVERIFY(ScriptLibraries::readable(&buffer, error));
        QCOMPARE(
            ScriptLibraries::readAll(&buffer, reading), QString::fromUtf8("var z = 'Zürich';"));
    }
    // Only the legacy engine's text stream follows a UTF-16 byte-order mark.
    QBuffer legacy;
    legacy.setData(utf16);
    QVERIFY(ScriptLibraries::readable(&legacy, error));
    QCOMPARE(ScriptLibraries::readAll(&legacy, ScriptLibraries::Reading::TextStream), text);
    QBuffer js;
    js.setData(utf16);
    QVERIFY(ScriptLibraries::readable(&js, error));
    QVERIFY(ScriptLibraries::readAll(&js, ScriptLibraries::Reading::Utf8Bytes) != text);

    QBuffer writeOnly;
    // Being open is not enough: a device opened without read access is refused, and with an error
    // text.
    QVERIFY(writeOnly.open(QIODevice::WriteOnly));
    QVERIFY(!ScriptLibraries::readable(&writeOnly, error));
    QVERIFY(!error.isEmpty());
}

KIVARA_REGISTER_TEST(ScriptLibrariesTest)
#include "tst_scriptlibraries.moc"
