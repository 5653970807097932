#include "base/tables/tablejsonwriter.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

QString exchangeValue(const TipoRiga& riga, const TipoColonna& colonna)
{
    return JsScripts::KDTAdapter::exchangeValue(
        riga.CampoDatiGetString(colonna.GetNrCampoDati()), colonna.GetDefCampo().tipo);
}

// The JSON texts are written directly, in exactly the form the Qt JSON
// document writes indented (members sorted by key, four blanks per level):
// building the document first costs several times the time and memory on
// a large table.
void appendJsonString(QString& out, const QString& text)
{
    for (const QChar c : text) {
        if (c.isSurrogate()) {
            // Rare: let the Qt writer decide how a surrogate comes out.
            const QByteArray written
                = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
            out += QString::fromUtf8(written.mid(1, written.size() - 2));
            return;
        }
    }
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case 0x22:
            out += QLatin1String("\\\"");
            break;
        case 0x5c:
            out += QLatin1String("\\\\");
            break;
        case 0x08:
            out += QLatin1String("\\b");
            break;
        case 0x0c:
            out += QLatin1String("\\f");
            break;
        case 0x0a:
            out += QLatin1String("\\n");
            break;
        case 0x0d:
            out += QLatin1String("\\r");
            break;
        case 0x09:
            out += QLatin1String("\\t");
            break;
        default:
            if (u < 0x20)
                out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

// The chosen columns in the order of their keys; of two with one key the
// later one, as a JSON object keeps the last value given to a key.
QVector<TipoColonna> byJsonKey(const QVector<TipoColonna>& colonne)
{
    QVector<TipoColonna> ordinate;
    for (int i = colonne.size() - 1; i >= 0; --i) {
        const QString& chiave = colonne.at(i).GetNomeCampoXML();
        const bool presa = std::any_of(ordinate.cbegin(), ordinate.cend(),
            [&](const TipoColonna& c) { return c.GetNomeCampoXML() == chiave; });
        if (!presa)
            ordinate.append(colonne.at(i));
    }
    std::stable_sort(
        ordinate.begin(), ordinate.end(), [](const TipoColonna& a, const TipoColonna& b) {
            return a.GetNomeCampoXML() < b.GetNomeCampoXML();
        });
    return ordinate;
}

// One row as an object at the given depth; keyed columns as byJsonKey gives them.
void appendRowObject(QString& out, const TipoRiga& riga, const QVector<TipoColonna>& chiavi,
    bool includeEmptyValues, int depth)
{
    const QString rientro(4 * depth, QLatin1Char(' '));
    const QString rientroMembro(4 * (depth + 1), QLatin1Char(' '));
    out += QLatin1String("{\n");
    bool primo = true;
    for (const TipoColonna& colonna : chiavi) {
        const QString valore = exchangeValue(riga, colonna);
        if (!includeEmptyValues && valore.isEmpty())
            continue;
        if (!primo)
            out += QLatin1String(",\n");
        primo = false;
        out += rientroMembro;
        appendJsonString(out, colonna.GetNomeCampoXML());
        out += QLatin1String(": ");
        appendJsonString(out, valore);
    }
    if (!primo)
        out += QLatin1Char('\n');
    out += rientro;
    out += QLatin1Char('}');
}

} // namespace

namespace JsScripts {

TableJsonWriter::TableJsonWriter(
    KDTabDati* columnsOf, const QStringList& columns, const RigaList* rows, bool includeEmptyValues)
    : rows(rows)
    , includeEmpty(includeEmptyValues)
{
    const ColonnaList scelte = KDTAdapter::getTableColumns(columnsOf, columns);
    QVector<TipoColonna> colonne;
    colonne.reserve(scelte.length());
    for (int i = 0; i < scelte.length(); ++i)
        colonne.append(scelte.GetColonnaAtPosition(i));
    keyed = byJsonKey(colonne);
}

void TableJsonWriter::appendRow(QString& out, const TipoRiga& row, int depth) const
{
    appendRowObject(out, row, keyed, includeEmpty, depth);
}

bool TableJsonWriter::next(QString& out, int maxChars)
{
    const int count = rows ? rows->count() : 0;
    if (nextRow > count)
        return false;
    const int start = out.size();
    if (nextRow < 0) {
        out += QLatin1String("[\n");
        nextRow = 0;
    }
    while (nextRow < count && (out.size() == start || out.size() - start < maxChars)) {
        out += QLatin1String("    ");
        appendRowObject(out, *rows->at(nextRow), keyed, includeEmpty, 1);
        ++nextRow;
        out += nextRow < count ? QLatin1String(",\n") : QLatin1String("\n");
    }
    if (nextRow < count)
        return true;
    out += QLatin1String("]\n");
    nextRow = count + 1;
    return false;
}

} // namespace JsScripts
