#pragma once

#include "base/import/defstrutdatiexport.h"
#include "ui/dialogs/dlgbase.h"

class KivPairModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Export rows to txt" and "Import rows": the text file, its format and
// encoding and what goes into it or comes out of it. Works on its own copy,
// written on acceptance; the caller takes it with GetStruDatiExport. Every
// field comes back, those the dialog does not show included. File names
// are kept relative to the base folder.
class DlgDatiTabExport : public DlgBase
{
    Q_OBJECT

public:
    DlgDatiTabExport(const DefStrutDatiExport& parametri, const QString& folder, QWidget* parent);

    const DefStrutDatiExport& GetStruDatiExport() const { return parametri; }

public slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();
    void CmBrowseFile();

protected:
    // The import dialog shows its own choices instead of the export's.
    DlgDatiTabExport(
        const DefStrutDatiExport& parametri, const QString& folder, bool import, QWidget* parent);

    QLineEdit* fileName = nullptr;
    QPushButton* browseButton = nullptr;

private:
    int formatoScelto() const;

    DefStrutDatiExport parametri;
    QString folder;
    bool import;
    KivPairModel* formati = nullptr;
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

public slots:
    // The clipboard takes the place of the file while checked.
    void CmImportFromCliboardToggled(bool checked);
};
