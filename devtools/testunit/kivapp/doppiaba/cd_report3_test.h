#pragma once

#include <QObject>

// Built-in self-test of the statements with groups on faulty charts: no
// sections, a faulty group structure, groups that sum into themselves.
class TestReportSezioniDoppiaJC : public QObject
{
    Q_OBJECT

private slots:
    void testVerificaErroriPianoConti();
    void testVerificaErroriRicursivita();
};
