#pragma once

#include <QFlags>
#include <QString>

// One entry of a pair model: the key handed back to the caller, the value
// shown to the user, and flags. A plain value, copied freely.
class stringPair
{
public:
    enum Flag : quint32 {
        // Picking the entry from a completion list runs the cell's macro
        // once the completion is done.
        ExecuteMacro = 1,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    stringPair() = default;
    stringPair(const QString& key, const QString& value);
    stringPair(const QString& key, const QString& value, QFlags<stringPair::Flag> flags);

    // The text equals the key or the value, case-sensitive.
    bool operator==(const QString& text) const;
    // Keys and values equal; flags are not compared.
    bool operator==(const stringPair& other) const;
    // Natural order of the keys: runs of digits by their numeric value.
    bool operator<(const stringPair& other) const;

    QString key;
    QString value;
    QFlags<stringPair::Flag> flags;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(stringPair::Flags)
