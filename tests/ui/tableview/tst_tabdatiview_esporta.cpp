/*
 * Drives a table view's exports, imports, extractions and document links on a saved book of five
 * rows, then checks the files, messages, undo names and opened addresses that come out. Test
 * functions build their own RowsDoc, so rows, selection and messages do not pass from one to the
 * next. Exports and imports wait in modal dialogs, so a test first arms the answers and only then
 * calls the view's method. Rows are told apart by their dates, which are all different. Tests that
 * lower limits or need a restricted folder run the export in a child process, and links end in a
 * recorder instead of the desktop.
 */
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/childprocess.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/managerfixture.h"
#include "tests/support/testengine.h"
#include "ui/dialogs/dlgconverttopdfbase.h"
#include "ui/dialogs/dlgdatitabexport.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// Columns are addressed by these numbers throughout, and the model turns them into its own
// positions. ColLink gets no value from the fixture's rows, so link cells start empty and a test
// that needs one sets it.
constexpr int TransactionsId = 103;
constexpr int ColDate = 1;
constexpr int ColDescription = 2;
constexpr int ColAmount = 3;
constexpr int ColNote = 4;
constexpr int ColLink = 1027;

// Texts as they go into the builder. Date, amount and note are plain ASCII and pass as Latin-1;
// the description holds UTF-8 bytes and has to be decoded with fromUtf8, or the accented letter
// would become two characters.
struct Row
{
    const char* date;
    const char* description;
    const char* amount;
    const char* note;
};

// A listed, saved book whose Transactions table shows Date, Description,
// Amount and DocLink; Note is hidden. Rows with separators, quotes, line
// breaks and accented letters in their texts.
struct RowsDoc : cartmgrtest::ManagerFixture
{
    // The order matters: rows and table come from the builder, the columns are added next, Note is
    // hidden after that, and the book is saved before the view is made, so the view opens on a
    // finished table and a book that has a file name.
    RowsDoc()
    {
        DocumentBuilder builder;
        builder.systemKeys()
            .engine(
                [](KivCartella* c, const OpzioniCreaCartella& o) { return new TestEngine(c, o); })
            .table(TransactionsId, QStringLiteral("Transactions"));
        // The values overlap on purpose of the extraction tests: rows 0, 2 and 3 hold the same
        // amount, once written 1234.5 instead of 1234.50, while only rows 0 and 2 share the
        // description Rent. A change here alters the expected lists of many tests.
        const Row rows[] = { { "20240131", "Rent", "1234.50", "a" },
            { "20240201", "Caf\xc3\xa9, \"Zur Post\"", "99", "b" },
            { "20240215", "Rent", "1234.5", "c" }, { "20240301", "Two\tparts", "1234.50", "d" },
            { "20240302", "Office", "12", "e" } };
        for (const Row& r : rows)
            builder.row({ { ColDate, QLatin1String(r.date) },
                { ColDescription, QString::fromUtf8(r.description) },
                { ColAmount, QLatin1String(r.amount) }, { ColNote, QLatin1String(r.note) } });
        // From here the fixture holds a plain pointer. Nothing in this struct deletes it; the
        // destructor hands the book back through the manager.
        book = builder.build().release();
        mgr->AddKivCartella(book);
        book->ReferenceAdd();
        // Keeps up to twenty undo steps, as the import and OpenDocument tests read the name of the
        // latest one.
        book->GetStoriaUndo().SetNrMaxUndo(20);
        table = book->GetTabDati(TransactionsId);
        // View 1 enters the list without columns. It must exist before it is fetched by that
        // number further down to hide Note.
        ColonnaList base;
        base.SetNrVista(1);
        base.SetNomeVista(QStringLiteral("Base"), false);
        table->GetVisteList().SetVista(base);
        const struct
        {
            const char* name;
            int ncd;
            TipoValoreCampo type;
        } columns[] = { { "Date", ColDate, TVC_DATA }, { "Description", ColDescription, TVC_TESTO },
            { "Amount", ColAmount, TVC_IMPORTO }, { "Note", ColNote, TVC_TESTO },
            { "DocLink", ColLink, TVC_TESTO } };
        for (const auto& c : columns) {
            // Name, XML name and heading are the same word, so a test can expect "Date" or
            // "DocLink" in a file whichever of the three an export uses for its header.
            TipoColonna column(QLatin1String(c.name), c.ncd, TipoDefCampo(c.type), 300);
            column.SetNomeCampoXML(QLatin1String(c.name));
            column.SetIntestazione1(QLatin1String(c.name));
            table->AppendColonna(column);
        }
        // The visibility is changed on a local object, so it has to be set back into the list;
        // without SetVista the Note column would stay visible and turn up in every expected
        // header.
        ColonnaList vista = table->GetVisteList().GetVista(1);
        vista.SetColonnaVisibile(ColNote, false);
        table->GetVisteList().SetVista(vista);
        // Gives the book its file, books.ac2 in the fixture's document folder. Relative links and
        // the test that exports over the open book depend on that name.
        requireSaved(book->SalvaInFile(doc(QStringLiteral("books.ac2")), false, false));
        view = show(table);
    }

    ~RowsDoc()
    {
        // The views work on the book's table, so they have to be gone before the book is released.
        views.clear();
        view.reset();
        mgr->RilasciaKivCartella(book, false);
    }

    // Saving is a precondition of every test here; a failure shows at once.
    static void requireSaved(bool saved)
    {
        // QVERIFY would only return from this helper and let the test go on with an unsaved book;
        // qFatal ends the whole process instead.
        if (!saved)
            qFatal("The test book could not be saved");
    }

    // The caller owns the view. A test that keeps one must declare it after the fixture, so that
    // it is destroyed before the table it shows.
    std::unique_ptr<TabDatiView> show(KDTabDati* shown)
    {
        auto made = std::make_unique<TabDatiView>(shown, nullptr);
        made->resize(800, 400);
        made->show();
        return made;
    }

    // Takes a row and a column number, not a model column, so tests do not depend on where the
    // model puts a column.
    QModelIndex cell(TabDatiView& on, int row, int ncd) const
    {
        return on.GetKivTableModel()->indexNcd(row, ncd);
    }

    // Goes through the table view rather than its selection model, so the cell is also selected by
    // the view's own rules, as a user's move to it would do.
    void setCurrent(TabDatiView& on, int row, int ncd)
    {
        on.GetTableView()->setCurrentIndex(cell(on, row, ncd));
    }

    // Corners are given as rows and column numbers, both ends included. The current cell moves
    // first with NoUpdate and leaves the selection alone; ClearAndSelect then makes the block the
    // whole selection, whatever was selected before.
    void selectBlock(int top, int leftNcd, int bottom, int rightNcd)
    {
        QItemSelectionModel* selection = view->GetTableView()->selectionModel();
        selection->setCurrentIndex(cell(*view, top, leftNcd), QItemSelectionModel::NoUpdate);
        selection->select(QItemSelection(cell(*view, top, leftNcd), cell(*view, bottom, rightNcd)),
            QItemSelectionModel::ClearAndSelect);
    }

    // The list must not be empty, since its first row takes the cursor. Rows are added one by one,
    // so {1, 4} gives two separate whole rows without the ones between them. The cursor moves
    // last, with NoUpdate, because another flag could change the selection just made.
    void selectRows(const QList<int>& rows)
    {
        QItemSelectionModel* selection = view->GetTableView()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(view->GetKivTableModel()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->setCurrentIndex(
            view->GetKivTableModel()->index(rows.first(), 1), QItemSelectionModel::NoUpdate);
    }

    // One entry for each row, in table order. The string is declared inside the loop, so a value
    // can't carry over from the row before.
    QStringList column(KDTabDati* from, int ncd) const
    {
        QStringList values;
        for (int r = 0; r < from->GetNrRighe(); ++r) {
            QString value;
            from->CampoDatiGet(r, ncd, value);
            values << value;
        }
        return values;
    }

    // Joins date, description, amount and link with bars, so an imported row with just a date and
    // a text reads "20250105|Shop||". Note is left out: it is hidden, and the text export leaves
    // it out as well.
    QStringList rowsAsText(KDTabDati* from) const
    {
        QStringList rows;
        for (int r = 0; r < from->GetNrRighe(); ++r) {
            QStringList cells;
            for (int ncd : { ColDate, ColDescription, ColAmount, ColLink }) {
                QString value;
                from->CampoDatiGet(r, ncd, value);
                cells << value;
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Every cell in the form the table stores after checking it, as rows
    // typed or imported are.
    void normalise()
    {
        // textRoundTrip needs this before it notes the rows: the fixture's texts went in as
        // written, while the import stores checked ones, so a mere difference in form would look
        // like lost data.
        const ColonnaList campi = table->GetVisteList().GetListaCampi();
        for (int r = 0; r < table->GetNrRighe(); ++r) {
            TipoRiga riga;
            table->RigaGet(r, riga);
            for (int ncd : { ColDate, ColDescription, ColAmount, ColLink }) {
                QString value = riga.CampoDatiGetString(ncd);
                // The check works on the string it is given, and what it leaves there is written
                // back to the row.
                campi.GetColonnaByNcd(ncd).GetDefCampo().TestaValore(value);
                riga.CampoDatiSet(ncd, value);
            }
            table->RigaSet(r, riga);
        }
    }

    // One line per message, text and value joined by a bar, such as "Column not found|Who", so a
    // test can look for either part or both together.
    QStringList errorTexts() const
    {
        QStringList texts;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            texts << m.testo + QLatin1Char('|') + m.valore;
        return texts;
    }

    // Both are borrowed pointers: the table belongs to the book, and the book goes back to the
    // manager in the destructor.
    KivCartella* book = nullptr;
    KDTabDati* table = nullptr;
    std::unique_ptr<TabDatiView> view;
    QList<std::shared_ptr<TabDatiView>> views;
};

// Answers the text dialog (export or import) with a file and its options,
// then every further box with `boxAnswer`.
void answerTextDialog(QObject* context, const QString& file, int type, bool headers, bool unicode,
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok, int modals = 1)
{
    // Has to be armed before the view's method is called, as that call opens the dialog and does
    // not return until it is closed. The lambda copies its values because it runs after this
    // function has returned. Pass modals as 2 where the file already exists, for then a question
    // to replace it follows the dialog.
    answerEachModal(context, modals, [=](QWidget* modal, int) {
        // Boxes are sorted out first, for a QMessageBox is a QDialog too and would otherwise be
        // rejected as an unexpected dialog further down.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(boxAnswer)->click();
            return;
        }
        // Import dialogs are answered through this cast as well, so the import tests rely on the
        // import dialog being a kind of DlgDatiTabExport.
        auto* dialog = qobject_cast<DlgDatiTabExport*>(modal);
        if (!dialog) {
            // An unexpected dialog is closed, so the test goes on to a failing check instead of
            // hanging in it.
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            return;
        }
        // Widgets are found by object name. File name, format, headers and unicode are taken as
        // present and used without a check; the three options looked up with an if may be absent.
        // A bare name like "rows.txt" ends up in the fixture's document folder, where the tests
        // read it.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(file);
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("format"));
        // The formats are listed by their number, from 1.
        format->setCurrentIndex(type - 1);
        dialog->findChild<QCheckBox*>(QStringLiteral("columnHeaders"))->setChecked(headers);
        dialog->findChild<QCheckBox*>(QStringLiteral("unicode"))->setChecked(unicode);
        if (auto* visible = dialog->findChild<QCheckBox*>(QStringLiteral("visibleColumns")))
            visible->setChecked(true);
        // Keeps the exported file from being opened in a desktop program during the test.
        if (auto* display = dialog->findChild<QCheckBox*>(QStringLiteral("displayFile")))
            display->setChecked(false);
        if (auto* clipboard = dialog->findChild<QCheckBox*>(QStringLiteral("fromClipboard")))
            clipboard->setChecked(false);
        dialog->accept();
    });
}

// A file that can't be opened gives "MISSING" instead of nothing, so a failed comparison tells an
// absent file from an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("MISSING");
}

} // namespace

// Covers extraction, export and import of rows. The slots named with _data fill a table, and the
// slot of the same name without it runs once for each line there.
class TabDatiViewEsportaTest : public QObject
{
    Q_OBJECT

private slots:
    void amountExtractedByNumericEquality();
    void secondExtractionRefinesTheFirst();
    void wholeRowsAreCopiedAsSelected();
    void oneCellExportsTheWholeTableABlockOnlyItself();
    void cancelledOverwriteWritesNothing();
    void textWithoutUnicodeFlagKeepsEveryCharacter();
    void splitSelectionRefusalNamesNoPlace();
    void failedTextExportKeepsThePreviousFileSilently();
    void anExportOverTheOpenBookIsRefused_data();
    void anExportOverTheOpenBookIsRefused();
    void exportOnAFullDiskKeepsThePreviousFile_data();
    void exportOnAFullDiskKeepsThePreviousFile();
    void exportWritesAWritableFileInAReadOnlyFolder_data();
    void exportWritesAWritableFileInAReadOnlyFolder();
    void textRoundTrip_data();
    void textRoundTrip();
    void headerlessImportFillsTheFirstVisibleColumn();
    void badImportFiles_data();
    void badImportFiles();
    void pdfExportOfABlockHoldsExactlyIt();
    void latexExportIsACompleteDocument();
    void formatExportsWriteTheSelectedRows_data();
    void formatExportsWriteTheSelectedRows();
    void importFromTheClipboard();
    void eachFormatProposesItsOwnLastFile();
};

// Starts on 1234.50 and expects the row with 1234.5 too: a comparison of the texts would give two
// rows, one of numbers gives three.
void TabDatiViewEsportaTest::amountExtractedByNumericEquality()
{
    RowsDoc fixture;
    fixture.setCurrent(*fixture.view, 0, ColAmount);
    // The spy must exist before the extraction, as the signal comes during that call. It carries
    // the new table's id, the row 0 and the column the extraction started from.
    QSignalSpy shown(fixture.view.get(), &TabDatiView::ShowKivDataUnitRequested);
    KDTabDati* extract = fixture.view->RigheEstraiStessoContentuto();
    QVERIFY(extract);
    QCOMPARE(extract->GetId(), 1000);
    QCOMPARE(fixture.column(extract, ColDate), QStringList({ "20240131", "20240215", "20240301" }));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(0).toInt(), 1000);
    QCOMPARE(shown.first().at(1).toInt(), 0);
    QCOMPARE(shown.first().at(2).toInt(), ColAmount);
}

// Extracts from an extraction. The amount alone would match three rows of the full table, but the
// row of 20240301 is already out because its description is not Rent.
void TabDatiViewEsportaTest::secondExtractionRefinesTheFirst()
{
    RowsDoc fixture;
    fixture.setCurrent(*fixture.view, 0, ColDescription);
    KDTabDati* first = fixture.view->RigheEstraiStessoContentuto();
    QVERIFY(first);
    QCOMPARE(fixture.column(first, ColDate), QStringList({ "20240131", "20240215" }));

    // In the extraction, by the amount of its first row: only "Rent" rows
    // with that amount stay, not row 4 which has the amount alone.
    std::unique_ptr<TabDatiView> inExtract = fixture.show(first);
    fixture.setCurrent(*inExtract, 0, ColAmount);
    KDTabDati* second = inExtract->RigheEstraiStessoContentuto();
    QVERIFY(second);
    QCOMPARE(fixture.column(second, ColDate), QStringList({ "20240131", "20240215" }));
    // Starts again from the first extraction, which its view still shows after the second one was
    // made. Dates are unique, so one row is left.
    fixture.setCurrent(*inExtract, 0, ColDate);
    KDTabDati* third = inExtract->RigheEstraiStessoContentuto();
    QVERIFY(third);
    QCOMPARE(fixture.column(third, ColDate), QStringList({ "20240131" }));
}

// Rows 1 and 4 share no value, so only the selection can bring them together: with whole rows
// selected, the content of the current cell plays no part.
void TabDatiViewEsportaTest::wholeRowsAreCopiedAsSelected()
{
    RowsDoc fixture;
    fixture.selectRows({ 1, 4 });
    KDTabDati* extract = fixture.view->RigheEstraiStessoContentuto();
    QVERIFY(extract);
    QCOMPARE(fixture.column(extract, ColDate), QStringList({ "20240201", "20240302" }));
    QVERIFY(extract->GetPreferitiClassId().isEmpty());
}

void TabDatiViewEsportaTest::oneCellExportsTheWholeTableABlockOnlyItself()
{
    RowsDoc fixture;
    const QString path = fixture.doc(QStringLiteral("rows.txt"));
    // One current cell does not count as a block, so all five rows are expected although the
    // cursor stands on the third.
    fixture.setCurrent(*fixture.view, 2, ColAmount);
    answerTextDialog(this, QStringLiteral("rows.txt"), 1, true, true);
    fixture.view->RigheEsportaTxt();
    QStringList lines = QString::fromUtf8(readAll(path)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(), QStringLiteral("Date\tDescription\tAmount\tDocLink"));
    // Counts the lines with a date, one for each row; header and trailing empty piece hold no
    // "2024".
    QCOMPARE(lines.filter(QStringLiteral("2024")).size(), 5);

    // The file is there from the first export, so this time two modals are answered: the dialog
    // and the question to replace it.
    fixture.selectBlock(1, ColDescription, 2, ColAmount);
    answerTextDialog(this, QStringLiteral("rows.txt"), 1, true, true, QMessageBox::Ok, 2);
    fixture.view->RigheEsportaTxt();
    // Every line ends in CR LF, the last one too.
    lines = QString::fromUtf8(readAll(path)).split(QStringLiteral("\r\n"));
    // A text with quotes is wrapped in quotes and its own are doubled, so Zur Post ends in three:
    // two for the inner quote and one that closes the field. The amount keeps its stored form
    // 1234.5. The empty last entry is what split leaves after the final line end.
    QCOMPARE(lines,
        QStringList({ "Description\tAmount",
            QString::fromUtf8("\"Caf\xc3\xa9, \"\"Zur Post\"\"\"\t99"), "Rent\t1234.5", "" }));
}

// The dialog itself is accepted and only the question about the existing file gets Cancel, so the
// old bytes show that nothing is written before that answer.
void TabDatiViewEsportaTest::cancelledOverwriteWritesNothing()
{
    RowsDoc fixture;
    const QString path = fixture.doc(QStringLiteral("rows.txt"));
    QVERIFY(cartmgrtest::writeBytes(path, "previous"));
    answerTextDialog(this, QStringLiteral("rows.txt"), 1, true, true, QMessageBox::Cancel, 2);
    fixture.view->RigheEsportaTxt();
    QCOMPARE(readAll(path), QByteArray("previous"));
}

// Text exports fail without a message, unlike the HTML and XML ones, which the full-disk test
// expects to report the failure. Code that starts to report here breaks this test.
void TabDatiViewEsportaTest::failedTextExportKeepsThePreviousFileSilently()
{
    RowsDoc fixture;
    // The target is a folder: nothing can be written over it.
    const QString name = QStringLiteral("taken");
    QVERIFY(QDir(fixture.docs).mkdir(name));
    answerTextDialog(this, name, 1, true, true, QMessageBox::Ok, 2);
    fixture.view->RigheEsportaTxt();
    QVERIFY(QFileInfo(fixture.doc(name)).isDir());
    QVERIFY2(
        fixture.errorTexts().isEmpty(), qPrintable(fixture.errorTexts().join(QLatin1Char('\n'))));
}

namespace {

// Runs the text export (format 0) or one of the family, answering its dialog
// with the file and any question with Ok.
void runExport(QObject* context, RowsDoc& fixture, int format, const QString& name)
{
    // The text export has its own dialog class and gets the bare name; the other two get the full
    // path in a field called csFileName.
    if (format == 0) {
        answerTextDialog(context, name, 1, true, true, QMessageBox::Ok, 2);
        fixture.view->RigheEsportaTxt();
        return;
    }
    const QString path = fixture.doc(name);
    answerEachModal(context, 2, [path](QWidget* modal, int) {
        // Must come before the QDialog cast, which a message box would pass too; the field lookup
        // would then give null and the call on it would crash.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return;
        dialog->findChild<QLineEdit*>(QStringLiteral("csFileName"))->setText(path);
        dialog->findChild<QCheckBox*>(QStringLiteral("shellExecute"))->setChecked(false);
        dialog->accept();
    });
    // Format 1 is HTML, and whatever else arrives here is exported as XML, so a new kind needs its
    // own branch.
    if (format == 1)
        fixture.view->RigheEsportaHtml();
    else
        fixture.view->RigheEsportaXml();
}

// Shared by three data functions. The column names must stay the same as those the tests fetch,
// and the numbers are the ones runExport understands.
void exportKinds()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("text") << 0 << "rows.txt";
    QTest::newRow("html") << 1 << "rows.html";
    QTest::newRow("xml") << 2 << "rows.xml";
}

} // namespace

void TabDatiViewEsportaTest::anExportOverTheOpenBookIsRefused_data()
{
    exportKinds();
}

// The book's own name typed for the rows: refused before the question to
// replace it, which would otherwise be answered Ok.
void TabDatiViewEsportaTest::anExportOverTheOpenBookIsRefused()
{
    QFETCH(int, format);
    RowsDoc fixture;
    const QString book = fixture.book->GetNomeFile();
    // Read before the export, as the proof is that the book's bytes on disk stay the same.
    const QByteArray before = readAll(book);
    QVERIFY(!before.isEmpty());
    {
        // Two answers are armed but a refused export shows no question. The context object lives
        // just for this block, so an answer still waiting does not outlast the export.
        QObject answers;
        runExport(&answers, fixture, format, QFileInfo(book).fileName());
    }
    QCOMPARE(readAll(book), before);
    bool said = false;
    // One message has to meet all three conditions at once: the text for a book already loaded, a
    // value ending in the book's file name, and the book itself as its place.
    for (const TipoMessaggio& m : fixture.messages.GetListaMessaggi())
        said |= m.testo == QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1))
            && m.valore.endsWith(QFileInfo(book).fileName()) && m.cartella == fixture.book;
    QVERIFY(said);
}

void TabDatiViewEsportaTest::exportOnAFullDiskKeepsThePreviousFile_data()
{
    exportKinds();
}

// A disk that fills while the rows are written leaves the previous export
// whole, not a part of the new one; the formats' family says so.
void TabDatiViewEsportaTest::exportOnAFullDiskKeepsThePreviousFile()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    RowsDoc fixture;
    const QString path = fixture.doc(file);
    QVERIFY(cartmgrtest::writeBytes(path, "previous"));
    const QString failure = AppMsg(AppMsg::ERR_FILENONSCRIVE, -1);
    // The limit holds for a whole process, so it is set in a child; the parent keeps its own and
    // can go on writing for later tests.
    const bool kept = runInChildProcess(
        [&] {
            // Going over the file size limit raises this signal, which ends the process by
            // default. Ignored, it lets the write fail with an error, the way a full disk does.
            std::signal(SIGXFSZ, SIG_IGN);
            // No file may grow past 64 bytes. The text header alone, "Date", "Description",
            // "Amount" and "DocLink" with tabs and CR LF, takes 33, so the five rows can't fit,
            // while the 8 bytes of "previous" do.
            const rlimit limit { 64, 64 };
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return false;
            runExport(this, fixture, format, file);
            const bool reported = fixture.errorTexts().contains(failure + QLatin1Char('|') + path);
            // The old content must be there in every format; a report is asked only of HTML and
            // XML, since the text export fails silently.
            return readAll(path) == "previous" && (format == 0 || reported);
        },
        false);
    QVERIFY(kept);
    // Looked at again from the parent. The listing then shows that no half-written or temporary
    // file whose name starts with "rows" is left beside the old one.
    QCOMPARE(readAll(path), QByteArray("previous"));
    QCOMPARE(QDir(fixture.docs).entryList({ QStringLiteral("rows*") }, QDir::Files),
        QStringList { file });
}

void TabDatiViewEsportaTest::exportWritesAWritableFileInAReadOnlyFolder_data()
{
    exportKinds();
}

// A user who may write the file but not its folder still gets his export.
void TabDatiViewEsportaTest::exportWritesAWritableFileInAReadOnlyFolder()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    RowsDoc fixture;
    const QString path = fixture.doc(file);
    QVERIFY(cartmgrtest::writeBytes(path, "previous"));
    // Qt's permission digits stand for owner, user, group and others: 6 is read and write, 5 is
    // read and search. The file can be written by all of them, its folder by none, so an export
    // that needs a new file in the folder can't work here.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
    QVERIFY(QFile::setPermissions(fixture.docs, QFileDevice::Permissions(0x5555)));
    // Leaves the parent folder open to reading and searching for group and others; without that, a
    // user other than the owner could not reach the document folder at all.
    QVERIFY(QFile::setPermissions(QFileInfo(fixture.docs).absolutePath(),
        QFileDevice::Permissions(0x7755)));
    // Declared after the fixture, so it runs before the fixture is destroyed and the folder can be
    // changed again by then, even when a check returns early.
    const auto restore = qScopeGuard([&fixture] {
        QFile::setPermissions(fixture.docs, QFileDevice::Permissions(0x7700));
    });
    const bool written = runInChildProcess(
        [&] {
            runExport(this, fixture, format, file);
            const QByteArray bytes = readAll(path);
            // Office is the last row's description, so finding it shows that the rows were written
            // through to the end.
            return bytes != "previous" && bytes.contains("Office");
        },
        true);
    QVERIFY(written);
    QVERIFY(readAll(path).contains("Office"));
}

// Without the flag the stream keeps its own encoding, which writes every
// character: none becomes "?".
void TabDatiViewEsportaTest::textWithoutUnicodeFlagKeepsEveryCharacter()
{
    RowsDoc fixture;
    // A euro sign and Cyrillic letters: Latin-1 has none of them, so an encoding of one byte per
    // character would lose them.
    const QString written = QString::fromUtf8("5 \xe2\x82\xac \xd0\x9c\xd0\xb8\xd1\x80");
    TipoRiga riga;
    fixture.table->RigaGet(0, riga);
    riga.CampoDatiSet(ColDescription, written);
    fixture.table->RigaSet(0, riga);
    fixture.setCurrent(*fixture.view, 0, ColDate);
    // The two exports use different names, so neither meets an existing file and one answer each
    // is enough.
    for (bool latex : { false, true }) {
        const QString name = latex ? QStringLiteral("rows.tex") : QStringLiteral("rows.txt");
        answerTextDialog(this, name, 1, true, false);
        if (latex)
            fixture.view->RigheEsportaLatex();
        else
            fixture.view->RigheEsportaTxt();
        const QString text = QString::fromUtf8(readAll(fixture.doc(name)));
        QVERIFY2(text.contains(written), qPrintable(text));
    }
}

// Two blocks cannot be exported: the refusal is said for no cell or table.
void TabDatiViewEsportaTest::splitSelectionRefusalNamesNoPlace()
{
    RowsDoc fixture;
    QItemSelectionModel* selection = fixture.view->GetTableView()->selectionModel();
    KivTableModel* model = fixture.view->GetKivTableModel();
    // These are model positions, not column numbers: rows 0 to 1 of one column, then rows 3 to 4
    // of another. The second selection uses Select to add to the first; ClearAndSelect would leave
    // a single block, which can be exported.
    selection->select(QItemSelection(model->index(0, 0), model->index(1, 0)),
        QItemSelectionModel::ClearAndSelect);
    selection->select(
        QItemSelection(model->index(3, 2), model->index(4, 2)), QItemSelectionModel::Select);
    // No answers are armed here, so the refusal has to come before any dialog opens.
    fixture.view->RigheEsportaTxt();
    fixture.view->RigheEsportaHtml();
    const QList<TipoMessaggio> said = fixture.messages.GetListaMessaggi();
    QCOMPARE(said.size(), 2);
    for (const TipoMessaggio& m : said) {
        QCOMPARE(m.testo, QString(AppMsg(AppMsg::ERR_SELEZIONENONCONTIGUA, -1)));
        // A message can carry the table or the book it is about. This one concerns the selection,
        // so both must be null.
        QVERIFY(!m.dataUnit && !m.cartella);
    }
}

void TabDatiViewEsportaTest::textRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<bool>("headers");
    // Without the Unicode flag the export keeps the stream's own encoding,
    // UTF-8, so the file is read back with the flag: accented letters come
    // back as they were.
    for (int type : { 1, 2, 3 }) {
        for (bool unicode : { true, false }) {
            for (bool headers : { true, false }) {
                // Three types, two encodings and two header choices make twelve cases, each with
                // its own name in the test output.
                QTest::addRow("type %d, %s, %s", type, unicode ? "unicode" : "stream's own",
                    headers ? "header" : "no header")
                    << type << unicode << headers;
            }
        }
    }
}

void TabDatiViewEsportaTest::textRoundTrip()
{
    QFETCH(int, type);
    QFETCH(bool, unicode);
    QFETCH(bool, headers);
    RowsDoc fixture;
    TipoRiga linked;
    fixture.table->RigaGet(0, linked);
    // Fills the otherwise empty link column, so that the last column is tested with content too;
    // the blank in the name checks that values are not cut at spaces.
    linked.CampoDatiSet(ColLink, QStringLiteral("att/Rechnung 1.pdf"));
    fixture.table->RigaSet(0, linked);
    fixture.normalise();
    const QStringList before = fixture.rowsAsText(fixture.table);

    answerTextDialog(this, QStringLiteral("round.txt"), type, headers, unicode);
    fixture.view->RigheEsportaTxt();
    QVERIFY(QFileInfo::exists(fixture.doc(QStringLiteral("round.txt"))));
    // Emptied first, so that all rows found after the import come from the file.
    fixture.table->RigheDelete(0, fixture.table->GetNrRighe());
    QCOMPARE(fixture.table->GetNrRighe(), 0);

    // Unicode is on here whatever the export used, while type and headers must be the same as in
    // the export for the columns to be read back rightly.
    answerTextDialog(this, QStringLiteral("round.txt"), type, headers, true);
    fixture.view->RigheImporta();
    // The export quotes the tab; the import takes texts as typing does,
    // without control characters.
    QStringList expected = before;
    // Only "Two\tparts" is changed by this: it comes back as "Twoparts".
    for (QString& row : expected)
        row.remove(QLatin1Char('\t'));
    QCOMPARE(fixture.rowsAsText(fixture.table), expected);
    QCOMPARE(fixture.book->GetStoriaUndo().GetStringUndo(), QStringLiteral("Import"));
}

// Without a header the fields go to the visible columns from the left, the first to Date and the
// second to Description. The file ends its line with LF alone, which the import accepts.
void TabDatiViewEsportaTest::headerlessImportFillsTheFirstVisibleColumn()
{
    RowsDoc fixture;
    fixture.table->RigheDelete(0, fixture.table->GetNrRighe());
    QVERIFY(cartmgrtest::writeBytes(fixture.doc(QStringLiteral("in.txt")), "20250105\tBakery\n"));
    answerTextDialog(this, QStringLiteral("in.txt"), 1, false, true);
    fixture.view->RigheImporta();
    QCOMPARE(fixture.rowsAsText(fixture.table), QStringList({ "20250105|Bakery||" }));
}

void TabDatiViewEsportaTest::badImportFiles_data()
{
    // Each case gives the file's bytes, the rows expected after the import in the form of
    // rowsAsText, and a piece of text that must be among the messages. An empty message means that
    // messages are not checked.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");
    // Bytes that are no UTF-8 are Latin-1, where a NUL would cut the text
    // short; UTF-8 keeps it.
    QTest::newRow("not utf-8") << QByteArray("Date\tDescription\n20250105\tB\xe4\xff\n")
                               << QStringList({ "20250105|Bäÿ||" }) << QString();
    // The length is given because the array would otherwise end at the NUL: 17 bytes of header, 9
    // for the date and its tab, then B, the accented byte, NUL, C and the line end make 31. The
    // UTF-8 case has no accented byte and so 30.
    QTest::newRow("nul in latin-1") << QByteArray("Date\tDescription\n20250105\tB\xe4\0C\n", 31)
                                    << QStringList() << "Invalid file format";
    QTest::newRow("nul in utf-8") << QByteArray("Date\tDescription\n20250105\tB\0C\n",
        30) << QStringList({ QStringLiteral("20250105|B") + QChar(0) + QStringLiteral("C||") })
                                  << QString();
    // Read on, the two rows after the quote would be part of its value.
    QTest::newRow("quote never closed")
        << QByteArray("Date\tDescription\n20250105\t\"Rent\n20250106\tShop\n20250107\tBus\n")
        << QStringList() << "line 2";
    // A header the table does not know costs only its own column: "x" is dropped and Shop still
    // reaches Description, two fields further on.
    QTest::newRow("unknown header names")
        << QByteArray("Date\tWho\tDescription\n20250105\tx\tShop\n")
        << QStringList({ "20250105|Shop||" }) << "Column not found|Who";
    // The mapping goes on without the names it does not know.
    QTest::newRow("no known header")
        << QByteArray("A\tB\n1\t2\n") << QStringList({ "|||" }) << "Column not found|B";
    // The refused amount leaves its cell empty and is reported; date and description of the same
    // row are kept.
    QTest::newRow("invalid amount")
        << QByteArray("Date\tAmount\tDescription\n20250105\tabc\tShop\n")
        << QStringList({ "20250105|Shop||" }) << "Must be a numeric value";
    // Missing fields stay empty, both the blank line and the one with just tabs become empty rows,
    // and a fourth field that has no header is dropped.
    QTest::newRow("ragged and empty rows")
        << QByteArray("Date\tDescription\tAmount\n20250105\n\n\t\t\n20250106\tShop\t5\textra\n")
        << QStringList({ "20250105|||", "|||", "|||", "20250106|Shop|5|" }) << QString();
    // Type 1 separates by tabs, so the whole first line is read as one unknown name. The data line
    // still adds a row, but an empty one.
    QTest::newRow("wrong separator")
        << QByteArray("Date,Description\n20250105,Shop\n") << QStringList({ "|||" })
        << "Column not found|Date,Description";
    // Rows and message are placeholders for this case; badImportFiles recognises it by its name
    // and checks the length instead.
    QTest::newRow("very long line")
        << QByteArray("Description\n") + QByteArray(200000, 'x') + QByteArray("\n") << QStringList()
        << QString();
}

void TabDatiViewEsportaTest::badImportFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    RowsDoc fixture;
    fixture.table->RigheDelete(0, fixture.table->GetNrRighe());
    QVERIFY(cartmgrtest::writeBytes(fixture.doc(QStringLiteral("bad.txt")), bytes));
    answerTextDialog(this, QStringLiteral("bad.txt"), 1, true, true);
    fixture.view->RigheImporta();
    // The tag must match the name in the data function to the letter. The value may be shortened
    // but not lost or lengthened, so one row with 1 to 200000 characters passes.
    if (QTest::currentDataTag() == QLatin1String("very long line")) {
        QCOMPARE(fixture.table->GetNrRighe(), 1);
        QString text;
        fixture.table->CampoDatiGet(0, ColDescription, text);
        QVERIFY(!text.isEmpty() && text.size() <= 200000);
        return;
    }
    QCOMPARE(fixture.rowsAsText(fixture.table), rows);
    if (!message.isEmpty()) {
        const QString all = fixture.errorTexts().join(QLatin1Char('\n'));
        QVERIFY2(all.contains(message), qPrintable(all));
    }
}

void TabDatiViewEsportaTest::pdfExportOfABlockHoldsExactlyIt()
{
    RowsDoc fixture;
    // Rows 2 to 4, that is the third to the fifth, with two columns. Their notes are c, d and e.
    fixture.selectBlock(2, ColDescription, 4, ColAmount);
    const QString path = fixture.doc(QStringLiteral("block.pdf"));
    // The file does not exist yet, so there is no question to replace it and one answer is enough.
    answerEachModal(this, 1, [path](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgConvertToPdfBase*>(modal);
        if (!dialog)
            return;
        dialog->findChild<QLineEdit*>(QStringLiteral("csFileName"))->setText(path);
        dialog->findChild<QCheckBox*>(QStringLiteral("shellExecute"))->setChecked(false);
        dialog->accept();
    });
    fixture.view->RigheEsportaPdf();
    // Split into whole words, because a search in the running text would find "c" or "d" inside
    // other words and the checks for absent words would fail.
    const QStringList words
        = PdfTest::pdfText(path).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString all = words.join(QLatin1Char(' '));
    for (const char* word : { "Description", "Amount", "Rent", "Office", "12" })
        QVERIFY2(words.contains(QLatin1String(word)), qPrintable(all));
    // Searched in the joined text, as the tab in this cell need not come out as a word break in
    // the PDF.
    QVERIFY2(all.contains(QLatin1String("Two")), qPrintable(all));
    // Rows 1, 2 and 5 and the columns Date, Note and DocLink stay out.
    for (const char* word : { "Date", "Note", "DocLink", "Caf\xc3\xa9,", "99", "c", "d" })
        QVERIFY2(!words.contains(QString::fromUtf8(word)), word);
    // The bookmarks of the export's options stay: the file opens on its outline.
    QVERIFY(PdfTest::qdf(path).contains(QLatin1String("/Outlines")));
}

void TabDatiViewEsportaTest::latexExportIsACompleteDocument()
{
    RowsDoc fixture;
    // Row 3 is the one with a tab in its description, which LaTeX output has to escape.
    fixture.selectRows({ 3 });
    answerTextDialog(this, QStringLiteral("rows.tex"), 1, true, true);
    // A slot for the windows to call: the view has no action or menu entry
    // for it.
    for (QAction* action : fixture.view->findChildren<QAction*>())
        QVERIFY2(!action->text().contains(QLatin1String("Latex")), qPrintable(action->text()));
    fixture.view->RigheEsportaLatex();
    const QString text = QString::fromUtf8(readAll(fixture.doc(QStringLiteral("rows.tex"))));
    // A report holding the selected row in a tabular of the visible columns,
    // headed by their XML names; the tab of the text is escaped.
    const QStringList expected { "\\documentclass{report}", "\\begin{document}",
        "\\begin{tabular}{ l  l  l  l }", "Date & Description & Amount & DocLink\\\\",
        "2024-03-01 & Two\\RightArrowBarparts & 1234.50 & \\\\", "\\end{tabular}",
        "\\end{document}", "" };
    // Compared as a whole, so an added line or blank breaks it. The date comes out as 2024-03-01
    // though it is stored as 20240301, the empty link still gets its column, and lines end in LF,
    // not CR LF as in the text export.
    QCOMPARE(text.split(QLatin1Char('\n')), expected);
}

void TabDatiViewEsportaTest::formatExportsWriteTheSelectedRows_data()
{
    // The numbers only choose the branch in the test's switch; 1 and 2 mean the same formats as in
    // runExport.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("jcsv") << 9 << "rows.jcsv";
    QTest::newRow("html") << 1 << "rows.html";
    QTest::newRow("spreadsheet") << 3 << "rows.xls";
    QTest::newRow("xml") << 2 << "rows.xml";
}

void TabDatiViewEsportaTest::formatExportsWriteTheSelectedRows()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    RowsDoc fixture;
    const QString path = fixture.doc(file);
    // The old file makes the question to replace it appear, which is why two modals are answered.
    QVERIFY(cartmgrtest::writeBytes(path, "previous"));
    // Only the Office row is selected. Rent stands in two other rows, so its absence shows that
    // unselected ones stay out.
    fixture.selectRows({ 4 });
    // The format's dialog, then the question whether to replace the file.
    answerEachModal(this, 2, [path](QWidget* modal, int) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return;
        dialog->findChild<QLineEdit*>(QStringLiteral("csFileName"))->setText(path);
        dialog->findChild<QCheckBox*>(QStringLiteral("shellExecute"))->setChecked(false);
        dialog->accept();
    });
    switch (format) {
    case 9:
        fixture.view->RigheEsportaJCsv();
        break;
    case 1:
        fixture.view->RigheEsportaHtml();
        break;
    case 2:
        fixture.view->RigheEsportaXml();
        break;
    default:
        fixture.view->RigheEsportaExcel();
        break;
    }
    const QString written = QString::fromUtf8(readAll(path));
    QVERIFY2(written.contains(QLatin1String("Office")), qPrintable(written));
    QVERIFY(!written.contains(QLatin1String("Rent")));
    // Every format's file is well-formed, its texts escaped.
    if (format != 9) {
        QXmlStreamReader xml(written);
        // atEnd also becomes true after an error, so the loop ends on a broken file too, and
        // hasError tells the two apart.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString() + QLatin1Char('\n') + written));
    }
}

namespace {

// Runs one rows export through its dialog: notes the file the dialog
// proposes, then exports to `path`.
QString exportThroughDialog(
    QObject* context, RowsDoc& fixture, void (TabDatiView::*command)(), const QString& path)
{
    // Filled in the lambda and read after the export returns. The lambda holds a copy of the
    // pointer, so both sides see the same string; it stays empty if the dialog does not appear.
    auto proposed = std::make_shared<QString>();
    // A file already there is asked about once more.
    const int modals = QFileInfo::exists(path) ? 2 : 1;
    answerEachModal(context, modals, [path, proposed](QWidget* modal, int) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("csFileName")) : nullptr;
        // A modal without that field is the question to replace the file and is confirmed.
        if (!name) {
            confirmModal(modal);
            return;
        }
        *proposed = QFileInfo(name->text()).fileName();
        // The proposal has to be read before this line overwrites it.
        name->setText(path);
        dialog->findChild<QCheckBox*>(QStringLiteral("shellExecute"))->setChecked(false);
        dialog->accept();
    });
    (fixture.view.get()->*command)();
    return *proposed;
}

} // namespace

// The OpenDocument export once took the HTML export's settings: it proposed
// the HTML file, to be replaced by a spreadsheet, and named its undo step
// after HTML.
void TabDatiViewEsportaTest::eachFormatProposesItsOwnLastFile()
{
    RowsDoc fixture;
    const QString html = fixture.doc(QStringLiteral("rows.html"));
    const QString ods = fixture.doc(QStringLiteral("rows.ods"));
    // HTML goes first, so that settings shared between the formats would show up as an HTML name
    // in the OpenDocument dialog.
    exportThroughDialog(this, fixture, &TabDatiView::RigheEsportaHtml, html);
    const QByteArray page = readAll(html);
    QVERIFY(page.contains("Office"));

    const QString firstOds
        = exportThroughDialog(this, fixture, &TabDatiView::RigheEsportaOds, ods);
    // Nothing was exported to OpenDocument yet, so only the ending of the proposed name is
    // checked, not the name.
    QVERIFY2(firstOds.endsWith(QLatin1String(".ods")), qPrintable(firstOds));
    QVERIFY(QFileInfo::exists(ods));
    const QString undo = fixture.book->GetStoriaUndo().GetStringUndo();
    QVERIFY2(undo.endsWith(QLatin1String("ods")) && !undo.contains(QLatin1String("html")),
        qPrintable(undo));
    // The page must be byte for byte as before, which it would not be had the spreadsheet been
    // written over it.
    QCOMPARE(readAll(html), page);

    // Each then proposes the file it wrote last.
    QCOMPARE(exportThroughDialog(this, fixture, &TabDatiView::RigheEsportaOds, ods),
        QStringLiteral("rows.ods"));
    QCOMPARE(exportThroughDialog(this, fixture, &TabDatiView::RigheEsportaHtml, html),
        QStringLiteral("rows.html"));
}

void TabDatiViewEsportaTest::importFromTheClipboard()
{
    RowsDoc fixture;
    fixture.table->RigheDelete(0, fixture.table->GetNrRighe());
    // Set before the import is called. No file is named anywhere in this test, so the row can come
    // only from here.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8("Date\tDescription\n20250107\tFrom the clipboard \xe2\x82\xac\n"));
    // answerTextDialog can't be used, as it switches the clipboard option off.
    answerEachModal(this, 1, [](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgDatiTabImport*>(modal);
        if (!dialog)
            return;
        dialog->findChild<QCheckBox*>(QStringLiteral("fromClipboard"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("columnHeaders"))->setChecked(true);
        dialog->accept();
    });
    fixture.view->RigheImporta();
    QCOMPARE(fixture.rowsAsText(fixture.table),
        QStringList({ QString::fromUtf8("20250107|From the clipboard \xe2\x82\xac||") }));
}

// Stands in for the desktop's handlers of web addresses and files.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Qt calls the handler by its name in the meta object, so "open" must stay a slot with one
    // QUrl parameter. Addresses with schemes other than these three are not caught.
    UrlRecorder()
    {
        for (const char* scheme : { "http", "https", "file" })
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Takes the handlers away again, so that no later address is sent to a destroyed object.
    ~UrlRecorder() override
    {
        for (const char* scheme : { "http", "https", "file" })
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Tests that open a link create a UrlRecorder first, so no browser or viewer is started.
class TabDatiViewLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void linkTexts_data();
    void linkTexts();
    void relativeLinkSurvivesMovingTheFolder();
    void linkOnTheBottomLineAddsARow();
    void extractionOpensLinksButCannotAddThem();
};

void TabDatiViewLinkTest::linkTexts_data()
{
    // An empty "opened" means that nothing may reach the desktop, and an empty "message" that
    // there must be no message at all. "opened" is either a web address or a path below the
    // document folder.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");
    QTest::newRow("web address") << "https://example.com/a?b=1"
                                 << "https://example.com/a?b=1" << QString();
    QTest::newRow("file in the folder") << "att/a.pdf"
                                        << "att/a.pdf" << QString();
    // A prefix in capitals is not taken as a web address but as a file name. With .pdf it gets as
    // far as the search for the file and fails there; with .exe in the next case it is already
    // refused for its extension.
    QTest::newRow("capitalised prefix, secure")
        << "HTTP://example.com/a.pdf" << QString() << "File not found";
    QTest::newRow("capitalised prefix, unsecure")
        << "HTTPS://example.com/run.exe" << QString()
        << "File with extension considered unsecure: cannot open link";
    QTest::newRow("unknown scheme") << "javascript:alert(1)" << QString()
                                    << "File with extension considered unsecure: cannot open link";
    QTest::newRow("steps out of the folder")
        << "../../missing.txt" << QString() << "File not found";
}

void TabDatiViewLinkTest::linkTexts()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    RowsDoc fixture;
    QVERIFY(QDir(fixture.docs).mkpath(QStringLiteral("att")));
    QVERIFY(cartmgrtest::writeBytes(fixture.doc(QStringLiteral("att/a.pdf")), "%PDF-1.4"));
    // Must exist before LinkOpen, or the address would go to the real desktop.
    UrlRecorder desktop;
    fixture.view->LinkOpen(link);
    if (opened.isEmpty()) {
        QVERIFY(desktop.opened.isEmpty());
    } else {
        QCOMPARE(desktop.opened.size(), 1);
        // The prefix decides how to read the expectation: https stays an address, other text
        // becomes a local file below the document folder.
        const QUrl expected = opened.startsWith(QLatin1String("https"))
            ? QUrl(opened)
            : QUrl::fromLocalFile(fixture.doc(opened));
        QCOMPARE(desktop.opened.first(), expected);
    }
    const QString all = fixture.errorTexts().join(QLatin1Char('\n'));
    if (message.isEmpty())
        QVERIFY2(fixture.messages.GetListaMessaggi().isEmpty(), qPrintable(all));
    else
        QVERIFY2(all.contains(message), qPrintable(all));
}

void TabDatiViewLinkTest::relativeLinkSurvivesMovingTheFolder()
{
    RowsDoc fixture;
    QDir docs(fixture.docs);
    QVERIFY(docs.mkpath(QStringLiteral("books/att")));
    const QString pdf = fixture.doc(QStringLiteral("books/att/bill.pdf"));
    QVERIFY(cartmgrtest::writeBytes(pdf, "%PDF-1.4"));
    const QString book = fixture.doc(QStringLiteral("books/books.ac2"));
    // Saves the book in the subfolder, since links are stored relative to the book's own folder:
    // books/att/bill.pdf beside books/books.ac2 becomes "att/bill.pdf".
    QVERIFY(fixture.book->SalvaInFile(book, false, false));
    fixture.setCurrent(*fixture.view, 1, ColDescription);
    QVERIFY(fixture.view->LinkAddEnabled());
    // Armed before LinkAdd, which opens the file dialog.
    answerFileDialogs(this, { pdf }, 1);
    fixture.view->LinkAdd();
    QCOMPARE(fixture.column(fixture.table, ColLink).at(1), QStringLiteral("att/bill.pdf"));
    QCOMPARE(fixture.book->GetNomeFile(), book);

    // Folder and file move together; the book goes on from its new place.
    QVERIFY(docs.rename(QStringLiteral("books"), QStringLiteral("moved")));
    QVERIFY(
        fixture.book->SalvaInFile(fixture.doc(QStringLiteral("moved/books.ac2")), false, false));
    UrlRecorder desktop;
    QVERIFY(fixture.view->LinkOpenEnabled());
    fixture.view->LinkOpen();
    QCOMPARE(desktop.opened,
        QList<QUrl>({ QUrl::fromLocalFile(fixture.doc(QStringLiteral("moved/att/bill.pdf"))) }));
}

// The line below the last stored row is an empty one shown by the model. With five rows stored as
// 0 to 4 it has the index 5, and adding a link there has to create the sixth row.
void TabDatiViewLinkTest::linkOnTheBottomLineAddsARow()
{
    RowsDoc fixture;
    const int rows = fixture.table->GetNrRighe();
    const QString pdf = fixture.doc(QStringLiteral("new.pdf"));
    QVERIFY(cartmgrtest::writeBytes(pdf, "%PDF-1.4"));
    fixture.view->GetTableView()->setCurrentIndex(fixture.view->GetKivTableModel()->index(rows, 1));
    QVERIFY(fixture.view->GetKivTableModel()->isEmptyBottomLine(rows));
    QVERIFY(fixture.view->LinkAddEnabled());
    answerFileDialogs(this, { pdf }, 1);
    fixture.view->LinkAdd();
    QCOMPARE(fixture.table->GetNrRighe(), rows + 1);
    QCOMPARE(fixture.column(fixture.table, ColLink).last(), QStringLiteral("new.pdf"));
    // The new line takes the cursor to its first visible column.
    KivTableModel* model = fixture.view->GetKivTableModel();
    QCOMPARE(fixture.view->GetTableView()->currentIndex().row(), rows);
    // Model columns can be hidden, so the first visible one is searched for. The loop relies on at
    // least one column being visible.
    int firstVisible = 0;
    while (fixture.view->GetTableView()->isColumnHidden(firstVisible))
        ++firstVisible;
    QCOMPARE(fixture.view->GetTableView()->currentIndex(), model->index(rows, firstVisible));
    // The folder of the chosen file is remembered in the book's keys. Both paths go through QDir,
    // so a different way to write the same folder does not matter.
    QString folder;
    fixture.book->SysKey_GetValue(
        folder, QStringLiteral("CONTA"), QStringLiteral("LINKDOC_LASTDIR"), QString());
    QCOMPARE(QDir(folder).absolutePath(), QDir(fixture.docs).absolutePath());
}

// The link is put into row 0 before extracting, so the extraction has it too. There it can be
// opened, while adding and removing stay disabled.
void TabDatiViewLinkTest::extractionOpensLinksButCannotAddThem()
{
    RowsDoc fixture;
    TipoRiga riga;
    fixture.table->RigaGet(0, riga);
    riga.CampoDatiSet(ColLink, QStringLiteral("https://example.com"));
    fixture.table->RigaSet(0, riga);
    fixture.setCurrent(*fixture.view, 0, ColDescription);
    KDTabDati* extract = fixture.view->RigheEstraiStessoContentuto();
    QVERIFY(extract);
    std::unique_ptr<TabDatiView> inExtract = fixture.show(extract);
    fixture.setCurrent(*inExtract, 0, ColDescription);
    QVERIFY(inExtract->LinkOpenEnabled());
    QVERIFY(!inExtract->LinkAddEnabled());
    QVERIFY(!inExtract->LinkRemoveEnabled());
    UrlRecorder desktop;
    inExtract->LinkOpen();
    QCOMPARE(desktop.opened, QList<QUrl>({ QUrl(QStringLiteral("https://example.com")) }));
    // In the table itself the link can be removed, as one undo step.
    QVERIFY(fixture.view->LinkRemoveEnabled());
    // Works on the original view, whose cursor has stayed on row 0 since the extraction.
    fixture.view->LinkRemove();
    QVERIFY(fixture.column(fixture.table, ColLink).first().isEmpty());
}

// Registers both classes with the test runner. Three classes here use Q_OBJECT in a source file,
// so the moc output is included after their definitions; further up it would not compile.
KIVARA_REGISTER_TEST(TabDatiViewLinkTest)
KIVARA_REGISTER_TEST(TabDatiViewEsportaTest)
#include "tst_tabdatiview_esporta.moc"
