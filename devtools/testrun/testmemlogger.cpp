#include "devtools/testrun/testmemlogger.h"

#include "devtools/testrun/ifiltrotestresults.h"
#include "devtools/testrun/itestloggervisitor.h"

#include <QTextStream>

namespace {

// Present values are never null, so that a missing one stays apart.
QString present(const QString& value)
{
    return value.isNull() ? QString(QLatin1String("")) : value;
}

class Tutti : public IFiltroTestResults
{
public:
    bool Accetta(
        const ResultPair&, const QString&, const QString& k2, const QString&) const override
    {
        return !k2.startsWith(QLatin1Char('!'));
    }
};

} // namespace

TestMemLogger::TestMemLogger(QObject* parent)
    : ITestLogger(parent)
{
}

bool TestMemLogger::IsErrorText(const QString& text)
{
    return text.startsWith(QLatin1String("!ERROR"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("!FAILED"), Qt::CaseInsensitive);
}

void TestMemLogger::AddResult(const QString& value, const QString& key1, const QString& key2)
{
    ResultPair& pair = store[key1][key2][QString()];
    if (!pair.testValue.isNull()) {
        pair.doubleKey = true;
        emit DoubleKeyError(key1, key2);
    }
    pair.testValue = present(formatValue(value));
}

void TestMemLogger::AddReferenceResult(
    const QString& value, const QString& key1, const QString& key2)
{
    ResultPair& pair = store[key1][key2][QString()];
    if (!pair.referenceValue.isNull())
        pair.doubleKey = true;
    pair.referenceValue = present(value);
}

void TestMemLogger::AddResultPair(
    const ResultPair& pair, const QString& k1, const QString& k2, const QString& k3)
{
    store[k1][k2][k3] = pair;
}

bool TestMemLogger::ReadTestResults(QTextStream& stream)
{
    return read(stream, false);
}

bool TestMemLogger::ReadReferenceResults(QTextStream& stream)
{
    return read(stream, true);
}

bool TestMemLogger::read(QTextStream& stream, bool reference)
{
    QString line;
    while (stream.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        QString value = fields.last();
        const QString key1 = fields.size() >= 2 ? fields.at(0) : QString();
        const QString key2 = fields.size() >= 3 ? fields.at(1) : QString();
        if (value.startsWith(MultiLineOpen)) {
            value.remove(0, 1);
            value += QLatin1Char('\n');
            QString next;
            while (stream.readLineInto(&next)) {
                if (next.endsWith(MultiLineClose)) {
                    next.chop(1);
                    value += next;
                    break;
                }
                value += next + QLatin1Char('\n');
            }
        }
        if (reference)
            AddReferenceResult(value, key1, key2);
        else
            AddResult(value, key1, key2);
    }
    return true;
}

template <typename Condition>
void TestMemLogger::collect(const QString& name, TestMemLogger& source, Condition condition)
{
    for (auto i1 = source.store.cbegin(); i1 != source.store.cend(); ++i1) {
        const QString& k1 = i1.key();
        const bool error = IsErrorText(k1);
        if (k1.startsWith(QLatin1Char('!')) && !error)
            continue;
        for (auto i2 = i1->cbegin(); i2 != i1->cend(); ++i2) {
            for (auto i3 = i2->cbegin(); i3 != i2->cend(); ++i3) {
                if (!condition(*i3, error))
                    continue;
                if (name.isEmpty())
                    store[k1][i2.key()][QString()] = *i3;
                else
                    store[name][k1][i2.key()] = *i3;
            }
        }
    }
}

void TestMemLogger::AddDifferences(const QString& name, TestMemLogger& source)
{
    collect(name, source,
        [](const ResultPair& pair, bool) { return pair.referenceValue != pair.testValue; });
}

void TestMemLogger::AddDoubleKeys(const QString& name, TestMemLogger& source)
{
    collect(name, source, [](const ResultPair& pair, bool) { return pair.doubleKey; });
}

void TestMemLogger::AddFatalErrors(const QString& name, TestMemLogger& source)
{
    collect(name, source,
        [](const ResultPair& pair, bool error) { return error || IsErrorText(pair.testValue); });
}

int TestMemLogger::Count() const
{
    return ContaRisultati(Tutti());
}

int TestMemLogger::ContaRisultati(const IFiltroTestResults& filter) const
{
    int count = 0;
    for (auto i1 = store.cbegin(); i1 != store.cend(); ++i1)
        for (auto i2 = i1->cbegin(); i2 != i1->cend(); ++i2)
            for (auto i3 = i2->cbegin(); i3 != i2->cend(); ++i3)
                if (filter.Accetta(*i3, i1.key(), i2.key(), i3.key()))
                    ++count;
    return count;
}

TestMemLogger* TestMemLogger::FiltraRisultati(const IFiltroTestResults& filter) const
{
    auto* result = new TestMemLogger(nullptr);
    for (auto i1 = store.cbegin(); i1 != store.cend(); ++i1)
        for (auto i2 = i1->cbegin(); i2 != i1->cend(); ++i2)
            for (auto i3 = i2->cbegin(); i3 != i2->cend(); ++i3)
                if (filter.Accetta(*i3, i1.key(), i2.key(), i3.key()))
                    result->AddResultPair(*i3, i1.key(), i2.key(), i3.key());
    return result;
}

bool TestMemLogger::ContainsKey(const QString& k1, const QString& k2) const
{
    const auto i1 = store.constFind(k1);
    return i1 != store.cend() && i1->contains(k2);
}

ResultPair TestMemLogger::GetResultPair(const QString& k1, const QString& k2) const
{
    const auto i1 = store.constFind(k1);
    if (i1 == store.cend())
        return ResultPair();
    const auto i2 = i1->constFind(k2);
    if (i2 == i1->cend())
        return ResultPair();
    return i2->value(QString());
}

void TestMemLogger::AcceptVisitor(ITestLoggerVisitor& visitor) const
{
    for (auto i1 = store.cbegin(); i1 != store.cend(); ++i1)
        for (auto i2 = i1->cbegin(); i2 != i1->cend(); ++i2)
            for (auto i3 = i2->cbegin(); i3 != i2->cend(); ++i3)
                visitor.visit(*i3, i1.key(), i2.key(), i3.key());
    visitor.flush();
}
