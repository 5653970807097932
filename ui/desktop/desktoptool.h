#pragma once

#include <QString>

// The desktop's file manager, default applications and mail program, all
// through argument lists: a path or an address never passes through a shell.
// Nothing waits for the file manager; mailing waits for the mail program's
// answer. GUI thread.
class DesktopTool
{
public:
    DesktopTool() = delete;

    // Shows the file selected in the file manager, or else opens its folder;
    // nothing for an empty path. A relative path is taken from the current
    // folder.
    static void ShowFileInFolder(const QString& filePath);
    static void EditFile(const QString& filePath);
    // Asks the desktop services to open the file with its default
    // application; nothing waits and nothing is reported.
    static void OpenFile(const QString& filePath);
    // Hands the file to the mail program as an attachment; the title is not
    // passed on. True at once for an empty path. False when the mail program
    // cannot start, crashes or reports an error, so the caller can ask the
    // user to attach the file by hand.
    static bool SendFileByMail(const QString& filePath, const QString& title);
    // A new mail in the user's mail client; empty subject and body are left out.
    static void SendMail(const QString& address, const QString& subject, const QString& body);
};
