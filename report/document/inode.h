// A report document node as creators build it and writers walk it: children,
// visiting, text, links, outline, test attributes and the attribute map. The
// reserved attribute names below share the map with a creator's own
// attributes, so writers that export attributes see them too. A tree is built
// and read by one thread at a time.
#pragma once

#include "report/css/icssnode.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Report {

class IDocVisitor;

class INode : public ICssNode
{
public:
    // The bookmark inside the document that the node links to.
    static const QString& ATTR_INTERNAL_LINK();
    // The external URL or file the node links to.
    static const QString& ATTR_INTERNAL_URLLINK();
    // The bookmark placed at the node.
    static const QString& ATTR_INTERNAL_BOOKMARK();
    // Prefix of the test values: the prefix, a hyphen and the value's name.
    static const QString& ATTR_TEST_VALUE();
    static const QString& ATTR_TEST_NODE();
    static const QString& ATTR_TEST_SECTION();
    static const QString& ATTR_TEST_EXCLUDE();

    ~INode() override;

    INode* GetParent() const override = 0;

    virtual const QList<INode*>& GetChilds() const = 0;
    // Space-separated names; empty parts are dropped, repeats are kept.
    virtual void AddClass(const QString& classes) = 0;
    // Moves `child` to the end of this node's children; null is ignored.
    virtual void AddChild(INode* child) = 0;
    virtual void SetParent(INode* parent) = 0;
    // The document or table that keeps this node as a part outside its
    // child list; null for any other node.
    virtual const INode* GetHolder() const = 0;
    virtual unsigned short GetColSpan() const = 0;
    virtual unsigned short GetRowSpan() const = 0;
    virtual void Accept(IDocVisitor& visitor) const = 0;
    virtual QString GetText() const = 0;
    // 0: the node makes no outline entry.
    virtual int GetOutline() const = 0;
    virtual const QString* GetBookmark() const = 0;
    // The node's own data reference, or the nearest ancestor's; -1 for none.
    virtual int GetDataRef() const = 0;
    virtual void ExcludeFromTest(bool exclude) = 0;
    // Null when the attribute is absent.
    virtual const QString* GetAttribute(const QString& name) const = 0;
    // Ascending.
    virtual QStringList GetAttributes() const = 0;
    virtual const QString* GetLink() const = 0;
    virtual const QString* GetUrlLink() const = 0;
    // Lower-case hexadecimal, unique in the process.
    virtual QString GetInternalId() const = 0;
    // The node stays alive and belongs to the caller; null or a node that is
    // not a child is ignored.
    virtual void RemoveChild(INode* child) = 0;
    virtual void SetAttrTestSection(const QString& name) = 0;
    virtual void SetAttrTestNode(const QString& name) = 0;
    virtual void SetAttrTestValue(const QString& name, const QString& value) = 0;
};

} // namespace Report
