/*
 * Tests which folder a KivCartella counts as its own and what follows from it: moved file names,
 * absolute and relative paths, and the window caption. The folder comes from the file name if that
 * has one, otherwise from the default folder. Most tests are table driven: a data function lists
 * file name, default folder and expected result, and the test builds a new document from each row
 * through document(). No files are created, since the paths are handled as text.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "devtools/testregistry.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

// The default folder has to be set before the file name, because PathCartella_SetDefault() refuses
// once the document has a name. The caller owns the returned document.
std::unique_ptr<KivCartella> document(const QString& fileName, const QString& defaultFolder)
{
    OpzioniCreaCartella opzioni(CartellaAppDes(100, 110, 130));
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    cartella->PathCartella_SetDefault(defaultFolder);
    cartella->GetTipoFile().SetNomeFile(fileName);
    return cartella;
}

} // namespace

// Where a document lives, paths relative to it and its window caption.
class KivCartellaPathTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void folder_data();
    void folder();
    void defaultFolderOnlyWithoutFile();
    void moveIntoFolder_data();
    void moveIntoFolder();
    void absolutePath_data();
    void absolutePath();
    void relativePath_data();
    void relativePath();
    void caption_data();
    void caption();
    void readOnlyCaption();
};

void KivCartellaPathTest::folder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("defaultFolder");
    QTest::addColumn<QString>("expected");
    // A folder taken from the file name ends in a slash and wins over the default.
    QTest::newRow("saved") << "/data/books/2024/a.ac2"
                           << "/other"
                           << "/data/books/2024/";
    // The default folder comes back exactly as stored, without a slash added.
    QTest::newRow("not saved, default as stored") << QString() << "/data/x"
                                                  << "/data/x";
    // A bare name carries no folder, so the default still applies.
    QTest::newRow("bare file name") << "a.ac2"
                                    << "/data/x"
                                    << "/data/x";
    QTest::newRow("nothing") << QString() << QString() << QString();
}

// The name is set after the document was made, so PathCartella() has to follow a later change of
// name.
void KivCartellaPathTest::folder()
{
    QFETCH(QString, fileName);
    QFETCH(QString, defaultFolder);
    QFETCH(QString, expected);
    auto cartella = document(QString(), defaultFolder);
    cartella->GetTipoFile().SetNomeFile(fileName);
    QCOMPARE(cartella->PathCartella(), expected);
    QCOMPARE(cartella->GetNomeFile(), fileName);
}

void KivCartellaPathTest::defaultFolderOnlyWithoutFile()
{
    auto cartella = document(QString(), QStringLiteral("/first"));
    QCOMPARE(cartella->PathCartella(), QStringLiteral("/first"));
    cartella->GetTipoFile().SetNomeFile(QStringLiteral("a.ac2"));
    // Even a bare name is enough to refuse a new default. The folder set earlier stays in force
    // and is still what PathCartella() returns.
    QVERIFY(!cartella->PathCartella_SetDefault(QStringLiteral("/second")));
    QCOMPARE(cartella->PathCartella(), QStringLiteral("/first"));
}

// PathCartella_Cambia() keeps the last part of the given path and swaps its folder. For
// "/other/b.ac2" and the default "/data/x" it adds the missing slash and gives "/data/x/b.ac2";
// with neither file nor default the path comes back unchanged.
void KivCartellaPathTest::moveIntoFolder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("defaultFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("into the file's folder")
        << "/data/books/a.ac2" << QString() << "/data/books/b.ac2";
    QTest::newRow("into the default folder") << QString() << "/data/x"
                                             << "/data/x/b.ac2";
    QTest::newRow("no folder") << QString() << QString() << "/other/b.ac2";
}

void KivCartellaPathTest::moveIntoFolder()
{
    QFETCH(QString, fileName);
    QFETCH(QString, defaultFolder);
    QFETCH(QString, expected);
    auto cartella = document(fileName, defaultFolder);
    QCOMPARE(cartella->PathCartella_Cambia(QStringLiteral("/other/b.ac2")), expected);
}

// Relative paths are resolved against the file's folder, then the default folder, then the user's
// documents folder. An absolute path ignores all three.
void KivCartellaPathTest::absolutePath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("defaultFolder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Asked from Qt at run time, as this folder differs between machines and users.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QTest::newRow("documents folder")
        << QString() << QString() << "img/logo.png" << documents + QStringLiteral("/img/logo.png");
    QTest::newRow("default folder") << QString() << "/data/x"
                                    << "img/logo.png"
                                    << "/data/x/img/logo.png";
    QTest::newRow("file's folder wins") << "/data/books/a.ac2"
                                        << "/data/x"
                                        << "img/logo.png"
                                        << "/data/books/img/logo.png";
    QTest::newRow("absolute stays") << "/data/books/a.ac2" << QString() << "/etc/logo.png"
                                    << "/etc/logo.png";
}

void KivCartellaPathTest::absolutePath()
{
    QFETCH(QString, fileName);
    QFETCH(QString, defaultFolder);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    auto cartella = document(fileName, defaultFolder);
    QCOMPARE(cartella->absoluteFilePath(path), expected);
}

void KivCartellaPathTest::relativePath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside") << "/data/books/a.ac2"
                            << "/data/books/img/logo.png"
                            << "img/logo.png";
    QTest::newRow("outside") << "/data/books/a.ac2"
                             << "/data/other/logo.png"
                             << "../other/logo.png";
    // The test gives its documents the default folder "/data/x", yet without a file the path stays
    // absolute. The default therefore serves absoluteFilePath() but not relativeFilePath().
    QTest::newRow("no file") << QString() << "/data/other/logo.png"
                             << "/data/other/logo.png";
}

void KivCartellaPathTest::relativePath()
{
    QFETCH(QString, fileName);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    auto cartella = document(fileName, QStringLiteral("/data/x"));
    QCOMPARE(cartella->relativeFilePath(path), expected);
}

void KivCartellaPathTest::caption_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("header1");
    QTest::addColumn<QString>("header2");
    QTest::addColumn<bool>("fullPath");
    QTest::addColumn<QString>("expected");
    // The name has 1 + 110 + 10 = 121 characters. The shortened caption keeps the first 3, three
    // dots and the last 84, 90 in all, so the file name at the end stays readable.
    const QString longName
        = QStringLiteral("/") + QString(110, QLatin1Char('d')) + QStringLiteral("/books.ac2");
    // A file name takes precedence over the headers, which appear only in captions of documents
    // without one.
    QTest::newRow("file name") << "/data/books.ac2"
                               << "Company"
                               << "" << false << "books.ac2";
    QTest::newRow("full path") << "/data/books.ac2"
                               << ""
                               << "" << true << "/data/books.ac2";
    QTest::newRow("long path shortened")
        << longName << ""
        << "" << true << longName.left(3) + QStringLiteral("...") + longName.right(84);
    QTest::newRow("headers") << QString() << "Company"
                             << "2024" << false << "Company - 2024";
    // With the second header empty the separator is left out too, and asking for the full path
    // changes nothing when there is no file.
    QTest::newRow("first header only") << QString() << "Company"
                                       << "" << true << "Company";
}

void KivCartellaPathTest::caption()
{
    QFETCH(QString, fileName);
    QFETCH(QString, header1);
    QFETCH(QString, header2);
    QFETCH(bool, fullPath);
    QFETCH(QString, expected);
    auto cartella = document(fileName, QString());
    cartella->GetDatiBase().intestazione1 = header1;
    cartella->GetDatiBase().intestazione2 = header2;
    QCOMPARE(cartella->GetTestoCaption(fullPath), expected);
}

// The read-only marker follows the name in brackets without a space, in both the short and the
// full form. Its text is fetched through AppText, so the test doesn't depend on the wording.
void KivCartellaPathTest::readOnlyCaption()
{
    const QString marker = AppText(AppText::CAPTION_FILEREADONLY, -1);
    auto cartella = document(QStringLiteral("/data/books.ac2"), QString());
    cartella->SetReadOnly();
    QCOMPARE(cartella->GetTestoCaption(false), QStringLiteral("books.ac2[%1]").arg(marker));
    QCOMPARE(cartella->GetTestoCaption(true), QStringLiteral("/data/books.ac2[%1]").arg(marker));

    auto nuovo = document(QString(), QString());
    nuovo->GetDatiBase().nuovoNumero = 4;
    QCOMPARE(nuovo->GetTestoCaption(false), nuovo->GetNomePerSalvataggio(false));
    // Checked apart from the comparison above, which would also hold if both texts lacked the
    // number.
    QVERIFY(nuovo->GetTestoCaption(false).endsWith(QStringLiteral(" - 4")));
}

KIVARA_REGISTER_TEST(KivCartellaPathTest)

#include "tst_kivcartella_path.moc"
