// The HTTP header sets of web-service calls: CEntetesHTTP (names compared
// without regard to letter case, kept in places that a walk visits in order)
// and CWSEntetesHTTP, which also carries the content type and the body of a
// request. They are the IEntetesHTTP sets that the HTTP service reads.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "base/abi/IEntetesHTTP.h"
#include "base/abi/IObjetDictionnaire.h"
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
    // Appends the headers of an HTTP answer's raw header block, read by the
    // virtual machine's "InterfaceCOM" service, in order (a repeated name
    // stays repeated); nothing without that service.
    void AjouteEntetesReponse(const char* pszBloc, int nTaille);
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

// A key or value of the language as text.
std::wstring sTexteKL(const CAny& cl);
// Text as a value of the language.
void ValeurTexteKL(const wchar_t* psz, CAny* pclValeur);

// Result codes of the language's dictionaries and enumerators.
inline constexpr int kDICO_OK = 0;
inline constexpr int kDICO_ABSENT = static_cast<int>(0x80000001u);
inline constexpr int kDICO_NON_DISPONIBLE = static_cast<int>(0x80000002u);
inline constexpr int kDICO_NON_SUPPORTE = static_cast<int>(0x80000003u);
inline constexpr int kENUM_FIN = 1;

// The answer's headers of a wsRéponse, read by the language as a read-only
// dictionary: an absent name reads as an empty text.
class CDictionnaireEnteteHTTPWebService final : public CEntetesHTTP, public IObjetDictionnaire {
public:
    int vAddRef() override { return CEntetesHTTP::vAddRef(); }
    int vRelease() override { return CEntetesHTTP::vRelease(); }
    bool bExisteElement(const wchar_t* pszNom) { return vbEntetePresente(pszNom); }
    int nGetValeurElement(const wchar_t* pszNom, std::wstring* psValeur) const {
        const wchar_t* psz = vpszGetEntete(pszNom, nullptr);
        if (psValeur) *psValeur = psz ? psz : L"";
        return kDICO_OK;
    }
    // Setting, adding and removing are not supported.
    int nModifie() const { return kDICO_NON_SUPPORTE; }

    // ---- IObjetDictionnaire: keys and values as text ----
    int veExisteElementDictionnaire(const CAny& clCle, bool& bExiste, CCtxInfo*, CXError*) override;
    int veGetValeurElementDictionnaire(const CAny& clCle, CAny* pclValeur, CCtxInfo*, CXError*) override;
    IObjetEnumerateur* vpiGetEnumerateurDictionnaire(CCtxInfo*, CXError*) override;
};

// The walk of a header set by name and value (one reference on the set),
// also the language's enumerator of a header dictionary (its own reference
// count, 1 at construction).
class CEnumerateurEnteteHTTP final : public IObjetEnumerateur {
public:
    explicit CEnumerateurEnteteHTTP(IEntetesHTTP* piEntetes) : m_piEntetes(piEntetes) { m_piEntetes->vAddRef(); }
    ~CEnumerateurEnteteHTTP() { m_piEntetes->vRelease(); }
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    int veGetPremier(CCtxInfo*, CXError*) override { return nPremier(); }
    int veGetSuivant(CCtxInfo*, CXError*) override { return nSuivant(); }
    // The current value and name as text (empty when there is none).
    int veGetValeurCourante(CAny* pclValeur, CCtxInfo*, CXError*) override;
    int veGetCleCourante(CAny* pclCle, CCtxInfo*, CXError*) override;
    int veSetValeurCourante(const CAny& clValeur, CCtxInfo*, CXError*) override;
    CEnumerateurEnteteHTTP(const CEnumerateurEnteteHTTP&) = delete;
    CEnumerateurEnteteHTTP& operator=(const CEnumerateurEnteteHTTP&) = delete;
    // 0 on a header, kENUM_FIN at the end.
    int nPremier();
    int nSuivant();
    const CXYString<wchar_t>& sGetValeur() const { return m_sValeur; }
    const CXYString<wchar_t>& sGetCle() const { return m_sNom; }
    // The current header takes the value; kDICO_ABSENT before the walk.
    int nSetValeur(const wchar_t* pszValeur);
    int nGetIndice() const { return kDICO_NON_DISPONIBLE; }

private:
    IEntetesHTTP* m_piEntetes;
    std::atomic<int> m_nRef{1};
    unsigned m_nPosition = 0;
    CXYString<wchar_t> m_sNom;
    CXYString<wchar_t> m_sValeur;
};
