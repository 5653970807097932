/*
 * Lets the user edit a favourite label format on a local copy, so that a cancelled dialog leaves
 * the editor's own format unchanged.
 */
#include "ui/kivapp/flex/formatietichetteeditor.h"

#include "base/document/ipreferiti.h"
#include "ui/kivapp/flex/dlgrubricaformatietichette.h"

bool FormatiEtichetteEditor::ModificaParametri(QWidget*)
{
    // Opens no dialog: the parameters count as accepted as they stand.
    return true;
}

bool FormatiEtichetteEditor::ModificaPreferito(IPreferiti& formati, QString& id, QWidget* parent)
{
    FormatoEtichette modificato;
    formati.GetParametriPreferito(id, modificato);
    DlgRubricaFormatiEtichette dialogo(modificato, parent);
    dialogo.addTabPreferito(formati, id, modificato);
    dialogo.nascondiOpzioniTabPreferito();
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    formato = modificato;
    id = dialogo.GetIdPreferito();
    return true;
}
