/*
 * Gathers the rules that match a node and merges them into one computed style, which is then
 * shared by nodes with the same chain of levels. GetCurrentStyle first settles the parent's style,
 * then tries three caches from cheapest to dearest: the string identities, the text of the node's
 * own level, and the text of the whole chain. Only when these miss does computeStyle run the
 * cascade. The indexes hold plain pointers into currentStyles, which owns the computed styles, so
 * they are emptied together. keyBuffer carries the key between these steps, so the parent is
 * finished first.
 */
#include "report/css/cssstylesheet.h"

#include "report/css/cssattr.h"
#include "report/css/cssfontsize.h"
#include "report/css/cssselector.h"
#include "report/css/cssstyle.h"
#include "report/css/icssnode.h"
#include "report/css/icssstylecmp.h"
#include "report/css/icssvisitor.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace Report {

namespace {

// Must list each mark that appendOwnLevel and appendStyleId write, plus the backslash itself:
// without it a name ending in a backslash would seem to escape the separator after it.
bool isKeySeparator(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '@':
    case ':':
    case '.':
    case '#':
    case '\\':
        return true;
    default:
        return false;
    }
}

// Separators inside names are escaped, so that a class "a.b" and the classes
// "a" and "b" never give the same key.
void appendKeyPart(QString& key, const QString& part)
{
    // Names without a separator are appended whole. Otherwise the class "a.b" becomes "a\.b",
    // which with its closing mark reads "a\.b.", while the classes "a" and "b" read "a.b.".
    if (std::none_of(part.cbegin(), part.cend(), isKeySeparator)) {
        key += part;
        return;
    }
    for (const QChar c : part) {
        if (isKeySeparator(c))
            key += QLatin1Char('\\');
        key += c;
    }
}

std::unique_ptr<CssStyle> defaultRule(std::unique_ptr<CssStyle> rule,
    std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    for (const auto& attribute : attributes)
        rule->SetAttribute(
            QString::fromLatin1(attribute.first), QString::fromLatin1(attribute.second));
    return rule;
}

} // namespace

CssStyleSheet::CssStyleSheet()
{
    CreateDefaultStyles();
}

CssStyleSheet::~CssStyleSheet()
{
    DisposeStyles();
}

void CssStyleSheet::CreateDefaultStyles()
{
    // The order of these calls is the cascade order, as the default rules are never sorted by
    // weight. The "*" rule has to stay first: later rules such as "td" override the zero padding
    // it sets.
    auto add = [this](std::unique_ptr<CssStyle> rule) { defaultStyles.push_back(std::move(rule)); };
    add(defaultRule(std::make_unique<CssStyle>("*"),
        { { "margin-top", "0" }, { "margin-bottom", "0" }, { "margin-left", "0" },
            { "margin-right", "0" }, { "padding-top", "0" }, { "padding-bottom", "0" },
            { "padding-left", "0" }, { "padding-right", "0" }, { "vertical-align", "baseline" },
            { "background-color", "transparent" }, { "border-top-style", "none" },
            { "border-bottom-style", "none" }, { "border-left-style", "none" },
            { "border-right-style", "none" }, { "border-top-width", "medium" },
            { "border-bottom-width", "medium" }, { "border-left-width", "medium" },
            { "border-right-width", "medium" }, { "display", "block" }, { "overflow", "auto" },
            { "width", "auto" }, { "height", "auto" }, { "text-indent", "0" },
            { "position", "static" }, { "font-family", "inherit" }, { "font-size", "inherit" },
            { "font-style", "inherit" }, { "font-weight", "inherit" }, { "text-align", "inherit" },
            { "text-decoration", "inherit" }, { "text-ellipsis", "inherit" },
            { "color", "inherit" }, { "line-break-inside", "inherit" },
            { "page-break-inside", "inherit" } }));
    // Gives real values for the attributes that "*" sets to "inherit", so that nodes below a body
    // have something to inherit.
    add(defaultRule(std::make_unique<CssStyle>("body"),
        { { "font-family", "arial,helvetica" }, { "font-size", "10" }, { "font-style", "normal" },
            { "font-weight", "normal" }, { "text-align", "left" }, { "text-decoration", "none" },
            { "color", "black" }, { "width", "100%" }, { "line-break-inside", "auto" },
            { "page-break-inside", "auto" }, { "position", "absolute" } }));
    add(defaultRule(
        std::make_unique<CssStyle>("@page"), { { "width", "100%" }, { "position", "absolute" } }));
    add(defaultRule(std::make_unique<CssStyle>("pbody"), { { "width", "100%" } }));
    add(defaultRule(std::make_unique<CssStyle>("phead"), { { "width", "100%" } }));
    add(defaultRule(std::make_unique<CssStyle>("pfoot"), { { "width", "100%" } }));
    add(defaultRule(std::make_unique<CssStyle>("span"), { { "display", "inline" } }));
    add(defaultRule(std::make_unique<CssStyle>("field"), { { "display", "inline" } }));
    add(defaultRule(std::make_unique<CssStyle>("br"), { { "line-break-before", "always" } }));
    add(defaultRule(
        std::make_unique<CssStyle>(CssSelector().Class(QStringLiteral("pagebreakbefore"))),
        { { "page-break-before", "always" } }));
    add(defaultRule(
        std::make_unique<CssStyle>("td"), { { "padding", "0.25em 0.2em 0.05em 0.2em" } }));
    const struct
    {
        const char* tag;
        const char* size;
        const char* padding;
    } headings[] = { { "h1", "160%", "17px" }, { "h2", "140%", "13px" }, { "h3", "120%", "10px" },
        { "h4", "100%", "8px" }, { "h5", "90%", "6px" }, { "h6", "80%", "5px" } };
    for (const auto& heading : headings) {
        add(defaultRule(std::make_unique<CssStyle>(heading.tag),
            { { "font-size", heading.size }, { "font-weight", "bold" },
                { "padding-top", heading.padding }, { "padding-bottom", heading.padding } }));
    }
}

void CssStyleSheet::DisposeStyles()
{
    // The indexes go before currentStyles because they point at its styles and keys. Pointers
    // handed out by GetCurrentStyle end here too.
    identityIndex.clear();
    levelIndex.clear();
    chainKeys.clear();
    currentStyles.clear();
    addedStyles.clear();
    defaultStyles.clear();
}

void CssStyleSheet::Clear()
{
    DisposeStyles();
    CreateDefaultStyles();
}

void CssStyleSheet::AddStyle(const ICssStyle* style)
{
    if (!style)
        return;
    // Compares addresses, not contents: a second unique_ptr to the same rule would delete it
    // twice. Two separate rules with equal texts are both kept.
    const auto same = [style](const auto& added) { return added.get() == style; };
    if (std::any_of(addedStyles.cbegin(), addedStyles.cend(), same)) {
        qWarning("Report style: style already added");
        return;
    }
    addedStyles.emplace_back(style);
    sortAddedStyles();
}

CssStyle* CssStyleSheet::AddStyle(const QString& selector)
{
    // The rule is sorted in while it has no attributes yet, so its place follows from the selector
    // given here. The caller can fill it in afterwards without another sort.
    auto* style = new CssStyle(&selector);
    AddStyle(static_cast<const ICssStyle*>(style));
    return style;
}

CssStyle* CssStyleSheet::AddStyle(const CssSelector& selector)
{
    auto* style = new CssStyle(selector);
    AddStyle(static_cast<const ICssStyle*>(style));
    return style;
}

void CssStyleSheet::sortAddedStyles()
{
    // Stability matters: of two rules with equal weight the one added later stays behind the
    // other, and since the cascade reads from the back, the later one wins.
    std::stable_sort(addedStyles.begin(), addedStyles.end(),
        [](const auto& a, const auto& b) { return ICssStyleCmp()(a.get(), b.get()); });
}

void CssStyleSheet::RemoveStyle(const ICssStyle* style)
{
    if (!style)
        return;
    const auto it = std::find_if(addedStyles.begin(), addedStyles.end(),
        [style](const auto& added) { return added.get() == style; });
    if (it == addedStyles.end())
        return;
    // Ownership is let go before the erase, which would otherwise delete the rule the caller gets
    // back. Styles already computed keep their own copies of its texts.
    it->release();
    addedStyles.erase(it);
}

void CssStyleSheet::Parse(const QString& text)
{
    // Rule i is the text up to and including the i-th "}"; text after the
    // last "}" is no rule. The rules are sorted once, which orders them as
    // adding them one by one would.
    bool added = false;
    int start = 0;
    // For "a{x:1} b{y:2} c" the pieces are "a{x:1}" and " b{y:2}"; the tail " c" has no closing
    // brace and is dropped.
    for (int close = text.indexOf(QLatin1Char('}')); close >= 0;
         close = text.indexOf(QLatin1Char('}'), start)) {
        const QString piece = text.mid(start, close + 1 - start);
        auto style = std::make_unique<CssStyle>();
        style->Parse(&piece);
        addedStyles.push_back(std::move(style));
        added = true;
        start = close + 1;
    }
    if (added)
        sortAddedStyles();
}

void CssStyleSheet::SetFontScaling(double scaling)
{
    // Both bounds are exclusive, and a value outside them, or NaN, leaves the former factor in
    // place. Styles already computed are not scaled again.
    if (scaling > 0.1 && scaling < 10)
        fontScaling = scaling;
}

const QString* CssStyleSheet::GetNodeAttribute(const ICssNode* node, int id) const
{
    // Lists and rules are walked from the most important end, so the first hit is the answer. An
    // added rule beats a default one whatever their weights.
    for (const StyleList* list : { &addedStyles, &defaultStyles }) {
        for (auto it = list->crbegin(); it != list->crend(); ++it) {
            const ICssStyle* style = it->get();
            // Asking for the attribute first spares the selector match for rules that do not set
            // it.
            if (const QString* text = style->GetAttribute(id)) {
                if (style->Match(node))
                    return text;
            }
        }
    }
    return nullptr;
}

QList<const ICssStyle*> CssStyleSheet::GetNodeStyles(const ICssNode* node) const
{
    QList<const ICssStyle*> styles;
    // Ascending importance, the reverse of GetNodeAttribute; computeStyle reads the result from
    // the back and so meets the inline style first.
    for (const StyleList* list : { &defaultStyles, &addedStyles }) {
        for (const auto& style : *list) {
            if (style->Match(node))
                styles.append(style.get());
        }
    }
    if (node) {
        if (const ICssStyle* inlineStyle = node->GetInlineStyle())
            styles.append(inlineStyle);
    }
    return styles;
}

QString CssStyleSheet::GetStyleId(const ICssNode* node, QString& key) const
{
    // A null node leaves the caller's key untouched and returns an empty string, not the key.
    if (!node)
        return QString();
    appendStyleId(node, key);
    return key;
}

void CssStyleSheet::appendStyleId(const ICssNode* node, QString& key) const
{
    // Every level after the first is preceded by a blank, even when the parts
    // before are empty, so that chains of different length never share a key.
    bool separate = !key.isEmpty();
    // Goes from the node up to the root, so a "td" in a "tr" in a "body" gives "td tr body".
    for (const ICssNode* current = node; current; current = current->GetParent()) {
        if (separate)
            key += QLatin1Char(' ');
        separate = true;
        appendOwnLevel(current, key);
    }
}

// Each name is followed by a mark for its kind, so a class "x" and an id "x" differ. Serial 7,
// pseudo-class "first", class "a", id "n" and tag "td" give "7@first:a.n#td". Names go in as the
// node lists them, so the same classes in another order make a second key.
void CssStyleSheet::appendOwnLevel(const ICssNode* node, QString& key) const
{
    if (const ICssStyle* inlineStyle = node->GetInlineStyle())
        key += QString::number(inlineStyle->GetSerial()) + QLatin1Char('@');
    for (const QString& name : node->GetPseudoClasses()) {
        appendKeyPart(key, name);
        key += QLatin1Char(':');
    }
    for (const QString& name : node->GetClasses()) {
        appendKeyPart(key, name);
        key += QLatin1Char('.');
    }
    const QString* id = node->GetId();
    if (id && !id->isEmpty()) {
        appendKeyPart(key, *id);
        key += QLatin1Char('#');
    }
    appendKeyPart(key, node->GetTag());
}

bool CssStyleSheet::LevelIdentity::operator==(const LevelIdentity& other) const
{
    // The counts are needed because the names lie in one row: a pseudo-class and a class fill the
    // same slots as two classes. Unused slots are null, so the whole array can be compared.
    return parentStyle == other.parentStyle && pseudoClasses == other.pseudoClasses
        && classes == other.classes && names == other.names;
}

uint qHash(const CssStyleSheet::LevelIdentity& identity, uint seed)
{
    quint64 h = seed ^ quintptr(identity.parentStyle);
    // The cast to quint32 keeps the class count in the lower half, clear of the pseudo-class count
    // above it.
    h = (h ^ (quint64(identity.pseudoClasses) << 32 | quint32(identity.classes)))
        * 0x9E3779B97F4A7C15ULL;
    for (const QChar* name : identity.names)
        h = (h ^ quintptr(name)) * 0x9E3779B97F4A7C15ULL;
    // Folds the upper half in, since the multiplications carry much of the difference between
    // pointers upwards and a plain cast would drop it.
    return uint(h ^ (h >> 32));
}

bool CssStyleSheet::levelIdentity(
    const ICssNode* node, const ICssStyle* parentStyle, LevelIdentity& identity)
{
    // An identity has no room for the serial of an inline style, so two nodes differing only there
    // would look alike.
    if (node->GetInlineStyle())
        return false;
    const QStringList& pseudoClasses = node->GetPseudoClasses();
    const QStringList& classes = node->GetClasses();
    // The 2 is for the tag and the id, which always take a slot. With 8 slots, six pseudo-classes
    // and classes together still fit and a seventh does not.
    if (2 + pseudoClasses.size() + classes.size() > LevelIdentity::MaxNames)
        return false;
    identity.parentStyle = parentStyle;
    identity.pseudoClasses = pseudoClasses.size();
    identity.classes = classes.size();
    auto name = identity.names.begin();
    *name++ = node->GetTag().constData();
    // No id and an empty id give different identities here but the same text key, so both still
    // end at one computed style.
    const QString* id = node->GetId();
    *name++ = id ? id->constData() : nullptr;
    for (const QString& pseudoClass : pseudoClasses)
        *name++ = pseudoClass.constData();
    for (const QString& nodeClass : classes)
        *name++ = nodeClass.constData();
    return true;
}

const ICssStyle* CssStyleSheet::GetCurrentStyle(const ICssNode* node) const
{
    if (!node)
        return nullptr;
    const ICssNode* parent = node->GetParent();
    const ICssStyle* parentStyle = nullptr;
    if (parent) {
        // A cached parent style spares the climb; without one the recursion goes up until an
        // ancestor has one or the root is reached. The pointer serves as a cache key and is read
        // by computeStyle, so it must refer to a living style.
        parentStyle = node->GetCachedParentStyle();
        if (!parentStyle)
            parentStyle = GetCurrentStyle(parent);
    }
    LevelIdentity identity;
    const bool identified = levelIdentity(node, parentStyle, identity);
    if (identified) {
        const auto known = identityIndex.constFind(identity);
        if (known != identityIndex.constEnd())
            return known.value().style;
    }
    const ICssStyle* style = levelStyle(node, parentStyle);
    // Stored only after levelStyle has the result. The copies share the node's text blocks, which
    // keeps the addresses in the identity valid.
    if (identified) {
        const QString* id = node->GetId();
        identityIndex.insert(identity,
            { style, node->GetTag(), id ? *id : QString(), node->GetPseudoClasses(),
                node->GetClasses() });
    }
    return style;
}

// Relies on one computed style standing for one chain: the parent's pointer and the node's own
// level then say as much as the full key, without walking the ancestors.
const ICssStyle* CssStyleSheet::levelStyle(const ICssNode* node, const ICssStyle* parentStyle) const
{
    const ICssNode* parent = node->GetParent();
    keyBuffer.resize(0);
    appendOwnLevel(node, keyBuffer);
    const auto indexed = levelIndex.constFind(qMakePair(parentStyle, keyBuffer));
    if (indexed != levelIndex.constEnd())
        return indexed.value();
    // Kept aside because keyBuffer is about to take the chain key, while the level is needed again
    // for levelIndex.
    const QString level = keyBuffer;

    const auto parentKey = chainKeys.constFind(parentStyle);
    if (!parent) {
        keyBuffer = level;
    } else if (parentKey != chainKeys.constEnd()) {
        // Must give the same text as appendStyleId: level "a.td" and parent key "tr body" make
        // "a.td tr body". The full walk below serves a parent style that has no key in this sheet.
        keyBuffer = level + QLatin1Char(' ') + *parentKey.value();
    } else {
        keyBuffer.resize(0);
        keyBuffer.reserve(256);
        appendStyleId(node, keyBuffer);
    }
    const ICssStyle* style;
    const auto found = currentStyles.find(keyBuffer);
    if (found != currentStyles.end())
        style = found->second.get();
    else
        style = computeStyle(node, parentStyle);
    levelIndex.insert(qMakePair(parentStyle, level), style);
    return style;
}

// Expects the chain key in keyBuffer and no entry for it in currentStyles, as levelStyle has just
// checked; emplace would otherwise discard the new style and leave computed dangling.
const ICssStyle* CssStyleSheet::computeStyle(
    const ICssNode* node, const ICssStyle* parentStyle) const
{
    auto owned = std::make_unique<CssStyle>();
    CssStyle* computed = owned.get();
    const auto entry = currentStyles.emplace(keyBuffer, std::move(owned)).first;
    // The address of the key stays good because a std::map does not move its elements when others
    // are inserted.
    chainKeys.insert(computed, &entry->first);

    // From the most important rule down; the first rule that sets an id wins.
    const QList<const ICssStyle*> rules = GetNodeStyles(node);
    for (auto rule = rules.crbegin(); rule != rules.crend(); ++rule) {
        const QList<int> ids = (*rule)->GetAttributes();
        for (auto id = ids.crbegin(); id != ids.crend(); ++id) {
            if (computed->GetAttribute(*id))
                continue;
            const QString* text = (*rule)->GetAttribute(*id);
            if (!text)
                continue;
            // One step up is enough, as the parent's texts are already resolved. An inherited font
            // size is copied as it stands, so neither a factor nor the scaling is applied twice.
            if (parentStyle && *text == CssBaseValue::STR_INHERIT()) {
                // A parent without the attribute leaves it to the rules below.
                if (const QString* inherited = parentStyle->GetAttribute(*id))
                    computed->SetAttribute(*id, *inherited);
            } else if (*id == CssAttr::AttrFontSize) {
                computed->SetAttribute(*id, computeFontSize(*text, parentStyle));
            } else {
                computed->SetAttribute(*id, *text);
            }
        }
    }
    return computed;
}

// Stores a plain number, so that children can multiply it. A relative size of factor 1.5 under a
// parent of 10 gives "15"; an absolute 10 with a scaling of 1.2 gives "12". The scaling is left
// out of the relative case because the parent's size already contains it.
QString CssStyleSheet::computeFontSize(const QString& text, const ICssStyle* parentStyle) const
{
    const CssFontSize size(&text);
    double points;
    if (parentStyle && size.RelativeToFont()) {
        const QString* parentText = parentStyle->GetAttribute(CssAttr::AttrFontSize);
        points = parentText ? size.Value() * CssFontSize(parentText).Value() : 0;
    } else {
        points = size.Value() * fontScaling;
    }
    // Absurd factors must not give an infinite size.
    if (!std::isfinite(points))
        points = 0;
    return QString::number(points, 'g', 6);
}

void CssStyleSheet::Accept(ICssVisitor& visitor) const
{
    visitor.VisitEnter(*this);
    // Asked after VisitEnter, so a visitor can still make its choice there.
    const ICssVisitor::StyleClass requested = visitor.GetRequestedStyles();
    const bool all = requested == ICssVisitor::STYLES_ALL;
    if (all || requested == ICssVisitor::STYLES_DEFAULT) {
        for (const auto& style : defaultStyles)
            style->Accept(visitor);
    }
    if (all || requested == ICssVisitor::STYLES_ADDED) {
        for (const auto& style : addedStyles)
            style->Accept(visitor);
    }
    if (all || requested == ICssVisitor::STYLES_CURRENT) {
        // Visits what has been computed so far, in the order of the keys and not of the document.
        for (const auto& entry : currentStyles)
            entry.second->Accept(visitor);
    }
    visitor.VisitLeave(*this);
}

} // namespace Report
