#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/definitionarc.h"
#include "kivapp/xbrl/locator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One definition linkbase file: its definition links' locators and arcs,
// each tagged with the role of its link element and each arc resolved to
// its locators; every fault is a message. A plain value: the constructor
// does all the reading.
class DefinitionLink
{
public:
    DefinitionLink() = default;
    explicit DefinitionLink(QString path);

    void ReadChildLocators();
    void ReadChildDefinitionArcs();
    void ResolveLocators();
    void ResolveLocators(DefinitionArc& arc);
    Locator GetLocator(QString label, QString role) const;
    // Every arc for an empty role.
    QList<DefinitionArc> GetDefinitionArcs(QString role) const;

    QString filePath;
    QStringList roleRefs;
    // Kept: every pass parses it again.
    QByteArray content;
    QList<Locator> locators;
    QList<DefinitionArc> arcs;
    QList<TipoMessaggio> errors;
};
