#include "ui/panels/dlgfileslist.h"

#include "base/app/appcommonfiletypes.h"
#include "base/app/impostazionibase.h"
#include "base/app/toolmgr.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DlgFilesList::DlgFilesList(QStringList files, QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
    , m_addButton(new QPushButton(tr("&Add..."), this))
    , m_removeButton(new QPushButton(tr("&Remove"), this))
    , m_upButton(new QPushButton(tr("Move &up"), this))
    , m_downButton(new QPushButton(tr("Move &down"), this))
{
    setObjectName(QStringLiteral("DlgFilesList"));
    setWindowTitle(tr("Favorite files"));
    m_list->setObjectName(QStringLiteral("files"));
    m_list->addItems(files.mid(0, MaxFiles));

    auto* side = new QVBoxLayout;
    side->addWidget(m_addButton);
    side->addWidget(m_removeButton);
    side->addWidget(m_upButton);
    side->addWidget(m_downButton);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addLayout(side);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_addButton, &QPushButton::clicked, this, &DlgFilesList::addFiles);
    connect(m_removeButton, &QPushButton::clicked, this, &DlgFilesList::removeFile);
    connect(m_upButton, &QPushButton::clicked, this, &DlgFilesList::moveUp);
    connect(m_downButton, &QPushButton::clicked, this, &DlgFilesList::moveDown);
    connect(m_list, &QListWidget::currentRowChanged, this, &DlgFilesList::updateButtons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    updateButtons();
}

QStringList DlgFilesList::GetFilesList() const
{
    QStringList files;
    for (int i = 0; i < m_list->count(); ++i)
        files.append(m_list->item(i)->text());
    return files;
}

QString DlgFilesList::GetCurrentFile() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void DlgFilesList::addFiles()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QString(),
        settings ? settings->OpenFileLastDirectory : QString(),
        AppCommonFileTypes(AppCommonFileTypes::Document).FileFilterString());
    for (const QString& file : chosen) {
        if (!GetFilesList().contains(file) && m_list->count() < MaxFiles)
            m_list->addItem(file);
    }
    updateButtons();
}

void DlgFilesList::removeFile()
{
    delete m_list->takeItem(m_list->currentRow());
    updateButtons();
}

void DlgFilesList::moveUp()
{
    moveCurrent(-1);
}

void DlgFilesList::moveDown()
{
    moveCurrent(1);
}

void DlgFilesList::moveCurrent(int by)
{
    const int row = m_list->currentRow();
    const int target = row + by;
    if (row < 0 || target < 0 || target >= m_list->count())
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    m_list->insertItem(target, item);
    m_list->setCurrentRow(target);
}

void DlgFilesList::updateButtons()
{
    const int row = m_list->currentRow();
    m_addButton->setEnabled(m_list->count() < MaxFiles);
    m_removeButton->setEnabled(row >= 0);
    m_upButton->setEnabled(row > 0);
    m_downButton->setEnabled(row >= 0 && row + 1 < m_list->count());
}
