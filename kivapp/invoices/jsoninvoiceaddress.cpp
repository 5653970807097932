/*
 * Reads the city text out of an invoice address's JSON object.
 */
#include "kivapp/invoices/jsoninvoiceaddress.h"

#include "kivapp/invoices/jsoninvoice.h"

QString JsonInvoiceAddress::GetCity() const
{
    return JSonInvoice::ReadText(m_object, JSonInvoice::LABEL_CITY);
}
