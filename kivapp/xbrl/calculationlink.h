#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/calculationarc.h"
#include "kivapp/xbrl/locator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One calculation linkbase file: its calculation links' locators and arcs,
// each tagged with the role of its link element and each arc resolved to
// its locators; every fault is a message. A plain value: the constructor
// does all the reading.
class CalculationLink
{
public:
    CalculationLink() = default;
    explicit CalculationLink(QString path);

    void ReadChildLocators();
    void ReadChildCalculationArcs();
    void ResolveLocators();
    void ResolveLocators(CalculationArc& arc);
    Locator GetLocator(QString label, QString role) const;
    // Every arc for an empty role.
    QList<CalculationArc> GetCalculationArcs(QString role) const;

    QString filePath;
    QStringList roleRefs;
    // Kept: every pass parses it again.
    QByteArray content;
    QList<Locator> locators;
    QList<CalculationArc> arcs;
    QList<TipoMessaggio> errors;
};
