/*
 * Serves memo reads and writes from a map and keeps the outcome of the latest operation as a code,
 * a text and a flag. vpclGetLastError builds the error object from the code and text on demand,
 * unless vbPrendErreur has already filled that object with a module's error. Each operation
 * therefore resets the flag along with the code.
 */
#include "host/services/HostNQContext.h"

namespace kvhost {

bool CHostNQContext::vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                                      const wchar_t*, int, const wchar_t*, uint32_t, uint32_t) {
    m_bErreurPrise = false;
    m_nDerniereErreur = nERREUR_REFUS;
    m_pszErreur = L"this context has no connections";
    return false;
}

bool CHostNQContext::vbLitMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const uint8_t** ppbyContenu,
                               uint32_t* pnTaille) {
    // Counted before the checks, so refused reads are included.
    m_nNbLecture++;
    if (m_bRefuse || pszFichier == nullptr || pszRubrique == nullptr || ppbyContenu == nullptr ||
        pnTaille == nullptr) {
        m_bErreurPrise = false;
        m_nDerniereErreur = nERREUR_REFUS;
        m_pszErreur = m_bRefuse ? L"memo read refused" : L"memo read without a file, an item or an output";
        return false;
    }
    m_bErreurPrise = false;
    m_nDerniereErreur = 0;
    // An unknown key gets an empty entry here, so the size is 0 and the data pointer may be null.
    // Map entries do not move, so writing another item leaves this buffer valid.
    std::vector<uint8_t>& aContenu = m_mapMemos[{pszFichier, pszRubrique}];
    *ppbyContenu = aContenu.data();
    *pnTaille = static_cast<uint32_t>(aContenu.size());
    return true;
}

bool CHostNQContext::vbEcritMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                                 uint32_t nTaille) {
    m_nNbEcriture++;
    // Null data is accepted with a size of 0 and stores an empty memo.
    if (m_bRefuse || pszFichier == nullptr || pszRubrique == nullptr || (pData == nullptr && nTaille != 0)) {
        m_bErreurPrise = false;
        m_nDerniereErreur = nERREUR_REFUS;
        m_pszErreur = m_bRefuse ? L"memo write refused" : L"memo write without a file, an item or its data";
        return false;
    }
    m_bErreurPrise = false;
    m_nDerniereErreur = 0;
    const uint8_t* pby = static_cast<const uint8_t*>(pData);
    m_mapMemos[{pszFichier, pszRubrique}].assign(pby, pby + nTaille);
    return true;
}

// ---- A module's error, kept until the next operation ----
bool CHostNQContext::vbPrendErreur(const CXError* pclErreur) {
    m_clErreur.RAZ();
    if (pclErreur && pclErreur != &m_clErreur) m_clErreur.Copy(pclErreur);
    m_nDerniereErreur = static_cast<int>(m_clErreur.nGetUserErrorCode());
    // A null source, or one whose code is 0, counts as no error: vpclGetLastError then answers
    // null.
    m_bErreurPrise = m_nDerniereErreur != 0;
    return true;
}

CXError* CHostNQContext::vpclGetLastError() {
    if (m_nDerniereErreur == 0) return nullptr;
    if (m_bErreurPrise) return &m_clErreur;
    // The same member object is refilled at each call, so the pointer handed out earlier shows the
    // new error. m_pszErreur points to string literals and needs no ownership.
    m_clErreur.RAZ();
    m_clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
    m_clErreur.SetUserErrorCode(static_cast<unsigned>(m_nDerniereErreur));
    m_clErreur.SetSystemErrorMessage(m_nDerniereErreur, m_pszErreur);
    return &m_clErreur;
}

void CHostNQContext::SetMemo(const std::wstring& sFichier, const std::wstring& sRubrique,
                             std::vector<uint8_t> aContenu) {
    m_mapMemos[{sFichier, sRubrique}] = std::move(aContenu);
}

// Uses find, so asking creates no entry. The pointer leads into the map and is not the caller's to
// free.
const std::vector<uint8_t>* CHostNQContext::paGetMemo(const std::wstring& sFichier,
                                                      const std::wstring& sRubrique) const {
    auto it = m_mapMemos.find({sFichier, sRubrique});
    return it == m_mapMemos.end() ? nullptr : &it->second;
}

}  // namespace kvhost
