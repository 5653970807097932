#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QStringList>
#include <QStringListModel>

class QDialogButtonBox;
class QListView;
class QPushButton;

// Full file paths shown by their file names; a path whose file is gone is
// red with a tool tip saying so. Existing files dropped from the desktop are
// added between the rows, once each; rows dragged inside the list move.
class QFileListModel : public QStringListModel
{
    Q_OBJECT

public:
    // The role that gives the full path.
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit QFileListModel(QObject* parent = nullptr);
    QFileListModel(const QStringList& paths, QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;
};

// The editor of the favourite files, on a copy: add, drop, remove and
// reorder, open a file or its folder. Apply, Open and a double click keep
// the list, at most MaxFiles entries; the caller stores GetFilesList()
// after the dialog closed, also after Cancel.
class DlgFilesList : public DlgBase
{
    Q_OBJECT

public:
    static constexpr int MaxFiles = 16;

    explicit DlgFilesList(QStringList files, QWidget* parent = nullptr);

    // The list as last applied; the given list until then.
    QStringList GetFilesList() const;
    // The path of the first selected entry; empty when none is selected.
    QString GetCurrentFile() const;
    // Puts the path on top and selects it.
    void AddFile(const QString& path);

    void accept() override;
    bool VerifyValues();

public slots:
    void AggiornaDatiDialog();
    void AggiornaStatoBottoni();
    void CmAdd();
    void CmRemove();
    void CmMoveUp();
    void CmMoveDown();
    void CmOpenFolder();
    bool CmApplyChanges();
    void CmDataChanged();

private:
    void swapWith(int offset);

    QStringList m_files;
    QListView* m_view = nullptr;
    QFileListModel* m_model = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_upButton = nullptr;
    QPushButton* m_downButton = nullptr;
    QPushButton* m_folderButton = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
