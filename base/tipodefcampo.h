#pragma once

#include "base/errcdset.h"
#include "system/carrotonda.h"

#include <QString>
#include <QtGlobal>

class LangModule;
class TextDef;

// Value type of a column. Stored as a plain 32-bit number: types without a
// name here are kept, compared and saved like the others.
enum TipoValoreCampo : qint32 {
    TVC_TESTO = 0,
    TVC_NUMERO = 1,
    TVC_IMPORTO = 2,
    TVC_DATA = 3,
    TVC_ORA = 4,
    TVC_BOOL = 5,
    // Date and time in ISO 8601 form.
    TVC_DATAORA = 6,
    TVC_HTML = 22,
    TVC_MIME = 24,
};

// Value definition of a column: its value type, limits and rounding, and the
// check of a value before it is stored. A plain value, copied freely.
class TipoDefCampo
{
public:
    static constexpr const char testoBoolYes[] = QT_TRANSLATE_NOOP("TipoDefCampo", "Yes");
    static constexpr const char testoBoolNo[] = QT_TRANSLATE_NOOP("TipoDefCampo", "No");

    explicit TipoDefCampo(TipoValoreCampo tipo);

    void SetValMin(const QString& value) { valMin = value; }
    void SetValMax(const QString& value) { valMax = value; }
    bool IsNumeric() const;

    static QString GetDescrizione(int tipo);
    static QString GetTestoBool(bool value, const LangModule* language);
    static TextDef GetResourceMessErr(ErrCDSet code);

    // Checks and normalises the value in place.
    ErrCDSet TestaValore(QString& value) const;

    ErrCDSet TestaTesto(QString& value) const;
    ErrCDSet TestaNumero(QString& value) const;
    ErrCDSet TestaData(QString& value) const;
    ErrCDSet TestaOra(QString& value) const;
    ErrCDSet TestaBool(QString& value) const;
    ErrCDSet TestaMimeType(QString& value) const;

    TipoValoreCampo tipo;
    // Stored with the definition; no conversion reads it.
    int extraNumero = 0;
    // Longest Text value; 0 = no limit.
    int lunMax = 0;
    // A Text value shorter than this is accepted after the cut without the
    // upper-case and range checks.
    int lunMinControllo = 0;
    CArrotonda arrotonda;
    bool maiuscolo = false;
    QString valMin;
    QString valMax;
    // Stored with the definition; no conversion reads them.
    QString extraTesto1;
    QString extraTesto2;
};
