// A menu of add-ons that rebuilds itself each time it is about to show; an
// entry knows only its add-on's path, and a click looks the add-on up again
// in a freshly loaded library. GUI thread only.
#pragma once

#include <QList>
#include <QMenu>
#include <QPair>

class IFilter;
class QSignalMapper;

class IMenuAddons : public QMenu
{
    Q_OBJECT

public:
    explicit IMenuAddons(QWidget* parent);
    IMenuAddons(const QString& title, QWidget* parent);
    ~IMenuAddons() override;

    virtual bool IsEmpty() const { return actions().isEmpty(); }

    void AggiungiAddon(const QString& path, const QString& text);

    // Paths and descriptions in the order of IFilter::FilterDescrLessThan;
    // every header lookup reads the script text again, so each description
    // is read once.
    static QList<QPair<QString, QString>> sortedByDescription(const QList<IFilter*>& addons);

protected slots:
    virtual void AggiornaMenu() = 0;
    virtual void OnAddonClicked(const QString& nameAddon) = 0;

private:
    void connectMapper();

    QSignalMapper* mapper;
};
