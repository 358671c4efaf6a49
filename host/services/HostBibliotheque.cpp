/*
 * Answers element requests from a process-wide table of paths, and logs the paths asked for. The
 * table, the refusals and the log share one mutex, which each public function takes before it
 * touches them. A successful answer creates a new element with its own copy of the names, so
 * elements never come back to the shared state. An element loads its whole file in bOpen; reads,
 * seeks and line reads then work on that copy in memory and fail while it is closed.
 */
#include "host/services/HostBibliotheque.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "base/abi/IXKVLElement.h"
#include "host/services/HostErreur.h"

namespace kvhost {
namespace {

// A path is in elements or in refus, never in both, because declaring it in one erases it from the
// other.
struct CEtatBibliotheque {
    std::mutex mutex;
    std::map<std::wstring, std::string> elements;  // path -> fixture file
    std::map<std::wstring, bool> refus;
    std::vector<std::wstring> requetes;
};

CEtatBibliotheque& EtatBibliotheque() {
    static CEtatBibliotheque s;
    return s;
}

// An element over a fixture file's bytes, read when it is opened; read only.
class CHostElementBibliotheque final : public IXKVLElement {
public:
    // The file is not touched here, so a wrong file name only shows up in bOpen.
    CHostElementBibliotheque(std::wstring sNom, std::string sFichier)
        : m_sNom(std::move(sNom)), m_sFichier(std::move(sFichier)) {}

    // The count starts at 1 for whoever receives the element. The result is kept in n because no
    // member can be read after the delete.
    uint32_t dwRelease() override {
        const uint32_t n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    uint32_t dwAddRef() override { return ++m_nRef; }
    // Only access 0 is accepted; the path, sharing and creation arguments are ignored, and the
    // file is the one given at construction.
    bool bOpen(CXError* pclErreur, const wchar_t*, int eAccess, int, int, int, int* pnCree) override {
        if (pnCree) *pnCree = 0;
        if (eAccess != 0) {
            RemplitErreurTexte(pclErreur, 3, 1113, L"Library elements are read only.");
            return false;
        }
        std::ifstream f(m_sFichier, std::ios::binary);
        if (!f) {
            RemplitErreurTexte(pclErreur, 3, 1111, L"The library element's file cannot be read.");
            return false;
        }
        m_octets.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        m_nPosition = 0;
        m_bOuvert = true;
        return true;
    }
    void Close() override {
        m_bOuvert = false;
        m_octets.clear();
        m_nPosition = 0;
    }
    bool bReopen(CXError* pclErreur, int eAccess, int eShare, int eCreate, int eFlag) override {
        // Closing first means that a failed reopen leaves the element closed and empty, not on its
        // former bytes.
        Close();
        return bOpen(pclErreur, m_sNom.c_str(), eAccess, eShare, eCreate, eFlag, nullptr);
    }
    bool bRead(CXError* pclErreur, int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) override {
        if (!m_bOuvert || nOffset < 0) return _bEchec(pclErreur, pnLu);
        m_nPosition = static_cast<uint64_t>(nOffset);
        return bRead(pclErreur, pCible, nTaille, pnLu);
    }
    bool bRead(CXError* pclErreur, void* pCible, uint32_t nTaille, uint32_t* pnLu) override {
        if (!m_bOuvert) return _bEchec(pclErreur, pnLu);
        // The comparison keeps the unsigned subtraction from wrapping when a seek went past the
        // end. With 10 bytes and the position at 8, a request for 5 copies 2; the next read
        // succeeds with 0 bytes.
        const uint64_t nReste = m_nPosition < m_octets.size() ? m_octets.size() - m_nPosition : 0;
        const uint32_t n = static_cast<uint32_t>(nReste < nTaille ? nReste : nTaille);
        if (n) std::memcpy(pCible, m_octets.data() + m_nPosition, n);
        m_nPosition += n;
        if (pnLu) *pnLu = n;
        return true;
    }
    bool bSeek(CXError* pclErreur, int64_t nOffset, int eOrigine) override {
        if (!m_bOuvert) return _bEchec(pclErreur, nullptr);
        // Origin 1 counts from the position, 2 from the end, any other value from the start: with
        // 10 bytes, origin 2 and offset -4 lead to 6.
        const int64_t nBase = eOrigine == 1 ? static_cast<int64_t>(m_nPosition)
                              : eOrigine == 2 ? static_cast<int64_t>(m_octets.size())
                                              : 0;
        // A target before the start fails and leaves the position alone; one past the end is
        // accepted.
        if (nBase + nOffset < 0) return _bEchec(pclErreur, nullptr);
        m_nPosition = static_cast<uint64_t>(nBase + nOffset);
        return true;
    }
    // The size is that of the bytes in memory, so it is 0 before the first opening and after
    // Close.
    int64_t oGetSize() override { return static_cast<int64_t>(m_octets.size()); }
    int64_t oGetSizeFast() override { return oGetSize(); }
    bool bReadLine(CXError* pclErreur, wchar_t* pszCible, uint32_t nTaille, int* pnLongueur, uint32_t) override {
        // Lines of a fixture are 8-bit text; each byte becomes one character.
        if (!m_bOuvert || !pszCible || nTaille == 0) return _bEchec(pclErreur, nullptr);
        uint32_t n = 0;
        // One place is kept for the final zero, and a longer line goes on in the next call: with
        // nTaille 4, "abcdef" comes out as "abc", then "def".
        while (m_nPosition < m_octets.size() && n + 1 < nTaille) {
            const unsigned char c = static_cast<unsigned char>(m_octets[m_nPosition++]);
            if (c == '\n') break;
            if (c != '\r') pszCible[n++] = c;
        }
        pszCible[n] = 0;
        if (pnLongueur) *pnLongueur = static_cast<int>(n);
        return true;
    }
    const wchar_t* pszGetName() override { return m_sNom.c_str(); }
    int64_t oGetOffset() override { return static_cast<int64_t>(m_nPosition); }
    bool bIsOpen() override { return m_bOuvert; }

private:
    // Being private, it leaves dwRelease as the way to destroy an element.
    ~CHostElementBibliotheque() = default;
    // The count is zeroed so that a caller who ignores the result does not use an old one.
    static bool _bEchec(CXError* pclErreur, uint32_t* pnLu) {
        if (pnLu) *pnLu = 0;
        RemplitErreurTexte(pclErreur, 3, 1114, L"The library element is not open.");
        return false;
    }

    std::atomic<uint32_t> m_nRef{1};
    std::wstring m_sNom;
    std::string m_sFichier;
    std::string m_octets;
    uint64_t m_nPosition = 0;
    bool m_bOuvert = false;
};

}  // namespace

void AjouteElementBibliotheque(const std::wstring& sChemin, const std::string& sFichier) {
    std::lock_guard<std::mutex> lock(EtatBibliotheque().mutex);
    EtatBibliotheque().elements[sChemin] = sFichier;
    EtatBibliotheque().refus.erase(sChemin);
}

void RefuseElementBibliotheque(const std::wstring& sChemin) {
    std::lock_guard<std::mutex> lock(EtatBibliotheque().mutex);
    EtatBibliotheque().elements.erase(sChemin);
    EtatBibliotheque().refus[sChemin] = true;
}

void EffaceBibliotheque() {
    std::lock_guard<std::mutex> lock(EtatBibliotheque().mutex);
    EtatBibliotheque().elements.clear();
    EtatBibliotheque().refus.clear();
    EtatBibliotheque().requetes.clear();
}

std::vector<std::wstring> RequetesBibliotheque() {
    std::lock_guard<std::mutex> lock(EtatBibliotheque().mutex);
    return EtatBibliotheque().requetes;
}

int nRepondRequeteElement(STRequeteElementVM* pstRequete, CXError* pclErreur) {
    // A request of another size is turned away before its other fields are read, and it is not
    // logged.
    if (!pstRequete || pstRequete->nTaille != sizeof(STRequeteElementVM) || !pstRequete->pszChemin ||
        !pstRequete->ppiElement)
        return 1;
    const std::wstring sChemin = pstRequete->pszChemin;
    std::string sFichier;
    {
        std::lock_guard<std::mutex> lock(EtatBibliotheque().mutex);
        // Logged before the lookup, so refused and unknown paths appear too, repeats included.
        EtatBibliotheque().requetes.push_back(sChemin);
        if (EtatBibliotheque().refus.count(sChemin)) {
            RemplitErreurTexte(pclErreur, 3, 1112, L"The virtual machine refuses this library element.");
            return 2;
        }
        const auto it = EtatBibliotheque().elements.find(sChemin);
        if (it == EtatBibliotheque().elements.end()) return 1;
        // Copied under the lock, so that the element can be created after it is released.
        sFichier = it->second;
    }
    *pstRequete->ppiElement = new CHostElementBibliotheque(sChemin, sFichier);
    return 0;
}

}  // namespace kvhost
