#pragma once

#include <QMenu>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class IPreferiti;
class KivAction;

// A menu of the favourites of one id of an engine, filled afresh each time
// before it shows, so that it never lists a favourite deleted meanwhile.
// Without an engine it lists nothing. GUI thread only.
class MenuPreferiti : public QMenu
{
    Q_OBJECT

public:
    explicit MenuPreferiti(QWidget* parent);

    // Lists the favourites not marked for menus too.
    void SetVisualizzaNascosti(bool visualizza) { nascosti = visualizza; }
    // Appends "..." to the entries that open their dialog.
    void SetVisualizzaEllipsis(bool visualizza) { ellipsis = visualizza; }
    void SetPreferiti(KivAction* engine, const QString& id);
    // The favourites of that store, before any engine's; null lets go.
    void SetPreferiti(QSharedPointer<IPreferiti> store);
    const QString& Id() const { return id; }

signals:
    void PreferitoClicked(QString idPreferiti, QString nomePreferito);

private:
    void fill();

    QPointer<KivAction> engine;
    QSharedPointer<IPreferiti> store;
    QString id;
    bool nascosti = false;
    bool ellipsis = true;
};
