/*
 * Writes the data half of the script: init_taxonomy, which returns the calculation elements of
 * each role, and init_accounts, which ties account numbers to elements. The first is built from
 * tabCalculation by the two ScriptGetMapElements overloads, one for the frame and one for the
 * entries of a role. The second comes from tabMapping, where a row must pass a chain of checks
 * before its accounts are written. Both look up their elements through GetElement. A calculation
 * row whose element is unknown is skipped without a message, while a mapping row in the same state
 * is reported with its table, row and column.
 */
#include "kivapp/xbrl/xbrltojavascript.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/texts/xbrlmsg.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrltablerows.h"
#include "system/cstringnumero.h"

// Without calculation roles the result is empty, so the script then has no init_taxonomy at all.
// The role is a quoted key here; the sum functions look up the same key with taxonomy[role].
QString XbrlToJavascript::ScriptGetMapElements()
{
    if (calculationRoles.empty())
        return QString();
    QString text = QStringLiteral("function init_taxonomy()\n{\n");
    text += Tab(1) + QStringLiteral("var taxonomy = {\n");
    for (const QString& role : calculationRoles) {
        text += Tab(1) + Quote(role) + QStringLiteral(": {\n");
        text += Tab(1) + QStringLiteral("'label': ") + Quote(GetRoleLabel(role))
            + QStringLiteral(" ,\n");
        // The elements stand in the same object as the role's own 'label', as further properties
        // keyed by element id.
        text += Tab(1) + ScriptGetMapElements(role);
        text += Tab(1) + QStringLiteral("},\n");
    }
    text += Tab(1) + QStringLiteral("};\n");
    text += Tab(1) + QStringLiteral("return taxonomy;\n");
    text += QStringLiteral("}\n");
    return text;
}

// Writes one property for each row of the role, in table order. A missing weight leaves 'weight'
// out, whereas a missing level is written as 0.
QString XbrlToJavascript::ScriptGetMapElements(QString role)
{
    const RigaList* rows
        = contXbrlProsp ? XbrlTableRows::mainRows(contXbrlProsp->tabCalculation) : nullptr;
    if (role.isEmpty() || !rows)
        return QString();
    QString text;
    for (int i = 0; i < rows->count(); ++i) {
        const TipoRiga* row = rows->at(i);
        const QString group = row->CampoDatiGetString(1010);
        if (!XbrlTableRows::belongsToRole(group, role))
            continue;
        Element e;
        if (!GetElement(row->CampoDatiGetString(1012), e) || e.id.isEmpty())
            continue;
        text += Tab(1) + Quote(e.id) + QStringLiteral(": {\n");
        if (!e.name.isEmpty())
            text += Tab(2) + QStringLiteral("'name': ") + Quote(e.name) + QStringLiteral(", \n");
        if (!e.prefixedName.isEmpty())
            text += Tab(2) + QStringLiteral("'qname': ") + Quote(e.prefixedName)
                + QStringLiteral(", \n");
        // The label goes between the braces without Quote, so e.label must already hold text that
        // is valid inside an object literal.
        text += Tab(2) + QStringLiteral("'label': {") + e.label + QStringLiteral("}, \n");
        text += Tab(2) + QStringLiteral("'balance': ") + Quote(Element::GetBalanceString(e.balance))
            + QStringLiteral(", \n");
        text += Tab(2) + QStringLiteral("'periodtype': ")
            + Quote(Element::GetPeriodTypeString(e.periodType)) + QStringLiteral(", \n");
        // Weight and Level go into the script unquoted, so only as numbers.
        const QString weight = row->CampoDatiGetString(2050);
        if (!weight.isEmpty()) {
            QString written = weight;
            // The row is kept with a 0 in place of the bad text, since raw text at this spot could
            // break the syntax of the whole script.
            if (!IsPlainNumber(weight)) {
                addError(QStringLiteral("Weight of %1 in role %2 is no number: written as 0.")
                             .arg(group, role));
                written = QStringLiteral("0");
            }
            text += Tab(2) + QStringLiteral("'weight': ") + written + QStringLiteral(", \n");
        }
        QString level = row->CampoDatiGetString(2090);
        if (level.isEmpty()) {
            level = QStringLiteral("0");
        } else if (!IsPlainNumber(level)) {
            addError(QStringLiteral("Level of %1 in role %2 is no number: written as 0.")
                         .arg(group, role));
            level = QStringLiteral("0");
        }
        text += Tab(2) + QStringLiteral("'level': ") + level + QStringLiteral(", \n");
        // Any text in column 2100 means that the element has children; what it says plays no part.
        text += Tab(2)
            + (row->CampoDatiGetString(2100).isEmpty() ? QStringLiteral("'hasChildren': false, \n")
                                                       : QStringLiteral("'hasChildren': true, \n"));
        text += Tab(2) + QStringLiteral("},\n");
    }
    return text;
}

// Turns each mapping row into one entry per account of its range. A row names one or two elements
// in column 2740, split by a semicolon, and each id is written under a property named after its
// element's balance. A row that fails a check is left out and the others are still written.
QString XbrlToJavascript::ScriptAccountsMapping()
{
    KDTabDati* mapping = contXbrlProsp ? contXbrlProsp->tabMapping : nullptr;
    const RigaList* rows = XbrlTableRows::mainRows(mapping);
    if (!rows || rows->count() == 0) {
        addError(QStringLiteral("tabMapping is empty or not valid."));
        return QString();
    }
    // Reading contXbrlProsp without a check relies on mainRows having given no rows for a null
    // table.
    KivCartella* cartella = contXbrlProsp->GetCartella();
    // The row index and column 2740 let the message point at the cell with the element ids.
    auto rowMessage = [&](TextDef text, int row) {
        listErrors.append(
            TipoMessaggio(TipoMessaggio::Info, text, QString(), cartella, mapping, row, 2740));
    };
    auto notFound = [&](const QString& id, int row) {
        TextDef text = XbrlMsg(XbrlMsg::XBRL_MSG_ELEMENTNOTFOUND, -1);
        text.addArg(id);
        rowMessage(text, row);
    };
    auto noBalance = [&](const QString& id, int row) {
        listErrors.append(TipoMessaggio(TipoMessaggio::Info,
            QStringLiteral("Xbrl element without balance: %1").arg(id), QString(), cartella,
            mapping, row, 2740));
    };
    const QString notSpecified = Element::GetBalanceString(Element::BalanceNotSpecified);

    QString text = QStringLiteral("function init_accounts()\n{\n");
    text += Tab(1) + QStringLiteral("var accounts = [\n");
    for (int i = 0; i < rows->count(); ++i) {
        const TipoRiga* row = rows->at(i);
        // "a;b" gives two ids, and a third one would be ignored. An empty cell splits into one
        // empty string, so firstId is then empty.
        const QStringList ids = row->CampoDatiGetString(2740).split(QLatin1Char(';'));
        const QString firstId = ids.value(0);
        const QString secondId = ids.size() > 1 ? ids.at(1) : QString();
        const QString accountText = row->CampoDatiGetString(2720);
        // The element ids are resolved before the account is read, so a row
        // without account still reports its unknown elements.
        Element first;
        if (!firstId.isEmpty() && !GetElement(firstId, first)) {
            notFound(firstId, i);
            continue;
        }
        const QString firstBalance = Element::GetBalanceString(first.balance);
        Element second;
        QString secondBalance;
        if (!secondId.isEmpty()) {
            if (!GetElement(secondId, second)) {
                notFound(secondId, i);
                continue;
            }
            secondBalance = Element::GetBalanceString(second.balance);
            // The balance becomes a property name in the script, so an element without one has no
            // place to go.
            if (secondBalance == notSpecified) {
                noBalance(secondId, i);
                continue;
            }
            // Two elements of equal balance would write the same property twice in one object, and
            // JavaScript would keep only the second.
            if (secondBalance == firstBalance) {
                TextDef same = XbrlMsg(XbrlMsg::XBRL_MSG_ELEMENTSAMEBALANCE, -1);
                same.addArg(firstBalance);
                same.addArg(accountText);
                rowMessage(same, i);
                continue;
            }
        }
        // Rows without an account end here without a message of their own, after their ids have
        // been checked.
        if (accountText.isEmpty())
            continue;
        // An entry without an element, or with one without balance, would
        // name no property of the add-on.
        if (firstId.isEmpty()) {
            listErrors.append(TipoMessaggio(TipoMessaggio::Info,
                QStringLiteral("Xbrl element missing for account %1").arg(accountText), QString(),
                cartella, mapping, i, 2740));
            continue;
        }
        if (firstBalance == notSpecified) {
            noBalance(firstId, i);
            continue;
        }
        // Held in 64 bits so that neither the count below nor the loop's last step can overflow
        // for account numbers of 32 bits.
        const qint64 firstAccount = CStringNumero::ConvToi(accountText);
        qint64 lastAccount = firstAccount;
        const QString lastText = row->CampoDatiGetString(2721);
        // An end below the start is raised to it: 1000 to 900 gives account 1000 alone.
        if (!lastText.isEmpty())
            lastAccount = qMax(firstAccount, qint64(CStringNumero::ConvToi(lastText)));
        // Both ends count, so 1000 to 1004 is 5 accounts. A range of exactly MaxAccountRange
        // passes; a longer one is refused whole rather than cut short, and the message points at
        // column 2721, which holds the end.
        if (lastAccount - firstAccount + 1 > MaxAccountRange) {
            listErrors.append(TipoMessaggio(TipoMessaggio::Info,
                QStringLiteral("Account range %1 to %2 holds more than %3 accounts")
                    .arg(firstAccount)
                    .arg(lastAccount)
                    .arg(MaxAccountRange),
                QString(), cartella, mapping, i, 2721));
            continue;
        }
        const QString description = Quote(row->CampoDatiGetString(2730));
        for (qint64 account = firstAccount; account <= lastAccount; ++account) {
            // Each account of the range gets its own entry with the same description and elements.
            // The number is written from its converted value, not from the text of the cell.
            text += Tab(2) + QStringLiteral("{accountid: ") + Quote(QString::number(account))
                + QStringLiteral(", ");
            text += Tab(2) + QStringLiteral("description: ") + description + QStringLiteral(", ");
            // The balance stands unquoted as the property name, which is why the checks above must
            // come first.
            text += Tab(2) + firstBalance + QStringLiteral(": ") + Quote(first.id);
            if (!secondId.isEmpty())
                text += QStringLiteral(", ") + Tab(2) + secondBalance + QStringLiteral(": ")
                    + Quote(second.id);
            text += Tab(2) + QStringLiteral("},\n");
        }
    }
    text += Tab(1) + QStringLiteral("];\n");
    text += Tab(1) + QStringLiteral("return accounts;\n");
    text += QStringLiteral("}\n");
    return text;
}
