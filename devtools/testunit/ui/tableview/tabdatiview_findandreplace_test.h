#pragma once

#include <QObject>

class ContBase;
class KivCartella;
class KivDataWindow;

// Built-in self-test of find all and replace all in the table views of an
// accounting document's window: case, whole words, the selected area, the
// current view, protected cells and the regional forms of dates and amounts.
class TestTabDatiViewFindAndReplace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initTestCase();
    void cleanupTestCase();
    void testFindAll();
    void testFindAllLocale();
    void testReplaceAll();

private:
    KivCartella* kivCartella = nullptr;
    ContBase* contaBase = nullptr;
    KivDataWindow* kdWindow = nullptr;
};
