#pragma once

#include "ui/dialogs/ireportcreator.h"

#include <QPointer>

class ColonnaList;
class KDTabDati;
class KivCartella;
class KivUnitView;
class TabDatiSelection;

// Prints a table the way its view shows it: the printable columns of the
// current column view, the whole table or the view's selection, with the
// print settings kept in that column view. Holds one reference on the
// table's document for as long as it lives, given back when the table is
// deleted or in the destructor, also after the view went away, so that a
// print preview never keeps a closed window's document open for ever.
// GUI thread only.
class TabReportCreator : public IReportCreator
{
    Q_OBJECT

public:
    explicit TabReportCreator(KivUnitView* view);
    ~TabReportCreator() override;

    void SetIgnoraSelezione(bool ignore) { ignoraSelezione = ignore; }

    bool ModificaParametri(QWidget* parent) override;
    bool CreaDocumento(Report::DocumentNode* document, Report::CssStyleSheet* styles,
        const QSizeF& pageSize, const QtMarginsF& margins) override;
    int OrientamentoPagina() const override;
    QString TitoloReport() const override;

    // Stores the print settings of `view` into the stored view with its
    // number; its columns stay as stored.
    bool SalvaParametri(const ColonnaList& view, bool withUndo);

protected slots:
    void TabDatiDeleted();

private:
    // The shown table, null without a view or when it shows none.
    KDTabDati* table() const;
    void releaseDocument();

    QPointer<KivUnitView> view;
    QPointer<KivCartella> document;
    bool ignoraSelezione = false;
};
