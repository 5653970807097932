#pragma once

#include "base/tables/errcdset.h"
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

// Value definition of a column: its value type, limits and rounding, the
// conversions of a value between the internal text and the forms the user
// types, sees, edits and exchanges as XML, and the check of a value before it
// is stored. A plain value, copied freely. The conversions only read the
// regional set-up, so they may run on any thread.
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
    // A number the user typed, read whole as a number cell reads it (the
    // regional form, the program's own, the exponent form or a computation),
    // as its internal text; null for a text that is no such number, so that
    // a reader refuses it instead of storing a figure cut out of it.
    static QString readTypedNumber(const QString& typed);
    // A number a script or a file gives as text, read whole as its internal
    // text: with the regional marks, or with `decimal` as the decimal mark
    // and any group mark other than it (apostrophe, blank, point, comma), in
    // plain or exponent form, never computed. A currency sign, a word set
    // apart by a blank or a currency code joined to the figure, around it, is
    // left out ("CHF 1'000.50", "USD12"), as is a leading plus.
    // Null for any other text ("1e-7x", "0,0000001" where the comma groups).
    static QString readWrittenNumber(const QString& text, QChar decimal = QChar());

    // Checks and normalises the value in place.
    ErrCDSet TestaValore(QString& value) const;

    QString ConvertiFromInputDati(const QString& value, const LangModule* language) const;
    QString ConvertiPerInputDati(const QString& value, const LangModule* language) const;
    QString ConvertiPerOutput(
        const QString& value, const QString& format, const LangModule* language) const;
    QString ConvertiFromInternal(const QString& value) const;
    QString ConvertiFromXML(const QString& value) const;
    QString ConvertiPerOutputXML(const QString& value, const LangModule* language) const;

    QString ConvertiFromInputDatiTesto(const QString& value, const LangModule* language) const;
    QString ConvertiFromInputDatiNumero(const QString& value, const LangModule* language) const;
    QString ConvertiFromInputDatiData(const QString& value, const LangModule* language) const;
    QString ConvertiFromInputDatiBool(const QString& value, const LangModule* language) const;
    QString ConvertiFromInputDatiOra(const QString& value, const LangModule* language) const;

    QString ConvertiPerInputDatiTesto(const QString& value, const LangModule* language) const;
    QString ConvertiPerInputDatiNumero(const QString& value, const LangModule* language) const;
    QString ConvertiPerInputDatiData(const QString& value, const LangModule* language) const;
    QString ConvertiPerInputDatiBool(const QString& value, const LangModule* language) const;
    QString ConvertiPerInputDatiOra(const QString& value, const LangModule* language) const;

    QString ConvertiPerOutputTesto(
        const QString& value, const QString& format, const LangModule* language) const;
    QString ConvertiPerOutputNumero(
        const QString& value, const QString& format, const LangModule* language) const;
    QString ConvertiPerOutputImporto(
        const QString& value, const QString& format, const LangModule* language) const;
    QString ConvertiPerOutputData(
        const QString& value, const QString& format, const LangModule* language) const;
    QString ConvertiPerOutputOra(
        const QString& value, const QString& format, const LangModule* language) const;
    QString ConvertiPerOutputBool(
        const QString& value, const QString& format, const LangModule* language) const;
    QString ConvertiPerOutputMimeType(
        const QString& value, const QString& format, const LangModule* language) const;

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
