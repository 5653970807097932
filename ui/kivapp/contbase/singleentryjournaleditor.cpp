/*
 * Edits a favourite by loading its parameters into a local record, running the dialog on it and
 * keeping the record only when the dialog is accepted.
 */
#include "ui/kivapp/contbase/singleentryjournaleditor.h"

#include "base/document/ipreferiti.h"
#include "ui/kivapp/contbase/dlgsingleentryjournal.h"

SingleEntryJournalEditor::SingleEntryJournalEditor(ContBase* contBase)
    : contBase(contBase)
{
}

bool SingleEntryJournalEditor::ModificaParametri(QWidget*)
{
    return false;
}

bool SingleEntryJournalEditor::ModificaPreferito(
    IPreferiti& preferiti, QString& id, QWidget* parent)
{
    SingleEntryJournal_Param record;
    preferiti.GetParametriPreferito(id, record);
    DlgSingleEntryJournal dialogo(contBase, record, parent);
    dialogo.addTabPreferito(preferiti, id, record);
    connect(&dialogo, &DlgTabBase::applicaClicked, this, &IParametriEditor::ModificheApplicate);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // GetParametriDlg hands out this copy; after a cancel it still holds what it held before.
    parametri = record;
    id = dialogo.GetIdPreferito();
    return true;
}
