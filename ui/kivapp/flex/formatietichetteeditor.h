#pragma once

#include "kivapp/flex/formatoetichette.h"
#include "ui/dialogs/iparametrieditor.h"

// The favourites editor of label formats.
class FormatiEtichetteEditor : public IParametriEditor
{
    Q_OBJECT

public:
    FormatiEtichetteEditor() = default;

    bool ModificaParametri(QWidget* parent) override;
    // On acceptance the edited format is kept and `id` is the favourite
    // chosen in the dialog.
    bool ModificaPreferito(IPreferiti& formati, QString& id, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override { return &formato; }

    FormatoEtichette formato;
};
