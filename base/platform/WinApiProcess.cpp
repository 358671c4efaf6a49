// Processes, signals and threads of the system layer: fork/execve with an
// argument vector (never a shell), waitpid polling, pthreads.
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <thread>
#include <vector>

#include "base/platform/WinApi.h"
#include "base/platform/detail/LigneCommande.h"
#include "base/platform/detail/Utf8Systeme.h"

extern char** environ;

namespace kvsys {

std::vector<std::string> DecoupeLigneCommande(const wchar_t* pszLigne) {
    std::vector<std::string> aMots;
    if (pszLigne == nullptr) return aMots;
    std::wstring sMot;
    bool bOuvert = false;
    size_t nOuverture = std::wstring::npos;  // first opening quote of the word
    size_t nFermeture = std::wstring::npos;  // last closing quote of the word
    auto Termine = [&]() {
        if (nFermeture != std::wstring::npos) {
            // nOuverture < nFermeture: remove the later one first.
            sMot.erase(nFermeture, 1);
            sMot.erase(nOuverture, 1);
        }
        while (!sMot.empty() && iswspace(static_cast<wint_t>(sMot.back()))) sMot.pop_back();
        if (!sMot.empty()) aMots.push_back(sVersUTF8(sMot.c_str()));
        sMot.clear();
        bOuvert = false;
        nOuverture = nFermeture = std::wstring::npos;
    };
    for (const wchar_t* p = pszLigne; *p != 0; ++p) {
        const wchar_t c = *p;
        if (!bOuvert && iswspace(static_cast<wint_t>(c))) {
            Termine();
            continue;
        }
        if (c == L'"' && (sMot.empty() || sMot.back() != L'\\')) {
            if (!bOuvert) {
                bOuvert = true;
                if (nOuverture == std::wstring::npos) nOuverture = sMot.size();
            } else {
                bOuvert = false;
                nFermeture = sMot.size();
            }
        }
        sMot += c;
    }
    Termine();
    return aMots;
}

std::string sChercheProgramme(const std::string& sNom) {
    if (sNom.empty()) return std::string();
    if (sNom.find('/') != std::string::npos) return sNom;
    const char* pszPath = getenv("PATH");
    const std::string sPath = pszPath != nullptr ? pszPath : "/usr/local/bin:/usr/bin:/bin";
    size_t nDebut = 0;
    while (nDebut <= sPath.size()) {
        size_t nFin = sPath.find(':', nDebut);
        if (nFin == std::string::npos) nFin = sPath.size();
        std::string sDossier = sPath.substr(nDebut, nFin - nDebut);
        if (sDossier.empty()) sDossier = ".";  // an empty entry is the current folder
        const std::string sChemin = sDossier + "/" + sNom;
        struct stat st {};
        if (stat(sChemin.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(sChemin.c_str(), X_OK) == 0)
            return sChemin;
        nDebut = nFin + 1;
    }
    return std::string();
}

}  // namespace kvsys

bool CreateProcess(const wchar_t* pszApplication, const wchar_t* pszCommandLine, int* pnPid, int bWait,
                   int* pbStillRunning, int* pnExitCode) {
    std::vector<std::string> aArguments;
    std::string sProgramme;
    if (pszApplication != nullptr) {
        const std::string sApplication = kvsys::sVersUTF8(pszApplication);
        sProgramme = kvsys::sChercheProgramme(sApplication);
        if (sProgramme.empty() || access(sProgramme.c_str(), X_OK) != 0) return false;
        aArguments.push_back(sApplication);
    }
    for (std::string& sMot : kvsys::DecoupeLigneCommande(pszCommandLine)) aArguments.push_back(std::move(sMot));
    if (pszApplication == nullptr && !aArguments.empty()) {
        sProgramme = kvsys::sChercheProgramme(aArguments[0]);
        // Not found: execve fails in the child, which then ends with 255.
        if (sProgramme.empty()) sProgramme = aArguments[0];
    }
    // Everything the child needs is built here: between fork and execve a
    // threaded process may only make async-signal-safe calls.
    std::vector<char*> apszArguments;
    apszArguments.reserve(aArguments.size() + 1);
    for (std::string& s : aArguments) apszArguments.push_back(s.data());
    apszArguments.push_back(nullptr);

    const pid_t nPid = fork();
    if (nPid == 0) {
        if (!sProgramme.empty()) execve(sProgramme.c_str(), apszArguments.data(), environ);
        _exit(-1);
    }
    if (pnPid != nullptr) *pnPid = nPid;
    if (nPid < 0) return false;
    if (!bWait) return true;
    int nCode = 0;
    if (pnExitCode == nullptr) pnExitCode = &nCode;
    const int nResultat = WaitPid(nPid, 1000, pnExitCode);
    if (pbStillRunning != nullptr) *pbStillRunning = nResultat == 0 ? 1 : 0;
    return !(nResultat == nPid && *pnExitCode == 255);
}

int WaitPid(int nPid, unsigned int nTimeout, int* pnStatus) {
    // The wait lasts at most nTimeout rounded up to whole seconds, polled
    // every few milliseconds: no signal is involved, so it works in any
    // thread of a threaded program.
    const auto tFin = std::chrono::steady_clock::now() + std::chrono::seconds((nTimeout + 999ULL) / 1000);
    int nEtat = 0;
    int nResultat;
    for (;;) {
        do {
            nResultat = waitpid(nPid, &nEtat, WNOHANG);
        } while (nResultat < 0 && errno == EINTR);
        if (nResultat != 0 || std::chrono::steady_clock::now() >= tFin) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (nResultat > 0 && pnStatus != nullptr) *pnStatus = (nEtat >> 8) & 0xFF;
    return nResultat;
}

bool TerminateProcess(int nPid, int /*nCode*/) { return nPid != 0 && kill(nPid, SIGTERM) == 0; }

namespace {
void GestionnaireVide(int) {}

void ChangeMasqueSIGALRM(int nComment) {
    sigset_t stMasque;
    sigemptyset(&stMasque);
    sigaddset(&stMasque, SIGALRM);
    pthread_sigmask(nComment, &stMasque, nullptr);
}
}  // namespace

void InitAlarmHandler(void (*pfnHandler)(int)) {
    struct sigaction stAction {};
    stAction.sa_handler = pfnHandler != nullptr ? pfnHandler : GestionnaireVide;
    sigemptyset(&stAction.sa_mask);
    stAction.sa_flags = 0;  // no SA_RESTART: the signal interrupts system calls
    sigaction(SIGALRM, &stAction, nullptr);
}

void ActiveSIGALRM() { ChangeMasqueSIGALRM(SIG_UNBLOCK); }
void DesactiveSIGALRM() { ChangeMasqueSIGALRM(SIG_BLOCK); }

// ---------------------------------------------------------------------------
// Threads

namespace {

struct STDemarrage {
    LPTHREAD_START_ROUTINE pfnStart;
    void (*pfnStartSimple)(void*);
    void* pArg;
};

// pthread start routines return void*: the Windows ones are called through
// this trampoline, which owns the start record.
void* Trampoline(void* p) {
    STDemarrage st = *static_cast<STDemarrage*>(p);
    delete static_cast<STDemarrage*>(p);
    if (st.pfnStart != nullptr) {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(st.pfnStart(st.pArg)));
    }
    st.pfnStartSimple(st.pArg);
    return nullptr;
}

int nLanceThread(STDemarrage* pst, size_t nStackSize, bool bDetache, pthread_t& nThread) {
    pthread_attr_t stAttr;
    pthread_attr_init(&stAttr);
    int nErreur = 0;
    if (nStackSize != 0) nErreur = pthread_attr_setstacksize(&stAttr, nStackSize);
    if (nErreur == 0 && bDetache) nErreur = pthread_attr_setdetachstate(&stAttr, PTHREAD_CREATE_DETACHED);
    if (nErreur == 0) nErreur = pthread_create(&nThread, &stAttr, Trampoline, pst);
    pthread_attr_destroy(&stAttr);
    if (nErreur != 0) delete pst;
    return nErreur;
}

}  // namespace

HANDLE CreateThread(void* /*pSecurity*/, size_t nStackSize, LPTHREAD_START_ROUTINE pfnStart, void* pArg,
                    unsigned int /*nFlags*/, unsigned long* pnThreadId) {
    if (pfnStart == nullptr) return nullptr;
    pthread_t nThread{};
    if (nLanceThread(new STDemarrage{pfnStart, nullptr, pArg}, nStackSize, false, nThread) != 0) return nullptr;
    if (pnThreadId != nullptr) *pnThreadId = static_cast<unsigned long>(nThread);
    return reinterpret_cast<HANDLE>(nThread);
}

HANDLE _beginthreadex(void* pSecurity, size_t nStackSize, LPTHREAD_START_ROUTINE pfnStart, void* pArg,
                      unsigned int nFlags, unsigned long* pnThreadId) {
    return CreateThread(pSecurity, nStackSize, pfnStart, pArg, nFlags, pnThreadId);
}

uintptr_t _beginthread(void (*pfnStart)(void*), unsigned int nStackSize, void* pArg) {
    if (pfnStart == nullptr) {
        errno = EINVAL;
        return static_cast<uintptr_t>(-1);
    }
    pthread_t nThread{};
    const int nErreur = nLanceThread(new STDemarrage{nullptr, pfnStart, pArg}, nStackSize, true, nThread);
    if (nErreur != 0) {
        errno = nErreur;
        return static_cast<uintptr_t>(-1);
    }
    return static_cast<uintptr_t>(nThread);
}

bool SetThreadPriority(HANDLE hThread, int nPriority) {
    struct sched_param stParam {};
    stParam.sched_priority = nPriority;
    const int nErreur = pthread_setschedparam(reinterpret_cast<pthread_t>(hThread), SCHED_OTHER, &stParam);
    if (nErreur != 0) {
        errno = nErreur;
        return false;
    }
    return true;
}
