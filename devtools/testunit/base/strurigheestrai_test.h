#pragma once

#include <QObject>

class TestStruRigheEstrai : public QObject
{
    Q_OBJECT

private slots:
    void testConfrontoBase();
    void testConfrontoNumerico();
    void testConfrontoTestoUguale();
    void testConfrontoTestoDiverso();
    void testConfrontoTestoMinore();
    void testConfrontoTestoMinoreU();
    void testConfrontoTestoMaggiore();
    void testConfrontoTestoMaggioreU();
    void testConfrontoTestoContiene();
    void testConfrontoTestoNonContiene();
    void testConfrontoTestoContieneParola();
    void testConfrontoTestoIniziaCon();
    void testConfrontoTestoFinisceCon();
};
