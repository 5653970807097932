/*
 * Builds the report as a tree of model items, with a nested logger for each section, parented to
 * its creator.
 */
#include "ui/settings/infologgermodel.h"

#include <QStandardItem>

InfoLoggerModel::InfoLoggerModel(QStandardItem* item, QObject* parent)
    : QObject(parent)
    , parentItem(item)
{
}

IInfoLogger* InfoLoggerModel::addSection(const QString& name)
{
    auto* section = new QStandardItem(name);
    // The empty second item gives section rows both columns too.
    parentItem->appendRow({ section, new QStandardItem });
    return new InfoLoggerModel(section, this);
}

void InfoLoggerModel::addInfo(const QString& label, const QString& value)
{
    parentItem->appendRow({ new QStandardItem(label), new QStandardItem(value) });
}
