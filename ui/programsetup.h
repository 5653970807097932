#pragma once

// What the program and the test runner put in place around the application
// object: the lower layers reach the engines, the desktop and the help only
// through what is registered here, so they never include the layers above.
namespace ProgramSetup {

// The engines of the document types, the desktop's beep and the printing of
// reports; once, before any document is made.
void registerServices();
// The document window of each engine kind; part of registerServices.
void registerWindows();
// The help of the message list; after the application object started the
// program-wide services.
void connectHelp();

} // namespace ProgramSetup
