// The language properties of a series of values, by number: read onto the
// virtual machine's stack level, written from a value of the language; and
// the setter of a value that reports its refusal as an error.
#include <string>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Palette.h"
#include "charts/series/Serie.h"

namespace {

// Answers false itself, so a refusing branch is the single statement return bRefuse(pclErreur).
// Without an error object the false is the whole answer.
bool bRefuse(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_PROPRIETE_SERIE);
    return false;
}

void EmpileReel(INiveauPile* piPile, double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    piPile->vEmpileAny(a);
}

void EmpileTexte(INiveauPile* piPile, const wchar_t* psz) {
    CAny a;
    a.SetPSTRX(psz ? psz : L"");
    piPile->vEmpileAny(a);
}

// A whole number from a value: integers as they are, reals truncated.
bool bEntier(const CAny& clValeur, int64_t* pn) {
    // Integers are tried first because a double holds whole numbers exactly only up to 2^53. A
    // status below 100 counts as success.
    if (clValeur.nGetINT_64(pn) < 100) return true;
    double d = 0;
    // d == d rejects NaN, and the limits stay inside the int64_t range (about 9.22e18) because
    // casting a real outside it is undefined. The cast drops the fraction: 3.9 gives 3, -3.9 gives
    // -3.
    if (clValeur.nGetREAL(&d) < 100 && d == d && d >= -9.2e18 && d <= 9.2e18) {
        *pn = static_cast<int64_t>(d);
        return true;
    }
    uint64_t n = 0;
    if (clValeur.nGetBitField_64(n) < 100) {
        *pn = static_cast<int64_t>(n);
        return true;
    }
    return false;
}

}  // namespace

bool CSerieValeurs::bGetPropriete(int nPropriete, INiveauPile* piPile, CXError* pclErreur) {
    if (!piPile) return bRefuse(pclErreur);
    switch (nPropriete) {
        case 0: {
            uint32_t cr = m_crCouleur;
            // 0xFFFFFFFF stands for no colour of its own: the palette's colour for the series
            // number is answered, while m_crCouleur keeps its value. Without a palette the reader
            // gets -1.
            if (cr == 0xFFFFFFFF && m_piPalette) cr = m_piPalette->vcrGetCouleur(m_nNumSerie);
            piPile->vEmpileEntier(static_cast<int>(cr));
            return true;
        }
        case 1:
            EmpileTexte(piPile, pcszGetSerieLabel());
            return true;
        case 2:
            piPile->vEmpileEntier(nGetEpaisseur());
            return true;
        case 3:
            piPile->vEmpileBooleen(bGetMajAuto());
            return true;
        case 4:
        case 5: {
            // No value yet: the running bounds are still crossed.
            const bool bAucune = m_dMin > m_dMax;
            EmpileReel(piPile, bAucune ? 0.0 : (nPropriete == 4 ? m_dMin : m_dMax));
            return true;
        }
        case 7:
            piPile->vEmpileEntier(m_eSource);
            return true;
        case 8: {
            std::wstring s;
            // Kind 2 joins its two parameters with a dot: "A" and "B" give "A.B". Kinds 6 and 7
            // reach the default and answer an empty text.
            switch (m_eSource) {
                case 0:
                case 1:
                case 3:
                case 4:
                case 5:
                    s = pcszGetSourceParam1();
                    break;
                case 2:
                    s = std::wstring(pcszGetSourceParam1()) + L"." + pcszGetSourceParam2();
                    break;
                default:
                    break;
            }
            EmpileTexte(piPile, s.c_str());
            return true;
        }
        case 9:
            piPile->vEmpileBooleen(m_bAxeSecondaire != 0);
            return true;
        default:
            return bRefuse(pclErreur);
    }
}

// Works in two passes: the first switch checks the number and converts the value, the second calls
// the setter, so a refused number or value leaves the series as it was. A new numeric property
// needs a case in both, otherwise the second default would take it for the secondary axis.
bool CSerieValeurs::bSetPropriete(int nPropriete, const CAny& clValeur, CXError* pclErreur) {
    int64_t n = 0;
    switch (nPropriete) {
        case 1: {
            CXYString<wchar_t> s;
            if (clValeur.__nFillString(s, nullptr) >= 100) return bRefuse(pclErreur);
            SetSerieLabel(s.pszGet() ? s.pszGet() : L"");
            return true;
        }
        case 0:
        case 2:
        case 3:
        case 9:
            if (!bEntier(clValeur, &n)) return bRefuse(pclErreur);
            break;
        default:
            return bRefuse(pclErreur);
    }
    switch (nPropriete) {
        case 0:
            // Writing -1 wraps to 0xFFFFFFFF, which hands the colour back to the palette in
            // bGetPropriete.
            SetColor(static_cast<uint32_t>(n));
            break;
        case 2:
            SetEpaisseur(static_cast<int>(n));
            break;
        case 3:
            SetMajAuto(n != 0);
            break;
        default:
            SetAxeSecondaire(n != 0 ? 1 : 0);
            break;
    }
    return true;
}

bool CSerieValeurs::vbSetValeur(int c, double x, CXError* pclErreur) {
    if (bSetValeur(c, x)) return true;
    // A slot at the bound and a failed allocation both end here, with the same error.
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo6, GRFERR_REFUS_SERIES);
    return false;
}
