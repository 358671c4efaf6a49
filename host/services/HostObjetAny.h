// The stand-in virtual machine's value objects (IObjetAny, values of type
// 143), as its global factory makes them (IGlobalFactory::piCreeObjetAny):
// an object holds named members in the order they were added; a member holds
// a value, an object or an array of elements (each element a member of its
// own). Modules fill them through the interfaces; tests read them back with
// the readers below. Counts are atomic; s_nVivants lets tests check that
// every object and member came back.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/IObjetBase.h"
#include "base/values/Any.h"

namespace kvhost {

class CHostMembreObjetAny;

class CHostObjetAny final : public IObjetAny {
public:
    // A new empty object with one reference for the caller.
    static CHostObjetAny* pCree();
    // The object a value of type 143 holds (not counted), null for any
    // other value or an object of another machine.
    static CHostObjetAny* pclDe(const CAny& cl);

    int vAddRef() override;
    int vRelease() override;
    IMembreObjetAny* vpiAjouteMembre(const wchar_t* pszNom, CXError* pclErreur) override;
    IMembreObjetAny* vpiGetMembre(const wchar_t* pszNom) override;

    // ---- readers for the tests ----
    // The members' names in order.
    std::vector<std::wstring> Noms() const;
    // The member of that name (not counted), null when it has none.
    CHostMembreObjetAny* pclMembre(const std::wstring& sNom) const;
    // The text of a value member ("" when absent or not convertible), its
    // type code (-1 when absent), the object of an object member.
    std::wstring sTexte(const std::wstring& sNom) const;
    int nType(const std::wstring& sNom) const;
    CHostObjetAny* pclObjet(const std::wstring& sNom) const;

    int nGetRef() const { return m_nRef.load(); }
    static int s_nVivants();

private:
    CHostObjetAny();
    ~CHostObjetAny();
    std::atomic<int> m_nRef{1};
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::wstring, CHostMembreObjetAny*>> m_membres;  // one reference each
};

class CHostMembreObjetAny final : public IMembreObjetAny {
public:
    static CHostMembreObjetAny* pCree();
    int vAddRef() override;
    int vRelease() override;
    bool vbSetValeur(const CAny* pclValeur, CXError* pclErreur) override;
    bool vbGetValeur(CAny* pclValeur, CXError* pclErreur) override;
    IObjetAny* vpiDevientObjet(CXError* pclErreur) override;
    IMembreObjetAny* vpiAjouteElement(CXError* pclErreur) override;

    // ---- readers for the tests ----
    // A copy of the value (an object member: type 143; an array: empty).
    CAny clValeur() const;
    CHostObjetAny* pclObjet() const;  // not counted
    bool bTableau() const;
    // The elements of an array member (not counted).
    std::vector<CHostMembreObjetAny*> Elements() const;

    static int s_nVivants();

private:
    CHostMembreObjetAny();
    ~CHostMembreObjetAny();
    void _Vide();
    std::atomic<int> m_nRef{1};
    mutable std::mutex m_mutex;
    CAny m_clValeur;                                 // a value member
    CHostObjetAny* m_pclObjet = nullptr;             // an object member, one reference
    bool m_bTableau = false;
    std::vector<CHostMembreObjetAny*> m_elements;    // an array member, one reference each
};

}  // namespace kvhost
