// Shows the layout progress of an output in the program's progress display
// for as long as the object lives, and lets the user's cancel there stop
// the layout. The display never moves back. Main thread.
#pragma once

#include "base/services/waittoolaccess.h"

#include <QObject>

namespace Report {

class IReportOut;

class WaitToolReportOut : public QObject
{
    Q_OBJECT

public:
    explicit WaitToolReportOut(IReportOut& output);
    ~WaitToolReportOut() override;

protected slots:
    // 0 to 1000; a value not above the highest shown is ignored.
    void SetProgress(int value);
    void SetStatus(const QString& text);

private:
    IReportOut* output;
    int highestProgress = 0;
    WaitToolAccess waitTool;
};

} // namespace Report
