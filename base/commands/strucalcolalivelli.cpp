#include "base/commands/strucalcolalivelli.h"

#include "base/document/datibasecartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/prefetchahead.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipochiave.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/prefetch.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace {

// Group levels above 98 (or a loop) make the tree unusable.
constexpr int livelloLimite = 99;
// Callers' order among siblings.
constexpr int ncdOrdineFratelli = 902;
constexpr int livelliNumerati = 10;

void reportGroupError(const TextDef& testo, const QString& valore, KDTabDati* tabella, int riga)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, valore, tabella, riga, 0);
}

int levelStyle(int livello)
{
    switch (livello) {
    case 1:
        return StileRiga::StileNrCreate(100, true, false);
    case 2:
        return StileRiga::StileNrCreate(100, true, true);
    case 3:
        return StileRiga::StileNrCreate(120, true, false);
    case 4:
        return StileRiga::StileNrCreate(120, true, true);
    case 5:
        return StileRiga::StileNrCreate(140, true, false);
    default:
        return livello <= 0 ? StileRiga::StileNrCreate(100, false, false)
                            : StileRiga::StileNrCreate(140, true, true);
    }
}

// Whether the row's field holds a text, read in place.
bool filled(const TipoRiga& riga, int ncd)
{
    const QString* campo = riga.contDati.find(ncd);
    return campo && !campo->isEmpty();
}

QString siblingKey(const TipoRiga& riga, int indice)
{
    const QString k = riga.CampoDatiGetString(ncdOrdineFratelli);
    return k.isEmpty() ? QString::number(indice) : k;
}

// A sibling key of ASCII digits alone, as row positions are: natural order
// compares it by value, leading zeros aside; -1 for any other key.
qint64 digitKeyValue(const QString& k)
{
    if (k.isEmpty() || k.size() > 18)
        return -1;
    qint64 valore = 0;
    for (const QChar c : k) {
        const ushort u = c.unicode();
        if (u < '0' || u > '9')
            return -1;
        valore = valore * 10 + (u - '0');
    }
    return valore;
}

} // namespace

StruCalcolaLivelli::StruCalcolaLivelli(const CArrotonda& arrotDefault)
    : arrotDefault(arrotDefault)
{
}

void StruCalcolaLivelli::AddCampoTotale(int ncd)
{
    campiTotale.insert(ncd, arrotDefault);
}

void StruCalcolaLivelli::AddCampoTotale(int ncd, const CArrotonda& arrotonda)
{
    campiTotale.insert(ncd, arrotonda);
}

void StruCalcolaLivelli::AddCampiTotale(const StruCalcolaLivelli& altro)
{
    for (auto it = altro.campiTotale.cbegin(); it != altro.campiTotale.cend(); ++it)
        campiTotale.insert(it.key(), it.value());
}

void StruCalcolaLivelli::AddCampoSiglaMonetaUguale(int ncdImporto, int ncdSiglaMoneta)
{
    campiSiglaMonetaUguale.insert(ncdImporto, ncdSiglaMoneta);
}

void StruCalcolaLivelli::RemoveCampoTotale(int ncd)
{
    campiTotale.remove(ncd);
}

void StruCalcolaLivelli::ClearListaCampiTolale()
{
    campiTotale.clear();
    campiSiglaMonetaUguale.clear();
}

QList<int> StruCalcolaLivelli::GetListaCampiTotale() const
{
    return campiTotale.keys();
}

void StruCalcolaLivelli::RicalcolaTotali(KDTabDati* tabella)
{
    if (tabella)
        RicalcolaTotali(*tabella->GetRigheMap(KDTabDati::ListaBase), tabella);
}

QString StruCalcolaLivelli::normalizedGroup(const QString& gr, bool* sottrai) const
{
    if (sottrai)
        *sottrai = false;
    if (!trasformaInCC)
        return gr;
    QString codice = gr;
    codice.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (codice.startsWith(QLatin1Char('-'))) {
        codice.remove(0, 1);
        if (sottrai)
            *sottrai = true;
    }
    return codice;
}

int StruCalcolaLivelli::rigaGruppo(const QString& gr, bool* sottrai) const
{
    const auto it = mapGruppi.find(normalizedGroup(gr, sottrai));
    return it == mapGruppi.end() ? -1 : it->second;
}

void StruCalcolaLivelli::RicalcolaTotali(RigaList& righe, KDTabDati* tabella)
{
    // Amounts and codes the caller read are taken once, by this call.
    static const std::vector<CDecimal> nessuno;
    const std::vector<CDecimal>& importiDati = importiLetti ? *importiLetti : nessuno;
    importiLetti = nullptr;
    RowCodes codici;
    std::swap(codici, codiciLetti);
    if (ncdGruppo == 0 || ncdGr == 0)
        return;
    // Each row is read once for its codes, the rows of a large table not
    // staying in the processor's caches between passes; the caller's rows
    // not at all.
    if (!givenCodesStand(codici, size_t(righe.count())))
        codici = RowCodes();
    readCodes(righe, codici, true);
    const int n = righe.count();
    // The first row carrying a code wins, as RicalcolaTotali_CreaMapGruppi.
    mapGruppi.clear();
    for (int i = 0; i < n; ++i) {
        if (!codici.gruppo[size_t(i)].isEmpty())
            mapGruppi.emplace(codici.gruppo[size_t(i)], i);
    }
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1), n);

    // Each row's group looked up once; the passes below follow indexes.
    // Many rows name the same group: each code is normalised once.
    std::vector<int> gruppoDi(size_t(n), -1);
    std::vector<char> sottraiDi(size_t(n), 0);
    QHash<QString, std::pair<int, bool>> gruppoDelCodice;
    for (int i = 0; i < n; ++i) {
        const QString& gr = codici.gr[size_t(i)];
        if (gr.isEmpty())
            continue;
        auto trovato = gruppoDelCodice.constFind(gr);
        if (trovato == gruppoDelCodice.cend()) {
            bool sottrai = false;
            const int g = rigaGruppo(gr, &sottrai);
            trovato = gruppoDelCodice.insert(gr, { g, sottrai });
        }
        gruppoDi[size_t(i)] = trovato->first;
        sottraiDi[size_t(i)] = trovato->second ? 1 : 0;
    }

    // A row is looked at in each pass whose number equals its level when its
    // turn comes, so a group standing before its members climbs pass by pass.
    std::vector<int> livelli(size_t(n), 0);
    int livelloMax = 0;
    int ultimaRiga = -1;
    for (int livello = 0;; ++livello) {
        bool cambiato = false;
        for (int i = 0; i < n; ++i) {
            if (livelli[size_t(i)] != livello)
                continue;
            ultimaRiga = i;
            const int g = gruppoDi[size_t(i)];
            if (g >= 0) {
                livelli[size_t(g)] = livello + 1;
                cambiato = true;
            } else if (tabella && segnalaGruppiNonTrovati) {
                const QString gr = normalizedGroup(codici.gr[size_t(i)], nullptr);
                if (!gr.isEmpty())
                    reportGroupError(AppMsg(AppMsg::GRUPPOTOTNONTR, -1), gr, tabella, i);
            }
        }
        livelloMax = livello;
        if (livello + 1 > livelloLimite || !cambiato)
            break;
    }
    if (livelloMax >= livelloLimite) {
        if (tabella) {
            const QString gr = ultimaRiga < 0
                ? QString()
                : normalizedGroup(codici.gr[size_t(ultimaRiga)], nullptr);
            reportGroupError(AppMsg(AppMsg::ERR_RICORSIONEINF, -1), gr, tabella, -1);
        }
        return;
    }

    // The sums run in decimals, one slot per group row and total column,
    // rounded at each step as the stored texts would be; a group's texts are
    // written once, when its own turn comes after all its members.
    std::vector<int> slotDi(size_t(n), -1);
    int nSlot = 0;
    for (const auto& voce : mapGruppi)
        slotDi[size_t(voce.second)] = nSlot++;
    std::vector<std::pair<int, CArrotonda>> colonne;
    for (auto it = campiTotale.cbegin(); it != campiTotale.cend(); ++it)
        colonne.emplace_back(it.key(), it.value());
    std::vector<CDecimal> somme(size_t(nSlot) * colonne.size());
    const size_t righeLette
        = colonne.empty() ? 0 : std::min(importiDati.size() / colonne.size(), size_t(n));
    // The texts a member's turn reads when the caller read no amounts: its
    // total columns and its marker.
    std::vector<int> letti;
    if (righeLette == 0) {
        for (const auto& colonna : colonne)
            letti.push_back(colonna.first);
        if (ncdFlagGruppo != 0)
            letti.push_back(ncdFlagGruppo);
    }

    std::vector<int> flagDi(size_t(n), 0);
    std::vector<char> flagRicevuto(size_t(n), 0);
    std::vector<std::vector<int>> perLivello(size_t(livelloMax) + 1);
    for (int i = 0; i < n; ++i)
        perLivello[size_t(livelli[size_t(i)])].push_back(i);
    if (WaitTool* tool = attesa.GetWaitTool())
        tool->SetActualCount(0);
    for (int livello = 0; livello <= livelloMax; ++livello) {
        const std::vector<int>& turno = perLivello[size_t(livello)];
        const auto rigaDelTurno
            = [&](size_t k) { return righe.listaRighe[size_t(turno[k])].get(); };
        for (size_t k = 0; k < turno.size(); ++k) {
            // With the caller's amounts, a row without a group code is not
            // read in its turn: only its style is written.
            if (righeLette == 0)
                prefetchAhead(rigaDelTurno, turno.size(), k, letti);
            else if (k + 16 < turno.size())
                prefetchKept(rigaDelTurno(k + 16));
            const int i = turno[k];
            // In place: a loop was rejected above, so a group is never its
            // own member.
            TipoRiga& riga = *righe.listaRighe[size_t(i)];
            if (impostaStili) {
                if (livelloMax == 0)
                    riga.stileNr = levelStyle(0);
                else if (livello == 0 && !codici.gruppo[size_t(i)].isEmpty())
                    riga.stileNr = levelStyle(1);
                else
                    riga.stileNr = levelStyle(livello);
            }
            // A group's marker, the OR of its members', is written once, when
            // its turn comes.
            if (flagRicevuto[size_t(i)]) {
                const int flag = flagDi[size_t(i)];
                riga.CampoDatiSet(ncdFlagGruppo, flag == 0 ? QString() : QString::number(flag));
            }
            if (const int s = slotDi[size_t(i)]; s >= 0) {
                for (size_t c = 0; c < colonne.size(); ++c) {
                    const CDecimal& somma = somme[size_t(s) * colonne.size() + c];
                    if (somma.IsZero())
                        riga.CampoDatiVuota(colonne[c].first);
                    else
                        riga.CampoDatiSet(colonne[c].first,
                            CStringNumero::ConvFromNum(somma, colonne[c].second, false));
                }
            }
            const int g = gruppoDi[size_t(i)];
            if (g >= 0) {
                const size_t base = size_t(slotDi[size_t(g)]) * colonne.size();
                const auto aggiungi = [&](size_t c, const CDecimal& importo) {
                    CDecimal& somma = somme[base + c];
                    somma = somma.SommaComeCella(importo, colonne[c].second, sottraiDi[size_t(i)]);
                };
                if (size_t(i) < righeLette && codici.gruppo[size_t(i)].isEmpty()) {
                    // Adding a zero would change no rounded sum.
                    const CDecimal* importi = &importiDati[size_t(i) * colonne.size()];
                    for (size_t c = 0; c < colonne.size(); ++c) {
                        if (!importi[c].IsZero())
                            aggiungi(c, importi[c]);
                    }
                } else {
                    // The total columns and the row's fields both ascend by
                    // number: one walk over the fields reads them all in place.
                    auto campo = riga.contDati.begin();
                    const auto fine = riga.contDati.end();
                    for (size_t c = 0; c < colonne.size(); ++c) {
                        const int ncd = colonne[c].first;
                        while (campo != fine && campo->ncd < ncd)
                            ++campo;
                        if (campo == fine)
                            break;
                        if (campo->ncd == ncd && !campo->valore.isEmpty())
                            aggiungi(c, CDecimal(campo->valore));
                    }
                }
                if (ncdFlagGruppo != 0) {
                    if (!flagRicevuto[size_t(g)])
                        flagDi[size_t(g)] = righe.at(g)->CampoDatiGetInt(ncdFlagGruppo);
                    flagRicevuto[size_t(g)] = 1;
                    // A row without a group code is written by no turn: its
                    // marker is the one read with its codes.
                    const bool datiRiga = codici.gruppo[size_t(i)].isEmpty();
                    flagDi[size_t(g)]
                        |= datiRiga ? codici.flag[size_t(i)] : riga.CampoDatiGetInt(ncdFlagGruppo);
                    if (flagDaRigheDati && (datiRiga || !filled(riga, ncdGruppo)))
                        flagDi[size_t(g)] |= 1;
                }
            }
            if (WaitTool* tool = attesa.GetWaitTool())
                tool->Step(1);
        }
    }
    if (!campiSiglaMonetaUguale.isEmpty())
        RicalcolaTotali_AzzeraSeMonetaDiversa(righe);
    if (riordinaRighe) {
        // A column written above that holds codes makes them be read again.
        bool codiciScritti = false;
        for (const int ncd : { ncdGruppo, ncdGr, ncdOrdineFratelli })
            codiciScritti = codiciScritti || ncd == ncdFlagGruppo || campiTotale.contains(ncd)
                || campiSiglaMonetaUguale.contains(ncd);
        if (codiciScritti)
            RiordinaLivelli(righe);
        else
            reorder(righe, codici);
    }
}

void StruCalcolaLivelli::RicalcolaTotali_Azzera(RigaList& righe)
{
    for (int i = 0; i < righe.count(); ++i) {
        if (filled(*righe.at(i), ncdGruppo))
            clearTotals(righe, i);
    }
}

void StruCalcolaLivelli::clearTotals(RigaList& righe, int riga) const
{
    for (auto it = campiTotale.cbegin(); it != campiTotale.cend(); ++it)
        righe.CampoDatiVuota(riga, it.key());
}

bool StruCalcolaLivelli::givenCodesStand(const RowCodes& codici, size_t n) const
{
    const size_t m = codici.gruppo.size();
    if (m == 0 || m > n || codici.gr.size() != m || codici.chiave.size() != m
        || (ncdFlagGruppo != 0 && codici.flag.size() != m))
        return false;
    // A code column among the totals would be emptied in a group row before
    // its codes are read.
    for (const int ncd : { ncdGruppo, ncdGr, ncdOrdineFratelli, ncdFlagGruppo }) {
        if (campiTotale.contains(ncd))
            return false;
    }
    return true;
}

void StruCalcolaLivelli::readCodes(RigaList& righe, RowCodes& codici, bool azzera) const
{
    const size_t n = size_t(righe.count());
    const size_t dati = codici.gruppo.size();
    codici.gruppo.resize(n);
    codici.gr.resize(n);
    codici.chiave.resize(n);
    const bool conFlag = azzera && ncdFlagGruppo != 0;
    codici.flag.resize(conFlag ? n : 0, 0);
    for (size_t i = 0; i < dati; ++i) {
        if (azzera && !codici.gruppo[i].isEmpty())
            clearTotals(righe, int(i));
    }
    for (size_t i = dati; i < n; ++i) {
        prefetchAhead(righe.listaRighe, i, { ncdGruppo, ncdGr, ncdOrdineFratelli });
        // A group row loses its totals before its codes are read, as
        // RicalcolaTotali_Azzera does before every read.
        if (azzera && filled(*righe.at(int(i)), ncdGruppo))
            clearTotals(righe, int(i));
        const TipoRiga& riga = *righe.at(int(i));
        for (auto [ncd, testo] :
            { std::pair { ncdGruppo, &codici.gruppo[i] }, std::pair { ncdGr, &codici.gr[i] },
                std::pair { ncdOrdineFratelli, &codici.chiave[i] } }) {
            if (const QString* campo = riga.contDati.find(ncd))
                *testo = *campo;
        }
        if (conFlag)
            codici.flag[i] = riga.CampoDatiGetInt(ncdFlagGruppo);
    }
}

void StruCalcolaLivelli::RicalcolaTotali_Riga(
    const TipoRiga& membro, TipoRiga& gruppo, bool sottrai) const
{
    for (auto it = campiTotale.cbegin(); it != campiTotale.cend(); ++it) {
        const QString valore = membro.CampoDatiGetString(it.key());
        if (valore.isEmpty())
            continue;
        CDecimal somma(gruppo.CampoDatiGetString(it.key()));
        if (sottrai)
            somma -= CDecimal(valore);
        else
            somma += CDecimal(valore);
        if (somma.IsZero())
            gruppo.CampoDatiVuota(it.key());
        else
            gruppo.CampoDatiSet(it.key(), CStringNumero::ConvFromNum(somma, it.value(), false));
    }
}

void StruCalcolaLivelli::RicalcolaTotali_AzzeraSeMonetaDiversa(RigaList& righe)
{
    if (campiSiglaMonetaUguale.isEmpty())
        return;
    if (mapGruppi.empty())
        RicalcolaTotali_CreaMapGruppi(righe, mapGruppi, ncdGruppo);
    for (int i = 0; i < righe.count(); ++i) {
        const int g = rigaGruppo(righe.at(i)->CampoDatiGetString(ncdGr), nullptr);
        if (g < 0)
            continue;
        for (auto it = campiSiglaMonetaUguale.cbegin(); it != campiSiglaMonetaUguale.cend(); ++it) {
            const QString moneta = righe.at(i)->CampoDatiGetString(it.value());
            if (moneta.isEmpty() || moneta != righe.at(g)->CampoDatiGetString(it.value()))
                righe.CampoDatiVuota(g, it.key());
        }
    }
}

void StruCalcolaLivelli::RiordinaLivelli(RigaList& righe)
{
    RowCodes codici;
    readCodes(righe, codici, false);
    reorder(righe, codici);
}

void StruCalcolaLivelli::reorder(RigaList& righe, const RowCodes& codici)
{
    // The key index as RigaList::RiempiChiaviContainer fills it: the last
    // row of a code answers.
    TipoChiave indice;
    const int n = righe.count();
    for (int i = 0; i < n; ++i) {
        if (!codici.gruppo[size_t(i)].isEmpty())
            indice.chiavi.replace(codici.gruppo[size_t(i)], i);
    }
    std::vector<int> ordine;
    if (!treeOrderByWalk(righe, codici, indice, ordine))
        sortByTreeKeys(righe, codici, indice, ordine);
    std::vector<std::unique_ptr<TipoRiga>> ordinate;
    ordinate.reserve(size_t(n));
    for (const int i : ordine)
        ordinate.push_back(std::move(righe.listaRighe[size_t(i)]));
    righe.listaRighe = std::move(ordinate);
}

QString StruCalcolaLivelli::treeKey(RigaList& righe, const RowCodes& codici, TipoChiave& indice,
    int riga, QHash<QString, QString>& percorsi)
{
    const QString& propria = codici.chiave[size_t(riga)];
    const QString chiave = propria.isEmpty() ? QString::number(riga) : propria;
    const QString& gr = codici.gr[size_t(riga)];
    if (!gr.isEmpty()) {
        auto percorso = percorsi.constFind(gr);
        if (percorso == percorsi.cend()) {
            QString testo;
            RicalcolaTotali_GetSortRiga(righe, indice, gr, testo, 0);
            percorso = percorsi.insert(gr, testo);
        }
        return percorso.value() + QLatin1Char('.') + chiave + QLatin1String(".ZZZZ");
    }
    if (!codici.gruppo[size_t(riga)].isEmpty())
        return chiave + QLatin1String(".ZZZZ");
    return QString();
}

bool StruCalcolaLivelli::treeOrderByWalk(
    RigaList& righe, const RowCodes& codici, TipoChiave& indice, std::vector<int>& ordine)
{
    const int n = int(codici.gruppo.size());
    // The group row a row belongs to; rootOrphan for a group code that names
    // no row, rootTop for a group row in no group, none for the others.
    constexpr int rootOrphan = -2;
    constexpr int rootTop = -3;
    constexpr int none = -1;
    std::vector<int> padre(size_t(n), none);
    std::vector<std::vector<int>> membri(static_cast<size_t>(n));
    std::vector<int> radici;
    ordine.clear();
    ordine.reserve(size_t(n));
    bool conChiavi = false;
    for (int i = 0; i < n; ++i) {
        conChiavi = conChiavi || !codici.chiave[size_t(i)].isEmpty();
        const QString& gr = codici.gr[size_t(i)];
        const int g = gr.isEmpty() ? -1 : indice.GetNrRiga(gr, Qt::CaseSensitive);
        if (g >= 0) {
            padre[size_t(i)] = g;
            membri[size_t(g)].push_back(i);
        } else if (!gr.isEmpty()) {
            padre[size_t(i)] = rootOrphan;
        } else if (!codici.gruppo[size_t(i)].isEmpty()) {
            padre[size_t(i)] = rootTop;
        } else {
            // An empty tree key sorts before every other, in row order.
            ordine.push_back(i);
        }
    }
    const size_t primaConChiave = ordine.size();

    // Siblings share the path before their own keys, so their keys decide:
    // by value when both are digits alone, else in natural order.
    std::vector<qint64> valore(size_t(n), -1);
    std::vector<QString> propria(static_cast<size_t>(n));
    const auto coda = [&](int i) -> QString {
        const QString& k = propria[size_t(i)];
        return (k.isEmpty() ? QString::number(i) : k) + QLatin1String(".ZZZZ");
    };
    const auto fratelli = [&](int a, int b) {
        const qint64 x = valore[size_t(a)];
        const qint64 y = valore[size_t(b)];
        if (x >= 0 && y >= 0)
            return x < y ? -1 : (y < x ? 1 : 0);
        return CStringTesto::compareStringAlphaNumeric(coda(a), coda(b), true);
    };
    // Each row's tree key is made once, when a comparison first needs it.
    QHash<QString, QString> percorsi;
    std::vector<QString> chiaviAlbero(static_cast<size_t>(n));
    std::vector<char> chiaveFatta(size_t(n), 0);
    const auto chiaveDi = [&](int i) -> const QString& {
        if (!chiaveFatta[size_t(i)]) {
            chiaviAlbero[size_t(i)] = treeKey(righe, codici, indice, i, percorsi);
            chiaveFatta[size_t(i)] = 1;
        }
        return chiaviAlbero[size_t(i)];
    };
    const auto confronta = [&](int a, int b) {
        if (padre[size_t(a)] == padre[size_t(b)])
            return fratelli(a, b);
        return CStringTesto::compareStringAlphaNumeric(chiaveDi(a), chiaveDi(b), true);
    };
    if (conChiavi) {
        for (int i = 0; i < n; ++i) {
            if (padre[size_t(i)] == none)
                continue;
            // A row without a key of its own has its position.
            propria[size_t(i)] = codici.chiave[size_t(i)];
            valore[size_t(i)]
                = propria[size_t(i)].isEmpty() ? i : digitKeyValue(propria[size_t(i)]);
        }
    }
    // Without sibling keys of their own the keys are the positions: members
    // stay in row order and the roots of missing groups, whose keys begin
    // with the separator, come before the top groups.
    for (const int tipo : { rootOrphan, rootTop }) {
        for (int i = 0; i < n; ++i) {
            if (padre[size_t(i)] == tipo)
                radici.push_back(i);
        }
    }
    const auto prima = [&](int a, int b) { return confronta(a, b) < 0; };
    // Members mostly stand in their keys' order already, which a check
    // shows in one pass.
    const auto ordina = [&prima](std::vector<int>& figli) {
        if (!std::is_sorted(figli.begin(), figli.end(), prima))
            std::stable_sort(figli.begin(), figli.end(), prima);
    };
    if (conChiavi) {
        std::sort(radici.begin(), radici.end());
        ordina(radici);
        for (std::vector<int>& figli : membri)
            ordina(figli);
    }
    // Post-order without recursion: (row, next member) pairs.
    std::vector<std::pair<int, size_t>> pila;
    for (const int radice : radici) {
        pila.emplace_back(radice, 0);
        while (!pila.empty()) {
            auto& cima = pila.back();
            const std::vector<int>& figli = membri[size_t(cima.first)];
            if (cima.second < figli.size()) {
                const int figlio = figli[cima.second++];
                if (pila.size() > size_t(livelloLimite))
                    return false;
                pila.emplace_back(figlio, 0);
                continue;
            }
            ordine.push_back(cima.first);
            pila.pop_back();
        }
    }
    if (int(ordine.size()) != n)
        return false;
    if (!conChiavi)
        return true;
    // Sibling keys of their own may reach past the tree (a key equal to a
    // descendant's path, a separator inside a key): the walk stands only when
    // it is the stable order of the keys, which neighbours alone can show.
    for (size_t p = primaConChiave + 1; p < ordine.size(); ++p) {
        const int a = ordine[p - 1];
        const int b = ordine[p];
        const int c = confronta(a, b);
        if (c > 0 || (c == 0 && a > b))
            return false;
    }
    return true;
}

void StruCalcolaLivelli::sortByTreeKeys(
    RigaList& righe, const RowCodes& codici, TipoChiave& indice, std::vector<int>& ordine)
{
    const int n = righe.count();
    QHash<QString, QString> percorsi;
    std::vector<QString> chiavi(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        chiavi[size_t(i)] = treeKey(righe, codici, indice, i, percorsi);
    // Natural order of the keys, equal keys in their previous order; the
    // keys stay outside the rows, which large selections sort much faster.
    ordine.resize(static_cast<size_t>(n));
    std::iota(ordine.begin(), ordine.end(), 0);
    std::stable_sort(ordine.begin(), ordine.end(), [&chiavi](int a, int b) {
        return CStringTesto::compareStringAlphaNumeric(chiavi[size_t(a)], chiavi[size_t(b)], true)
            < 0;
    });
}

void StruCalcolaLivelli::RicalcolaTotali_GetSortRiga(
    RigaList& righe, TipoChiave& indice, const QString& codice, QString& out, int profondita)
{
    if (codice.isEmpty() || profondita > livelloLimite)
        return;
    const int d = indice.GetNrRiga(codice, Qt::CaseSensitive);
    if (d < 0)
        return;
    const QString p = righe.at(d)->CampoDatiGetString(ncdGr);
    const QString kd = siblingKey(*righe.at(d), d);
    if (p.isEmpty()) {
        out = kd;
        return;
    }
    RicalcolaTotali_GetSortRiga(righe, indice, p, out, profondita + 1);
    out += QLatin1Char('.') + kd;
}

void StruCalcolaLivelli::RicalcolaTotali_CreaMapGruppi(
    RigaList& righe, std::map<QString, int>& mappa, int ncd)
{
    mappa.clear();
    for (int i = 0; i < righe.count(); ++i) {
        const QString codice = righe.at(i)->CampoDatiGetString(ncd);
        if (!codice.isEmpty())
            mappa.emplace(codice, i);
    }
}

int StruCalcolaLivelli::GetStile(int livello, int nLivelli)
{
    return nLivelli < 2 ? levelStyle(0) : levelStyle(livello);
}

bool StruCalcolaLivelli::RicalcolaLivelli(KDTabDati* tabella, int ncdLivello)
{
    if (!tabella)
        return false;
    const int tipo = tabella->GetDatiBaseCartella().GetArrotondaImporto().roundType();
    for (auto it = campiTotale.begin(); it != campiTotale.end(); ++it)
        it.value()
            = CArrotonda(tabella->GetColonna(it.key()).GetDefCampo().arrotonda.decimals(), tipo);

    using Accumulatori = std::array<CDecimal, livelliNumerati + 1>;
    QMap<int, Accumulatori> somme;
    for (auto it = campiTotale.cbegin(); it != campiTotale.cend(); ++it)
        somme.insert(it.key(), Accumulatori());
    bool livelloUnoVisto = false;
    const int n = tabella->GetNrRighe();
    for (int r = 0; r < n; ++r) {
        QString testo;
        tabella->CampoDatiGet(r, ncdLivello, testo);
        const int livello = CStringNumero::ConvToi(testo);
        if (livello == 1) {
            if (livelloUnoVisto)
                reportGroupError(AppMsg(AppMsg::PIUDIUNLIVELLOUNO, -1), QString(), tabella, r);
            livelloUnoVisto = true;
        }
        for (auto it = somme.begin(); it != somme.end(); ++it) {
            Accumulatori& a = it.value();
            if (livello < 1 || livello > livelliNumerati) {
                QString valore;
                tabella->CampoDatiGet(r, it.key(), valore);
                a[0] += CDecimal(valore);
                continue;
            }
            CDecimal s = a[0];
            a[0] = CDecimal();
            for (int k = livello + 1; k <= livelliNumerati; ++k) {
                s += a[size_t(k)];
                a[size_t(k)] = CDecimal();
            }
            a[size_t(livello)] += s;
            QString valore = CStringNumero::ConvFromNum(s, campiTotale.value(it.key()), false);
            tabella->CampoDatiSet(r, it.key(), valore);
        }
    }
    return true;
}
