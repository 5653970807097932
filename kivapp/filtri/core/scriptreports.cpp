/*
 * Makes report documents and style sheets for a script: the script gets the raw pointer, while a
 * shared pointer in a list keeps the object alive. preview() unwraps the script's objects and
 * hands on both lists together with the raw pointers.
 */
#include "kivapp/filtri/core/scriptreports.h"

#include "base/files/ifileprovider.h"
#include "kivapp/filtri/core/reportnodeobject.h"
#include "kivapp/filtri/core/reportnodes.h"
#include "kivapp/filtri/core/reportstylesheetobject.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"

ScriptReports::ScriptReports() = default;

ScriptReports::~ScriptReports() = default;

Report::DocumentNode* ScriptReports::newReport(const QString& title)
{
    QSharedPointer<Report::DocumentNode> document(new Report::DocumentNode(title));
    m_documents.append(document);
    return document.data();
}

Report::CssStyleSheet* ScriptReports::newStyleSheet()
{
    QSharedPointer<Report::CssStyleSheet> sheet(new Report::CssStyleSheet());
    ReportNodes::addDefaultStyles(sheet.data());
    m_styleSheets.append(sheet);
    return sheet.data();
}

Report::CssStyleSheet* ScriptReports::newStyleSheet(const QString& file, UnreadSheet unread)
{
    Report::CssStyleSheet* sheet = newStyleSheet();
    // Without a provider the file name is ignored and the sheet has the default styles alone.
    if (!m_fileProvider || ReportNodes::parseStyleFile(*m_fileProvider, file, *sheet))
        return sheet;
    // newStyleSheet() appended the sheet last, so this removes the right one and frees it. A kept
    // sheet stays in the list although the caller gets null.
    if (unread == UnreadSheet::Dropped)
        m_styleSheets.removeLast();
    return nullptr;
}

void ScriptReports::preview(const QObject* documentElement, const QObject* styleSheetObject) const
{
    // qobject_cast gives null for a null or foreign object, so wrong script arguments end at the
    // test below.
    const auto* element = qobject_cast<const ReportNodeObject*>(documentElement);
    const auto* sheetObject = qobject_cast<const ReportStyleSheetObject*>(styleSheetObject);
    // The preview is a window: off the GUI thread nothing is shown.
    if (!element || !sheetObject || !onGuiThread())
        return;
    // Only what this engine made can outlive the script in the preview.
    ReportNodes::showPreview(m_documents, m_styleSheets, element->getINode(),
        sheetObject->getCssStyleSheet(), m_fileProvider, m_scriptPath);
}
