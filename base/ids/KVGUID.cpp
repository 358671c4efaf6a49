#include "base/ids/KVGUID.h"

#include <cstdio>
#include <cwchar>

#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"

namespace {
template <typename T>
int __nEcrit(const _GUID& g, bool bCOM, T* psz) {
    const uint8_t* d = g.Data4;
    // Written by hand rather than through the formatters: the same digits
    // for 8-bit and wide buffers without a locale in the way.
    static const char kChiffres[] = "0123456789ABCDEF";
    T* o = psz;
    auto Hexa = [&o](uint32_t v, int nChiffres) {
        for (int i = nChiffres - 1; i >= 0; --i) *o++ = T(kChiffres[(v >> (4 * i)) & 15]);
    };
    Hexa(g.Data1, 8);
    if (bCOM) *o++ = T('-');
    Hexa(g.Data2, 4);
    if (bCOM) *o++ = T('-');
    Hexa(g.Data3, 4);
    if (bCOM) *o++ = T('-');
    for (int i = 0; i < 8; ++i) {
        Hexa(d[i], 2);
        if (bCOM && i == 1) *o++ = T('-');
    }
    *o = 0;
    return int(o - psz);
}

template <typename T>
int nVersChaineXY(const _GUID& g, CXYString<T>& s) {
    T sz[40];
    const int n = __nEcrit(g, false, sz);
    CXYString<T> clNouveau;
    const int nCode = clNouveau.nAffecteConversion(sz, n);
    if (nCode == 0) s = static_cast<CXYString<T>&&>(clNouveau);
    return nCode;
}

CTString csEcrit(const _GUID& g, bool bCOM) {
    wchar_t sz[40];
    __nEcrit(g, bCOM, sz);
    return CTString(sz);
}

// The scan's results: the 32-bit and 16-bit parts directly, the bytes
// through a zeroed temporary.
template <typename T>
void Lit(_GUID& g, const T* psz) {
    if (!psz || !*psz) {
        g = _GUID{};
        return;
    }
    unsigned int an[8] = {};
    unsigned int nData1 = g.Data1;
    unsigned short nData2 = g.Data2, nData3 = g.Data3;
    if constexpr (sizeof(T) == 1)
        std::sscanf(psz, "%08X%04hX%04hX%02X%02X%02X%02X%02X%02X%02X%02X", &nData1, &nData2, &nData3, &an[0], &an[1],
                    &an[2], &an[3], &an[4], &an[5], &an[6], &an[7]);
    else
        std::swscanf(psz, L"%08X%04hX%04hX%02X%02X%02X%02X%02X%02X%02X%02X", &nData1, &nData2, &nData3, &an[0],
                     &an[1], &an[2], &an[3], &an[4], &an[5], &an[6], &an[7]);
    g.Data1 = nData1;
    g.Data2 = nData2;
    g.Data3 = nData3;
    for (int i = 0; i < 8; ++i) g.Data4[i] = uint8_t(an[i]);
}
}  // namespace

bool CKVGUID::bGenere() {
    // RPC_S_UUID_LOCAL_ONLY is a success: the GUID is valid and unique on
    // this machine (the system layer answers it on the first call).
    const int nCode = UuidCreate(this);
    return nCode == 0 || nCode == RPC_S_UUID_LOCAL_ONLY;
}

void CKVGUID::GUIDVersChaine(CTString& s) const { s = csEcrit(*this, false); }
void CKVGUID::GUIDVersChaine(wchar_t* psz) const { __nEcrit(*this, false, psz); }
void CKVGUID::GUIDVersChaine(char* psz) const { __nEcrit(*this, false, psz); }
int CKVGUID::GUIDVersChaine(CXYString<wchar_t>& s) const { return nVersChaineXY(*this, s); }
int CKVGUID::GUIDVersChaine(CXYString<char>& s) const { return nVersChaineXY(*this, s); }
CTString CKVGUID::csGUIDVersChaine() const { return csEcrit(*this, false); }
CTString CKVGUID::s_csGUIDVersChaine(const _GUID& st) { return csEcrit(st, false); }

void CKVGUID::GUIDVersChaineCOM(CTString& s) const { s = csEcrit(*this, true); }
CTString CKVGUID::csGUIDVersChaineCOM() const { return csEcrit(*this, true); }
CTString CKVGUID::s_csGUIDVersChaineCOM(const _GUID& st) { return csEcrit(st, true); }

void CKVGUID::ChaineVersGUID(const char* psz) { Lit(*this, psz); }
void CKVGUID::ChaineVersGUID(const wchar_t* psz) { Lit(*this, psz); }

bool CKVGUID::s_bIsValideGUID(const wchar_t* psz) {
    if (!psz) return false;
    for (int i = 0; i < 32; ++i) {
        const wchar_t c = psz[i];
        if (!((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f'))) return false;
    }
    return true;
}
