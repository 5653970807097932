// Progressive codes of SmartFillBase: a prefix and a trailing number kept as
// decimal text of any length, so that long numbers and zero padding survive.
#include "base/commands/smartfillbase.h"

#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "system/textdef.h"

#include <QHash>

#include <vector>

namespace {

// The accounting catalogue's texts, so that its translations serve here.
class ProgressiveText : public TextDef
{
public:
    enum TextId { TXT_INS_NUMPROGRESSIVO = 298, TXT_INS_RIPRENDIESEMPI = 299 };

    // The id only selects the branch; the row is set by its name and English text. Any id other
    // than the first takes the second text, so a new TextId needs a branch of its own.
    explicit ProgressiveText(TextId id)
        : TextDef("ContaText", -1)
    {
        if (id == TXT_INS_NUMPROGRESSIVO)
            setRow("TXT_INS_NUMPROGRESSIVO", "Automatic progressive number");
        else
            setRow("TXT_INS_RIPRENDIESEMPI", "paste recurring transactions");
    }
};

// Decimal digits plus one, as text of any length.
QString incrementDigits(const QString& cifre)
{
    // Carries from the right: "129" becomes "130" and "99" becomes "100", with leading zeros kept,
    // as in "009" to "010". The input must be ASCII digits, because a character other than '9' is
    // simply raised by one.
    QString risultato = cifre;
    for (int i = risultato.size() - 1; i >= 0; --i) {
        if (risultato.at(i) != QLatin1Char('9')) {
            risultato[i] = QChar(risultato.at(i).unicode() + 1);
            return risultato;
        }
        risultato[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + risultato;
}

// Two ASCII digit runs by their numeric value.
int compareDigits(const QStringRef& a, const QStringRef& b)
{
    // Skips leading zeros but keeps the last digit, so "000" equals "0". Then the longer run is
    // the larger number, and only equal lengths need comparing digit by digit: "007" is below
    // "10". An empty run is below any number.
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
    return a.mid(ia, la).compare(b.mid(ib, lb));
}

// The highest code of each prefix while a column is read; the codes enter
// the caller's map at the end. The digits of a code are a view into it, and
// the prefixes used last are found without a copy, so a long column of a
// few prefixes costs no allocation per row.
class HighestCodes
{
public:
    explicit HighestCodes(QMap<QString, QString>& massimi)
        : massimi(massimi)
    {
        // Starts from the codes already in the map, so that a second row list competes with the
        // first. Their digits are kept as separate text, marked by -1.
        for (auto it = massimi.cbegin(); it != massimi.cend(); ++it) {
            const QPair<QString, QString> diviso
                = SmartFillBase::ScomponiValoreAlphaNumCifre(it.value());
            voci.push_back({ it.key(), it.value(), diviso.second, -1 });
            indice.insert(it.key(), int(voci.size()) - 1);
        }
    }
    ~HighestCodes()
    {
        // The map receives the results only here, so a caller must let the object go out of scope
        // before reading it.
        for (const Voce& voce : voci)
            massimi.insert(voce.prefisso, voce.codice);
    }
    // A copy would write its own codes into the same map when destroyed.
    HighestCodes(const HighestCodes&) = delete;
    HighestCodes& operator=(const HighestCodes&) = delete;

    // Enters the code when its number beats the prefix's entry; equal
    // numbers keep the first.
    void enter(const QStringRef& prefisso, const QString& codice, int inizio, const QString& cifre)
    {
        // The reference points into voci and holds only until the next voceDi call that adds a
        // prefix.
        Voce& voce = voceDi(prefisso);
        const QStringRef nuove
            = inizio >= 0 ? QStringRef(&codice, inizio, codice.size() - inizio) : QStringRef(&cifre);
        // A null code marks a prefix just added, which takes whatever comes. The strict comparison
        // lets the first spelling stay: after "A7", an equal "A007" changes nothing, and the next
        // code will be "A8".
        if (voce.codice.isNull() || compareDigits(voce.digits(), nuove) < 0) {
            voce.codice = codice;
            voce.inizio = inizio;
            voce.cifre = inizio >= 0 ? QString() : cifre;
        }
    }

    // A column's value.
    void enterValue(const QString& valore)
    {
        // For "INV-0042" the walk stops at 4, giving the prefix "INV-" and the digits "0042".
        // isNumber also accepts digits of other scripts and fractions, hence the separate ASCII
        // check. A value without trailing number is ignored.
        int inizio = valore.size();
        bool ascii = true;
        while (inizio > 0 && valore.at(inizio - 1).isNumber()) {
            const ushort c = valore.at(inizio - 1).unicode();
            ascii = ascii && c >= '0' && c <= '9';
            --inizio;
        }
        if (inizio == valore.size())
            return;
        if (ascii) {
            enter(QStringRef(&valore, 0, inizio), valore, inizio, QString());
            return;
        }
        const QPair<QString, QString> diviso = SmartFillBase::ScomponiValoreAlphaNumCifre(valore);
        enter(QStringRef(&diviso.first), valore, -1, diviso.second);
    }

private:
    struct Voce
    {
        QString prefisso;
        QString codice;
        // The digits when they are not the code's own tail (other scripts).
        QString cifre;
        // Start of the digits within codice, or -1 when they are in cifre; it must change together
        // with both.
        int inizio;

        QStringRef digits() const
        {
            return inizio >= 0 ? QStringRef(&codice, inizio, codice.size() - inizio)
                               : QStringRef(&cifre);
        }
    };

    Voce& voceDi(const QStringRef& prefisso)
    {
        // Compares sizes first, which rules out most prefixes cheaply. Positions are remembered
        // instead of pointers because voci may move its entries when it grows.
        for (int k = 0; k < Recenti; ++k) {
            const int i = recenti[k];
            if (i >= 0 && voci[i].prefisso.size() == prefisso.size()
                && voci[i].prefisso == prefisso) {
                return voci[i];
            }
        }
        const QString chiave = prefisso.toString();
        auto it = indice.constFind(chiave);
        int i = 0;
        if (it == indice.constEnd()) {
            voci.push_back({ chiave, QString(), QString(), 0 });
            i = int(voci.size()) - 1;
            indice.insert(chiave, i);
        } else {
            i = it.value();
        }
        // Overwrites the four slots in turn; a hit above leaves their order as it is.
        recenti[prossimo] = i;
        prossimo = (prossimo + 1) % Recenti;
        return voci[i];
    }

    static constexpr int Recenti = 4;
    QMap<QString, QString>& massimi;
    std::vector<Voce> voci;
    QHash<QString, int> indice;
    int recenti[Recenti] = { -1, -1, -1, -1 };
    int prossimo = 0;
};

QStringList codesOf(const QMap<QString, QString>& massimi)
{
    return massimi.values();
}

} // namespace

QPair<QString, QString> SmartFillBase::ScomponiValoreAlphaNumCifre(const QString& valore)
{
    int inizio = valore.size();
    while (inizio > 0 && valore.at(inizio - 1).isNumber())
        --inizio;
    const QString prefisso = valore.left(inizio);
    if (inizio == valore.size())
        return { prefisso, QString() };
    // ASCII runs are returned unchanged, padding included: "A007" gives "A" and "007".
    bool ascii = true;
    for (int i = inizio; ascii && i < valore.size(); ++i)
        ascii = valore.at(i).unicode() >= '0' && valore.at(i).unicode() <= '9';
    if (ascii)
        return { prefisso, valore.mid(inizio) };
    QString cifre;
    cifre.reserve(valore.size() - inizio);
    for (int i = inizio; i < valore.size(); ++i) {
        const QChar c = valore.at(i);
        // One character without a decimal value turns the whole run into "0", even if digits stand
        // beside it: "A1½" gives "A" and "0".
        const int cifra = c.unicode() < 128 ? c.unicode() - '0' : c.digitValue();
        // A fraction or a numeral of another kind: no decimal number.
        if (cifra < 0 || cifra > 9)
            return { prefisso, QStringLiteral("0") };
        cifre.append(QLatin1Char(char('0' + cifra)));
    }
    return { prefisso, cifre };
}

QPair<QString, qint64> SmartFillBase::ScomponiValoreAlphaNum(const QString& valore)
{
    const QPair<QString, QString> diviso = ScomponiValoreAlphaNumCifre(valore);
    if (diviso.second.isEmpty())
        return { diviso.first, -1 };
    bool ok = false;
    // Twenty nines exceed 64 bits and give 0, but the prefix is still right.
    const qint64 numero = diviso.second.toLongLong(&ok);
    return { diviso.first, ok ? numero : 0 };
}

QString SmartFillBase::GetNextValoreAlphaNum(const QString& valore)
{
    if (valore.isEmpty())
        return QString();
    // "A009" gives "A010", "A99" grows to "A100", and "INV" becomes "INV1".
    const QPair<QString, QString> diviso = ScomponiValoreAlphaNumCifre(valore);
    QString numero
        = diviso.second.isEmpty() ? QStringLiteral("1") : incrementDigits(diviso.second);
    // Keeps the padding of the code while the number fits into it.
    const int spazio = valore.size() - diviso.first.size();
    // incrementDigits never shortens its input, so zeros are added only where a longer run was
    // read as "0": "A½½" has two places and gives "A01".
    if (numero.size() < spazio)
        numero.prepend(QString(spazio - numero.size(), QLatin1Char('0')));
    return diviso.first + numero;
}

QStringList SmartFillBase::GetValoriAlphaNumMax(
    const RigaList& righe, int ncd, QMap<QString, QString>& massimi)
{
    {
        // The inner block destroys codici before codesOf reads the map, since the destructor fills
        // it.
        HighestCodes codici(massimi);
        for (int i = 0; i < righe.count(); ++i) {
            const TipoRiga* riga = righe.at(i);
            if (riga)
                codici.enterValue(riga->CampoDatiGetString(ncd));
        }
        // A number the codes do not show as such (" 20", "+20") still counts.
        const qint64 massimo = AppExtention::GetValoreMax(&righe, ncd);
        // Entered after the cell values, so on a tie the column's own spelling stays: "007" is
        // kept over "7". A maximum below 1 adds no code.
        if (massimo >= 1) {
            const QString testo = QString::number(massimo);
            codici.enter(QStringRef(), testo, 0, QString());
        }
    }
    return codesOf(massimi);
}

QStringList SmartFillBase::GetValoriAlphaNumMax(const RigaList& righe, int ncd)
{
    QMap<QString, QString> massimi;
    return GetValoriAlphaNumMax(righe, ncd, massimi);
}

QStringList SmartFillBase::GetValoriAlphaNumMax(KDTabDati* tabella, int ncd)
{
    if (!tabella)
        return {};
    return GetValoriAlphaNumMax(*tabella->GetRigheMap(KDTabDati::ListaBase), ncd);
}

QString SmartFillBase::GetNextValoreAlphaNum(const RigaList& righe, int ncd, const QString& testo)
{
    // Only the prefix of the typed text counts: for "A12" and a highest code "A041" the answer is
    // "A042", and without any "A" code it is "A1". The lookup is case-sensitive.
    const QString prefisso = testo.isEmpty() ? QString() : ScomponiValoreAlphaNum(testo).first;
    QMap<QString, QString> massimi;
    GetValoriAlphaNumMax(righe, ncd, massimi);
    const auto it = massimi.constFind(prefisso);
    return GetNextValoreAlphaNum(it == massimi.constEnd() ? prefisso : it.value());
}

QStringList SmartFillBase::CollectHighestCodes(
    KDTabDati* tabella, int ncd, bool conArchivio, QMap<QString, QString>& massimi)
{
    if (!tabella)
        return {};
    QStringList codici = GetValoriAlphaNumMax(*tabella->GetRigheMap(KDTabDati::ListaBase), ncd, massimi);
    if (conArchivio && tabella->ContainsListId(KDTabDati::ListaArchivio)) {
        if (KivCartella* cartella = tabella->GetCartella())
            cartella->SalvaRigheEsempi();
        // Replaces the list instead of appending, because the map already combines both: "A5" in
        // the main rows and "A9" in the archive leave just "A9".
        codici = GetValoriAlphaNumMax(*tabella->GetRigheMap(KDTabDati::ListaArchivio), ncd, massimi);
    }
    return codici;
}

void SmartFillBase::GetSmartFills_DocProgressive(KivCartella* cartella,
    const TabDatiPosition& posizione, bool conArchivio, const QString& testo, KivPairModel& model)
{
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    const QString filtro = testo.toUpper();
    const QString descrizione = ProgressiveText(ProgressiveText::TXT_INS_NUMPROGRESSIVO)
                                    .translate(cartella->LangCurrent());
    QMap<QString, QString> massimi;
    const QStringList codici
        = CollectHighestCodes(tabella, posizione.nrColonna, conArchivio, massimi);
    if (codici.isEmpty() && filtro.isEmpty()) {
        model.kivAddPair(QStringLiteral("1"), descrizione);
        return;
    }
    for (const QString& codice : codici) {
        const QString successivo = GetNextValoreAlphaNum(codice);
        // The filter tests the code to be proposed, not the one found: with "A9" as the highest,
        // typing "A1" still offers "A10".
        if (filtro.isEmpty() || successivo.startsWith(filtro, Qt::CaseInsensitive))
            model.kivAddPair(successivo, descrizione);
    }
}

void SmartFillBase::GetSmartFills_DocProgressive_WithExamples(KivCartella* cartella,
    const TabDatiPosition& posizione, const QList<int>& ncdDescrizioni, bool conArchivio,
    const QString& testo, KivPairModel& model)
{
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    GetSmartFills_DocProgressive(cartella, posizione, conArchivio, testo, model);
    // The call above stores template edits only when it reads the archive, so they are stored here
    // before the templates are read.
    cartella->SalvaRigheEsempi();
    if (!tabella->ContainsListId(KDTabDati::ListaTemplates))
        return;
    const RigaList& esempi = *tabella->GetRigheMap(KDTabDati::ListaTemplates);
    const QString senzaDescrizione = ProgressiveText(ProgressiveText::TXT_INS_RIPRENDIESEMPI)
                                         .translate(cartella->LangCurrent());
    QString chiavePrecedente;
    bool primaConAsterisco = false;
    for (int i = 0; i < esempi.count(); ++i) {
        const TipoRiga* riga = esempi.at(i);
        if (!riga)
            continue;
        QStringList parti;
        for (int ncd : ncdDescrizioni) {
            const QString valore = riga->CampoDatiGetString(ncd);
            if (!valore.isEmpty())
                parti.append(valore);
        }
        const QString descrizione
            = parti.isEmpty() ? senzaDescrizione : parti.join(QLatin1String(", "));
        QString chiave = riga->CampoDatiGetString(posizione.nrColonna).trimmed().toUpper();
        // Clearing the key makes the test below skip the row.
        if (chiave == QLatin1String("DOCNUM"))
            chiave.clear();
        // The keys are upper case; the typed text is compared as typed.
        if (chiave.isEmpty() || !chiave.startsWith(testo))
            continue;
        // A template of several rows whose first description begins with "*"
        // is proposed once.
        if (chiave == chiavePrecedente) {
            // Rows "RENT" with "*Rent" and then "RENT" with "Bank" give one proposal; without the
            // asterisk both appear. Skipped rows do not touch chiavePrecedente, but another
            // accepted key in between starts a new group.
            if (primaConAsterisco)
                continue;
        } else {
            chiavePrecedente = chiave;
            primaConAsterisco = descrizione.startsWith(QLatin1Char('*'));
        }
        model.kivAddPair(chiave, descrizione, stringPair::ExecuteMacro);
    }
}
