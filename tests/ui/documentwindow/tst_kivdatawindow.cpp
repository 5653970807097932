/*
 * Drives a data window through a WindowFixture and checks what it shows and stores: its title,
 * tabs, menus, placement, edit bar, saved files and the question asked on closing. Helpers either
 * describe a document built in memory or write a real file and open it through the document
 * manager; a test then creates the window, acts on it and compares widgets, document state or file
 * bytes. Answers to modal dialogs are installed before the call that opens them, because that call
 * returns only once the dialog is closed. A slot ending in _data supplies the rows its twin
 * fetches with QFETCH.
 */
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/waittool.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "system/hashcalcola.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/windowfixture.h"
#include "ui/settings/dlgkivcartellaimpostazionibase.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Tables 100, 110 and 120, with one row in table 100 only: text "a" in column 10, the cell the
// cursor tests go to. A builder is returned rather than a document, so a test can still add to it,
// as the one with table 130 does.
DocumentBuilder plainBook()
{
    DocumentBuilder builder;
    builder.systemKeys()
        .table(100, QStringLiteral("Items"))
        .row({ { 10, QStringLiteral("a") } })
        .table(110, QStringLiteral("Notes"))
        .table(120, QStringLiteral("More"));
    return builder;
}

QList<int> tabIds(KivDataWindow* window)
{
    QList<int> ids;
    for (int i = 0; i < window->tabWidget()->count(); ++i) {
        auto* vista = qobject_cast<TabDatiView*>(window->tabWidget()->widget(i));
        // A tab that is no TabDatiView, or has no unit, is listed as -1 instead of being skipped,
        // so an unexpected tab makes the comparison with the ids fail.
        ids.append(vista && vista->GetKivDataUnit() ? vista->GetKivDataUnit()->GetId() : -1);
    }
    return ids;
}

// Condenses what the document feeds to HashAddData into one string, so that a document in memory
// and the same one read back from disk can be compared in a single check.
QString documentHash(KivCartella* documento)
{
    HashCalcola hash(HashCalcola::HashTipoCompleto, QCryptographicHash::Sha256);
    documento->HashAddData(hash);
    return hash.resultAsString();
}

QStringList placementKeys(KivCartella* documento)
{
    QStringList valori;
    // The expected lists in the tests rely on this order: flag, left, top, right, bottom.
    for (const char* chiave : { "IsMaximized", "PosLeft", "PosTop", "PosRight", "PosBottom" }) {
        // Declared inside the loop, so the value of one key cannot be carried over to the next.
        QString valore;
        documento->SysKey_GetValue(valore, KivDataWindow::SysKeySection, KivDataWindow::SysKeyGroup,
            QLatin1String(chiave));
        valori.append(valore);
    }
    return valori;
}

// A real double-entry file in the fixture's folder, opened through the
// document manager with one reference for the test.
KivCartella* openBook(WindowFixture& f, const QString& name)
{
    // This document is only the source of the file and is destroyed on return. The test works with
    // the one read back from disk.
    std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
    if (!libro)
        return nullptr;
    const QString path = f.doc(name);
    if (!writeDocumentFile(*libro, path))
        return nullptr;
    // The reference taken here belongs to the test: closingAModifiedWindow counts 2 while a window
    // is open and 1 after it has gone.
    return f.mgr->LeggiDaFile(path, QString(), false);
}

// Appends an account row with a description, as an edit in the window does.
bool editBook(KivCartella* documento, const QString& testo)
{
    // Without table 100 the column number becomes -1 and the next check returns before the null
    // table is used.
    KDTabDati* conti = documento->GetTabDati(100);
    const int ncd = conti ? conti->GetColonnaNcdByXmlName(QStringLiteral("Description")) : -1;
    // Zero is refused as well as -1, so the row is filled only through a positive column number.
    if (ncd <= 0)
        return false;
    RigaList righe;
    auto riga = std::make_unique<TipoRiga>();
    riga->CampoDatiSet(ncd, testo);
    righe.listaRighe.push_back(std::move(riga));
    // The row goes in through the undoable, notifying path. True also means that the document is
    // now marked modified, which the tests need for the save question to appear on closing.
    return documento->TabDatiAggiungiRigheConUndoEConNotify(
               conti, righe, true, AppText(AppText::UNDO_MODIFICADATIBASE, -1))
        && documento->IsModified();
}

} // namespace

// Each test builds its own WindowFixture, so neither document nor window carries over to the next
// slot or data row. Qt Test runs a slot that has a _data twin once for each row.
class KivDataWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void aBurstOfChangesRefreshesTheTitleOnce();
    void tabsFollowTheDocumentsTables();
    void showingATableOfAnotherDocumentGivesNull();
    void aDocumentWithoutVisibleTablesOpensEmpty();
    void viewMenusAndWindowCommands();
    void placementIsStoredOnlyForANormalFrame();
    void storedCoordinatesAreReadAsTheyStand_data();
    void storedCoordinatesAreReadAsTheyStand();
    void exportActionsWaitForALongOperation();
    void savingThroughTheWindowIsLossless();
    void closingAModifiedWindow_data();
    void closingAModifiedWindow();
    void aFailedSaveKeepsTheWindowOpen();
    void theSaveQuestionNamesTheDocumentByItsCaption_data();
    void theSaveQuestionNamesTheDocumentByItsCaption();
    void saveAsAnotherOpenDocumentsNameIsRefusedAndAsksAgain_data();
    void saveAsAnotherOpenDocumentsNameIsRefusedAndAsksAgain();
    void theEditBarFollowsTheCurrentTab();
};

// The title is refreshed later, from the event loop, so that ten changes in a row cost one refresh
// instead of ten.
void KivDataWindowTest::aBurstOfChangesRefreshesTheTitleOnce()
{
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QSignalSpy titoli(window, &KivDataWindow::captionChanged);
    QSignalSpy modifiche(window, &KivDataWindow::cartellaModified);
    for (int i = 0; i < 10; ++i)
        documento->SetModified(true);
    // Checked before the event loop has run: a count above 0 here would mean that SetModified
    // refreshes the title on the spot.
    QCOMPARE(titoli.count(), 0);
    QTRY_COMPARE(titoli.count(), 1);
    // Keeps the event loop running after the first signal, so a second, late refresh would still
    // be counted.
    QTest::qWait(120);
    QCOMPARE(titoli.count(), 1);
    QCOMPARE(modifiche.count(), 1);
    QVERIFY(window->windowTitle().endsWith(QStringLiteral(" (*)")));
    // The entry in the window list must carry the same mark as the title, since both name the
    // document to the user.
    QVERIFY(window->GetWindowListAction()->text().endsWith(QStringLiteral(" (*)")));
}

// After each visibility signal the tabs are compared at once, without running the event loop, so
// the window has to update them while the signal is being delivered.
void KivDataWindowTest::tabsFollowTheDocumentsTables()
{
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QCOMPARE(tabIds(window), (QList<int> { 100, 110, 120 }));

    documento->GetTabDati(110)->SetVisibile(false);
    emit documento->TabVisibilityChanged();
    QCOMPARE(tabIds(window), (QList<int> { 100, 120 }));
    // Shown again, table 110 has to return to its place between 100 and 120, not to the end of the
    // tabs.
    documento->GetTabDati(110)->SetVisibile(true);
    emit documento->TabVisibilityChanged();
    QCOMPARE(tabIds(window), (QList<int> { 100, 110, 120 }));

    // An existing tab is only made current; a row moves its cursor too.
    TabDatiView* vista = window->ShowKivDataUnit(100, -1, 0);
    QCOMPARE(window->tabWidget()->count(), 3);
    QCOMPARE(window->CurrentTabDatiView(), vista);
    // Row 0 and column 10 are given this time, where the call above passed -1 and 0, so the cursor
    // of the existing tab has to move.
    QVERIFY(window->ShowKivDataUnit(100, 0, 10));
    QVERIFY(window->IsCurrentPosition(100, 0, 10));
    // Same row and column but another table: a position matches only together with the unit of the
    // current tab.
    QVERIFY(!window->IsCurrentPosition(110, 0, 10));

    // No signal is emitted by the test here: deleting the unit has to be enough for its tab to go.
    documento->DeleteKivDataUnit(120, true);
    QCOMPARE(tabIds(window), (QList<int> { 100, 110 }));
}

// Three requests the window has to turn down: a table that belongs to another document, a null
// table and an id that neither book has. Each gives null and none may leave a new tab behind.
void KivDataWindowTest::showingATableOfAnotherDocumentGivesNull()
{
    WindowFixture f;
    KivDataWindow* window = f.manager->createNewKivWindow(f.add(plainBook()));
    KivCartella* altro = f.add(plainBook().table(130, QStringLiteral("Elsewhere")));
    QVERIFY(!window->ShowKivDataUnit(altro->GetTabDati(130), -1, 0));
    QVERIFY(!window->ShowKivDataUnit(static_cast<KDTabDati*>(nullptr)));
    QVERIFY(!window->ShowKivDataUnit(999));
    QCOMPARE(window->tabWidget()->count(), 3);
}

// The tables are hidden before the window is created, so it never has a current view. The commands
// called below then have to give null, false or 0, or simply return, instead of reaching for a
// view.
void KivDataWindowTest::aDocumentWithoutVisibleTablesOpensEmpty()
{
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    for (KDTabDati* tabella : documento->GetTabDatiList(false, true))
        tabella->SetVisibile(false);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QCOMPARE(window->tabWidget()->count(), 0);
    QVERIFY(!window->CurrentTabDatiView());
    QVERIFY(!window->CurrentKivUnitView());
    QVERIFY(window->GetDataUnitMenus().isEmpty());
    QVERIFY(!window->OpenHelp());
    QString testo;
    QVERIFY(!window->UndoEnabled(testo));
    QVERIFY(!window->IsCurrentPosition(100, 0, 10));
    // These calls have no result to compare; they pass by returning. No answer is installed
    // either, so they must not open a dialog.
    window->EditCopy();
    window->Stampa();
    QCOMPARE(window->GetCurrentStile(), 0);
    QVERIFY(!window->GetDataMenu());
    QVERIFY(!window->GetEditMenu());
    QVERIFY(!window->GetFormatMenu());
    QString macro = QStringLiteral("x");
    QVERIFY(!window->EseguiMacroEnabled(macro));
    window->EseguiMacro(macro);
    window->TestoReplace();
}

// The current view's own menus, the properties page a view asks for, the
// room kept for an on-screen keyboard and the notice of a missing command.
void KivDataWindowTest::viewMenusAndWindowCommands()
{
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    TabDatiView* vista = window->CurrentTabDatiView();
    QVERIFY(vista);
    const QList<QMenu*> menus = window->GetDataUnitMenus();
    // Each menu has to exist and also be among those GetDataUnitMenus gives, so the single getters
    // and the list cannot drift apart.
    for (QMenu* menu : { window->GetDataMenu(), window->GetEditMenu(), window->GetFormatMenu() }) {
        QVERIFY(menu);
        QVERIFY(menus.contains(menu));
    }
    QCOMPARE(window->GetDataMenu(), vista->GetDataMenu());
    QVERIFY(window->GetEditMenu() != window->GetFormatMenu());

    // No tab has the index -1, so the comparison with 2 also fails if the dialog never opened.
    int page = -1;
    // This handler only reads the page and returns false in either case; it closes nothing itself.
    // The one for the notice below clicks Ok and returns true.
    answerModal([&page](QWidget* modal) {
        auto* dialog = qobject_cast<DlgKivCartellaImpostazioniBase*>(modal);
        if (!dialog)
            return false;
        page = dialog->currentTabIndex();
        return false;
    });
    emit vista->ManageTagsRequested(2);
    QCOMPARE(page, 2);

    QString notice;
    answerModal([&notice](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->button(QMessageBox::Ok))
            return false;
        // Title and text are joined so that one comparison covers both. An empty notice means the
        // box never came.
        notice = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    window->notImplemented();
    QCOMPARE(notice, QStringLiteral("Information|This function is not yet implemented"));

    window->resize(600, 400);
    window->show();
    // Finds the first spacer in the window's layout and gives its height. A missing layout or
    // spacer gives -1, which cannot be mistaken for 0, the height without a keyboard.
    const auto bottomRoom = [window]() {
        QLayout* layout = window->layout();
        for (int i = 0; layout && i < layout->count(); ++i) {
            if (QSpacerItem* spazio = layout->itemAt(i)->spacerItem())
                return spazio->sizeHint().height();
        }
        return -1;
    };
    QCOMPARE(bottomRoom(), 0);
    window->SoftwareKeyboardChanged(150);
    QCOMPARE(bottomRoom(), 150);
    // The window is 400 high and 150 are kept free, which leaves at most 250 for the view. The
    // limit of 300 therefore proves that the view has shrunk, without fixing its exact height.
    QVERIFY(vista->height() < 400 - 100);
    window->SoftwareKeyboardChanged(0);
    QCOMPARE(bottomRoom(), 0);
}

void KivDataWindowTest::placementIsStoredOnlyForANormalFrame()
{
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QMdiSubWindow* cornice = WindowFixture::frame(window);
    cornice->setGeometry(30, 40, 500, 300);
    window->SysKey_SetSysKeyConValoriVariabili();
    // Right and bottom are those of QRect, one less than position plus size: 30 + 500 - 1 = 529
    // and 40 + 300 - 1 = 339. The flag of a normal frame is stored as an empty text.
    const QStringList normale { QString(), QStringLiteral("30"), QStringLiteral("40"),
        QStringLiteral("529"), QStringLiteral("339") };
    QCOMPARE(placementKeys(documento), normale);
    // Starts as the opposite of the expected result, so the check below passes only if the call
    // really writes it.
    bool massimizzata = true;
    QRect letta;
    QVERIFY(window->SysKey_GetSysKeyPlacement(massimizzata, letta));
    QVERIFY(!massimizzata);
    QCOMPARE(letta, QRect(30, 40, 500, 300));

    cornice->showMaximized();
    window->SysKey_SetSysKeyConValoriVariabili();
    // Maximized, only the flag changes, to "1". The four coordinates stay those of the normal
    // frame, so the window still has a size to go back to.
    QStringList attese = normale;
    attese[0] = QStringLiteral("1");
    QCOMPARE(placementKeys(documento), attese);

    // A coordinate that is no number reads as 0; a missing key ends the reading.
    documento->SysKey_SetValue(QStringLiteral("left"), KivDataWindow::SysKeySection,
        KivDataWindow::SysKeyGroup, QStringLiteral("PosLeft"));
    QVERIFY(window->SysKey_GetSysKeyPlacement(massimizzata, letta));
    // The flag "1" stored by the maximized frame is read back here; the earlier reading had set
    // this variable to false.
    QVERIFY(massimizzata);
    QCOMPARE(letta.left(), 0);
    QCOMPARE(letta.top(), 40);
}

void KivDataWindowTest::storedCoordinatesAreReadAsTheyStand_data()
{
    // The five texts stand in the order of the key names listed in the test. The rectangle is not
    // compared when the reading is expected to fail.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QRect>("rect");
    // Positions far from any screen are not corrected. Width is 5000399 - 5000000 + 1 = 400 and
    // height is -2999800 + 3000000 + 1 = 201.
    QTest::newRow("far off screen") << QStringList { "", "5000000", "-3000000", "5000399", "-2999800" }
                                    << true << QRect(5000000, -3000000, 400, 201);
    // 1073741822 + 1073741824 + 1 = 2147483647, exactly the largest 32-bit int, so this width is
    // still accepted.
    QTest::newRow("widest span an int holds")
        << QStringList { "", "-1073741824", "0", "1073741822", "9" } << true
        << QRect(QPoint(-1073741824, 0), QPoint(1073741822, 9));
    // right - left + 1 beyond an int: no size could be taken from it.
    QTest::newRow("width overflows") << QStringList { "", "-2147483648", "0", "2147483647", "400" }
                                     << false << QRect();
    // Every coordinate fits an int by itself, but the height would be 0 + 2147483648 + 1 =
    // 2147483649, two more than the largest int. The check has to be made on the span, not on the
    // single values.
    QTest::newRow("height overflows") << QStringList { "", "0", "-2147483648", "400", "0" }
                                      << false << QRect();
}

void KivDataWindowTest::storedCoordinatesAreReadAsTheyStand()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, read);
    QFETCH(QRect, rect);
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    const QStringList chiavi { QStringLiteral("IsMaximized"), QStringLiteral("PosLeft"),
        QStringLiteral("PosTop"), QStringLiteral("PosRight"), QStringLiteral("PosBottom") };
    // The keys are written straight into the document and no frame is moved, so this tests the
    // reading alone, apart from how a placement gets stored.
    for (int i = 0; i < chiavi.size(); ++i)
        documento->SysKey_SetValue(
            keys.at(i), KivDataWindow::SysKeySection, KivDataWindow::SysKeyGroup, chiavi.at(i));
    bool massimizzata = true;
    QRect letta;
    QCOMPARE(window->SysKey_GetSysKeyPlacement(massimizzata, letta), read);
    // After a refused reading the output values are not looked at, so the test promises nothing
    // about them.
    if (!read)
        return;
    QVERIFY(!massimizzata);
    QCOMPARE(letta, rect);
}

void KivDataWindowTest::exportActionsWaitForALongOperation()
{
    // Declared before the fixture, and so destroyed after it: locals go in reverse order, and the
    // wait tool has to outlive the window that uses it.
    WaitTool attesa;
    ScopedManagers progresso;
    progresso.set(&attesa);
    WindowFixture f;
    KivDataWindow* window = f.manager->createNewKivWindow(f.add(plainBook()));
    const QList<QAction*> esporta = window->GetExportMenu();
    // The size is checked first because the lines below take entries 0 and 1 by index.
    QCOMPARE(esporta.size(), 2);
    QCOMPARE(esporta.at(0)->text(), QString(AppText(AppText::SALVA_FILE_PDF, -1)) + "...");
    QVERIFY(esporta.at(1)->menu());
    QStringList formati;
    for (const QAction* azione : esporta.at(1)->menu()->actions())
        formati << azione->text();
    QCOMPARE(formati,
        (QStringList { "Export to Html...", "Export to Excel...",
            "Export to OpenDocument spreadsheet...", "Export to Xml...", "Export to JCsv..." }));
    // The submenu's actions are added to the list because each has to be disabled by itself, not
    // just the entry that opens the submenu.
    QList<QAction*> tutte = esporta;
    tutte += esporta.at(1)->menu()->actions();

    attesa.Start(QStringLiteral("busy"), 10);
    for (QAction* azione : tutte)
        QVERIFY(!azione->isEnabled());
    // Stopping the operation has to be enough to enable the actions again: the test neither asks
    // for the menu anew nor runs the event loop.
    attesa.Stop();
    for (QAction* azione : tutte)
        QVERIFY(azione->isEnabled());
}

// Saves once under the book's own name and once under a new one, then reads both files back. No
// edit is made between the two saves, so both files must match the document as it stood in memory.
void KivDataWindowTest::savingThroughTheWindowIsLossless()
{
    WindowFixture f;
    KivCartella* documento = openBook(f, QStringLiteral("book.ac2"));
    QVERIFY(documento);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);
    // A place chosen by the test, so that finding it again later can only come from the stored
    // keys. They become 33 + 600 - 1 = 632 and 44 + 400 - 1 = 443.
    WindowFixture::frame(window)->setGeometry(33, 44, 600, 400);
    documento->GetDatiBase().intestazione1 = QStringLiteral("Edited company");
    // The euro sign lies outside Latin-1, so a save that narrowed text to that character set would
    // change the hash.
    QVERIFY(editBook(documento, QStringLiteral("Edited in its window \u20ac")));

    QVERIFY(window->SalvaFile());
    QVERIFY(!documento->IsModified());
    const QString copia = f.doc(QStringLiteral("copy.ac2"));
    answerFileDialogs(f.area.get(), { copia }, 1);
    QVERIFY(window->SalvaFileConNome());
    // After saving under a new name the document belongs to the copy. Canonical paths are compared
    // because one file can be spelled in several ways.
    QCOMPARE(QFileInfo(documento->GetNomeFile()).canonicalFilePath(),
        QFileInfo(copia).canonicalFilePath());
    QCOMPARE(f.settings.OpenFileLastDirectory, QFileInfo(copia).absolutePath());

    // Taken while the document is still open, because it is released below, before the files are
    // read again.
    const QString inMemoria = documentHash(documento);
    const QStringList posizione = placementKeys(documento);
    QCOMPARE(posizione,
        (QStringList { QString(), QStringLiteral("33"), QStringLiteral("44"), QStringLiteral("632"),
            QStringLiteral("443") }));
    QPointer<KivDataWindow> guardia(window);
    QVERIFY(WindowFixture::frame(window)->close());
    // Closing only schedules the deletion of the window. Delivering the deferred deletions here
    // makes the guard null and gives up the window's reference before the document is released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guardia);
    // This gives back the reference the test got from openBook. It has to happen before the loop,
    // so that the files are read from disk and not met as documents still open.
    QCOMPARE(f.mgr->RilasciaKivCartella(documento, false), 1);

    for (const QString& nome : { f.doc(QStringLiteral("book.ac2")), copia }) {
        KivCartella* riletto = f.mgr->LeggiDaFile(nome, QString(), false);
        QVERIFY2(riletto, qPrintable(nome));
        QCOMPARE(documentHash(riletto), inMemoria);
        QCOMPARE(placementKeys(riletto), posizione);
        QCOMPARE(riletto->GetDatiBase().intestazione1, QStringLiteral("Edited company"));
        // The reopened window takes the stored place.
        KivDataWindow* riaperta = f.manager->createNewKivWindow(riletto);
        QCOMPARE(WindowFixture::frame(riaperta)->geometry(), QRect(33, 44, 600, 400));
        // Deleting the frame takes the window with it, without the close path and its question, so
        // the document can be released next.
        delete WindowFixture::frame(riaperta);
        QCOMPARE(f.mgr->RilasciaKivCartella(riletto, false), 1);
    }
}

// Each answer with its effect on file and window: saving changes the file and closes, discarding
// only closes, cancelling does neither.
void KivDataWindowTest::closingAModifiedWindow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("fileChanged");
    QTest::addColumn<bool>("windowClosed");
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << false << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
}

void KivDataWindowTest::closingAModifiedWindow()
{
    QFETCH(int, answer);
    QFETCH(bool, fileChanged);
    QFETCH(bool, windowClosed);
    WindowFixture f;
    KivCartella* documento = openBook(f, QStringLiteral("book.ac2"));
    QVERIFY(documento);
    const QByteArray prima = cartmgrtest::readBytes(documento->GetNomeFile());
    QPointer<KivDataWindow> window = f.manager->createNewKivWindow(documento);
    QVERIFY(editBook(documento, QStringLiteral("Unsaved")));

    // Clicks the button of the current data row. A modal without that button is closed by
    // confirmModal, so the test goes on to fail in a check rather than hang.
    answerEachModal(f.area.get(), 1, [answer](QWidget* modal, int) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->button(QMessageBox::StandardButton(answer)))
            box->button(QMessageBox::StandardButton(answer))->click();
        else
            confirmModal(modal);
    });
    WindowFixture::frame(window)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer turns null when the window is deleted, so this asks whether the window has
    // really gone, not whether it is hidden.
    QCOMPARE(!window, windowClosed);
    QCOMPARE(cartmgrtest::readBytes(documento->GetNomeFile()) != prima, fileChanged);
    // The mark is cleared by saving alone. After a discard the document lives on through the
    // test's reference, still modified.
    QCOMPARE(documento->IsModified(), !fileChanged);
    QCOMPARE(documento->ReferenceCount(), windowClosed ? 1 : 2);
}

void KivDataWindowTest::theSaveQuestionNamesTheDocumentByItsCaption_data()
{
    // The home folder, relative to the fixture's root ("" the root itself),
    // and the name the question gives, "<root>" standing for the root.
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("shown");
    // The caption leaves the home folder out of the path.
    QTest::newRow("the folder above") << QString() << QStringLiteral("/docs/book.ac2");
    QTest::newRow("the file's own folder") << QStringLiteral("docs") << QStringLiteral("/book.ac2");
    // With the root at /r, home is /r/tmp, which is no part of /r/docs/book.ac2, so the whole path
    // is shown.
    QTest::newRow("elsewhere") << QStringLiteral("tmp") << QStringLiteral("<root>/docs/book.ac2");
}

void KivDataWindowTest::theSaveQuestionNamesTheDocumentByItsCaption()
{
    QFETCH(QString, home);
    QFETCH(QString, shown);
    WindowFixture f;
    // The document folder lies directly in the root, so the path without its last name is the root
    // itself.
    const QString root = QDir::cleanPath(QFileInfo(f.docs).absolutePath());
    const QByteArray homeBefore = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.isEmpty() ? root : QDir(root).filePath(home)));
    KivCartella* documento = openBook(f, QStringLiteral("book.ac2"));
    QVERIFY(documento);
    QPointer<KivDataWindow> window = f.manager->createNewKivWindow(documento);
    QVERIFY(editBook(documento, QStringLiteral("Unsaved")));

    // Shared with the handler, which holds its own copy of the pointer and hangs on the fixture's
    // area, so the text stays valid for both.
    auto testo = std::make_shared<QString>();
    answerEachModal(f.area.get(), 1, [testo](QWidget* modal, int) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box)
            *testo = box->text();
        if (box && box->button(QMessageBox::Cancel))
            box->button(QMessageBox::Cancel)->click();
        else
            confirmModal(modal);
    });
    WindowFixture::frame(window)->close();
    // Put back before the checks that follow, because a failing check returns from the slot at
    // once.
    qputenv("HOME", homeBefore);
    QVERIFY(window);
    shown.replace(QStringLiteral("<root>"), root);
    QCOMPARE(*testo,
        QStringLiteral("The document %1 has been modified.\nDo you want to save your changes?")
            .arg(shown));
}

void KivDataWindowTest::aFailedSaveKeepsTheWindowOpen()
{
    WindowFixture f;
    KivCartella* documento = openBook(f, QStringLiteral("book.ac2"));
    QVERIFY(documento);
    QPointer<KivDataWindow> window = f.manager->createNewKivWindow(documento);
    QVERIFY(editBook(documento, QStringLiteral("Unsaved")));
    // The folder is gone: the file cannot be written any more.
    QVERIFY(QDir(f.docs).removeRecursively());

    // Save, then whatever the failure shows is closed.
    answerEachModal(f.area.get(), 5, [](QWidget* modal, int numero) {
        // Modals are numbered from 0: the first is the save question, and later ones are messages
        // about the failure. The limit of 5 leaves room for more than one message.
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (numero == 0 && box && box->button(QMessageBox::Save))
            box->button(QMessageBox::Save)->click();
        else
            confirmModal(modal);
    });
    WindowFixture::frame(window)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deferred deletions have been delivered by now, so a window that had been closed would be
    // gone. Staying open, and modified, keeps the edit from being lost.
    QVERIFY(window);
    QVERIFY(documento->IsModified());
}

void KivDataWindowTest::saveAsAnotherOpenDocumentsNameIsRefusedAndAsksAgain_data()
{
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<int>("dialogs");
    // The refused name brings the file dialog up again and the second one is rejected, which makes
    // two dialogs in all.
    QTest::newRow("another open book") << false << 2;
    // Opened from the temporary folder, the other book has no name of its
    // own: the look-up does not find it, and the save refuses the file it
    // was read from, which ends the command.
    QTest::newRow("the file a copy from the temporary folder was read from") << true << 1;
}

void KivDataWindowTest::saveAsAnotherOpenDocumentsNameIsRefusedAndAsksAgain()
{
    QFETCH(bool, temporary);
    QFETCH(int, dialogs);
    WindowFixture f;
    KivCartella* documento = openBook(f, QStringLiteral("book.ac2"));
    KivCartella* altro = openBook(f,
        temporary ? QDir(f.tmp).filePath(QStringLiteral("other.ac2"))
                  : QStringLiteral("other.ac2"));
    QVERIFY(documento && altro);
    // A book opened from the temporary folder has an empty file name, so the path it was read from
    // has to come from GetNomeFilePrecedente.
    const QString altroFile = temporary ? altro->GetNomeFilePrecedente() : altro->GetNomeFile();
    QVERIFY(QFileInfo(altroFile).isFile());
    QCOMPARE(altro->GetNomeFile().isEmpty(), temporary);
    const QByteArray altroPrima = cartmgrtest::readBytes(altroFile);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(editBook(documento, QStringLiteral("Would overwrite")));

    // The other book's file, confirmed as a replacement; then cancel.
    int dialoghi = 0;
    const QStringList risposte { altroFile, QString() };
    // The handler hangs on an object of its own, so that resetting it removes answers left unused
    // before the second save installs others.
    auto risponditore = std::make_unique<QObject>();
    answerEachModal(risponditore.get(), 3, [&dialoghi, &risposte](QWidget* modal, int) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        // The first dialog gets index 0, the other book's file; the second gets the empty text and
        // is rejected. Past the end value() gives an empty text too, so further dialogs would also
        // be rejected.
        const QString path = risposte.value(dialoghi++);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // Queued, so that accept runs after this handler has returned; a replacement question it
        // opens is then a modal of its own. Calling by name is needed because accept is protected
        // in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    QVERIFY(!window->SalvaFileConNome());
    risponditore.reset();
    QCOMPARE(dialoghi, dialogs);
    // Although the replacement was confirmed, the other book's file must keep its bytes.
    QCOMPARE(cartmgrtest::readBytes(altroFile), altroPrima);
    QVERIFY(f.messageTexts()
                .join(QLatin1Char('\n'))
                .contains(QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1))));
    QVERIFY(documento->IsModified());

    // Its own name saves it.
    answerFileDialogs(f.area.get(), { documento->GetNomeFile() }, 2);
    // The refusal must not leave the document stuck: the same command with the book's own file
    // succeeds and clears the mark.
    QVERIFY(window->SalvaFileConNome());
    QVERIFY(!documento->IsModified());
}

void KivDataWindowTest::theEditBarFollowsTheCurrentTab()
{
    WindowFixture f;
    // Both tables get a cell in column 10, with different texts, so the content of the bar tells
    // which table it serves.
    DocumentBuilder builder;
    builder.systemKeys()
        .table(100, QStringLiteral("Items"))
        .row({ { 10, QStringLiteral("a") } })
        .table(110, QStringLiteral("Notes"))
        .row({ { 10, QStringLiteral("b") } });
    KivCartella* documento = f.add(builder);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);
    auto* items = qobject_cast<TabDatiView*>(window->tabWidget()->widget(0));
    auto* notes = qobject_cast<TabDatiView*>(window->tabWidget()->widget(1));
    QVERIFY(items && notes);
    window->tabWidget()->setCurrentWidget(items);
    items->SetCurrentPosition(0, 10);
    notes->SetCurrentPosition(0, 10);

    KivLineEdit bar;
    window->setEditBarElements(&bar);
    QCOMPARE(items->GetEditBar(), &bar);
    // Only the view of the current tab holds the bar. If two views held it, both could write into
    // the one line edit.
    QVERIFY(!notes->GetEditBar());
    QCOMPARE(bar.text(), QStringLiteral("a"));

    // The next table by key: the bar goes with it.
    QTest::keyClick(items->GetTableView(), Qt::Key_PageDown, Qt::ControlModifier);
    // The change of tab came from a key press in the grid, not from the tab widget's own call, so
    // the window has to move the bar on either path.
    QCOMPARE(window->CurrentTabDatiView(), notes);
    QCOMPARE(notes->GetEditBar(), &bar);
    QVERIFY(!items->GetEditBar());
    QCOMPARE(bar.text(), QStringLiteral("b"));

    // The bar is a local that is destroyed before the window, so the views have to let go of it
    // first.
    window->resetEditBarElements();
    QVERIFY(!notes->GetEditBar());
    // After the reset a change of tab must not hand the bar out again.
    window->tabWidget()->setCurrentWidget(items);
    QVERIFY(!items->GetEditBar());
}

KIVARA_REGISTER_TEST(KivDataWindowTest)
#include "tst_kivdatawindow.moc"
