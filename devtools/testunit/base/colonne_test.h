#pragma once

#include <QObject>

#include <memory>

class KivCartMgr;

// The column self-test: attachments of Mime columns, the column list of a
// view, copies of a table's views and typed input of amount columns.
class TestColonne : public QObject
{
    Q_OBJECT

public:
    TestColonne();
    ~TestColonne() override;

private slots:
    void testContCampoMimeType();
    void testColonnaList();
    void testViste();
    void testTipoDefCampo();

private:
    KivCartMgr* cartMgr();

    // Used only when the test runs outside the program, which has its own.
    std::unique_ptr<KivCartMgr> cartMgrProprio;
};
