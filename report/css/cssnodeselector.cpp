/*
 * Holds the conditions of one compound, filled by chained calls or cut out of text by Parse, and
 * tests them against a single node. Parse and SetSelectorPart share the prefix convention, and
 * ToString writes the same prefixes back. Ancestors play no part here.
 */
#include "report/css/cssnodeselector.h"

#include "report/css/icssnode.h"

namespace Report {

namespace {

bool anyTag(const QString& element)
{
    return element.isEmpty() || (element.size() == 1 && element.at(0) == QLatin1Char('*'));
}

} // namespace

CssNodeSelector& CssNodeSelector::El(const QString& tag)
{
    element = tag;
    return *this;
}

CssNodeSelector& CssNodeSelector::Id(const QString& newId)
{
    // A compound has one id, so a second call replaces the first, whereas classes and
    // pseudo-classes add up.
    id = newId;
    return *this;
}

CssNodeSelector& CssNodeSelector::Class(const QString& name)
{
    classes.append(name);
    return *this;
}

CssNodeSelector& CssNodeSelector::PseudoClass(const QString& name)
{
    pseudoClasses.append(name);
    return *this;
}

void CssNodeSelector::SetSelectorPart(char prefix, const QString& text)
{
    switch (prefix) {
    case '#':
        id = text;
        break;
    case '.':
        classes.append(text);
        break;
    case ':':
        pseudoClasses.append(text);
        break;
    default:
        element = text;
        break;
    }
}

void CssNodeSelector::Parse(const QString& text)
{
    element = QString();
    id = QString();
    classes.clear();
    pseudoClasses.clear();
    // Prefix 0 stands for the element, the part before the first mark. A part is stored only when
    // the next mark or the end of the text is reached: "div#a.b" stores "div", then "a", and "b"
    // after the loop. For ".b" the first part is empty, which means any tag.
    char prefix = 0;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(':')) {
            SetSelectorPart(prefix, text.mid(start, i - start));
            prefix = c.toLatin1();
            start = i + 1;
        }
    }
    SetSelectorPart(prefix, text.mid(start));
}

bool CssNodeSelector::Match(const ICssNode* node) const
{
    if (!node)
        return false;
    if (!anyTag(element) && element != node->GetTag())
        return false;
    if (!id.isEmpty()) {
        const QString* nodeId = node->GetId();
        // A node without an id fails any id condition.
        if (!nodeId || *nodeId != id)
            return false;
    }
    if (!classes.isEmpty()) {
        const QStringList& nodeClasses = node->GetClasses();
        for (const QString& name : classes) {
            // The node must carry every listed class but may have more, and the order does not
            // matter.
            if (!nodeClasses.contains(name))
                return false;
        }
    }
    if (!pseudoClasses.isEmpty()) {
        const QStringList& nodePseudoClasses = node->GetPseudoClasses();
        for (const QString& name : pseudoClasses) {
            if (!nodePseudoClasses.contains(name))
                return false;
        }
    }
    return true;
}

int CssNodeSelector::GetWeight() const
{
    // An id counts 256, a class 16, a pseudo-class 1 and a named tag 1, so "div.a.b:c" weighs 1 +
    // 32 + 1 = 34. The sums have no carry limit: sixteen classes weigh as much as one id.
    return (id.isEmpty() ? 0 : 256) + 16 * classes.size() + pseudoClasses.size()
        + (anyTag(element) ? 0 : 1);
}

QString CssNodeSelector::ToString() const
{
    QString text = element;
    if (!id.isEmpty())
        text += QLatin1Char('#') + id;
    for (const QString& name : classes)
        text += QLatin1Char('.') + name;
    for (const QString& name : pseudoClasses)
        text += QLatin1Char(':') + name;
    return text;
}

} // namespace Report
