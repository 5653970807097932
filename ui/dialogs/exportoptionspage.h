#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <functional>

class ConvertTo_Parametri;
class KivCartella;
class QCheckBox;
class QFormLayout;
class QLineEdit;

// What the option pages of the exports share: the edited parameters, the
// document that file names are relative to, a file row with its Browse
// button, and "&Export selection only", which can only switch a selection
// off. The pages edit the caller's parameters in place. GUI thread only.
class ExportOptionsPage : public TabWidgetBase
{
    Q_OBJECT

public:
    ExportOptionsPage(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

protected:
    // A line edit named `name` with a Browse button labelled `browse`
    // beside it, added to the form; the button runs `sfoglia`.
    QLineEdit* fileRow(QFormLayout* form, const QString& label, const char* name,
        const QString& browse, std::function<void()> sfoglia);
    // The file dialog starts at the text made absolute to the document; a
    // chosen file goes back relative to it, a cancel changes nothing.
    void sfoglia(QLineEdit* campo, int captionId, const QString& filtro, bool apri);
    // The filter of one file type with all files after it.
    static QString filtroFile(int tipo);
    QCheckBox* selectionBox();
    void caricaSelezione();
    void leggiSelezione();

    KivCartella* cartella;
    ConvertTo_Parametri& parametri;

private:
    QCheckBox* selezione = nullptr;
};
