#pragma once

// Facts of the running operating system and its desktop that Qt does not give
// in the form the program needs. On Linux the version is the kernel's
// (major.minor.patch), the one version every distribution shares.
class ObjCBridge
{
public:
    ObjCBridge() = delete;

    static int getSystemMajorVersion();
    static int getSystemMinorVersion();
    static int getSystemPatchVersion();

    // The desktop's beep; silent when the process has no GUI application.
    static void beep();
};
