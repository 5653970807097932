/*
 * Assembles the property pages around one DatiBaseCartella, held by reference, which must
 * therefore outlive the dialog. The constructor adds four pages, and createTabs, a separate
 * virtual step, puts one more in front of them.
 */
#include "ui/settings/dlgkivcartellaimpostazionibase.h"

#include "base/document/datibasecartella.h"
#include "ui/editors/tabtesti.h"
#include "ui/settings/tabcontbaseindirizzi.h"
#include "ui/settings/tabkivcartella.h"

DlgKivCartellaImpostazioniBase::DlgKivCartellaImpostazioniBase(
    DatiBaseCartella& datiBase, KivCartella* cartella, QWidget* parent)
    : DlgTabBase(parent)
    , datiBase(datiBase)
{
    Q_UNUSED(cartella)
    setWindowTitle(GetDlgTitle());
    setMinimumWidth(530);
    addTab(new TabContBaseIndirizzi(datiBase.indirizzo, this));
    tabVaria = new TabKivCartellaVaria(datiBase, this);
    addTab(tabVaria);
    addTab(new TabKivCartellaPassword(datiBase, this));
    auto* testi
        = new TabKivCartellaTesti(datiBase.ccVarLibereChiave, datiBase.ccVarLibereValore, this);
    testi->SetKeyAddDeleteEnabled(true);
    addTab(testi);
}

void DlgKivCartellaImpostazioniBase::createTabs()
{
    insertTab(0, new TabKivCartellaBase(datiBase, this));
}

QString DlgKivCartellaImpostazioniBase::GetDlgTitle()
{
    return tr("File and accounting properties");
}

void DlgKivCartellaImpostazioniBase::setCurrentTabIndex(int index)
{
    // The page is found by its pointer because its position depends on whether createTabs has
    // already inserted the first page. Other indexes go to the base class unchanged.
    if (index == -2 && tabVaria) {
        setCurrentTabWidget(tabVaria);
        return;
    }
    DlgTabBase::setCurrentTabIndex(index);
}
