#pragma once

#include <QString>
#include <QStringList>

class TextDef;

// Checks a favourite's name as the user types it: not empty, not reserved,
// not the name of another favourite regardless of case. The name the
// favourite has now is always accepted.
class PreferitiNameValidator
{
public:
    PreferitiNameValidator() = default;
    PreferitiNameValidator(QStringList nomi, const QString& nomeCorrente);

    // On failure errore, when given, holds the message; on success it is
    // emptied.
    bool Validate(const QString& nome, TextDef* errore) const;

private:
    QStringList nomi;
    QString nomeCorrente;
};
