/*
 * Runs the VAT code import and the whole-file import up to their options dialogs and checks that
 * the dialog has no parent, although another window is active. The prompt is set before a test row
 * and removed after it. parentOfDialog arms the answer first and then calls the import, which
 * returns only once the dialog has been rejected. What the dialog showed comes back through
 * variables the answering lambda holds by reference.
 */
#include "base/prompt/iimportamovprompt.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/import/cd_importacodiva.h"
#include "kivapp/contbase/import/contaimportatuttoconverti.h"
#include "tests/kivapp/contbase/import/importbook.h"
#include "tests/support/filedialoganswer.h"
#include "ui/kivapp/contbase/dlgimportacodiva.h"
#include "ui/kivapp/contbase/dlgimportatuttoconverti.h"
#include "ui/prompt/dialogimportamovprompt.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

const CartellaAppDes withVat(100, 110, 100);

enum Import : int { VatCodes, WholeFile };

// Runs the import's dialog step through the program's dialogs while
// another window is active; the dialog shown is cancelled and its parent
// window returned through `parent`, false when none was shown.
bool parentOfDialog(Import which, QWidget* context, QPointer<QWidget>& parent)
{
    // Stays false when no dialog comes up or one of the wrong class does, so a null parent alone
    // cannot pass for success.
    bool shown = false;
    // Armed before the import starts, because the dialog opens and closes inside the import call.
    answerEachModal(context, 1, [&](QWidget* modal, int) {
        const bool expected = which == VatCodes
            ? qobject_cast<DlgImportaCodIva*>(modal) != nullptr
            : qobject_cast<DlgImportaTuttoConverti*>(modal) != nullptr;
        shown = expected;
        parent = modal->parentWidget();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    ImportBook book(withVat);
    if (!book.valido())
        return false;
    if (which == VatCodes) {
        CD_ImportaCodIva import(book.motore, QStringLiteral("codes.ac2"), false);
        TipoRiga row;
        row.CampoDatiSet(CD_ImportaCodIva::NcdVatCode, QStringLiteral("V1"));
        import.rows.AddRiga(row, true);
        // A cancelled import has to report failure; true here means the cancel was not passed on.
        if (import.Importa_CodIva())
            return false;
    } else {
        // Declared in this branch so that the folder outlives the import that reads from it.
        OutsideTempFolder folder;
        ImportBook source(withVat);
        const QString file = folder.filePath(QStringLiteral("branch.ac2"));
        if (!source.save(file))
            return false;
        ContaImportaTuttoConverti import(book.motore, file);
        if (import.Importa(true))
            return false;
    }
    return shown;
}

} // namespace

// The options dialogs of the imports as the program shows them.
class DialogImportaMovPromptTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { IImportaMovPrompt::Set(std::make_unique<DialogImportaMovPrompt>()); }
    void cleanup() { IImportaMovPrompt::Set(nullptr); }
    void vatCodeAndWholeFileDialogsHaveNoParentWindow_data();
    void vatCodeAndWholeFileDialogsHaveNoParentWindow();
};

void DialogImportaMovPromptTest::vatCodeAndWholeFileDialogsHaveNoParentWindow_data()
{
    // The enum travels as int, so the rows cast to int and the test casts back with Import(which).
    QTest::addColumn<int>("which");
    QTest::newRow("Import VAT codes") << int(VatCodes);
    QTest::newRow("Import ac2 file") << int(WholeFile);
}

void DialogImportaMovPromptTest::vatCodeAndWholeFileDialogsHaveNoParentWindow()
{
    QFETCH(int, which);
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    // Without an active window a missing parent would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::activeWindow(), &window);
    QPointer<QWidget> parent;
    QVERIFY(parentOfDialog(Import(which), &window, parent));
    // The window outlives the call, so a QPointer to it would not have been cleared: null means no
    // parent was set.
    QVERIFY2(parent.isNull(), qPrintable(parent ? parent->objectName() : QString()));
}

KIVARA_REGISTER_TEST(DialogImportaMovPromptTest)
#include "tst_dialogimportamovprompt.moc"
