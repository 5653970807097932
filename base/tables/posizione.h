#pragma once

class QModelIndex;

// A cell position, column first. Its ordering is partial: a position is
// smaller only when both its row and its column are, so it must never be
// used as a sort or map key.
class Posizione
{
public:
    Posizione() = default;
    Posizione(int colonna, int riga)
        : colonna(colonna)
        , riga(riga)
    {
    }
    // (0, 0) for an invalid index.
    explicit Posizione(const QModelIndex& index);
    Posizione(const Posizione&) = default;
    Posizione& operator=(const Posizione&) = default;
    virtual ~Posizione() = default;

    virtual void SetPosizione(int colonna, int riga);

    bool operator==(const Posizione& other) const
    {
        return colonna == other.colonna && riga == other.riga;
    }
    bool operator!=(const Posizione& other) const { return !(*this == other); }
    bool operator<(const Posizione& other) const
    {
        return riga < other.riga && colonna < other.colonna;
    }
    bool operator>(const Posizione& other) const
    {
        return riga > other.riga && colonna > other.colonna;
    }

    int colonna = 0;
    int riga = 0;
};
