/*
 * Builds two texts of one document, then offers both as a single clipboard entry. WriteDoc walks
 * the document with a plain text visitor and has a temporary HTML output save into a string.
 * SaveToClipboard must come after it, as it hands over just what the last WriteDoc left.
 */
#include "report/outputs/reportclipboardout.h"

#include "report/document/documentnode.h"
#include "report/outputs/reporthtmlout.h"
#include "report/outputs/txtvisitor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextStream>

namespace Report {

ReportClipboardOut::ReportClipboardOut() = default;

ReportClipboardOut::~ReportClipboardOut() = default;

bool ReportClipboardOut::WriteDoc(
    const DocumentNode& document, const ICssStyleSheet* styleSheet, IFileProvider*)
{
    plainText.clear();
    html.clear();
    {
        QTextStream plainStream(&plainText);
        TxtVisitor visitor(plainStream);
        document.Accept(visitor);
    }
    ReportHtmlOut htmlOut;
    if (!htmlOut.WriteDoc(document, styleSheet, nullptr))
        hasError = true;
    QTextStream htmlStream(&html);
    if (!htmlOut.Save(htmlStream))
        hasError = true;
    return !hasError;
}

bool ReportClipboardOut::SaveToClipboard()
{
    // The cast gives null for a console application and also when there is no application object.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto* data = new QMimeData();
    data->setHtml(html);
    data->setText(plainText);
    clipboard->clear();
    // The clipboard takes ownership of the data here, so it is not deleted.
    clipboard->setMimeData(data);
    return true;
}

} // namespace Report
