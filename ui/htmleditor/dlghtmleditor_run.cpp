// The HTML editor's texts put to use: a script run on its document, any text
// shown in the print preview.
#include "ui/htmleditor/dlghtmleditor.h"

#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/tabdati/htmltoreport.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/report/dlgprintpreview2.h"

#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSharedPointer>
#include <QTemporaryDir>

namespace {

// Runs the script file as an add-on on the window's document, with the
// add-on's own time limit; false with the filter's error text when the run
// failed.
bool runScriptAddOn(const QString& path, KivDataWindow* window, bool debug, QString& error)
{
    ScriptFilter filter(path);
    filter.EnableDebugging(debug);
    if (FilterTools::Esegui(&filter, window))
        return true;
    error = filter.GetErrorMsg();
    return false;
}

KDWindowMangager* windowManager()
{
    return qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr());
}

} // namespace

void DlgHtmlEditor::cmdFileExecuteJavascript()
{
    if (m_contentType == CampoMimeType::ContentTypeJavascript)
        execJavascript(false);
}

void DlgHtmlEditor::cmdFileDebugJavascript()
{
    if (m_contentType == CampoMimeType::ContentTypeJavascript)
        execJavascript(true);
}

void DlgHtmlEditor::cmdFileExit()
{
    accept();
}

void DlgHtmlEditor::execJavascript(bool debug)
{
    scriptError.clear();
    const QString text = getText();
    if (text.isEmpty())
        return;
    // A folder of our own: in the shared temporary folder other users could
    // read the script or put theirs in its place; it goes with the run.
    QTemporaryDir folder;
    if (!folder.isValid())
        return;
    const QString path = folder.filePath(QStringLiteral("script.js"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    file.write(text.toUtf8());
    file.close();

    KDWindowMangager* manager = windowManager();
    KivDataWindow* window = manager && cartella ? manager->showKivWindow(cartella) : nullptr;
    if (!window)
        return;
    if (!runScriptAddOn(path, window, debug, scriptError))
        KivMessageBox::Critical(scriptError, manager->currentKivWindow());
}

void DlgHtmlEditor::runCommandDirectly(const QString& text, CampoMimeType::ContentType type)
{
    scriptError.clear();
    if (type == CampoMimeType::ContentTypeJavascript) {
        setText(text, type);
        execJavascript(false);
        return;
    }
    m_contentType = type;
    cmdFilePrintPreview(text);
}

void DlgHtmlEditor::cmdFilePrintPreview()
{
    QString text;
    if (!readText(text)) {
        KivMessageBox::Critical(tr("The page did not give back its text in time."), this);
        return;
    }
    cmdFilePrintPreview(text);
}

void DlgHtmlEditor::cmdFilePrintPreview(const QString& text)
{
    auto document = QSharedPointer<Report::DocumentNode>::create();
    auto styleSheet = QSharedPointer<Report::CssStyleSheet>::create();
    HtmlToReport converter(cartella);
    converter.ApplyDefaultStyleSheetDocumentNode(styleSheet.data());
    const bool converted = isHtmlMode()
        ? converter.ParseHtml(text, document.data(), styleSheet.data())
        : converter.ParsePlainText(text, document.data(), styleSheet.data());
    if (!converted) {
        KivMessageBox::Critical(
            tr("The text cannot be shown as a report: it is too long or its HTML is not "
               "well formed."),
            isVisible() ? static_cast<QWidget*>(this) : parentWidget());
        return;
    }
    // The preview may delete itself when it closes.
    QPointer<DlgPrintPreview2> preview = new DlgPrintPreview2(this,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    preview->setDocument(document, styleSheet);
    if (cartella)
        preview->setBaseDirForExport(cartella->PathCartella());
    preview->exec();
    if (preview)
        preview->deleteLater();
}
