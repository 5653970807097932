/*
 * Builds an outline tree in which each entry owns its children and points back to its parent. The
 * adding calls copy title and bookmark into new entries, so the caller keeps what it passed in.
 * Whole trees are copied first and linked to this entry afterwards.
 */
#include "report/document/docoutline.h"

namespace Report {

DocOutline::DocOutline(const QString& title, const QString& bookmarkId)
    : title(title)
    , bookmarkId(bookmarkId)
{
}

DocOutline::~DocOutline()
{
    // Deletion runs down the tree through each child's own destructor. The parent's list is not
    // updated when a child is deleted on its own.
    qDeleteAll(childs);
}

IBaseOutline* DocOutline::Add(const IBaseOutline* entry)
{
    return entry ? Add(entry->GetTitle(), entry->GetBookmarkId()) : nullptr;
}

IBaseOutline* DocOutline::Add(const QList<IBaseOutline*>& entries)
{
    QList<DocOutline*> copies;
    for (const IBaseOutline* entry : entries) {
        if (entry)
            copies.append(copyTree(*entry));
    }
    for (DocOutline* copy : copies) {
        copy->parent = this;
        childs.append(copy);
    }
    return this;
}

IBaseOutline* DocOutline::Add(const QString& entryTitle, const QString& entryBookmarkId)
{
    auto* entry = new DocOutline(entryTitle, entryBookmarkId);
    entry->parent = this;
    childs.append(entry);
    return entry;
}

int DocOutline::GetLevel() const
{
    // Counts the steps up to the root: a grandchild of the root gets 2.
    int level = 0;
    for (const DocOutline* up = parent; up; up = up->parent)
        ++level;
    return level;
}

DocOutline* DocOutline::copyTree(const IBaseOutline& entry)
{
    auto* copy = new DocOutline(entry.GetTitle(), entry.GetBookmarkId());
    for (const IBaseOutline* child : entry.GetChilds()) {
        if (!child)
            continue;
        DocOutline* childCopy = copyTree(*child);
        childCopy->parent = copy;
        copy->childs.append(childCopy);
    }
    return copy;
}

} // namespace Report
