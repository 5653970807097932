#pragma once

#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "kivapp/flex/flex.h"
#include "tests/support/documentbuilder.h"

#include <QString>

#include <functional>
#include <initializer_list>

// A flexible engine whose rules the test registers, as a type does when its
// tables exist; the rules come back after reading and recalculation.
class TestFlex : public Flex
{
public:
    using Flex::Flex;

    void CreateAutocompleteList() override
    {
        Flex::CreateAutocompleteList();
        if (rules)
            rules(autocomplete);
    }

    std::function<void(AutocompleteContainer&)> rules;
};

inline DocumentBuilder flexBuilder()
{
    DocumentBuilder builder;
    builder.systemKeys().engine([](KivCartella* c, const OpzioniCreaCartella& o) -> KivAction* {
        return new TestFlex(c, o);
    });
    return builder;
}

inline TestFlex* testFlexOf(KivCartella* cartella)
{
    return cartella ? dynamic_cast<TestFlex*>(cartella->GetKivAction()) : nullptr;
}

// Text columns named after their numbers, for rules that look columns up.
inline void addTextColumns(KDTabDati* table, std::initializer_list<int> columns)
{
    for (int ncd : columns)
        table->AppendColonna(
            TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_TESTO), 0));
}

inline AutocompleteInfo ruleOf(int table, int column, int kind)
{
    AutocompleteInfo info;
    info.position = FlexRulePosition(table, column);
    info.kind = kind;
    return info;
}

inline ChangeModifyInfo changeOf(int table, int keyColumn, int referenced, int targetColumn,
    QList<int> columns = {})
{
    ChangeModifyInfo info;
    info.position = FlexRulePosition(table, keyColumn);
    info.relationship.table = referenced;
    info.relationship.keyColumn = 100;
    info.relationship.columns = columns;
    info.targetColumn = targetColumn;
    return info;
}
