// A small in-memory stand-in for the database engine's context
// (INQContextExtended): memos are kept by (data file, item), a knob makes
// every memo operation refuse, and the reference count and last error are
// kept so that tests can watch them. It has no connections. A window's
// share and detach (675, 676) are recorded.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/INQContext.h"
#include "base/errors/XError.h"

namespace kvhost {

class CHostNQContext final : public INQContextExtended {
public:
    // The code of the last error after a refused memo operation.
    static constexpr int nERREUR_REFUS = 70001;

    CHostNQContext() = default;
    ~CHostNQContext() = default;

    uint32_t vdwRelease() override { return --m_nReferences; }
    void vLibereTexte(wchar_t* pszTexte) override { delete[] pszTexte; }
    int vnGetLastErrorCode() override { return m_nDerniereErreur; }
    uint32_t vdwAddRef() override { return ++m_nReferences; }
    // 264: the last error (its code and text), owned by the context; null
    // after a success.
    CXError* vpclGetLastError() override;
    // ---- 741, a module's error kept as the last error ----
    bool vbPrendErreur(const CXError* pclErreur) override;
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int,
                          const wchar_t*, uint32_t, uint32_t) override;
    // An item never written reads as an empty memo. The content handed out
    // stays valid until the item is written again.
    bool vbLitMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const uint8_t** ppbyContenu,
                   uint32_t* pnTaille) override;
    bool vbEcritMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                     uint32_t nTaille) override;
    // 675, 676: a window's share of the context and its hand-back, recorded
    // in order ("partage", "detache <vm|null>").
    int vnPartage() override {
        m_operations.push_back("partage");
        return ++m_nPartages;
    }
    void vDetache(IVM* piVM) override {
        m_operations.push_back(piVM ? "detache vm" : "detache null");
        m_detaches.push_back(piVM);
    }

    // ---- Test knobs ----
    void SetRefuse(bool bRefuse) { m_bRefuse = bRefuse; }
    void SetMemo(const std::wstring& sFichier, const std::wstring& sRubrique, std::vector<uint8_t> aContenu);
    // Null when the item was never written.
    const std::vector<uint8_t>* paGetMemo(const std::wstring& sFichier, const std::wstring& sRubrique) const;
    int nGetNbLecture() const { return m_nNbLecture; }
    int nGetNbEcriture() const { return m_nNbEcriture; }
    uint32_t nGetReferences() const { return m_nReferences; }
    const std::vector<std::string>& Operations() const { return m_operations; }
    const std::vector<IVM*>& Detaches() const { return m_detaches; }

private:
    std::map<std::pair<std::wstring, std::wstring>, std::vector<uint8_t>> m_mapMemos;
    bool m_bRefuse = false;
    int m_nDerniereErreur = 0;
    const wchar_t* m_pszErreur = L"";
    CXError m_clErreur{static_cast<const _stMyModuleInfo*>(nullptr)};
    bool m_bErreurPrise = false;  // m_clErreur holds a module's error (741)
    int m_nNbLecture = 0;
    int m_nNbEcriture = 0;
    uint32_t m_nReferences = 1;
    int m_nPartages = 0;
    std::vector<std::string> m_operations;
    std::vector<IVM*> m_detaches;
};

}  // namespace kvhost
