// The names of the counters a node's "counter-reset" can name; the layout
// restarts the page numbering at a node that resets PAGE.
#pragma once

class QString;

namespace Report {

class DocumentCounters
{
public:
    static const QString& PAGE();
};

} // namespace Report
