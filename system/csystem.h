#pragma once

#include <QChar>
#include <QString>

// Questions about the operating system and the regional set-up.
class CSystem
{
public:
    CSystem() = delete;

    static void CompactMemory();
    // Language number (QLocale::Language) of the system locale; written into
    // document file headers as their code page.
    static int GetCodePageInUse();
    // Operating-system code written into document file headers.
    static int GetWindowVersion();
    // The regional set-up's field separator, "_" without a set-up.
    static QChar GetFieldSeparator();
    static QString GetHomePath();
    // The regional short date format in lower case ("dd.mm.yy" without a
    // set-up); with the flag, three-letter day and month parts become two.
    static QString GetFormatShortDateW(bool twoLetterParts);
    // The kind of beep is ignored.
    static void MessageBeep(int kind);
    static QString GetOsName();
    // Platform part of the user agent of web requests.
    static QString GetSystemDetails();
};
