// Collects the test data of a report: one line per test value and test node,
// "<sections joined with _> <name> <value>" with empty parts left out together
// with their blank, in the order of the walk. Not paged, so page header and
// footer add nothing.
#pragma once

#include "report/document/idocvisitor.h"

#include <QString>
#include <QStringList>

namespace Report {

class NodeTestVisitor : public IDocVisitor
{
public:
    NodeTestVisitor() = default;

    bool PagedMedia() override { return false; }
    // Writes the node's test values (by name) and then its test node.
    void VisitNode(const INode& node) override;
    // Opens the node's test section, then as VisitNode.
    bool VisitNodeEnter(const INode& node) override;
    void VisitNodeLeave(const INode& node) override;
    void VisitNodeText(const INode&) override { }
    virtual void WriteTestValue(const QString& name, const QString* value);

    void AddSection(const QString& name) { sections.append(name); }
    void RemoveSection();
    QString GetSection() const;
    const QString& GetTestData() const { return testData; }

private:
    QStringList sections;
    QString testData;
};

} // namespace Report
