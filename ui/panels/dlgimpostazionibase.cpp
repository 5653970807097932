/*
 * Edits the program options in a tabbed dialog with Ok and Cancel. The constructor builds the
 * pages and copies the current values from the settings object into the fields; accept copies them
 * back, so the settings keep their old values until Ok is pressed. The dialog holds the settings
 * by bare pointer and reads through it at once, so the object must not be null and must outlive
 * the dialog.
 */
#include "ui/panels/dlgimpostazionibase.h"

#include "base/app/impostazionibase.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

DlgImpostazioniBase::DlgImpostazioniBase(ImpostazioniBase* settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_tabs(new QTabWidget(this))
    , m_recentFiles(new QCheckBox(tr("Keep the list of recent files"), this))
    , m_checkUpdates(new QCheckBox(tr("Check for program updates"), this))
    , m_zoom(new QSpinBox(this))
    , m_negativeRed(new QCheckBox(tr("Show negative numbers in red"), this))
    , m_singleClick(new QCheckBox(tr("Edit with a single click"), this))
    , m_nextCellOnEnter(new QCheckBox(tr("Enter moves to the cell below"), this))
    , m_sumSelection(new QCheckBox(tr("Count and sum the selected cells"), this))
    , m_developer(new QCheckBox(tr("Enable developer options"), this))
    , m_screenshot(new QCheckBox(tr("Enable documentation screenshots"), this))
{
    setObjectName(QStringLiteral("DlgImpostazioniBase"));
    setWindowTitle(tr("Program options"));
    // The range must be set before the value is filled in below: a spin box starts with 0 to 99
    // and would cut a zoom of 150 to 99. A stored zoom outside 20 to 400 is shown at the nearest
    // limit, so 500 appears as 400 and Ok writes 400 back.
    m_zoom->setRange(20, 400);
    m_zoom->setSuffix(QStringLiteral(" %"));

    auto* general = new QWidget(m_tabs);
    auto* generalLayout = new QFormLayout(general);
    generalLayout->addRow(m_recentFiles);
    generalLayout->addRow(m_checkUpdates);
    generalLayout->addRow(tr("Zoom"), m_zoom);
    auto* editing = new QWidget(m_tabs);
    auto* editingLayout = new QFormLayout(editing);
    editingLayout->addRow(m_negativeRed);
    editingLayout->addRow(m_singleClick);
    editingLayout->addRow(m_nextCellOnEnter);
    editingLayout->addRow(m_sumSelection);
    auto* developer = new QWidget(m_tabs);
    auto* developerLayout = new QFormLayout(developer);
    developerLayout->addRow(m_developer);
    developerLayout->addRow(m_screenshot);
    m_tabs->addTab(general, tr("General"));
    m_tabs->addTab(editing, tr("Editing"));
    m_tabs->addTab(developer, tr("Developer"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection reaches the override below, which stores the fields;
    // reject leaves the settings untouched.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    m_recentFiles->setChecked(settings->RecentUsedFileList);
    m_checkUpdates->setChecked(settings->CheckForProgramUpdate);
    m_zoom->setValue(settings->Zoom);
    m_negativeRed->setChecked(settings->ShowNegativeNumbersInRed);
    m_singleClick->setChecked(settings->EditWithSingleClick);
    m_nextCellOnEnter->setChecked(settings->NextCellOnEnter);
    m_sumSelection->setChecked(settings->SumSelection);
    m_developer->setChecked(settings->EnableDeveloperOptions);
    m_screenshot->setChecked(settings->EnableScreenshot);
}

void DlgImpostazioniBase::ShowTabDevelopper()
{
    // Relies on the developer page being added last: with three pages this selects index 2.
    // Showing the dialog is left to the caller.
    m_tabs->setCurrentIndex(m_tabs->count() - 1);
}

void DlgImpostazioniBase::accept()
{
    m_settings->RecentUsedFileList = m_recentFiles->isChecked();
    m_settings->CheckForProgramUpdate = m_checkUpdates->isChecked();
    m_settings->Zoom = m_zoom->value();
    m_settings->ShowNegativeNumbersInRed = m_negativeRed->isChecked();
    m_settings->EditWithSingleClick = m_singleClick->isChecked();
    m_settings->NextCellOnEnter = m_nextCellOnEnter->isChecked();
    m_settings->SumSelection = m_sumSelection->isChecked();
    m_settings->EnableDeveloperOptions = m_developer->isChecked();
    m_settings->EnableScreenshot = m_screenshot->isChecked();
    // Comes after the copying, so whoever reacts to the accepted signal already finds the new
    // values.
    QDialog::accept();
}
