#pragma once

#include <QDateTime>
#include <QString>

// Reserved for the context of an XBRL instance; nothing fills it yet. A
// plain value.
class Context
{
public:
    Context() = default;

    QString id;
    bool hasSegment = false;
    bool hasScenario = false;
    bool isForever = false;
    QString entityScheme;
    QString entityIdentifier;
    QString segment;
    QString scenario;
    QDateTime instant;
    QDateTime startDate;
    QDateTime endDate;
};
