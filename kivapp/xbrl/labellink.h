#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/label.h"
#include "kivapp/xbrl/labelarc.h"
#include "kivapp/xbrl/locator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One label linkbase file: its label links' locators, label arcs and label
// resources; arcs are resolved on their from side only, since their to side
// names label resources. Every fault is a message. A plain value: the
// constructor does all the reading.
class LabelLink
{
public:
    LabelLink() = default;
    explicit LabelLink(QString path);

    void ReadChildLocators();
    void ReadChildLabelArcs();
    void ReadChildLabels();
    // The last locator of a label wins, whatever its role.
    void ResolveLocators();

    QString filePath;
    QStringList roleRefs;
    QByteArray content;
    QList<Locator> locators;
    QList<LabelArc> arcs;
    QList<Label> labels;
    QList<TipoMessaggio> errors;
};
