#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>

// Short texts a reader of many rows meets over and over (dates, accounts,
// codes) made once: for the same characters it gives the text it made last
// time, which the rows then share. A fixed table where a new text takes the
// slot of its hash: nothing grows, texts met once just pass through.
class TestiRipetuti
{
public:
    QString testo(const QChar* data, int n)
    {
        if (n <= 0 || n > MaxLunghezza)
            return QString(data, n);
        const QStringView cercato(data, n);
        QString& posto = posti[qHash(cercato) & (Posti - 1)];
        if (QStringView(posto) != cercato)
            posto = cercato.toString();
        return posto;
    }

private:
    static constexpr int MaxLunghezza = 16;
    static constexpr unsigned Posti = 4096;
    std::array<QString, Posti> posti;
};
