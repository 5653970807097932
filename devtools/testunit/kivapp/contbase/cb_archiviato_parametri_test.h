#pragma once

#include <QObject>

class KivCartella;

// The frame of the export-parameters test of an accounting document: the
// document is open from before the first test function until after the last.
class TestCB_ArchiviaTo_parametri : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void archiviaExcel();
    void cleanupTestCase();

private:
    KivCartella* kivCartella = nullptr;
};
