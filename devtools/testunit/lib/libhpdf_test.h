#pragma once

#include <QObject>

// The PDF library must accept the program's own palette PNG image.
class TestLibHpdf : public QObject
{
    Q_OBJECT

private slots:
    void testPng();
};
