#include "ui/panels/dlgfileslist.h"

#include <QBrush>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

QFileListModel::QFileListModel(QObject* parent)
    : QStringListModel(parent)
{
}

QFileListModel::QFileListModel(const QStringList& paths, QObject* parent)
    : QStringListModel(paths, parent)
{
}

QVariant QFileListModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return QFileInfo(QStringListModel::data(index, Qt::EditRole).toString()).fileName();
    case Qt::ToolTipRole: {
        const QString path = QStringListModel::data(index, Qt::EditRole).toString();
        if (QFileInfo::exists(path))
            return path;
        return tr("File \"%1\" doesn't exist").arg(path);
    }
    case Qt::ForegroundRole:
        if (!QFileInfo::exists(QStringListModel::data(index, Qt::EditRole).toString()))
            return QBrush(Qt::red);
        return QStringListModel::data(index, role);
    case PathRole:
        return QStringListModel::data(index, Qt::EditRole);
    default:
        return QStringListModel::data(index, role);
    }
}

Qt::ItemFlags QFileListModel::flags(const QModelIndex& index) const
{
    if (index.isValid() && index.model() == this)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    return Qt::ItemIsDropEnabled;
}

QStringList QFileListModel::mimeTypes() const
{
    return QStringListModel::mimeTypes() << QStringLiteral("text/uri-list");
}

bool QFileListModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (!data || !data->hasUrls())
        return QStringListModel::dropMimeData(data, action, row, column, parent);
    int at = row > 0 ? row : rowCount();
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        const QFileInfo file(url.toLocalFile());
        if (!file.isFile() || stringList().contains(file.filePath()))
            continue;
        insertRows(at, 1);
        setData(index(at), file.filePath(), Qt::EditRole);
        ++at;
    }
    return true;
}
