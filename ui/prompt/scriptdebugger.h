#pragma once

// Gives the legacy add-on runner the script debugger for the runs started
// with debugging: its window, application-modal, stops at the first statement.
void RegisterScriptDebugger();
