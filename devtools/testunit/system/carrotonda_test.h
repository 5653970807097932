#pragma once

#include <QObject>

// Built-in self-test of the rounding rule's equality.
class TestCArrotonda : public QObject
{
    Q_OBJECT

private slots:
    void compare();
};
