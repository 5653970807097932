// The row parameters of the grouped double-entry reports: the base options
// plus the section codes "1" to "4" (assets, liabilities, expenses,
// revenue) and "01" to "04" (printed like them), a display kind that follows
// from the code when no display flag is set, and the group kind of the
// chart's special groups ("GPB", "GPI", "GP0"). GUI thread only.
#pragma once

#include "kivapp/contbase/report/parametrireport.h"

class ParametriReportSezioniDoppia : public ParametriReport
{
public:
    static constexpr const char* FLAG_SEC_1 = "1";
    static constexpr const char* FLAG_SEC_2 = "2";
    static constexpr const char* FLAG_SEC_3 = "3";
    static constexpr const char* FLAG_SEC_4 = "4";
    static constexpr const char* FLAG_SEC_01 = "01";
    static constexpr const char* FLAG_SEC_02 = "02";
    static constexpr const char* FLAG_SEC_03 = "03";
    static constexpr const char* FLAG_SEC_04 = "04";

    ParametriReportSezioniDoppia() = default;
    explicit ParametriReportSezioniDoppia(const QString& opzioni);
    ParametriReportSezioniDoppia(const QString& opzioni, const QString& struttura);
    // Rebuilt from the source's texts, defaults included; null gives empty
    // parameters.
    explicit ParametriReportSezioniDoppia(const ParametriReport* sorgente);
    ParametriReportSezioniDoppia(const ParametriReportSezioniDoppia& other);
    ParametriReportSezioniDoppia& operator=(const ParametriReportSezioniDoppia& other);

    ParametriReport* Copy() const override;
    ListaContCampo GetSezioni() override;
    ListaContCampo GetVisualizzazioni() override;
    ListaContCampo GetColonne() override;
    using ParametriReport::Default;
    ParametriReport* Default() override;

    TriStateInt Gruppo() const override;
    // No DataChanged.
    void Gruppo(const TriStateInt& valore) override;
    TriState<ElementiReport::Visualizzazione> Visualizzazione() const override;
    // Also drops "SNOLIST"; no DataChanged.
    void Visualizzazione(const TriState<ElementiReport::Visualizzazione>& valore) override;
    TriStateInt Sezione() const override;
    void Sezione(const TriStateInt& valore) override;
    // 7 to 14 for the codes of this class, else the base kind of the code.
    virtual TriStateInt SezioneLocale() const;

private:
    void copyFrom(const ParametriReport& sorgente);
};
