/*
 * Fills the export shell with three pages that share the caller's parametri: TabConvertToHtmlBase,
 * an "Include" page built with views, and TabConvertToHtmlOptions as the last one.
 */
#include "ui/dialogs/dlgconverttohtmlbase.h"

#include "base/services/apptext.h"
#include "ui/dialogs/tabconverttohtmlbase.h"
#include "ui/dialogs/tabconverttohtmloptions.h"

DlgConvertToHtmlBase::DlgConvertToHtmlBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgConvertToBase(parametri, parent)
{
    setWindowTitle(GetDlgTitle());
    setPages(new TabConvertToHtmlBase(cartella, parametri, this), true, new TabConvertToHtmlOptions(cartella, parametri, this));
}

QString DlgConvertToHtmlBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_RIGHE_TO, -1)).arg(QStringLiteral("Html"));
}
