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
#include "barcodes/testing/PeintureEssai.h"
#include "base/abi/ICodeBarre.h"
#include "base/gdi/Brosse.h"
#include "base/testing/PeerTool.h"

namespace lineaire {

class CTestLineaire : public barcessai::CTestPeinture {
protected:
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
};

using barcessai::vLignes;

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
