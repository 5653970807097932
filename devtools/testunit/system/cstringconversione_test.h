#pragma once

#include <QObject>

// Fixes how plain text is escaped for HTML, XML and JSON documents.
class TestCStringConversione : public QObject
{
    Q_OBJECT

private slots:
    void StringToHTMLText();
    void stringToXMLText();
    void stringToJSonText();
};
