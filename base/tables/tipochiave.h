#pragma once

#include <QMultiHash>
#include <QString>

// Key text -> row number index of a table, so a row is found by the value of
// a key field without a scan. A key may map to several rows; a lookup answers
// the row added last. The row list fills `chiavi` directly, in row order.
class TipoChiave
{
public:
    TipoChiave() = default;

    void clear();
    // Adds the key unless the exact text is already present; true when added.
    bool AggiungiChiaveSeNonEsisteGia(const QString& key, int nrRiga);
    void createHashUpperCase();
    int count(const QString& key, Qt::CaseSensitivity cs) const;
    // The row of the key, -1 when absent.
    int GetNrRiga(const QString& key, Qt::CaseSensitivity cs) const;

    QMultiHash<QString, int> chiavi;
    // Built on demand by the first case-insensitive query after a clear, so
    // keys added later are seen case-insensitively only after a refill.
    mutable QMultiHash<QString, int> chiaviMaiuscole;

private:
    void ensureUpperCase() const;
};
