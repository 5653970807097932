#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/locator.h"
#include "kivapp/xbrl/referencearc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One reference linkbase file: its reference links' locators and arcs,
// each tagged with the role of its link element and each arc resolved to
// its locators; every fault is a message. A plain value: the constructor
// does all the reading.
class ReferenceLink
{
public:
    ReferenceLink() = default;
    explicit ReferenceLink(QString path);

    void ReadChildLocators();
    void ReadChildReferenceArcs();
    void ResolveLocators();
    void ResolveLocators(ReferenceArc& arc);
    Locator GetLocator(QString label, QString role) const;

    QString filePath;
    // Kept: every pass parses it again.
    QByteArray content;
    QList<Locator> locators;
    QList<ReferenceArc> arcs;
    QList<TipoMessaggio> errors;
};
