// The labels menu of the table windows: the standard label formats a
// document gets without noticing, and the label preview of the current
// table's selection, driven from the window's menu as a person would.
#include "base/document/ipreferiti.h"
#include "base/files/cartellaappdes.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/formatoetichette.h"
#include "kivapp/flex/strustampaetichette.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/addonfiles.h"
#include "tests/support/documentfile.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/dlgrubricaformatietichette.h"
#include "ui/kivapp/flex/dlgrubricastampa.h"
#include "ui/kivapp/flex/fcontactsbasewindow.h"
#include "ui/kivapp/flex/tabpagesettingslabel.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QDialogButtonBox>
#include <QDomDocument>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace addonfiles;

namespace {

// Passes null through, so a book that could not be built shows up in the caller's QVERIFY instead
// of crashing here.
KivCartella* addBook(WindowFixture& f, std::unique_ptr<KivCartella> book)
{
    if (!book)
        return nullptr;
    book->GetStoriaUndo().SetNrMaxUndo(30);
    // Released before it is handed over, or the unique_ptr would delete the document on return
    // while the manager still lists it.
    KivCartella* cartella = book.release();
    f.mgr->AddKivCartella(cartella);
    cartella->ReferenceAdd();
    return cartella;
}

// Asks the engine anew at each call, so a test reads what the document holds now and not an older
// list. The document must have an engine, since GetKivAction() is null without one.
IPreferiti formatsOf(KivCartella* book)
{
    return book->GetKivAction()->EtichetteFormati_Preferiti();
}

// Every format by name, as the XML text it is stored as.
QMap<QString, QString> storedFormats(KivCartella* book)
{
    // A QMap keeps its keys sorted, so keys() can be compared directly with an alphabetical list,
    // and two maps are equal only if names and contents both match.
    QMap<QString, QString> out;
    const IPreferiti formats = formatsOf(book);
    for (const QString& name : formats.GetNomiPreferiti()) {
        // A new record for each name, so that a value missing from one format cannot be filled by
        // the format read before it.
        StruStampaEtichette record;
        formats.GetParametriPreferito(name, record);
        QDomDocument doc;
        // The element belongs to another document, so it is imported as a deep copy before this
        // one can hold it and turn it into text.
        doc.appendChild(doc.importNode(record.ToXml(), true));
        out.insert(name, doc.toString());
    }
    return out;
}

// Accepts a null window and then returns null, so a window that could not be created fails the
// caller's QVERIFY.
MenuAddonsEtichette* labelsMenu(KivDataWindow* window)
{
    for (QMenu* menu : window ? window->GetAddonsMenuItems() : QList<QMenu*>()) {
        if (auto* labels = qobject_cast<MenuAddonsEtichette*>(menu))
            return labels;
    }
    return nullptr;
}

// Separators are listed as "-", so a stray one makes the comparison fail instead of passing unseen
// as an empty text.
QStringList entries(QMenu* menu)
{
    emit menu->aboutToShow();
    QStringList out;
    for (QAction* action : menu->actions())
        out << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return out;
}

// Each pair is a first and last row, counted from 0 and both included, taken over all columns: {
// 1, 2 } selects the second and third rows, { 0, 0 }, { 2, 2 } leaves the second out and makes two
// pieces. The list must not be empty, as its first pair gives the current row.
void selectRows(TabDatiView* view, const QList<QPair<int, int>>& ranges)
{
    QAbstractItemModel* model = view->GetTableView()->model();
    QItemSelection selection;
    for (const auto& range : ranges)
        selection.select(
            model->index(range.first, 0), model->index(range.second, model->columnCount() - 1));
    // The current cell is moved with NoUpdate so that the move itself selects nothing; the next
    // call then replaces the old selection with the new ranges.
    view->GetTableView()->selectionModel()->setCurrentIndex(
        model->index(ranges.first().first, 0), QItemSelectionModel::NoUpdate);
    view->GetTableView()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::unique_ptr<KivCartella> bookWithContacts()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    if (!book)
        return nullptr;
    // The order matters to the preview test: row 0 is Ada, and selecting rows 1 to 2 must print
    // Bea and Cleo without her.
    setRows(book->GetTabDati(100),
        { { { 3101, "Ada" }, { 3103, "Rossi" } }, { { 3101, "Bea" }, { 3103, "Neri" } },
            { { 3101, "Cleo" }, { 3103, "Verdi" } } });
    return book;
}

// Kept in alphabetical order, because it is compared with sorted names and with the keys of a
// QMap.
const QStringList standardNames { "Address on A4", "Envelope C5", "Envelope C6", "Labels 3x7",
    "Labels 3x8" };

} // namespace

// The tests follow one path: a document gets its window from the fixture's manager, the window's
// Labels menu is looked up, and the formats, undo count and modified flag are compared before and
// after. Each test makes its own fixture and addon folders, so their order does not matter.
class MenuAddonsEtichetteTest : public QObject
{
    Q_OBJECT

private slots:
    // The preview is reached through a static function, so one left open would be seen by the next
    // test. A test that shows one therefore has to close it before it returns.
    void cleanup() { QVERIFY(!DlgPrintPreview2::getPreview()); }
    void aNewDocumentGetsTheStandardFormats();
    void theFormatsAreMadeOnceAndSavedAsMade();
    void aDocumentWithFormatsIsNeverChanged();
    void previewOfTheSelectionFromTheMenu();
    void theMenuOffersPrintAndFormatsOnly();
    void editedFormatsAreStoredAsOneUndoStep();
    void missingPiecesGiveFalseAndNoFormats();
    void accountingWindowsHaveTheLabelsMenu_data();
    void accountingWindowsHaveTheLabelsMenu();
};

void MenuAddonsEtichetteTest::aNewDocumentGetsTheStandardFormats()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    // Both states are needed: starting from false shows that adding the formats does not set the
    // flag, starting from true that it does not clear it.
    for (const bool modifiedBefore : { false, true }) {
        KivCartella* book = addBook(f, newAddressBook());
        QVERIFY(book);
        QVERIFY(book->LangCurrent());
        // No formats before the window exists, so those found afterwards come from creating the
        // window.
        QCOMPARE(formatsOf(book).GetPreferitiCount(), 0);
        book->SetModified(modifiedBefore);
        const int steps = book->GetStoriaUndo().GetUndoCount();
        KivDataWindow* window = f.manager->createNewKivWindow(book);
        QVERIFY(labelsMenu(window));

        IPreferiti formats = formatsOf(book);
        QStringList names = formats.GetNomiPreferiti();
        names.sort();
        QCOMPARE(names, standardNames);
        QCOMPARE(formats.GetPreferitoDiSistema(), QStringLiteral("Labels 3x8"));
        QCOMPARE(book->IsModified(), modifiedBefore);
        // The formats are not something the user did, so there must be no step to undo.
        QCOMPARE(book->GetStoriaUndo().GetUndoCount(), steps);
    }

    // Each format as its row sets it on top of the rows before.
    KivCartella* book = addBook(f, newAddressBook());
    QVERIFY(book);
    QVERIFY(labelsMenu(f.manager->createNewKivWindow(book)));
    // Expected values written out in full for each format, so a value wrongly carried over from
    // the format before is caught. Envelope C5, for example, has sheet margins of 200 right, 1250
    // left, 750 top and 300 bottom, with one landscape label.
    const struct
    {
        const char* name;
        double label[4]; // right, left, top, bottom
        double sheet[4];
        int across;
        int down;
        bool landscape;
    } rows[] = {
        { "Labels 3x8", { 50, 50, 50, 50 }, { 0, 0, 0, 0 }, 3, 8, false },
        { "Labels 3x7", { 50, 50, 50, 50 }, { 0, 0, 0, 0 }, 3, 7, false },
        { "Envelope C5", { 50, 50, 50, 50 }, { 200, 1250, 750, 300 }, 1, 1, true },
        { "Envelope C6", { 50, 50, 50, 50 }, { 200, 700, 550, 200 }, 1, 1, true },
        { "Address on A4", { 50, 50, 50, 50 }, { 200, 1250, 550, 2200 }, 1, 1, false },
    };
    const IPreferiti formats = formatsOf(book);
    for (const auto& row : rows) {
        // Declared inside the loop, so each format is read into a record with its initial values.
        StruStampaEtichette p;
        QVERIFY2(formats.GetParametriPreferito(QLatin1String(row.name), p), row.name);
        // Same order as in the table: Dx is right, Sx left, Alto top, Basso bottom. Swapping two
        // of them would compare the wrong margins.
        const double label[]
            = { p.margineLabelDx, p.margineLabelSx, p.margineLabelAlto, p.margineLabelBasso };
        const double sheet[]
            = { p.margineFoglioDx, p.margineFoglioSx, p.margineFoglioAlto, p.margineFoglioBasso };
        for (int i = 0; i < 4; ++i) {
            // Exact comparison is fine for these doubles, since they are whole numbers. The row's
            // name is the failure message, as the line alone would not tell which format failed.
            QVERIFY2(label[i] == row.label[i], row.name);
            QVERIFY2(sheet[i] == row.sheet[i], row.name);
        }
        QVERIFY2(p.nrLabelOriz == row.across && p.nrLabelVert == row.down, row.name);
        QVERIFY2(p.isLandscape == row.landscape, row.name);
        QVERIFY2(!p.isCenterTextOriz && p.isCenterTextVert, row.name);
        // What no row sets keeps the record's initial value.
        QVERIFY2(p.defaultFontSize == 12 && p.minFontSize == 8 && p.isCorpoAuto, row.name);
        // The label format editor reads the same stored record.
        FormatoEtichette format;
        // The two record types name the same stored value differently: margineLabelDx above is
        // bordoLabelDx here. Reading through both shows that they agree on the stored form.
        QVERIFY(formats.GetParametriPreferito(QLatin1String(row.name), format));
        QVERIFY2(format.bordoLabelDx == 50 && format.margineFoglioSx == row.sheet[1], row.name);
        QVERIFY2(format.nrLabelVert == row.down && format.isLandscape == row.landscape, row.name);
    }
}

void MenuAddonsEtichetteTest::theFormatsAreMadeOnceAndSavedAsMade()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    ImpostazioniBase settings;
    WaitTool waitTool;
    ScopedManagers managers;
    // ScopedManagers is declared after the two services it is given, so it is destroyed before
    // them.
    managers.set(&settings).set(&waitTool);
    QTemporaryDir dir;
    // The first book lives only in the block below: it is written and destroyed before the file is
    // read, so what follows rests on the file alone.
    const QString saved = dir.filePath(QStringLiteral("contacts.ac2"));
    {
        std::unique_ptr<KivCartella> book = bookWithContacts();
        QVERIFY(book);
        QVERIFY(writeDocumentFile(*book, saved));
    }
    KivCartella* book = f.mgr->LeggiDaFile(saved, QString(), false);
    QVERIFY(book);
    QVERIFY(!book->IsModified());
    // The file was written from a book that never had a window, so it holds no formats yet.
    QCOMPARE(formatsOf(book).GetPreferitiCount(), 0);

    QVERIFY(labelsMenu(f.manager->createNewKivWindow(book)));
    const QMap<QString, QString> made = storedFormats(book);
    QCOMPARE(made.keys(), standardNames);
    // Opening a document just to look at it must not leave it marked as changed, even though five
    // formats were added.
    QVERIFY(!book->IsModified());
    // A second window finds them and adds nothing.
    QVERIFY(labelsMenu(f.manager->createNewKivWindow(book)));
    QCOMPARE(storedFormats(book), made);
    QVERIFY(!book->IsModified());

    const QString again = dir.filePath(QStringLiteral("again.ac2"));
    // Written although the document counts as unmodified: the formats must go into the file
    // whenever it is saved, whatever the flag says.
    QVERIFY(writeDocumentFile(*book, again));
    KivCartella* reloaded = f.mgr->LeggiDaFile(again, QString(), false);
    QVERIFY(reloaded);
    // Guards the next comparison: had the manager returned the open document, the formats would be
    // compared with themselves.
    QVERIFY(reloaded != book);
    QCOMPARE(storedFormats(reloaded), made);
    QCOMPARE(formatsOf(reloaded).GetPreferitoDiSistema(), QStringLiteral("Labels 3x8"));
    QVERIFY(labelsMenu(f.manager->createNewKivWindow(reloaded)));
    QCOMPARE(storedFormats(reloaded), made);
    // The formats now come from the file, so the window finds them, makes none, and the flag stays
    // clear.
    QVERIFY(!reloaded->IsModified());
}

void MenuAddonsEtichetteTest::aDocumentWithFormatsIsNeverChanged()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    KivCartella* book = addBook(f, newAddressBook());
    QVERIFY(book);
    QVERIFY(labelsMenu(f.manager->createNewKivWindow(book)));
    // The person keeps one format of their own and deletes the others.
    IPreferiti formats = formatsOf(book);
    StruStampaEtichette mine;
    // Two by five matches none of the standard formats, so this record cannot be mistaken for one
    // of them.
    mine.nrLabelOriz = 2;
    mine.nrLabelVert = 5;
    QVERIFY(formats.SetParametriPreferito(QStringLiteral("Mine"), mine));
    // All the standard names are removed, so the test shows that a single format of any name is
    // enough to keep the standard ones from coming back.
    for (const QString& name : standardNames)
        QVERIFY(formats.EliminaPreferito(name));
    QVERIFY(formats.Salva(false));
    // The edits above may have set the flag, so it is cleared to make the check after the second
    // window meaningful.
    book->SetModified(false);
    const QMap<QString, QString> before = storedFormats(book);
    QCOMPARE(before.keys(), QStringList { "Mine" });
    const int steps = book->GetStoriaUndo().GetUndoCount();

    QVERIFY(labelsMenu(f.manager->createNewKivWindow(book)));
    QCOMPARE(storedFormats(book), before);
    QVERIFY(!book->IsModified());
    QCOMPARE(book->GetStoriaUndo().GetUndoCount(), steps);
}

void MenuAddonsEtichetteTest::previewOfTheSelectionFromTheMenu()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    KivCartella* book = addBook(f, bookWithContacts());
    QVERIFY(book);
    KivDataWindow* window = f.manager->createNewKivWindow(book);
    MenuAddonsEtichette* menu = labelsMenu(window);
    QVERIFY(menu);
    // The menu works on the selection of the current table, so the contacts table has to be shown
    // before rows are selected.
    TabDatiView* view = window->ShowKivDataUnit(book->GetTabDati(100), 0, 3101);
    QVERIFY(view);

    // Two rows in one piece: the print dialog, then their labels.
    {
        // Confined to this block so that the preview is gone before the cancelled case below
        // checks that none is open.
        PreviewCloser closer;
        selectRows(view, { { 1, 2 } });
        QCOMPARE(entries(menu).value(0), QStringLiteral("Print..."));
        bool asked = false;
        // Set up before the trigger, because the modal dialog holds up trigger() until somebody
        // closes it. Returning false says that the widget seen was not the awaited dialog.
        answerModal([&asked](QWidget* modal) {
            auto* dialog = qobject_cast<DlgRubricaStampa*>(modal);
            if (!dialog)
                return false;
            asked = true;
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return true;
        });
        menu->actionStampa->trigger();
        // A preview alone would not prove that the dialog came first, so the answer records that
        // it was met.
        QVERIFY(asked);
        QVERIFY(DlgPrintPreview2::getPreview());
        const QTemporaryDir dir;
        // Runs of spaces and line breaks in the text become one space, so "Bea Neri" is found
        // however the label was broken into lines.
        const QString text = previewText(dir.filePath(QStringLiteral("labels.pdf"))).simplified();
        QVERIFY2(text.contains(QStringLiteral("Bea Neri")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Cleo Verdi")));
        QVERIFY(!text.contains(QStringLiteral("Ada")));
    }

    // Cancelled, nothing shows.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgRubricaStampa*>(modal);
        if (dialog)
            dialog->reject();
        return dialog != nullptr;
    });
    menu->AnteprimaEtichetta(QString(), KivDataWindow::VisualizzaConDialogo);
    QVERIFY(!DlgPrintPreview2::getPreview());

    // Two pieces: the message and no preview, without asking.
    selectRows(view, { { 0, 0 }, { 2, 2 } });
    // Emptied first, so that the count of one below covers this call alone.
    messages.ClearList();
    menu->AnteprimaEtichetta(QString(), KivDataWindow::VisualizzaConDialogo);
    QVERIFY(!DlgPrintPreview2::getPreview());
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    QCOMPARE(messages.GetListaMessaggi().first().testo,
        QStringLiteral("That command cannot be used on multiple selections"));
}

void MenuAddonsEtichetteTest::theMenuOffersPrintAndFormatsOnly()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    KivCartella* book = addBook(f, newAddressBook());
    QVERIFY(book);
    MenuAddonsEtichette* menu = labelsMenu(f.manager->createNewKivWindow(book));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Labels"));
    // Built with the menu, and rebuilt in place at every opening.
    QCOMPARE(menu->actions().size(), 2);
    // Opened several times because the entries are rebuilt at each opening: a rebuild that did not
    // clear the old ones would give four entries on the second round.
    for (int round = 0; round < 3; ++round)
        QCOMPARE(entries(menu), QStringList({ "Print...", "Formats" }));
    // These ids are more than labels: PreferitiVisualizza() is given "RubricaFormatiEtichette" in
    // the accounting test to reach this same editor.
    QCOMPARE(menu->actionStampa->Id(), QStringLiteral("RubricaStampaEtichette"));
    QCOMPARE(menu->actionFormati->Id(), QStringLiteral("RubricaFormatiEtichette"));
    QVERIFY(!menu->IsEmpty());
}

void MenuAddonsEtichetteTest::editedFormatsAreStoredAsOneUndoStep()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    KivCartella* book = addBook(f, newAddressBook());
    QVERIFY(book);
    MenuAddonsEtichette* menu = labelsMenu(f.manager->createNewKivWindow(book));
    QVERIFY(menu);
    // Taken after the window was created, so the standard formats are already in the baseline and
    // only the editor's work is measured.
    const int steps = book->GetStoriaUndo().GetUndoCount();
    const QMap<QString, QString> before = storedFormats(book);

    // Cancelled: nothing stored.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgRubricaFormatiEtichette*>(modal);
        if (dialog)
            dialog->reject();
        return dialog != nullptr;
    });
    menu->FormatiEtichetta(QString(), {});
    QCOMPARE(book->GetStoriaUndo().GetUndoCount(), steps);
    QCOMPARE(storedFormats(book), before);

    // Without a name the editor opens on the system format.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgRubricaFormatiEtichette*>(modal);
        if (!dialog)
            return false;
        // Changes the columns alone: "Labels 3x8" must end with 2 across and still 8 down, which
        // also shows that the editor had loaded that format.
        dialog->pagina->numberColumnsSpinBox->setValue(2);
        dialog->accept();
        return true;
    });
    menu->FormatiEtichetta(QString(), {});
    // Accepting the dialog must give a single step, so that one undo takes back the whole edit.
    QCOMPARE(book->GetStoriaUndo().GetUndoCount(), steps + 1);
    FormatoEtichette edited;
    QVERIFY(formatsOf(book).GetParametriPreferito(QStringLiteral("Labels 3x8"), edited));
    QCOMPARE(edited.nrLabelOriz, 2);
    QCOMPARE(edited.nrLabelVert, 8);
    // Still five: the edit replaced the format under its own name and did not add a copy.
    QCOMPARE(formatsOf(book).GetPreferitiCount(), 5);
}

void MenuAddonsEtichetteTest::missingPiecesGiveFalseAndNoFormats()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    // A document without an engine.
    auto plain = std::make_unique<KivCartella>(OpzioniCreaCartella(CartellaAppDes(400, 100, 100)));
    plain->SysKey_CreateUnit();
    // Makes sure the case is the intended one: with no engine there are no favourites to read, and
    // both commands below have to return without them.
    QVERIFY(!plain->GetKivAction());
    KivDataWindow bare(plain.get(), nullptr);
    MenuAddonsEtichette none(&bare, nullptr);
    none.AnteprimaEtichetta(QString(), {});
    none.FormatiEtichetta(QString(), {});
    QVERIFY(!DlgPrintPreview2::getPreview());

    // The window has gone before the menu.
    KivCartella* book = addBook(f, bookWithContacts());
    QVERIFY(book);
    auto window = std::make_unique<FContactsBaseWindow>(book, nullptr);
    // A local object that outlives the window on purpose: after the reset, the commands and the
    // opening signal have to notice that their window is gone.
    MenuAddonsEtichette orphan(window.get(), nullptr);
    window.reset();
    orphan.AnteprimaEtichetta(QString(), {});
    orphan.FormatiEtichetta(QString(), {});
    QVERIFY(!DlgPrintPreview2::getPreview());
    emit orphan.aboutToShow();

    // A print favourite holding a record of another kind reads as defaults.
    PreviewCloser closer;
    // The document outlived the window destroyed above and is shown again in a new one.
    KivDataWindow* shown = f.manager->createNewKivWindow(book);
    TabDatiView* view = shown->ShowKivDataUnit(book->GetTabDati(100), 0, 3101);
    QVERIFY(view);
    selectRows(view, { { 0, 2 } });
    IPreferiti print = book->GetKivAction()->Etichette_Preferiti();
    // Stores a label format in the list of print favourites, whose records are of another kind, to
    // get a favourite that exists by name but cannot be read as expected.
    QVERIFY(print.SetParametriPreferito(QStringLiteral("Broken"), FormatoEtichette()));
    QVERIFY(print.Salva(false));
    // A named favourite without the dialog flag goes straight to the preview, so no answer is
    // prepared. The preview must still appear, built from default values.
    labelsMenu(shown)->AnteprimaEtichetta(QStringLiteral("Broken"), {});
    QVERIFY(DlgPrintPreview2::getPreview());
}

void MenuAddonsEtichetteTest::accountingWindowsHaveTheLabelsMenu_data()
{
    QTest::addColumn<int>("group");
    // The number is the file group given to CartellaAppDes; the test runs once for each row, with
    // a new fixture and book.
    QTest::newRow("double entry") << 100;
    QTest::newRow("income and expense") << 110;
}

// The accounting windows had no Labels menu, and their favourites' labels
// went nowhere.
void MenuAddonsEtichetteTest::accountingWindowsHaveTheLabelsMenu()
{
    QFETCH(int, group);
    WindowFixture f;
    const CleanAddonFolders clean;
    OpzioniCreaCartella options(CartellaAppDes(group, 100, 100));
    options.lingua = QLocale::c();
    // Built with the program's engine, because the standard formats are read through it.
    KivCartella* book = addBook(f, DocumentBuilder(options).programEngine().build());
    QVERIFY(book);
    KivDataWindow* window = f.manager->createNewKivWindow(book);
    QVERIFY(window);
    MenuAddonsEtichette* menu = labelsMenu(window);
    QVERIFY(menu);
    QCOMPARE(entries(menu), QStringList({ "Print...", "Formats" }));
    QStringList names = formatsOf(book).GetNomiPreferiti();
    names.sort();
    QCOMPARE(names, standardNames);
    // The favourites' dispatch reaches the menu; the editor is left unchanged.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgRubricaFormatiEtichette*>(modal);
        if (dialog)
            dialog->reject();
        return dialog != nullptr;
    });
    // Takes the path of a stored favourite, found by the action's id, instead of calling the menu
    // directly. The call must return true although the user cancels the editor.
    QVERIFY(window->PreferitiVisualizza(
        QStringLiteral("RubricaFormatiEtichette"), QString(), KivDataWindow::VisualizzaFlags()));
    // The cancelled editor neither removed nor added a format.
    QCOMPARE(formatsOf(book).GetPreferitiCount(), standardNames.size());
}

// As the class is declared in this source file, its moc output is included at the end, once the
// class is known.
KIVARA_REGISTER_TEST(MenuAddonsEtichetteTest)
#include "tst_menuaddonsetichette.moc"
