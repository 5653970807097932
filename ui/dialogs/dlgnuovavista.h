#pragma once

#include "ui/dialogs/dlgbase.h"

class ColonnaList;
class ColonneVisteContainer;
class QLineEdit;

// "New view": names a view being added to a table, a copy of another view
// that already carries its new number. Ok writes the name and XML name into
// the view only when both are free among the table's other views (letter
// case ignored); a refusal is posted to the program's message list and the
// dialog stays open. The container is only read.
class DlgNuovaVista : public DlgBase
{
    Q_OBJECT

public:
    DlgNuovaVista(ColonnaList& vista, ColonneVisteContainer& viste, QWidget* parent);

    virtual QString GetDlgTitle() const;

public slots:
    virtual void AggiornaDatiDialog();
    virtual bool LeggiDatiDialog();
    void NameChanged();

private:
    ColonnaList& vista;
    const ColonneVisteContainer& viste;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* xmlNameEdit = nullptr;
    // The name is proposed as XML name once.
    bool copia = true;
};
