#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QTextStream;

namespace Report {
class DocumentNode;
}

// What the test loggers ("Kivara.Test.logger") of both script engines
// write, and the log of one test script's run: a LaTeX-like text whose
// lines not beginning with "%" are compared with a stored expected log, so
// their exact text is a format expected logs rely on. Both engines write the
// same log line by line. Without a stream every call does nothing; the
// stream is not owned. The opening and closing lines go through the virtual
// addInfo, addComment and addFatalError. Each engine's logger adds the
// report and table of its engine's values. Main thread.
class ScriptTestLog : public QObject
{
    Q_OBJECT

public:
    ScriptTestLog(QTextStream* stream, QObject* parent);
    // Closes the log when still open.
    ~ScriptTestLog() override;

    void setOutputStream(QTextStream* stream) { m_out = stream; }
    bool hasOutput() const { return m_out != nullptr; }
    // The information lines and the preamble of a log.
    void addFileBegin(const QString& path);
    // The elapsed time, the end of the document; later calls write nothing.
    void addFileEnd();

    // "hh:mm:ss.zzz"; hours above 99 take more digits.
    static QString elapsedTimeString(qint64 ms);
    // Line feeds become blanks, carriage returns go.
    static QString cleanComment(const QString& text);

    // The block of a report document, of a table's LaTeX text; for null the
    // fatal-error line of an invalid object.
    void writeReport(
        const QString& key, const Report::DocumentNode* document, const QString& comment);
    void writeTable(const QString& key, const QString* latexTable, const QString& comment);

    // What a runner writes where no test script stands at the path.
    static QString missingFileText(const QString& path);
    // The log of one test script's run on this logger: its beginning, the
    // run in the fixed regional set-up and without message boxes, and its
    // end; false when the run failed, its error text then written to `out`
    // and the log left to close with this logger.
    bool logRun(const QString& path, QTextStream& out,
        const std::function<bool(QString& error)>& runScript);

public slots:
    virtual void addTestBegin(const QString& key, const QString& comment = QString());
    virtual void addTestEnd();
    virtual void addSection(const QString& key);
    virtual void addSubSection(const QString& key);
    virtual void addSubSubSection(const QString& key);
    virtual void addComment(const QString& comment);
    // The forms the legacy engine offers; the JavaScript engine's logger
    // lets its scripts leave out the values too.
    virtual void addInfo(const QString& key, const QString& value1,
        const QString& value2 = QString(), const QString& value3 = QString());
    virtual void addFatalError(const QString& error);
    virtual void addKeyValue(
        const QString& key, const QString& value, const QString& comment = QString());

private:
    void writeLine(const QString& line);
    void writeCommentLine(const QString& comment);

    QTextStream* m_out = nullptr;
    QElapsedTimer m_fileTimer;
    QVector<QElapsedTimer> m_testTimers;
};
