#include "devtools/testregistry.h"
#include "tests/support/filedialoganswer.h"
#include "ui/dialogs/dlgdatitabexport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// "Export rows to txt" and "Import rows": the formats they list, the record
// they give back and their Browse steps.
class DlgDatiTabExportTest : public QObject
{
    Q_OBJECT

private slots:
    void formatsAreNamedAsTheFileTypes();
    void newParametersAndAnUnknownType();
    void everyFieldComesBackAsSetOrAsShown();
    void exportBrowseProposesTheFormatsExtension();
    void aFileInASubfolderIsStoredRelative();
    void theClipboardGreysTheFile();
};

void DlgDatiTabExportTest::formatsAreNamedAsTheFileTypes()
{
    DefStrutDatiExport record;
    record.fileType = DefStrutDatiExport::Csv;
    DlgDatiTabExport exportDialog(record, QString(), nullptr);
    DlgDatiTabImport importDialog(record, QString(), nullptr);
    for (QDialog* dialog : QList<QDialog*> { &exportDialog, &importDialog }) {
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("format"));
        QVERIFY(format);
        QStringList names;
        for (int i = 0; i < format->count(); ++i)
            names << format->itemText(i);
        QCOMPARE(names, (QStringList { "Text", "Ascii", "Csv" }));
        QCOMPARE(format->currentIndex(), 2);
    }
    QCOMPARE(exportDialog.windowTitle(), QStringLiteral("Export rows to txt"));
    auto* nome = exportDialog.findChild<QLineEdit*>(QStringLiteral("fileName"));
    bool conBuddy = false;
    for (QLabel* label : exportDialog.findChildren<QLabel*>())
        conBuddy = conBuddy || label->buddy() == nome;
    QVERIFY(conBuddy);
    QCOMPARE(importDialog.windowTitle(), QStringLiteral("Import rows"));
}

void DlgDatiTabExportTest::newParametersAndAnUnknownType()
{
    DefStrutDatiExport nuovo;
    DlgDatiTabExport dialog(nuovo, QString(), nullptr);
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("format"))->currentText(),
        QStringLiteral("Text"));
    QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->text().isEmpty());
    for (const char* on : { "unicode", "visibleColumns", "columnHeaders" })
        QVERIFY2(dialog.findChild<QCheckBox*>(QLatin1String(on))->isChecked(), on);
    auto* selected = dialog.findChild<QCheckBox*>(QStringLiteral("selectedRows"));
    QVERIFY(!selected->isChecked() && !selected->isEnabled());

    DefStrutDatiExport conSelezione;
    conSelezione.selectionOnly = true;
    DlgDatiTabExport scelta(conSelezione, QString(), nullptr);
    QVERIFY(scelta.findChild<QCheckBox*>(QStringLiteral("selectedRows"))->isEnabled());

    // A type no format has shows none and is stored as 0; type 0 shows Text.
    DefStrutDatiExport cinque;
    cinque.fileType = 5;
    DlgDatiTabImport import(cinque, QString(), nullptr);
    QCOMPARE(import.findChild<QComboBox*>(QStringLiteral("format"))->currentIndex(), -1);
    import.accept();
    QCOMPARE(import.GetStruDatiExport().fileType, 0);
    DefStrutDatiExport zero;
    zero.fileType = DefStrutDatiExport::Nessuno;
    DlgDatiTabImport testo(zero, QString(), nullptr);
    QCOMPARE(testo.findChild<QComboBox*>(QStringLiteral("format"))->currentText(),
        QStringLiteral("Text"));
}

void DlgDatiTabExportTest::everyFieldComesBackAsSetOrAsShown()
{
    DefStrutDatiExport record;
    record.fileName = QStringLiteral(" sub/rows.csv ");
    record.fileType = DefStrutDatiExport::Virgola;
    record.importFromClipboard = true;
    record.unicode = false;
    record.selectionOnly = true;
    record.visibleColumns = false;
    record.columnHeader = false;
    record.autocompleteValues = true;
    record.displayFileImmediately = true;
    record.separator = QLatin1Char('|');
    record.columnMap.CampoDatiSet(1, QStringLiteral("12"));
    for (bool import : { false, true }) {
        std::unique_ptr<DlgDatiTabExport> dialog = import
            ? std::make_unique<DlgDatiTabImport>(record, QString(), nullptr)
            : std::make_unique<DlgDatiTabExport>(record, QString(), nullptr);
        dialog->accept();
        const DefStrutDatiExport out = dialog->GetStruDatiExport();
        QCOMPARE(out.fileName, record.fileName);
        QCOMPARE(out.fileType, record.fileType);
        QCOMPARE(out.importFromClipboard, record.importFromClipboard);
        QCOMPARE(out.unicode, record.unicode);
        QCOMPARE(out.selectionOnly, record.selectionOnly);
        QCOMPARE(out.visibleColumns, record.visibleColumns);
        QCOMPARE(out.columnHeader, record.columnHeader);
        QCOMPARE(out.autocompleteValues, record.autocompleteValues);
        QCOMPARE(out.displayFileImmediately, record.displayFileImmediately);
        QCOMPARE(out.separator, record.separator);
        QCOMPARE(out.columnMap.CampoDatiGetString(1), QStringLiteral("12"));
    }
    // Cancel gives back what came in, whatever was changed.
    DlgDatiTabImport dialog(record, QString(), nullptr);
    dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(QStringLiteral("other"));
    dialog.findChild<QCheckBox*>(QStringLiteral("autocomplete"))->setChecked(false);
    dialog.reject();
    QCOMPARE(dialog.GetStruDatiExport().fileName, record.fileName);
    QVERIFY(dialog.GetStruDatiExport().autocompleteValues);
}

void DlgDatiTabExportTest::exportBrowseProposesTheFormatsExtension()
{
    QTemporaryDir base;
    DefStrutDatiExport record;
    record.fileName = QStringLiteral("rows.csv");
    record.fileType = DefStrutDatiExport::Tab;
    DlgDatiTabExport dialog(record, base.path(), nullptr);
    auto proposed = std::make_shared<QString>();
    answerEachModal(&dialog, 1, [proposed](QWidget* modal, int) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (!files) {
            confirmModal(modal);
            return;
        }
        const QStringList selected = files->selectedFiles();
        *proposed = selected.value(0);
        files->reject();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("browseButton"))->click();
    QCOMPARE(*proposed, QDir(base.path()).filePath(QStringLiteral("rows.txt")));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->text(),
        QStringLiteral("rows.csv"));
}

void DlgDatiTabExportTest::aFileInASubfolderIsStoredRelative()
{
    QTemporaryDir base;
    QDir(base.path()).mkdir(QStringLiteral("sub"));
    const QString inSub = QDir(base.path()).filePath(QStringLiteral("sub/in.txt"));
    QFile file(inSub);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    DefStrutDatiExport record;
    DlgDatiTabImport dialog(record, base.path(), nullptr);
    answerFileDialogs(&dialog, { inSub }, 1);
    dialog.findChild<QPushButton*>(QStringLiteral("browseButton"))->click();
    QCOMPARE(
        dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))->text(), QStringLiteral("sub/in.txt"));
}

void DlgDatiTabExportTest::theClipboardGreysTheFile()
{
    DefStrutDatiExport record;
    record.fileName = QStringLiteral("kept.txt");
    DlgDatiTabImport dialog(record, QString(), nullptr);
    auto* clipboard = dialog.findChild<QCheckBox*>(QStringLiteral("fromClipboard"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileName"));
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("browseButton"));
    clipboard->setChecked(true);
    QVERIFY(!name->isEnabled() && !browse->isEnabled());
    clipboard->setChecked(false);
    QVERIFY(name->isEnabled() && browse->isEnabled());
    clipboard->setChecked(true);
    dialog.accept();
    QCOMPARE(dialog.GetStruDatiExport().fileName, QStringLiteral("kept.txt"));
    QVERIFY(dialog.GetStruDatiExport().importFromClipboard);
}

KIVARA_REGISTER_TEST(DlgDatiTabExportTest)
#include "tst_dlgdatitabexport.moc"
