/*
 * Builds the rule lists behind proposals, cell commands and automatic descriptions.
 * CreateAutocompleteList empties the lists, adds rules for the known tables present in the
 * document and ends with CreateAutocompleteList_LinkedTables, which derives rules from column
 * names and fills gaps. That order matters, because the last step looks up what is already
 * registered before it adds its defaults. The rules are collected in the autocomplete member,
 * which the proposals, information and recalculation code of Flex then uses.
 */
#include "kivapp/flex/flex.h"

#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/flex/flextext.h"

namespace {

constexpr int RowId = 100;

ColumnRelationship relationshipOf(int table, int keyColumn, QList<int> columns = {})
{
    ColumnRelationship r;
    r.table = table;
    r.keyColumn = keyColumn;
    r.columns = std::move(columns);
    return r;
}

AutocompleteInfo ruleOf(int table, int column, int kind)
{
    AutocompleteInfo info;
    info.position = FlexRulePosition(table, column);
    info.kind = kind;
    return info;
}

EseguiMacroDef commandOf(int table, int column, int kind, FlexText::TextId text)
{
    EseguiMacroDef def;
    def.position = FlexRulePosition(table, column);
    def.kind = kind;
    def.menuText = FlexText(text, -1);
    return def;
}

// One of the three protections is enough. CreateAutocompleteList_LinkedTables uses the answer to
// choose which description columns may be filled automatically.
bool isProtected(const TipoColonna& c)
{
    return c.IsDiSistemaProtetto() || c.IsUserProtetto() || c.IsVersionProtetto();
}

} // namespace

void Flex::CreateAutocompleteList()
{
    // Cleared before the document test, so without a document the lists end up empty, and a second
    // call does not pile its rules onto those of the first.
    autocomplete.clear();
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return;
    if (cartella->GetTabDati(100))
        CreateAutocompleteList_Contacts(100);
    for (int journal : { 103, 105, 108 }) {
        if (cartella->GetTabDati(journal))
            CreateAutocompleteList_Journal(journal);
    }
    if (cartella->GetTabDati(110))
        CreateAutocompleteList_Items(110);
    if (cartella->GetTabDati(102))
        CreateAutocompleteList_Projects(102);
    CreateAutocompleteList_LinkedTables();
}

void Flex::CreateAutocompleteList_Contacts(int table)
{
    autocomplete.setInfo(relationshipOf(table, RowId, { 3101, 3103, 3155, 3244 }));
    autocomplete.setInfo(relationshipOf(table, 3246, { 3244, 3247, 3248 }));
    autocomplete.setInfo(commandOf(100, 3101, 2, FlexText::F6TEXT_FIRSTLASTNAME));
    autocomplete.setInfo(commandOf(100, 3103, 2, FlexText::F6TEXT_FIRSTLASTNAME));
    for (int phone : { 3181, 3180, 3183, 3184, 3182 })
        autocomplete.setInfo(commandOf(100, phone, 3, FlexText::F6TEXT_SPOSTATELEFONO));
    AutocompleteInfo postalCode = ruleOf(table, 3246, 2);
    // Shares its key with the relationship registered above, which carries columns 3244, 3247 and
    // 3248.
    postalCode.relationship = relationshipOf(table, 3246);
    autocomplete.setInfo(postalCode);
    autocomplete.setInfo(ruleOf(table, 3248, 20));
}

void Flex::CreateAutocompleteList_Journal(int table)
{
    AutocompleteInfo expiration = ruleOf(table, 3403, 13);
    // The rule sits on 3403 and names 3400 as its key column. The relationship keeps its default
    // table, as relationshipOf is not used here.
    expiration.relationship.keyColumn = 3400;
    autocomplete.setInfo(expiration);
}

// The columns of an items table can vary, so most rules depend on which ones exist. Without 3305,
// for instance, described holds at most column 102.
void Flex::CreateAutocompleteList_Items(int table)
{
    KDTabDati* items = GetCartella() ? GetCartella()->GetTabDati(table) : nullptr;
    if (!items)
        return;
    ColumnRelationship described = relationshipOf(table, RowId);
    if (items->ExistColonna(102))
        described.columns.append(102);
    if (items->ExistColonna(3305))
        described.columns += { 3305, 3307, 3320 };
    autocomplete.setInfo(described);
    if (items->ExistColonna(3036) && items->ExistColonna(3035)) {
        AutocompleteInfo groupIn = ruleOf(table, 3036, 2);
        // Takes over the item columns but switches the key to 3035, the column in which
        // RicalcolaTotali_ConLivelli looks for its group markers.
        groupIn.relationship = described;
        groupIn.relationship.keyColumn = 3035;
        groupIn.adjustToList = true;
        autocomplete.setInfo(groupIn);
    }
    for (int column : { 3307, 3323, 3321, 3320, 3333, 3331, 3329 }) {
        if (!items->ExistColonna(column))
            continue;
        AutocompleteInfo values = ruleOf(table, column, 1);
        values.multipleValues = true;
        autocomplete.setInfo(values);
    }
    if (items->ExistColonna(3335))
        autocomplete.setInfo(commandOf(110, 3335, 1, FlexText::F6TEXT_ISBNRIPRENDIDATI));
}

void Flex::CreateAutocompleteList_Projects(int table)
{
    autocomplete.setInfo(relationshipOf(table, RowId, { 3305, 3307, 3320 }));
    AutocompleteInfo ids = ruleOf(table, RowId, 11);
    // Ids must be unique in this table. The default pass in CreateAutocompleteList_LinkedTables
    // finds this rule and does not add another.
    ids.allowDuplicates = false;
    autocomplete.setInfo(ids);
}

void Flex::CreateAutocompleteList_Invoice(int) { }

// Links between tables are found by column name. If table b has the XML name Contacts and a column
// 100, a column ContactsId of table a gets a rule on the rows of b, and a protected
// ContactsDescription in a becomes the target of a change rule. AddColumnsTableJoin creates names
// of this form.
void Flex::CreateAutocompleteList_LinkedTables()
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return;
    const QList<KDTabDati*> tables = cartella->GetTabDatiList(true, false);

    for (KDTabDati* a : tables) {
        const ColonnaList& fields = a->GetVisteList().GetListaCampi();
        // a and b can be the same table, so a column may also link to rows of its own table.
        for (KDTabDati* b : tables) {
            if (!b->ExistColonna(RowId))
                continue;
            const QString idName = b->GetNameXML() + QStringLiteral("Id");
            const QString descriptionName = b->GetNameXML() + QStringLiteral("Description");
            for (int i = 0; i < fields.length(); ++i) {
                const TipoColonna c = fields.GetColonnaAtPosition(i);
                const QString xml = c.GetNomeCampoXML();
                if (!xml.startsWith(idName))
                    continue;
                AutocompleteInfo link = ruleOf(a->GetId(), c.GetNrCampoDati(), 2);
                link.relationship = relationshipOf(b->GetId(), RowId);
                link.multipleValues = true;
                link.adjustToList = true;
                autocomplete.setInfo(link);
                // The text after Id tells several links to one table apart: ContactsId2 has the
                // suffix 2 and is paired with ContactsDescription2, not with ContactsDescription.
                const QString suffix = xml.mid(idName.size());
                int partner = 0;
                for (int j = 0; j < fields.length(); ++j) {
                    const TipoColonna d = fields.GetColonnaAtPosition(j);
                    const QString dxml = d.GetNomeCampoXML();
                    if (dxml.startsWith(descriptionName) && isProtected(d)
                        && dxml.mid(descriptionName.size()) == suffix)
                        partner = d.GetNrCampoDati();
                }
                if (partner > 0) {
                    ChangeModifyInfo change;
                    change.position = FlexRulePosition(a->GetId(), c.GetNrCampoDati());
                    change.relationship = relationshipOf(b->GetId(), RowId);
                    change.targetColumn = partner;
                    autocomplete.setInfo(change);
                }
            }
        }
    }

    for (KDTabDati* t : tables) {
        const int id = t->GetId();
        AutocompleteInfo existing;
        // Adds the unique id rule to tables that have none yet. existing is needed just as the
        // output of findInfo.
        if (t->ExistColonna(RowId)
            && !autocomplete.autocompleteList.findInfo(FlexRulePosition(id, RowId), existing)) {
            AutocompleteInfo ids = ruleOf(id, RowId, 11);
            ids.allowDuplicates = false;
            autocomplete.setInfo(ids);
        }
        for (const auto& pair : { std::make_pair(3031, 3032), std::make_pair(3033, 3034) }) {
            // A rule already present on the first column skips the whole pair, including the
            // change rule below.
            if (!t->ExistColonna(pair.first)
                || autocomplete.autocompleteList.findInfo(FlexRulePosition(id, pair.first), existing))
                continue;
            AutocompleteInfo belong = ruleOf(id, pair.first, 2);
            belong.relationship = relationshipOf(id, RowId);
            belong.multipleValues = true;
            belong.adjustToList = true;
            autocomplete.setInfo(belong);
            ChangeModifyInfo written;
            if (t->ExistColonna(pair.second)
                && !autocomplete.changeModifyList.findInfo(id, pair.second, written)) {
                // The key names a row of the table itself, as its proposals do.
                ChangeModifyInfo change;
                change.position = FlexRulePosition(id, pair.first);
                change.relationship = relationshipOf(id, RowId);
                change.targetColumn = pair.second;
                change.multipleValues = true;
                autocomplete.setInfo(change);
            }
        }
    }

    for (KDTabDati* t : tables) {
        ColumnRelationship existing;
        // Tables without a relationship of their own on the id column fall back to one that
        // carries column 102.
        if (t->ExistColonna(RowId)
            && !autocomplete.relationshipList.findInfo(t->GetId(), RowId, existing))
            autocomplete.setInfo(relationshipOf(t->GetId(), RowId, { 102 }));
    }
}
