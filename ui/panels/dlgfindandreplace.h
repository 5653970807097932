#pragma once

#include "base/commands/strufindreplace.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QPushButton;
class TabDatiView;

// The program's single modeless find-and-replace dialog. It keeps a request
// of its own, filled from its fields, and runs it on the view that opened it
// last; the request then becomes the program's shared one, so that the find
// next and previous commands repeat it.
class DlgFindAndReplace : public QDialog
{
    Q_OBJECT

public:
    static void ShowDialog(const StruFindReplace& request, TabDatiView* view);
    // True when the dialog closed or was not open.
    static bool CloseDialog();
    // The open dialog, or null.
    static DlgFindAndReplace* instance();

    QComboBox* findCombo = nullptr;
    QComboBox* replaceCombo = nullptr;
    QCheckBox* matchCaseCheckBox = nullptr;
    QCheckBox* wholeWordsOnlyCheckBox = nullptr;
    QCheckBox* selectedAreaOnlyCheckBox = nullptr;
    QPushButton* findNextButton = nullptr;
    QPushButton* findPreviousButton = nullptr;
    QPushButton* findAllButton = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* replaceAllButton = nullptr;

private:
    explicit DlgFindAndReplace(QWidget* parent);
    void setRequest(const StruFindReplace& request, TabDatiView* view);
    // The request as the fields give it; false without a view to search.
    bool takeFields();
    void findNext(bool backwards);
    void findAll();
    void replaceOne();
    void replaceAll();

    StruFindReplace request;
    QPointer<TabDatiView> view;
};
