#pragma once

#include "base/services/strufindreplace.h"
#include "ui/dialogs/dlgbase.h"

#include <QMutex>
#include <QPointer>

class KivDataWindow;
class Posizione;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class TabDatiView;

// The program's single modeless find-and-replace window. It stays above the
// other windows and works on the table view current in the active document
// window when a button is pressed, so the user may move between documents
// while it is open. It keeps a request of its own, filled from its fields;
// a successful search becomes the program's shared request.
class DlgFindAndReplace : public DlgBase
{
    Q_OBJECT

public:
    enum DialogMode : int {
        ModeFind = 0,
        ModeFindAndReplace = 1,
    };

    explicit DlgFindAndReplace(QWidget* parent);
    DlgFindAndReplace(const StruFindReplace& request, QWidget* parent);

    // Opens the window, or reuses the open one with its place and size.
    static void ShowDialog(const StruFindReplace& request);
    static void SetDialogStayOnTop(bool onTop);
    // The open window, or null.
    static DlgFindAndReplace* instance();

    void SetParametri(const StruFindReplace& request);
    void SetMode(DialogMode mode);
    DialogMode Mode() const { return mode; }
    const StruFindReplace& Parametri() const { return request; }
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();

    KivDataWindow* GetKivDataWindow() const;
    TabDatiView* GetTabDatiView() const;

    bool FindNext();
    bool FindPrevious();
    bool FindAll();
    void Replace();
    void ReplaceAll();

    void SaveWindowSettings();
    void RestoreWindowSettings();

    QComboBox* findCombo = nullptr;
    QComboBox* replaceCombo = nullptr;
    QLabel* replaceLabel = nullptr;
    QCheckBox* matchCaseCheckBox = nullptr;
    QCheckBox* wholeWordsOnlyCheckBox = nullptr;
    QCheckBox* selectedAreaOnlyCheckBox = nullptr;
    QPushButton* findNextButton = nullptr;
    QPushButton* findPreviousButton = nullptr;
    QPushButton* findAllButton = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* replaceAllButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    // True when the window closed or was not open; false while a command
    // runs, which is asked to stop instead.
    static bool CloseDialog();
    bool FindAllClicked();
    bool FindNextClicked();
    bool FindPreviousClicked();
    void ReplaceClicked();
    void ReplaceAllClicked();

protected:
    void enterEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool findNextOrPrevious(bool previous);
    void updateSelection(TabDatiView* view, const Posizione& found, const Posizione& start);
    void notFound();

    static QPointer<DlgFindAndReplace> dlgInstance;

    StruFindReplace request;
    DialogMode mode = ModeFind;
    // Held while a command runs: the progress display lets clicks through.
    QMutex busy;
};
