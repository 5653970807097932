#include "base/commands/smartfillbase.h"

#include "base/document/kivcartella.h"
#include "base/models/kivpairmodel.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tabdatiposition.h"
#include "system/cstringtesto.h"

#include <QMap>

#include <algorithm>

namespace {

QString cellText(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd);
}

// The value without its prefix characters, or empty when it does not carry
// exactly the requested number of them followed by more.
QString withoutPrefix(const QString& valore, QChar carattere, int quanti)
{
    int n = 0;
    while (n < valore.size() && valore.at(n) == carattere)
        ++n;
    if (n != quanti || n >= valore.size())
        return QString();
    return valore.mid(n);
}

bool underLimit(const QList<stringPair>& lista, int limite)
{
    return limite <= 0 || lista.size() < limite;
}

// Decimal digits plus one, as text of any length.
QString incrementDigits(const QString& cifre)
{
    QString risultato = cifre;
    int i = risultato.size() - 1;
    for (; i >= 0; --i) {
        if (risultato.at(i) != QLatin1Char('9')) {
            risultato[i] = QChar(risultato.at(i).unicode() + 1);
            return risultato;
        }
        risultato[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + risultato;
}

// Compares two digit runs by their numeric value.
int compareDigits(const QString& a, const QString& b)
{
    int ia = 0;
    int ib = 0;
    while (ia < a.size() - 1 && a.at(ia) == QLatin1Char('0'))
        ++ia;
    while (ib < b.size() - 1 && b.at(ib) == QLatin1Char('0'))
        ++ib;
    const int la = a.size() - ia;
    const int lb = b.size() - ib;
    if (la != lb)
        return la < lb ? -1 : 1;
    return QStringRef(&a, ia, la).compare(QStringRef(&b, ib, lb));
}

// Highest value of each prefix; a value without digits stands for itself.
QMap<QString, QString> highestByPrefix(const RigaList& righe, int ncd)
{
    QMap<QString, QString> massimi;
    QMap<QString, QString> numeri;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* riga = righe.at(i);
        if (!riga)
            continue;
        const QString valore = riga->CampoDatiGetString(ncd).trimmed();
        if (valore.isEmpty())
            continue;
        QString prefisso;
        QString numero;
        SmartFillBase::SplitAlphaNum(valore, prefisso, numero);
        const auto it = numeri.constFind(prefisso);
        if (it == numeri.constEnd() || compareDigits(numero, it.value()) > 0) {
            numeri.insert(prefisso, numero);
            massimi.insert(prefisso, valore);
        }
    }
    return massimi;
}

} // namespace

ParamAddToListBox::ParamAddToListBox(
    const RigaList* righe, const QString& testo, int ncdValore, int ncdCerca)
    : rowList(righe)
    , text(testo)
    , valueColumn(ncdValore)
    , searchColumns { ncdCerca }
    , descriptionColumns { ncdCerca }
{
}

void SmartFillBase::TrovaRighe(ParamAddToListBox& r, KivPairModel& model)
{
    if (!r.rowList)
        return;
    const RigaList& righe = *r.rowList;
    if (r.maxEntries > 0 && righe.count() > r.maxEntries)
        r.showAll = false;
    QString filtro = r.text.toUpper();
    if (!r.prefixChar.isNull() && filtro.startsWith(r.prefixChar))
        filtro.remove(0, 1);
    filtro = filtro.trimmed();

    const int n = righe.count();
    for (int k = 0; k < n; ++k) {
        const int i = r.fromLastRow ? n - 1 - k : k;
        if (i == r.skipRow)
            continue;
        const TipoRiga* riga = righe.at(i);
        if (!riga)
            continue;
        if (r.disableColumn > 0 && !cellText(*riga, r.disableColumn).isEmpty())
            continue;
        QString valore = cellText(*riga, r.valueColumn);
        if (valore.isEmpty() || r.excludedStarts.contains(valore.at(0)))
            continue;
        if (!r.prefixChar.isNull()) {
            valore = withoutPrefix(valore, r.prefixChar, r.prefixCount);
            if (valore.isEmpty())
                continue;
        }
        const QString chiave = r.keyPrefix + valore;
        if (r.keys.contains(chiave))
            continue;
        QStringList descrizioni;
        for (int ncd : qAsConst(r.descriptionColumns)) {
            const QString testo = cellText(*riga, ncd);
            if (!testo.isEmpty())
                descrizioni.append(testo);
        }
        const QString descrizione
            = descrizioni.isEmpty() ? chiave : descrizioni.join(QLatin1String("; "));
        const stringPair coppia(chiave, descrizione, r.pairFlags);
        bool preso = false;
        if (valore.startsWith(filtro, Qt::CaseInsensitive)) {
            if (underLimit(r.matches, r.maxEntries)) {
                r.matches.append(coppia);
                preso = true;
            }
        } else if (r.matches.isEmpty() && underLimit(r.found, r.maxEntries)) {
            for (int ncd : qAsConst(r.searchColumns)) {
                if (cellText(*riga, ncd).contains(filtro, Qt::CaseInsensitive)) {
                    r.found.append(coppia);
                    preso = true;
                    break;
                }
            }
        }
        if (r.showAll && underLimit(r.all, r.maxEntries)) {
            r.all.append(coppia);
            preso = true;
        }
        if (preso)
            r.keys.insert(chiave);
    }

    QList<stringPair> risultato;
    if (!r.matches.isEmpty())
        risultato = r.showAll ? r.all : r.matches;
    else
        risultato = r.found;
    if (risultato.isEmpty())
        return;
    if (r.sortOnKey)
        std::stable_sort(risultato.begin(), risultato.end());
    model.clear();
    for (const stringPair& coppia : qAsConst(risultato))
        model.kivAddPair(coppia.key, coppia.value, coppia.flags);
}

void SmartFillBase::SplitAlphaNum(const QString& valore, QString& prefisso, QString& numero)
{
    int inizio = valore.size();
    while (inizio > 0 && valore.at(inizio - 1).isDigit() && valore.at(inizio - 1).unicode() < 128)
        --inizio;
    prefisso = valore.left(inizio);
    numero = valore.mid(inizio);
}

QStringList SmartFillBase::GetValoriAlphaNumMax(const RigaList& righe, int ncd)
{
    return highestByPrefix(righe, ncd).values();
}

QString SmartFillBase::GetNextValoreAlphaNum(const QString& valore)
{
    if (valore.isEmpty())
        return QString();
    QString prefisso;
    QString numero;
    SplitAlphaNum(valore, prefisso, numero);
    if (numero.isEmpty())
        return prefisso + QLatin1Char('1');
    QString successivo = incrementDigits(numero);
    if (successivo.size() < numero.size())
        successivo.prepend(QString(numero.size() - successivo.size(), QLatin1Char('0')));
    return prefisso + successivo;
}

QString SmartFillBase::GetNextValoreAlphaNum(const RigaList& righe, int ncd, const QString& testo)
{
    QString prefisso;
    QString numero;
    SplitAlphaNum(testo, prefisso, numero);
    const QMap<QString, QString> massimi = highestByPrefix(righe, ncd);
    const auto it = massimi.constFind(prefisso);
    if (it == massimi.constEnd())
        return testo;
    return GetNextValoreAlphaNum(it.value());
}

void SmartFillBase::GetSmartFills_DocProgressive(KivCartella* cartella,
    const TabDatiPosition& posizione, bool, const QString& testo, KivPairModel& model)
{
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    const QString filtro = testo.toUpper();
    const QStringList massimi
        = GetValoriAlphaNumMax(*tabella->GetRigheMap(RigaList::ListaBase), posizione.nrColonna);
    for (const QString& massimo : massimi) {
        const QString successivo = GetNextValoreAlphaNum(massimo);
        if (successivo.startsWith(filtro, Qt::CaseInsensitive))
            model.kivAddPair(successivo, successivo);
    }
}
