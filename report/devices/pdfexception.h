// An error of the PDF library, thrown by the PDF output's error handler and
// carried through the PDF device back to the output, which records it.
#pragma once

#include <exception>

namespace Report {

class PdfException : public std::exception
{
public:
    PdfException(unsigned long errorNumber, unsigned long detailNumber, void* userData)
        : errorNumber(errorNumber)
        , detailNumber(detailNumber)
        , userData(userData)
    {
    }

    const char* what() const noexcept override { return "HPDF Error"; }

    unsigned long errorNumber;
    unsigned long detailNumber;
    // What the handler was given; not owned.
    void* userData;
};

} // namespace Report
