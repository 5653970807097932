#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace Report {
class CssStyle;
class CssStyleSheet;
}

// A report style sheet as scripts of either engine see it; it never owns
// the sheet. Each rule it adds comes out through `wrapStyle`, which each
// engine's sheet gives. Main thread.
class ReportStyleSheetObject : public QObject
{
    Q_OBJECT

public:
    Report::CssStyleSheet* getCssStyleSheet() const { return m_styleSheet; }

public slots:
    // A further rule also for a selector already present; undefined
    // without a sheet.
    QVariant addStyle(const QString& selector);
    QVariant addStyle(const QString& selector, const QString& attributes);
    void parse(const QString& text);

protected:
    ReportStyleSheetObject(Report::CssStyleSheet* styleSheet, QObject* parent);

    // The engine's object over the rule (null when the sheet made none).
    virtual QVariant wrapStyle(Report::CssStyle* style) = 0;

private:
    Report::CssStyleSheet* m_styleSheet;
};
