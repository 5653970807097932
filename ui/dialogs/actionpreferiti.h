#pragma once

#include <QAction>
#include <QString>

class KivDataWindow;

// An action that runs one favourites id of a document window: the favourite
// set as its default, else the system favourite, straight away with its
// dialog when the id has no other favourites, else as the favourite asks.
// Without a window it runs in the document window that holds its parent
// widget, looked up when it is triggered. GUI thread only.
class ActionPreferiti : public QAction
{
    Q_OBJECT

public:
    ActionPreferiti(KivDataWindow* window, const QString& id, QWidget* parent);

    const QString& Id() const { return id; }
    // The favourite a plain click runs; its description becomes the status
    // tip.
    void SetDefaultAction(const QString& nome, const QString& descr);

private:
    void run();
    KivDataWindow* window() const;

    KivDataWindow* finestra;
    QString id;
    QString nomeDefault;
};
