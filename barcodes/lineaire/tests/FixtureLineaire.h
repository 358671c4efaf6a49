// The linear symbologies through the bar-code object: the module's own
// factory, a recording painter, and off-screen raster painters saved as PNG
// for the readers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "barcodes/lineaire/CodeBarreBase1D.h"
#include "barcodes/symbologie/tests/SymbologieEssai.h"
#include "base/abi/ICodeBarre.h"
#include "base/gdi/Brosse.h"
#include "base/testing/PeerTool.h"

namespace lineaire {

class CTestLineaire : public barcessai::CTestCodeBarre {
protected:
    void SetUp() override {
        CTestCodeBarre::SetUp();
        CCodeBarre::s_SetFabriqueSymbologie(nullptr);
    }
    void TearDown() override {
        if (!m_sDossier.empty() && !std::getenv("KV_GARDE_IMAGES")) {
            std::string s;
            bPeerCommande("rm -rf '" + m_sDossier + "'", s);
        }
        CTestCodeBarre::TearDown();
    }
    const std::string& sDossier() {
        if (m_sDossier.empty()) {
            char sz[] = "/tmp/kvlinXXXXXX";
            if (const char* p = mkdtemp(sz)) m_sDossier = p;
        }
        return m_sDossier;
    }
    // The symbology behind the object (null before a type is set).
    static CCodeBarreBase1D* pclLineaire(CCodeBarre& cl) { return dynamic_cast<CCodeBarreBase1D*>(cl.pclGetSymbologie()); }
    // The names of the chain's symbols, joined by ",".
    static std::wstring sChaine(CCodeBarre& cl) {
        std::wstring s;
        CCodeBarreBase1D* p = pclLineaire(cl);
        for (int i = 0; p && i < p->m_clChaine.nGetNbSymbole(); ++i) {
            if (i) s += L",";
            s += p->m_clChaine.pclGetSymboleByIndice(i)->pszGetChaineLettre();
        }
        return s;
    }
    // The flattened bars as "n"/"b" letters, one per module.
    static std::string sModules(CCodeBarre& cl) {
        std::string s;
        CCodeBarreBase1D* p = pclLineaire(cl);
        for (int i = 0; p && i < p->m_clSequence.nGetNbBarre(); ++i) {
            const CBarre* b = p->m_clSequence.pclGetBarre(i);
            s.append(static_cast<size_t>(b->nGetLargeur()), b->eGetCouleur() == CBarre::COULEUR_BARRE ? 'n' : 'b');
        }
        return s;
    }
    IMainPnt* piMain() {
        return static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    }
    // Paints the object on a raster painter of w x h pixels and saves it as PNG.
    bool bPeintPNG(ICodeBarre* pi, int w, int h, const std::string& sFichier) {
        setenv(kvpnt::ENV_RENDU, "raster", 1);
        IPeintre* piP = piMain()->piCreePeintreHorsEcran(w, h, 0, 0);
        setenv(kvpnt::ENV_RENDU, "enregistrement", 1);
        if (!piP) return false;
        const CBrosse clBlanc{CCouleur(0xFFFFFF)};
        piP->RemplitRectangle(&clBlanc, nullptr, CRectangle2D(0, 0, w, h));
        const int n = pi->nPaintPeintre(piP, 0);
        IImagePNT* piImage = piP->piGetImageSurface();
        const std::wstring s(sFichier.begin(), sFichier.end());
        const bool b = n == 0 && piImage && piImage->bSauveFichier(s.c_str(), nullptr);
        if (piImage) piImage->Release();
        piP->Release();
        return b;
    }
    // Flattens the pictures onto white (the readers take transparency as black).
    static bool bAplatit(const std::vector<std::string>& asFichiers) {
        const std::string sProgramme =
            "import sys\nfrom PIL import Image\nfor f in sys.argv[1:]:\n"
            "    i = Image.open(f).convert('RGBA')\n"
            "    b = Image.new('RGBA', i.size, (255, 255, 255, 255))\n"
            "    b.alpha_composite(i)\n"
            "    b.convert('L').save(f)\n";
        std::string sArguments, sSortie;
        for (const std::string& s : asFichiers) sArguments += " '" + s + "'";
        return bPeerPython(sProgramme, sArguments, sSortie);
    }
    std::string m_sDossier;
};

inline std::vector<std::string> vLignes(const std::string& s) {
    std::vector<std::string> v;
    size_t d = 0;
    while (d < s.size()) {
        size_t f = s.find('\n', d);
        if (f == std::string::npos) f = s.size();
        v.push_back(s.substr(d, f - d));
        d = f + 1;
    }
    return v;
}

// What one multiset has that the other lacks, for failure messages.
inline std::string sDifference(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
    std::vector<std::string> v;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(v));
    std::string s;
    for (const std::string& x : v) s += "[" + x + "] ";
    return s;
}

inline std::string sEtroit(const std::wstring& w) { return std::string(w.begin(), w.end()); }

}  // namespace lineaire
