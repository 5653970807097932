#pragma once

#include <QDialog>
#include <QUrl>

class KivCartella;
class QListWidget;

// The manager of the installed apps (tasks 2: the program's apps): lists the packages of the user's
// apps folder and installs new ones from local files. Installing from a web address is refused: a
// package from the web is accepted only through a checked download, which this dialog does not
// make.
class DlgGestisciFiltri : public QDialog
{
    Q_OBJECT

public:
    DlgGestisciFiltri(int tasks, KivCartella* document, QWidget* parent = nullptr);

    // The file names of the installed app packages, sorted.
    static QStringList installedApps();

    // Copies a local package into the apps folder, replacing one of the same
    // name only when the copy is complete; false with a message otherwise.
    bool AggiungiFiltro(const QString& path, const QString& name);
    // Refused with a message; nothing is downloaded.
    bool AggiungiFiltroDaUrl(const QUrl& url);

private:
    void reload();

    QListWidget* m_list;
};
