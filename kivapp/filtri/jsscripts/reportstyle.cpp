/*
 * Hands the rule and the engine to ReportStyleObject, adding nothing more.
 */
#include "kivapp/filtri/jsscripts/reportstyle.h"

#include <QJSEngine>

namespace JsScripts {

ReportStyle::ReportStyle(Report::CssStyle* style, QJSEngine* engine)
    : ReportStyleObject(style, engine)
{
}

} // namespace JsScripts
