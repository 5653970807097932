#pragma once

#include <QObject>
#include <QString>

class QJSEngine;

namespace Report {
class CssStyle;
}

namespace JsScripts {

// One rule of a report style sheet as scripts see it; the rule belongs to
// its sheet. Its Qt parent is the engine. Main thread.
class ReportStyle : public QObject
{
    Q_OBJECT

public:
    ReportStyle(Report::CssStyle* style, QJSEngine* engine);

public slots:
    // By CSS name; an empty value removes the declaration.
    void setAttribute(const QString& attr_id, const QString& attr_value);
    void setAttributes(const QString& attributes);

private:
    Report::CssStyle* m_style;
};

} // namespace JsScripts
