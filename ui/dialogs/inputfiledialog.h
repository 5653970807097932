#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a file name, typed or browsed for, shown relative to a base
// folder when it lies inside it; optionally offers to import from the
// clipboard instead.
class InputFileDialog : public QDialog
{
    Q_OBJECT

public:
    InputFileDialog(QWidget* parent, Qt::WindowFlags flags);

    QString file() const;
    void setFile(const QString& file);
    void setLabelText(const QString& text);
    void setFileFilter(const QString& filter) { fileFilter = filter; }
    void setBaseDir(const QString& dir) { baseDir = dir; }
    void setImportFromClipboardVisible(bool visible);
    void setImportFromClipboardChecked(bool checked);
    bool importFromClipboardChecked() const;

protected slots:
    void browseFile();

private:
    QLabel* textLabel = nullptr;
    QLineEdit* fileLineEdit = nullptr;
    QPushButton* browseButton = nullptr;
    QCheckBox* importFromClipboardCheckBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QString fileFilter;
    QString baseDir;
};
