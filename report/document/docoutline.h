// The outline entry of report documents.
#pragma once

#include "report/document/ibaseoutline.h"

#include <QString>

namespace Report {

class DocOutline : public IBaseOutline
{
public:
    DocOutline() = default;
    DocOutline(const QString& title, const QString& bookmarkId);
    DocOutline(const DocOutline&) = delete;
    DocOutline& operator=(const DocOutline&) = delete;
    ~DocOutline() override;

    const QString& GetBookmarkId() const override { return bookmarkId; }
    const QList<IBaseOutline*>& GetChilds() const override { return childs; }
    IBaseOutline* Add(const IBaseOutline* entry) override;
    // The trees are copied before any is added, so that a list holding this
    // entry or its own children copies what it held at the call.
    IBaseOutline* Add(const QList<IBaseOutline*>& entries) override;
    IBaseOutline* Add(const QString& title, const QString& bookmarkId) override;
    int GetLevel() const override;
    IBaseOutline* GetParent() override { return parent; }
    const IBaseOutline* GetParent() const override { return parent; }
    const QString& GetTitle() const override { return title; }

private:
    static DocOutline* copyTree(const IBaseOutline& entry);

    QString title;
    QString bookmarkId;
    QList<IBaseOutline*> childs;
    DocOutline* parent = nullptr;
};

} // namespace Report
