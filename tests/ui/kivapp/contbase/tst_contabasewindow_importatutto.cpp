/*
 * Merges one accounting file into another book through the window's import command and checks
 * accounts, transactions and undo afterwards. Source books are built in memory and saved to a
 * folder; mergeThroughWindow then answers the three windows, leaving the last one to a callback
 * from the test. One test skips the window and drives the options dialog alone, to compare stored
 * choices with those it hands back.
 */
#include "base/prompt/iimportamovprompt.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/import/importbook.h"
#include "tests/qtrelated/tarfixturewriter.h"
#include "tests/support/filedialoganswer.h"
#include "devtools/outsidetempfolder.h"
#include "ui/kivapp/contbase/dlgimportaincontabilita.h"
#include "ui/kivapp/contbase/dlgimportatuttoconverti.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/prompt/dialogimportamovprompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// Column numbers for the accounts and transactions tables. Match is not a standard column: the
// conversion test adds it to its source book under this number.
enum : int {
    Account = 1011,
    Opening = 1024,
    Date = 1010,
    Debit = 1350,
    Credit = 1351,
    Amount = 1352,
    Match = 4096,
};

// Source and destination are created from the same type, so the merges here stay between books of
// one kind.
const CartellaAppDes doubleEntry(100, 100, 100);

// Finds a dialog's field by object name and type; null when there is none of that type.
template <typename T> T* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// The window's import as a user runs it: the kind, the file, then
// "Import ac2 file" answered by `options`; false when it was not shown.
bool mergeThroughWindow(
    ContaBaseWindow& window, const QString& path, const std::function<bool(QDialog*)>& options)
{
    QAction* import = window.findChild<QAction*>(QStringLiteral("importaAction"));
    if (!import)
        return false;
    // Stays false when the options window never comes up, so the caller can tell that from an
    // accepted one.
    bool answered = false;
    // Has to be set up before the trigger below, which does not return until the windows are
    // closed. Three are expected: kind, file and options.
    answerEachModal(&window, 3, [&](QWidget* modal, int) {
        // The two specific classes are asked for first. Both are QDialogs too, so the general
        // branch placed earlier would take them for the options window.
        if (auto* first = qobject_cast<DlgImportaInContabilita*>(modal)) {
            auto* tipo = child<QComboBox>(first, "tipo");
            // Selected by its data rather than its text, so the wording of the entry does not
            // matter.
            tipo->setCurrentIndex(tipo->findData(int(DlgImportaInContabilita::TuttoAC2)));
            child<QCheckBox>(first, "clipboard")->setChecked(false);
            QMetaObject::invokeMethod(first, "accept", Qt::QueuedConnection);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            answered = options(dialog);
            // A callback that finds something wrong returns false; the dialog is then cancelled,
            // nothing is merged and the caller's check fails.
            if (answered)
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            else
                dialog->reject();
        }
    });
    import->trigger();
    return answered;
}

// The data behind the entries, in list order: the column names without the "Name [Name]" form
// shown to the user.
QStringList comboKeys(QComboBox* combo)
{
    QStringList keys;
    for (int i = 0; i < combo->count(); ++i)
        keys << combo->itemData(i).toString();
    return keys;
}

} // namespace

// A whole accounting file merged into a double-entry book through the
// window's import command, the file dialog and "Import ac2 file", then
// taken back with one undo.
class ContaBaseWindowImportaTuttoTest : public QObject
{
    Q_OBJECT

private slots:
    // Set anew for each test function and removed after it, so that the import opens real dialogs
    // and no prompt carries over.
    void init() { IImportaMovPrompt::Set(std::make_unique<DialogImportaMovPrompt>()); }
    void cleanup() { IImportaMovPrompt::Set(nullptr); }
    void mergedWithConversionAndUndoneOnce();
    void fileTakenOutOfAnArchive();
    void dialogShowsTheStoredChoicesAndTheSide();
    void cancelledDialogChangesNothing();
};

void ContaBaseWindowImportaTuttoTest::mergedWithConversionAndUndoneOnce()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    QVERIFY(source.valido());
    // The column must exist before the rows below are added, as they fill it.
    source.table(100)->AppendColonna(
        TipoColonna(QStringLiteral("NewNumber"), Match, TipoDefCampo(TVC_TESTO), 300));
    // The added column holds the number each account has in the other book: 1000 becomes C1 and
    // 2000 becomes C2. The transaction below still uses the old numbers.
    source.add(100, { { Account, "1000" }, { Opening, "10.00" }, { Match, "C1" } });
    source.add(100, { { Account, "2000" }, { Match, "C2" } });
    source.add(
        103, { { Date, "20240201" }, { Debit, "1000" }, { Credit, "2000" }, { Amount, "5.00" } });
    const QString file = folder.filePath(QStringLiteral("branch.ac2"));
    QVERIFY(source.save(file));

    ImportBook book(doubleEntry);
    // The destination knows the accounts only by their new numbers, so a merge without conversion
    // would not give the results checked below.
    book.add(100, { { Account, "C1" } });
    book.add(100, { { Account, "C2" } });
    const QStringList accountsBefore = book.dump(100);
    const QStringList transactionsBefore = book.dump(103);
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(mergeThroughWindow(window, file, [&](QDialog* d) {
        if (!qobject_cast<DlgImportaTuttoConverti*>(d)
            || d->windowTitle() != QLatin1String("Import ac2 file"))
            return false;
        if (child<QLabel>(d, "source")->text() != file)
            return false;
        // Conversion is switched on and its column looked for in the source, where the added
        // column is; this side has to be chosen before the column list is searched.
        child<QGroupBox>(d, "convertAccountNumber")->setChecked(true);
        child<QRadioButton>(d, "inSorgente")->setChecked(true);
        auto* column = child<QComboBox>(d, "columnAccountsConversion");
        // findData gives -1 when the column is not listed; the test then cancels instead of
        // selecting nothing.
        const int at = column->findData(QStringLiteral("NewNumber"));
        if (at < 0 || column->itemText(at) != QLatin1String("NewNumber [NewNumber]"))
            return false;
        column->setCurrentIndex(at);
        return true;
    }));
    // Debit 1000 and credit 2000 have arrived as C1 and C2.
    QCOMPARE(book.column(103, Debit), QStringList({ "C1" }));
    QCOMPARE(book.column(103, Credit), QStringList({ "C2" }));
    // Row 0 is C1, which had no opening amount before. The comparison is by number, so "10.00" and
    // "10" are equal.
    QVERIFY(CDecimal(book.cella(book.table(100), 0, Opening)) == CDecimal(QStringLiteral("10")));

    QString caption;
    QVERIFY(window.UndoEnabled(caption));
    QVERIFY2(caption.contains(QLatin1String("Merge files")), qPrintable(caption));
    window.Undo();
    // One undo has to bring back both tables, the opening amount included.
    QCOMPARE(book.dump(103), transactionsBefore);
    QCOMPARE(book.dump(100), accountsBefore);
}

void ContaBaseWindowImportaTuttoTest::fileTakenOutOfAnArchive()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    QVERIFY(source.valido());
    source.add(100, { { Account, "1000" } });
    source.add(100, { { Account, "2000" } });
    source.add(
        103, { { Date, "20240201" }, { Debit, "1000" }, { Credit, "2000" }, { Amount, "5.00" } });
    const QString file = folder.filePath(QStringLiteral("branch.ac2"));
    QVERIFY(source.save(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The one entry of the wanted kind is taken without asking; the notes beside it are not.
    TarFixtureWriter tar;
    tar.addFile("notes.txt", "not a book");
    // The entry lies in a subfolder and has its extension in capitals, so finding it must depend
    // on neither the folder nor the case.
    tar.addFile("books/branch.AC2", saved.readAll());
    const QString archive = folder.filePath(QStringLiteral("statements.tar.gz"));
    QVERIFY(TarFixtureWriter::writeFile(archive, TarFixtureWriter::gzip(tar.archive())));

    ImportBook book(doubleEntry);
    book.add(100, { { Account, "1000" } });
    book.add(100, { { Account, "2000" } });
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(mergeThroughWindow(
        window, archive, [](QDialog* d) { return qobject_cast<DlgImportaTuttoConverti*>(d); }));
    // Both books use the same numbers and the dialog is accepted as it opens, so the accounts come
    // through unchanged.
    QCOMPARE(book.column(103, Debit), QStringList({ "1000" }));
    QCOMPARE(book.column(103, Credit), QStringList({ "2000" }));
}

void ContaBaseWindowImportaTuttoTest::dialogShowsTheStoredChoicesAndTheSide()
{
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    Param_ImportaTutto stored;
    stored.importa_tabBudget = false;
    stored.convertAccountNumber = true;
    // A value that does not stand for the source side; after the switch below the dialog hands
    // back 2 instead.
    stored.conversionType = 7;
    stored.columnAccountsConversion = QStringLiteral("Mine2");
    DlgImportaTuttoConverti dialog(
        book.motore, stored, QStringLiteral("a.ac2"), QStringLiteral("b.ac2"), nullptr);
    // The two lists are filled by hand, one for each side. The call after them rebuilds the combo
    // box, so it has to come last.
    dialog.contiSorgente.kivAddPair(QStringLiteral("Theirs"), QStringLiteral("Theirs [Theirs]"));
    dialog.contiDestinazione.kivAddPair(QStringLiteral("Mine1"), QStringLiteral("Mine1 [Mine1]"));
    dialog.contiDestinazione.kivAddPair(QStringLiteral("Mine2"), QStringLiteral("Mine2 [Mine2]"));
    dialog.AggiornaListaColonneAlias();
    auto* column = child<QComboBox>(&dialog, "columnAccountsConversion");
    // Any type but the source's is shown as the destination.
    QVERIFY(child<QRadioButton>(&dialog, "inDestinazione")->isChecked());
    QCOMPARE(comboKeys(column), QStringList({ "Mine1", "Mine2" }));
    // The stored name wins over the first entry: Mine2 is second in the list.
    QCOMPARE(column->currentData().toString(), QStringLiteral("Mine2"));
    QVERIFY(!child<QCheckBox>(&dialog, "importa_tabBudget")->isChecked());
    // The other side: its own list, the first entry when the stored name is
    // not there.
    child<QRadioButton>(&dialog, "inSorgente")->setChecked(true);
    QCOMPARE(comboKeys(column), QStringList({ "Theirs" }));
    QCOMPARE(column->currentData().toString(), QStringLiteral("Theirs"));
    // A double-entry book has no categories: that choice is not offered.
    QVERIFY(child<QComboBox>(&dialog, "columnCategoriesConversion")->isHidden());
    // Called directly, as the dialog is never shown; the choices are read only after it.
    dialog.accept();
    const Param_ImportaTutto chosen = dialog.GetParametri();
    // The side, the column and the untouched options all come back: 7 has become 2 and Mine2 has
    // become Theirs, while the budget stays off and the conversion on.
    QCOMPARE(chosen.conversionType, 2);
    QCOMPARE(chosen.columnAccountsConversion, QStringLiteral("Theirs"));
    QVERIFY(chosen.columnCategoriesConversion.isEmpty());
    QCOMPARE(chosen.importa_tabBudget, false);
    QCOMPARE(chosen.convertAccountNumber, true);
}

void ContaBaseWindowImportaTuttoTest::cancelledDialogChangesNothing()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    // One transaction that would show up in the destination if the merge ran in spite of the
    // cancel.
    source.add(
        103, { { Date, "20240201" }, { Debit, "1000" }, { Credit, "2000" }, { Amount, "5.00" } });
    const QString file = folder.filePath(QStringLiteral("branch.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(doubleEntry);
    const QStringList before = book.dump(103);
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    // The callback refuses, so the options window is rejected after the kind and the file have
    // already been chosen.
    QVERIFY(!mergeThroughWindow(window, file, [](QDialog*) { return false; }));
    QCOMPARE(book.dump(103), before);
    // Equal rows alone would not reveal a change made and reverted, so the undo history has to be
    // empty as well.
    QCOMPARE(book.undoCount(), 0);
    QString stored;
    // The choices are kept per file, under a key that ends in its path; a cancelled import must
    // not leave one.
    QVERIFY(!book.cartella->SysKey_GetValue(stored, QStringLiteral("IMPORTATUTTOCONVERTI"),
        QStringLiteral("FILENAME_") + file, QString()));
}

KIVARA_REGISTER_TEST(ContaBaseWindowImportaTuttoTest)
#include "tst_contabasewindow_importatutto.moc"
