#pragma once

#include <QObject>

// The column self-test: attachments of Mime columns, the column list of a
// view, copies of a table's views and typed input of amount columns.
class TestColonne : public QObject
{
    Q_OBJECT

private slots:
    void testContCampoMimeType();
    void testColonnaList();
    void testViste();
    void testTipoDefCampo();
};
