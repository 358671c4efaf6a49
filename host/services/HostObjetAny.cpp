/*
 * Implements a dynamic object as an ordered list of named members, where a member holds a plain
 * value, a nested object or an array of further members. Both types are reference counted: a
 * container owns one reference on each child, and the vpi methods add another for their caller.
 * The other lookups lend pointers without a reference. Each instance guards its content with its
 * own mutex, and two process-wide counters track live instances.
 */
#include "host/services/HostObjetAny.h"

#include <cstring>

#include "base/strings/kldstr.h"

namespace kvhost {

namespace {
std::atomic<int> gnObjetsAnyVivants{0};
std::atomic<int> gnMembresVivants{0};
}  // namespace

// ---- CHostObjetAny ----

CHostObjetAny::CHostObjetAny() { ++gnObjetsAnyVivants; }
// Gives up only the list's own references; a member still held elsewhere outlives the object.
CHostObjetAny::~CHostObjetAny() {
    for (auto& [s, p] : m_membres) p->vRelease();
    --gnObjetsAnyVivants;
}

CHostObjetAny* CHostObjetAny::pCree() { return new CHostObjetAny(); }

// Null for another type, a null value or a failed read (results from 100 up). The dynamic_cast
// also gives null for an IObjetAny of another class.
CHostObjetAny* CHostObjetAny::pclDe(const CAny& cl) {
    if (cl.nGetTypeCode() != ANYTYPE_KLOBJET_ANY || cl.bIsNull()) return nullptr;
    IObjetAny* pi = nullptr;
    if (cl.nFillBuffer(&pi) >= 100 || !pi) return nullptr;
    return dynamic_cast<CHostObjetAny*>(pi);
}

int CHostObjetAny::vAddRef() { return ++m_nRef; }
int CHostObjetAny::vRelease() {
    // The count is copied first because the object no longer exists after the delete.
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

// Adding a name twice gives the existing member with its content intact. The search and the
// insertion share one lock, so two threads cannot add the same name twice.
IMembreObjetAny* CHostObjetAny::vpiAjouteMembre(const wchar_t* pszNom, CXError*) {
    if (!pszNom) return nullptr;
    std::lock_guard<std::mutex> verrou(m_mutex);
    for (auto& [s, p] : m_membres)
        if (s == pszNom) {
            p->vAddRef();
            return p;
        }
    CHostMembreObjetAny* p = CHostMembreObjetAny::pCree();
    m_membres.emplace_back(pszNom, p);
    // The creation reference stays with m_membres; this one is for the caller, who must release
    // it.
    p->vAddRef();
    return p;
}

IMembreObjetAny* CHostObjetAny::vpiGetMembre(const wchar_t* pszNom) {
    CHostMembreObjetAny* p = pszNom ? pclMembre(pszNom) : nullptr;
    if (p) p->vAddRef();
    return p;
}

std::vector<std::wstring> CHostObjetAny::Noms() const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    std::vector<std::wstring> tab;
    for (const auto& [s, p] : m_membres) tab.push_back(s);
    return tab;
}

// Lends the pointer without adding a reference. It takes the lock itself, so callers must not
// already hold it.
CHostMembreObjetAny* CHostObjetAny::pclMembre(const std::wstring& sNom) const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    for (const auto& [s, p] : m_membres)
        if (s == sNom) return p;
    return nullptr;
}

// Codes 1 to 9 and 14 are read as an int, so a code 8 value of 42 gives "42"; others are read as
// text. An unknown member and an unreadable value both give an empty string.
std::wstring CHostObjetAny::sTexte(const std::wstring& sNom) const {
    CHostMembreObjetAny* p = pclMembre(sNom);
    if (!p) return std::wstring();
    const CAny cl = p->clValeur();
    const unsigned nCode = cl.nGetTypeCode();
    if ((nCode >= 1 && nCode <= 9) || nCode == 14) {
        int n = 0;
        return cl.nGetINT(&n) < 100 ? std::to_wstring(n) : std::wstring();
    }
    CXYString<wchar_t> s;
    if (cl.__nFillString(s, nullptr) >= 100 || !s.pszGet()) return std::wstring();
    return s.pszGet();
}

// -1 means there is no such member, which a type code cannot be confused with.
int CHostObjetAny::nType(const std::wstring& sNom) const {
    CHostMembreObjetAny* p = pclMembre(sNom);
    return p ? static_cast<int>(p->clValeur().nGetTypeCode()) : -1;
}

CHostObjetAny* CHostObjetAny::pclObjet(const std::wstring& sNom) const {
    CHostMembreObjetAny* p = pclMembre(sNom);
    return p ? p->pclObjet() : nullptr;
}

int CHostObjetAny::s_nVivants() { return gnObjetsAnyVivants.load(); }

// ---- CHostMembreObjetAny ----

CHostMembreObjetAny::CHostMembreObjetAny() { ++gnMembresVivants; }
CHostMembreObjetAny::~CHostMembreObjetAny() {
    _Vide();
    --gnMembresVivants;
}

CHostMembreObjetAny* CHostMembreObjetAny::pCree() { return new CHostMembreObjetAny(); }

int CHostMembreObjetAny::vAddRef() { return ++m_nRef; }
int CHostMembreObjetAny::vRelease() {
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

// Called with the lock held (or from the destructor).
void CHostMembreObjetAny::_Vide() {
    if (m_pclObjet) m_pclObjet->vRelease();
    m_pclObjet = nullptr;
    for (CHostMembreObjetAny* p : m_elements) p->vRelease();
    m_elements.clear();
    m_bTableau = false;
    m_clValeur = CAny();
}

// A null value is accepted and simply empties the member.
bool CHostMembreObjetAny::vbSetValeur(const CAny* pclValeur, CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    _Vide();
    if (pclValeur) m_clValeur = *pclValeur;
    return true;
}

bool CHostMembreObjetAny::vbGetValeur(CAny* pclValeur, CXError*) {
    // No lock here, because clValeur takes it.
    if (!pclValeur) return false;
    *pclValeur = clValeur();
    return true;
}

IObjetAny* CHostMembreObjetAny::vpiDevientObjet(CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    // A second call releases the first nested object and starts an empty one; it does not return
    // the old one.
    _Vide();
    m_pclObjet = CHostObjetAny::pCree();
    m_pclObjet->vAddRef();
    return m_pclObjet;
}

IMembreObjetAny* CHostMembreObjetAny::vpiAjouteElement(CXError*) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    // Only the first element replaces the previous content. A member holding 5 loses it on the
    // first call, and a second call then gives an array of two.
    if (!m_bTableau) {
        _Vide();
        m_bTableau = true;
    }
    CHostMembreObjetAny* p = pCree();
    m_elements.push_back(p);
    p->vAddRef();
    return p;
}

// The nested object comes first, then the array, which reads as an empty value, then the plain
// value.
CAny CHostMembreObjetAny::clValeur() const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    if (m_pclObjet) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLOBJET_ANY, 0);
        // Stored as an IObjetAny pointer, the type pclDe reads back.
        cl.SetValue(static_cast<IObjetAny*>(m_pclObjet));
        return cl;
    }
    return m_bTableau ? CAny() : m_clValeur;
}

CHostObjetAny* CHostMembreObjetAny::pclObjet() const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_pclObjet;
}

bool CHostMembreObjetAny::bTableau() const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_bTableau;
}

// The list is a copy, but its pointers are lent: they last only while the member keeps those
// elements.
std::vector<CHostMembreObjetAny*> CHostMembreObjetAny::Elements() const {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_elements;
}

int CHostMembreObjetAny::s_nVivants() { return gnMembresVivants.load(); }

}  // namespace kvhost
