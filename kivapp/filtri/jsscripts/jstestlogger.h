#pragma once

#include <QElapsedTimer>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QTextStream;

namespace Report {
class DocumentNode;
}

namespace JsScripts {

// Kivara.Test.logger: writes a test log, a LaTeX-like text whose lines not
// beginning with "%" are compared with a stored expected log, so their exact
// text is a format expected logs rely on. Without a stream every call does
// nothing. The stream is not owned. Main thread.
class JsTestLogger : public QObject
{
    Q_OBJECT

public:
    explicit JsTestLogger(QObject* parent = nullptr);
    JsTestLogger(QTextStream* stream, QObject* parent = nullptr);
    // Closes the log when still open.
    ~JsTestLogger() override;

    void setOutputStream(QTextStream* stream) { m_out = stream; }
    // The information lines and the preamble of a log.
    void addFileBegin(const QString& path);
    // The elapsed time, the end of the document; later calls write nothing.
    void addFileEnd();

    // "hh:mm:ss.zzz"; hours above 99 take more digits.
    static QString elapsedTimeString(qint64 ms);
    // Line feeds become blanks, carriage returns go.
    static QString cleanComment(const QString& text);

    // The block of a report document, of a table's LaTeX text; for null the
    // fatal-error line of an invalid object. Shared by both engines' loggers.
    void writeReport(
        const QString& key, const Report::DocumentNode* document, const QString& comment);
    void writeTable(const QString& key, const QString* latexTable, const QString& comment);

public slots:
    virtual void addTestBegin(const QString& key, const QString& comment = QString());
    virtual void addTestEnd();
    virtual void addSection(const QString& key);
    virtual void addSubSection(const QString& key);
    virtual void addSubSubSection(const QString& key);
    virtual void addComment(const QString& comment);
    virtual void addInfo(const QString& key, const QString& value1 = QString(),
        const QString& value2 = QString(), const QString& value3 = QString());
    virtual void addFatalError(const QString& error);
    virtual void addKeyValue(
        const QString& key, const QString& value = QString(), const QString& comment = QString());
    virtual void addReport(const QString& key, const QJSValue& report = QJSValue(),
        const QString& comment = QString());
    virtual void addTable(const QString& key, const QJSValue& table = QJSValue(),
        const QStringList& colXmlNames = QStringList(), const QString& comment = QString());

private:
    void writeLine(const QString& line);
    void writeCommentLine(const QString& comment);

    QTextStream* m_out = nullptr;
    QElapsedTimer m_fileTimer;
    QVector<QElapsedTimer> m_testTimers;
};

} // namespace JsScripts
