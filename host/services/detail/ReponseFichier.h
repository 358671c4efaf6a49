// What the virtual machine stand-in's file and element requests share: the
// bytes of a file read whole into the caller's buffer, and the refusal of a
// request that names nothing there.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"

namespace kvhost::detail {

// The whole file at an UTF-8 path, read into the caller's buffer (emptied
// first, position at the start) in one block sized from the file, so that
// the bytes are read once and never copied; without a buffer the file is
// read through all the same (the request says whether it can be read). A
// file that grows while it is read is read to its end. False, the buffer
// untouched, when the path cannot be opened or names a directory; false,
// the buffer emptied, when a read fails part way. pnOctets: the bytes read.
inline bool bLitFichierDans(const std::string& sChemin, CKVBuffer* pclSortie, size_t* pnOctets = nullptr) {
    if (pnOctets) *pnOctets = 0;
    FILE* f = std::fopen(sChemin.c_str(), "rb");
    if (!f) return false;
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return false;
    }
    CKVBuffer clLocal;
    CKVBuffer& cl = pclSortie ? *pclSortie : clLocal;
    cl.ClearAll();
    // A regular file's size is known: its bytes go straight to their place.
    // Other files (pipes, devices) and whatever a file gained meanwhile are
    // read in steps at the end.
    size_t nLu = 0;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
        const size_t nTaille = static_cast<size_t>(st.st_size);
        cl.SetSize(nTaille);
        nLu = std::fread(cl.pbyGetData(), 1, nTaille, f);
        if (nLu < nTaille) cl.__SetUsedSize(nLu);
    }
    if (!std::ferror(f)) {
        char aby[65536];
        size_t n;
        cl.Seek(static_cast<long>(nLu), CKVBuffer::eBUFFER_SEEK_DEBUT);
        while ((n = std::fread(aby, 1, sizeof aby, f)) > 0) {
            cl.Set(aby, n);
            nLu += n;
        }
    }
    const bool bOk = !std::ferror(f);
    std::fclose(f);
    if (!bOk) {
        cl.ClearAll();
        return false;
    }
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    if (pnOctets) *pnOctets = nLu;
    return true;
}

// The error of a request that found nothing: fatal, with its user code and text.
inline CXError* pclRequeteIntrouvable(CXError& clErreur, unsigned nCode, const std::wstring& sTexte) {
    clErreur.RAZ();
    clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
    clErreur.SetUserErrorCode(nCode);
    clErreur.AddUserMessageNoFormat(sTexte.c_str());
    return &clErreur;
}

}  // namespace kvhost::detail
