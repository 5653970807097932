#include "ui/dialogs/dlgsaveanddisplay.h"

#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DlgSaveAndDisplay::DlgSaveAndDisplay(QWidget* parent)
    : DlgBase(parent)
    , fileFilter(AppCommonFileTypes(AppCommonFileTypes::AllFiles)
                     .FileFilterString(AppCommonFileTypes::AddAllFilesFilter))
{
    build();
}

DlgSaveAndDisplay::DlgSaveAndDisplay(
    const QString& fileName, const QString& filter, const QString& baseDir_, QWidget* parent)
    : DlgBase(parent)
    , fileFilter(filter)
    , baseDir(baseDir_)
{
    build();
    SetFileName(fileName);
}

void DlgSaveAndDisplay::build()
{
    resize(352, 134);
    setWindowTitle(QCoreApplication::translate("DlgSaveAndDisplay", "Save"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto* fileNameLabel
        = new QLabel(QCoreApplication::translate("DlgSaveAndDisplay", "File name"), this);
    fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    fileNameEdit = new QLineEdit(this);
    fileNameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    fileNameButton
        = new QPushButton(QCoreApplication::translate("DlgSaveAndDisplay", "Browse"), this);
    fileNameButton->setObjectName(QStringLiteral("fileNameButton"));
    horizontalLayout->addWidget(fileNameLabel);
    horizontalLayout->addWidget(fileNameEdit);
    horizontalLayout->addWidget(fileNameButton);
    auto* horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    displayAfterSaveCheckBox = new QCheckBox(
        QCoreApplication::translate("DlgSaveAndDisplay", "Display file immediately"), this);
    displayAfterSaveCheckBox->setObjectName(QStringLiteral("displayAfterSaveCheckBox"));
    horizontalLayout2->addWidget(displayAfterSaveCheckBox);
    auto* hboxLayout = new QHBoxLayout;
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    hboxLayout->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    hboxLayout->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addLayout(horizontalLayout2);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addLayout(hboxLayout);
    displayAfterSaveCheckBox->setChecked(true);
    connect(fileNameButton, &QPushButton::clicked, this, &DlgSaveAndDisplay::BrowseFile);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgSaveAndDisplay::helpRequested);
}

void DlgSaveAndDisplay::SetFileName(const QString& fileName)
{
    fileNameEdit->setText(TipoFile::RimuoviPath(fileName, baseDir));
}

QString DlgSaveAndDisplay::FileName() const
{
    return fileNameEdit->text();
}

QString DlgSaveAndDisplay::FullFileName() const
{
    return TipoFile::AggiungiPath(fileNameEdit->text(), baseDir);
}

bool DlgSaveAndDisplay::DisplayAfterSave() const
{
    return displayAfterSaveCheckBox->isChecked();
}

void DlgSaveAndDisplay::SetDisplayAfterSave(bool display)
{
    displayAfterSaveCheckBox->setChecked(display);
}

void DlgSaveAndDisplay::BrowseFile()
{
    const QString scelto = QFileDialog::getSaveFileName(this,
        AppText(AppText::CAPTION_SALVA_FILE, -1),
        TipoFile::AggiungiPath(fileNameEdit->text(), baseDir), fileFilter);
    if (!scelto.isEmpty())
        fileNameEdit->setText(TipoFile::RimuoviPath(scelto, baseDir));
}

void DlgSaveAndDisplay::AggiornaDatiDlg() { }
