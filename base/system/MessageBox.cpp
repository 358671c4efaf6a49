#include "base/system/MessageBox.h"

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/platform/UTF8.h"
#include "base/platform/WinApi.h"
#include "base/system/detail/CheminMax.h"

using systeme_detail::kMAX_CHEMIN;

namespace {

// The answer buffer: the first 49 characters of the word are kept.
constexpr int kTAILLE_REPONSE = 50;

std::string sTexteUTF8(const wchar_t* psz) {
    if (psz == nullptr) return std::string();
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1)), '\0');
    UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

void EcritErreur(const std::string& s) {
    for (size_t nFait = 0; nFait < s.size();) {
        ssize_t n = write(STDERR_FILENO, s.data() + nFait, s.size() - nFait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        nFait += static_cast<size_t>(n);
    }
}

// One byte of the standard input. From a terminal the call waits for the
// user; from anything else (a pipe, a file, nothing at all) only a byte that
// is already waiting is read, so that a process without a user never hangs
// on a question. False at the end of the input or when nothing is waiting.
bool bLitOctet(bool bTerminal, char& c) {
    if (!bTerminal) {
        pollfd stPoll{STDIN_FILENO, POLLIN, 0};
        int n;
        do n = poll(&stPoll, 1, 0);
        while (n < 0 && errno == EINTR);
        if (n <= 0 || (stPoll.revents & (POLLIN | POLLHUP)) == 0) return false;
    }
    for (;;) {
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

bool bOctetBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads one word: leading white space skipped (with bLigneVideSuffit an empty
// line ends the wait with an empty word), then up to the next white space,
// which is consumed too. Characters past the buffer are read and dropped.
void LitMot(char (&szMot)[kTAILLE_REPONSE], bool bLigneVideSuffit) {
    const bool bTerminal = isatty(STDIN_FILENO) != 0;
    szMot[0] = '\0';
    char c;
    for (;;) {
        if (!bLitOctet(bTerminal, c)) return;
        if (!bOctetBlanc(c)) break;
        if (c == '\n' && bLigneVideSuffit) return;
    }
    int n = 0;
    do {
        if (n < kTAILLE_REPONSE - 1) szMot[n++] = c;
    } while (bLitOctet(bTerminal, c) && !bOctetBlanc(c));
    szMot[n] = '\0';
}

const char* pszInvite(unsigned int nBoutons) {
    switch (nBoutons) {
    case 0:
        return "Appuyez sur ENTREE pour continuer : \n";
    case 1:
        return "Entrez votre choix (o = OK, c = CANCEL) pour continuer (exemple : o + ENTREE) : \n";
    case 3:
        return "Entrez votre choix (y = YES, n = NO, c = CANCEL) pour continuer (exemple : y + ENTREE) : \n";
    case 4:
        return "Entrez votre choix (y = YES, n = NO) pour continuer (exemple : y + ENTREE) : \n";
    case 5:
        return "Entrez votre choix (r = RETRY, c = CANCEL) pour continuer (exemple : r + ENTREE) : \n";
    default:
        return "Entrez votre choix (r = RETRY, a = ABORT, i = IGNORE) pour continuer (exemple : r + ENTREE) : \n";
    }
}

// The GUI module at that path when it is already loaded (a new reference to
// it, released by the caller), else null: the loader is told not to load it.
void* pModuleCharge(const std::wstring& sChemin) {
    return dlopen(sTexteUTF8(sChemin.c_str()).c_str(), RTLD_NOLOAD | RTLD_NOW);
}

void* pTrouveModuleGUI() {
    static constexpr wchar_t kNOM[] = L"kv250obj64.so";
    wchar_t szExe[kMAX_CHEMIN + 1] = {};
    if (GetModuleFileNameW(nullptr, szExe, kMAX_CHEMIN + 1) != 0) {
        std::wstring s = szExe;
        for (wchar_t& c : s)
            if (c == L'\\') c = L'/';
        const size_t nBarre = s.rfind(L'/');
        if (nBarre != std::wstring::npos) {
            if (void* h = pModuleCharge(s.substr(0, nBarre + 1) + kNOM)) return h;
        }
    }
    char szRep[kMAX_CHEMIN + 1];
    if (getcwd(szRep, sizeof szRep) == nullptr) return nullptr;
    std::string sRep = szRep;
    if (sRep.empty() || sRep.back() != '/') sRep += '/';
    sRep += kNOM_MODULE_GUI;
    return dlopen(sRep.c_str(), RTLD_NOLOAD | RTLD_NOW);
}

}  // namespace

int _MessageBox_NO_GUI(const void* pszTexte, const wchar_t* pszTitre, unsigned int nFlags, int bWideText) {
    std::string s = sTexteUTF8(pszTitre) + "\n";
    if (bWideText)
        s += sTexteUTF8(static_cast<const wchar_t*>(pszTexte));
    else if (pszTexte != nullptr)
        s += static_cast<const char*>(pszTexte);
    s += "\n";
    const unsigned int nBoutons = nFlags & 0xF;
    s += pszInvite(nBoutons);
    EcritErreur(s);

    char szMot[kTAILLE_REPONSE];
    LitMot(szMot, nBoutons == 0);
    switch (szMot[0]) {
    case 'a':
        return IDABORT;
    case 'c':
        return IDCANCEL;
    case 'i':
        return IDIGNORE;
    case 'n':
        return IDNO;
    case 'y':
        return IDYES;
    case 'r':
        EcritErreur(
            "Dans Anjuta, utiliser la Stack Trace pour voir la fonction en cours et F7 pour reprendre "
            "l'execution\n");
        return IDRETRY;
    default:
        return IDOK;
    }
}

int MessageBoxW(HWND, const wchar_t* pszTexte, const wchar_t* pszTitre, unsigned int nFlags) {
    return _MessageBox_NO_GUI(pszTexte, pszTitre, nFlags, 1);
}

int MessageBox(HWND hWnd, const wchar_t* pszTexte, const wchar_t* pszTitre, unsigned int nFlags) {
    if (void* hModule = pTrouveModuleGUI()) {
        auto pfn = reinterpret_cast<PFNMESSAGEBOXQT>(dlsym(hModule, kNOM_MESSAGEBOX_QT));
        const int nResultat = pfn != nullptr ? pfn(hWnd, pszTexte, pszTitre, nFlags) : -1;
        dlclose(hModule);
        if (nResultat != -1) return nResultat;
    }
    return _MessageBox_NO_GUI(pszTexte, pszTitre, nFlags, 1);
}

void OutputDebugString(const wchar_t* pszTexte) { EcritErreur(sTexteUTF8(pszTexte)); }
