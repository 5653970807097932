#pragma once

#include "system/prefetch.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <utility>

// Short texts a reader of many rows meets over and over (dates, accounts,
// codes) made once: for the same characters it gives the text it made
// before, which the rows then share. A fixed table: nothing grows, texts met
// once just pass through.
//
// Each hash has two slots of texts and one of characters alone. A new text
// leaves only its characters there; met again it takes the first slot of
// texts, whose text moves to the second. Most rows hold texts of their own
// (amounts, numbers), which so only ever take one another's place, cost no
// count on the way and leave the texts that do repeat where they are.
class TestiRipetuti
{
    // Up to 16 characters as their count and four words that between them
    // hold every character: from 4 characters on, the first and the last
    // four (or eight), which overlap in a shorter text. Equal keys are equal
    // texts; the slot of no text has count 0.
    struct Chiave
    {
        quint64 parole[4];
        quint64 lunghezza;
    };

public:
    QString testo(const QChar* data, int n)
    {
        if (n <= 0 || n > MaxLunghezza)
            return QString(data, n);
        return testo(cerca(data, n), data, n);
    }

    // The key of 1 to MaxLunghezza characters with the place of their slot,
    // for a reader that fetches the slot ahead and looks it up later.
    class Cercato
    {
        friend class TestiRipetuti;
        Chiave chiave;
        unsigned posto;
    };
    static constexpr int MaxLunghezza = 16;
    static Cercato cerca(const QChar* data, int n)
    {
        Q_ASSERT(n > 0 && n <= MaxLunghezza);
        Cercato c;
        c.chiave = chiaveDi(data, n);
        c.posto = indice(c.chiave);
        return c;
    }
    // Fetches the slot testo() will look at: a reader that knows several
    // texts ahead asks for all their slots at once.
    void anticipa(const Cercato& cercato) const
    {
        const char* insieme = reinterpret_cast<const char*>(&insiemi[cercato.posto]);
        prefetchKept(insieme);
        prefetchKept(insieme + 64);
        prefetchKept(insieme + sizeof(Insieme) - 1);
    }
    // The text of the characters `cercato` was made of.
    QString testo(const Cercato& cercato, const QChar* data, int n)
    {
        const Chiave& chiave = cercato.chiave;
        Insieme& insieme = insiemi[cercato.posto];
        // The characters kept in the slot settle a look-up without reading
        // the text, a cache miss each in a large book.
        if (uguali(insieme.primo.chiave, chiave))
            return insieme.primo.testo;
        if (uguali(insieme.secondo.chiave, chiave)) {
            std::swap(insieme.primo, insieme.secondo);
            return insieme.primo.testo;
        }
        if (!uguali(insieme.nuovo, chiave)) {
            insieme.nuovo = chiave;
            return QString(data, n);
        }
        insieme.nuovo = Chiave {};
        congeda(insieme.secondo.testo);
        insieme.secondo = std::move(insieme.primo);
        insieme.primo.chiave = chiave;
        insieme.primo.testo = tenuto(data, n);
        return insieme.primo.testo;
    }
    // Whether the text is one of those kept for good (a literal is not).
    static bool tenuto(const QString& testo)
    {
        const QStringData* d = const_cast<QString&>(testo).data_ptr();
        return d->ref.isStatic() && d->alloc != 0;
    }
    // The text kept for good with the characters of `testo`, for the few
    // texts a pass copies into a record for every row; a literal, the empty
    // text and any past the room as they are.
    static QString tieni(const QString& testo)
    {
        if (testo.isEmpty() || const_cast<QString&>(testo).data_ptr()->ref.isStatic())
            return testo;
        return tenuto(testo.constData(), testo.size());
    }

private:
    // A text met again is kept for good, as a literal is: the rows that name
    // it share it without counting their copies.
    static QString tenuto(const QChar* data, int n);

    static constexpr unsigned Insiemi = 4096;
    static constexpr unsigned Congedati = 16;

    static quint64 parola(const QChar* p)
    {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    static Chiave chiaveDi(const QChar* p, int n)
    {
        Chiave c { { 0, 0, 0, 0 }, quint64(n) };
        if (n > 8) {
            c.parole[0] = parola(p);
            c.parole[1] = parola(p + 4);
            c.parole[2] = parola(p + n - 8);
            c.parole[3] = parola(p + n - 4);
        } else if (n >= 4) {
            c.parole[0] = parola(p);
            c.parole[1] = parola(p + n - 4);
        } else {
            c.parole[0] = quint64(p[0].unicode()) | quint64(p[n / 2].unicode()) << 16
                | quint64(p[n - 1].unicode()) << 32;
        }
        return c;
    }
    static bool uguali(const Chiave& a, const Chiave& b)
    {
        return ((a.parole[0] ^ b.parole[0]) | (a.parole[1] ^ b.parole[1])
                   | (a.parole[2] ^ b.parole[2]) | (a.parole[3] ^ b.parole[3])
                   | (a.lunghezza ^ b.lunghezza))
            == 0;
    }
    static unsigned indice(const Chiave& c)
    {
        const quint64 h = (c.parole[0] * 0x9E3779B97F4A7C15ULL)
            ^ (c.parole[1] * 0xC2B2AE3D27D4EB4FULL) ^ (c.parole[2] * 0x165667B19E3779F9ULL)
            ^ (c.parole[3] * 0xD6E8FEB86659FD93ULL) ^ c.lunghezza;
        return unsigned((h * 0x9E3779B97F4A7C15ULL) >> 52) & (Insiemi - 1);
    }
    // A text leaves its slot through a short queue: the slot's text is
    // usually one made long before and no longer in the cache, so it is
    // fetched now and released only when the queue comes round to it.
    void congeda(QString& uscente)
    {
        prefetchKeptForWrite(uscente.data_ptr());
        qSwap(congedati[prossimo++ % Congedati], uscente);
    }

    struct Posto
    {
        Chiave chiave {};
        QString testo;
    };
    struct Insieme
    {
        Posto primo;
        Posto secondo;
        Chiave nuovo {};
    };
    std::array<Insieme, Insiemi> insiemi;
    std::array<QString, Congedati> congedati;
    unsigned prossimo = 0;
};
