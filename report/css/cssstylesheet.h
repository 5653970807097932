// The style rules of one report and the cascade that gives every node its
// computed style. A new sheet holds the built-in default rules; report
// creators add theirs before the first style is computed. Computed styles
// are cached per chain of tags, ids, classes, pseudo-classes and inline
// styles of a node and its ancestors, and stay until Clear() or destruction:
// rules added later reach only chains not computed yet. A look-up that hits
// costs the node's own level only, not the chain above it: the cache is also
// indexed by the parent's computed style and the node's own level, and
// before that by the identity of the strings that make the level: a node's
// tag, id, pseudo-classes and classes, compared by their shared text blocks.
// An entry keeps a copy of each of those strings, so no block it names is
// freed and reused while it lives, and a writer of a string it shares
// detaches first: the same blocks always mean the same texts (a text made
// over raw data, which nothing here makes, would not keep that).
//
// Not thread-safe: GetCurrentStyle fills the cache although it is const, so a
// sheet and the document it styles are used by one thread at a time.
#pragma once

#include "report/css/icssstylesheet.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace Report {

class CssSelector;
class CssStyle;

class CssStyleSheet : public ICssStyleSheet
{
public:
    CssStyleSheet();
    CssStyleSheet(const CssStyleSheet&) = delete;
    CssStyleSheet& operator=(const CssStyleSheet&) = delete;
    ~CssStyleSheet() override;

    void Accept(ICssVisitor& visitor) const override;
    // Owned by the sheet and valid until Clear() or destruction; null for a
    // null node.
    const ICssStyle* GetCurrentStyle(const ICssNode* node) const override;

    // The sheet takes ownership. A rule already added is logged and kept once.
    virtual void AddStyle(const ICssStyle* style);
    // A new rule for the caller to fill, owned by the sheet.
    virtual CssStyle* AddStyle(const QString& selector);
    virtual CssStyle* AddStyle(const CssSelector& selector);
    // Back to the default rules; the font scaling stays.
    virtual void Clear();
    // Gives an added rule back to the caller; default rules stay.
    virtual void RemoveStyle(const ICssStyle* style);
    // The text of the most important matching rule, ignoring the inline
    // style, "inherit", the ancestors and the cache.
    virtual const QString* GetNodeAttribute(const ICssNode* node, int id) const;

    // The matching rules in cascade order: default rules, added rules by
    // ascending weight, then the inline style.
    QList<const ICssStyle*> GetNodeStyles(const ICssNode* node) const;
    // Appends the node's cache key to `key` and returns it.
    QString GetStyleId(const ICssNode* node, QString& key) const;
    // Factor of absolute font sizes; taken only inside (0.1, 10).
    void SetFontScaling(double scaling);
    // Adds the rules of a style-sheet text, one per "}".
    void Parse(const QString& text);

private:
    using StyleList = std::vector<std::unique_ptr<const ICssStyle>>;

    // A node's own level under its parent's computed style, by the text
    // blocks of its tag, id, pseudo-classes and classes; levels with an
    // inline style or more names than fit are left to the text key.
    struct LevelIdentity
    {
        static constexpr int MaxNames = 8;
        const ICssStyle* parentStyle = nullptr;
        int pseudoClasses = 0;
        int classes = 0;
        std::array<const QChar*, MaxNames> names {};

        bool operator==(const LevelIdentity& other) const;
    };
    friend uint qHash(const LevelIdentity& identity, uint seed);
    // The strings whose blocks a LevelIdentity names, held so that they stay.
    struct IdentityEntry
    {
        const ICssStyle* style;
        QString tag;
        QString id;
        QStringList pseudoClasses;
        QStringList classes;
    };
    static bool levelIdentity(
        const ICssNode* node, const ICssStyle* parentStyle, LevelIdentity& identity);

    void CreateDefaultStyles();
    void DisposeStyles();
    void appendStyleId(const ICssNode* node, QString& key) const;
    void appendOwnLevel(const ICssNode* node, QString& key) const;
    // The look-up by the text of the node's own level and then of its chain.
    const ICssStyle* levelStyle(const ICssNode* node, const ICssStyle* parentStyle) const;
    const ICssStyle* computeStyle(const ICssNode* node, const ICssStyle* parentStyle) const;
    void sortAddedStyles();
    QString computeFontSize(const QString& text, const ICssStyle* parentStyle) const;

    double fontScaling = 1.0;
    // Ascending weight; equal weights in order of addition.
    StyleList addedStyles;
    StyleList defaultStyles;
    mutable std::map<QString, std::unique_ptr<CssStyle>> currentStyles;
    // The parent's computed style and the node's own level, to the computed
    // style kept in currentStyles.
    mutable QHash<QPair<const ICssStyle*, QString>, const ICssStyle*> levelIndex;
    // Each computed style's key in currentStyles, so that a child's key is
    // its own level before its parent's key.
    mutable QHash<const ICssStyle*, const QString*> chainKeys;
    mutable QHash<LevelIdentity, IdentityEntry> identityIndex;
    // Reused for every look-up, so that a cache hit allocates nothing.
    mutable QString keyBuffer;
};

} // namespace Report
