#pragma once

#include "kivapp/filtri/core/jstestresults.h"

namespace ScriptObjects {

// The comparison of a test log with its expected log is one for both script
// engines.
using ScriptTestResults = JsScripts::JsTestResults;

} // namespace ScriptObjects
