// Precompiled header: the Qt headers nearly every file of the program uses.
#pragma once
#include <QByteArray>
#include <QChar>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
