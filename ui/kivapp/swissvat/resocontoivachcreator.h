#pragma once

#include "ui/dialogs/ireportcreator.h"

#include <memory>

class ResocontoIvaChBase;

// Hands a Swiss VAT return to the print preview: every call goes to the
// return, which owns its parameters. GUI thread only.
class ResocontoIvaChCreator : public IReportCreator
{
    Q_OBJECT

public:
    explicit ResocontoIvaChCreator(std::shared_ptr<ResocontoIvaChBase> report);
    ~ResocontoIvaChCreator() override;

    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    bool ModificaParametri(QWidget* parent) override;
    bool ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override;
    int OrientamentoPagina() const override;
    QString TitoloReport() const override;

    ResocontoIvaChBase* report() const { return resoconto.get(); }

    // Opens the dialogs of the returns for their engines; called at start-up.
    static void RegistraDialoghi();

private:
    std::shared_ptr<ResocontoIvaChBase> resoconto;
};
