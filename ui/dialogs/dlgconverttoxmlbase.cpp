#include "ui/dialogs/dlgconverttoxmlbase.h"

#include "base/app/apptext.h"

DlgConvertToXmlBase::DlgConvertToXmlBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, int opzioni, QWidget* parent)
    : DlgConvertToBase(cartella, parametri, parent)
{
    // The XML options of a table export do not apply to a whole document.
    Q_UNUSED(opzioni)
    setWindowTitle(GetDlgTitle());
}

QString DlgConvertToXmlBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_TO, -1)).arg(QStringLiteral("Xml"));
}
