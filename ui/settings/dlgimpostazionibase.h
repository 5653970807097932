#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/dlgbase.h"

class ImpostazioniBase;
class KivPairModel;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TabSviluppatori;
class TabSystemInfo;

// The program options, on the program's live settings object. The controls
// of the first three pages are written back on Ok only; the language, the
// web-server switch, Restore Defaults and the developer page act on the
// settings and on the running program at once, and Cancel does not undo
// them. Main thread.
class DlgImpostazioniBase : public DlgBase
{
    Q_OBJECT

public:
    DlgImpostazioniBase(ImpostazioniBase& settings, QWidget* parent);

    // Makes the developer page current.
    void ShowTabDevelopper();
    void retranslateUi();

    // Appends one entry per language module (field 1 its locale name,
    // fields 3 and 4 its name), sorted by name; `currentLocale` gets an entry
    // of its own when no module has it. With a `defaultLocale` the entry
    // "Default language [...]" with the key "0" goes first.
    static void RiempiLingua(ListaContCampo& list, const QString& defaultLocale,
        const QString& currentLocale, bool withEnglishName);

public slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void ButtonBoxClicked(QAbstractButton* button);
    void RestoreDefault();
    void ProgrammLanguageChanged(int index);
    void CurrentTabChanged(int index);
    void WebServerToggled(bool checked);
    void helpRequested() override;

private slots:
    void copyWebServerToken();

private:
    void buildInterfacePage();
    void buildEditorPage();
    void buildAdvancedPage();
    void showWebServerToken();

    ImpostazioniBase& settings;
    ListaContCampo languageList;
    KivPairModel* languageModel = nullptr;

    QTabWidget* tabWidget;
    QDialogButtonBox* buttonBox;
    TabSviluppatori* developerPage;
    TabSystemInfo* informationPage;

    QWidget* tabInterface = nullptr;
    QGroupBox* grpProgram = nullptr;
    QLabel* lblLanguage = nullptr;
    QComboBox* cmbLanguage = nullptr;
    QLabel* lblFont = nullptr;
    QFontComboBox* cmbFont = nullptr;
    QLabel* lblZoom = nullptr;
    QSpinBox* spnZoom = nullptr;
    QLabel* lblNegative = nullptr;
    QCheckBox* chkNegativeRed = nullptr;
    QGroupBox* grpStartup = nullptr;
    QCheckBox* chkCheckUpdates = nullptr;
    QCheckBox* chkStartPage = nullptr;
    QCheckBox* chkRecentFiles = nullptr;
    QCheckBox* chkWebServer = nullptr;
    QLineEdit* edtWebServerToken = nullptr;
    QPushButton* btnCopyToken = nullptr;

    QWidget* tabEditor = nullptr;
    QGroupBox* grpBehavior = nullptr;
    QCheckBox* chkSingleClick = nullptr;
    QCheckBox* chkAutoComplete = nullptr;
    QCheckBox* chkSumSelection = nullptr;
    QCheckBox* chkNextCellOnEnter = nullptr;
    QGroupBox* grpInput = nullptr;
    QLabel* lblMaxUndo = nullptr;
    QSpinBox* spnMaxUndo = nullptr;
    QLabel* lblSmartFill = nullptr;
    QSpinBox* spnSmartFill = nullptr;

    QWidget* tabAdvanced = nullptr;
    QGroupBox* grpBackup = nullptr;
    QCheckBox* chkAutosave = nullptr;
    QSpinBox* spnAutosave = nullptr;
    QCheckBox* chkBackup = nullptr;
    QGroupBox* grpExtensions = nullptr;
    QLabel* lblSecureExt = nullptr;
    QLineEdit* edtSecureExt = nullptr;
    QGroupBox* grpPdf = nullptr;
    QCheckBox* chkTrueType = nullptr;
};
