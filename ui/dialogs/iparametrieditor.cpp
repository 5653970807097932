#include "ui/dialogs/iparametrieditor.h"

#include "base/document/ipreferiti.h"
#include "base/document/parametridlgxml.h"
#include "base/services/apptext.h"

void IParametriEditor::ClearParametri()
{
    ParametriDlgXML* record = GetParametriDlg();
    if (!record)
        return;
    preferitoInUso = AppText(AppText::PREFERITI_COMPOSIZIONE, -1);
    record->InitValues();
}

bool IParametriEditor::GetParametri(IPreferiti& preferiti, const QString& nome)
{
    const ParametriDlgXML* record = GetParametriDlg();
    return record && preferiti.SetParametriPreferito(nome, *record);
}

bool IParametriEditor::ModificaParametri(QWidget*)
{
    return false;
}

bool IParametriEditor::ModificaPreferito(IPreferiti&, QString&, QWidget*)
{
    return false;
}

bool IParametriEditor::SetParametri(IPreferiti& preferiti, const QString& nome)
{
    ParametriDlgXML* record = GetParametriDlg();
    if (!record || !preferiti.GetParametriPreferito(nome, *record))
        return false;
    preferitoInUso = nome;
    return true;
}

void IParametriEditor::SetParametriDescription(const QString& descrizione)
{
    if (ParametriDlgXML* record = GetParametriDlg())
        record->csDescrizioneParametri = descrizione;
}
