#pragma once

#include <QObject>
#include <QString>

namespace Report {
class CssStyle;
}

// One rule of a report style sheet as scripts of either engine see it; the
// rule belongs to its sheet. Main thread.
class ReportStyleObject : public QObject
{
    Q_OBJECT

public slots:
    // By CSS name; an empty value removes the declaration.
    void setAttribute(const QString& attr_id, const QString& attr_value);
    void setAttributes(const QString& attributes);

protected:
    ReportStyleObject(Report::CssStyle* style, QObject* parent);

private:
    Report::CssStyle* m_style;
};
