/*
 * Exercises the attachments page in two ways: directly, with a key list owned by the test, and
 * through the report menu with the whole settings dialog around it. Each test builds its own
 * books, puts rows into the Documents table, drives the page's buttons or model, and reads the
 * table back. The key list follows a click on add or remove at once, while the table changes only
 * in LeggiDatiDialog, so the two are checked at different moments. Answers to modal dialogs are
 * queued before the click or trigger that opens them, because that call does not return until the
 * dialog is closed.
 */
#include "base/document/ipreferiti.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/tabledump.h"
#include "ui/htmleditor/dlghtmleditor.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa.h"
#include "ui/kivapp/doppiaba/doppiabasestampacreator.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampaallegati.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Used for the lookup and for the constructor alike, so a table made by documenti() is the one
// GetTabDati finds afterwards.
constexpr int idDocuments = 60;

// Creates the table only when the lookup finds none, so a test may call this without checking
// first. The result is null when the books refuse the new table.
KDTabDati* documenti(BilancioBooks& b)
{
    KDTabDati* tabella = b.cartella->GetTabDati(idDocuments);
    if (!tabella) {
        tabella = new KDTabDati(b.cartella.get(), idDocuments);
        if (!b.cartella->AddKivDataUnit(tabella))
            return nullptr;
    }
    // The pointer is borrowed from the books: callers use it while the books live and do not
    // delete it.
    return tabella;
}

// Adds a row and never looks for an existing one, so two calls with the same key give two rows;
// the test with two "logo" rows depends on that. Field 100 takes the key, 102 the name and 105 the
// value as JSON.
void allegato(KDTabDati* tabella, const QString& chiave, const QString& nome,
    CampoMimeType::ContentType tipo, const QString& testo)
{
    // Building the value through CampoMimeType gives the row the same JSON shape that the tests
    // later parse with FromJson. Rows with odd or broken JSON bypass this helper and are added
    // directly.
    CampoMimeType valore;
    valore.SetAttachmentType(tipo, QString());
    valore.SetAttachment(testo, QString());
    JournalBooks::aggiungi(tabella, { { 100, chiave }, { 102, nome }, { 105, valore.ToJson() } });
}

// Goes from the top row down, so a comparison checks the order as well as the names. Tick states
// are not part of the result and need their own check.
QStringList nomi(const QStandardItemModel* modello)
{
    QStringList out;
    for (int r = 0; r < modello->rowCount(); ++r)
        out << modello->item(r)->text();
    return out;
}

// Keeps duplicates and table order, so count() on the result can prove that a key names exactly
// one row.
QStringList chiavi(const KDTabDati* tabella)
{
    QStringList out;
    // The cast removes const for the call to GetRigheMap; the loop below only reads the rows.
    const RigaList& righe = *const_cast<KDTabDati*>(tabella)->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe.count(); ++r)
        out << righe.at(r)->CampoDatiGetString(100);
    return out;
}

// Stops at the first row with the key, so a second row under the same key stays unseen. Tests that
// care about duplicates count the keys with chiavi() as well.
QString campo(KDTabDati* tabella, const QString& chiave, int ncd)
{
    const RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe.count(); ++r)
        if (righe.at(r)->CampoDatiGetString(100) == chiave)
            return righe.at(r)->CampoDatiGetString(ncd);
    // Differs from an empty field, so a failed comparison shows that the row itself is missing and
    // not just its content.
    return QStringLiteral("<none>");
}

// Only queues the answer, so it has to be called before the click that opens the editor.
void answerEditor(const QString& testo)
{
    // The text is captured by value because the lambda runs after this function has returned.
    answerModalOf<DlgHtmlEditor>([testo](DlgHtmlEditor* editor) {
        auto* campo = editor->findChild<QPlainTextEdit*>();
        auto* schede = editor->findChild<QTabWidget*>();
        // Closing the editor lets the blocked click return; the test then fails on its own checks
        // instead of waiting in an open dialog.
        if (!campo || !schede) {
            editor->reject();
            return;
        }
        // The text typed on the source tab, as a person edits HTML source.
        schede->setCurrentWidget(campo->parentWidget());
        // Replaces the whole source, so nothing of the former text may survive;
        // editedTextChangesOnlyTheText checks that "Old" is gone.
        campo->setPlainText(testo);
        editor->accept();
    });
}

// A stored value with more than the page shows: a field of its own, a
// number, a second attachment and a field inside the default attachment.
QString richValue(const QString& testo)
{
    // Starts from what CampoMimeType writes itself and adds to that, so the default attachment is
    // an ordinary one and only the additions are unusual.
    CampoMimeType valore;
    valore.SetAttachmentType(CampoMimeType::ContentTypeHtml, QString());
    valore.SetAttachment(testo, QString());
    QJsonObject root = QJsonDocument::fromJson(valore.ToJson().toUtf8()).object();
    root.insert(QStringLiteral("author"), QStringLiteral("Anna"));
    root.insert(QStringLiteral("revision"), 3);
    // QJsonObject is a value type and toObject() returns a copy. Each changed level has to be
    // inserted into its parent again, innermost first; without that the width or the second
    // attachment would be lost from the result.
    QJsonObject allegati = root.value(CampoMimeType::ATTACHEMENTKEY).toObject();
    QJsonObject predefinito = allegati.value(CampoMimeType::ATTACHEMENTKEY0).toObject();
    predefinito.insert(QStringLiteral("width"), 640);
    allegati.insert(CampoMimeType::ATTACHEMENTKEY0, predefinito);
    allegati.insert(QStringLiteral("_css"),
        QJsonObject { { QStringLiteral("contentType"), QStringLiteral("text/css") },
            { QStringLiteral("data"), QStringLiteral("cD17fQ==") } });
    root.insert(CampoMimeType::ATTACHEMENTKEY, allegati);
    // The tests compare this exact string with the stored field, so even parsing the value and
    // writing it back in another layout would be noticed.
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Everything but the default attachment's data, to compare two values.
QJsonObject withoutDefaultData(const QString& json)
{
    // Only the data of the default attachment is taken out. For two values made by richValue()
    // with different texts, author, revision 3, width 640 and the "_css" attachment all remain and
    // must match. Comparing objects instead of strings makes key order and white space irrelevant.
    QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
    QJsonObject allegati = root.value(CampoMimeType::ATTACHEMENTKEY).toObject();
    QJsonObject predefinito = allegati.value(CampoMimeType::ATTACHEMENTKEY0).toObject();
    predefinito.remove(CampoMimeType::ATTACHEMENTDATA);
    allegati.insert(CampoMimeType::ATTACHEMENTKEY0, predefinito);
    root.insert(CampoMimeType::ATTACHEMENTKEY, allegati);
    return root;
}

// Reports > "Balance sheet by account classes..." of a window on the books,
// its settings dialog answered by `settings`, which presses OK itself;
// the preview that follows is closed again.
bool runBalanceSheet(BilancioBooks& b, std::function<bool(DlgDoppiabaseStampa*)> settings)
{
    // The window lives on the stack and is built for each call, so a second run starts from what
    // the first one stored in the books and not from state left in a window.
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = nullptr;
    // The command is found by its visible text, so a changed menu title makes this function return
    // false before any answer is queued.
    for (QMenu* menu : window.GetApplicationMenus())
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String("Balance sheet by account classes..."))
                azione = a;
    if (!azione)
        return false;
    // Stays false when no dialog appears, when the modal is of another type, or when `settings`
    // refuses it. The lambda may hold a reference to it because trigger() below runs within this
    // function.
    bool risposto = false;
    answerModal([settings, &risposto](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgDoppiabaseStampa*>(modal);
        risposto = dialogo && settings(dialogo);
        return risposto;
    });
    // Runs the command synchronously: the settings dialog opens, is answered and closes before the
    // next line.
    azione->trigger();
    // The preview outlives the command and is reached through static functions, so one left open
    // would still be there for the next run.
    if (DlgPrintPreview2::getPreview())
        DlgPrintPreview2::closePreview();
    // Objects given to deleteLater() normally wait for an event loop. Delivering their events here
    // destroys them while the window and the books still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return risposto;
}

// Clicks the real button instead of calling accept(), so the dialog's own handling of OK runs. The
// constant result lets a `settings` lambda end with this call.
bool pressOk(DlgDoppiabaseStampa* dialogo)
{
    dialogo->buttonBox()->button(QDialogButtonBox::Ok)->click();
    return true;
}

} // namespace

// The attachments page: the report's ordered list of keys, the Documents
// table written only when the dialog is accepted, as one undo step.
class TabDoppiabaseStampaAllegatiTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots one after another in this order. None relies on an earlier
    // one, since the books are local to each test.
    void firstAttachmentCreatesTheTable();
    void includedFirstInReportOrderAndMissingKeysDropped();
    void newKeyFollowsTheHighestListed();
    void imagesAreNeverListedNorDeleted();
    void renameRewritesNameAsOneUndoStep();
    void removalWaitsForTheSave();
    void untouchedOkFromTheMenuKeepsTheStoredValues();
    void newAttachmentFromTheMenuTakesAKeyFreeInTheTable();
    void editedTextChangesOnlyTheText();
    void untouchedOkLeavesTheTableAsItWas();
};

// Starts without a Documents table. The page must open empty with its remove button disabled, and
// adding an attachment must not create the table; that happens in LeggiDatiDialog.
void TabDoppiabaseStampaAllegatiTest::firstAttachmentCreatesTheTable()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    QVERIFY(!b.cartella->GetTabDati(idDocuments));
    QStringList incluse;
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    QCOMPARE(pagina.model()->rowCount(), 0);
    QVERIFY(!pagina.findChild<QPushButton*>(QStringLiteral("removeButton"))->isEnabled());
    // The answer waits for the editor that the add button opens on the next line.
    answerEditor(QStringLiteral("<p>Notes</p>"));
    pagina.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    // The key is in the report's list right after the click, although no row exists for it yet.
    QCOMPARE(incluse, QStringList { QStringLiteral("attachment_1") });
    QVERIFY(!b.cartella->GetTabDati(idDocuments));
    QVERIFY(pagina.findChild<QPushButton*>(QStringLiteral("editButton"))->isEnabled());

    // Counted after the add, so the difference below measures the save alone.
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    QVERIFY(pagina.LeggiDatiDialog());
    KDTabDati* tabella = b.cartella->GetTabDati(idDocuments);
    QVERIFY(tabella);
    QVERIFY(chiavi(tabella).contains(QStringLiteral("attachment_1")));
    QCOMPARE(campo(tabella, QStringLiteral("attachment_1"), 102), QStringLiteral("Attachment 1"));
    CampoMimeType valore;
    QVERIFY(valore.FromJson(campo(tabella, QStringLiteral("attachment_1"), 105)));
    QCOMPARE(valore.GetAttachmentType(QString()), CampoMimeType::ContentTypeHtml);
    // The text is searched for and not compared whole, so markup that the editor puts around it
    // does not matter.
    QVERIFY(valore.GetAttachmentString(QString()).contains(QLatin1String("Notes")));
    QCOMPARE(incluse, QStringList { QStringLiteral("attachment_1") });
    // Creating the table and adding its first row together make one step, so a single undo covers
    // both.
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
}

// The table holds a, b, c and the list names c, gone, a. The page shows Third and First in list
// order, then Second, which is not included and therefore unticked. Saving writes back c, a: the
// key without a row drops out and the order of the others stays.
void TabDoppiabaseStampaAllegatiTest::includedFirstInReportOrderAndMissingKeysDropped()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    KDTabDati* tabella = documenti(b);
    QVERIFY(tabella);
    allegato(tabella, QStringLiteral("a"), QStringLiteral("First"), CampoMimeType::ContentTypeHtml,
        QStringLiteral("<p>1</p>"));
    allegato(tabella, QStringLiteral("b"), QStringLiteral("Second"), CampoMimeType::ContentTypeText,
        QStringLiteral("2"));
    allegato(tabella, QStringLiteral("c"), QStringLiteral("Third"), CampoMimeType::ContentTypeHtml,
        QStringLiteral("<p>3</p>"));
    QStringList incluse { QStringLiteral("c"), QStringLiteral("gone"), QStringLiteral("a") };
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    QCOMPARE(nomi(pagina.model()), (QStringList { "Third", "First", "Second" }));
    QCOMPARE(pagina.model()->item(2)->checkState(), Qt::Unchecked);
    QVERIFY(pagina.LeggiDatiDialog());
    QCOMPARE(incluse, (QStringList { "c", "a" }));
    // Unticking everything keeps the attachments and empties the list.
    for (int r = 0; r < pagina.model()->rowCount(); ++r)
        pagina.model()->item(r)->setCheckState(Qt::Unchecked);
    QVERIFY(pagina.LeggiDatiDialog());
    QVERIFY(incluse.isEmpty());
    QVERIFY(chiavi(tabella).contains(QStringLiteral("b")));
}

// The number is one above the highest in use, not the first gap: 2 and 7 give 8, although 3 is
// free. "attachment_x" has no number and does not take part. The proposed name carries the same
// number as the key.
void TabDoppiabaseStampaAllegatiTest::newKeyFollowsTheHighestListed()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    KDTabDati* tabella = documenti(b);
    for (const char* chiave : { "attachment_2", "attachment_7", "attachment_x" })
        allegato(tabella, QLatin1String(chiave), QStringLiteral("n"),
            CampoMimeType::ContentTypeHtml, QStringLiteral("t"));
    QStringList incluse;
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    QPair<QString, QString> nuova = pagina.GetNuovaChiave();
    QCOMPARE(nuova.first, QStringLiteral("attachment_8"));
    QCOMPARE(nuova.second, QStringLiteral("Attachment 8"));
    // A row the page does not list holds its key all the same.
    allegato(tabella, QStringLiteral("attachment_20"), QStringLiteral("img"),
        CampoMimeType::ContentTypePng, QString());
    // The row with key 20 was added after the page was built, so the answer 21 shows that the
    // table is read again at each call and not just the page's list.
    nuova = pagina.GetNuovaChiave();
    QCOMPARE(nuova.first, QStringLiteral("attachment_21"));
    QCOMPARE(nuova.second, QStringLiteral("Attachment 21"));
}

// Two rows share the key "logo", one an image and one a text. The page lists just the text, so
// removing it must select the row by more than its key, or the image would go too.
void TabDoppiabaseStampaAllegatiTest::imagesAreNeverListedNorDeleted()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    KDTabDati* tabella = documenti(b);
    allegato(tabella, QStringLiteral("logo"), QStringLiteral("Logo"), CampoMimeType::ContentTypePng,
        QString());
    allegato(tabella, QStringLiteral("logo"), QStringLiteral("Logo text"),
        CampoMimeType::ContentTypeText, QStringLiteral("text"));
    QStringList incluse { QStringLiteral("logo") };
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    QCOMPARE(nomi(pagina.model()), QStringList { QStringLiteral("Logo text") });
    // The remove button acts on the current row, so that row is chosen explicitly before the
    // click.
    pagina.listView()->setCurrentIndex(pagina.model()->index(0, 0));
    pagina.findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
    QVERIFY(incluse.isEmpty());
    QVERIFY(pagina.LeggiDatiDialog());
    // The text row went; the image row under the same key stays.
    QCOMPARE(chiavi(tabella).count(QStringLiteral("logo")), 1);
    CampoMimeType valore;
    // campo() returns the first match; the count of one just above makes sure that this is the
    // surviving row.
    valore.FromJson(campo(tabella, QStringLiteral("logo"), 105));
    QCOMPARE(valore.GetAttachmentType(QString()), CampoMimeType::ContentTypePng);
}

// Saves twice, first without a change and then with a new name, and expects a step in the history
// only for the second save. Undoing it must bring the old name back.
void TabDoppiabaseStampaAllegatiTest::renameRewritesNameAsOneUndoStep()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    KDTabDati* tabella = documenti(b);
    allegato(tabella, QStringLiteral("a"), QStringLiteral("Old name"),
        CampoMimeType::ContentTypeHtml, QStringLiteral("<p>1</p>"));
    QStringList incluse { QStringLiteral("a") };
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    // Taken after the row was added and the page was built, so only the saves below can change the
    // count.
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    // Nothing changed: no undo step.
    QVERIFY(pagina.LeggiDatiDialog());
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi);
    // Changes the text in the model, where the page picks up a new name when it saves.
    pagina.model()->item(0)->setText(QStringLiteral("New name"));
    QVERIFY(pagina.LeggiDatiDialog());
    QCOMPARE(campo(tabella, QStringLiteral("a"), 102), QStringLiteral("New name"));
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
    QVERIFY(b.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(campo(tabella, QStringLiteral("a"), 102), QStringLiteral("Old name"));
}

void TabDoppiabaseStampaAllegatiTest::removalWaitsForTheSave()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    KDTabDati* tabella = documenti(b);
    allegato(tabella, QStringLiteral("a"), QStringLiteral("Kept"), CampoMimeType::ContentTypeHtml,
        QStringLiteral("<p>1</p>"));
    QStringList incluse { QStringLiteral("a") };
    {
        // The page is destroyed at the end of this block without a call to LeggiDatiDialog, which
        // is what a cancelled dialog amounts to.
        TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
        // No current row is set here, yet the click removes the only one, so the page has a
        // current row from the start.
        pagina.findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
        QCOMPARE(pagina.model()->rowCount(), 0);
    }
    // The dialog was cancelled: the row is still there.
    QVERIFY(chiavi(tabella).contains(QStringLiteral("a")));
}

// Takes the whole path from the menu to OK, so a write by any part of the dialog would show, not
// just one by the page.
void TabDoppiabaseStampaAllegatiTest::untouchedOkFromTheMenuKeepsTheStoredValues()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    KDTabDati* tabella = documenti(b);
    // The value has fields the page does not display, and these would be the first to get lost if
    // the page rebuilt the value from what it shows.
    const QString ricco = richValue(QStringLiteral("<p>Notes</p>"));
    JournalBooks::aggiungi(tabella,
        { { 100, QStringLiteral("attachment_1") }, { 102, QStringLiteral("Notes") },
            { 105, ricco } });
    const QStringList prima = tableDump(tabella);
    QVERIFY(runBalanceSheet(b, [](DlgDoppiabaseStampa* dialogo) {
        auto* pagina = dialogo->findChild<TabDoppiabaseStampaAllegati*>();
        // An unchanged table proves something only if the page really loaded the row, so a wrong
        // list refuses the dialog and fails the test.
        if (!pagina || nomi(pagina->model()) != QStringList { QStringLiteral("Notes") })
            return false;
        return pressOk(dialogo);
    }));
    QCOMPARE(tableDump(tabella), prima);
    QCOMPARE(campo(tabella, QStringLiteral("attachment_1"), 105), ricco);
}

// The page lists attachment_1 only, while the image holds attachment_2 unseen. Counting listed
// rows alone would give attachment_2 again and leave two rows under one key, so the new attachment
// has to become attachment_3.
void TabDoppiabaseStampaAllegatiTest::newAttachmentFromTheMenuTakesAKeyFreeInTheTable()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    KDTabDati* tabella = documenti(b);
    allegato(tabella, QStringLiteral("attachment_1"), QStringLiteral("Notes"),
        CampoMimeType::ContentTypeHtml, QStringLiteral("<p>1</p>"));
    // An image the page does not list, under the key that follows the
    // listed ones: other texts reach it as "documents:attachment_2".
    allegato(tabella, QStringLiteral("attachment_2"), QStringLiteral("Logo"),
        CampoMimeType::ContentTypePng, QString());
    QStringList elencati;
    QVERIFY(runBalanceSheet(b, [&elencati](DlgDoppiabaseStampa* dialogo) {
        auto* pagina = dialogo->findChild<TabDoppiabaseStampaAllegati*>();
        if (!pagina)
            return false;
        // Queued while the settings dialog is already open, because the editor opens on top of it
        // when the add button is clicked.
        answerEditor(QStringLiteral("<html><body><p>Auditor</p></body></html>"));
        pagina->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
        // Read before OK is pressed, as the page goes away with its dialog.
        elencati = nomi(pagina->model());
        return pressOk(dialogo);
    }));
    // The statement prints the new attachment, found under its own key.
    {
        // Works from the stored preferences and not from the closed dialog. Finding "Auditor" in
        // the output therefore shows that the report's key list and the table row were both saved
        // and agree.
        DoppiaBaseStampaCreator creator(b.motore->GetContDoppia(), b.cartella.get());
        IPreferiti preferiti = b.motore->GetContDoppia()->BilReport1_Preferiti();
        QVERIFY(
            creator.SetParametri(preferiti, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT)));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QtMarginsF { 0, 0, 0, 0 }));
        // The folder and the PDF are deleted at the end of this block, so the text is extracted
        // inside it.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
        QVERIFY(Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(pdf));
        const QString testo = PdfTest::pdfText(pdf);
        QVERIFY2(testo.contains(QLatin1String("Auditor")), qPrintable(testo));
    }
    // Every key names one row: the image is still found under its key, and
    // the new attachment under its own.
    QCOMPARE(chiavi(tabella).count(QStringLiteral("attachment_2")), 1);
    QCOMPARE(chiavi(tabella).count(QStringLiteral("attachment_3")), 1);
    // Uses the table's own lookup by key, which must lead to the image and not to the new
    // attachment.
    int riga = -1;
    QVERIFY(tabella->GetNrRiga(100, QStringLiteral("attachment_2"), riga));
    CampoMimeType logo;
    QVERIFY(logo.FromJson(
        tabella->GetRigheMap(KDTabDati::ListaBase)->at(riga)->CampoDatiGetString(105)));
    QCOMPARE(logo.GetAttachmentType(QString()), CampoMimeType::ContentTypePng);
    CampoMimeType nuovo;
    QVERIFY(nuovo.FromJson(campo(tabella, QStringLiteral("attachment_3"), 105)));
    QCOMPARE(nuovo.GetAttachmentType(QString()), CampoMimeType::ContentTypeHtml);
    QVERIFY(nuovo.GetAttachmentString(QString()).contains(QLatin1String("Auditor")));
    // While the dialog is open a new attachment stands after the existing ones.
    QCOMPARE(elencati, (QStringList { "Notes", "Attachment 3" }));
    QCOMPARE(campo(tabella, QStringLiteral("attachment_3"), 102), QStringLiteral("Attachment 3"));

    // The report lists the new key: the next dialog shows it ticked.
    QVERIFY(runBalanceSheet(b, [](DlgDoppiabaseStampa* dialogo) {
        // The new attachment is now in row 0, because included keys come before the others when
        // the page loads. For an empty list value(0) gives an empty string, so the condition ends
        // before item(0) is used.
        auto* pagina = dialogo->findChild<TabDoppiabaseStampaAllegati*>();
        if (!pagina || nomi(pagina->model()).value(0) != QLatin1String("Attachment 3")
            || pagina->model()->item(0)->checkState() != Qt::Checked)
            return false;
        return pressOk(dialogo);
    }));
}

// Saves a new name and then a new text through the same page. The first save must leave the stored
// JSON identical to the character; the second may replace the default attachment's data and
// nothing else.
void TabDoppiabaseStampaAllegatiTest::editedTextChangesOnlyTheText()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    KDTabDati* tabella = documenti(b);
    const QString ricco = richValue(QStringLiteral("<p>Old</p>"));
    JournalBooks::aggiungi(tabella,
        { { 100, QStringLiteral("a") }, { 102, QStringLiteral("Notes") }, { 105, ricco } });
    QStringList incluse { QStringLiteral("a") };
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();

    // A new name alone leaves the stored value as it was.
    pagina.model()->item(0)->setText(QStringLiteral("Auditor's notes"));
    QVERIFY(pagina.LeggiDatiDialog());
    QCOMPARE(campo(tabella, QStringLiteral("a"), 102), QStringLiteral("Auditor's notes"));
    QCOMPARE(campo(tabella, QStringLiteral("a"), 105), ricco);

    // The edit button opens the editor on the current row, and the queued answer replaces its
    // text.
    answerEditor(QStringLiteral("<p>New</p>"));
    pagina.findChild<QPushButton*>(QStringLiteral("editButton"))->click();
    QVERIFY(pagina.LeggiDatiDialog());
    const QString scritto = campo(tabella, QStringLiteral("a"), 105);
    CampoMimeType valore;
    QVERIFY(valore.FromJson(scritto));
    QCOMPARE(valore.GetAttachmentType(QString()), CampoMimeType::ContentTypeHtml);
    QVERIFY(valore.GetAttachmentString(QString()).contains(QLatin1String("New")));
    QVERIFY(!valore.GetAttachmentString(QString()).contains(QLatin1String("Old")));
    // Author, revision, width and the second attachment survive the edit; the changed text itself
    // is checked above.
    QCOMPARE(withoutDefaultData(scritto), withoutDefaultData(ricco));
    // One step comes from the rename and one from the new text, since each save that changes
    // something adds its own.
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 2);
    // The row is rewritten and not joined by a second one under the same key.
    QCOMPARE(chiavi(tabella).count(QStringLiteral("a")), 1);
}

// Mixes ordinary rows with ones the page does not list: an image, unparsable JSON, an unknown
// content type and a row without a key. Loading and saving must neither alter nor drop any of
// them.
void TabDoppiabaseStampaAllegatiTest::untouchedOkLeavesTheTableAsItWas()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    KDTabDati* tabella = documenti(b);
    allegato(tabella, QStringLiteral("attachment_1"), QStringLiteral("Html"),
        CampoMimeType::ContentTypeHtml, QStringLiteral("<p>1</p>"));
    allegato(tabella, QStringLiteral("attachment_2"), QStringLiteral("Plain"),
        CampoMimeType::ContentTypeText, QStringLiteral("two"));
    allegato(tabella, QStringLiteral("logo"), QStringLiteral("Logo"), CampoMimeType::ContentTypePng,
        QString());
    JournalBooks::aggiungi(tabella,
        { { 100, QStringLiteral("rich") }, { 102, QStringLiteral("Rich") },
            { 105, richValue(QStringLiteral("<b>rich</b>")) } });
    // The JSON breaks off in the middle, so it cannot be parsed; the row is left out of the list
    // but has to stay in the table as it is.
    JournalBooks::aggiungi(tabella,
        { { 100, QStringLiteral("broken") }, { 102, QStringLiteral("Broken") },
            { 105, QStringLiteral("{\"_attachements\": {\"_0\": ") } });
    JournalBooks::aggiungi(tabella,
        { { 100, QStringLiteral("odd") }, { 102, QStringLiteral("Odd type") },
            { 105,
                QStringLiteral("{\"_attachements\":{\"_0\":{\"contentType\":"
                               "\"application/x-odd\",\"data\":\"eA==\"}}}") } });
    JournalBooks::aggiungi(tabella, { { 102, QStringLiteral("No key") } });
    // The text is 2 * 1024 * 1024 = 2097152 letters plus the 7 characters of the paragraph tags,
    // so a size limit or a shortened copy on the way would show in the dump.
    const QString grande
        = QStringLiteral("<p>%1</p>").arg(QString(2 * 1024 * 1024, QLatin1Char('x')));
    allegato(tabella, QStringLiteral("big"), QStringLiteral("Big"), CampoMimeType::ContentTypeHtml,
        grande);
    QStringList incluse { QStringLiteral("big"), QStringLiteral("logo"),
        QStringLiteral("attachment_2") };
    // Dump and count are taken before the page exists, so a write by its constructor or by
    // AggiornaDatiDialog would be caught as well.
    const QStringList prima = tableDump(tabella);
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    TabDoppiabaseStampaAllegati pagina(b.motore->GetContDoppia(), incluse, nullptr);
    // Big and Plain come first in the order of the key list, with the image skipped between them;
    // Html and Rich follow in table order.
    QCOMPARE(nomi(pagina.model()), (QStringList { "Big", "Plain", "Html", "Rich" }));
    // The page has already loaded its rows once; loading them again must not count as a change at
    // the save.
    pagina.AggiornaDatiDialog();
    QVERIFY(pagina.LeggiDatiDialog());
    QCOMPARE(tableDump(tabella), prima);
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi);
    // The image is not listed, so the report no longer includes it.
    QCOMPARE(incluse, (QStringList { "big", "attachment_2" }));
}

// The class with Q_OBJECT is defined in this source file, so its generated .moc file is included
// at the end, after the class.
KIVARA_REGISTER_TEST(TabDoppiabaseStampaAllegatiTest)
#include "tst_tabdoppiabasestampaallegati.moc"
