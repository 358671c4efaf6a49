// The HTTP header sets of web-service calls: CEntetesHTTP (names compared
// without regard to letter case, kept in places that a walk visits in order)
// and CWSEntetesHTTP, which also carries the content type and the body of a
// request. They are the IEntetesHTTP sets that the HTTP service reads.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IEntetesHTTP.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"

class CEntetesHTTP : public IEntetesHTTP, public CAddRefReleaseNoCheck {
public:
    CEntetesHTTP() = default;
    ~CEntetesHTTP() override = default;
    CEntetesHTTP(const CEntetesHTTP&) = delete;
    CEntetesHTTP& operator=(const CEntetesHTTP&) = delete;

    int vAddRef() override { return CAddRefReleaseNoCheck::AddRef(); }
    int vRelease() override { return CAddRefReleaseNoCheck::Release(); }
    uint32_t dwGetVersionIEnteteHTTP() const override { return 2; }
    void vSetEntete(const wchar_t* pszNom, const wchar_t* pszValeur) override;
    const wchar_t* vpszGetEntete(const wchar_t* pszNom, const wchar_t* pszAbsent) const override;
    bool vbParcoursEntetes(unsigned* pnPosition, CXYString<wchar_t>* pclValeur,
                           CXYString<wchar_t>* pclNom) const override;
    bool vbEntetePresente(const wchar_t* pszNom) override { return _nTrouve(pszNom) >= 0; }
    void vSupprimeEntete(const wchar_t* pszNom) override;
    void vCopieEntetes(const IEntetesHTTP& clAutre) override;
    void vSupprimeTout() override;

    // Adds a header, even when one of that name is there already.
    void AjouteEntete(const wchar_t* pszNom, const wchar_t* pszValeur);
    size_t nGetNbEntetes() const;

private:
    struct CPlace {
        bool bOccupee = false;
        std::wstring sNom;
        std::wstring sValeur;
    };
    int _nTrouve(const wchar_t* pszNom) const;
    // Places in walk order; an addition takes the place freed last.
    std::vector<CPlace> m_tabPlaces;
    std::vector<size_t> m_tabLibres;
};

// A request's header set with its content type and body.
class CWSEntetesHTTP final : public CEntetesHTTP {
public:
    CXYString<wchar_t> m_sTypeContenu;
    CKLBIN m_clCorps;
};
