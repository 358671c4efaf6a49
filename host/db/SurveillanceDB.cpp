#include "host/db/SurveillanceDB.h"

#include <algorithm>
#include <filesystem>

#include "base/abi/INQWatchCallback.h"
#include "host/db/ContexteDB.h"

namespace kvdb {

CSurveillanceDB& CSurveillanceDB::Instance() {
    static CSurveillanceDB s_cl;
    return s_cl;
}

CSurveillanceDB::~CSurveillanceDB() {
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        m_bArret = true;
        // The callbacks left belong to objects that may be gone at exit:
        // they are forgotten, not released.
        m_tabSurveillances.clear();
    }
    m_cvNotice.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

std::string CSurveillanceDB::_sCheminCanoniqueMemorise(const std::string& sChemin) {
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        const auto it = m_mapCanoniques.find(sChemin);
        if (it != m_mapCanoniques.end()) return it->second;
    }
    // Asked of the file system once per spelling of a path (outside the
    // lock), not at every write.
    std::string s = sCheminCanonique(sChemin);
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_mapCanoniques.emplace(sChemin, s);
    return s;
}

void CSurveillanceDB::_AttendFinLivraison(const std::vector<INQWatchCallback*>& tab,
                                          std::unique_lock<std::mutex>& verrou) {
    // On the notifier's own thread (a callback ending a watch from its
    // vOnEvent) the delivery under way is the caller's own: no wait.
    if (std::this_thread::get_id() == m_idThread) return;
    m_cvLivre.wait(verrou, [&] {
        return m_piEnLivraison == nullptr || std::find(tab.begin(), tab.end(), m_piEnLivraison) == tab.end();
    });
}

std::string CSurveillanceDB::sCheminCanonique(const std::string& sChemin) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(sChemin, ec);
    if (ec) p = std::filesystem::path(sChemin).lexically_normal();
    return p.string();
}

int CSurveillanceDB::nSurveille(const void* pClient, const std::string& sChemin, const std::wstring& sNom,
                                INQWatchCallback* piCallback, int nMode) {
    if (!piCallback) return 0;
    const std::string s = _sCheminCanoniqueMemorise(sChemin);
    std::lock_guard<std::mutex> verrou(m_mutex);
    for (SSurveillance& st : m_tabSurveillances) {
        if (st.pClient == pClient && st.sChemin == s && st.piCallback == piCallback) {
            st.nMode = nMode;
            st.sNom = sNom;
            return 1;
        }
    }
    piCallback->vAddRef();
    m_tabSurveillances.push_back({pClient, s, sNom, piCallback, nMode});
    return 1;
}

bool CSurveillanceDB::bFin(const void* pClient, const std::string& sChemin, INQWatchCallback* piCallback) {
    const std::string s = _sCheminCanoniqueMemorise(sChemin);
    INQWatchCallback* piLache = nullptr;
    {
        std::unique_lock<std::mutex> verrou(m_mutex);
        auto it = std::find_if(m_tabSurveillances.begin(), m_tabSurveillances.end(), [&](const SSurveillance& st) {
            return st.pClient == pClient && st.sChemin == s && st.piCallback == piCallback;
        });
        if (it == m_tabSurveillances.end()) return false;
        piLache = it->piCallback;
        m_tabSurveillances.erase(it);
        // Once ended, the callback is called no more: a call under way is
        // waited for (the notifier checks the watch before each call).
        _AttendFinLivraison({piLache}, verrou);
    }
    // Outside the lock: the last release may destroy the callback, whose
    // destructor may end other watches.
    piLache->vRelease();
    return true;
}

void CSurveillanceDB::FinClient(const void* pClient) {
    std::vector<INQWatchCallback*> tabLache;
    {
        std::unique_lock<std::mutex> verrou(m_mutex);
        for (auto it = m_tabSurveillances.begin(); it != m_tabSurveillances.end();) {
            if (it->pClient == pClient) {
                tabLache.push_back(it->piCallback);
                it = m_tabSurveillances.erase(it);
            } else {
                ++it;
            }
        }
        if (!tabLache.empty()) _AttendFinLivraison(tabLache, verrou);
    }
    for (INQWatchCallback* pi : tabLache) pi->vRelease();
}

size_t CSurveillanceDB::nSurveillances() {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_tabSurveillances.size();
}

void CSurveillanceDB::Notifie(const std::string& sChemin, int64_t llNumEnr, int nOperation) {
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        // No watch, no notice (and nothing asked of the file system).
        if (m_tabSurveillances.empty() || m_bArret) return;
    }
    const std::string s = _sCheminCanoniqueMemorise(sChemin);
    {
        std::lock_guard<std::mutex> verrou(m_mutex);
        if (m_bArret) return;
        m_fileNotices.push_back({s, llNumEnr, nOperation});
        ++m_nFaites;
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { _Boucle(); });
            m_idThread = m_thread.get_id();
        }
    }
    m_cvNotice.notify_one();
}

void CSurveillanceDB::AttendLivraisons() {
    std::unique_lock<std::mutex> verrou(m_mutex);
    const uint64_t n = m_nFaites;
    m_cvLivre.wait(verrou, [&] { return m_nLivrees >= n || m_bArret; });
}

void CSurveillanceDB::_Boucle() {
    std::unique_lock<std::mutex> verrou(m_mutex);
    for (;;) {
        m_cvNotice.wait(verrou, [&] { return m_bArret || !m_fileNotices.empty(); });
        if (m_bArret) return;
        const SNotice st = m_fileNotices.front();
        m_fileNotices.pop_front();
        // The watches of the file that take this operation, each held for
        // its call.
        struct SAppel {
            const void* pClient;
            std::string sChemin;
            std::wstring sNom;
            INQWatchCallback* pi;
        };
        std::vector<SAppel> tab;
        for (const SSurveillance& sv : m_tabSurveillances) {
            if (sv.sChemin != st.sChemin) continue;
            if (sv.nMode != 0 && !(sv.nMode & st.nOperation)) continue;
            sv.piCallback->vAddRef();
            tab.push_back({sv.pClient, sv.sChemin, sv.sNom, sv.piCallback});
        }
        for (SAppel& ap : tab) {
            // A watch ended since the list was made is not called: whoever
            // ended it may have gone on to destroy what the callback uses.
            const bool bEncore =
                std::any_of(m_tabSurveillances.begin(), m_tabSurveillances.end(), [&](const SSurveillance& sv) {
                    return sv.pClient == ap.pClient && sv.sChemin == ap.sChemin && sv.piCallback == ap.pi;
                });
            if (bEncore) {
                m_piEnLivraison = ap.pi;
                verrou.unlock();
                ap.pi->vOnEvent(ap.sNom.c_str(), st.llNumEnr, st.nOperation);
                verrou.lock();
                m_piEnLivraison = nullptr;
                m_cvLivre.notify_all();
            }
            verrou.unlock();
            ap.pi->vRelease();
            verrou.lock();
        }
        ++m_nLivrees;
        m_cvLivre.notify_all();
    }
}

// ---- The context's side (slots 720, 721 and the writes) ----

int CContexteDB::vnHSurveille(const wchar_t* pszFichier, int64_t, INQWatchCallback* piCallback, int nMode) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !piCallback) return 0;
    m_nDerniereErreur = 0;
    return CSurveillanceDB::Instance().nSurveille(this, pf->sChemin, pszFichier ? pszFichier : L"", piCallback,
                                                  nMode & 7);
}

bool CContexteDB::vbHFinSurveille(const wchar_t* pszFichier, int, int64_t, INQWatchCallback* piCallback) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !piCallback) return false;
    m_nDerniereErreur = 0;
    return CSurveillanceDB::Instance().bFin(this, pf->sChemin, piCallback);
}

bool CContexteDB::bSetClientServeur(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || pf->nType == nTYPE_REQUETE) return false;
    pf->nType = nTYPE_CLIENT_SERVEUR;
    return true;
}

void CContexteDB::NotifieSurveillance(const std::string& sChemin, int64_t llNumEnr, int nOperation) {
    CSurveillanceDB::Instance().Notifie(sChemin, llNumEnr, nOperation);
}

void CContexteDB::FinSurveillances() { CSurveillanceDB::Instance().FinClient(this); }

}  // namespace kvdb
