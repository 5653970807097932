#pragma once

#include "base/tables/tiporigabase.h"

#include <QString>

// A row of the VAT codes table parsed and checked: a code or a group, the
// group it belongs to and its VAT account, with one flag per problem.
class TipoRigaCodIva : public TipoRigaBase
{
public:
    virtual void AzzeraValori();

    QString csCodice;
    QString csGruppo;
    QString csGr;
    // The id looked up: the first part of the account without comment.
    QString csContoIva;
    QString csContoIvaTesto;
    QString csContoIvaCommentato;
    QString csContoIvaSenzaCommento;
    QString csDivisaContoIva;
    // 100 accounts, 101 categories, 0 not found.
    int nrTabContoIva = 0;
    int nrRigaContoIva = -1;
    int nrRigaGr = -1;
    bool errContoIvaNonTrovato = false;
    bool errContoIvaNonUsare = false;
    bool errCodiceDoppio = false;
    bool errGruppoConCodice = false;
    bool errGruppoDoppio = false;
    bool errGruppoNonTrovato = false;
    bool errGruppoEGrUguale = false;
    bool errContoIvaNonInDivisaBase = false;
};
