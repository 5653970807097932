/*
 * Writes a window's position and size as text and applies such a text again, falling back on the
 * parent's size when there is none.
 */
#include "ui/editors/editorwindowstate.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTextStream>
#include <QWidget>

#include <cmath>

QString EditorWindowState::save(const QWidget* window)
{
    QString text;
    QTextStream stream(&text);
    stream << window->x() << ' ' << window->y() << ' ' << window->width() << ' '
           << window->height() << ' ';
    stream.flush();
    return text;
}

void EditorWindowState::restore(QWidget* window, const QString& state)
{
    if (state.isEmpty()) {
        const QWidget* owner = window->parentWidget();
        if (!owner) {
            window->resize(640, 480);
            return;
        }
        const int width = owner->width();
        const int height = owner->height();
        // An owner of 1000 by 810 gives 950 by 769: 810 / 20 is 40.5, which lround takes up to 41.
        window->resize(width - int(std::lround(width / 20.0)),
            height - int(std::lround(height / 20.0)));
        return;
    }
    QString text = state;
    QTextStream stream(&text, QIODevice::ReadOnly);
    int x = 0, y = 0, width = 0, height = 0;
    stream >> x >> y >> width >> height;
    const QRect rectangle(x, y, width, height);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The virtual geometry spans the whole desktop, not just the primary screen, and a partial
    // overlap is enough. Text that holds no numbers reads as zeros, an empty rectangle that
    // intersects nothing.
    if (screen && rectangle.intersects(screen->virtualGeometry())) {
        window->resize(width, height);
        window->move(x, y);
    }
}
