#pragma once

#include <QAction>
#include <QString>

class KivDataWindow;

// An action that runs one favourites id of a document window: the system
// favourite, straight away with its dialog when the id has no other
// favourites, else as the favourite asks. GUI thread only.
class ActionPreferiti : public QAction
{
    Q_OBJECT

public:
    ActionPreferiti(KivDataWindow* window, const QString& id, QWidget* parent);

    const QString& Id() const { return id; }

private:
    void run();

    KivDataWindow* finestra;
    QString id;
};
