#pragma once

#include <QObject>
#include <QString>

class ContBase;
class KivDataWindow;

// Built-in timing test of the common operations on a large double-entry
// book shown in its window: opening, rechecking, an account card, a report
// by quarters, find and replace, importing openings, completion lists and
// style and zoom changes. Each function reports its time and fails at its
// limit, so it is run by hand on a developer machine, not by the test run.
class TestBigData : public QObject
{
    Q_OBJECT

signals:
    void addResult(const QString& value, const QString& key2, const QString& key3);
    void testFunctionTerminated(bool result, QString functionName, qlonglong elapsedTime);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void testTimeToOpenFile();
    void testTimeToRecheckAccounting();
    void testTimeToAccountCard();
    void testTimeToAccountingReport();
    void testTimeToFindAllText();
    void testTimeToFindNextText();
    void testTimeToFindPreviousText();
    void testTimeToReplaceAllText();
    void testTimeToImportAccountBalances();
    void testTimeToGetSmartFillDescrMov();
    void testTimeToGetSmartFillAccount();
    void testTimeToChangeDefaultStyle();
    void testTimeToChangeZoom();

private:
    ContBase* contaBase = nullptr;
    KivDataWindow* kdWindow = nullptr;
    int timeToOpenFile = 0;
    int savedLimitSmartFill = 0;
    int savedZoom = 0;
};
