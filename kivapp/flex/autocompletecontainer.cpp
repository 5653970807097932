/*
 * Applies the rules that tie table columns to each other: it fills description columns from a key,
 * checks values for duplicates, gaps and unknown keys, and adjusts typed text to the stored
 * spelling. The rule lists hold at most one entry per key as long as entries come in through
 * setInfo. Checks scan the tables directly, or use value indexes shared by one verification pass
 * between BeginVerificationPass and EndVerificationPass. During a pass, a change to a column must
 * be followed by ForgetPassColumn, or later checks answer from old values.
 */
#include "kivapp/flex/autocompletecontainer.h"

#include "base/document/kivcartella.h"
#include "base/services/infomessages.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

#include <map>
#include <tuple>
#include <utility>

// Row -1 makes the position stand for the column as a whole, which is why rule lookups compare
// table and column only.
TabDatiPosition FlexRulePosition(int nrTabella, int nrColonna)
{
    return TabDatiPosition(nrTabella, KDTabDati::ListaBase, -1, nrColonna, TabDatiPosition::SourceNone);
}

namespace {

// Empty parts vanish but blanks stay: "A;; B" gives "A" and " B".
QStringList splitParts(const QString& text)
{
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The first row of a list whose column holds the text; -1 when none.
int findRow(const RigaList* list, int column, const QString& text, Qt::CaseSensitivity cs)
{
    // A missing list counts as one without a match, so callers need no test of their own.
    if (!list)
        return -1;
    QString value;
    for (int i = 0; i < list->count(); ++i) {
        list->CampoDatiGet(i, column, value);
        if (value.compare(text, cs) == 0)
            return i;
    }
    return -1;
}

// Not every table has an archive list, so callers must expect null.
RigaList* archiveOf(KDTabDati* table)
{
    return table->ContainsListId(KDTabDati::ListaArchivio)
        ? table->GetRigheMap(KDTabDati::ListaArchivio)
        : nullptr;
}

} // namespace

QStringList AutocompleteInfo::ConvertToStringList(const QString& text) const
{
    // Without multiple values a semicolon is ordinary text: "A;B" stays one value, where it would
    // otherwise become "A" and "B".
    if (multipleValues)
        return splitParts(text);
    return QStringList { text };
}

TextDef AutocompleteError::GetErrorText() const
{
    switch (errorType) {
    case Duplicate:
        return FlexMsg(FlexMsg::ERR_DUPLICATEVALUE, -1);
    case NotInList:
        return FlexMsg(FlexMsg::ERR_VALUENONINLIST, -1);
    case Required:
        return FlexMsg(FlexMsg::ERR_VALUEREQUIRED, -1);
    default:
        return TextDef();
    }
}

// An entry of kind 0 is passed over as if the column had no rule. On failure the output is reset,
// so nothing from an earlier lookup remains in it.
bool AutocompleteList::findInfo(const TabDatiPosition& position, AutocompleteInfo& out) const
{
    for (const AutocompleteInfo& info : *this) {
        if (info.kind != 0 && info.position.nrTabella == position.nrTabella
            && info.position.nrColonna == position.nrColonna) {
            out = info;
            return true;
        }
    }
    out = AutocompleteInfo();
    return false;
}

// An existing entry is replaced in place, even one of kind 0 that findInfo would not report. Its
// position in the list matters, since rules are checked, and their errors added, in list order.
void AutocompleteList::setInfo(const AutocompleteInfo& info)
{
    for (AutocompleteInfo& entry : *this) {
        if (entry.position.nrTabella == info.position.nrTabella
            && entry.position.nrColonna == info.position.nrColonna) {
            entry = info;
            return;
        }
    }
    append(info);
}

// The key is the column being written, not the one being read: a source column may feed several
// targets, but each target has one rule.
bool ChangeModifyInfoList::findInfo(int table, int column, ChangeModifyInfo& out) const
{
    for (const ChangeModifyInfo& info : *this) {
        if (info.position.nrTabella == table && info.targetColumn == column) {
            out = info;
            return true;
        }
    }
    out = ChangeModifyInfo();
    return false;
}

void ChangeModifyInfoList::setInfo(const ChangeModifyInfo& info)
{
    for (ChangeModifyInfo& entry : *this) {
        if (entry.position.nrTabella == info.position.nrTabella
            && entry.targetColumn == info.targetColumn) {
            entry = info;
            return;
        }
    }
    append(info);
}

// Here the key is the position's own column, unlike in the list above, which goes by target
// column.
bool EseguiMacroList::findInfo(int table, int column, EseguiMacroDef& out) const
{
    for (const EseguiMacroDef& info : *this) {
        if (info.position.nrTabella == table && info.position.nrColonna == column) {
            out = info;
            return true;
        }
    }
    out = EseguiMacroDef();
    return false;
}

void EseguiMacroList::setInfo(const EseguiMacroDef& info)
{
    for (EseguiMacroDef& entry : *this) {
        if (entry.position.nrTabella == info.position.nrTabella
            && entry.position.nrColonna == info.position.nrColonna) {
            entry = info;
            return;
        }
    }
    append(info);
}

// The key is the table looked into and its key column, so all rules that refer to the same pair
// share one stored relationship.
bool ColumnRelationshipList::findInfo(int table, int column, ColumnRelationship& out) const
{
    for (const ColumnRelationship& info : *this) {
        if (info.table == table && info.keyColumn == column) {
            out = info;
            return true;
        }
    }
    out = ColumnRelationship();
    return false;
}

void ColumnRelationshipList::setInfo(const ColumnRelationship& info)
{
    for (ColumnRelationship& entry : *this) {
        if (entry.table == info.table && entry.keyColumn == info.keyColumn) {
            entry = info;
            return;
        }
    }
    append(info);
}

// Per table and column: counts of the case-folded values of the main and
// archived rows, and the exact values of the main rows.
struct AutocompleteContainer::PassIndex
{
    // A column enters these maps when it is first looked up and is not updated afterwards; only
    // forgetting it or ending the pass removes it.
    std::map<std::pair<int, int>, QHash<QString, int>> folded;
    std::map<std::pair<int, int>, QSet<QString>> exact;
    // The first row of each value, main rows under list 1, archived under 3.
    std::map<std::tuple<int, int, int>, QHash<QString, int>> first;
};

// Constructor and destructor are defined after PassIndex because deleting the index needs the
// complete type.
AutocompleteContainer::AutocompleteContainer() = default;
AutocompleteContainer::~AutocompleteContainer() = default;

// Only the rules go. A running pass keeps its depth and index, which hold table values and not
// rules.
void AutocompleteContainer::clear()
{
    autocompleteList.clear();
    changeModifyList.clear();
    macroList.clear();
    relationshipList.clear();
}

// Passes may nest, and only the outermost creates the index. After two begins and one end the
// depth is 1 and the index still serves; the second end drops it.
void AutocompleteContainer::BeginVerificationPass()
{
    if (passDepth++ == 0)
        passIndex = std::make_unique<PassIndex>();
}

void AutocompleteContainer::EndVerificationPass()
{
    // An end without a begin does nothing, so the depth cannot fall below zero and upset the next
    // pass.
    if (passDepth > 0 && --passDepth == 0)
        passIndex.reset();
}

// The column leaves all three maps, for main and archived rows alike, and the next lookup rebuilds
// what it needs from the rows.
void AutocompleteContainer::ForgetPassColumn(int table, int column)
{
    if (!passIndex)
        return;
    passIndex->folded.erase(std::make_pair(table, column));
    passIndex->exact.erase(std::make_pair(table, column));
    for (int list : { KDTabDati::ListaBase, KDTabDati::ListaArchivio })
        passIndex->first.erase(std::make_tuple(table, list, column));
}

int AutocompleteContainer::firstRowOf(
    KDTabDati* table, int list, const RigaList* rows, int column, const QString& key)
{
    if (!passIndex)
        return findRow(rows, column, key, Qt::CaseSensitive);
    const auto id = std::make_tuple(table->GetId(), list, column);
    auto it = passIndex->first.find(id);
    if (it == passIndex->first.end()) {
        QHash<QString, int> index;
        QString text;
        // Running backwards lets the lowest row win, since insert replaces an earlier entry. For
        // the rows "A", "B", "A" the index ends with "A" at 0, the same answer as the scan in
        // findRow.
        for (int i = rows->count() - 1; i >= 0; --i) {
            rows->CampoDatiGet(i, column, text);
            index.insert(text, i);
        }
        it = passIndex->first.emplace(id, std::move(index)).first;
    }
    return it->second.value(key, -1);
}

int AutocompleteContainer::countEqualIgnoringCase(
    KDTabDati* table, int column, const QString& value)
{
    RigaList* archive = archiveOf(table);
    if (!passIndex) {
        // The main rows are counted by the table itself, the archived ones by the loop below.
        int count = table->ContaRighe(column, value, Qt::CaseInsensitive);
        if (archive) {
            QString text;
            for (int i = 0; i < archive->count(); ++i) {
                archive->CampoDatiGet(i, column, text);
                if (text.compare(value, Qt::CaseInsensitive) == 0)
                    ++count;
            }
        }
        return count;
    }
    const auto key = std::make_pair(table->GetId(), column);
    auto it = passIndex->folded.find(key);
    if (it == passIndex->folded.end()) {
        QHash<QString, int> counts;
        QString text;
        for (const RigaList* list : { static_cast<const RigaList*>(table->GetRigheMap(KDTabDati::ListaBase)),
                 static_cast<const RigaList*>(archive) }) {
            if (!list)
                continue;
            for (int i = 0; i < list->count(); ++i) {
                list->CampoDatiGet(i, column, text);
                // Empty cells are left out of the index; the duplicate check asks only about
                // values that are not empty.
                if (!text.isEmpty())
                    ++counts[text.toCaseFolded()];
            }
        }
        it = passIndex->folded.emplace(key, std::move(counts)).first;
    }
    // A value not in the index gives 0.
    return it->second.value(value.toCaseFolded());
}

// Main rows alone count, and case matters: a key found only in the archive does not exist here,
// though the description lookup still finds it.
bool AutocompleteContainer::keyExists(KDTabDati* table, int column, const QString& value)
{
    if (!passIndex)
        return findRow(table->GetRigheMap(KDTabDati::ListaBase), column, value, Qt::CaseSensitive) >= 0;
    const auto key = std::make_pair(table->GetId(), column);
    auto it = passIndex->exact.find(key);
    if (it == passIndex->exact.end()) {
        QSet<QString> values;
        const RigaList* list = table->GetRigheMap(KDTabDati::ListaBase);
        QString text;
        for (int i = 0; i < list->count(); ++i) {
            list->CampoDatiGet(i, column, text);
            values.insert(text);
        }
        it = passIndex->exact.emplace(key, std::move(values)).first;
    }
    return it->second.contains(value);
}

bool AutocompleteContainer::ChangeNotifyAfter_Autocomplete(
    KivCartella* cartella, const TabDatiPosition& position, TipoRiga& row)
{
    if (!cartella || !cartella->GetTabDati(position.nrTabella))
        return false;
    bool written = false;
    // A copy: a rule may look up the relationship list while it runs.
    const ChangeModifyInfoList rules = changeModifyList;
    // Every rule of the table runs, whichever column changed. They work on the same row in list
    // order, so a rule can read what an earlier one has just written.
    for (ChangeModifyInfo rule : rules) {
        // The call stands before the "or" on purpose: the other way round, the first success would
        // keep all later rules from running.
        if (rule.position.nrTabella == position.nrTabella && rule.position.nrColonna > 0)
            written = ChangeNotifyAfter_Autocomplete(cartella, rule, row) || written;
    }
    return written;
}

bool AutocompleteContainer::ChangeNotifyAfter_Autocomplete(
    KivCartella* cartella, ChangeModifyInfo& rule, TipoRiga& row)
{
    if (!cartella || !cartella->GetTabDati(rule.relationship.table))
        return false;
    QString key = row.CampoDatiGetString(rule.position.nrColonna);
    // With several values only the first is described: "A;B" looks up "A", and a lone ";" counts
    // as no key.
    if (rule.multipleValues && key.contains(QLatin1Char(';'))) {
        const QStringList parts = splitParts(key);
        key = parts.isEmpty() ? QString() : parts.first();
    }
    QString description;
    // An empty or unknown key leaves the description empty, and that is still written, so an old
    // description does not outlive its key.
    if (!key.isEmpty()) {
        // The lookup may replace the relationship it is given, so it works on a copy and leaves
        // the rule as it was.
        ColumnRelationship relationship = rule.relationship;
        GetColumnRelationshipDescriptionText(cartella, relationship, key, description);
    }
    if (rule.targetColumn <= 0)
        return false;
    // The comparison needs the old text and so comes before the write. An unchanged description
    // keeps the index, which saves a rebuild.
    if (passIndex && row.CampoDatiGetString(rule.targetColumn) != description)
        ForgetPassColumn(rule.position.nrTabella, rule.targetColumn);
    row.CampoDatiSet(rule.targetColumn, description);
    return true;
}

bool AutocompleteContainer::GetColumnRelationshipDescriptionText(
    KivCartella* cartella, ColumnRelationship& relationship, const QString& key, QString& text)
{
    text.clear();
    KDTabDati* table = cartella ? cartella->GetTabDati(relationship.table) : nullptr;
    if (!table || key.isEmpty())
        return false;
    TipoRiga found;
    const RigaList* main = table->GetRigheMap(KDTabDati::ListaBase);
    // Main rows take precedence; the archive is searched only when they lack the key.
    int index = firstRowOf(table, KDTabDati::ListaBase, main, relationship.keyColumn, key);
    if (index >= 0) {
        main->RigaGet(index, found);
    } else if (RigaList* archive = archiveOf(table)) {
        index = firstRowOf(table, KDTabDati::ListaArchivio, archive, relationship.keyColumn, key);
        if (index < 0)
            return false;
        archive->RigaGet(index, found);
    }
    // A relationship given without columns is replaced, in the caller's object too, by the one
    // stored for the same table and key column.
    if (relationship.columns.isEmpty()) {
        ColumnRelationship stored;
        if (relationshipList.findInfo(relationship.table, relationship.keyColumn, stored))
            relationship = stored;
    }
    QStringList values;
    for (int column : qAsConst(relationship.columns)) {
        const QString value = found.CampoDatiGetString(column);
        // Empty columns are skipped so that no separator stands alone: "Rome", "" and "IT" joined
        // by a comma give "Rome,IT".
        if (!value.isEmpty())
            values.append(value);
    }
    text = values.join(relationship.separator);
    // The index is still negative here when the key was not found and the table has no archive, so
    // the result must come from it.
    return index >= 0;
}

bool AutocompleteContainer::ChangeNotifyAfter_Verifica(KivCartella* cartella,
    const TabDatiPosition& position, TipoRiga& row, AutocompleteErrorList& errors)
{
    if (!cartella || !cartella->GetTabDati(position.nrTabella))
        return false;
    bool found = false;
    const AutocompleteList rules = autocompleteList;
    // All verification rules of the table are checked, not just those of the changed column, so
    // one call reports every problem of the row that these rules cover.
    for (AutocompleteInfo rule : rules) {
        if (!rule.noVerification && rule.kind != 0 && rule.position.nrTabella == position.nrTabella
            && rule.position.nrColonna > 0)
            found = ChangeNotifyAfter_Verifica(cartella, position.nrRiga, row, rule, errors) || found;
    }
    return found;
}

bool AutocompleteContainer::ChangeNotifyAfter_Verifica(KivCartella* cartella, int rowIndex,
    TipoRiga& row, AutocompleteInfo& rule, AutocompleteErrorList& errors)
{
    if (!cartella)
        return false;
    const int column = rule.position.nrColonna;
    const QString value = row.CampoDatiGetString(column);
    KDTabDati* table = cartella->GetTabDati(rule.position.nrTabella);
    // The list may already hold errors of earlier rules, so success is judged by its growth, not
    // by whether it is empty.
    const int before = errors.size();
    auto append = [&](int type) {
        AutocompleteError error;
        error.position = TabDatiPosition(
            rule.position.nrTabella, KDTabDati::ListaBase, rowIndex, column, TabDatiPosition::SourceNone);
        error.errorType = type;
        errors.append(error);
    };
    // The limit is two because the checked row is expected to be in the table and to count itself.
    // With "ab" here and "AB" in an archived row the count is 2 and both are duplicates. The text
    // is compared whole, even when it holds several values.
    if (table && !rule.allowDuplicates && !value.isEmpty()
        && countEqualIgnoringCase(table, column, value) >= 2)
        append(AutocompleteError::Duplicate);
    // A row that is empty throughout is exempt, so blank lines do not report missing values.
    if (!rule.allowEmpty && !row.IsRigaVuota() && value.isEmpty())
        append(AutocompleteError::Required);
    // When the referenced table does not exist the check is skipped and the value is not reported.
    if (table && !rule.allowNotInList && !value.isEmpty()) {
        if (KDTabDati* referenced = cartella->GetTabDati(rule.relationship.table)) {
            const QStringList values = rule.ConvertToStringList(value);
            // Many parts are looked up through one index, not a scan each.
            const bool ownPass = !passIndex && values.size() > 8;
            if (ownPass)
                BeginVerificationPass();
            for (const QString& part : values) {
                // Each unknown part adds an error of its own at the same position: "A;X;Y" with
                // only "A" in the list gives two.
                if (!keyExists(referenced, rule.relationship.keyColumn, part))
                    append(AutocompleteError::NotInList);
            }
            if (ownPass)
                EndVerificationPass();
        }
    }
    return errors.size() > before;
}

void AutocompleteContainer::ChangeNotifyTestValore_Pulisci(
    KivCartella* cartella, const TabDatiPosition& position, QString& value)
{
    if (!cartella || !cartella->GetTabDati(position.nrTabella) || value.isEmpty())
        return;
    // Trimming comes before the rule lookup, so it applies to columns without a rule as well.
    value = value.trimmed();
    AutocompleteInfo rule;
    if (!autocompleteList.findInfo(position, rule) || rule.kind != 2 || !rule.adjustToList)
        return;
    KDTabDati* referenced = cartella->GetTabDati(rule.relationship.table);
    const int keyColumn = rule.relationship.keyColumn;
    if (!referenced || keyColumn <= 0)
        return;
    const RigaList* main = referenced->GetRigheMap(KDTabDati::ListaBase);
    // Finds the first main row equal to the text but for case and returns its spelling, or an
    // empty text when there is none.
    auto stored = [&](const QString& text) {
        const int index = findRow(main, keyColumn, text, Qt::CaseInsensitive);
        if (index < 0)
            return QString();
        QString spelling;
        main->CampoDatiGet(index, keyColumn, spelling);
        return spelling;
    };
    // The whole text is tried before its parts, because a stored key may itself contain a
    // semicolon.
    const QString whole = stored(value);
    if (!whole.isEmpty())
        value = whole;
    if (!rule.multipleValues || !value.contains(QLatin1Char(';')))
        return;
    // One index of the stored spellings serves every part, however many.
    QHash<QString, QString> spellings;
    QString text;
    // Going backwards keeps the spelling of the first row when several differ only in case, which
    // matches the search for the whole text.
    for (int i = main->count() - 1; i >= 0; --i) {
        main->CampoDatiGet(i, keyColumn, text);
        if (!text.isEmpty())
            spellings.insert(text.toCaseFolded(), text);
    }
    // Unlike splitParts, this split keeps empty parts, so joining restores each separator: "a;;b"
    // with "A" and "B" stored becomes "A;;B".
    QStringList parts = value.split(QLatin1Char(';'));
    for (QString& part : parts) {
        if (part.isEmpty())
            continue;
        const auto it = spellings.constFind(part.toCaseFolded());
        // A part without a match stays as typed, which leaves it for the verification to report.
        if (it != spellings.constEnd())
            part = it.value();
    }
    value = parts.join(QLatin1Char(';'));
}

void AutocompleteContainer::RecuperaInfo(
    KivCartella* cartella, InfoMessages& info, const TabDatiPosition& position)
{
    KDTabDati* table = cartella ? cartella->GetTabDati(position.nrTabella) : nullptr;
    if (!table)
        return;
    TipoRiga row;
    table->RigaGet(position.nrRiga, row);
    AutocompleteErrorList errors;
    // The same check that runs after a change is used here, so the messages shown agree with it.
    ChangeNotifyAfter_Verifica(cartella, position, row, errors);
    for (const AutocompleteError& error : qAsConst(errors)) {
        TextDef text = error.GetErrorText();
        // The message receives the value now in the column the error points to.
        text.addArg(row.CampoDatiGetString(error.position.nrColonna));
        info.AddError(text, QString());
    }
    const int belongTo = 3031;
    if (!table->ExistColonna(belongTo))
        return;
    // The keys refer to rows of this same table. No columns are set, so the first successful
    // lookup takes them from the stored relationship, and the later keys reuse it.
    ColumnRelationship relationship;
    relationship.table = position.nrTabella;
    relationship.keyColumn = 100;
    const QStringList keys = splitParts(row.CampoDatiGetString(belongTo));
    for (const QString& key : keys) {
        QString description;
        // The result is not tested: an unknown key is still listed, with an empty description.
        GetColumnRelationshipDescriptionText(cartella, relationship, key, description);
        info.AddValueInfo(key, description, QString(), QString(), QString(), QString(), QString());
    }
}
