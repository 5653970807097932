#pragma once

#include "base/tables/defstrutabstampa.h"
#include "ui/dialogs/dlgbase.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// "Page Setup" of one column view of a table: orientation, zoom, margins,
// what the printout shows and its title texts, and the program-wide
// black-and-white choice. Edits a copy; the caller takes it on acceptance.
class DlgDefTabStampa : public DlgBase
{
    Q_OBJECT

public:
    // The view name is added in brackets to the title when not empty.
    DlgDefTabStampa(const DefStruTabStampa& settings, bool blackAndWhite, const QString& viewName,
        QWidget* parent);

    bool GetStampaBiancoNero() const;
    DefStruTabStampa GetStruStampa() const;
    DefStruTabStampa GetDefStruTabStampa() const { return GetStruStampa(); }

private:
    QSpinBox* marginSpin(qint64 tenths, const char* name);

    DefStruTabStampa settings;
    QRadioButton* portrait = nullptr;
    QRadioButton* landscape = nullptr;
    QSpinBox* zoom = nullptr;
    QCheckBox* fitWidth = nullptr;
    QSpinBox* marginLeft = nullptr;
    QSpinBox* marginRight = nullptr;
    QSpinBox* marginTop = nullptr;
    QSpinBox* marginBottom = nullptr;
    QCheckBox* fileHeader = nullptr;
    QCheckBox* tableTitle = nullptr;
    QCheckBox* columnHeaders = nullptr;
    QCheckBox* pageNumbers = nullptr;
    QCheckBox* printDate = nullptr;
    QCheckBox* rowNumbers = nullptr;
    QCheckBox* grid = nullptr;
    QCheckBox* largeFont = nullptr;
    QCheckBox* pageBreaks = nullptr;
    QCheckBox* blackAndWhite = nullptr;
    QLineEdit* title1 = nullptr;
    QLineEdit* title2 = nullptr;
};
