/*
 * Hands the finished bytes of a document to a file, a binary string or a stream, one class
 * specialisation for each, and answers true only when the full length was taken. The error object
 * is optional in all three. In the file version each step runs only if those before it succeeded,
 * and the first errno met is the one reported.
 */
#include "xml/document/ContenuXMLSortie.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/files/XStream.h"
#include "base/platform/UTF8.h"
#include "xml/document/detail/OutilsDocument.h"

namespace {

void ErreurSysteme(CXError* pclErreur, int nErrno, const std::string& sChemin) {
    if (!pclErreur) return;
    wchar_t szTexte[1024];
    swprintf(szTexte, 1024, L"%s: %s", sChemin.c_str(), strerror(nErrno));
    pclErreur->RAZ();
    pclErreur->SetSystemErrorMessage(nErrno, szTexte);
    pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
}

bool bEcritTout(int fd, const unsigned char* p, size_t n) {
    while (n > 0) {
        const ssize_t r = write(fd, p, n);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

}  // namespace

bool CContenuXMLSortie<const wchar_t*>::vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError* pclErreur) {
    const std::string sChemin = sUTF8(m_pszChemin ? m_pszChemin : L"");
    if (sChemin.empty()) {
        ErreurSysteme(pclErreur, ENOENT, sChemin);
        return false;
    }
    // The temporary file lives in the target's folder so that the rename
    // stays within one file system.
    const size_t nSlash = sChemin.rfind('/');
    const std::string sDossier = nSlash == std::string::npos ? std::string() : sChemin.substr(0, nSlash + 1);
    std::string sTemp = sDossier + ".kvxml.XXXXXX";
    // mkstemp replaces the X's inside sTemp, so the same string later names the file for rename
    // and unlink.
    int fd = mkstemp(sTemp.data());
    if (fd < 0) {
        ErreurSysteme(pclErreur, errno, sChemin);
        return false;
    }
    // The new file keeps the old one's permissions, or gets those a newly
    // created file would.
    struct stat st {};
    mode_t nMode;
    if (stat(sChemin.c_str(), &st) == 0) {
        nMode = st.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, hence the second call. With mask 022, 0666
        // becomes 0644.
        const mode_t nMasque = umask(0);
        umask(nMasque);
        nMode = 0666 & ~nMasque;
    }
    // mkstemp creates the file readable by its owner alone.
    fchmod(fd, nMode);
    int nErrno = 0;
    // The data reaches the disk before the rename makes it visible; errno is saved before close
    // can change it.
    if (!bEcritTout(fd, pData, nTaille) || fsync(fd) != 0) nErrno = errno;
    if (close(fd) != 0 && nErrno == 0) nErrno = errno;
    if (nErrno == 0 && rename(sTemp.c_str(), sChemin.c_str()) != 0) nErrno = errno;
    if (nErrno != 0) {
        unlink(sTemp.c_str());
        ErreurSysteme(pclErreur, nErrno, sChemin);
        return false;
    }
    return true;
}

bool CContenuXMLSortie<CKLBIN>::vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError* pclErreur) {
    // An empty document skips the size comparison.
    if (m_pclBinaire->nAssign(pData, static_cast<int>(nTaille)) > 99 ||
        (nTaille > 0 && m_pclBinaire->nGetSize() != static_cast<int>(nTaille))) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
        return false;
    }
    return true;
}

bool CContenuXMLSortie<IXStream>::vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError* pclErreur) {
    uint32_t nEcrit = 0;
    // A short write counts as a failure.
    if (m_piFlux && m_piFlux->bWrite(pData, nTaille, &nEcrit) && nEcrit == nTaille) return true;
    if (pclErreur && m_piFlux && m_piFlux->pclGetXError()) pclErreur->Copy(m_piFlux->pclGetXError());
    return false;
}
