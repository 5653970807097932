/*
 * Checks two conversions applied to documents of older versions: emptying the five period columns
 * 1030 to 1034, and removing the old period view number 15. Both tests build a complete accounting
 * document with contabilita, put the old state into its accounts and categories tables by hand,
 * and run the conversion on the engine. The helper colonnePeriodo then compares headers and column
 * attributes across the field list and the views.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"

#include <QTest>

#include <memory>

namespace {

// The engine is set before the tables are created. The result is null when that creation fails, so
// callers must check it before use.
std::unique_ptr<KivCartella> contabilita(const CartellaAppDes& tipo)
{
    OpzioniCreaCartella o(tipo);
    o.lingua = QLocale(QLocale::English);
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), o));
    if (!cartella->CreateAllDataUnits(o))
        return nullptr;
    return cartella;
}

// Every view and the field list show the text as second header and in the
// column attributes 101, 103, 104 and 105 of the five period columns.
bool colonnePeriodo(KDTabDati* tabella, const QString& testo)
{
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    QList<QList<TipoColonna>> liste;
    // Index -1 stands for the table's field list and the indexes from 0 for its views, so one loop
    // covers both.
    for (int i = -1; i < viste.CountViste(); ++i) {
        QList<TipoColonna> colonne;
        for (const int ncd : { 1030, 1031, 1032, 1033, 1034 }) {
            if (i < 0 && viste.ColonnaExist(ncd))
                colonne << viste.GetColonna(ncd);
            else if (i >= 0 && viste.GetVistaAt(i).NcdExist(ncd))
                colonne << viste.GetVistaAt(i).GetColonnaByNcd(ncd);
        }
        liste << colonne;
    }
    // The first entry is the field list. If it has none of the period columns, the loops below
    // would find nothing to compare and report success, so this case is a failure. A view without
    // these columns is accepted.
    if (liste.first().isEmpty())
        return false;
    for (const QList<TipoColonna>& colonne : liste) {
        for (const TipoColonna& colonna : colonne) {
            if (colonna.GetIntestazione2() != testo)
                return false;
            for (const int attributo : { 101, 103, 104, 105 }) {
                if (colonna.GetAttributi().CampoDatiGetString(attributo) != testo)
                    return false;
            }
        }
    }
    return true;
}

} // namespace

class ContBasePeriodColumnsTest : public QObject
{
    Q_OBJECT

private slots:
    void emptiesColumnsHeadersAndAttributes_data();
    void emptiesColumnsHeadersAndAttributes();
    void removesOnlyTheOldPeriodView();
};

void ContBasePeriodColumnsTest::emptiesColumnsHeadersAndAttributes_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::newRow("double entry, no categories") << 100;
    QTest::newRow("income and expense") << 110;
}

void ContBasePeriodColumnsTest::emptiesColumnsHeadersAndAttributes()
{
    QFETCH(int, gruppo);
    const auto cartella = contabilita(CartellaAppDes(gruppo, 100, 100));
    QVERIFY(cartella);
    auto* conta = dynamic_cast<ContBase*>(cartella->GetKivAction());
    QVERIFY(conta);
    QVERIFY(conta->tabConti);
    // Group 100 has no categories table and group 110 has one, so the second row runs the
    // conversion on two tables.
    QCOMPARE(conta->tabCategorie != nullptr, gruppo == 110);
    QList<KDTabDati*> tabelle { conta->tabConti };
    if (conta->tabCategorie)
        tabelle << conta->tabCategorie;
    for (KDTabDati* tabella : tabelle) {
        // The period columns, where the tables do not have them yet.
        ColonnaList periodo;
        // Columns that the table already has are skipped, so that no field number is added twice.
        for (const int ncd : { 1030, 1031, 1032, 1033, 1034 }) {
            if (!tabella->GetVisteList().ColonnaExist(ncd))
                periodo.append(TipoColonna(
                    QStringLiteral("Period%1").arg(ncd), ncd, TipoDefCampo(TVC_IMPORTO), 100));
        }
        tabella->GetVisteList().AppendColonne(periodo);
        // Besides the five period amounts the row fills 1010, which the conversion must leave
        // alone.
        TipoRiga riga;
        riga.CampoDatiSet(1010, QStringLiteral("1000"));
        for (const int ncd : { 1030, 1031, 1032, 1033, 1034 })
            riga.CampoDatiSet(ncd, QStringLiteral("5"));
        tabella->GetRigheMap(RigaList::ListaBase)->AddRiga(riga, true);
        ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_SetIntestazioneColSegmento(
            tabella, QStringLiteral("Q1"));
        // Confirms that the text has really arrived, so that the empty headers found later are the
        // work of the conversion.
        QVERIFY(colonnePeriodo(tabella, QStringLiteral("Q1")));
        tabella->SetAttribute(4, QStringLiteral("20240101"));
    }

    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(conta);
    // A null engine must be accepted and simply do nothing.
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(nullptr);
    for (KDTabDati* tabella : tabelle) {
        QVERIFY(colonnePeriodo(tabella, QString()));
        QCOMPARE(tabella->GetAttribute(4), QString());
        // Attribute 4 is emptied, but attribute 6 is not: it is set to the text 0M.
        QCOMPARE(tabella->GetAttribute(6), QStringLiteral("0M"));
        const RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
        for (int i = 0; i < righe->count(); ++i) {
            QVERIFY(!righe->at(i)->IsCampoDatiUsed(1030, 1031, 1032));
            QVERIFY(!righe->at(i)->IsCampoDatiUsed(1033, 1034));
        }
        // The rows themselves must survive with their other data; only the period amounts go.
        QVERIFY(righe->IsCampoDatiUsed(1010));
    }
}

void ContBasePeriodColumnsTest::removesOnlyTheOldPeriodView()
{
    const auto cartella = contabilita(CartellaAppDes(110, 100, 100));
    QVERIFY(cartella);
    auto* conta = dynamic_cast<ContBase*>(cartella->GetKivAction());
    QVERIFY(conta && conta->tabCategorie);
    ColonneVisteContainer& conti = conta->tabConti->GetVisteList();
    const int primaConti = conti.CountViste();
    // The first run takes place before any view 15 has been added, and must leave the number of
    // views as it was.
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(conta);
    QCOMPARE(conti.CountViste(), primaConti);

    for (KDTabDati* tabella : { conta->tabConti, conta->tabCategorie }) {
        // GetVista is stored in a copy, so giving it number 15 does not renumber view 0. The table
        // ends up with one more view that has the same columns.
        ColonnaList vista = tabella->GetVisteList().GetVista(0);
        vista.SetNrVista(15);
        tabella->GetVisteList().AppendVista(vista);
        QVERIFY(tabella->GetVisteList().VistaExist(15));
    }
    const int conVista = conti.CountViste();
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(conta);
    QVERIFY(!conta->tabConti->GetVisteList().VistaExist(15));
    QVERIFY(!conta->tabCategorie->GetVisteList().VistaExist(15));
    // One view fewer than before shows that the conversion took away view 15 and no other.
    QCOMPARE(conti.CountViste(), conVista - 1);
}

KIVARA_REGISTER_TEST(ContBasePeriodColumnsTest)
#include "tst_contbase_periodcolumns.moc"
