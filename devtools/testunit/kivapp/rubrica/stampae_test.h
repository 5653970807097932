#pragma once

#include <QObject>

// Self-test of the address labels: the rows of a test address book's
// contacts turned into label texts by the default address template, with
// empty lines removed and kept, and by templates naming no column.
class TestStruStampaEtichette : public QObject
{
    Q_OBJECT

private slots:
    void testTrasformaRigaInCCTestoEtichetta();
};
