#pragma once

#include <QStringList>
#include <QWidget>

class IInfoLogger;
class QPushButton;
class QStandardItemModel;
class QTreeView;

// The "System Info" page of the program options: a fixed report on the
// program, the regional setup, the system, the libraries, the translations,
// the display, the printers and the usage counters, shown as a tree or
// copied as indented text for a support request. Collected only when asked
// (refresh, selection of the page, copy). Labels are not translated.
// Main thread.
class TabSystemInfo : public QWidget
{
    Q_OBJECT

public:
    explicit TabSystemInfo(QWidget* parent);

    void retranslateUi();

    // The command-line arguments as the report shows them: a document
    // password given on the command line is hidden.
    static QString maskedArguments(const QStringList& arguments);

public slots:
    void AggiornaDatiDialog();

protected slots:
    void CopyInfoToClipboard();
    void CollectInfo(IInfoLogger* logger);
    void CollectKivaraInfo(IInfoLogger* logger);
    void CollectInternationalSetupInfo(IInfoLogger* logger);
    void CollectOperatingSystemInfo(IInfoLogger* logger);
    void CollectLibraryInfo(IInfoLogger* logger);
    void CollectTranslationsInfo(IInfoLogger* logger);
    void CollectDisplayInfo(IInfoLogger* logger);
    void CollectPrinterInfo(IInfoLogger* logger);
    void CollectApplicationUsageInfo(IInfoLogger* logger);

protected:
    // The printers the system lists, in its order.
    virtual QStringList printerNames() const;

private:
    QTreeView* treeView;
    QPushButton* btnCopy;
    QPushButton* btnRefresh;
    QStandardItemModel* model;
};
