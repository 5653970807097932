#include "kivapp/contbase/journal/journaltransactions.h"

#include "base/app/appextention.h"
#include "base/tables/fastgetnrriga.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "system/cstringnumero.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr int ncdSezione = 4;
constexpr int ncdGruppo = 1010;
constexpr int ncdConto = 1011;
constexpr int ncdDescrizione = 1012;
constexpr int ncdClasse = 1013;
constexpr int ncdGr = 1014;

// Sections whose amounts are shown with the opposite sign.
bool invertedSection(const QString& sezione)
{
    return sezione == QLatin1String("2") || sezione == QLatin1String("4");
}

bool sectionsApply(const ContBase* contBase)
{
    return contBase && (contBase->IsDoppia() || contBase->IsSemplice());
}

} // namespace

void JournalTransactions::CompletaAccountInfo()
{
    accountInfo.clear();
    CreaMapAccountInfo(accountRows, false);
    CreaMapAccountInfo(categoryRows, true);

    // Each account's columns as its lines get them, made once; the
    // description also under the contra account's number. Hashed, not by
    // comparing texts down the ordered map.
    struct Colonne
    {
        ContCampo::Campo campi[6];
        ContCampo::Campo contro;
        bool invertita = false;
    };
    QHash<QString, Colonne> perConto;
    perConto.reserve(accountInfo.size());
    for (auto it = accountInfo.cbegin(); it != accountInfo.cend(); ++it) {
        const AccountInfo& info = it.value();
        perConto.insert(it.key(),
            Colonne { { { JAccountDescription, info.description }, { JAccountClass, info.bClass },
                          { JAccountSection, info.section }, { JAccountGr, info.gr },
                          { JAccountGrDescription, info.grDescription },
                          { JAccountGrPath, info.grPath } },
                { JCContraAccountDes, info.description }, invertedSection(info.section) });
    }
    // The lines of one account share its text: found by where the text is
    // kept before it is hashed. The lines keep their texts for the whole
    // pass, so no other text can take that place meanwhile.
    QHash<const QChar*, const Colonne*> perTesto;
    const auto trova = [&](const QString& conto) -> const Colonne* {
        const auto noto = perTesto.constFind(conto.constData());
        if (noto != perTesto.cend())
            return noto.value();
        const auto it = perConto.constFind(conto);
        const Colonne* colonne = it == perConto.cend() ? nullptr : &it.value();
        perTesto.insert(conto.constData(), colonne);
        return colonne;
    };

    // Each line takes its columns in one merge, in field order, picked by
    // pointer.
    const ContCampo::Campo* scritture[8];
    ContCampo::Campo sezione { JAmountSection, QString() };
    WaitToolAccess attesa(lines.count());
    for (auto& riga : lines.listaRighe) {
        journalStep(attesa);
        const ContCampo::Campo** fine = scritture;
        const QString* conto = riga->contDati.find(JAccount);
        if (const Colonne* info = conto ? trova(*conto) : nullptr) {
            const QString* importo = riga->contDati.find(JAmount);
            if (!importo)
                sezione.valore.clear();
            else if (!importo->isEmpty() && info->invertita)
                sezione.valore = CStringNumero::ImportoInvertiSegno(*importo);
            else
                sezione.valore = *importo;
            for (const ContCampo::Campo& campo : info->campi)
                *fine++ = &campo;
            *fine++ = &sezione;
        }
        const QString* contro = riga->contDati.find(JContraAccount);
        if (contro && !contro->isEmpty()) {
            if (const Colonne* infoContro = trova(*contro))
                *fine++ = &infoContro->contro;
        }
        riga->contDati.CampoDatiSetSorted(scritture, fine);
    }
}

void JournalTransactions::CreaMapAccountInfo(RigaList& rows, bool categories)
{
    const int tableId = categories ? 101 : 100;
    QMap<QString, AccountInfo>& gruppi = categories ? categoryGroupInfo : groupInfo;
    const FastGetNrRiga indice(rows, ncdGruppo, 0);
    QMap<QString, QString> percorsi;
    AppExtention::GroupPathCrea_All(rows, ncdGruppo, ncdGr, percorsi, &indice);

    for (const auto& riga : rows.listaRighe) {
        const QString conto = riga->CampoDatiGetString(ncdConto);
        const QString gruppo = riga->CampoDatiGetString(ncdGruppo);
        if (conto.isEmpty() && gruppo.isEmpty())
            continue;
        AccountInfo info;
        info.description = riga->CampoDatiGetString(ncdDescrizione);
        info.gr = riga->CampoDatiGetString(ncdGr);
        if (!info.gr.isEmpty()) {
            int rigaGr = -1;
            if (indice.GetNrRiga(ncdGruppo, info.gr, rigaGr) && rigaGr >= 0)
                info.grDescription = rows.at(rigaGr)->CampoDatiGetString(ncdDescrizione);
            info.grPath = percorsi.value(info.gr);
        }
        info.bClass = riga->CampoDatiGetString(ncdClasse);
        info.tableId = tableId;
        if (!conto.isEmpty() && !accountInfo.contains(conto))
            accountInfo.insert(conto, info);
        if (!gruppo.isEmpty() && !gruppi.contains(gruppo))
            gruppi.insert(gruppo, info);
    }
    CreaMapAccountInfo_Sezioni(rows, categories);
    if (!categories)
        CreaMapAccountInfo_BClass(rows);
}

void JournalTransactions::CreaMapAccountInfo_Sezioni(RigaList& rows, bool categories)
{
    if (!sectionsApply(contBase))
        return;
    QMap<QString, AccountInfo>& gruppi = categories ? categoryGroupInfo : groupInfo;
    QString sezione;
    QString classeSezione;
    for (const auto& riga : rows.listaRighe) {
        const QString sezioneRiga = riga->CampoDatiGetString(ncdSezione);
        if (!sezioneRiga.isEmpty()) {
            sezione = sezioneRiga;
            const QString classe = riga->CampoDatiGetString(ncdClasse);
            const int numero = CStringNumero::ConvToi(sezione);
            classeSezione = !classe.isEmpty() ? classe
                : numero > 0                  ? QString::number(numero)
                                              : QString();
        }
        if (sezione.isEmpty())
            continue;
        const auto conto = accountInfo.find(riga->CampoDatiGetString(ncdConto));
        if (conto != accountInfo.end() && conto->section.isEmpty()) {
            conto->section = sezione;
            conto->sectionClass = classeSezione;
        }
        const auto gruppo = gruppi.find(riga->CampoDatiGetString(ncdGruppo));
        if (gruppo != gruppi.end() && gruppo->section.isEmpty()) {
            gruppo->section = sezione;
            if (!categories)
                gruppo->sectionClass = classeSezione;
        }
    }
}

void JournalTransactions::CreaMapAccountInfo_BClass(RigaList& rows)
{
    if (!sectionsApply(contBase))
        return;
    for (const auto& riga : rows.listaRighe) {
        if (!riga->CampoDatiGetString(ncdClasse).isEmpty())
            continue;
        const QString conto = riga->CampoDatiGetString(ncdConto);
        const QString gruppo = riga->CampoDatiGetString(ncdGruppo);
        const AccountInfo* fonte = nullptr;
        if (!gruppo.isEmpty()) {
            const auto it = groupInfo.constFind(gruppo);
            fonte = it == groupInfo.cend() ? nullptr : &it.value();
        } else if (!conto.isEmpty()) {
            const auto it = accountInfo.constFind(conto);
            fonte = it == accountInfo.cend() ? nullptr : &it.value();
        }
        if (!fonte || (fonte->grPath.isEmpty() && fonte->sectionClass.isEmpty()))
            continue;
        const QString classeSezione = fonte->sectionClass;
        const QStringList percorso = fonte->grPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString classe;
        for (int i = percorso.size() - 1; i >= 0 && classe.isEmpty(); --i) {
            const auto g = groupInfo.constFind(percorso.at(i));
            if (g != groupInfo.cend() && !g->bClass.isEmpty() && g->sectionClass == classeSezione)
                classe = g->bClass;
        }
        if (classe.isEmpty())
            classe = classeSezione;
        if (classe.isEmpty())
            continue;
        if (!conto.isEmpty() && accountInfo.contains(conto))
            accountInfo[conto].bClass = classe;
        if (!gruppo.isEmpty() && groupInfo.contains(gruppo))
            groupInfo[gruppo].bClass = classe;
    }
}

int JournalTransactions::GetBClasse(const QString& id, int kind) const
{
    if (id.contains(QLatin1Char('?')) || id.contains(QLatin1Char('*'))
        || id.contains(QLatin1Char('[')))
        return 0;
    const bool cassa = contBase && contBase->IsCassaOSemplice();
    const auto classOf
        = [](const AccountInfo& info) { return CStringNumero::ConvToi(info.bClass); };
    switch (kind) {
    case 1: {
        const auto it = accountInfo.constFind(id);
        if (it == accountInfo.cend())
            return 0;
        if (classOf(*it) > 0)
            return classOf(*it);
        if (cassa)
            return it->tableId == 101 ? 4 : 1;
        return 0;
    }
    case 2: {
        const auto it = groupInfo.constFind(id);
        if (it == groupInfo.cend())
            return 0;
        return classOf(*it) > 0 ? classOf(*it) : (cassa ? 1 : 0);
    }
    case 3: {
        const auto it = categoryGroupInfo.constFind(id);
        if (it == categoryGroupInfo.cend())
            return 0;
        return classOf(*it) > 0 ? classOf(*it) : (cassa ? 3 : 0);
    }
    case 4: {
        const int n = CStringNumero::ConvToi(id);
        return n >= 1 && n <= 4 ? n : 0;
    }
    default:
        return 0;
    }
}
