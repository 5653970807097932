#include "ui/dialogs/dlgconverttohtmlbase.h"

#include "base/app/apptext.h"

DlgConvertToHtmlBase::DlgConvertToHtmlBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgConvertToBase(cartella, parametri, parent)
{
    setWindowTitle(GetDlgTitle());
}

QString DlgConvertToHtmlBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_TO, -1)).arg(QStringLiteral("Html"));
}
