#pragma once

#include "ui/dialogs/dlgbase.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// Asks for the name of a file to save, shown relative to a base folder, and
// whether to open it once written.
class DlgSaveAndDisplay : public DlgBase
{
    Q_OBJECT

public:
    explicit DlgSaveAndDisplay(QWidget* parent);
    DlgSaveAndDisplay(const QString& fileName, const QString& filter, const QString& baseDir,
        QWidget* parent);

    void SetFileFilter(const QString& filter) { fileFilter = filter; }
    void SetBaseDir(const QString& dir) { baseDir = dir; }
    void SetFileName(const QString& fileName);
    // As typed.
    QString FileName() const;
    // Joined to the base folder.
    QString FullFileName() const;
    bool DisplayAfterSave() const;
    void SetDisplayAfterSave(bool display);

    QLineEdit* fileNameLineEdit() const { return fileNameEdit; }

public slots:
    void BrowseFile();
    void AggiornaDatiDlg();

private:
    void build();

    QLineEdit* fileNameEdit = nullptr;
    QPushButton* fileNameButton = nullptr;
    QCheckBox* displayAfterSaveCheckBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QString fileFilter;
    QString baseDir;
};
