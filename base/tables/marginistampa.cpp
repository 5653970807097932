/*
 * Stores print margins as integer texts in a field map, converting between millimetres outside and
 * tenths of a millimetre inside. Setters round, clamp and write through setTenths, and length
 * getters come back through getMm, so a value read is the rounded one and not always the one set.
 * The four page margins round up, while header, footer and binding are truncated.
 */
#include "base/tables/marginistampa.h"

#include "system/cstringnumero.h"

#include <cmath>

namespace {
// Keeps absurd or not-a-number lengths from overflowing the stored int.
constexpr float maxTenths = 1.0e9f;

int clampedTenths(float tenths)
{
    // Has to come first: NaN fails both comparisons below and would reach the cast, whose result
    // is then undefined.
    if (std::isnan(tenths))
        return 0;
    if (tenths > maxTenths)
        return static_cast<int>(maxTenths);
    if (tenths < -maxTenths)
        return -static_cast<int>(maxTenths);
    return static_cast<int>(tenths);
}

// 12.34 mm becomes 123.4, is raised to 124 and reads back as 12.4 mm.
int tenthsRoundedUp(float mm)
{
    return clampedTenths(std::ceil(mm * 10.0f));
}

// 12.34 mm becomes 123 tenths and reads back as 12.3 mm; the cast in clampedTenths drops the
// fraction towards zero.
int tenthsTruncated(float mm)
{
    return clampedTenths(mm * 10.0f);
}
} // namespace

MarginiStampa::MarginiStampa()
{
    // These are tenths already, so they skip the rounding helpers: 250 is 25 mm.
    setTenths(NcdTop, 250);
    setTenths(NcdBottom, 200);
    setTenths(NcdLeft, 250);
    setTenths(NcdRight, 200);
    setTenths(NcdIntestazione, 100);
    setTenths(NcdPieDiPagina, 100);
    AdattaMargini(true);
}

MarginiStampa::MarginiStampa(const QMarginsF& margins, float binding)
{
    SetMargins(margins);
    Intestazione(10.0f);
    PieDiPagina(10.0f);
    Rilegatura(binding);
}

MarginiStampa::MarginiStampa(float left, float top, float right, float bottom, float binding)
{
    MarginLeft(left);
    MarginTop(top);
    MarginRight(right);
    MarginBottom(bottom);
    Intestazione(10.0f);
    PieDiPagina(10.0f);
    Rilegatura(binding);
}

void MarginiStampa::setTenths(int ncd, int tenths)
{
    m_fields.CampoDatiSet(ncd, CStringNumero::ConvFromInt(tenths));
}

float MarginiStampa::getMm(int ncd) const
{
    QString text;
    m_fields.CampoDatiGet(ncd, text);
    return static_cast<float>(CStringNumero::ConvToi(text)) / 10.0f;
}

void MarginiStampa::MarginTop(float mm)
{
    setTenths(NcdTop, tenthsRoundedUp(mm));
}

void MarginiStampa::MarginBottom(float mm)
{
    setTenths(NcdBottom, tenthsRoundedUp(mm));
}

void MarginiStampa::MarginLeft(float mm)
{
    setTenths(NcdLeft, tenthsRoundedUp(mm));
}

void MarginiStampa::MarginRight(float mm)
{
    setTenths(NcdRight, tenthsRoundedUp(mm));
}

void MarginiStampa::SetMargins(const QMarginsF& margins)
{
    // Each side goes through its own setter, so a QMarginsF is rounded up like single values.
    MarginLeft(static_cast<float>(margins.left()));
    MarginTop(static_cast<float>(margins.top()));
    MarginRight(static_cast<float>(margins.right()));
    MarginBottom(static_cast<float>(margins.bottom()));
}

void MarginiStampa::Intestazione(float mm)
{
    setTenths(NcdIntestazione, tenthsTruncated(mm));
}

void MarginiStampa::PieDiPagina(float mm)
{
    setTenths(NcdPieDiPagina, tenthsTruncated(mm));
}

void MarginiStampa::Rilegatura(float mm)
{
    setTenths(NcdRilegatura, tenthsTruncated(mm));
}

void MarginiStampa::AdattaMargini(bool adapt)
{
    // The switch shares the numeric text form of the lengths; on reading, any number other than 0
    // counts as on.
    setTenths(NcdAdattaMargini, adapt ? 1 : 0);
}

float MarginiStampa::MarginTop() const
{
    return getMm(NcdTop);
}

float MarginiStampa::MarginBottom() const
{
    return getMm(NcdBottom);
}

float MarginiStampa::MarginLeft() const
{
    return getMm(NcdLeft);
}

float MarginiStampa::MarginRight() const
{
    return getMm(NcdRight);
}

float MarginiStampa::Intestazione() const
{
    return getMm(NcdIntestazione);
}

float MarginiStampa::PieDiPagina() const
{
    return getMm(NcdPieDiPagina);
}

float MarginiStampa::Rilegatura() const
{
    return getMm(NcdRilegatura);
}

bool MarginiStampa::AdattaMargini() const
{
    QString text;
    m_fields.CampoDatiGet(NcdAdattaMargini, text);
    return CStringNumero::ConvToi(text) != 0;
}

QMarginsF MarginiStampa::GetMargins() const
{
    // QMarginsF takes left, top, right, bottom, which differs from the order of the field numbers.
    return QMarginsF(MarginLeft(), MarginTop(), MarginRight(), MarginBottom());
}
