// The view of the bar-code control and its only link to the bar-code
// module: it obtains a bar-code object through the library shop (proxy 1 of
// component 40, "CodeBarre"), hands it the control's parameters, asks it for
// its smallest size and to paint, and keeps the module's last error text for
// the control. On screen it replaces the image control's client drawing with
// the bar code. The view holds no copy of the parameters: it reads and
// writes the control's.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"
#include "gui/controles/VueChampImage.h"

class CAny;
class CChampCodeBarre;
class ICodeBarre;

// What a bar-code control asks of its view, after the image view's
// operations (the order is a calling contract).
class IVueChampCodeBarre : public virtual IVueChampImage {
public:
    // Initialises the bar-code object from the control's parameters (and
    // the value when one is given): whether a symbol is ready.
    virtual bool vbInitCodeBarre(const CAny* pclValeur) = 0;
    // Draws the symbol through the context's painter: whether it painted.
    virtual bool vbDessin(const CInfoDessin& clDessin) = 0;
    // The last error text ("" after a success).
    virtual const wchar_t* vpszGetMessageErreur() const = 0;
    // The colours handed to the bar-code object; false without one.
    virtual bool vbSetCouleur(unsigned int nCouleur) = 0;
    virtual bool vbSetCouleurFond(unsigned int nCouleur) = 0;

protected:
    ~IVueChampCodeBarre() = default;
};

// The part shared by the view implementations: the bar-code object, the
// error text and the size of the drawing rectangle last used.
class CVueChampCodeBarre_Commun {
public:
    CVueChampCodeBarre_Commun() = default;
    CVueChampCodeBarre_Commun(const CVueChampCodeBarre_Commun&) = delete;
    CVueChampCodeBarre_Commun& operator=(const CVueChampCodeBarre_Commun&) = delete;
    // Releases the bar-code object.
    ~CVueChampCodeBarre_Commun();

    // The library-shop request, numbers and name.
    static constexpr int PROXY_CB = 1, COMPOSANTE_CB = 40;
    static constexpr const wchar_t* NOM_CB = L"CodeBarre";

    ICodeBarre* piGetCodeBarre() const { return m_piCodeBarre; }
    int nGetLargeurDessin() const { return m_nLargeur; }
    int nGetHauteurDessin() const { return m_nHauteur; }
    const wchar_t* pszGetErreur() const { return m_sErreur.pszGet() ? m_sErreur.pszGet() : L""; }

protected:
    // Asks the shop for a bar-code object when none is held (the shop's
    // message kept as the error text when it answers none): whether one is held.
    bool __bInitICodeBarre();
    // Initialises the object from the control's parameters and the optional
    // value; a control too small for the symbol gets it at its smallest size
    // from the top left corner. The context's offset shifts the rectangle.
    bool _bInitCodeBarre(CChampCodeBarre* pclChamp, const CAny* pclValeur, const CInfoDessin* pclDessin);
    // Paints the symbol in (0, 0, remembered width, remembered height) moved
    // by the context's offset: whether the painting succeeded.
    bool _bDessin(const CInfoDessin& clDessin);
    // The object's last error text as the error text (empty clears it).
    void _CopieErreurObjet();

    ICodeBarre* m_piCodeBarre = nullptr;  // one reference
    CTString m_sErreur;
    int32_t m_nLargeur = 0;
    int32_t m_nHauteur = 0;
};

class CVueChampCodeBarre_OBJ : public CVueChampImage,
                               public virtual IVueChampCodeBarre,
                               protected CVueChampCodeBarre_Commun {
public:
    explicit CVueChampCodeBarre_OBJ(CChamp* pclChamp);
    ~CVueChampCodeBarre_OBJ() override;

    IVueChampCodeBarre* vpiGetVueChampCodeBarre() override { return this; }
    IVueChampImage* vpiGetVueChampImage() override { return this; }

    bool vbInitCodeBarre(const CAny* pclValeur) override;
    bool vbDessin(const CInfoDessin& clDessin) override { return _bDessin(clDessin); }
    const wchar_t* vpszGetMessageErreur() const override { return pszGetErreur(); }
    bool vbSetCouleur(unsigned int nCouleur) override;
    bool vbSetCouleurFond(unsigned int nCouleur) override;
    // The bar code when an object exists, else nothing: the image control's
    // own client drawing is not done.
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    void DrawImage(const CInfoDessin& clDessin, int nX, int nY, int nLargeur, int nHauteur) override {
        CVueChampImage::DrawImage(clDessin, nX, nY, nLargeur, nHauteur);
    }
    IPeintre* vpiGetCacheGraphe() override { return CVueChampImage::vpiGetCacheGraphe(); }
    void _vApresDessinGraphe() override {}
    void vInvalidateCacheGraphe() override { CVueChampImage::vInvalidateCacheGraphe(); }

    // What the tests read of the shared part.
    using CVueChampCodeBarre_Commun::nGetHauteurDessin;
    using CVueChampCodeBarre_Commun::nGetLargeurDessin;
    using CVueChampCodeBarre_Commun::piGetCodeBarre;

private:
    CChampCodeBarre* _pclGetChampCodeBarre() const;
};
