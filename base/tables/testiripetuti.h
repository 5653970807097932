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
        const uint hash = qHash(cercato);
        Posto& posto = posti[hash & (Posti - 1)];
        // The hash kept beside the text settles most misses without reading
        // the text, a cache miss each in a large book.
        if (posto.hash != hash || QStringView(posto.testo) != cercato) {
            posto.testo = cercato.toString();
            posto.hash = hash;
        }
        return posto.testo;
    }

private:
    static constexpr int MaxLunghezza = 16;
    static constexpr unsigned Posti = 4096;
    struct Posto
    {
        QString testo;
        uint hash = 0;
    };
    std::array<Posto, Posti> posti;
};
