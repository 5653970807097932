#pragma once

class QShortcut;
class QString;
class QWidget;

// The developer's screenshot of a dialog or of the print preview. The tool
// that saves the pictures stands with the main window, above the dialogs, so
// the program sets it here at start-up; until then no window gets the
// screenshot shortcut and nothing is captured. GUI thread.
class DocImageCapture
{
public:
    DocImageCapture() = delete;

    using Shortcut = QShortcut* (*)(QWidget* widget);
    using Capture = void (*)(QWidget* widget, const QString& name, bool fromScreen);
    static void Set(Shortcut shortcut, Capture capture);

    // The screenshot shortcut on the widget; null while the tool does not
    // offer one.
    static QShortcut* getShortcut(QWidget* widget);
    // Captures the widget (from the screen with its frame when asked) and
    // offers to save it under the name.
    static void capture(QWidget* widget, const QString& name, bool fromScreen);
};
