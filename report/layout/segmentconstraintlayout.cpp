/*
 * Solves the widths of a row of segments from fixed, minimum, desired and maximum lengths. Setters
 * for minimum, desired and maximum lengths solve again as soon as a constraint gets tighter; those
 * for the total, fixed lengths, flexibility and symmetry just record, and the lengths follow at
 * the next Layout(). Layout() gives each segment a starting length, evens out symmetry groups,
 * widens spans that are too narrow and then stretches the row towards the total. The stretching
 * works in passes, as segments that reach a limit leave room for others.
 */
#include "report/layout/segmentconstraintlayout.h"

#include <QJsonArray>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include <algorithm>

namespace Report {

using Segment = SegmentConstraintLayout::Segment;

Segment::Segment(unsigned short first, unsigned short span)
    : segNr(first)
    , span(span)
{
}

Segment::Segment(const QString& symmetryGroup)
    : symId(symmetryGroup)
{
}

void Segment::Reset()
{
    *this = Segment();
}

bool Segment::HasFixLength() const
{
    // LENGTH_NOT_DEFINED has to lie below every real length: the setters replace it through a
    // plain comparison, and Layout() merges groups by taking the largest value.
    return fixLength != LENGTH_NOT_DEFINED || fixPercLength != LENGTH_NOT_DEFINED;
}

QJsonObject Segment::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("segNr"), segNr);
    if (span != 1)
        object.insert(QStringLiteral("span"), span);
    // The length is written in every case; constraints still at their unset value are left out.
    object.insert(QStringLiteral("length"), length);
    if (fixLength != LENGTH_NOT_DEFINED)
        object.insert(QStringLiteral("fixLength"), fixLength);
    if (fixPercLength != LENGTH_NOT_DEFINED)
        object.insert(QStringLiteral("fixPercLength"), fixPercLength);
    if (minContentLength != LENGTH_NOT_DEFINED)
        object.insert(QStringLiteral("minContentLength"), minContentLength);
    if (maxContentLength != LENGTH_NOT_DEFINED)
        object.insert(QStringLiteral("maxContentLength"), maxContentLength);
    if (maxLength != NO_MAXIMUM)
        object.insert(QStringLiteral("maxLength"), maxLength);
    if (!symId.isEmpty())
        object.insert(QStringLiteral("symId"), symId);
    if (flexible)
        object.insert(QStringLiteral("flexible"), true);
    return object;
}

// The mutex is recursive because methods call each other while holding it: SetMinimumLength()
// calls Layout(), which calls ExpandTo(), and each of them locks.
SegmentConstraintLayout::SegmentConstraintLayout()
    : mutex(std::make_unique<QRecursiveMutex>())
{
}

SegmentConstraintLayout::SegmentConstraintLayout(double total)
    : total(total)
    , mutex(std::make_unique<QRecursiveMutex>())
{
}

// A mutex cannot be copied, so the copy gets its own and locks independently.
SegmentConstraintLayout::SegmentConstraintLayout(const SegmentConstraintLayout& other)
    : total(other.total)
    , segments(other.segments)
    , spans(other.spans)
    , groups(other.groups)
    , changed(other.changed)
    , mutex(std::make_unique<QRecursiveMutex>())
{
}

SegmentConstraintLayout::~SegmentConstraintLayout() = default;

// Takes over the whole segments, with their fixed and solved lengths, and the spans. The total,
// the symmetry groups and the changed flag stay as they were, and nothing is solved again.
void SegmentConstraintLayout::CopyMinMaxLength(SegmentConstraintLayout& other)
{
    QMutexLocker lock(mutex.get());
    segments = other.segments;
    spans = other.spans;
}

void SegmentConstraintLayout::ResizeSegmentsVector(unsigned short count)
{
    QMutexLocker lock(mutex.get());
    // A smaller count cuts segments off with their constraints; spans that reach past the new end
    // are clipped when they are used.
    segments.resize(count);
}

void SegmentConstraintLayout::ensureSegment(int segment)
{
    // Grows the row and does not shrink it; the segments in between start without constraints.
    if (segment >= segments.size())
        segments.resize(segment + 1);
}

void SegmentConstraintLayout::SetTotalMaximumLength(double newTotal)
{
    QMutexLocker lock(mutex.get());
    // Negative values are ignored here and in the length setters; zero is a valid length.
    if (newTotal < 0)
        return;
    if (total != newTotal)
        changed = true;
    total = newTotal;
}

void SegmentConstraintLayout::SetFixAbsoluteLength(unsigned short segment, double length)
{
    QMutexLocker lock(mutex.get());
    if (length < 0)
        return;
    ensureSegment(segment);
    // Setting the same value again leaves the flag alone, so that HasLayoutChanged() does not
    // report a change that was none.
    if (segments[segment].fixLength != length)
        changed = true;
    segments[segment].fixLength = length;
}

// The value is a fraction of the total: 0.25 of 400 gives 100.
void SegmentConstraintLayout::SetFixPercLength(unsigned short segment, double fraction)
{
    QMutexLocker lock(mutex.get());
    if (fraction < 0)
        return;
    ensureSegment(segment);
    if (segments[segment].fixPercLength != fraction)
        changed = true;
    segments[segment].fixPercLength = fraction;
}

// The solved length stays until the next Layout(), and the changed flag is not raised.
void SegmentConstraintLayout::ClearFixLength(unsigned short segment)
{
    QMutexLocker lock(mutex.get());
    ensureSegment(segment);
    segments[segment].fixLength = Segment::LENGTH_NOT_DEFINED;
    segments[segment].fixPercLength = Segment::LENGTH_NOT_DEFINED;
}

void SegmentConstraintLayout::SetMinimumLength(unsigned short segment, double length)
{
    QMutexLocker lock(mutex.get());
    if (length < 0)
        return;
    ensureSegment(segment);
    // The minimum can just rise: after 40, a 30 is ignored and a 55 is taken. A table cell no
    // wider than those before it therefore costs no new solving.
    if (length > segments[segment].minContentLength) {
        segments[segment].minContentLength = length;
        changed = true;
        Layout();
    }
}

// The way to lower a minimum, since the setter accepts larger values alone.
void SegmentConstraintLayout::ClearMinimumLength(unsigned short segment)
{
    QMutexLocker lock(mutex.get());
    ensureSegment(segment);
    segments[segment].minContentLength = Segment::LENGTH_NOT_DEFINED;
}

// The desired length is kept as maxContentLength, the width at which the content needs no more
// room. It grows like the minimum and is distinct from the cap in maxLength.
void SegmentConstraintLayout::SetDesiredLength(unsigned short segment, double length)
{
    QMutexLocker lock(mutex.get());
    if (length < 0)
        return;
    ensureSegment(segment);
    if (length > segments[segment].maxContentLength) {
        segments[segment].maxContentLength = length;
        changed = true;
        Layout();
    }
}

// Clears the desired length; the cap set by SetMaximumLength() stays.
void SegmentConstraintLayout::ClearMaximumLength(unsigned short segment)
{
    QMutexLocker lock(mutex.get());
    ensureSegment(segment);
    segments[segment].maxContentLength = Segment::LENGTH_NOT_DEFINED;
}

void SegmentConstraintLayout::SetMaximumLength(unsigned short segment, double length)
{
    QMutexLocker lock(mutex.get());
    if (length < 0)
        return;
    ensureSegment(segment);
    // The tightest cap wins: after 60, a 40 is taken and an 80 ignored.
    if (length < segments[segment].maxLength) {
        segments[segment].maxLength = length;
        changed = true;
        Layout();
    }
}

void SegmentConstraintLayout::SetFlexible(unsigned short segment, bool flexible)
{
    QMutexLocker lock(mutex.get());
    ensureSegment(segment);
    segments[segment].flexible = flexible;
}

void SegmentConstraintLayout::SetSymmetry(unsigned short segment, const QString& name)
{
    QMutexLocker lock(mutex.get());
    ensureSegment(segment);
    if (segments[segment].symId != name)
        changed = true;
    segments[segment].symId = name;
    if (!groups.contains(name))
        groups.insert(name, Segment(name));
}

void SegmentConstraintLayout::SetMinimumLength(
    unsigned short first, unsigned short count, double length)
{
    QMutexLocker lock(mutex.get());
    if (count == 0)
        return;
    if (count == 1) {
        SetMinimumLength(first, length);
        return;
    }
    if (length < 0)
        return;
    if (first >= segments.size())
        segments.resize(first + count);
    // Nothing is recorded when the single minimums already suffice: with 30 and 40, a span minimum
    // of 60 is dropped and one of 100 is kept.
    if (GetMinimumLength(first, count) >= length)
        return;
    changed = true;
    // One record serves each pair of first segment and count, so repeated cells over the same
    // columns do not lengthen the list.
    auto record = std::find_if(spans.begin(), spans.end(),
        [&](const Segment& span) { return span.segNr == first && span.span == count; });
    if (record != spans.end()) {
        record->minContentLength = length;
    } else {
        Segment span(first, count);
        span.minContentLength = length;
        spans.append(span);
    }
    Layout();
}

void SegmentConstraintLayout::SetDesiredLength(
    unsigned short first, unsigned short count, double length)
{
    QMutexLocker lock(mutex.get());
    if (count == 0)
        return;
    if (count == 1) {
        SetDesiredLength(first, length);
        return;
    }
    if (length < 0)
        return;
    ensureSegment(first);
    if (GetMaximumLength(first, count) >= length)
        return;
    auto record = std::find_if(spans.begin(), spans.end(),
        [&](const Segment& span) { return span.segNr == first && span.span == count; });
    if (record != spans.end()) {
        record->maxContentLength = std::max(record->maxContentLength, length);
    } else {
        Segment span(first, count);
        span.maxContentLength = length;
        spans.append(span);
    }
    Layout();
}

double SegmentConstraintLayout::GetLength(unsigned short first, unsigned short count) const
{
    QMutexLocker lock(mutex.get());
    // Clipped to the existing segments: asking for 4 from index 3 in a row of 5 adds up two.
    const int end = std::min(int(first) + int(count), segments.size());
    double sum = 0;
    for (int i = first; i < end; ++i)
        sum += segments[i].length;
    return sum;
}

// The sum of the segments before the given one; an index past the end gives the length of the
// whole row.
double SegmentConstraintLayout::GetPosition(unsigned short segment) const
{
    QMutexLocker lock(mutex.get());
    double sum = 0;
    for (int i = 0; i < segment && i < segments.size(); ++i)
        sum += segments[i].length;
    return sum;
}

double SegmentConstraintLayout::GetTotalLength(double spacing) const
{
    QMutexLocker lock(mutex.get());
    // Spacing goes before, between and after the segments: three of 100 with a spacing of 2 make
    // 308, and an empty row gives 2.
    double sum = spacing;
    for (const Segment& segment : segments)
        sum += segment.length + spacing;
    return sum;
}

unsigned short SegmentConstraintLayout::GetNrSegments() const
{
    QMutexLocker lock(mutex.get());
    return static_cast<unsigned short>(segments.size());
}

double SegmentConstraintLayout::GetMinimumLength(unsigned short first, unsigned short count) const
{
    QMutexLocker lock(mutex.get());
    const int end = std::min(int(first) + int(count), segments.size());
    double sum = 0;
    for (int i = first; i < end; ++i) {
        // Segments without a minimum add nothing; the marker for an unset value must not enter the
        // sum.
        if (segments[i].minContentLength != Segment::LENGTH_NOT_DEFINED)
            sum += std::max(0.0, segments[i].minContentLength);
    }
    return sum;
}

double SegmentConstraintLayout::GetMaximumLength(unsigned short first, unsigned short count) const
{
    QMutexLocker lock(mutex.get());
    const int end = std::min(int(first) + int(count), segments.size());
    double sum = 0;
    for (int i = first; i < end; ++i) {
        if (segments[i].maxContentLength != Segment::LENGTH_NOT_DEFINED)
            sum += std::max(0.0, segments[i].maxContentLength);
    }
    return sum;
}

double SegmentConstraintLayout::GetTotalMinimumLength() const
{
    QMutexLocker lock(mutex.get());
    return GetMinimumLength(0, static_cast<unsigned short>(segments.size()));
}

double SegmentConstraintLayout::GetTotalMaximumLength() const
{
    QMutexLocker lock(mutex.get());
    return GetMaximumLength(0, static_cast<unsigned short>(segments.size()));
}

bool SegmentConstraintLayout::HasFixLength(unsigned short segment) const
{
    QMutexLocker lock(mutex.get());
    return segment < segments.size() && segments[segment].HasFixLength();
}

bool SegmentConstraintLayout::HasFixLength() const
{
    QMutexLocker lock(mutex.get());
    // Also true for a row without segments, in which case Layout() ends early.
    return std::all_of(segments.cbegin(), segments.cend(),
        [](const Segment& segment) { return segment.HasFixLength(); });
}

const Segment& SegmentConstraintLayout::GetSegment(unsigned short segment) const
{
    QMutexLocker lock(mutex.get());
    // The segment must exist: unlike the setters, this does not extend the row.
    const Segment& own = segments.at(segment);
    const auto group = groups.constFind(own.symId);
    if (!own.symId.isEmpty() && group != groups.constEnd())
        return group.value();
    return own;
}

// Asking clears the flag, so a second call returns false until a constraint changes again. One
// reader should act on the answer.
bool SegmentConstraintLayout::HasLayoutChanged()
{
    QMutexLocker lock(mutex.get());
    const bool was = changed;
    changed = false;
    return was;
}

QJsonObject SegmentConstraintLayout::ToJson() const
{
    QMutexLocker lock(mutex.get());
    QJsonArray segmentArray;
    for (const Segment& segment : segments)
        segmentArray.append(segment.toJson());
    QJsonArray spanArray;
    for (const Segment& span : spans)
        spanArray.append(span.toJson());
    QJsonObject object;
    object.insert(QStringLiteral("segments"), segmentArray);
    object.insert(QStringLiteral("spans"), spanArray);
    return object;
}

// Takes no lock of its own; the callers hold it.
double SegmentConstraintLayout::sumOfLengths() const
{
    double sum = 0;
    for (const Segment& segment : segments)
        sum += segment.length;
    return sum;
}

void SegmentConstraintLayout::Layout()
{
    QMutexLocker lock(mutex.get());
    for (Segment& segment : segments) {
        // The first constraint present decides: a fixed 80 beats a fraction of 0.5. A minimum of
        // 120 under a cap of 100 starts at 100, and a segment without any of these starts at 0.
        if (segment.fixLength != Segment::LENGTH_NOT_DEFINED)
            segment.length = segment.fixLength;
        else if (segment.fixPercLength != Segment::LENGTH_NOT_DEFINED)
            segment.length = total * segment.fixPercLength;
        else if (segment.minContentLength != Segment::LENGTH_NOT_DEFINED)
            segment.length = std::min(segment.minContentLength, segment.maxLength);
        else
            segment.length = 0;
    }
    // With every length fixed nothing may stretch, so the row keeps its sum even if that misses
    // the total.
    if (HasFixLength())
        return;

    // Members of a group share the largest value of each constraint: minimums of 30 and 50 become
    // 50 for both. The merged values stay in the segments, so later runs start from them.
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        double fix = Segment::LENGTH_NOT_DEFINED;
        double perc = Segment::LENGTH_NOT_DEFINED;
        double minimum = Segment::LENGTH_NOT_DEFINED;
        double desired = Segment::LENGTH_NOT_DEFINED;
        for (const Segment& segment : segments) {
            if (segment.symId != group.key())
                continue;
            fix = std::max(fix, segment.fixLength);
            perc = std::max(perc, segment.fixPercLength);
            minimum = std::max(minimum, segment.minContentLength);
            desired = std::max(desired, segment.maxContentLength);
        }
        for (Segment& segment : segments) {
            if (segment.symId != group.key())
                continue;
            segment.fixLength = fix;
            segment.fixPercLength = perc;
            segment.minContentLength = minimum;
            segment.maxContentLength = desired;
        }
    }

    // Spans come after the single segments and before the total, so they add just what their
    // members lack. Members of 30 and 40 under a span minimum of 100 grow in proportion to about
    // 42.9 and 57.1 if no other limit applies. Desired lengths do not hold them back here.
    for (const Segment& span : spans) {
        const int end = std::min(int(span.segNr) + int(span.span), segments.size());
        double sum = 0;
        QList<int> members;
        for (int i = span.segNr; i < end; ++i) {
            sum += segments[i].length;
            members.append(i);
        }
        if (sum < span.minContentLength)
            ExpandTo(members, span.minContentLength, true);
    }

    // Lengths are stretched up to the total and not cut down to it: if the minimums already make
    // 300 on a total of 250, the row stays at 300.
    ExpandTo(total, false);
}

bool SegmentConstraintLayout::ExpandTo(double target, bool unlimited)
{
    QMutexLocker lock(mutex.get());
    if (sumOfLengths() >= target)
        return false;
    QList<int> all;
    all.reserve(segments.size());
    for (int i = 0; i < segments.size(); ++i)
        all.append(i);
    return ExpandTo(all, target, unlimited);
}

bool SegmentConstraintLayout::ExpandTo(const QList<int>& list, double target, bool unlimited)
{
    QMutexLocker lock(mutex.get());
    if (list.isEmpty())
        return false;
    bool progress = false;
    // One pass may not be enough. With a total of 200, take two segments of 50 that desire 60 and
    // 200: the first pass doubles both, but the first one stops at 60 and the second reaches 100.
    // The next pass gives the missing 40 to the second, which ends at 140.
    for (int pass = 0; pass < segments.size(); ++pass) {
        double sum = 0;
        QList<int> growable;
        QList<int> flexible;
        QList<int> free;
        double growableSum = 0;
        double flexibleSum = 0;
        double freeSum = 0;
        for (int i : list) {
            if (i < 0 || i >= segments.size())
                continue;
            const Segment& segment = segments[i];
            sum += segment.length;
            // Room goes first to segments below their desired length, then to flexible ones and
            // then to those neither flexible nor fixed. A segment may stand in more than one list,
            // but a pass uses one list.
            if (segment.length < segment.maxContentLength && segment.length < segment.maxLength) {
                growable.append(i);
                growableSum += segment.length;
            }
            if (segment.flexible && segment.length < segment.maxLength) {
                flexible.append(i);
                flexibleSum += segment.length;
            }
            if (!segment.flexible && !segment.HasFixLength()
                && segment.length < segment.maxLength) {
                free.append(i);
                freeSum += segment.length;
            }
        }
        // Also stops on a target that is not a number.
        if (!(sum < target))
            return false;
        // The chosen group's target is its own sum plus the missing room, so the others keep their
        // lengths: with 100 missing and a group sum of 80, the group is stretched to 180.
        const double rest = target - sum;
        bool grew;
        if (!growable.isEmpty())
            grew = ExpandTo(growable, rest + growableSum, growableSum, unlimited);
        else if (!flexible.isEmpty())
            grew = ExpandTo(flexible, rest + flexibleSum, flexibleSum, unlimited);
        else if (!free.isEmpty())
            grew = ExpandTo(free, rest + freeSum, freeSum, unlimited);
        else
            grew = ExpandTo(list, rest + sumOfLengths(), sumOfLengths(), unlimited);
        // Ends the passes once no segment gained noticeably, for example when all of them are at
        // their caps.
        if (!grew)
            break;
        progress = true;
    }
    return progress;
}

bool SegmentConstraintLayout::ExpandTo(
    const QList<int>& list, double target, double current, bool unlimited)
{
    QMutexLocker lock(mutex.get());
    // The negated comparison also turns away a target that is not a number.
    if (!(target > 0) || list.isEmpty())
        return false;
    bool progress = false;
    for (int i : list) {
        if (i < 0 || i >= segments.size())
            continue;
        Segment& segment = segments[i];
        double value;
        // Segments grow in proportion to their lengths: 30 and 60 stretched from 90 to 180 become
        // 60 and 120. If all are zero there is no proportion, and three of them share a target of
        // 90 as 30 each.
        if (current > 0)
            value = segment.length * target / current;
        else
            value = (target - current) / list.size() + segment.length;
        if (!unlimited && segment.maxContentLength != Segment::LENGTH_NOT_DEFINED)
            value = std::min(value, segment.maxContentLength);
        // The cap holds in both modes; the unlimited one just ignores the desired length.
        value = std::min(value, segment.maxLength);
        // Gains of up to one unit are stored but do not count as progress, so rounding remainders
        // do not cause further passes.
        if (value > segment.length + 1.0)
            progress = true;
        segment.length = value;
    }
    return progress;
}

} // namespace Report
