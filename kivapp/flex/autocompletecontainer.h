#pragma once

#include "base/values/tabdatiposition.h"
#include "kivapp/flex/flexmsg.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class InfoMessages;
class KivPairModel;
class RigaList;
class SmartFillAttribute;
class StruEseguiMacro;
class KDTabDati;
class KivCartella;
class TipoRiga;

// A rule's cell: table and column only, on the main rows.
TabDatiPosition FlexRulePosition(int nrTabella, int nrColonna);

// How a row of a table is found from a key, and which of its columns
// describe it.
struct ColumnRelationship
{
    int table = 0;
    int keyColumn = 0;
    QList<int> columns;
    QString separator = QStringLiteral("; ");
};

// A key cell whose referenced row's description goes into another column.
struct ChangeModifyInfo
{
    TabDatiPosition position = FlexRulePosition(0, 0);
    ColumnRelationship relationship;
    // 0 or less: nothing is written.
    int targetColumn = 0;
    // Only the first of the ";"-separated keys counts.
    bool multipleValues = false;
};

// Where a cell's proposals come from and how its values are verified.
struct AutocompleteInfo
{
    TabDatiPosition position = FlexRulePosition(0, 0);
    bool noVerification = false;
    ColumnRelationship relationship;
    bool multipleValues = false;
    bool allowDuplicates = true;
    bool allowNotInList = true;
    bool allowEmpty = true;
    bool adjustToList = false;
    // 0 is never found.
    int kind = 0;
    QString extraValues;
    // Kept for the types that carry them; nothing reads them.
    QString text1;
    QString text2;

    // The ";"-separated parts (empty ones dropped) of a multi-value cell, else
    // the text itself.
    QStringList ConvertToStringList(const QString& text) const;
};

// A cell command offered in a column.
struct EseguiMacroDef
{
    TabDatiPosition position = FlexRulePosition(0, 0);
    // 1 book data by ISBN, 2 first and last name, 3 move a phone number.
    int kind = 0;
    TextDef menuText;
};

struct AutocompleteError
{
    enum ErrorType { Duplicate = 1, NotInList = 2, Required = 3 };

    TabDatiPosition position = FlexRulePosition(0, 0);
    int errorType = 0;

    // Without arguments; the caller adds the cell's value.
    TextDef GetErrorText() const;
};

using AutocompleteErrorList = QList<AutocompleteError>;

class AutocompleteList : public QList<AutocompleteInfo>
{
public:
    bool findInfo(const TabDatiPosition& position, AutocompleteInfo& out) const;
    void setInfo(const AutocompleteInfo& info);
};

class ChangeModifyInfoList : public QList<ChangeModifyInfo>
{
public:
    bool findInfo(int table, int column, ChangeModifyInfo& out) const;
    void setInfo(const ChangeModifyInfo& info);
};

class EseguiMacroList : public QList<EseguiMacroDef>
{
public:
    // The first command of the cell.
    bool findInfo(int table, int column, EseguiMacroDef& out) const;
    void setInfo(const EseguiMacroDef& info);
};

class ColumnRelationshipList : public QList<ColumnRelationship>
{
public:
    bool findInfo(int table, int column, ColumnRelationship& out) const;
    void setInfo(const ColumnRelationship& info);
};

// The cell rules of a flexible document, rebuilt whenever its tables change
// and never stored. Applies them to rows: descriptions of referenced rows,
// verification, value cleaning and cell information. GUI thread only.
class AutocompleteContainer
{
public:
    AutocompleteContainer();
    ~AutocompleteContainer();
    AutocompleteContainer(const AutocompleteContainer&) = delete;
    AutocompleteContainer& operator=(const AutocompleteContainer&) = delete;

    void setInfo(const AutocompleteInfo& info) { autocompleteList.setInfo(info); }
    void setInfo(const ChangeModifyInfo& info) { changeModifyList.setInfo(info); }
    void setInfo(const EseguiMacroDef& info) { macroList.setInfo(info); }
    void setInfo(const ColumnRelationship& info) { relationshipList.setInfo(info); }
    void clear();

    bool ChangeNotifyAfter_Autocomplete(
        KivCartella* cartella, const TabDatiPosition& position, TipoRiga& row);
    bool ChangeNotifyAfter_Autocomplete(
        KivCartella* cartella, ChangeModifyInfo& rule, TipoRiga& row);
    bool GetColumnRelationshipDescriptionText(KivCartella* cartella,
        ColumnRelationship& relationship, const QString& key, QString& text);

    bool ChangeNotifyAfter_Verifica(KivCartella* cartella, const TabDatiPosition& position,
        TipoRiga& row, AutocompleteErrorList& errors);
    bool ChangeNotifyAfter_Verifica(KivCartella* cartella, int rowIndex, TipoRiga& row,
        AutocompleteInfo& rule, AutocompleteErrorList& errors);

    void ChangeNotifyTestValore_Pulisci(
        KivCartella* cartella, const TabDatiPosition& position, QString& value);
    void RecuperaInfo(KivCartella* cartella, InfoMessages& info, const TabDatiPosition& position);

    // The cell's command: the progressive number of a kind-10 or kind-11 cell,
    // else the first name or phone command defined for the cell.
    bool EseguiMacro(KivCartella* cartella, StruEseguiMacro& macro);
    // True, with the menu text set, when the cell offers a command.
    bool EseguiMacroEnabled(KivCartella* cartella, StruEseguiMacro& macro);
    bool EseguiMacro_FirstLastName(KivCartella* cartella, StruEseguiMacro& macro);
    bool EseguiMacro_SpostaTelefono(KivCartella* cartella, StruEseguiMacro& macro);
    // True when the cell's rule supplied the proposals.
    bool GetSmartFills(KivCartella* cartella, const TabDatiPosition& position,
        const QString& text, int cursorPosition, bool useText, KivPairModel& model);
    // Sets flags only, never clears one.
    void GetSmartFillsAttribute(const TabDatiPosition& position, SmartFillAttribute& attribute);

    // Between the two calls the tables must not change: verifying many rows
    // then counts values through one index per column instead of a scan per
    // row. Nested calls are counted.
    void BeginVerificationPass();
    void EndVerificationPass();
    // A column the pass changed is counted afresh.
    void ForgetPassColumn(int table, int column);

    AutocompleteList autocompleteList;
    ChangeModifyInfoList changeModifyList;
    EseguiMacroList macroList;
    ColumnRelationshipList relationshipList;

private:
    struct PassIndex;

    int countEqualIgnoringCase(KDTabDati* table, int column, const QString& value);
    bool keyExists(KDTabDati* table, int column, const QString& value);
    int firstRowOf(
        KDTabDati* table, int list, const RigaList* rows, int column, const QString& key);

    int passDepth = 0;
    std::unique_ptr<PassIndex> passIndex;
};
