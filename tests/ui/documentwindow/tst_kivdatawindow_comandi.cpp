/*
 * Runs the window's commands that save, export, mail, merge or edit a book, and checks the result
 * as well as what a refused or cancelled command must leave untouched. A test opens or builds a
 * book, creates its window, installs answers for the dialogs it expects and only then calls the
 * command, which returns after those dialogs are closed. The handlers note what they saw in
 * variables shared with the test, such as a question's text or a count of boxes. File bytes,
 * folder lists, the message list and the undo count then show what the command did.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/export/convertto_parametri.h"
#include "base/files/tipolockfile.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/scriptednuovacartelladlg.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/fakemailprogram.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlgconverttobase.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/dialogs/iparametrieditor.h"
#include "ui/settings/dlgkivcartellaimpostazionibase.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

KivCartella* openBook(WindowFixture& f)
{
    std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
    const QString path = f.doc(QStringLiteral("book.ac2"));
    // The order of the two tests matters: the book is used only if it was built. Either failure
    // gives a null document to the caller.
    if (!libro || !writeDocumentFile(*libro, path))
        return nullptr;
    return f.mgr->LeggiDaFile(path, QString(), false);
}

// Stores a favourite of the export format with the output name given.
void storeExportFavourite(
    KivCartella* documento, int tipo, const QString& nome, const QString& fileName)
{
    IPreferiti preferiti = documento->GetKivAction()->Archivia_Preferiti(tipo);
    ConvertTo_Parametri record(tipo, documento, nullptr);
    // Called before the fields are set, so that its defaults cannot overwrite the name and the two
    // switches.
    record.InitValues();
    record.csFileName = fileName;
    // Off, so that an export run from this favourite goes straight to writing. A test that wants
    // the dialog asks for it with VisualizzaConDialogo.
    record.apriDialogoImpostazioni = false;
    record.shellExecute = false;
    // The record is put under its name first and the favourites are saved afterwards. The export
    // commands later find it by this same name.
    preferiti.SetParametriPreferito(nome, record);
    preferiti.Salva(false);
}

// The next `modals` windows: the export dialog gets `name` typed and is
// accepted, any other box is confirmed (and counted in `boxes`).
void answerExportDialog(
    QObject* context, int modals, const QString& name, std::shared_ptr<int> boxes = nullptr)
{
    // Name and counter are captured by value because the handler runs after this function has
    // returned.
    answerEachModal(context, modals, [name, boxes](QWidget* modal, int) {
        auto* dialogo = qobject_cast<DlgConvertToBase*>(modal);
        auto* nome
            = dialogo ? dialogo->findChild<QLineEdit*>(QStringLiteral("csFileName")) : nullptr;
        // Null both for a modal of another kind and for an export dialog without this field.
        // Either way the modal is closed, so the command can return.
        if (!nome) {
            if (boxes)
                *boxes += qobject_cast<QMessageBox*>(modal) != nullptr;
            confirmModal(modal);
            return;
        }
        // The name has to be in the field before the dialog is accepted, since accepting is what
        // starts the export.
        nome->setText(name);
        dialogo->accept();
    });
}

// How the book to save came to be.
enum class Origin { NewBook, OpenedUnnamed, ExampleCopy };

// A book of that origin, as the program's own commands make it.
KivCartella* bookOf(WindowFixture& f, Origin origin)
{
    auto dialogs = std::make_unique<ScriptedNuovaCartellaDlg>();
    // Ownership passes to INuovaCartellaDlg in the next step. This plain pointer stays only to
    // queue the answers, and must not be used once the guard below has cleared the dialogs.
    ScriptedNuovaCartellaDlg* script = dialogs.get();
    INuovaCartellaDlg::Set(std::move(dialogs));
    // Clears the scripted dialogs on each way out, including the early returns, so they do not
    // reach the next test.
    const auto noDialogs = qScopeGuard([]() { INuovaCartellaDlg::Set(nullptr); });
    INuovaCartellaDlg::Scelta scelta;
    scelta.tipo = CartellaAppDes(100, 110, 130);
    switch (origin) {
    case Origin::NewBook:
        script->AggiungiScelta(scelta);
        // The settings step is answered by a function that changes nothing, so the book is made
        // with the options it was offered.
        script->AggiungiImpostazioni([](OpzioniCreaCartella&) {});
        return f.mgr->CreaNuovaKivCartella();
    case Origin::ExampleCopy: {
        std::unique_ptr<KivCartella> esempio = DocumentBuilder().programEngine().build();
        // The folder has to exist before the example can be written into it.
        QDir(f.docs).mkdir(QStringLiteral("examples"));
        scelta.nomeFile = QDir(f.docs).filePath(QStringLiteral("examples/company.ac2"));
        if (!esempio || !writeDocumentFile(*esempio, scelta.nomeFile))
            return nullptr;
        // The choice now carries the example's path. That is the only difference from the new book
        // above, apart from the settings step, which is not queued here.
        script->AggiungiScelta(scelta);
        return f.mgr->CreaNuovaKivCartella();
    }
    case Origin::OpenedUnnamed: {
        // A download: a file in the system's temporary folder.
        std::unique_ptr<KivCartella> scaricato = DocumentBuilder().programEngine().build();
        const QString path = QDir(f.tmp).filePath(QStringLiteral("books.ac2"));
        if (!scaricato || !writeDocumentFile(*scaricato, path))
            return nullptr;
        return f.mgr->LeggiDaFile(path, QString(), false);
    }
    }
    return nullptr;
}

// Names come sorted by name, as QDir lists them by default, and the expected lists rely on that.
// Hidden files are left out because QDir::Hidden is not asked for.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

} // namespace

// Lets Origin be used as a column type with QFETCH. It has to stand outside the namespace, because
// the macro specializes a template of Qt's.
Q_DECLARE_METATYPE(Origin)

class KivDataWindowComandiTest : public QObject
{
    Q_OBJECT

private slots:
    void favouritesIdsAreCaseSensitive();
    void aCancelledExportDialogWritesNothing();
    void theExportDialogWritesTheChosenFile();
    void aStoredNameLeadingOutsideTheFolderAsksFirst();
    void aFailedExportKeepsThePreviousFile();
    void anExportOverAnOpenBookIsRefusedBeforeAsking_data();
    void anExportOverAnOpenBookIsRefusedBeforeAsking();
    void mailingAModifiedDocumentAndCancellingSendsNothing();
    void aFailingMailProgramAsksToAttachByHand();
    void fileInformationOpensInATab();
    void filePropertiesAreEditedAsOneUndoStep();
    void addingFunctionalityOffersWhatTheDocumentLacks();
    void saveProposesANameInsideTheFolder_data();
    void saveProposesANameInsideTheFolder();
    void savingABookAnotherInstanceHoldsUnderItsNameIsRefused();
    void aBookOpenedReadOnlySavesUnderItsNameOnceChosen();
    void mergingTheDocumentsOwnFileSaysSo();
    void mergeOffersBookFilesThenAllFiles();
    void aWholeBookExportLeavesTheBookAsItWas_data();
    void aWholeBookExportLeavesTheBookAsItWas();
    void undoingBackToTheSavedStateLeavesTheBookModified();
};

// An id that differs only in case from a real one, an unknown id and an add-on path that leads
// nowhere are all refused, and none of them may open a dialog.
void KivDataWindowComandiTest::favouritesIdsAreCaseSensitive()
{
    WindowFixture f;
    KivDataWindow* window = f.manager->createNewKivWindow(openBook(f));
    QVERIFY(window);
    const auto flags = KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito;
    // Nothing opens: a dialog here would be rejected and counted.
    auto shown = std::make_shared<int>(0);
    answerEachModal(f.area.get(), 1, [shown](QWidget* modal, int) {
        ++*shown;
        confirmModal(modal);
    });
    QVERIFY(!window->PreferitiVisualizza(QStringLiteral("archiviaexcel"), QString(), flags));
    QVERIFY(!window->PreferitiVisualizza(QStringLiteral("Unknown"), QString(), flags));
    QVERIFY(!window->PreferitiVisualizza(
        QStringLiteral("Apps"), QStringLiteral("/nowhere/addon.js"), flags));
    // The caller owns the editor, hence the unique_ptr. The refused id gives null, while
    // ArchiviaExcel in its proper case gives an editor.
    std::unique_ptr<IParametriEditor> editor(
        window->PreferitiGetEditor(QStringLiteral("archiviaexcel")));
    QVERIFY(!editor);
    editor.reset(window->PreferitiGetEditor(QStringLiteral("ArchiviaExcel")));
    QVERIFY(editor);
    // Runs the event loop for a moment, so that a dialog opened late would still reach the handler
    // and raise the count.
    QTest::qWait(20);
    QCOMPARE(*shown, 0);
}

void KivDataWindowComandiTest::aCancelledExportDialogWritesNothing()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    storeExportFavourite(
        documento, ConvertTo_Parametri::JCsv, QStringLiteral("mine"), QStringLiteral("mine.jcsv"));
    IPreferiti preferiti = documento->GetKivAction()->Archivia_Preferiti(ConvertTo_Parametri::JCsv);
    // Read after the favourite was stored, so the later comparison can only differ through the
    // cancelled export itself.
    const QString inUso = preferiti.GetPreferitoInUso();
    const QStringList prima = filesIn(f.docs);

    auto shown = std::make_shared<int>(0);
    answerEachModal(f.area.get(), 1, [shown](QWidget* modal, int) {
        *shown += qobject_cast<DlgConvertToBase*>(modal) != nullptr;
        // confirmModal says yes to a message box but rejects other dialogs, so for the export
        // dialog this is the cancel.
        confirmModal(modal);
    });
    QVERIFY(!window->EsportaFileJCsv(QStringLiteral("mine"), KivDataWindow::VisualizzaConDialogo));
    QCOMPARE(*shown, 1);
    QCOMPARE(filesIn(f.docs), prima);
    // The favourites are fetched anew, because the object above was taken before the command and
    // need not show what the command changed.
    QCOMPARE(documento->GetKivAction()
                 ->Archivia_Preferiti(ConvertTo_Parametri::JCsv)
                 .GetPreferitoInUso(),
        inUso);
}

void KivDataWindowComandiTest::theExportDialogWritesTheChosenFile()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    answerExportDialog(f.area.get(), 1, QStringLiteral("chosen.jcsv"));
    // The id picks the format and the default favourite the settings. The typed name has no
    // folder, so the file is expected beside the book.
    QVERIFY(window->PreferitiVisualizza(QStringLiteral("ArchiviaJCsv"),
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT),
        KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito));
    QFile scritto(f.doc(QStringLiteral("chosen.jcsv")));
    QVERIFY(scritto.open(QIODevice::ReadOnly));
    QVERIFY(scritto.size() > 0);
}

void KivDataWindowComandiTest::aStoredNameLeadingOutsideTheFolderAsksFirst()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    storeExportFavourite(documento, ConvertTo_Parametri::JCsv, QStringLiteral("escape"),
        QStringLiteral("../escaped.jcsv"));
    // The favourite's "../escaped.jcsv" goes one step up from the docs folder, so it ends directly
    // in the root. The cleaned path is the form the question has to show.
    const QString fuori
        = QDir::cleanPath(QDir(f.root.path()).filePath(QStringLiteral("escaped.jcsv")));
    auto asked = std::make_shared<QString>();
    // The order matters: after No the file must not exist, and only the Yes of the second turn
    // creates it. The other way round the first file would spoil the check for No.
    for (const auto answer : { QMessageBox::No, QMessageBox::Yes }) {
        answerEachModal(f.area.get(), 1, [asked, answer](QWidget* modal, int) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                confirmModal(modal);
                return;
            }
            *asked = box->text();
            box->button(answer)->click();
        });
        const bool written = window->EsportaFileJCsv(
            QStringLiteral("escape"), KivDataWindow::VisualizzaDaPreferito);
        QCOMPARE(written, answer == QMessageBox::Yes);
        // The question has to give the full resolved path. The stored relative name alone would
        // not tell the user where the file ends up.
        QVERIFY2(asked->contains(fuori), qPrintable(*asked));
        QCOMPARE(QFile::exists(fuori), answer == QMessageBox::Yes);
        // Emptied so that a second export that asked nothing would fail the check on the path,
        // instead of passing with the text of the first.
        asked->clear();
    }

    // The same favourite inside the folder writes without a question.
    storeExportFavourite(documento, ConvertTo_Parametri::JCsv, QStringLiteral("inside"),
        QStringLiteral("inside.jcsv"));
    // No answer is installed for this call: the name stays in the book's folder, so the export has
    // to finish without any dialog.
    QVERIFY(
        window->EsportaFileJCsv(QStringLiteral("inside"), KivDataWindow::VisualizzaDaPreferito));
    QVERIFY(QFile::exists(f.doc(QStringLiteral("inside.jcsv"))));
}

void KivDataWindowComandiTest::aFailedExportKeepsThePreviousFile()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    // LaTeX has no writer for whole documents: that export fails once the
    // file is open.
    storeExportFavourite(documento, ConvertTo_Parametri::Latex, QStringLiteral("sheet"),
        QStringLiteral("sheet.xls"));
    const QString nome = f.doc(QStringLiteral("sheet.xls"));
    QVERIFY(cartmgrtest::writeBytes(nome, "previous export"));
    // Replace it: yes; the export itself then fails.
    answerEachModal(f.area.get(), 1, [](QWidget* modal, int) { confirmModal(modal); });
    QVERIFY(!window->EsportaFile(
        QStringLiteral("sheet"), ConvertTo_Parametri::Latex, KivDataWindow::VisualizzaDaPreferito));
    // Replacing was confirmed, yet the old content has to survive. The previous file may be given
    // up only once the new export is complete.
    QCOMPARE(cartmgrtest::readBytes(nome), QByteArray("previous export"));
    // Lists each file with "sheet" in its name, so a partly written helper file left beside the
    // old export would show up here.
    QCOMPARE(filesIn(f.docs).filter(QStringLiteral("sheet")), QStringList { "sheet.xls" });
}

void KivDataWindowComandiTest::anExportOverAnOpenBookIsRefusedBeforeAsking_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("its own book") << QStringLiteral("book.ac2");
    // From the docs folder this path leads up and back to the same book, so comparing the typed
    // text with the file name is not enough to recognise it.
    QTest::newRow("its own book through ..") << QStringLiteral("../docs/book.ac2");
    QTest::newRow("another open book") << QStringLiteral("other.ac2");
}

void KivDataWindowComandiTest::anExportOverAnOpenBookIsRefusedBeforeAsking()
{
    QFETCH(QString, typed);
    WindowFixture f;
    KivCartella* documento = openBook(f);
    QVERIFY(documento);
    std::unique_ptr<KivCartella> secondo = DocumentBuilder().programEngine().build();
    const QString altroNome = f.doc(QStringLiteral("other.ac2"));
    QVERIFY(secondo && writeDocumentFile(*secondo, altroNome));
    KivCartella* altro = f.mgr->LeggiDaFile(altroNome, QString(), false);
    QVERIFY(altro);
    const QByteArray libroPrima = cartmgrtest::readBytes(documento->GetNomeFile());
    const QByteArray altroPrima = cartmgrtest::readBytes(altroNome);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);

    // The name typed in the export dialog; every box after it is counted
    // and answered yes, as a user replacing the file would.
    auto boxes = std::make_shared<int>(0);
    // An object of its own for the handler: the refusal is expected after the first of three
    // possible modals, and the two answers left must not serve the second export below.
    auto answers = std::make_unique<QObject>();
    answerExportDialog(answers.get(), 3, typed, boxes);
    QVERIFY(!window->PreferitiVisualizza(QStringLiteral("ArchiviaHtml"),
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT),
        KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito));
    answers.reset();
    // The refusal has to come before the question about replacing the file. Asking first would let
    // the user agree to something that is then denied.
    QCOMPARE(*boxes, 0);
    QCOMPARE(cartmgrtest::readBytes(documento->GetNomeFile()), libroPrima);
    QCOMPARE(cartmgrtest::readBytes(altroNome), altroPrima);
    bool detto = false;
    // Looks for one message that has both the text and the right file. For "../docs/book.ac2" the
    // value must end with "book.ac2", the name without its folders.
    for (const TipoMessaggio& m : f.messages.GetListaMessaggi())
        detto |= m.testo == QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1))
            && m.valore.endsWith(QFileInfo(typed).fileName());
    QVERIFY(detto);
    // Only the two books may be there: the refused export must not leave a file of its own behind.
    QCOMPARE(filesIn(f.docs), (QStringList { "book.ac2", "other.ac2" }));

    // Another name is written as before.
    answerExportDialog(f.area.get(), 1, QStringLiteral("book.html"));
    // The same command with a free name succeeds, which shows that the refusal was about the file
    // and not about the format or the window.
    QVERIFY(window->PreferitiVisualizza(QStringLiteral("ArchiviaHtml"),
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT),
        KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito));
    QVERIFY(QFileInfo(f.doc(QStringLiteral("book.html"))).size() > 0);
    f.mgr->RilasciaKivCartella(altro, false);
}

// A modified book has to be saved before it can be attached, so the command asks first. Cancelling
// that question ends the whole command: no save and no mail.
void KivDataWindowComandiTest::mailingAModifiedDocumentAndCancellingSendsNothing()
{
    FakeMailProgram mail(0);
    WindowFixture f;
    KivCartella* documento = openBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    documento->SetModified(true);
    const QByteArray prima = cartmgrtest::readBytes(documento->GetNomeFile());
    // The question names the document by its caption, which leaves the home
    // folder out.
    const QString root = QDir::cleanPath(QFileInfo(f.docs).absolutePath());
    const QByteArray homeBefore = qgetenv("HOME");
    // Restores HOME on each way out, a failed check included. The reference is valid because
    // homeBefore is declared earlier and so outlives the guard.
    const auto restoreHome = qScopeGuard([&homeBefore]() { qputenv("HOME", homeBefore); });
    qputenv("HOME", QFile::encodeName(root));
    auto testo = std::make_shared<QString>();
    answerEachModal(f.area.get(), 1, [testo](QWidget* modal, int) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box)
            *testo = box->text();
        // Looks for Cancel on a real message box. Any other modal is closed as well, and the
        // comparison of the text then fails.
        if (box && box->button(QMessageBox::Cancel))
            box->button(QMessageBox::Cancel)->click();
        else
            confirmModal(modal);
    });
    window->InviaFilePerMail();
    QCOMPARE(*testo,
        QStringLiteral("The document /%1/book.ac2 has been modified.\nDo you want to save your "
                       "changes?")
            .arg(QDir(f.docs).dirName()));
    // The fake program leaves its record when it is run, so a missing file means it was never
    // called.
    QVERIFY(!QFile::exists(mail.record()));
    QCOMPARE(cartmgrtest::readBytes(documento->GetNomeFile()), prima);
    QVERIFY(documento->IsModified());
}

void KivDataWindowComandiTest::aFailingMailProgramAsksToAttachByHand()
{
    // Built with 1, where the test above passes 0, the program is still called and records its
    // arguments, but the call counts as failed.
    FakeMailProgram mail(1);
    WindowFixture f;
    KivCartella* documento = openBook(f);
    documento->GetDatiBase().intestazione1 = QStringLiteral("Company");
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    auto texts = std::make_shared<QStringList>();
    answerEachModal(f.area.get(), 1, [texts](QWidget* modal, int) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            texts->append(box->text());
        confirmModal(modal);
    });
    window->InviaFilePerMail();
    // The path is handed over as one argument with native separators, so blanks in a folder name
    // cannot split it.
    QCOMPARE(mail.arguments(),
        (QStringList {
            QStringLiteral("--attach"), QDir::toNativeSeparators(documento->GetNomeFile()) }));
    QCOMPARE(texts->size(), 1);
    // The message has to name the file, since the user is asked to attach it by hand.
    QVERIFY(texts->first().contains(documento->GetNomeFile()));
}

void KivDataWindowComandiTest::fileInformationOpensInATab()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    // The modal this command may open is confirmed here. The whole-book export test answers No to
    // a message box at the same point and still gets the tab.
    answerEachModal(f.area.get(), 1, [](QWidget* modal, int) { confirmModal(modal); });
    window->FileInfoVisualizza();
    QVERIFY(window->CurrentTabDatiView());
    QCOMPARE(window->CurrentTabDatiView()->GetKivDataUnit()->GetId(), 1000);
}

void KivDataWindowComandiTest::filePropertiesAreEditedAsOneUndoStep()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    documento->GetDatiBase().intestazione1 = QStringLiteral("Old name");
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    // The number of steps before the change. Comparing with this, rather than with a fixed number,
    // keeps the test independent of steps that opening may have recorded.
    const int passi = documento->GetStoriaUndo().GetUndoCount();
    answerEachModal(f.area.get(), 1, [](QWidget* modal, int) {
        // An accounting book's window opens the accounting properties.
        auto* dialogo = qobject_cast<DlgTabBase*>(modal);
        auto* nome
            = dialogo ? dialogo->findChild<QLineEdit*>(QStringLiteral("intestazione1")) : nullptr;
        // The field is found by its object name, so a modal without it is closed and the
        // comparison of the name below fails instead of the test hanging.
        if (!nome) {
            confirmModal(modal);
            return;
        }
        nome->setText(QStringLiteral("New name"));
        dialogo->accept();
    });
    window->ProprietaFileModifica(0);
    QCOMPARE(documento->GetDatiBase().intestazione1, QStringLiteral("New name"));
    QVERIFY(documento->IsModified());
    // Exactly one step more, however many fields the dialog writes, so a single undo brings all of
    // them back.
    QCOMPARE(documento->GetStoriaUndo().GetUndoCount(), passi + 1);
    QVERIFY(documento->GetStoriaUndo().UndoOperazione());
    QCOMPARE(documento->GetDatiBase().intestazione1, QStringLiteral("Old name"));

    // Cancelled, nothing changes.
    documento->SetModified(false);
    // confirmModal rejects the dialog. The mark was cleared just before, so it can be set again
    // only by this cancelled call.
    answerEachModal(f.area.get(), 1, [](QWidget* modal, int) { confirmModal(modal); });
    window->ProprietaFileModifica(0);
    QVERIFY(!documento->IsModified());
}

void KivDataWindowComandiTest::addingFunctionalityOffersWhatTheDocumentLacks()
{
    WindowFixture f;
    KivCartella* documento
        = f.add(DocumentBuilder().systemKeys().table(100, QStringLiteral("Items")));
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    auto offerte = std::make_shared<QStringList>();
    // Kept in a variable because it serves twice, before and after the tables are created. The
    // offers go into a shared list that is emptied in between.
    auto leggi = [offerte](QWidget* modal, int) {
        auto* dialogo = qobject_cast<DlgInputBoxLista*>(modal);
        if (dialogo) {
            QAbstractItemModel* modello = dialogo->listView()->model();
            for (int i = 0; i < modello->rowCount(); ++i) {
                // The key is available only for the selected entry, so each row is selected in
                // turn just to read it. Closing the dialog afterwards picks none of them.
                dialogo->SetListaIndice(i);
                offerte->append(dialogo->ChiaveScelta());
            }
        }
        confirmModal(modal);
    };
    answerEachModal(f.area.get(), 1, leggi);
    window->AggiungiFunzionalita();
    // The document has neither a user table nor a documents table, so only the two ways to add one
    // are offered.
    QCOMPARE(*offerte, (QStringList { "addUserTable", "addTableDocuments" }));

    documento->CreateTabDatiDocuments();
    documento->CreateTabDatiUserDefined(QStringLiteral("Mine"), QStringLiteral("Mine"));
    offerte->clear();
    answerEachModal(f.area.get(), 1, leggi);
    window->AggiungiFunzionalita();
    // Adding a user table stays on offer beside removing one, since a book can have several. For
    // the documents table the offer to add gives way to the one to remove.
    QCOMPARE(*offerte, (QStringList { "addUserTable", "removeUserTable", "removeTableDocuments" }));
}

void KivDataWindowComandiTest::saveProposesANameInsideTheFolder_data()
{
    QTest::addColumn<Origin>("origin");
    QTest::addColumn<QString>("lastFolder");
    QTest::addColumn<QString>("expectedFolder");
    QTest::addColumn<QString>("expectedName");
    // Folders below the test's own folder: "docs" lies outside the temporary
    // folder, "tmp" is it. An empty name: the book's own name for saving.
    QTest::newRow("new book, in the folder used last")
        << Origin::NewBook << "docs/last" << "docs/last" << QString();
    // The book's folder is proposed whatever folder it is.
    QTest::newRow("new book, last folder temporary") << Origin::NewBook << "tmp" << "tmp"
                                                     << QString();
    QTest::newRow("example copy, in the folder used last")
        << Origin::ExampleCopy << "docs/last" << "docs/last" << QString();
}

// Save on a book without a file name proposes its name for saving inside its
// folder, never glued to the folder's name.
void KivDataWindowComandiTest::saveProposesANameInsideTheFolder()
{
    QFETCH(Origin, origin);
    QFETCH(QString, lastFolder);
    QFETCH(QString, expectedFolder);
    QFETCH(QString, expectedName);
    WindowFixture f;
    const QDir root(f.root.path());
    QVERIFY(root.mkpath(lastFolder));
    // Set before the book is made, because the folder used last decides where a book without a
    // file is to be saved.
    f.settings.OpenFileLastDirectory = root.filePath(lastFolder);
    KivCartella* documento = bookOf(f, origin);
    QVERIFY(documento);
    // The case under test needs a book without a file name. With a name, Save as would have the
    // book's own path to propose.
    QVERIFY(documento->GetNomeFile().isEmpty());
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);
    // An empty name in the data row stands for the name the book itself gives for saving, which is
    // known only once the book exists.
    if (expectedName.isEmpty())
        expectedName = documento->GetNomePerSalvataggio(true);
    QVERIFY(expectedName.endsWith(QLatin1String(".ac2")));

    QString proposed;
    answerEachModal(f.area.get(), 1, [&proposed](QWidget* modal, int) {
        // value(0) gives an empty text when the dialog proposes nothing, so that case fails in the
        // comparison below and does not read past the list.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            proposed = dialog->selectedFiles().value(0);
        confirmModal(modal);
    });
    // The file dialog is rejected after its proposal has been read, so the command has to report
    // that nothing was saved.
    QVERIFY(!window->SalvaFileConNome());
    // Joined by QDir: folder root/docs/last and name x.ac2 must give root/docs/last/x.ac2, never
    // root/docs/lastx.ac2.
    QCOMPARE(proposed, QDir(root.filePath(expectedFolder)).filePath(expectedName));
}

// A book another instance holds opens read-only: Save asks for a name, and
// its own name chosen there, replacing confirmed, saves nothing over it.
void KivDataWindowComandiTest::savingABookAnotherInstanceHoldsUnderItsNameIsRefused()
{
    WindowFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
    QVERIFY(libro && writeDocumentFile(*libro, path));
    const QByteArray before = cartmgrtest::readBytes(path);
    // This lock plays the other instance. It has to be taken before the book is opened, because
    // opening is where the book becomes read-only, and it is held until the test ends.
    TipoLockFile other(path);
    QVERIFY(other.Lock());
    KivCartella* documento = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY(documento && documento->IsReadOnly());
    documento->SetModified(true);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);
    // Removes what opening the locked book may have reported, so that the list compared below
    // holds only what Save says.
    ToolMgr::msgMgr->ClearList(true);

    // Two modals are expected: the file dialog, answered with the book's own path, and the
    // question about replacing that file.
    answerFileDialogs(f.area.get(), { path }, 2);
    QVERIFY(!window->SalvaFile());
    QStringList testi;
    for (const TipoMessaggio& messaggio : ToolMgr::msgMgr->GetListaMessaggi())
        testi << messaggio.testo;
    // The whole list is compared, so a second message would fail the test as well as a missing
    // one.
    QCOMPARE(testi, QStringList { QString(AppMsg(AppMsg::ERR_FILEREADONLY, -1)) });
    QCOMPARE(cartmgrtest::readBytes(path), before);
    QVERIFY(documento->IsModified());
}

// Opened with "Open read-only", the book keeps its own lock: Save asks for
// a name, and its own name chosen there saves it.
void KivDataWindowComandiTest::aBookOpenedReadOnlySavesUnderItsNameOnceChosen()
{
    WindowFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
    QVERIFY(libro && writeDocumentFile(*libro, path));
    const QByteArray before = cartmgrtest::readBytes(path);
    KivCartella* documento = f.mgr->LeggiDaFile(path, QString(), false);
    // Opened normally, the book gets its own lock and is writable. The mark set next makes it
    // read-only without another holder, which is the difference from the test above.
    QVERIFY(documento && !documento->IsReadOnly());
    documento->SetReadOnly();
    documento->SetModified(true);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);
    ToolMgr::msgMgr->ClearList(true);

    answerFileDialogs(f.area.get(), { path }, 2);
    QVERIFY(window->SalvaFile());
    QVERIFY(ToolMgr::msgMgr->GetListaMessaggi().isEmpty());
    // Only the mark was set and no data was edited, so changed bytes show that the file was really
    // written.
    QVERIFY(cartmgrtest::readBytes(path) != before);
    // Choosing the name makes the book writable again, so the next Save need not ask.
    QVERIFY(!documento->IsModified() && !documento->IsReadOnly());
    // The lock has to outlast the save. Losing it would let another instance open the same file
    // for writing.
    QVERIFY(documento->GetTipoFile().IsLocked());
}

void KivDataWindowComandiTest::mergingTheDocumentsOwnFileSaysSo()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);
    ToolMgr::msgMgr->ClearList(true);
    answerFileDialogs(f.area.get(), { documento->GetNomeFile() }, 1);
    window->UnisciFile();

    QStringList testi;
    for (const TipoMessaggio& messaggio : ToolMgr::msgMgr->GetListaMessaggi())
        testi << messaggio.testo;
    // The command returns no result, so the message is the only sign of the refusal.
    QCOMPARE(testi, QStringList { QStringLiteral("Impossible to merge file with itself") });
    QVERIFY(!documento->IsModified());
    // No step may be recorded: a merge that began and was then given up would show here even with
    // the data unchanged.
    QCOMPARE(documento->GetStoriaUndo().GetUndoCount(), 0);
}

// One filter for every kind of book, selected, and the one for any file.
void KivDataWindowComandiTest::mergeOffersBookFilesThenAllFiles()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);
    QStringList filtri;
    QString scelto;
    // Capturing by reference is fine here, because the command returns only after the dialog is
    // closed, while both variables are still in scope.
    answerEachModal(f.area.get(), 1, [&](QWidget* modal, int) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            filtri = dialog->nameFilters();
            scelto = dialog->selectedNameFilter();
        }
        confirmModal(modal);
    });
    window->UnisciFile();

    // Checked before the entries are taken by index.
    QCOMPARE(filtri.size(), 2);
    // Both patterns have to stand in the same first entry; two separate entries would make the
    // user switch the filter to see every kind of book.
    QVERIFY2(filtri.at(0).contains(QLatin1String("*.ac2"))
            && filtri.at(0).contains(QLatin1String("*.sqp")),
        qPrintable(filtri.join(QLatin1String(";;"))));
    QCOMPARE(filtri.at(1), AppCommonFileTypes(AppCommonFileTypes::AllFiles).FileFilterString());
    QCOMPARE(scelto, filtri.at(0));
    QVERIFY(!documento->IsModified());
}

// The same checks run once for each format. The enum values are passed as int because that is the
// type of the column and of the command's argument.
void KivDataWindowComandiTest::aWholeBookExportLeavesTheBookAsItWas_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("jcsv") << int(ConvertTo_Parametri::JCsv) << QStringLiteral("all.jcsv");
    QTest::newRow("html") << int(ConvertTo_Parametri::Html) << QStringLiteral("all.html");
    QTest::newRow("xml") << int(ConvertTo_Parametri::Xml) << QStringLiteral("all.xml");
    QTest::newRow("excel") << int(ConvertTo_Parametri::Excel) << QStringLiteral("all.xls");
}

void KivDataWindowComandiTest::aWholeBookExportLeavesTheBookAsItWas()
{
    QFETCH(int, tipo);
    QFETCH(QString, fileName);
    WindowFixture f;
    std::unique_ptr<KivCartella> libro = newBooks();
    ContDoppia* motore = engineOf(libro);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(motore->tabConti, 1, QStringLiteral("1020"), QStringLiteral("1"));
    account(motore->tabConti, 2, QStringLiteral("3000"), QStringLiteral("4"));
    // Six rows with amounts from 100 to 105. The cursor is later put on row 4, so there have to be
    // more than four, and the differing amounts make a changed or moved row visible in the totals.
    for (int r = 0; r < 6; ++r)
        transaction(motore->tabMov, r, QStringLiteral("1020"), QStringLiteral("3000"),
            QString::number(100 + r));
    const QString path = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(writeDocumentFile(*libro, path));
    KivCartella* documento = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY(documento);
    // The export runs with the options of a favourite the user stored and
    // saved with the book, "Recheck all" included.
    storeExportFavourite(documento, tipo, QStringLiteral("all"), fileName);
    documento->SetModified(false);

    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QVERIFY(window);
    // An open report tab: the file information, its cursor further down.
    answerEachModal(f.area.get(), 1, [](QWidget* modal, int) {
        // No to a message box, while another kind of modal is closed by confirmModal. The
        // information tab is expected in either case.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::No)->click();
        else
            confirmModal(modal);
    });
    window->FileInfoVisualizza();
    TabDatiView* information = window->CurrentTabDatiView();
    QVERIFY(information && information->GetKivDataUnit()->GetId() == 1000);
    const QAbstractItemModel* informationModel = information->GetTableView()->model();
    // Row 12 is used below, so the report needs at least 13 rows.
    QVERIFY(informationModel->rowCount() > 12);
    // A row well below the first one, because a report rebuilt by the export would most likely put
    // its cursor back at the top.
    information->GetTableView()->setCurrentIndex(informationModel->index(12, 1));
    QCOMPARE(information->GetTableView()->currentIndex().row(), 12);
    const QString informationText = informationModel->index(12, 1).data().toString();
    // Opening the report may have marked the book. Clearing that here means the mark checked at
    // the end comes from the export.
    documento->SetModified(false);
    TabDatiView* transactions = window->ShowKivDataUnit(103, 4, 1352);
    QVERIFY(transactions);
    // Two model indexes are equal only with the same row, column and model, so this comparison
    // also notices if the grid was given another model.
    const QModelIndex before = transactions->GetTableView()->currentIndex();
    QCOMPARE(before.row(), 4);
    auto* aperto = qobject_cast<ContDoppia*>(documento->GetKivAction());
    QVERIFY(aperto);
    // The totals before the export. They are compared afterwards because the stored options
    // include a recalculation, which must not leave different figures in the book.
    const QStringList totals = snapshot(aperto);
    const int undo = documento->GetStoriaUndo().GetUndoCount();

    answerEachModal(f.area.get(), 1, [](QWidget* modal, int) { confirmModal(modal); });
    QVERIFY(window->EsportaFile(QStringLiteral("all"), tipo, KivDataWindow::VisualizzaDaPreferito));
    QVERIFY(QFileInfo(f.doc(fileName)).size() > 0);
    // The export may work on the book while it runs, but it must not leave a step the user could
    // undo.
    QCOMPARE(documento->GetStoriaUndo().GetUndoCount(), undo);
    // The information tab is open too, so this shows that the export gave the view back to the tab
    // the user was in.
    QCOMPARE(window->CurrentTabDatiView(), transactions);
    QCOMPARE(transactions->GetTableView()->currentIndex(), before);
    QCOMPARE(snapshot(aperto), totals);
    QCOMPARE(information->GetTableView()->currentIndex().row(), 12);
    QCOMPARE(informationModel->index(12, 1).data().toString(), informationText);
    // The favourite that ran is stored as the one in use: a change of the book.
    QVERIFY(documento->IsModified());
}

// Typed in the grid of a saved book, undone, redone, undone again: every
// step is a change of the book, so it stays modified until it is saved, also
// where an undo brings its rows back to the file's.
void KivDataWindowComandiTest::undoingBackToTheSavedStateLeavesTheBookModified()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    QVERIFY(documento);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    TabDatiView* vista = window->ShowKivDataUnit(103, 0, 0);
    QVERIFY(vista);
    KivTableModel* model = vista->GetKivTableModel();
    // Turns the column number 1012 into the position in the grid. An invalid index has column -1,
    // which the check below catches.
    const int colonna = model->indexNcd(0, 1012).column();
    QVERIFY(colonna >= 0);
    QVERIFY(!documento->IsModified());
    StoriaUndo& storia = documento->GetStoriaUndo();
    // Writes through the model of the grid, the way typed text arrives, so that each call leaves a
    // step in the undo history.
    const auto type = [&](int riga, const QString& testo) {
        QString valore = testo;
        return model->setCampoDati(riga, colonna, valore, true);
    };

    QVERIFY(type(0, QStringLiteral("Rent")));
    QVERIFY(documento->IsModified());
    QVERIFY(storia.UndoOperazione());
    // The rows are again as in the file, but the mark stays: it follows the changes made and is
    // not worked out by comparing contents.
    QVERIFY(documento->IsModified());
    QVERIFY(storia.RedoOperazione());
    QVERIFY(documento->IsModified());

    // Only a completed save clears the mark; an undo after it sets it again.
    QVERIFY(documento->Salva());
    // The redo before the save means that the file now holds "Rent" and the history stands after
    // that step.
    QVERIFY(!documento->IsModified());
    // The history outlives the save, so there is still a step to undo. This one leads away from
    // what is in the file.
    QVERIFY(storia.UndoOperazione());
    QVERIFY(documento->IsModified());
}

// The moc output is included below because the class with Q_OBJECT is defined in this source and
// not in a header.
KIVARA_REGISTER_TEST(KivDataWindowComandiTest)
#include "tst_kivdatawindow_comandi.moc"
