#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// A person at the screen during an interactive run of the script dialog
// self-test: each modal dialog that shows is compared with the one the plan
// expects next (kind, title, label, values, limits, items), then answered by
// typing, choosing and pressing buttons as planned (some are cancelled). The
// plan follows the calls of the self-test's interactive cases in their order,
// and holds the debug line each case writes for the answer given. A dialog
// that differs from the plan is noted and cancelled; one beyond the plan is
// cancelled too, so the run never waits. GUI thread.
class ScriptDialogsPerson : public QObject
{
public:
    // What the person expects of one dialog and how it answers.
    struct Step
    {
        QString what; // names the call in a finding
        std::function<QString(QWidget*)> check; // the first difference, or empty
        std::function<void(QWidget*)> answer;
        QString debugLine; // written by the case after the answer; empty for none
    };

    ScriptDialogsPerson();

    // The plan for the self-test's interactive cases.
    static QList<Step> plan();

    // The differences found: dialogs that did not show as planned, planned
    // dialogs that never showed, and the run's debug lines of the cases
    // against those the plan expects. `debugLines` are the messages the
    // cases wrote, in order.
    QStringList findings(const QStringList& debugLines) const;

private:
    void look();

    QList<Step> steps;
    int next = 0;
    QStringList seen;
    QTimer timer;
};
