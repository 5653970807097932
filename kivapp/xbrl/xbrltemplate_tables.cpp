/*
 * Fills the concept, info and relationship tables from the loaded schemas and indexes. Each fill
 * empties the table's base rows and adds new ones inside one ViewReset. The three relationship
 * fills share fillRelations, which calls back the matching AddArcs method for each role; that
 * method gives addRoleRows a getter for the arcs and a writer for the table's own fields.
 * LoadElements and LoadLabels have to run first, since names and labels are looked up in their
 * maps.
 */
#include "kivapp/xbrl/xbrltemplate.h"

#include "base/tables/fastgetnrriga.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrlconst.h"
#include "kivapp/xbrl/xbrlschema.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <memory>

namespace {

// One view reset around a whole-table change, closed on every path.
class ViewReset
{
public:
    explicit ViewReset(KDTabDati* tabella)
        : tabella(tabella)
    {
        tabella->NotifyViewBeginResetTable();
    }
    ~ViewReset() { tabella->NotifyViewEndResetTable(false); }
    // A copy would end the same reset twice.
    ViewReset(const ViewReset&) = delete;
    ViewReset& operator=(const ViewReset&) = delete;

private:
    KDTabDati* tabella;
};

// Passes a null table on as null rows, so that callers need a single test for both.
RigaList* mainRows(KDTabDati* tabella)
{
    return tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
}

// The fields of one relationship table.
struct RelationFields
{
    // Field numbers. The constants further down initialize this struct by position, so reordering
    // the members would silently swap fields.
    int order;
    int level;
    int path;
    int sort;
    int children;
};

constexpr int NcdGroup = 1010;
constexpr int NcdDescription = 1012;
// Holds the parent's group id. It stays empty on a role row, which makes that row the top of its
// tree.
constexpr int NcdGr = 1014;

// Any balance other than debit or credit gives an empty text.
QString balanceText(int balance)
{
    return balance == Element::BalanceDebit || balance == Element::BalanceCredit
        ? Element::GetBalanceString(balance)
        : QString();
}

} // namespace

QString XbrlTemplate::OrderNumberFormat(int order)
{
    // Goes through the text overload so that counters and arc orders get the same form: 3 becomes
    // "3.00".
    return OrderNumberFormat(QString::number(order));
}

QString XbrlTemplate::OrderNumberFormat(QString order)
{
    const CDecimal number(order);
    return number.GetAsQString(CArrotonda(2, 3), true);
}

void XbrlTemplate::UpdateTabConcepts()
{
    KDTabDati* tabella = xbrlProsp ? xbrlProsp->tabConcepts : nullptr;
    RigaList* righe = mainRows(tabella);
    if (!righe)
        return;
    const ViewReset reset(tabella);
    righe->EveryDelete();
    RigaList nuove;
    for (auto it = elements.cbegin(); it != elements.cend(); ++it) {
        const Element& element = it.value();
        TipoRiga riga;
        riga.CampoDatiSet(1000, element.id);
        riga.CampoDatiSet(1010, element.name);
        riga.CampoDatiSet(1020, element.prefixedName);
        riga.CampoDatiSet(1030, element.isAbstract ? QStringLiteral("1") : QString());
        riga.CampoDatiSet(1040, balanceText(element.balance));
        riga.CampoDatiSet(1050, element.isNillable ? QStringLiteral("1") : QString());
        riga.CampoDatiSet(1060,
            element.periodType == Element::PeriodInstant
                    || element.periodType == Element::PeriodDuration
                ? Element::GetPeriodTypeString(element.periodType)
                : QString());
        riga.CampoDatiSet(1070, Element::GetSubstitutionGroupString(element.substitutionGroup));
        riga.CampoDatiSet(1080, Element::GetTypeString(element.type));
        int k = 0;
        for (const QString& language : languages) {
            // There are four label fields, 1090, 1100, 1110 and 1120, filled in the order of the
            // language set; a fifth language gets none.
            if (k >= 4)
                break;
            // Without a label in this language the field shows the element's prefixed name.
            riga.CampoDatiSet(1090 + 10 * k, GetLabelText(element.id, language));
            ++k;
        }
        nuove.AddRiga(riga, false);
    }
    for (const auto& riga : nuove.listaRighe)
        righe->AddRiga(*riga, true);
}

void XbrlTemplate::UpdateTabInfo()
{
    KDTabDati* tabella = xbrlProsp ? xbrlProsp->tabInfo : nullptr;
    RigaList* righe = mainRows(tabella);
    if (!righe)
        return;
    const ViewReset reset(tabella);
    righe->EveryDelete();
    xbrlProsp->AddRowsInfo();
    // The LANGCOL rows are looked up here, not created, so they have to be in the table before
    // this index is built.
    const FastGetNrRiga lookup(*righe, 3110, 0);
    int n = 1;
    for (const QString& language : languages) {
        int riga = -1;
        if (lookup.GetNrRiga(3110, QStringLiteral("LANGCOL%1").arg(n), riga)) {
            QString valore = language;
            tabella->CampoDatiSet(riga, 3130, valore);
        }
        // Advances even when no row was found, which keeps the number tied to the concept table's
        // label field: the third language belongs to LANGCOL3 and to field 1110.
        ++n;
    }
    int i = 0;
    for (const XbrlSchema* schema : qAsConst(schemas)) {
        if (!schema)
            continue;
        ++i;
        // An empty row sets each schema's block apart from what precedes it.
        righe->AddRiga(TipoRiga(), true);
        // The same number on the three rows marks them as belonging to one schema.
        const QString numero = QString::number(i);
        const QPair<QString, QString> keyed[] = {
            { QStringLiteral("PREFIX"), schema->GetPrefixForUri(schema->targetNamespace) },
            { QStringLiteral("TARGETNAMESPACE"), schema->targetNamespace },
            { QStringLiteral("PATH"), schema->schemaPath },
        };
        for (const auto& pair : keyed) {
            TipoRiga riga;
            riga.CampoDatiSet(3100, QStringLiteral("TAXONOMY"));
            riga.CampoDatiSet(3110, pair.first);
            riga.CampoDatiSet(3120, numero);
            riga.CampoDatiSet(3130, pair.second);
            righe->AddRiga(riga, true);
        }
    }
}

namespace {

// What the three relationship fills differ in.
struct RelationKind
{
    // Member pointers, so that one function can serve three tables and three row builders.
    KDTabDati* ContXbrlProsp::*table;
    QString linkName;
    RelationFields fields;
    void (XbrlTemplate::*addArcs)(QString, QString, RigaList&);
};

void fillRelations(XbrlTemplate& xbrl, const RelationKind& kind)
{
    KDTabDati* tabella = xbrl.xbrlProsp ? xbrl.xbrlProsp->*kind.table : nullptr;
    RigaList* righe = mainRows(tabella);
    if (!righe)
        return;
    const ViewReset reset(tabella);
    righe->EveryDelete();
    // Rows of all roles are collected here first: paths and sort keys need the complete set of
    // rows, and the table then receives them already sorted.
    RigaList locale;
    int ruolo = 1;
    for (XbrlSchema* schema : qAsConst(xbrl.schemas)) {
        if (!schema)
            continue;
        const QMap<QString, RoleType> roleTypes = schema->GetMapRoleTypes();
        for (const RoleType& roleType : roleTypes) {
            for (const QString& usedOn : roleType.usedOn) {
                if (usedOn != kind.linkName)
                    continue;
                RigaList delRuolo;
                (xbrl.*kind.addArcs)(roleType.id, roleType.roleURI, delRuolo);
                // A role without arcs for this link gets no heading and uses up no number.
                if (delRuolo.listaRighe.empty())
                    continue;
                TipoRiga rigaRuolo;
                // The role id is the group that root rows name as their parent, so each role
                // becomes one tree.
                rigaRuolo.CampoDatiSet(NcdGroup, roleType.id);
                rigaRuolo.CampoDatiSet(NcdDescription, roleType.definition);
                rigaRuolo.CampoDatiSet(kind.fields.order, XbrlTemplate::OrderNumberFormat(ruolo));
                locale.AddRiga(rigaRuolo, false);
                for (const auto& riga : delRuolo.listaRighe)
                    locale.AddRiga(*riga, false);
                locale.AddRiga(TipoRiga(), false);
                ++ruolo;
            }
        }
    }
    const RelationFields& f = kind.fields;
    // The order of these calls matters: keys are built from paths, and the sort reads the keys. In
    // the first role R, a root P with a child C of order 2 gives C the path "R/R_P/R_C/", level 2
    // and the key "1.00/0.00/2.00/".
    xbrl.SetGrPath(locale, NcdGroup, NcdGr, f.path, f.level);
    xbrl.SetInternalSort(locale, NcdGroup, f.path, f.order, f.sort);
    xbrl.SetGroupHasChildren(locale, NcdGroup, NcdGr, f.children);
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = f.sort;
    criterio.alfanumerico[0] = true;
    locale.RigheSort(criterio);
    for (const auto& riga : locale.listaRighe) {
        if (!riga->IsRigaVuota())
            righe->AddRiga(*riga, true);
    }
}

// The rows of one role built from the arcs of every schema: a root row
// before the first arc of a parent that is no child in that schema.
template <typename Arc, typename Arcs, typename Kind>
void addRoleRows(XbrlTemplate& xbrl, const QString& roleId, int orderField, RigaList& rows,
    Arcs arcsOf, Kind writeKind)
{
    // Group ids are looked up across the whole table, so the role id is put in front; an element
    // used in two roles then has two distinct groups.
    const QString prefix = roleId + QLatin1Char('_');
    int root = 0;
    for (XbrlSchema* schema : qAsConst(xbrl.schemas)) {
        if (!schema)
            continue;
        const QList<Arc> arcs = arcsOf(*schema);
        // Collected before any row is written, because a parent may appear as a child only in a
        // later arc.
        QSet<QString> children;
        for (const Arc& arc : arcs) {
            for (const Locator& to : arc.toLocators)
                children.insert(prefix + to.hrefId);
        }
        for (const Arc& arc : arcs) {
            for (const Locator& to : arc.toLocators) {
                const QString parent = prefix + arc.fromLocator.hrefId;
                TipoRiga riga;
                riga.CampoDatiSet(NcdGroup, prefix + to.hrefId);
                riga.CampoDatiSet(NcdGr, parent);
                riga.CampoDatiSet(orderField, XbrlTemplate::OrderNumberFormat(arc.order));
                // An id missing from the index leaves a default element, and the row is still
                // written.
                Element child;
                xbrl.GetElement(to.hrefId, child);
                riga.CampoDatiSet(NcdDescription, child.prefixedName);
                writeKind(riga, &arc, child);
                // The parent is added to the set once its root row exists, so its remaining arcs
                // in this schema do not create another.
                if (!children.contains(parent)) {
                    TipoRiga rigaRadice;
                    rigaRadice.CampoDatiSet(NcdGroup, parent);
                    rigaRadice.CampoDatiSet(NcdGr, roleId);
                    // Roots have no arc to take an order from. They are numbered 0, 1, 2 in the
                    // order they are met, and the count runs on across schemas.
                    rigaRadice.CampoDatiSet(orderField, XbrlTemplate::OrderNumberFormat(root));
                    Element element;
                    xbrl.GetElement(arc.fromLocator.hrefId, element);
                    rigaRadice.CampoDatiSet(NcdDescription, element.prefixedName);
                    // The null arc tells the writer that this row has only element fields to fill.
                    writeKind(rigaRadice, nullptr, element);
                    rows.AddRiga(rigaRadice, false);
                    children.insert(parent);
                    ++root;
                }
                rows.AddRiga(riga, false);
            }
        }
    }
}

const RelationFields presentationFields { 1540, 1590, 1570, 1580, 1600 };
const RelationFields calculationFields { 2040, 2090, 2070, 2080, 2100 };
const RelationFields dimensionFields { 2500, 2570, 2550, 2560, 2580 };

} // namespace

void XbrlTemplate::UpdateTabPresentation()
{
    fillRelations(*this,
        { &ContXbrlProsp::tabPresentation, XbrlConst::linkPresentationLink(), presentationFields,
            &XbrlTemplate::UpdateTabPresentation_AddArcs });
}

void XbrlTemplate::UpdateTabCalculation()
{
    fillRelations(*this,
        { &ContXbrlProsp::tabCalculation, XbrlConst::linkCalculationLink(), calculationFields,
            &XbrlTemplate::UpdateTabCalculation_AddArcs });
}

void XbrlTemplate::UpdateTabDimension()
{
    fillRelations(*this,
        { &ContXbrlProsp::tabDimension, XbrlConst::linkDefinitionLink(), dimensionFields,
            &XbrlTemplate::UpdateTabDimension_AddArcs });
}

void XbrlTemplate::UpdateTabPresentation_AddArcs(QString roleId, QString roleUri, RigaList& rows)
{
    // The lambdas capture roleUri by reference, which holds because addRoleRows calls them before
    // it returns.
    addRoleRows<PresentationArc>(
        *this, roleId, presentationFields.order, rows,
        [&roleUri](const XbrlSchema& s) { return s.GetPresentationArcs(roleUri); },
        [](TipoRiga& riga, const PresentationArc* arc, const Element& element) {
            // A root row comes without an arc, so it gets a category but no preferred label.
            if (arc)
                riga.CampoDatiSet(1545, arc->preferredLabel);
            riga.CampoDatiSet(1550, element.category);
        });
}

void XbrlTemplate::UpdateTabCalculation_AddArcs(QString roleId, QString roleUri, RigaList& rows)
{
    addRoleRows<CalculationArc>(
        *this, roleId, calculationFields.order, rows,
        [&roleUri](const XbrlSchema& s) { return s.GetCalculationArcs(roleUri); },
        [](TipoRiga& riga, const CalculationArc* arc, const Element& element) {
            // The weight belongs to the arc, the balance to the element; a root row therefore has
            // only the balance.
            if (arc)
                riga.CampoDatiSet(2050, arc->weight);
            riga.CampoDatiSet(2060, balanceText(element.balance));
        });
}

void XbrlTemplate::UpdateTabDimension_AddArcs(QString roleId, QString roleUri, RigaList& rows)
{
    addRoleRows<DefinitionArc>(
        *this, roleId, dimensionFields.order, rows,
        [&roleUri](const XbrlSchema& s) {
            QList<DefinitionArc> arcs;
            const QList<DefinitionArc> all = s.GetDefinitionArcs(roleUri);
            for (const DefinitionArc& arc : all) {
                // Definition links can carry other kinds of arcs too. Filtering here, before
                // addRoleRows looks for parents, keeps those arcs from creating root rows or
                // hiding them.
                if (arc.IsDimensionArcRole())
                    arcs.append(arc);
            }
            return arcs;
        },
        [](TipoRiga& riga, const DefinitionArc* arc, const Element&) {
            // All four extra fields come from the arc, so a root row leaves them empty.
            if (!arc)
                return;
            riga.CampoDatiSet(2510, arc->GetRole());
            riga.CampoDatiSet(2520, arc->contextElement);
            riga.CampoDatiSet(2530, arc->closed);
            riga.CampoDatiSet(2540, arc->usable);
        });
}

void XbrlTemplate::Test()
{
    KDTabDati* tabella = xbrlProsp ? xbrlProsp->tabPresentation : nullptr;
    RigaList* righe = mainRows(tabella);
    if (!righe)
        return;
    // Level field -1 means that the levels in the table are left as they are.
    SetGrPath(*righe, NcdGroup, NcdGr, 1570, -1);
    SetInternalSort(*righe, NcdGroup, 1570, 1540, 1580);
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = 1580;
    tabella->RigheSort(criterio);
}
