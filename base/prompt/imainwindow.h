#pragma once

#include <QString>

class KivCartella;
// Named only: the window the main window shows belongs to the user interface.
class KivDataWindow;

// What the application object asks of the main window while it starts the
// program; the user interface implements it, so the application core needs
// no widgets.
class IMainWindow
{
public:
    virtual ~IMainWindow() = default;

    // Builds the window and registers its document-window manager.
    virtual void createUi() = 0;
    virtual void showMainWindow() = 0;
    virtual void showStartPageWindow(bool maximised) = 0;
    virtual void open(const QString& path) = 0;
    // The document's window, or null when none was shown.
    virtual KivDataWindow* showKivCartella(KivCartella* document) = 0;
};
