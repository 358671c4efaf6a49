// User-defined graduation labels: for each axis an ordered list of (label,
// value) pairs that the language functions fill and the heat-map drawer and
// the 3D chart read. Axis 0 is the values axis, 3 the depth axis; every
// other axis number (1, 2, ...) shares the category axis's list. Values
// match within 1e-5; the first match wins, in insertion order.
#pragma once
#include <vector>

#include "base/strings/kldstr.h"

// Axis numbers (eGRAPHEAXE).
enum eGRAPHEAXE : int {
    GRF_AXE_VALEURS = 0,
    GRF_AXE_CATEGORIES = 1,
    GRF_AXE_VALEURS_SECONDAIRE = 2,
    GRF_AXE_PROFONDEUR = 3,
};

class ILibelleGraduation {
public:
    struct STInfoLibelleGraduation {
        CXYString<wchar_t> sLibelle;  // shared by count
        double dValeur = 0;
    };

    virtual ~ILibelleGraduation() = default;
    virtual int vnGetVersion() const { return 0; }
    virtual int vnGetNbLibelleGraduation(int eAxe) const = 0;
    // Copies the entry at nIndice; an index outside the list leaves stInfo
    // as it was.
    virtual void vGetLibelleGraduationAt(int eAxe, long nIndice, STInfoLibelleGraduation& stInfo) const = 0;
};

class CLibelleGraduation : public ILibelleGraduation {
public:
    // Two values match when they differ by less than this.
    static constexpr double EPSILON = 1e-5;

    CLibelleGraduation() = default;
    CLibelleGraduation(const CLibelleGraduation&) = default;
    CLibelleGraduation& operator=(const CLibelleGraduation&) = default;
    ~CLibelleGraduation() override = default;

    // A null or empty text adds nothing; no check for an existing value.
    void AjouteLibelleGraduation(int eAxe, double dValeur, const wchar_t* pszTexte);
    // The first entry within 1e-5 of the value: its label (sharing the
    // buffer) and true; false when none matches.
    bool bGetLibelleGraduation(int eAxe, double dValeur, CXYString<wchar_t>& sLibelle) const;
    // Removes the first entry within 1e-5; nothing when none matches.
    void SupprimeLibelleGraduation(int eAxe, double dValeur);
    void SupprimeLibelleGraduation(int eAxe);
    void SupprimeLibelleGraduation();
    bool bPossedelibelleGraduation(int eAxe) const { return !__GetTabLibellePourAxeConst(eAxe).empty(); }

    int vnGetNbLibelleGraduation(int eAxe) const override {
        return static_cast<int>(__GetTabLibellePourAxeConst(eAxe).size());
    }
    void vGetLibelleGraduationAt(int eAxe, long nIndice, STInfoLibelleGraduation& stInfo) const override;

private:
    using TabLibelle = std::vector<STInfoLibelleGraduation>;
    static int __nGetIndiceLibelleGraduation(const TabLibelle& tab, double dValeur);
    TabLibelle& __GetTabLibellePourAxe(int eAxe);
    const TabLibelle& __GetTabLibellePourAxeConst(int eAxe) const;

    TabLibelle m_tabCategories;  // axis 1, 2 and any number other than 0 and 3
    TabLibelle m_tabValeurs;     // axis 0
    TabLibelle m_tabProfondeur;  // axis 3
};
