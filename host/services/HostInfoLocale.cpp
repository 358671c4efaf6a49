// Placeholder implementation: simple code-point folding, to be completed.
#include "HostInfoLocale.h"

#include <cwchar>
#include <cwctype>
#include <cstring>
#include <string>

void CHostInfoLocale::Note(int slot, unsigned lcid, unsigned flags) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journal.push_back({slot, lcid, flags});
}

std::vector<CHostInfoLocale::STAppel> CHostInfoLocale::Journal() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_journal;
}

void CHostInfoLocale::EffaceJournal() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journal.clear();
}

int CHostInfoLocale::nCompareStringA(unsigned lcid, unsigned flags, const char* s1, int n1, const char* s2, int n2) {
    Note(5, lcid, flags);
    std::string a(s1, n1 < 0 ? std::strlen(s1) : n1), b(s2, n2 < 0 ? std::strlen(s2) : n2);
    return a < b ? -1 : a > b ? 1 : 0;
}
int CHostInfoLocale::nCompareStringW(unsigned lcid, unsigned flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) {
    Note(6, lcid, flags);
    std::wstring a(s1, n1 < 0 ? std::wcslen(s1) : n1), b(s2, n2 < 0 ? std::wcslen(s2) : n2);
    return a < b ? -1 : a > b ? 1 : 0;
}
int CHostInfoLocale::nCompareStringCurrentA(unsigned flags, const char* s1, int n1, const char* s2, int n2) {
    return nCompareStringA(m_nLCID, flags, s1, n1, s2, n2);
}
int CHostInfoLocale::nCompareStringCurrentW(unsigned flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) {
    return nCompareStringW(m_nLCID, flags, s1, n1, s2, n2);
}
int CHostInfoLocale::nMapStringSortA(unsigned lcid, char* out, int cap, const char* in, int n) {
    return nMapStringA(lcid, 0, out, cap, in, n);
}
int CHostInfoLocale::nMapStringA(unsigned lcid, unsigned flags, char* out, int cap, const char* in, int n) {
    Note(11, lcid, flags);
    if (n < 0) n = static_cast<int>(std::strlen(in));
    if (!out || cap == 0) return n;
    int k = n < cap ? n : cap;
    for (int i = 0; i < k; ++i) out[i] = in[i];
    return k;
}
int CHostInfoLocale::nMapStringW(unsigned lcid, unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) {
    Note(12, lcid, flags);
    if (n < 0) n = static_cast<int>(std::wcslen(in));
    if (!out || cap == 0) return n;
    int k = n < cap ? n : cap;
    for (int i = 0; i < k; ++i) out[i] = (flags & 1) ? std::towupper(in[i]) : (flags & 0x100) ? std::towlower(in[i]) : in[i];
    return k;
}
int CHostInfoLocale::nMapStringFlagsA(unsigned flags, char* out, int cap, const char* in, int n) {
    return nMapStringA(m_nLCID, flags, out, cap, in, n);
}
int CHostInfoLocale::nMapStringFlagsW(unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) {
    return nMapStringW(m_nLCID, flags, out, cap, in, n);
}
