#include "base/files/XStream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "base/errors/XError.h"
#include "base/format/NombresEnC.h"
#include "base/format/WinPrintf.h"
#include "base/platform/PolitiqueModule.h"

IXStream::IXStream() : m_pclErreur(new CXErrorModule()) { m_pclErreur->AddRef(); }

IXStream::~IXStream() { m_pclErreur->dwRelease(); }

bool IXStream::bOpen(const wchar_t*, eACCESS, eSHARE, eCREATE, eFLAG, int*) { return true; }
bool IXStream::bReopen(eACCESS, eSHARE, eCREATE, eFLAG) { return true; }

bool IXStream::bWrite(int64_t nOffset, const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    if (oGetOffset() != nOffset && !bSeek(nOffset, eSEEK_BEGIN)) return false;
    return bWrite(pData, nTaille, pnEcrit);
}

bool IXStream::bRead(int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    if (oGetOffset() != nOffset && !bSeek(nOffset, eSEEK_BEGIN)) return false;
    return bRead(pCible, nTaille, pnLu);
}

bool IXStream::bWrite(const void*, uint32_t, uint32_t*) { return true; }
bool IXStream::bRead(void*, uint32_t, uint32_t*) { return true; }
bool IXStream::bSeek(int64_t, eSEEK) { return true; }
int64_t IXStream::oGetSize() { return 0; }
int64_t IXStream::oGetSizeFast() { return 0; }
bool IXStream::bFlush() { return true; }
bool IXStream::bSetSize(int64_t, eGROW) { return true; }
bool IXStream::bIncreaseSize(int64_t) { return true; }

bool IXStream::bWriteString(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    return b;
}
bool IXStream::bWriteString(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    return b;
}
bool IXStream::bWriteStringList(const char* pszFormat, va_list args) { return _bWriteStringList(pszFormat, args); }
bool IXStream::bWriteStringList(const wchar_t* pszFormat, va_list args) { return _bWriteStringList(pszFormat, args); }

bool IXStream::bReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    return _bReadLine(pszCible, nTaille, pnTronque, nFlags);
}
bool IXStream::bReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    return _bReadLine(pszCible, nTaille, pnTronque, nFlags);
}

namespace {

// Formats into buf of n characters: the length, or -1 when the text needs
// more room (the caller retries larger), or -2 when it cannot be formatted.
int nFormate(char* buf, size_t n, const char* pszFormat, va_list args) {
    CNombresEnC nombres;  // numbers as "C" writes them, whatever the process locale
    int nLongueur = vsnprintf(buf, n, pszFormat, args);
    if (nLongueur < 0) return -2;
    return static_cast<size_t>(nLongueur) < n ? nLongueur : -1;
}
int nFormate(wchar_t* buf, size_t n, const wchar_t* pszFormat, va_list args) {
    int nLongueur = vsnwprintfWin(buf, n, pszFormat, args);
    if (nLongueur >= 0) return nLongueur;
    return errno == EOVERFLOW ? -1 : -2;
}

}  // namespace

// Formats into a stack area of 1024 characters, and into a heap area that
// grows until the text fits when it is longer: the whole text is written,
// never a cut one reported as success.
template <typename T>
bool IXStream::_bWriteStringList(const T* pszFormat, va_list args) {
    if (pszFormat == nullptr) return false;
    T aPile[1024];
    T* pTexte = aPile;
    size_t nPlace = 1024;
    std::unique_ptr<T[]> pTas;
    int nLongueur;
    for (;;) {
        va_list copie;
        va_copy(copie, args);
        nLongueur = nFormate(pTexte, nPlace, pszFormat, copie);
        va_end(copie);
        if (nLongueur != -1) break;
        if (nPlace >= (size_t{1} << 30)) return false;
        nPlace *= 4;
        pTas.reset(new (std::nothrow) T[nPlace]);
        if (!pTas) return false;
        pTexte = pTas.get();
    }
    if (nLongueur < 0) return false;
    if (nLongueur == 0) return true;
    return bWrite(pTexte, static_cast<uint32_t>(nLongueur * sizeof(T)), nullptr);
}

// Reads lines in chunks of 80 characters; every step of the position is
// relative (eSEEK_CURRENT), so that it works on streams that do not report
// their offset.
template <typename T>
bool IXStream::_bReadLine(T* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    constexpr uint32_t nBLOC = 80;
    constexpr int64_t nCAR = sizeof(T);
    if (pnTronque == nullptr || pszCible == nullptr || nTaille == 0) return false;
    pszCible[0] = 0;
    *pnTronque = 0;
    // A target of one character holds only the terminator: a line cut to it
    // would leave the stream where it is, and a caller reading line after
    // line would never end. Such a size is refused.
    if (nTaille < 2) return false;
    const bool bCRLFSeulement = (nFlags & nREADLINE_CRLF_SEULEMENT) != 0;
    uint32_t nLongueur = 0;  // characters in the target
    T aBloc[nBLOC + 1];
    for (;;) {
        uint32_t nLu = 0;
        if (!bRead(aBloc, nBLOC * sizeof(T), &nLu)) return false;
        uint32_t nCars = nLu / sizeof(T);
        int64_t nAvance = nLu;  // bytes the position moved since the chunk start
        if (nCars == 0) return nLongueur != 0;
        const bool bPlein = nCars == nBLOC;

        int64_t nFinLigne = -1;  // index of the line end in the chunk
        uint32_t nLongueurFin = 0;
        if (bCRLFSeulement) {
            for (uint32_t i = 0; i < nCars && nFinLigne < 0; i++) {
                if (aBloc[i] != 13) continue;
                if (i + 1 < nCars) {
                    if (aBloc[i + 1] == 10) nFinLigne = i, nLongueurFin = 2;
                } else if (bPlein) {
                    // The CR closes a full chunk: one more character tells
                    // whether LF follows.
                    T cSuivant = 0;
                    uint32_t nLuPlus = 0;
                    if (!bRead(&cSuivant, sizeof(T), &nLuPlus)) return false;
                    if (nLuPlus == sizeof(T) && cSuivant == 10) {
                        nAvance += nLuPlus;
                        nFinLigne = i, nLongueurFin = 2;
                    } else if (nLuPlus != 0 && !bSeek(-static_cast<int64_t>(nLuPlus), eSEEK_CURRENT)) {
                        return false;
                    }
                }
            }
        } else {
            uint32_t i = 0;
            while (i < nCars && aBloc[i] != 13) i++;
            if (i < nCars) {
                if (i + 1 < nCars) {
                    nFinLigne = i;
                    nLongueurFin = aBloc[i + 1] == 10 ? 2 : 1;
                } else if (bPlein) {
                    // A CR that closes a full chunk may be the first half of
                    // CR LF: the next chunk starts with it.
                    if (!bSeek(-nCAR, eSEEK_CURRENT)) return false;
                    nAvance -= nCAR;
                    nCars--;
                } else {
                    // A CR that is the last character of the data ends the
                    // line and is consumed, so the next call finds the end of
                    // the data instead of another empty line.
                    nFinLigne = i;
                    nLongueurFin = 1;
                }
            } else {
                // No CR: the first LF ends the line.
                for (uint32_t j = 0; j < nCars; j++) {
                    if (aBloc[j] == 10) {
                        nFinLigne = j;
                        nLongueurFin = 1;
                        break;
                    }
                }
            }
        }

        const uint32_t nTexte = nFinLigne >= 0 ? static_cast<uint32_t>(nFinLigne) : nCars;
        if (static_cast<uint64_t>(nLongueur) + nTexte >= nTaille) {
            // Cut: the target takes what fits, the stream goes to the first
            // character that did not.
            const uint32_t nPris = nTaille - 1 - nLongueur;
            std::memcpy(pszCible + nLongueur, aBloc, nPris * sizeof(T));
            pszCible[nTaille - 1] = 0;
            *pnTronque = 1;
            const int64_t nRecul = static_cast<int64_t>(nPris) * nCAR - nAvance;
            return nRecul == 0 || bSeek(nRecul, eSEEK_CURRENT);
        }
        std::memcpy(pszCible + nLongueur, aBloc, nTexte * sizeof(T));
        nLongueur += nTexte;
        pszCible[nLongueur] = 0;
        if (nFinLigne >= 0) {
            const int64_t nRecul = (nFinLigne + nLongueurFin) * nCAR - nAvance;
            return nRecul == 0 || bSeek(nRecul, eSEEK_CURRENT);
        }
        if (!bPlein) return true;
    }
}

bool IXStream::bExtract(IXStream*, int64_t) { return true; }
bool IXStream::bLockFile(int64_t, int64_t) { return true; }
bool IXStream::bUnlockFile(int64_t, int64_t) { return true; }
bool IXStream::bLock(int64_t, int64_t) { return true; }
bool IXStream::bUnlock(int64_t, int64_t) { return true; }
const wchar_t* IXStream::pszGetName() { return nullptr; }
int64_t IXStream::oGetOffset() { return -1; }
bool IXStream::bIsOpen() { return true; }
CXError* IXStream::pclGetXError() { return m_pclErreur; }
CXError* IXStream::_pclGetXError() { return m_pclErreur; }
void IXStream::vxSetNameForError(const wchar_t*) {}
bool IXStream::vbSetNameForError(const wchar_t* pszNom) {
    try {
        vxSetNameForError(pszNom);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
bool IXStream::bGetVFSFileName(CTString*) { return false; }
bool IXStream::bLockFileEx(bool, bool) { return true; }
void IXStream::m567EmptyMethodXStream() {}
bool IXStream::bExtendFile(int64_t) { return true; }
CDiskFile* IXStream::vpclCastDiskFile() { return nullptr; }
void IXStream::m586EmptyMethodXStream() {}
void IXStream::m587EmptyMethodXStream() {}
void IXStream::m588EmptyMethodXStream() {}
void IXStream::m589EmptyMethodXStream() {}
void IXStream::m590EmptyMethodXStream() {}
void IXStream::m591EmptyMethodXStream() {}
void IXStream::m592EmptyMethodXStream() {}
void IXStream::m593EmptyMethodXStream() {}
void IXStream::m594EmptyMethodXStream() {}
void IXStream::m595EmptyMethodXStream() {}
void IXStream::m596EmptyMethodXStream() {}
void IXStream::m597EmptyMethodXStream() {}
void IXStream::m598EmptyMethodXStream() {}

// ---- Throwing forms ----

void KV_xLeveErreurFlux(const CXError& clErreur) {
    if (auto pfn = KV_stGetPolitiqueModule().pfnLeveErreurFlux) pfn(clErreur);
    CXErrorModule clCopie;
    clCopie.vCopy(&clErreur);
    throw clCopie;
}

void IXStream::_xVerifie(bool bOk) const {
    if (!bOk) KV_xLeveErreurFlux(*m_pclErreur);
}

int64_t IXStream::xoGetSize() {
    const int64_t n = oGetSize();
    _xVerifie(n >= 0);
    return n;
}

int64_t IXStream::xoGetSizeFast() {
    const int64_t n = oGetSizeFast();
    _xVerifie(n >= 0);
    return n;
}

void IXStream::xWriteString(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    _xVerifie(b);
}

void IXStream::xWriteString(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    const bool b = bWriteStringList(pszFormat, args);
    va_end(args);
    _xVerifie(b);
}

// The line reader answers false both at the end and on a failure: the
// error object, cleared first, tells them apart.
bool IXStream::xbReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    m_pclErreur->RAZ();
    if (bReadLine(pszCible, nTaille, pnTronque, nFlags)) return true;
    _xVerifie(m_pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE);
    return false;
}

bool IXStream::xbReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    m_pclErreur->RAZ();
    if (bReadLine(pszCible, nTaille, pnTronque, nFlags)) return true;
    _xVerifie(m_pclErreur->eGetErrorLevel() == ERRORLEVEL_AUCUNE);
    return false;
}
