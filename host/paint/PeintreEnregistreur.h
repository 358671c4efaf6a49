// The recording back end: every call becomes one text line (the operation,
// its integers, colours as #rrggbbaa, texts in quotes), appended to its own
// journal or to a device context's. Text sizes come from a fixed model (a
// character is 0.6 x the font's pixel height wide, a line one height high),
// so that layout tests compare exact logs on any machine.
#pragma once
#include <string>
#include <vector>

#include "host/paint/PeintreBase.h"

namespace kvpnt {

// Output goes through m_pJournal, whichever constructor was used, so the methods need not know who
// owns the lines. Because sizes follow the fixed model and not an installed font, "abcd" in a font
// 20 pixels high is 4 x 0.6 x 20 = 48 wide and 20 high on any machine. A change to a line's
// wording or to the model therefore changes the logs that tests compare. The destructor is
// private, so code outside the class cannot create a recorder as a local variable or delete it
// through this type.
class CPeintreEnregistreur final : public CPeintreBase {
public:
    // An off-screen recorder of the size, with its own journal.
    CPeintreEnregistreur(int nLargeur, int nHauteur);
    // A recorder appending to a journal that stays the caller's.
    explicit CPeintreEnregistreur(std::vector<std::string>* pJournal);

    // Tells callers which back end they hold. Check it before casting pGetNatif(), whose void*
    // carries no type of its own.
    ERendu eGetRendu() const override { return RENDU_ENREGISTREMENT; }
    // The native object of this back end is the journal itself: cast the result back to
    // std::vector<std::string>* and to nothing else. It may be the caller's own vector, so the
    // receiver must not delete it.
    void* pGetNatif() override { return m_pJournal; }
    // Returns a view of the live journal, not a snapshot. Later drawing calls can append to it and
    // so invalidate iterators and references to single lines; copy the vector to compare two
    // moments. The pointer is dereferenced without a test, so it must not be null.
    const std::vector<std::string>& asGetJournal() const { return *m_pJournal; }

    // The model's size of a text: the widest line and the number of lines.
    static CSize2D clTailleModele(IPolice* piPolice, const wchar_t* pszTexte);

    int OuvreDessin() override;
    int FermeDessin() override;
    int SetSurfaceActive(ISurfacePNT* piSurface) override;
    int DessineLigne(const CStylo* pStylo, const CPoint2D& a, const CPoint2D& b) override;
    int DessineContourRectangle(const CStylo* pStylo, const CRectangle2D& r) override;
    int RemplitRectangle(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) override;
    int RemplitRectangleDegrade(const CBrosseDegrade* pBrosse, const CRectangle2D& r) override;
    int DessineContourPolygone(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) override;
    int RemplitPolygone(const CBrosse* pBrosse, const CStylo* pStylo, const CPoint2D* pPoints, int nNb) override;
    int RemplitTriangleDegrade(const CPoint2D* pPoints, const uint32_t* pCouleurs, uint8_t nOpacite) override;
    int DessineContourEllipse(const CStylo* pStylo, const CRectangle2D& r) override;
    int RemplitEllipse(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) override;
    int DessineArc(const CStylo* pStylo, const CRectangle2D& rBoite, const CPoint2D& ptDebut,
                   const CPoint2D& ptFin) override;
    int RemplitPortion(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                       const CPoint2D& ptDebut, const CPoint2D& ptFin) override;
    int DessineTexte(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                     const CRectangle2D& r) override;
    int DessineTexteAuPoint(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                            const CPoint2D& pt) override;
    int ClipRectangle(const CRectangle2D& r, int nMode) override;
    int ClipPolygone(const CPoint2D* pPoints, int nNb, int nMode) override;
    int ClipEllipse(const CRectangle2D& r, int nMode) override;
    int SauveEtat() override;
    int RestaureEtat() override;
    int MesureTexte(IPolice* piPolice, const wchar_t* pszTexte, CSize2D* pTaille) override;
    IPolice* piCreeIPolice() override;
    int DessinePixel(const CStylo* pStylo, const CPoint2D& pt) override;
    int RemplitCorde(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                     const CPoint2D& ptDebut, const CPoint2D& ptFin) override;
    int DessineContourRectangleArrondi(const CStylo* pStylo, const CRectangle2D& r, int nCoin) override;
    int RemplitRectangleArrondi(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r,
                                int nCoin) override;
    int DessineImage(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rDest) override;
    int DessineImagePartie(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rSource,
                           const CRectangle2D& rDest) override;
    int DessineImagePartieVisible(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rSource,
                                  const CRectangle2D& rDest, const CRectangle2D& rVisible) override;
    int SelectionneBrosse(const CBrosse* pBrosse) override;
    int SelectionneStylo(const CStylo* pStylo) override;
    int DessineContourPath(const CStylo* pStylo, const CPath* pPath) override;
    int RemplitPath(const CBrosseGenerique* pBrosse, const CPath* pPath) override;
    int SetTransformation(const CMatrice* pMatrice) override;
    int MesureTexteFormate(IPolice* piPolice, const CFormatTexte* pFormat, const CRectangle2D& r,
                           const wchar_t* pszTexte, CSize2D* pTaille, int nReserve) override;
    int DessinePolyligne(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) override;
    uint32_t crResoutCouleur(uint32_t nCouleur) override;
    int nGetOpacitePixel(const CPoint2D& pt) override;
    int SelectionnePolice(IPolice* piPolice) override;
    int ClipPath(const CPath* pPath, int nMode) override;
    int DessineGlyphes(IPolice* piPolice, const CDescGlyphe* pGlyphes, const CPointF& ptOrigine, int nReserve) override;
    int CopieSurface(ISurfacePNT* piSource, const CRectangle2D& rSource, const CRectangle2D& rDest,
                     const void* pParametres, int nReserve, int nOpacite) override;
    int RemplitSecteurDegrade(const CBrosseGenerique* pBrosse, const CStylo* pStylo, const CPointF& ptCentre,
                              double dRayon, double dDebut, double dFin) override;
    IImagePNT* piGetImageSurface() override;
    bool bPoliceExiste(const wchar_t* pszNom) override;
    int MultiplieTransformation(const CMatrice* pMatrice) override;
    int CalculePathTexte(IPolice* piPolice, const wchar_t* pszTexte, CPath* pPath, double* pdLargeur,
                         double* pdHauteur) override;
    int RemplitPathTexte(const CPath* pPath, const CPointF& ptPosition, const CBrosseGenerique* pBrosse) override;
    int DebuteDessinHorsEcran() override;
    int TermineDessinHorsEcran() override;

private:
    // Defaulted because nothing needs freeing by hand: m_asJournal frees itself, and a journal
    // received from the caller is left untouched.
    ~CPeintreEnregistreur() override = default;
    // Takes the line by value, so a freshly built string can be moved in without a copy. The
    // default nRetour is the success code; an operation with another result has to pass it
    // explicitly.
    int Note(std::string sLigne, int nRetour = PNT_OK);

    // The journal constructor is given no size, so these initialisers keep both dimensions defined
    // at 0 for a recorder built that way.
    int m_nLargeur = 0;
    int m_nHauteur = 0;
    // Storage for the recorder that has its own journal. A member-wise copy of the object would
    // leave the copy's m_pJournal aimed at this vector in the source object.
    std::vector<std::string> m_asJournal;
    // It has no initialiser, so each constructor must set it: pGetNatif() and asGetJournal() read
    // it unconditionally. When it points at the caller's vector, that vector must outlive the
    // recorder.
    std::vector<std::string>* m_pJournal;
};

}  // namespace kvpnt
