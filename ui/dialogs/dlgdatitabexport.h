#pragma once

#include "base/import/defstrutdatiexport.h"
#include "ui/dialogs/dlgbase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Export rows to txt" and "Import rows": the text file, its format and
// encoding and what goes into it or comes out of it. Edits a copy; the
// caller takes it with GetStruDatiExport on acceptance. File names are
// shown and browsed relative to the document's folder.
class DlgDatiTabExport : public DlgBase
{
    Q_OBJECT

public:
    DlgDatiTabExport(const DefStrutDatiExport& parametri, const QString& folder, QWidget* parent);

    DefStrutDatiExport GetStruDatiExport() const;

protected:
    // The import dialog shows its own choices instead of the export's.
    DlgDatiTabExport(
        const DefStrutDatiExport& parametri, const QString& folder, bool import, QWidget* parent);

private:
    void browse();

    DefStrutDatiExport parametri;
    QString folder;
    bool import;
    QLineEdit* fileName = nullptr;
    QComboBox* format = nullptr;
    QCheckBox* displayFile = nullptr;
    QCheckBox* selectedRows = nullptr;
    QCheckBox* visibleColumns = nullptr;
    QCheckBox* fromClipboard = nullptr;
    QCheckBox* autocomplete = nullptr;
    QCheckBox* columnHeaders = nullptr;
    QCheckBox* unicode = nullptr;
};

class DlgDatiTabImport : public DlgDatiTabExport
{
    Q_OBJECT

public:
    DlgDatiTabImport(const DefStrutDatiExport& parametri, const QString& folder, QWidget* parent);
};
