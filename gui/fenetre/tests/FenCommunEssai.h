// A concrete common part for the tests of CFenCommun itself: the screen
// operations do nothing (no widget), the main window is whatever the test
// sets, and the calls the tests look at are counted. Each instance counts
// its destruction in a counter the test may give.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/platform/WinApi.h"
#include "gui/fenetre/FenCommun.h"

namespace kvessai {

// Drives CFenCommun without a screen by three means: public fields that the overrides hand back as
// answers, accessors that open the inherited fields to a test, and overrides that record what the
// base asks of them. The answer fields are read again at each call, so a test can change one
// between two steps and the next call sees it. Position, size, state and visibility requests are
// written straight into the inherited fields, so the base's own code then works on the values it
// asked for.
class CFenCommunEssai : public CFenCommun {
public:
    CFenCommunEssai() = default;
    explicit CFenCommunEssai(int* pnDetruits) : m_pnDetruits(pnDetruits) {}
    ~CFenCommunEssai() override {
        // The counter is only ever incremented, so several instances may share one; it must
        // outlive each of them. With no counter given, destruction goes uncounted.
        if (m_pnDetruits) ++*m_pnDetruits;
    }

    // ---- What the tests set ----
    CFenPrincipale* pclFenPrincipale = nullptr;
    bool bVivantEssai = false;
    int nIdObjet = 2;
    // The tables are handed out by pointer, not copied, so the test's array must stay alive while
    // the object may be asked for it.
    const int32_t* pTablePCode = nullptr;
    const int32_t* pTablePCodeOptionnel = nullptr;
    const uint32_t* pTableWM = nullptr;
    bool bColonneDeTable = false;

    // A window answers its own machine (its code context); null: the base's.
    IVM* piVMPropre = nullptr;

    // ---- What the tests read ----
    int nSetModifie = 0;
    // One entry per SetState call, in call order, repeats of the same state included.
    std::vector<FEN_ETAT> etatsDemandes;
    // Holds the argument as it was passed: SetVisible(2) records 2, while m_bVisible receives the
    // result of 2 != 0.
    std::vector<int> visibilitesDemandees;

    // The common record's fields as the tests fill and read them.
    CTString& rsTexte1() { return m_sTexte1; }
    CTString& rsTexte2() { return m_sTexte2; }
    CTString& rsTexte3() { return m_sTexte3; }
    int32_t& rnEntier() { return m_nEntierCommun; }
    CTString& rsMessage() { return m_sMessage; }
    CTString& rsNote() { return m_sNote; }
    CTString& rsTitreNote() { return m_sTitreNote; }
    CTString& rsMenuContextuel() { return m_sMenuContextuel; }
    CSTRStandard& rclClicDroit() { return m_clNomClicDroit; }
    CSTRStandard& rclDoubleClic() { return m_clNomDoubleClic; }
    int32_t& rnEtatInitial() { return m_nEtatInitial; }
    // Writing through this reference bypasses SetState, so etatsDemandes does not grow.
    FEN_ETAT& reEtat() { return m_eEtat; }
    // X, Y, width, height of the initial, current and anchoring-reference sets.
    void SetInitial(int x, int y, int l, int h) {
        // Only the initial set changes here; Courant() still gives the previous position and size.
        m_nXInitial = x;
        m_nYInitial = y;
        m_nLargeurInitiale = l;
        m_nHauteurInitiale = h;
    }
    // Both minima come first, then both maxima, the order Limites() gives back. Nothing checks
    // that a minimum is below its maximum.
    void SetLimites(int lMin, int hMin, int lMax, int hMax) {
        m_nLargeurMin = lMin;
        m_nHauteurMin = hMin;
        m_nLargeurMax = lMax;
        m_nHauteurMax = hMax;
    }
    void SetVisibleInitial(int b) { m_bVisibleInitial = b; }
    std::vector<int> Initial() const { return {m_nXInitial, m_nYInitial, m_nLargeurInitiale, m_nHauteurInitiale}; }
    std::vector<int> Courant() const { return {m_nX, m_nY, m_nLargeur, m_nHauteur}; }
    std::vector<int> RefAncrage() const {
        return {m_nXRefAncrage, m_nYRefAncrage, m_nLargeurRefAncrage, m_nHauteurRefAncrage};
    }
    std::vector<int> Limites() const { return {m_nLargeurMin, m_nHauteurMin, m_nLargeurMax, m_nHauteurMax}; }
    int nVisibleInitial() const { return m_bVisibleInitial; }
    uint8_t byFlags() const { return m_byFlags; }
    uint8_t& rbyFlags() { return m_byFlags; }
    // Read before and after a call, it shows whether a reference taken during that call was given
    // back.
    int32_t& rnRefCount() { return m_nRefCount; }

    // ---- The abstract operations ----
    IVM* piGetVM() override { return piVMPropre ? piVMPropre : CFenCommun::piGetVM(); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return nIdObjet; }
    void SetModifie(int b) override {
        // Counted whatever b is, so a call with 0 counts too; the base then still does its own
        // work.
        ++nSetModifie;
        CFenCommun::SetModifie(b);
    }
    int hResCreateStyle() override { return 0; }
    int InitSurOnCreate(int*, unsigned long, long) override { return 0; }
    void vTermSurOnDestroy() override {}
    void SetPosition(int x, int y) override {
        m_nX = x;
        m_nY = y;
    }
    // The limits are not applied and the client size is left alone, so GetCadreInterne answers the
    // same rectangle after this call as before.
    void SetSize(int l, int h) override {
        m_nLargeur = l;
        m_nHauteur = h;
    }
    void ShowWindow(int) override {}
    void EnableWindow(int) override {}
    bool bIsWindowEnabled() override { return false; }
    void SetState(FEN_ETAT e) override {
        etatsDemandes.push_back(e);
        m_eEtat = e;
    }
    void GetCadreInterne(tagRECT* prc) override {
        // The rectangle starts at 0, 0 and so is relative to the client area; a null pointer is
        // ignored.
        if (prc) *prc = tagRECT{0, 0, m_nLargeurClient, m_nHauteurClient};
    }
    void DonneTailleCorrecte(tagRECT*) override {}
    void MAJZoneNC() override {}
    void* piCreeTableFaa() override { return nullptr; }
    bool bVivant() override { return bVivantEssai; }
    bool vbCreeALEcranGenerique(const CInfoCreationFen&, int, CTString*, tagRECT*) override { return false; }
    void Invalidate(const tagRECT*, unsigned) override {}
    bool bPtInwindow(int, int) override { return false; }
    bool bIHaveFocus() override { return false; }
    CFenPrincipale* pclGetFenPrincipale() override { return pclFenPrincipale; }
    void SetVisible(int b, void**, void*) override {
        visibilitesDemandees.push_back(b);
        m_bVisible = b != 0;
    }
    CFenCommunWin32* vpclCastToFenCommunWin32() override { return nullptr; }
    const int32_t* pclGetTablePcodeUtilise() override { return pTablePCode; }
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override { return pTablePCodeOptionnel; }
    const uint32_t* pclGetTableWMCodeUtilise() override { return pTableWM; }
    bool vbEstChampColTable(CColonneDeTable** pp) override {
        // The column is set to null even when the answer is true, so a caller cannot count on a
        // column object here.
        if (pp) *pp = nullptr;
        return bColonneDeTable;
    }

    // ---- used by the geometry tests ----
    std::vector<std::pair<int, int>> updatesGeometrie;
    int nDecalageXOnglet = 0, nDecalageYOnglet = 0;
    tagSIZE stDecalageSC{0, 0};
    bool bModeVGA = false;
    int nDPI = 96;
    // Language units as a percentage of screen units.
    int nEchelleCodeKL = 100;
    // Notes the offsets only: the base is not called and no position moves.
    void UpdateGeometry(int dx, int dy) override { updatesGeometrie.emplace_back(dx, dy); }
    int _vnGetDecalageXOnglet() override { return nDecalageXOnglet; }
    int _vnGetDecalageYOnglet() override { return nDecalageYOnglet; }
    tagSIZE vstGetDecalageSiDansSC() override { return stDecalageSC; }
    bool vbEnModeVGA() override { return bModeVGA; }
    // The index is ignored, so both axes report the same resolution.
    int vnGetDeviceCapsLogPixels(int) override { return nDPI; }
    // MulDiv rounds to the nearest integer instead of truncating: at a scale of 150, 10 gives 15
    // and 3 gives 5 (4.5 rounded up). At the default 100, a value comes back unchanged.
    int nConvertCODEKLVersAPI(int n, int) override { return MulDiv(n, nEchelleCodeKL, 100); }
    uint32_t clFond = 0xFF000000u;
    uint32_t _vclGetBackGroundColor() override { return clFond; }

private:
    // Belongs to the test and is never freed here; it stays null with the default constructor.
    int* m_pnDetruits = nullptr;
};

}  // namespace kvessai
