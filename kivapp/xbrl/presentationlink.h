#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/locator.h"
#include "kivapp/xbrl/presentationarc.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One presentation linkbase file: its presentation links' locators and arcs,
// each tagged with the role of its link element and each arc resolved to
// its locators; every fault is a message. A plain value: the constructor
// does all the reading.
class PresentationLink
{
public:
    PresentationLink() = default;
    explicit PresentationLink(QString path);

    void ReadChildLocators();
    void ReadChildPresentationArcs();
    void ResolveLocators();
    void ResolveLocators(PresentationArc& arc);
    Locator GetLocator(QString label, QString role) const;
    // Every arc for an empty role.
    QList<PresentationArc> GetPresentationArcs(QString role) const;

    QString filePath;
    QStringList roleRefs;
    // Kept: every pass parses it again.
    QByteArray content;
    QList<Locator> locators;
    QList<PresentationArc> arcs;
    QList<TipoMessaggio> errors;
};
