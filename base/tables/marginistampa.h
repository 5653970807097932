#pragma once

#include "base/values/contcampo.h"

#include <QMarginsF>

// Page margins of a print, kept as a field map so that parameter records can
// store them: lengths in tenths of a millimetre, set and read in millimetres.
class MarginiStampa
{
public:
    enum Campo {
        NcdTop = 1,
        NcdBottom = 2,
        NcdLeft = 3,
        NcdRight = 4,
        NcdIntestazione = 7,
        NcdPieDiPagina = 8,
        NcdRilegatura = 9,
        NcdAdattaMargini = 11,
    };

    // Top and left 25 mm, bottom and right 20 mm, header and footer 10 mm,
    // no binding, margins adapted to the printable area.
    MarginiStampa();
    // Margins (left, top, right, bottom) and binding in millimetres, header
    // and footer 10 mm; the margins are not adapted.
    MarginiStampa(const QMarginsF& margins, float binding);
    MarginiStampa(float left, float top, float right, float bottom, float binding);

    // The four margins are rounded up to the next tenth of a millimetre.
    void MarginTop(float mm);
    void MarginBottom(float mm);
    void MarginLeft(float mm);
    void MarginRight(float mm);
    void SetMargins(const QMarginsF& margins);
    // These three are cut down to the tenth of a millimetre.
    void Intestazione(float mm);
    void PieDiPagina(float mm);
    void Rilegatura(float mm);
    void AdattaMargini(bool adapt);

    float MarginTop() const;
    float MarginBottom() const;
    float MarginLeft() const;
    float MarginRight() const;
    float Intestazione() const;
    float PieDiPagina() const;
    float Rilegatura() const;
    bool AdattaMargini() const;
    QMarginsF GetMargins() const;

    const ContCampo& GetContCampo() const { return m_fields; }
    void SetContCampo(const ContCampo& campi) { m_fields = campi; }

private:
    void setTenths(int ncd, int tenths);
    float getMm(int ncd) const;

    ContCampo m_fields;
};
