// A row's options text ("CASA;TETTO=No;G2") as a list of flags with typed
// reading and writing. An entry is a bare name, "name=value", or the short
// form of a name followed directly by digits ("G2"). Names match ignoring
// case; entries are kept exactly as written. A value may not hold the entry
// separator, nor a list value the value separator: such a value is refused
// with a warning, since stored as it stands it would split the entry at the
// next reading. Plain value class, GUI thread.
#pragma once

#include <QString>
#include <QStringList>

class VariabileFlags
{
public:
    static constexpr char FLAG_SEPARATOR = ';';
    static constexpr char VALUE_SEPARATOR = ',';
    static constexpr int FLAG_NAME_MAX_LEN = 16;

    VariabileFlags() = default;
    explicit VariabileFlags(const QString& opzioni);
    virtual ~VariabileFlags() = default;

    QString Get() const;
    // The modified mark; with reset true it is cleared after reading.
    bool Modified(bool reset);
    void SetModified(bool modified) { modificato = modified; }
    // With noDigitSplit false a name followed directly by digits is split
    // before the first digit ("GR22" is "GR" and "22").
    void FlagToPair(const QString& flag, QString& nome, QString& valore, bool noDigitSplit) const;
    QString PairToFlag(const char* nome, const QString& valore) const;
    // Index of the first decimal digit, -1 when none.
    static int FirstDigitPos(const QString& testo);

    virtual void CancellaFlag(const char* nome);
    virtual void Clear(bool modified);
    virtual bool GetBooleanFlag(const char* nome) const;
    virtual QString GetStringFlag(const char* nome) const;
    virtual bool GetStringFlag(const char* nome, QString& valore) const;
    virtual bool GetIntFlag(const char* nome, int& valore) const;
    virtual bool GetListFlag(const char* nome, QStringList& valori) const;
    virtual void ListFlagAdd(const char* nome, const QString& valore);
    virtual bool ListFlagExist(const char* nome, const QString& valore) const;
    virtual void ListFlagRemove(const char* nome, const QString& valore);
    virtual void Set(const QString& opzioni, bool modified);
    virtual void SetFlag(const QString& flag);
    virtual void SetBooleanFlag(const char* nome, bool on);
    virtual void SetIntFlag(const char* nome, int valore);
    virtual void SetIntShortFlag(const char* nome, int valore);
    virtual void SetStringFlag(const char* nome, const QString& valore);

private:
    QStringList flags;
    bool modificato = false;
};
