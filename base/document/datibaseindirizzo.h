#pragma once

#include <QString>

class RigaList;

// The owner's address of a document, kept in its system keys.
class DatiBaseIndirizzo
{
public:
    void SysKey_SetSysKeyConValoriVariabili(RigaList& store) const;
    // A member whose key is absent becomes empty.
    void SysKey_SetVaribiliConValoriSysKey(const RigaList& store);

    QString courtesy;
    QString company;
    QString name;
    QString familyName;
    QString street1;
    QString street2;
    QString zip;
    QString city;
    QString region;
    QString country;
    QString web;
    QString email;
    QString phone;
    QString mobile;
    QString fax;
    QString fiscalNumber;
    QString vatNumber;
};
