#include "platform/objcbridge.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>
#include <private/qinputmethod_p.h>
#include <qpa/qplatforminputcontext.h>

namespace {

// Part n of the kernel version ("6.1.0-18-amd64" gives 6, 1 and 0); a missing
// or unreadable part is 0.
int kernelVersionPart(int n)
{
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    if (n >= parts.size())
        return 0;
    const QString& part = parts.at(n);
    int digits = 0;
    // At most nine digits, so the value always fits an int.
    while (digits < part.size() && digits < 9 && part.at(digits) >= QLatin1Char('0')
        && part.at(digits) <= QLatin1Char('9'))
        ++digits;
    return part.left(digits).toInt();
}

} // namespace

QString ObjCBridge::getFolderPath(paths domain)
{
    if (domain == userDomain)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QStringList all
        = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    return all.isEmpty() ? QString() : all.last();
}

int ObjCBridge::getSystemMajorVersion()
{
    return kernelVersionPart(0);
}

int ObjCBridge::getSystemMinorVersion()
{
    return kernelVersionPart(1);
}

int ObjCBridge::getSystemPatchVersion()
{
    return kernelVersionPart(2);
}

void ObjCBridge::sendCurrentEvent(QKeyEvent* event)
{
    QObject* focus = QGuiApplication::focusObject();
    if (!event || !focus)
        return;
    // The context the application's input method reads its language from.
    QPlatformInputContext* context
        = QInputMethodPrivate::get(QGuiApplication::inputMethod())->platformInputContext();
    if (context && context->isValid() && context->filterEvent(event))
        return;
    QCoreApplication::sendEvent(focus, event);
}

namespace {

void (*&beepSound())()
{
    static void (*sound)() = nullptr;
    return sound;
}

} // namespace

void ObjCBridge::beep()
{
    if (beepSound())
        beepSound()();
}

void ObjCBridge::setBeep(void (*sound)())
{
    beepSound() = sound;
}
