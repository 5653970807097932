/*
 * Puts the filter page and the sort page on one shared parameter object, and keeps a pointer to
 * the first so that AbilitaSelezione can reach it later.
 */
#include "ui/dialogs/dlgestrai.h"

#include "ui/dialogs/tabestraifiltra.h"
#include "ui/dialogs/tabestraiordina.h"

DlgEstrai::DlgEstrai(KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    // Inside a constructor this virtual call resolves to this class's own title.
    setWindowTitle(GetDlgTitle());
    filtro = new TabEstraiFiltra(cartella, parametri, this);
    addTab(filtro);
    addTab(new TabEstraiOrdina(cartella, parametri, this));
    connect(this, &QDialog::accepted, this, &DlgEstrai::LeggiDatiDialog);
}

void DlgEstrai::AbilitaSelezione(bool abilita)
{
    filtro->OpzioneSelezioneRigheAbilita(abilita);
}

QString DlgEstrai::GetDlgTitle()
{
    return tr("Extract and sort rows");
}

void DlgEstrai::LeggiDatiDialog()
{
}
