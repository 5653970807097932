#pragma once

#include <QObject>

// Built-in tests of the dialog side of the script API: QML views refused
// from a plain script and created from a package on both engines, a designer
// form on the legacy engine, and a script of dialog calls on both engines.
// The input, message and text dialogs are called directly only while the
// interactive flag is on, which initTestCase turns off: the person running
// them answers the dialogs and the answers go to the debug output.
class TestScriptUi : public QObject
{
    Q_OBJECT

public:
    // For a developer who calls the interactive cases by hand after
    // initTestCase; the class's own run never turns the flag on.
    void setInteractive(bool on);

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
