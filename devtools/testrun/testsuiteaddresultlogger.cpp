#include "devtools/testrun/testsuiteaddresultlogger.h"

#include "devtools/testrun/itestlogger.h"

#include <QMetaMethod>

namespace {

void connectIfPresent(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    const QMetaObject* meta = sender->metaObject();
    const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
    if (index < 0)
        return;
    const QMetaObject* target = receiver->metaObject();
    const int slotIndex = target->indexOfSlot(QMetaObject::normalizedSignature(slot).constData());
    QObject::connect(sender, meta->method(index), receiver, target->method(slotIndex));
}

} // namespace

TestSuiteAddResultLogger::TestSuiteAddResultLogger(QObject* test, ITestLogger* resultLogger)
    : QObject(nullptr)
    , testObject(test)
    , logger(resultLogger)
{
    if (!test)
        return;
    connectIfPresent(test, "addResult(const QString&,const QString&,const QString&)", this,
        "onAddResult(const QString&,const QString&,const QString&)");
    connectIfPresent(test, "testFunctionTerminated(bool,const QString&,qint64)", this,
        "onTestFunctionTerminated(bool,const QString&,qlonglong)");
}

TestSuiteAddResultLogger::~TestSuiteAddResultLogger()
{
    if (testObject)
        QObject::disconnect(testObject, nullptr, this, nullptr);
}

void TestSuiteAddResultLogger::onAddResult(
    const QString& value, const QString& key1, const QString& key2)
{
    if (logger)
        logger->AddResult(value, key1, key2);
}

void TestSuiteAddResultLogger::onTestFunctionTerminated(
    bool result, const QString& functionName, qlonglong elapsedTime)
{
    if (!logger || !testObject)
        return;
    const QString key
        = QStringLiteral("UNITTEST/%1/%2")
              .arg(QString::fromLatin1(testObject->metaObject()->className()), functionName);
    emit logger->TestTerminated(result, key, elapsedTime);
}
