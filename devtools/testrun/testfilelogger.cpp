#include "devtools/testrun/testfilelogger.h"

#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString withoutTrailingSlashes(QString path)
{
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

void reportUnwritable(const QString& path)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), path, nullptr);
}

} // namespace

TestFileLogger::TestFileLogger(const QString& path, QObject* parent)
    : TestFileLogger(path, nullptr, parent)
{
}

TestFileLogger::TestFileLogger(const QString& path, ITestLogger* creatorLogger, QObject* parent)
    : ITestLogger(parent)
    , creator(creatorLogger)
{
    const QString cleaned = withoutTrailingSlashes(path);
    if (!cleaned.isEmpty()) {
        const QFileInfo info(cleaned);
        folder = info.path();
        testName = info.fileName();
    }
}

TestFileLogger::~TestFileLogger()
{
    closed = true;
    releaseResultFile();
}

void TestFileLogger::releaseResultFile()
{
    if (resultStream) {
        resultStream->flush();
        resultStream.reset();
    }
    if (resultFile) {
        resultFile->close();
        resultFile.reset();
    }
}

void TestFileLogger::AddResult(const QString& value, const QString& key1, const QString& key2)
{
    if (closed) {
        qDebug() << "Test logger already closed";
        return;
    }
    if (failed)
        return;
    if (!resultStream) {
        if (folder.isEmpty() || testName.isEmpty()) {
            failed = true;
            return;
        }
        outFileName = QDir(folder).absoluteFilePath(testName + QStringLiteral(".txt"));
        resultFile = std::make_unique<QFile>(outFileName);
        if (!resultFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            reportUnwritable(outFileName);
            resultFile.reset();
            failed = true;
            return;
        }
        resultStream = std::make_unique<QTextStream>(resultFile.get());
        resultStream->setCodec("UTF-8");
        emit LogFileCreated(outFileName);
    }
    const QString formatted = formatValue(value);
    QTextStream& out = *resultStream;
    out << key1 << '\t' << key2 << '\t';
    if (formatted.contains(QLatin1Char('\n')))
        out << MultiLineOpen << formatted << MultiLineClose;
    else
        out << formatted;
    out << '\n';
    out.flush();

    const QString joined = key1 + KeySeparator() + key2;
    if (writtenKeys.contains(joined)) {
        doubleKeysFound = true;
        emit DoubleKeyError(testName, key1, key2);
    } else {
        writtenKeys.insert(joined);
    }
}

QIODevice* TestFileLogger::GetDataLogDevice()
{
    if (dataLogFile)
        return dataLogFile;
    if (folder.isEmpty() || testName.isEmpty())
        return nullptr;
    auto* file
        = new QFile(QDir(folder).absoluteFilePath(testName + QStringLiteral(".datalog.txt")), this);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportUnwritable(file->fileName());
        delete file;
        return nullptr;
    }
    dataLogFile = file;
    emit LogFileCreated(QFileInfo(*file).absoluteFilePath());
    return dataLogFile;
}

void TestFileLogger::Close()
{
    closed = true;
    releaseResultFile();
}

void TestFileLogger::Flush()
{
    if (resultStream)
        resultStream->flush();
    if (resultFile)
        resultFile->flush();
}

ITestLogger* TestFileLogger::makeLogger(const QString& rawName, QObject* parent, bool group)
{
    const QString name = withoutTrailingSlashes(rawName);
    if (name.isEmpty() || folder.isEmpty())
        return nullptr;
    QString path = QDir(folder).filePath(name);
    if (group) {
        QDir dir(folder);
        if (dir.mkpath(name) && dir.cd(name))
            path = dir.filePath(QFileInfo(name).fileName());
    }
    auto* logger = new TestFileLogger(path, this, parent ? parent : this);
    logger->SetLogInfoResults(LogInfoResults());
    ConnectNewLoggerSignals(logger);
    return logger;
}

ITestLogger* TestFileLogger::NewLogger(const QString& name, QObject* parent)
{
    return makeLogger(name, parent, false);
}

ITestLogger* TestFileLogger::NewGroupLogger(const QString& name, QObject* parent)
{
    return makeLogger(name, parent, true);
}

void TestFileLogger::NotifyTestTerminated(bool result, long long elapsedTime)
{
    emit TestTerminated(result, QDir(folder).absoluteFilePath(testName), elapsedTime);
}

void TestFileLogger::OnDoubleKeyError(const QString& name, const QString& key1, const QString& key2)
{
    doubleKeysFound = true;
    emit DoubleKeyError(testName + QLatin1Char('/') + name, key1, key2);
}

void TestFileLogger::ConnectNewLoggerSignals(ITestLogger* logger)
{
    connect(logger, &ITestLogger::FatalErrorOccured, this, &ITestLogger::FatalErrorOccured);
    connect(logger, &ITestLogger::TestTerminated, this, &ITestLogger::TestTerminated);
    if (auto* file = qobject_cast<TestFileLogger*>(logger)) {
        connect(file, &TestFileLogger::LogFileCreated, this, &TestFileLogger::LogFileCreated);
        connect(file, &TestFileLogger::DoubleKeyError, this, &TestFileLogger::OnDoubleKeyError);
    }
}
