#pragma once

#include <QObject>
#include <QScriptEngine>
#include <QScriptValue>

#include <memory>

class IFilter;

// Built-in tests of the add-on runners of both script engines: the data
// conversion library among the program's resources, header attributes,
// encodings, runs and their errors, includes, scripts inside resource
// files and packages, and the run time-out.
class TestScriptConverter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initTestCase();
    void cleanupTestCase();
    void testScriptFilter();
    void testJsScriptFilter();

private:
    void testScript(IFilter& filter);

    std::unique_ptr<QScriptEngine> scriptEngine;
    QScriptValue kivScriptLib;
    QScriptValue kivScriptConverter;
};

class TestScriptFilter : public QObject
{
    Q_OBJECT

private slots:
    void testApiVersion();
    void testCodificaOutput();
    void testCodificaScript();
    void testDecodificaInput();
    void testEsegui();
    void testEseguiErrori();
    void testEseguiRcc();
    void testIncludiJs();
    void testMetodoIncludiJs();
    void testMetodoIncludiJs2();
    void testParametriDefault();
    void testParametriDefiniti();
    void testParametriLocale();
    void testResourceRccFiles();
    void testResourceSqpaFiles();
    void testTimeout();
    void cleanup();

private:
    // Runs the file on both engines: each run succeeds with "Text éäè".
    void runFileOnBothEngines(const QString& relativePath);
};
