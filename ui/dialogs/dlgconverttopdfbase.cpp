#include "ui/dialogs/dlgconverttopdfbase.h"

#include "base/app/apptext.h"

DlgConvertToPdfBase::DlgConvertToPdfBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgConvertToBase(cartella, parametri, parent)
{
    setWindowTitle(GetDlgTitle());
}

QString DlgConvertToPdfBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_TO, -1)).arg(QStringLiteral("Pdf"));
}
