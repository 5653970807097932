#pragma once

#include <QObject>

// Built-in tests of the dialog side of the script API: QML views refused
// from a plain script and created from a package on both engines, a designer
// form on the legacy engine, and a script of dialog calls on both engines.
// The input, message and text dialogs are called directly only in an
// interactive run (KIVARA_INTERACTIVE_TESTS=1): the person running the tests
// answers them and the answers go to the debug output.
class TestScriptUi : public QObject
{
    Q_OBJECT

private slots:
    void testCaricaQmlDaJs();
    void testCaricaQmlDaRcc();
    void testCaricaUi();
    void testDialoghi();
    void testGetDouble();
    void testGetInt();
    void testGetItem();
    void testGetPeriod();
    void testGetText();
    void testShowInformation();
    void testShowQuestion();
    void testShowText();
    void initTestCase();

private:
    bool m_interactive = false;
};
