/*
 * Holds the settings of the customer printouts and translates a list of invoice numbers to and
 * from one line of text. Each declareFields names the fields of its own class and calls that of
 * its base class, so a settings object passes its whole chain of fields to the same
 * ParametriDlgFields. In the invoice settings, SetListaFattureInStampa writes the list into
 * csListaFattureInStampa, shortening an unbroken run of numbers to a range, and
 * GetListaFattureInStampa expands that text again. Both use commas between parts, a dash for a
 * range and braces around numbers that contain a dash, so a change to the notation has to be made
 * on both sides.
 */
#include "kivapp/invoices/stampeclienti_parametri.h"

#include "base/document/parametridlgfields.h"

#include <QCoreApplication>
#include <QSet>

#include <map>

namespace {

// Beyond this many digits a number no longer fits the arithmetic below; such
// numbers are handled as plain text.
constexpr int maxCifre = 18;

// Accepts only the digits 0 to 9, not those of other scripts. An empty text passes too, so callers
// check for empty themselves.
bool soloCifre(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The whole number a text of digits written without leading zeros stands
// for; false for anything else, so the number reads back as the same text.
bool numeroCanonico(const QString& text, qint64& value)
{
    if (text.isEmpty() || text.size() > maxCifre || !soloCifre(text))
        return false;
    // A single "0" is accepted, but "007" is not: as a number it would become 7 and be written
    // back as "7", a different invoice.
    if (text.size() > 1 && text.at(0) == QLatin1Char('0'))
        return false;
    value = text.toLongLong();
    return true;
}

// The leading text without the digits that end it.
QString senzaCifreFinali(const QString& text)
{
    int fine = text.size();
    // The test against 128 is needed because isDigit also accepts digits of other scripts, which
    // soloCifre refuses. "F-12" gives "F-", "2024" gives an empty text, and a text that ends in a
    // letter comes back whole.
    while (fine > 0 && text.at(fine - 1).isDigit() && text.at(fine - 1) < QChar(128))
        --fine;
    return text.left(fine);
}

// Braces keep a dash inside a number from being read as the dash of a range: "F-10" becomes
// "{F-10}", while "10" stays as it is.
QString conGraffe(const QString& numero)
{
    return numero.contains(QLatin1Char('-')) ? QLatin1Char('{') + numero + QLatin1Char('}')
                                             : numero;
}

} // namespace

// --- StampeClienti_Parametri -------------------------------------------------

void StampeClienti_Parametri::InitValues()
{
    scriptFile.clear();
    filtraSingoloCliente = false;
    csSingoloCliente.clear();
}

QString StampeClienti_Parametri::GetIdParametri() const
{
    return QStringLiteral("StampeClienti_Parametri");
}

QString StampeClienti_Parametri::GetDescrizioneParametri() const
{
    return QStringLiteral("StampeClienti_Parametri");
}

void StampeClienti_Parametri::declareFields(ParametriDlgFields& c)
{
    // The returned object lives until the function ends, so it still exists while the base class
    // declares its fields. Dropping the variable would destroy it before the first field is
    // declared.
    const auto elemento = c.element("StampeClienti");
    c.kept(scriptFile, "scriptFile");
    c.kept(filtraSingoloCliente, "filtraSingoloCliente");
    c.kept(csSingoloCliente, "csSingoloCliente");
    ParametriDlgXML::declareFields(c);
}

// --- StampaEstratti_Parametri ------------------------------------------------

StampaEstratti_Parametri::StampaEstratti_Parametri()
{
    // The qualified name settles which InitValues runs. Even an unqualified call could not reach
    // an override in a further derived class, because that part of the object does not exist yet
    // during this constructor.
    StampaEstratti_Parametri::InitValues();
}

QString StampaEstratti_Parametri::GetIdParametri() const
{
    return QStringLiteral("StampaEstratti_Parametri");
}

QString StampaEstratti_Parametri::GetDescrizioneParametri() const
{
    return QStringLiteral("StampaEstratti_Parametri");
}

void StampaEstratti_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("StampaEstratti");
    c.kept(csDataEstratto, "csDataEstratto");
    c.kept(csImportoMinimoSaldo, "csImportoMinimoSaldo");
    c.kept(csGiorniFattureScadute, "csGiorniFattureScadute");
    c.kept(escludiSaldiZero, "escludiSaldiZero");
    c.kept(escludiSaldiInferiori, "escludiSaldiInferiori");
    c.kept(includiAperture, "includiAperture");
    c.kept(includiSoloFattureAperte, "includiSoloFattureAperte");
    c.kept(includiSoloFattureScadute, "includiSoloFattureScadute");
    // The base fields come after the class's own here, while the invoice and reminder settings
    // declare them first.
    StampeClienti_Parametri::declareFields(c);
}

// --- StampaFatture_Parametri -------------------------------------------------

QString StampaFatture_Parametri::GetIdParametri() const
{
    return QStringLiteral("StampaFatture_Parametri");
}

QString StampaFatture_Parametri::GetDescrizioneParametri() const
{
    return QStringLiteral("StampaFatture_Parametri");
}

void StampaFatture_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("StampaFatture");
    StampeClienti_Parametri::declareFields(c);
    c.kept(tipoSelezione, "tipoSelezione");
    c.kept(csFromDate, "csFromDate");
    c.kept(csToDate, "csToDate");
    c.kept(aggiornaColonnaStampato, "aggiornaColonnaStampato");
}

// Starts from the first number and cuts it at the first character where another one differs:
// "F-101" and "F-105" give "F-10". Empty entries after the first are passed over, and fewer than
// two entries give an empty text.
QString StampaFatture_Parametri::GetCommonPrefix(const QStringList& list) const
{
    if (list.size() < 2)
        return QString();
    QString prefisso = list.first();
    for (const QString& item : list) {
        if (prefisso.isEmpty())
            break;
        if (item.isEmpty() || item == prefisso)
            continue;
        const int n = qMin(item.size(), prefisso.size());
        for (int i = 0; i < n; ++i) {
            if (item.at(i) != prefisso.at(i)) {
                prefisso.truncate(i);
                break;
            }
        }
    }
    bool ok = false;
    const qlonglong numero = prefisso.toLongLong(&ok);
    // A prefix that is itself a plain number is dropped, because it is just the shared leading
    // digits: "101" and "102" share "10", which says nothing about the series. "001" is kept,
    // since it reads back as "1".
    if (ok && QString::number(numero) == prefisso)
        return QString();
    return prefisso;
}

// Expands the text part by part, in the order written and without removing duplicates: "1-3,2"
// gives 1, 2, 3, 2. A part with a dash that does not form a valid range is kept as one invoice
// number. The error text is written only when a range is too long; otherwise it keeps its earlier
// content.
QStringList StampaFatture_Parametri::GetListaFattureInStampa(QString* error) const
{
    QStringList result;
    if (csListaFattureInStampa.isEmpty())
        return result;
    for (QString parte : csListaFattureInStampa.split(QLatin1Char(','))) {
        parte = parte.trimmed();
        if (!parte.contains(QLatin1Char('-'))) {
            result.append(parte);
            continue;
        }
        QStringList pezzi;
        if (!parte.contains(QLatin1Char('{'))) {
            pezzi = parte.split(QLatin1Char('-'));
        } else {
            // Splitting at "}-{" leaves the dashes inside the numbers alone: "{F-10}-{F-12}" gives
            // "F-10" and "F-12". A lone "{F-10}" gives one piece, which is added below as a single
            // number.
            pezzi = parte.split(QStringLiteral("}-{"));
            for (QString& pezzo : pezzi)
                pezzo.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        }
        for (QString& pezzo : pezzi)
            pezzo = pezzo.trimmed();
        if (pezzi.size() == 1) {
            result.append(pezzi.first());
            continue;
        }
        // A range's ends are a common leading text and a whole number each;
        // numbers padded with zeros to one width stay padded.
        const QString primo = pezzi.first();
        const QString ultimo = pezzi.last();
        const QString prefisso = senzaCifreFinali(primo);
        const QString cifrePrimo = primo.mid(prefisso.size());
        const QString cifreUltimo = ultimo.mid(prefisso.size());
        const bool stessoPrefisso = senzaCifreFinali(ultimo) == prefisso;
        // Both ends need the same leading text, digits that fit the arithmetic and a rising order.
        // "12-10" and "2024-A" fail this and stay whole. The length checks come before toLongLong,
        // which returns 0 for a number too large for it.
        if (!stessoPrefisso || cifrePrimo.isEmpty() || cifreUltimo.isEmpty()
            || cifrePrimo.size() > maxCifre || cifreUltimo.size() > maxCifre
            || cifrePrimo.toLongLong() >= cifreUltimo.toLongLong()) {
            result.append(parte);
            continue;
        }
        // "008-012" keeps a width of 3 and gives 008, 009, 010, 011, 012. With a leading zero at
        // either end, differing lengths leave the width undecided, so "08-120" is kept as text.
        const bool conZeri
            = cifrePrimo.startsWith(QLatin1Char('0')) || cifreUltimo.startsWith(QLatin1Char('0'));
        const int larghezza = conZeri ? cifrePrimo.size() : 0;
        if (conZeri && cifreUltimo.size() != larghezza) {
            result.append(parte);
            continue;
        }
        qint64 minimo = cifrePrimo.toLongLong();
        qint64 massimo = cifreUltimo.toLongLong();
        // A part may have more than two pieces, and those in the middle can widen the range:
        // "2-9-4" runs from 2 to 9. Pieces with another prefix or without usable digits are
        // ignored.
        for (const QString& pezzo : pezzi) {
            const QString cifre = pezzo.mid(prefisso.size());
            if (!pezzo.startsWith(prefisso) || cifre.isEmpty() || cifre.size() > maxCifre
                || !soloCifre(cifre))
                continue;
            minimo = qMin(minimo, cifre.toLongLong());
            massimo = qMax(massimo, cifre.toLongLong());
        }
        // The limit is checked before anything is expanded, so a mistyped end cannot fill the
        // memory. A range from 1 to maxFattureIntervallo still passes, and one number more does
        // not. The subtraction cannot overflow, as both ends have at most 18 digits.
        if (massimo - minimo >= maxFattureIntervallo) {
            if (error) {
                *error = QCoreApplication::translate(
                    "StampaFatture_Parametri", "The range %1 holds more than %2 invoices")
                             .arg(parte)
                             .arg(maxFattureIntervallo);
            }
            // The parts already expanded are dropped as well. Without the error text, a caller
            // cannot tell this result from an empty selection.
            return QStringList();
        }
        for (qint64 numero = minimo; numero <= massimo; ++numero) {
            // The number is formatted on its own and then joined to the prefix, so a "%1" inside
            // an invoice prefix is not taken for a placeholder. A width of 0 adds no padding.
            result.append(
                prefisso + QStringLiteral("%1").arg(numero, larghezza, 10, QLatin1Char('0')));
        }
    }
    return result;
}

void StampaFatture_Parametri::SetListaFattureInStampa(const QStringList& list)
{
    csListaFattureInStampa.clear();
    if (list.isEmpty())
        return;
    if (list.size() == 1) {
        csListaFattureInStampa = conGraffe(list.first());
        return;
    }
    // Only numbers whose leading text ends before their digits are grouped,
    // so a range reads back as exactly the numbers it was made of.
    const QString prefisso = senzaCifreFinali(GetCommonPrefix(list));
    // The map sorts by value and merges duplicates, so its first and last entries are the ends of
    // a possible range whatever the order of the list.
    std::map<qint64, QString> numeri;
    for (const QString& item : list) {
        qint64 valore = 0;
        if (item.startsWith(prefisso) && numeroCanonico(item.mid(prefisso.size()), valore))
            numeri[valore] = item;
    }
    QSet<QString> scritti;
    QString testo;
    // A single groupable number is written ahead of the rest. Marking it as written also drops its
    // repetitions from the loop below.
    if (numeri.size() == 1) {
        testo = conGraffe(numeri.begin()->second);
        scritti.insert(numeri.begin()->second);
    } else if (numeri.size() > 1) {
        const qint64 primo = numeri.begin()->first;
        const qint64 ultimo = numeri.rbegin()->first;
        // Keys are distinct, so the count alone tells an unbroken run.
        if (qint64(numeri.size()) == ultimo - primo + 1) {
            testo = conGraffe(prefisso + QString::number(primo)) + QLatin1Char('-')
                + conGraffe(prefisso + QString::number(ultimo));
            for (const auto& numero : numeri)
                scritti.insert(numero.second);
        }
    }
    // Adds what the range did not cover, in the order of the list: "1", "2", "A5" become "1-2,A5".
    // Where no range was formed, repeated numbers are written as often as they occur.
    for (const QString& item : list) {
        if (scritti.contains(item))
            continue;
        if (!testo.isEmpty())
            testo += QLatin1Char(',');
        testo += conGraffe(item);
    }
    csListaFattureInStampa = testo;
}

// --- StampaRichiami_Parametri ------------------------------------------------

QString StampaRichiami_Parametri::GetIdParametri() const
{
    return QStringLiteral("StampaRichiami_Parametri");
}

QString StampaRichiami_Parametri::GetDescrizioneParametri() const
{
    return QStringLiteral("StampaRichiami_Parametri");
}

void StampaRichiami_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("StampaRichiami");
    StampeClienti_Parametri::declareFields(c);
    c.kept(creaNuoviMovRichiami, "creaNuoviMovRichiami");
    c.kept(csDataNuoviMovRichiami, "csDataNuoviMovRichiami");
    c.kept(csDataMovRichiamiEsistenti, "csDataMovRichiamiEsistenti");
    // Also decides whether the summary table is printed: StampaRichiami::StampaTabellaRiepilogo
    // writes it only for PerCliente.
    c.kept(raggruppamentoRichiami, "raggruppamentoRichiami");
    c.kept(includiFattureAperte, "includiFattureAperte");
    c.kept(includiFatturePagate, "includiFatturePagate");
    c.kept(includiAperture, "includiAperture");
    c.kept(stampaSommario, "stampaSommario");
}
