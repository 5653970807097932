#pragma once

#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QSharedPointer>

class KivDataWindow;
class KivPairModel;
class QSignalMapper;

// The main window's Favorites menu: across every favourites list of the
// followed window's document, the favourites marked for it, as one list
// sorted by the text shown, each run in that window under its own list id.
// The list is kept until the window's document is modified or another
// window is followed. GUI thread only.
class MenuComposizioniPreferite : public QMenu
{
    Q_OBJECT

public:
    explicit MenuComposizioniPreferite(QWidget* parent);

    void SetKivDataWindow(KivDataWindow* window);
    bool HaPreferiti() const;

    // Keys are the list id, "::" and the favourite's name.
    virtual QSharedPointer<KivPairModel> GetListaCompPreferite() const;

protected slots:
    void onCartellaChanged();
    void onPreferitoClicked(const QString& id);
    void RiempiMenu();

private:
    QPointer<KivDataWindow> window;
    QMetaObject::Connection followed;
    QSignalMapper* mapper;
    mutable QSharedPointer<KivPairModel> cache;
};
