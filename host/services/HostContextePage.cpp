/*
 * Plays a browser that follows one redirect of an identification, and keeps session elements'
 * bytes from one simulated request to the next, with one mutex guarding the state of both. An
 * exchange fills in a random state, sends a single GET and turns the Location header of the answer
 * into a request line. A declared element is held with one reference until it is withdrawn, the
 * request ends or the page mode is reset. Ending the request saves its bytes by name, and a later
 * declaration under that name hands them back. The network request, the reading and writing of
 * element data and the releases run with the mutex unlocked.
 */
#include "host/services/HostContextePage.h"

#include <strings.h>

#include <algorithm>

#include "base/abi/IHTTP.h"
#include "base/abi/ISessionQSxElement.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/SimpleBuffer.h"
#include "base/random/KVSystemRandom.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/services/HostHTTP.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {

namespace {
// Sixteen random bytes become 32 hex digits, high half first (0x3A gives "3a"). Such digits need
// no percent-escaping in a query, so the returned state can be compared as plain text.
std::string sEtatAleatoire() {
    unsigned char aby[16];
    CKVSystemRandom::GenerateBuffer(aby, sizeof(aby));
    static const char* const kHex = "0123456789abcdef";
    std::string s;
    for (unsigned char c : aby) {
        s += kHex[c >> 4];
        s += kHex[c & 15];
    }
    return s;
}

std::wstring sLarge(const std::string& s) {
    CXYString<wchar_t> w;
    w.nAffecteConversionExplicite(CXYString<char>(s.c_str()), 65001, 0, nullptr);
    return w.pszGet();
}

// The value of the header of that name (case ignored) in a header block.
bool bEntete(const std::string& sBloc, const char* pszNom, std::string& sValeur) {
    const size_t nNom = strlen(pszNom);
    size_t i = 0;
    while (i < sBloc.size()) {
        size_t f = sBloc.find('\n', i);
        // A last line without a newline is still examined; i then passes the end and stops the
        // loop.
        if (f == std::string::npos) f = sBloc.size();
        std::string sLigne = sBloc.substr(i, f - i);
        if (!sLigne.empty() && sLigne.back() == '\r') sLigne.pop_back();
        // The length test comes first so that sLigne[nNom] exists. The colon right after the name
        // keeps "Location" from matching "Location-X: a", and a status line such as "HTTP/1.1 302
        // Found" is passed over the same way.
        if (sLigne.size() > nNom && sLigne[nNom] == ':' && strncasecmp(sLigne.c_str(), pszNom, nNom) == 0) {
            size_t d = nNom + 1;
            while (d < sLigne.size() && (sLigne[d] == ' ' || sLigne[d] == '\t')) ++d;
            sValeur = sLigne.substr(d);
            return true;
        }
        i = f + 1;
    }
    return false;
}

// The "state" value of a query, as it stands.
std::string sEtatDe(const std::string& sAdresse) {
    const size_t q = sAdresse.find('?');
    if (q == std::string::npos) return std::string();
    std::string sQuery = sAdresse.substr(q + 1);
    // The fragment is cut off before the split, so "?state=ab#x" gives "ab" and not "ab#x".
    const size_t d = sQuery.find('#');
    if (d != std::string::npos) sQuery.resize(d);
    size_t i = 0;
    while (i <= sQuery.size()) {
        size_t f = sQuery.find('&', i);
        if (f == std::string::npos) f = sQuery.size();
        const std::string p = sQuery.substr(i, f - i);
        // The name must open the parameter: "mystate=1" is not taken. The first match wins.
        if (p.rfind("state=", 0) == 0) return p.substr(6);
        i = f + 1;
    }
    return std::string();
}
}  // namespace

bool CHostContextePage::vbGetURLRedirection(int, CXYString<char>& sAdresse) {
    std::lock_guard<std::mutex> v(m_mtx);
    sAdresse = m_sRedirection.c_str();
    return true;
}

bool CHostContextePage::vbEchangeNavigateur(const CXYString<char>& sAdresse, IVM*, const wchar_t*, CXYString<char>& sReponse,
                                            CXError*) {
    std::string s = sAdresse.pszGet();
    const std::string sEtat = sEtatAleatoire();
    // The placeholder is nine characters long and its first occurrence is replaced. n is kept
    // because the state is checked on return only if it was sent.
    const size_t n = s.find("[%STATE%]");
    if (n != std::string::npos) s.replace(n, 9, sEtat);
    {
        std::lock_guard<std::mutex> v(m_mtx);
        // The address is recorded before the failure switch is read, so sDerniereAdresse also
        // tells where a failed exchange would have gone.
        m_sDerniere = s;
        if (m_bEchec) return false;
    }
    IHTTP* pi = piCreeServiceHTTP();
    if (!pi) return false;
    const bool bRecu = pi->bRequeteAdresse(sLarge(s).c_str(), nullptr, 0, nullptr, nullptr, IHTTP::eMETHODE_GET, 0,
                                           nullptr, nullptr) != 0;
    CAny clStatut, clEntetes;
    int nStatut = 0;
    const char* pszBloc = nullptr;
    std::string sBloc;
    // Any failed step leaves sBloc empty, so the search for Location below fails and the exchange
    // with it. The text is copied before the service is released.
    if (bRecu && pi->bGetResultat(&clStatut, IHTTP::eRESULTAT_STATUT) && clStatut.nGetINT(&nStatut) <= 99 &&
        pi->bGetResultat(&clEntetes, IHTTP::eRESULTAT_ENTETES) && clEntetes.nGetPCASTR(&pszBloc) <= 99 && pszBloc)
        sBloc = pszBloc;
    pi->Release();
    std::string sLocation;
    if ((nStatut != 302 && nStatut != 303) || !bEntete(sBloc, "Location", sLocation)) return false;
    // The browser came back only when the state it was sent with is there
    // (a provider error carries it too).
    if (n != std::string::npos && sEtatDe(sLocation) != sEtat) return false;
    // The request line of the redirect: its path and query.
    size_t nChemin = 0;
    const size_t nSchema = sLocation.find("://");
    if (nSchema != std::string::npos) {
        nChemin = sLocation.find('/', nSchema + 3);
        if (nChemin == std::string::npos) nChemin = sLocation.size();
    }
    std::string sCible = sLocation.substr(nChemin);
    if (sCible.empty() || sCible[0] != '/') sCible = "/" + sCible;
    sReponse = ("GET " + sCible + " HTTP/1.1\r\n").c_str();
    return true;
}

void CHostContextePage::SetAdresseRedirection(const std::string& s) {
    std::lock_guard<std::mutex> v(m_mtx);
    m_sRedirection = s;
}

void CHostContextePage::SetEchec(bool b) {
    std::lock_guard<std::mutex> v(m_mtx);
    m_bEchec = b;
}

std::string CHostContextePage::sDerniereAdresse() const {
    std::lock_guard<std::mutex> v(m_mtx);
    return m_sDerniere;
}

// Built on the first call and shared by every caller; the language makes this initialisation
// happen once even with several threads.
CHostContextePage& ContextePage() {
    static CHostContextePage s_cl;
    return s_cl;
}

// ---- The page mode ----

namespace {
std::wstring sNomElement(ISessionQSxElement* pi) {
    InitialiseAllocateur();
    CXYString<wchar_t> s;
    pi->vGetNomCompletSansContexte(s);
    // A null text becomes an empty name, since a std::wstring may not be built from a null
    // pointer.
    return s.pszGet() ? s.pszGet() : L"";
}
}  // namespace

int CHostContextePage::vnModePage() {
    std::lock_guard<std::mutex> lock(m_mtx);
    return m_nModePage;
}

// Declaring an element twice takes no second reference and restores nothing again. The answer
// stays true even when the element refuses its bytes; that result is read through
// DerniereRestauration.
bool CHostContextePage::vbDeclareElement(ISessionQSxElement* piElement, CXError* pclErreur) {
    if (!piElement) return false;
    // The name is asked before locking: m_mtx is not recursive, so an element that called back
    // into this context under the lock would block itself.
    const std::wstring sNom = sNomElement(piElement);
    std::optional<std::string> octets;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        for (ISessionQSxElement* p : m_elements)
            if (p == piElement) return true;
        piElement->vAddRef();
        m_elements.push_back(piElement);
        const auto it = m_gardees.find(sNom);
        // The bytes are copied so that the restoration can run unlocked. The kept entry stays in
        // the map after it has been handed back.
        if (it != m_gardees.end()) octets = it->second;
    }
    if (!octets) return true;
    // The element of the earlier request comes back into this one.
    InitialiseAllocateur();
    const CSimpleBuffer clDonnees(octets->data(), octets->size());
    CXError clErreur(KLL_pstGetMyModuleInfo());
    const bool b = piElement->vbSetDonnees(clDonnees, pclErreur ? *pclErreur : clErreur);
    std::lock_guard<std::mutex> lock(m_mtx);
    m_bDerniereRestauration = b;
    return true;
}

IPageContexte* CHostContextePage::piGetPageCourante() {
    std::lock_guard<std::mutex> lock(m_mtx);
    // The pointer leads to a member of this context: the caller does not own it, and a later
    // SetPageCourante changes the name seen through it.
    return m_page.sNom.empty() ? nullptr : &m_page;
}

void CHostContextePage::vSetLangue(int nLangue) {
    std::lock_guard<std::mutex> lock(m_mtx);
    m_nLangue = nLangue;
}

bool CHostContextePage::vbRetireElement(ISessionQSxElement* piElement, CXError*, int) {
    if (!piElement) return false;
    const std::wstring sNom = sNomElement(piElement);
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        auto it = std::find(m_elements.begin(), m_elements.end(), piElement);
        if (it == m_elements.end()) return false;
        m_elements.erase(it);
        // Withdrawing also forgets the kept bytes, so a later element of that name starts without
        // a restoration.
        m_gardees.erase(sNom);
    }
    piElement->vRelease();
    return true;
}

void CHostContextePage::FinRequete() {
    std::vector<ISessionQSxElement*> elements;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        // The list is taken out in one step, so an element declared while the loop runs belongs to
        // the next request.
        elements.swap(m_elements);
    }
    for (ISessionQSxElement* pi : elements) {
        CSimpleBuffer clDonnees;
        // An element that gives no data leaves the bytes kept earlier under its name in place.
        // With two elements of one name, the later one in the list wins.
        if (pi->vbGetDonnees(clDonnees)) {
            const std::wstring sNom = sNomElement(pi);
            std::string s(static_cast<const char*>(clDonnees.pGetBuffer()),
                          clDonnees.pGetBuffer() ? static_cast<size_t>(clDonnees.nGetSize()) : 0);
            std::lock_guard<std::mutex> lock(m_mtx);
            m_gardees[sNom] = std::move(s);
        }
        pi->vRelease();
    }
}

void CHostContextePage::SetModePage(int n) {
    std::lock_guard<std::mutex> lock(m_mtx);
    m_nModePage = n;
}
void CHostContextePage::SetPageCourante(const std::wstring& sNom) {
    std::lock_guard<std::mutex> lock(m_mtx);
    m_page.sNom = sNom;
}
int CHostContextePage::nLangue() const {
    std::lock_guard<std::mutex> lock(m_mtx);
    return m_nLangue;
}
size_t CHostContextePage::nElementsDeclares() const {
    std::lock_guard<std::mutex> lock(m_mtx);
    return m_elements.size();
}
std::optional<std::string> CHostContextePage::DonneesGardees(const std::wstring& sNom) const {
    std::lock_guard<std::mutex> lock(m_mtx);
    const auto it = m_gardees.find(sNom);
    if (it == m_gardees.end()) return std::nullopt;
    return it->second;
}
void CHostContextePage::SetDonneesGardees(const std::wstring& sNom, const std::string& sOctets) {
    std::lock_guard<std::mutex> lock(m_mtx);
    m_gardees[sNom] = sOctets;
}
// Without a value until a declaration has found kept bytes.
std::optional<bool> CHostContextePage::DerniereRestauration() const {
    std::lock_guard<std::mutex> lock(m_mtx);
    return m_bDerniereRestauration;
}
void CHostContextePage::OubliePageMode() {
    std::vector<ISessionQSxElement*> elements;
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        elements.swap(m_elements);
        m_gardees.clear();
        // These are the defaults of the member declarations; the redirect address and the failure
        // switch are left alone.
        m_nModePage = 1;
        m_nLangue = 0;
        m_page.sNom.clear();
        m_bDerniereRestauration.reset();
    }
    for (ISessionQSxElement* pi : elements) pi->vRelease();
}

}  // namespace kvhost
