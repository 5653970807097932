#pragma once

#include "ui/kivdatawindow.h"

#include <QSharedPointer>

class ContBase;
class IPreferiti;
class IReportCreator;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

// The window of accounting documents, base of the double-entry and
// income-expense windows: recheck and recalculate run the engine's
// recalculations, and its Reports menu shows the statements of the books in
// the print preview. GUI thread only.
class ContaBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    ContaBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document or for an engine of another kind.
    ContBase* GetContBase() const;
    // The enhanced balance sheet of the engine from its favourite, on an A4
    // page without margins, for the export of the whole file.
    static void CreaReportEnhanced(ContBase* motore, const QString& preferito,
        Report::DocumentNode& documento, Report::CssStyleSheet& stile);
    IParametriEditor* PreferitiGetEditor(QString id) override;
    void retranslateUi() override;

public slots:
    void RicalcolaTotali() override;
    void RicontrollaContabilita() override;

protected:
    // The accounting export, with the parts computed for it.
    std::unique_ptr<ConvertToBase> CreaEsportazione(int tipo) override;
    // Loads favourite `nome` into the creator, lets the user edit it first
    // when asked (a cancelled dialog ends the command), and hands both to the
    // print preview; false when nothing was shown.
    bool ShowReport(QSharedPointer<IReportCreator> creator, QSharedPointer<IPreferiti> preferiti,
        QString nome, VisualizzaFlags flag);

    QMenu* reportMenu = nullptr;
};
