#pragma once

#include <QPointer>
#include <QString>

class DlgHelpPageViewer;
class QTextStream;
class QWidget;

// A section title row of the shortcut page.
struct HeaderRow
{
    QString title;
    QString column;
};

// One key of the shortcut page; an empty key (a standard key the platform
// leaves unbound) shows as "not assigned".
struct DataRow
{
    QString key;
    QString description;
};

// A row the page keeps in its definition but never writes.
struct DummyDataRow
{
    QString key;
    QString description;
};

QTextStream& operator<<(QTextStream& stream, const HeaderRow& row);
QTextStream& operator<<(QTextStream& stream, const DataRow& row);
QTextStream& operator<<(QTextStream& stream, const DummyDataRow& row);

// The page of the program's shortcut keys, written anew on each call with
// the keys in force in the platform's notation and the current language, in
// one viewer dialog that is kept and brought to the front again. GUI thread.
class HelpShortcuts
{
public:
    HelpShortcuts() = delete;

    // The parent counts only when the dialog is made.
    static void ShowHelp(QWidget* parent);
    static void CloseHelp();
    // The page's HTML.
    static QString PageHtml();
    // The dialog while it exists.
    static DlgHelpPageViewer* Dialog();

private:
    static QPointer<DlgHelpPageViewer> wptrDlgShortcutsHelp;
};
