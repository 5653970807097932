#include "system/csystem.h"

#include "platform/objcbridge.h"
#include "system/cstart.h"
#include "system/cstringtesto.h"
#include "system/setupinternazionale.h"

#include <QDir>
#include <QLocale>
#include <QSysInfo>

void CSystem::CompactMemory() { }

int CSystem::GetCodePageInUse()
{
    return static_cast<int>(QLocale::system().language());
}

int CSystem::GetWindowVersion()
{
    // Stored in every file header and covered by its checksum, but never read
    // back. A fixed value keeps files written on any Linux release
    // byte-identical. 0xFFFF is the code that the version enumeration keeps
    // for a system that is none of its releases.
    return 0xFFFF;
}

QChar CSystem::GetFieldSeparator()
{
    if (!CStart::setupInt)
        return QLatin1Char('_');
    return CStart::setupInt->fieldSeparator;
}

QString CSystem::GetHomePath()
{
    return QDir::homePath();
}

QString CSystem::GetFormatShortDateW(bool twoLetterParts)
{
    if (!CStart::setupInt)
        return QStringLiteral("dd.mm.yy");
    QString format = CStart::setupInt->shortDateFormat.toLower();
    if (twoLetterParts) {
        format = CStringTesto::replaceAllOccurence(
            format, QStringLiteral("mmm"), QStringLiteral("mm"), false, true);
        format = CStringTesto::replaceAllOccurence(
            format, QStringLiteral("ddd"), QStringLiteral("dd"), false, true);
    }
    return format;
}

void CSystem::MessageBeep(int kind)
{
    Q_UNUSED(kind)
    ObjCBridge::beep();
}

QString CSystem::GetOsName()
{
    return QSysInfo::prettyProductName();
}

QString CSystem::GetSystemDetails()
{
    // Three parts as user agents on Linux write them: the desktop family
    // ("X11", also used under Wayland), the system with its processor
    // architecture and kernel version ("Linux x86_64 6_1_0"), and the name of
    // the default locale.
    const QString version = QStringLiteral("%1_%2_%3")
                                .arg(ObjCBridge::getSystemMajorVersion())
                                .arg(ObjCBridge::getSystemMinorVersion())
                                .arg(ObjCBridge::getSystemPatchVersion());
    return QStringLiteral("X11; Linux %1 %2; %3")
        .arg(QSysInfo::currentCpuArchitecture(), version, QLocale().name());
}
