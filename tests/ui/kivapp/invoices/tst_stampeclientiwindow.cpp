/*
 * Drives the printing of customer invoices and statements against a small generated book, at three
 * levels: the menu action with its preview, the creators that fill a report document, and the
 * dialogs that edit the parameter records. Each test begins with CleanAddonFolders, builds a
 * PrintBook and checks valido() before using it; scripts go into the Apps folder before the dialog
 * or creator that looks for them is made. The scripts write marker lines into the report, and the
 * tests read those back as text and compare them with the printed marks and messages in the book.
 * Modal boxes block their caller, so answerModal is armed before the click or trigger that opens
 * one. State shared beyond a single test, such as the updater factory and the window manager, is
 * put back by scope guards.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "portal/addonsupdater.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/invoices/invoicebooks.h"
#include "tests/support/addonfiles.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/invoices/dlgstampaestratti.h"
#include "ui/kivapp/invoices/dlgstampafatture.h"
#include "ui/kivapp/invoices/gruppolayoutstampeclienti.h"
#include "ui/kivapp/invoices/stampeclienti_creator.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using namespace addonfiles;

// Field numbers that printedMarks hands to CampoDatiGetString: the first tells whether a row
// carries a mark, the second gives the invoice number to report for it.
constexpr int ncdPrinted = 1033;
constexpr int ncdDocInvoice = 1031;

// Invoices 1, 2 and 3 of Smith, 1 January to 1 March; Brown owes 60.
struct PrintBook : InvoiceBooks
{
    // The tests rely on the figures below: customer 1100 has 100 + 80 + 50 = 230 open and customer
    // 110 has 60. The last row is dated 2 March 2020, which the statement dialogs take as the
    // earliest statement date. Changing a row means changing those expectations as well.
    PrintBook()
    {
        // Without an accounting engine the rows can't be written, so the constructor leaves early
        // and the test stops at its valido() check.
        if (!motore)
            return;
        // The manager is a member, so it is already constructed when this body runs and its
        // address can be handed over here.
        gestori.set(&manager);
        riga("20200105", "Invoice 1", "1", "1100", "3000", "100");
        riga("20200110", "Invoice 2", "2", "1100", "3000", "80");
        riga("20200301", "Invoice 3", "3", "1100", "3000", "50");
        riga("20200302", "Invoice 9", "9", "110", "3000", "60");
        recalc();
        // Undo steps are counted in the menu test, which needs room for two more steps than the
        // book had before printing.
        cartella->GetStoriaUndo().SetNrMaxUndo(100);
    }

    // Walks the rows of the base list in order and takes the invoice number of every row whose
    // printed field isn't empty. The result follows row order and has one entry per marked row; as
    // each invoice here has a single row, marks on 1 and 3 give { "1", "3" }.
    QStringList printedMarks() const
    {
        QStringList out;
        const RigaList* righe = motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
        for (int i = 0; i < righe->count(); ++i)
            if (!righe->at(i)->CampoDatiGetString(ncdPrinted).isEmpty())
                out << righe->at(i)->CampoDatiGetString(ncdDocInvoice);
        return out;
    }

    // Copies the texts of the messages collected so far, in list order, so that tests can search
    // them for a phrase.
    QStringList messages() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
            out << m.testo;
        return out;
    }

    KivCartMgr manager;
};

// A layout app in the user's Apps folder, switched on (or off).
QString installLayout(const QString& name, const QString& task, const QString& body,
    bool enabled = true, const QString& folder = QString())
{
    // The returned path is also the app's key: the tests store it in scriptFile, look it up in the
    // combo box and ask the add-ons library about it. An empty folder argument means the user's
    // Apps folder.
    const QString path
        = QDir(folder.isEmpty() ? userApps() : folder).filePath(name + QStringLiteral(".js"));
    // The description becomes the text shown in the combo box, so name "c_third" appears there as
    // "Layout c_third". If the file can't be written the result is an empty string, which callers
    // can test for.
    if (!writeScript(path, QStringLiteral("test.") + name, QStringLiteral("Layout ") + name,
            { { QStringLiteral("api"), QStringLiteral("1.0") }, { QStringLiteral("task"), task } },
            body))
        return QString();
    // The library is built after the script exists, and the switch is saved at once because the
    // code under test and later checks use library objects of their own.
    SystemAddonsLibrary library;
    library.EnableAddon(path, enabled);
    library.SaveAddons();
    return path;
}

// Prints back what it receives: the number and the JSON of each object.
const QString echoBody
    = QStringLiteral("function printDocument(json, report, stylesheet) {\n"
                     "  var o = JSON.parse(json);\n"
                     "  report.addParagraph('Printed ' + o.document_info.number + ' for '\n"
                     "    + o.customer_info.number);\n"
                     "  report.addParagraph('JSON ' + json);\n"
                     "  return 0;\n"
                     "}\n");

// Task names written into a script's header. The dialogs filter on them, whereas a creator runs
// the file named in its record whatever the task, as the "other task" row shows.
const QString invoiceTask = QStringLiteral("report.customer.invoice");
const QString statementTask = QStringLiteral("report.customer.statement");

// Every text of the document, one text node a line.
void collect(const Report::INode* node, QStringList& out)
{
    // Text is taken from leaves alone: a node with children contributes what its children hold,
    // not its own text. The walk goes depth first, so the lines come out in document order.
    if (node->GetChilds().isEmpty() && !node->GetText().isEmpty())
        out << node->GetText();
    for (const Report::INode* child : node->GetChilds())
        collect(child, out);
}

// Gives a flat list to compare with. A document without any text yields an empty list, which is
// what the missing file cases expect.
QStringList documentTexts(const Report::DocumentNode& document)
{
    QStringList out;
    collect(&document, out);
    return out;
}

// Keeps the lines that the test scripts mark with "Printed" and drops the JSON echo and any notice
// the creator adds itself, such as the one for an empty selection.
QStringList printedLines(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        if (t.startsWith(QLatin1String("Printed")))
            out << t;
    return out;
}

// Finds a widget by object name at any depth below the parent. The result is null unless both the
// name and the type T match, so renaming a widget in a form has to be followed here.
template <typename T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// Selects the app by its path, the key of the model's rows, and not by its visible text. False
// means that the box is absent, has another kind of model or doesn't offer this path; the caller
// then refuses the dialog instead of printing with another app.
bool chooseLayout(QWidget* modal, const QString& path)
{
    auto* box = child<QComboBox>(modal, "templateComboBox");
    auto* modello = box ? qobject_cast<KivPairModel*>(box->model()) : nullptr;
    const int riga = modello ? modello->kivFindRowFromKey(path) : -1;
    if (riga < 0)
        return false;
    box->setCurrentIndex(riga);
    return true;
}

// An update that installs the given script when it finishes.
class FakeUpdater : public AddOnsUpdater
{
public:
    // The script and the error are independent: an updater can report an error and still have
    // written its file, which lets the failure rows check the message and the refreshed app list
    // together.
    FakeUpdater(const QString& path, const QByteArray& script, int error)
        : path(path)
        , script(script)
        , error(error)
    {
    }
    void StartUpdate() override
    {
        // Counted at the call itself, before anything is deferred, so a test can check right after
        // building the dialog whether an update was begun.
        ++started;
        // The end is posted to the event loop instead of being signalled from inside StartUpdate.
        // This leaves a span in which the update counts as running, and the test inspects the
        // disabled box and the abort button in it. With this object as context, the timer doesn't
        // fire once the updater is destroyed.
        QTimer::singleShot(0, this, [this]() {
            // The file has to exist before finished() is emitted, since the listener looks for the
            // fetched app in response to that signal.
            if (!script.isEmpty())
                write(path, script);
            emit finished();
        });
    }
    int GetError() const override { return error; }

    // Static because the updaters are made inside the factory and the test holds no pointer to
    // them. It keeps its value between data rows, so layoutAppsFetched sets it to zero first.
    static int started;

private:
    QString path;
    QByteArray script;
    int error;
};
int FakeUpdater::started = 0;

} // namespace

// The statements and invoices printed through layout apps from the
// Customers menu, their dialogs and the apps offered in them.
class StampeClientiWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void printInvoicesFromTheCustomersMenu();
    // Qt Test pairs slots by name: the one ending in _data fills a table, and its partner then
    // runs once for every row. The two names must stay in step.
    void creatorRunsTheChosenLayoutFile_data();
    void creatorRunsTheChosenLayoutFile();
    void everyObjectReachesTheLayoutApp();
    void invoiceDialogRules();
    void invoiceFavouriteDefaults();
    void statementDialogRules();
    void statementDateMessageOverTheDocumentWindow_data();
    void statementDateMessageOverTheDocumentWindow();
    void layoutAppsOffered();
    void layoutAppsFetched_data();
    void layoutAppsFetched();
};

// As a person would: Customers > Print invoices..., numbers "1-2", the app,
// Ok; the preview shows what the app printed for 1 and 2, and the printed
// marks come in one undo step however often the preview is built.
void StampeClientiWindowTest::printInvoicesFromTheCustomersMenu()
{
    const CleanAddonFolders clean;
    const QString app = installLayout(QStringLiteral("invoice"), invoiceTask, echoBody);
    QVERIFY(!app.isEmpty());
    PrintBook b;
    QVERIFY(b.valido());
    // Declared after the book and before the window, so on leaving the test it is destroyed after
    // the window but while the book still exists.
    const PreviewCloser chiudi;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    StoriaUndo& storia = b.cartella->GetStoriaUndo();
    // The starting count is taken after the book's rows are in, so that the comparison at the end
    // covers just the steps added by printing.
    const int passi = storia.GetUndoCount();

    QAction* stampa = window.findChild<QAction*>(QStringLiteral("clientiStampaFattureAction"));
    QVERIFY(stampa);
    QCOMPARE(stampa->text(), QStringLiteral("Print i&nvoices..."));
    bool visto = false;
    // Armed before the action is triggered, because the dialog runs its own event loop and
    // trigger() doesn't return until it is closed. The flag is set once the right dialog has been
    // seen and the app could be chosen, so a dialog that never came fails the test too.
    answerModal([&](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgStampaFatture*>(modal);
        if (!dialogo || !chooseLayout(modal, app))
            return false;
        visto = modal->windowTitle() == QLatin1String("Print invoices");
        child<QRadioButton>(modal, "invoiceNoRadioButton")->click();
        child<QLineEdit>(modal, "invoicesLineEdit")->setText(QStringLiteral("1-2"));
        child<QCheckBox>(modal, "updatePrintedCheckBox")->setChecked(true);
        dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    stampa->trigger();
    QVERIFY(visto);
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    // The marks may arrive after the trigger has returned, so the test lets events run until both
    // are there, or fails when the wait times out.
    QVERIFY(QTest::qWaitFor([&]() { return b.printedMarks().size() == 2; }));
    // Rebuilds the preview twice more. If each build stored the marks again, the undo count
    // checked below would exceed the expected two steps.
    for (int i = 0; i < 2; ++i)
        QVERIFY(QMetaObject::invokeMethod(preview, "_q_editRefresh"));
    QTemporaryDir cartella;
    const QString testo = previewText(cartella.filePath(QStringLiteral("invoices.pdf")));
    QVERIFY2(testo.contains(QLatin1String("Printed 1 for 1100")), qPrintable(testo));
    QVERIFY2(testo.contains(QLatin1String("Printed 2 for 1100")), qPrintable(testo));
    QVERIFY(!testo.contains(QLatin1String("Printed 3")));
    QCOMPARE(b.printedMarks(), (QStringList { "1", "2" }));
    // The favourite, then the marks; one Undo takes the marks away.
    QCOMPARE(storia.GetUndoCount(), passi + 2);
    // Takes back the latest step, the marks. The favourite was stored before them and stays, so
    // undoing once is enough to leave no invoice marked.
    storia.UndoOperazione();
    QCOMPARE(b.printedMarks(), QStringList());
}

void StampeClientiWindowTest::creatorRunsTheChosenLayoutFile_data()
{
    // The "which" column tells the test how to prepare the script file, "printed" holds the marker
    // lines expected in the document, "marked" the invoices flagged in the book. An empty
    // "message" means that nothing may be reported as not found.
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("message");

    QTest::newRow("installed") << "installed"
                               << "1,3" << echoBody
                               << QStringList { "Printed 1 for 1100", "Printed 3 for 1100" }
                               << QStringList { "1", "3" } << "";
    QTest::newRow("empty selection")
        << "installed"
        << "77" << echoBody << QStringList() << QStringList() << "Invoice 77 not created";
    // The script adds its paragraph before it returns -1, so invoice 2 is in the document but
    // isn't marked. Invoice 3 isn't reached: printed 1 and 2, marked 1.
    QTest::newRow("stops at -1")
        << "installed"
        << "1-3"
        << "function printDocument(j, r, s) { var o = JSON.parse(j);\n"
           "  r.addParagraph('Printed ' + o.document_info.number + ' for 1100');\n"
           "  return o.document_info.number == '2' ? -1 : 0; }"
        << QStringList { "Printed 1 for 1100", "Printed 2 for 1100" } << QStringList { "1" } << "";
    // An exception at the first invoice ends the run with nothing printed and nothing marked.
    QTest::newRow("throws") << "installed"
                            << "1-3"
                            << "function printDocument(j, r, s) { throw new Error('broken'); }"
                            << QStringList() << QStringList() << "";
    // A script without a return statement counts as successful: both invoices are printed and
    // marked, as with a return value of 0.
    QTest::newRow("returns nothing")
        << "installed"
        << "1-2"
        << "function printDocument(j, r, s) { r.addParagraph('Printed'); }"
        << QStringList { "Printed", "Printed" } << QStringList { "1", "2" } << "";
    // The record names the file that lays out: wherever it is, whether
    // switched on or for which task.
    QTest::newRow("outside the Apps folder")
        << "outside"
        << "1" << echoBody << QStringList { "Printed 1 for 1100" } << QStringList { "1" } << "";
    QTest::newRow("switched off") << "off"
                                  << "1" << echoBody << QStringList { "Printed 1 for 1100" }
                                  << QStringList { "1" } << "";
    QTest::newRow("other task") << "statement"
                                << "1" << echoBody << QStringList { "Printed 1 for 1100" }
                                << QStringList { "1" } << "";
    QTest::newRow("missing file") << "missing"
                                  << "1" << echoBody << QStringList() << QStringList()
                                  << "File not found: ";
    // The path stays empty here, so the expected message ends right after its colon.
    QTest::newRow("none chosen") << ""
                                 << "1" << echoBody << QStringList() << QStringList()
                                 << "File not found: ";
}

void StampeClientiWindowTest::creatorRunsTheChosenLayoutFile()
{
    QFETCH(QString, which);
    QFETCH(QString, list);
    QFETCH(QString, body);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, marked);
    QFETCH(QString, message);

    const CleanAddonFolders clean;
    QTemporaryDir elsewhere;
    QString path;
    if (which == QLatin1String("installed"))
        path = installLayout(QStringLiteral("invoice"), invoiceTask, body);
    else if (which == QLatin1String("off"))
        path = installLayout(QStringLiteral("invoice"), invoiceTask, body, false);
    else if (which == QLatin1String("statement"))
        path = installLayout(QStringLiteral("statement"), statementTask, body);
    else if (which == QLatin1String("outside"))
        path = installLayout(QStringLiteral("stray"), invoiceTask, body, true, elsewhere.path());
    else if (which == QLatin1String("missing"))
        path = elsewhere.filePath(QStringLiteral("gone.js"));
    // Stops the row if writing the script failed or if "which" has a value the chain above doesn't
    // handle; an empty path is right for "none chosen" and for no other row.
    QCOMPARE(path.isEmpty(), which.isEmpty());

    PrintBook b;
    QVERIFY(b.valido());
    StampaFatture_Creator creator(b.motore, {});
    // The creator hands out its own record, so changes made through this pointer are what
    // CreaDocumento then prints from. The cast relies on the creator's concrete type.
    auto* record = static_cast<StampaFatture_Parametri*>(creator.GetParametriDlg());
    record->csListaFattureInStampa = list;
    record->scriptFile = path;
    record->aggiornaColonnaStampato = true;
    Report::DocumentNode documento;
    Report::CssStyleSheet stile;
    // True is expected for every row, including a missing file, a throwing script and an empty
    // selection. Such trouble shows in the messages and in the document, not in the return value.
    QVERIFY(creator.CreaDocumento(&documento, &stile, QSizeF(), QtMarginsF()));
    const QStringList testi = documentTexts(documento);
    QCOMPARE(printedLines(testi), printed);
    QCOMPARE(b.printedMarks(), marked);
    const QString messaggi = b.messages().join(QLatin1Char('\n'));
    if (message.isEmpty())
        QVERIFY2(!messaggi.contains(QLatin1String("not found")), qPrintable(messaggi));
    else
        QVERIFY2(messaggi.contains(message), qPrintable(messaggi));
    // With a file that can't be found the message carries the full path and the document stays
    // without any text, not even a notice.
    if (message.startsWith(QLatin1String("File not found"))) {
        QVERIFY(messaggi.contains(message + path));
        QCOMPARE(testi, QStringList());
    }
    // A number that matches no invoice still gives a document, with this one sentence in it,
    // besides the message about invoice 77.
    if (which == QLatin1String("installed") && list == QLatin1String("77"))
        QCOMPARE(testi, QStringList { "Your selection is empty" });
    // Without a document to fill, the call has to refuse; this is the one case here in which it
    // returns false.
    QVERIFY(!creator.CreaDocumento(nullptr, &stile, QSizeF(), QtMarginsF()));
}

// Through an app that prints back what it receives, every invoice and
// statement equals its builder's object, and the statements add up to the
// accounts' balances.
void StampeClientiWindowTest::everyObjectReachesTheLayoutApp()
{
    const CleanAddonFolders clean;
    PrintBook b;
    QVERIFY(b.valido());
    // Each run pairs a creator with a separate way to build the objects it should have sent.
    // "computed" tells whether the expected object has to pass through Calcola before the two are
    // compared.
    const struct
    {
        QString task;
        std::function<StampeClienti_Creator*()> make;
        std::function<QJsonArray()> expected;
        bool computed;
    } runs[] = {
        { invoiceTask,
            [&]() {
                auto* c = new StampaFatture_Creator(b.motore, { "1", "2", "3", "9" });
                return c;
            },
            [&]() {
                // Built straight from the book with the same four numbers that the creator above
                // receives, without any script in between.
                StampaFatture_Parametri p;
                p.SetListaFattureInStampa({ "1", "2", "3", "9" });
                StampaFatture f(b.cartella.get(), p);
                f.LoadJournalInvoices();
                return f.GetFattureJson();
            },
            false },
        { statementTask, [&]() { return new StampaEstratti_Creator(b.motore); },
            [&]() {
                StampaEstratti_Parametri p;
                StampaEstratti e(b.cartella.get(), p);
                e.LoadJournalInvoices();
                return e.GetEstrattiJson();
            },
            true },
    };
    for (const auto& run : runs) {
        const QString path = installLayout(QStringLiteral("echo"), run.task, echoBody);
        // The lambda returns a newly allocated creator, and ownership passes to this pointer for
        // the length of one run.
        std::unique_ptr<StampeClienti_Creator> creator(run.make());
        static_cast<StampeClienti_Parametri*>(creator->GetParametriDlg())->scriptFile = path;
        Report::DocumentNode documento;
        Report::CssStyleSheet stile;
        QVERIFY(creator->CreaDocumento(&documento, &stile, QSizeF(), QtMarginsF()));
        QStringList received;
        // The first five characters, "JSON ", are cut off, leaving the exact string that the
        // script received.
        for (const QString& t : documentTexts(documento))
            if (t.startsWith(QLatin1String("JSON ")))
                received << t.mid(5);
        const QJsonArray expected = run.expected();
        QCOMPARE(received.size(), expected.size());
        // Two empty lists would also have equal sizes, so this makes sure that there was something
        // to compare.
        QVERIFY(!expected.isEmpty());
        for (int i = 0; i < expected.size(); ++i) {
            // The expected object is parsed and written out again by JSonInvoice, so both sides
            // have the same field order and formatting and can be compared as plain strings.
            JSonInvoice atteso;
            atteso.Parse(QJsonDocument(expected.at(i).toObject()).toJson());
            if (run.computed)
                atteso.Calcola();
            QCOMPARE(received.at(i), atteso.toJsonString(QJsonDocument::Compact));
        }
        if (run.task == statementTask) {
            // Each statement's total is what the customer owes by the book,
            // and the builder found no difference to the account.
            QStringList totali;
            // The balance of the last item is taken as the statement's total. Customer 1100 comes
            // to 100 + 80 + 50 = 230.00 and customer 110 to its single invoice of 60.00.
            for (const QJsonValue& v : expected) {
                const QJsonObject s = v.toObject();
                const QJsonArray items = s.value(QLatin1String("items")).toArray();
                totali << s.value(QLatin1String("customer_info"))
                              .toObject()
                              .value(QLatin1String("number"))
                              .toString()
                        + QLatin1Char('=')
                        + items.last().toObject().value(QLatin1String("balance")).toString();
            }
            QCOMPARE(totali, (QStringList { "110=60.00", "1100=230.00" }));
            for (const QString& m : b.messages())
                QVERIFY2(!m.contains(QLatin1String("different")), qPrintable(m));
        }
        // Both runs use the script name "echo", so the folder is emptied before the next task's
        // script is installed.
        QDir(userApps()).removeRecursively();
    }
}

void StampeClientiWindowTest::invoiceDialogRules()
{
    const CleanAddonFolders clean;
    const QString app = installLayout(QStringLiteral("invoice"), invoiceTask, echoBody);
    PrintBook b;
    QVERIFY(b.valido());
    StampaFatture_Parametri p;
    // A stored selection of 2 opens on the invoice number button, as checked below. On Ok that
    // button is stored as 0 and the unprinted button as 3.
    p.tipoSelezione = 2;
    p.csFromDate = QStringLiteral("20200301");
    p.csToDate = QStringLiteral("20200101");
    p.scriptFile = QStringLiteral("/gone.js");
    DlgStampaFatture dialogo(b.motore, p, nullptr);
    auto* numeri = child<QRadioButton>(&dialogo, "invoiceNoRadioButton");
    auto* date = child<QRadioButton>(&dialogo, "invoiceDateRadioButton");
    auto* nonStampate = child<QRadioButton>(&dialogo, "invoiceUnprintedRadioButton");
    auto* lista = child<QLineEdit>(&dialogo, "invoicesLineEdit");
    auto* da = child<QDateEdit>(&dialogo, "fromDateEdit");
    auto* a = child<QDateEdit>(&dialogo, "toDateEdit");
    QVERIFY(numeri->isChecked());
    // Plain date fields, typed or stepped: no calendar drops down.
    QVERIFY(!da->calendarPopup());
    QVERIFY(!a->calendarPopup());
    // A stored app no longer offered gives the first one.
    QCOMPARE(dialogo.layoutGroup()->GetScriptFile(), app);

    struct
    {
        QRadioButton* button;
        bool list;
        bool dates;
    } const rules[]
        = { { numeri, true, false }, { date, false, true }, { nonStampate, false, false } };
    for (const auto& r : rules) {
        // A real click is used so that the handlers behind the buttons run. The number list is
        // enabled for the first choice, the two dates for the second, and neither for the third.
        r.button->click();
        QCOMPARE(lista->isEnabled(), r.list);
        QCOMPARE(da->isEnabled(), r.dates);
        QCOMPARE(a->isEnabled(), r.dates);
    }

    // The list is stored unchecked, even a range too wide to print;
    // reversed dates only warn.
    numeri->click();
    lista->setText(QStringLiteral("1-999999999"));
    // Collecting the texts in a list shows how many boxes came: the wide number range must not add
    // a second one to the date warning.
    QStringList avvisi;
    answerModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        avvisi << box->text();
        box->accept();
        return true;
    });
    // The warning doesn't hold the dialog open. The dialog object stays alive after being
    // accepted, so the test can change it and press Ok again.
    dialogo.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(avvisi, QStringList { QStringLiteral("From date greater than to date") });
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(p.tipoSelezione, 0);
    QCOMPARE(p.csListaFattureInStampa, QStringLiteral("1-999999999"));

    // With the unprinted choice the list and both dates are disabled, yet Ok still checks the
    // dates and stores all three as they stand. The reversed pair, 20200301 to 20200101, comes
    // back unchanged.
    nonStampate->click();
    QString avviso;
    answerModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        avviso = box->text();
        box->accept();
        return true;
    });
    dialogo.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(avviso, QStringLiteral("From date greater than to date"));
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(p.tipoSelezione, 3);
    QCOMPARE(p.csListaFattureInStampa, QStringLiteral("1-999999999"));
    QCOMPARE(p.csFromDate, QStringLiteral("20200301"));
    QCOMPARE(p.csToDate, QStringLiteral("20200101"));
    QCOMPARE(p.scriptFile, app);
}

// A favourite without numbers opens on the unprinted invoices when they are
// marked, else on the book's period; one with numbers keeps them. Empty dates
// are the book's period either way; a cancelled dialog stores nothing.
void StampeClientiWindowTest::invoiceFavouriteDefaults()
{
    const CleanAddonFolders clean;
    PrintBook b;
    QVERIFY(b.valido());
    struct
    {
        bool mark;
        QStringList numbers;
        const char* radio;
    } const cases[]
        = { { true, {}, "invoiceUnprintedRadioButton" }, { false, {}, "invoiceDateRadioButton" },
              { false, { QStringLiteral("7") }, "invoiceNoRadioButton" } };
    // The three cases expect in turn the unprinted button because marks are kept, the date button
    // because they aren't, and the number button because the creator was given invoice 7.
    for (const auto& c : cases) {
        StampaFatture_Creator creator(b.motore, c.numbers);
        static_cast<StampaFatture_Parametri*>(creator.GetParametriDlg())->aggiornaColonnaStampato
            = c.mark;
        IPreferiti preferiti(b.cartella.get(), QStringLiteral("StampaFatture_Parametri"),
            QStringLiteral("Print invoices"));
        QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        // Stores the prepared record as the default favourite, so that ModificaPreferito has this
        // state to open the dialog with.
        preferiti.SetParametriPreferito(id, *creator.GetParametriDlg());
        bool scelto = false;
        QDate da;
        QDate a;
        answerModal([&](QWidget* modal) {
            auto* dialogo = qobject_cast<DlgStampaFatture*>(modal);
            if (!dialogo)
                return false;
            // The widgets are read before reject(), while the dialog is still open and shows its
            // defaults.
            scelto = child<QRadioButton>(modal, c.radio)->isChecked();
            da = child<QDateEdit>(modal, "fromDateEdit")->date();
            a = child<QDateEdit>(modal, "toDateEdit")->date();
            dialogo->reject();
            return true;
        });
        QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
        QVERIFY(scelto);
        // The period is the whole accounting year, not the span of the transactions, which ends on
        // 2 March.
        QCOMPARE(da, QDate(2020, 1, 1));
        QCOMPARE(a, QDate(2020, 12, 31));
        StampaFatture_Parametri salvato;
        preferiti.GetParametriPreferito(id, salvato);
        // The first case opens on the unprinted button, which Ok would have stored as 3. Finding 0
        // shows that the default shown in the dialog didn't reach the favourite.
        QCOMPARE(salvato.tipoSelezione, 0);
    }
}

void StampeClientiWindowTest::statementDialogRules()
{
    const CleanAddonFolders clean;
    const QString app = installLayout(QStringLiteral("statement"), statementTask, echoBody);
    PrintBook b;
    QVERIFY(b.valido());
    StampaEstratti_Parametri p;
    // Earlier than the last transaction on 2 March, so the dialog has to move it forward when it
    // opens.
    p.csDataEstratto = QStringLiteral("20200201");
    p.filtraSingoloCliente = true;
    p.csSingoloCliente = QStringLiteral("110");
    const ListaContCampo clienti = StampeClienti_Creator::Clienti_GetListaConti(b.motore);
    DlgStampaEstratti dialogo(b.motore, p, clienti, nullptr);
    auto* data = child<QDateEdit>(&dialogo, "dateEdit");
    // The statement date never lies before the last transaction.
    QCOMPARE(data->date(), QDate(2020, 3, 2));
    QVERIFY(child<QRadioButton>(&dialogo, "singleCustomerRadioButton")->isChecked());
    auto* combo = child<QComboBox>(&dialogo, "singleCustomerComboBox");
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->currentIndex() >= 0, true);
    // Asked relative to the dialog because the dialog itself isn't shown; isVisible() would be
    // false for any of its children and prove nothing.
    QVERIFY(!child<QGroupBox>(&dialogo, "optionsGroupBox")->isVisibleTo(&dialogo));

    auto* tutte = child<QRadioButton>(&dialogo, "allInvoicesRadioButton");
    auto* aperte = child<QRadioButton>(&dialogo, "openInvoicesRadioButton");
    auto* scadute = child<QCheckBox>(&dialogo, "onlyOverdueInvoicesCheckBox");
    auto* giorni = child<QLineEdit>(&dialogo, "dueDaysLineEdit");
    auto* minimo = child<QCheckBox>(&dialogo, "balanceLessThanCheckBox");
    auto* importo = child<QLineEdit>(&dialogo, "balanceLessThanLineEdit");
    aperte->click();
    // A click toggles the box, so it is clicked just when it isn't checked yet. The box must be on
    // for the days field to be enabled.
    if (!scadute->isChecked())
        scadute->click();
    QVERIFY(scadute->isEnabled() && giorni->isEnabled());
    // Overdue filtering belongs to the open invoices, so choosing all invoices disables both the
    // check box and its days field.
    tutte->click();
    QVERIFY(!scadute->isEnabled() && !giorni->isEnabled());
    child<QRadioButton>(&dialogo, "allCustomersRadioButton")->click();
    QVERIFY(!combo->isEnabled());
    QVERIFY(!importo->isEnabled());
    minimo->click();
    QVERIFY(importo->isEnabled());

    // Ok stores the free texts as typed and closes; only a statement date
    // before the last transaction is told.
    giorni->setText(QStringLiteral(" 12 "));
    importo->setText(QStringLiteral("-1'000.50"));
    data->setDate(QDate(2020, 2, 15));
    QString avviso;
    answerModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        avviso = box->text();
        box->accept();
        return true;
    });
    dialogo.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(avviso, QStringLiteral("Transaction's date after statement's date"));
    QCOMPARE(p.csGiorniFattureScadute, QStringLiteral(" 12 "));
    QCOMPARE(p.csImportoMinimoSaldo, QStringLiteral("-1000.50"));
    QCOMPARE(p.csDataEstratto, QStringLiteral("20200302"));
    QVERIFY(!p.filtraSingoloCliente);
    QVERIFY(!p.includiSoloFattureAperte);
    QVERIFY(p.escludiSaldiInferiori);
    QCOMPARE(p.scriptFile, app);

    // What reads as no number is stored too; the statements read it.
    giorni->setText(QStringLiteral("1.5"));
    importo->setText(QStringLiteral("abc"));
    data->setDate(QDate(2020, 3, 2));
    // No answer is armed this time: the date equals that of the last transaction, so no message is
    // expected even though neither text is a plain whole number.
    dialogo.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(p.csGiorniFattureScadute, QStringLiteral("1.5"));
    // The expected value comes from the converter itself, so the test fixes which conversion is
    // applied and not what it makes of "abc".
    QCOMPARE(p.csImportoMinimoSaldo, CStringNumero::ConvIntImportoToSNum(QStringLiteral("abc")));
}

void StampeClientiWindowTest::statementDateMessageOverTheDocumentWindow_data()
{
    QTest::addColumn<bool>("conFinestra");
    QTest::newRow("document window") << true;
    QTest::newRow("none") << false;
}

void StampeClientiWindowTest::statementDateMessageOverTheDocumentWindow()
{
    QFETCH(bool, conFinestra);
    const CleanAddonFolders clean;
    installLayout(QStringLiteral("statement"), statementTask, echoBody);
    PrintBook b;
    QVERIFY(b.valido());
    QMdiArea area;
    auto* finestre = new KDWindowMangager(&area, &area);
    ToolMgr::SetWinMgr(finestre);
    // Declared after the area, so the global pointer is cleared before the area is destroyed, also
    // when a check leaves the test early.
    const auto nessuno = qScopeGuard([] { ToolMgr::SetWinMgr(nullptr); });
    QWidget* finestra = nullptr;
    if (conFinestra) {
        finestra = new DoppiaBaseWindow(b.cartella.get(), nullptr);
        // addSubWindow returns the frame that wraps the window. The frame is what gets activated,
        // while the window manager reports the document window inside it.
        area.setActiveSubWindow(area.addSubWindow(finestra));
        area.show();
        QCOMPARE(finestre->currentKivWindow(), finestra);
    }
    StampaEstratti_Parametri p;
    DlgStampaEstratti dialogo(b.motore, p, ListaContCampo(), nullptr);
    // Before the last transaction: told on Ok.
    child<QDateEdit>(&dialogo, "dateEdit")->setDate(QDate(2020, 2, 15));
    bool visto = false;
    // Remains null if no box comes, which is why "visto" records separately that one was seen.
    QWidget* sopra = nullptr;
    answerModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        visto = true;
        sopra = box->parentWidget();
        box->accept();
        return true;
    });
    dialogo.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(p.csDataEstratto, QStringLiteral("20200302"));
    QVERIFY(visto);
    // Without a document window the box takes the active window, as every
    // box does.
    if (conFinestra)
        QCOMPARE(sopra, finestra);
}

// Of three apps of the task, the first switched off and the second on, the
// first look switches the first on and leaves the third as it was; apps of
// other tasks are never offered.
void StampeClientiWindowTest::layoutAppsOffered()
{
    const CleanAddonFolders clean;
    const QString primo = installLayout(QStringLiteral("a_first"), statementTask, echoBody, false);
    const QString secondo = installLayout(QStringLiteral("b_second"), statementTask, echoBody);
    const QString terzo = installLayout(QStringLiteral("c_third"), statementTask, echoBody);
    installLayout(QStringLiteral("d_invoice"), invoiceTask, echoBody);
    PrintBook b;
    QVERIFY(b.valido());
    StampaEstratti_Parametri p;
    p.scriptFile = terzo;
    // Building the dialog is what switches the first app on; nothing is clicked. The stored choice
    // is the third app, which shows that an offered app is kept instead of being replaced by the
    // first.
    DlgStampaEstratti dialogo(b.motore, p, ListaContCampo(), nullptr);
    auto* combo = child<QComboBox>(&dialogo, "templateComboBox");
    auto* modello = qobject_cast<KivPairModel*>(combo->model());
    QVERIFY(modello);
    // Reads the keys row by row, so the comparison covers both which apps are offered and their
    // order. The invoice app is installed as well and must not appear.
    QStringList offerti;
    for (int i = 0; i < modello->rowCount(); ++i)
        offerti << modello->kivGetKey(i);
    QCOMPARE(offerti, (QStringList { primo, secondo, terzo }));
    QCOMPARE(combo->currentText(), QStringLiteral("Layout c_third"));
    // A new library object is used, so the answer comes from the saved state and not from one the
    // test already holds.
    QVERIFY(SystemAddonsLibrary().IsAddonEnabled(primo));

    // All of the task's apps switched off: all are switched on and offered,
    // so the printout can be made.
    for (const QString& path : { primo, secondo, terzo }) {
        // Each pass saves its change before the second dialog is built, so that dialog starts with
        // all three apps switched off.
        SystemAddonsLibrary library;
        library.EnableAddon(path, false);
        library.SaveAddons();
    }
    DlgStampaEstratti again(b.motore, p, ListaContCampo(), nullptr);
    QCOMPARE(child<QComboBox>(&again, "templateComboBox")->count(), 3);
    for (const QString& path : { primo, secondo, terzo })
        QVERIFY(SystemAddonsLibrary().IsAddonEnabled(path));
}

void StampeClientiWindowTest::layoutAppsFetched_data()
{
    // An empty portal means that no update may start. The error is the value GetError returns, and
    // the message is the text that must follow "Update failed. "; empty means that no box is
    // expected.
    QTest::addColumn<QString>("portal");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("message");

    QTest::newRow("no portal") << "" << 0 << false << "";
    QTest::newRow("fetched") << "https://apps.example.org/" << 0 << true << "";
    QTest::newRow("unwritable") << "https://apps.example.org/" << 4 << true
                                << "Unable to save reports to '";
    QTest::newRow("offline") << "https://apps.example.org/" << 2 << true
                             << "Unable to connect to the update server";
}

void StampeClientiWindowTest::layoutAppsFetched()
{
    QFETCH(QString, portal);
    QFETCH(int, error);
    QFETCH(bool, started);
    QFETCH(QString, message);

    const CleanAddonFolders clean;
    // The portal address has to be in place before the dialog is built, since the decision to
    // fetch is made during construction.
    DeploymentSettings deployment(QStringLiteral("PortalAddress"), portal);
    const QString fetched = QDir(userApps()).filePath(QStringLiteral("fetched.js"));
    // The namespace is needed here: the new variable is already in scope in its own initializer
    // and hides the function of the same name.
    const QByteArray script = addonfiles::script(
        { { QStringLiteral("id"), QStringLiteral("f") },
            { QStringLiteral("description"), QStringLiteral("Fetched layout") },
            { QStringLiteral("task"), invoiceTask } },
        echoBody);
    FakeUpdater::started = 0;
    // The factory refers to the local path, script and error. It is removed by the guard below,
    // which is destroyed before those locals, so no later dialog can call it with dangling
    // references.
    GruppoLayoutStampeClienti::SetUpdaterFactory(
        [&](SystemAddonsLibrary&) { return new FakeUpdater(fetched, script, error); });
    struct Restore
    {
        ~Restore() { GruppoLayoutStampeClienti::SetUpdaterFactory(nullptr); }
    } restore;

    PrintBook b;
    QVERIFY(b.valido());
    StampaFatture_Parametri p;
    // The update starts as the dialog is built, without a question; a box
    // that came would be turned down.
    QString domanda;
    answerModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            domanda = box->text();
        // Returning false declines the box after noting its text, so an unexpected question shows
        // up in the comparison below.
        return false;
    });
    DlgStampaFatture dialogo(b.motore, p, nullptr);
    QCOMPARE(domanda, QString());
    QCOMPARE(FakeUpdater::started, started ? 1 : 0);
    GruppoLayoutStampeClienti* gruppo = dialogo.layoutGroup();
    // Without a portal there is nothing to wait for and no app to choose, and the rest of the test
    // concerns a running update.
    if (!started) {
        QVERIFY(!gruppo->IsUpdateRunning());
        QCOMPARE(gruppo->templateComboBox->count(), 0);
        return;
    }
    // The updater's timer needs the event loop, which hasn't run since the dialog was built, so
    // the update is still seen as running.
    QVERIFY(gruppo->IsUpdateRunning());
    QVERIFY(!gruppo->templateComboBox->isEnabled());
    QCOMPARE(gruppo->manageTemplatesButton->text(), QStringLiteral("A&bort update"));
    QString avviso;
    // Armed before the wait, because the failure box opens while qWaitFor is processing events.
    if (!message.isEmpty())
        answerModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            avviso = box->text();
            box->accept();
            return true;
        });
    QVERIFY(QTest::qWaitFor([&]() { return !gruppo->IsUpdateRunning(); }));
    QVERIFY(gruppo->templateComboBox->isEnabled());
    QCOMPARE(gruppo->manageTemplatesButton->text(), QStringLiteral("&Manage apps..."));
    // Holds for the failed rows too, because FakeUpdater writes the script whatever the error. The
    // app was never switched on by the test, so the next check shows that the group does this
    // itself.
    QCOMPARE(gruppo->GetScriptFile(), fetched);
    QVERIFY(SystemAddonsLibrary().IsAddonEnabled(fetched));
    if (!message.isEmpty()) {
        QVERIFY2(avviso.startsWith(QLatin1String("Update failed. ") + message), qPrintable(avviso));
        // For this error the message also names the absolute Apps folder, closed by a slash and a
        // quote mark.
        if (error == 4)
            QVERIFY(avviso.contains(QDir(userApps()).absolutePath() + QLatin1String("/'")));
    }
}

// The test class carries Q_OBJECT inside a .cpp file, so its moc output is included at the end,
// where the class definition is already known.
KIVARA_REGISTER_TEST(StampeClientiWindowTest)
#include "tst_stampeclientiwindow.moc"
