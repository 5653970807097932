#pragma once

#include "ui/settings/iinfologger.h"

#include <QObject>

class QStandardItem;

// Writes the report as rows of two items, label and value, under an item of
// a model; a section is a row whose label item holds the section's rows.
class InfoLoggerModel : public QObject, public IInfoLogger
{
    Q_OBJECT

public:
    // The item is not owned; the rows are appended under it.
    InfoLoggerModel(QStandardItem* item, QObject* parent);

    using IInfoLogger::addInfo;
    IInfoLogger* addSection(const QString& name) override;
    void addInfo(const QString& label, const QString& value) override;

private:
    QStandardItem* parentItem;
};
