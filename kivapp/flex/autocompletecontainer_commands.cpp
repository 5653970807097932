/*
 * Runs the commands a table cell offers and gathers the proposals for its input, both driven by
 * the rules in the container's lists. A progressive-number rule in autocompleteList is looked up
 * first, and macroList is consulted only when there is none. The name and phone commands load the
 * stored row, rearrange its fields in memory and hand it back to the document to be saved with
 * undo and notification. Proposals are written into the caller's model by a search that depends on
 * the kind of the cell's rule.
 */
#include "kivapp/flex/autocompletecontainer.h"

#include "base/commands/eseguimacrostatic.h"
#include "base/commands/smartfillbase.h"
#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/flex/flextext.h"

#include <QKeySequence>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr int FirstName = 3101;
constexpr int FamilyName = 3103;
// The phone command moves a value only between these columns, and a number in any of them counts
// when it looks for its source. Their order does not affect the result.
const int phoneColumns[] = { 3181, 3180, 3183, 3184, 3182 };

// The cell-command shortcut, as the table view's menu shows it.
QString commandKeys()
{
    // NativeText spells the shortcut the way the platform does, so the result is meant for display
    // only.
    return QKeySequence(Qt::CTRL | Qt::Key_6).toString(QKeySequence::NativeText);
}

bool isPhoneColumn(int column)
{
    return std::find(std::begin(phoneColumns), std::end(phoneColumns), column)
        != std::end(phoneColumns);
}

// The part of a ";"-separated text under the cursor, and its index.
QString typedPart(const QString& text, int cursor, int& index)
{
    const TipoCampoConParti parts(QLatin1Char(';'));
    TipoCampoConPartiInfo info;
    // The cursor is clamped to the text: position 9 in "a;b" becomes 3. This also covers an empty
    // text, where every cursor becomes 0.
    const QString part = parts.GetPartAtPos(text, qBound(0, cursor, text.size()), &info);
    index = qMax(0, parts.GetIndextAtPos(text, qBound(0, cursor, text.size())));
    return part;
}

} // namespace

// With a progressive-number rule the result is true whatever the numbering did; for the other
// commands it comes from the command itself.
bool AutocompleteContainer::EseguiMacro(KivCartella* cartella, StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    if (!cartella || !cartella->GetTabDati(p.nrTabella))
        return false;
    AutocompleteInfo rule;
    if (autocompleteList.findInfo(p, rule) && (rule.kind == 10 || rule.kind == 11)) {
        EseguiMacroStatic::EseguiMacro_AutoProgressive(cartella, macro, rule.kind == 11);
        return true;
    }
    // Walks the whole list instead of stopping at the cell's first entry: kind 1 matches neither
    // branch, so a later entry of kind 2 or 3 for the same cell is still reached.
    for (const EseguiMacroDef& def : qAsConst(macroList)) {
        if (def.position.nrTabella != p.nrTabella || def.position.nrColonna != p.nrColonna)
            continue;
        if (def.kind == 3)
            return EseguiMacro_SpostaTelefono(cartella, macro);
        if (def.kind == 2)
            return EseguiMacro_FirstLastName(cartella, macro);
    }
    return false;
}

// Only sets the menu text and changes no row. The document is not consulted, so true does not
// promise a change: the conditions on the row are tested when the command runs.
bool AutocompleteContainer::EseguiMacroEnabled(KivCartella*, StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    AutocompleteInfo rule;
    if (autocompleteList.findInfo(p, rule) && (rule.kind == 10 || rule.kind == 11)) {
        macro.macroText
            = FlexText(FlexText::F6TEXT_AUTOPROGRESSIVENUMBER, -1).addArg(commandKeys());
        return true;
    }
    EseguiMacroDef def;
    if (macroList.findInfo(p.nrTabella, p.nrColonna, def)) {
        macro.macroText = def.menuText.addArg(commandKeys());
        return true;
    }
    return false;
}

// Works on the name pair of one row, with the text being typed standing in for the stored value of
// the edited cell. Returns false when the table lacks either column, the row cannot be read or
// nothing would change.
bool AutocompleteContainer::EseguiMacro_FirstLastName(KivCartella* cartella, StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    KDTabDati* table = cartella ? cartella->GetTabDati(p.nrTabella) : nullptr;
    if ((p.nrColonna != FirstName && p.nrColonna != FamilyName) || !table
        || !table->ExistColonna(FirstName) || !table->ExistColonna(FamilyName))
        return false;
    TipoRiga row;
    if (!table->RigaGet(p.nrRiga, row))
        return false;
    const QString storedFirst = row.CampoDatiGetString(FirstName);
    const QString storedFamily = row.CampoDatiGetString(FamilyName);
    QString first = storedFirst.trimmed();
    QString family = storedFamily.trimmed();
    (p.nrColonna == FirstName ? first : family) = macro.inputText;
    // Counted after the typed text has replaced the stored one, so the split below follows what
    // the user sees in the cell.
    const QStringList words = first.split(QLatin1Char(' '), Qt::SkipEmptyParts)
        + family.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // With both fields filled the command exchanges them, however many words each holds.
    if (!first.isEmpty() && !family.isEmpty()) {
        std::swap(first, family);
    } else if (words.size() == 1) {
        // A single word lies in one field while the other is empty, so the swap moves it across.
        std::swap(first, family);
    } else if (words.size() >= 2) {
        // Several words in one field are split after the first: "Anna Maria Rossi" gives "Anna"
        // and "Maria Rossi".
        first = words.first();
        family = words.mid(1).join(QLatin1Char(' '));
    }
    // Compared with the untrimmed stored values, so removing outer spaces counts as a change.
    // Swapping two equal names does not, and then no undo step is made.
    if (first == storedFirst && family == storedFamily)
        return false;
    row.CampoDatiSet(FirstName, first);
    row.CampoDatiSet(FamilyName, family);
    return cartella->TabDatiSalvaRigaConUndoEConNotify(table, p.nrRiga, row);
}

// Brings the row's only phone number into the current cell. It uses the stored row, not the text
// being typed.
bool AutocompleteContainer::EseguiMacro_SpostaTelefono(KivCartella* cartella, StruEseguiMacro& macro)
{
    const TabDatiPosition& p = macro.position;
    KDTabDati* table = cartella ? cartella->GetTabDati(p.nrTabella) : nullptr;
    if (!isPhoneColumn(p.nrColonna) || !table)
        return false;
    TipoRiga row;
    // The target must be empty, so no number is overwritten and the source found below is always
    // another column.
    if (!table->RigaGet(p.nrRiga, row) || !row.CampoDatiGetString(p.nrColonna).isEmpty())
        return false;
    int source = 0;
    int used = 0;
    for (int column : phoneColumns) {
        if (!row.CampoDatiGetString(column).isEmpty()) {
            source = column;
            ++used;
        }
    }
    // With no number there is nothing to move, and with two or more the choice would be ambiguous.
    if (used != 1)
        return false;
    // The number must be copied before its source is cleared, or it would be lost.
    row.CampoDatiSet(p.nrColonna, row.CampoDatiGetString(source));
    row.CampoDatiVuota(source);
    return cartella->TabDatiSalvaRigaConUndoEConNotify(table, p.nrRiga, row);
}

bool AutocompleteContainer::GetSmartFills(KivCartella* cartella, const TabDatiPosition& position,
    const QString& text, int cursorPosition, bool useText, KivPairModel& model)
{
    AutocompleteInfo rule;
    if (!cartella || !autocompleteList.findInfo(position, rule))
        return false;
    // Without useText the search text is empty, so the cursor is clamped to 0 and nothing typed
    // narrows the proposals.
    const QString searched = useText ? text : QString();
    switch (rule.kind) {
    case 1: {
        KDTabDati* table = cartella->GetTabDati(position.nrTabella);
        if (!table)
            return false;
        int index = 0;
        const QString part = typedPart(searched, cursorPosition, index);
        // Shared by the two searches of this case, so the column's values and the rule's extra
        // values get the same exclusions and prefix.
        auto setUp = [&](ParamAddToListBox& search) {
            if (!rule.multipleValues)
                return;
            search.valoriMultipli = true;
            for (const QString& value : searched.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                search.chiaviEscluse.insert(value);
            if (index > 0)
                search.prefissoChiave = QStringLiteral(";");
        };
        ParamAddToListBox search(table->GetRigheMap(KDTabDati::ListaBase), part,
            rule.position.nrColonna, rule.position.nrColonna);
        // The edited row is left out, so the cell's own stored value is not a source of proposals.
        search.rigaEsclusa = position.nrRiga;
        setUp(search);
        SmartFillBase::TrovaRighe(search, model);
        model.setShowOnlyKey(true);
        const QStringList extras = rule.extraValues.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!extras.isEmpty()) {
            // The extra values are put into temporary rows so that they pass through the same
            // search as real ones. The list must outlive the search, which holds a pointer to it.
            RigaList rows;
            for (const QString& extra : extras) {
                TipoRiga row;
                row.CampoDatiSet(rule.position.nrColonna, extra);
                rows.AddRiga(row, false);
            }
            ParamAddToListBox second(&rows, part, rule.position.nrColonna, rule.position.nrColonna);
            setUp(second);
            KivPairModel more;
            SmartFillBase::TrovaRighe(second, more);
            for (int i = 0; i < more.rowCount(); ++i)
                model.kivAddPair(more.kivGetKey(i), more.kivGetValue(i));
        }
        return true;
    }
    case 2: {
        KDTabDati* referenced = cartella->GetTabDati(rule.relationship.table);
        if (!referenced)
            return false;
        int index = 0;
        const QString part = typedPart(searched, cursorPosition, index);
        // A copy, so that columns filled in from relationshipList do not alter the stored rule.
        ColumnRelationship relationship = rule.relationship;
        if (relationship.columns.isEmpty()) {
            ColumnRelationship stored;
            if (relationshipList.findInfo(relationship.table, relationship.keyColumn, stored))
                relationship.columns = stored.columns;
        }
        const int key = relationship.keyColumn;
        const RigaList* rows = referenced->GetRigheMap(KDTabDati::ListaBase);
        std::unique_ptr<ParamAddToListBox> search;
        // Without describing columns the key column is both searched and shown.
        if (relationship.columns.isEmpty()) {
            search = std::make_unique<ParamAddToListBox>(rows, part, key, key);
            search->rigaEsclusa = position.nrRiga;
        } else {
            search = std::make_unique<ParamAddToListBox>(rows, part, key, relationship.columns);
            search->ncdCercaIn = relationship.columns;
        }
        if (rule.multipleValues) {
            search->valoriMultipli = true;
            // Empty parts are kept here so that positions agree with index: in "a;;b" the last
            // part is number 2. The part under the cursor is not excluded, as it is the one being
            // replaced.
            const QStringList parts = searched.split(QLatin1Char(';'));
            for (int i = 0; i < parts.size(); ++i) {
                if (i != index && !parts.at(i).isEmpty())
                    search->chiaviEscluse.insert(parts.at(i));
            }
            if (index > 0)
                search->prefissoChiave = QStringLiteral(";");
        }
        SmartFillBase::TrovaRighe(*search, model);
        if (relationship.columns.isEmpty())
            model.setShowOnlyKey(true);
        return true;
    }
    case 10:
    case 11:
        // Receives the full text even when useText is false, unlike the other searches.
        SmartFillBase::GetSmartFills_DocProgressive(cartella, position, rule.kind == 11, text, model);
        return true;
    case 12:
        SmartFillBase::GetSmartFills_ColumnDate(cartella, position, searched, model);
        return true;
    case 13: {
        KDTabDati* table = cartella->GetTabDati(position.nrTabella);
        if (!table)
            return false;
        TipoRiga row;
        table->RigaGet(position.nrRiga, row);
        // Here keyColumn names a column of the edited row itself, whose text is passed on in place
        // of the document and position used by kind 12.
        SmartFillBase::GetSmartFills_ColumnDate(
            row.CampoDatiGetString(rule.relationship.keyColumn), searched, model);
        return true;
    }
    case 20:
        SmartFillBase::GetSmartFills_CountryCode(model);
        return true;
    default:
        return false;
    }
}

void AutocompleteContainer::GetSmartFillsAttribute(
    const TabDatiPosition& position, SmartFillAttribute& attribute)
{
    AutocompleteInfo rule;
    if (!autocompleteList.findInfo(position, rule))
        return;
    // Flags are only switched on, so whatever the caller set beforehand stays.
    if (rule.multipleValues)
        attribute.multiPart = true;
    if (rule.adjustToList)
        attribute.replaceWithKey = true;
}
