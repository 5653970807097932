#pragma once

#include "ui/dialogs/dlgbase.h"

class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

// Asks for the number of a report's first page and the text printed before
// each page number.
class DlgNumerazionePagina : public DlgBase
{
    Q_OBJECT

public:
    explicit DlgNumerazionePagina(QWidget* parent);

    void SetStartPageNumbering(int number);
    int GetStartPageNumbering() const;
    void SetPageNumberingPrefix(const QString& prefix);
    QString GetPageNumberingPrefix() const;

private:
    QSpinBox* startPageNumberingSpinBox = nullptr;
    QLineEdit* prefixPageNumberLineEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
