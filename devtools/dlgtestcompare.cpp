#include "devtools/dlgtestcompare.h"

#include "devtools/testrun/testbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox* editableCombo(QWidget* parent, const char* name)
{
    auto* combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return combo;
}

QHBoxLayout* besides(QWidget* field, QWidget* button)
{
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(button);
    return row;
}

QString lastComponent(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString withoutLastComponent(const QString& path)
{
    QString cleaned = path;
    while (cleaned.endsWith(QLatin1Char('/')) && cleaned.size() > 1)
        cleaned.chop(1);
    const int slash = cleaned.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : (slash == 0 ? QStringLiteral("/") : cleaned.left(slash));
}

} // namespace

void Ui::DlgTestCompare::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("DlgTestCompare"));
    dialog->setWindowTitle(QStringLiteral("Compare test results"));
    dialog->resize(800, 400);
    dialog->setMaximumSize(800, 400);
    auto* top = new QVBoxLayout(dialog);
    label_3 = named(new QLabel(QStringLiteral("Test results"), dialog), "label_3");
    inputDirComboBox = editableCombo(dialog, "inputDirComboBox");
    browseInputDirButton
        = named(new QPushButton(QStringLiteral("Browse..."), dialog), "browseInputDirButton");
    label_2 = named(new QLabel(QStringLiteral("Compare with"), dialog), "label_2");
    referenceDirComboBox = editableCombo(dialog, "referenceDirComboBox");
    browseReferenceDirButton
        = named(new QPushButton(QStringLiteral("Browse..."), dialog), "browseReferenceDirButton");
    label = named(new QLabel(QStringLiteral("Save differences to"), dialog), "label");
    outputFileLineEdit = named(new QLineEdit(dialog), "outputFileLineEdit");
    browseOutputFileButton
        = named(new QPushButton(QStringLiteral("Browse..."), dialog), "browseOutputFileButton");
    compareOnlyTestedInputFilesCheckBox
        = named(new QCheckBox(QStringLiteral("Compare only tested sub-directory"), dialog),
            "compareOnlyTestedInputFilesCheckBox");
    groupMainKeysCheckBox
        = named(new QCheckBox(QStringLiteral("Group keys only in base or in compare"), dialog),
            "groupMainKeysCheckBox");
    buttonBox = named(
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog), "buttonBox");
    top->addWidget(label_3);
    top->addLayout(besides(inputDirComboBox, browseInputDirButton));
    top->addWidget(label_2);
    top->addLayout(besides(referenceDirComboBox, browseReferenceDirButton));
    top->addWidget(label);
    top->addLayout(besides(outputFileLineEdit, browseOutputFileButton));
    top->addSpacing(5);
    top->addWidget(compareOnlyTestedInputFilesCheckBox);
    top->addWidget(groupMainKeysCheckBox);
    top->addStretch(1);
    top->addWidget(buttonBox);
}

DlgTestCompare::DlgTestCompare(QWidget* parent)
    : DlgBase(parent)
{
    setupUi(this);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browseInputDirButton, &QPushButton::clicked, this, &DlgTestCompare::CmBrowseInputDir);
    connect(browseReferenceDirButton, &QPushButton::clicked, this,
        &DlgTestCompare::CmBrowseReferenceDir);
    connect(
        browseOutputFileButton, &QPushButton::clicked, this, &DlgTestCompare::CmBrowseOutputFile);
    connect(
        inputDirComboBox, &QComboBox::editTextChanged, this, &DlgTestCompare::UpdateOutputFileName);
}

QString DlgTestCompare::TestResultsDir()
{
    return inputDirComboBox->currentText();
}

QString DlgTestCompare::ReferenceDir()
{
    return referenceDirComboBox->currentText();
}

QString DlgTestCompare::OutputDiffFileName()
{
    return outputFileLineEdit->text();
}

bool DlgTestCompare::CompareOnlyTestedKeys()
{
    return compareOnlyTestedInputFilesCheckBox->isChecked();
}

bool DlgTestCompare::GroupMainKeys()
{
    return groupMainKeysCheckBox->isChecked();
}

void DlgTestCompare::UpdateOutputFileName()
{
    outputFileLineEdit->setText(QLatin1String(TestBase::TEST_DIFF_FILE_NAME_PREFIX)
        + lastComponent(referenceDirComboBox->currentText()).toLower() + QStringLiteral(".txt"));
}

void DlgTestCompare::CmBrowseInputDir()
{
    const QString folder
        = QFileDialog::getExistingDirectory(this, windowTitle(), inputDirComboBox->currentText());
    if (!folder.isEmpty())
        inputDirComboBox->setEditText(folder);
}

void DlgTestCompare::CmBrowseReferenceDir()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, windowTitle(), referenceDirComboBox->currentText());
    if (!folder.isEmpty())
        referenceDirComboBox->setEditText(folder);
}

void DlgTestCompare::CmBrowseOutputFile()
{
    const QString base = withoutLastComponent(inputDirComboBox->currentText());
    const QString text = outputFileLineEdit->text();
    const QString joined = QDir::isAbsolutePath(text) ? text : base + QLatin1Char('/') + text;
    QString start = withoutLastComponent(QDir::cleanPath(joined));
    if (text.isEmpty())
        start = withoutLastComponent(base);
    if (!QFileInfo(start).isDir())
        start = base;
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), start);
    if (!file.isEmpty())
        outputFileLineEdit->setText(QDir(base).relativeFilePath(file));
}

void DlgTestCompare::AddToHistory(QStringList& history, const QString& text)
{
    history.removeAll(text);
    history.prepend(text);
    if (history.size() > HistoryLength)
        history.removeLast();
}

void DlgTestCompare::ReadSettingsFrom(QSettings& settings)
{
    m_resultFilesHistory = settings.value(QStringLiteral("ResultFilesHistory")).toStringList();
    inputDirComboBox->addItems(m_resultFilesHistory);
    inputDirComboBox->setEditText(settings.value(QStringLiteral("ResultFile")).toString());
    m_compareFilesHistory = settings.value(QStringLiteral("CompareFilesHistory")).toStringList();
    referenceDirComboBox->addItems(m_compareFilesHistory);
    referenceDirComboBox->setEditText(settings.value(QStringLiteral("CompareFile")).toString());
    outputFileLineEdit->setText(settings.value(QStringLiteral("DiffFile")).toString());
    compareOnlyTestedInputFilesCheckBox->setChecked(
        settings.value(QStringLiteral("CompareOnlyTestedKeys"), false).toBool());
    groupMainKeysCheckBox->setChecked(
        settings.value(QStringLiteral("CompareGroupMainKeys"), false).toBool());
}

void DlgTestCompare::SaveSettingsTo(QSettings& settings)
{
    const QString results = inputDirComboBox->currentText();
    settings.setValue(QStringLiteral("ResultFile"), results);
    AddToHistory(m_resultFilesHistory, results);
    settings.setValue(QStringLiteral("ResultFilesHistory"), m_resultFilesHistory);
    const QString compare = referenceDirComboBox->currentText();
    settings.setValue(QStringLiteral("CompareFile"), compare);
    AddToHistory(m_compareFilesHistory, compare);
    settings.setValue(QStringLiteral("CompareFilesHistory"), m_compareFilesHistory);
    settings.setValue(QStringLiteral("DiffFile"), outputFileLineEdit->text());
    settings.setValue(QStringLiteral("CompareOnlyTestedKeys"), CompareOnlyTestedKeys());
    settings.setValue(QStringLiteral("CompareGroupMainKeys"), GroupMainKeys());
}
