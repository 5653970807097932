/*
 * Runs the report dialog modally over the record this editor holds, so the result is read from
 * Parametri after a true return. Both entry points refuse to open without an engine.
 */
#include "ui/kivapp/contbase/doppiabaseprospettoeditor.h"

#include "base/document/ipreferiti.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "ui/kivapp/doppiaba/dlgdoppiabaseprospetto.h"

DoppiaBaseProspettoEditor::DoppiaBaseProspettoEditor(ContDoppia* contDoppia)
    : contDoppia(contDoppia)
{
}

bool DoppiaBaseProspettoEditor::ModificaParametri(QWidget* parent)
{
    if (!contDoppia)
        return false;
    DlgDoppiabaseProspetto dialogo(contDoppia, parametri, parent);
    return dialogo.exec() == QDialog::Accepted;
}

bool DoppiaBaseProspettoEditor::ModificaPreferito(
    IPreferiti& preferiti, QString& id, QWidget* parent)
{
    if (!contDoppia)
        return false;
    // Loaded before the dialog is built, since the dialog receives this record.
    preferiti.GetParametriPreferito(id, parametri);
    DlgDoppiabaseProspetto dialogo(contDoppia, parametri, parent);
    dialogo.addTabPreferito(preferiti, id, parametri);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Reached on acceptance alone: a cancelled dialog leaves the caller's `id` as it was.
    id = dialogo.GetIdPreferito();
    return true;
}
