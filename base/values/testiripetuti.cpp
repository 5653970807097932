#include "base/values/testiripetuti.h"

#include <QArrayData>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <cstddef>
#include <new>

QString TestiRipetuti::tenuto(const QChar* data, int n)
{
    // Kept for the life of the program, with no count of their own: a copy
    // of one, as a row's field or a record's, is the pointer alone, as for a
    // literal. Each once, whichever reader met it: a book opened again finds
    // the texts it kept before. Room for a hundred thousand or more, far
    // more than books name over and over; past it the texts are ordinary.
    static QBasicMutex mutex;
    static QSet<QString> tenuti;
    static char* libero = nullptr;
    static size_t resta = 0;
    static size_t presi = 0;
    constexpr size_t pezzo = 64 * 1024;
    constexpr size_t massimo = 8 * 1024 * 1024;
    const QString cercato = QString::fromRawData(data, n);
    QMutexLocker lock(&mutex);
    const auto trovato = tenuti.constFind(cercato);
    if (trovato != tenuti.cend())
        return *trovato;
    const size_t serve
        = (sizeof(QArrayData) + sizeof(QChar) * size_t(n + 1) + alignof(QArrayData) - 1)
        & ~(alignof(QArrayData) - 1);
    if (serve > resta) {
        // A text longer than a piece holds is ordinary too.
        if (serve > pezzo || presi + pezzo > massimo)
            return QString(data, n);
        libero = static_cast<char*>(::operator new(pezzo));
        resta = pezzo;
        // With the set's share of each text.
        presi += 2 * pezzo;
    }
    auto* d = new (libero) QArrayData;
    libero += serve;
    resta -= serve;
    d->ref.atomic.storeRelaxed(-1);
    d->size = n;
    // A literal has none: the room tells these apart from literals.
    d->alloc = uint(n + 1);
    d->capacityReserved = 0;
    d->offset = sizeof(QArrayData);
    auto* testo = static_cast<QChar*>(d->data());
    std::copy_n(data, n, testo);
    testo[n] = QChar();
    const QString fatto(QStringDataPtr { static_cast<QStringData*>(d) });
    tenuti.insert(fatto);
    return fatto;
}
