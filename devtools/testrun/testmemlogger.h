#pragma once

#include "devtools/testrun/itestlogger.h"
#include "devtools/testrun/resultpair.h"

#include <QMap>

class IFiltroTestResults;
class ITestLoggerVisitor;
class QTextStream;

// Results kept in memory: a run's result file and the reference file of the
// same test read into one store pair the two values of every key. From
// such stores it collects, under a name, the entries that differ, the
// double keys and the fatal errors, ready for the writers. GUI thread only.
class TestMemLogger : public ITestLogger
{
    Q_OBJECT

public:
    explicit TestMemLogger(QObject* parent = nullptr);

    void AddResult(const QString& value, const QString& key1, const QString& key2) override;
    void AddReferenceResult(const QString& value, const QString& key1, const QString& key2);
    void AddResultPair(
        const ResultPair& pair, const QString& k1, const QString& k2, const QString& k3);
    // Reading cannot fail: every line gives an entry.
    bool ReadTestResults(QTextStream& stream);
    bool ReadReferenceResults(QTextStream& stream);

    void AddDifferences(const QString& name, TestMemLogger& source);
    void AddDoubleKeys(const QString& name, TestMemLogger& source);
    void AddFatalErrors(const QString& name, TestMemLogger& source);

    void Clear() { store.clear(); }
    // Entries whose second key does not begin with "!".
    int Count() const;
    int ContaRisultati(const IFiltroTestResults& filter) const;
    // A new store owned by the caller.
    TestMemLogger* FiltraRisultati(const IFiltroTestResults& filter) const;
    bool ContainsKey(const QString& k1, const QString& k2) const;
    ResultPair GetResultPair(const QString& k1, const QString& k2) const;
    void AcceptVisitor(ITestLoggerVisitor& visitor) const;

    ITestLogger* NewLogger(const QString&, QObject*) override { return nullptr; }
    ITestLogger* NewGroupLogger(const QString&, QObject*) override { return nullptr; }

    // Begins with "!ERROR" or "!FAILED", in any case.
    static bool IsErrorText(const QString& text);

signals:
    void DoubleKeyError(const QString& key1, const QString& key2);

private:
    using Level3 = QMap<QString, ResultPair>;
    using Level2 = QMap<QString, Level3>;

    template <typename Condition>
    void collect(const QString& name, TestMemLogger& source, Condition condition);
    bool read(QTextStream& stream, bool reference);

    QMap<QString, Level2> store;
};
