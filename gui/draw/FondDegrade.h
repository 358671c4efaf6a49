// The gradient background that styles, frames, buttons, captions and gauges
// carry: a start and an end colour, an angle and up to two intermediate
// colours with their positions. It fills rectangles and rounded rectangles
// through a path and a generic brush, answers the colour at a position along
// it, has a text form ("start,end,angle,count[,colour,position]...") and a
// versioned record, and re-derives its colours from a new base colour while
// keeping their luminance differences. CIFondDegrade is its interface
// aggregate. Also the short colour codes of the graphic-string markup.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/gdi/Couleur.h"
#include "base/objects/Objet.h"

class CInfoDessin;
class CKVBuffer;
class CTString;
class CFondDegrade;
struct tagRECT;

// A luminance (0..100) kept for one colour of a gradient; 0 leaves the colour as it is.
struct STModifCouleur {
    double dLumi = 0;
};

// The gradient's interface, by slot; destructors after the operations.
class IFondDegrade {
public:
    virtual void DestroyAgregat() = 0;                                  // 0
    virtual void AddRef() = 0;                                          // 1
    virtual int Release() = 0;                                          // 2
    virtual CFondDegrade* pclGetObjet() = 0;                            // 3
    virtual void SetCouleurDebut(CCouleur cl) = 0;                      // 4
    virtual CCouleur GetCouleurDebut() = 0;                             // 5
    virtual void SetCouleurFin(CCouleur cl) = 0;                        // 6
    virtual CCouleur GetCouleurFin() = 0;                               // 7
    virtual void SetAngle(int n) = 0;                                   // 8
    virtual int nGetAngle() = 0;                                        // 9
    virtual int nGetNbCouleur() = 0;                                    // 10
    virtual void SetNbCouleur(int n) = 0;                               // 11
    virtual void SetCouleurSuppl(int i, CCouleur cl, int nPosition) = 0;  // 12
    virtual void GetCouleurSuppl(int i, CCouleur* pcl, int* pnPosition) = 0;  // 13
    virtual ~IFondDegrade() = default;                                  // 14, 15
};

class CFondDegrade : public CObjet {
public:
    CFondDegrade() = default;
    CFondDegrade(const CFondDegrade& cl);
    CFondDegrade& operator=(const CFondDegrade& cl);
    ~CFondDegrade() override;

    void CreateAgregat() override;

    CCouleur clGetCouleurDebut() const { return m_clDebut; }
    CCouleur clGetCouleurFin() const { return m_clFin; }
    void SetCouleurDebut(CCouleur cl) { m_clDebut = cl; }
    void SetCouleurFin(CCouleur cl) { m_clFin = cl; }
    CCouleur clGetCouleurDebutReference() const { return m_clDebutReference; }
    CCouleur clGetCouleurFinReference() const { return m_clFinReference; }
    void SetCouleurDebutReference(CCouleur cl) { m_clDebutReference = cl; }
    void SetCouleurFinReference(CCouleur cl) { m_clFinReference = cl; }
    int nGetAngle() const { return m_nAngle; }
    // Clamped to 0..360.
    void SetAngle(int n);
    // Clamped to 2..4.
    void SetNbCouleur(int n);
    // The count, at least 2.
    int nGetNbCouleur() const { return m_nNbCouleur < 2 ? 2 : m_nNbCouleur; }
    // Index 0 or 1, a colour that is neither -1 nor transparent: stored with
    // its position (0..100), the count raised to index + 3 when it is not above
    // index + 2. Anything else is ignored.
    void SetCouleurSuppl(int i, CCouleur cl, int nPosition);
    void GetCouleurSuppl(int i, CCouleur* pcl, int* pnPosition) const;

    // "%d,%d,%d,%d" of start, end, angle and count, then ",%d,%d" (colour,
    // position) for each intermediate colour up to the count.
    void VersChaine(CTString* psTexte) const;
    // The same form back, fields unclamped; the intermediate pairs and the
    // start and end colours of -1 or transparent made white only when the
    // count is at most 4. A text with a missing or non-numeric field leaves
    // the gradient unchanged (false).
    bool InitDepuisChaine(const wchar_t* pszTexte);
    // Through the text form, then both reference colours; null does nothing.
    void CopieFrom(const CFondDegrade* pcl);

    // Fills the rectangle (moved by the context's offset, one pixel less
    // high) along the angle's axis; nothing without a painter.
    void DrawRectDegrade(CInfoDessin& clInfo, const tagRECT& rc) const;
    // The same inside a rounded rectangle of elliptical corners.
    void DrawRoundRectDegrade(CInfoDessin& clInfo, const tagRECT& rc, int nLargeurCoin, int nHauteurCoin) const;
    // The colour at a position in percent, the colours resolved through the
    // context's painter.
    CCouleur clGetCouleurFromPos(CInfoDessin& clInfo, int nPosition) const;
    // The start colour becomes the base; the other colours keep, from it,
    // the luminance differences the reference colours had (computed once,
    // on the first call).
    void SetTouteCouleurSurBase(CCouleur clBase);
    // The colour the base gives for the last colour the count reaches (the
    // reference end, intermediate 1 or intermediate 2).
    void GetDernierCoulSelonCouleurBase(CCouleur clBase, CCouleur* pclSortie) const;

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CFondDegrade&);
    friend CKVBuffer& operator>>(CKVBuffer&, CFondDegrade&);
    void _CopieValeurs(const CFondDegrade& cl);

    CCouleur m_clDebut = CCouleur(0);
    CCouleur m_clFin = CCouleur(0xFFFFFF);
    int32_t m_nAngle = 0;
    int32_t m_nNbCouleur = 2;
    CCouleur m_aclSuppl[2] = {CCouleur(0), CCouleur(0)};
    int32_t m_anPosition[2] = {0, 0};
    CCouleur m_clDebutReference = CCouleur(0xFFFFFF);
    CCouleur m_clFinReference = CCouleur(0xFFFFFF);
    CTTableau<STModifCouleur> m_tabLumi;
};

// The gradient's aggregate: a back pointer, sharing the gradient's count.
class CIFondDegrade final : public IFondDegrade {
public:
    explicit CIFondDegrade(CFondDegrade* pcl) : m_pclFond(pcl) {}
    void DestroyAgregat() override { delete this; }
    void AddRef() override { m_pclFond->AddRef(); }
    int Release() override { return m_pclFond->nRelease(); }
    CFondDegrade* pclGetObjet() override { return m_pclFond; }
    // The start and end set the reference colours too.
    void SetCouleurDebut(CCouleur cl) override;
    CCouleur GetCouleurDebut() override { return m_pclFond->clGetCouleurDebut(); }
    void SetCouleurFin(CCouleur cl) override;
    CCouleur GetCouleurFin() override { return m_pclFond->clGetCouleurFin(); }
    void SetAngle(int n) override { m_pclFond->SetAngle(n); }
    int nGetAngle() override { return m_pclFond->nGetAngle(); }
    int nGetNbCouleur() override { return m_pclFond->nGetNbCouleur(); }
    void SetNbCouleur(int n) override { m_pclFond->SetNbCouleur(n); }
    void SetCouleurSuppl(int i, CCouleur cl, int nPosition) override { m_pclFond->SetCouleurSuppl(i, cl, nPosition); }
    void GetCouleurSuppl(int i, CCouleur* pcl, int* pnPosition) override { m_pclFond->GetCouleurSuppl(i, pcl, pnPosition); }

private:
    CFondDegrade* m_pclFond;
};

// The record: version 1908, a size counted from the size word to the end
// (0: unchecked), start, end, angle, count, then from version 1908 one
// (colour, position) pair per intermediate colour the count gives (at most
// two). Versions 1907..2007 are read: below, error 10014; above, 10084; a
// record cut short, 10011 with the reader at the buffer's end. The gradient
// is unchanged by a refused record; the reference colours become the start
// and end read.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CFondDegrade& clFond);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CFondDegrade& clFond);

// Fills the rectangle with a gradient from colour 1 to colour 2, top to
// bottom when vertical (angle 90), else left to right (angle 0). A value
// helper of the module, kept here beside the gradient it draws with.
void DrawGradientFilledRect(CInfoDessin& clInfo, const tagRECT& rc, CCouleur cl1, CCouleur cl2, bool bVertical);

// ---- Colour helpers (luminances 0..100 of the colours' HLS form) ----
// The colour with its luminance replaced; a luminance of exactly 0 leaves it.
uint32_t nCalcCouleurMemeDeltaLumi(CCouleur cl, double dLumi);
// L(base) - (L(reference) - L(other)), clamped to 0..100; 0 when other equals reference.
STModifCouleur stGetMoofiCouleurMemeDeltaLumi(CCouleur clBase, CCouleur clAutre, CCouleur clReference);
// The base itself when other equals reference, else the base at that luminance.
uint32_t nGetCouleurMemeDeltaLumi(CCouleur clBase, CCouleur clAutre, CCouleur clReference);
// The short code of a colour: "T" for -1, "S" for -2, one letter for each of
// the 16 standard colours, else "RVB(r,g,b)". Written into the buffer of
// nTaille characters (cut to fit, always terminated); returns the buffer.
wchar_t* DESSIN_pszMacroRVB(uint32_t nCouleur, wchar_t* pszBuffer, size_t nTaille);
