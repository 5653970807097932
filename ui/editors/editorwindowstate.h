// The window state the image and text editors keep for the rest of the run:
// x, y, width and height, each followed by one blank.
#pragma once

#include <QString>

class QWidget;

class EditorWindowState
{
public:
    EditorWindowState() = delete;

    static QString save(const QWidget* window);
    // A kept rectangle is applied only when it lies on the desktop; without
    // one the window takes its parent's size less a twentieth each way.
    static void restore(QWidget* window, const QString& state);
};
