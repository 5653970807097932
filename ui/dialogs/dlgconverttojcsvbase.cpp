#include "ui/dialogs/dlgconverttojcsvbase.h"

#include "base/app/apptext.h"

DlgConvertToJCsvBase::DlgConvertToJCsvBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgConvertToBase(cartella, parametri, parent)
{
    setWindowTitle(GetDlgTitle());
}

QString DlgConvertToJCsvBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_TO, -1)).arg(QStringLiteral("JCsv"));
}
