/*
 * Collects what the account and category tables say about each account and group, and writes it as
 * extra columns into the journal lines. Passes over the table rows fill accountInfo and the group
 * maps, first with descriptions, parents and own classes, then with sections and inherited
 * classes. PrepareAccountColumns turns accountInfo into a hashed AccountColumns, whose Get picks
 * the columns of one line, and CompletaAccountInfo merges them into the lines. GetBClasse reads
 * the same maps, so it finds an account only once they are built.
 */
#include "kivapp/contbase/journal/journaltransactions.h"

#include "base/tables/appextention.h"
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

// Sections must be final by now, because the sign rule is settled here once per account. perConto
// is not changed afterwards, which keeps the addresses that find hands out valid.
JournalTransactions::AccountColumns::AccountColumns(const QMap<QString, AccountInfo>& info)
{
    // Hashed, not found by comparing texts down the ordered map.
    perConto.reserve(info.size());
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        const AccountInfo& conto = it.value();
        perConto.insert(it.key(),
            Colonne { { { JAccountDescription, conto.description },
                          { JAccountClass, conto.bClass }, { JAccountSection, conto.section },
                          { JAccountGr, conto.gr }, { JAccountGrDescription, conto.grDescription },
                          { JAccountGrPath, conto.grPath } },
                { JCContraAccountDes, conto.description }, invertedSection(conto.section) });
    }
}

// Returns null for an unknown account, and remembers that answer too. The text's address serves as
// key, so texts passed in must stay alive and unchanged while this object is in use: another text
// at an old address would get the old account's columns.
const JournalTransactions::AccountColumns::Colonne* JournalTransactions::AccountColumns::find(
    const QString& account)
{
    // The lines of one account share its text, so where it is kept finds
    // it before it is hashed.
    const QChar* dove = account.constData();
    for (const Recente& recente : recenti)
        if (recente.testo == dove)
            return recente.colonne;
    const Colonne* colonne = nullptr;
    const auto noto = perTesto.constFind(dove);
    if (noto != perTesto.cend()) {
        colonne = noto.value();
    } else {
        const auto it = perConto.constFind(account);
        colonne = it == perConto.cend() ? nullptr : &it.value();
        perTesto.insert(dove, colonne);
    }
    // Two slots suit an account and its contra account: with 1000 against 2000 on successive
    // lines, both are found above without a hash lookup.
    recenti[1] = recenti[0];
    recenti[0] = { dove, colonne };
    return colonne;
}

// Writes the columns of one line from out onwards and returns the end. At most eight are written:
// six from the table, the signed amount and the contra description. The entries are addresses into
// the table, amount or section, so they hold only until section is used again or amount goes away.
ContCampo::Rif* JournalTransactions::AccountColumns::Get(const QString* account,
    const QString* amount, const QString* contra, ContCampo::Campo& section, ContCampo::Rif* out)
{
    section.ncd = JAmountSection;
    if (const Colonne* info = account ? find(*account) : nullptr) {
        // The amount itself is named where it lies.
        const QString* sezione = amount;
        if (!amount) {
            section.valore.clear();
            sezione = &section.valore;
        } else if (!amount->isEmpty() && info->invertita) {
            // In section 4 an amount of 100 is shown as -100; in section 1 the entry points to the
            // caller's amount.
            section.valore = CStringNumero::ImportoInvertiSegno(*amount);
            sezione = &section.valore;
        }
        for (const ContCampo::Campo& campo : info->campi)
            *out++ = { campo.ncd, &campo.valore };
        *out++ = { section.ncd, sezione };
    }
    if (contra && !contra->isEmpty()) {
        if (const Colonne* infoContro = find(*contra))
            *out++ = { infoContro->contro.ncd, &infoContro->contro.valore };
    }
    return out;
}

std::unique_ptr<JournalTransactions::AccountColumns> JournalTransactions::PrepareAccountColumns()
{
    // Accounts go in before categories and the first entry for an id stays, so an id present in
    // both tables keeps its account row.
    accountInfo.clear();
    CreaMapAccountInfo(accountRows, false);
    CreaMapAccountInfo(categoryRows, true);
    return std::make_unique<AccountColumns>(accountInfo);
}

void JournalTransactions::CompletaAccountInfo()
{
    CompletaAccountInfo(nullptr, 0);
}

// finalLines counts the leading lines that already hold their columns: with 500 lines and 300
// final, the loop starts at index 300. Without prepared columns it becomes 0 and the tables are
// built afresh.
void JournalTransactions::CompletaAccountInfo(AccountColumns* prepared, int finalLines)
{
    std::unique_ptr<AccountColumns> proprie;
    if (!prepared) {
        proprie = PrepareAccountColumns();
        prepared = proprie.get();
        finalLines = 0;
    }
    // Each line takes its columns in one merge, in field order, picked by
    // pointer.
    ContCampo::Rif scritture[AccountColumns::Max];
    ContCampo::Campo sezione;
    WaitToolAccess attesa(lines.count() - finalLines);
    for (auto it = lines.listaRighe.begin() + finalLines; it != lines.listaRighe.end(); ++it) {
        journalStep(attesa);
        ContCampo& campi = (*it)->contDati;
        // A copy: the write below moves the map's own texts.
        const QString* proprio = campi.find(JAmount);
        const QString importo = proprio ? *proprio : QString();
        // The account texts can be passed as addresses in the map itself, because Get puts neither
        // into its output; the amount may end up there.
        const ContCampo::Rif* fine = prepared->Get(campi.find(JAccount),
            proprio ? &importo : nullptr, campi.find(JContraAccount), sezione, scritture);
        campi.CampoDatiSetSorted(scritture, fine);
    }
}

// Files one record per row under its account id, its group id or both; the first row with an id
// wins. Accounts and categories share accountInfo, with tableId telling them apart, while their
// groups have separate maps.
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
    // Sections come first, since the class step compares sectionClass values and falls back on
    // them.
    CreaMapAccountInfo_Sezioni(rows, categories);
    if (!categories)
        CreaMapAccountInfo_BClass(rows);
}

// A section holds for its own row and the rows below until another one appears. With 1 on the
// first row and 2 on the fifth, rows one to four belong to 1.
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
            // The row's own class goes before the section number: section 2 without a class gives
            // "2", a number of 0 or less gives nothing.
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
        // Read from the last path element back to the first. With A/B/C, where C has no class and
        // B has 2, the result is 2, provided B has the same section class; otherwise the search
        // goes on to A.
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

// Kind 1 is an account, 2 a group, 3 a category group and 4 a class number given directly. The
// result is 0 when no class is found; a class above 0 in the tables goes before the
// IsCassaOSemplice defaults.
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
