/*
 * Tests payment reminders from the wizard through the printed preview to the transactions booked
 * for them. ReminderBook supplies three overdue invoices, and installLayout writes a layout script
 * that prints back the JSON it receives. A list of reminders is made first, by the wizard or by
 * CreaRigaListRichiami; CreaDocumento then books the selected ones and runs the script. The tests
 * compare the texts left in the document with what reminders() reads from the book, so a missing
 * or doubled booking shows up. LoopbackPortal serves the one test that starts without an installed
 * layout.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/addons/addonsupdaterfactory.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "kivapp/invoices/stamparichiami.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "portal/addonsupdater.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/invoices/invoicebooks.h"
#include "tests/support/addonfiles.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/invoices/dlgstamparichiami.h"
#include "ui/kivapp/invoices/gruppolayoutstampeclienti.h"
#include "ui/kivapp/invoices/stampeclienti_creator.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sodium.h>

namespace {

using namespace addonfiles;

// Field id of the document type in a transaction row. reminders() counts a row whose value here
// starts with 16, such as 16.1.
constexpr int ncdDocType = 1030;

// Smith owes invoices 7 and 8, Brown invoice 9; all long overdue, so each
// is due for its first reminder, dated at the period's end. The reminders
// come by account, Brown's 110 first.
struct ReminderBook : InvoiceBooks
{
    ReminderBook()
    {
        // Without an engine the book stays empty, which is why the tests check valido() right
        // after making one.
        if (!motore)
            return;
        gestori.set(&manager);
        // Brown's account 110 is also the beginning of Smith's 1100. Searches for printed text
        // have to allow for that, as the count in printRemindersFromTheCustomersMenu does.
        riga("20200105", "Invoice 7", "7", "1100", "3000", "250");
        riga("20200110", "Invoice 8", "8", "1100", "3000", "100");
        riga("20200301", "Invoice 9", "9", "110", "3000", "60");
        recalc();
        // The undo history must hold more than one step: previewBuiltThreeTimesRecordsOnce
        // compares step counts before and after printing and then takes the last step back.
        cartella->GetStoriaUndo().SetNrMaxUndo(100);
    }

    // "invoice:doctype" of every reminder transaction.
    QStringList reminders() const
    {
        QStringList out;
        // Rows are read in table order and duplicates are kept, so a reminder booked twice gives
        // two entries and fails the comparison with the expected list.
        const RigaList* righe = motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
        for (int i = 0; i < righe->count(); ++i) {
            const QString tipo = righe->at(i)->CampoDatiGetString(ncdDocType);
            if (tipo.startsWith(QLatin1String("16")))
                out << righe->at(i)->CampoDatiGetString(1031) + QLatin1Char(':') + tipo;
        }
        return out;
    }

    KivCartMgr manager;
};

// Written into the header of the installed layouts and of the one the portal serves, so that both
// count as layouts for reminders.
const QString reminderTask = QStringLiteral("report.customer.reminder");

// Writes a layout script, switches it on and returns its path. The path is empty when the file
// could not be written, and nothing is switched on then.
QString installLayout(const QString& name, const QString& body)
{
    const QString path = QDir(userApps()).filePath(name + QStringLiteral(".js"));
    if (!writeScript(path, QStringLiteral("test.") + name, QStringLiteral("Layout ") + name,
            { { QStringLiteral("api"), QStringLiteral("1.0") },
                { QStringLiteral("task"), reminderTask } },
            body))
        return QString();
    // The switch has to be saved, because this library object ends with the function and later
    // ones start from what was stored.
    SystemAddonsLibrary library;
    library.EnableAddon(path, true);
    library.SaveAddons();
    return path;
}

// Prints back each object; the call numbered `stop` (from 1) returns -1.
// Globals of the script live through one printout.
QString echoBody(int stop = 0)
{
    // The counter is created on the first call and raised before it is compared, so the first call
    // is number 1 and the default stop of 0 never matches. With stop 2 the first call prints its
    // two paragraphs and the second returns -1 before adding anything, leaving one reminder in the
    // document. The openings "Reminder for " and "JSON " are what withPrefix() looks for, so they
    // must change together with the tests.
    return QStringLiteral("function printDocument(json, report, stylesheet) {\n"
                          "  if (typeof calls === 'undefined') calls = 0;\n"
                          "  calls++;\n"
                          "  if (calls === %1) return -1;\n"
                          "  var o = JSON.parse(json);\n"
                          "  report.addParagraph('Reminder for ' + o.customer_info.number);\n"
                          "  report.addParagraph('JSON ' + json);\n"
                          "  return 0;\n"
                          "}\n")
        .arg(stop);
}

// Walks the tree depth first, so the texts come out in the order they were added to the document.
void collect(const Report::INode* node, QStringList& out)
{
    // Only a node without children gives its text; the text of an inner node is left out, and so
    // are empty leaves.
    if (node->GetChilds().isEmpty() && !node->GetText().isEmpty())
        out << node->GetText();
    for (const Report::INode* child : node->GetChilds())
        collect(child, out);
}

// Flattens a document to the texts of its leaves. A document to which nothing was printed gives an
// empty list.
QStringList texts(const Report::DocumentNode& document)
{
    QStringList out;
    collect(&document, out);
    return out;
}

// Keeps the texts that start with the prefix and cuts it off: "Reminder for 110" becomes "110"
// with the prefix "Reminder for ". Order and duplicates are kept.
QStringList withPrefix(const QStringList& all, const char* prefix)
{
    QStringList out;
    for (const QString& t : all)
        if (t.startsWith(QLatin1String(prefix)))
            out << t.mid(int(qstrlen(prefix)));
    return out;
}

// The ticks of the list page: "invoice:customer:checked".
QStringList ticks(const TabStampaRichiami2* page)
{
    QStringList out;
    // Reads the model's rows in their current order: the tick is in column 0, the invoice in
    // column 1 and the customer in column 3. Invoice 9 of account 110, ticked, gives "9:110:1".
    for (int i = 0; i < page->modello->rowCount(); ++i)
        out << page->modello->item(i, 1)->text() + QLatin1Char(':')
                + page->modello->item(i, 3)->text() + QLatin1Char(':')
                + (page->modello->item(i, 0)->checkState() == Qt::Checked ? "1" : "0");
    return out;
}

// A configured portal on the loopback interface serving one signed list of
// add-ons, as a real portal does.
class LoopbackPortal
{
public:
    // The steps depend on each other: the server must listen before its port is known, the port
    // goes into the base address, and the address and public key go into the settings that the
    // updater reads.
    LoopbackPortal()
    {
        // sodium_init() returns 1 when the library was already set up, for instance by the program
        // itself, so only a negative value is a failure.
        QVERIFY2(sodium_init() >= 0, "libsodium");
        // crypto_sign_keypair() writes straight into the buffers and does not grow them, so they
        // need their full size first.
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
            reinterpret_cast<unsigned char*>(secretKey.data()));
        // The query is cut off before the lookup, so "/p/apps/apps?x=1" finds the route
        // "/p/apps/apps". Routes are looked up at the time of the request, which lets serve() add
        // them after the server has started. An unknown path gets a 404.
        server.answer = [this](const QString& path) {
            return routes.value(path.section(QLatin1Char('?'), 0, 0),
                LocalHttpsServer::httpReply("404 Not Found", "no"));
        };
        // No port is given, so the system picks a free one and parallel runs do not collide.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        base = QStringLiteral("https://127.0.0.1:%1/p/").arg(server.serverPort());
        deployment.set(QStringLiteral("PortalAddress"), base);
        deployment.set(
            QStringLiteral("PortalSigningKey"), QString::fromLatin1(publicKey.toBase64()));
    }

    // Publishes one add-on: the list naming it, the list's signature and the file itself. Another
    // call replaces all three, since the routes are fixed.
    void serve(const QString& name, const QByteArray& content)
    {
        // The list carries the SHA-256 of the content in hex, taken from the same bytes that are
        // served as files/0. If the two differed, the digest would no longer describe the file.
        const QByteArray list = "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:k=\""
            + AddOnsUpdater::DIGEST_NAMESPACE.toUtf8()
            + "\"><channel><title>apps</title><item><title>" + name.toUtf8() + "</title><link>"
            + base.toUtf8() + "files/0</link><guid>" + name.toUtf8() + "</guid><k:sha256>"
            + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()
            + "</k:sha256></item></channel></rss>";
        // The signature covers the exact bytes of the list, so the list must not be changed
        // between here and its route. It is detached, served as a file of its own in Base64.
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
            reinterpret_cast<const unsigned char*>(list.constData()),
            static_cast<unsigned long long>(list.size()),
            reinterpret_cast<const unsigned char*>(secretKey.constData()));
        routes.insert(QStringLiteral("/p/apps/apps"), LocalHttpsServer::httpReply("200 OK", list));
        routes.insert(QStringLiteral("/p/apps/apps.sig"),
            LocalHttpsServer::httpReply("200 OK", signature.toBase64()));
        routes.insert(QStringLiteral("/p/files/0"), LocalHttpsServer::httpReply("200 OK", content));
    }

    // Declared before the server, so it is in place before the server exists and goes away after
    // it.
    const LocalHttpsServer::TrustTestCertificate trust;
    // Starts with an empty address; the constructor fills in the real one once the port is known.
    DeploymentSettings deployment { QStringLiteral("PortalAddress"), QString() };
    LocalHttpsServer server;
    QByteArray publicKey;
    // Kept after construction because serve() signs each list with it.
    QByteArray secretKey;
    QString base;
    // Path without query, mapped to the complete HTTP reply.
    QMap<QString, QByteArray> routes;
};

} // namespace

// The payment reminders laid out by layout apps: the three-page wizard, the
// printout and its recording of the reminders, and the Customers command.
class StampaRichiamiWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a separate test. They share no book or layout: each makes
    // its own, so their order does not matter.
    void wizardPages();
    void previewBuiltThreeTimesRecordsOnce();
    void anotherFavouriteRecordsNothingMore();
    void remindersRecordedBeforeTheLayout();
    void printRemindersFromTheCustomersMenu();
    void layoutAppsFetchedFromTheConfiguredPortal();
};

void StampaRichiamiWindowTest::wizardPages()
{
    const CleanAddonFolders clean;
    const QString app = installLayout(QStringLiteral("reminder"), echoBody());
    QVERIFY(!app.isEmpty());
    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    // Grouping by customer is what keeps the include boxes of page 3 enabled at first, and the
    // true value below is what the opening balance box must return to after a reset.
    p.raggruppamentoRichiami = StampaRichiami_Parametri::PerCliente;
    p.includiAperture = true;
    const ListaContCampo clienti = StampeClienti_Creator::Clienti_GetListaConti(b.motore);
    DlgStampaRichiami wizard(b.motore, p, clienti, nullptr);
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Print payment reminders"));
    wizard.show();
    TabStampaRichiami* uno = wizard.pagina1;

    // Nothing recorded yet: only new reminders, on the period's end.
    QVERIFY(!uno->transactionsExistingRadioButton->isEnabled());
    QVERIFY(uno->transactionsNewRadioButton->isChecked());
    QCOMPARE(uno->transactionsNewRadioButton->text(),
        QStringLiteral("Create new payment reminders on ")
            + CStringNumero::ConvSNumToIntDate_YearThousand(QStringLiteral("20201231"), QString()));
    QVERIFY(!uno->singleCustomerComboBox->isEnabled());

    // Unticking survives Back and Next while page 1 stays as it was.
    wizard.next();
    QCOMPARE(wizard.currentId(), 1);
    const QStringList tutti { "9:110:1", "7:1100:1", "8:1100:1" };
    QCOMPARE(ticks(wizard.pagina2), tutti);
    // Row 1 is invoice 7, as the list is in account order with Brown's invoice 9 on top.
    wizard.pagina2->modello->item(1, 0)->setCheckState(Qt::Unchecked);
    wizard.back();
    wizard.next();
    QCOMPARE(ticks(wizard.pagina2), (QStringList { "9:110:1", "7:1100:0", "8:1100:1" }));
    // Sorting the table leaves the same reminder unticked.
    wizard.pagina2->tableView->sortByColumn(3, Qt::AscendingOrder);

    // A change on page 1 rebuilds the list, every reminder ticked again.
    wizard.back();
    uno->singleCustomerRadioButton->click();
    QVERIFY(uno->singleCustomerComboBox->isEnabled());
    auto* modello = qobject_cast<KivPairModel*>(uno->singleCustomerComboBox->model());
    QVERIFY(modello);
    // The customer is chosen by key, so the test does not depend on where the account stands in
    // the combo box.
    uno->singleCustomerComboBox->setCurrentIndex(modello->kivFindRowFromKey("110"));
    wizard.next();
    QCOMPARE(ticks(wizard.pagina2), (QStringList { "9:110:1" }));
    wizard.back();
    uno->allCustomersRadioButton->click();
    wizard.next();
    QCOMPARE(ticks(wizard.pagina2), tutti);
    // Invoice 9, which must be the only one left unselected in the record after the wizard is
    // accepted.
    wizard.pagina2->modello->item(0, 0)->setCheckState(Qt::Unchecked);
    wizard.pagina2->tableView->sortByColumn(1, Qt::DescendingOrder);

    // Page 3: the include boxes follow the grouping and reset from the
    // record when it changes.
    wizard.next();
    TabStampaRichiami3* tre = wizard.pagina3;
    QCOMPARE(tre->templateGroupBox->title(), QStringLiteral("Template"));
    QCOMPARE(tre->templateGroupBox->GetScriptFile(), app);
    QVERIFY(tre->includeOpeningBalanceCheckBox->isEnabled());
    // Differs from the record on purpose. Choosing index 0, one reminder per invoice, must bring
    // back the record's true and disable the box, since an opening balance is offered only when
    // grouping by customer.
    tre->includeOpeningBalanceCheckBox->setChecked(false);
    tre->groupStatementComboBox->setCurrentIndex(0);
    QVERIFY(tre->includeOpeningBalanceCheckBox->isChecked());
    QVERIFY(!tre->includeOpeningBalanceCheckBox->isEnabled());
    QVERIFY(!tre->summaryCheckBox->isEnabled());
    // The box is disabled by now, yet its state still counts: accept() stores it, as
    // stampaSommario shows below.
    tre->summaryCheckBox->setChecked(false);

    wizard.accept();
    QCOMPARE(p.scriptFile, app);
    QCOMPARE(p.raggruppamentoRichiami, int(StampaRichiami_Parametri::PerFattura));
    QVERIFY(!p.stampaSommario);
    QVERIFY(p.creaNuoviMovRichiami);
    QVERIFY(!p.filtraSingoloCliente);
    QStringList marks;
    for (const auto& r : p.rigaListRichiami.listaRighe)
        marks << r->CampoDatiGetString(1031) + QLatin1Char(':')
                + r->CampoDatiGetString(StampaRichiami::Selezionato);
    // The record keeps unselected reminders in the list, with an empty mark instead of a 1, and in
    // account order whatever the table was sorted by.
    QCOMPARE(marks, (QStringList { "9:", "7:1", "8:1" }));

    // Once recorded on the date new reminders would get, the wizard opens on
    // those reminders and lists them.
    StampaRichiami builder(b.motore, p);
    // Books the reminders marked in p, those for invoices 7 and 8. Invoice 9 was unticked, so the
    // second wizard must not list it.
    QVERIFY(builder.AggiungiRegistrazioniRichiami());
    StampaRichiami_Parametri again;
    DlgStampaRichiami secondo(b.motore, again, clienti, nullptr);
    QVERIFY(secondo.pagina1->transactionsExistingRadioButton->isEnabled());
    QVERIFY(secondo.pagina1->transactionsExistingRadioButton->isChecked());
    QCOMPARE(secondo.pagina1->transactionsExistingRadioButton->text(),
        QStringLiteral("Use last payment reminders of ")
            + CStringNumero::ConvSNumToIntDate_YearThousand(QStringLiteral("20201231"), QString()));
    QVERIFY(!again.creaNuoviMovRichiami);
    // The list page is already filled when the wizard opens on existing reminders; no Next is
    // needed before reading it.
    QCOMPARE(ticks(secondo.pagina2), (QStringList { "7:1100:1", "8:1100:1" }));
}

// The strongest check: every reminder of the list reaches the app as its
// builder makes it, the summary leads, and however often the preview is
// built the reminders are recorded once, in one undo step, before the
// first layout.
void StampaRichiamiWindowTest::previewBuiltThreeTimesRecordsOnce()
{
    const CleanAddonFolders clean;
    const QString app = installLayout(QStringLiteral("reminder"), echoBody());
    ReminderBook b;
    QVERIFY(b.valido());
    StoriaUndo& storia = b.cartella->GetStoriaUndo();
    // The steps made while filling the book are not of interest, so later counts are compared with
    // this one.
    const int passi = storia.GetUndoCount();

    StampaRichiami_Creator creator(b.motore);
    StampaRichiami_Parametri& record = creator.GetRecord();
    record.scriptFile = app;
    record.raggruppamentoRichiami = StampaRichiami_Parametri::PerCliente;
    // Takes the place of the wizard: it makes the list that CreaDocumento books and prints.
    // Without it the selection would be empty.
    QVERIFY(creator.GetBuilder().CreaRigaListRichiami());
    QStringList first;
    QJsonArray expected;
    for (int volta = 0; volta < 3; ++volta) {
        Report::DocumentNode documento;
        Report::CssStyleSheet stile;
        QVERIFY(creator.CreaDocumento(&documento, &stile, QSizeF(), QtMarginsF()));
        QCOMPARE(b.reminders(), (QStringList { "9:16.1", "7:16.1", "8:16.1" }));
        // Still one step more after the second and third build: three reminders are booked as one
        // step, and a rebuild adds none.
        QCOMPARE(storia.GetUndoCount(), passi + 1);
        if (volta == 0) {
            // What a builder gives for the book with the reminders recorded.
            StampaRichiami builder(b.motore, record);
            // The expected JSON can only be made after the first CreaDocumento, because the
            // reminders must already be in the journal for a new builder to load them. Grouped by
            // customer, three reminders give two objects, one for each account.
            builder.LoadJournalInvoices();
            expected = builder.GetRichiamiJson();
            QCOMPARE(expected.size(), 2);
        }
        const QStringList all = texts(documento);
        QCOMPARE(all.value(0), QStringLiteral("Payment Reminder Summary"));
        const QStringList received = withPrefix(all, "JSON ");
        QCOMPARE(received.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            JSonInvoice atteso;
            // The expected object goes through parsing, calculation and compact output before the
            // comparison, which is on text: a different layout or a missing calculated field would
            // make equal reminders look different.
            atteso.Parse(QJsonDocument(expected.at(i).toObject()).toJson());
            atteso.Calcola();
            QCOMPARE(received.at(i), atteso.toJsonString(QJsonDocument::Compact));
        }
        if (volta == 0)
            first = all;
        QCOMPARE(all, first);
    }
    QCOMPARE(storia.GetStringUndo(), QStringLiteral("Payment reminder transactions"));
    QVERIFY(storia.UndoOperazione());
    QCOMPARE(b.reminders(), QStringList());
}

// A favourite never carries the list of reminders: a preview that loads
// another favourite prints the same reminders in that favourite's form,
// and recording them again would book each reminder twice.
void StampaRichiamiWindowTest::anotherFavouriteRecordsNothingMore()
{
    const CleanAddonFolders clean;
    const QString app = installLayout(QStringLiteral("reminder"), echoBody());
    ReminderBook b;
    QVERIFY(b.valido());
    IPreferiti preferiti(b.cartella.get(), QStringLiteral("StampaRichiami_Parametri"),
        QStringLiteral("Print payment reminders"));
    StampaRichiami_Creator creator(b.motore);
    StampaRichiami_Parametri& record = creator.GetRecord();
    record.scriptFile = app;
    record.stampaSommario = false;
    QVERIFY(creator.GetBuilder().CreaRigaListRichiami());
    // A copy, so changing the grouping for the two favourites leaves the creator's record as it is
    // until SetParametri loads one of them.
    StampaRichiami_Parametri forma = record;
    forma.raggruppamentoRichiami = StampaRichiami_Parametri::PerCliente;
    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Customer"), forma));
    forma.raggruppamentoRichiami = StampaRichiami_Parametri::PerFattura;
    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Invoice"), forma));

    // By customer, Smith's two invoices share one reminder, which gives 110 and 1100; by invoice
    // 1100 comes twice. The third step returns to the first favourite to show that switching back
    // books nothing either.
    const struct
    {
        const char* favourite;
        QStringList printed;
    } steps[] = {
        { "Customer", { "110", "1100" } },
        { "Invoice", { "110", "1100", "1100" } },
        { "Customer", { "110", "1100" } },
    };
    for (const auto& step : steps) {
        QVERIFY(creator.SetParametri(preferiti, QLatin1String(step.favourite)));
        Report::DocumentNode documento;
        Report::CssStyleSheet stile;
        QVERIFY(creator.CreaDocumento(&documento, &stile, QSizeF(), QtMarginsF()));
        QCOMPARE(withPrefix(texts(documento), "Reminder for "), step.printed);
        QCOMPARE(b.reminders(), (QStringList { "9:16.1", "7:16.1", "8:16.1" }));
    }
}

// The selected reminders are recorded before the layout app is looked
// for, so each printed reminder shows its own number; without a layout
// file they are recorded all the same. A favourite run without the wizard
// has no list of reminders: an empty selection.
void StampaRichiamiWindowTest::remindersRecordedBeforeTheLayout()
{
    const CleanAddonFolders clean;
    const QStringList tutti { "9:16.1", "7:16.1", "8:16.1" };
    // An empty path and a path to no file are both tried, each with a new book, as the first pass
    // leaves reminders in its own.
    for (const QString& path : { QString(), QStringLiteral("/nonexistent/none.js") }) {
        ReminderBook b;
        QVERIFY(b.valido());
        StampaRichiami_Creator creator(b.motore);
        creator.GetRecord().scriptFile = path;
        QVERIFY(creator.GetBuilder().CreaRigaListRichiami());
        Report::DocumentNode documento;
        Report::CssStyleSheet stile;
        QVERIFY(creator.CreaDocumento(&documento, &stile, QSizeF(), QtMarginsF()));
        // CreaDocumento succeeds without a layout but leaves the document without text; only the
        // bookings show that it ran.
        QCOMPARE(texts(documento), QStringList());
        QCOMPARE(b.reminders(), tutti);
    }

    // A layout that stops at the second reminder: all three are recorded,
    // and the one printed reads as the first reminder of its invoice.
    const QString app = installLayout(QStringLiteral("stops"), echoBody(2));
    {
        ReminderBook b;
        QVERIFY(b.valido());
        StampaRichiami_Creator creator(b.motore);
        creator.GetRecord().scriptFile = app;
        QVERIFY(creator.GetBuilder().CreaRigaListRichiami());
        Report::DocumentNode documento;
        Report::CssStyleSheet stile;
        // A layout that returns -1 ends the printing but is not reported as a failure here, and
        // what it printed before stays in the document.
        QVERIFY(creator.CreaDocumento(&documento, &stile, QSizeF(), QtMarginsF()));
        const QStringList json = withPrefix(texts(documento), "JSON ");
        QCOMPARE(json.size(), 1);
        QCOMPARE(b.reminders(), tutti);
        const QJsonObject o = QJsonDocument::fromJson(json.at(0).toUtf8()).object();
        const QJsonObject item = o.value(QLatin1String("items")).toArray().at(0).toObject();
        // The number counts the reminders of this one invoice, so it is 1 although three reminders
        // were booked together.
        QCOMPARE(item.value(QLatin1String("status")).toString(),
            QStringLiteral("1. ") + creator.GetBuilder().ParolaRichiamo());
    }

    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Creator creator(b.motore);
    creator.GetRecord().scriptFile = app;
    Report::DocumentNode documento;
    Report::CssStyleSheet stile;
    // CreaRigaListRichiami was not called, so there is nothing to select from. The one text shows
    // that the script was not reached, although its path is set.
    QVERIFY(creator.CreaDocumento(&documento, &stile, QSizeF(), QtMarginsF()));
    QCOMPARE(texts(documento), QStringList { "Your selection is empty" });
    QCOMPARE(b.reminders(), QStringList());
}

// As a person would: Customers > Print payment reminders..., through the
// three pages with the app chosen, Finish; the preview holds what the app
// printed, and refreshing it records nothing more.
void StampaRichiamiWindowTest::printRemindersFromTheCustomersMenu()
{
    const CleanAddonFolders clean;
    const QString app = installLayout(QStringLiteral("reminder"), echoBody());
    QVERIFY(!app.isEmpty());
    ReminderBook b;
    QVERIFY(b.valido());
    // Declared before the window, so it is destroyed after it.
    const PreviewCloser chiudi;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);

    QAction* stampa = window.findChild<QAction*>(QStringLiteral("clientiStampaRichiamiAction"));
    QVERIFY(stampa);
    QCOMPARE(stampa->text(), QStringLiteral("Print payment &reminders..."));
    bool visto = false;
    // Must be set up before trigger(), which runs the wizard as a modal dialog and comes back only
    // once it has been closed.
    answerModal([&](QWidget* modal) {
        auto* wizard = qobject_cast<DlgStampaRichiami*>(modal);
        if (!wizard)
            return false;
        wizard->next();
        wizard->pagina2->modello->item(1, 0)->setCheckState(Qt::Unchecked);
        wizard->next();
        visto = wizard->pagina3->templateGroupBox->GetScriptFile() == app;
        // One reminder per invoice, so the printed texts can be counted against the ticked
        // invoices.
        wizard->pagina3->groupStatementComboBox->setCurrentIndex(0);
        wizard->accept();
        return true;
    });
    stampa->trigger();
    QVERIFY(visto);
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    // The preview may build its document after trigger() has returned, so the test waits for the
    // two bookings before it refreshes.
    QVERIFY(QTest::qWaitFor([&]() { return b.reminders().size() == 2; }));
    // The slot is called by name; invokeMethod returns false when no such slot exists, so renaming
    // it fails here.
    for (int i = 0; i < 2; ++i)
        QVERIFY(QMetaObject::invokeMethod(preview, "_q_editRefresh"));
    QTemporaryDir cartella;
    const QString testo = previewText(cartella.filePath(QStringLiteral("reminders.pdf")));
    // Smith's invoice 8 (7 was unticked) and Brown's 9.
    QCOMPARE(testo.count(QLatin1String("Reminder for 1100")), 1);
    // Two, because "Reminder for 110" is also the start of "Reminder for 1100": one is Brown's and
    // one is Smith's.
    QCOMPARE(testo.count(QLatin1String("Reminder for 110")), 2);
    QCOMPARE(b.reminders(), (QStringList { "9:16.1", "8:16.1" }));
}

// No layout app of the task installed: the wizard's layout group fetches
// the apps from the configured portal through the updater's checks and
// offers the new one, switched on.
void StampaRichiamiWindowTest::layoutAppsFetchedFromTheConfiguredPortal()
{
    const CleanAddonFolders clean;
    LoopbackPortal portal;
    const QByteArray content = addonfiles::script(
        { { QStringLiteral("id"), QStringLiteral("fetched") },
            { QStringLiteral("description"), QStringLiteral("Fetched reminder") },
            { QStringLiteral("api"), QStringLiteral("1.0") },
            { QStringLiteral("task"), reminderTask } },
        echoBody());
    portal.serve(QStringLiteral("fetched.js"), content);
    // Must come before the wizard is made, since its constructor already starts the update.
    AddOnsUpdater::RegisterWithLibraries();
    struct Restore
    {
        // Runs when the test leaves early on a failed check too, so the updater does not stay set
        // for the tests that follow.
        ~Restore() { AddOnsUpdaterFactory::Set(nullptr); }
    } restore;

    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    p.raggruppamentoRichiami = StampaRichiami_Parametri::PerCliente;
    p.includiAperture = true;
    // No question first; a box that came would be turned down.
    QString domanda;
    answerModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            domanda = box->text();
        return false;
    });
    // The wizard is neither shown nor stepped through: making it is enough to start the fetch. The
    // empty customer list does not matter, as only page 3 is looked at.
    DlgStampaRichiami wizard(b.motore, p, ListaContCampo(), nullptr);
    QCOMPARE(domanda, QString());
    GruppoLayoutStampeClienti* gruppo = wizard.pagina3->templateGroupBox;
    QVERIFY(gruppo->IsUpdateRunning());
    // The include boxes show the record during the update too.
    QVERIFY(wizard.pagina3->includeOpeningBalanceCheckBox->isChecked());
    QVERIFY(wizard.pagina3->includeOpeningBalanceCheckBox->isEnabled());
    QVERIFY(!wizard.pagina3->includePayedInvoiceCheckBox->isChecked());
    // Events are processed while waiting, which the network replies need; a plain sleep would hold
    // them up.
    QVERIFY(QTest::qWaitFor([&]() { return !gruppo->IsUpdateRunning(); }, 20000));
    // The first request must be for the signed list, before any file is asked for.
    QCOMPARE(portal.server.paths.value(0).section(QLatin1Char('?'), 0, 0),
        QStringLiteral("/p/apps/apps"));
    const QString fetched = QDir(userApps()).absoluteFilePath(QStringLiteral("fetched.js"));
    // Both sides are made absolute, so a different spelling of the same folder does not count as a
    // difference.
    QCOMPARE(QFileInfo(gruppo->GetScriptFile()).absoluteFilePath(), fetched);
    QVERIFY(SystemAddonsLibrary().IsAddonEnabled(gruppo->GetScriptFile()));
    QFile file(fetched);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The stored file must match the served one byte for byte, the same bytes whose digest is in
    // the list.
    QCOMPARE(file.readAll(), content);
}

// The include after this line is needed because the class with Q_OBJECT is defined in a source
// file, so its generated code must be compiled here.
KIVARA_REGISTER_TEST(StampaRichiamiWindowTest)
#include "tst_stamparichiamiwindow.moc"
