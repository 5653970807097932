#pragma once

#include "ui/dialogs/iparametrieditor.h"

#include <memory>

class ConvertTo_Parametri;
class DlgTabBase;
class KivCartella;

// The editors of the whole-document exports, one per format, for the
// document window's own use: each edits a favourite of its format in the
// format's settings dialog. GUI thread only.
class CovertToEditorBase : public IParametriEditor
{
    Q_OBJECT

public:
    CovertToEditorBase(KivCartella* cartella, int tipo);
    ~CovertToEditorBase() override;

    ParametriDlgXML* GetParametriDlg() override;
    // On acceptance the edited record becomes the editor's own, in place of
    // the one GetParametriDlg gave before.
    bool ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent) override;

protected:
    // A document whose export keeps options of its own edits them in a
    // record of its own kind.
    virtual std::unique_ptr<ConvertTo_Parametri> creaRecord() const;
    virtual DlgTabBase* creaDialogo(ConvertTo_Parametri& record, QWidget* parent) = 0;
    // Pages of such options, after the format's own and before the favourites.
    virtual void aggiungiPagine(DlgTabBase& dialogo, ConvertTo_Parametri& record);

    KivCartella* cartella;
    int tipo;

private:
    // Made on first use, so that it is of the kind the subclass makes.
    std::unique_ptr<ConvertTo_Parametri> parametri;
};

class CovertToExcelEditor : public CovertToEditorBase
{
    Q_OBJECT
public:
    explicit CovertToExcelEditor(KivCartella* cartella);

protected:
    DlgTabBase* creaDialogo(ConvertTo_Parametri& record, QWidget* parent) override;
};

class CovertToOdsEditor : public CovertToEditorBase
{
    Q_OBJECT
public:
    explicit CovertToOdsEditor(KivCartella* cartella);

protected:
    DlgTabBase* creaDialogo(ConvertTo_Parametri& record, QWidget* parent) override;
};

class CovertToHtmlEditor : public CovertToEditorBase
{
    Q_OBJECT
public:
    explicit CovertToHtmlEditor(KivCartella* cartella);

protected:
    DlgTabBase* creaDialogo(ConvertTo_Parametri& record, QWidget* parent) override;
};

class CovertToJCsvEditor : public CovertToEditorBase
{
    Q_OBJECT
public:
    explicit CovertToJCsvEditor(KivCartella* cartella);

protected:
    DlgTabBase* creaDialogo(ConvertTo_Parametri& record, QWidget* parent) override;
};

class CovertToPdfEditor : public CovertToEditorBase
{
    Q_OBJECT
public:
    explicit CovertToPdfEditor(KivCartella* cartella);

protected:
    DlgTabBase* creaDialogo(ConvertTo_Parametri& record, QWidget* parent) override;
};

class CovertToXmlEditor : public CovertToEditorBase
{
    Q_OBJECT
public:
    explicit CovertToXmlEditor(KivCartella* cartella);

protected:
    // Without parent, as the XML dialog always opens.
    DlgTabBase* creaDialogo(ConvertTo_Parametri& record, QWidget* parent) override;
};
