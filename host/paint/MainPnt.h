// The painter's main object IMainPnt: makes off-screen painters, painters on
// a device context or a Qt paint device, and empty images. Each painter
// gets the back end chosen by the test API (KVPNT_SetRendu) or, failing
// that, by the environment variable KV_PEINTRE.
#pragma once
#include <string>

#include "base/abi/IImagePNT.h"
#include "host/paint/PaintApi.h"

namespace kvpnt {

class CMainPnt final : public IMainPnt {
public:
    int nGetVersionMainPnt() override { return 1; }
    void ReleaseMainPnt() override {}
    // Null for an empty or absurd size (16384 px a side, 2^28 px in all at
    // most); the reason is then kept (pszGetDerniereErreur) and written on
    // the standard error.
    IPeintre* piCreePeintreHorsEcran(int nLargeur, int nHauteur, int nTypePeripherique, uint32_t dwFlags) override;
    IImagePNT* piCreeImageVide() override;
    // A copy of a generic image this painter made (a picture's native
    // image); null for an image from elsewhere.
    IImagePNT* piCreeImageDepuisIImage(IImage* piImage) override;
    // pPeripherique is a kvpnt::STContextePNT; anything else is refused.
    IPeintre* piCreePeintrePeripherique(void* pPeripherique, uint32_t dwFlags) override;
    // The Qt back end draws antialiased paths, gradients and alpha: what the
    // modules mean by the native 2D library being there.
    bool bGDIPlusDisponible() override { return true; }
    // A new painter font (an IPolice, counted): the default font at scale 1.
    void* piCreePoliceService() override;
    // A 1 x 1 off-screen painter (an IPeintre, counted) of the chosen back end.
    void* piCreeZoneDessinVirtuelle() override;
    // Raster: a painter on the device. Recording: a recorder with a journal
    // of its own that ignores the device (golden logs without pixels).
    IPeintre* piCreePeintreQt(QPaintDevice* pDevice, uint32_t dwFlags) override;
    bool bRemplitDescriptionImage(STDescriptionImagePNT* pstDescription, int nCanaux, int nLargeur,
                                  int nHauteur) override;

    const wchar_t* pszGetDerniereErreur() override { return m_wsErreur.c_str(); }

    // The back end of the painters made from now on.
    ERendu eGetRendu() const;
    void SetRendu(int eRendu) { m_eRendu = eRendu; }
    // Why the last painter could not be made ("" when it was).
    const std::string& sGetDerniereErreur() const { return m_sErreur; }

private:
    int m_eRendu = -1;  // -1: the environment variable's choice
    void SetErreur(std::string s) {
        m_wsErreur.assign(s.begin(), s.end());  // ASCII texts
        m_sErreur = std::move(s);
    }
    std::string m_sErreur;
    std::wstring m_wsErreur;
};

CMainPnt& MainPnt();

}  // namespace kvpnt
