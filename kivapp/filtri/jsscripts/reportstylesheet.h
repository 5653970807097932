#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>

class QJSEngine;

namespace Report {
class CssStyleSheet;
}

namespace JsScripts {

// A report style sheet as scripts see it; it never owns the sheet. Its Qt
// parent is the engine. Main thread.
class ReportStyleSheet : public QObject
{
    Q_OBJECT

public:
    ReportStyleSheet(Report::CssStyleSheet* styleSheet, QJSEngine* engine);

    Report::CssStyleSheet* getCssStyleSheet() const { return m_styleSheet; }

public slots:
    // A further rule also for a selector already present.
    QJSValue addStyle(const QString& selector);
    QJSValue addStyle(const QString& selector, const QString& attributes);
    void parse(const QString& text);

private:
    Report::CssStyleSheet* m_styleSheet;
    QJSEngine* m_engine;
};

} // namespace JsScripts
