// The throwing forms of the disk file's static operations: each runs its
// b-form and throws the module's error (KV_xLeveErreurFlux) where that
// answers false. The forms without an error object of their own report the
// system error they left in errno, with the path as the error's file.
#include <cerrno>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/runtime/MyModuleInfo.h"

namespace {

// Callers must come here straight after the failing operation, while errno still holds its cause.
// A zero nMessage adds no user message, and a null path becomes an empty string.
[[noreturn]] void xLeveErrno(const wchar_t* pszChemin, unsigned int nMessage = 0) {
    // Read before the error object is built, because the calls below may overwrite errno.
    const int nErreur = errno;
    CXErrorModule clErreur;
    clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
    clErreur.InitModInfo(KLL_pstGetMyModuleInfo(), 1);
    clErreur.SetSystemErrorParam(nErreur);
    if (nMessage) clErreur.AddUserMessageFirst(KLL_pstGetMyModuleInfo(), nMessage, pszChemin ? pszChemin : L"");
    clErreur.AddInfo(EIT_SRCFILE, pszChemin ? pszChemin : L"");
    KV_xLeveErreurFlux(clErreur);
}

// A fresh error object of the module for the forms that fill one.
struct SErreur {
    CXErrorModule cl;
    SErreur() { cl.InitModInfo(KLL_pstGetMyModuleInfo(), 1); }
    // Prefers the error the b-form put into cl. If the level is still ERRORLEVEL_AUCUNE, nothing
    // was recorded, and errno supplies the cause instead.
    void xVerifie(bool bOk, const wchar_t* pszChemin) {
        if (bOk) return;
        if (cl.eGetErrorLevel() == ERRORLEVEL_AUCUNE) xLeveErrno(pszChemin);
        KV_xLeveErreurFlux(cl);
    }
};

}  // namespace

void CDiskFile::xChargeTexteBOMFromBuffer(CXYString<wchar_t>& sTexte, const uint8_t* pby, int64_t n,
                                          unsigned int nCodePage, etxType* peType) {
    // Decoding from memory may fail without any system call, so errno is preset. Otherwise a
    // refusal could be reported with the code of some earlier, unrelated failure.
    errno = EINVAL;
    if (!bChargeTexteBOMFromBuffer(sTexte, pby, n, nCodePage, peType)) xLeveErrno(nullptr);
}

void CDiskFile::xChargeTexteBOMFromIXStream(CXYString<wchar_t>& sTexte, IXStream* piStream, unsigned int nCodePage,
                                            etxType* peType) {
    if (bChargeTexteBOMFromIXStream(sTexte, piStream, nCodePage, peType)) return;
    // An error held by the stream itself takes precedence; errno serves only when the stream is
    // null or has none to give.
    if (piStream && piStream->pclGetXError() && piStream->pclGetXError()->eGetErrorLevel() != ERRORLEVEL_AUCUNE)
        KV_xLeveErreurFlux(*piStream->pclGetXError());
    xLeveErrno(piStream ? piStream->pszGetName() : nullptr);
}

void CDiskFile::xChargeTexteBOM(CXYString<wchar_t>& sTexte, const wchar_t* pszPath, unsigned int nCodePage,
                                etxType* peType) {
    if (!bChargeTexteBOM(sTexte, pszPath, nCodePage, peType)) xLeveErrno(pszPath, 28002);
}

void CDiskFile::xChargeFichier(CKLBIN& clData, const wchar_t* pszPath) {
    SErreur e;
    e.xVerifie(bChargeFichier(clData, pszPath, &e.cl), pszPath);
}

void CDiskFile::xSauveFichier(const void* pData, int64_t nTaille, const wchar_t* pszPath) {
    SErreur e;
    e.xVerifie(bSauveFichier(pData, nTaille, pszPath, &e.cl), pszPath);
}

void CDiskFile::xSauveFichier(const CKLBIN& clData, const wchar_t* pszPath) {
    SErreur e;
    e.xVerifie(bSauveFichier(clData, pszPath, &e.cl), pszPath);
}

void CDiskFile::xConcat(const wchar_t* pszDestination, const wchar_t* pszSource) {
    // The error names the destination here, whereas xExtract and _xsCopyUnix name the source.
    if (!bConcat(pszDestination, pszSource)) xLeveErrno(pszDestination);
}

void CDiskFile::xExtract(const wchar_t* pszDestination, const wchar_t* pszSource, int64_t nOffset, int64_t nTaille) {
    if (!bExtract(pszDestination, pszSource, nOffset, nTaille)) xLeveErrno(pszSource);
}

void CDiskFile::_xsCopyUnix(const wchar_t* pszDestination, const wchar_t* pszSource) {
    if (!_sbCopyUnix(pszDestination, pszSource)) xLeveErrno(pszSource);
}

// The path is rewritten in place, so the caller's buffer must have room for 261 characters
// whatever the length of its text.
void CDiskFile::xGetFullPath(wchar_t* pszPath) {
    constexpr unsigned int nMAX = 261;
    wchar_t szCopie[nMAX];
    // The copy is the input, and also the name given in an error, since pszPath is the output.
    // wcsncpy adds no terminator to a text of 260 characters or more: of 300, the first 260 are
    // kept and the next line ends them.
    std::wcsncpy(szCopie, pszPath ? pszPath : L"", nMAX - 1);
    szCopie[nMAX - 1] = 0;
    SErreur e;
    e.xVerifie(bGetFullPath(pszPath, nMAX, szCopie, nullptr, &e.cl), szCopie);
}
