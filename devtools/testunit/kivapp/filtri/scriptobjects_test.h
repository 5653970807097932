#pragma once

#include <QObject>
#include <QString>

class IFilter;

// Built-in tests of the objects the script API gives add-ons, each running
// one test script on both engines over its prepared document or input:
// the script fails its run where a value is wrong.
class TestScriptObjectsContaBase : public QObject
{
    Q_OBJECT

private slots:
    void testScriptFilter();
    void testJsScriptFilter();
    void initTestCase();
    void cleanupTestCase();

private:
    void testScript(const QString& fileName, IFilter& filter);
};

class TestScriptObjects : public QObject
{
    Q_OBJECT

private slots:
    void testScriptFilter();
    void testJsScriptFilter();
    void initTestCase();
    void cleanupTestCase();

private:
    void testScript(IFilter& filter);
    int getOpenCartelleCount();
};

class TestScriptSDecimal : public QObject
{
    Q_OBJECT

private slots:
    void testScriptFilter();
    void testJsScriptFilter();
    void initTestCase();
    void cleanupTestCase();

private:
    void testScript(IFilter& filter);
};

class TestScriptXml : public QObject
{
    Q_OBJECT

private slots:
    void testScriptFilter();
    void testJsScriptFilter();
    void initTestCase();
    void cleanupTestCase();

private:
    void testScript(IFilter& filter);
};
