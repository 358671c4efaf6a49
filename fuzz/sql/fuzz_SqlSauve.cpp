// The saved-query reader over arbitrary buffers: a buffer is read or refused
// with the module's error (unknown version, damaged buffer), never anything
// else; one that is read writes back to a buffer that reads the same. After
// the first byte, the input's four bytes are the version word as it stands;
// the rest is packed and ciphered first when that byte is odd, so that the
// content is reached.
// With the first byte's bit 1 set, the input is instead a text and a value
// (split at the first zero byte): every parameter of the text takes the
// value by substitution, and the scanner must read the result as the same
// tokens as the text with every parameter replaced by 'x': no value leaves
// its literal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "sql/execution/DecoupeTokens.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SqlSauve.h"

namespace {
std::vector<int> tabTypes(const std::wstring& s) {
    const CXYString<char> sUTF8 = PCWSTR_N_To_UTF8(s.c_str(), static_cast<int>(s.size()));
    std::vector<int> tab;
    for (const STTokenTexte& st : tabDecoupeTokens(sUTF8.pszGet(), static_cast<size_t>(sUTF8.nGetLength())))
        tab.push_back(st.nType);
    return tab;
}

void Substitution(const uint8_t* pby, size_t n) {
    size_t nZero = 0;
    while (nZero < n && pby[nZero]) ++nZero;
    std::wstring sTexte, sValeur;
    for (size_t i = 0; i < nZero; ++i) sTexte += static_cast<wchar_t>(pby[i]);
    for (size_t i = nZero + 1; i < n; ++i) sValeur += static_cast<wchar_t>(pby[i] ? pby[i] : 1);
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValueFromUNICODE(sValeur.c_str());
    CAny clX;
    clX.__SetType(ANYTYPE_KLDSTRW);
    clX.SetValueFromUNICODE(L"x");
    // The checked form refuses what the plain one would get wrong.
    try {
        CSqlSauve::s_xsSubstitueVerifie(sTexte, [&](const std::wstring&) -> const CAny* { return &clValeur; }, L"");
    } catch (CXError& e) {
        if (e.nGetUserErrorCode() != SQLERR_REQUETE) std::abort();
        return;
    }
    const std::wstring sResultat =
        CSqlSauve::s_sSubstitue(sTexte, [&](const std::wstring&) -> const CAny* { return &clValeur; });
    const std::wstring sReference =
        CSqlSauve::s_sSubstitue(sTexte, [&](const std::wstring&) -> const CAny* { return &clX; });
    if (tabTypes(sResultat) != tabTypes(sReference)) {
        if (std::getenv("KV_FUZZ_TRACE")) {
            for (int t : tabTypes(sResultat)) std::fprintf(stderr, "%d ", t);
            std::fprintf(stderr, "\n");
            for (int t : tabTypes(sReference)) std::fprintf(stderr, "%d ", t);
            std::fprintf(stderr, "\n%s\n%s\n", PCWSTR_To_UTF8(sResultat.c_str()).pszGet(), PCWSTR_To_UTF8(sReference.c_str()).pszGet());
        }
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1 || n > 1 << 16) return 0;
    if (pby[0] & 2) {
        Substitution(pby + 1, n - 1);
        return 0;
    }
    const bool bCode = (pby[0] & 1) != 0;
    ++pby;
    --n;
    CSimpleBuffer clBuffer;
    if (bCode) {
        std::unique_ptr<CKVBuffer> pcl = CSqlSauve::s_pclNouveauBuffer();
        pcl->Set(pby, n);
        clBuffer.TransfertCodedBufferFromKVBuffer(*pcl);
    } else {
        clBuffer.CopyBuffer(pby, n);
    }
    CSqlSauve cl;
    try {
        cl.xDeserialiseBuffer(L"fuzz", &clBuffer);
    } catch (CXError& e) {
        const unsigned nCode = e.nGetUserErrorCode();
        if (nCode != SQLERR_SAUVE_VERSION && nCode != SQLERR_SAUVE_ENDOMMAGEE) std::abort();
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    CSimpleBuffer clCopie;
    if (!cl.bFillSvgBuffer(&clCopie)) return 0;
    CSqlSauve cl2;
    try {
        cl2.xDeserialiseBuffer(L"fuzz", &clCopie);
    } catch (...) {
        std::abort();
    }
    if (cl2.sGetSource() != cl.sGetSource() || cl2.nGetNbParam() != cl.nGetNbParam() ||
        cl2.bGetParcoursDynamique() != cl.bGetParcoursDynamique() ||
        cl2.bGetSansCorrectionNQ() != cl.bGetSansCorrectionNQ() || cl2.vbIsUnicodeLiteral() != cl.vbIsUnicodeLiteral())
        std::abort();
    return 0;
}
