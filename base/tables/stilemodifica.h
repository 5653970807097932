#pragma once

// A requested change of row styles (the bold, italic and size commands),
// applied to any style number. A new request changes nothing.
class StileModifica
{
public:
    void SetBold(bool bold);
    void SetItalic(bool italic);
    void SetTipo(int sizeCode);
    // A whole style number that replaces the input before the other changes.
    void SetStileNr(int styleNr);

    int Applica(int styleNr) const;

private:
    bool m_changeBold = false;
    bool m_bold = false;
    bool m_changeItalic = false;
    bool m_italic = false;
    bool m_changeSize = false;
    int m_sizeCode = 0;
    bool m_changeNumber = false;
    int m_styleNumber = 0;
};
