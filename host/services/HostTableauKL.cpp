/*
 * Implements the array object handed to modules as a reference-counted vector of CAny values. An
 * array starts empty with one reference, is sized or grown by its caller, and deletes itself when
 * the last reference goes. Element access is done under the array's own mutex, and bad positions
 * are reported by a false return, not by an exception.
 */
#include "host/services/HostTableauKL.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "base/abi/IKLTableau.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "host/services/HostServices.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {
namespace {

std::atomic<int> gnTableauxVivants{0};

class CHostTableauKL final : public IKLTableau {
public:
    CHostTableauKL() {
        InitialiseAllocateur(); ++gnTableauxVivants; }
    uint32_t dwRelease() override {
        // Kept in a local because the member no longer exists after the delete.
        const uint32_t n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    uint32_t dwReleaseErreur(CXError*) override { return dwRelease(); }
    uint32_t dwAddRef() override { return ++m_nRef; }
    bool bAlloueElements(uint16_t nType, int n, IVM*, CXError*) override {
        if (n < 0) return false;
        std::lock_guard<std::mutex> verrou(m_mutex);
        m_nType = nType;
        // Elements below n that already exist keep their values; bAlloueElementsType empties them
        // all instead.
        m_tab.resize(static_cast<size_t>(n));
        return true;
    }
    bool bCopie(IKLTableau* piSource, int, int) override {
        // Fails for null and for another implementation of the interface, whose elements can't be
        // reached from here.
        auto* pcl = dynamic_cast<CHostTableauKL*>(piSource);
        if (!pcl) return false;
        if (pcl == this) return true;
        // The source is copied under its lock and swapped in under this one's. The two locks are
        // never held together, so two arrays copying each other can't deadlock. The old elements
        // end up in tab and are destroyed after the lock is released.
        std::vector<CAny> tab;
        {
            std::lock_guard<std::mutex> verrou(pcl->m_mutex);
            tab = pcl->m_tab;
        }
        std::lock_guard<std::mutex> verrou(m_mutex);
        m_tab.swap(tab);
        return true;
    }
    bool bGetElement(int n, CAny* pclValeur, CXError*) override {
        std::lock_guard<std::mutex> verrou(m_mutex);
        if (!pclValeur || n < 0 || n >= static_cast<int>(m_tab.size())) return false;
        *pclValeur = m_tab[static_cast<size_t>(n)];
        return true;
    }
    // A position at the end appends: the array grows one element at a time.
    bool bSetElement(int n, const CAny* pclValeur, CXError*) override {
        std::lock_guard<std::mutex> verrou(m_mutex);
        // With 3 elements, positions 0 to 2 overwrite, 3 appends and 4 is refused.
        if (!pclValeur || n < 0 || n > static_cast<int>(m_tab.size())) return false;
        if (n == static_cast<int>(m_tab.size())) m_tab.emplace_back();
        m_tab[static_cast<size_t>(n)] = *pclValeur;
        return true;
    }
    // A class of a module: n empty elements, which the module fills with
    // its objects (bSetElementObjet).
    bool bAlloueElementsType(ITypeDescription*, int n, IVM*, CXError*) override {
        if (n < 0) return false;
        std::lock_guard<std::mutex> verrou(m_mutex);
        m_nType = ANYTYPE_KLMOSA;
        m_tab.assign(static_cast<size_t>(n), CAny());
        return true;
    }
    bool bSetElementObjet(IObjetBase* piObjet, int n, CXError*) override {
        std::lock_guard<std::mutex> verrou(m_mutex);
        // No append here, unlike bSetElement: the size must have been set beforehand.
        if (n < 0 || n >= static_cast<int>(m_tab.size())) return false;
        CAny& cl = m_tab[static_cast<size_t>(n)];
        cl.__SetType(ANYTYPE_KLMOSA);
        cl.SetValue(piObjet);
        return true;
    }
    int nGetNbElements() override {
        std::lock_guard<std::mutex> verrou(m_mutex);
        return static_cast<int>(m_tab.size());
    }

private:
    // Private, so an array can only end through dwRelease.
    ~CHostTableauKL() { --gnTableauxVivants; }
    std::atomic<uint32_t> m_nRef{1};
    std::mutex m_mutex;
    uint16_t m_nType = 0;
    std::vector<CAny> m_tab;
};

}  // namespace

// The caller owns the first reference and gives it up with dwRelease.
IKLTableau* piCreeTableauKL(int) { return new CHostTableauKL(); }

// Back at its earlier value once the arrays created since are released, which makes leaks visible.
int nGetNbTableauxVivants() { return gnTableauxVivants.load(); }

}  // namespace kvhost
