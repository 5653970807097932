#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/prefetch.h"

#include <QThread>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using JT = JournalTransactions;

constexpr int ncdGruppo = 1010;
constexpr int ncdGr = 1014;
constexpr int ncdFlag = 1019;
constexpr int tabContiSorgente = 100;
constexpr int tabCategorieSorgente = 101;
constexpr int attributoTipoColonna = 210;
constexpr int attributoAbbrevPeriodo = 102;
constexpr int primoTipoColonna = 1030;
constexpr int ultimoTipoColonna = 1034;

TextDef testoColonna(int tipo)
{
    switch (tipo - primoTipoColonna) {
    case CalcolaSeriePeriodi::OFF_APERTURA:
        return ContaText(ContaText::CD_CONTI_IMP_APER, -1);
    case CalcolaSeriePeriodi::OFF_DARE:
        return DoppiaText(DoppiaText::CD_CONTI_IMP_PERIODO_DARE, -1);
    case CalcolaSeriePeriodi::OFF_AVERE:
        return DoppiaText(DoppiaText::CD_CONTI_IMP_PERIODO_AVERE, -1);
    case CalcolaSeriePeriodi::OFF_SALDO:
        return ContaText(ContaText::CD_CONTI_IMP_SALDO, -1);
    default:
        return ContaText(ContaText::CD_CONTI_IMP_MOV, -1);
    }
}

// A row of the result tables: table 0 the accounts, 1 the categories.
struct Bersaglio
{
    int tabella = -1;
    int riga = -1;
};

// The rows of the ids a journal names. They are few and short, and every
// line looks one up: an open table with the hash and comparison inline
// costs a fraction of a general hash.
class BersagliPerId
{
public:
    // Null for an id not added yet.
    const Bersaglio* trova(const QString& id) const
    {
        if (voci.empty())
            return nullptr;
        for (size_t i = hash(id) & (voci.size() - 1);; i = (i + 1) & (voci.size() - 1)) {
            const Voce& v = voci[i];
            if (!v.usata)
                return nullptr;
            if (uguali(v.id, id))
                return &v.bersaglio;
        }
    }

    void aggiungi(const QString& id, const Bersaglio& bersaglio)
    {
        // At most half full, so that a search soon meets a free entry.
        if (2 * (usate + 1) > voci.size()) {
            std::vector<Voce> vecchie(std::max<size_t>(64, 2 * voci.size()));
            vecchie.swap(voci);
            usate = 0;
            for (const Voce& v : vecchie)
                if (v.usata)
                    aggiungi(v.id, v.bersaglio);
        }
        size_t i = hash(id) & (voci.size() - 1);
        while (voci[i].usata)
            i = (i + 1) & (voci.size() - 1);
        voci[i] = { id, bersaglio, true };
        ++usate;
    }

private:
    struct Voce
    {
        QString id;
        Bersaglio bersaglio;
        bool usata = false;
    };

    static size_t hash(const QString& id)
    {
        const auto* c = reinterpret_cast<const ushort*>(id.constData());
        quint32 h = quint32(id.size());
        for (int i = 0; i < id.size(); ++i)
            h = h * 31 + c[i];
        // Spread the low bits the table size keeps.
        h ^= h >> 15;
        h *= 0x2c1b3c6dU;
        h ^= h >> 12;
        return h;
    }

    static bool uguali(const QString& a, const QString& b)
    {
        if (a.size() != b.size())
            return false;
        const auto* x = reinterpret_cast<const ushort*>(a.constData());
        const auto* y = reinterpret_cast<const ushort*>(b.constData());
        for (int i = 0; i < a.size(); ++i)
            if (x[i] != y[i])
                return false;
        return true;
    }

    std::vector<Voce> voci;
    size_t usate = 0;
};

// An amount in units of the rounding's last decimal, when its text is a
// plain decimal number with no more decimals than that and its units fit
// 18 digits; sums of such amounts cannot overflow 128 bits.
bool unitaEsatte(const QString& testo, int decimali, qint64& unita)
{
    const auto* c = reinterpret_cast<const ushort*>(testo.constData());
    const ushort* const fine = c + testo.size();
    bool negativo = false;
    if (c != fine && (*c == '-' || *c == '+'))
        negativo = *c++ == '-';
    // Past 18 digits the value wraps, but such a text is refused below.
    quint64 valore = 0;
    int cifre = 0;
    const auto leggiCifre = [&] {
        for (; c != fine && unsigned(*c - '0') <= 9; ++c, ++cifre)
            valore = valore * 10 + (*c - '0');
    };
    leggiCifre();
    int dopoVirgola = 0;
    if (c != fine && *c == '.') {
        ++c;
        const int prima = cifre;
        leggiCifre();
        dopoVirgola = cifre - prima;
    }
    if (c != fine || cifre == 0 || dopoVirgola > decimali || cifre - dopoVirgola + decimali > 18)
        return false;
    for (int d = dopoVirgola; d < decimali; ++d)
        valore *= 10;
    unita = negativo ? -qint64(valore) : qint64(valore);
    return true;
}

QString testoUnita(__int128 unita, int decimali)
{
    const bool negativo = unita < 0;
    unsigned __int128 resto = negativo ? -static_cast<unsigned __int128>(unita) : unita;
    QString cifre;
    do {
        cifre.prepend(QLatin1Char(char('0' + int(resto % 10))));
        resto /= 10;
    } while (resto != 0);
    if (decimali > 0) {
        if (cifre.size() <= decimali)
            cifre = QString(decimali + 1 - cifre.size(), QLatin1Char('0')) + cifre;
        cifre.insert(cifre.size() - decimali, QLatin1Char('.'));
    }
    return negativo ? QLatin1Char('-') + cifre : cifre;
}

// Eight-digit date texts compare as their numbers; -1 for any other text.
int numeroData(const QString& data)
{
    if (data.size() != 8)
        return -1;
    const auto* c = reinterpret_cast<const ushort*>(data.constData());
    int n = 0;
    for (int i = 0; i < 8; ++i) {
        if (unsigned(c[i] - '0') > 9)
            return -1;
        n = n * 10 + (c[i] - '0');
    }
    return n;
}

// Where a field stands in a journal line or, when absent, would stand.
const QString* cercaCampo(const ContCampo& campi, int ncd, int& posizione)
{
    const ContCampo::const_iterator inizio = campi.begin();
    const int n = campi.count();
    const bool alSuoPosto = posizione <= n && (posizione == n || inizio[posizione].ncd > ncd)
        && (posizione == 0 || inizio[posizione - 1].ncd < ncd);
    if (!alSuoPosto)
        posizione = int(campi.lowerBound(ncd) - inizio);
    return posizione < n && inizio[posizione].ncd == ncd ? &inizio[posizione].valore : nullptr;
}

// The value of a field of a journal line, null when absent. The lines of a
// journal share their layout, so the position the field had in the line
// read before is tried first; `posizione` keeps it for the next line.
inline const QString* campoRiga(const ContCampo& campi, int ncd, int& posizione)
{
    const ContCampo::const_iterator inizio = campi.begin();
    if (posizione < campi.count() && inizio[posizione].ncd == ncd)
        return &inizio[posizione].valore;
    return cercaCampo(campi, ncd, posizione);
}

// What the posting loop reads of a journal line, kept small so that the
// loop streams through memory and a large journal's copy costs little
// beside it; the rare cases that need a text (a date that is no eight-digit
// text, a missing account, segments) read the line itself. A kind or file
// index too large for its field leaves the cache unused.
struct LineaRegistrazione
{
    LineaRegistrazione()
        : tabella(-1)
        , apertura(false)
        , dataNonNumerica(false)
        , conSegmenti(false)
    {
    }

    Bersaglio bersaglio() const { return { tabella, riga }; }

    // -1 for a line without date.
    int numeroData = -1;
    int riga = -1;
    // Index of the line's file code in the cache's list.
    qint16 file = -1;
    qint8 origine = 0;
    // Bersaglio::tabella of the line's account.
    qint8 tabella : 2;
    bool apertura : 1;
    bool dataNonNumerica : 1;
    bool conSegmenti : 1;
};

// The units of an absent amount: no exact amount has them.
constexpr qint64 senzaImporto = std::numeric_limits<qint64>::min();

// The amounts of one kind, per whole line; those in the accounts'
// currencies are read only when a series asks for them. A series line's
// amount is read by each series that posts it: a large journal's lines are
// mostly series lines, whose units kept for every line would cost a third
// of what the lines themselves cost.
struct ImportiRegistrazione
{
    bool letti = false;
    // Every amount present is exact.
    bool esatti = true;
    std::vector<qint64> unita;

    void leggi(size_t riga, const QString& testo, int decimali)
    {
        if (riga >= unita.size())
            return;
        if (testo.isEmpty())
            unita[riga] = senzaImporto;
        else if (esatti && !unitaEsatte(testo, decimali, unita[riga]))
            esatti = false;
    }
};

// The amounts of one kind of every whole line, read in a pass of their own.
void leggiImporti(
    const JournalTransactions& journal, int ncd, int decimali, ImportiRegistrazione& importi)
{
    importi.letti = true;
    const auto& righe = journal.lines.listaRighe;
    importi.unita.resize(righe.size());
    int posizione = 0;
    for (size_t i = 0; i < righe.size() && importi.esatti; ++i) {
        const QString* testo = campoRiga(righe[i]->contDati, ncd, posizione);
        importi.leggi(i, testo ? *testo : QString(), decimali);
    }
}

// Small whole numbers, as the journal writes its kinds, without the general parser.
int interoBreve(const QString& testo)
{
    if (testo.size() == 1 && testo.at(0) >= QLatin1Char('0') && testo.at(0) <= QLatin1Char('9'))
        return testo.at(0).unicode() - '0';
    return CStringNumero::ConvToi(testo);
}

} // namespace

struct CalcolaSeriePeriodi::CacheRegistrazione
{
    QWeakPointer<JournalTransactions> journal;
    int righe = -1;
    // Row indices hold only for the result tables they were taken from.
    int righeConti = -1;
    int righeCategorie = -1;
    int decimali = 0;
    int livelliSegmento = 0;
    // Every line's kind and file index fit their fields.
    bool compatta = true;
    QStringList file;
    // The whole lines, then what the series lines name by number: a series
    // line's date, account and kinds each as the first line naming it found.
    std::vector<LineaRegistrazione> linee;
    std::vector<LineaRegistrazione> perData;
    std::vector<LineaRegistrazione> perConto;
    std::vector<LineaRegistrazione> perTipi;
    // In base currency, then in the accounts' currencies, for every line.
    ImportiRegistrazione importi[2];
    // Per whole line, then per kinds number of the series lines, the rows of
    // its segment ids of levels 1 to livelliSegmento.
    std::vector<Bersaglio> bersagliSegmenti;
    std::vector<Bersaglio> bersagliSegmentiTipi;

    LineaRegistrazione linea(const JT::SeriesLines::Numbers& numeri) const
    {
        const LineaRegistrazione& d = perData[numeri.date];
        const LineaRegistrazione& c = perConto[numeri.account];
        LineaRegistrazione l = perTipi[numeri.kinds];
        l.numeroData = d.numeroData;
        l.dataNonNumerica = d.dataNonNumerica;
        l.tabella = c.tabella;
        l.riga = c.riga;
        return l;
    }
};

CalcolaSeriePeriodi::CalcolaSeriePeriodi(ContBase* contBase)
    : contBase(contBase)
{
    if (contBase && contBase->GetCartella())
        arrotondaPercentuale = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    arrotondaPercentuale.setDecimals(2);
}

CalcolaSeriePeriodi::~CalcolaSeriePeriodi()
{
    delete tabConti;
    delete tabCategorie;
}

void CalcolaSeriePeriodi::SetTabConti(KDTabDati* tabella)
{
    if (tabella == tabConti)
        return;
    delete tabConti;
    tabConti = tabella;
}

KDTabDati* CalcolaSeriePeriodi::RilasciaTabConti()
{
    KDTabDati* tabella = tabConti;
    tabConti = nullptr;
    return tabella;
}

void CalcolaSeriePeriodi::Clear()
{
    serie.clear();
    colonneTotaliConti.clear();
    colonneTotaliCategorie.clear();
    colonneBilancio.clear();
    colonneProfittiPerdite.clear();
    colonneNote.clear();
    prossimaColonna = PRIMA_COLONNA_SERIE;
}

int CalcolaSeriePeriodi::AggiungiSerie(ParametriCalcoloSerie& nuova)
{
    nuova.primaColonna = prossimaColonna;
    nuova.numero = int(serie.size()) + 1;
    prossimaColonna += 10;
    serie[nuova.numero] = nuova;
    return nuova.numero;
}

void CalcolaSeriePeriodi::CreaJournalCalc(const JournalTransactionsParam& param)
{
    if (contBase)
        journal = contBase->GetJournalTransactions(param, false);
}

void CalcolaSeriePeriodi::Esegui()
{
    if (!CreaTabdati())
        return;
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 4);
    CalcolaSerieValori();
    attesa.Step();
    Calcola_RicalcolaTotali(tabConti, colonneTotaliConti);
    attesa.Step();
    Calcola_RicalcolaTotali(tabCategorie, colonneTotaliCategorie);
    attesa.Step();
    // After the totals: a group's difference comes from its own totals.
    CalcolaSerieDifferenzeFinali();
    attesa.Step();
    AggiungiColonneSaldiControllo(tabConti);
    AggiungiColonneSaldiControllo(tabCategorie);
    CreaViste();
    ColonneAggiornaProprieta(colonneBilancio);
    ColonneAggiornaProprieta(colonneProfittiPerdite);
    ColonneAggiornaProprieta(colonneNote);
}

bool CalcolaSeriePeriodi::CreaTabdati()
{
    if (!journal || !contBase || (!contBase->tabConti && !contBase->tabCategorie))
        return false;
    if (contBase->tabConti)
        creaTabella(tabConti, TAB_CONTI, tabContiSorgente, journal->accountRows);
    if (contBase->tabCategorie)
        creaTabella(tabCategorie, TAB_CATEGORIE, tabCategorieSorgente, journal->categoryRows);
    return true;
}

void CalcolaSeriePeriodi::creaTabella(
    KDTabDati*& tabella, int id, int idSorgente, const RigaList& righe)
{
    KivCartella* cartella = contBase->GetCartella();
    KDTabDati* sorgente = contBase->GetTabConto(idSorgente);
    // A table belongs to the thread that made it; a run on another thread
    // (a script's, while the document's waits) makes its own, as every run
    // refreshes the table completely anyway.
    if (tabella && tabella->thread() != QThread::currentThread()) {
        delete tabella;
        tabella = nullptr;
    }
    if (!tabella) {
        tabella = new KDTabDati(cartella, id);
        tabella->SetIdTabellaOrigine(idSorgente);
        tabella->SetOrdineVisualizzazione(id == TAB_CONTI ? 98 : 99);
        const ContaText nome(
            id == TAB_CONTI ? ContaText::PROSP_CONTI_NOMETAB : ContaText::PROSP_CATEGORIE_NOMETAB,
            -1);
        tabella->SetName(TipoNomeCampoCrea(nome, cartella->LangCurrent()));
    }
    tabella->NrCampoChiaveSet(sorgente->NrCampoChiaveGet());
    tabella->NrCampoChiaveSet2(sorgente->NrCampoChiaveGet2());
    tabella->NotifyViewBeginResetTable();
    tabella->SetVisteList(sorgente->GetVisteList());
    RigaList* lista = tabella->GetRigheMap(KDTabDati::ListaBase);
    lista->EveryDelete();
    lista->AddRighe(righe, false);
    tabella->NotifyViewEndResetTable();
}

void CalcolaSeriePeriodi::CalcolaSerieValori()
{
    WaitToolAccess attesa(qint64(serie.size()) * 2);
    for (auto& [numero, s] : serie) {
        if (s.tipo != 0)
            continue;
        CalcolaSerieValori_AggiungiColonna(s);
        attesa.Step();
        CalcolaSerieValori_PassaMovimenti(s);
        attesa.Step();
    }
}

void CalcolaSeriePeriodi::CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie& s)
{
    for (int tipo = primoTipoColonna; tipo <= ultimoTipoColonna; ++tipo)
        CalcolaSerieValori_AggiungiColonna(s, tipo);
}

void CalcolaSeriePeriodi::CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie& s, int tipo)
{
    KivCartella* cartella = contBase->GetCartella();
    const CArrotonda arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    const bool divisaConto = s.tipoImporto == 1;
    const bool budget = s.origin == JT::ORIGINTYPE_BUDGET;
    TipoDefCampo importo(TVC_IMPORTO);
    importo.arrotonda = arrotonda;
    const TipoNomeCampoCrea nomi(testoColonna(tipo), cartella->LangCurrent());
    const QString suffisso = QString(divisaConto ? "Currency" : "") + (budget ? "Budget" : "")
        + QLatin1Char('_') + QString::number(s.numero);
    const int ncd = s.primaColonna + tipo - primoTipoColonna;
    TipoColonna colonna(nomi, ncd, importo, 280);
    colonna.SetNomeCampo(nomi.GetNomeCampo() + suffisso);
    colonna.SetNomeCampoXML(nomi.GetNomeCampoXML() + suffisso);
    colonna.SetAttribute(attributoTipoColonna, QString::number(tipo));
    colonna.SetIntestazione1((budget ? QStringLiteral("Budget ") : QString())
        + nomi.GetIntestazione() + QLatin1Char(' ')
        + (divisaConto ? QStringLiteral("Currency") : contBase->datiBaseConta.DivisaBase));
    colonna.SetIntestazione2(s.periodo.CreaString_Periodo());
    colonna.SetAttribute(attributoAbbrevPeriodo,
        s.periodo.periodoSpecificato ? s.periodo.AbbrevPeriodo_Get() : QString());
    colonna.SetDiSistema(true);
    colonna.SetDiSistemaProtetto(true);
    const auto aggiungi = [&](KDTabDati* tabella, std::map<int, CArrotonda>& totali) {
        if (!tabella)
            return;
        tabella->AppendColonna(colonna);
        // Amounts in the accounts' own currencies do not add up.
        if (!divisaConto)
            totali[ncd] = arrotonda;
    };
    aggiungi(tabConti, colonneTotaliConti);
    aggiungi(tabCategorie, colonneTotaliCategorie);
}

bool CalcolaSeriePeriodi::segmentoAccettato(
    const ParametriCalcoloSerie& s, const QString& segmento) const
{
    if (segmento.isEmpty() && s.listaSegmenti.contains(TipoCampoConParti::EmptyAccountSymbol))
        return true;
    return s.listaSegmenti.contains(segmento);
}

const CalcolaSeriePeriodi::CacheRegistrazione& CalcolaSeriePeriodi::cacheRegistrazione()
{
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    const int livelli = journal->param.addSegmenti ? qMin(journal->maxSegmentLevel, 10) : 0;
    const int righeConti = tabConti ? tabConti->GetNrRighe() : -1;
    const int righeCategorie = tabCategorie ? tabCategorie->GetNrRighe() : -1;
    if (cache && cache->journal.toStrongRef() == journal && cache->righe == journal->LineCount()
        && cache->righeConti == righeConti && cache->righeCategorie == righeCategorie
        && cache->decimali == arrotonda.decimals() && cache->livelliSegmento == livelli)
        return *cache;
    cache = std::make_unique<CacheRegistrazione>();
    cache->journal = journal;
    cache->righe = journal->LineCount();
    cache->righeConti = righeConti;
    cache->righeCategorie = righeCategorie;
    cache->decimali = arrotonda.decimals();
    cache->livelliSegmento = livelli;
    const bool decimaliValidi = cache->decimali >= 0 && cache->decimali <= 18;
    cache->importi[0].esatti = cache->importi[1].esatti = decimaliValidi;
    BersagliPerId bersagli;
    const auto trova = [&](const QString& id) {
        if (const Bersaglio* trovato = bersagli.trova(id))
            return *trovato;
        Bersaglio b;
        KDTabDati* t = TrovaTabConti(id, b.riga);
        b.tabella = !t ? -1 : (t == tabConti ? 0 : 1);
        bersagli.aggiungi(id, b);
        return b;
    };
    int ultimoFile = -1;
    const auto indiceFile = [this, &ultimoFile](const QString& codice) {
        // The lines of one file share its code's text: no comparison.
        if (ultimoFile >= 0 && cache->file.at(ultimoFile).isSharedWith(codice))
            return ultimoFile;
        int i = cache->file.indexOf(codice);
        if (i < 0) {
            i = cache->file.size();
            cache->file.append(codice);
        }
        ultimoFile = i;
        return i;
    };
    const int quante = journal->LineCount();
    const auto& righe = journal->lines.listaRighe;
    const int quanteRighe = int(righe.size());
    const JT::SeriesLines& linee = journal->seriesLines;
    cache->linee.resize(size_t(quanteRighe));
    // The amounts in base currency are read along with the rest.
    ImportiRegistrazione& importi = cache->importi[0];
    importi.letti = true;
    importi.unita.resize(size_t(quanteRighe));
    cache->bersagliSegmenti.resize(size_t(quanteRighe) * size_t(livelli));
    const QString nessuno;
    const auto oVuoto = [&nessuno](const QString* valore) { return valore ? valore : &nessuno; };
    QString ultimaData;
    int numeroUltimaData = -1;
    // One line of either form: its texts, null when absent, and its segment
    // texts by level.
    const auto registra =
        [&](LineaRegistrazione& l, Bersaglio* bersagliSegmenti, size_t i, const QString* data,
            const QString* origine, const QString* operazione, const QString* codiceFile,
            const QString* conto, const QString* importo, bool conSegmenti, const auto& segmento) {
            if (origine) {
                const int tipo = interoBreve(*origine);
                l.origine = qint8(tipo);
                cache->compatta = cache->compatta && l.origine == tipo;
            }
            if (operazione)
                l.apertura = interoBreve(*operazione) == JT::OPERATIONTYPE_OPENING;
            // Lines without a file code match a series whose code is empty.
            const int indice = indiceFile(*oVuoto(codiceFile));
            l.file = qint16(indice);
            cache->compatta = cache->compatta && l.file == indice;
            importi.leggi(i, *oVuoto(importo), cache->decimali);
            l.conSegmenti = conSegmenti;
            data = oVuoto(data);
            // The lines of a transaction share its date's text.
            if (!data->isSharedWith(ultimaData)) {
                ultimaData = *data;
                numeroUltimaData = numeroData(*data);
            }
            l.numeroData = numeroUltimaData;
            l.dataNonNumerica = l.numeroData < 0 && !data->isEmpty();
            if (conto && !conto->isEmpty()) {
                const Bersaglio b = trova(*conto);
                l.tabella = qint8(b.tabella);
                l.riga = b.riga;
            }
            for (int livello = 1; livello <= livelli; ++livello) {
                const QString testo = l.conSegmenti ? segmento(livello) : QString();
                bersagliSegmenti[livello - 1]
                    = trova(testo.isEmpty() ? TipoCampoConParti::ConstructIdEmpty(livello)
                                            : TipoCampoConParti::ConstructId(testo, livello));
            }
        };
    // Where each field read stood in the line before.
    int posizioni[6] = {};
    // Memory is the cost here, as a line's row, its fields and their texts
    // lie apart: they are asked for a few lines before they are read. First
    // the row with the fields that the storage allocates right behind it,
    // then the texts, whose places only the fields tell.
    constexpr int avantiRiga = 12;
    constexpr int byteRiga = 576;
    constexpr int avantiTesti = 4;
    int posizioniAvanti[3] = {};
    const auto anticipa = [&](int i) {
        if (i + avantiRiga < quanteRighe) {
            const char* riga = reinterpret_cast<const char*>(righe[size_t(i + avantiRiga)].get());
            for (int b = 0; b < byteRiga; b += 64)
                prefetchKept(riga + b);
        }
        if (i + avantiTesti < quanteRighe) {
            const ContCampo& campi = righe[size_t(i + avantiTesti)]->contDati;
            const int letti[3] = { JT::JDate, JT::JAccount, JT::JAmount };
            for (int f = 0; f < 3; ++f)
                // The text's data pointer, without reading the text.
                if (const QString* testo = campoRiga(campi, letti[f], posizioniAvanti[f]))
                    prefetchKept(const_cast<QString*>(testo)->data_ptr());
        }
    };
    for (int i = 0; i < quanteRighe; ++i) {
        anticipa(i);
        const TipoRiga* riga = righe[size_t(i)].get();
        const ContCampo& campi = riga->contDati;
        bool conSegmenti = false;
        if (journal->maxSegmentLevel > 0) {
            for (auto it = campi.lowerBound(JT::JSegment1);
                 it != campi.end() && it->ncd <= JT::JSegment10; ++it)
                conSegmenti = conSegmenti || !it->valore.isEmpty();
        }
        registra(cache->linee[size_t(i)],
            cache->bersagliSegmenti.data() + size_t(i) * size_t(livelli), size_t(i),
            campoRiga(campi, JT::JDate, posizioni[0]),
            campoRiga(campi, JT::JOriginType, posizioni[1]),
            campoRiga(campi, JT::JOperationType, posizioni[2]),
            campoRiga(campi, JT::JOriginFile, posizioni[3]),
            campoRiga(campi, JT::JAccount, posizioni[4]),
            campoRiga(campi, JT::JAmount, posizioni[5]), conSegmenti,
            [riga](int livello) { return riga->CampoDatiGetString(JT::JSegment1 - 1 + livello); });
    }
    // A series line names its date, account and kinds by number: the first
    // line naming a number reads its text, the lines after it take what that
    // line found.
    cache->perData.resize(linee.NumberCount());
    cache->perConto.resize(linee.NumberCount());
    cache->perTipi.resize(linee.KindsCount());
    cache->bersagliSegmentiTipi.resize(size_t(linee.KindsCount()) * size_t(livelli));
    std::vector<bool> dataLetta(linee.NumberCount());
    std::vector<bool> contoLetto(linee.NumberCount());
    std::vector<bool> tipiLetti(linee.KindsCount());
    LineaRegistrazione prima;
    std::vector<Bersaglio> segmentiPrima(static_cast<size_t>(livelli));
    linee.ForEachNumbers(
        false, [&](size_t n, const JT::SeriesLines::Numbers& numeri, const QString&) {
            const size_t i = size_t(quanteRighe) + n;
            if (dataLetta[numeri.date] && contoLetto[numeri.account] && tipiLetti[numeri.kinds])
                return;
            prima = LineaRegistrazione();
            const bool conSegmenti = journal->maxSegmentLevel > 0 && linee.HasSegments(n);
            registra(prima, segmentiPrima.data(), i, linee.Find(n, JT::JDate),
                linee.Find(n, JT::JOriginType), linee.Find(n, JT::JOperationType),
                linee.Find(n, JT::JOriginFile), linee.Find(n, JT::JAccount),
                linee.Find(n, JT::JAmount), conSegmenti,
                [&linee, n](int livello) { return linee.Text(n, JT::JSegment1 - 1 + livello); });
            if (!dataLetta[numeri.date]) {
                cache->perData[numeri.date] = prima;
                dataLetta[numeri.date] = true;
            }
            if (!contoLetto[numeri.account]) {
                cache->perConto[numeri.account] = prima;
                contoLetto[numeri.account] = true;
            }
            if (!tipiLetti[numeri.kinds]) {
                cache->perTipi[numeri.kinds] = prima;
                std::copy(segmentiPrima.begin(), segmentiPrima.end(),
                    cache->bersagliSegmentiTipi.begin()
                        + qint64(size_t(numeri.kinds) * size_t(livelli)));
                tipiLetti[numeri.kinds] = true;
            }
        });
    return *cache;
}

bool CalcolaSeriePeriodi::registraSommando(ParametriCalcoloSerie& s)
{
    if (s.filtroRighe.tipoConfronto != StruRigheEstrai::nessunConfronto
        || (s.tipoImporto != 0 && s.tipoImporto != 1))
        return false;
    cacheRegistrazione();
    const CacheRegistrazione& c = *cache;
    ImportiRegistrazione& importi = cache->importi[s.tipoImporto];
    if (!importi.letti)
        leggiImporti(*journal, s.tipoImporto == 0 ? JT::JAmount : JT::JAmountAccountCurrency,
            c.decimali, importi);
    if (!importi.esatti || !c.compatta)
        return false;
    KDTabDati* tabelle[2] = { tabConti, tabCategorie };
    std::vector<__int128> somme[2];
    for (int t = 0; t < 2; ++t)
        somme[t].assign(size_t(tabelle[t] ? tabelle[t]->GetNrRighe() : 0) * 5, 0);
    const DatiSelezionaPeriodo& periodo = s.periodo;
    const int inizio = numeroData(periodo.csPeriodo_DataInizio);
    const int fine = numeroData(periodo.csPeriodo_DataFine);
    const bool dateNumeriche = (periodo.csPeriodo_DataInizio.isEmpty() || inizio >= 0)
        && (periodo.csPeriodo_DataFine.isEmpty() || fine >= 0);
    const auto somma = [&](const Bersaglio& b, __int128 unita, ContBase::TipoRegistra tipo) {
        __int128* celle = &somme[b.tabella][size_t(b.riga) * 5];
        celle[OFF_SALDO] += unita;
        if (tipo == ContBase::REGISTRA_PERIODO) {
            celle[OFF_MOVIMENTO] += unita;
            if (unita > 0)
                celle[OFF_DARE] += unita;
            else
                celle[OFF_AVERE] -= unita;
        } else {
            celle[OFF_APERTURA] += unita;
        }
    };
    // Given once the series is posted: a series line's amount that is not
    // exact sends the whole series to the line-by-line form, which gives its
    // own.
    QStringList nonTrovati;
    const auto nonTrovato = [&nonTrovati](const QString& id) {
        if (!id.isEmpty())
            nonTrovati.append(id);
    };
    const auto registraSegmento
        = [&](const Bersaglio& b, const QString& id, __int128 unita, ContBase::TipoRegistra tipo) {
              if (b.tabella < 0)
                  nonTrovato(id);
              else
                  somma(b, unita, tipo);
          };
    // A code no line has matches no line.
    const int file = c.file.indexOf(s.siglaFile);
    WaitToolAccess attesa(qint64(c.righe));
    const auto posta = [&](size_t i, const LineaRegistrazione& l, const Bersaglio* segmenti,
                           const auto& unitaRiga) {
        attesa.Step();
        if (l.origine != s.origin || l.file != file || file < 0)
            return;
        const qint64 unita = unitaRiga();
        if (unita == senzaImporto)
            return;
        // The journal line itself is read only in the rare cases.
        const auto testo = [&](int ncd) { return journal->LineText(int(i), ncd); };
        ContBase::TipoRegistra tipo;
        if (l.apertura) {
            tipo = ContBase::REGISTRA_INIZIOPERIODO;
        } else if (!periodo.periodoSpecificato) {
            tipo = ContBase::REGISTRA_PERIODO;
        } else if (dateNumeriche && !l.dataNonNumerica) {
            if (inizio >= 0 && l.numeroData < inizio)
                tipo = ContBase::REGISTRA_INIZIOPERIODO;
            else if (fine >= 0 && l.numeroData > fine)
                return;
            else
                tipo = ContBase::REGISTRA_PERIODO;
        } else {
            // Opening lines were taken above.
            tipo = ContBase::TipoRegistra(
                GetTipoRegistra(testo(JT::JDate), JT::OPERATIONTYPE_TRANSACTION, periodo));
            if (tipo == ContBase::REGISTRA_NESSUNO)
                return;
        }
        const auto segmento = [&](int livello) {
            return l.conSegmenti ? testo(JT::JSegment1 - 1 + livello) : QString();
        };
        if (s.livelloSegmento > 0 && !segmentoAccettato(s, segmento(s.livelloSegmento)))
            return;
        if (l.tabella < 0)
            nonTrovato(testo(JT::JAccount));
        else
            somma(l.bersaglio(), unita, tipo);
        for (int livello = 1; livello <= c.livelliSegmento; ++livello) {
            const Bersaglio& b = segmenti[livello - 1];
            const QString testo = segmento(livello);
            if (!testo.isEmpty())
                registraSegmento(b, TipoCampoConParti::ConstructId(testo, livello), unita, tipo);
            else if (b.tabella >= 0)
                registraSegmento(b, QString(), unita, tipo);
        }
    };
    const size_t livelli = size_t(c.livelliSegmento);
    for (size_t i = 0; i < c.linee.size(); ++i)
        posta(i, c.linee[i], c.bersagliSegmenti.data() + i * livelli,
            [&importi, i] { return importi.unita[i]; });
    const JT::SeriesLines& linee = journal->seriesLines;
    const bool inDivisa = s.tipoImporto == 1;
    bool esatti = true;
    // Each amount is a text of its own, read a few lines after it is asked for.
    linee.ForEachNumbers(
        !inDivisa, [&](size_t n, const JT::SeriesLines::Numbers& numeri, const QString& importo) {
            if (!esatti)
                return;
            posta(c.linee.size() + n, c.linea(numeri),
                c.bersagliSegmentiTipi.data() + numeri.kinds * livelli, [&] {
                    const QString* testo
                        = inDivisa ? linee.Find(n, JT::JAmountAccountCurrency) : &importo;
                    qint64 unita = senzaImporto;
                    if (testo && !testo->isEmpty() && !unitaEsatte(*testo, c.decimali, unita)) {
                        esatti = false;
                        unita = senzaImporto;
                    }
                    return unita;
                });
        });
    if (!esatti)
        return false;
    if (ToolMgr::msgMgr)
        for (const QString& id : qAsConst(nonTrovati))
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::CONTONONTR, -1), id, nullptr);
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    for (int t = 0; t < 2; ++t) {
        RigaList* righe = tabelle[t] ? tabelle[t]->GetRigheMap(KDTabDati::ListaBase) : nullptr;
        for (size_t r = 0; righe && r * 5 < somme[t].size(); ++r) {
            const __int128* celle = &somme[t][r * 5];
            if (std::all_of(celle, celle + 5, [](__int128 v) { return v == 0; }))
                continue;
            TipoRiga riga;
            righe->RigaGet(int(r), riga);
            for (int off = 0; off < 5; ++off)
                riga.CampoDatiSet(s.primaColonna + off,
                    celle[off] == 0
                        ? QString()
                        : CDecimal(testoUnita(celle[off], c.decimali)).GetAsQString(arrotonda));
            righe->RigaSet(int(r), riga);
        }
    }
    return true;
}

void CalcolaSeriePeriodi::CalcolaSerieValori_PassaMovimenti(ParametriCalcoloSerie& s)
{
    if (!journal || !contBase)
        return;
    if (registraSommando(s))
        return;
    const bool filtro = s.filtroRighe.tipoConfronto != StruRigheEstrai::nessunConfronto;
    const int livelliSegmento = journal->param.addSegmenti ? qMin(journal->maxSegmentLevel, 10) : 0;
    const int quante = journal->LineCount();
    WaitToolAccess attesa(quante);
    for (int i = 0; i < quante; ++i) {
        attesa.Step();
        const auto testo = [&](int ncd) { return journal->LineText(i, ncd); };
        if (CStringNumero::ConvToi(testo(JT::JOriginType)) != s.origin
            || testo(JT::JOriginFile) != s.siglaFile)
            continue;
        if (filtro && !s.filtroRighe.CondizioneVera(testo(s.filtroRighe.campoChiave)))
            continue;
        QString importo;
        QString conto;
        if (s.tipoImporto == 0 || s.tipoImporto == 1) {
            importo = testo(s.tipoImporto == 0 ? JT::JAmount : JT::JAmountAccountCurrency);
            conto = testo(JT::JAccount);
        }
        const auto tipo = ContBase::TipoRegistra(GetTipoRegistra(testo(JT::JDate),
            JT::OperationType(CStringNumero::ConvToi(testo(JT::JOperationType))), s.periodo));
        if (tipo == ContBase::REGISTRA_NESSUNO)
            continue;
        if (s.livelloSegmento > 0
            && !segmentoAccettato(s, testo(JT::JSegment1 - 1 + s.livelloSegmento)))
            continue;
        CalcolaSerieValori_PassaMovimenti_RegistraMov(s, conto, importo, tipo);
        for (int livello = 1; livello <= livelliSegmento; ++livello) {
            const QString segmento = testo(JT::JSegment1 - 1 + livello);
            if (!segmento.isEmpty()) {
                CalcolaSerieValori_PassaMovimenti_RegistraMov(
                    s, TipoCampoConParti::ConstructId(segmento, livello), importo, tipo);
                continue;
            }
            const QString vuoto = TipoCampoConParti::ConstructIdEmpty(livello);
            int r = -1;
            if (TrovaTabConti(vuoto, r))
                CalcolaSerieValori_PassaMovimenti_RegistraMov(s, vuoto, importo, tipo);
        }
    }
}

void CalcolaSeriePeriodi::CalcolaSerieValori_PassaMovimenti_RegistraMov(ParametriCalcoloSerie& s,
    const QString& conto, const QString& importo, ContBase::TipoRegistra tipo)
{
    if (importo.isEmpty())
        return;
    int indice = -1;
    KDTabDati* tabella = TrovaTabConti(conto, indice);
    if (!tabella) {
        if (!conto.isEmpty() && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::CONTONONTR, -1), conto, nullptr);
        return;
    }
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    righe->RigaGet(indice, riga);
    const int n = s.primaColonna;
    riga.CampoDatiSetNumber(n + OFF_SALDO, importo, arrotonda, tipoScriviAggiungi);
    if (tipo == ContBase::REGISTRA_PERIODO) {
        riga.CampoDatiSetNumber(n + OFF_MOVIMENTO, importo, arrotonda, tipoScriviAggiungi);
        if (CStringNumero::ImportoGetSign(importo) > 0)
            riga.CampoDatiSetNumber(n + OFF_DARE, importo, arrotonda, tipoScriviAggiungi);
        else
            riga.CampoDatiSetNumber(n + OFF_AVERE, importo, arrotonda, tipoScriviSottrai);
    } else if (tipo == ContBase::REGISTRA_INIZIOPERIODO) {
        riga.CampoDatiSetNumber(n + OFF_APERTURA, importo, arrotonda, tipoScriviAggiungi);
    }
    righe->RigaSet(indice, riga);
}

int CalcolaSeriePeriodi::GetTipoRegistra(const QString& date,
    JournalTransactions::OperationType operation, const DatiSelezionaPeriodo& period)
{
    if (operation == JournalTransactions::OPERATIONTYPE_OPENING)
        return 2;
    if (!period.periodoSpecificato || period.DataEntro_Periodo(date))
        return 3;
    return period.DataPrima_Periodo(date) ? 2 : 0;
}

void CalcolaSeriePeriodi::RicalcolaTotali()
{
    Calcola_RicalcolaTotali(tabConti, colonneTotaliConti);
    Calcola_RicalcolaTotali(tabCategorie, colonneTotaliCategorie);
}

void CalcolaSeriePeriodi::Calcola_RicalcolaTotali(
    KDTabDati* tabella, std::map<int, CArrotonda>& colonne)
{
    if (!tabella || !contBase)
        return;
    StruCalcolaLivelli calcolo(contBase->GetCartella()->GetDatiBase().GetArrotondaImporto());
    calcolo.ncdGruppo = ncdGruppo;
    calcolo.ncdGr = ncdGr;
    calcolo.ncdFlagGruppo = ncdFlag;
    for (const auto& [ncd, arrotonda] : colonne)
        calcolo.AddCampoTotale(ncd, arrotonda);
    calcolo.RicalcolaTotali(tabella);
}

void CalcolaSeriePeriodi::AggiungiColonnaTotaleConti(int ncd, const CArrotonda& arrotonda)
{
    colonneTotaliConti[ncd] = arrotonda;
}

QList<int> CalcolaSeriePeriodi::GetListaNcdColonne(
    int offset, JournalTransactions::OriginType origin) const
{
    QList<int> out;
    for (const auto& [numero, s] : serie)
        if (s.tipo == 0 && s.tipoImporto == 0 && (origin == 0 || s.origin == origin))
            out.append(s.primaColonna + offset);
    return out;
}

int CalcolaSeriePeriodi::GetNcdInizioSerie(int numero, int offset) const
{
    const auto it = serie.find(numero);
    return it == serie.end() ? 0 : it->second.primaColonna + offset;
}

KDTabDati* CalcolaSeriePeriodi::TrovaTabConti(const QString& id, int& riga) const
{
    if (ContBase::TrovaConto(tabConti, id, riga))
        return tabConti;
    if (ContBase::TrovaConto(tabCategorie, id, riga))
        return tabCategorie;
    riga = -1;
    return nullptr;
}
