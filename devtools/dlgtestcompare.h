#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;

namespace Ui {
// The form of the test comparison dialog.
class DlgTestCompare
{
public:
    void setupUi(QDialog* dialog);

    QLabel* label_3 = nullptr;
    QComboBox* inputDirComboBox = nullptr;
    QPushButton* browseInputDirButton = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* referenceDirComboBox = nullptr;
    QPushButton* browseReferenceDirButton = nullptr;
    QLabel* label = nullptr;
    QLineEdit* outputFileLineEdit = nullptr;
    QPushButton* browseOutputFileButton = nullptr;
    QCheckBox* compareOnlyTestedInputFilesCheckBox = nullptr;
    QCheckBox* groupMainKeysCheckBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
} // namespace Ui

// Chooses the results folder, the folder to compare with, the differences
// file and the two options of a comparison; keeps both folders' histories
// (five entries) in whatever settings group the caller opens.
class DlgTestCompare : public DlgBase, public Ui::DlgTestCompare
{
    Q_OBJECT

public:
    static constexpr int HistoryLength = 5;

    explicit DlgTestCompare(QWidget* parent);

    QString TestResultsDir();
    QString ReferenceDir();
    QString OutputDiffFileName();
    bool CompareOnlyTestedKeys();
    bool GroupMainKeys();

    void ReadSettingsFrom(QSettings& settings);
    void SaveSettingsTo(QSettings& settings);
    void AddToHistory(QStringList& history, const QString& text);

    QStringList m_compareFilesHistory;
    QStringList m_resultFilesHistory;

protected slots:
    void CmBrowseInputDir();
    void CmBrowseReferenceDir();
    void CmBrowseOutputFile();
    void UpdateOutputFileName();
};
