/*
 * Builds a fixed pair of tabs directly on DlgTabBase, so the "Include" page has no switch as it
 * has in the DlgConvertToBase dialogs.
 */
#include "ui/dialogs/dlgconverttopdfbase.h"

#include "base/values/contcampo.h"
#include "ui/dialogs/tabconverttoincludebase.h"
#include "ui/dialogs/tabconverttopdfbase.h"

ListaContCampo DlgConvertToPdfBase::FormatiPagina()
{
    ListaContCampo lista;
    // Fields 1 and 3 of an entry hold the same string, so the size reads "A4" or "letter" in both.
    for (const char* formato : { "A4", "letter" }) {
        ContCampo voce;
        voce.CampoDatiSet(1, QLatin1String(formato));
        voce.CampoDatiSet(3, QLatin1String(formato));
        lista.AddContCampo(voce);
    }
    return lista;
}

DlgConvertToPdfBase::DlgConvertToPdfBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    setWindowTitle(GetDlgTitle());
    auto* pagina = new TabConvertToPdfBase(cartella, parametri, FormatiPagina(), this);
    pagina->NascondiEditLineHeaders();
    pagina->NascondiCheckBoxRicominciaNumerazione();
    addTab(pagina);
    addTab(new TabConvertToIncludeBase(parametri, true, this));
}

QString DlgConvertToPdfBase::GetDlgTitle()
{
    return tr("Print rows to Pdf");
}
