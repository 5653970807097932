#include "ui/kivapp/invoices/dlgimpostazioniclientifornitori.h"

#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "ui/kivapp/invoices/tabimpostazioniclientifornitori.h"
#include "ui/kivapp/invoices/tabimpostazioniclientifornitori2.h"

DlgImpostazioniClientiFornitori::DlgImpostazioniClientiFornitori(
    ContBase* contBase, ClientiFornitori_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("DlgImpostazioniClientiFornitori"));
    setWindowTitle(GetDlgTitle());
    addTab(new TabImpostazioniClientiFornitori(contBase, parametri, this));
    addTab(new TabImpostazioniClientiFornitori2(contBase, parametri, this));
}

QString DlgImpostazioniClientiFornitori::GetDlgTitle()
{
    return ClientiFornitoriGiornale::Side(parametri) == 2 ? tr("Suppliers Settings")
                                                          : tr("Customers Settings");
}
