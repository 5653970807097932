#pragma once

#include <QDialog>

class ImpostazioniBase;
class QCheckBox;
class QSpinBox;
class QTabWidget;

// The program options: the settings of the main window and of the table
// editing, and the developer options. The settings change only on Ok.
class DlgImpostazioniBase : public QDialog
{
    Q_OBJECT

public:
    DlgImpostazioniBase(ImpostazioniBase* settings, QWidget* parent = nullptr);

    // Opens the dialog on its developer page.
    void ShowTabDevelopper();

    void accept() override;

private:
    ImpostazioniBase* m_settings;
    QTabWidget* m_tabs;
    QCheckBox* m_recentFiles;
    QCheckBox* m_checkUpdates;
    QSpinBox* m_zoom;
    QCheckBox* m_negativeRed;
    QCheckBox* m_singleClick;
    QCheckBox* m_nextCellOnEnter;
    QCheckBox* m_sumSelection;
    QCheckBox* m_developer;
    QCheckBox* m_screenshot;
};
