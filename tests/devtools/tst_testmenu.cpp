// The developer test menu: the request from the program options that no
// window answers, its slots reached by name, its id lists over a source tree
// of the test's own, and its icon tool.
#include "base/app/pr2app.h"
#include "base/http/httpserver.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "devtools/testmenu.h"
#include "devtools/testregistry.h"
#include "devtools/translations/testtranslations.h"
#include "system/cstart.h"
#include "system/languagedll.h"
#include "tests/devtools/translations/sourcetreefixture.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/settings/dlgimpostazionibase.h"
#include "ui/settings/tabsviluppatori.h"
#include "ui/settings/testmgr.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QImageReader>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QtEndian>

#include <zlib.h>

namespace {

// Checks that requests, slots and dialogs of the developer menu have the effects expected of them
// and no others. Tests that need the application services hold a Program, which starts them in its
// constructor and stops them in its destructor. Slots are called by name and may block in a modal
// dialog, so the reply is armed before the call and leaves its findings in local variables. Source
// tree, start folder and URL handler are set up per test; the last two are static settings and
// have to be reset before the objects behind them go away.
class Program
{
public:
    // The tool manager has to start first, because the settings and the message manager used next
    // are reached through it. Update check and message display are turned off, so that neither
    // adds windows to those the tests count.
    Program()
    {
        ToolMgr::Start();
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
    // The order matters. Objects waiting for deleteLater are deleted here by hand, as no event
    // loop comes round to them in time, and that must happen while the tool manager is still
    // running, so Stop comes last.
    ~Program()
    {
        HttpServer::ReleaseInstance();
        LanguageDll::ReleaseInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToolMgr::Stop();
    }

private:
    // As a member it is constructed before the constructor body runs and destroyed after the
    // destructor body, so it encloses the whole life of the tool manager.
    CStart start;
};

// The texts of the menu bar's menus and of their entries.
QStringList menusOf(kiv80& window)
{
    // Entries are indented by two blanks to tell them from menu titles. The flat list lets a test
    // compare the menu bar before and after an action in one step.
    QStringList texts;
    for (QAction* action : window.menuBar()->actions()) {
        texts.append(action->text());
        if (QMenu* menu = action->menu()) {
            for (QAction* item : menu->actions())
                texts.append(QStringLiteral("  ") + item->text());
        }
    }
    return texts;
}

// The plain text of the text viewer that the slot opens.
QString viewerTextOf(TestMenu& menu, const char* slot)
{
    // The three outcomes stay distinct: "<no slot>" when the name is unknown, "<no viewer>" when
    // the slot opened none, and otherwise the text, which may be empty. The captured references
    // stay valid because the slot returns only after its modal viewer has closed.
    QString text;
    bool shown = false;
    answerModalOf<DlgTextViewer>([&text, &shown](DlgTextViewer* viewer) {
        shown = true;
        text = viewer->findChild<QTextBrowser*>()->toPlainText();
        // Closes the viewer; without this its modal loop would keep the slot from returning.
        viewer->reject();
    });
    if (!QMetaObject::invokeMethod(&menu, slot))
        return QStringLiteral("<no slot>");
    return shown ? text : QStringLiteral("<no viewer>");
}

// The classes of the windows that the slot shows, modal or not: each is
// closed as soon as it is seen.
QStringList windowsShownBy(TestMenu& menu, const char* slot)
{
    QStringList shown;
    QList<QWidget*> before;
    // Windows that are already visible are noted, so that only new ones count below.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            before.append(widget);
    }
    // A modal window blocks the call below, but its own event loop still runs timers. This one
    // fires every 5 ms, notes the class of the active modal window and closes it, which lets the
    // slot go on.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown.append(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        }
    });
    closer.start(5);
    if (!QMetaObject::invokeMethod(&menu, slot))
        return { QStringLiteral("<no slot>") };
    // Gives windows that the slot only queued a chance to appear before the timer stops.
    QCoreApplication::processEvents();
    closer.stop();
    // Windows that are not modal do not block the slot, so they are still open now and are found
    // by comparing with the list from before.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !before.contains(widget)) {
            shown.append(QString::fromLatin1(widget->metaObject()->className()));
            widget->close();
        }
    }
    return shown;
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
    // The location is relative to the translation file, two folders up from
    // resources/translations, and together with the line number ties a message to its catalogue
    // entry.
    const QString location = QStringLiteral("../../base/app/appmsg.cpp");
    const QStringList sources
        = { "The file was not saved", "The file is locked", "No printer", "Main", "Help" };
    for (const QString& language :
        { QStringLiteral("it"), QStringLiteral("de"), QStringLiteral("fr") }) {
        QString messages;
        for (int i = 0; i < sources.size(); ++i)
            messages += tsMessage(
                sources.at(i), language + QLatin1Char(' ') + sources.at(i), location, i + 2);
        // The same unused message twice, at its one catalogue line.
        messages += tsMessage(sources.at(2), language + QStringLiteral(" again"), location, 4);
        QVERIFY(tree.writeTs(
            QStringLiteral("kiv8000_%1.ts").arg(language), tsContext("AppMsg", messages)));
    }
    // These two uses leave FILE_LOCKED, NO_PRINTER and TITLE_HELP unused, which is what the id
    // list tests expect.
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
    // QDesktopServices calls the handler by its name, so this has to be a slot that takes a QUrl.
    void open(const QUrl& url) { urls.append(url); }
};

QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled; the tests look at sizes, not at the
    // colour.
    image.fill(Qt::red);
    return image;
}

// A PNG whose header claims 20,000 by 20,000 pixels, far more than its data.
QByteArray hugePng()
{
    // Starts from a real 1 by 1 PNG, so that everything except the claimed size is well formed.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pattern(1, 1).save(&buffer, "PNG");
    // The header chunk's data (width, height, ...) starts at byte 16; its
    // check sum covers the chunk type and the 13 bytes of data.
    qToBigEndian<quint32>(20000, png.data() + 16);
    qToBigEndian<quint32>(20000, png.data() + 20);
    // The chunk type starts at byte 12, and 4 + 13 gives the 17 bytes covered. The sum is stored
    // right after the data, at 16 + 13 = 29. With the old sum a reader could reject the file as
    // damaged before its size mattered.
    const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17);
    qToBigEndian<quint32>(crc, png.data() + 29);
    return png;
}

} // namespace

// Both icon tests build a TestMenu without a Program of their own, so the constructor and the icon
// slot must not come to depend on one.
class TestMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void managerIsOneAndSignalsEachRequest();
    void menuHasTheSlotsOfItsCommandsAndNoEntries();
    void showTestMenuOnTheDeveloperTabChangesNoMenu();
    void unusedIdsAreTheComplementOfTheUsedOnes();
    void idListsReportNothingThemselves();
    void commandsWithoutEffectShowNothing();
    void iconsArePngCopiesInTheStandardSizes_data();
    void iconsArePngCopiesInTheStandardSizes();
    void iconAnswersNoAndCancelAndBadImages();
};

void TestMenuTest::managerIsOneAndSignalsEachRequest()
{
    TestMgr* manager = TestMgr::instance();
    QCOMPARE(TestMgr::instance(), manager);
    // Without a parent no other object deletes the manager; it lives until releaseInstance.
    QCOMPARE(manager->parent(), nullptr);
    QSignalSpy requests(manager, &TestMgr::ShowTestMenuRequested);
    manager->showTestMenu();
    manager->hideTestMenu();
    // Showing and hiding share one signal and differ in its argument, true and then false.
    QCOMPARE(requests.count(), 2);
    QCOMPARE(requests.at(0).first().toBool(), true);
    QCOMPARE(requests.at(1).first().toBool(), false);
    // Released, the next request makes a new manager.
    const QPointer<TestMgr> released = manager;
    TestMgr::releaseInstance();
    QVERIFY(!released);
    QVERIFY(TestMgr::instance());
}

void TestMenuTest::menuHasTheSlotsOfItsCommandsAndNoEntries()
{
    Program program;
    TestMenu titled(QStringLiteral("Tools"), nullptr);
    QCOMPARE(titled.title(), QStringLiteral("Tools"));
    titled.initMenu();
    QVERIFY(titled.actions().isEmpty());
    TestMenu plain(nullptr);
    plain.initMenu();
    QVERIFY(plain.actions().isEmpty());
    for (const TestMenu* menu : { &titled, &plain }) {
        QCOMPARE(menu->examplesFolder(), Pr2App::GetStandardDirectory(2));
        // The closing slash lets callers append a file name directly.
        QVERIFY(menu->examplesFolder().endsWith(QLatin1Char('/')));
    }

    QStringList names;
    const QMetaObject& meta = TestMenu::staticMetaObject;
    // Starting at methodOffset leaves out the methods inherited from QMenu.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() != QMetaMethod::Slot)
            continue;
        // The slots are protected, so outside code reaches them by name through the meta-object,
        // which ignores access.
        QVERIFY2(method.access() == QMetaMethod::Protected, method.methodSignature().constData());
        names.append(QString::fromLatin1(method.methodSignature()));
    }
    // The meta-object lists slots in the order of their declaration, so adding, renaming or moving
    // a slot in TestMenu means changing this list as well.
    QCOMPARE(names,
        QStringList(
            { "testConta()", "testCompare()", "testCreateAc2Files()", "testAnalizzaTraduzioni()",
                "testAnalizzaTraduzioniAffiancate()", "testAnalizzaErroriTraduzioni()",
                "testEsportaMessaggiErrore()", "testTrovaMessaggiErroreNonUsati()",
                "testTrovaMessaggiNonUsati()", "testCartellaCorrente()", "testCfgEsempiKivara()",
                "testEsempiInternet()", "testConvertiEsempi()", "testConvertiEsempiInternet()",
                "testCreaAnteprimaHtml()", "testApplicaScript()", "testSpareOne()",
                "testSpareTwo()", "toolCreaIconePerDimensione()", "toolResetPortalData()",
                "toolRiempiImportiMonetaMancanti()" }));
}

void TestMenuTest::showTestMenuOnTheDeveloperTabChangesNoMenu()
{
    Program program;
    // Developer options are on before the window is built, so a missing test menu cannot be put
    // down to the option being off.
    ToolMgr::impostazioniBase->EnableDeveloperOptions = true;
    kiv80 window;
    window.createUi();
    const QStringList menus = menusOf(window);
    QVERIFY(!menus.isEmpty());
    // The request reaches the program but builds no menu.
    QSignalSpy requests(TestMgr::instance(), &TestMgr::ShowTestMenuRequested);
    TabSviluppatori page(nullptr);
    page.ShowTestMenuPressed();
    // Exactly one signal proves that the page did send the request; the unchanged menus alone
    // would also fit a button that does nothing.
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().first().toBool(), true);
    QCOMPARE(menusOf(window), menus);
    QVERIFY(window.findChildren<TestMenu*>().isEmpty());
    // Hiding changes nothing either.
    TestMgr::instance()->hideTestMenu();
    QCOMPARE(menusOf(window), menus);
}

void TestMenuTest::unusedIdsAreTheComplementOfTheUsedOnes()
{
    SourceTreeFixture tree;
    writeTree(tree);
    // A failed QVERIFY inside writeTree only leaves that function, so the test has to stop here
    // itself.
    QVERIFY(!QTest::currentTestFailed());
    Program program;
    TestMenu menu(nullptr);

    // Sorted, each id once, lines joined by CR LF; the texts' ids only with
    // the texts.
    const QString errors = TestMenu::unusedIdsText(false);
    const QString all = TestMenu::unusedIdsText(true);
    QCOMPARE(errors, QStringLiteral("appmsg::file_locked\r\nappmsg::no_printer"));
    QCOMPARE(
        all, QStringLiteral("appmsg::file_locked\r\nappmsg::no_printer\r\nappmsg::title_help"));
    // The viewer's toPlainText ends lines with a plain LF, so the CR of the joined list is gone
    // here.
    QCOMPARE(viewerTextOf(menu, "testTrovaMessaggiErroreNonUsati"),
        QStringLiteral("appmsg::file_locked\nappmsg::no_printer"));
    QCOMPARE(viewerTextOf(menu, "testTrovaMessaggiNonUsati"),
        QStringLiteral("appmsg::file_locked\nappmsg::no_printer\nappmsg::title_help"));

    // Only the Italian file counts: without it the viewer is empty.
    QVERIFY(QFile::remove(tree.path(QStringLiteral("resources/translations/kiv8000_it.ts"))));
    QCOMPARE(TestMenu::unusedIdsText(true), QString());
    QCOMPARE(viewerTextOf(menu, "testTrovaMessaggiErroreNonUsati"), QString());
    QCOMPARE(viewerTextOf(menu, "testTrovaMessaggiNonUsati"), QString());
}

void TestMenuTest::idListsReportNothingThemselves()
{
    // No source tree above the start folder: nothing could be read, and the
    // viewer shows that empty result without a message first.
    QTemporaryDir outside;
    TestTranslations::setStartFolder(outside.path());
    Program program;
    TestMenu menu(nullptr);
    for (const char* slot : { "testTrovaMessaggiErroreNonUsati", "testTrovaMessaggiNonUsati" }) {
        QStringList shown;
        // Starts as a marker, so that the empty text expected below can only have come from a
        // viewer.
        QString text = QStringLiteral("<no viewer>");
        // Notes each modal window by class name. A message box shown before the viewer would add a
        // name and break the comparison with the single expected one.
        answerModalRepeatedly(1, [&shown, &text](QWidget* modal) {
            shown.append(QString::fromLatin1(modal->metaObject()->className()));
            if (auto* viewer = qobject_cast<DlgTextViewer*>(modal))
                text = viewer->findChild<QTextBrowser*>()->toPlainText();
            return false;
        });
        QVERIFY(QMetaObject::invokeMethod(&menu, slot));
        QCOMPARE(shown, QStringList { QStringLiteral("DlgTextViewer") });
        QCOMPARE(text, QString());
    }
    // The start folder is a static setting that outlasts this test, and it must not go on naming a
    // temporary folder that is deleted on return.
    TestTranslations::setStartFolder(QString());
}

void TestMenuTest::commandsWithoutEffectShowNothing()
{
    // A source tree at hand, in which an analysis or an export would find
    // something.
    SourceTreeFixture tree;
    writeTree(tree);
    QVERIFY(!QTest::currentTestFailed());
    Program program;
    TestMenu menu(QStringLiteral("&Test"), nullptr);
    // The names at the top of the tree are taken before the commands run, so that a file exported
    // there would show up in the comparison at the end.
    const QStringList before
        = QDir(tree.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The two id lists, the icon tool and toolRiempiImportiMonetaMancanti are not in this list. A
    // misspelt name fails too, because windowsShownBy then returns "<no slot>", which is not
    // empty; the message names the slot.
    for (const char* slot : { "testConta", "testCompare", "testCreateAc2Files",
             "testAnalizzaTraduzioni", "testAnalizzaTraduzioniAffiancate",
             "testAnalizzaErroriTraduzioni", "testEsportaMessaggiErrore", "testCartellaCorrente",
             "testCfgEsempiKivara", "testEsempiInternet", "testConvertiEsempi",
             "testConvertiEsempiInternet", "testCreaAnteprimaHtml", "testApplicaScript",
             "testSpareOne", "testSpareTwo", "toolResetPortalData" })
        QVERIFY2(windowsShownBy(menu, slot).isEmpty(), slot);
    QCOMPARE(QDir(tree.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestMenuTest::iconsArePngCopiesInTheStandardSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("base");
    // written and sizes run in parallel: sizes.at(i) is the image size expected in the file named
    // after written.at(i).
    QTest::addColumn<QList<int>>("written");
    QTest::addColumn<QList<QSize>>("sizes");
    // The ending "_32" is dropped from the name, so the copies are app_16.png and so on. No copy
    // is written for 32, the extent of the source itself. The proportions are kept, 16 giving 16
    // by 8, and images are not enlarged: from 48 upwards the files keep 32 by 16.
    QTest::newRow("32 by 16, named with a size")
        << "app_32.png" << QSize(32, 16) << "app"
        << QList<int> { 16, 24, 48, 64, 128, 256, 512, 1024 }
        << QList<QSize> { { 16, 8 }, { 24, 12 }, { 32, 16 }, { 32, 16 }, { 32, 16 }, { 32, 16 },
               { 32, 16 }, { 32, 16 } };
    // No standard size equals 100, so all nine files are written; from 128 upwards they hold the
    // image at its own 100 by 100.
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
    // Takes over file URLs for the time of the call, so that revealing the folder opens no file
    // manager on the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &reveal, "open");
    TestMenu menu(nullptr);
    // Has to be armed before the slot runs, since the slot waits in its file dialog.
    answerFileDialogs(this, { source }, 1);
    QVERIFY(QMetaObject::invokeMethod(&menu, "toolCreaIconePerDimensione"));
    // Removed before the first check after the call: a failing QCOMPARE returns at once, and the
    // handler would then outlive the local reveal object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected = { name };
    for (int extent : written)
        expected.append(QStringLiteral("%1_%2.png").arg(base).arg(extent));
    // Both lists are sorted because the folder listing goes by name, where "_128" comes before
    // "_16", while the expected names were added by size.
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
    for (int i = 0; i < written.size(); ++i) {
        QImageReader reader(
            QDir(dir.path()).filePath(QStringLiteral("%1_%2.png").arg(base).arg(written.at(i))));
        // The reader looks into the file itself, so the format and the size are checked by content
        // and not by the file name.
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
    // Content that no icon copy could have, so that reading it back proves the file was left
    // alone.
    keptFile.write("mine");
    keptFile.close();
    TestMenu menu(nullptr);
    Reveal reveal;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &reveal, "open");

    // No keeps the file; the other sizes are written.
    QString question;
    // The handler is told the number of the modal window: 0 is the file dialog, 1 the question
    // about logo_24.png, the only copy that exists before this run.
    answerEachModal(this, 2, [&source, &question](QWidget* modal, int n) {
        if (n == 0) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            dialog->selectFile(source);
            // accept is protected in QFileDialog and is therefore called by name. Queued, it runs
            // after this handler has returned to the dialog's event loop.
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
    // 16 comes before the question and 128 after it, so the No skipped one file and did not end
    // the run. 64 is missing because it is the source's own size.
    QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("logo_16.png"))));
    QVERIFY(QFileInfo::exists(later));
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("logo_64.png"))));

    // Cancel at the first existing file: nothing more written, nothing revealed.
    QVERIFY(QFile::remove(later));
    // With the 128 and 32 copies gone, a run that went on after Cancel would write them again and
    // be noticed.
    QVERIFY(QFile::remove(QDir(dir.path()).filePath(QStringLiteral("logo_32.png"))));
    // Forgets what the first run revealed, so that the list can show whether the cancelled run
    // revealed anything.
    reveal.urls.clear();
    // This time the question comes at once, for logo_16.png from the first run, so Cancel falls
    // before anything is written.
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
    // Makes sure that the patched header is readable and claims the size intended; the refusal
    // below then concerns the size and not a damaged header. At 4 bytes a pixel the image would
    // take 1.6 billion bytes.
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
            // Closes the message without choosing a button, which ends the modal loop the slot is
            // waiting in.
            box->reject();
        });
        QVERIFY(QMetaObject::invokeMethod(&menu, "toolCreaIconePerDimensione"));
        QCOMPARE(said, QStringLiteral("Invalid or unknown image format"));
    }
    // The pattern needs the underscore, so huge.png itself does not match, but a copy such as
    // huge_16.png would.
    QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("huge_*") }, QDir::Files), QStringList());
    // Done while reveal still exists, as the handler refers to that local object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Reveal and TestMenuTest both have Q_OBJECT in this .cpp file, so the .moc included below has to
// supply the meta-object code for the two of them.
KIVARA_REGISTER_TEST(TestMenuTest)
#include "tst_testmenu.moc"
