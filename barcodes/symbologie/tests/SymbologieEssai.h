// A small symbology for the tests of the symbology base and the bar-code
// object: it generates nothing but counts its calls, reports check
// characters, and lays itself out either as a square matrix of n modules
// with a quiet zone or as a fixed-size rectangle. The painter comes from the
// painter library through the host's library shop, on a journal.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "barcodes/entree/PolitiqueBARC.h"
#include "barcodes/objet/CodeBarre.h"
#include "barcodes/symbologie/CodeBarreBase.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/runtime/DLLExecution.h"
#include "base/platform/PolitiqueModule.h"
#include "host/paint/PaintApi.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"

namespace barcessai {

// How the next test symbologies behave.
struct STReglageEssai {
    unsigned int nMasque = 0xFFFFFFFFu & ~CB_OPT_TEXTE;
    bool bChiffres = false;
    int nGenere = 0;              // result of vnGenereSequence
    int nModules = 0;             // > 0: a square of that many modules
    int nZone = 0;                // its quiet zone
    int nLargeur = 101;           // otherwise a rectangle of this size
    int nHauteur = 50;
    double dRatioDefaut = 3.0;
    double dHauteurDefaut = 7.0;
    // Counters of the last symbology made.
    int nNbGenere = 0;
    int nNbDisposition = 0;
};
inline STReglageEssai g_stEssai;

class CSymbologieEssai final : public CCodeBarreBase {
public:
    explicit CSymbologieEssai(CReglagesCodeBarre* p) : CCodeBarreBase(p) {}
    bool bChiffresUniquement() override { return g_stEssai.bChiffres; }
    unsigned int vnGetOptionsMask() override { return g_stEssai.nMasque; }
    int vnGenereSequence() override {
        ++g_stEssai.nNbGenere;
        m_pclCodeBarre->AddCheckDigits(L"7");
        m_pclCodeBarre->SetCheckDigit(7);
        m_bSequenceGeneree = g_stEssai.nGenere == 0;
        return g_stEssai.nGenere;
    }
    int vnGetRectangleMin(int& w, int& h) override {
        w = g_stEssai.nLargeur, h = g_stEssai.nHauteur;
        return 0;
    }
    double vfGetDefaultRatio() override { return g_stEssai.dRatioDefaut; }
    double vfGetDefaultRowHeight() override { return g_stEssai.dHauteurDefaut; }
    int _vnUpdateDimensions() override {
        ++g_stEssai.nNbDisposition;
        if (g_stEssai.nModules > 0) return _nMajDimensionMatriceCarre(g_stEssai.nModules, g_stEssai.nZone);
        m_rcCodeBarre.right = m_rcCodeBarre.left + g_stEssai.nLargeur;
        m_rcCodeBarre.bottom = m_rcCodeBarre.top + g_stEssai.nHauteur;
        return 0;
    }
    // One module in the top-left corner of the symbol's frame.
    int _vnDessineBarres(IPeintre* pi, double dFacteur) override {
        tagRECT rcCadre;
        long nTexte = 0;
        _PrepareRelOriginRect(rcCadre, nTexte, dFacteur);
        return _nDrawRelOriginRect(tagRECT{0, 0, 2, 3}, rcCadre, nTexte, pi);
    }
};

inline CCodeBarreBase* pclFabriqueEssai(int eType, CReglagesCodeBarre* p) {
    // Types 5, 22, 23 and 25 stand for symbologies the module does not carry.
    if (eType == CB_CODE128 || eType == CB_PDF417 || eType == CB_QRCODE || eType == CB_AZTEC) return new CSymbologieEssai(p);
    return nullptr;
}

// The settings part of a bar-code object alone, for the base's tests.
class CReglagesEssai : public CReglagesCodeBarre {
public:
    const wchar_t* pszErreur() const { return m_sLastErrorMessage.pszGet(); }
    void SetCouleurBarre(unsigned int cl) { m_clCouleurBarre = cl; }
    void SetRowWidth(int n) { m_nRowWidth = n; }
    void SetNiveau(int n) { m_nErrorCorrectionLevel = n; }
};

// Resets the test settings, installs the test symbologies and the module's
// policy, hands the host's locale service, string allocator and library
// shop to the module and has off-screen painters record their calls.
class CTestCodeBarre : public ::testing::Test {
protected:
    void SetUp() override {
        g_stEssai = STReglageEssai();
        CCodeBarre::s_SetFabriqueSymbologie(pclFabriqueEssai);
        m_stPolitiqueAvant = KV_stGetPolitiqueModule();
        KV_InstallePolitiqueModule(BARC_stGetPolitique());
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        m_piLocaleAvant = CInformationDLL::ms_piInfoLocale;
        CInformationDLL::ms_piInfoLocale = &m_locale;
        m_piAllocAvant = CInformationModule::ms_piStrMemAlloc;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        const char* psz = std::getenv(kvpnt::ENV_RENDU);
        m_bRenduAvant = psz != nullptr;
        if (psz) m_sRenduAvant = psz;
        setenv(kvpnt::ENV_RENDU, "enregistrement", 1);
    }
    void TearDown() override {
        CCodeBarre::s_SetFabriqueSymbologie(nullptr);
        KV_InstallePolitiqueModule(m_stPolitiqueAvant);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CInformationDLL::ms_piInfoLocale = m_piLocaleAvant;
        CInformationModule::ms_piStrMemAlloc = m_piAllocAvant;
        if (m_bRenduAvant) setenv(kvpnt::ENV_RENDU, m_sRenduAvant.c_str(), 1);
        else unsetenv(kvpnt::ENV_RENDU);
    }
    // A recording painter writing into m_asJournal.
    IPeintre* piPeintre() {
        auto* piMain = static_cast<IMainPnt*>(
            kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
        if (!piMain) return nullptr;
        m_stContexte.pJournal = &m_asJournal;
        return piMain->piCreePeintrePeripherique(&m_stContexte, 0);
    }
    // The journal lines that start with the operation's name.
    std::vector<std::string> asLignes(const std::string& sOperation) const {
        std::vector<std::string> as;
        for (const auto& s : m_asJournal)
            if (s.rfind(sOperation + " ", 0) == 0 || s == sOperation) as.push_back(s);
        return as;
    }

    std::vector<std::string> m_asJournal;
    kvpnt::STContextePNT m_stContexte;

private:
    CHostInfoLocale m_locale;
    STPolitiqueModule m_stPolitiqueAvant;
    IInfoLocale* m_piLocaleAvant = nullptr;
    IStrMemAlloc* m_piAllocAvant = nullptr;
    ILibShop* m_piShopAvant = nullptr;
    bool m_bRenduAvant = false;
    std::string m_sRenduAvant;
};

}  // namespace barcessai
