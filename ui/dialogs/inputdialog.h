#pragma once

#include <QString>

class QWidget;

// One-line input boxes under the program's caption.
class InputDialog
{
public:
    InputDialog() = delete;

    // A masked field labelled "Enter password"; the text only on Ok.
    static bool InputPassword(QString& testo, QWidget* parent);
    // Prefilled with `valore`; on Ok the text entered, without surrounding blanks.
    static bool InputText(const QString& etichetta, QString& valore, QWidget* parent);
};
