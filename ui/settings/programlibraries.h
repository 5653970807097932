#pragma once

#include <QList>
#include <QString>

// The libraries the about box and the system information name, in order:
// each with the version in use at run time, the licence its package states
// and its authors' copyright. One list for the about box and the system
// information, so that the two never disagree.
struct ProgramLibrary
{
    QString name;
    QString version;
    QString licence;
    QString copyright;

    // "<name> <version> under the terms of the <licence>, <copyright>."
    QString notice() const;
};

class ProgramLibraries
{
public:
    static QList<ProgramLibrary> list();
};
