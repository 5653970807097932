// Separated text with quotes, as lists of field maps read and write it (the
// examples catalogue, choice lists): a list read and written reads back with
// the same values, unless a value holds a double quote: the writer gives it
// as backslash and quote, which the list reader counts as a quote that opens
// or closes.
#include "fuzz/fuzzsupport.h"

#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"

namespace {

bool holdsQuote(const ListaContCampo& lista)
{
    ContCampo campi;
    for (int i = 0; i < lista.count(); ++i) {
        lista.GetContCampoAtIndex(i, campi);
        for (const ContCampo::Voce campo : campi) {
            if (campo.valore.contains(QLatin1Char('"')))
                return true;
        }
    }
    return false;
}

QString difference(const ListaContCampo& first, const ListaContCampo& second)
{
    if (first.count() != second.count())
        return QStringLiteral("%1 entries, then %2").arg(first.count()).arg(second.count());
    for (int i = 0; i < first.count(); ++i) {
        ContCampo a;
        ContCampo b;
        first.GetContCampoAtIndex(i, a);
        second.GetContCampoAtIndex(i, b);
        // The writer pads every line to the same number of fields.
        const int ultimo = qMax(a.QueryMaxNcdUsed(), b.QueryMaxNcdUsed());
        for (int ncd = 1; ncd <= ultimo; ++ncd) {
            if (a.CampoDatiGetString(ncd) != b.CampoDatiGetString(ncd))
                return QStringLiteral("entry %1 field %2: [%3] then [%4]")
                    .arg(i)
                    .arg(ncd)
                    .arg(a.CampoDatiGetString(ncd), b.CampoDatiGetString(ncd));
        }
    }
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0 || size > 16384)
        return 0;
    static const QChar separatori[] = { QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t') };
    const QChar separatore = separatori[data[0] % 3];
    const bool virgolette = (data[0] & 0x80) == 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    ListaContCampo letta;
    letta.ConvFromString(text, separatore, virgolette);
    if (!virgolette || holdsQuote(letta))
        return 0;
    QString scritta;
    letta.ConvToString(scritta, separatore, true);
    ListaContCampo riletta;
    riletta.ConvFromString(scritta, separatore, true);
    const QString diversa = difference(letta, riletta);
    if (!diversa.isEmpty())
        FuzzSupport::fail("separatedtext", diversa);
    return 0;
}
