/*
 * Text and number helpers used to write and read the payloads, plus the tables of module 10
 * variables for contacts. Escaping, cutting and unescaping belong together: a record is cut first,
 * with its escapes kept, and each field is unescaped afterwards. In the other order, an escaped
 * separator would cut a field.
 */
#include "barcodes/contenu/SousTypeContenu.h"

#include <charconv>
#include <cwctype>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

// The encoder writes the TEL fields in the order of this table. In an address row, the first two
// numbers form the part before the comma and the last three the part after it.
const int CSousTypeContenu::ms_pnTabNumVar_ContactTel[7] = {98, 100, 99, 109, 111, 110, 112};
const _stAdresse CSousTypeContenu::ms_pstTabNumVar_ContactAdresse[2] = {{{93, 94, 96, 95, 97}},
                                                                        {{104, 105, 107, 106, 108}}};

namespace {

// Upper case without accent for the Latin-1 letters; other characters by
// towupper. The prefixes compared are plain ASCII.
wchar_t Plie(wchar_t c) {
    // One entry for each character from 0xC0 to 0xFF; a dot marks one that is left as it is. 0xE9
    // has index 41, which holds 'e', and becomes 'E' below.
    static const char kBase[] = "AAAAAA.CEEEEIIII.NOOOOO.OUUUUY..aaaaaa.ceeeeiiii.nooooo.ouuuuy.y";
    // 64 entries and the terminator; a missing letter would shift the entries after it.
    static_assert(sizeof kBase == 65);
    if (c >= 0xC0 && c <= 0xFF && kBase[c - 0xC0] != '.') c = static_cast<wchar_t>(kBase[c - 0xC0]);
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

}  // namespace

// On a mismatch *pnSuite is left unchanged. "  Tel:12" tested for "tel:" gives position 6, counted
// from the start of s with its spaces.
bool CSousTypeContenu::s_bCommencePar(const std::wstring& s, const wchar_t* pszPrefixe, size_t* pnSuite) {
    size_t i = 0;
    while (i < s.size() && s[i] == L' ') ++i;
    for (const wchar_t* p = pszPrefixe; *p; ++p, ++i)
        if (i >= s.size() || Plie(s[i]) != Plie(*p)) return false;
    if (pnSuite) *pnSuite = i;
    return true;
}

std::wstring CSousTypeContenu::s_Echappe(const std::wstring& s) {
    std::wstring r;
    r.reserve(s.size());
    for (wchar_t c : s) {
        // The backslash is escaped too, so that unescaping gives back the exact text.
        if (c == L'\\' || c == L';' || c == L':' || c == L',' || c == L'"') r += L'\\';
        r += c;
    }
    return r;
}

std::wstring CSousTypeContenu::s_Desechappe(const std::wstring& s) {
    std::wstring r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the end has nothing to protect and is kept.
        if (s[i] == L'\\' && i + 1 < s.size()) ++i;
        r += s[i];
    }
    return r;
}

std::vector<std::wstring> CSousTypeContenu::s_Decoupe(const std::wstring& s, wchar_t cSep) {
    std::vector<std::wstring> v;
    std::wstring champ;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash and its successor are copied as a pair, so an escaped separator is not seen
        // as one: "a\;b;c" cut at ';' gives "a\;b" and "c".
        if (s[i] == L'\\' && i + 1 < s.size()) {
            champ += s[i];
            champ += s[++i];
        } else if (s[i] == cSep) {
            v.push_back(std::move(champ));
            // Needed because a moved-from string has no specified content.
            champ.clear();
        } else {
            champ += s[i];
        }
    }
    // Pushed even when empty, so the result has at least one field, and "a;" gives "a" and an
    // empty one.
    v.push_back(std::move(champ));
    return v;
}

std::wstring CSousTypeContenu::s_FormateReel(double d) {
    // Wide enough for the largest double in fixed notation: 309 digits, a sign, a point and 6
    // decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 6);
    if (r.ec != std::errc()) return L"0.000000";
    return std::wstring(buf, r.ptr);
}

double CSousTypeContenu::s_dLitReel(const std::wstring& s) {
    size_t i = 0;
    while (i < s.size() && std::iswspace(static_cast<wint_t>(s[i]))) ++i;
    std::string a;
    bool bMoins = false;
    // The sign is read by hand because from_chars refuses a leading plus. Reading stops at the
    // first character that does not fit: "-2.5abc" gives -2.5, and a text without a number gives
    // 0.
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) bMoins = s[i++] == L'-';
    for (; i < s.size() && s[i] < 0x80 && a.size() < 400; ++i) a += static_cast<char>(s[i]);
    double d = 0;
    std::from_chars(a.data(), a.data() + a.size(), d, std::chars_format::general);
    return bMoins ? -d : d;
}

bool CSousTypeContenu::s_bTexte(const CAny& v, std::wstring* ps) {
    CXYString<wchar_t> s;
    // A result above 99 means a failed cast; *ps is then left unchanged.
    if (v.__nFillString(s, nullptr) > 99) return false;
    ps->assign(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    return true;
}

void CSousTypeContenu::s_SetTexte(CAny* pv, const std::wstring& s) {
    pv->__SetType(ANYTYPE_KLDSTRW, 0);
    // The size is given in bytes, without the terminator.
    pv->SetValueFromUNICODE(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
}

IObjetBase* CSousTypeContenu::s_piCreeObjetParReference(IVM* piVM, const wchar_t* pszTypeRef, CXError* pclErreur) {
    IGlobalFactory* piFabrique = CInformationDLL::ms_piGlobalFactory;
    // Without a virtual machine or a factory the type stays null, and so does the result.
    void* piType = piVM && piFabrique ? piFabrique->piGetTypeParReference(pszTypeRef, pclErreur) : nullptr;
    return piType ? static_cast<IObjetBase*>(piVM->piCreeObjet(piType, pclErreur)) : nullptr;
}
