/*
 * Fills the export shell with the Xml option page and an "Include" page built with views; the
 * title puts "Xml" into a text from AppText.
 */
#include "ui/dialogs/dlgconverttoxmlbase.h"

#include "base/services/apptext.h"
#include "ui/dialogs/tabconverttoxmlbase.h"

DlgConvertToXmlBase::DlgConvertToXmlBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, int opzioni, QWidget* parent)
    : DlgConvertToBase(parametri, parent)
{
    Q_UNUSED(opzioni)
    setWindowTitle(GetDlgTitle());
    setPages(new TabConvertToXmlBase(cartella, parametri, this), true);
}

QString DlgConvertToXmlBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_RIGHE_TO, -1)).arg(QStringLiteral("Xml"));
}
