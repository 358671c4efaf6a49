/*
 * Fills a series from an application array looked up by name in the virtual machine.
 * Initialisation checks the kind of array and settles which member or column to read; a refresh
 * looks the variable up again, since no pointer to it is kept between calls, and appends its
 * elements in order. Both release the variable after use. The column is held from 0, with -1 for
 * none.
 */
#include "charts/series/SerieTableau.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>

#include "base/abi/IKLVariable.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/series/Serie.h"

namespace {

// A whole text read as a decimal integer; 0 for anything else.
long nDecimal(const wchar_t* psz) {
    if (!psz || !*psz) return 0;
    wchar_t* pFin = nullptr;
    // wcstol sets errno on overflow but does not clear it, hence the reset. "12" gives 12, while
    // "12a" stops before the "a" and gives 0. The int limits matter where long is wider than int.
    errno = 0;
    const long n = std::wcstol(psz, &pFin, 10);
    if (errno || *pFin || n < INT_MIN || n > INT_MAX) return 0;
    return n;
}

}  // namespace

bool CSerieTableau::_vInit(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    if (pstSource && pstSource->pszParam1 && *pstSource->pszParam1) {
        m_sVariable.Set(pstSource->pszParam1);
        m_sMembre.Set(pstSource->pszParam2);
    }
    return CSerieAvecVM::_vInit(pstSource, pnResultat);
}

bool CSerieTableau::_vInitVM(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    auto Code = [&](int n) {
        if (pnResultat) *pnResultat = n;
        return false;
    };
    const wchar_t* pszNom = pstSource->pszParam1;
    const wchar_t* psz2 = pstSource->pszParam2;
    if (!pszNom || !*pszNom) return Code(GRFERR_PROCEDURE_SOURCE);
    m_nColonne = -1;
    if (pstSource->bModeEdition) {
        m_sVariable.Set(pszNom);
        m_sMembre.Set(psz2);
        return true;
    }
    IVM* piVM = _piVerifieVM(pstSource->pclGraphe);
    CXErrorModule clErreur;
    IKLVariable* piVariable = piVM ? piVM->piGetVariableParNom(pszNom, &clErreur) : nullptr;
    // With the variable unknown, the source is still recorded: "3" becomes column 2, and a text
    // that is no positive number becomes the member. The answer remains a failure with its code.
    if (!piVariable) {
        m_sVariable.Set(pszNom);
        const long n = nDecimal(psz2);
        if (n > 0)
            m_nColonne = static_cast<int32_t>(n - 1);
        else
            m_sMembre.Set(psz2 ? psz2 : L"");
        return Code(GRFERR_TABLEAU_INCONNU);
    }
    int nResultat = 0;
    // The cases record their error instead of returning, so the variable is released below on
    // every path.
    switch (piVariable->nGetGenre()) {
        case KLVAR_TABLEAU_STRUCTURES: {
            uint16_t wType = 0;
            if (!psz2 || !*psz2 || !piVariable->bSelectionneMembre(psz2, &wType))
                nResultat = GRFERR_TABLEAU_MEMBRE;
            else
                m_sMembre.Set(psz2);
            break;
        }
        case KLVAR_TABLEAU_2D:
            if (psz2 && *psz2) {
                // The text counts columns from 1: "3" gives 2. "0" or "abc" gives -1, the column
                // error; "5" on four columns gives 4, which is past the last and answers the
                // member error.
                const long n = nDecimal(psz2) - 1;
                if (n < 0) {
                    nResultat = GRFERR_TABLEAU_COLONNE;
                } else if (n >= piVariable->nGetNbColonne()) {
                    nResultat = GRFERR_TABLEAU_MEMBRE;
                } else {
                    m_nColonne = static_cast<int32_t>(n);
                }
            } else {
                m_nColonne = 0;
            }
            break;
        case KLVAR_TABLEAU: break;
        default: nResultat = GRFERR_TABLEAU_INCONNU; break;
    }
    piVariable->LibereVariable();
    if (nResultat != GRFERR_TABLEAU_MEMBRE && nResultat != GRFERR_TABLEAU_COLONNE) m_sVariable.Set(pszNom);
    if (nResultat) return Code(nResultat);
    return true;
}

CSerieParcours* CSerieTableau::vpclClone(CSerie* pclNouveau, const CSerie*) const {
    auto* p = new CSerieTableau(pclNouveau);
    p->m_sVariable = m_sVariable;
    p->m_sMembre = m_sMembre;
    // The clone does not go through _vInitVM, so the resolved column has to be copied along with
    // the texts.
    p->m_nColonne = m_nColonne;
    _CopieDrapeaux(*p);
    return p;
}

bool CSerieTableau::_vbMAJValeurs(Graphe* pclGraphe, int nSerie) {
    // The base call empties the series before the lookup, so a variable that is no longer found
    // leaves it empty with a true answer. It also guarantees the machine used without a test
    // below.
    if (!CSerieAvecVM::_vbMAJValeurs(pclGraphe, nSerie)) return false;
    const wchar_t* pszNom = m_sVariable.pszGet();
    if (!pszNom || !*pszNom) return true;
    CXErrorModule clErreur;
    IKLVariable* piVariable = _piVerifieVM(pclGraphe)->piGetVariableParNom(pszNom, &clErreur);
    if (!piVariable) return true;
    uint16_t wType = piVariable->wGetTypeElement();
    const int eGenre = piVariable->nGetGenre();
    bool bLit = true;
    if (eGenre == KLVAR_TABLEAU_STRUCTURES) {
        const wchar_t* pszMembre = m_sMembre.pszGet();
        // The member is selected again on the variable just obtained, and its type replaces the
        // element type read above.
        bLit = pszMembre && *pszMembre && piVariable->bSelectionneMembre(pszMembre, &wType);
    } else if (eGenre == KLVAR_TABLEAU_2D) {
        bLit = m_nColonne >= 0;
    } else if (eGenre != KLVAR_TABLEAU) {
        bLit = false;
    }
    bool bResultat = true;
    // -1 stands for an array that cannot be read and skips the filling; the series stays empty and
    // the answer is true.
    const int n = bLit ? piVariable->nGetNbElement() : -1;
    if (n >= 0) {
        const STInfoMasqueLangueGRF stMasques = _s_stMasquesApplication(pclGraphe);
        _PreAjouteValeur(static_cast<int>(std::min<int64_t>(n, kvgrf::nBorneSlots() / 2)));
        STAccesIndice stAcces;
        stAcces.nColonne = eGenre == KLVAR_TABLEAU_2D ? m_nColonne : -1;
        for (int i = 0; i < n; ++i) {
            // The walk ends at the slot bound: the values read are kept.
            if (!bIndiceDansBorne(nIndice(i + 1))) {
                _ArreteABorne();
                bResultat = false;
                // Leaving by break rather than return lets the variable be released below.
                break;
            }
            stAcces.nLigne = i;
            // The answer is ignored: a refused element does not stop the walk.
            _bAddValeur(piVariable, &stAcces, &clErreur, wType, stMasques);
        }
    }
    piVariable->LibereVariable();
    return bResultat;
}
