#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

// Modal dialogs that ask for one value under the program's caption. Each
// returns true only when the user accepted; otherwise the value stays as it
// was. The progress display pauses while a dialog is open.
class InputDialog
{
public:
    InputDialog() = delete;

    // On Ok the text entered, without surrounding blanks.
    static bool InputText(const QString& etichetta, QString& valore, QWidget* parent);
    // A masked field labelled "Enter password"; the text exactly as typed.
    static bool InputPassword(QString& testo, QWidget* parent);
    static bool InputInt(const QString& etichetta, int& valore, QWidget* parent);
    // The label names the maximum unless it is the largest int.
    static bool InputInt(
        const QString& etichetta, int& valore, int minimo, int massimo, QWidget* parent);
    static bool InputItem(const QString& etichetta, QString& testo, const QStringList& voci,
        bool modificabile, QWidget* parent);
    // Opens on the date, or on today when it is invalid; invalid limits are
    // no limits.
    static bool InputDate(const QString& etichetta, QDate& data, const QDate& minimo,
        const QDate& massimo, QWidget* parent);
    // Dates in their internal text form; an empty or malformed limit is none.
    static bool InputDate(const QString& etichetta, QString& data, QWidget* parent);
    static bool InputDate(const QString& etichetta, QString& data, const QString& minimo,
        const QString& massimo, QWidget* parent);
    // The browse dialog shows names relative to the base folder.
    static bool InputFile(const QString& etichetta, QString& file, const QString& filtro,
        const QString& cartellaBase, QWidget* parent);
    static bool InputFile(const QString& etichetta, QString& file, bool& importaDaAppunti,
        const QString& filtro, const QString& cartellaBase, QWidget* parent);
};
