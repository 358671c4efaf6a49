// The series of category labels of a chart: one per chart, held by the
// series set. Besides the labels it keeps everything set per category or
// per point (a series at a category): category colour and waterfall type,
// and per series the point type, point size, point colour, border colour and
// tooltip. Labels are found again by text without regard to case, and the
// categories can be ordered by time.
//
// Category c is kept at slot nIndice(c) (2c, or -2c - 1 below 0), computed in
// 64 bits; a category whose slot reaches the slot bound (BornesGraphe.h) is
// refused: the setter answers false and nothing changes or is allocated.
#pragma once
#include <cstdint>

#include "base/containers/THashTable.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/strings/Tstring.h"
#include "charts/series/InfoMasqueLangue.h"
#include "charts/series/Serie.h"

class CAny;

// A label being set: its text and, when it stands for one, its date-time or
// duration.
struct STValeurEtiquetteCategorie {
    const wchar_t* pszTexte = nullptr;
    const CDateTimeBase* pclDateHeure = nullptr;
    const CDureeBase* pclDuree = nullptr;
};

class CSerieCategories : public CSerie {
public:
    // Value kinds of the labels (wGetTypeSource).
    static constexpr uint16_t TYPE_LABEL_TEXTE = 110;
    static constexpr uint16_t TYPE_LABEL_DATE = 24;
    static constexpr uint16_t TYPE_LABEL_HEURE = 25;
    static constexpr uint16_t TYPE_LABEL_DATEHEURE = 26;
    static constexpr uint16_t TYPE_LABEL_DUREE = 27;
    // The kind of a category's own label.
    enum : uint32_t { LABEL_TEXTE = 0, LABEL_DATEHEURE = 1, LABEL_DUREE = 2 };

    // The settings of one series at one category.
    struct STInfoSerieParCategorie {
        int nSerie = 0;
        int eTypePoint = -2;
        int nTaillePoint = -1;
        uint32_t crCouleurPoint = 0xFBADC0DE;
        uint32_t crCouleurBordure = 0xFBADC0DE;
        CTString sBulle;  // empty: none
    };
    // Everything set for one category.
    struct STInfoCategorie {
        uint32_t eTypeLabel = LABEL_TEXTE;
        CTString sLabel;  // empty: no label
        CDateTimeBase clDateHeure{};
        CDureeBase clDuree{};
        uint32_t crCouleur = 0xFBADC0DE;
        int eTypeWaterfall = 0;
        int eTypePointTous = -2;
        STInfoSerieParCategorie** ppSeries = nullptr;
        int nNbSeries = 0;
        ~STInfoCategorie();
        // The settings of series n, null when none (bCree: made when missing).
        STInfoSerieParCategorie* pstGetSerie(int n, bool bCree);
    };

    // An empty categories series (a text-values walker, automatic refresh off).
    CSerieCategories();
    // The same with the walker of a source description (result as CSerie's).
    CSerieCategories(const stSERIESOURCEINFO* pstSource, int* pnResultat);
    ~CSerieCategories() override;

    // ---- Reading ----
    bool vbExisteValeur(int c) override;
    // The label text (value kind 110) when c has a record.
    bool bGetValeur(int c, CAny& clValeur) override;
    // A date-time (26) for a date-time label, a duration (27) for a duration,
    // else the text (110).
    bool bGetValeurBrute(int c, CAny& clValeur) override;
    // The label; empty text when none.
    const wchar_t* pcszGetEtiquetteCategorie(int c) const;
    bool bGetDateCategorie(int c, CDateTimeBase* pclDateHeure) const;
    bool bGetDureeCategorie(int c, CDureeBase* pclDuree) const;
    uint32_t crGetCouleurCategorie(int c) override;
    int eGetTypeCategorieWaterfall(int c) override;
    int eGetTypePointCategorie(int n, int c) override;
    int nGetTaillePointCategorie(int n, int c) override;
    uint32_t crGetCouleurPointCategorie(int n, int c) override;
    uint32_t crGetCouleurBordurePointCategorie(int n, int c) override;
    const wchar_t* pszGetBulleCategorie(int n, int c) override;
    uint16_t wGetTypeSource() override { return m_wTypeLabel; }
    void SetTypeLabel(uint16_t w) { m_wTypeLabel = w; }
    // The category that has this label (case ignored); -1 when none.
    int nGetIndiceCategorie(const wchar_t* pszLabel) const;
    // Negative when a comes first in time, 0 when equal or not comparable.
    int nCompareCategorieTemps(int a, int b) const;
    // The number of slots of the table (for tests and the set's upkeep).
    int nGetNbSlots() const { return m_tabCategories.nGetNbElement(); }
    int nGetNbSlotsAlloues() const { return m_tabCategories.nGetNbAlloue(); }

    // ---- Writing (false only when the slot cannot be made) ----
    bool bSetCouleurCategorie(int c, uint32_t crCouleur);
    bool bAddCouleurCategorie(uint32_t crCouleur);
    bool bSetTypeCategorieWaterfall(int c, int eType);
    bool bAddTypeCategorieWaterfall(int eType);
    // n < 0: the point type of every series at c.
    bool bSetTypePointCategorie(int n, int c, int eType);
    // For n < 0 only the category's record is made.
    bool bSetTaillePointCategorie(int n, int c, int nTaille);
    bool bSetCouleurPointCategorie(int n, int c, uint32_t crCouleur);
    bool bSetCouleurBordurePointCategorie(int n, int c, uint32_t crCouleur);
    // A null or empty text removes the tooltip.
    bool bSetBulleCategorie(int n, int c, const wchar_t* pszBulle);
    bool bSetEtiquetteCategorie(int c, const STValeurEtiquetteCategorie& stLabel);
    // The value converted into a label with the masks.
    bool bSetEtiquetteCategorie(int c, const CAny& clValeur, const STInfoMasqueLangueGRF& stMasques);
    // The label of the category after the last one (category 1 when none).
    bool bAddEtiquetteCategorie(const STValeurEtiquetteCategorie& stLabel);
    // The category of the value's label, added as the new last category
    // when no category has it; -1 for an empty label or a failed add.
    int nGetOrCreateCategorieTemps(const CAny& clValeur, const STInfoMasqueLangueGRF& stMasques);

    // ---- Operations of a series ----
    bool vbAddValeur(const wchar_t* pszTexte) override;
    bool vbAddValeur(CAny* pclValeur, int bNull, unsigned short wType, const STInfoMasqueLangueGRF& stMasques) override;
    bool vbAddValeur(IKLVariable* piVariable, STAccesIndice* pstAcces, CXError* pclErreur, unsigned short wType,
                     const STInfoMasqueLangueGRF& stMasques) override;
    void vPreAjouteValeur(int n) override;
    void vVide(int eMode) override;
    void vEchangeCategorie(int a, int b) override;
    // A copy (walker, records, label kind, first and last category); the
    // copy's label index is filled too.
    CSerieCategories* pclClone(bool bExterne) const;

    // The label a value gives with the masks (the kind says how to read it);
    // *pbDateHeure / *pbDuree tell whether it stands for a date-time or a
    // duration, whose value then goes to the outputs.
    static void s_ConvertAnyToValeurCategorie(const CAny& clValeur, uint16_t wType, bool bNull,
                                              const STInfoMasqueLangueGRF& stMasques, CTString* psLabel,
                                              CDateTimeBase* pclDateHeure, bool* pbDateHeure, CDureeBase* pclDuree,
                                              bool* pbDuree);

private:
    // The slot of c made (records made later), -1 when it cannot be.
    int64_t __nCreeIndiceCategorie(int c);
    // The record of c, null when none (bCree: made, with its slot, when
    // missing; null when the slot cannot be made).
    STInfoCategorie* __pstGetInfo(int c, bool bCree);
    const STInfoCategorie* __pstGetInfo(int c) const;
    // The category after the last one, or 1 for an empty table.
    int __nCategorieSuivante() const;
    void __IndexeLabel(const wchar_t* pszLabel, int c);
    void __DesindexeLabel(const wchar_t* pszLabel, int c);
    void __VideIndex();
    void __DetruitRecords(int nDepuisSlot);

    // Label text to category number, case ignored (h = h * 33 + towupper).
    class CIndexLabels : public CTHashTable<void*, const wchar_t*> {
    public:
        CIndexLabels() : CTHashTable(17) {}
        ~CIndexLabels() override;
        uint32_t dwVHashVal(const wchar_t* psz) const override;
        bool bCleEgales(const wchar_t* pszStockee, const wchar_t* psz) const override;
    };

    CTTableau<STInfoCategorie*> m_tabCategories{10, 30};
    uint16_t m_wTypeLabel = TYPE_LABEL_TEXTE;
    CIndexLabels m_clIndex;
};
