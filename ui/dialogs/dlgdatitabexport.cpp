/*
 * Shows the settings of a text import or export and keeps the result in its own
 * DefStrutDatiExport. One protected constructor builds both dialogs, and the import flag decides
 * which checkboxes exist; the others stay null, so the code that fills and reads the widgets
 * branches on the same flag. AggiornaDatiDlg carries the settings to the widgets, LeggiDatiDialog
 * carries them back when the dialog is accepted, and a cancelled dialog leaves the copy as it was.
 * CmBrowseFile changes only the file name field.
 */
#include "ui/dialogs/dlgdatitabexport.h"

#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/values/kivpairmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr int ColonnaTesto = 1;

// The object name lets findChild reach a box, as the import dialog does for fromClipboard.
QCheckBox* check(QWidget* parent, const QString& text, const char* name)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

DlgDatiTabExport::DlgDatiTabExport(
    const DefStrutDatiExport& parametri, const QString& folder, QWidget* parent)
    : DlgDatiTabExport(parametri, folder, false, parent)
{
}

DlgDatiTabImport::DlgDatiTabImport(
    const DefStrutDatiExport& parametri, const QString& folder, QWidget* parent)
    : DlgDatiTabExport(parametri, folder, true, parent)
{
    // The pointer is private to the base class, hence the search by name. The base constructor has
    // already set the enabled state, so the connection serves later changes.
    connect(findChild<QCheckBox*>(QStringLiteral("fromClipboard")), &QCheckBox::toggled, this,
        &DlgDatiTabImport::CmImportFromCliboardToggled);
}

void DlgDatiTabImport::CmImportFromCliboardToggled(bool checked)
{
    // The typed name stays in the field, and LeggiDatiDialog stores it even while the clipboard is
    // chosen.
    fileName->setEnabled(!checked);
    browseButton->setEnabled(!checked);
}

DlgDatiTabExport::DlgDatiTabExport(
    const DefStrutDatiExport& parametri, const QString& folder, bool import, QWidget* parent)
    : DlgBase(parent)
    , parametri(parametri)
    , folder(folder)
    , import(import)
{
    setWindowTitle(import ? tr("Import rows") : tr("Export rows to txt"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    fileName = new QLineEdit(this);
    fileName->setObjectName(QStringLiteral("fileName"));
    browseButton = new QPushButton(tr("&Browse..."), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    fileRow->addWidget(fileName);
    fileRow->addWidget(browseButton);
    // A row of a layout gets no buddy from the form, which would show the "&".
    auto* fileLabel = new QLabel(tr("&File name"), this);
    fileLabel->setBuddy(fileName);
    form->addRow(fileLabel, fileRow);
    format = new QComboBox(this);
    format->setObjectName(QStringLiteral("format"));
    formati = new KivPairModel(this);
    // Each number from Tab to Csv becomes a row, so a new format must lie in that range and be
    // known to GetFileType. The key is the number as text, which formatoScelto turns back into an
    // int.
    for (int tipo = DefStrutDatiExport::Tab; tipo <= DefStrutDatiExport::Csv; ++tipo)
        formati->kivAddPair(
            QString::number(tipo), DefStrutDatiExport::GetFileType(tipo).Description());
    format->setModel(formati);
    format->setModelColumn(ColonnaTesto);
    form->addRow(tr("Fo&rmat"), format);
    layout->addLayout(form);
    auto* gruppo = new QGroupBox(tr("Options"), this);
    auto* opzioni = new QVBoxLayout(gruppo);
    if (import) {
        fromClipboard = check(gruppo, tr("&Import data from clipboard"), "fromClipboard");
        autocomplete = check(gruppo, tr("&Autocomplete values"), "autocomplete");
        opzioni->addWidget(fromClipboard);
        opzioni->addWidget(autocomplete);
    } else {
        displayFile = check(this, tr("&Display file immediately"), "displayFile");
        layout->addWidget(displayFile);
        selectedRows = check(gruppo, tr("&Selected rows only"), "selectedRows");
        visibleColumns = check(gruppo, tr("&Visible columns only"), "visibleColumns");
        opzioni->addWidget(selectedRows);
        opzioni->addWidget(visibleColumns);
    }
    columnHeaders
        = check(gruppo, import ? tr("Co&lumn headers") : tr("Co&lumn header"), "columnHeaders");
    unicode = check(gruppo, tr("&Unicode (Utf-8)"), "unicode");
    opzioni->addWidget(columnHeaders);
    opzioni->addWidget(unicode);
    layout->addWidget(gruppo);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(buttons);
    AggiornaDatiDlg();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(browseButton, &QPushButton::clicked, this, &DlgDatiTabExport::CmBrowseFile);
    // accept() emits accepted before exec() returns, so a caller that goes on after exec() finds
    // the new values in GetStruDatiExport.
    connect(this, &QDialog::accepted, this, &DlgDatiTabExport::LeggiDatiDialog);
}

int DlgDatiTabExport::formatoScelto() const
{
    return formati->kivGetKey(format->currentIndex()).toInt();
}

void DlgDatiTabExport::AggiornaDatiDlg()
{
    // Nessuno is given the first row; accepting then stores that row's format in place of Nessuno.
    format->setCurrentIndex(parametri.fileType == DefStrutDatiExport::Nessuno
            ? 0
            : formati->kivFindRowFromKey(QString::number(parametri.fileType)));
    fileName->setText(parametri.fileName);
    columnHeaders->setChecked(parametri.columnHeader);
    unicode->setChecked(parametri.unicode);
    if (import) {
        fromClipboard->setChecked(parametri.importFromClipboard);
        autocomplete->setChecked(parametri.autocompleteValues);
        // Set here as well, because toggled does not fire when the box already has that state, nor
        // reach the import dialog while the base constructor runs.
        fileName->setEnabled(!parametri.importFromClipboard);
        browseButton->setEnabled(!parametri.importFromClipboard);
    } else {
        displayFile->setChecked(parametri.displayFileImmediately);
        selectedRows->setChecked(parametri.selectionOnly);
        // With selectionOnly true the user may untick the box; with false it stays unticked and
        // greyed.
        selectedRows->setEnabled(parametri.selectionOnly);
        visibleColumns->setChecked(parametri.visibleColumns);
    }
}

bool DlgDatiTabExport::LeggiDatiDialog()
{
    parametri.fileType = formatoScelto();
    parametri.fileName = fileName->text();
    parametri.columnHeader = columnHeaders->isChecked();
    parametri.unicode = unicode->isChecked();
    if (import) {
        parametri.importFromClipboard = fromClipboard->isChecked();
        parametri.autocompleteValues = autocomplete->isChecked();
    } else {
        parametri.displayFileImmediately = displayFile->isChecked();
        parametri.selectionOnly = selectedRows->isChecked();
        parametri.visibleColumns = visibleColumns->isChecked();
    }
    return true;
}

void DlgDatiTabExport::CmBrowseFile()
{
    // The format chosen in the combo box at this moment, not the stored one, sets the filter and
    // the extension.
    const AppCommonFileTypes tipo = DefStrutDatiExport::GetFileType(formatoScelto());
    const QString filtro = tipo.FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    QString scelto;
    if (import) {
        // Without a base folder the file dialog starts from the user's documents.
        const QString base = folder.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            : folder;
        const QString inizio = TipoFile::AggiungiPath(fileName->text(), base);
        scelto = QFileDialog::getOpenFileName(this, windowTitle(), inizio, filtro);
    } else {
        QString inizio = TipoFile::AggiungiPath(fileName->text(), folder);
        // Only a save fits the suggested name's extension to the format; an import starts from the
        // name as typed.
        TipoFile::CambiaEstensione(inizio, tipo.Extention());
        scelto = QFileDialog::getSaveFileName(this, windowTitle(), inizio, filtro);
    }
    // A cancelled file dialog returns an empty string and the field keeps its text. A chosen path
    // loses the base folder: with folder /srv/data, /srv/data/a.txt becomes a.txt.
    if (!scelto.isEmpty())
        fileName->setText(TipoFile::RimuoviPath(scelto, folder));
}
