// The stand-in virtual machine's execution parameters (IParametreExecution):
// sections and keys that tests set, the application's names, the full
// physical name of its settings file and the ciphering key the host hands
// to modules (a test value, set by the tests). Sections and keys are found
// ignoring case; the readers without a section read the section whose name
// is empty.
#pragma once
#include <map>
#include <mutex>
#include <string>

#include "base/abi/IParametreExecution.h"

namespace kvhost {

class CHostParametreExecution final : public IParametreExecution {
public:
    CHostParametreExecution() = default;
    ~CHostParametreExecution() = default;

    int nGetVersion() override { return 4; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 0; }
    const wchar_t* pszGetNomApplication() override { return m_sNomApplication.c_str(); }
    const wchar_t* pszGetNomPhysiqueComplet() override { return m_sNomPhysique.c_str(); }
    bool bDisponible() override { return m_bDisponible; }
    int nLitChaine(const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszDestination, int nCapacite) override;
    int nLitChaineSection(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                          wchar_t* pszDestination, int nCapacite) override;
    int nLitEntier(const wchar_t* pszCle, int nDefaut) override;
    int nLitEntierSection(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) override;
    const wchar_t* pszGetCleCryptage() override { return m_sCleCryptage.c_str(); }
    int nLitChaineML(const wchar_t* pszCle1, const wchar_t* pszCle2, const wchar_t* pszDefaut,
                     wchar_t* pszDestination, int nCapacite) override;
    int nLitChaineSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1, const wchar_t* pszSection2,
                            const wchar_t* pszCle2, const wchar_t* pszDefaut, wchar_t* pszDestination,
                            int nCapacite) override;
    int nLitEntierML(const wchar_t* pszCle1, const wchar_t* pszCle2, int nDefaut) override;
    int nLitEntierSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1, const wchar_t* pszSection2,
                            const wchar_t* pszCle2, int nDefaut) override;
    const wchar_t* pszGetNomStandardApplication() override { return m_sNomStandard.c_str(); }

    // ---- Test knobs ----
    void SetValeur(const std::wstring& sSection, const std::wstring& sCle, const std::wstring& sValeur);
    void Vide();  // every section and key removed, the names and key back to their defaults
    std::wstring m_sNomApplication = L"AppliEssai";
    std::wstring m_sNomStandard = L"APPLIESSAI";
    std::wstring m_sNomPhysique;
    // The key the host hands over; a value of the tests, never the module's.
    std::wstring m_sCleCryptage = L"cle-de-l-hote-pour-les-essais";
    bool m_bDisponible = true;

private:
    // The value, or null when the section or the key is missing.
    const std::wstring* psValeur(const wchar_t* pszSection, const wchar_t* pszCle) const;

    mutable std::mutex m_mutex;
    std::map<std::wstring, std::map<std::wstring, std::wstring>> m_sections;  // keys in upper case
};

// The virtual machine's execution parameters.
CHostParametreExecution& ParametreExecution();

}  // namespace kvhost
