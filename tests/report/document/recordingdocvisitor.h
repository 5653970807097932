// A document visitor for tests that writes every call as one line: "enter
// tag", "text tag: text", "node tag", "leave tag". It can be paged or not and
// can refuse to enter nodes of one tag.
#pragma once

#include "report/document/idocvisitor.h"
#include "report/document/inode.h"

#include <QString>
#include <QStringList>

class RecordingDocVisitor : public Report::IDocVisitor
{
public:
    explicit RecordingDocVisitor(bool paged = false, const QString& refusedTag = QString())
        : paged(paged)
        , refusedTag(refusedTag)
    {
    }

    bool PagedMedia() override
    {
        ++pagedQuestions;
        return paged;
    }
    void VisitNode(const Report::INode& node) override
    {
        lines << QStringLiteral("node ") + node.GetTag();
    }
    bool VisitNodeEnter(const Report::INode& node) override
    {
        lines << QStringLiteral("enter ") + node.GetTag();
        return node.GetTag() != refusedTag;
    }
    void VisitNodeLeave(const Report::INode& node) override
    {
        lines << QStringLiteral("leave ") + node.GetTag();
    }
    void VisitNodeText(const Report::INode& node) override
    {
        lines << QStringLiteral("text ") + node.GetTag() + QStringLiteral(": ") + node.GetText();
    }

    // The calls a node counter counts: all but the leaves.
    int CountedCalls() const
    {
        int calls = 0;
        for (const QString& line : lines)
            calls += line.startsWith(QLatin1String("leave ")) ? 0 : 1;
        return calls;
    }

    QStringList lines;
    int pagedQuestions = 0;

private:
    bool paged;
    QString refusedTag;
};
