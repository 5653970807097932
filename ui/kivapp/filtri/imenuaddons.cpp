#include "ui/kivapp/filtri/imenuaddons.h"

#include <QSignalMapper>

IMenuAddons::IMenuAddons(QWidget* parent)
    : QMenu(parent)
    , mapper(new QSignalMapper(this))
{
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
