#pragma once

#include "ui/dialogs/dlgbase.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
// The form of the apply-script dialog.
class DlgApplicaScript
{
public:
    void setupUi(QDialog* dialog);

    QLabel* scriptLabel = nullptr;
    QLineEdit* scriptLineEdit = nullptr;
    QPushButton* scriptBrowseButton = nullptr;
    QLabel* cartellaLabel = nullptr;
    QLineEdit* cartellaLineEdit = nullptr;
    QPushButton* cartellaBrowseButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
} // namespace Ui

// Asks for an add-on and a folder of documents to run it on. The two
// fields, the size and the position are remembered in the test settings
// when the dialog closes, through Ok as well as through its close control.
class DlgApplicaScript : public DlgBase, public Ui::DlgApplicaScript
{
    Q_OBJECT

public:
    explicit DlgApplicaScript(QWidget* parent);

    QString GetScriptPath() const;
    QString GetCartellePath() const;
    void ReadSettings();
    void SaveSettings();

protected:
    void closeEvent(QCloseEvent* event) override;

protected slots:
    void CmBrowseScript();
    void CmBrowseFolder();
};
