#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/invoices/invoices.h"
#include "system/cstringnumero.h"
#include "system/textdef.h"
#include "tests/kivapp/filtri/recordingjsguiprompt.h"
#include "tests/support/addonfiles.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/invoicesbasewindow.h"
#include "ui/prompt/dialogjsguiprompt.h"
#include "ui/tableview/kivunitview.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

#include <sys/stat.h>

namespace {

// The invoice's JSON cell and the document's copies of further row lists.
constexpr int ncdInvoiceData = 3619;
// The ids of the tables shown in the two extra tabs, not of the row lists inside the Invoices
// table that they are taken from.
constexpr int idTemplates = 1001;
constexpr int idArchive = 1002;

// Number, date and one item of `quantity` times 25.
QString invoiceJson(const QString& number, int quantity = 1)
{
    // The quantity and the price are strings, the decimals a number. The price includes VAT and no
    // total is given: three hours must be computed to 75.00.
    const QJsonObject invoice {
        { "document_info",
            QJsonObject { { "number", number }, { "description", "Work" }, { "date", "2024-01-31" },
                { "currency", "CHF" }, { "decimals_amounts", 2 } } },
        { "items",
            QJsonArray {
                QJsonObject { { "description", "Hours" }, { "quantity", QString::number(quantity) },
                    { "unit_price", QJsonObject { { "amount_vat_inclusive", "25" } } } } } },
        { "type", "invoice" },
        { "version", "1.0" },
    };
    return QString::fromUtf8(QJsonDocument(invoice).toJson(QJsonDocument::Compact));
}

QJsonObject parsed(const QString& text)
{
    // Text that is not a JSON object gives an empty object, so lookups on it return empty strings
    // and a comparison fails in the normal way.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The reader's report on a text that is no invoice: one error, or a list.
bool isErrorReport(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Text that does not parse is neither an array nor an object with an error, so broken input
    // handed back unchanged does not pass for a report.
    return document.isArray() || !document.object().value("error").toString().isEmpty();
}

QString totalToPay(const QString& text)
{
    // A level missing on the way down gives an empty string, so text that was not computed never
    // equals an expected total.
    return parsed(text).value("billing_info").toObject().value("total_to_pay").toString();
}

// An invoices document with invoices 1 to `count` (invoice n has n hours)
// written to `name` in the fixture's folder and opened from there.
KivCartella* openInvoices(WindowFixture& f, const QString& name, int count,
    const std::function<void(Invoices*)>& more = {})
{
    // The document is built and written in an inner block and is gone before the file is opened.
    // Returns null when building or writing fails, otherwise what the manager read.
    const QString path = f.doc(name);
    {
        std::unique_ptr<KivCartella> document
            = DocumentBuilder(CartellaAppDes(400, 400, 100)).programEngine().build();
        if (!document)
            return nullptr;
        auto* engine = qobject_cast<Invoices*>(document->GetKivAction());
        for (int i = 0; i < count; ++i)
            engine->Invoice_Set(i, invoiceJson(QString::number(i + 1), i + 1));
        // Runs after the invoices are set and before the file is written, so what it adds also
        // goes through the file.
        if (more)
            more(engine);
        if (!writeDocumentFile(*document, path))
            return nullptr;
    }
    return f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
}

// Title first, then the entries with separators as "-", so that one comparison covers texts, order
// and grouping.
QStringList texts(const QMenu* menu)
{
    QStringList out { menu->title() };
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Empty for a modal that is not the text viewer; the handlers take that as a sign that their
// dialog has not come yet.
QString viewerText(QWidget* modal)
{
    auto* viewer = qobject_cast<DlgTextViewer*>(modal);
    QTextBrowser* browser = viewer ? viewer->findChild<QTextBrowser*>() : nullptr;
    return browser ? browser->toPlainText() : QString();
}

// The program's invoice scripts are files in its Invoices folder; for one
// test that folder is one of the test's own, so that the scripts the build
// ships there are neither run nor touched.
class ProgramScripts
{
public:
    // The folder member is created before this body runs, so its path exists when it is passed on.
    ProgramScripts() { Pr2App::SetStandardDirectoryForTest(24, folder.path()); }
    ~ProgramScripts() { Pr2App::SetStandardDirectoryForTest(24, QString()); }
    // A copy would end the redirection in its destructor while the first object still relies on
    // it.
    ProgramScripts(const ProgramScripts&) = delete;
    ProgramScripts& operator=(const ProgramScripts&) = delete;
    bool write(const QString& name, const QString& body)
    {
        // A temporary folder that could not be made is reported as a failed write, not used as a
        // path.
        return folder.isValid()
            && addonfiles::write(QDir(folder.path()).filePath(name), body.toUtf8());
    }
    const QTemporaryDir folder;
};

// A script that shows which script ran and the invoice it was given.
QString showingScript(const QString& tag)
{
    // Both places marked %1 take the tag, so a run is recorded as "showText:" followed by it, for
    // example "showText:full".
    return QStringLiteral("// @id = %1\n// @api = 1.0\n"
                          "function exec(inData) { Kivara.Ui.showText('%1', inData); }\n")
        .arg(tag);
}

// Records the questions as the user reads them, then answers from the script.
class ReadingPrompt : public ScriptedUserPrompt
{
public:
    // Noted before the scripted answer is looked for, so a question nobody answers is in `read`
    // too.
    IUserPrompt::Risposta Question(const TextDef& messaggio) override
    {
        read << messaggio.translate(nullptr);
        return ScriptedUserPrompt::Question(messaggio);
    }
    QStringList read;
};

// The command the open action hands on, kept instead of shown.
class RecordingWindow : public InvoicesBaseWindow
{
public:
    using InvoicesBaseWindow::InvoicesBaseWindow;
    // Only the last step is replaced: the checks on table, row and protection that come before the
    // command still run.
    QString OpenInvoiceDialog(const QString& command) override
    {
        commands << command;
        return QString();
    }
    QStringList commands;
};

} // namespace

// An invoices document in its window: the Invoices menu, the invoice of the
// current row opened, printed and exported through the template's scripts,
// the templates and the archive, and an invoice file computed.
class InvoicesBaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void fileOpensInItsWindow();
    void menuAndItsEnabledRule();
    void templateChoiceAndProgramScripts();
    void shippedTemplatesPrintTheComputedInvoice_data();
    void shippedTemplatesPrintTheComputedInvoice();
    void scriptBesideTheDocumentRunsOnlyAfterYes();
    void openInvoiceCommandAndProtection();
    void openInvoiceShowsItComputed();
    void templatesAndArchiveTabs();
    void calculateInvoiceFile();
    void invoiceFileReading_data();
    void invoiceFileReading();
};

// The simplest path: read the file, show the window, land on the Invoices table, and recalculate
// with one change announced.
void InvoicesBaseWindowTest::fileOpensInItsWindow()
{
    WindowFixture f;
    KivCartella* document = openInvoices(f, QStringLiteral("invoices.ac2"), 1);
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    QVERIFY(window->GetInvoices());
    QCOMPARE(window->CurrentKivUnitView()->GetKivDataUnit()->GetId(), Invoices::IdInvoices);
    // The system key table is left out, so the list holds the tables a user sees, in document
    // order.
    QStringList tables;
    for (KDTabDati* table : document->GetTabDatiList(false, false))
        if (table->GetId() != KivCartella::IdTabellaSysKey)
            tables << table->GetNameXML();
    QCOMPARE(tables, (QStringList { "Contacts", "Products", "Invoices" }));
    QCOMPARE(parsed(window->GetCurrentInvoice())
                 .value("document_info")
                 .toObject()
                 .value("number")
                 .toString(),
        QStringLiteral("1"));

    QSignalSpy changes(window, &KivDataWindow::currentChanged);
    window->actionRicalcolaTutto->trigger();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(window->GetInvoices()->Invoice_FindRow("1"), 0);
}

// Checks the menu's exact layout, then the enabled state of the three invoice actions while the
// user moves between tabs.
void InvoicesBaseWindowTest::menuAndItsEnabledRule()
{
    WindowFixture f;
    KivCartella* document = openInvoices(f, QStringLiteral("menu.ac2"), 2);
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(texts(menus.first()),
        QStringList({ "&Invoices", "Open invoice...", "Print invoice...", "Export invoice...", "-",
            "Invoices templates", "Invoices archive", "-", "Invoice template full",
            "Invoice template simple", "-", "Recalculate all" }));
    QCOMPARE(window->actionRicalcolaTutto->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
    QCOMPARE(window->GetAddonsMenuItems().size(), 1);
    QVERIFY(qobject_cast<MenuAddonsEtichette*>(window->GetAddonsMenuItems().first()));

    // The fourth tab (the templates) leaves the actions as the tab before
    // left them.
    const QList<QAction*> three
        = { window->actionOpenInvoice, window->actionPrintInvoice, window->actionExportInvoice };
    // The order matters: the templates tab comes once after Contacts and once after Invoices,
    // expecting false and then true, which shows that it keeps the earlier state.
    const struct
    {
        std::function<void()> go;
        bool enabled;
    } steps[] = {
        { [&] { window->ShowKivDataUnit(Invoices::IdContacts); }, false },
        { [&] { window->ShowInvoicesTemplates(); }, false },
        { [&] { window->ShowKivDataUnit(Invoices::IdInvoices); }, true },
        { [&] { window->ShowInvoicesTemplates(); }, true },
        { [&] { window->ShowKivDataUnit(Invoices::IdProducts); }, false },
        { [&] { window->ShowKivDataUnit(Invoices::IdInvoices); }, true },
    };
    // Names the failing step in the message, since the steps themselves are functions without a
    // text.
    int step = 0;
    for (const auto& s : steps) {
        s.go();
        for (QAction* action : three)
            QVERIFY2(action->isEnabled() == s.enabled,
                qPrintable(QStringLiteral("step %1: %2").arg(step).arg(action->text())));
        ++step;
    }
}

// Follows the template choice from the checked menu entry to the script that runs, and shows that
// it is kept per window.
void InvoicesBaseWindowTest::templateChoiceAndProgramScripts()
{
    WindowFixture f;
    ScopedJsGuiPrompt shown;
    ProgramScripts scripts;
    // The file name is the template's name followed by the action: invoice_full with _print.js
    // here, and with _export.js for the export.
    QVERIFY(scripts.write(QStringLiteral("invoice_full_print.js"), showingScript("full")));
    QVERIFY(scripts.write(QStringLiteral("invoice_simple_print.js"), showingScript("simple")));
    KivCartella* document = openInvoices(f, QStringLiteral("print.ac2"), 3);
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    QCOMPARE(window->GetInvoiceTemplate(), QStringLiteral("invoice_full"));
    QVERIFY(window->actionInvoiceTemplate1->isChecked());

    window->ShowKivDataUnit(Invoices::IdInvoices, 1, 0);
    window->actionPrintInvoice->trigger();
    QCOMPARE(shown->asked, QStringList({ "showText:full" }));
    // The script must receive the stored text of row 1, which is invoice 2, and not of the row the
    // window opened on.
    QCOMPARE(shown->text.text, window->GetInvoices()->Invoice_Get(1));

    window->actionInvoiceTemplate2->trigger();
    // The two template entries exclude each other: choosing the second clears the first without a
    // separate call.
    QVERIFY(!window->actionInvoiceTemplate1->isChecked());
    QCOMPARE(window->GetInvoiceTemplate(), QStringLiteral("invoice_simple"));
    window->ShowKivDataUnit(Invoices::IdInvoices, 2, 0);
    window->actionPrintInvoice->trigger();
    QCOMPARE(shown->asked.last(), QStringLiteral("showText:simple"));
    QCOMPARE(parsed(shown->text.text).value("document_info").toObject().value("number").toString(),
        QStringLiteral("3"));
    // The program's own scripts run without a question.
    QVERIFY(f.prompt->Domande().isEmpty());

    // Off the Invoices table nothing runs, enabled or not.
    window->ShowKivDataUnit(Invoices::IdContacts);
    // Called directly, because triggering the action, which is disabled on this table, would do
    // nothing and prove nothing about the method.
    window->PrintInvoice();
    QCOMPARE(shown->asked.size(), 2);

    // The choice belongs to the window: a new one starts on the full template.
    KivCartella* other = openInvoices(f, QStringLiteral("other.ac2"), 1);
    QVERIFY(other);
    auto* second = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(other));
    // The same window returned again would make the default template below meaningless, so the two
    // must differ.
    QVERIFY(second && second != window);
    QCOMPARE(second->GetInvoiceTemplate(), QStringLiteral("invoice_full"));
    QVERIFY(second->actionInvoiceTemplate1->isChecked());
}

// Row 1 is printed: 2 hours at 25 make 50.00. `left` holds texts that must not appear; each
// template is given words of the other, so printing with the wrong one fails.
void InvoicesBaseWindowTest::shippedTemplatesPrintTheComputedInvoice_data()
{
    QTest::addColumn<bool>("simple");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("left");
    // The amounts go through the conversion because the print holds the converted form, not
    // "50.00" as such.
    const QString total = CStringNumero::ConvSNumToIntImporto(QStringLiteral("50.00"));
    const QString price = CStringNumero::ConvSNumToIntImporto(QStringLiteral("25.00"));
    QTest::newRow("full") << false
                          << QStringList { "Invoice 2", "Hours", "Unit price", price, "Total CHF",
                                 total }
                          << QStringList { "Total to pay" };
    QTest::newRow("simple") << true
                            << QStringList { "Invoice 2", "Hours", "Total to pay CHF", total }
                            << QStringList { "Unit price", price };
}

// The templates that come with the program: Print invoice computes the
// invoice of the current row and shows it in the print preview.
void InvoicesBaseWindowTest::shippedTemplatesPrintTheComputedInvoice()
{
    QFETCH(bool, simple);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, left);
    // The program's own answers to scripts, which show the preview.
    struct ProgramJsPrompt
    {
        // Installed for this test only; the destructor takes it out again, also when a check
        // fails.
        ProgramJsPrompt() { JsScripts::IJsGuiPrompt::Set(std::make_unique<DialogJsGuiPrompt>()); }
        ~ProgramJsPrompt() { JsScripts::IJsGuiPrompt::Set(nullptr); }
    } program;
    const PreviewCloser closer;
    WindowFixture f;
    KivCartella* document = openInvoices(f, QStringLiteral("shipped.ac2"), 2);
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    // The full template is where a window starts, so only the simple one has to be chosen, and
    // before printing.
    if (simple)
        window->actionInvoiceTemplate2->trigger();
    window->ShowKivDataUnit(Invoices::IdInvoices, 1, 0);
    // A failing script says so in a message box: read and closed, not waited for.
    auto failure = std::make_shared<QString>();
    // The string is shared with the handler because no message box may come at all, and the
    // handler must not be left with a reference to a local.
    answerModal([failure](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box)
            *failure = box->text();
        return !box;
    });
    window->actionPrintInvoice->trigger();
    // Lets queued events run before the failure text and the preview are looked at.
    QCoreApplication::processEvents();
    QVERIFY2(failure->isEmpty(), qPrintable(*failure));
    QVERIFY2(f.prompt->Domande().isEmpty(), "the program's own template asked a question");
    // Checked before the text is taken, since that text is read from this preview.
    QVERIFY(DlgPrintPreview2::getPreview());
    // The preview is turned into text by way of a PDF in the fixture's folder, so the checks see
    // what would be printed.
    const QString text = previewText(f.doc(QStringLiteral("printed.pdf")));
    for (const QString& part : printed)
        QVERIFY2(text.contains(part), qPrintable(part + QLatin1String(" missing in:\n") + text));
    for (const QString& part : left)
        QVERIFY2(!text.contains(part), qPrintable(part + QLatin1String(" printed in:\n") + text));
}

// Goes through the answers in turn: none, No, Yes, and at last no script at all. The question
// count in `read` is never reset, so the expected values run on: 1, 2, and 3 after Yes, and still
// 3 when there was nothing to ask about.
void InvoicesBaseWindowTest::scriptBesideTheDocumentRunsOnlyAfterYes()
{
    // No script of the program's own to hide the one beside the document.
    const ProgramScripts none;
    WindowFixture f;
    auto owned = std::make_unique<ReadingPrompt>();
    ReadingPrompt* prompt = owned.get();
    // Replaces the prompt the fixture installed, so from here on the questions are found in
    // `prompt` and not in f.prompt.
    IUserPrompt::Set(std::move(owned));
    ScopedJsGuiPrompt shown;
    // Returns the invoice unchanged, so the exported file can be compared with the stored text.
    // The name carries the default template, which this test leaves as it is.
    QVERIFY(addonfiles::write(f.doc(QStringLiteral("invoice_full_export.js")),
        QByteArrayLiteral("// @id = beside\n// @api = 1.0\n"
                          "function exec(inData) { Kivara.Ui.showText('beside', inData); "
                          "return inData; }\n")));
    KivCartella* document = openInvoices(f, QStringLiteral("received.ac2"), 2);
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    window->ShowKivDataUnit(Invoices::IdInvoices, 1, 0);

    {
        // A save dialog here would mean the script ran: it is refused and counted.
        QObject scope;
        int dialogs = 0;
        // Owned by `scope`, so it stops at the end of this block. If it lived on, it would refuse
        // the save dialog that is expected after Yes.
        auto* refuser = new QTimer(&scope);
        connect(refuser, &QTimer::timeout, [&dialogs]() {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
        });
        refuser->start(5);

        // Nobody answers: the question names document and script, nothing runs.
        window->actionExportInvoice->trigger();
        // The question was asked once; that the script stayed out is checked after the second
        // attempt, for both together.
        QCOMPARE(prompt->read.size(), 1);
        QVERIFY2(prompt->read.first().contains(QStringLiteral("received.ac2"))
                && prompt->read.first().contains(QStringLiteral("invoice_full_export.js")),
            qPrintable(prompt->read.first()));

        // No: nothing runs either.
        prompt->Aggiungi({ ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaNo, {}, {} });
        window->actionExportInvoice->trigger();
        QCOMPARE(prompt->read.size(), 2);
        QVERIFY(shown->asked.isEmpty());
        QCOMPARE(dialogs, 0);
    }

    // Yes: the script gets the row's invoice and its text is saved.
    prompt->Aggiungi({ ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaYes, {}, {} });
    const QString target = f.doc(QStringLiteral("exported.json"));
    // One dialog is expected. A different modal is confirmed, so the test goes on and fails on its
    // checks instead of hanging.
    answerEachModal(f.area.get(), 1, [target](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgSaveAndDisplay*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        dialog->fileNameLineEdit()->setText(target);
        // Keeps the saved file from being displayed, as only its bytes are wanted.
        dialog->SetDisplayAfterSave(false);
        dialog->accept();
    });
    window->actionExportInvoice->trigger();
    QCOMPARE(shown->asked, QStringList({ "showText:beside" }));
    QCOMPARE(
        QString::fromUtf8(cartmgrtest::readBytes(target)), window->GetInvoices()->Invoice_Get(1));

    // No script anywhere: a message with the path looked for, no question.
    QFile::remove(f.doc(QStringLiteral("invoice_full_export.js")));
    // Cleared so that the path searched for below comes from this attempt.
    f.messages.ClearList(nullptr, false);
    window->actionExportInvoice->trigger();
    QCOMPARE(prompt->read.size(), 3);
    QVERIFY2(f.messageTexts().join('\n').contains(f.doc(QStringLiteral("invoice_full_export.js"))),
        qPrintable(f.messageTexts().join('\n')));
}

// Looks at the command the open action hands on and at the cases where it must hand on none.
void InvoicesBaseWindowTest::openInvoiceCommandAndProtection()
{
    WindowFixture f;
    KivCartella* document = openInvoices(f, QStringLiteral("open.ac2"), 5);
    QVERIFY(document);
    // Built here and not by the manager, which would create the normal window. It is declared
    // after the fixture and so is destroyed before it, while the document still exists.
    RecordingWindow window(document, nullptr);
    window.resize(800, 600);
    window.show();
    QVERIFY(window.ShowKivDataUnit(Invoices::IdInvoices, 4, 0));
    window.actionOpenInvoice->trigger();
    // The row in the command counts from 0: row 4 is the fifth invoice, numbered 5.
    QCOMPARE(window.commands, QStringList({ "modify Invoices 4" }));

    KDTabDati* invoices = document->GetTabDati(Invoices::IdInvoices);
    invoices->GetRigheMap(KDTabDati::ListaBase)->listaRighe.at(2)->protezione = TipoRiga::Protetta;
    window.ShowKivDataUnit(Invoices::IdInvoices, 2, 0);
    // Counted before the trigger, so that mid(seen) holds only the messages this attempt adds.
    int seen = f.messageTexts().size();
    window.actionOpenInvoice->trigger();
    QCOMPARE(f.messageTexts().mid(seen), QStringList({ "Protected rows: cannot delete or edit" }));

    // The row stays protected as well, yet a single message is expected: the table's protection is
    // reported in place of the row's.
    invoices->SetTabProtetta(true);
    seen = f.messageTexts().size();
    window.actionOpenInvoice->trigger();
    QCOMPARE(
        f.messageTexts().mid(seen), QStringList({ "Protected table: cannot add or delete rows" }));
    QCOMPARE(window.commands.size(), 1);

    // Not on the Invoices table: no command.
    invoices->SetTabProtetta(false);
    window.ShowKivDataUnit(Invoices::IdProducts);
    window.OpenInvoice();
    QCOMPARE(window.commands.size(), 1);
}

void InvoicesBaseWindowTest::openInvoiceShowsItComputed()
{
    WindowFixture f;
    // Rows 0 to 2 hold good invoices and row 3 a text that breaks off inside an array.
    KivCartella* document = openInvoices(f, QStringLiteral("show.ac2"), 3,
        [](Invoices* engine) { engine->Invoice_Set(3, QStringLiteral("{\"items\": [ broken")); });
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    // Kept to show afterwards that computing for display did not write the result back.
    const QString stored = window->GetInvoices()->Invoice_Get(2);

    auto shown = std::make_shared<QString>();
    window->ShowKivDataUnit(Invoices::IdInvoices, 2, 0);
    answerModal([shown](QWidget* modal) {
        *shown = viewerText(modal);
        static_cast<QDialog*>(modal)->accept();
        return !shown->isEmpty();
    });
    window->actionOpenInvoice->trigger();
    // Row 2 is invoice 3: three hours at 25, a total the stored text does not contain.
    QCOMPARE(totalToPay(*shown), QStringLiteral("75.00"));
    // Shown, not stored: the row keeps its text and the document its state.
    QCOMPARE(window->GetInvoices()->Invoice_Get(2), stored);
    QVERIFY(!document->IsModified());

    // A row that holds no invoice shows the reader's report.
    shown->clear();
    // The text was cleared just above, so the first invoice's result cannot be mistaken for the
    // report on this row.
    window->ShowKivDataUnit(Invoices::IdInvoices, 3, 0);
    answerModal([shown](QWidget* modal) {
        *shown = viewerText(modal);
        static_cast<QDialog*>(modal)->accept();
        return !shown->isEmpty();
    });
    window->actionOpenInvoice->trigger();
    QVERIFY2(isErrorReport(*shown), qPrintable(*shown));
}

// Puts one row into each of two further lists of the Invoices table and expects each list in a tab
// of its own, as the base list of a separate table.
void InvoicesBaseWindowTest::templatesAndArchiveTabs()
{
    WindowFixture f;
    KivCartella* document = openInvoices(f, QStringLiteral("lists.ac2"), 1, [](Invoices* engine) {
        KDTabDati* table = engine->tabInvoices;
        TipoRiga memorized;
        memorized.CampoDatiSet(ncdInvoiceData, invoiceJson("T1"));
        // T1 goes to the templates and A1 to the archive, so a tab fed from the wrong list shows
        // the other number.
        table->GetRigheMap(RigaList::ListaTemplates)->AddRiga(memorized, true);
        TipoRiga archived;
        archived.CampoDatiSet(ncdInvoiceData, invoiceJson("A1"));
        table->GetRigheMap(RigaList::ListaArchivio)->AddRiga(archived, true);
    });
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    // The tabs present at the start are not fixed here; only the growth is checked.
    const int tabs = window->tabWidget()->count();

    window->actionShowInvoicesTemplates->trigger();
    KDTabDati* templates = window->CurrentTabDatiView()->GetTabDati();
    QCOMPARE(templates->GetId(), idTemplates);
    QCOMPARE(templates->GetNameXML(), QStringLiteral("InvoicesTemplates"));
    QCOMPARE(templates->GetHeader(), QStringLiteral("Templates"));
    QCOMPARE(window->tabWidget()->tabText(window->tabWidget()->currentIndex()),
        QStringLiteral("Templates"));
    QVERIFY(templates->GetRigheMap(KDTabDati::ListaBase)
                ->at(0)
                ->CampoDatiGetString(ncdInvoiceData)
                .contains("T1"));
    QCOMPARE(window->tabWidget()->count(), tabs + 1);
    window->ShowKivDataUnit(Invoices::IdInvoices);
    window->actionShowInvoicesTemplates->trigger();
    // Asking a second time from another table must return to the existing tab, so the count stays
    // at one more.
    QCOMPARE(window->tabWidget()->count(), tabs + 1);
    QCOMPARE(window->CurrentTabDatiView()->GetTabDati()->GetId(), idTemplates);

    window->actionShowInvoicesArchive->trigger();
    KDTabDati* archive = window->CurrentTabDatiView()->GetTabDati();
    QCOMPARE(archive->GetId(), idArchive);
    QVERIFY(archive->GetRigheMap(KDTabDati::ListaBase)
                ->at(0)
                ->CampoDatiGetString(ncdInvoiceData)
                .contains("A1"));
    QCOMPARE(window->tabWidget()->count(), tabs + 2);
}

// Chooses a file, computes it and reads the viewer, once for a good file, once for one over the
// size limit and once for one nested too deeply. The open document must come out unchanged.
void InvoicesBaseWindowTest::calculateInvoiceFile()
{
    WindowFixture f;
    KivCartella* document = openInvoices(f, QStringLiteral("calc.ac2"), 2);
    QVERIFY(document);
    auto* window = qobject_cast<InvoicesBaseWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    const QString before = window->GetInvoices()->Invoice_Get(1);

    QTemporaryDir dir;
    const QString good = QDir(dir.path()).filePath(QStringLiteral("four.json"));
    // Number 99 is not in the document and 4 hours make 100.00, so the total can come only from
    // the file.
    QVERIFY(addonfiles::write(good, invoiceJson("99", 4).toUtf8()));
    const QString large = QDir(dir.path()).filePath(QStringLiteral("large.json"));
    // One byte over the limit, the smallest size that has to be refused.
    QVERIFY(addonfiles::write(large, QByteArray(InvoicesBaseWindow::MaxInvoiceFileSize + 1, ' ')));
    const QString deep = QDir(dir.path()).filePath(QStringLiteral("deep.json"));
    // The brackets balance, so it is the depth alone that must be reported as an error.
    QVERIFY(addonfiles::write(deep, QByteArray(10000, '[') + QByteArray(10000, ']')));

    // A file that cannot be read (here: over the size read as an invoice)
    // stops the command without a message and shows nothing.
    const struct
    {
        QString file;
        // Two modals are the file dialog and the viewer; one means the command ended after the
        // file dialog.
        int modals;
        std::function<bool(const QString&)> check;
        QString title;
    } cases[] = {
        { good, 2, [](const QString& t) { return totalToPay(t) == QLatin1String("100.00"); },
            QStringLiteral("Document") },
        { large, 1, [](const QString& t) { return t.isEmpty(); }, QString() },
        { deep, 2, [](const QString& t) { return isErrorReport(t); }, QStringLiteral("Document") },
    };
    for (const auto& c : cases) {
        // New strings for each case, so a file that shows nothing is not judged by the text of the
        // case before.
        auto seen = std::make_shared<QString>();
        // The viewer keeps its own title: the computed text is not named by the file.
        auto title = std::make_shared<QString>();
        answerEachModal(
            f.area.get(), c.modals, [seen, title, file = c.file](QWidget* modal, int n) {
                // Modals are counted from 0: the first is the file dialog, the next one shows the
                // result.
                if (n == 0) {
                    auto* dialog = qobject_cast<QFileDialog*>(modal);
                    if (!dialog) {
                        modal->close();
                        return;
                    }
                    dialog->selectFile(file);
                    // Queued, so the dialog is accepted from its own event loop after this handler
                    // has returned. The call goes by name because QFileDialog keeps accept()
                    // protected.
                    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                    return;
                }
                // The text of a message box is kept too, so an unexpected one fails the check and
                // is quoted in the failure.
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    *seen = box->text();
                } else {
                    *seen = viewerText(modal);
                    *title = modal->windowTitle();
                }
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            });
        window->CalculateInvoice();
        QVERIFY2(c.check(*seen), qPrintable(c.file + QLatin1String(": ") + seen->left(300)));
        QCOMPARE(*title, c.title);
    }
    // The chosen file's folder is remembered with a trailing slash, also after the files that
    // could not be computed.
    QCOMPARE(f.settings.OpenFileLastDirectory, QDir(dir.path()).absolutePath() + QLatin1Char('/'));
    QCOMPARE(window->GetInvoices()->Invoice_Get(1), before);
    QVERIFY(!document->IsModified());
}

// Content that can be read counts as read even when it is no invoice; only a path that is no
// regular file, or does not exist, is refused.
void InvoicesBaseWindowTest::invoiceFileReading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "none.json" << QByteArray() << false << "File not found";
    QTest::newRow("empty") << "empty.json" << QByteArray("") << true << "";
    // The length is given because the first byte is zero: taken as a C string, the array would be
    // empty.
    QTest::newRow("binary") << "binary.json" << QByteArray("\x00\xff\xfe\x01", 4) << true << "";
    QTest::newRow("folder") << "folder.json" << QByteArray() << false << "not a file";
    // Opening a pipe that has no writer blocks, so the reader has to look at the kind of file
    // before it opens it.
    QTest::newRow("fifo") << "fifo.json" << QByteArray() << false << "not a file";
}

void InvoicesBaseWindowTest::invoiceFileReading()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(name);
    // The name decides what is made on disk. The missing file matches no branch, as its `read` is
    // false, and so is not created.
    if (name.startsWith(QLatin1String("folder")))
        QVERIFY(QDir(dir.path()).mkdir(name));
    else if (name.startsWith(QLatin1String("fifo")))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (read)
        QVERIFY(addonfiles::write(path, content));
    QString text;
    QString error;
    QCOMPARE(InvoicesBaseWindow::LeggiFileInvoice(path, text, error), read);
    // A refusal must also name the path; a successful read must leave the error empty, which is
    // checked below.
    QVERIFY2(error.contains(message) && (read || error.contains(path)), qPrintable(error));
    if (read) {
        QVERIFY(error.isEmpty());
        // Whatever the bytes, the computation reports instead of failing.
        QVERIFY(isErrorReport(Invoices::Invoice_Calcola(text)));
    }
}

KIVARA_REGISTER_TEST(InvoicesBaseWindowTest)
#include "tst_invoicesbasewindow.moc"
