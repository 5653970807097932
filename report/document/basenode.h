// The common implementation of report nodes; each node class adds its fixed
// tag. A node owns its children and its inline style and belongs to at most
// one parent: adding it elsewhere moves it; one still in its parent's list is
// taken out (RemoveChild) before it is deleted, since deleting it leaves the
// list as it is. A node is never added inside itself or its own
// subtree (refused with a warning), so every walk ends. The parts a document
// or a table keeps by pointer (page header and footer, watermark, caption,
// head, body and foot) stay where their holder put them and are deleted only
// with it.
#pragma once

#include "report/document/inode.h"
#include "report/document/treearena.h"

#include <QMap>

#include <memory>

namespace Report {

class CssStyle;

class BaseNode : public INode
{
public:
    BaseNode();
    explicit BaseNode(const QString& classes);
    BaseNode(const BaseNode&) = delete;
    BaseNode& operator=(const BaseNode&) = delete;
    ~BaseNode() override;

    // A part's tree takes its memory from the part's arena (TreeArena).
    static void* operator new(std::size_t size) { return TreeArena::Allocate(size); }
    static void operator delete(void* node) noexcept { TreeArena::Release(node); }
    // Placement, as QSharedPointer::create uses it.
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept { }

    const QString* GetId() const override;
    const QStringList& GetClasses() const override { return classes; }
    const QStringList& GetPseudoClasses() const override { return pseudoClasses; }
    INode* GetParent() const override { return parent; }
    const ICssStyle* GetInlineStyle() const override;

    const QList<INode*>& GetChilds() const override { return childs; }
    void AddClass(const QString& classes) override;
    void AddChild(INode* child) override;
    void SetParent(INode* parent) override;
    const INode* GetHolder() const override { return holder; }
    unsigned short GetColSpan() const override { return 1; }
    unsigned short GetRowSpan() const override { return 1; }
    void Accept(IDocVisitor& visitor) const override;
    QString GetText() const override;
    int GetOutline() const override { return outline; }
    const QString* GetBookmark() const override;
    int GetDataRef() const override;
    void ExcludeFromTest(bool exclude) override;
    const QString* GetAttribute(const QString& name) const override;
    QStringList GetAttributes() const override { return attributes.keys(); }
    bool HasAttributes() const { return !attributes.isEmpty(); }
    const QString* GetLink() const override;
    const QString* GetUrlLink() const override;
    QString GetInternalId() const override;
    void RemoveChild(INode* child) override;
    void SetAttrTestSection(const QString& name) override;
    void SetAttrTestNode(const QString& name) override;
    void SetAttrTestValue(const QString& name, const QString& value) override;

    // Appends every entry unchanged.
    virtual void AddClass(const QStringList& classes);
    virtual void SetId(const QString& id);
    virtual void SetOutline(int level) { outline = level; }
    virtual void RemoveAttribute(const QString& name);
    virtual void SetAttribute(const QString& name, const QString& value);
    virtual void SetBookmark(const QString& name);
    // -1 takes the parent's again.
    virtual void SetDataRef(int ref) { dataRef = ref; }
    virtual void SetLink(const QString& bookmark);
    // A text holding "://" and a relative path are kept as given; an absolute
    // path becomes a file URL naming the local host.
    virtual void SetUrlLink(const QString& url);
    // The inline style is made on first use, even when the call then sets
    // nothing.
    virtual void SetStyleAttribute(int id, const QString& value);
    virtual void SetStyleAttribute(const QString& name, const QString& value);
    virtual void SetStyleAttributes(const QString& text);
    virtual void DeleteChilds();
    // Room for `count` children, for a builder that knows how many come.
    void ReserveChilds(int count) { childs.reserve(count); }

protected:
    // Makes `part` a part that `holder` keeps by pointer: from now on it
    // refuses every new parent. A part outside the child list has no parent;
    // the check against cycles then climbs to its holder. A node already
    // held, or one that holds `holder`, is refused with a warning (false).
    static bool HoldAsPart(INode* part, INode* holder);
    // Whether `node` is `candidate` or lies below it.
    static bool IsInside(const INode* node, const INode* candidate);
    // Appends `child`, made by the caller just now: without a parent, holder
    // or children of its own it cannot hold this node, so the walk against
    // cycles is left out.
    void AppendNewChild(BaseNode* child)
    {
        child->parent = this;
        childs.append(child);
    }

private:
    CssStyle& inlineStyleForWriting();

    const qint32 uniqueId;
    INode* parent = nullptr;
    std::unique_ptr<CssStyle> inlineStyle;
    qint32 outline = 0;
    qint32 dataRef = -1;
    QList<INode*> childs;
    QStringList classes;
    QStringList pseudoClasses;
    QMap<QString, QString> attributes;
    INode* holder = nullptr;
};

} // namespace Report
