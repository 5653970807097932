// A styled node for tests of the style model: a tag, an optional id, classes,
// pseudo-classes, an optional inline style and owned children.
#pragma once

#include "report/css/cssstyle.h"
#include "report/css/icssnode.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TestCssNode : public Report::ICssNode
{
public:
    explicit TestCssNode(const QString& tag, const QString& classes = QString())
        : tag(tag)
        , classes(classes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
    }

    // A new child, owned by this node.
    TestCssNode* Add(const QString& childTag, const QString& childClasses = QString())
    {
        children.push_back(std::make_unique<TestCssNode>(childTag, childClasses));
        children.back()->parent = this;
        return children.back().get();
    }

    TestCssNode* SetId(const QString& newId)
    {
        id = newId;
        hasId = true;
        return this;
    }
    TestCssNode* SetClasses(const QString& names)
    {
        classes = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return this;
    }
    TestCssNode* SetPseudoClasses(const QStringList& names)
    {
        pseudoClasses = names;
        return this;
    }
    // Made on first use with an empty selector, as report nodes do.
    Report::CssStyle& InlineStyle()
    {
        if (!inlineStyle)
            inlineStyle = std::make_unique<Report::CssStyle>();
        return *inlineStyle;
    }
    void DropInlineStyle() { inlineStyle.reset(); }
    const std::vector<std::unique_ptr<TestCssNode>>& Children() const { return children; }

    const QString& GetTag() const override { return tag; }
    const QString* GetId() const override { return hasId ? &id : nullptr; }
    const QStringList& GetClasses() const override { return classes; }
    const QStringList& GetPseudoClasses() const override { return pseudoClasses; }
    Report::ICssNode* GetParent() const override { return parent; }
    const Report::ICssStyle* GetInlineStyle() const override { return inlineStyle.get(); }

private:
    QString tag;
    QString id;
    bool hasId = false;
    QStringList classes;
    QStringList pseudoClasses;
    TestCssNode* parent = nullptr;
    std::unique_ptr<Report::CssStyle> inlineStyle;
    std::vector<std::unique_ptr<TestCssNode>> children;
};
