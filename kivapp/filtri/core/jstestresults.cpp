#include "kivapp/filtri/core/jstestresults.h"

#include <QRegularExpression>
#include <QTextStream>
#include <QVector>

#include <algorithm>

namespace {

QStringList comparedLines(const QString& text)
{
    static const QRegularExpression fineRiga(QStringLiteral("[\r\n]+"));
    static const QRegularExpression escluso(QStringLiteral("\\\\excltest\\{[^\\}]*\\}"));
    QStringList righe;
    for (QString riga : text.split(fineRiga, Qt::SkipEmptyParts)) {
        if (riga.startsWith(QLatin1Char('%')))
            continue;
        righe.append(riga.remove(escluso));
    }
    return righe;
}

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
    const int m = a.size();
    const int n = b.size();
    if (static_cast<qint64>(m + 1) * (n + 1) > MaxCompareCells) {
        rows.append(QStringLiteral("logs too large to compare"));
        differences = 1;
        total = std::max(m, n);
        return;
    }
    QVector<QVector<int>> c(m + 1, QVector<int>(n + 1, 0));
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j)
            c[i][j]
                = a[i - 1] == b[j - 1] ? c[i - 1][j - 1] + 1 : std::max(c[i - 1][j], c[i][j - 1]);
    }
    // The walk back from the end gives the steps in reverse; within a block
    // of changes the tie goes to the added line, so deleted lines come first
    // once the steps are put in text order. Iterative, so long texts cannot
    // exhaust the stack.
    enum Step { Same, Added, Deleted };
    QVector<QPair<Step, int>> passi;
    int i = m;
    int j = n;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && a[i - 1] == b[j - 1]) {
            passi.append({ Same, j });
            --i;
            --j;
        } else if (j > 0 && (i == 0 || c[i][j - 1] >= c[i - 1][j])) {
            passi.append({ Added, j });
            --j;
        } else {
            passi.append({ Deleted, i });
            --i;
        }
    }
    for (auto it = passi.crbegin(); it != passi.crend(); ++it) {
        const int k = it->second;
        switch (it->first) {
        case Same:
            commitBlock();
            ++identical;
            ++total;
            break;
        case Added:
            rows.append(QLatin1Char(' ') + QString::number(k) + QLatin1String(" + ") + b[k - 1]);
            ++blockAdded;
            break;
        case Deleted:
            rows.append(QString::number(k) + QLatin1String("  - ") + a[k - 1]);
            ++blockDeleted;
            break;
        }
    }
    commitBlock();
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
