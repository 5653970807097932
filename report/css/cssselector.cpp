/*
 * Keeps a chain of compounds with the subject first, so that matching can start at the node and
 * climb through its parents. Parse and El() prepend to hold that order, and ToString walks
 * backwards to restore the text order. The important flag is kept outside the chain and matters
 * only for weight and text.
 */
#include "report/css/cssselector.h"

#include "report/css/icssnode.h"

namespace Report {

const QString& CssSelector::IMPORTANT()
{
    static const QString text = QStringLiteral("!important");
    return text;
}

CssSelector& CssSelector::El()
{
    parts.prepend(CssNodeSelector());
    return *this;
}

CssSelector& CssSelector::El(const QString& tag)
{
    // The former subject becomes the nearest ancestor: El("div").Class("a").El("p") reads "div.a
    // p".
    parts.prepend(CssNodeSelector());
    parts.first().El(tag);
    return *this;
}

CssSelector& CssSelector::Id(const QString& id)
{
    subject().Id(id);
    return *this;
}

CssSelector& CssSelector::Class(const QString& name)
{
    subject().Class(name);
    return *this;
}

CssSelector& CssSelector::PseudoClass(const QString& name)
{
    subject().PseudoClass(name);
    return *this;
}

CssSelector& CssSelector::Important()
{
    important = true;
    return *this;
}

void CssSelector::Clear()
{
    parts.clear();
    important = false;
}

void CssSelector::Parse(const QString& text)
{
    Clear();
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Recognised at any position, but only as a word of its own between blanks.
        if (word == IMPORTANT()) {
            important = true;
        } else {
            CssNodeSelector part;
            part.Parse(word);
            parts.prepend(part);
        }
    }
}

bool CssSelector::Match(const ICssNode* node) const
{
    // Greedy walk upwards: a compound may be met by the same node as the
    // compound before it.
    int index = 0;
    const ICssNode* current = node;
    while (index < parts.size() && current) {
        if (parts.at(index).Match(current))
            ++index;
        else if (index == 0)
            return false;
        else
            current = current->GetParent();
    }
    // False when the parents ran out first. For "div p" the node must match "p", then the climb
    // goes on until a "div" is met.
    return index == parts.size();
}

int CssSelector::GetWeight() const
{
    // The flag adds 65536 to the sum of the compounds: "div p.a" weighs 1 + 17 = 18, and 65554
    // with the flag.
    int weight = important ? 0x10000 : 0;
    for (const CssNodeSelector& part : parts)
        weight += part.GetWeight();
    return weight;
}

QString CssSelector::ToString() const
{
    QString text;
    for (int i = parts.size() - 1; i >= 0; --i)
        text += parts.at(i).ToString() + QLatin1Char(' ');
    if (important)
        text += IMPORTANT() + QLatin1Char(' ');
    return text;
}

CssNodeSelector& CssSelector::subject()
{
    // Lets Id(), Class() and PseudoClass() work on an empty selector, creating a compound for any
    // tag.
    if (parts.isEmpty())
        parts.append(CssNodeSelector());
    return parts.first();
}

} // namespace Report
