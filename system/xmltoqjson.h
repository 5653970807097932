#pragma once

#include <QDomNode>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Converts between XML texts and JSON texts with one fixed mapping:
// an element is an object, its attributes sit under "#attributes", its text
// under "#text", and its child elements are arrays grouped by element name.
// One object is used by one caller at a time.
class XmlToQJson
{
public:
    XmlToQJson() = default;

    QString xmlToJson(const QString& xml, QJsonDocument::JsonFormat format);
    QString jsonToXml(const QString& json);

    void xmlNodeToJson(const QDomNode& node, QJsonObject& object);
    void xmlAttributesToJson(const QDomNode& node, QJsonObject& object);
    void jsonObjectToXml(const QJsonObject& object, QDomNode node);
    void jsonArrayToXml(const QString& name, const QJsonArray& array, QDomNode node);
    void jsonValueToXml(const QJsonValue& value, QDomNode node);

    // Result of the last XML parse: empty message and 0 when it read cleanly.
    QString errorMsg;
    int errorLine = 0;
    int errorColumn = 0;
};
