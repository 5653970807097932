#pragma once

#include <QAction>
#include <QPointer>
#include <QString>

class KivCartella;
class KivDataUnit;
class KivDataWindow;
class MenuPreferiti;

// A menu or tool-bar action bound to one favourites id of a document window
// or of a data table. A plain trigger runs the favourite set as its default,
// else the list's default one: with its dialog first while the list shows
// fewer than two favourites, else as that favourite asks. While two or more
// favourites are visible the action carries them as its drop-down; that is
// decided again on every change of its list in the document. A table's
// action runs in the window that shows the table's document, found when it
// is first needed. GUI thread only.
class ActionPreferiti : public QAction
{
    Q_OBJECT

public:
    explicit ActionPreferiti(QWidget* parent);
    ActionPreferiti(KivDataWindow* window, const QString& id, QWidget* parent);
    ActionPreferiti(KivDataUnit* table, const QString& id, QWidget* parent);
    ~ActionPreferiti() override;

    const QString& Id() const { return id; }
    // Follows the document's favourites and, with an engine, makes the
    // drop-down; the favourite chosen in it runs once the menu has closed.
    void CreaMenu(KivCartella* document, QWidget* parent);
    void AggiornaMenu();
    KivDataWindow* GetKivDataWindow();

public slots:
    void PreferitiVisualizza();
    void PreferitiVisualizza(const QString& idPreferiti, const QString& nomePreferito);
    void OnPreferitiChanged(const QString& changedId);
    // An empty name clears the default.
    void SetDefaultAction(const QString& nomePreferito, const QString& descrPreferito);
    void ClearDefaultAction();

private:
    void follow(KivCartella* document, QWidget* parent);
    int visibili() const;

    QString id;
    QPointer<KivDataWindow> window;
    QPointer<KivDataUnit> table;
    // Owned by the widget given; by the action when there was none.
    QPointer<MenuPreferiti> menuPreferiti;
    QString nomeDefault;
    QString descrDefault;
};
