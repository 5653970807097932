#include "ui/dialogs/dlgdatitabexport.h"

#include "base/app/appcommonfiletypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCheckBox* check(QWidget* parent, const QString& text, bool checked, const char* name)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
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
    fileName = new QLineEdit(parametri.fileName, this);
    fileName->setObjectName(QStringLiteral("fileName"));
    auto* browseButton = new QPushButton(tr("Browse..."), this);
    connect(browseButton, &QPushButton::clicked, this, &DlgDatiTabExport::browse);
    fileRow->addWidget(fileName);
    fileRow->addWidget(browseButton);
    form->addRow(tr("File name"), fileRow);
    format = new QComboBox(this);
    format->setObjectName(QStringLiteral("format"));
    // Named as the file dialogs name the type: "Text", "Ascii", "Csv".
    for (const int type :
        { DefStrutDatiExport::Tab, DefStrutDatiExport::Virgola, DefStrutDatiExport::Csv })
        format->addItem(DefStrutDatiExport::GetFileType(type).Description(), type);
    const int current = format->findData(parametri.fileType);
    format->setCurrentIndex(current < 0 ? 0 : current);
    form->addRow(tr("Format"), format);
    layout->addLayout(form);
    if (import) {
        fromClipboard = check(
            this, tr("Import from clipboard"), parametri.importFromClipboard, "fromClipboard");
        autocomplete
            = check(this, tr("Autocomplete values"), parametri.autocompleteValues, "autocomplete");
        layout->addWidget(fromClipboard);
        layout->addWidget(autocomplete);
    } else {
        displayFile = check(
            this, tr("Display file immediately"), parametri.displayFileImmediately, "displayFile");
        selectedRows
            = check(this, tr("Selected rows only"), parametri.selectionOnly, "selectedRows");
        visibleColumns
            = check(this, tr("Visible columns only"), parametri.visibleColumns, "visibleColumns");
        layout->addWidget(displayFile);
        layout->addWidget(selectedRows);
        layout->addWidget(visibleColumns);
    }
    columnHeaders = check(this, import ? tr("Column headers") : tr("Column header"),
        parametri.columnHeader, "columnHeaders");
    unicode = check(this, tr("Unicode (Utf-8)"), parametri.unicode, "unicode");
    layout->addWidget(columnHeaders);
    layout->addWidget(unicode);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void DlgDatiTabExport::browse()
{
    const QString start = QDir(folder).absoluteFilePath(fileName->text());
    const QString filter = DefStrutDatiExport::GetFileType(format->currentData().toInt())
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const QString chosen = import ? QFileDialog::getOpenFileName(this, QString(), start, filter)
                                  : QFileDialog::getSaveFileName(this, QString(), start, filter,
                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        fileName->setText(folder.isEmpty() ? chosen : QDir(folder).relativeFilePath(chosen));
}

DefStrutDatiExport DlgDatiTabExport::GetStruDatiExport() const
{
    DefStrutDatiExport out = parametri;
    out.fileName = fileName->text().trimmed();
    out.fileType = format->currentData().toInt();
    out.columnHeader = columnHeaders->isChecked();
    out.unicode = unicode->isChecked();
    if (import) {
        out.importFromClipboard = fromClipboard->isChecked();
        out.autocompleteValues = autocomplete->isChecked();
    } else {
        out.displayFileImmediately = displayFile->isChecked();
        out.selectionOnly = selectedRows->isChecked();
        out.visibleColumns = visibleColumns->isChecked();
    }
    return out;
}
