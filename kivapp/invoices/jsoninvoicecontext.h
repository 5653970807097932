#pragma once

#include "system/carrotonda.h"

// The rounding of amounts of one invoice, shared by its items and lists
// through a pointer that must not outlive the invoice.
class JSonInvoiceContext
{
public:
    JSonInvoiceContext() = default;
    explicit JSonInvoiceContext(const CArrotonda& rounding)
        : rounding(rounding)
    {
    }

    void Clear() { rounding = CArrotonda(); }

    CArrotonda rounding;
};
