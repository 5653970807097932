#include "devtools/dlgopendirext.h"

#include <QFileInfo>

DlgOpenDirExt::DlgOpenDirExt(QWidget* parent, Qt::WindowFlags flags)
    : QFileDialog(parent, flags)
{
    connect(this, &QFileDialog::currentChanged, this, &DlgOpenDirExt::currentFileChanged);
}

DlgOpenDirExt::DlgOpenDirExt(
    QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter)
{
    connect(this, &QFileDialog::currentChanged, this, &DlgOpenDirExt::currentFileChanged);
}

DlgOpenDirExt::~DlgOpenDirExt() = default;

void DlgOpenDirExt::currentFileChanged(const QString& fileDir)
{
    setFileMode(QFileInfo(fileDir).isDir() ? QFileDialog::Directory : QFileDialog::AnyFile);
}
