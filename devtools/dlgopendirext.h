#pragma once

#include <QFileDialog>

// A file dialog that accepts a file or a folder: it turns to folder mode
// when a folder is highlighted and back to any-file mode otherwise.
class DlgOpenDirExt : public QFileDialog
{
    Q_OBJECT

public:
    DlgOpenDirExt(QWidget* parent, Qt::WindowFlags flags);
    DlgOpenDirExt(
        QWidget* parent, const QString& caption, const QString& directory, const QString& filter);
    ~DlgOpenDirExt() override;

protected slots:
    void currentFileChanged(const QString& fileDir);
};
