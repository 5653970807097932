#pragma once

#include <functional>

class AddOnsUpdater;
class QString;

// How the add-on libraries get an updater: the portal layer, which they
// cannot include, sets the function at start-up. Without one, or while the
// program has no portal, there is no updater. GUI thread.
class AddOnsUpdaterFactory
{
public:
    enum Kind : int {
        AddOns = 0,
        Filters = 1,
    };
    // A new updater owned by the caller, for the kind's list into the folder;
    // null when there is none.
    using Function = std::function<AddOnsUpdater*(Kind kind, const QString& folder)>;

    AddOnsUpdaterFactory() = delete;

    static void Set(Function function);
    static AddOnsUpdater* Create(Kind kind, const QString& folder);
};
