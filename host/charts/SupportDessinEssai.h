// Doubles of the objects a chart draws into and reports to, for the charts
// module's own tests (they never load the GUI module, whose image and chart
// controls are the real ones):
// - CSupportDessinEssai: a drawing support (ISupportDessinGraphe) with a
//   settable version, persistence root, zoom factors, animation answers,
//   chart area, a painter from the painter stand-in's current back end, and
//   redraw callbacks that may call module functions (a redraw that deletes
//   its chart); every call is journalled.
// - CImageKLEssai: an image object (IImageKL) handing out a support.
// - CObjetAPCodeEssai: a control's language object answering its generic
//   interface 1 with an image object.
// - CGrapheListenerEssai: a chart listener (IGrapheListener) that journals.
// Header only; the painter module object is given by the test (the library
// shop's "MainPnt").
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IObjetAPCodeGenerique.h"
#include "base/abi/IPeintre.h"
#include "base/platform/WinGDI.h"

namespace kvgrfessai {

class CSupportDessinEssai final : public ISupportDessinGraphe {
public:
    // ---- Settings ----
    int nVersion = 10;
    const wchar_t* pszRacine = nullptr;
    bool bFacteurs = true;  // slot 0 / 12 answer
    double dZoomX = 1, dZoomY = 1;
    bool bGereAnimation = false;
    bool bPosition = false;
    tagPOINT ptPosition{0, 0};
    bool bTaille = true;
    tagSIZE szTaille{320, 240};
    int eTypeFacteur = 0;
    double dFacteurPolice = 1.0;
    bool bSansPeintre = false;
    // Where the painters come from (not counted here).
    IMainPnt* piMainPnt = nullptr;
    // Called by the redraw operations (slot 20, then 21); they may call the
    // module, delete the chart included.
    std::function<void()> fnEffaceDessin;
    std::function<void()> fnNotifieModif;

    // ---- What was asked ----
    std::vector<std::string> asJournal;
    IGraphe* piGraphe = nullptr;   // the chart shown (not counted)
    IPeintre* piPeintre = nullptr;  // the last painter made (one reference kept)
    int nPeintresDonnes = 0, nPeintresRendus = 0;
    std::atomic<int> nRef{1};

    ~CSupportDessinEssai() {
        if (piPeintre) piPeintre->Release();
    }

    bool vbGetFacteurConversion(int nContexte, double* pdX, double* pdY) override {
        Note("vbGetFacteurConversion " + std::to_string(nContexte));
        if (!bFacteurs || nContexte != 0) return false;
        *pdX = dZoomX;
        *pdY = dZoomY;
        return true;
    }
    void AddRefSupport() override { ++nRef; }
    uint32_t dwReleaseSupport() override { return static_cast<uint32_t>(--nRef); }
    int vnGetVersion() override { return nVersion; }
    const wchar_t* vpszGetRacinePersistance() override { return pszRacine; }
    void vSetInterfaceGraphe(IGraphe* pi) override {
        Note(pi ? "vSetInterfaceGraphe chart" : "vSetInterfaceGraphe null");
        piGraphe = pi;
    }
    void vNotifieDetache() override { Note("vNotifieDetache"); }
    IPeintre* vpiGetPeintreGraphe() override {
        Note("vpiGetPeintreGraphe");
        if (bSansPeintre || !piMainPnt) return nullptr;
        IPeintre* pi = piMainPnt->piCreePeintreHorsEcran(szTaille.cx, szTaille.cy, 0, 0);
        if (!pi) return nullptr;
        if (piPeintre) piPeintre->Release();
        piPeintre = pi;
        pi->AddRef();
        ++nPeintresDonnes;
        return pi;
    }
    void vLiberePeintreGraphe(IPeintre* pi) override {
        Note("vLiberePeintreGraphe");
        if (pi) {
            pi->Release();
            ++nPeintresRendus;
        }
    }
    void vInvalidate() override { Note("vInvalidate"); }
    bool vbGetOffsetDessin(tagPOINT* pt) override {
        if (!bPosition || !pt) return false;
        *pt = ptPosition;
        return true;
    }
    bool vbGetTailleDessin(tagSIZE* sz) override {
        if (!bTaille || !sz) return false;
        *sz = szTaille;
        return true;
    }
    bool vbGetFacteurConversion_OBSOLETE(double* pdX, double* pdY) override {
        Note("vbGetFacteurConversion_OBSOLETE");
        if (!bFacteurs) return false;
        *pdX = dZoomX;
        *pdY = dZoomY;
        return true;
    }
    void vDessinTermine(IGraphe*) override { Note("vDessinTermine"); }
    bool vbGereAnim() override { return bGereAnimation; }
    void vLanceAnim() override { Note("vLanceAnim"); }
    void vActiveAnim(bool b) override { Note(std::string("vActiveAnim ") + (b ? "1" : "0")); }
    void vEffaceDessin() override {
        Note("vEffaceDessin");
        if (fnEffaceDessin) fnEffaceDessin();
    }
    void vNotifieModif(const tagRECT*, int n) override {
        Note("vNotifieModif " + std::to_string(n));
        if (fnNotifieModif) fnNotifieModif();
    }
    int veGetTypeFacteurConversion() override { return eTypeFacteur; }
    double vdFacteurPolice(const tagLOGFONTW*) override { return dFacteurPolice; }

    void Note(std::string s) { asJournal.push_back(std::move(s)); }
    bool bAppele(const std::string& s) const {
        for (const auto& l : asJournal)
            if (l == s) return true;
        return false;
    }
};

// An image object of the language that hands out a drawing support.
class CImageKLEssai final : public IImageKL {
public:
    explicit CImageKLEssai(ISupportDessinGraphe* pi = nullptr, int nVersion = 11) : piSupport(pi), nVersionKL(nVersion) {}
    ISupportDessinGraphe* piSupport;
    int nVersionKL;
    std::atomic<int> nRef{1};

    uint32_t AddRef() override { return static_cast<uint32_t>(++nRef); }
    uint32_t Release() override { return static_cast<uint32_t>(--nRef); }
    int vnGetVersion() override { return nVersionKL; }
    bool vbSauveDansBuffer(CKLBIN*) override { return false; }
    void vSetImage(IImagePNT*) override {}
    void vNotifieModif() override {}
    ISupportDessinGraphe* vpiGetSupportDessinGraphe() override {
        if (piSupport) piSupport->AddRefSupport();
        return piSupport;
    }
};

// A control's language object: generic interface 1 is its image object.
class CObjetAPCodeEssai final : public IObjetAPCodeGenerique {
public:
    explicit CObjetAPCodeEssai(IImageKL* pi = nullptr) : piImage(pi) {}
    IImageKL* piImage;
    std::vector<int> anDemandes;
    void* vpiGetInterfaceGenerique(int n) override {
        anDemandes.push_back(n);
        if (n != 1 || !piImage) return nullptr;
        piImage->AddRef();
        return piImage;
    }
};

// A chart listener that journals what the chart tells it.
class CGrapheListenerEssai final : public IGrapheListener {
public:
    std::vector<std::string> asJournal;
    void vActiveZoomHorizontal(bool b) override { asJournal.push_back(std::string("H ") + (b ? "1" : "0")); }
    void vActiveZoomVertical(bool b) override { asJournal.push_back(std::string("V ") + (b ? "1" : "0")); }
    void vUpdateZoomHorizontal(double a, double b) override {
        asJournal.push_back("ZH " + std::to_string(a) + " " + std::to_string(b));
    }
    void vUpdateZoomVertical(double a, double b) override {
        asJournal.push_back("ZV " + std::to_string(a) + " " + std::to_string(b));
    }
    void vRestaureZoomInitial() override { asJournal.push_back("R"); }
};

}  // namespace kvgrfessai
