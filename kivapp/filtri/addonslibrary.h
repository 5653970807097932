#pragma once

#include <QList>
#include <QString>

// One installed add-on: its file.
class IFilter
{
public:
    explicit IFilter(const QString& path)
        : path(path)
    {
    }
    const QString& GetPath() const { return path; }

private:
    QString path;
};

// The add-ons known to the program, found by their file. GUI thread.
class AddonsLibrary
{
public:
    virtual ~AddonsLibrary() = default;

    // Null when no add-on has that file.
    IFilter* GetAddonByPath(const QString& path);

protected:
    QList<IFilter> addons;
};

// The user's add-on library. No add-on can be installed yet, so it loads
// none.
class SystemAddonsLibrary : public AddonsLibrary
{
};
