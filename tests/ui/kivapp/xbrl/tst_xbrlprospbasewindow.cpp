/*
 * Runs the commands of the XBRL window on a small taxonomy written to disk and checks the tables,
 * books and scripts they leave. Most documents are built, given script parameters, saved, and read
 * back through the fixture's manager before a window shows them. Dialog answers are set up before
 * an action is triggered, since a modal dialog holds the trigger until it closes. Results are
 * turned into short strings, so that order, parent and content are compared together.
 */
#include "base/services/appmsg.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "system/cdate.h"
#include "tests/kivapp/xbrl/xbrlfixtures.h"
#include "tests/support/childprocess.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/inputfiledialog.h"
#include "ui/kivapp/xbrl/xbrlprospbasewindow.h"
#include "ui/tableview/kivunitview.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace XbrlFixtures;

namespace {

// One id yields the whole role: BS becomes the URI "urn:role:BS" with the definition "BS". The
// links in writeTaxonomy must use that same URI to belong to the role.
QByteArray roleType(const QByteArray& id)
{
    return "<link:roleType id=\"" + id + "\" roleURI=\"urn:role:" + id + "\"><link:definition>" + id
        + "</link:definition><link:usedOn>link:calculationLink</link:usedOn></link:roleType>\n";
}

// The order places an arc among its siblings and the weight is its factor in the parent's sum:
// Costs with -1 is taken off Result.
QByteArray calculationArc(const QByteArray& from, const QByteArray& to, const QByteArray& order,
    const QByteArray& weight = "1")
{
    return arc("calculation", from, to, "order=\"" + order + "\" weight=\"" + weight + "\"");
}

// A balance sheet BS (Assets: Cash; Equity: Profit) and an income
// statement IS (Result: Sales, Costs), labelled in English.
QString writeTaxonomy(const QString& folder)
{
    const QDir dir(folder);
    // Locator labels count only within their own link, so both roles carry all seven, though each
    // one's arcs use just some of them.
    const QByteArray locs = loc("A", "s.xsd#Assets") + loc("C", "s.xsd#Cash")
        + loc("E", "s.xsd#Equity") + loc("P", "s.xsd#Profit") + loc("R", "s.xsd#Result")
        + loc("S", "s.xsd#Sales") + loc("K", "s.xsd#Costs");
    // Roots keep the order of their arcs; siblings written out of order
    // are ordered by the tree.
    const QByteArray calc = linkbase(roleRef("urn:role:BS") + roleRef("urn:role:IS")
        + link("calculation", "urn:role:BS",
            locs + calculationArc("A", "C", "1") + calculationArc("E", "P", "1"))
        + link("calculation", "urn:role:IS",
            locs + calculationArc("R", "K", "2", "-1") + calculationArc("R", "S", "1")));
    // Cash gets the locator "Cash", an arc to "lCash" and the English text "The Cash", which the
    // converted book must show as the account's description.
    QByteArray labels;
    for (const QByteArray& id :
        { "Assets", "Cash", "Equity", "Profit", "Result", "Sales", "Costs" })
        labels += loc(id, "s.xsd#" + id) + arc("label", id, "l" + id)
            + label("l" + id, "en", "The " + id);
    const QByteArray lab = linkbase(link("label", "urn:l", labels));
    // Balance and period type together lead to the class expected in the converted chart: debit
    // and instant 1, credit and instant 2, debit and duration 3, credit and duration 4.
    auto item = [](const QByteArray& id, const QByteArray& balance, const QByteArray& period) {
        return element(id, "xbrli:balance=\"" + balance + "\" xbrli:periodType=\"" + period + "\"");
    };
    // The schema is the entry point and names the two linkbases without a folder, so the three
    // files have to lie side by side.
    const QByteArray xsd = schema("urn:s", "s",
        appinfo(linkbaseRef("calculation", "cal.xml") + linkbaseRef("label", "lab.xml")
            + roleType("BS") + roleType("IS"))
            + item("Assets", "debit", "instant") + item("Cash", "debit", "instant")
            + item("Equity", "credit", "instant") + item("Profit", "credit", "instant")
            + item("Result", "credit", "duration") + item("Sales", "credit", "duration")
            + item("Costs", "debit", "duration"));
    // The first file that cannot be written ends the work with an empty path, which the callers
    // check before going on.
    if (!writeFile(dir.filePath(QStringLiteral("cal.xml")), calc)
        || !writeFile(dir.filePath(QStringLiteral("lab.xml")), lab)
        || !writeFile(dir.filePath(QStringLiteral("s.xsd")), xsd))
        return QString();
    return dir.filePath(QStringLiteral("s.xsd"));
}

// Sets the Value of the first script parameter of these keys, else adds it.
void setParam(KDTabDati* table, const QString& key1, const QString& key2, const QString& value)
{
    // Both keys must match, and an empty second key matches a row whose second key is empty too.
    RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < rows->count(); ++i)
        if (rows->at(i)->CampoDatiGetString(3000) == key1
            && rows->at(i)->CampoDatiGetString(3010) == key2) {
            rows->listaRighe[size_t(i)]->CampoDatiSet(3030, value);
            return;
        }
    TipoRiga row;
    row.CampoDatiSet(3000, key1);
    row.CampoDatiSet(3010, key2);
    row.CampoDatiSet(3030, value);
    rows->AddRiga(row, true);
}

// "G:" group or "A:" account, then "|Gr|BClass", for every row that has one.
QStringList chart(KDTabDati* accounts)
{
    // A cash account under Assets reads "A:Cash|Assets|1". A row that has both a group and an
    // account is shown as a group.
    QStringList result;
    const RigaList* rows = accounts->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < rows->count(); ++i) {
        const TipoRiga* row = rows->at(i);
        const QString group = row->CampoDatiGetString(1010);
        const QString account = row->CampoDatiGetString(1011);
        // Rows with neither are spacers to this test and would only make the expected list depend
        // on layout.
        if (group.isEmpty() && account.isEmpty())
            continue;
        result.append(
            (group.isEmpty() ? QStringLiteral("A:") + account : QStringLiteral("G:") + group)
            + QLatin1Char('|') + row->CampoDatiGetString(1014) + QLatin1Char('|')
            + row->CampoDatiGetString(1013));
    }
    return result;
}

// An empty result is what the tests take as no taxonomy stored in the document.
QString systemKey(KivCartella* document)
{
    QString value;
    document->SysKey_GetValue(value, QStringLiteral("XBRL_TEMPLATE"),
        QStringLiteral("TAXONOMY_SCHEMA"), QStringLiteral("FILENAME"));
    return value;
}

// Answers the taxonomy dialog with a name.
void answerTaxonomy(QObject* context, const QString& name)
{
    // The name is captured by copy, because the dialog appears after this function has returned. A
    // dialog of another kind is closed, so that the command can end and the test can fail on its
    // checks.
    answerEachModal(context, 1, [name](QWidget* modal, int) {
        auto* dialog = qobject_cast<InputFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->setFile(name);
        dialog->accept();
    });
}

} // namespace

class XbrlProspBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsTaxonomyAndConvertsItIntoNewBook();
    void conversionWithoutParametersStillSavesTheBook();
    void writesInstanceScriptWithItsPackage();
    void loadingATaxonomyLeavesABookOfAnotherKindAlone();
};

// Follows one document from a failed load through a good one to the converted book, so later
// checks rest on the state the earlier steps left.
void XbrlProspBaseWindowTest::loadsTaxonomyAndConvertsItIntoNewBook()
{
    WindowFixture f;
    const QString entry = writeTaxonomy(QDir(f.docs).filePath(QStringLiteral("tax")));
    QVERIFY(!entry.isEmpty());
    const QString path = f.doc(QStringLiteral("statement.ac2"));
    {
        std::unique_ptr<KivCartella> document
            = DocumentBuilder(CartellaAppDes(100, 510, 0)).programEngine().systemKeys().build();
        QVERIFY(document);
        auto* engine = qobject_cast<ContXbrlProsp*>(document->GetKivAction());
        QVERIFY(engine && engine->tabScriptParam);
        // Profit has no children in the taxonomy, just like Cash. Named here, it is expected as a
        // group and not an account, with the income statement summing into it.
        setParam(engine->tabScriptParam, QStringLiteral("VARIABLE_NETINCOMELOSS"), QString(),
            QStringLiteral("Profit"));
        setParam(engine->tabScriptParam, QStringLiteral("CALCULATION_ROLE"),
            QStringLiteral("balanceSheet"), QStringLiteral("BS"));
        setParam(engine->tabScriptParam, QStringLiteral("CALCULATION_ROLE"),
            QStringLiteral("incomeStatement"), QStringLiteral("IS"));
        // The last part of this address without its extension, "entry-2026", is what the save
        // dialog must propose for the new book.
        setParam(engine->tabScriptParam, QStringLiteral("TAXONOMY_URL"), QString(),
            QStringLiteral("http://example.org/tax/entry-2026.xsd"));
        QVERIFY(writeDocumentFile(*document, path));
    }
    // The document is read from the file again, so the parameters have to come through saving and
    // loading before the commands use them.
    KivCartella* document = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(document);
    auto* window = qobject_cast<XbrlProspBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    ContXbrlProsp* engine = window->GetContXbrlProsp();
    QVERIFY(engine);
    QCOMPARE(window->CurrentKivUnitView()->GetKivDataUnit()->GetId(), 100);

    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first()->title(), QStringLiteral("&Xbrl"));
    const QList<QAction*> actions = menus.first()->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0), window->actionLoadTaxonomy);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Load &taxonomy files..."));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("&Generate js for instance creation..."));
    QCOMPARE(actions.at(2)->text(), QStringLiteral("&Convert calculation table to ac2 file..."));

    // A name of no file loads nothing and keeps the stored name.
    answerTaxonomy(window, QDir(f.docs).filePath(QStringLiteral("gone.xsd")));
    window->actionLoadTaxonomy->trigger();
    {
        // The message stands alone: no value, no document.
        const QList<TipoMessaggio> invalid = f.messages.GetListaMessaggi();
        QCOMPARE(invalid.size(), 1);
        QVERIFY(invalid.first().testo.contains(QStringLiteral("Invalid file format")));
        // The message's value and document are checked apart from its text, since a message could
        // carry either without the text showing it.
        QCOMPARE(invalid.first().valore, QString());
        QVERIFY(!invalid.first().cartella);
    }
    QVERIFY(systemKey(document).isEmpty());

    answerTaxonomy(window, entry);
    window->actionLoadTaxonomy->trigger();
    QCOMPARE(systemKey(document), entry);
    // The linkbases lie beside the schema on disk, so nothing should be listed for download.
    QVERIFY(engine->xbrlTemplate.downloads.isEmpty());
    QStringList groups;
    const RigaList* calc = engine->tabCalculation->GetRigheMap(KDTabDati::ListaBase);
    // Makes "id<parent" of each row. An id joins role and element, as in "BS_Cash", so the same
    // element under two roles would stay distinct. Sales with order 1 must come before Costs with
    // order 2, although its arc was written later.
    for (int i = 0; i < calc->count(); ++i)
        groups.append(calc->at(i)->CampoDatiGetString(1010) + QLatin1Char('<')
            + calc->at(i)->CampoDatiGetString(1014));
    // Every arc once under its role, after its parent, siblings by order.
    QCOMPARE(groups,
        QStringList(
            { "BS<", "BS_Assets<BS", "BS_Cash<BS_Assets", "BS_Equity<BS", "BS_Profit<BS_Equity",
                "IS<", "IS_Result<IS", "IS_Sales<IS_Result", "IS_Costs<IS_Result" }));
    // The parameters survive the load.
    QCOMPARE(engine->tabScriptParam->GetRigheMap(KDTabDati::ListaBase)->count(), 30);

    const QString book = f.doc(QStringLiteral("chart.ac2"));
    QString proposed;
    // The dialogs must come in this order: the language first, then the file name. One out of turn
    // is closed, and the missing book then fails the test.
    answerEachModal(window, 2, [book, &proposed](QWidget* modal, int n) {
        if (auto* input = qobject_cast<QInputDialog*>(modal); input && n == 0) {
            QCOMPARE(input->textValue(), QStringLiteral("en"));
            input->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && n == 1) {
            // Read before selectFile puts the test's own name in its place.
            proposed = files->selectedFiles().value(0);
            files->selectFile(book);
            // QFileDialog keeps accept protected, so it is called by name. Queued, it runs after
            // this handler has returned.
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else {
            modal->close();
        }
    });
    window->actionGenerateAc2File->trigger();
    QVERIFY(proposed.endsWith(QStringLiteral("entry-2026")));
    QVERIFY(QFileInfo::exists(book));

    KivCartella* chartBook = f.mgr->LeggiDaFile(book, QString(), false, false, false, false, false);
    QVERIFY(chartBook);
    auto* base = qobject_cast<ContBase*>(chartBook->GetKivAction());
    QVERIFY(base && base->GetContDoppia());
    // The role BS stands at the top without a class. IS hangs under Profit, which carries the
    // result into the balance sheet: Sales and Costs sum into Result, Result into IS, and IS into
    // Profit.
    QCOMPARE(chart(chartBook->GetTabDati(100)),
        QStringList(
            { "G:BS||", "G:Assets|BS|1", "A:Cash|Assets|1", "G:Equity|BS|2", "G:Profit|Equity|2",
                "G:IS|Profit|", "G:Result|IS|4", "A:Sales|Result|4", "A:Costs|Result|3" }));
    const RigaList* rows = chartBook->GetTabDati(100)->GetRigheMap(KDTabDati::ListaBase);
    // The whole list is compared, so a second Cash account would fail as well as a wrong
    // description.
    QStringList descriptions;
    for (int i = 0; i < rows->count(); ++i)
        if (rows->at(i)->CampoDatiGetString(1011) == QLatin1String("Cash"))
            descriptions.append(rows->at(i)->CampoDatiGetString(1012));
    QCOMPARE(descriptions, QStringList({ "The Cash" }));
    // The taxonomy gives no dates for the book, so the new one is expected to span the current
    // calendar year.
    const int year = CDate::AnnoOggi();
    QCOMPARE(base->datiBaseConta.DataInizio, CDate::CreaData(year, 1, 1));
    QCOMPARE(base->datiBaseConta.DataFine, CDate::CreaData(year, 12, 31));
    // The book was opened by hand for the checks and is handed back to the manager here, before
    // the fixture ends.
    f.mgr->RilasciaKivCartella(chartBook, false);
}

// No taxonomy is loaded and no parameter set, so the conversion has nothing to work on; the
// command must still ask its two questions and write a readable book.
void XbrlProspBaseWindowTest::conversionWithoutParametersStillSavesTheBook()
{
    WindowFixture f;
    KivCartella* document = f.add(DocumentBuilder(CartellaAppDes(100, 510, 0)).programEngine());
    QVERIFY(document);
    auto* window = qobject_cast<XbrlProspBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window && window->GetContXbrlProsp());
    const QString book = f.doc(QStringLiteral("empty.ac2"));
    answerEachModal(window, 2, [book](QWidget* modal, int n) {
        if (auto* input = qobject_cast<QInputDialog*>(modal); input && n == 0) {
            // The proposed language is taken as it stands.
            input->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && n == 1) {
            files->selectFile(book);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else {
            modal->close();
        }
    });
    window->actionGenerateAc2File->trigger();
    // The new book is saved all the same.
    QVERIFY(QFileInfo::exists(book));
    KivCartella* saved = f.mgr->LeggiDaFile(book, QString(), false, false, false, false, false);
    QVERIFY(saved);
    // An existing file is not enough: it must load again as a double-entry book.
    auto* savedBase = qobject_cast<ContBase*>(saved->GetKivAction());
    QVERIFY(savedBase && savedBase->GetContDoppia());
    f.mgr->RilasciaKivCartella(saved, false);
    // The conversion itself adds no message for the missing parameters.
    const QString texts = f.messageTexts().join(QLatin1Char('\n'));
    QVERIFY2(!texts.contains(QLatin1String("parameter missing")), qPrintable(texts));

    // An emptied language ends the command before any file dialog.
    int dialogs = 0;
    answerEachModal(window, 1, [&dialogs](QWidget* modal, int) {
        // Counted before the kind of dialog is looked at, so whatever dialog this handler meets is
        // included. One means that the language was asked for and nothing more was met.
        ++dialogs;
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            input->setTextValue(QString());
            input->accept();
        } else {
            modal->close();
        }
    });
    window->actionGenerateAc2File->trigger();
    QCOMPARE(dialogs, 1);
}

// Four saves share one window: a normal one, one onto a folder, one onto the statement itself, and
// one cut short by a size limit. Messages add up across them, so the later checks look for the
// path concerned or count a given text.
void XbrlProspBaseWindowTest::writesInstanceScriptWithItsPackage()
{
    WindowFixture f;
    const QString entry = writeTaxonomy(QDir(f.docs).filePath(QStringLiteral("tax")));
    QVERIFY(!entry.isEmpty());
    // Placed beside the statement, because the UI_FILE parameter gives a bare name. It must turn
    // up again next to the script.
    QVERIFY(writeFile(f.doc(QStringLiteral("dialog.ui")), "<ui version=\"4.0\"/>\n"));
    const QString path = f.doc(QStringLiteral("statement.ac2"));
    {
        std::unique_ptr<KivCartella> document
            = DocumentBuilder(CartellaAppDes(100, 510, 0)).programEngine().systemKeys().build();
        QVERIFY(document);
        auto* engine = qobject_cast<ContXbrlProsp*>(document->GetKivAction());
        QVERIFY(engine && engine->tabScriptParam);
        // This id must come back twice: as the name proposed by the save dialog and in the
        // script's "@id" line.
        setParam(engine->tabScriptParam, QStringLiteral("SCRIPT_PROPERTIES"), QStringLiteral("ID"),
            QStringLiteral("ch.example.instance"));
        setParam(engine->tabScriptParam, QStringLiteral("UI_FILE"), QString(),
            QStringLiteral("dialog.ui"));
        // The role is given with an empty second key here. It must lead to the function sum_BS in
        // the script.
        setParam(engine->tabScriptParam, QStringLiteral("CALCULATION_ROLE"), QString(),
            QStringLiteral("BS"));
        QVERIFY(writeDocumentFile(*document, path));
    }
    KivCartella* document = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(document);
    auto* window = qobject_cast<XbrlProspBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    answerTaxonomy(window, entry);
    window->actionLoadTaxonomy->trigger();
    QVERIFY(window->actionGenerateJavaScriptCode->isEnabled());

    // A folder of its own for the output, so that a file found there was put there by the command
    // and not by the preparation.
    const QString out = QDir(f.docs).filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // A folder is chosen past the dialog's own check, which would open it.
    auto answerSave = [window](const QString& chosen, QString* proposed, bool past = false) {
        // The pointer to proposed is used while the command runs, so the string it points to must
        // live until the trigger has returned.
        answerEachModal(window, 1, [chosen, proposed, past](QWidget* modal, int) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            if (!files) {
                modal->close();
                return;
            }
            *proposed = files->selectedFiles().value(0);
            files->selectFile(chosen);
            // Ending through done with Accepted leaves out what accept does with the chosen name,
            // such as entering a folder or asking before a file is replaced.
            if (past)
                QMetaObject::invokeMethod(
                    files, "done", Qt::QueuedConnection, Q_ARG(int, QDialog::Accepted));
            else
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        });
    };
    QString proposed;
    const QString script = QDir(out).filePath(QStringLiteral("instance.js"));
    answerSave(script, &proposed);
    window->actionGenerateJavaScriptCode->trigger();
    QVERIFY2(proposed.endsWith(QStringLiteral("ch.example.instance")), qPrintable(proposed));
    QFile written(script);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    QVERIFY(text.contains(QStringLiteral("// @id = ch.example.instance\n")));
    QVERIFY(text.contains(QStringLiteral("function sum_BS(contextname, taxonomy)")));
    QVERIFY(text.contains(QStringLiteral("'Cash': {")));
    QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("dialog.ui"))));
    // The package takes the script's base name: instance.js brings instance.qrc.
    QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("instance.qrc"))));
    // The program's own code files are not beside this statement: named.
    QVERIFY(f.messageTexts().join(QLatin1Char('\n')).contains(QStringLiteral("exec.js not found")));

    // A script that cannot be written still gets its package; both named.
    const QString blocked = QDir(out).filePath(QStringLiteral("blocked.js"));
    // A folder already bearing the script's name makes it impossible to open a file there for
    // writing.
    QVERIFY(QDir().mkpath(blocked));
    answerSave(blocked, &proposed, true);
    window->actionGenerateJavaScriptCode->trigger();
    QVERIFY(QFileInfo::exists(QDir(out).filePath(QStringLiteral("blocked.qrc"))));
    const QString messages = f.messageTexts().join(QLatin1Char('\n'));
    // The message starts with the path in brackets, which ties it to this script and not to the
    // earlier one.
    QVERIFY2(messages.contains(QStringLiteral("[") + blocked + QStringLiteral("] ")),
        qPrintable(messages));
    QVERIFY(messages.contains(QStringLiteral("exec.js not found")));

    // The statement's own book is no name for the script: neither the
    // script nor its package is written.
    const QByteArray book = cartmgrtest::readBytes(path);
    answerSave(path, &proposed, true);
    window->actionGenerateJavaScriptCode->trigger();
    QCOMPARE(cartmgrtest::readBytes(path), book);
    QVERIFY(!QFileInfo::exists(f.doc(QStringLiteral("statement.qrc"))));
    // The exact text is counted: the refusal must be reported, and reported once.
    QCOMPARE(f.messageTexts().count(QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1))), 1);

    // A disk that fills while the script is written: named as well, and no
    // part of the script is left under its name.
    const QString full = QDir(out).filePath(QStringLiteral("full.js"));
    // The size limit holds for the whole process and would hit whatever the test program writes
    // afterwards, so it is set in a child. Messages collected there stay there, which is why the
    // child judges them itself and hands back a bool.
    const bool named = runInChildProcess(
        [&] {
            // By default this signal ends the process when a write passes the limit. Ignored, it
            // lets the write fail with an error, as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit are both 64 bytes for a single file. The script is longer, so
            // writing starts well and then fails partway.
            const rlimit limit { 64, 64 };
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return false;
            answerSave(full, &proposed);
            window->actionGenerateJavaScriptCode->trigger();
            // Both must hold: the path is reported, and no file of that name remains, not even the
            // first 64 bytes.
            return f.messageTexts().join(QLatin1Char('\n')).contains(
                       QStringLiteral("[") + full + QStringLiteral("] "))
                && !QFileInfo::exists(full);
        },
        false);
    QVERIFY(named);
}

// Puts the XBRL window by hand on a double-entry book, which no XBRL engine stands behind.
void XbrlProspBaseWindowTest::loadingATaxonomyLeavesABookOfAnotherKindAlone()
{
    WindowFixture f;
    const QString entry = writeTaxonomy(QDir(f.docs).filePath(QStringLiteral("tax")));
    QVERIFY(!entry.isEmpty());
    // The book is built with system keys, as the statements that take a taxonomy are, so an empty
    // key at the end is not due to missing tables. It is declared before the window, which is
    // therefore destroyed first.
    std::unique_ptr<KivCartella> book = DocumentBuilder().programEngine().systemKeys().build();
    QVERIFY(book && qobject_cast<ContDoppia*>(book->GetKivAction()));
    XbrlProspBaseWindow window(book.get(), nullptr);
    // Were a prompt shown, it would be answered with the taxonomy.
    bool asked = false;
    // The handler would go through with the load, so a command that asked would be caught twice:
    // by the flag and by the stored name.
    answerEachModal(&window, 1, [&asked, entry](QWidget* modal, int) {
        asked = true;
        if (auto* dialog = qobject_cast<InputFileDialog*>(modal)) {
            dialog->setFile(entry);
            dialog->accept();
        } else {
            modal->close();
        }
    });
    window.actionLoadTaxonomy->trigger();
    QVERIFY(!asked);
    // Checked apart from the prompt, since a command could write the key without asking.
    QVERIFY(systemKey(book.get()).isEmpty());
}

KIVARA_REGISTER_TEST(XbrlProspBaseWindowTest)
#include "tst_xbrlprospbasewindow.moc"
