// Every include of our own code points to a folder at or below the
// including folder's layer, a folder of base includes only base's folders at
// or below its own, and a module of the applications reaches only the
// accounting base besides itself.
#include "devtools/testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Lowest first; folders on one level may include each other.
int layerOf(const QString& folder)
{
    static const QHash<QString, int> layers {
        { QStringLiteral("platform"), 0 },
        { QStringLiteral("qtrelated"), 0 },
        { QStringLiteral("system"), 1 },
        { QStringLiteral("base"), 2 },
        { QStringLiteral("report"), 3 },
        { QStringLiteral("kivapp"), 4 },
        { QStringLiteral("portal"), 5 },
        { QStringLiteral("cloud"), 5 },
        { QStringLiteral("ui"), 6 },
        { QStringLiteral("devtools"), 7 },
    };
    return layers.value(folder, -1);
}

// Base's folders, lowest first; each may include only those on its line or
// above it in this table.
int roomOf(const QString& path)
{
    static const QHash<QString, int> rooms {
        { QStringLiteral("values"), 0 }, // a row's fields, lists of them, key and value pairs
        { QStringLiteral("services"), 1 }, // messages, texts, wait tool, settings, registry
        { QStringLiteral("tables"), 2 }, // data units, rows, columns, data tables
        { QStringLiteral("undo"), 3 },
        { QStringLiteral("files"), 4 }, // the file object, record streams, locks, file types
        { QStringLiteral("prompt"), 5 }, // what engines ask the user, creation options
        { QStringLiteral("document"), 6 }, // the document, base data, favourites, engine
        { QStringLiteral("import"), 7 },
        { QStringLiteral("storage"), 8 }, // document manager, storage versions, saving
        { QStringLiteral("models"), 9 }, { QStringLiteral("export"), 10 },
        { QStringLiteral("commands"), 11 }, { QStringLiteral("http"), 12 },
        { QStringLiteral("app"), 13 }, // the program and its start, which creates the managers
    };
    return rooms.value(path.section(QLatin1Char('/'), 1, 1), -1);
}

// The window layer's folders, lowest first; each may include only those on
// its line or above it in this table; a file loose in ui itself has no place.
int uiRoomOf(const QString& path)
{
    static const QHash<QString, int> rooms {
        { QStringLiteral("desktop"), 0 }, // style, shortcut keys, printer, the desktop's files
        { QStringLiteral("widgets"), 1 }, // the custom widgets every window uses
        { QStringLiteral("dialogs"), 2 }, // the dialog framework and the general dialogs
        { QStringLiteral("report"), 3 }, // the print preview and the reports' Qt output
        { QStringLiteral("editors"), 4 }, // the text and image editors, the texts tab
        { QStringLiteral("settings"), 5 }, // the program's and the documents' settings
        { QStringLiteral("tableview"), 6 }, // the table view, its cell delegate and selection
        { QStringLiteral("documentwindow"), 7 }, // the document window and manager, add-ons
        { QStringLiteral("htmleditor"), 8 }, // the HTML editor, a library loaded when asked for
        { QStringLiteral("panels"), 9 }, // the main window's panels and the find dialog
        { QStringLiteral("kivapp"), 10 }, // the windows and dialogs of the applications
        { QStringLiteral("prompt"), 11 }, // the dialogs that answer the engines' questions
        { QStringLiteral("mainwindow"), 12 }, // the main window, the program's start and set-up
    };
    return rooms.value(path.section(QLatin1Char('/'), 1, 1), -1);
}

// Empty when an include from one file of ui to another is allowed, else why
// not.
QString checkWindowLayerInclude(const QString& file, const QString& included)
{
    const int fromRoom = uiRoomOf(file);
    const int toRoom = uiRoomOf(included);
    if (fromRoom < 0 || toRoom < 0)
        return QStringLiteral("a folder of ui has no place in the order");
    if (toRoom > fromRoom)
        return QStringLiteral("ui/%1 sits above ui/%2")
            .arg(included.section(QLatin1Char('/'), 1, 1), file.section(QLatin1Char('/'), 1, 1));
    return QString();
}

// The module of an applications path ("kivapp/cassa/contcassa.h" gives "cassa").
QString moduleOf(const QString& path)
{
    return path.section(QLatin1Char('/'), 1, 1);
}

// Module edges allowed besides the accounting base.
bool isAllowedModuleEdge(const QString& fromModule, const QString& toModule)
{
    // Double entry converts its amounts with the rate look-ups of the history,
    // income and expense its second currency.
    // The Italian VAT journal parses its rows with the double-entry engine.
    // The invoices document is a flexible table application.
    return ((fromModule == QLatin1String("doppiaba") || fromModule == QLatin1String("cassa"))
               && toModule == QLatin1String("cambi"))
        || (fromModule == QLatin1String("reportivaitalia") && toModule == QLatin1String("doppiaba"))
        || (fromModule == QLatin1String("invoices") && toModule == QLatin1String("flex"));
}

// Empty when the include is allowed, else why not.
QString checkInclude(const QString& file, const QString& included)
{
    const QString from = file.section(QLatin1Char('/'), 0, 0);
    const QString to = included.section(QLatin1Char('/'), 0, 0);
    const int toLayer = layerOf(to);
    if (toLayer < 0)
        return QString(); // Qt's or a library's header, or a generated file
    if (toLayer > layerOf(from))
        return QStringLiteral("%1 sits above %2").arg(to, from);
    if (from == QLatin1String("ui") && to == from)
        return checkWindowLayerInclude(file, included);
    if (from == QLatin1String("base") && to == from) {
        const int fromRoom = roomOf(file);
        const int toRoom = roomOf(included);
        if (fromRoom < 0 || toRoom < 0)
            return QStringLiteral("a folder of base has no place in the order");
        if (toRoom > fromRoom)
            return QStringLiteral("base/%1 sits above base/%2")
                .arg(
                    included.section(QLatin1Char('/'), 1, 1), file.section(QLatin1Char('/'), 1, 1));
    }
    if (from == QLatin1String("kivapp") && to == from) {
        const QString fromModule = moduleOf(file);
        const QString toModule = moduleOf(included);
        if (fromModule != toModule && toModule != QLatin1String("contbase")
            && fromModule != QLatin1String("filtri") && fromModule != QLatin1String("http")
            && !isAllowedModuleEdge(fromModule, toModule))
            return QStringLiteral("module %1 includes module %2").arg(fromModule, toModule);
    }
    return QString();
}

} // namespace

class LayerCheck : public QObject
{
    Q_OBJECT

private slots:
    void rulesAsStated_data();
    void rulesAsStated();
    void windowLayerRulesAsStated_data();
    void windowLayerRulesAsStated();
    void includesPointDownward();
};

void LayerCheck::rulesAsStated_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("same layer") << "report/x.cpp"
                                << "report/y.h" << true;
    QTest::newRow("base room downward") << "base/app/toolmgr_start.cpp"
                                        << "base/storage/kivcartmgr.h" << true;
    QTest::newRow("base room to itself") << "base/tables/kdtabdati.cpp"
                                         << "base/tables/rigalist.h" << true;
    QTest::newRow("tables to services") << "base/tables/kdtabdati_cells.cpp"
                                        << "base/services/msgmgr.h" << true;
    QTest::newRow("tables to the application") << "base/tables/kdtabdati_cells.cpp"
                                               << "base/app/pr2app.h" << false;
    QTest::newRow("services to the document manager") << "base/services/toolmgr.cpp"
                                                      << "base/storage/kivcartmgr.h" << false;
    QTest::newRow("values to tables") << "base/values/contcampo.cpp"
                                      << "base/tables/kdtabdati.h" << false;
    QTest::newRow("files to the document") << "base/files/tipofile.cpp"
                                           << "base/document/kivcartella.h" << false;
    QTest::newRow("document to the document manager") << "base/document/kivcartella.cpp"
                                                      << "base/storage/kivcartmgr.h" << false;
    QTest::newRow("tables to the engine") << "base/tables/kdtabdati_rows.cpp"
                                          << "base/document/kivaction.h" << false;
    QTest::newRow("undo to the engine") << "base/undo/operazioneundo.cpp"
                                        << "base/document/kivaction.h" << false;
    QTest::newRow("the engine to the document") << "base/document/kivaction.cpp"
                                                << "base/document/kivcartella.h" << true;
    QTest::newRow("the engine to the exporters") << "base/document/kivaction_servizi.cpp"
                                                 << "base/export/converttofilecompleto.h" << false;
    QTest::newRow("the engine to the document manager") << "base/document/kivaction_servizi.cpp"
                                                        << "base/storage/kivcartmgr.h" << false;
    QTest::newRow("the engine to the batch command") << "base/document/kivaction_servizi.cpp"
                                                     << "base/import/cmdexecute_param.h" << false;
    QTest::newRow("a base folder out of the order") << "base/misc/x.cpp"
                                                    << "base/tables/kdtabdati.h" << false;
    QTest::newRow("downward") << "ui/mainwindow/main.cpp"
                              << "platform/objcbridge.h" << true;
    QTest::newRow("system to base") << "system/cdate.cpp"
                                    << "base/services/msgmgr.h" << false;
    QTest::newRow("base to ui") << "base/services/toolmgr.cpp"
                                << "ui/mainwindow/kiv80.h" << false;
    QTest::newRow("base to portal") << "base/services/msgmgr.cpp"
                                    << "portal/helpmgr.h" << false;
    QTest::newRow("developer tools to ui") << "devtools/examples/examples_anteprima.cpp"
                                           << "ui/mainwindow/screencapture.h" << true;
    QTest::newRow("ui to developer tools") << "ui/mainwindow/screencapture.cpp"
                                           << "devtools/examples/examples.h" << false;
    QTest::newRow("module to base") << "kivapp/cassa/contcassa.cpp"
                                    << "kivapp/contbase/contbase.h" << true;
    QTest::newRow("module to module") << "kivapp/contbase/contbase.cpp"
                                      << "kivapp/doppiaba/contdoppia.h" << false;
    QTest::newRow("base data records") << "kivapp/contbase/datibaseconta.h"
                                       << "kivapp/contbase/parametri/clienti_parametri.h" << true;
    QTest::newRow("the accounting base does not use the invoices")
        << "kivapp/contbase/datibaseconta.h"
        << "kivapp/invoices/clienti_parametri.h" << false;
    QTest::newRow("the accounting base does not use the invoices documents")
        << "kivapp/contbase/contbase_fatture.cpp"
        << "kivapp/invoices/invoices.h" << false;
    QTest::newRow("the accounting base does not use the flexible tables")
        << "kivapp/contbase/contbase_colonne.cpp"
        << "kivapp/flex/flexcolumns.h" << false;
    QTest::newRow("the accounting base does not use the contacts")
        << "kivapp/contbase/contbase_colonne.cpp"
        << "kivapp/flex/fcontacts.h" << false;
    QTest::newRow("flexible tables use the accounting base")
        << "kivapp/flex/fassetsdialoghi.cpp"
        << "kivapp/contbase/parametri/datiselezionaperiodo.h" << true;
    QTest::newRow("cash books do not use the invoices")
        << "kivapp/cassa/contcassa_comandicella.cpp"
        << "kivapp/invoices/clientifornitorimsg.h" << false;
    QTest::newRow("double entry uses the rate history") << "kivapp/doppiaba/contdoppia.cpp"
                                                        << "kivapp/cambi/storicocambi.h" << true;
    QTest::newRow("rate history does not use double entry")
        << "kivapp/cambi/storicocambi.cpp"
        << "kivapp/doppiaba/contdoppia.h" << false;
    QTest::newRow("income and expense uses the rate history")
        << "kivapp/cassa/contcassa.cpp"
        << "kivapp/cambi/storicocambi.h" << true;
    QTest::newRow("double entry does not use cash books") << "kivapp/doppiaba/contdoppia.cpp"
                                                          << "kivapp/cassa/contcassa.h" << false;
    QTest::newRow("Italian VAT uses double entry") << "kivapp/reportivaitalia/x.cpp"
                                                   << "kivapp/doppiaba/contdoppia.h" << true;
    QTest::newRow("Italian VAT does not use cash books") << "kivapp/reportivaitalia/x.cpp"
                                                         << "kivapp/cassa/contcassa.h" << false;
    QTest::newRow("double entry does not use Italian VAT")
        << "kivapp/doppiaba/contdoppia.cpp"
        << "kivapp/reportivaitalia/registriivaitalia.h" << false;
    QTest::newRow("invoices documents are flexible tables") << "kivapp/invoices/invoices.h"
                                                            << "kivapp/flex/flex.h" << true;
    QTest::newRow("flexible tables do not use the invoices")
        << "kivapp/flex/flex.cpp"
        << "kivapp/invoices/invoices.h" << false;
    QTest::newRow("scripts reach modules") << "kivapp/filtri/x.cpp"
                                           << "kivapp/cassa/contcassa.h" << true;
    QTest::newRow("the document API reaches modules") << "kivapp/http/x.cpp"
                                                      << "kivapp/doppiaba/contdoppia.h" << true;
    QTest::newRow("modules do not reach the document API")
        << "kivapp/doppiaba/contdoppia.cpp"
        << "kivapp/http/httprequestmapperv1.h" << false;
    QTest::newRow("qt header") << "system/cdate.cpp"
                               << "QDate" << true;
}

void LayerCheck::rulesAsStated()
{
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(bool, allowed);
    QCOMPARE(checkInclude(file, included).isEmpty(), allowed);
}

void LayerCheck::windowLayerRulesAsStated_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("room to itself") << "ui/tableview/tabdatiview_find.cpp"
                                    << "ui/tableview/tabdatiview.h" << true;
    QTest::newRow("widgets to the desktop") << "ui/widgets/kivtableview.cpp"
                                            << "ui/desktop/kivkeysequence.h" << true;
    QTest::newRow("table view to widgets and dialogs") << "ui/tableview/kivdelegate.cpp"
                                                       << "ui/dialogs/kivmessagebox.h" << true;
    QTest::newRow("document window to the table view") << "ui/documentwindow/kivdatawindow.cpp"
                                                       << "ui/tableview/tabdatiview.h" << true;
    QTest::newRow("accounting windows to the document window")
        << "ui/kivapp/contbase/contabasewindow.h"
        << "ui/documentwindow/kivdatawindow.h" << true;
    QTest::newRow("answerers to the accounting windows")
        << "ui/prompt/dialogimportamovprompt.cpp"
        << "ui/kivapp/contbase/dlgimportamov.h" << true;
    QTest::newRow("main window to every room") << "ui/mainwindow/programsetup.cpp"
                                               << "ui/prompt/dialoguserprompt.h" << true;
    QTest::newRow("generated form") << "ui/dialogs/tabstilenumeri.cpp"
                                    << "ui_tabstilenumeri.h" << true;
    QTest::newRow("desktop to widgets") << "ui/desktop/uistylekivara.cpp"
                                        << "ui/widgets/kivlabel.h" << false;
    QTest::newRow("widgets to dialogs") << "ui/widgets/kivlineedit.cpp"
                                        << "ui/dialogs/kivmessagebox.h" << false;
    QTest::newRow("dialogs to the main window") << "ui/dialogs/dlgbase.cpp"
                                                << "ui/mainwindow/screencapture.h" << false;
    QTest::newRow("dialogs to settings") << "ui/dialogs/dlgbase.cpp"
                                         << "ui/settings/dlgimpostazionibase.h" << false;
    QTest::newRow("print preview to the main window") << "ui/report/dlgprintpreview2.cpp"
                                                      << "ui/mainwindow/screencapture.h" << false;
    QTest::newRow("editors to the HTML editor") << "ui/editors/kivtexteditor.cpp"
                                                << "ui/htmleditor/dlghtmleditor.h" << false;
    QTest::newRow("settings to the table view") << "ui/settings/tabkivcartella.cpp"
                                                << "ui/tableview/tabdatiview.h" << false;
    QTest::newRow("table view to the document window")
        << "ui/tableview/tabdatiview_actions.cpp"
        << "ui/documentwindow/actionpreferiti.h" << false;
    QTest::newRow("document window to the HTML editor") << "ui/documentwindow/kivdatawindow.cpp"
                                                        << "ui/htmleditor/dlghtmleditor.h" << false;
    QTest::newRow("HTML editor to panels") << "ui/htmleditor/dlghtmleditor_run.cpp"
                                           << "ui/panels/wdgoutput.h" << false;
    QTest::newRow("panels to the accounting windows")
        << "ui/panels/wdgfindlist.cpp"
        << "ui/kivapp/contbase/contabasewindow.h" << false;
    QTest::newRow("window manager to the accounting windows")
        << "ui/documentwindow/kdwindowmangager.cpp"
        << "ui/kivapp/contbase/contabasewindow.h" << false;
    QTest::newRow("accounting windows to the answerers") << "ui/kivapp/contbase/contabasewindow.cpp"
                                                         << "ui/prompt/dialoguserprompt.h" << false;
    QTest::newRow("answerers to the main window") << "ui/prompt/dialoguserprompt.cpp"
                                                  << "ui/mainwindow/kiv80.h" << false;
    QTest::newRow("a loose file of ui") << "ui/x.cpp"
                                        << "ui/dialogs/dlgbase.h" << false;
    QTest::newRow("an include of a loose file of ui") << "ui/mainwindow/kiv80.cpp"
                                                      << "ui/kiv80.h" << false;
    QTest::newRow("a ui folder out of the order") << "ui/misc/x.cpp"
                                                  << "ui/dialogs/dlgbase.h" << false;
}

void LayerCheck::windowLayerRulesAsStated()
{
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(bool, allowed);
    QCOMPARE(checkInclude(file, included).isEmpty(), allowed);
}

void LayerCheck::includesPointDownward()
{
    const QString root = QStringLiteral(KIVARA_SOURCE_DIR);
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""), QRegularExpression::MultilineOption);
    QStringList faults;
    int files = 0;
    QDirIterator it(root, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (layerOf(relative.section(QLatin1Char('/'), 0, 0)) < 0)
            continue; // tests, benchmarks, build output
        QFile source(path);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        const QString text = QString::fromUtf8(source.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString included = m.next().captured(1);
            const QString why = checkInclude(relative, included);
            if (!why.isEmpty())
                faults << QStringLiteral("%1 includes %2: %3").arg(relative, included, why);
        }
    }
    QVERIFY2(files > 100, "the source tree was not found");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

KIVARA_REGISTER_TEST(LayerCheck)
#include "tst_layercheck.moc"
