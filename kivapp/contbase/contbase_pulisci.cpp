/*
 * Cleans the text of a cell in place, by rules chosen from its table and column numbers. Selected
 * columns first have local digits and full-width punctuation turned into plain ones and are
 * trimmed; then unwanted characters are taken off the front or out of the whole text. The order
 * matters, because the later steps look only for the plain characters. Each column that is
 * stripped must therefore also be among those converted.
 */
#include "kivapp/contbase/contbase.h"

#include "system/cstringnumero.h"

#include <QSet>

namespace {

bool isTransactionTable(int nrTabella)
{
    return nrTabella == 103 || nrTabella == 106 || nrTabella == 120;
}

bool isAmong(int ncd, std::initializer_list<int> campi)
{
    for (const int c : campi) {
        if (c == ncd)
            return true;
    }
    return false;
}

} // namespace

// Works on the caller's string. Both the ideographic full stop (U+3002) and the full-width one
// (U+FF0E) become a plain dot, and a full-width colon in "A：1" gives "A:1".
void ContBase::ChangeNotifyTestValore_Pulisci_ConvChinesePunctuation(QString& valore)
{
    if (valore.isEmpty())
        return;
    valore = CStringNumero::LocalNumberToAnsiNumber(valore, QChar());
    valore.replace(QChar(0xFF0C), QLatin1Char(','));
    valore.replace(QChar(0xFF1A), QLatin1Char(':'));
    valore.replace(QChar(0xFF1B), QLatin1Char(';'));
    valore.replace(QChar(0x3002), QLatin1Char('.'));
    valore.replace(QChar(0xFF0E), QLatin1Char('.'));
}

void ContBase::ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    const bool doppia = IsDoppia();
    const bool cassa = IsCassaOSemplice();
    const bool movimenti = isTransactionTable(t);
    const bool conti = t == 100 || t == 101;

    // The account columns of transactions that the engine of the file has.
    const bool contoMovimento = movimenti
        && (isAmong(c, { 1020, 1021, 1022, 1038, 1114 }) || (doppia && isAmong(c, { 1350, 1351 }))
            || (cassa && isAmong(c, { 1350, 1357 })));
    const bool converti = c == 4 || contoMovimento || (movimenti && c == 1111)
        || (conti && isAmong(c, { 1010, 1011, 1013, 1014, 1015, 1016, 1046, 1062 }))
        || (t == 105 && isAmong(c, { 1010, 1018 }))
        || (t == 107 && isAmong(c, { 1010, 1011, 1013, 1015, 1016, 1017, 1018 }))
        || (t == 110 && isAmong(c, { 1010, 1011, 1013, 1017, 1022, 1023 }));
    if (converti) {
        ChangeNotifyTestValore_Pulisci_ConvChinesePunctuation(valore);
        valore = valore.trimmed();
    }

    // Hyphens go first, then brackets: "--[1000" becomes "[1000" and then "1000".
    if (conti && c == 1011) {
        while (valore.startsWith(QLatin1Char('-')))
            valore.remove(0, 1);
        while (valore.startsWith(QLatin1Char('[')))
            valore.remove(0, 1);
        // A leading separator is kept here and only the hyphens right after it go, so ".--12"
        // becomes ".12". The length test keeps at(1) within the text.
        for (const QChar prefisso : { QLatin1Char('.'), QLatin1Char(','), QLatin1Char(';') }) {
            while (
                valore.length() > 1 && valore.at(0) == prefisso && valore.at(1) == QLatin1Char('-'))
                valore.remove(1, 1);
        }
        // Taking off a prefix can uncover a blank, as in "- 1000", so the text is trimmed again.
        valore = valore.trimmed();
    }

    // Characters in iniziali are removed only from the front, those in rimossi wherever they
    // stand.
    QSet<QChar> iniziali;
    QSet<QChar> rimossi;
    if (conti && c == 1014)
        rimossi.insert(QLatin1Char(':'));
    if (contoMovimento)
        iniziali += { QLatin1Char('.'), QLatin1Char(','), QLatin1Char(';') };
    if (t == 103 && datiBaseConta.segnoCCisSegnoImporto && isAmong(c, { 1020, 1021, 1022 }))
        iniziali.insert(QLatin1Char('-'));
    if (t == 110 && isAmong(c, { 1010, 1011, 1017 })) {
        iniziali.insert(QLatin1Char('-'));
        rimossi += { QLatin1Char('['), QLatin1Char(']') };
    }
    if (t == 110 && c == 1013)
        rimossi.insert(QLatin1Char(':'));

    // The front is tested against the whole set each time, so a mixed run goes in any order: with
    // dot and hyphen in the set, ".-.1000" becomes "1000". A value made only of such characters
    // ends up empty.
    while (!valore.isEmpty() && iniziali.contains(valore.at(0)))
        valore.remove(0, 1);
    for (const QChar r : rimossi)
        valore.remove(r, Qt::CaseSensitive);
}
