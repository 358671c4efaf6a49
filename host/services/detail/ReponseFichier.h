// What the virtual machine stand-in's file and element requests share: the
// bytes of a file read whole, the refusal of a request that names nothing
// there, and the bytes handed back in the caller's buffer.
#pragma once
#include <cstdio>
#include <string>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"

namespace kvhost::detail {

// The whole file at an UTF-8 path; false when it cannot be opened or read.
inline bool bLitFichierEntier(const std::string& sChemin, std::string& sOctets) {
    FILE* f = std::fopen(sChemin.c_str(), "rb");
    if (!f) return false;
    char aby[65536];
    size_t n;
    while ((n = std::fread(aby, 1, sizeof aby, f)) > 0) sOctets.append(aby, n);
    const bool bOk = !std::ferror(f);
    std::fclose(f);
    return bOk;
}

// The error of a request that found nothing: fatal, with its user code and text.
inline CXError* pclRequeteIntrouvable(CXError& clErreur, unsigned nCode, const std::wstring& sTexte) {
    clErreur.RAZ();
    clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
    clErreur.SetUserErrorCode(nCode);
    clErreur.AddUserMessageNoFormat(sTexte.c_str());
    return &clErreur;
}

// The bytes found, in the caller's buffer (when it gave one), read from the start.
inline void RemplitSortie(CKVBuffer* pclSortie, const std::string& sOctets) {
    if (!pclSortie) return;
    pclSortie->ClearAll();
    pclSortie->Set(sOctets.data(), sOctets.size());
    pclSortie->Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

}  // namespace kvhost::detail
