// One compound of a selector: an optional element, an optional id, classes
// and pseudo-classes, all compared exactly and case-sensitively.
#pragma once

#include <QString>
#include <QStringList>

namespace Report {

class ICssNode;

class CssNodeSelector
{
public:
    CssNodeSelector& El(const QString& tag);
    CssNodeSelector& Id(const QString& id);
    CssNodeSelector& Class(const QString& name);
    CssNodeSelector& PseudoClass(const QString& name);
    // '#' sets the id, '.' appends a class, ':' a pseudo-class, any other
    // prefix sets the element.
    void SetSelectorPart(char prefix, const QString& text);
    void Parse(const QString& text);

    bool Match(const ICssNode* node) const;
    int GetWeight() const;
    QString ToString() const;

    const QString& GetElement() const { return element; }
    const QString& GetId() const { return id; }
    const QStringList& GetClasses() const { return classes; }
    const QStringList& GetPseudoClasses() const { return pseudoClasses; }

private:
    // Empty or "*" matches every tag.
    QString element;
    // Empty means no id condition.
    QString id;
    QStringList classes;
    QStringList pseudoClasses;
};

} // namespace Report
