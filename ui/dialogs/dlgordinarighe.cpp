#include "ui/dialogs/dlgordinarighe.h"

#include "ui/dialogs/tabestraiordina.h"

DlgOrdinaRighe::DlgOrdinaRighe(
    KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    setWindowTitle(GetDlgTitle());
    ordina = new TabEstraiOrdina(cartella, parametri, this);
    ordina->OpzioneSelezioneRigheVisualizza(true);
    addTab(ordina);
    connect(this, &QDialog::accepted, this, &DlgOrdinaRighe::LeggiDatiDialog);
}

void DlgOrdinaRighe::AbilitaSelezione(bool abilita)
{
    ordina->OpzioneSelezioneRigheAbilita(abilita);
}

QString DlgOrdinaRighe::GetDlgTitle()
{
    return tr("Sort rows");
}

void DlgOrdinaRighe::LeggiDatiDialog()
{
}
