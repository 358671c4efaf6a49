// The language type DonneeGraphe: one data point of a chart, the value of a
// series at a category with its colour. An object is bound to a chart (through
// its IGraphe, one reference held) and designates the point by series and
// category numbers, or by series and category label; its properties Valeur
// and Couleur read and write the chart's data.
//
// Objects come from a recycler of the type: at most 10 freed blocks wait on a
// free list, guarded by a spin lock, and serve the next creations; the
// module's end frees the blocks left.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/objects/ObjetComposanteT.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"

class CCtxInfo;
class CXError;
class Graphe;
class IGraphe;
class ITypeDescription;

class CDonneeGraphe : public CObjetComposanteT<CDonneeGraphe> {
public:
    static constexpr uint32_t COULEUR_AUCUNE = 0xFBADC0DE;
    // Blocks the recycler keeps at most.
    static constexpr int NB_BLOCS_RECYCLES = 10;

    // The type description the virtual machine handed to the type.
    static ITypeDescription* ms_piType;

    // A new unbound object (count 1, no chart, series and category -1).
    static CDonneeGraphe* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    static void* operator new(size_t n);
    static void operator delete(void* p);
    // Blocks waiting in the recycler.
    static int s_nNbBlocsRecycles();

    // ---- Language members ----
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CDonneeGraphe* pclSource);
    CDonneeGraphe& operator=(const CDonneeGraphe& clSource);
    double GetValeur(CCtxInfo* pclCtx, CXError* pclErreur);
    void SetValeur(CCtxInfo* pclCtx, CXError* pclErreur, double dValeur);
    uint32_t GetCouleur(CCtxInfo* pclCtx, CXError* pclErreur);
    void SetCouleur(CCtxInfo* pclCtx, CXError* pclErreur, uint32_t crCouleur);
    const wchar_t* GetBulle() const { return nullptr; }
    void SetBulle(const wchar_t*) {}

    // ---- Binding ----
    // By numbers: the label is dropped.
    void SetInfoDonnee(IGraphe* piGraphe, int nSerie, int nCategorie);
    // By label: series 1, category -1; an empty or null label is dropped.
    void SetInfoDonnee(IGraphe* piGraphe, const wchar_t* pszLabel);
    // The chart object behind the bound interface, null when unbound.
    Graphe* _pclGetGraphe() const;
    IGraphe* piGetGraphe() const { return m_piGraphe; }
    int nGetSerie() const { return m_nSerie; }
    int nGetCategorie() const { return m_nCategorie; }
    const wchar_t* pszGetLabel() const { return m_sLabel.pszGet(); }

    // ---- The object as the virtual machine sees it ----
    size_t __vnGetTailleTotale() override { return 64; }
    int vnGetTypeAccesseur() override { return 0; }

protected:
    ~CDonneeGraphe() override;

private:
    CDonneeGraphe();
    // Takes a reference on the new chart, then releases the old one.
    void _SetGraphe(IGraphe* piGraphe);

    IGraphe* m_piGraphe = nullptr;
    int32_t m_nSerie = -1;
    int32_t m_nCategorie = -1;
    CXYString<wchar_t> m_sLabel;
};
