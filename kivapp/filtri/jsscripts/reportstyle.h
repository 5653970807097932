#pragma once

#include "kivapp/filtri/core/reportstyleobject.h"

class QJSEngine;

namespace Report {
class CssStyle;
}

namespace JsScripts {

// One rule of a report style sheet as scripts see it; the rule belongs to
// its sheet. Its Qt parent is the engine. Main thread.
class ReportStyle : public ReportStyleObject
{
    Q_OBJECT

public:
    ReportStyle(Report::CssStyle* style, QJSEngine* engine);
};

} // namespace JsScripts
