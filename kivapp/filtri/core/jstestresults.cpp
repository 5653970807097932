#include "kivapp/filtri/core/jstestresults.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Split by hand, the exclusions looked for only where they can be: long
// logs spend their time here.
QStringList comparedLines(const QString& text)
{
    static const QRegularExpression escluso(QStringLiteral("\\\\excltest\\{[^\\}]*\\}"));
    const QLatin1String exclusionMark("\\excltest{");
    QStringList righe;
    int start = 0;
    const int size = text.size();
    while (start < size) {
        int end = start;
        while (end < size && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
            ++end;
        if (end > start && text.at(start) != QLatin1Char('%')) {
            QString riga = text.mid(start, end - start);
            if (riga.contains(exclusionMark))
                riga.remove(escluso);
            righe.append(riga);
        }
        start = end + 1;
    }
    return righe;
}

// Each line as a number, equal lines the same: the search compares ints.
QVector<int> lineNumbers(const QStringList& lines, QHash<QString, int>& seen)
{
    QVector<int> numbers;
    numbers.reserve(lines.size());
    for (const QString& line : lines) {
        auto known = seen.find(line);
        if (known == seen.end())
            known = seen.insert(line, seen.size());
        numbers.append(known.value());
    }
    return numbers;
}

// Marks the lines outside a longest common subsequence of two line lists:
// Myers' search for the middle of a shortest edit path, in linear space, on
// what remains once the common first and last lines are taken off.
class LineDiff
{
public:
    LineDiff(const QVector<int>& first, const QVector<int>& second)
        : a(first)
        , b(second)
        , deleted(first.size(), false)
        , added(second.size(), false)
    {
    }

    // False, marking nothing, when the comparison would take more than
    // maxSteps steps.
    bool run(qint64 maxSteps) { return compare(0, a.size(), 0, b.size(), maxSteps); }

    const QVector<int>& a;
    const QVector<int>& b;
    QVector<bool> deleted;
    QVector<bool> added;

private:
    bool compare(int aLo, int aHi, int bLo, int bHi, qint64 maxSteps)
    {
        while (aLo < aHi && bLo < bHi && a[aLo] == b[bLo]) {
            ++aLo;
            ++bLo;
        }
        while (aLo < aHi && bLo < bHi && a[aHi - 1] == b[bHi - 1]) {
            --aHi;
            --bHi;
        }
        int splitA = 0;
        int splitB = 0;
        const Middle found = aLo == aHi || bLo == bHi
            ? Middle::NothingCommon
            : middle(aLo, aHi, bLo, bHi, maxSteps / ((aHi - aLo) + (bHi - bLo)), splitA, splitB);
        if (found == Middle::TooLong)
            return false;
        if (found == Middle::NothingCommon) {
            std::fill(deleted.begin() + aLo, deleted.begin() + aHi, true);
            std::fill(added.begin() + bLo, added.begin() + bHi, true);
            return true;
        }
        // The halves are smaller searches: the whole's budget holds them.
        const qint64 unlimited = std::numeric_limits<qint64>::max();
        compare(aLo, splitA, bLo, splitB, unlimited);
        compare(splitA, aHi, splitB, bHi, unlimited);
        return true;
    }

    enum class Middle { Split, NothingCommon, TooLong };

    // The point where a forward and a backward search of d steps each first
    // overlap splits a shortest edit path in two; searches that never meet
    // found no common line. Both ends differ here.
    Middle middle(int aLo, int aHi, int bLo, int bHi, qint64 maxD, int& splitA, int& splitB) const
    {
        const int n = aHi - aLo;
        const int m = bHi - bLo;
        const int maxSteps = (n + m + 1) / 2;
        const int offset = maxSteps;
        const int size = 2 * maxSteps + 2;
        std::vector<int> forward(size_t(size), -1);
        std::vector<int> backward(size_t(size), -1);
        forward[offset + 1] = 0;
        backward[offset + 1] = 0;
        const int* const aFirst = a.constData() + aLo;
        const int* const bFirst = b.constData() + bLo;
        const int* const aLast = a.constData() + aHi - 1;
        const int* const bLast = b.constData() + bHi - 1;
        // The furthest point of diagonal k after d steps, in the search's own
        // direction, from the better of its two neighbours and then along
        // equal lines.
        const auto reach = [n, m, offset](std::vector<int>& v, int k, int d, auto same) {
            int* const at = v.data() + offset + k;
            int x = k == -d || (k != d && at[-1] < at[1]) ? at[1] : at[-1] + 1;
            while (x < n && x - k < m && same(x, x - k))
                ++x;
            *at = x;
            return x;
        };
        const auto ahead = [aFirst, bFirst](int x, int y) { return aFirst[x] == bFirst[y]; };
        const auto behind = [aLast, bLast](int x, int y) { return aLast[-x] == bLast[-y]; };
        const int delta = n - m;
        const bool oddDelta = delta % 2 != 0;
        int fStart = 0;
        int fEnd = 0;
        int bStart = 0;
        int bEnd = 0;
        for (int d = 0; d < maxSteps; ++d) {
            if (d > maxD)
                return Middle::TooLong;
            for (int k = -d + fStart; k <= d - fEnd; k += 2) {
                const int x = reach(forward, k, d, ahead);
                const int other = offset + delta - k;
                if (x > n) {
                    fEnd += 2;
                } else if (x - k > m) {
                    fStart += 2;
                } else if (oddDelta && other >= 0 && other < size && backward[other] != -1
                    && x >= n - backward[other]) {
                    splitA = aLo + x;
                    splitB = bLo + x - k;
                    return Middle::Split;
                }
            }
            for (int k = -d + bStart; k <= d - bEnd; k += 2) {
                const int x = reach(backward, k, d, behind);
                const int other = offset + delta - k;
                if (x > n) {
                    bEnd += 2;
                } else if (x - k > m) {
                    bStart += 2;
                } else if (!oddDelta && other >= 0 && other < size && forward[other] != -1
                    && forward[other] >= n - x) {
                    splitA = aLo + forward[other];
                    splitB = bLo + forward[other] - (other - offset);
                    return Middle::Split;
                }
            }
        }
        return Middle::NothingCommon;
    }
};

} // namespace

namespace JsScripts {

void JsTestResults::reset()
{
    differences = added = deleted = identical = total = 0;
    blockAdded = blockDeleted = 0;
    rows.clear();
}

void JsTestResults::compareResults(const QString& first, const QString& second)
{
    reset();
    const QStringList a = comparedLines(first);
    const QStringList b = comparedLines(second);
    QHash<QString, int> seen;
    const QVector<int> aNumbers = lineNumbers(a, seen);
    const QVector<int> bNumbers = lineNumbers(b, seen);
    if (aNumbers == bNumbers) {
        identical = total = a.size();
        return;
    }
    if (qint64(a.size() + 1) * (b.size() + 1) <= MaxTableCells)
        walkTable(a, b, aNumbers, bNumbers);
    else
        walkLinearDiff(a, b, aNumbers, bNumbers);
}

// The full table of common lengths, walked back from the end: on a tie the
// added line is taken, so the deleted lines of a block come first in text
// order. Iterative, so long texts cannot exhaust the stack.
void JsTestResults::walkTable(const QStringList& a, const QStringList& b,
    const QVector<int>& aNumbers, const QVector<int>& bNumbers)
{
    const int m = a.size();
    const int n = b.size();
    const int width = n + 1;
    std::vector<int> c(size_t(m + 1) * size_t(width), 0);
    const auto at = [&c, width](int i, int j) -> int& { return c[size_t(i) * width + j]; };
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j)
            at(i, j) = aNumbers[i - 1] == bNumbers[j - 1] ? at(i - 1, j - 1) + 1
                                                          : std::max(at(i - 1, j), at(i, j - 1));
    }
    enum Step { Same, Added, Deleted };
    std::vector<std::pair<Step, int>> steps;
    steps.reserve(size_t(m + n));
    int i = m;
    int j = n;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && aNumbers[i - 1] == bNumbers[j - 1]) {
            steps.emplace_back(Same, j);
            --i;
            --j;
        } else if (j > 0 && (i == 0 || at(i, j - 1) >= at(i - 1, j))) {
            steps.emplace_back(Added, j);
            --j;
        } else {
            steps.emplace_back(Deleted, i);
            --i;
        }
    }
    for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
        const int k = it->second;
        switch (it->first) {
        case Same:
            sameLine();
            break;
        case Added:
            addedLine(k, b[k - 1]);
            break;
        case Deleted:
            deletedLine(k, a[k - 1]);
            break;
        }
    }
    commitBlock();
}

// Logs too long for the table: a shortest edit in linear space, which may
// pick another of equally short alignments than the table walk would.
void JsTestResults::walkLinearDiff(const QStringList& a, const QStringList& b,
    const QVector<int>& aNumbers, const QVector<int>& bNumbers)
{
    LineDiff diff(aNumbers, bNumbers);
    if (!diff.run(MaxCompareSteps)) {
        rows.append(QStringLiteral("logs too large to compare"));
        differences = 1;
        total = std::max(a.size(), b.size());
        return;
    }
    // Common lines pair up in order; between two of them, a block of
    // changes lists its deleted lines before its added ones.
    int i = 0;
    int j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && !diff.deleted[i] && !diff.added[j]) {
            sameLine();
            ++i;
            ++j;
        } else if (i < a.size() && (diff.deleted[i] || j == b.size())) {
            deletedLine(i + 1, a[i]);
            ++i;
        } else {
            addedLine(j + 1, b[j]);
            ++j;
        }
    }
    commitBlock();
}

void JsTestResults::sameLine()
{
    commitBlock();
    ++identical;
    ++total;
}

void JsTestResults::addedLine(int number, const QString& line)
{
    rows.append(QLatin1Char(' ') + QString::number(number) + QLatin1String(" + ") + line);
    ++blockAdded;
}

void JsTestResults::deletedLine(int number, const QString& line)
{
    rows.append(QString::number(number) + QLatin1String("  - ") + line);
    ++blockDeleted;
}

void JsTestResults::commitBlock()
{
    added += std::max(0, blockAdded - blockDeleted);
    deleted += std::max(0, blockDeleted - blockAdded);
    differences += std::min(blockAdded, blockDeleted);
    total += std::max(blockAdded, blockDeleted);
    blockAdded = blockDeleted = 0;
}

bool JsTestResults::hasDifferences() const
{
    return differences > 0 || added > 0 || deleted > 0;
}

void JsTestResults::writeTestDifferences(
    QTextStream& out, QString (*formatter)(const QString&)) const
{
    for (const QString& riga : rows)
        out << "\t\t\t" << (formatter ? formatter(riga) : riga) << '\n';
}

void JsTestResults::writeSummaryHead(QTextStream& out) const
{
    out << "Test summary\n"
        << "------------\n"
        << "\n"
        << (hasDifferences() ? "Test failed" : "Test succesfully completed") << "\n"
        << "\n"
        << "Differences:  " << differences << "\n"
        << "Added:        " << added << "\n"
        << "Deleted:      " << deleted << "\n"
        << "Identical:    " << identical << "\n"
        << "Total:        " << total << "\n"
        << "\n"
        << "\n";
    if (hasDifferences())
        out << "Test differences\n"
            << "----------------\n"
            << "\n";
}

void JsTestResults::writeTestSummary(QTextStream& out) const
{
    writeSummaryHead(out);
    if (hasDifferences())
        writeTestDifferences(out, nullptr);
}

void JsTestResults::writeResultDifferences(QTextStream& out) const
{
    writeSummaryHead(out);
    if (!hasDifferences())
        return;
    for (const QString& riga : rows)
        out << riga << '\n';
}

} // namespace JsScripts
