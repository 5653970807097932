/*
 * Passes the output's progress to the display and the display's cancel back to the output; without
 * a wait tool nothing is shown and no cancel is connected.
 */
#include "report/outputs/waittoolreportout.h"

#include "base/services/apptext.h"
#include "base/services/waittool.h"
#include "report/outputs/ireportout.h"

namespace Report {

WaitToolReportOut::WaitToolReportOut(IReportOut& output)
    : output(&output)
    // The range of the layout's progress.
    , waitTool(AppText(AppText::WAIT_LAYOUT_IN_PROGRESS, -1), 1000)
{
    // Qt ends this connection when either object is destroyed.
    connect(&output, &IReportOut::LayoutProgressChanged, this, &WaitToolReportOut::SetProgress);
    if (WaitTool* tool = waitTool.GetWaitTool())
        connect(tool, &WaitTool::canceled, &output, &IReportOut::CancelTask);
}

WaitToolReportOut::~WaitToolReportOut() = default;

void WaitToolReportOut::SetProgress(int value)
{
    // After 300, a 250 is dropped and 400 shown; a first 0 is dropped too.
    if (value <= highestProgress)
        return;
    highestProgress = value;
    if (WaitTool* tool = waitTool.GetWaitTool())
        tool->SetActualCount(value);
}

void WaitToolReportOut::SetStatus(const QString& text)
{
    if (WaitTool* tool = waitTool.GetWaitTool())
        tool->SetText(text);
}

} // namespace Report
