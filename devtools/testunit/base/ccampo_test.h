#pragma once

#include <QObject>

// The field-map self-test of the developer menu; it checks nothing yet.
class TestContCampo : public QObject
{
    Q_OBJECT

private slots:
    void test1();
};
