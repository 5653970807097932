/*
 * Keeps the two function pointers given to Set and passes each request on to them, so callers in
 * the dialogs need no link to the tool itself.
 */
#include "ui/dialogs/docimagecapture.h"

namespace {

DocImageCapture::Shortcut shortcutMaker = nullptr;
DocImageCapture::Capture captureTool = nullptr;

} // namespace

void DocImageCapture::Set(Shortcut shortcut, Capture capture)
{
    shortcutMaker = shortcut;
    captureTool = capture;
}

QShortcut* DocImageCapture::getShortcut(QWidget* widget)
{
    return shortcutMaker ? shortcutMaker(widget) : nullptr;
}

void DocImageCapture::capture(QWidget* widget, const QString& name, bool fromScreen)
{
    if (captureTool)
        captureTool(widget, name, fromScreen);
}
