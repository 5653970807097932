/*
 * Opens a window on a one-row table with an attachment column and runs the cell's own commands on
 * HTML and script attachments. Road builds the document, column and window; a test then attaches
 * content, makes that cell current with goTo and invokes the view's slot by name. The slots open
 * modal dialogs, so the answering handler is installed before each invocation. Results are read
 * from the cell, from the boxes shown or from the printed preview.
 */
#include "base/models/kivtablemodel.h"
#include "base/tables/campomimetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/htmleditor/dlghtmleditor.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// A person in a document window: a cell's HTML edited in the HTML editor,
// and a cell's attachment run or previewed with the cell's "Show..." command.
class CellEditorsRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void htmlAttachmentIsEditedOnTheSourceTab();
    void attachmentScriptRunsOnItsDocument();
    void attachmentHtmlIsPreviewed();
};

namespace {

constexpr int Items = 100;
constexpr int Attachment = 12;

struct Road
{
    Road()
    {
        doc = f.add(DocumentBuilder().systemKeys().table(Items, QStringLiteral("Items")).row({}));
        // On failure the remaining pointers stay null, and the tests stop at their check of r.tab.
        if (!doc)
            return;
        table = doc->GetTabDati(Items);
        ColonnaList view;
        view.SetNrVista(1);
        table->GetVisteList().SetVista(view);
        // The column is added before the window is made, so the window's model has it by the time
        // goTo asks for its index.
        table->AppendColonna(
            TipoColonna(QStringLiteral("Attachment"), Attachment, TipoDefCampo(TVC_MIME), 300));
        window = f.manager->createNewKivWindow(doc);
        tab = window ? window->ShowKivDataUnit(Items, -1, 0) : nullptr;
    }

    // Takes a table column number, not a view position; indexNcd turns it into the model index for
    // row 0.
    void goTo(int ncd)
    {
        const QModelIndex index = tab->GetKivTableModel()->indexNcd(0, ncd);
        tab->GetTableView()->setFocus();
        tab->GetTableView()->setCurrentIndex(index);
    }

    // The cell holds JSON, with the type and the text stored under the same attachment key.
    // attached() goes the same way back, so both have to use that key.
    void attach(CampoMimeType::ContentType type, const QString& text)
    {
        CampoMimeType mime;
        mime.SetAttachmentType(type, CampoMimeType::ATTACHEMENTKEY0);
        mime.SetAttachment(text, CampoMimeType::ATTACHEMENTKEY0);
        QString json = mime.ToJson();
        table->CampoDatiSet(0, Attachment, json);
    }

    QString attached() const
    {
        CampoMimeType mime;
        mime.FromJson(cell(Attachment));
        return mime.GetAttachmentString(CampoMimeType::ATTACHEMENTKEY0);
    }

    QString cell(int ncd) const
    {
        QString value;
        table->CampoDatiGet(0, ncd, value);
        return value;
    }

    WindowFixture f;
    KivCartella* doc = nullptr;
    KDTabDati* table = nullptr;
    KivDataWindow* window = nullptr;
    TabDatiView* tab = nullptr;
};

} // namespace

void CellEditorsRoadTest::htmlAttachmentIsEditedOnTheSourceTab()
{
    Road r;
    QVERIFY(r.tab);
    r.attach(CampoMimeType::ContentTypeHtml,
        QStringLiteral("<html lang=\"en\"><body><p>old</p></body></html>"));
    r.goTo(Attachment);
    QString shownSource;
    answerModalOf<DlgHtmlEditor>([&](DlgHtmlEditor* editor) {
        auto* tabs = editor->findChild<QTabWidget*>();
        auto* source = editor->findChild<QPlainTextEdit*>();
        // Tab 1 is the source tab. The text is read after the switch, so it is what a person would
        // see there.
        tabs->setCurrentIndex(1);
        shownSource = source->toPlainText();
        QString text = shownSource;
        text.replace(QStringLiteral("<p>old</p>"), QStringLiteral("<p>new</p>"));
        source->setPlainText(text);
        editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(QMetaObject::invokeMethod(r.tab, "editFloatingTriggered"));
    // The attached text had no line breaks, so the ones around the paragraph show that the editor
    // laid the source out anew.
    QVERIFY2(shownSource.contains(QStringLiteral("\n<p>old</p>\n")), qPrintable(shownSource));
    const QString stored = r.attached();
    // The attached text started with a lang attribute and had no head; what is stored is the page
    // as the editor writes it.
    QVERIFY2(stored.startsWith(QStringLiteral("<html>\n<head>")), qPrintable(stored));
    QVERIFY(stored.contains(QStringLiteral("<p>new</p>")));
    // The attribute that makes the page editable belongs to the editor and must not reach the
    // document.
    QVERIFY(!stored.contains(DlgHtmlEditor::editableAttribute()));

    // Cancel keeps the cell.
    const QString before = r.cell(Attachment);
    answerModalOf<DlgHtmlEditor>([](DlgHtmlEditor* editor) {
        editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QVERIFY(QMetaObject::invokeMethod(r.tab, "editFloatingTriggered"));
    QCOMPARE(r.cell(Attachment), before);
}

// The cell's command runs the script on its document at once: the only box
// is the script's own error.
void CellEditorsRoadTest::attachmentScriptRunsOnItsDocument()
{
    Road r;
    QVERIFY(r.tab);
    r.attach(CampoMimeType::ContentTypeJavascript,
        QStringLiteral("// @id = test.cell\nfunction exec() { throw 'from the cell'; }\n"));
    r.goTo(Attachment);
    QStringList shown;
    // The runner's box, then the critical box with the script's error.
    answerEachModal(r.f.area.get(), 2, [&shown](QWidget* modal, int) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            confirmModal(modal);
            return;
        }
        shown << box->text();
        box->close();
    });
    QVERIFY(QMetaObject::invokeMethod(r.tab, "schedaVisualizzaTriggered"));
    // Waits for the count, as the second box need not have been answered by the time the slot
    // returns.
    QTRY_COMPARE(shown.size(), 2);
    for (const QString& text : qAsConst(shown))
        QVERIFY2(text.contains(QStringLiteral("from the cell")), qPrintable(text));
    // Nothing of the run is left in the temporary folder.
    QVERIFY(QDir(r.f.tmp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void CellEditorsRoadTest::attachmentHtmlIsPreviewed()
{
    Road r;
    QVERIFY(r.tab);
    r.attach(CampoMimeType::ContentTypeHtml,
        QStringLiteral("<html><body><p>Shown</p><p>${'ran' + 1}</p></body></html>"));
    r.goTo(Attachment);
    QString printed;
    answerModalOf<DlgPrintPreview2>([&](DlgPrintPreview2* preview) {
        // The check reads the text of the printed preview, so it covers what would reach the
        // paper.
        printed = previewText(QDir(r.f.docs).filePath(QStringLiteral("shown.pdf")), preview);
        preview->reject();
    });
    QVERIFY(QMetaObject::invokeMethod(r.tab, "schedaVisualizzaTriggered"));
    QVERIFY2(printed.contains(QStringLiteral("Shown")), qPrintable(printed));
    // The text's expression runs as part of the preview, without a question.
    QVERIFY2(printed.contains(QStringLiteral("ran1")), qPrintable(printed));
    QCOMPARE(r.f.prompt->Domande().size(), 0);
}

KIVARA_REGISTER_TEST(CellEditorsRoadTest)
#include "tst_celleditorsroad.moc"
