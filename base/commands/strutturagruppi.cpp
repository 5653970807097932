#include "base/commands/strutturagruppi.h"

#include "base/services/appmsg.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

bool StrutturaGruppi::AggiungiRiga(
    int riga, const QString& codice, const QString& codiceGr, void* dati)
{
    if (riga == -1)
        return false;
    if (!codice.isEmpty())
        mapGruppi.insert(codice, riga);
    if (!codiceGr.isEmpty())
        mapGr.insert(riga, codiceGr);
    mapDati.insert(riga, dati);
    MarcaRigheRecursive(riga);
    return true;
}

bool StrutturaGruppi::LeggiRighe(RigaList& righe, int ncdGruppo, int ncdGr)
{
    righeInLoop.clear();
    errori.clear();
    mapGruppi.clear();
    mapGr.clear();
    this->ncdGruppo = ncdGruppo;
    this->ncdGr = ncdGr;
    const int n = righe.count();
    WaitToolAccess attesa(n);
    for (int i = 0; i < n; ++i) {
        const TipoRiga* riga = righe.at(i);
        AggiungiRiga(
            i, riga->CampoDatiGetString(ncdGruppo), riga->CampoDatiGetString(ncdGr), nullptr);
        if (WaitTool* tool = attesa.GetWaitTool())
            tool->Step(1);
    }
    MarcaRigheRecursive();
    return !Errori();
}

void StrutturaGruppi::MarcaRigheRecursive(int riga)
{
    checkChain(riga, nullptr);
}

void StrutturaGruppi::MarcaRigheRecursive()
{
    // Links change only by cuts here, so a row once seen ending at the top
    // ends there for every later walk: each row is walked once.
    QSet<int> finisconoInCima;
    const QList<int> righe = mapGruppi.values();
    for (const int riga : righe)
        checkChain(riga, &finisconoInCima);
}

void StrutturaGruppi::checkChain(int riga, QSet<int>* finisconoInCima)
{
    QSet<int> visitate;
    while (riga != -1 && !(finisconoInCima && finisconoInCima->contains(riga))) {
        visitate.insert(riga);
        const int parent = GetRigaParent(riga);
        if (parent != -1 && visitate.contains(parent)) {
            righeInLoop.insert(parent);
            errori.append(TipoMessaggio(
                AppMsg(AppMsg::ERR_RICORSIONEINF, -1), QString(), nullptr, nullptr, parent, ncdGr));
            break;
        }
        riga = parent;
    }
    // After a cut every row of this walk ends at the cut row.
    if (finisconoInCima)
        finisconoInCima->unite(visitate);
}

bool StrutturaGruppi::Errori() const
{
    return !errori.isEmpty();
}

QList<TipoMessaggio> StrutturaGruppi::GetErrori() const
{
    return errori;
}

int StrutturaGruppi::GetRigaGruppo(const QString& codice) const
{
    if (codice.isEmpty())
        return -1;
    return mapGruppi.value(codice, -1);
}

QString StrutturaGruppi::GetIdGruppo(int riga) const
{
    if (riga == -1)
        return QString();
    for (auto it = mapGruppi.cbegin(); it != mapGruppi.cend(); ++it) {
        if (it.value() == riga)
            return it.key();
    }
    return QString();
}

bool StrutturaGruppi::IsGruppo(int riga) const
{
    return riga != -1 && !GetIdGruppo(riga).isEmpty();
}

int StrutturaGruppi::GetRigaParent(int riga) const
{
    const auto it = mapGr.constFind(riga);
    if (it == mapGr.cend() || righeInLoop.contains(riga))
        return -1;
    return mapGruppi.value(it.value(), -1);
}

int StrutturaGruppi::GetRigaRoot(int riga) const
{
    if (riga == -1)
        return -1;
    for (int parent = GetRigaParent(riga); parent != -1; parent = GetRigaParent(riga))
        riga = parent;
    return riga;
}

int StrutturaGruppi::GetLivello(int riga) const
{
    return GetLivello(riga, -1);
}

int StrutturaGruppi::GetLivello(int riga, int rigaGruppo) const
{
    if (riga == -1)
        return -1;
    int livello = 0;
    while (riga != rigaGruppo) {
        riga = GetRigaParent(riga);
        if (riga == -1)
            break;
        ++livello;
    }
    return livello;
}

int StrutturaGruppi::GetLivello(int riga, const QString& codice) const
{
    const int rigaGruppo = GetRigaGruppo(codice);
    if (rigaGruppo == -1 || riga == -1)
        return -1;
    return GetLivello(riga, rigaGruppo);
}

bool StrutturaGruppi::AppartieneAlGruppo(int riga, int rigaGruppo) const
{
    if (rigaGruppo == -1 || riga == -1)
        return false;
    for (int parent = GetRigaParent(riga); parent != -1; parent = GetRigaParent(parent)) {
        if (parent == rigaGruppo)
            return true;
    }
    return false;
}

bool StrutturaGruppi::AppartieneAlGruppo(int riga, const QString& codice) const
{
    const int rigaGruppo = GetRigaGruppo(codice);
    return rigaGruppo != -1 && AppartieneAlGruppo(riga, rigaGruppo);
}

bool StrutturaGruppi::GetParentList(int riga, std::list<int>& parents, int rigaStop) const
{
    QSet<int> presenti(parents.cbegin(), parents.cend());
    while (riga != rigaStop) {
        const auto gr = mapGr.constFind(riga);
        if (gr == mapGr.cend())
            return true;
        const int parent = mapGruppi.value(gr.value(), -1);
        if (parent == -1)
            return true;
        if (presenti.contains(parent))
            return false;
        parents.push_back(parent);
        presenti.insert(parent);
        riga = parent;
    }
    return true;
}

QList<int> StrutturaGruppi::GetSottoConti(int riga) const
{
    QList<int> membri;
    const QString codice = GetIdGruppo(riga);
    if (codice.isEmpty())
        return membri;
    for (auto it = mapGr.cbegin(); it != mapGr.cend(); ++it) {
        if (it.value() == codice)
            membri.append(it.key());
    }
    return membri;
}

bool StrutturaGruppi::HaSottoConti(int riga) const
{
    return !GetSottoConti(riga).isEmpty();
}

bool StrutturaGruppi::SottoContiDopo(int riga) const
{
    int conto = 0;
    for (const int membro : GetSottoConti(riga))
        conto += membro > riga ? 1 : -1;
    return conto > 0;
}

void* StrutturaGruppi::GetData(int riga) const
{
    return mapDati.value(riga, nullptr);
}

QMap<QString, int> StrutturaGruppi::GetGruppi() const
{
    return mapGruppi;
}
