// The developer test menu of the main window: reached from the program
// options, its id lists and analyses over a source tree of the test's own,
// and its icon tool.
#include "base/app/impostazionibase.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/http/httpserver.h"
#include "devtools/dlganalizzadati.h"
#include "devtools/dlgapplicascript.h"
#include "devtools/dlgtestcompare.h"
#include "devtools/dlgtestparam.h"
#include "devtools/testmenu.h"
#include "devtools/testmgr.h"
#include "devtools/testregistry.h"
#include "system/cstart.h"
#include "system/languagedll.h"
#include "tests/devtools/translations/sourcetreefixture.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/kiv80.h"
#include "ui/panels/dlgimpostazionibase.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QImageReader>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QtEndian>

#include <zlib.h>

namespace {

class Program
{
public:
    Program()
    {
        ToolMgr::Start();
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    ~Program()
    {
        HttpServer::ReleaseInstance();
        LanguageDll::ReleaseInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToolMgr::Stop();
    }

private:
    CStart start;
};

QMenu* testMenuOf(kiv80& window)
{
    for (QAction* action : window.menuBar()->actions()) {
        if (action->text() == QLatin1String("&Test"))
            return action->menu();
    }
    return nullptr;
}

QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    qWarning("no entry %s", qPrintable(text));
    return nullptr;
}

// The plain text of the text viewer that the action opens.
QString viewerTextOf(QAction* action)
{
    QString text;
    bool shown = false;
    answerModalOf<DlgTextViewer>([&text, &shown](DlgTextViewer* viewer) {
        shown = true;
        text = viewer->findChild<QTextBrowser*>()->toPlainText();
        viewer->reject();
    });
    action->trigger();
    return shown ? text : QStringLiteral("<no viewer>");
}

// Catalogue lines 2 to 4 name messages, 5 and 6 texts.
const QByteArray catalogue = "// messages\n"
                             "    CASE_HELPID(DOC_NOT_SAVED, \"The file was not saved\")\n"
                             "    CASE_HELPID(FILE_LOCKED, \"The file is locked\")\n"
                             "    CASE_HELPID(NO_PRINTER, \"No printer\")\n"
                             "    CASE_TEXTID(TITLE_MAIN, \"Main\")\n"
                             "    CASE_TEXTID(TITLE_HELP, \"Help\")\n";

// Three translation files of the catalogue, and sources that use some ids:
// one in a header only, which does not count.
void writeTree(const SourceTreeFixture& tree)
{
    QVERIFY(tree.write(QStringLiteral("base/app/appmsg.cpp"), catalogue));
    const QString location = QStringLiteral("../../base/app/appmsg.cpp");
    const QStringList sources
        = { "The file was not saved", "The file is locked", "No printer", "Main", "Help" };
    for (const QString& language :
        { QStringLiteral("it"), QStringLiteral("de"), QStringLiteral("fr") }) {
        QString messages;
        for (int i = 0; i < sources.size(); ++i)
            messages += tsMessage(
                sources.at(i), language + QLatin1Char(' ') + sources.at(i), location, i + 2);
        QVERIFY(tree.writeTs(
            QStringLiteral("kiv8000_%1.ts").arg(language), tsContext("AppMsg", messages)));
    }
    QVERIFY(tree.write(QStringLiteral("kivapp/user.cpp"),
        "if (!saved) Show(AppMsg::DOC_NOT_SAVED);\nsetTitle(AppMsg::TITLE_MAIN);\n"));
    QVERIFY(tree.write(QStringLiteral("kivapp/user.h"), "// AppMsg::FILE_LOCKED\n"));
}

// Receives the folder that the icon tool reveals.
class Reveal : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// A PNG whose header claims 20,000 by 20,000 pixels, far more than its data.
QByteArray hugePng()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pattern(1, 1).save(&buffer, "PNG");
    // The header chunk's data (width, height, ...) starts at byte 16; its
    // check sum covers the chunk type and the 13 bytes of data.
    qToBigEndian<quint32>(20000, png.data() + 16);
    qToBigEndian<quint32>(20000, png.data() + 20);
    const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17);
    qToBigEndian<quint32>(crc, png.data() + 29);
    return png;
}

} // namespace

class TestMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void managerIsOneAndSignalsEachRequest();
    void programOptionsShowTheMenuInTheMainWindow();
    void unusedIdsAreTheComplementOfTheUsedOnes();
    void analysesAndExportOverTheTree();
    void withoutSourceTreeTheCommandsSaySo();
    void iconsArePngCopiesInTheStandardSizes_data();
    void iconsArePngCopiesInTheStandardSizes();
    void iconAnswersNoAndCancelAndBadImages();
};

void TestMenuTest::managerIsOneAndSignalsEachRequest()
{
    TestMgr* manager = TestMgr::instance();
    QCOMPARE(TestMgr::instance(), manager);
    QSignalSpy requests(manager, &TestMgr::ShowTestMenuRequested);
    manager->showTestMenu();
    manager->hideTestMenu();
    QCOMPARE(requests.count(), 2);
    QCOMPARE(requests.at(0).first().toBool(), true);
    QCOMPARE(requests.at(1).first().toBool(), false);
    // Released, the next request makes a new manager.
    const QPointer<TestMgr> released = manager;
    TestMgr::releaseInstance();
    QVERIFY(!released);
    QVERIFY(TestMgr::instance());

    TestMenu menu(QStringLiteral("Tools"), nullptr);
    QCOMPARE(menu.title(), QStringLiteral("Tools"));
    QVERIFY(menu.actions().isEmpty());
}

void TestMenuTest::programOptionsShowTheMenuInTheMainWindow()
{
    Program program;
    ToolMgr::impostazioniBase->EnableDeveloperOptions = true;
    kiv80 window;
    window.createUi();
    QVERIFY(!testMenuOf(window));
    QAction* options = nullptr;
    for (QAction* candidate : window.findChildren<QAction*>()) {
        if (candidate->text() == QLatin1String("&Program options..."))
            options = candidate;
    }
    QVERIFY(options);
    bool pressed = false;
    answerModal([&pressed](QWidget* modal) {
        auto* dialog = qobject_cast<DlgImpostazioniBase*>(modal);
        if (!dialog)
            return false;
        dialog->ShowTabDevelopper();
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("btnShowTestMenu"));
        if (!button || button->text() != QLatin1String("Show test menu") || !button->isEnabled())
            return false;
        button->click();
        pressed = true;
        dialog->reject();
        return true;
    });
    options->trigger();
    QVERIFY(pressed);
    QMenu* menu = testMenuOf(window);
    QVERIFY(menu);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    QCOMPARE(texts,
        QStringList({ "Unused error message ids", "Unused message and text ids",
            "Analyse translations", "Translations side by side", "Export message ids...",
            "Run tests...", "Compare results...", "Apply script...", "Create icons per size...",
            "Fill missing currency amounts" }));
    // The test-run entries open their dialogs; cancelled, they do nothing.
    const QPair<QString, const QMetaObject*> runs[] = {
        { QStringLiteral("Run tests..."), &DlgTestParam::staticMetaObject },
        { QStringLiteral("Compare results..."), &DlgTestCompare::staticMetaObject },
        { QStringLiteral("Apply script..."), &DlgApplicaScript::staticMetaObject },
    };
    for (const auto& run : runs) {
        QString opened;
        answerModal([&opened](QWidget* modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return true;
        });
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == run.first)
                action = a;
        QVERIFY(action);
        action->trigger();
        QCOMPARE(opened, QString::fromLatin1(run.second->className()));
    }
    // Asked twice, the menu stands once; hidden, it goes.
    TestMgr::instance()->showTestMenu();
    QCOMPARE(testMenuOf(window), menu);
    TestMgr::instance()->hideTestMenu();
    QVERIFY(!testMenuOf(window));
}

void TestMenuTest::unusedIdsAreTheComplementOfTheUsedOnes()
{
    SourceTreeFixture tree;
    writeTree(tree);
    QVERIFY(!QTest::currentTestFailed());
    Program program;
    kiv80 window;
    window.createUi();
    TestMgr::instance()->showTestMenu();
    QMenu* menu = testMenuOf(window);
    QVERIFY(menu);

    const QString errors = TestMenu::unusedIdsText(false);
    const QString all = TestMenu::unusedIdsText(true);
    QCOMPARE(errors, QStringLiteral("appmsg::file_locked\r\nappmsg::no_printer"));
    QCOMPARE(
        all, QStringLiteral("appmsg::file_locked\r\nappmsg::no_printer\r\nappmsg::title_help"));
    QCOMPARE(viewerTextOf(entry(menu, QStringLiteral("Unused error message ids"))),
        QStringLiteral("appmsg::file_locked\nappmsg::no_printer"));
    QCOMPARE(viewerTextOf(entry(menu, QStringLiteral("Unused message and text ids"))),
        QStringLiteral("appmsg::file_locked\nappmsg::no_printer\nappmsg::title_help"));

    // Only the Italian file counts: without it nothing is listed.
    QVERIFY(QFile::remove(tree.path(QStringLiteral("resources/translations/kiv8000_it.ts"))));
    QCOMPARE(TestMenu::unusedIdsText(true), QString());
    QCOMPARE(viewerTextOf(entry(menu, QStringLiteral("Unused message and text ids"))), QString());
}

void TestMenuTest::analysesAndExportOverTheTree()
{
    SourceTreeFixture tree;
    writeTree(tree);
    QVERIFY(!QTest::currentTestFailed());
    Program program;
    kiv80 window;
    window.createUi();
    TestMgr::instance()->showTestMenu();
    QMenu* menu = testMenuOf(window);
    QVERIFY(menu);

    entry(menu, QStringLiteral("Analyse translations"))->trigger();
    DlgAnalizzaDati* data = window.findChild<DlgAnalizzaDati*>();
    QVERIFY(data);
    QVERIFY(data->isVisible());
    QVERIFY(!data->isModal());
    QCOMPARE(data->tableView->model()->rowCount(), 15);
    // Narrowed to the German rows, the copied HTML holds them cell for cell.
    QTableView* table = data->tableView;
    int german = -1;
    for (int row = 0; row < table->model()->rowCount() && german < 0; ++row) {
        if (table->model()->index(row, 0).data().toString() == QLatin1String("kiv8000_de.ts"))
            german = row;
    }
    table->selectionModel()->setCurrentIndex(
        table->model()->index(german, 0), QItemSelectionModel::ClearAndSelect);
    QVERIFY(QMetaObject::invokeMethod(data, "on_btnVisualizza_clicked"));
    QCOMPARE(table->model()->rowCount(), 5);
    QVERIFY(QMetaObject::invokeMethod(data, "on_btnCopyToClipboard_clicked"));
    const QString html = QApplication::clipboard()->mimeData()->html();
    for (int row = 0; row < 5; ++row) {
        QString line = QStringLiteral("<tr>");
        for (int column = 0; column < table->model()->columnCount(); ++column)
            line += QStringLiteral("<td>") + table->model()->index(row, column).data().toString()
                + QStringLiteral("</td>");
        QVERIFY2(html.contains(line + QStringLiteral("</tr>")), qPrintable(line));
    }
    QCOMPARE(html.count(QStringLiteral("<tr>")), 6);
    data->close();
    QTRY_VERIFY(!window.findChild<DlgAnalizzaDati*>());

    entry(menu, QStringLiteral("Translations side by side"))->trigger();
    DlgAnalizzaDati* sideBySide = window.findChild<DlgAnalizzaDati*>();
    QVERIFY(sideBySide);
    QCOMPARE(sideBySide->tableView->model()->rowCount(), 5);
    QCOMPARE(sideBySide->tableView->model()->columnCount(), 5);
    sideBySide->close();

    const QString tsv = tree.path(QStringLiteral("ids.txt"));
    const QString htmlFile = tree.path(QStringLiteral("ids.html"));
    answerFileDialogs(this, { tsv, htmlFile }, 2);
    entry(menu, QStringLiteral("Export message ids..."))->trigger();
    QFile text(tsv);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(text.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.mid(4, 5),
        QStringList({ "appmsg::doc_not_saved German de The file was not saved",
            "appmsg::doc_not_saved English The file was not saved",
            "appmsg::doc_not_saved French fr The file was not saved",
            "appmsg::doc_not_saved Italian it The file was not saved",
            "appmsg::file_locked German de The file is locked" }));
    QFile list(htmlFile);
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(list.readAll());
    QVERIFY(exported.startsWith(QLatin1String("<html><body><tr><td>appmsg::")));
    QCOMPARE(exported.count(QStringLiteral("<tr>")), 12);
}

void TestMenuTest::withoutSourceTreeTheCommandsSaySo()
{
    QTemporaryDir outside;
    TestTranslations::setStartFolder(outside.path());
    Program program;
    TestMenu menu(QStringLiteral("&Test"), nullptr);
    menu.initMenu();
    for (const QString& command : { QStringLiteral("Unused error message ids"),
             QStringLiteral("Analyse translations"), QStringLiteral("Export message ids...") }) {
        QString said;
        answerModalOf<QMessageBox>([&said](QMessageBox* box) {
            said = box->text();
            box->reject();
        });
        entry(&menu, command)->trigger();
        QCOMPARE(said, QStringLiteral("Source folder not found"));
    }
    TestTranslations::setStartFolder(QString());
}

void TestMenuTest::iconsArePngCopiesInTheStandardSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QList<int>>("written");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::newRow("32 by 16, named with a size")
        << "app_32.png" << QSize(32, 16) << "app"
        << QList<int> { 16, 24, 48, 64, 128, 256, 512, 1024 }
        << QList<QSize> { { 16, 8 }, { 24, 12 }, { 32, 16 }, { 32, 16 }, { 32, 16 }, { 32, 16 },
               { 32, 16 }, { 32, 16 } };
    QTest::newRow("100 by 100") << "logo.png" << QSize(100, 100) << "logo"
                                << QList<int> { 16, 24, 32, 48, 64, 128, 256, 512, 1024 }
                                << QList<QSize> { { 16, 16 }, { 24, 24 }, { 32, 32 }, { 48, 48 },
                                       { 64, 64 }, { 100, 100 }, { 100, 100 }, { 100, 100 },
                                       { 100, 100 } };
}

void TestMenuTest::iconsArePngCopiesInTheStandardSizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, base);
    QFETCH(QList<int>, written);
    QFETCH(QList<QSize>, sizes);
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath(name);
    QVERIFY(pattern(size.width(), size.height()).save(source, "PNG"));
    Reveal reveal;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &reveal, "open");
    TestMenu menu(nullptr);
    answerFileDialogs(this, { source }, 1);
    QVERIFY(QMetaObject::invokeMethod(&menu, "toolCreaIconePerDimensione"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected = { name };
    for (int extent : written)
        expected.append(QStringLiteral("%1_%2.png").arg(base).arg(extent));
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
    for (int i = 0; i < written.size(); ++i) {
        QImageReader reader(
            QDir(dir.path()).filePath(QStringLiteral("%1_%2.png").arg(base).arg(written.at(i))));
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), sizes.at(i));
    }
}

void TestMenuTest::iconAnswersNoAndCancelAndBadImages()
{
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath(QStringLiteral("logo.png"));
    QVERIFY(pattern(64, 64).save(source, "PNG"));
    const QString kept = QDir(dir.path()).filePath(QStringLiteral("logo_24.png"));
    const QString later = QDir(dir.path()).filePath(QStringLiteral("logo_128.png"));
    QFile keptFile(kept);
    QVERIFY(keptFile.open(QIODevice::WriteOnly));
    keptFile.write("mine");
    keptFile.close();
    TestMenu menu(nullptr);
    Reveal reveal;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &reveal, "open");

    // No keeps the file; the other sizes are written.
    QString question;
    answerEachModal(this, 2, [&source, &question](QWidget* modal, int n) {
        if (n == 0) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            dialog->selectFile(source);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(QMetaObject::invokeMethod(&menu, "toolCreaIconePerDimensione"));
    QCOMPARE(
        question, QStringLiteral("File %1 alredy exists, do you want to overwrite it?").arg(kept));
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), QByteArray("mine"));
    keptFile.close();
    QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("logo_16.png"))));
    QVERIFY(QFileInfo::exists(later));
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("logo_64.png"))));

    // Cancel at the first existing file: nothing more written, nothing revealed.
    QVERIFY(QFile::remove(later));
    QVERIFY(QFile::remove(QDir(dir.path()).filePath(QStringLiteral("logo_32.png"))));
    reveal.urls.clear();
    answerEachModal(this, 2, [&source](QWidget* modal, int n) {
        if (n == 0) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            dialog->selectFile(source);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(QMetaObject::invokeMethod(&menu, "toolCreaIconePerDimensione"));
    QVERIFY(!QFileInfo::exists(later));
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("logo_32.png"))));
    QVERIFY(reveal.urls.isEmpty());

    // Not an image, and one too large to hold: one message each.
    const QString text = QDir(dir.path()).filePath(QStringLiteral("notes.png"));
    QFile notes(text);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not an image");
    notes.close();
    const QString huge = QDir(dir.path()).filePath(QStringLiteral("huge.png"));
    QFile hugeFile(huge);
    QVERIFY(hugeFile.open(QIODevice::WriteOnly));
    hugeFile.write(hugePng());
    hugeFile.close();
    QCOMPARE(QImageReader(huge).size(), QSize(20000, 20000));
    for (const QString& bad : { text, huge }) {
        QString said;
        answerEachModal(this, 2, [&bad, &said](QWidget* modal, int n) {
            if (n == 0) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                dialog->selectFile(bad);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(modal);
            said = box->text();
            box->reject();
        });
        QVERIFY(QMetaObject::invokeMethod(&menu, "toolCreaIconePerDimensione"));
        QCOMPARE(said, QStringLiteral("Invalid or unknown image format"));
    }
    QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("huge_*") }, QDir::Files), QStringList());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

KIVARA_REGISTER_TEST(TestMenuTest)
#include "tst_testmenu.moc"
