#pragma once

// Where a part of a multi-part value lies: its index (-1 not found, -2 the
// position lies in the remark), its first character and the position after
// its last character.
class TipoCampoConPartiInfo
{
public:
    int id = -1;
    int start = -1;
    int end = -1;
};
