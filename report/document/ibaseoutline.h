// One entry of a document outline, the tree that becomes the bookmarks of a
// PDF file: a title, the bookmark it jumps to, and child entries it owns.
#pragma once

#include <QList>

class QString;

namespace Report {

class IBaseOutline
{
public:
    virtual ~IBaseOutline();

    virtual const QString& GetBookmarkId() const = 0;
    virtual const QList<IBaseOutline*>& GetChilds() const = 0;
    // A new child with the title and bookmark of `entry` (not its children);
    // null for a null entry.
    virtual IBaseOutline* Add(const IBaseOutline* entry) = 0;
    // Copies whole trees as new children; returns this entry.
    virtual IBaseOutline* Add(const QList<IBaseOutline*>& entries) = 0;
    // The new child.
    virtual IBaseOutline* Add(const QString& title, const QString& bookmarkId) = 0;
    // 0 for a root.
    virtual int GetLevel() const = 0;
    virtual IBaseOutline* GetParent() = 0;
    virtual const IBaseOutline* GetParent() const = 0;
    virtual const QString& GetTitle() const = 0;
};

} // namespace Report
