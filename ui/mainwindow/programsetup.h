#pragma once

// What the program and the test runner put in place around the application
// object: the lower layers reach the engines, the desktop and the help only
// through what is registered here, so they never include the layers above.
namespace ProgramSetup {

// The engines of the document types, the desktop's beep, the printing of
// reports and what the dialogs and the table view reach in the windows above
// them; once, before any document is made.
void registerServices();
// The document window of each engine kind; part of registerServices.
void registerWindows();
// The dialogs through which engines and the document manager ask the user;
// they come with the main window, so a batch run without one has its
// questions answered as cancelled.
void registerPrompts();
// The help of the message list; after the application object started the
// program-wide services.
void connectHelp();

} // namespace ProgramSetup
