#include "devtools/dlgapplicascript.h"

#include "base/services/appcommonfiletypes.h"
#include "devtools/testrun/testrunsettings.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString groupName()
{
    return QStringLiteral("DlgApplicaScript");
}

} // namespace

void Ui::DlgApplicaScript::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("DlgApplicaScript"));
    dialog->setWindowTitle(QStringLiteral("Applica script"));
    dialog->resize(656, 339);
    auto* top = new QVBoxLayout(dialog);
    scriptLabel = named(new QLabel(QStringLiteral("Script"), dialog), "scriptLabel");
    scriptLineEdit = named(new QLineEdit(dialog), "scriptLineEdit");
    scriptBrowseButton
        = named(new QPushButton(QStringLiteral("Browse..."), dialog), "scriptBrowseButton");
    cartellaLabel = named(
        new QLabel(QStringLiteral("Esegui sui files nella cartella"), dialog), "cartellaLabel");
    cartellaLineEdit = named(new QLineEdit(dialog), "cartellaLineEdit");
    cartellaBrowseButton
        = named(new QPushButton(QStringLiteral("Browse..."), dialog), "cartellaBrowseButton");
    buttonBox = named(
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog), "buttonBox");
    top->addWidget(scriptLabel);
    auto* scriptRow = new QHBoxLayout;
    scriptRow->addWidget(scriptLineEdit);
    scriptRow->addWidget(scriptBrowseButton);
    top->addLayout(scriptRow);
    top->addWidget(cartellaLabel);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(cartellaLineEdit);
    folderRow->addWidget(cartellaBrowseButton);
    top->addLayout(folderRow);
    top->addStretch(1);
    top->addWidget(buttonBox);
}

DlgApplicaScript::DlgApplicaScript(QWidget* parent)
    : DlgBase(parent)
{
    setupUi(this);
    ReadSettings();
    connect(buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &QDialog::accept);
    connect(
        buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(scriptBrowseButton, &QPushButton::clicked, this, &DlgApplicaScript::CmBrowseScript);
    connect(cartellaBrowseButton, &QPushButton::clicked, this, &DlgApplicaScript::CmBrowseFolder);
}

QString DlgApplicaScript::GetScriptPath() const
{
    return scriptLineEdit->text();
}

QString DlgApplicaScript::GetCartellePath() const
{
    return cartellaLineEdit->text();
}

void DlgApplicaScript::ReadSettings()
{
    auto settings = OpenTestSettings();
    settings->beginGroup(groupName());
    resize(settings->value(QStringLiteral("dialogsize"), QSize(400, 400)).toSize());
    move(settings->value(QStringLiteral("dialogpos"), QPoint(200, 200)).toPoint());
    scriptLineEdit->setText(settings->value(QStringLiteral("script")).toString());
    cartellaLineEdit->setText(settings->value(QStringLiteral("cartella")).toString());
    settings->endGroup();
}

void DlgApplicaScript::SaveSettings()
{
    auto settings = OpenTestSettings();
    settings->beginGroup(groupName());
    settings->setValue(QStringLiteral("dialogsize"), size());
    settings->setValue(QStringLiteral("dialogpos"), pos());
    settings->setValue(QStringLiteral("script"), scriptLineEdit->text());
    settings->setValue(QStringLiteral("cartella"), cartellaLineEdit->text());
    settings->endGroup();
}

void DlgApplicaScript::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
}

void DlgApplicaScript::CmBrowseScript()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Select script"),
        scriptLineEdit->text(), AppCommonFileTypes(AppCommonFileTypes::Script).FileFilterString());
    if (!file.isEmpty())
        scriptLineEdit->setText(file);
}

void DlgApplicaScript::CmBrowseFolder()
{
    QString start = cartellaLineEdit->text();
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder
        = QFileDialog::getExistingDirectory(this, QStringLiteral("Select folder"), start);
    if (!folder.isEmpty())
        cartellaLineEdit->setText(folder);
}
