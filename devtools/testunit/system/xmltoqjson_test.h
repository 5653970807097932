/*
 * Compares conversions between XML and JSON, in both directions, with stored results.
 */
#pragma once

#include <QObject>
#include <QString>

class TestXmlToJson : public QObject
{
    Q_OBJECT

private slots:
    void jsonToXml();
    void xmlToJson();

private:
    QString readFromFile(QString path);
    void writeToFile(QString path, QString text);
};
