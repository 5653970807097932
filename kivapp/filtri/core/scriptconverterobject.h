#pragma once

#include <QObject>
#include <QString>

// What "Kivara.Converter" does alike on both script engines with plain
// texts: JSON and XML, the natural order of texts, and times between the
// script form, the internal form and the user's. Each engine's converter
// derives from it and adds the conversions that read its engine's values.
// A value that cannot be converted gives the empty text. Keeps no state.
class ScriptConverterObject : public QObject
{
    Q_OBJECT

public slots:
    QString jsonToXml(const QString& jsonText);
    // Indented for format 1, compact otherwise.
    QString xmlToJson(const QString& xmlText, int format = 1);
    int naturalCompare(const QString& a, const QString& b, bool caseSensitive = true);
    // "hh:mm:ss", with the milliseconds when they are not zero.
    QString toInternalTimeFormat(const QString& string);
    // An empty format is "hh:mm".
    QString toLocaleTimeFormat(const QString& string, const QString& format = QString());

protected:
    explicit ScriptConverterObject(QObject* parent);
};
