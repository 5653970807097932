#pragma once

#include <QString>

class QKeyEvent;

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

    // Hands the key press being processed once more to the input method, for
    // the object that has the keyboard focus now. Linux keeps no current
    // native event, so the press itself is given: the platform's input
    // context takes it (and composes for that object through input-method
    // events), or the press reaches the object as typed.
    static void sendCurrentEvent(QKeyEvent* event);

    // The desktop's beep, through the sound the user interface sets at start;
    // silent when none is set (no GUI application).
    static void beep();
    static void setBeep(void (*sound)());
};
