/*
 * Keeps the name of the last used printer in ToolMgr and applies it to a QPrinter later. Restoring
 * tries the remembered name, then the installed printers in order, and ends with PDF output.
 */
#include "ui/desktop/appprinter.h"

#include "base/services/toolmgr.h"

#include <QDebug>
#include <QPrinter>
#include <QPrinterInfo>

void AppPrinter::SaveAppPrinter(QPrinter* printer)
{
    // A rejected printer leaves the name remembered earlier untouched.
    if (!printer || !printer->isValid() || printer->printerName().isEmpty())
        return;
    ToolMgr::SetAppPrinterName(printer->printerName());
}

void AppPrinter::RestoreAppPrinter(QPrinter* printer)
{
    if (!printer)
        return;
    const QStringList available = QPrinterInfo::availablePrinterNames();
    const QString remembered = ToolMgr::GetAppPrinterName();
    if (!remembered.isEmpty() && available.contains(remembered)) {
        printer->setPrinterName(remembered);
        if (!printer->isValid())
            qDebug() << "Default printer not valid:" << remembered;
    }
    // Does nothing when the printer is already valid; otherwise stops at the first name that makes
    // it so.
    for (int i = 0; !printer->isValid() && i < available.size(); ++i)
        printer->setPrinterName(available.at(i));
    // A printer that reports no resolution counts as unusable too.
    if (printer->isValid() && printer->logicalDpiX() > 0 && printer->logicalDpiY() > 0)
        return;
    if (available.isEmpty())
        qDebug() << "No printer available, does the required qt plugin is installed?";
    else
        qDebug() << "No valid printer found, available printers are:"
                 << available.join(QLatin1Char(','));
    printer->setOutputFormat(QPrinter::PdfFormat);
}
