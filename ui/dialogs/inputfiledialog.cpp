#include "ui/dialogs/inputfiledialog.h"

#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"

#include <QApplication>
#include <QIcon>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

InputFileDialog::InputFileDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , fileFilter(AppCommonFileTypes(AppCommonFileTypes::AllFiles).FileFilterString())
{
    resize(528, 155);
    setWindowTitle(QCoreApplication::translate("KivInputFileDlg", "Select file"));
    setWindowIcon(QApplication::windowIcon());
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    textLabel = new QLabel(QCoreApplication::translate("KivInputFileDlg", "&File"), this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    fileLineEdit = new QLineEdit(this);
    fileLineEdit->setObjectName(QStringLiteral("fileLineEdit"));
    browseButton = new QPushButton(QCoreApplication::translate("KivInputFileDlg", "&Browse"), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    horizontalLayout->addWidget(fileLineEdit);
    horizontalLayout->addWidget(browseButton);
    textLabel->setBuddy(fileLineEdit);
    importFromClipboardCheckBox = new QCheckBox(
        QCoreApplication::translate("KivInputFileDlg", "&Import data from clipboard"), this);
    importFromClipboardCheckBox->setObjectName(QStringLiteral("importFromClipboardCheckBox"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(textLabel);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addWidget(importFromClipboardCheckBox);
    verticalLayout->addItem(new QSpacerItem(20, 19, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->addWidget(buttonBox);
    setTabOrder(fileLineEdit, browseButton);
    setTabOrder(browseButton, importFromClipboardCheckBox);
    importFromClipboardCheckBox->hide();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browseButton, &QPushButton::clicked, this, &InputFileDialog::browseFile);
}

QString InputFileDialog::file() const
{
    return fileLineEdit->text();
}

void InputFileDialog::setFile(const QString& file)
{
    fileLineEdit->setText(file);
}

void InputFileDialog::setLabelText(const QString& text)
{
    textLabel->setText(text);
}

void InputFileDialog::setImportFromClipboardVisible(bool visible)
{
    importFromClipboardCheckBox->setVisible(visible);
}

void InputFileDialog::setImportFromClipboardChecked(bool checked)
{
    importFromClipboardCheckBox->setChecked(checked);
}

bool InputFileDialog::importFromClipboardChecked() const
{
    return importFromClipboardCheckBox->isChecked();
}

void InputFileDialog::browseFile()
{
    const QString scelto = QFileDialog::getOpenFileName(this, textLabel->text(),
        TipoFile::AggiungiPath(fileLineEdit->text(), baseDir), fileFilter);
    if (!scelto.isEmpty())
        fileLineEdit->setText(TipoFile::RimuoviPath(scelto, baseDir));
}
