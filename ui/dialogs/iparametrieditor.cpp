#include "ui/dialogs/iparametrieditor.h"

bool IParametriEditor::ModificaParametri(QWidget*)
{
    return false;
}

bool IParametriEditor::ModificaPreferito(IPreferiti&, QString&, QWidget*)
{
    return false;
}
