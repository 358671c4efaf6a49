// The scroll-bar style: the look of a scroll bar placed as a control, and
// of the scroll bars that edit, list, table, looper and internal-window
// styles embed. Four frames (track, the two arrow buttons, thumb), the
// track's margins, the arrow colour and the names of two optional 7-part
// images (vertical and horizontal bars) that InitMode7Parties cuts at run
// time into the pieces skinning the four frames. Its record follows the
// base style record (version 6 written, 0 to 100 read).
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/Style.h"

class CDecor9Images;
class CFenCommun;
class CKVBuffer;

class CStyleAscenseur : public CStyle {
public:
    // What the style asks of the control it prepares images for: whether it
    // is a scroll bar and its orientation. The window part installs it, since
    // this folder cannot see the control's class; without it no control is
    // a scroll bar. The caller keeps the record alive.
    struct STCrochetsAscenseur {
        // -1 when the control is not a scroll bar; else 1 vertical, 0 horizontal.
        int (*pfnOrientationAscenceur)(CFenCommun*);
    };
    static void s_SetCrochetsAscenseur(const STCrochetsAscenseur* pst);

    static constexpr uint32_t nVERSION = 6;
    static constexpr int32_t nVERSION_MAX_LU = 100;

    explicit CStyleAscenseur(IContextePolice* piContexte = nullptr);
    CStyleAscenseur(const CStyleAscenseur&) = delete;
    // CopieFrom.
    CStyleAscenseur& operator=(const CStyleAscenseur& cl);
    ~CStyleAscenseur() override;

    // The defaults of every field; the caption frame's caption is turned off.
    void InitStyleParDefaut();

    // ---- Virtual operations of the base, replaced ----
    // Binds every frame (no image loading while a 7-part image is named),
    // remembers the control and asks for the images to be prepared again.
    void Init(CFenCommun* pclChamp) override;
    void vLibereChamp() override;
    // The caption frame gets r; the track its inner rectangle less the margins.
    void SetRectCadre(const tagRECT& r) override;
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's frames, then track, first arrow, second arrow, thumb.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;

    // ---- Look ----
    // The arrow and thumb frames: background cl, edges from its lighter shade.
    void SetCouleur(CCouleur cl);
    void SetCouleurFleche(CCouleur cl) { m_clCouleurFleche = cl; }
    CCouleur clGetCouleurFleche() const { return m_clCouleurFleche; }
    void SetMargeFond(int nX, int nY) { m_nMargeFondX = nX, m_nMargeFondY = nY; }
    int nGetMargeFondX() const { return m_nMargeFondX; }
    int nGetMargeFondY() const { return m_nMargeFondY; }
    void SetAvecBoutonsFleches(int b) { m_bAvecBoutons = b; }
    bool bAvecBoutonsFleches() const { return m_bAvecBoutons != 0; }
    CCadre& clGetCadreFond() { return m_clCadreFond; }
    CCadre& clGetCadreFleche1() { return m_clCadreFleche1; }
    CCadre& clGetCadreFleche2() { return m_clCadreFleche2; }
    CCadre& clGetCadrePouce() { return m_clCadrePouce; }
    const CCadre& clGetCadreFond() const { return m_clCadreFond; }
    const CCadre& clGetCadreFleche1() const { return m_clCadreFleche1; }
    const CCadre& clGetCadreFleche2() const { return m_clCadreFleche2; }
    const CCadre& clGetCadrePouce() const { return m_clCadrePouce; }

    // ---- 7-part images ----
    // Each clears the prepared flag.
    void SetNomImage7PartiesV(const wchar_t* pszNom);
    void SetNomImage7PartiesH(const wchar_t* pszNom);
    const wchar_t* pszGetNomImage7PartiesV() const { return pszTexte(m_sImageV); }
    const wchar_t* pszGetNomImage7PartiesH() const { return pszTexte(m_sImageH); }
    // Whether an image is named for that orientation.
    bool bMode7Parties(bool bVertical) const;
    bool bImages7PartiesPreparees() const { return m_bPrepare != 0; }
    // Cuts the image of the control's orientation into the four frames'
    // pieces and the three glyphs (once: again only after a name changes,
    // CopieFrom or Init). Nothing without a control, or when it is not a
    // scroll bar.
    void InitMode7Parties(CFenCommun* pclChamp);
    // The three glyph pieces of the image (pixels; zero before preparation).
    const tagRECT& stGetRectGlyphe(int i) const { return m_astGlyphe[i]; }
    CFenCommun* pclGetChampAscenseur() const { return m_pclChamp; }

    // Frames, margins, arrow colour, arrow-buttons flag (as 0 or 1) and image
    // names; the images are to be prepared again.
    void CopieFrom(const CStyleAscenseur& cl);

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleAscenseur&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleAscenseur&);
    static const wchar_t* pszTexte(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

    CCadre m_clCadreFond;
    int32_t m_nMargeFondX = 0;
    int32_t m_nMargeFondY = 0;
    CCadre m_clCadreFleche1;
    CCadre m_clCadreFleche2;
    CCadre m_clCadrePouce;
    CCouleur m_clCouleurFleche = CCouleur::SysTexte;
    CTString m_sImageV;
    CTString m_sImageH;
    int32_t m_bAvecBoutons = 1;
    int32_t m_bPrepare = 0;
    tagRECT m_astGlyphe[3] = {};
    CFenCommun* m_pclChamp = nullptr;  // not owned
};

// Sets the width, height and centre repeats of the decoration to 0
// (stretched), whatever the mode; nothing for null.
void _SetModeRepeteEtire(CDecor9Images* pclDecor, int nMode);

// The record, after the base record: u32 version 6, u32 reserved 0, the
// track frame, i32 margins X and Y, the first arrow, second arrow and thumb
// frames, the arrow colour, u32 tail size (from itself to the end,
// patched), the vertical and horizontal image names, u32 arrow-buttons flag.
//
// Reading: a negative version fails with 10014, one above 100 with 10084;
// the reserved word from 2, the tail size from 3, the names from 5, the flag
// from 6; a non-zero tail size skips what a newer writer added. A record cut
// short or a tail overrun: 10011 with the reader at the buffer's end. The
// four frames end with no image name (images come from InitMode7Parties).
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleAscenseur& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleAscenseur& clStyle);
