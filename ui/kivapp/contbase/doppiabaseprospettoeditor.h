#pragma once

#include "kivapp/contbase/parametri/prospettoparam.h"
#include "ui/dialogs/iparametrieditor.h"

class ContDoppia;

// Edits the accounting report of a double-entry file in its dialog: a
// favourite with the favourites page, or the plain record without it. The
// dialog's pages write into the editor's record. GUI thread only.
class DoppiaBaseProspettoEditor : public IParametriEditor
{
    Q_OBJECT

public:
    explicit DoppiaBaseProspettoEditor(ContDoppia* contDoppia);

    ParametriDlgXML* GetParametriDlg() override { return &parametri; }
    // True when the dialog was accepted; false without engine.
    bool ModificaParametri(QWidget* parent) override;
    // Loads favourite `id` and edits it; on OK `id` is the favourite chosen
    // in the dialog.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;

    const ProspettoParam& Parametri() const { return parametri; }

private:
    ContDoppia* contDoppia;
    ProspettoParam parametri;
};
