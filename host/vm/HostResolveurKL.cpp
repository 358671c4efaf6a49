/*
 * Answers lookups of procedures and constants from two tables filled by registration, keyed by
 * upper-cased name. A procedure call is checked for name, argument count and types, then receives
 * either the registered description or a refusal message that the caller must give back. One mutex
 * guards the tables, the last call and the counters.
 */
#include "host/vm/HostResolveurKL.h"

#include <cwchar>
#include <cwctype>

namespace kvhost {
namespace {

std::wstring sCle(const wchar_t* psz) {
    std::wstring s;
    for (; psz && *psz; ++psz) s += static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*psz)));
    return s;
}

// A message the caller gives back through vLibereMessage.
wchar_t* pszMessage(const std::wstring& s) {
    auto* psz = new wchar_t[s.size() + 1];
    std::wmemcpy(psz, s.c_str(), s.size() + 1);
    return psz;
}

}  // namespace

bool CHostResolveurKL::vbResout(STAppelProcedureKL* pstAppel) {
    if (!pstAppel) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied before anything is filled in, so the record shows the call as it was received,
    // refused ones included.
    m_stDernier = *pstAppel;
    ++m_nResolutions;
    const std::wstring sNom = pstAppel->pszNom ? pstAppel->pszNom : L"";
    auto it = m_procedures.find(sCle(sNom.c_str()));
    std::wstring sRefus;
    if (it == m_procedures.end()) {
        sRefus = L"unknown procedure " + sNom;
    } else if (pstAppel->nNbArgument > STAppelProcedureKL::NB_ARGUMENT_MAX ||
               pstAppel->nNbArgument != it->second.tabTypes.size()) {
        sRefus = sNom + L" expects " + std::to_wstring(it->second.tabTypes.size()) + L" arguments";
    } else {
        // The count check above keeps this loop inside both type lists; the first mismatch ends
        // it.
        for (uint32_t i = 0; i < pstAppel->nNbArgument && sRefus.empty(); ++i) {
            // An expected type of 0 accepts whatever is passed.
            const uint16_t wAttendu = it->second.tabTypes[i];
            const uint16_t wRecu = pstAppel->tabTypeArgument[i];
            // The any-type (50) of a parameter is accepted anywhere.
            if (wAttendu && wRecu != 50 && wRecu != wAttendu)
                sRefus = L"argument " + std::to_wstring(i + 1) + L" of " + sNom + L" has the wrong type";
        }
    }
    if (!sRefus.empty()) {
        // Only the message is set on a refusal; the result fields keep the caller's contents.
        pstAppel->pszMessage = pszMessage(sRefus);
        ++m_nMessages;
        return false;
    }
    const CHostProcedureKL& p = it->second;
    pstAppel->wTypeResultat = p.wTypeResultat;
    pstAppel->nComposante = p.nComposante;
    pstAppel->nFonction = p.nFonction;
    pstAppel->nSyntaxe = p.nSyntaxe;
    pstAppel->dwFlags = p.dwFlags;
    return true;
}

void CHostResolveurKL::vLibereMessage(wchar_t* pszMessage) {
    if (!pszMessage) return;
    delete[] pszMessage;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Balances the increment made at the refusal, so the counter returns to 0 once all messages
    // are given back.
    --m_nMessages;
}

bool CHostResolveurKL::vbGetConstante(const wchar_t* pszNom, CAny* pclValeur) {
    PFNHostConstanteKL pfn;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_constantes.find(sCle(pszNom));
        if (it == m_constantes.end()) return false;
        pfn = it->second;
    }
    // Called after the lock is released, on a copy, so the function may itself use this resolver
    // without deadlocking on the non-recursive mutex. A constant registered with an empty function
    // is still found, its value left alone.
    if (pclValeur && pfn) pfn(pclValeur);
    return true;
}

void CHostResolveurKL::EnregistreProcedure(const std::wstring& sNom, CHostProcedureKL stProcedure) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Registering a name again, in whatever case, replaces the earlier description.
    m_procedures[sCle(sNom.c_str())] = std::move(stProcedure);
}

void CHostResolveurKL::EnregistreConstante(const std::wstring& sNom, PFNHostConstanteKL pfn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_constantes[sCle(sNom.c_str())] = std::move(pfn);
}

STAppelProcedureKL CHostResolveurKL::stGetDernierAppel() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stDernier;
}

int CHostResolveurKL::nGetNbResolution() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nResolutions;
}

int CHostResolveurKL::nGetMessagesDehors() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nMessages;
}

}  // namespace kvhost
