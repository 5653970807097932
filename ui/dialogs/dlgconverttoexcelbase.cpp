/*
 * Fills the export shell with the Excel option page and an "Include" page built without views;
 * there is no last page.
 */
#include "ui/dialogs/dlgconverttoexcelbase.h"

#include "base/services/apptext.h"
#include "ui/dialogs/tabconverttoexcelbase.h"

DlgConvertToExcelBase::DlgConvertToExcelBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgConvertToBase(parametri, parent)
{
    setWindowTitle(GetDlgTitle());
    setPages(new TabConvertToExcelBase(cartella, parametri, this), false);
}

QString DlgConvertToExcelBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_RIGHE_TO, -1)).arg(QStringLiteral("Excel"));
}
