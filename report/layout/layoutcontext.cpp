/*
 * Keeps progress, messages, fonts and column solvers for one layout run. Steps and maximum feed a
 * per-mille value, and the signal goes out when that value changes, so most steps of a long run
 * stay silent. Fonts and solvers are made on first request and then shared.
 */
#include "report/layout/layoutcontext.h"

#include "report/css/icssstyle.h"
#include "report/layout/segmentconstraintlayout.h"
#include "report/views/cssviewfont.h"
#include "report/views/iview.h"

#include <algorithm>
#include <climits>

namespace Report {

namespace {

// Per mille of the position; 64 bits, since a long table counts more steps
// than position x 1000 can hold in an int.
int progressValue(qint64 pos, qint64 max)
{
    // Without a maximum, the first step already counts as complete.
    if (max == 0)
        return pos != 0 ? 1000 : 0;
    const qint64 value = pos * 1000 / max;
    // Zero is kept for a run without steps or maximum: 1 step of 5000 would round down to 0 and
    // returns 1, while 30 of 120 gives 250.
    if (value <= 0)
        return 1;
    return value > 1000 ? 1000 : int(value);
}

} // namespace

LayoutContext::LayoutContext(QObject* parent)
    : QObject(parent)
{
}

LayoutContext::~LayoutContext() = default;

const CssViewFont& LayoutContext::GetViewFont(IBaseDevice& device, const IView* view)
{
    const ICssStyle* style = view ? view->GetStyle() : nullptr;
    // A missing key enters the map as an empty pointer, filled just below. Views without a style
    // share serial 0.
    std::unique_ptr<CssViewFont>& font = viewFonts[{ &device, style ? style->GetSerial() : 0 }];
    if (!font)
        font = std::make_unique<CssViewFont>(device, view);
    return *font;
}

void LayoutContext::AddMessage(const LayoutMsg& message)
{
    messages.append(message);
}

QList<LayoutMsg> LayoutContext::GetMessages()
{
    return messages;
}

void LayoutContext::RemoveMessages(const IView* view)
{
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                       [view](const LayoutMsg& message) { return message.GetView() == view; }),
        messages.end());
}

void LayoutContext::RemoveMessagesOfTree(IView* view)
{
    // With no messages the walk over the tree is spared, which matters as this runs for every
    // discarded trial.
    if (!view || messages.isEmpty())
        return;
    RemoveMessages(view);
    for (IView* child : view->GetChilds())
        RemoveMessagesOfTree(child);
}

bool LayoutContext::IsLayoutingCancelled() const
{
    return cancelled;
}

int LayoutContext::GetLayoutStepPos() const
{
    return progressValue(stepPos, maxSteps);
}

SegmentConstraintLayout& LayoutContext::GetTableColLayout(const QString& key, double width)
{
    TableColLayouts& layouts = sharedColLayouts ? *sharedColLayouts : tableColLayouts;
    auto found = layouts.find(key);
    // The width counts for a new solver; an existing one keeps its own total.
    if (found == layouts.end())
        found = layouts.emplace(key, std::make_unique<SegmentConstraintLayout>(width)).first;
    return *found->second;
}

namespace {

// Counters stop at the ends of int instead of wrapping.
int saturatedSum(int a, int b)
{
    const qint64 sum = qint64(a) + b;
    return int(std::clamp<qint64>(sum, INT_MIN, INT_MAX));
}

} // namespace

void LayoutContext::IncrLayoutMaxStep(int incr)
{
    SetLayoutMaxSteps(saturatedSum(maxSteps, incr));
}

void LayoutContext::IncrLayoutStep(int incr)
{
    if (incrementMaxWithPos)
        maxSteps = saturatedSum(maxSteps, incr);
    // The raised maximum is not signalled by itself, so one step causes at most one signal.
    SetLayoutStepPos(saturatedSum(stepPos, incr));
}

void LayoutContext::Reset(int)
{
    // Set directly instead of through the setters, which could signal values in between. Messages
    // and a cancel request stay.
    stepPos = 0;
    maxSteps = 0;
    progress = 0;
    emit LayoutProgressChanged(0);
}

void LayoutContext::SetIncrementMaxWithPos(bool incrMaxWithPos)
{
    incrementMaxWithPos = incrMaxWithPos;
}

void LayoutContext::SetLayoutStepPos(int pos)
{
    stepPos = pos;
    updateProgress();
}

void LayoutContext::SetLayoutMaxSteps(int steps)
{
    maxSteps = steps;
    updateProgress();
}

void LayoutContext::CancelLayouting()
{
    cancelled = true;
}

void LayoutContext::updateProgress()
{
    // With 5000 steps the value changes about every fifth step.
    const int value = progressValue(stepPos, maxSteps);
    if (value == progress)
        return;
    progress = value;
    emit LayoutProgressChanged(value);
}

} // namespace Report
