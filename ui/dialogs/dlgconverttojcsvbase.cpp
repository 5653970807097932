/*
 * Fills the export shell with the JCsv option page and an "Include" page built with views, both
 * working on the caller's parametri.
 */
#include "ui/dialogs/dlgconverttojcsvbase.h"

#include "base/services/apptext.h"
#include "ui/dialogs/tabconverttojcsvbase.h"

DlgConvertToJCsvBase::DlgConvertToJCsvBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : DlgConvertToBase(parametri, parent)
{
    setWindowTitle(GetDlgTitle());
    setPages(new TabConvertToJCsvBase(cartella, parametri, this), true);
}

QString DlgConvertToJCsvBase::GetDlgTitle()
{
    return QString(AppText(AppText::ARCHIVIA_RIGHE_TO, -1)).arg(QStringLiteral("JCsv"));
}
