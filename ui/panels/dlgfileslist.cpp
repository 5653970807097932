#include "ui/panels/dlgfileslist.h"

#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

DlgFilesList::DlgFilesList(QStringList files, QWidget* parent)
    : DlgBase(parent)
    , m_files(std::move(files))
{
    setObjectName(QStringLiteral("DlgFilesList"));
    setWindowTitle(tr("Favorites"));
    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("files"));
    m_view->setDragDropMode(QAbstractItemView::DragDrop);
    m_view->setDefaultDropAction(Qt::MoveAction);
    m_addButton = new QPushButton(tr("&Add..."), this);
    m_removeButton = new QPushButton(tr("&Remove"), this);
    m_upButton = new QPushButton(tr("Move &Up"), this);
    m_downButton = new QPushButton(tr("Move &Down"), this);
    m_folderButton = new QPushButton(tr("&Open file location..."), this);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel
            | QDialogButtonBox::Help | QDialogButtonBox::Apply,
        this);

    auto* side = new QVBoxLayout;
    side->addWidget(m_addButton);
    side->addWidget(m_removeButton);
    side->addSpacing(12);
    side->addWidget(m_upButton);
    side->addWidget(m_downButton);
    side->addSpacing(12);
    side->addWidget(m_folderButton);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_view, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(m_buttons);

    m_model = new QFileListModel(m_files, this);
    m_view->setModel(m_model);
    m_view->setAcceptDrops(true);
    m_view->setDragEnabled(true);
    m_view->setDragDropOverwriteMode(false);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DlgFilesList::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DlgFilesList::reject);
    connect(m_buttons, &QDialogButtonBox::helpRequested, this, &DlgFilesList::helpRequested);
    connect(m_view, &QListView::doubleClicked, this, &DlgFilesList::accept);
    connect(m_view, &QListView::doubleClicked, this, &DlgFilesList::CmApplyChanges);
    connect(m_addButton, &QPushButton::clicked, this, &DlgFilesList::CmAdd);
    connect(m_removeButton, &QPushButton::clicked, this, &DlgFilesList::CmRemove);
    connect(m_upButton, &QPushButton::clicked, this, &DlgFilesList::CmMoveUp);
    connect(m_downButton, &QPushButton::clicked, this, &DlgFilesList::CmMoveDown);
    connect(m_folderButton, &QPushButton::clicked, this, &DlgFilesList::CmOpenFolder);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &DlgFilesList::AggiornaStatoBottoni);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DlgFilesList::CmDataChanged);
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
        &DlgFilesList::CmApplyChanges);
    AggiornaDatiDialog();
    AggiornaStatoBottoni();
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
}

QStringList DlgFilesList::GetFilesList() const
{
    return m_files;
}

QString DlgFilesList::GetCurrentFile() const
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || !selected.first().isValid())
        return QString();
    return selected.first().data(QFileListModel::PathRole).toString();
}

void DlgFilesList::AddFile(const QString& path)
{
    m_model->insertRows(0, 1);
    const QModelIndex first = m_model->index(0);
    m_model->setData(first, path, Qt::EditRole);
    m_view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
}

void DlgFilesList::accept()
{
    if (CmApplyChanges())
        DlgBase::accept();
}

bool DlgFilesList::VerifyValues()
{
    if (m_model->rowCount() <= MaxFiles)
        return true;
    KivMessageBox::Information(tr("Can't have more than %1 files in the list").arg(MaxFiles), this);
    return false;
}

void DlgFilesList::AggiornaDatiDialog()
{
    m_model->setStringList(m_files);
}

void DlgFilesList::AggiornaStatoBottoni()
{
    const QString current = GetCurrentFile();
    m_folderButton->setEnabled(!current.isEmpty() && QFileInfo(current).dir().exists());
    const bool selection = m_view->selectionModel()->hasSelection();
    m_buttons->button(QDialogButtonBox::Open)->setEnabled(selection);
    m_upButton->setEnabled(selection);
    m_downButton->setEnabled(selection);
}

void DlgFilesList::CmAdd()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QString(),
        settings ? settings->OpenFileLastDirectory : QString(),
        AppCommonFileTypes(AppCommonFileTypes::Document).FileFilterString());
    for (const QString& path : chosen) {
        if (settings)
            settings->OpenFileLastDirectory = TipoFile::EstraiPath(path);
        AddFile(path);
    }
}

void DlgFilesList::CmRemove()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    m_model->removeRows(current.row(), 1);
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(true);
}

void DlgFilesList::swapWith(int offset)
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const int other = row + offset;
    if (other < 0 || other >= m_model->rowCount())
        return;
    const QModelIndex neighbour = m_model->index(other);
    const QString moved = current.data(QFileListModel::PathRole).toString();
    const QString displaced = neighbour.data(QFileListModel::PathRole).toString();
    m_model->setData(current, displaced, Qt::EditRole);
    m_model->setData(neighbour, moved, Qt::EditRole);
    m_view->setCurrentIndex(neighbour);
}

void DlgFilesList::CmMoveUp()
{
    swapWith(-1);
}

void DlgFilesList::CmMoveDown()
{
    swapWith(1);
}

void DlgFilesList::CmOpenFolder()
{
    const QString current = GetCurrentFile();
    if (!current.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(current).path()));
}

bool DlgFilesList::CmApplyChanges()
{
    if (!VerifyValues())
        return false;
    m_files = m_model->stringList();
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(false);
    return true;
}

void DlgFilesList::CmDataChanged()
{
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(true);
}
