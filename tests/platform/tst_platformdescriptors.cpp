/*
 * Checks which locales count as input method locales, when an appVisualisation is valid, and what
 * ExternalEditor::getFromId() reads from a desktop entry. The locale and validity tests work on
 * plain values. The lookup test writes two entries through writeEntry() before each row and
 * compares the result field by field. The entries stay until cleanupTestCase() deletes the whole
 * applications folder, so this class too needs the test mode that main() switches on.
 */
#include "devtools/testregistry.h"
#include "platform/appvisualisation.h"
#include "platform/externaleditor.h"
#include "platform/inputspecials.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

class PlatformDescriptorsTest : public QObject
{
    Q_OBJECT

private slots:
    void imeLocale_data();
    void imeLocale();
    void offscreenKeyboardIsNoInputMethod();
    void appValidity_data();
    void appValidity();
    void externalEditorFromId_data();
    void externalEditorFromId();
    void cleanupTestCase();

private:
    QString writeEntry(const QString& fileName, const QByteArray& content);
};

void PlatformDescriptorsTest::imeLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("expected");

    QTest::newRow("japanese") << "ja_JP" << true;
    QTest::newRow("chinese simplified") << "zh_Hans_CN" << true;
    QTest::newRow("chinese traditional") << "zh_Hant_TW" << true;
    // Korean is expected to be false, unlike Japanese and both Chinese scripts.
    QTest::newRow("korean") << "ko_KR" << false;
    QTest::newRow("swiss german") << "de_CH" << false;
    QTest::newRow("c") << "C" << false;
}

void PlatformDescriptorsTest::imeLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, expected);

    // QLocale turns a name it cannot parse into the C locale. A misspelt name would therefore fail
    // in a row that expects true but go unnoticed in one that expects false.
    QCOMPARE(InputSpecials::isImeLocale(QLocale(locale)), expected);
}

void PlatformDescriptorsTest::offscreenKeyboardIsNoInputMethod()
{
    // The offscreen platform has no input method: an ordinary keyboard.
    QVERIFY(!InputSpecials::isUsingImeKeyboard());
}

void PlatformDescriptorsTest::appValidity_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("valid");

    QTest::newRow("none") << ""
                          << ""
                          << "" << false;
    // This row and the next two fill one field each: a single non-empty field is enough to be
    // valid.
    QTest::newRow("identifier only") << ""
                                     << "org.example.Edit"
                                     << "" << true;
    QTest::newRow("name only") << "Edit"
                               << ""
                               << "" << true;
    QTest::newRow("location only") << ""
                                   << ""
                                   << "file:///usr/share/x.desktop" << true;
}

void PlatformDescriptorsTest::appValidity()
{
    QFETCH(QString, name);
    QFETCH(QString, identifier);
    QFETCH(QString, location);
    QFETCH(bool, valid);

    appVisualisation app;
    app.name = name;
    app.identifier = identifier;
    app.location = location;
    QCOMPARE(app.isValid(), valid);
}

// Takes the complete file text, group header included, and replaces an earlier file of that name.
// QVERIFY cannot be used in a function that returns a value, so a failure comes back as an empty
// path, which the caller has to check.
QString PlatformDescriptorsTest::writeEntry(const QString& fileName, const QByteArray& content)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void PlatformDescriptorsTest::externalEditorFromId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");

    // This row and the next reach the same file, with and without the .desktop suffix.
    QTest::newRow("with suffix") << "org.example.Edit.desktop"
                                 << "Example Edit"
                                 << "org.example.Edit.desktop";
    QTest::newRow("without suffix") << "org.example.Edit"
                                    << "Example Edit"
                                    << "org.example.Edit.desktop";
    QTest::newRow("name only in entry group") << "org.example.Other"
                                              << "Other"
                                              << "org.example.Other.desktop";
    // An empty entry column marks an id that must not be found.
    QTest::newRow("unknown") << "org.example.Missing"
                             << ""
                             << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // As a path this would lead back to the existing Edit entry, so the lookup has to fail because
    // of the id's form, not because a file is absent.
    QTest::newRow("path, not an id") << "../applications/org.example.Edit"
                                     << ""
                                     << "";
}

void PlatformDescriptorsTest::externalEditorFromId()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, entry);

    // The German name stands before the plain one, yet the expected name is "Example Edit".
    const QString editPath = writeEntry(QStringLiteral("org.example.Edit.desktop"),
        "[Desktop Entry]\nType=Application\nName[de]=Beispiel\nName=Example Edit\nExec=edit %f\n");
    QVERIFY(!editPath.isEmpty());
    // The action group comes first and has a Name of its own, so a reader that ignored groups
    // would return "New window". The blanks around the equals sign must not end up in the name.
    // The entry has no Exec key and is still found by id.
    const QString otherPath = writeEntry(QStringLiteral("org.example.Other.desktop"),
        "# comment\n[Desktop Action New]\nName=New window\n[Desktop Entry]\nName = Other\n");
    QVERIFY(!otherPath.isEmpty());

    const bool found = !entry.isEmpty();
    const appVisualisation app = ExternalEditor::getFromId(id);
    QCOMPARE(app.isValid(), found);
    QCOMPARE(app.name, name);
    // The identifier is the id as it was asked for: "org.example.Edit" does not gain the suffix,
    // although the location ends in it.
    QCOMPARE(app.identifier, found ? id : QString());
    const QString folder = QFileInfo(editPath).absolutePath();
    // The location is a file: URL in text form, not a plain path.
    QCOMPARE(app.location,
        found ? QUrl::fromLocalFile(QDir(folder).filePath(entry)).toString() : QString());
    // Neither entry has an Icon key, so the icon stays null in found rows too.
    QVERIFY(app.icon.isNull());
}

// Runs once after the last test, not after each row. That does no harm to the lookup rows, since
// they write the same two files again.
void PlatformDescriptorsTest::cleanupTestCase()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation))
        .removeRecursively();
}

KIVARA_REGISTER_TEST(PlatformDescriptorsTest)

#include "tst_platformdescriptors.moc"
