/*
 * Finds table rows by key text through two hashes: one with the keys as given, filled by the
 * callers, and one in upper case derived from it when a case-insensitive query needs it. An empty
 * upper-case hash means not built yet, so clear() has to empty both.
 */
#include "base/tables/tipochiave.h"

void TipoChiave::clear()
{
    chiavi.clear();
    chiaviMaiuscole.clear();
}

bool TipoChiave::AggiungiChiaveSeNonEsisteGia(const QString& key, int nrRiga)
{
    if (chiavi.contains(key))
        return false;
    chiavi.insert(key, nrRiga);
    return true;
}

void TipoChiave::createHashUpperCase()
{
    chiaviMaiuscole.clear();
    ensureUpperCase();
}

void TipoChiave::ensureUpperCase() const
{
    if (!chiaviMaiuscole.isEmpty())
        return;
    // values() lists one key's rows most recent first; inserting them oldest
    // first keeps the same order, so both tables answer the row added last.
    const QList<QString> keys = chiavi.uniqueKeys();
    // Distinct keys only: values() already returns all rows of a key, so a repeated key would
    // insert its rows again.
    for (const QString& key : keys) {
        const QList<int> rows = chiavi.values(key);
        const QString upper = key.toUpper();
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            chiaviMaiuscole.insert(upper, *it);
    }
}

int TipoChiave::count(const QString& key, Qt::CaseSensitivity cs) const
{
    if (chiavi.isEmpty())
        return 0;
    if (cs == Qt::CaseSensitive)
        return chiavi.count(key);
    ensureUpperCase();
    return chiaviMaiuscole.count(key.toUpper());
}

// The exact spelling wins even when case is ignored; the upper-case table is asked only after that
// fails.
int TipoChiave::GetNrRiga(const QString& key, Qt::CaseSensitivity cs) const
{
    const auto exact = chiavi.constFind(key);
    if (exact != chiavi.constEnd())
        return exact.value();
    if (cs == Qt::CaseSensitive)
        return -1;
    ensureUpperCase();
    const auto upper = chiaviMaiuscole.constFind(key.toUpper());
    return upper != chiaviMaiuscole.constEnd() ? upper.value() : -1;
}
