#include "platform/inputspecials.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

bool InputSpecials::isUsingImeKeyboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return isImeLocale(QGuiApplication::inputMethod()->locale());
}

bool InputSpecials::isImeLocale(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    return language == QLocale::Chinese || language == QLocale::Japanese;
}

void InputSpecials::NotifyToIme(QWidget* widget, QKeyEvent* event)
{
    // Qt's input context on Linux sees every key press before the widget does,
    // so there is no native event to send to it once more.
    Q_UNUSED(widget)
    Q_UNUSED(event)
}
