#pragma once

#include <QString>

// Facts of the running operating system and its desktop that Qt does not give
// in the form the program needs. On Linux the version is the kernel's
// (major.minor.patch), the one version every distribution shares.
class ObjCBridge
{
public:
    ObjCBridge() = delete;

    enum paths : int {
        localDomain = 0,
        userDomain = 1,
    };

    // The folder for the program's INI settings of the whole machine (local
    // domain) or of the user: the system and the user configuration folders.
    static QString getFolderPath(paths domain);

    static int getSystemMajorVersion();
    static int getSystemMinorVersion();
    static int getSystemPatchVersion();

    // Hands the event being processed to the application once more, for the
    // input method. Qt's input context on Linux sees every key press before
    // the widget does, so there is nothing to send again: a no-op.
    static void sendCurrentEvent();

    // The desktop's beep, through the sound the user interface sets at start;
    // silent when none is set (no GUI application).
    static void beep();
    static void setBeep(void (*sound)());
};
