// Account, category and cost-centre numbers converted through a column of
// matches kept in the source or in the destination file.
#include "kivapp/contbase/import/contaimportatuttoconverti.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/tipocontibase.h"

namespace {

// These repeat numbers that the merge code defines for itself, so a change has to be made in both
// places.
constexpr int NcdAccount = 1011;
constexpr int NcdCc1 = 1020;
constexpr int NcdCc2 = 1021;
constexpr int NcdCc3 = 1022;

// The leading cost-centre or segment characters of an accounts-table id.
QString prefixOf(const QString& account)
{
    // Takes the whole run of prefix characters: ".P1" gives ".", "::S2" gives "::" and "1000"
    // gives an empty prefix. An id made of such characters alone is returned whole.
    int n = 0;
    while (n < account.length()) {
        const QChar c = account.at(n);
        if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char(';')
            && c != QLatin1Char(':'))
            break;
        ++n;
    }
    return account.left(n);
}

// A match as it goes into the map: trimmed, in capitals, without the
// prefix character of the account it belongs to.
QString cleanMatch(const QString& match, const QString& prefix)
{
    QString result = match.trimmed().toUpper();
    // The prefix character is removed wherever it occurs, and the callers put the full prefix back
    // in front. A match for ".P1" may thus be written "p9" or ".p9"; both become "P9" here and
    // ".P9" in the map.
    if (!prefix.isEmpty())
        result.remove(prefix.at(prefix.length() - 1));
    return result;
}

QChar costCentrePrefix(int column)
{
    switch (column) {
    case NcdCc1:
        return QLatin1Char('.');
    case NcdCc2:
        return QLatin1Char(',');
    case NcdCc3:
        return QLatin1Char(';');
    default:
        // The null character tells Converti_Movimenti_ConvertiCC that the column is no cost
        // centre, and the row is left as it is.
        return QChar();
    }
}

} // namespace

// A reference that is not in the map gives an empty string, which the callers take as "keep the
// number".
QString ContaImportaTuttoConverti::lookUp(
    const QMap<QString, QString>& map, const QString& reference)
{
    // As written: where ids may be in lower case, two ids differing only in
    // case are two accounts.
    return map.value(reference);
}

void ContaImportaTuttoConverti::CreaListaColonnePerAlias(KDTabDati* table, KivPairModel& list)
{
    if (!table)
        return;
    const ColonnaList columns = table->GetVisteList().GetListaCampi();
    for (int i = 0; i < columns.length(); ++i) {
        const TipoColonna column = columns.GetColonnaAtPosition(i);
        const int ncd = column.GetNrCampoDati();
        if (column.GetDefCampo().tipo != TVC_TESTO)
            continue;
        // Besides two fixed fields, only numbers from 4096 to 8191 are offered, both ends
        // included.
        if (ncd != 1028 && ncd != 1350 && (ncd < 4096 || ncd > 8191))
            continue;
        const QString name = column.GetNomeCampoXML();
        // The name must be unique because it is what the options store, and Importa turns it back
        // into a field number.
        if (list.kivFindRowFromKey(name, KivPairModel::matchEqual) >= 0)
            continue;
        list.kivAddPair(
            name, column.GetDescrizione() + QStringLiteral(" [") + name + QLatin1Char(']'));
    }
}

void ContaImportaTuttoConverti::FillMap_ConversionInfoInSource(const RigaList& rows, int column)
{
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga& row = *rows.at(i);
        const QString account = row.CampoDatiGetString(NcdAccount);
        if (account.isEmpty())
            continue;
        const QString prefix = prefixOf(account);
        const QString match
            = column >= 0 ? cleanMatch(row.CampoDatiGetString(column), prefix) : QString();
        if (match.isEmpty())
            continue;
        // One match per row: ".P1" with the match "P9" is entered as ".P1" to ".P9". An account
        // listed twice keeps the later row's match. With a negative column no row gets this far.
        conversionMap.insert(account, prefix + match);
    }
}

void ContaImportaTuttoConverti::FillMap_ConversionInfoInDestination(
    const RigaList& rows, int column)
{
    if (column < 0)
        return;
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga& row = *rows.at(i);
        const QString account = row.CampoDatiGetString(NcdAccount);
        if (account.isEmpty())
            continue;
        // The prefix comes from the destination account, so its list may name the source ids
        // without it. For ";K1" the list ";A;B" splits at each ';' into "A" and "B", and the
        // prefix put back below gives the keys ";A" and ";B".
        const QString prefix = prefixOf(account);
        const QStringList parts
            = row.CampoDatiGetString(column).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            const QString source = cleanMatch(part, prefix);
            // Several sources can lead to one account: "10;11" on account 1000 enters both 10 and
            // 11. A source named on two rows goes to the later one.
            if (!source.isEmpty())
                conversionMap.insert(prefix + source, account);
        }
    }
}

void ContaImportaTuttoConverti::Converti_Movimenti_ConvertiConto(
    TipoRiga& row, int column, QMap<QString, QString>& map) const
{
    const QString value = row.CampoDatiGetString(column);
    // The field may hold the account in a commented form. The bare account is converted, and the
    // form is restored at the end when the two differ.
    const QString account = TipoContiBase::ContoCommentato_Estrai(value);
    if (account.isEmpty())
        return;
    const TipoCampoConParti parts = engine->GetCampoConParti();
    QString result = account;
    const int count = parts.GetPartCount(account);
    for (int i = 0; i < count; ++i) {
        // Parts are read from the untouched account and written into result, so a part already
        // converted is never looked up again. Parts without a match stay: with only 1000 matched
        // to 2000, "1000:S1" becomes "2000:S1".
        const QString part = parts.GetPartByIndex(account, i);
        if (part.isEmpty())
            continue;
        QString converted = lookUp(map, TipoCampoConParti::ConstructId(part, i));
        if (converted.isEmpty())
            continue;
        // The map holds segment ids with their leading colons, while a part inside a reference is
        // stored without them.
        converted.remove(QLatin1Char(':'));
        parts.SetPartByIndex(result, i, converted);
    }
    if (account != value)
        result = TipoContiBase::ContoCommentato_Crea(result);
    row.CampoDatiSet(column, result);
}

void ContaImportaTuttoConverti::Converti_Movimenti_ConvertiCC(
    TipoRiga& row, int column, QMap<QString, QString>& map) const
{
    const QChar prefix = costCentrePrefix(column);
    const QString value = row.CampoDatiGetString(column);
    if (prefix.isNull() || value.isEmpty())
        return;
    const QString inner = TipoContiBase::ContoCommentato_Estrai(value);
    QString key = inner;
    // The field's text is turned into the accounts-table form the map uses, and the sign is taken
    // off. For Cc1, "-P1" is looked up as ".P1"; a match ".P9" loses its prefix, gets the sign
    // back and is written as "-P9".
    const bool negative = TipoContiBase::ContabilitaTrasformaInCC(key, prefix);
    QString converted = lookUp(map, key);
    converted.remove(prefix);
    // Without a match the field is not written at all, so its text stays exactly as it was.
    if (converted.isEmpty())
        return;
    if (negative)
        converted.prepend(QLatin1Char('-'));
    if (inner != value)
        converted = TipoContiBase::ContoCommentato_Crea(converted);
    row.CampoDatiSet(column, converted);
}
