#pragma once

#include "kivapp/invoices/jsonvatamounts.h"

#include <QObject>
#include <QTest>

// How QCOMPARE shows an amount triple: [exclusive,VAT,inclusive], zeros as 0.
namespace QTest {
template <> char* toString(const JsonVatAmounts& amounts);
} // namespace QTest

// Built-in self-test of the JSON invoice: parsing, one item's amounts, the
// sums of an item list and its total items by level.
class TestJSonInvoice : public QObject
{
    Q_OBJECT

private slots:
    void testParseInvoice();
    void testInvoiceItem();
    void testInvoiceItemList();
    void testInvoiceItemListTotals();
};
