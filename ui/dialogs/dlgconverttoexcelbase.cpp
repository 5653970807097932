#include "ui/dialogs/dlgconverttoexcelbase.h"

#include "base/app/apptext.h"

DlgConvertToExcelBase::DlgConvertToExcelBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgConvertToBase(cartella, parametri, parent)
{
    setWindowTitle(GetDlgTitle());
}

QString DlgConvertToExcelBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_TO, -1)).arg(QStringLiteral("Excel"));
}
