/*
 * Exercises the favourites page against a real document and its favourites store, pressing the
 * page's buttons and then asking both the page and the store what changed. Book supplies the
 * document and store, Page supplies the widget with its signals wired, and the import helpers
 * write a second document and answer the modal dialogs. Changes go from the widgets to a record,
 * from there to the store, and reach the document when the store is saved. Replies to dialogs have
 * to be set up before the click that opens them, because that click does not return until the
 * dialogs are closed.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/services/appcommonfiletypes.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/managerfixture.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/tabpreferito.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Key of the favourites list used throughout. The import source stores its names under the same
// key, so they land in the list that the page offers.
const QString Balance = QStringLiteral("ReportEnhancedSemplice");
const QString Default = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);

DocumentBuilder book()
{
    return DocumentBuilder().programEngine();
}

// Gives each record the description "<name> text", by which later checks recognise whose record is
// loaded. The system favourite is set last, when the name it refers to is already stored. A
// failing QVERIFY leaves just this helper: the test is marked as failed, but its caller carries
// on.
void storeNames(IPreferiti& store, const QStringList& names, const QString& diSistema = {})
{
    for (const QString& name : names) {
        ParametriDlgXML record;
        record.csDescrizioneParametri = name + QStringLiteral(" text");
        QVERIFY(store.SetParametriPreferito(name, record));
    }
    if (!diSistema.isEmpty())
        QVERIFY(store.SetPreferitoDiSistema(diSistema));
}

// The program's document services and a file of the kind with its balance
// sheet favourites, for one test.
struct Book
{
    // The order of the members matters: the fixture is constructed first and destroyed last, the
    // document is built while it stands, and the store is obtained from that document.
    cartmgrtest::ManagerFixture f;
    std::unique_ptr<KivCartella> doc = book().build();
    IPreferiti store = doc->GetKivAction()->PreferitiGetParam(Balance);
};

// The page as a dialog holds it: every change of favourite reloads the page.
struct Page
{
    Page(IPreferiti& store, const QString& id)
        : page(store, id, record, nullptr)
    {
        // Both connections run directly within the emitting call, so once a button's click()
        // returns the widgets already show the new favourite. Without them the page would switch
        // favourite while the fields kept the old one's values. The result of LeggiDatiDialog is
        // dropped here, so tests that care about a refusal call it themselves.
        QObject::connect(
            &page, &TabPreferito::favoritoReimpostato, &page, &TabPreferito::AggiornaDatiDialog);
        QObject::connect(&page, &TabPreferito::leggiDatiDialogRequest, &page,
            [this]() { page.LeggiDatiDialog(); });
    }
    // Returns null when no child has both this object name and type. Callers use the result
    // unchecked, so the names have to match those set in the page.
    template <typename T> T* child(const char* name)
    {
        return page.findChild<T*>(QLatin1String(name));
    }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    void type(const QString& text)
    {
        // Sends real key presses, which make QLineEdit emit textEdited; setText would emit just
        // textChanged.
        QLineEdit* name = child<QLineEdit>("nameLineEdit");
        name->clear();
        QTest::keyClicks(name, text);
    }

    // Declared before the page so that it is already constructed when passed to the page's
    // constructor, and is destroyed after it.
    ParametriDlgXML record;
    TabPreferito page;
};

// A file of the same kind whose balance sheet favourites are the names given.
QString sourceFile(cartmgrtest::ManagerFixture& f, const QStringList& names)
{
    std::unique_ptr<KivCartella> altro = book().build();
    IPreferiti store = altro->GetKivAction()->PreferitiGetParam(Balance);
    storeNames(store, names);
    // The names reach the document through Salva, so it has to come before the write or the file
    // would lack them.
    store.Salva(false);
    const QString path = f.doc(QStringLiteral("other.ac2"));
    // An empty path reports a failed write; the caller checks for it before importing.
    if (!writeDocumentFile(*altro, path))
        return QString();
    return path;
}

// Answers the import's file dialog with `path`, selects every offered row and
// presses `answer` on each name clash.
void answerImport(QObject* context, const QString& path, const QString& answer, int clashes,
    QStringList* offered = nullptr, QStringList* filters = nullptr)
{
    // The count covers the file dialog, the list of favourites and `clashes` message boxes. The
    // lambda copies the path and the answer, but `offered` and `filters` are plain pointers and
    // must outlive the import.
    answerEachModal(context, 2 + clashes, [=](QWidget* modal, int) {
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (filters)
                *filters = files->nameFilters();
            files->selectFile(path);
            // Queued, so that the dialog closes from its own event loop after this handler has
            // returned.
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto* list = qobject_cast<DlgInputBoxLista*>(modal)) {
            QAbstractItemModel* model = list->listView()->model();
            if (offered) {
                for (int r = 0; r < model->rowCount(); ++r)
                    offered->append(model->index(r, 1).data().toString());
            }
            list->listView()->selectAll();
            list->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Buttons are matched by their visible text. The return after the click leaves the
            // whole handler, so reject() is reached just when no button carries the wanted text.
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == answer) {
                    b->click();
                    return;
                }
            }
            box->reject();
        }
    });
}

} // namespace

// The "Composition" page: naming, creating, copying, deleting, importing and
// marking favourites in a store that reaches the document when saved.
class TabPreferitoTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultCompositionIsStoredUnderItsReservedName();
    void nameOfAnotherFavouriteInOtherCaseIsRefused();
    void duplicateNumbersTheCopies_data();
    void duplicateNumbersTheCopies();
    void newStoresTheFavouriteLeftAndStartsFresh();
    void deleteMovesToTheNextFavourite_data();
    void deleteMovesToTheNextFavourite();
    void setAsDefaultSurvivesSaveAndReopen();
    void readOnlyLeavesOnlyAddingAndImporting();
    void importOffersKeepBothWithANumberedName();
    void importFromBadFilesChangesNothing_data();
    void importFromBadFilesChangesNothing();
};

void TabPreferitoTest::defaultCompositionIsStoredUnderItsReservedName()
{
    Book b;
    IPreferiti& store = b.store;
    Page p(store, Default);
    // The default composition shows no name in the field; while the field is empty, the current
    // name falls back to the store's description of the default, and the empty name counts as
    // valid.
    QVERIFY(p.child<QLineEdit>("nameLineEdit")->text().isEmpty());
    QVERIFY(p.page.ValuesValid());
    QCOMPARE(p.page.NomePreferitoCorrente(), store.GetDescrPreferitoDefault());
    p.page.SalvaParametriPreferito();
    QVERIFY(store.EsistePreferito(Default));

    // A name typed for it stores it under that name instead.
    p.type(QStringLiteral("Quarterly"));
    QCOMPARE(p.page.NomePreferitoCorrente(), QStringLiteral("Quarterly"));
    // Reads the typed name into the page before saving, so that the save goes to "Quarterly".
    QVERIFY(p.page.LeggiDatiDialog());
    p.page.SalvaParametriPreferito();
    QCOMPARE(store.GetNomiPreferiti(), QStringList { "Quarterly" });
}

void TabPreferitoTest::nameOfAnotherFavouriteInOtherCaseIsRefused()
{
    Book b;
    IPreferiti& store = b.store;
    storeNames(store, { QStringLiteral("Quarterly"), QStringLiteral("Yearly") });
    Page p(store, QStringLiteral("Yearly"));
    p.type(QStringLiteral("quarterly"));
    // Names are compared without regard to case, so "quarterly" collides with the stored
    // "Quarterly" although the favourite being edited is "Yearly".
    QVERIFY(!p.page.ValuesValid());
    QVERIFY(!p.page.LeggiDatiDialog());
    QCOMPARE(p.child<QLabel>("nameErrorLabel")->text(), QStringLiteral("Name is already used."));
    // Leaving it for a new favourite stores the edit under its own name.
    p.button("newButton")->click();
    QVERIFY(store.EsistePreferito(QStringLiteral("Yearly")));
    QVERIFY(store.EsistePreferito(QStringLiteral("Quarterly")));
    // Quarterly, Yearly and the one just created: the refused name added no entry of its own.
    QCOMPARE(store.GetPreferitiCount(), 3);
}

void TabPreferitoTest::duplicateNumbersTheCopies_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("copy");
    QTest::newRow("first copy") << QStringList { "Quarterly" } << "Quarterly"
                                << "Quarterly copy";
    // Copying a copy raises its number instead of adding a second "copy": "Quarterly copy" gives
    // "Quarterly copy 2", and that gives "Quarterly copy 3".
    QTest::newRow("copy of a copy")
        << QStringList { "Quarterly", "Quarterly copy" } << "Quarterly copy"
        << "Quarterly copy 2";
    QTest::newRow("numbered copy")
        << QStringList { "Quarterly", "Quarterly copy", "Quarterly copy 2" } << "Quarterly copy 2"
        << "Quarterly copy 3";
    // The default composition has no typed name to extend, so its copy takes the plain title
    // without "copy".
    QTest::newRow("the default composition")
        << QStringList {} << QString(Default) << "Enhanced balance sheet";
}

void TabPreferitoTest::duplicateNumbersTheCopies()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, id);
    QFETCH(QString, copy);
    Book b;
    IPreferiti& store = b.store;
    storeNames(store, stored);
    Page p(store, id);
    QSignalSpy reloads(&p.page, &TabPreferito::favoritoReimpostato);
    p.child<QLineEdit>("descriptionLineEdit")->setText(QStringLiteral("edited"));
    p.button("duplicateButton")->click();
    // A single reload for the whole action; a second one would mean the page switched favourite
    // twice.
    QCOMPARE(reloads.size(), 1);
    QCOMPARE(p.page.IdPreferitoCorrente(), copy);
    QCOMPARE(p.child<QLineEdit>("nameLineEdit")->text(), copy);
    QVERIFY(p.button("newButton")->isEnabled());
    // The copy holds the values being edited, and so does the original.
    ParametriDlgXML letto;
    QVERIFY(store.GetParametriPreferito(copy, letto));
    QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("edited"));
    QVERIFY(store.GetParametriPreferito(id, letto));
    QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("edited"));
    // The name just left is now another favourite's.
    p.type(id == Default ? QStringLiteral("x") : id.toUpper());
    // For a named favourite the upper-case form of its old name, such as "QUARTERLY", is now taken
    // and must be refused. The default composition leaves no such name behind, so "x" is accepted.
    QCOMPARE(p.page.ValuesValid(), id == Default);
}

void TabPreferitoTest::newStoresTheFavouriteLeftAndStartsFresh()
{
    Book b;
    IPreferiti& store = b.store;
    Page p(store, Default);
    QSignalSpy reads(&p.page, &TabPreferito::leggiDatiDialogRequest);
    p.child<QLineEdit>("descriptionLineEdit")->setText(QStringLiteral("kept"));
    p.button("newButton")->click();
    // The button asks once for the fields to be read. The text set above is still just in the
    // widget at that moment, and this request is what carries "kept" into the record stored under
    // the default.
    QCOMPARE(reads.size(), 1);
    ParametriDlgXML letto;
    QVERIFY(store.GetParametriPreferito(Default, letto));
    QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("kept"));
    QCOMPARE(p.page.IdPreferitoCorrente(), QStringLiteral("Enhanced balance sheet"));
    QVERIFY(store.EsistePreferito(QStringLiteral("Enhanced balance sheet")));
    // The new favourite starts from a blank record, not from the values just stored.
    QVERIFY(p.child<QLineEdit>("descriptionLineEdit")->text().isEmpty());
}

void TabPreferitoTest::deleteMovesToTheNextFavourite_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("diSistema");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("next");
    // The system favourite expected after the deletion. It changes just when the deleted one held
    // that place: deleting A while B stays moves it from A to B if A was the default, and leaves
    // it alone otherwise.
    QTest::addColumn<QString>("nextDefault");
    // Rows by text: A, B, then the default composition.
    QTest::newRow("the row after") << QStringList { "A", "B" } << QString() << "A"
                                   << "B" << QString(Default);
    QTest::newRow("last row goes back") << QStringList { "A", "B" } << "A"
                                        << "B"
                                        << "A"
                                        << "A";
    // With nothing left in the store, both the page and the system favourite fall back to the
    // default composition.
    QTest::newRow("only favourite") << QStringList { "A" } << "A"
                                    << "A" << QString(Default) << QString(Default);
    QTest::newRow("default favourite hands on") << QStringList { "A", "B" } << "A"
                                                << "A"
                                                << "B"
                                                << "B";
    // The unnamed composition was the list's default: the next one takes over.
    QTest::newRow("unstored default composition")
        << QStringList { "A", "B" } << QString() << QString(Default) << "B"
        << "B";
}

void TabPreferitoTest::deleteMovesToTheNextFavourite()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, diSistema);
    QFETCH(QString, id);
    QFETCH(QString, next);
    QFETCH(QString, nextDefault);
    Book b;
    IPreferiti& store = b.store;
    storeNames(store, stored, diSistema);
    Page p(store, id);
    p.button("deleteButton")->click();
    QCOMPARE(p.page.IdPreferitoCorrente(), next);
    // In the row with the unstored default composition this was already true before the click;
    // there the new current and system favourites are what show the effect.
    QVERIFY(!store.EsistePreferito(id));
    QCOMPARE(store.GetPreferitoDiSistema(), nextDefault);
    // Tells which record is loaded, beyond the id: "B text" after moving to B, and an empty field
    // when the page lands on the default composition, which has no stored record.
    QCOMPARE(p.child<QLineEdit>("descriptionLineEdit")->text(),
        store.EsistePreferito(next) ? next + QStringLiteral(" text") : QString());
}

void TabPreferitoTest::setAsDefaultSurvivesSaveAndReopen()
{
    Book b;
    {
        IPreferiti& store = b.store;
        storeNames(store, { QStringLiteral("Quarterly"), QStringLiteral("Yearly") });
        Page p(store, QStringLiteral("Quarterly"));
        QPushButton* setDefault = p.button("setAsDefaultButton");
        QVERIFY(setDefault->isEnabled());
        setDefault->click();
        // The button goes off at once, since the current favourite now is the default, while the
        // other actions stay available.
        QVERIFY(!setDefault->isEnabled());
        QVERIFY(p.button("newButton")->isEnabled());
        // The first call puts the current record in the store, the second saves the store to the
        // document. Both have to precede saveAndReload, which works from the document.
        p.page.SalvaParametriPreferito();
        p.page.SalvaPreferiti();
    }
    std::unique_ptr<KivCartella> letta
        = saveAndReload(*b.doc, b.f.doc(QStringLiteral("saved.ac2")), book().programEngine(false));
    QVERIFY(letta);
    const IPreferiti reopened = letta->GetKivAction()->PreferitiGetParam(Balance);
    QCOMPARE(reopened.GetPreferitoDiSistema(), QStringLiteral("Quarterly"));
    QCOMPARE(reopened.GetNomiPreferiti(), (QStringList { "Quarterly", "Yearly" }));
}

void TabPreferitoTest::readOnlyLeavesOnlyAddingAndImporting()
{
    Book b;
    IPreferiti& store = b.store;
    storeNames(store, { QStringLiteral("Quarterly") });
    Page p(store, QStringLiteral("Quarterly"));
    p.child<QCheckBox>("readOnlyCheckBox")->setChecked(true);
    // The tick takes effect immediately, without LeggiDatiDialog being called.
    QVERIFY(p.page.SoloLettura());
    for (const char* name : { "nameLineEdit", "descriptionLineEdit", "openDialogCheckBox",
             "showInMenuCheckBox", "deleteButton" })
        QVERIFY2(!p.child<QWidget>(name)->isEnabled(), name);
    // The read-only box itself must stay enabled, or the lock could not be lifted again. Passing
    // the name to QVERIFY2 makes a failure say which widget was wrong.
    for (const char* name : { "addToFavoritesCheckBox", "readOnlyCheckBox", "newButton",
             "duplicateButton", "importButton", "setAsDefaultButton" })
        QVERIFY2(p.child<QWidget>(name)->isEnabled(), name);
}

void TabPreferitoTest::importOffersKeepBothWithANumberedName()
{
    Book b;
    IPreferiti& store = b.store;
    const QString path = sourceFile(b.f, { QStringLiteral("Quarterly"), QStringLiteral("Yearly") });
    QVERIFY(!path.isEmpty());
    storeNames(store, { QStringLiteral("Quarterly") });
    Page p(store, QStringLiteral("Quarterly"));

    // The source's rows: its two favourites and its default composition.
    QStringList offered;
    QStringList filters;
    answerImport(&p.page, path, QStringLiteral("Keep both"), 2, &offered, &filters);
    p.button("importButton")->click();
    // Only the program's own documents are offered.
    QCOMPARE(filters,
        QStringList { AppCommonFileTypes(AppCommonFileTypes::Document).FileFilterString() });
    QCOMPARE(offered, (QStringList { "Composition (Default)", "Quarterly", "Yearly" }));
    // Nothing is stored under the source's default composition: skipped.
    QCOMPARE(store.GetNomiPreferiti(), (QStringList { "Quarterly", "Quarterly 2", "Yearly" }));
    // The page moves to the last favourite imported, and its description shows that the record
    // came along with the name.
    QCOMPARE(p.page.IdPreferitoCorrente(), QStringLiteral("Yearly"));
    QCOMPARE(p.child<QLineEdit>("descriptionLineEdit")->text(), QStringLiteral("Yearly text"));
    // The source document must not stay open in the manager once the import is over.
    QVERIFY(!ToolMgr::cartMgr->TrovaCartellaDaNomeFile(path, false));

    // Once more: the next free number; a cancelled clash ends the import.
    answerImport(&p.page, path, QStringLiteral("Cancel"), 1);
    p.button("importButton")->click();
    // Quarterly clashes before Yearly is reached, so cancelling there leaves the three names from
    // the first import.
    QCOMPARE(store.GetPreferitiCount(), 3);
    answerImport(&p.page, path, QStringLiteral("Keep both"), 3);
    p.button("importButton")->click();
    // "Quarterly" and "Quarterly 2" are taken, so the copy becomes "Quarterly 3". Yearly was new
    // the first time but clashes now, and becomes "Yearly 2".
    QVERIFY(store.EsistePreferito(QStringLiteral("Quarterly 3")));
    QVERIFY(store.EsistePreferito(QStringLiteral("Yearly 2")));
}

void TabPreferitoTest::importFromBadFilesChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not a document") << QByteArray("plain text, no document\n");
    QTest::newRow("empty") << QByteArray();
    // The length is given explicitly because the first byte is zero: taken as a C string, the
    // array would be empty and repeat the row above.
    QTest::newRow("cut short") << QByteArray("\x00\x01\x02", 3);
}

void TabPreferitoTest::importFromBadFilesChangesNothing()
{
    QFETCH(QByteArray, bytes);
    Book b;
    IPreferiti& store = b.store;
    const QString path = b.f.doc(QStringLiteral("damaged.ac2"));
    QVERIFY(cartmgrtest::writeBytes(path, bytes));
    storeNames(store, { QStringLiteral("Quarterly") });
    Page p(store, QStringLiteral("Quarterly"));
    // Set up before the click, as with answerImport, since the import blocks in its dialogs.
    answerFileDialogs(&p.page, { path }, 3);
    p.button("importButton")->click();
    // A failed import must leave both the stored names and the favourite being edited as they
    // were.
    QCOMPARE(store.GetNomiPreferiti(), QStringList { "Quarterly" });
    QCOMPARE(p.page.IdPreferitoCorrente(), QStringLiteral("Quarterly"));
}

// The test class has Q_OBJECT inside a .cpp file, so the moc output is included after the class
// definition, which it needs to see.
KIVARA_REGISTER_TEST(TabPreferitoTest)
#include "tst_tabpreferito.moc"
