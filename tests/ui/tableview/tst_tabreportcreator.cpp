/*
 * Checks what a table view sends to print: title, contents, orientation, page and columns setup,
 * the preview window and its PDF export. Tests work on a PrintDoc, whose document is listed with
 * the manager and kept open by counted references, one held by the fixture and one by each report
 * creator. Where a modal dialog is expected, its answer is registered with answerModal before the
 * call that opens it, because that call does not return until the dialog closes. Printed contents
 * are judged by exporting a PDF and looking for words in its text.
 */
#include "base/commands/copiarighebuffer.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/managerfixture.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/dlgdeftabstampa.h"
#include "ui/dialogs/dlglistacampi.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/tableview/tabreportcreator.h"
#include "ui/widgets/kivtableview.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int TableId = 103;
constexpr int ColName = 10;
constexpr int ColCity = 11;
constexpr int ColNote = 12;

// A listed document with a table of three columns over four rows, shown in
// view 1 ("Base"); view 2 ("Other") holds the same columns. Column "Note"
// is left out of prints.
struct PrintDoc : cartmgrtest::ManagerFixture
{
    explicit PrintDoc(const QString& viewName = QStringLiteral("Base"))
    {
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Transactions"));
        // No two cells hold the same word, so a word found or missing in a print points to exactly
        // one row and column.
        const char* rows[][3] = { { "Anna", "Bern", "n1" }, { "Bruno", "Chur", "n2" },
            { "Carla", "Davos", "n3" }, { "Dario", "Emmen", "n4" } };
        for (const auto& r : rows)
            builder.row({ { ColName, QLatin1String(r[0]) }, { ColCity, QLatin1String(r[1]) },
                { ColNote, QLatin1String(r[2]) } });
        std::unique_ptr<KivCartella> made = builder.build();
        // Ownership leaves the unique_ptr and the manager lists the document. ReferenceAdd then
        // counts the fixture's own reference, which the destructor or the test itself has to give
        // back.
        book = made.release();
        mgr->AddKivCartella(book);
        book->ReferenceAdd();
        // Leaves the history room for the steps that the tests count and take back.
        book->GetStoriaUndo().SetNrMaxUndo(20);
        table = book->GetTabDati(TableId);
        for (int nr : { 1, 2 }) {
            ColonnaList vista;
            vista.SetNrVista(nr);
            vista.SetNomeVista(nr == 1 ? viewName : QStringLiteral("Other"), false);
            table->GetVisteList().SetVista(vista);
        }
        for (const auto& c : { qMakePair(QStringLiteral("Name"), ColName),
                 qMakePair(QStringLiteral("City"), ColCity),
                 qMakePair(QStringLiteral("Note"), ColNote) }) {
            TipoColonna column(c.first, c.second, TipoDefCampo(TVC_TESTO), 300);
            column.SetNomeCampoXML(c.first);
            // Headings differ from the column names, as "CityHead" for "City", so a printed
            // heading cannot be mistaken for other text.
            column.SetIntestazione1(c.first + QStringLiteral("Head"));
            if (c.second == ColNote)
                column.SetExcludeFromPrint(true);
            table->AppendColonna(column);
        }
        view = std::make_unique<TabDatiView>(table, nullptr);
        view->resize(700, 400);
        view->show();
    }

    ~PrintDoc()
    {
        // The view goes first, since it works on a table of the document. A null book means the
        // test has already given the document back, and a second release must not follow.
        view.reset();
        if (book)
            mgr->RilasciaKivCartella(book, false);
    }

    // Selects a block given by zero-based row and column numbers, both corners included. Moving
    // the current cell with NoUpdate leaves the selection alone; ClearAndSelect then replaces
    // whatever was selected before.
    void selectBlock(int top, int left, int bottom, int right)
    {
        QAbstractItemModel* model = view->GetTableView()->model();
        view->GetTableView()->selectionModel()->setCurrentIndex(
            model->index(top, left), QItemSelectionModel::NoUpdate);
        view->GetTableView()->selectionModel()->select(
            QItemSelection(model->index(top, left), model->index(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
    }

    // The words of the creator's document laid out to PDF.
    QStringList printedWords(TabReportCreator& creator)
    {
        Report::DocumentNode document;
        Report::CssStyleSheet styles;
        const QSizeF page(595.28, 841.89);
        // Failures come back as a marker in the list, so that a check for an expected word fails
        // and prints are not taken for merely empty.
        if (!creator.CreaDocumento(&document, &styles, page, QtMarginsF()))
            return { QStringLiteral("NO DOCUMENT") };
        Report::ReportExporterTool tool(document, styles, page, nullptr);
        const QString path = doc(QStringLiteral("print.pdf"));
        if (!tool.ExportPdf(path))
            return { QStringLiteral("NO PDF") };
        // Line breaks and runs of spaces are folded before splitting, so contains() on the result
        // compares whole words: "n1" would not match "n12".
        return PdfTest::pdfText(path).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    // Print settings belong to a view and not to the table, hence the view number.
    DefStruTabStampa printSettings(int nrVista) const
    {
        return table->GetVisteList().GetVista(nrVista).GetDefStruTabStampa();
    }

    // The document is held through the reference count and not by this pointer. A test that
    // releases it must set the pointer to null.
    KivCartella* book = nullptr;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
};

} // namespace

class TabReportCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void titleJoinsFileTableAndView_data();
    void titleJoinsFileTableAndView();
    void selectionPrintsAloneUnlessIgnored();
    void orientationFollowsThePrintedView();
    void cancelledPageSetupChangesNothing();
    void confirmedPageSetupIsOneUndoStepOnThatView();
    void deletedTableLeavesACreatorWithoutSource();
    void documentStaysOpenUntilTheCreatorGoes();
    void printingWithoutPrinterSaysSo();
    void columnsSetupDeletesAColumnAndForgetsCopiedRows();
    void columnsSetupOfAFollowingTableAddsAndDeletesNothing();
    void previewShowsTheTableAndKeepsItsDocumentUntilItCloses();
    void previewClosesWhenTheTableGoes();
    void previewExportShowsStyledMarkedAndBrokenRows();
};

void TabReportCreatorTest::titleJoinsFileTableAndView_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("viewName");
    QTest::addColumn<QString>("title");
    // The title joins its parts with " - ". The file contributes its name without folder or
    // extension: "company 2017.ac2" gives "company 2017".
    QTest::newRow("file, table and view") << "company 2017.ac2"
                                          << "Base"
                                          << "company 2017 - Transactions - Base";
    QTest::newRow("view named as the table") << "company 2017.ac2"
                                             << "Transactions"
                                             << "company 2017 - Transactions";
    QTest::newRow("never saved") << ""
                                 << "Base"
                                 << "Transactions - Base";
}

void TabReportCreatorTest::titleJoinsFileTableAndView()
{
    QFETCH(QString, file);
    QFETCH(QString, viewName);
    QFETCH(QString, title);
    PrintDoc fixture(viewName);
    // An empty file name stands for a document that was never saved, whose title then starts with
    // the table.
    if (!file.isEmpty())
        QVERIFY(fixture.book->SalvaInFile(fixture.doc(file), false, false));
    TabReportCreator creator(fixture.view.get());
    QCOMPARE(creator.TitoloReport(), title);
}

void TabReportCreatorTest::selectionPrintsAloneUnlessIgnored()
{
    PrintDoc fixture;
    {
        // With no block selected the whole table is printed, apart from the Note column. The inner
        // block ends this creator before the selection is made.
        TabReportCreator creator(fixture.view.get());
        const QStringList words = fixture.printedWords(creator);
        for (const char* word : { "NameHead", "CityHead", "Anna", "Bern", "Dario", "Emmen" })
            QVERIFY2(words.contains(QLatin1String(word)), word);
        // Left out of prints.
        QVERIFY(!words.contains(QStringLiteral("n1")));
        QVERIFY(!words.contains(QStringLiteral("NoteHead")));
    }
    // Rows 2 and 3 of the city column alone.
    fixture.selectBlock(1, 1, 2, 1);
    TabReportCreator creator(fixture.view.get());
    QStringList words = fixture.printedWords(creator);
    for (const char* word : { "Chur", "Davos", "CityHead" })
        QVERIFY2(words.contains(QLatin1String(word)), word);
    // Both directions are covered: Bern and Emmen share the column but lie outside the rows, while
    // Bruno shares a row with Chur but lies outside the column.
    for (const char* word : { "Bern", "Emmen", "Bruno", "NameHead" })
        QVERIFY2(!words.contains(QLatin1String(word)), word);

    // The selection is still in place and the creator is the same; the flag alone brings the other
    // rows back.
    creator.SetIgnoraSelezione(true);
    words = fixture.printedWords(creator);
    for (const char* word : { "Anna", "Bern", "Dario", "Emmen" })
        QVERIFY2(words.contains(QLatin1String(word)), word);
}

void TabReportCreatorTest::orientationFollowsThePrintedView()
{
    PrintDoc fixture;
    TabReportCreator creator(fixture.view.get());
    // 2 is the answer for a view without the landscape setting, 1 for one that has it.
    QCOMPARE(creator.OrientamentoPagina(), 2);
    ColonnaList vista = fixture.table->GetVisteList().GetVista(1);
    DefStruTabStampa settings = vista.GetDefStruTabStampa();
    settings.stOrizzontale = true;
    vista.SetDefStruTabStampa(settings);
    // The changes above were made on a local list, and the view takes them over with this call.
    // With false as its second argument the save leaves no undo step.
    QVERIFY(creator.SalvaParametri(vista, false));
    QCOMPARE(creator.OrientamentoPagina(), 1);
    QCOMPARE(fixture.book->GetStoriaUndo().GetUndoCount(), 0);
}

void TabReportCreatorTest::cancelledPageSetupChangesNothing()
{
    PrintDoc fixture;
    // Known starting values: a setting or modified flag left on by the fixture would otherwise
    // look like an effect of the dialog.
    fixture.settings.PrintAllBW = false;
    fixture.table->SetModified(false);
    const DefStruTabStampa before = fixture.printSettings(1);
    TabReportCreator creator(fixture.view.get());
    // The handler returns false for a window that is not the expected dialog and true once it has
    // answered.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDefTabStampa*>(modal);
        if (!dialog)
            return false;
        // Both boxes are changed before the dialog is rejected, so that there is something to
        // throw away: one belongs to the view, the other to the general settings.
        dialog->findChild<QCheckBox*>(QStringLiteral("landscape"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("blackAndWhite"))->setChecked(true);
        dialog->reject();
        return true;
    });
    QVERIFY(!creator.ModificaParametri(nullptr));
    QVERIFY(fixture.printSettings(1) == before);
    QCOMPARE(fixture.book->GetStoriaUndo().GetUndoCount(), 0);
    QVERIFY(!fixture.settings.PrintAllBW);
    QVERIFY(!fixture.table->IsModified());
}

void TabReportCreatorTest::confirmedPageSetupIsOneUndoStepOnThatView()
{
    PrintDoc fixture;
    fixture.settings.PrintAllBW = false;
    fixture.table->SetModified(false);
    const DefStruTabStampa before = fixture.printSettings(1);
    const ColonnaList otherBefore = fixture.table->GetVisteList().GetVista(2);
    // Saving the page setup stores a whole view, so the number of columns is kept to show that
    // none was lost on the way.
    const int columns = fixture.table->GetVisteList().GetVista(1).length();
    QString title;
    answerModal([&title](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDefTabStampa*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        dialog->findChild<QCheckBox*>(QStringLiteral("landscape"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("blackAndWhite"))->setChecked(true);
        dialog->accept();
        return true;
    });
    QVERIFY(fixture.view->FormatoPaginaModifica());
    QCOMPARE(title, QStringLiteral("Page Setup [Base]"));
    QVERIFY(fixture.printSettings(1).stOrizzontale);
    // The black-and-white choice goes to the general settings, the orientation to the view;
    // together they make a single undo step.
    QVERIFY(fixture.settings.PrintAllBW);
    QCOMPARE(fixture.book->GetStoriaUndo().GetUndoCount(), 1);
    QCOMPARE(fixture.book->GetStoriaUndo().GetStringUndo(), QStringLiteral("Edit view"));
    QVERIFY(fixture.table->IsModified());
    QCOMPARE(fixture.table->GetVisteList().GetVista(1).length(), columns);
    // View 2 belongs to the same table and must keep its own print settings.
    QVERIFY(fixture.printSettings(2) == otherBefore.GetDefStruTabStampa());

    QVERIFY(fixture.book->GetStoriaUndo().UndoOperazione());
    QVERIFY(fixture.printSettings(1) == before);
}

void TabReportCreatorTest::deletedTableLeavesACreatorWithoutSource()
{
    PrintDoc fixture;
    const int references = fixture.book->ReferenceCount();
    TabReportCreator creator(fixture.view.get());
    QCOMPARE(fixture.book->ReferenceCount(), references + 1);
    QSignalSpy deleted(&creator, &IReportCreator::sourceDataDeleted);
    // Deleting the table must signal once and make the creator give its reference back at once,
    // though the creator itself lives on.
    QVERIFY(fixture.book->DeleteKivDataUnit(fixture.table, true));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(fixture.book->ReferenceCount(), references);
    // From here on the creator has no table, and its methods must answer without one: an empty
    // title, the default orientation, no document and no dialog.
    QVERIFY(creator.TitoloReport().isEmpty());
    QCOMPARE(creator.OrientamentoPagina(), 2);
    Report::DocumentNode document;
    Report::CssStyleSheet styles;
    QVERIFY(!creator.CreaDocumento(&document, &styles, QSizeF(500, 800), QtMarginsF()));
    // The refusal must also leave the passed document untouched, not half filled.
    QVERIFY(document.GetChilds().isEmpty());
    QVERIFY(!creator.ModificaParametri(nullptr));
}

void TabReportCreatorTest::documentStaysOpenUntilTheCreatorGoes()
{
    PrintDoc fixture;
    // Held by pointer so that the test can choose the moment at which the creator dies.
    auto creator = std::make_unique<TabReportCreator>(fixture.view.get());
    // The window goes first and the test gives its own reference back: the
    // creator alone keeps the document open.
    fixture.view.reset();
    // The release returns the references that remain: 1, the creator's.
    QCOMPARE(fixture.mgr->RilasciaKivCartella(fixture.book, false), 1);
    QVERIFY(fixture.mgr->isCartellaValid(fixture.book));
    creator.reset();
    QVERIFY(!fixture.mgr->isCartellaValid(fixture.book));
    // The document is gone, so the fixture's destructor must not release it again.
    fixture.book = nullptr;
}

void TabReportCreatorTest::printingWithoutPrinterSaysSo()
{
    // The message under test appears when no printer is found, so a machine that has one cannot
    // run this path and the test is skipped there.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("This machine has a printer; the missing-printer path needs none");
    PrintDoc fixture;
    fixture.view->Stampa();
    QVERIFY(
        fixture.messageTexts().contains(QStringLiteral("There is no default printer selected.")));
}

void TabReportCreatorTest::columnsSetupDeletesAColumnAndForgetsCopiedRows()
{
    PrintDoc fixture;
    CopiaRigheBuffer buffer;
    // Declared after the buffer, so the registration ends before the buffer does. Through it the
    // columns setup finds the very buffer that this test fills.
    ScopedManagers slot;
    slot.set(&buffer);
    buffer.CopiaRighe(fixture.table, 0, 1);
    QVERIFY(!buffer.isEmpty());
    // The dialog takes its selected column from the view's current cell, so this decides which
    // column the delete button removes.
    fixture.view->GetTableView()->setCurrentIndex(
        fixture.view->GetKivTableModel()->indexNcd(0, ColCity));
    QString title;
    answerModal([&title](QWidget* modal) {
        auto* dialog = qobject_cast<DlgListaCampi*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        // The current column is preselected: delete "City".
        dialog->findChild<QPushButton*>(QStringLiteral("deleteColumn"))->click();
        dialog->accept();
        return true;
    });
    fixture.view->ListaCampiModifica();
    QCOMPARE(title, QStringLiteral("Columns setup [Transactions - Base]"));
    // Rows copied before the change still have the old columns, so the buffer must be emptied.
    QVERIFY(buffer.isEmpty());
    QVERIFY(!fixture.table->GetVisteList().GetVista(1).NcdExist(ColCity));
    QString city;
    // Reads by column number, which works though the view no longer has the column: its contents
    // must be gone too, not just hidden.
    fixture.table->CampoDatiGet(0, ColCity, city);
    QVERIFY(city.isEmpty());
    QCOMPARE(fixture.book->GetStoriaUndo().GetStringUndo(), QStringLiteral("Edit view"));
    // One undo brings back both halves of the deletion, the column in the view and the text in its
    // cells.
    QVERIFY(fixture.book->GetStoriaUndo().UndoOperazione());
    fixture.table->CampoDatiGet(0, ColCity, city);
    QCOMPARE(city, QStringLiteral("Bern"));
    QVERIFY(fixture.table->GetVisteList().GetVista(1).NcdExist(ColCity));
}

void TabReportCreatorTest::columnsSetupOfAFollowingTableAddsAndDeletesNothing()
{
    PrintDoc fixture;
    // 1 hidden, 0 shown, -1 when no columns setup opened.
    const auto buttonsHidden = [&fixture]() {
        int hidden = -1;
        answerModal([&hidden](QWidget* modal) {
            auto* dialog = qobject_cast<DlgListaCampi*>(modal);
            if (!dialog)
                return false;
            // isHidden() tells whether the button itself was hidden, whatever the state of the
            // window around it. Both buttons must be hidden to count as 1.
            hidden = dialog->findChild<QPushButton*>(QStringLiteral("addColumn"))->isHidden()
                    && dialog->findChild<QPushButton*>(QStringLiteral("deleteColumn"))->isHidden()
                ? 1
                : 0;
            dialog->reject();
            return true;
        });
        fixture.view->ListaCampiModifica();
        return hidden;
    };
    // The unlinked table is checked first, to show that the buttons are normally there and that
    // the link made next is what hides them.
    QCOMPARE(buttonsHidden(), 0);
    fixture.table->SetIdTabellaSeguita(100);
    QCOMPARE(buttonsHidden(), 1);
}

void TabReportCreatorTest::previewShowsTheTableAndKeepsItsDocumentUntilItCloses()
{
    PrintDoc fixture;
    fixture.view->Anteprima();
    DlgPrintPreview2* window = DlgPrintPreview2::getPreview();
    QVERIFY(window);
    QPrintPreviewWidget* pages = window->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    // The preview lays out its pages while events are processed, so the count is waited for and
    // not read once.
    QTRY_COMPARE(pages->pageCount(), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Transactions - Base"));

    // The document window goes and the test gives its reference back: the
    // preview's creator alone keeps the document open.
    fixture.view.reset();
    QCOMPARE(fixture.mgr->RilasciaKivCartella(fixture.book, false), 1);
    QVERIFY(fixture.mgr->isCartellaValid(fixture.book));
    QVERIFY(DlgPrintPreview2::closePreview());
    // Closing leaves the window to be deleted later. Sending the deferred deletions now destroys
    // it together with its creator, whose reference was the last one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fixture.mgr->isCartellaValid(fixture.book));
    fixture.book = nullptr;
}

void TabReportCreatorTest::previewClosesWhenTheTableGoes()
{
    PrintDoc fixture;
    fixture.view->Anteprima();
    // QPointer turns null when the window is deleted, so the window can still be asked about after
    // the table has gone.
    QPointer<DlgPrintPreview2> window = DlgPrintPreview2::getPreview();
    QVERIFY(window);
    // Waits until pages exist, so that the table disappears from under a preview that is really
    // showing it.
    QTRY_VERIFY(window->findChild<QPrintPreviewWidget*>()->pageCount() > 0);
    // The document window removes its tab before the table goes.
    fixture.view.reset();
    QVERIFY(fixture.book->DeleteKivDataUnit(fixture.table, true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The preview counts as closed when none is registered, when this window has been deleted, or
    // when it is no longer visible.
    QTRY_VERIFY(!DlgPrintPreview2::getPreview() || !window || !window->isVisible());
    // A preview still registered is closed here, so that it does not carry over into the next
    // test.
    if (DlgPrintPreview2::getPreview())
        DlgPrintPreview2::closePreview();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TabReportCreatorTest::previewExportShowsStyledMarkedAndBrokenRows()
{
    PrintDoc fixture;
    QAbstractItemModel* model = fixture.view->GetTableView()->model();
    // Row 1, Bruno, becomes bold with a yellow background, and row 2, Carla, gets the page break.
    // The break falls before its row: page 1 ends with Bruno and page 2 starts with Carla.
    fixture.view->GetTableView()->setCurrentIndex(model->index(1, 0));
    fixture.view->StileSetBold();
    fixture.view->SetMarkColor(QColor(Qt::yellow), MarksDetails::backgroundColor);
    fixture.view->GetTableView()->setCurrentIndex(model->index(2, 0));
    fixture.view->TogglePageBreak();
    TipoRiga row;
    QVERIFY(fixture.table->RigaGet(1, row));
    // Makes sure that the style has reached the table's row before any output is judged by it.
    QVERIFY(row.GetStileMarkID() != 0);

    fixture.view->Anteprima();
    DlgPrintPreview2* window = DlgPrintPreview2::getPreview();
    QVERIFY(window);
    QTRY_COMPARE(window->findChild<QPrintPreviewWidget*>()->pageCount(), 2);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preview.pdf"));
    answerModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSaveAndDisplay*>(modal);
        if (!dialog)
            return false;
        dialog->fileNameLineEdit()->setText(path);
        // The saved file must not be opened in another program during a test run.
        dialog->SetDisplayAfterSave(false);
        dialog->accept();
        return true;
    });
    // The slot is called by its name; if no slot had that name, invokeMethod would return false
    // and the test would stop here.
    QVERIFY(QMetaObject::invokeMethod(window, "_q_exportPdf"));
    // Asks pdftotext for a single page, with the same number as first and last page and "-" to
    // write to standard output, so that each word can be tied to its page.
    const auto page = [&path](int n) {
        return PdfTest::run(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                path, QStringLiteral("-") })
            .simplified()
            .split(QLatin1Char(' '));
    };
    const QStringList first = page(1);
    const QStringList second = page(2);
    for (const char* word : { "Transactions", "NameHead", "Anna", "Bruno" })
        QVERIFY2(first.contains(QLatin1String(word)), word);
    // The heading has to appear again on the second page, not just above the first rows.
    for (const char* word : { "NameHead", "Carla", "Dario" })
        QVERIFY2(second.contains(QLatin1String(word)), word);
    QVERIFY(!first.contains(QStringLiteral("Carla")));
    // Row numbers are off: the numbers are the page numbers' only.
    QVERIFY(!first.contains(QStringLiteral("1")));
    // Extracted text carries no styles, so bold print is looked for in the names of the fonts the
    // PDF uses.
    QVERIFY2(PdfTest::pdfFonts(path).contains(QLatin1String("Bold")),
        qPrintable(PdfTest::pdfFonts(path)));
    QVERIFY(DlgPrintPreview2::closePreview());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

KIVARA_REGISTER_TEST(TabReportCreatorTest)
#include "tst_tabreportcreator.moc"
