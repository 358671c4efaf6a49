/*
 * Binds functions registered by name to counted objects that a statement can call. The access made
 * by piCreeStoredProcDB looks a name up in the registry and hands back a procedure, its
 * description and an index; the procedure later uses that index to find the function again and run
 * it. The access and its procedures share the registry through shared_ptr, so it lives as long as
 * one of them does. An index stays good once given, since entries are replaced in place or
 * appended, never removed.
 */
#include "host/db/moteur/StoredProcDB.h"

#include <atomic>
#include <cwctype>

#include "base/containers/HashTableBounce.h"
#include "base/errors/XError.h"
#include "host/db/moteur/detail/ErreurMoteur.h"

namespace kvdb {

namespace {

// Both texts must end together: "ABS" and "abs" match, "ABS" and "ABSX" don't. Only a to z are
// folded, so accented letters must be identical. b must not be null.
bool bMemeNom(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const wchar_t x = a[i] >= L'a' && a[i] <= L'z' ? a[i] - 32 : a[i];
        const wchar_t y = b[i] >= L'a' && b[i] <= L'z' ? b[i] - 32 : b[i];
        if (x != y) return false;
    }
    return i == a.size() && !b[i];
}

// The counting shared by the three objects: a new object holds no
// reference, the last release destroys it.
template <class I>
class CCompte : public I {
public:
    void vAddRef() override { m_nReferences.fetch_add(1, std::memory_order_relaxed); }
    void vRelease() override {
        // fetch_sub returns the count before the subtraction, so 1 means this was the last
        // reference. acq_rel makes writes done through other references visible before the delete.
        if (m_nReferences.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

protected:
    virtual ~CCompte() = default;

private:
    std::atomic<int> m_nReferences{0};
};

// A copy made into another context, recorded in the table of copies.
template <class I, class T>
I* pCopie(T* pSource, CHashTableBounce* pclCopies, T* pNouveau) {
    // Both calls cast to I*, so the key is the same interface address in each. The copy returned
    // has a count of zero: its receiver takes the first reference.
    if (pclCopies && !pclCopies->bGetElement(static_cast<I*>(pSource), nullptr, nullptr))
        pclCopies->xAddElement(static_cast<I*>(pSource), static_cast<I*>(pNouveau));
    return pNouveau;
}

class CDescriptionProcedureDB final : public CCompte<ISQLProcedureDescription> {
public:
    explicit CDescriptionProcedureDB(uint16_t wTypeKL) : m_wTypeKL(wTypeKL) {}
    ISQLProcedureDescription* vxpiCopie(CHashTableBounce* pclCopies, ICopyContextInfo*, unsigned) override {
        return pCopie<ISQLProcedureDescription>(this, pclCopies, new CDescriptionProcedureDB(m_wTypeKL));
    }
    uint16_t vwGetTypeKL() override { return m_wTypeKL; }

private:
    uint16_t m_wTypeKL;
};

class CProcedureDB final : public CCompte<ISQLProcedure> {
public:
    explicit CProcedureDB(std::shared_ptr<CRegistreFonctionsDB> p) : m_pRegistre(std::move(p)) {}
    ISQLProcedure* vxpiCopie(CHashTableBounce* pclCopies, ICopyContextInfo*, unsigned) override {
        // The copy shares the registry, so an index bound through the source names the same
        // function here.
        return pCopie<ISQLProcedure>(this, pclCopies, new CProcedureDB(m_pRegistre));
    }
    void vxExecute(IVM* piVM, int32_t nIndice, ISQLProcedureDescription*, int32_t nArguments,
                   const STArgumentProcedure* pArguments, CAny* pclResultat) override {
        FonctionStockeeDB fn;
        if (!m_pRegistre->bGet(nIndice, &fn, nullptr)) xErreurMoteur(L"unknown stored function");
        if (!piVM) xErreurMoteur(L"no virtual machine for the stored function");
        // A null pArguments is accepted only with a count of 0.
        if (nArguments < 0 || (nArguments > 0 && !pArguments)) xErreurMoteur(L"invalid arguments");
        // fn is a copy taken under the registry's lock, which is free again by now: the function
        // may itself use the registry, and replacing its entry meanwhile doesn't disturb this
        // call.
        fn(piVM, nArguments, pArguments, pclResultat);
    }

private:
    std::shared_ptr<CRegistreFonctionsDB> m_pRegistre;
};

class CStoredProcDB final : public CCompte<ISQLStoredProc> {
public:
    explicit CStoredProcDB(std::shared_ptr<CRegistreFonctionsDB> p) : m_pRegistre(std::move(p)) {}
    ISQLStoredProc* vxpiCopie(CHashTableBounce* pclCopies, ICopyContextInfo*, unsigned) override {
        return pCopie<ISQLStoredProc>(this, pclCopies, new CStoredProcDB(m_pRegistre));
    }
    bool vbLieFonction(const wchar_t*, const wchar_t*, const wchar_t* pszNom, ISQLProcedure** ppiProcedure,
                       ISQLProcedureDescription** ppiDescription, int32_t* pnIndice) override {
        if (!pszNom || !ppiProcedure || !ppiDescription || !pnIndice) return false;
        const int n = m_pRegistre->nCherche(pszNom);
        uint16_t wTypeKL = 0;
        // The outputs are written only past this point, each object with one reference that the
        // caller must release.
        if (n < 0 || !m_pRegistre->bGet(n, nullptr, &wTypeKL)) return false;
        *ppiProcedure = new CProcedureDB(m_pRegistre);
        (*ppiProcedure)->vAddRef();
        *ppiDescription = new CDescriptionProcedureDB(wTypeKL);
        (*ppiDescription)->vAddRef();
        *pnIndice = n;
        return true;
    }

private:
    std::shared_ptr<CRegistreFonctionsDB> m_pRegistre;
};

}  // namespace

void CRegistreFonctionsDB::Enregistre(const std::wstring& sNom, uint16_t wTypeKL, FonctionStockeeDB fn) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    for (SFonction& f : m_tab) {
        if (bMemeNom(f.sNom, sNom.c_str())) {
            // Replacing in place keeps the entry's number, so procedures already bound run the new
            // function at their next call.
            f.wTypeKL = wTypeKL;
            f.fn = std::move(fn);
            return;
        }
    }
    m_tab.push_back({sNom, wTypeKL, std::move(fn)});
}

int CRegistreFonctionsDB::nCherche(const wchar_t* pszNom) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    for (size_t i = 0; i < m_tab.size(); ++i)
        if (bMemeNom(m_tab[i].sNom, pszNom)) return static_cast<int>(i);
    return -1;
}

bool CRegistreFonctionsDB::bGet(int nIndice, FonctionStockeeDB* pfn, uint16_t* pwTypeKL) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    if (nIndice < 0 || static_cast<size_t>(nIndice) >= m_tab.size()) return false;
    // Either output may be null: binding asks only for the type, execution only for the function.
    if (pfn) *pfn = m_tab[static_cast<size_t>(nIndice)].fn;
    if (pwTypeKL) *pwTypeKL = m_tab[static_cast<size_t>(nIndice)].wTypeKL;
    return true;
}

ISQLStoredProc* piCreeStoredProcDB(std::shared_ptr<CRegistreFonctionsDB> pRegistre) {
    ISQLStoredProc* pi = new CStoredProcDB(std::move(pRegistre));
    // Counts start at 0, so this is the caller's reference.
    pi->vAddRef();
    return pi;
}

}  // namespace kvdb
