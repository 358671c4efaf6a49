// The animation of a button's image by state. The image file is a sheet: a
// grid whose columns are the button states (1 normal, 2 pressed, 3 greyed,
// 4 focus, 5 hovered) and whose rows are the steps of each state's animation.
// When the button changes state, the new state's column plays once, loops
// or runs there and back at a pace taken from its duration and step count,
// ticked by the control's animator (gui/animation/AnimateurObj.h).
//
// CParamAnimBouton1Etat / CParamAnimBouton: the parameters and their record.
// CParcourtEtapeAnimImageBtn: which step of a column shows at a fraction.
// CGestAnimImageLibelleBtn: cuts the sheet into frames, follows the state
// changes and draws the current frame. The control is reached only through
// IBoutonOuImage. GUI thread only.
#pragma once
#include <cstdint>
#include <string>

#include "base/gdi/Rectangle2D.h"
#include "gui/animation/AnimateurObj.h"
#include "gui/controles/IBoutonOuImage.h"

class CInfoDessin;
class CKVBuffer;
class CSimpleBuffer;
class IImagePNT;

// The animation of one state (one column of the sheet).
class IParamAnimBouton1Etat {
public:
    virtual int nNbGetEtapesY() = 0;             // 0
    virtual void SetEtapesY(int n) = 0;          // 1
    virtual bool bGetAllerRetour() = 0;          // 2
    virtual void SetAllerRetour(bool b) = 0;     // 3
    virtual bool bGetBoucle() = 0;               // 4
    virtual void SetBoucle(bool b) = 0;          // 5
    virtual int nGetDuree() = 0;                 // 6
    virtual void SetDuree(int n) = 0;            // 7
    virtual bool bSensInverse() = 0;             // 8
    virtual void SetSensInverse(bool b) = 0;     // 9

protected:
    ~IParamAnimBouton1Etat() = default;
};

class CParamAnimBouton1Etat final : public IParamAnimBouton1Etat {
public:
    // Steps (rows) read from a record above this are refused (10013): each
    // step becomes a frame image, so a count from a damaged record must not
    // size the frame tables.
    static constexpr int nMAX_ETAPES = 1000;

    int nNbGetEtapesY() override { return m_nEtapes; }
    // A negative count is stored 0.
    void SetEtapesY(int n) override { m_nEtapes = n < 0 ? 0 : n; }
    bool bGetAllerRetour() override { return m_bAllerRetour != 0; }
    void SetAllerRetour(bool b) override { m_bAllerRetour = b; }
    bool bGetBoucle() override { return m_bBoucle != 0; }
    void SetBoucle(bool b) override { m_bBoucle = b; }
    int nGetDuree() override { return m_nDuree; }
    // A negative duration is stored 1.
    void SetDuree(int n) override { m_nDuree = n < 0 ? 1 : n; }
    bool bSensInverse() override { return m_bInverse != 0; }
    void SetSensInverse(bool b) override { m_bInverse = b; }

    bool bAvecAnim() const { return m_nEtapes > 1; }

    // 20 bytes: version 1, steps, round trip, loop, duration. The reverse
    // flag is not stored.
    void Serialise(CKVBuffer& clBuffer) const;
    // Reads into the fields only once the whole record was read; a step
    // count outside 0..nMAX_ETAPES throws 10013 with the count.
    void xDeserialise(CKVBuffer& clBuffer);

private:
    int32_t m_nEtapes = 0;
    int32_t m_bAllerRetour = 0;
    int32_t m_bBoucle = 0;
    int32_t m_nDuree = 1000;
    int32_t m_bInverse = 0;
};

class IParamAnimBouton {
public:
    virtual void Serialise(CSimpleBuffer* pclBuffer) = 0;              // 0
    virtual bool bDesesialise(const CSimpleBuffer& clBuffer) = 0;      // 1
    virtual IParamAnimBouton1Etat* piGetAnimParEtat(int k) = 0;        // 2

protected:
    ~IParamAnimBouton() = default;
};

// The five columns' animations, owned.
class CParamAnimBouton final : public IParamAnimBouton {
public:
    static constexpr int nNB_ETATS = 5;

    CParamAnimBouton();
    ~CParamAnimBouton();
    CParamAnimBouton(const CParamAnimBouton&) = delete;
    CParamAnimBouton& operator=(const CParamAnimBouton&) = delete;

    // Block: size (from the size word to the end), version 1, count 5, the
    // five state records; packed as the serialisation buffer packs.
    void Serialise(CSimpleBuffer* pclBuffer) override;
    // False when reading raised an error (count other than 5: 10013; a
    // step count above the bound: 10013; a block longer than its size or
    // past the data: 10011); the parameters are then left as they were.
    bool bDesesialise(const CSimpleBuffer& clBuffer) override;
    // Entry k, 1 to 5; null otherwise.
    IParamAnimBouton1Etat* piGetAnimParEtat(int k) override { return pclGetAnimParEtat(k); }
    CParamAnimBouton1Etat* pclGetAnimParEtat(int k) { return k >= 1 && k <= nNB_ETATS ? m_ppclEtats[k - 1] : nullptr; }

    bool bAvecAnim() const;

    void Serialise(CKVBuffer& clBuffer) const;
    void xDeserialise(CKVBuffer& clBuffer);

private:
    CParamAnimBouton1Etat** m_ppclEtats = nullptr;  // five, owned
};

// A position in the sheet: column (1-based) and step (0-based).
struct STPosAnim {
    int32_t x = 1;
    int32_t y = 0;
    bool operator==(const STPosAnim&) const = default;
};

// Walks the steps of one column.
class CParcourtEtapeAnimImageBtn {
public:
    void Init(IParamAnimBouton1Etat* piParam, int nColonne, bool bInverse) {
        m_piParam = piParam;
        m_nColonne = nColonne;
        m_bInverse = bInverse;
        m_nEtape = 0;
    }
    // 1 with fewer than 2 steps; else the step count, doubled for a round trip.
    int nGetPeriode() const;
    // Moves to the fraction of the run; true when the last step is reached
    // (never for a looping column).
    bool VaSuivant(double dProgression);
    STPosAnim stGetPosCourante() const;
    IParamAnimBouton1Etat* piGetParam() const { return m_piParam; }

private:
    IParamAnimBouton1Etat* m_piParam = nullptr;  // not owned
    int32_t m_bInverse = 0;
    int32_t m_nColonne = 0;
    int32_t m_nEtape = 0;
};

// Visits the frames of a manager, one per possible column.
class IVisiteurVignetteAnimBtn {
public:
    // The position (column, step count), the frame kept for the column's
    // last step (not counted, may be null) and the frame's name.
    virtual void vVisite(const STPosAnim& stPos, IImagePNT* piVignette, const wchar_t* pszNom) = 0;

protected:
    ~IVisiteurVignetteAnimBtn() = default;
};

class IParcourtVignetteAnimBtn {
public:
    virtual void VisiteTousLesEtat(IVisiteurVignetteAnimBtn* piVisiteur) = 0;  // 0

protected:
    ~IParcourtVignetteAnimBtn() = default;
};

// How a sheet is cut: columns, frame width and height, rows cut.
struct STDecoupagePlanche {
    int nColonnes = 1;
    int nLargeur = 0;
    int nHauteur = 0;
    int nLignes = 1;  // steps cut per column at most: never more than the sheet's pixel rows
};

class CGestAnimImageLibelleBtn final : public IAnimable, public IParcourtVignetteAnimBtn {
public:
    CGestAnimImageLibelleBtn() = default;
    ~CGestAnimImageLibelleBtn();
    CGestAnimImageLibelleBtn(const CGestAnimImageLibelleBtn&) = delete;
    CGestAnimImageLibelleBtn& operator=(const CGestAnimImageLibelleBtn&) = delete;

    // Binds the control when it has parameters of which a column animates.
    void Init(IBoutonOuImage* piControle);
    // Stops, discards the frames, resets every field and unbinds.
    void Term();
    bool bEstLie() const { return m_piControle != nullptr; }

    // A state change of the control (0 normal, 1 hovered, 2 pressed, 3
    // default look); with bForce the pressed column is never one-shot.
    void OnChangeEtatn(int nEtat, int bForce);
    // Draws the current frame into the rectangle (moved by the context's
    // offset), clipped to it; the frames are cut on the first drawing.
    void DessinALEtapeCourante(CInfoDessin& clInfo, const CRectangle2D& rDest);
    // Cuts the frames again when the control's destination size changed.
    void ReInitImageVignetteSiTailleChange();
    void StopAnimEtForceNumEtape(int nEtape);
    STPosAnim stGetPosCourante() const;
    // The frame at a position (not counted), or null.
    IImagePNT* piGetVignette(const STPosAnim& stPos) const;
    int nGetEtatCourant() const { return m_nEtatCourant; }
    int nGetMaxEtapes() const { return m_nMaxEtapes; }

    void OnInitAnimationService();
    void OnTermAnimationService();

    // IAnimable
    bool vbOnEtapeAnimation(double dProgression) override;
    int vnGetDureeTotale() override { return m_nDureeTotale; }
    int vnGetIntervallePrefere() override { return m_nIntervallePrefere; }
    bool vbEstSynchrone() override { return false; }
    bool vbEnBoucle() override { return m_bBoucle != 0; }

    // IParcourtVignetteAnimBtn
    void VisiteTousLesEtat(IVisiteurVignetteAnimBtn* piVisiteur) override;

    // The image column of a drawing state: 1, 5, 2, 4 for states 0 to 3,
    // 2 for any other.
    static int snGetBitmapIndexFromEtat(int nEtat);
    // The cutting of a sheet of this size into nNbEtatX columns (limited to
    // 1..5) of nMaxEtapes steps.
    static STDecoupagePlanche s_stDecoupe(int nNbEtatX, int nLargeur, int nHauteur, int nMaxEtapes);
    // "<base>_<column>_<step, 2 digits><extension>" from the file name with
    // its directory dropped; empty for an empty name.
    static std::wstring s_sNomImage(const wchar_t* pszFichier, const STPosAnim& stPos);

private:
    void _InitIgnettes();
    void _LibereVignettes();
    void _ArreteAnimateur();
    CParamAnimBouton* _pclParam() const { return m_piControle ? m_piControle->vpclGetParamAnimBouton() : nullptr; }

    struct STTable {
        IImagePNT** ppi = nullptr;  // owned, one counted frame (or null) per step
        int n = 0;
    };

    IBoutonOuImage* m_piControle = nullptr;  // not owned
    int32_t m_nMaxEtapes = 0;
    CSize2D m_stTaillePlanche;
    STTable m_tabVignettes[CParamAnimBouton::nNB_ETATS];
    CSize2D m_stTailleDest;
    CParcourtEtapeAnimImageBtn m_clParcourt;
    int32_t m_nEtapeForcee = -1;
    int32_t m_nEtatCourant = -1;
    int32_t m_bSuite = 0;
    int32_t m_bVignettesEssayees = 0;
    int32_t m_nIntervallePrefere = 0;
    int32_t m_nDureeTotale = 0;
    int32_t m_bBoucle = 0;
};
