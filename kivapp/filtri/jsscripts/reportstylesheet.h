#pragma once

#include "kivapp/filtri/core/reportstylesheetobject.h"

class QJSEngine;

namespace Report {
class CssStyle;
class CssStyleSheet;
}

namespace JsScripts {

// A report style sheet as scripts see it; it never owns the sheet. Its Qt
// parent is the engine. Main thread.
class ReportStyleSheet : public ReportStyleSheetObject
{
    Q_OBJECT

public:
    ReportStyleSheet(Report::CssStyleSheet* styleSheet, QJSEngine* engine);

protected:
    QVariant wrapStyle(Report::CssStyle* style) override;

private:
    QJSEngine* m_engine;
};

} // namespace JsScripts
