/*
 * Builds a test-run form in code, loads it from a TestParam held by reference, and copies the
 * widgets back when Ok is pressed. The constructor creates the widgets, fills the list of proposed
 * names, loads the record and only then connects the sub-directory signals. From there on a change
 * of sub-directory drives other fields: it rebuilds the names and sets the compare ticks. The
 * folder lists come in through two setters, which put the record's own values back on top. Reset
 * changes widgets alone, so the record keeps its values until Ok.
 */
#include "devtools/dlgtestparam.h"

#include "base/services/cprogrversion.h"
#include "devtools/testrun/testparam.h"
#include "system/cdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Being editable, these combos accept text that is not in their list, so the record's values are
// loaded with setEditText() and read with currentText(), not by index.
QComboBox* editableCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return combo;
}

// Hands back the same pointer with its own type, so a widget can be created, named and assigned in
// one expression. Ownership stays with the Qt parent.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Selection cleared, then the first entry; empty when the list is.
void selectFirst(QComboBox* combo)
{
    // Passing through -1 makes the step to 0 a real change of index, even if entry 0 was already
    // current under typed text. On the sub-directory combo the text changes on the way also run
    // the slots connected to it.
    combo->setCurrentIndex(-1);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
    else
        combo->setEditText(QString());
}

// An empty result means the user cancelled; both callers test for it and keep the old text.
QString chooseFolder(QWidget* parent, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, parent->windowTitle(), start);
}

} // namespace

// Has to run before the other methods of the dialog, because the widget pointers are null until
// then.
void Ui::DlgTestParam::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("DlgTestParam"));
    dialog->setWindowTitle(QStringLiteral("Test"));
    dialog->resize(800, 600);
    dialog->setMaximumSize(800, 600);
    auto* top = new QVBoxLayout(dialog);
    top->setSizeConstraint(QLayout::SetMaximumSize);

    settingsGroupBox = named(new QGroupBox(QStringLiteral("Settings"), dialog), "settingsGroupBox");
    auto* grid = new QGridLayout(settingsGroupBox);
    label = named(new QLabel(QStringLiteral("Input directory"), settingsGroupBox), "label");
    inputDirectoryComboBox = editableCombo(settingsGroupBox, "inputDirectoryComboBox");
    browseInputDirButton = named(
        new QPushButton(QStringLiteral("Browse..."), settingsGroupBox), "browseInputDirButton");
    label_2 = named(
        new QLabel(
            QStringLiteral("Input sub-directory (TESTUNIT/ ed ev. classe Test Unit nel filtro)"),
            settingsGroupBox),
        "label_2");
    inputSubdirectryComboBox = editableCombo(settingsGroupBox, "inputSubdirectryComboBox");
    label_5 = named(
        new QLabel(
            QStringLiteral("Filtro (nome file o test; '!' per escludere, es.: !TestBigData)"),
            settingsGroupBox),
        "label_5");
    filtroUnitTestingComboBox = editableCombo(settingsGroupBox, "filtroUnitTestingComboBox");
    label_3 = named(new QLabel(QStringLiteral("Opzioni"), settingsGroupBox), "label_3");
    optionDontAskToContinueCheckBox
        = named(new QCheckBox(QCoreApplication::translate("DlgTestParam",
                                  "In caso di errori continua senza chiedere conferma"),
                    settingsGroupBox),
            "optionDontAskToContinueCheckBox");
    optionsLineEdit = named(new QLineEdit(settingsGroupBox), "optionsLineEdit");
    label_4 = named(new QLabel(QStringLiteral("Test name"), settingsGroupBox), "label_4");
    testNameComboBox = editableCombo(settingsGroupBox, "testNameComboBox");
    label->setBuddy(inputDirectoryComboBox);
    label_2->setBuddy(inputSubdirectryComboBox);
    label_5->setBuddy(filtroUnitTestingComboBox);
    label_4->setBuddy(testNameComboBox);
    // The counter is not advanced between the folder combo and its Browse button, so both stand in
    // row 1, in columns 0 and 1. The loop then runs from label_2 in row 2 to testNameComboBox in
    // row 10; the order of its list is the order on screen.
    int row = 0;
    grid->addWidget(label, row++, 0);
    grid->addWidget(inputDirectoryComboBox, row, 0);
    grid->addWidget(browseInputDirButton, row++, 1);
    for (QWidget* w : std::initializer_list<QWidget*> { label_2, inputSubdirectryComboBox, label_5,
             filtroUnitTestingComboBox, label_3, optionDontAskToContinueCheckBox, optionsLineEdit,
             label_4, testNameComboBox })
        grid->addWidget(w, row++, 0);
    top->addWidget(settingsGroupBox);

    compareResultsGroupBox
        = named(new QGroupBox(QStringLiteral("Compare"), dialog), "compareResultsGroupBox");
    // The group's own tick is the compare switch: while it is off, Qt disables the widgets inside.
    compareResultsGroupBox->setCheckable(true);
    auto* compare = new QVBoxLayout(compareResultsGroupBox);
    label_6 = named(
        new QLabel(QStringLiteral("Reference directory"), compareResultsGroupBox), "label_6");
    referenceDirComboBox = editableCombo(compareResultsGroupBox, "referenceDirComboBox");
    browseReferenceDirButton
        = named(new QPushButton(QStringLiteral("Browse..."), compareResultsGroupBox),
            "browseReferenceDirButton");
    label_6->setBuddy(referenceDirComboBox);
    compareOnlyTestedInputFilesCheckBox = named(
        new QCheckBox(QStringLiteral("Compare only tested sub-directory"), compareResultsGroupBox),
        "compareOnlyTestedInputFilesCheckBox");
    groupMainKeysCheckBox
        = named(new QCheckBox(QStringLiteral("Group keys only in base or in compare"),
                    compareResultsGroupBox),
            "groupMainKeysCheckBox");
    compare->addWidget(label_6);
    auto* referenceRow = new QHBoxLayout;
    referenceRow->addWidget(referenceDirComboBox);
    referenceRow->addWidget(browseReferenceDirButton);
    compare->addLayout(referenceRow);
    compare->addWidget(compareOnlyTestedInputFilesCheckBox);
    compare->addWidget(groupMainKeysCheckBox);
    top->addWidget(compareResultsGroupBox);
    top->addStretch(1);

    buttonBox = named(
        new QDialogButtonBox(
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset, dialog),
        "buttonBox");
    buttonBox->setToolTip(QStringLiteral("Imposta opzioni per test completo"));
    top->addWidget(buttonBox);

    // Each call places its second widget right after its first, so the pairs form one chain and
    // must stay in sequence. A new widget has to be linked in between two neighbours.
    QWidget::setTabOrder(inputDirectoryComboBox, browseInputDirButton);
    QWidget::setTabOrder(browseInputDirButton, inputSubdirectryComboBox);
    QWidget::setTabOrder(inputSubdirectryComboBox, filtroUnitTestingComboBox);
    QWidget::setTabOrder(filtroUnitTestingComboBox, optionDontAskToContinueCheckBox);
    QWidget::setTabOrder(optionDontAskToContinueCheckBox, optionsLineEdit);
    QWidget::setTabOrder(optionsLineEdit, testNameComboBox);
    QWidget::setTabOrder(testNameComboBox, compareResultsGroupBox);
    QWidget::setTabOrder(compareResultsGroupBox, referenceDirComboBox);
    QWidget::setTabOrder(referenceDirComboBox, browseReferenceDirButton);
    QWidget::setTabOrder(browseReferenceDirButton, groupMainKeysCheckBox);
    QWidget::setTabOrder(groupMainKeysCheckBox, compareOnlyTestedInputFilesCheckBox);
}

// Keeps a reference to the record, not a copy, so param must outlive the dialog.
DlgTestParam::DlgTestParam(TestParam& param, QWidget* parent)
    : DlgBase(parent)
    , m_param(param)
{
    setupUi(this);
    // UpdateTestName refills the combo on each change of sub-directory; this copy lets it keep the
    // opening name on offer.
    m_testName = m_param.testName;
    // Has to come before AggiornaDatiDialog: it selects the first proposal, and the record's name
    // then replaces that text.
    UpdateTestName();
    // Slots run in the order of connection, so the dialog is accepted first and the record filled
    // right after, from widgets that still hold their values. A slot on the dialog's own accepted
    // signal would run before the copy.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgTestParam::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browseInputDirButton, &QPushButton::clicked, this, &DlgTestParam::CmBrowsenInputDir);
    connect(
        browseReferenceDirButton, &QPushButton::clicked, this, &DlgTestParam::CmBrowseReferenceDir);
    // Reset neither accepts nor rejects the dialog, so its click is connected separately. It sets
    // the complete-test choices and does not reload the record.
    connect(buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
        &DlgTestParam::SetOptionsForCompleteTest);
    AggiornaDatiDialog();
    // Connected after the form is loaded, so that loading does not set off the slots.
    connect(inputSubdirectryComboBox, &QComboBox::currentTextChanged, this,
        &DlgTestParam::UpdateTestName);
    connect(inputSubdirectryComboBox, &QComboBox::currentTextChanged, this,
        &DlgTestParam::UpdateOnlyTestedKeys);
    // activated reports a choice by the user, even of the entry already current, when the text
    // does not change. UpdateCompare hangs on this signal alone, so text set by code leaves the
    // compare tick as it is.
    connect(inputSubdirectryComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &DlgTestParam::UpdateTestName);
    connect(inputSubdirectryComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &DlgTestParam::UpdateOnlyTestedKeys);
    connect(inputSubdirectryComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &DlgTestParam::UpdateCompare);
}

void DlgTestParam::AggiornaDatiDialog()
{
    inputDirectoryComboBox->setEditText(m_param.testDir);
    inputSubdirectryComboBox->setEditText(m_param.testSubdir);
    optionDontAskToContinueCheckBox->setChecked(m_param.IsOptionEnabled(
        QString::fromLatin1(TestParam::OPTION_DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS)));
    optionsLineEdit->setText(m_param.GetCustomOptions());
    // The blank first entry stands for no filter and is what selectFirst picks on Reset. Items go
    // in before the text, since filling an empty combo selects its first entry. They are appended,
    // so a second call would list them twice.
    filtroUnitTestingComboBox->addItems(QStringList(QString()) + m_param.GetLastUsedFilters());
    filtroUnitTestingComboBox->setEditText(m_param.testFilter);
    testNameComboBox->setEditText(m_param.testName);
    compareResultsGroupBox->setChecked(m_param.compareResults);
    referenceDirComboBox->addItems(QStringList(QString()) + m_param.GetLastUsedCompareFiles());
    referenceDirComboBox->setEditText(m_param.compareFile);
    compareOnlyTestedInputFilesCheckBox->setChecked(m_param.compareOnlyTestedKeys);
    groupMainKeysCheckBox->setChecked(m_param.compareGroupMainKeys);
}

// Mirrors AggiornaDatiDialog field by field; a new parameter has to be added to both. Nothing is
// checked, so the result is always true.
bool DlgTestParam::LeggiDatiDialog()
{
    m_param.testDir = inputDirectoryComboBox->currentText();
    m_param.testSubdir = inputSubdirectryComboBox->currentText();
    m_param.SetOptionEnabled(
        QString::fromLatin1(TestParam::OPTION_DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS),
        optionDontAskToContinueCheckBox->isChecked());
    m_param.SetCustomOptions(optionsLineEdit->text());
    m_param.testFilter = filtroUnitTestingComboBox->currentText();
    m_param.testName = testNameComboBox->currentText();
    m_param.compareResults = compareResultsGroupBox->isChecked();
    m_param.compareFile = referenceDirComboBox->currentText();
    m_param.compareOnlyTestedKeys = compareOnlyTestedInputFilesCheckBox->isChecked();
    m_param.compareGroupMainKeys = groupMainKeysCheckBox->isChecked();
    return true;
}

// Works from the text now in the combo, not from the record. The two prefixes are case-sensitive
// and win over whatever follows them.
QString DlgTestParam::OutputFileNamePostfix()
{
    const QString subdir = inputSubdirectryComboBox->currentText();
    if (subdir.startsWith(QLatin1String("COMPLETE_TEST")))
        return QStringLiteral("_complete");
    if (subdir.startsWith(QLatin1String("QUICK_TEST")))
        return QStringLiteral("_veloce");
    QString text = subdir;
    // The separator goes first, together with a slash before it; turning slashes into dashes
    // earlier would leave a dash at the end of each part. "Abc/Def/;Ghi/;" becomes "Abc/Def_Ghi_",
    // then "Abc/Def_Ghi", then "Abc-Def_Ghi", and returns as "_abc-def_ghi". Empty text gives "_"
    // alone.
    text.replace(QRegularExpression(QStringLiteral("/?;")), QStringLiteral("_"));
    text.replace(QRegularExpression(QStringLiteral("_$")), QString());
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QLatin1Char('_') + text.toLower();
}

// With version V, date D and postfix "_complete" the list is MAC_V_D_complete,
// MAC_V_D_complete_temp, MAC_V_complete and MAC_V, followed by the opening name unless it is one
// of these.
void DlgTestParam::UpdateTestName()
{
    const QString version = CProgrVersion::GetCurrentVersionString();
    const QString date = CDate::DataOggi();
    const QString postfix = OutputFileNamePostfix();
    const QString mac = QStringLiteral("MAC_") + version;
    QStringList names { mac + QLatin1Char('_') + date + postfix,
        mac + QLatin1Char('_') + date + postfix + QStringLiteral("_temp"), mac + postfix, mac };
    if (!names.contains(m_testName))
        names << m_testName;
    testNameComboBox->clear();
    testNameComboBox->addItems(names);
    // Selects the dated proposal, which replaces a name the user may have typed.
    testNameComboBox->setCurrentIndex(0);
}

void DlgTestParam::UpdateOnlyTestedKeys()
{
    compareOnlyTestedInputFilesCheckBox->setChecked(
        !inputSubdirectryComboBox->currentText().startsWith(QLatin1String("COMPLETE_TEST")));
}

// Compares the whole text, so the tick goes off for the unit tests alone; "UNITTEST/;" followed by
// another folder keeps it on.
void DlgTestParam::UpdateCompare()
{
    compareResultsGroupBox->setChecked(
        inputSubdirectryComboBox->currentText() != QLatin1String("UNITTEST/;"));
}

void DlgTestParam::SetOptionsForCompleteTest()
{
    // The folder comes first because the reference path below is built from it: "/work/test" gives
    // "/work/test/results/reference".
    selectFirst(inputDirectoryComboBox);
    selectFirst(inputSubdirectryComboBox);
    optionDontAskToContinueCheckBox->setChecked(false);
    optionsLineEdit->clear();
    selectFirst(filtroUnitTestingComboBox);
    selectFirst(testNameComboBox);
    compareResultsGroupBox->setChecked(true);
    referenceDirComboBox->setEditText(QDir(inputDirectoryComboBox->currentText())
                                          .absoluteFilePath(QStringLiteral("results/reference")));
    // Set after the sub-directory, whose change runs UpdateOnlyTestedKeys and may have ticked this
    // box.
    compareOnlyTestedInputFilesCheckBox->setChecked(false);
    groupMainKeysCheckBox->setChecked(false);
    // Runs last, so the list and the selected name match the sub-directory chosen above.
    UpdateTestName();
}

// The chosen folder becomes the text only; it is not added to the list.
void DlgTestParam::CmBrowsenInputDir()
{
    const QString folder = chooseFolder(this, inputDirectoryComboBox->currentText());
    if (!folder.isEmpty())
        inputDirectoryComboBox->setEditText(folder);
}

void DlgTestParam::CmBrowseReferenceDir()
{
    const QString folder = chooseFolder(this, referenceDirComboBox->currentText());
    if (!folder.isEmpty())
        referenceDirComboBox->setEditText(folder);
}

// Filling the cleared combo selects its first entry, so the record's folder is put back
// afterwards, even if it is not in the list. With no folder in the record the first entry stays.
void DlgTestParam::SetListaDirectory(const QStringList& folders)
{
    inputDirectoryComboBox->clear();
    inputDirectoryComboBox->addItems(folders);
    if (!m_param.testDir.isEmpty())
        inputDirectoryComboBox->setEditText(m_param.testDir);
}

// The signals are connected by now, so each text change here also runs UpdateTestName and
// UpdateOnlyTestedKeys: the proposed name and the tick follow the text the combo ends up with.
void DlgTestParam::SetListaSubDirectory(const QStringList& subdirs)
{
    inputSubdirectryComboBox->clear();
    inputSubdirectryComboBox->addItems(subdirs);
    if (!m_param.testSubdir.isEmpty())
        inputSubdirectryComboBox->setEditText(m_param.testSubdir);
}
