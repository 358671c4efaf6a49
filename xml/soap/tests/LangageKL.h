// The language's structures and arrays as the SOAP tests stand them in for
// the virtual machine: a structure holds its members in declaration order,
// an array its elements; the stand-in virtual machine's value assignment
// (slot 205) and variable making (slot 206) are handed functions that copy
// them to and from schema-typed variables, members matched by name, the way
// the virtual machine does.
#pragma once
#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/ITableauExterne.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "host/services/HostVM.h"
#include "xml/entite/ObjetEntiteXSD.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace soapessai {

// What a member of a structure type is: a simple value of a type code, a
// structure of a type name, or an array of either.
struct CMembreKL {
    std::wstring sNom;
    int nType = ANYTYPE_KLDSTRW;  // 0: a structure
    std::wstring sStructure;
    bool bTableau = false;
};

class CTypesKL;

class CStructureKL final : public IObjetBase {
public:
    CStructureKL(std::wstring sType, std::vector<std::pair<std::wstring, CAny>> membres)
        : m_sType(std::move(sType)), m_membres(std::move(membres)) {}
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    CAny* pMembre(const std::wstring& s) {
        for (auto& [n, v] : m_membres)
            if (n == s) return &v;
        return nullptr;
    }
    std::wstring m_sType;
    std::vector<std::pair<std::wstring, CAny>> m_membres;

private:
    ~CStructureKL() = default;
    std::atomic<int> m_nRef{1};
};

class CTableauKL final : public IObjetBase, public ITableauExterne, public IKLTableau {
public:
    // Elements of a simple type code, or structures of that type (nType 0).
    CTableauKL(int nType, std::wstring sStructure, const CTypesKL* pTypes)
        : m_nType(nType), m_sStructure(std::move(sStructure)), m_pTypes(pTypes) {}
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    ITableauExterne* vpiAsITableauExterne() override { return this; }
    IKLTableau* vpiGetIKLTableau() override { return this; }
    int vnGetNbElement() override { return static_cast<int>(m_elements.size()); }
    bool vbGetElement(int i, CAny* pcl, CXError*) override {
        if (i < 0 || i >= vnGetNbElement() || !pcl) return false;
        *pcl = m_elements[static_cast<size_t>(i)];
        return true;
    }
    uint32_t dwRelease() override { return static_cast<uint32_t>(vRelease()); }
    uint32_t dwReleaseErreur(CXError*) override { return dwRelease(); }
    uint32_t dwAddRef() override { return static_cast<uint32_t>(vAddRef()); }
    bool bAlloueElements(uint16_t nType, int n, IVM*, CXError*) override;
    bool bCopie(IKLTableau*, int, int) override { return false; }
    bool bGetElement(int i, CAny* pcl, CXError* pclErreur) override { return vbGetElement(i, pcl, pclErreur); }
    bool bSetElement(int i, const CAny* pcl, CXError*) override {
        if (i < 0 || i >= vnGetNbElement() || !pcl) return false;
        m_elements[static_cast<size_t>(i)] = *pcl;
        return true;
    }
    void Ajoute(const CAny& cl) { m_elements.push_back(cl); }
    int m_nType;
    std::wstring m_sStructure;
    std::vector<CAny> m_elements;

private:
    ~CTableauKL() = default;
    const CTypesKL* m_pTypes;
    std::atomic<int> m_nRef{1};
};

// An object value (type 108) holding the object; the object's creator's
// reference is handed over to the value.
inline CAny ValeurObjet(IObjetBase* pi) {
    CAny a;
    a.__SetType(ANYTYPE_KLOBJET);
    a.SetValue(pi);
    pi->vRelease();
    return a;
}
inline CAny ValeurTexte(const wchar_t* psz) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    a.SetValueFromUNICODE(psz);
    return a;
}
inline CAny ValeurEntier(int n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    return a;
}
inline std::wstring sTexteDe(const CAny& a) {
    if (a.nGetTypeCode() == 0) return L"";
    CXYString<wchar_t> s;
    a.__nFillString(s, nullptr);
    return s.pszGet() ? s.pszGet() : L"";
}
// The language object of an object value (108), or null.
template <typename T>
T* pObjet(const CAny& a) {
    if (a.nGetTypeCode() != ANYTYPE_KLOBJET) return nullptr;
    IObjetBase* pi = nullptr;
    a.nFillBuffer(&pi);
    return dynamic_cast<T*>(pi);
}
// The schema-typed variable of a dynamic-object value (111), or null.
inline CEntiteXSD* pclVariableDe(const CAny& a) {
    if (a.nGetTypeCode() != ANYTYPE_KLMOSA) return nullptr;
    IObjetBase* pi = nullptr;
    a.nFillBuffer(&pi);
    IObjetComposante* pc = pi ? pi->vpiGetIObjetComposante() : nullptr;
    auto* pcl = dynamic_cast<CEntiteXSD*>(pc);
    if (pc) pc->vRelease();
    return pcl;
}

// A value as one line: texts as they are, structures as "{name=...}",
// arrays as "[...]".
inline std::wstring sForme(const CAny& a) {
    if (auto* s = pObjet<CStructureKL>(a)) {
        std::wstring r = s->m_sType + L"{";
        for (size_t i = 0; i < s->m_membres.size(); ++i)
            r += (i ? L";" : L"") + s->m_membres[i].first + L"=" + sForme(s->m_membres[i].second);
        return r + L"}";
    }
    if (auto* t = pObjet<CTableauKL>(a)) {
        std::wstring r = L"[";
        for (size_t i = 0; i < t->m_elements.size(); ++i) r += (i ? L"," : L"") + sForme(t->m_elements[i]);
        return r + L"]";
    }
    return sTexteDe(a);
}

// The structure types the application declares, and the two operations of
// the virtual machine over them.
class CTypesKL {
public:
    void Declare(const std::wstring& sNom, std::vector<CMembreKL> membres) { m_types[sNom] = std::move(membres); }

    // A new variable of a structure type (members empty of their types), or
    // null for an unknown type.
    CStructureKL* pNouvelle(const std::wstring& sType) const {
        auto it = m_types.find(sType);
        if (it == m_types.end()) return nullptr;
        std::vector<std::pair<std::wstring, CAny>> membres;
        for (const CMembreKL& m : it->second) {
            CAny v;
            if (m.bTableau)
                v = ValeurObjet(new CTableauKL(m.nType, m.sStructure, this));
            else if (m.nType == 0) {
                CStructureKL* p = pNouvelle(m.sStructure);
                if (!p) return nullptr;
                v = ValeurObjet(p);
            } else
                v.__SetType(static_cast<uint16_t>(m.nType));
            membres.emplace_back(m.sNom, v);
        }
        return new CStructureKL(sType, std::move(membres));
    }

    // Slot 206.
    int bCreeVariable(const STDescriptionVariableVM& st, CXError*) const {
        const std::wstring sType = st.pszNomType ? st.pszNomType : L"";
        if (st.bTableau) {
            *st.pclVariable = ValeurObjet(new CTableauKL(st.nType, st.nType == 0 ? sType : L"", this));
            return 1;
        }
        CStructureKL* p = pNouvelle(sType);
        if (!p) return 0;
        *st.pclVariable = ValeurObjet(p);
        return 1;
    }

    // Slot 205: a language structure into a schema-typed variable, or a
    // schema-typed variable into a language structure.
    int bAffecteVariable(CAny* pDestination, const CAny* pSource, CXError* pclErreur) const {
        if (CEntiteXSD* pclCible = pclVariableDe(*pDestination))
            if (auto* s = pObjet<CStructureKL>(*pSource)) return bVersVariable(pclCible, *s, pclErreur);
        if (auto* s = pObjet<CStructureKL>(*pDestination))
            if (CEntiteXSD* pclSource = pclVariableDe(*pSource)) return bDepuisVariable(*s, pclSource, pclErreur);
        return 0;
    }

    // Hands both operations to a stand-in virtual machine.
    void Installe(kvhost::CHostVM& vm) const {
        vm.SetCreeVariable([this](const STDescriptionVariableVM& st, CXError* e) { return bCreeVariable(st, e); });
        vm.SetAffecteVariable([this](CAny* d, const CAny* s, CXError* e) { return bAffecteVariable(d, s, e); });
    }

private:
    static CEntiteXSD* pclGetMembre(CEntiteXSD* pcl, const std::wstring& sNom, bool bSansCreation, CXError* pclErreur) {
        IObjetBase* pi = pcl->vpiGetSousElement(sNom.c_str(), bSansCreation ? 1 : 0, nullptr, pclErreur);
        if (!pi) return nullptr;
        IObjetComposante* pc = pi->vpiGetIObjetComposante();
        auto* pclTrouve = dynamic_cast<CEntiteXSD*>(pc);
        if (pclTrouve) pclTrouve->vAddRef();
        if (pc) pc->vRelease();
        pi->vRelease();
        return pclTrouve;
    }
    static bool bOk(CXError* pclErreur) { return !pclErreur || !pclErreur->bEstErreur(); }

    int bValeurVersVariable(CEntiteXSD* pclCible, const CAny& v, CXError* pclErreur) const {
        if (auto* s = pObjet<CStructureKL>(v)) return bVersVariable(pclCible, *s, pclErreur);
        pclCible->SetValeur(&v, pclErreur);
        return bOk(pclErreur);
    }
    int bVersVariable(CEntiteXSD* pclCible, CStructureKL& s, CXError* pclErreur) const {
        for (auto& [sNom, v] : s.m_membres) {
            CEntiteXSD* pclMembre = pclGetMembre(pclCible, sNom, false, pclErreur);
            if (!pclMembre) return 0;
            int b = 1;
            if (auto* t = pObjet<CTableauKL>(v)) {
                for (size_t i = 0; b && i < t->m_elements.size(); ++i) {
                    CEntiteXSD* pclOcc = pclMembre->pclGetEntiteHomonyme(static_cast<int>(i));
                    b = pclOcc && bValeurVersVariable(pclOcc, t->m_elements[i], pclErreur);
                    if (pclOcc) pclOcc->vRelease();
                }
            } else {
                b = bValeurVersVariable(pclMembre, v, pclErreur);
            }
            pclMembre->vRelease();
            if (!b) return 0;
        }
        return 1;
    }
    int bDepuisVariable(CStructureKL& s, CEntiteXSD* pclSource, CXError* pclErreur) const {
        for (auto& [sNom, v] : s.m_membres) {
            CXError clAbsent(&gstMyModuleInfo4);
            CEntiteXSD* pclMembre = pclGetMembre(pclSource, sNom, true, &clAbsent);
            if (!pclMembre) continue;  // a member the element lacks stays empty
            int b = 1;
            if (auto* t = pObjet<CTableauKL>(v)) {
                const int n = pclMembre->GetOccurrence();
                t->m_elements.clear();
                for (int i = 0; b && i < n; ++i) {
                    CEntiteXSD* pclOcc = pclMembre->pclGetEntiteHomonyme(i);
                    CAny e;
                    if (t->m_nType == 0) {
                        CStructureKL* p = pNouvelle(t->m_sStructure);
                        b = p && pclOcc && bDepuisVariable(*p, pclOcc, pclErreur);
                        if (p) e = ValeurObjet(p);
                    } else if (pclOcc) {
                        pclOcc->GetValeur(&e, pclErreur);
                    }
                    if (pclOcc) pclOcc->vRelease();
                    t->Ajoute(e);
                }
            } else if (auto* st = pObjet<CStructureKL>(v)) {
                b = bDepuisVariable(*st, pclMembre, pclErreur);
            } else {
                pclMembre->GetValeur(&v, pclErreur);
                b = bOk(pclErreur);
            }
            pclMembre->vRelease();
            if (!b) return 0;
        }
        return 1;
    }

    std::map<std::wstring, std::vector<CMembreKL>> m_types;
};

inline bool CTableauKL::bAlloueElements(uint16_t nType, int n, IVM*, CXError*) {
    if (n < 0) return false;
    m_elements.clear();
    for (int i = 0; i < n; ++i) {
        CAny e;
        if (m_nType == 0) {
            CStructureKL* p = m_pTypes ? m_pTypes->pNouvelle(m_sStructure) : nullptr;
            if (!p) return false;
            e = ValeurObjet(p);
        } else {
            e.__SetType(nType ? nType : static_cast<uint16_t>(m_nType));
        }
        m_elements.push_back(e);
    }
    return true;
}

}  // namespace soapessai
