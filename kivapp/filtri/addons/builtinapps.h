// The apps that come with the program, compiled into it: the layouts of the
// customer statements, invoices and payment reminders. The first time the
// program runs for a user they are put in the user's list of apps, switched
// on, so that these printouts work on a new machine; from then on the user
// manages them like any other app (switches them off, removes them), and
// they are not put back. GUI thread.
#pragma once

#include "kivapp/filtri/ifilter.h"

#include <QString>
#include <QStringList>

class BuiltInApps
{
public:
    // In the order statement, invoice, reminder.
    static QStringList Paths();
    // The layout of a customer printout task; empty for any other task.
    static QString PathOf(IFilter::Task task);
    // Only for a user whose Apps folder holds no "apps.cfg" yet: true when
    // the apps were listed and the list written.
    static bool InstallForNewUser();
};
