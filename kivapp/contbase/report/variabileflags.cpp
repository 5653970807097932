/*
 * Keeps the options as a list of entry texts and parses them again at each access, with FlagToPair
 * cutting an entry into name and value. The typed readers other than the boolean one build on
 * GetStringFlag, and the typed writers end in SetFlag, which replaces or adds an entry, or in
 * CancellaFlag, which removes it. Among entries of the same name the first one answers and is the
 * one SetFlag replaces, while CancellaFlag removes them all. Changes raise the modified mark; Set
 * and Clear give it the value passed in.
 */
#include "kivapp/contbase/report/variabileflags.h"

#include <QtDebug>

namespace {

bool isDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return true;
    // Below 128 only 0 to 9 are decimal digits, so the Unicode category is looked up just for
    // characters above that.
    return u >= 128 && c.category() == QChar::Number_DecimalDigit;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

VariabileFlags::VariabileFlags(const QString& opzioni)
    : flags(opzioni.split(QLatin1Char(FLAG_SEPARATOR), Qt::SkipEmptyParts))
{
}

QString VariabileFlags::Get() const
{
    // Empty entries were dropped at splitting, so "A;;B" comes back as "A;B".
    return flags.join(QLatin1Char(FLAG_SEPARATOR));
}

bool VariabileFlags::Modified(bool reset)
{
    const bool was = modificato;
    if (was && reset)
        modificato = false;
    return was;
}

void VariabileFlags::FlagToPair(
    const QString& flag, QString& nome, QString& valore, bool noDigitSplit) const
{
    // Looked for before any digit, so "A1=5" gives "A1" and "5", not "A" and "1=5". An equals sign
    // at position 0 has no name before it and does not count.
    const int uguale = flag.indexOf(QLatin1Char('='));
    if (uguale > 0) {
        nome = flag.left(uguale).trimmed();
        valore = flag.mid(uguale + 1).trimmed();
        return;
    }
    if (!noDigitSplit) {
        const int cifra = FirstDigitPos(flag);
        // A digit in first place leaves no name to split off: "2G" stays whole, as a name with an
        // empty value.
        if (cifra >= 1) {
            nome = flag.left(cifra).trimmed();
            valore = flag.mid(cifra).trimmed();
            return;
        }
    }
    nome = flag.trimmed();
    valore = QString();
}

QString VariabileFlags::PairToFlag(const char* nome, const QString& valore) const
{
    const QString name = QString::fromLatin1(nome);
    if (valore.isEmpty())
        return name;
    return name + QLatin1Char('=') + valore;
}

int VariabileFlags::FirstDigitPos(const QString& testo)
{
    for (int i = 0; i < testo.size(); ++i) {
        if (isDigit(testo.at(i)))
            return i;
    }
    return -1;
}

void VariabileFlags::CancellaFlag(const char* nome)
{
    const QString wanted = QString::fromLatin1(nome);
    // Backwards, so that a removal does not shift the entries still to be visited.
    for (int i = flags.size() - 1; i >= 0; --i) {
        QString n, v;
        FlagToPair(flags.at(i), n, v, false);
        // The whole entry is compared as well: "G2" splits into "G" and "2", so its split name
        // alone would not match the wanted name "G2".
        if (sameName(flags.at(i), wanted) || sameName(n, wanted)) {
            flags.removeAt(i);
            modificato = true;
        }
    }
}

void VariabileFlags::Clear(bool modified)
{
    flags.clear();
    modificato = modified;
}

bool VariabileFlags::GetBooleanFlag(const char* nome) const
{
    const QString wanted = QString::fromLatin1(nome);
    for (const QString& flag : flags) {
        QString n, v;
        // Left unsplit, "G2" answers to the name "G2" and not to "G". Presence alone counts; the
        // value is not looked at.
        FlagToPair(flag, n, v, true);
        if (sameName(n, wanted))
            return true;
    }
    return false;
}

QString VariabileFlags::GetStringFlag(const char* nome) const
{
    QString valore;
    GetStringFlag(nome, valore);
    return valore;
}

// When the name is missing, valore is left as it was. The form returning a text starts from an
// empty one, so it cannot tell a missing entry from a bare name.
bool VariabileFlags::GetStringFlag(const char* nome, QString& valore) const
{
    const QString wanted = QString::fromLatin1(nome);
    for (const QString& flag : flags) {
        QString n, v;
        FlagToPair(flag, n, v, false);
        if (sameName(n, wanted)) {
            valore = v;
            return true;
        }
    }
    return false;
}

bool VariabileFlags::GetIntFlag(const char* nome, int& valore) const
{
    QString testo;
    if (!GetStringFlag(nome, testo))
        return false;
    bool ok = false;
    const int n = testo.toInt(&ok, 10);
    // A value that is not a number reads as 0 and the flag still counts as found.
    valore = ok ? n : 0;
    return true;
}

bool VariabileFlags::GetListFlag(const char* nome, QStringList& valori) const
{
    QString testo;
    if (!GetStringFlag(nome, testo))
        return false;
    valori = testo.split(QLatin1Char(VALUE_SEPARATOR), Qt::SkipEmptyParts);
    return true;
}

void VariabileFlags::ListFlagAdd(const char* nome, const QString& valore)
{
    if (valore.contains(QLatin1Char(VALUE_SEPARATOR))
        || valore.contains(QLatin1Char(FLAG_SEPARATOR))) {
        qWarning() << "Report options: list value refused, it holds a separator:" << valore;
        return;
    }
    QStringList valori;
    // The result can be ignored: a missing flag leaves the list empty, and the value becomes its
    // first.
    GetListFlag(nome, valori);
    if (valori.contains(valore))
        return;
    valori.append(valore);
    SetStringFlag(nome, valori.join(QLatin1Char(VALUE_SEPARATOR)));
}

bool VariabileFlags::ListFlagExist(const char* nome, const QString& valore) const
{
    QStringList valori;
    return GetListFlag(nome, valori) && valori.contains(valore);
}

void VariabileFlags::ListFlagRemove(const char* nome, const QString& valore)
{
    QStringList valori;
    if (!GetListFlag(nome, valori))
        return;
    for (int i = valori.size() - 1; i >= 0; --i) {
        if (valori.at(i).compare(valore, Qt::CaseInsensitive) != 0)
            continue;
        valori.removeAt(i);
        // Taking out the last value leaves the bare name: "L=A" becomes "L", which still reads as
        // found, with an empty list.
        SetStringFlag(nome, valori.join(QLatin1Char(VALUE_SEPARATOR)));
        modificato = true;
    }
}

void VariabileFlags::Set(const QString& opzioni, bool modified)
{
    flags = opzioni.split(QLatin1Char(FLAG_SEPARATOR), Qt::SkipEmptyParts);
    modificato = modified;
}

void VariabileFlags::SetFlag(const QString& flag)
{
    if (flag.contains(QLatin1Char(FLAG_SEPARATOR))) {
        qWarning() << "Report options: value refused, it holds a separator:" << flag;
        return;
    }
    QString nome, valore;
    FlagToPair(flag, nome, valore, false);
    // A nameless entry could never be found again.
    if (nome.isEmpty())
        return;
    for (int i = 0; i < flags.size(); ++i) {
        QString n, v;
        FlagToPair(flags.at(i), n, v, false);
        if (!sameName(n, nome))
            continue;
        // Equal once parsed means no change: setting "G=2" where "G2" stands keeps "G2" and leaves
        // the modified mark alone.
        if (v == valore)
            return;
        flags[i] = flag;
        modificato = true;
        return;
    }
    // New entries go to the front: adding "A" and then "B" to an empty list gives "B;A".
    flags.prepend(flag);
    modificato = true;
}

void VariabileFlags::SetBooleanFlag(const char* nome, bool on)
{
    if (GetBooleanFlag(nome) == on)
        return;
    if (on)
        SetStringFlag(nome, QString());
    else
        CancellaFlag(nome);
}

void VariabileFlags::SetIntFlag(const char* nome, int valore)
{
    int attuale = 0;
    // Compared as numbers, so for the value 2 an existing "G2", "G=2" or "G=02" stays as written.
    if (GetIntFlag(nome, attuale) && attuale == valore)
        return;
    SetStringFlag(nome, QString::number(valore));
}

void VariabileFlags::SetIntShortFlag(const char* nome, int valore)
{
    int attuale = 0;
    if (GetIntFlag(nome, attuale) && attuale == valore)
        return;
    // "G-2" would read back as name "G-", value "2": negative numbers take
    // the "=" form, which reads back the same.
    if (valore < 0)
        SetStringFlag(nome, QString::number(valore));
    else
        SetFlag(QString::fromLatin1(nome) + QString::number(valore));
}

void VariabileFlags::SetStringFlag(const char* nome, const QString& valore)
{
    SetFlag(PairToFlag(nome, valore));
}
