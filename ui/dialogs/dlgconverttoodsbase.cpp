#include "ui/dialogs/dlgconverttoodsbase.h"

#include "base/services/apptext.h"
#include "ui/dialogs/tabconverttoexcelbase.h"

DlgConvertToOdsBase::DlgConvertToOdsBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgConvertToBase(parametri, parent)
{
    setObjectName(QStringLiteral("DlgConvertToOdsBase"));
    setWindowTitle(GetDlgTitle());
    // Every sheet shows the table's own view: there is no view to choose.
    setPages(new TabConvertToExcelBase(cartella, parametri, this), false);
}

QString DlgConvertToOdsBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_RIGHE_TO, -1)).arg(tr("OpenDocument spreadsheet"));
}
