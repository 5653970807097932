/*
 * Collects style changes and applies them to style numbers. Each setter stores a value with a
 * flag, and Applica changes size, italic and bold only where the flag is set, so one request can
 * serve many styles. Size 120 with bold on turns 80 into 120 | BitBold.
 */
#include "base/tables/stilemodifica.h"

#include "base/tables/stileriga.h"

void StileModifica::SetBold(bool bold)
{
    m_changeBold = true;
    m_bold = bold;
}

void StileModifica::SetItalic(bool italic)
{
    m_changeItalic = true;
    m_italic = italic;
}

void StileModifica::SetTipo(int sizeCode)
{
    m_changeSize = true;
    m_sizeCode = sizeCode;
}

void StileModifica::SetStileNr(int styleNr)
{
    m_changeNumber = true;
    m_styleNumber = styleNr;
}

int StileModifica::Applica(int styleNr) const
{
    // A requested number of 0 means none, whatever the flag says.
    int style = m_styleNumber != 0 ? m_styleNumber : styleNr;
    if (m_changeSize)
        style = StileRiga::StileSetTipo(style, m_sizeCode);
    if (m_changeItalic)
        style = StileRiga::StileSetItalic(style, m_italic);
    if (m_changeBold)
        style = StileRiga::StileSetBold(style, m_bold);
    return style;
}
