/*
 * Each entry ties its action to a path in one shared signal mapper, which passes that path to the
 * subclass's click handler; aboutToShow runs the subclass's rebuild.
 */
#include "ui/kivapp/filtri/imenuaddons.h"

#include "kivapp/filtri/ifilter.h"

#include <QSignalMapper>

#include <algorithm>

IMenuAddons::IMenuAddons(QWidget* parent)
    : QMenu(parent)
    , mapper(new QSignalMapper(this))
{
    // Only the signals are joined here: AggiornaMenu is pure virtual in this class, so a first
    // fill has to come from a subclass constructor.
    connectMapper();
}

IMenuAddons::IMenuAddons(const QString& title, QWidget* parent)
    : QMenu(title, parent)
    , mapper(new QSignalMapper(this))
{
    connectMapper();
}

IMenuAddons::~IMenuAddons()
{
    delete mapper;
}

void IMenuAddons::connectMapper()
{
    connect(mapper, &QSignalMapper::mappedString, this, &IMenuAddons::OnAddonClicked);
    connect(this, &QMenu::aboutToShow, this, &IMenuAddons::AggiornaMenu);
}

void IMenuAddons::AggiungiAddon(const QString& path, const QString& text)
{
    QAction* action = addAction(text);
    connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
    mapper->setMapping(action, path);
}

QList<QPair<QString, QString>> IMenuAddons::sortedByDescription(const QList<IFilter*>& addons)
{
    QList<QPair<QString, QString>> entries;
    for (IFilter* addon : addons) {
        if (addon)
            entries.append(qMakePair(addon->GetFilterPath(), addon->GetDescrizione()));
    }
    // The sort is stable, so add-ons with equal descriptions keep the order of the incoming list.
    std::stable_sort(entries.begin(), entries.end(),
        [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
            return QString::localeAwareCompare(a.second, b.second) < 0;
        });
    return entries;
}
