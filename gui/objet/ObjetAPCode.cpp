// Names, identities and the neutral hooks of objects with code.
#include "gui/objet/ObjetAPCode.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <memory>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/STR.h"
#include "base/text/STRLocale.h"
#include "gui/composante/ErreursOBJ.h"

namespace {
// The module-wide identity counter. Objects are made on the GUI thread only.
uint32_t gnCompteurID = 0;
}  // namespace

void OBJ_StandardiseNom(wchar_t* pszOut, const wchar_t* psz, int n) {
    // A name of ASCII characters without a lower-case letter (most names:
    // written in capitals, digits and underscores) is its own standard form
    // under every locale: upper case and accents removed leave it as is.
    int i = 0;
    while (i < n && psz[i] > 0 && psz[i] < 0x80 && !(psz[i] >= L'a' && psz[i] <= L'z')) ++i;
    if (i == n) {
        if (n > 0) std::wmemmove(pszOut, psz, static_cast<size_t>(n));
        pszOut[n > 0 ? n : 0] = L'\0';
        return;
    }
    int k = n > 0 ? STR_nMapStringEx(3, pszOut, n, psz, n) : 0;
    if (n > 0 && (k <= 0 || k > n)) {
        // Without the locale service: upper case, the same on both sides.
        for (int i = 0; i < n; ++i) pszOut[i] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(psz[i])));
        k = n;
    }
    pszOut[k > 0 ? k : 0] = L'\0';
}

// ---------------------------------------------------------------------------
// Names

void CObjetAPCode::SetName(const wchar_t* psz) { s_SetNomStandard(m_clNom, psz); }

void CObjetAPCode::s_SetNomStandard(CSTRStandard& clNom, const wchar_t* psz) {
    wchar_t*& pszTableau = clNom.__rpszGetTableau();
    if (!psz) {
        STR_Delete(pszTableau);
        clNom.__SetPointeurs(nullptr, nullptr);
        return;
    }
    // The standard form, its terminator, then the name as written: the text
    // may lie in the array about to be resized, so it is copied first.
    // A name of a usual length is copied on the stack.
    const size_t n = std::wcslen(psz);
    wchar_t szCourt[64];
    std::unique_ptr<wchar_t[]> sLong;
    wchar_t* pszCopie = szCourt;
    if (n >= std::size(szCourt)) {
        sLong.reset(new wchar_t[n + 1]);
        pszCopie = sLong.get();
    }
    std::wmemcpy(pszCopie, psz, n + 1);
    wchar_t* p = pszTableau;
    STR_xResize(&p, static_cast<int>(2 * n + 2));
    OBJ_StandardiseNom(p, pszCopie, static_cast<int>(n));
    std::wmemcpy(p + n + 1, pszCopie, n + 1);
    clNom.__SetPointeurs(p, p + n + 1);
}

void CNomStandardPile::__vConstruitNomStandard() const {
    const int n = static_cast<int>(std::wcslen(m_pszNom));
    delete[] m_pszConstruit;
    m_pszConstruit = new wchar_t[static_cast<size_t>(n) + 1];
    OBJ_StandardiseNom(m_pszConstruit, m_pszNom, n);
    m_pszNomStandard = m_pszConstruit;
}

// ---------------------------------------------------------------------------
// CObjetAPCode

CObjetAPCode::CObjetAPCode() : m_qwID(gnCompteurID++) {}

CObjetAPCode::~CObjetAPCode() = default;

uint32_t CObjetAPCode::s_nGetCompteurID() { return gnCompteurID; }

uint64_t CObjetAPCode::GenerateNewID() {
    m_qwID = gnCompteurID++;
    return m_qwID;
}

void CObjetAPCode::GetIDSerializeTexte(STIDSerializeTexte* pst) const {
    if (!pst) return;
    pst->qwID = m_qwID;
    pst->dw1 = 0;
    pst->dw2 = 0;
}

const wchar_t* CObjetAPCode::pszGetName() const {
    const wchar_t* psz = m_clNom.pszGetNom();
    return psz ? psz : L"";
}

void CObjetAPCode::_ErreurSansSousObjet(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), OBJERR_SANS_SOUS_OBJET, pszGetName());
}

CObjetAPCode* CObjetAPCode::PICreeSousObjetIndice(int, CXError* pclErreur) {
    _ErreurSansSousObjet(pclErreur);
    return nullptr;
}

CObjetAPCode* CObjetAPCode::piGetSousObjetIndice(int, CXError* pclErreur) {
    _ErreurSansSousObjet(pclErreur);
    return nullptr;
}

CObjetAPCode* CObjetAPCode::piGetSousObjetValeur(const CAny&, CXError* pclErreur) {
    _ErreurSansSousObjet(pclErreur);
    return nullptr;
}

bool CObjetAPCode::vbIsNamedStandard(const CNomStandard& clNom) const {
    const wchar_t* pszMoi = m_clNom.pszGetNom() ? m_clNom.pszGetNomStandard() : L"";
    const wchar_t* pszAutre = clNom.pszGetNom() ? clNom.pszGetNomStandard() : L"";
    return std::wcscmp(pszMoi, pszAutre) == 0;
}

bool CObjetAPCode::bIsNamed(const wchar_t* psz) const {
    CNomStandardPile clNom(psz);
    return vbIsNamedStandard(clNom);
}

CObjetAPCode* CObjetAPCode::pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) {
    return (nFlags & ~4) != 0 && bIsNamed(psz) ? this : nullptr;
}

CObjetAPCode* CObjetAPCode::vpclGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) {
    return (nFlags & ~4) != 0 && vbIsNamedStandard(clNom) ? this : nullptr;
}

bool CObjetAPCode::bPossedeCode(eID_FEN_TRAITEMENT eEvenement, bool bSansVM) {
    IVM* piVM = piGetVM();
    if (!piVM) return bSansVM;
    return piVM->bCodeExiste(m_qwID, eEvenement & 0xFFFF, vpiGetTraitementChamp()) != 0;
}
