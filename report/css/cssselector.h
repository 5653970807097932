// A selector: a chain of compounds joined by the descendant combinator, and
// the "!important" flag. Built from text or with the chaining operations,
// which act on the subject (the compound the node itself must match).
#pragma once

#include "report/css/cssnodeselector.h"

#include <QList>

namespace Report {

class CssSelector
{
public:
    static const QString& IMPORTANT();

    CssSelector() = default;

    // A new compound matching any tag, as the new subject.
    CssSelector& El();
    CssSelector& El(const QString& tag);
    CssSelector& Id(const QString& id);
    CssSelector& Class(const QString& name);
    CssSelector& PseudoClass(const QString& name);
    CssSelector& Important();
    void Clear();
    // Words are split at blanks only; the last one becomes the subject.
    void Parse(const QString& text);

    // An empty selector matches every node, even a null one.
    bool Match(const ICssNode* node) const;
    int GetWeight() const;
    // Compounds in text order, each followed by one blank.
    QString ToString() const;

    bool IsImportant() const { return important; }
    // Subject first, then the ancestors' compounds from the nearest outwards.
    const QList<CssNodeSelector>& GetParts() const { return parts; }

private:
    CssNodeSelector& subject();

    bool important = false;
    QList<CssNodeSelector> parts;
};

} // namespace Report
