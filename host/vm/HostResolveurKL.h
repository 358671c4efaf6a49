// The stand-in language resolver (IResolveurKL) that the engine stand-in's
// utility object hands to the SQL module: the procedures a test declares
// with their argument and result language types and the numbers they are
// called by (the call itself reaches the stand-in virtual machine's slot 67,
// where the test registers the procedure's code), messages given back
// through vLibereMessage, and language constants by name.
//
// A name is looked up ignoring ASCII case. Refusals write a message that the
// caller must give back; the resolver counts those still out.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/IResolveurKL.h"

namespace kvhost {

// A procedure as the language declares it.
struct CHostProcedureKL {
    // Argument language types; 0 accepts any type. The count must match.
    std::vector<uint16_t> tabTypes;
    uint16_t wTypeResultat = 0;  // 0: returns nothing
    int32_t nComposante = 0;
    int32_t nFonction = 0;
    int32_t nSyntaxe = 0;
    uint32_t dwFlags = 0;  // bit 0: deterministic
};

// Fills a value with a constant's current value (with the module's own
// value code, which the host does not have).
using PFNHostConstanteKL = std::function<void(CAny* pclValeur)>;

class CHostResolveurKL final : public IResolveurKL {
public:
    CHostResolveurKL() = default;
    CHostResolveurKL(const CHostResolveurKL&) = delete;
    CHostResolveurKL& operator=(const CHostResolveurKL&) = delete;

    bool vbResout(STAppelProcedureKL* pstAppel) override;
    void vLibereMessage(wchar_t* pszMessage) override;
    bool vbGetConstante(const wchar_t* pszNom, CAny* pclValeur) override;

    void EnregistreProcedure(const std::wstring& sNom, CHostProcedureKL stProcedure);
    void EnregistreConstante(const std::wstring& sNom, PFNHostConstanteKL pfn);

    // The last descriptor received, as it came in (the pointers are the
    // caller's and are not kept valid).
    STAppelProcedureKL stGetDernierAppel() const;
    int nGetNbResolution() const;
    // Messages written into refusals and not yet given back.
    int nGetMessagesDehors() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::wstring, CHostProcedureKL> m_procedures;  // upper-case names
    std::map<std::wstring, PFNHostConstanteKL> m_constantes;
    STAppelProcedureKL m_stDernier{};
    int m_nResolutions = 0;
    int m_nMessages = 0;
};

}  // namespace kvhost
