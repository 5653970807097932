// Divides a length among an ordered row of segments (the columns of a
// table): fixed lengths and percentages, the narrowest (minimum) and widest
// (desired) content lengths reported, hard maxima, flexible segments,
// symmetry groups sized alike and minimums of spans over several segments.
// Every segment starts at its minimum; the room left is handed out toward the
// desired lengths first, then to flexible segments, then to free ones.
// Minimums and desired lengths only grow and maxima only shrink, so one
// solver fed with every row of several tables suits them all. Plain numbers
// in points; -1 means "not defined".
//
// Every operation holds the solver's own recursive mutex, so single calls are
// safe from several threads; the copy constructor and CopyMinMaxLength do not
// lock the solver they read.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <memory>

class QRecursiveMutex;

namespace Report {

class SegmentConstraintLayout
{
public:
    class Segment
    {
    public:
        static constexpr double LENGTH_NOT_DEFINED = -1;
        static constexpr double NO_MAXIMUM = 3.4e38;

        Segment() = default;
        Segment(unsigned short first, unsigned short span);
        explicit Segment(const QString& symmetryGroup);

        void Reset();
        bool HasFixLength() const;
        QJsonObject toJson() const;

        unsigned short segNr = 0;
        unsigned short span = 1;
        double length = 0;
        double minContentLength = LENGTH_NOT_DEFINED;
        double maxContentLength = LENGTH_NOT_DEFINED;
        double maxLength = NO_MAXIMUM;
        double fixLength = LENGTH_NOT_DEFINED;
        double fixPercLength = LENGTH_NOT_DEFINED;
        QString symId;
        bool flexible = false;
    };

    SegmentConstraintLayout();
    explicit SegmentConstraintLayout(double total);
    SegmentConstraintLayout(const SegmentConstraintLayout& other);
    SegmentConstraintLayout& operator=(const SegmentConstraintLayout&) = delete;
    ~SegmentConstraintLayout();

    // Takes the other's segments and spans; total, groups and the changed
    // flag stay.
    void CopyMinMaxLength(SegmentConstraintLayout& other);
    void ResizeSegmentsVector(unsigned short count);

    // Setters grow the row to the segment named and ignore negative lengths.
    void SetTotalMaximumLength(double total);
    void SetFixAbsoluteLength(unsigned short segment, double length);
    void SetFixPercLength(unsigned short segment, double fraction);
    void ClearFixLength(unsigned short segment);
    void SetMinimumLength(unsigned short segment, double length);
    void ClearMinimumLength(unsigned short segment);
    void SetDesiredLength(unsigned short segment, double length);
    // Clears the desired length.
    void ClearMaximumLength(unsigned short segment);
    void SetMaximumLength(unsigned short segment, double length);
    void SetFlexible(unsigned short segment, bool flexible);
    void SetSymmetry(unsigned short segment, const QString& name);
    // Span records; only their minimums take part in solving.
    void SetMinimumLength(unsigned short first, unsigned short count, double length);
    void SetDesiredLength(unsigned short first, unsigned short count, double length);

    double GetLength(unsigned short first, unsigned short count) const;
    double GetPosition(unsigned short segment) const;
    // Spacing before, between and after the segments.
    double GetTotalLength(double spacing) const;
    unsigned short GetNrSegments() const;
    // Sums of the defined values; `first` must lie within the row.
    double GetMinimumLength(unsigned short first, unsigned short count) const;
    double GetMaximumLength(unsigned short first, unsigned short count) const;
    double GetTotalMinimumLength() const;
    double GetTotalMaximumLength() const;
    bool HasFixLength(unsigned short segment) const;
    // Every segment has a fixed length or a percentage (also with none).
    bool HasFixLength() const;
    // The segment, or its symmetry group's record; it must lie within the row.
    const Segment& GetSegment(unsigned short segment) const;
    // Returns the changed flag and clears it.
    bool HasLayoutChanged();
    QJsonObject ToJson() const;

    void Layout();
    // Grows the segments until they sum to `total`; whether any grew.
    bool ExpandTo(double total, bool unlimited);
    bool ExpandTo(const QList<int>& segments, double target, bool unlimited);
    bool ExpandTo(const QList<int>& segments, double target, double current, bool unlimited);

private:
    void ensureSegment(int segment);
    double sumOfLengths() const;

    double total = 0;
    QVector<Segment> segments;
    QList<Segment> spans;
    QMap<QString, Segment> groups;
    bool changed = true;
    std::unique_ptr<QRecursiveMutex> mutex;
};

} // namespace Report
