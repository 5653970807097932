// Every include of our own code points to a folder at or below the
// including folder's layer, a folder of base or ui includes only its layer's
// folders at or below its own, a module of the applications reaches only the
// accounting base besides itself, and a class's bodies lie in the room of
// its declaration.
#include "devtools/testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Lowest first; folders on one level may include each other.
int layerOf(const QString& folder)
{
    // Built once, at the first call. Folders sharing a number, such as portal and cloud at 5, pass
    // the layer comparison in both directions.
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
    // -1 marks a folder outside the layers. checkInclude takes it as a foreign header, and the two
    // scans of the source tree skip such files, so a new top-level folder goes unchecked until it
    // is listed above.
    return layers.value(folder, -1);
}

// Base's folders, lowest first; each may include only those on its line or
// above it in this table.
int roomOf(const QString& path)
{
    // No two folders share a number, so of two different folders just one may include the other.
    // Inserting a folder means renumbering those after it.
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
    // The second path part decides, however deep the file lies: "base/tables/rigalist.h" gives
    // "tables", hence 2. A file directly in base yields its own file name here, which is not in
    // the table, hence -1.
    return rooms.value(path.section(QLatin1Char('/'), 1, 1), -1);
}

// The window layer's folders, lowest first; each may include only those on
// its line or above it in this table; a file loose in ui itself has no place.
int uiRoomOf(const QString& path)
{
    // "report" and "kivapp" are also names of layers. They don't clash, because this table is
    // asked about the second path part and layerOf about the first.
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
    // "ui/x.cpp" gives "x.cpp" as its second part, which finds no entry and returns -1.
    return rooms.value(path.section(QLatin1Char('/'), 1, 1), -1);
}

// Empty when an include between two files of a layer whose folders are in
// an order (`room` gives a folder's place) is allowed, else why not.
QString checkRoomOrder(
    const QString& layer, int (*room)(const QString&), const QString& file, const QString& included)
{
    // The look-up comes in as a function pointer, so base and ui share this comparison and differ
    // just in their tables.
    const int fromRoom = room(file);
    const int toRoom = room(included);
    // Must come before the comparison below. For "ui/mainwindow/kiv80.cpp" including "ui/kiv80.h"
    // the places are 12 and -1, and comparing them alone would let the unplaced file pass as the
    // lowest of all.
    if (fromRoom < 0 || toRoom < 0)
        return QStringLiteral("a folder of %1 has no place in the order").arg(layer);
    // Equal places pass, so a folder may include itself. From base/app (13) to base/storage (8) is
    // allowed; from base/values (0) to base/tables (2) gives "base/tables sits above base/values".
    if (toRoom > fromRoom)
        return QStringLiteral("%1/%2 sits above %1/%3")
            .arg(layer, included.section(QLatin1Char('/'), 1, 1),
                file.section(QLatin1Char('/'), 1, 1));
    return QString();
}

// The module of an applications path ("kivapp/cassa/contcassa.h" gives "cassa").
QString moduleOf(const QString& path)
{
    // Subfolders don't count as modules: "kivapp/contbase/parametri/clienti_parametri.h" gives
    // "contbase".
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
    // Both paths must be written from the source root, because the first part is taken as the
    // layer. The caller passes `file` relative to that root, and `included` exactly as it stands
    // between the quotes.
    const QString from = file.section(QLatin1Char('/'), 0, 0);
    const QString to = included.section(QLatin1Char('/'), 0, 0);
    const int toLayer = layerOf(to);
    // Runs before the comparisons, since an unknown target has no place to compare. "QDate" and
    // "ui_tabstilenumeri.h" contain no slash, so the whole name is looked up and not found. An own
    // header included by its bare file name would pass here too.
    if (toLayer < 0)
        return QString(); // Qt's or a library's header, or a generated file
    // Equal layers get past this line. Those with an inner order, ui, base and kivapp, are then
    // judged by their folders below; in the others, such as report, files may include each other
    // freely.
    if (toLayer > layerOf(from))
        return QStringLiteral("%1 sits above %2").arg(to, from);
    // The folder order matters just within one layer. A ui file including base is settled by the
    // layer comparison above, whichever base folder it reaches.
    if (from == QLatin1String("ui") && to == from)
        return checkRoomOrder(from, &uiRoomOf, file, included);
    if (from == QLatin1String("base") && to == from)
        return checkRoomOrder(from, &roomOf, file, included);
    // Modules have no ranking; crossing from one to another is refused unless an exception holds.
    // contbase is open as a target, while filtri and http are free as sources: http may include
    // doppiaba, but doppiaba including http gives "module doppiaba includes module http". The
    // listed edges are one-way and don't add up: reportivaitalia may include doppiaba and doppiaba
    // may include cambi, yet reportivaitalia including cambi directly is refused.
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

// The room a file lies in: a folder of base or of ui, a module of the
// applications (its subfolders included), or a layer as a whole.
QString classRoomOf(const QString& path)
{
    // This is the unit for the rule on class bodies. It has no order: two files are either in the
    // same room or not, whichever lies higher.
    const QString layer = path.section(QLatin1Char('/'), 0, 0);
    const bool inFolders = layer == QLatin1String("base") || layer == QLatin1String("ui")
        || layer == QLatin1String("kivapp");
    // Two slashes mean that a folder stands between layer and file.
    // "kivapp/contbase/journal/saver.h" becomes "kivapp/contbase", and "report/layout/saver.cpp"
    // just "report". "ui/x.cpp" has one slash and belongs to "ui"; without the count it would
    // become a room of its own.
    if (inFolders && path.count(QLatin1Char('/')) >= 2)
        return path.section(QLatin1Char('/'), 0, 1);
    return layer;
}

// The classes and structs a header declares with their body, nested ones
// included; forward declarations and enums are not classes.
QStringList classesDeclared(const QString& header)
{
    // The optional word before the name skips an export mark, as in "class KIVARA_EXPORT Saver
    // final : public QObject {", which captures "Saver". The look-ahead on "final" stops "class
    // Saver final {" from being read as a mark followed by a class called final. The base list may
    // run over several lines but not across a semicolon, so "class Saver;" finds no opening brace
    // and doesn't match.
    static const QRegularExpression declaration(QStringLiteral(
        "\\b(enum\\s+)?(?:class|struct)\\s+(?:\\w+\\s+(?!final\\b))?(\\w+)(?:\\s+final)?\\s*"
        "(?::[^;{}()]*)?\\{"));
    QStringList names;
    for (auto m = declaration.globalMatch(header); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        // The pattern matches "enum class Saver {" on purpose, with "enum " in group 1, and the
        // match is dropped here. Were "enum" not part of the pattern, the search would find "class
        // Saver {" inside it and report a class.
        if (match.capturedLength(1) == 0)
            names << match.captured(2);
    }
    return names;
}

// The classes whose members (functions, operators, static data) a source
// file defines outside their class, each named by the last qualifier before
// the member. A definition starts its line; what follows an "=" or a "(" on
// it, such as a call that sets a link at load, is no definition.
QStringList classesDefined(const QString& source)
{
    // Lines starting with white space, "#" or "/" are skipped, as are those starting with class or
    // struct, whose base lists can contain "::". The text before the qualifiers may hold a return
    // type or a template header but no "=" or "(", which keeps calls in initialisers out. The
    // member must be followed by one of ( = { [ or a semicolon. In "Saver::Kind Other::Kind()" the
    // first Kind is followed by another word, so the match moves on to Other.
    static const QRegularExpression definition(
        QStringLiteral("^(?![\\s#/])(?!(?:class|struct)\\b)[^=;(){}\"/\\n]*?"
                       "\\b((?:\\w+(?:<[^<>()]*>)?::)+)"
                       "(?:~?\\w+|operator\\s*(?:\\(\\)|[^\\s(]+))[ \\t]*[(={\\[;]"),
        QRegularExpression::MultilineOption);
    QStringList names;
    for (auto m = definition.globalMatch(source); m.hasNext();) {
        const QString qualifiers = m.next().captured(1);
        // The captured text ends in "::", so its last section is empty and the class is the one
        // before it: "Builder::Columns::" splits into "Builder", "Columns" and "", and -2 picks
        // "Columns".
        QString name = qualifiers.section(QStringLiteral("::"), -2, -2);
        // Template arguments are cut off, "Box<T>" to "Box", because classesDeclared gives names
        // without them.
        name = name.section(QLatin1Char('<'), 0, 0);
        // A file with many members of one class names it once, which later gives one fault per
        // class and not one per member.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// Why the file at `file` defines members of a class that no header of
// its own room declares, one line per class; empty when none. `declared`
// gives each class the rooms of the headers that declare it: a class
// declared nowhere (one of the file's own) is the file's.
QStringList misplacedBodies(
    const QString& file, const QString& source, const QHash<QString, QSet<QString>>& declared)
{
    // The source may also be a header's text: bodiesLieWithTheirClass passes headers through here
    // as well.
    const QString room = classRoomOf(file);
    QStringList faults;
    for (const QString& name : classesDefined(source)) {
        const auto rooms = declared.constFind(name);
        // One matching room is enough when several headers declare the name. A name found in no
        // header passes, which covers classes local to a .cpp and also namespaces that qualify
        // free functions.
        if (rooms == declared.constEnd() || rooms->contains(room))
            continue;
        // A QSet has no fixed order, so the rooms are sorted to keep the message the same from run
        // to run; bodiesOfAClassDeclaredTwice compares it word for word.
        QStringList where(rooms->begin(), rooms->end());
        where.sort();
        // bodiesRulesAsStated cuts the class name out of this text, between " defines members of "
        // and the first comma. Changing the wording means changing that slot too.
        faults << QStringLiteral("%1 defines members of %2, declared in %3")
                      .arg(file, name, where.join(QStringLiteral(", ")));
    }
    return faults;
}

// The rooms of the classes the headers declare, by class name.
QHash<QString, QSet<QString>> declaredRooms(const QMap<QString, QString>& headers)
{
    // Keys are bare class names, without namespace or outer class, to match what classesDefined
    // yields. Classes of the same name in different rooms therefore share one entry holding both
    // rooms, and the set keeps a room once even if several of its headers declare the name.
    QHash<QString, QSet<QString>> rooms;
    for (auto h = headers.constBegin(); h != headers.constEnd(); ++h) {
        for (const QString& name : classesDeclared(h.value()))
            rooms[name].insert(classRoomOf(h.key()));
    }
    return rooms;
}

} // namespace

// Slots named AsStated, and bodiesOfAClassDeclaredTwice, feed made-up paths and texts to the
// helper functions above. Those files are never opened, so they need not exist.
// includesPointDownward and bodiesLieWithTheirClass apply the same functions to the real source
// tree, so the small cases show that the rules themselves work before the tree is judged by them.
class LayerCheck : public QObject
{
    Q_OBJECT

private slots:
    void rulesAsStated_data();
    void rulesAsStated();
    void windowLayerRulesAsStated_data();
    void windowLayerRulesAsStated();
    void includesPointDownward();
    void bodiesRulesAsStated_data();
    void bodiesRulesAsStated();
    void bodiesOfAClassDeclaredTwice();
    void bodiesLieWithTheirClass();
};

// Each row is one include: the including file, the text between the quotes, and whether it may
// stand. When a rule or a table changes, the rows for both directions of the affected pair need a
// look.
void LayerCheck::rulesAsStated_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<bool>("allowed");
    // report has no folder order, so two of its files may include each other without further
    // questions.
    QTest::newRow("same layer") << "report/x.cpp"
                                << "report/y.h" << true;
    // app has place 13 and storage 8, so the include goes down. The row on tables and the
    // application shows the refused direction, from 2 to 13.
    QTest::newRow("base room downward") << "base/app/pr2app_run.cpp"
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
    // Neighbouring places are tested as well as distant ones: files is 4 and document 6, with
    // prompt between them.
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
    // The target folder is placed; the including one is not, and that alone refuses the include.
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
    // devtools is the top layer at 7 and ui lies just below at 6, so the tools may use the windows
    // but not the reverse, as the next row shows.
    QTest::newRow("developer tools to ui") << "devtools/examples/examples_anteprima.cpp"
                                           << "ui/mainwindow/screencapture.h" << true;
    QTest::newRow("ui to developer tools") << "ui/mainwindow/screencapture.cpp"
                                           << "devtools/examples/examples.h" << false;
    QTest::newRow("module to base") << "kivapp/cassa/contcassa.cpp"
                                    << "kivapp/contbase/contbase.h" << true;
    // contbase is open to the other modules but has no exemption as a source, so it can't reach
    // back into them.
    QTest::newRow("module to module") << "kivapp/contbase/contbase.cpp"
                                      << "kivapp/doppiaba/contdoppia.h" << false;
    QTest::newRow("base data records") << "kivapp/contbase/datibaseconta.h"
                                       << "kivapp/contbase/parametri/clienti_parametri.h" << true;
    // The file name is the same as in the row before; the module folder alone turns the answer
    // from allowed to refused.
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
    // One of the listed edges. The next row turns it round and is refused, since edges are looked
    // up by source and target in that order.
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
    // filtri is exempt as the including module, so no edge to cassa has to be listed.
    QTest::newRow("scripts reach modules") << "kivapp/filtri/x.cpp"
                                           << "kivapp/cassa/contcassa.h" << true;
    QTest::newRow("the document API reaches modules") << "kivapp/http/x.cpp"
                                                      << "kivapp/doppiaba/contdoppia.h" << true;
    QTest::newRow("modules do not reach the document API")
        << "kivapp/doppiaba/contdoppia.cpp"
        << "kivapp/http/httprequestmapperv1.h" << false;
    // The name has no folder and matches no layer, so it is accepted from anywhere.
    QTest::newRow("qt header") << "system/cdate.cpp"
                               << "QDate" << true;
}

void LayerCheck::rulesAsStated()
{
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(bool, allowed);
    // Just the presence of a reason is compared. The wording of the messages is free to change as
    // far as this slot is concerned.
    QCOMPARE(checkInclude(file, included).isEmpty(), allowed);
}

// Same columns and same function as rulesAsStated, with rows for the order of the folders inside
// ui.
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
    // The second path part "kivapp" is a folder of ui here, at place 10. The module rules don't
    // apply, because the first part is ui.
    QTest::newRow("accounting windows to the document window")
        << "ui/kivapp/contbase/contabasewindow.h"
        << "ui/documentwindow/kivdatawindow.h" << true;
    QTest::newRow("answerers to the accounting windows")
        << "ui/prompt/dialogimportamovprompt.cpp"
        << "ui/kivapp/contbase/dlgimportamov.h" << true;
    QTest::newRow("main window to every room") << "ui/mainwindow/programsetup.cpp"
                                               << "ui/prompt/dialoguserprompt.h" << true;
    // The generated header starts with "ui_" but has no slash, so it isn't taken for a file of the
    // ui layer.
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
    // The places are adjacent, 7 and 8, so this row would notice if the two folders were swapped.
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
    // With no folder in between, "x.cpp" is looked up as the room and not found. The next row has
    // the loose file on the included side, where its -1 would otherwise count as lower than
    // everything.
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
    // KIVARA_SOURCE_DIR must be a string literal supplied by the build, and must not end in a
    // slash, because the paths below are cut at its length plus one.
    const QString root = QStringLiteral(KIVARA_SOURCE_DIR);
    // Quoted includes are matched and those in angle brackets are not. Spaces around the "#" are
    // accepted; a line commented out with "//" doesn't match.
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""), QRegularExpression::MultilineOption);
    QStringList faults;
    int files = 0;
    QDirIterator it(root, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Drops the root and the slash after it: with root "/src", "/src/base/app/x.h" becomes
        // "base/app/x.h", the form the tables expect.
        const QString relative = path.mid(root.size() + 1);
        if (layerOf(relative.section(QLatin1Char('/'), 0, 0)) < 0)
            continue; // tests, benchmarks, build output
        QFile source(path);
        // A file that can't be opened ends the test as failed; skipping it would leave its
        // includes unchecked without notice.
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        const QString text = QString::fromUtf8(source.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString included = m.next().captured(1);
            const QString why = checkInclude(relative, included);
            // Faults are gathered, not asserted one at a time, so a single run lists them all.
            if (!why.isEmpty())
                faults << QStringLiteral("%1 includes %2: %3").arg(relative, included, why);
        }
    }
    // A wrong root would find no files and so no faults, and the check would pass without having
    // looked at anything. Files skipped above are not counted.
    QVERIFY2(files > 100, "the source tree was not found");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Each row pairs one source file with a single header. "misplaced" lists the class names expected
// to be reported, empty when the bodies may stay where they are.
void LayerCheck::bodiesRulesAsStated_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("headerText");
    QTest::addColumn<QStringList>("misplaced");
    // The usual header text: it makes Saver a class declared in whichever room the row's header
    // path gives.
    const QString plain = QStringLiteral("#pragma once\n\n// Saves.\nclass Saver\n{\npublic:\n"
                                         "    bool Save();\n    static int count;\n};\n");
    const QString definesSave = QStringLiteral("bool Saver::Save()\n{\n    return true;\n}\n");
    const QStringList saver { QStringLiteral("Saver") };
    QTest::newRow("same folder") << "base/document/saver.cpp" << definesSave
                                 << "base/document/saver.h" << plain << QStringList();
    QTest::newRow("another base folder") << "base/storage/saver_write.cpp" << definesSave
                                         << "base/document/saver.h" << plain << saver;
    QTest::newRow("a higher layer")
        << "ui/tableview/saver_view.cpp" << definesSave << "base/models/saver.h" << plain << saver;
    // report may not be reached from system, but that isn't what is tested here. Bodies are
    // refused in any other room, lower or higher.
    QTest::newRow("a lower layer")
        << "system/saver.cpp" << definesSave << "report/saver.h" << plain << saver;
    // report is one room as a whole, so its subfolder layout counts as the same place.
    QTest::newRow("a layer without folders")
        << "report/layout/saver.cpp" << definesSave << "report/saver.h" << plain << QStringList();
    QTest::newRow("another window folder")
        << "ui/dialogs/saver.cpp" << definesSave << "ui/widgets/saver.h" << plain << saver;
    // A module's subfolders belong to the module, so journal and contbase itself are one room,
    // "kivapp/contbase".
    QTest::newRow("a module's subfolder")
        << "kivapp/contbase/saver.cpp" << definesSave << "kivapp/contbase/journal/saver.h" << plain
        << QStringList();
    QTest::newRow("another module") << "kivapp/doppiaba/saver_doppia.cpp" << definesSave
                                    << "kivapp/contbase/journal/saver.h" << plain << saver;
    QTest::newRow("static data") << "base/app/saver.cpp"
                                 << "int Saver::count = 0;\n"
                                 << "base/services/saver.h" << plain << saver;
    // The template header is accepted as part of the text before the qualifiers, as long as it
    // stands on the same line as the member.
    QTest::newRow("a template member") << "base/app/saver.cpp"
                                       << "template <typename T> void Saver::Each(T take)\n{\n}\n"
                                       << "base/services/saver.h" << plain << saver;
    QTest::newRow("an operator") << "base/app/saver.cpp"
                                 << "bool Saver::operator==(const Saver&) const\n{\n}\n"
                                 << "base/services/saver.h" << plain << saver;
    // Two definitions but one expected name, as classesDefined lists a class once.
    QTest::newRow("a constructor and destructor")
        << "base/app/saver.cpp"
        << "Saver::Saver() = default;\nSaver::~Saver() { }\n"
        << "base/services/saver.h" << plain << saver;
    // The last qualifier counts, so Columns is reported and not the outer Builder, though the
    // header declares both.
    QTest::newRow("a nested class")
        << "kivapp/cassa/columns.cpp"
        << "void Builder::Columns::set(int n)\n{\n}\n"
        << "kivapp/contbase/builder.h"
        << "class Builder\n{\npublic:\n    class Columns\n    {\n    };\n};\n"
        << QStringList { QStringLiteral("Columns") };
    // ScriptObjects qualifies the member too, but the class is the last qualifier, and a namespace
    // is not among the declared names.
    QTest::newRow("a class in a namespace") << "kivapp/flex/kivara.cpp"
                                            << "void ScriptObjects::Kivara::Load()\n{\n}\n"
                                            << "kivapp/filtri/scriptobjects/kivara.h"
                                            << "namespace ScriptObjects {\nclass Kivara : public "
                                               "QObject\n{\n};\n}\n"
                                            << QStringList { QStringLiteral("Kivara") };
    QTest::newRow("a class with its export mark and bases")
        << "base/app/saver.cpp" << definesSave << "base/services/saver.h"
        << "class KIVARA_EXPORT Saver final : public QObject,\n    public Base\n{\n};\n"
        << saver;
    QTest::newRow("a final class") << "base/app/saver.cpp" << definesSave << "base/services/saver.h"
                                   << "class Saver final : public QObject\n{\n};\n"
                                   << saver;
    // No header declares a body for Saver, so it counts as the file's own class and its members
    // raise no fault.
    QTest::newRow("a forward declaration is no declaration")
        << "base/app/saver.cpp" << definesSave << "base/services/other.h"
        << "class Saver;\nstruct Saver;\n"
        << QStringList();
    QTest::newRow("an enum is no class")
        << "base/app/saver.cpp" << definesSave << "base/services/other.h"
        << "enum class Saver {\n    One,\n};\n"
        << QStringList();
    // Both lines begin at the margin, so it is the "=" before Saver:: that keeps them from being
    // read as definitions.
    QTest::newRow("a link set at load is no definition")
        << "base/storage/saver.cpp"
        << "[[maybe_unused]] const bool linked = Saver::Save();\nconst int n = (Saver::count);\n"
        << "base/services/saver.h" << plain << QStringList();
    // The call is skipped because it is indented. Other does count as defined here, but no header
    // declares it, so it passes.
    QTest::newRow("a call inside a body is no definition")
        << "base/storage/saver.cpp"
        << "void Other::Run()\n{\n    Saver::Save();\n}\n"
        << "base/services/saver.h" << plain << QStringList();
    QTest::newRow("a class deriving from another room's class")
        << "kivapp/cassa/pass.cpp"
        << "class Pass : public Saver\n{\n};\nclass Other : public Builder::Saver {\n};\n"
        << "kivapp/contbase/saver.h" << plain << QStringList();
    // "Saver::Saver;" has the shape of a member followed by a semicolon; the indentation is what
    // rules it out.
    QTest::newRow("a constructor taken over in a class of the file")
        << "kivapp/filtri/report.cpp"
        << "class Report : public Saver\n{\npublic:\n    using Saver::Saver;\n};\n"
        << "kivapp/doppiaba/saver.h" << plain << QStringList();
    // Saver is part of the return type. The class that owns the body is Other, which no header
    // declares.
    QTest::newRow("a return type of the class")
        << "base/storage/saver.cpp"
        << "Saver::Kind Other::Kind()\n{\n}\n"
        << "base/services/saver.h" << plain << QStringList();
}

void LayerCheck::bodiesRulesAsStated()
{
    QFETCH(QString, file);
    QFETCH(QString, source);
    QFETCH(QString, header);
    QFETCH(QString, headerText);
    QFETCH(QStringList, misplaced);
    // The header map has one entry, so each row is judged without influence from the others.
    const QStringList faults
        = misplacedBodies(file, source, declaredRooms({ { header, headerText } }));
    QStringList classes;
    // Cuts the class out of the message: "a.cpp defines members of Saver, declared in
    // base/document" leaves "Saver".
    for (const QString& fault : faults)
        classes << fault.section(QStringLiteral(" defines members of "), 1)
                       .section(QLatin1Char(','), 0, 0);
    QCOMPARE(classes, misplaced);
}

// A class declared in headers of two rooms (two classes of one name) may
// have its bodies in either; elsewhere they are misplaced.
void LayerCheck::bodiesOfAClassDeclaredTwice()
{
    // "class" and "struct" are read alike, so Row ends up with the rooms base/tables and
    // ui/widgets.
    const QHash<QString, QSet<QString>> declared = declaredRooms({
        { QStringLiteral("base/tables/row.h"), QStringLiteral("class Row\n{\n};\n") },
        { QStringLiteral("ui/widgets/row.h"), QStringLiteral("struct Row {\n};\n") },
    });
    const QString source = QStringLiteral("void Row::Clear()\n{\n}\n");
    QVERIFY(misplacedBodies(QStringLiteral("base/tables/row.cpp"), source, declared).isEmpty());
    QVERIFY(misplacedBodies(QStringLiteral("ui/widgets/row.cpp"), source, declared).isEmpty());
    const QStringList faults
        = misplacedBodies(QStringLiteral("ui/dialogs/row.cpp"), source, declared);
    // The whole message is compared, including the sorted list of rooms.
    QCOMPARE(faults,
        QStringList { QStringLiteral(
            "ui/dialogs/row.cpp defines members of Row, declared in base/tables, ui/widgets") });
}

void LayerCheck::bodiesLieWithTheirClass()
{
    const QString root = QStringLiteral(KIVARA_SOURCE_DIR);
    // Headers are collected in full before any source is judged, because a body can be met earlier
    // in the walk than the header declaring its class.
    QMap<QString, QString> headers;
    QMap<QString, QString> sources;
    QDirIterator it(root, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (layerOf(relative.section(QLatin1Char('/'), 0, 0)) < 0)
            continue; // tests, benchmarks, build output
        // The text goes into `headers` or `sources` by file ending, under the relative path, from
        // which classRoomOf later finds the room.
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        (relative.endsWith(QLatin1String(".h")) ? headers : sources)[relative]
            = QString::fromUtf8(file.readAll());
    }
    // Built from the headers alone; classes declared within a .cpp stay unknown and are therefore
    // never reported.
    const QHash<QString, QSet<QString>> declared = declaredRooms(headers);
    // The reading found the classes whose bodies lie apart from them.
    QVERIFY2(
        declared.value(QStringLiteral("KivCartella")).contains(QStringLiteral("base/document")),
        "the document's class was not read from its header");
    // Together with the check above this guards both patterns: if either stopped matching, no
    // class would be found misplaced and the final check would pass emptily. A missing file gives
    // an empty text and fails here, so renaming it means updating this line.
    QVERIFY2(classesDefined(sources.value(QStringLiteral("base/document/kivcartella_salva.cpp")))
                 .contains(QStringLiteral("KivCartella")),
        "the document's saving was not read as its bodies");
    QStringList faults;
    for (auto s = sources.constBegin(); s != sources.constEnd(); ++s)
        faults << misplacedBodies(s.key(), s.value(), declared);
    // Inline bodies written after their class.
    for (auto h = headers.constBegin(); h != headers.constEnd(); ++h)
        faults << misplacedBodies(h.key(), h.value(), declared);
    // One line per file and class, all in a single message, so the misplaced bodies of the whole
    // tree show up in one run.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The .moc include has to follow the class, since the code generated for Q_OBJECT needs LayerCheck
// to be complete.
KIVARA_REGISTER_TEST(LayerCheck)
#include "tst_layercheck.moc"
