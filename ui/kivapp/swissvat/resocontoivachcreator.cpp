#include "ui/kivapp/swissvat/resocontoivachcreator.h"

#include "kivapp/swissvat/resocontoivach2011.h"
#include "kivapp/swissvat/resocontoivachasaldo2011.h"
#include "kivapp/swissvat/resocontoivachdialoghi.h"
#include "ui/kivapp/swissvat/dlgivach.h"
#include "ui/kivapp/swissvat/dlgivachasaldo.h"

ResocontoIvaChCreator::ResocontoIvaChCreator(std::shared_ptr<ResocontoIvaChBase> report)
    : resoconto(std::move(report))
{
}

ResocontoIvaChCreator::~ResocontoIvaChCreator() = default;

bool ResocontoIvaChCreator::CreaDocumento(Report::DocumentNode* documento,
    Report::CssStyleSheet* stile, const QSizeF& pagina, const QtMarginsF& margini)
{
    return resoconto->CreaDocumento(documento, stile, pagina, margini);
}

bool ResocontoIvaChCreator::ModificaParametri(QWidget* parent)
{
    return resoconto->ModificaParametri(parent);
}

bool ResocontoIvaChCreator::ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent)
{
    return resoconto->ModificaPreferito(preferiti, nome, parent);
}

ParametriDlgXML* ResocontoIvaChCreator::GetParametriDlg()
{
    return resoconto->GetParametriDlg();
}

int ResocontoIvaChCreator::OrientamentoPagina() const
{
    return resoconto->OrientamentoPagina();
}

QString ResocontoIvaChCreator::TitoloReport() const
{
    return resoconto->TitoloReport();
}

void ResocontoIvaChCreator::RegistraDialoghi()
{
    ResocontoIvaChDialoghi::Registra(
        [](ResocontoIvaCh2011* report, DatiSelezionaPeriodo& periodo,
            const DatiSelezionaPeriodo& intero, QWidget* parent) {
            DatiSelezionaPeriodo tutto = intero;
            DlgIvaCh dialogo(periodo, tutto, report, parent);
            if (dialogo.exec() != 1)
                return false;
            periodo = dialogo.GetDatiPeriodo();
            return true;
        },
        [](ResocontoIvaChASaldo2011* report, ResocontoIvaChASaldoParam& record,
            const DatiSelezionaPeriodo& intero, const std::array<bool, 4>& disabilitate,
            QWidget* parent) {
            DatiSelezionaPeriodo tutto = intero;
            DlgIvaChASaldo dialogo(report, record, tutto, parent);
            if (disabilitate[0])
                dialogo.DisabilitaAliquota1();
            if (disabilitate[1])
                dialogo.DisabilitaAliquota2();
            if (disabilitate[2])
                dialogo.DisabilitaAliquota1_2010();
            if (disabilitate[3])
                dialogo.DisabilitaAliquota2_2010();
            return dialogo.exec() == 1;
        });
}
