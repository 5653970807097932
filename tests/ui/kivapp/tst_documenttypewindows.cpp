// One document of each type that has a window of its own, opened in turn in
// the main window as a user does: its menu on the menu bar, its help topic,
// and its window's commands harmless on a document of another kind.
#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/invoices/invoices.h"
#include "system/cstart.h"
#include "tests/kivapp/tsfiles/tsdocument.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/tabledump.h"
#include "ui/kivapp/cambi/cambibasewindow.h"
#include "ui/kivapp/contbase/prospbasewindow.h"
#include "ui/kivapp/flex/invoicesbasewindow.h"
#include "ui/kivapp/payroll/payrollbasewindow.h"
#include "ui/kivapp/tsfiles/qttsfileswindow.h"
#include "ui/kivapp/xbrl/xbrlprospbasewindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/tableview/kivunitview.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

// The topics handed to the help, read from the portal's log line, and the
// pages the browser was asked to open (none is opened).
QStringList* g_topics = nullptr;
// Qt's handler from before the test. recordTopics passes on to it what is not a topic, and Restore
// puts it back at the end.
QtMessageHandler g_previous = nullptr;

// Qt takes a plain function as message handler, which can hold no state of its own, so the test's
// list is reached through g_topics. A line "Topic Id: payroll::X" adds "payroll::X" to the list
// and goes no further.
void recordTopics(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QString mark = QStringLiteral("Topic Id: ");
    // While g_topics is null a topic line goes on to the previous handler like other lines, so a
    // message that comes outside the test's span is harmless.
    if (g_topics && message.startsWith(mark))
        g_topics->append(message.mid(mark.size()));
    else if (g_previous)
        g_previous(type, context, message);
}

// QDesktopServices calls its handler by slot name, so open must stay a slot that takes a QUrl, and
// the object must outlive its registration.
class Browser : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// One row of the table that drives the test. The file is written and opened through the main
// window, and makeWindow later puts the same window class on the documents of the other rows.
struct DocumentType
{
    const char* file;
    // Writes the document's file; false when it could not.
    std::function<bool(const QString&)> write;
    // Used both ways: the opened window must pass it, and a window of another row's class must
    // fail it.
    std::function<bool(KivDataWindow*)> isItsWindow;
    // Makes the window whatever kind of document it is given. The caller owns the result.
    std::function<KivDataWindow*(KivCartella*)> makeWindow;
    // Compared with the menu bar as raw text, so the ampersand of the shortcut belongs to it.
    const char* menu;
    const char* helpPrefix;
};

// A document that could not be built gives false before it is dereferenced. The built document is
// gone on return, so what the main window opens comes from the file alone.
bool writeBuilt(const CartellaAppDes& type, const QString& path, bool systemKeys = false)
{
    DocumentBuilder builder = DocumentBuilder(type).programEngine();
    if (systemKeys)
        builder.systemKeys();
    std::unique_ptr<KivCartella> document = builder.build();
    return document && writeDocumentFile(*document, path);
}

// Turns a window class into a value, so that unrelated classes fit in one table. The cast gives
// null for another class and for a null window, and both count as no match.
template <typename W> std::function<bool(KivDataWindow*)> is()
{
    return [](KivDataWindow* w) { return qobject_cast<W*>(w) != nullptr; };
}

template <typename W> std::function<KivDataWindow*(KivCartella*)> make()
{
    return [](KivCartella* c) -> KivDataWindow* { return new W(c, nullptr); };
}

// The order of the rows matters: the test opens the files in this order and uses the row number to
// pair a type with its document.
QList<DocumentType> documentTypes()
{
    return {
        { "rates.ac2", [](const QString& p) { return writeBuilt(CartellaAppDes(100, 200, 100), p); },
            is<CambiBaseWindow>(), make<CambiBaseWindow>(), "Exchange&1", "exchangerates" },
        { "layout.ac2", [](const QString& p) { return writeBuilt(CartellaAppDes(100, 500, 100), p); },
            is<ProspBaseWindow>(), make<ProspBaseWindow>(), "Report", "externalreport" },
        { "wages.ac2", [](const QString& p) { return writeBuilt(CartellaAppDes(400, 200, 100), p); },
            is<PayrollBaseWindow>(), make<PayrollBaseWindow>(), "P&1", "payroll" },
        { "kiv8000_de.ts",
            [](const QString& p) {
                return tstest::writeTsText(p,
                    tstest::tsFile(QStringLiteral("de"),
                        tstest::context(QStringLiteral("Main"),
                            QStringLiteral("<message><source>Close</source>"
                                           "<translation>Schliessen</translation></message>"))));
            },
            is<QtTsFilesWindow>(), make<QtTsFilesWindow>(), "Ts", "externalreport" },
        { "statement.ac2",
            [](const QString& p) { return writeBuilt(CartellaAppDes(100, 510, 0), p, true); },
            is<XbrlProspBaseWindow>(), make<XbrlProspBaseWindow>(), "&Xbrl", "xbrlreport" },
        { "invoices.ac2",
            [](const QString& p) {
                // Built here and not through writeBuilt, because the invoice has to go in between
                // building and writing.
                std::unique_ptr<KivCartella> document
                    = DocumentBuilder(CartellaAppDes(400, 400, 100)).programEngine().build();
                if (!document)
                    return false;
                qobject_cast<Invoices*>(document->GetKivAction())
                    ->Invoice_Set(0,
                        QStringLiteral("{\"document_info\":{\"number\":\"7\"},\"items\":[],"
                                       "\"type\":\"invoice\",\"version\":\"1.0\"}"));
                return writeDocumentFile(*document, p);
            },
            is<InvoicesBaseWindow>(), make<InvoicesBaseWindow>(), "&Invoices", "invoices" },
    };
}

QStringList barTitles(QMenuBar* bar)
{
    QStringList out;
    for (const QAction* a : bar->actions())
        out << a->text();
    return out;
}

// Goes down into submenus and keeps the leaves: an action that opens a submenu is replaced by that
// submenu's actions. It appends, so one list can gather several menus.
void collect(const QMenu* menu, QList<QAction*>& actions)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            collect(a->menu(), actions);
        else
            actions << a;
    }
}

// Everything stored in the document, row by row, and whether it is modified.
QStringList state(KivCartella* document)
{
    // The flag comes first in the list, so a command that marks the document modified without
    // touching a row is noticed too.
    QStringList out { document->IsModified() ? "modified" : "unmodified" };
    for (KDTabDati* table : document->GetTabDatiList(false, true))
        out << tableDump(table);
    return out;
}

} // namespace

class DocumentTypeWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void eachTypeInItsWindow();
};

// Runs in two passes. The first opens one file of each type through the main window and keeps the
// documents; the second puts windows made by hand on those same documents and triggers their
// commands.
void DocumentTypeWindowsTest::eachTypeInItsWindow()
{
    DeploymentSettings deployment(
        QStringLiteral("PortalAddress"), QStringLiteral("https://portal.invalid/"));
    Browser browser;
    // Help pages may be asked for under either scheme, so both lead to the recorder and no real
    // browser starts.
    for (const char* scheme : { "https", "http" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &browser, "open");
    QStringList topics;
    g_topics = &topics;
    g_previous = qInstallMessageHandler(recordTopics);
    // A failed QVERIFY returns from the function at once, so the clean-up sits in a destructor.
    // Being declared after browser and topics, it runs before they are destroyed, and neither
    // handler is left pointing at a dead object.
    struct Restore
    {
        ~Restore()
        {
            qInstallMessageHandler(g_previous);
            g_topics = nullptr;
            for (const char* scheme : { "https", "http" })
                QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        }
    } restore;

    CStart start;
    ToolMgr::Start();
    ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
    ToolMgr::msgMgr->SetMsgDisplay(false);
    {
        // The inner block ends before ToolMgr::Stop, so the main window and the folder are gone
        // before the services stop.
        OutsideTempFolder folder;
        kiv80 main;
        main.createUi();
        QAction* open = nullptr;
        QAction* help = nullptr;
        // The actions are looked up by their exact menu text, ampersand and dots included. A
        // changed text leaves the pointer null and fails the check below.
        for (QAction* action : main.findChildren<QAction*>()) {
            if (action->text() == QLatin1String("&Open..."))
                open = action;
            if (action->text() == QLatin1String("&User's guide"))
                help = action;
        }
        QVERIFY(open && help);

        const QList<DocumentType> types = documentTypes();
        // Filled in step with types: index d means the same type in types, documents and
        // startTables.
        QList<KivCartella*> documents;
        QList<int> startTables;
        for (const DocumentType& type : types) {
            const QString name = QLatin1String(type.file);
            const QString path = QDir(folder.path()).filePath(name);
            QVERIFY2(type.write(path), qPrintable(name));
            // Opening counts as done when the current window differs from this one, which may be
            // null for the first file.
            KivDataWindow* before = main.currentKivWindow();
            // The answer has to be ready before the trigger, because a modal dialog holds the
            // trigger until it is closed.
            answerFileDialogs(&main, { path }, 1);
            open->trigger();
            QTRY_VERIFY2(main.currentKivWindow() && main.currentKivWindow() != before, qPrintable(name));
            KivDataWindow* window = main.currentKivWindow();
            QVERIFY2(type.isItsWindow(window), qPrintable(name));
            documents << window->GetKivCartella();
            QVERIFY(window->CurrentKivUnitView() && window->CurrentKivUnitView()->GetKivDataUnit());
            // The table shown on opening is one the document surely has, so the second pass can
            // ask a foreign window to show it.
            startTables << window->CurrentKivUnitView()->GetKivDataUnit()->GetId();

            // The menu bar: the window's one menu right after Tools.
            const QStringList bar = barTitles(main.menuBar());
            // indexOf gives -1 for a missing title. Both bounds are checked before the title after
            // Tools is read.
            const int tools = bar.indexOf(QStringLiteral("&Tools"));
            QVERIFY2(tools >= 0 && tools + 1 < bar.size(), qPrintable(bar.join('|')));
            QCOMPARE(bar.at(tools + 1), QString::fromLatin1(type.menu));
            const int apps = bar.indexOf(QStringLiteral("&Apps"));
            const int favorites = bar.indexOf(QStringLiteral("Fav&orites"));
            // The window's menu must be alone between Tools and the next fixed menu. With Tools at
            // 4 and its menu at 5, Favorites must be at 6; if Favorites is missing (-1) or left of
            // Tools, Apps must be there instead.
            const int end = favorites > tools ? favorites : apps;
            QVERIFY2(end == tools + 2, qPrintable(bar.join('|')));

            // Help on a cell with no topic of its own: the type's topic of
            // the current table.
            KivUnitView* view = window->CurrentKivUnitView();
            QVERIFY(view && view->GetKivDataUnit());
            // Topics logged while the file was opening are dropped. The comparison then takes the
            // whole list, so a second topic would fail it as well.
            topics.clear();
            help->trigger();
            QCOMPARE(topics,
                QStringList({ QLatin1String(type.helpPrefix) + QLatin1String("::")
                    + view->GetKivDataUnit()->GetNameXML() }));
        }
        QCOMPARE(documents.size(), types.size());

        // Each window's commands on every document of another kind: nothing
        // changes. A command that asks first is answered with Cancel.
        auto* refuser = new QTimer(&main);
        // A dialog opened by a command runs its own event loop inside trigger(). The timer still
        // fires in that loop and closes the dialog, so the command can return.
        QObject::connect(refuser, &QTimer::timeout, []() {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        refuser->start(5);
        // Six types give 30 pairs, since a window is not tried on its own type.
        for (int w = 0; w < types.size(); ++w) {
            for (int d = 0; d < documents.size(); ++d) {
                if (d == w)
                    continue;
                KivCartella* document = documents.at(d);
                // The window lasts for one pair, while the document stays and meets the next
                // window in the state this one left.
                std::unique_ptr<KivDataWindow> window(types.at(w).makeWindow(document));
                QVERIFY(!types.at(d).isItsWindow(window.get()));
                // With a current view, so that no command stops for want of one.
                QVERIFY(window->ShowKivDataUnit(startTables.at(d)));
                // Taken once the window stands: what its commands do counts.
                const QStringList before = state(document);
                // The actions are gathered before the first is triggered, so a command that
                // rebuilds a menu does not disturb the walk through it.
                QList<QAction*> actions;
                for (const QMenu* menu : window->GetApplicationMenus())
                    collect(menu, actions);
                QVERIFY(!actions.isEmpty());
                for (QAction* action : actions) {
                    // A disabled action ignores trigger(). Enabling it makes the command's own
                    // code face the foreign document.
                    action->setEnabled(true);
                    action->trigger();
                }
                // Names the pair in a failure, such as "P&1 on rates.ac2". The state is compared
                // once per pair, so the command itself is not named.
                const QString what = QStringLiteral("%1 on %2")
                                         .arg(QLatin1String(types.at(w).menu),
                                             QLatin1String(types.at(d).file));
                QVERIFY2(state(document) == before, qPrintable(what));
            }
        }
        refuser->stop();
    }
    ToolMgr::Stop();
}

KIVARA_REGISTER_TEST(DocumentTypeWindowsTest)
#include "tst_documenttypewindows.moc"
