/*
 * Builds the JavaScript functions that hand a script its schema addresses, namespaces and fact
 * variables. ScriptAddParam reads tabScriptParam and tabInfo, gathers their rows in maps, and
 * passes each finished map to one of three writers whose texts it joins. With contXbrlProsp null
 * or a table without rows the maps stay empty, and the three functions are still written, each
 * returning an empty array. The maps are sorted by key, which fixes the order of the entries in
 * the script.
 */
#include "kivapp/xbrl/xbrltojavascript.h"

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrltablerows.h"
#include "kivapp/xbrl/xbrltemplate.h"

namespace {

// Gives "ifrs" and "xmlns:ifrs" the same result, "xmlns:ifrs", so both spellings land on one key
// of the namespace map instead of making two entries.
QString withXmlns(const QString& prefix)
{
    const QString xmlns = QStringLiteral("xmlns:");
    return prefix.startsWith(xmlns) ? prefix : xmlns + prefix;
}

} // namespace

QString XbrlToJavascript::ScriptAddParam()
{
    // These three maps share the number from column 3120 as their key, which joins the path,
    // prefix and target namespace of one taxonomy although they stand in separate rows.
    QMap<int, QString> paths;
    QMap<int, QString> prefixes;
    QMap<int, QString> targets;
    QMap<QString, QString> namespaces;
    QMap<QString, QPair<QString, QString>> variables;
    QString baseUrl;
    bool baseFound = false;

    if (const RigaList* rows
        = contXbrlProsp ? XbrlTableRows::mainRows(contXbrlProsp->tabScriptParam) : nullptr) {
        for (int i = 0; i < rows->count(); ++i) {
            const TipoRiga* row = rows->at(i);
            const QString key1 = row->CampoDatiGetString(3000);
            const QString key2 = row->CampoDatiGetString(3010);
            const QString value = row->CampoDatiGetString(3030);
            if (key1 == QLatin1String("INSTANCE_NAMESPACE") && !key2.isEmpty())
                namespaces.insert(withXmlns(key2), value);
            if (key1.startsWith(QLatin1String("VARIABLE_")) && !key2.isEmpty())
                variables.insert(key1, { key2, value });
            // The first TAXONOMY_URL row counts, while in the maps a later row with the same key
            // replaces an earlier one. The closing slash lets a file name be appended directly.
            if (key1 == QLatin1String("TAXONOMY_URL") && !baseFound) {
                baseFound = true;
                baseUrl = value;
                if (!baseUrl.endsWith(QLatin1Char('/')))
                    baseUrl += QLatin1Char('/');
            }
        }
    }
    if (const RigaList* rows
        = contXbrlProsp ? XbrlTableRows::mainRows(contXbrlProsp->tabInfo) : nullptr) {
        for (int i = 0; i < rows->count(); ++i) {
            const TipoRiga* row = rows->at(i);
            if (row->CampoDatiGetString(3100) != QLatin1String("TAXONOMY"))
                continue;
            const QString key2 = row->CampoDatiGetString(3110);
            // Text that is no number gives 0, so such a row shares its key with a taxonomy
            // numbered 0.
            const int index = row->CampoDatiGetString(3120).toInt();
            const QString value = row->CampoDatiGetString(3130);
            if (key2 == QLatin1String("PATH"))
                paths.insert(index, value);
            else if (key2 == QLatin1String("PREFIX"))
                prefixes.insert(index, value);
            else if (key2 == QLatin1String("TARGETNAMESPACE"))
                targets.insert(index, value);
        }
    }
    // Has to wait until both tables are read, since the rows of one taxonomy may come in any
    // order. A prefix counts only where its number also has a path, and it then replaces an
    // INSTANCE_NAMESPACE entry of the same prefix.
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        const QString prefix = prefixes.value(it.key());
        if (!prefix.isEmpty())
            namespaces.insert(withXmlns(prefix), targets.value(it.key()));
    }
    // Local schemas are named under the taxonomy's published address.
    QMap<int, QString> written;
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        QString path = it.value();
        if (!XbrlTemplate::IsRemote(path)) {
            const QString folder = XbrlTemplate::GetPath(path);
            // If GetPath gives "/tax/" for "/tax/main.xsd", the first 5 characters are dropped and
            // baseUrl + "main.xsd" is written. A path that is all folder stays as it is.
            if (folder.size() < path.size())
                path = baseUrl + path.mid(folder.size());
        }
        written.insert(it.key(), path);
    }
    return ScriptAddParam_InitSchemaRefs(written) + ScriptAddParam_InitNamespaces(namespaces)
        + ScriptAddParam_InitFactVariables(variables);
}

// The numbers only set the order: paths numbered 1, 4 and 7 become three neighbouring array
// entries. The comma after the last one adds no element in JavaScript.
QString XbrlToJavascript::ScriptAddParam_InitSchemaRefs(const QMap<int, QString>& paths)
{
    QString text = QStringLiteral("function init_schemarefs()\n{\n");
    text += Tab(1) + QStringLiteral("var schemaRefs = [\n");
    for (const QString& path : paths)
        text += Tab(2) + Quote(path) + QStringLiteral(",\n");
    text += Tab(1) + QStringLiteral("];\n");
    text += Tab(1) + QStringLiteral("return schemaRefs;\n");
    text += QStringLiteral("};\n");
    return text;
}

// The key goes out whole as 'prefix', with its "xmlns:" in front.
QString XbrlToJavascript::ScriptAddParam_InitNamespaces(const QMap<QString, QString>& namespaces)
{
    QString text = QStringLiteral("function init_namespaces()\n{\n");
    text += Tab(1) + QStringLiteral("var ns = [\n");
    for (auto it = namespaces.cbegin(); it != namespaces.cend(); ++it) {
        text += Tab(2) + QStringLiteral("{\n");
        text += Tab(3) + QStringLiteral("'namespace' : ") + Quote(it.value())
            + QStringLiteral(",\n");
        text += Tab(3) + QStringLiteral("'prefix' : ") + Quote(it.key()) + QStringLiteral(",\n");
        text += Tab(2) + QStringLiteral("},\n");
    }
    text += Tab(1) + QStringLiteral("];\n");
    text += Tab(1) + QStringLiteral("return ns;\n");
    text += QStringLiteral("}\n");
    return text;
}

// The pair holds the role first and the element id second; swapping them would still compile, as
// both are strings.
QString XbrlToJavascript::ScriptAddParam_InitFactVariables(
    const QMap<QString, QPair<QString, QString>>& variables)
{
    QString text = QStringLiteral("function init_factvariables()\n{\n");
    text += Tab(1) + QStringLiteral("var factvariables = [\n");
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        text += Tab(2) + QStringLiteral("{\n");
        text += Tab(3) + QStringLiteral("'name' : ") + Quote(it.key()) + QStringLiteral(",\n");
        text += Tab(3) + QStringLiteral("'role' : ") + Quote(it.value().first)
            + QStringLiteral(",\n");
        text += Tab(3) + QStringLiteral("'elementid' : ") + Quote(it.value().second)
            + QStringLiteral(",\n");
        text += Tab(2) + QStringLiteral("},\n");
    }
    text += Tab(1) + QStringLiteral("];\n");
    text += Tab(1) + QStringLiteral("return factvariables;\n");
    text += QStringLiteral("}\n");
    return text;
}
