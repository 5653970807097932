#pragma once

#include <QObject>

// Built-in self-test of the balance sheet by classes on three documents:
// the profit checks for the year and for February 2013, and the warning for
// transactions without a date.
class TestReportBilancio : public QObject
{
    Q_OBJECT

private slots:
    void testVerificaUtileBilancio();
};
