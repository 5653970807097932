// The "size" of the "@page" rule: a named paper size or explicit lengths,
// and an orientation. The dimensions are kept as given (portrait for the
// named sizes); Width() and Height() apply the orientation. A word that is
// not understood clears validity but keeps what the other words gave. A
// single length leaves the other side 0, which callers must refuse.
#pragma once

#include "report/css/cssbasevalue.h"

#include <QSizeF>

namespace Report {

class CssPageSize : public CssBaseValue
{
public:
    enum class PageSize : qint32 {
        Auto = 0,
        Custom = 1,
        A5 = 2,
        A4 = 3,
        A3 = 4,
        B5 = 5,
        B4 = 6,
        Letter = 7,
        Legal = 8,
        Ledger = 9,
    };

    static const QString& STR_A5();
    static const QString& STR_A4();
    static const QString& STR_A3();
    static const QString& STR_B5();
    static const QString& STR_B4();
    static const QString& STR_LETTER();
    static const QString& STR_LEGAL();
    static const QString& STR_LEDGER();
    static const QString& STR_PORTRAIT();
    static const QString& STR_LANSCAPE();
    // Named for writers; no text parses as it.
    static const QString& STR_CUSTOM();

    // Valid, Auto with the dimensions of A4, no orientation.
    CssPageSize();
    // A code other than A5 to Ledger gives Auto with the dimensions of A4.
    CssPageSize(PageSize size, Qt::Orientation orientation);
    explicit CssPageSize(const QString* text);

    // Words split at blanks, in any order; later ones replace earlier ones.
    // The first two absolute lengths give width and height (Custom).
    CssPageSize& Parse(const QString* text) override;
    void Reset() override;

    virtual void SetOrientation(Qt::Orientation orientation);
    virtual void SetSize(PageSize code);
    // Custom, in points.
    virtual void SetSize(double width, double height);

    PageSize Size() const { return size; }
    bool Auto() const { return size == PageSize::Auto; }
    bool Portrait() const { return portrait; }
    bool Landscape() const { return landscape; }
    // Points, oriented: in landscape the longer side is the width, otherwise
    // the shorter one.
    double Width() const;
    double Height() const;
    double WidthMM() const;
    double HeightMM() const;
    QSizeF SizeF() const { return QSizeF(Width(), Height()); }
    // As stored, without the orientation.
    QSizeF PaperSizeF() const { return QSizeF(width, height); }

private:
    PageSize size = PageSize::Auto;
    double width = 0;
    double height = 0;
    bool landscape = false;
    bool portrait = false;
};

} // namespace Report
