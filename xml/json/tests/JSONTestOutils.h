// What the JSON tests share: the fixture (the stand-in host's allocator,
// locale and a decimal factory, checked for leaks), a parse helper and a
// canonical text of a tree that python3's json module can write too.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/dates/Money.h"
#include "base/testing/AnyTestOutils.h"
#include "xml/json/ElementJSON.h"
#include "xml/json/ParserJSON.h"

class JSONTest : public AnyTest {};

// Parses the text: the result of bParse and the tree (one count, null when
// none came out).
struct SAnalyseJSON {
    bool bOk = false;
    CElementJSON* pclArbre = nullptr;
    SAnalyseJSON() = default;
    SAnalyseJSON(const SAnalyseJSON&) = delete;
    SAnalyseJSON& operator=(const SAnalyseJSON&) = delete;
    ~SAnalyseJSON() { JSON_LibereNoeud(pclArbre); }
};

inline void AnalyseJSON(const std::string& sTexte, SAnalyseJSON& r) {
    std::unique_ptr<CParserJSON> pclParser(CParserJSON::s_pclCree(sTexte.c_str()));
    r.bOk = pclParser->bParse();
    r.pclArbre = pclParser->pclTakeValeur();
}

// Canonical text: null, true, false, i:<integer>, f:<%.17g>, s:<code points
// in hexadecimal joined by '.'>, [a,b], {s:<name>=v,...}.
inline std::string sCodePointsJSON(const wchar_t* p, size_t n) {
    std::string s = "s:";
    char ach[16];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(ach, sizeof ach, i ? ".%x" : "%x", static_cast<unsigned>(p[i]));
        s += ach;
    }
    return s;
}

inline std::string sReelJSON(double d) {
    char ach[64];
    std::snprintf(ach, sizeof ach, "f:%.17g", d);
    return ach;
}

inline std::string sCanonJSON(const CElementJSON& e) {
    if (const CObjetJSON* o = e.pclGetObjet()) {
        std::string s = "{";
        for (int i = 0; i < o->nGetNbMembre(); ++i) {
            const CMembreJSON* m = o->pclGetMembre(i);
            const wchar_t* pszNom = m->pszGetNom();
            s += (i ? "," : "") + sCodePointsJSON(pszNom, std::wcslen(pszNom)) + "=" + sCanonJSON(*m->pclGetValeur());
        }
        return s + "}";
    }
    if (const CTableauJSON* t = e.pclGetTableau()) {
        std::string s = "[";
        for (int i = 0; i < t->nGetNbElement(); ++i) s += (i ? "," : "") + sCanonJSON(*t->pclGetElement(i));
        return s + "]";
    }
    const CAny* a = e.pclGetValeur();
    if (!a || a->bIsNull()) return "null";
    switch (a->nGetTypeCode()) {
    case ANYTYPE_KLBOOL:
        return LitBrut<int32_t>(*a, CAny::OFFSET_VALEUR) ? "true" : "false";
    case ANYTYPE_KLI4:
        return "i:" + std::to_string(LitBrut<int32_t>(*a, CAny::OFFSET_VALEUR));
    case ANYTYPE_KLI8:
        return "i:" + std::to_string(LitBrut<int64_t>(*a, CAny::OFFSET_VALEUR));
    case ANYTYPE_KLDECIMAL: {
        uint8_t aby[18] = {};
        a->nFillDataBuffer(aby);
        unsigned __int128 u = 0;
        for (int i = 15; i >= 0; --i) u = (u << 8) | aby[i];
        std::string s;
        do {
            s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
            u /= 10;
        } while (u != 0);
        return std::string("i:") + ((aby[17] & 0x80) ? "-" : "") + s;
    }
    case ANYTYPE_KLR8:
        return sReelJSON(LitBrut<double>(*a, CAny::OFFSET_VALEUR));
    case ANYTYPE_KLCY: {
        CMoney m{};
        a->nFillBuffer(&m);
        return sReelJSON(dMonetaireVersDouble(&m));
    }
    case ANYTYPE_KLDSTRW: {
        const wchar_t* p = nullptr;
        TAILLEANY n = 0;
        a->nGetPCWSTR(&p);
        a->nGetSTRLEN(&n);
        return sCodePointsJSON(p ? p : L"", static_cast<size_t>(n));
    }
    default:
        return "type" + std::to_string(a->nGetTypeCode());
    }
}

// The same canonical text written by python3 (defines canon(v)).
inline const char* kCanonPython = R"PY(
import json
def canon(v):
    if v is None: return 'null'
    if v is True: return 'true'
    if v is False: return 'false'
    if isinstance(v, int): return 'i:%d' % v
    if isinstance(v, float): return 'f:%.17g' % v
    if isinstance(v, str): return 's:' + '.'.join('%x' % ord(c) for c in v)
    if isinstance(v, _Paires): return '{' + ','.join(canon(k) + '=' + canon(x) for k, x in v) + '}'
    return '[' + ','.join(canon(x) for x in v) + ']'
def charge(b):
    return json.loads(b.decode('utf-8'), object_pairs_hook=lambda p: _Paires(p))
class _Paires(list):
    pass
)PY";
