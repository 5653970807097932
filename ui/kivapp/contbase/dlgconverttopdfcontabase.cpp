/*
 * Builds the PDF export dialog from two tabs, page options and included tables, which are both
 * given the caller's one parameters object.
 */
#include "ui/kivapp/contbase/dlgconverttopdfcontabase.h"

#include "base/services/apptext.h"
#include "ui/dialogs/dlgconverttopdfbase.h"
#include "ui/dialogs/tabconverttoincludebase.h"
#include "ui/dialogs/tabconverttopdfbase.h"

DlgConvertToPdfContaBase::DlgConvertToPdfContaBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgTabBase(parent)
{
    // The virtual call made during construction runs this class's GetDlgTitle, not that of a
    // deriving class.
    setWindowTitle(GetDlgTitle());
    auto* pagina = new TabConvertToPdfBase(
        cartella, parametri, DlgConvertToPdfBase::FormatiPagina(), this);
    pagina->NascondiCheckBoxSelezione();
    addTab(pagina);
    addTab(new TabConvertToIncludeBase(parametri, true, this));
}

QString DlgConvertToPdfContaBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_FILE_TO, -1)).arg(QStringLiteral("Pdf"));
}
