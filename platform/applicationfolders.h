#pragma once

#include <QString>
#include <QStringList>

// Where installed programs live on this system.
class ApplicationFolders
{
public:
    ApplicationFolders() = delete;

    // The system's folders of installed programs, "Applications" in the
    // user's home folder and the folder this build puts the program in.
    static QStringList standardApplicationFolders();
    // Whether the folder lies in one of them, compared without regard to case.
    static bool isInApplicationsFolder(const QString& programFolder);
};
