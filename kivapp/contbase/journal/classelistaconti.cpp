/*
 * Builds a selection list from table rows and keeps the user's choice inside its entries.
 * AddConti, AddGruppi and AddClassi read a table row by row, turn accepted rows into entries
 * through the same helper and append them, so several calls can fill one list. Each of them first
 * rebuilds the set of known ids from the entries, then uses it to let a repeated id in only once.
 * Sort keys are composed when an entry is made, and the sort methods just order by them. The
 * Seleziona overloads mark entries by id or by the kind and table stored in them.
 */
#include "kivapp/contbase/journal/classelistaconti.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/tipocontibase.h"

#include <map>

namespace {

constexpr int ncdGroup = 1010;
constexpr int ncdAccount = 1011;
constexpr int ncdDescription = 1012;
constexpr int ncdBClass = 1013;
constexpr int ncdCurrency = 1050;
// Besides choosing the position prefix, these ids are what Seleziona(int) compares with NcdTabella
// to tell the accounts of one table from those of the other.
constexpr int tabellaConti = 100;
constexpr int tabellaCategorie = 101;

QString cell(KDTabDati* table, int riga, int ncd)
{
    QString valore;
    table->CampoDatiGet(riga, ncd, valore);
    return valore;
}

// Position keys keep the accounts table ahead of the categories table.
QString tablePrefix(const KDTabDati* table)
{
    if (table->GetId() == tabellaConti)
        return QStringLiteral("1.");
    if (table->GetId() == tabellaCategorie)
        return QStringLiteral("2.");
    return QString();
}

// Code "1000" and description "Cash" give "1000 Cash", or with insertTab a space and a tab between
// them.
QString displayText(const QString& shown, bool insertTab, const QString& description)
{
    return shown + QLatin1Char(' ') + (insertTab ? QStringLiteral("\t") : QString()) + description;
}

ContCampo entry(const QString& id, const QString& description, const QString& testo,
    const QString& sortKey, const QString& positionKey, int table, int kind)
{
    ContCampo voce;
    voce.CampoDatiSet(ClasseListaConti::NcdId, id);
    voce.CampoDatiSet(ClasseListaConti::NcdDescrizione, description);
    voce.CampoDatiSet(ClasseListaConti::NcdTesto, testo);
    voce.CampoDatiSet(ClasseListaConti::NcdSortKey, sortKey);
    voce.CampoDatiSet(ClasseListaConti::NcdPosizione, positionKey);
    voce.CampoDatiSetInt(ClasseListaConti::NcdTabella, table);
    voce.CampoDatiSetInt(ClasseListaConti::NcdTipo, kind);
    return voce;
}

// The leading digit groups the kinds: normal accounts, then the other kinds, then segments.
// Account 1000 gets "1.1000"; a segment X of level 2 gets "3.2.X", so segments are grouped by
// level before id.
QString accountSortKey(const QString& id, int kind)
{
    switch (kind) {
    case TipoContiBase::CONTO_NORMALE:
        return QStringLiteral("1.") + id;
    case TipoContiBase::SEGMENTO:
        return QStringLiteral("3.") + QString::number(TipoContiBase::GetNrLivelloSegmento(id))
            + QLatin1Char('.') + id;
    default:
        return QStringLiteral("2.") + id;
    }
}

bool isSegmentKind(int kind)
{
    // Relies on the segment kinds having consecutive numbers from SEGMENTO to SOLO_DUEPUNTI.
    return kind >= TipoContiBase::SEGMENTO && kind <= TipoContiBase::SOLO_DUEPUNTI;
}

} // namespace

void ClasseListaConti::ParamAddConti::SetContiNormale()
{
    // The setters only add to the sets, so calls can be combined. kinds has to be filled: unlike
    // the other filters, an empty set here lets no row through.
    kinds.insert(TipoContiBase::CONTO_NORMALE);
}

void ClasseListaConti::ParamAddConti::SetCentriCosto()
{
    kinds.insert(TipoContiBase::CENTRO_COSTO1);
    kinds.insert(TipoContiBase::CENTRO_COSTO2);
    kinds.insert(TipoContiBase::CENTRO_COSTO3);
}

void ClasseListaConti::ParamAddConti::SetClassiBilancio()
{
    // The first class added turns the filter on. Together with SetClassiEconomico, classes 1 to 4
    // pass.
    classes.insert(1);
    classes.insert(2);
}

void ClasseListaConti::ParamAddConti::SetClassiEconomico()
{
    classes.insert(3);
    classes.insert(4);
}

void ClasseListaConti::AddConti(KDTabDati* table, const ParamAddConti& param)
{
    if (!table)
        return;
    // Also picks up ids that AddItem appended without recording them.
    RiempiListaValoriEsistenti();
    const KivCartella* cartella = table->GetCartella();
    // Description for the empty segment of a level whose table has no row of its own for it.
    const QString vuoto = ContaText(ContaText::TXT_NON_ASSEGNATO, -1)
                              .translate(cartella ? cartella->LangCurrent() : nullptr);
    const bool conVuoti = param.kinds.contains(TipoContiBase::SEGMENTO_VUOTO);
    const bool conLivelli = param.kinds.contains(TipoContiBase::SOLO_DUEPUNTI);
    // Keyed by level, so the entries generated after the loop come out in ascending level order.
    std::map<int, QString> testiVuoti;
    std::map<int, QString> testiLivelli;
    const QString prefisso = tablePrefix(table);
    const int nrTabella = table->GetId();

    for (int i = 0; i < table->GetNrRighe(); ++i) {
        const QString id = cell(table, i, ncdAccount);
        const int tipo = TipoContiBase::GetTipoConto(id);
        const QString descrizione = cell(table, i, ncdDescription);
        // With a class filter, a row whose class is blank or not a number counts as class 0 and is
        // left out unless 0 was asked for.
        bool candidato = !id.isEmpty() && param.kinds.contains(tipo)
            && (param.classes.isEmpty()
                || param.classes.contains(cell(table, i, ncdBClass).toInt()))
            && (param.currencies.isEmpty()
                || param.currencies.contains(cell(table, i, ncdCurrency)));
        // Looked at even when the row is no candidate, because any segment row of an accepted
        // level makes that level known for the generated entries.
        if (isSegmentKind(tipo)) {
            const int livello = TipoContiBase::GetNrLivelloSegmento(id);
            if (!param.segmentLevels.isEmpty() && !param.segmentLevels.contains(livello))
                continue;
            // The row only supplies the description; its entry is generated once per level below,
            // so it must not be added here as well.
            if (conVuoti && tipo == TipoContiBase::SEGMENTO_VUOTO) {
                testiVuoti[livello] = descrizione;
                candidato = false;
            }
            if (conLivelli && tipo == TipoContiBase::SOLO_DUEPUNTI) {
                testiLivelli[livello] = descrizione;
                candidato = false;
            }
            if (conVuoti || conLivelli) {
                // emplace never replaces a text already stored, while the assignments above do. A
                // level's own description therefore wins whether its row comes before or after the
                // other segments of that level.
                testiVuoti.emplace(livello, vuoto);
                testiLivelli.emplace(livello, QString());
            }
        }
        // The check also records the id, so it must come after the filters: a row they reject must
        // not block a later row with the same id. Of the accepted rows the first one wins.
        if (!candidato || !AggiungiChiaveSeNonEsisteGia(id))
            continue;
        entries.AddContCampo(entry(id, descrizione, displayText(id, param.insertTab, descrizione),
            accountSortKey(id, tipo), prefisso + QString::number(i), nrTabella, tipo));
    }

    // Generated per level, so they are not checked against the listed ids.
    if (conVuoti) {
        for (const auto& livello : testiVuoti) {
            // Level 2 gives "::" followed by the empty account symbol, with sort key "3.::".
            const QString duePunti(livello.first, QLatin1Char(':'));
            const QString id = duePunti + TipoCampoConParti::EmptyAccountSymbol;
            entries.AddContCampo(
                entry(id, livello.second, displayText(id, param.insertTab, livello.second),
                    QStringLiteral("3.") + duePunti, prefisso + QStringLiteral("3.") + duePunti,
                    nrTabella, TipoContiBase::SEGMENTO_VUOTO));
        }
    }
    if (conLivelli) {
        for (const auto& livello : testiLivelli) {
            // The id is just the colons, "::" for level 2. The empty sort key and the bare table
            // prefix compare below any longer key that starts the same.
            const QString id(livello.first, QLatin1Char(':'));
            entries.AddContCampo(
                entry(id, livello.second, displayText(id, param.insertTab, livello.second),
                    QString(), prefisso, nrTabella, TipoContiBase::SOLO_DUEPUNTI));
        }
    }
}

void ClasseListaConti::AddGruppi(KDTabDati* table, const ParamAddGruppi& param, bool categories)
{
    if (!table)
        return;
    const QString prefissoId = categories ? QStringLiteral("GrC=") : QStringLiteral("Gr=");
    RiempiListaValoriEsistenti();
    const QString prefisso = tablePrefix(table);
    for (int i = 0; i < table->GetNrRighe(); ++i) {
        // Because of the prefix, group 1000 is not refused when an account 1000 is already listed.
        const QString gruppo = cell(table, i, ncdGroup);
        // The check uses the prefixed form whatever the ids look like.
        if (gruppo.isEmpty() || !AggiungiChiaveSeNonEsisteGia(prefissoId + gruppo))
            continue;
        const QString id = param.withPrefix ? prefissoId + gruppo : gruppo;
        const QString descrizione = cell(table, i, ncdDescription);
        entries.AddContCampo(entry(id, descrizione, displayText(id, param.insertTab, descrizione),
            param.withPrefix ? QStringLiteral("zzzz1.") + gruppo : gruppo,
            prefisso + (param.withPrefix ? QStringLiteral("zzzz1.") : QString())
                + QString::number(i),
            table->GetId(), TipoGruppo));
    }
}

void ClasseListaConti::AddClassi(
    KDTabDati* table, KDTabDati* textTable, const ParamAddGruppi& param)
{
    if (!table || !textTable)
        return;
    RiempiListaValoriEsistenti();
    const QString prefisso = tablePrefix(table);
    for (int i = 0; i < table->GetNrRighe(); ++i) {
        const QString classe = cell(table, i, ncdBClass);
        const QString chiave = QStringLiteral("BClass=") + classe;
        // The class is recorded before its text is looked up, so a class without a text row is
        // searched for only once however many rows use it.
        if (classe.isEmpty() || !AggiungiChiaveSeNonEsisteGia(chiave))
            continue;
        int rigaTesto = -1;
        if (!textTable->GetNrRiga(ncdGroup, classe, rigaTesto))
            continue;
        // The shown text has the "BClass=" form even when the id does not, and the description
        // goes only into that text. "zzzz9." places prefixed classes behind the groups, which use
        // "zzzz1.".
        ContCampo voce = entry(param.withPrefix ? chiave : classe, QString(),
            displayText(chiave, param.insertTab, cell(textTable, rigaTesto, ncdDescription)),
            param.withPrefix ? QStringLiteral("zzzz9.") + classe : classe,
            prefisso + (param.withPrefix ? QStringLiteral("zzzz9.") : QString())
                + QString::number(i),
            table->GetId(), TipoGruppo);
        entries.AddContCampo(voce);
    }
}

void ClasseListaConti::AddItem(const QString& identifier)
{
    ContCampo voce;
    voce.CampoDatiSet(NcdId, identifier);
    entries.AddContCampo(voce);
}

// Does not check for duplicates; a caller who wants none asks AggiungiChiaveSeNonEsisteGia first.
void ClasseListaConti::Aggiungi(const ContCampo& voce)
{
    entries.AddContCampo(voce);
    existing.insert(voce.CampoDatiGetString(NcdId));
}

void ClasseListaConti::RiempiListaValoriEsistenti()
{
    existing.clear();
    for (int i = 0; i < entries.count(); ++i)
        existing.insert(entries.GetReturnValueAtIndex(i));
}

bool ClasseListaConti::AggiungiChiaveSeNonEsisteGia(const QString& identifier)
{
    // insert reports whether the id was new, so one call both tests and records it.
    return existing.insert(identifier).second;
}

void ClasseListaConti::GetAsLista(std::list<QString>& out, const QString& strip) const
{
    for (int i = 0; i < entries.count(); ++i) {
        QString id = entries.GetReturnValueAtIndex(i);
        int inizio = 0;
        // strip is a set of characters, not a prefix: with ":;" the id "::A:1" becomes "A:1". An
        // id made only of such characters is still added, as an empty text. The list passed in is
        // not cleared.
        while (inizio < id.size() && strip.contains(id.at(inizio)))
            ++inizio;
        out.push_back(id.mid(inizio));
    }
}

void ClasseListaConti::SortPerNumeroConto()
{
    entries.Sort_ncdSortValue(true);
}

void ClasseListaConti::SortPerPosizioneNellaTabConti()
{
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = NcdPosizione;
    entries.Sort(criterio);
}

// The entry is fetched into a local object, so it has to be written back after the change. Entries
// that do not match keep their state, which lets successive calls build up a selection.
template <typename Match> void ClasseListaConti::selectWhere(Match match, bool select)
{
    ContCampo voce;
    for (int i = 0; i < entries.count(); ++i) {
        entries.GetContCampoAtIndex(i, voce);
        if (!match(voce))
            continue;
        voce.CampoDatiSet(NcdSelezionato, select ? QStringLiteral("1") : QString());
        entries.SetContCampoAtIndex(i, voce);
    }
}

void ClasseListaConti::Seleziona(const QStringList& ids, bool select)
{
    // A set keeps the test per entry quick for long id lists. Ids that match no entry are ignored.
    const QSet<QString> cercati(ids.cbegin(), ids.cend());
    selectWhere(
        [&](const ContCampo& voce) { return cercati.contains(voce.CampoDatiGetString(NcdId)); },
        select);
}

void ClasseListaConti::Seleziona(const ListaContCampo& list, bool select)
{
    QStringList ids;
    for (int i = 0; i < list.count(); ++i)
        ids.append(list.GetReturnValueAtIndex(i));
    Seleziona(ids, select);
}

void ClasseListaConti::Seleziona(int what, bool select)
{
    const auto ofKind = [what](const ContCampo& voce) {
        const int tipo = voce.CampoDatiGetInt(NcdTipo);
        const int tabella = voce.CampoDatiGetInt(NcdTabella);
        switch (what) {
        case 0:
            return true;
        case 1:
            // Accounts of both tables share one kind, so the table decides between 1 and 2.
            return tipo == TipoContiBase::CONTO_NORMALE && tabella == tabellaConti;
        case 2:
            return tipo == TipoContiBase::CONTO_NORMALE && tabella == tabellaCategorie;
        case 3:
            return tipo >= TipoContiBase::CENTRO_COSTO1 && tipo <= TipoContiBase::CENTRO_COSTO3;
        case 4:
            return isSegmentKind(tipo);
        case 5:
            return tipo == TipoGruppo;
        default:
            return false;
        }
    };
    selectWhere(ofKind, select);
}

void ClasseListaConti::VuotaLista()
{
    // Both are emptied together; ids left in the set would make the check refuse entries that are
    // gone.
    entries = ListaContCampo();
    existing.clear();
}
