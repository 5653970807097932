#pragma once

#include <QMenu>
#include <QPointer>
#include <QString>

class IPreferiti;
class KivAction;
class KivPairModel;
class QSignalMapper;

// A drop-down of the favourites of one list, read from a store it is given
// (not owned; it must outlive the menu) or, through the document's engine,
// from a favourites id. It is filled afresh each time before it shows, so it
// never lists a favourite deleted meanwhile; without a source it lists
// nothing. A default entry, when set, comes first and stands for the list's
// "__default__" row. GUI thread only.
class MenuPreferiti : public QMenu
{
    Q_OBJECT

public:
    explicit MenuPreferiti(QWidget* parent);
    MenuPreferiti(const IPreferiti* store, QWidget* parent);
    MenuPreferiti(KivAction* engine, const QString& id, QWidget* parent);

    // Setting one kind of source clears the other.
    void SetPreferiti(const IPreferiti* store);
    void SetPreferiti(KivAction* engine, const QString& id);
    // Lists the favourites not marked for menus too.
    void SetVisualizzaNascosti(bool visualizza) { nascosti = visualizza; }
    // Appends "..." to the entries that open their dialog.
    void SetVisualizzaEllipsis(bool visualizza) { ellipsis = visualizza; }
    // An empty name clears the default entry.
    void SetDefaultAction(const QString& nomePreferito, const QString& descrPreferito);
    void ClearDefaultAction();
    // The number of entries the menu shows when it opens.
    int NrPreferitiVisibili() const;

public slots:
    virtual void Seleziona(const QString& nome);

protected slots:
    virtual void RiempiMenu();

public:
    // The store's id, else the engine's favourites id, else empty.
    virtual QString GetIdPreferiti() const;
    virtual void GetListaPreferiti(KivPairModel& model) const;

signals:
    void PreferitoClicked(QString idPreferiti, QString nomePreferito);

private:
    QSignalMapper* mapper;
    const IPreferiti* store = nullptr;
    QPointer<KivAction> engine;
    QString id;
    bool nascosti = false;
    bool ellipsis = true;
    QString nomeDefault;
    QString descrDefault;
};
