/*
 * Turns the caller's calls into YAML text by passing them on at once to a single emitter, which
 * holds both the output so far and the nesting of open mappings and sequences. Call order is
 * therefore the structure: a member's name has to be followed by its value, and an anchor comes
 * before the node it names. Wide text is converted to UTF-8 first, and values are written
 * according to their type code. Dates and times go through helpers that bring them to date and
 * millisecond fields before formatting.
 */
#include "xml/yaml/GenerateurYAML.h"

#include <yaml-cpp/binary.h>
#include <yaml-cpp/emittermanip.h>
#include <yaml-cpp/null.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "xml/yaml/PresentationYAML.h"

namespace {

// A negative n means that psz is zero-terminated; null or zero length gives an empty string.
std::string sUTF8YAML(const wchar_t* psz, int n) {
    if (!psz || n == 0) return std::string();
    const CXYString<char> s = n < 0 ? PCWSTR_To_UTF8(psz) : PCWSTR_N_To_UTF8(psz, n);
    return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// The value as a date-time through the language's conversion of a copy;
// zero when the conversion gives nothing or a null.
CDateTimeBase clDateHeureYAML(const CAny& clValeur) {
    CDateTimeBase dt;
    dt.m_dwDate = 0;
    dt.m_dwHeure = 0;
    // The cast changes its object in place, so it works on a copy and the caller's const value
    // keeps its type.
    CAny clCopie(clValeur);
    // A result of 100 or more counts as failure. The type is checked again before the raw copy,
    // since the bytes are a date-time only if the cast took effect.
    if (clCopie.__nCastTo(ANYTYPE_KLDATETIME, nullptr, 0) < 100 && clCopie.nGetTypeCode() == ANYTYPE_KLDATETIME &&
        !clCopie.bIsNull()) {
        std::memcpy(&dt, clCopie.pbyGetValeur(), sizeof dt);
    }
    return dt;
}

// The milliseconds of the day of a time value, read from its text (hours,
// minutes, seconds, milliseconds: nine digits); through the date-time
// conversion when the text is not of that form.
uint32_t nHeureYAML(const CAny& clValeur) {
    CXYString<wchar_t> s;
    if (clValeur.__nFillString(s, nullptr) < 100 && s.nGetLength() == 9) {
        const wchar_t* p = s.pszGet();
        uint32_t a[9];
        bool bChiffres = true;
        for (int i = 0; i < 9; ++i) {
            // A non-digit makes the subtraction below meaningless, but the flag then stays false
            // and the figures are never used.
            bChiffres = bChiffres && p[i] >= L'0' && p[i] <= L'9';
            a[i] = static_cast<uint32_t>(p[i] - L'0');
        }
        const uint32_t h = a[0] * 10 + a[1], m = a[2] * 10 + a[3], sec = a[4] * 10 + a[5];
        if (bChiffres && h < 24 && m < 60 && sec < 60) {
            // For example "134502007" gives 13 h, 45 min, 2 s and 7 ms, so 46800000 + 2700000 +
            // 2000 + 7 = 49502007.
            return h * 3600000 + m * 60000 + sec * 1000 + a[6] * 100 + a[7] * 10 + a[8];
        }
    }
    return clDateHeureYAML(clValeur).m_dwHeure;
}

}  // namespace

void CGenerateurYAML::_EcritUTF8(const wchar_t* psz, int n) { m_clEmetteur << sUTF8YAML(psz, n); }

void CGenerateurYAML::vGenereCommentaire(IPresentationYAML* piPresentation, bool bRetour) {
    // The cast is unchecked; a null presentation is accepted and leaves just the optional line
    // break.
    if (piPresentation) static_cast<CPresentationYAML*>(piPresentation)->Genere(m_clEmetteur);
    if (bRetour) m_clEmetteur << YAML::Newline;
}

// Inside a mapping the emitter takes scalars alternately as key and value. A null name is written
// as an empty key, so that the value after it does not become the key.
void CGenerateurYAML::vPreGenereMembre(const wchar_t* pszNom) { _EcritUTF8(pszNom ? pszNom : L"", -1); }

void CGenerateurYAML::vGenereAncre(const wchar_t* pszNom) { m_clEmetteur << YAML::Anchor(sUTF8YAML(pszNom, -1)); }

// An alias is a node in itself and takes the place of a value.
void CGenerateurYAML::vGenereAlias(const wchar_t* pszNom) { m_clEmetteur << YAML::Alias(sUTF8YAML(pszNom, -1)); }

// Each path writes one node and returns true, even when the value has no text form, which keeps
// keys and values paired in an open mapping.
bool CGenerateurYAML::vbGenereValeur(const CAny* pclValeur) {
    if (!pclValeur) {
        m_clEmetteur << YAML::Null;
        return true;
    }
    const CAny& v = *pclValeur;
    const uint8_t* pby = v.pbyGetValeur();
    char a[80];
    switch (v.wGetType()) {
        case ANYTYPE_VIDE:
            m_clEmetteur << YAML::Null;
            return true;
        case ANYTYPE_KLBOOL: {
            int32_t b;
            std::memcpy(&b, pby, sizeof b);
            // The boolean is stored on four bytes; whatever is not zero is written as true.
            m_clEmetteur << (b != 0);
            return true;
        }
        case ANYTYPE_KLI4: {
            int32_t n;
            std::memcpy(&n, pby, sizeof n);
            m_clEmetteur << n;
            return true;
        }
        case ANYTYPE_KLDSTRW: {
            CXYString<wchar_t> s;
            v.__nFillString(s, nullptr);
            _EcritUTF8(s.pszGet(), s.nGetLength());
            return true;
        }
        case ANYTYPE_KLDSTRA: {
            CXYString<char> s;
            v.__nFillString(s, nullptr);
            m_clEmetteur << std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
            return true;
        }
        case ANYTYPE_KLDATEW:
        case ANYTYPE_KLDATEA: {
            const CDateTimeBase dt = clDateHeureYAML(v);
            std::snprintf(a, sizeof a, "%04ld-%02u-%02u", static_cast<long>(dt.nGetAnnee()), unsigned(dt.nGetMois()),
                          unsigned(dt.nGetJour()));
            // The tag applies to the next node, so it must precede the text; it marks the string
            // as a timestamp.
            m_clEmetteur << YAML::SecondaryTag("timestamp") << std::string(a);
            return true;
        }
        case ANYTYPE_KLTIMEW:
        case ANYTYPE_KLTIMEA: {
            const uint32_t h = nHeureYAML(v);
            // Each remainder drops the larger units: 49502007 gives 13, then 2702007 / 60000 = 45,
            // then 2007 / 1000 = 2, then 7, written 13:45:02.007.
            std::snprintf(a, sizeof a, "%02u:%02u:%02u.%03u", h / 3600000, h % 3600000 / 60000, h % 60000 / 1000,
                          h % 1000);
            m_clEmetteur << YAML::SecondaryTag("timestamp") << std::string(a);
            return true;
        }
        case ANYTYPE_KLDATETIME: {
            CDateTimeBase dt;
            // The value already has the date-time layout, so its bytes are copied without
            // conversion.
            std::memcpy(&dt, pby, sizeof dt);
            const uint32_t h = dt.m_dwHeure;
            std::snprintf(a, sizeof a, "%04ld-%02u-%02uT%02u:%02u:%02u.%03u", static_cast<long>(dt.nGetAnnee()),
                          unsigned(dt.nGetMois()), unsigned(dt.nGetJour()), h / 3600000, h % 3600000 / 60000,
                          h % 60000 / 1000, h % 1000);
            m_clEmetteur << YAML::SecondaryTag("timestamp") << std::string(a);
            return true;
        }
        case ANYTYPE_KLDUREE: {
            int64_t n;
            std::memcpy(&n, pby, sizeof n);
            // A duration is written as its raw stored integer, with no unit or tag.
            m_clEmetteur << static_cast<long long>(n);
            return true;
        }
        case ANYTYPE_KLBIN: {
            TAILLEANY nTaille = 0;
            const void* pOctets = nullptr;
            v.nGetDataSize(&nTaille);
            v.nGetDataAdr(&pOctets);
            // The wrapper only refers to the value's own bytes, which must stay in place until the
            // emitter has encoded them as base64.
            m_clEmetteur << YAML::Binary(static_cast<const unsigned char*>(pOctets), static_cast<size_t>(nTaille));
            return true;
        }
        default: {
            CXYString<wchar_t> s;
            // Types without a case of their own are written as their text; if that conversion
            // fails, a null keeps the node's place.
            if (v.__nFillString(s, nullptr) >= 100) {
                m_clEmetteur << YAML::Null;
            } else {
                _EcritUTF8(s.pszGet(), s.nGetLength());
            }
            return true;
        }
    }
}

CXYString<char> CGenerateurYAML::vcszGetYAML() {
    CXYString<char> s;
    const size_t n = m_clEmetteur.size();
    // The bound keeps the cast to int below in range. Text that is too long gives the same empty
    // string as no text, so the caller cannot tell them apart.
    if (n == 0 || n >= 2147483392u) return s;
    s.nAffecteConversion(m_clEmetteur.c_str(), static_cast<int>(n));
    return s;
}
