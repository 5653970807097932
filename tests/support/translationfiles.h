#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Translation files for the tests, written as Qt translation sources and
// compiled with the lrelease of the build.
struct TsMessage
{
    QString context;
    QString source;
    QString comment;
    // One entry for a plain message, one per plural form for a counted one.
    QStringList translations;
    bool numerus = false;
};

// The entries a translation file uses to describe its language.
QVector<TsMessage> tsModuleInfo(
    const QString& localeName, const QString& qtFile, const QString& language = QString());

// Writes <dir>/<name>.ts for the language and compiles it into <dir>/<name>.qm;
// returns the path of the .qm file, or an empty string on failure.
QString compileTranslation(const QString& dir, const QString& name, const QString& language,
    const QVector<TsMessage>& messages);
