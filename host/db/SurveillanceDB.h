// The watch of data files (engine context slots 720 and 721), as a
// client/server engine gives it: every context of the process that writes a
// data file (the same physical file, whichever context or logical name
// reaches it) tells the watches of that file, and one thread of the
// process, the notifier's own, calls each watching callback's vOnEvent with
// the logical name the watch was asked under, the record number and the
// operation (1 added, 2 modified, 4 deleted; -1 for every record deleted).
//
// Notices are delivered in the order the writes were made. The writer's own
// watches are told too, as a server tells every client: a control that
// writes announces its own change in advance and ignores its notice.
//
// References: a watch holds one on its callback from its start to its end;
// a delivery holds one more while it calls, so a watch ended while its
// notice is being delivered gives its reference back after that call, never
// before. Nothing is called under the registry's lock.
//
// Ending: once bFin (or FinClient) returns, the callback is called no more:
// a call under way is waited for (unless the end is asked from that very
// call, on the notifier's thread), and a notice not yet delivered skips it.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class INQWatchCallback;

namespace kvdb {

class CSurveillanceDB {
public:
    // The process's one notifier (its thread started at the first notice).
    static CSurveillanceDB& Instance();

    // Starts watching the file at sChemin for the callback on behalf of
    // the client (the context): 1, the callback held. Watching again with
    // the same client, file and callback only changes the mode.
    int nSurveille(const void* pClient, const std::string& sChemin, const std::wstring& sNom,
                   INQWatchCallback* piCallback, int nMode);
    // Ends that watch (false when there was none).
    bool bFin(const void* pClient, const std::string& sChemin, INQWatchCallback* piCallback);
    // Ends every watch of the client (a context that goes).
    void FinClient(const void* pClient);
    // A write of record llNumEnr of the file at sChemin (nOperation 1, 2, 4).
    void Notifie(const std::string& sChemin, int64_t llNumEnr, int nOperation);
    // Waits until every notice made so far was delivered (tests and tools).
    void AttendLivraisons();
    // Watches alive (leak checks).
    size_t nSurveillances();
    // The same file whatever the spelling of its path.
    static std::string sCheminCanonique(const std::string& sChemin);

    ~CSurveillanceDB();

private:
    CSurveillanceDB() = default;
    struct SSurveillance {
        const void* pClient;
        std::string sChemin;
        std::wstring sNom;
        INQWatchCallback* piCallback;
        int nMode;
    };
    struct SNotice {
        std::string sChemin;
        int64_t llNumEnr;
        int nOperation;
    };
    void _Boucle();
    std::string _sCheminCanoniqueMemorise(const std::string& sChemin);
    // Waits (the lock held by verrou) until no call to one of the callbacks
    // is under way, unless on the notifier's thread.
    void _AttendFinLivraison(const std::vector<INQWatchCallback*>& tab, std::unique_lock<std::mutex>& verrou);

    std::mutex m_mutex;
    std::condition_variable m_cvNotice, m_cvLivre;
    std::vector<SSurveillance> m_tabSurveillances;
    std::deque<SNotice> m_fileNotices;
    uint64_t m_nFaites = 0, m_nLivrees = 0;
    bool m_bArret = false;
    std::thread m_thread;
    std::thread::id m_idThread;
    // The callback being called (null between calls).
    INQWatchCallback* m_piEnLivraison = nullptr;
    std::unordered_map<std::string, std::string> m_mapCanoniques;
};

}  // namespace kvdb
