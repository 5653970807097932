#include "platform/inputspecials.h"

#include "platform/objcbridge.h"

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

// The editor that the key opened has the keyboard focus: the input method
// serves it.
void InputSpecials::NotifyToIme(QWidget* widget, QKeyEvent* event)
{
    Q_UNUSED(widget)
    ObjCBridge::sendCurrentEvent(event);
}
