#pragma once

#include "base/tables/defstrutabstampa.h"
#include "ui/dialogs/dlgbase.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

// "Page Setup" of one view of a table: header texts, margins in
// centimetres, what the printout includes, font size and orientation, and
// the program-wide black-and-white choice. Edits a full copy of the
// settings, so the fields it does not show (page size, the other texts)
// come back unchanged; the caller takes the copy after acceptance.
class DlgDefTabStampa : public DlgBase
{
    Q_OBJECT

public:
    // The text, the view's name, is added in brackets to the title when
    // not empty.
    DlgDefTabStampa(
        const DefStruTabStampa& settings, bool blackAndWhite, const QString& text, QWidget* parent);

    bool GetStampaBiancoNero() const { return stampaBiancoNero; }
    DefStruTabStampa GetStruStampa() const { return defStruTabStampa; }
    DefStruTabStampa GetDefStruTabStampa() const { return defStruTabStampa; }

public slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();

private:
    QDoubleSpinBox* marginSpin(const char* name);
    QCheckBox* check(const QString& text, const char* name);

    DefStruTabStampa defStruTabStampa;
    bool stampaBiancoNero = false;

    QLineEdit* headerLeft = nullptr;
    QLineEdit* headerRight = nullptr;
    QDoubleSpinBox* marginLeft = nullptr;
    QDoubleSpinBox* marginRight = nullptr;
    QDoubleSpinBox* marginTop = nullptr;
    QDoubleSpinBox* marginBottom = nullptr;
    QCheckBox* shrinkToPrintable = nullptr;
    QCheckBox* fileHeaders = nullptr;
    QCheckBox* pageNumbers = nullptr;
    QCheckBox* pageHeaders = nullptr;
    QCheckBox* printTime = nullptr;
    QCheckBox* tableName = nullptr;
    QCheckBox* printDate = nullptr;
    QCheckBox* columnHeaders = nullptr;
    QCheckBox* rowNumbers = nullptr;
    QCheckBox* largeFont = nullptr;
    QCheckBox* grid = nullptr;
    QCheckBox* pageBreak = nullptr;
    QSpinBox* fontSize = nullptr;
    QCheckBox* shrinkToWidth = nullptr;
    QCheckBox* asOnScreen = nullptr;
    QCheckBox* blackAndWhite = nullptr;
    QCheckBox* landscape = nullptr;
};
