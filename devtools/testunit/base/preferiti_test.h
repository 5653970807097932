#pragma once

#include "base/document/classelistapreferiti.h"

#include <QDomNode>
#include <QObject>
#include <QString>

class KivCartella;

// The favourites list of a test document's spreadsheet exports, worked on
// by the test functions one after another: each sees what the earlier ones
// left.
class TestPreferiti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void salvaInSyskey();
    void convertToContCampoList();
    void getDescrizionePreferiti();
    void getListaPreferitiContenuti();
    void getNomeDiSistema();
    void getNomeFavoritoInUso();
    void getNomeNuovoPreferito();
    void getNomeNuovoPreferitoConParametri();
    void getNomePredefinito();
    void getParametriDelPreferito();
    void eliminaPreferito();
    void esistePreferito();
    void rinominaElemento();
    void rinominaFavorito();
    void salvaFavorito();
    void fromString();
    void daKivara6();

private:
    void checkNode(const QDomNode& node, QString name, QString text);

    KivCartella* kivCartella = nullptr;
    ClasseListaPreferiti listaPreferiti;
};
