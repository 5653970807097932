#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TestParam;

namespace Ui {
// The form of the test parameters dialog.
class DlgTestParam
{
public:
    void setupUi(QDialog* dialog);

    QGroupBox* settingsGroupBox = nullptr;
    QLabel* label = nullptr;
    QComboBox* inputDirectoryComboBox = nullptr;
    QPushButton* browseInputDirButton = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* inputSubdirectryComboBox = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* filtroUnitTestingComboBox = nullptr;
    QLabel* label_3 = nullptr;
    QCheckBox* optionDontAskToContinueCheckBox = nullptr;
    QLineEdit* optionsLineEdit = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* testNameComboBox = nullptr;
    QGroupBox* compareResultsGroupBox = nullptr;
    QLabel* label_6 = nullptr;
    QComboBox* referenceDirComboBox = nullptr;
    QPushButton* browseReferenceDirButton = nullptr;
    QCheckBox* compareOnlyTestedInputFilesCheckBox = nullptr;
    QCheckBox* groupMainKeysCheckBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
} // namespace Ui

// Edits the parameters of a developer test run. On Ok the record takes the
// dialog's values; on Cancel it stays as it was. Proposes run names from
// the program version, today's date and the test set.
class DlgTestParam : public DlgBase, public Ui::DlgTestParam
{
    Q_OBJECT

public:
    DlgTestParam(TestParam& param, QWidget* parent);

    void SetListaDirectory(const QStringList& folders);
    void SetListaSubDirectory(const QStringList& subdirs);
    QString OutputFileNamePostfix();

protected slots:
    void AggiornaDatiDialog();
    void CmBrowseReferenceDir();
    void CmBrowsenInputDir();
    bool LeggiDatiDialog();
    void SetOptionsForCompleteTest();
    void UpdateCompare();
    void UpdateTestName();
    void UpdateOnlyTestedKeys();

private:
    TestParam& m_param;
    QString m_testName;
};
