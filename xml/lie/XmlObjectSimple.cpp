#include "xml/lie/XmlObjectSimple.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/abi/IAttributXML.h"
#include "base/abi/INamespaceXML.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/format/NombresEnC.h"
#include "base/format/ztaStrtod.h"
#include "base/platform/UTF8.h"
#include "base/strings/Tstring.h"

// ---------------------------------------------------------------------------
// Helpers of the leaves

namespace XmlObjectDetail {

namespace {
bool bCopie(const char* psz, std::string& s) {
    if (!psz) {
        s.clear();
        return false;
    }
    s = psz;
    return true;
}
// The value of the attribute whose qualified name (prefix ":" local name, as
// the description rows spell them) is pszNom; else the node's own look-up by
// name. Matching the prefix keeps p:id and id apart, which a look-up by
// local name alone would mix up. Names, prefixes and values are read from
// the tree: no object is made for the attributes passed over. The answer
// points into the tree when the node found the attribute by itself (valid
// while the node is unchanged), else into s (copied from the attribute's
// object, let go of at once); null without such an attribute.
const char* pszValeurAttribut(INoeudXML* piNoeud, const char* pszNom, std::string& s) {
    if (!pszNom) pszNom = "";
    const char* pszDeuxPoints = std::strrchr(pszNom, ':');
    // A name without prefix is an attribute outside any namespace: the node
    // finds it by itself (the walk below stays for what it does not find).
    if (*pszNom && !pszDeuxPoints) {
        if (const char* psz = piNoeud->vpszGetValeurAttributNS(pszNom, nullptr)) return psz;
    }
    // The local name sought: an attribute of another name (local, or whole
    // where a prefix was left unbound) is passed over without its prefix.
    const char* pszLocal = pszDeuxPoints ? pszDeuxPoints + 1 : pszNom;
    for (int i = 0;; ++i) {
        const char* pszPrefixe = nullptr;
        const char* pszAttribut = piNoeud->vpszGetNomAttribut(i, &pszPrefixe);
        if (!pszAttribut) break;
        if (std::strcmp(pszAttribut, pszLocal) != 0 && std::strcmp(pszNom, pszAttribut) != 0) continue;
        // The qualified name: the prefix, a colon and the local name.
        const size_t nPrefixe = pszPrefixe && *pszPrefixe ? std::strlen(pszPrefixe) : 0;
        const bool bTrouve = nPrefixe ? std::strncmp(pszNom, pszPrefixe, nPrefixe) == 0 && pszNom[nPrefixe] == ':' &&
                                            std::strcmp(pszNom + nPrefixe + 1, pszAttribut) == 0
                                      : std::strcmp(pszNom, pszAttribut) == 0;
        if (!bTrouve) continue;
        // Its value through its object (the one attribute found).
        IAttributXML* pi = piNoeud->piGetAttribut(i);
        if (!pi) break;
        if (!bCopie(pi->pszGetValeur(), s)) s.clear();
        pi->ReleaseRef();
        return s.c_str();
    }
    return bCopie(piNoeud->pszGetValeurAttribut(pszNom), s) ? s.c_str() : nullptr;
}

}  // namespace

namespace {
// The bound text: a pointer to the tree's text (an element's first child,
// a text node or an attribute's value: it lives as long as that node), or to
// s for an attribute's value read through its object (copied: the object is
// let go of at once); null for a null text.
const char* pszContenu(const CXmlObject& clObjet, std::string& s) {
    INoeudXML* piNoeud = clObjet.piGetNoeud();
    if (!piNoeud) return nullptr;
    switch (piNoeud->eGetType()) {
        case INoeudXML::eTYPE_TEXTE:
        case INoeudXML::eTYPE_CDATA:
            return piNoeud->pszGetContenu();
        case INoeudXML::eTYPE_ELEMENT:
            break;
        default:
            return nullptr;
    }
    if (clObjet.eGetType() == eTYPEPROP_ATTRIBUT)
        return pszValeurAttribut(piNoeud, clObjet.pszGetNom(), s);
    // The first child's text, read without an object for the child.
    if (clObjet.eGetType() == eTYPEPROP_ELEMENT) return piNoeud->vpszGetTextePremierFils();
    return piNoeud->pszGetContenu();
}

CXYString<wchar_t> sLarge(const char* psz, size_t nLongueur) {
    CXYString<wchar_t> w;
    if (psz && nLongueur > 0) w.nAffecteUTF8(psz, static_cast<int>(nLongueur), 65001);
    return w;
}
}  // namespace

bool bGetXmlContent(const CXmlObject& clObjet, std::string& s) {
    std::string sAttribut;
    const char* psz = pszContenu(clObjet, sAttribut);
    if (psz == sAttribut.c_str()) {
        s.swap(sAttribut);
        return true;
    }
    return bCopie(psz, s);
}

CXYString<wchar_t> sVersLarge(const std::string& s) { return sLarge(s.data(), s.size()); }

const wchar_t* pszContenuLarge(const CXmlObject& clObjet, wchar_t* pBuffer, int nCap, CXYString<wchar_t>& sLong) {
    std::string sAttribut;
    return pszLarge(pszContenu(clObjet, sAttribut), pBuffer, nCap, sLong);
}

PFN_CREATION_DIFFEREE_XML pfnCreationDifferee(PFN_CREATION_XML pfnCreation) {
    static constexpr struct {
        PFN_CREATION_XML pfn;
        PFN_CREATION_DIFFEREE_XML pfnDiffere;
    } kGenres[] = {
        {&XmlObject::Texte::s_pclCreate, &XmlObject::Texte::s_pclCreateDiffere},
        {&XmlObject::Entier::s_pclCreate, &XmlObject::Entier::s_pclCreateDiffere},
        {&XmlObject::DateHeure::s_pclCreate, &XmlObject::DateHeure::s_pclCreateDiffere},
        {&XmlObject::Double::s_pclCreate, &XmlObject::Double::s_pclCreateDiffere},
        {&XmlObject::Entier64::s_pclCreate, &XmlObject::Entier64::s_pclCreateDiffere},
        {&XmlObject::Booleen::s_pclCreate, &XmlObject::Booleen::s_pclCreateDiffere},
        {&XmlObject::URL::s_pclCreate, &XmlObject::URL::s_pclCreateDiffere},
        {&XmlObject::Email::s_pclCreate, &XmlObject::Email::s_pclCreateDiffere},
        {&XmlObject::BooleenLiteral::s_pclCreate, &XmlObject::BooleenLiteral::s_pclCreateDiffere},
        {&XmlObject::DateHeureRFC822::s_pclCreate, &XmlObject::DateHeureRFC822::s_pclCreateDiffere},
        {&XmlObject::DureeMinutes::s_pclCreate, &XmlObject::DureeMinutes::s_pclCreateDiffere},
    };
    for (const auto& g : kGenres)
        if (g.pfn == pfnCreation) return g.pfnDiffere;
    return nullptr;
}

const wchar_t* pszLarge(const char* psz, wchar_t* pBuffer, int nCap, CXYString<wchar_t>& sLong) {
    const size_t nOctets = psz ? std::strlen(psz) : 0;
    if (nOctets == 0) return L"";
    // Each character takes at least one byte: a text of fewer bytes than the
    // buffer's characters fits with its terminator.
    if (nOctets < static_cast<size_t>(nCap)) {
        const int n = UTF8_nDecode(psz, static_cast<int>(nOctets), pBuffer, nCap - 1);
        pBuffer[n > 0 ? n : 0] = L'\0';
        return pBuffer;
    }
    sLong = sLarge(psz, nOctets);
    return sLong.pszGet();
}

// The texts of fewer bytes than this are decoded onto the stack by the
// leaves' readings (pszLarge with their buffer of that many characters).
constexpr size_t kTEXTE_COURT = 128;

void AffecteTexteUTF8(const char* psz, CXYString<wchar_t>& s) {
    const size_t nOctets = psz ? std::strlen(psz) : 0;
    // A longer text goes as pszLarge takes it (its own conversion).
    if (nOctets >= kTEXTE_COURT) {
        wchar_t aTexte[1];
        CXYString<wchar_t> sLong;
        s = pszLarge(psz, aTexte, 1, sLong);
        return;
    }
    // No more characters than bytes: the buffer is made once at that size
    // and decoded into; the length is the wide text's up to its first zero,
    // as assigning it would measure it. An empty text releases.
    CXYString<wchar_t> w;
    if (nOctets > 0 && w.__nNew(static_cast<int>(nOctets), nullptr, 0, 0) == 0 && w.pGetData()) {
        wchar_t* p = w.pGetBuffer();
        const int n = UTF8_nDecode(psz, static_cast<int>(nOctets), p, static_cast<int>(nOctets));
        w.SetUtilLength(n > 0 ? static_cast<int>(wcsnlen(p, static_cast<size_t>(n))) : 0);
    }
    s.Attache(w.pDetache());
}

void AffecteContenuTexte(const CXmlObject& clObjet, CXYString<wchar_t>& s) {
    std::string sAttribut;
    AffecteTexteUTF8(pszContenu(clObjet, sAttribut), s);
}

bool bSetNodeText(CXmlObject& clObjet, const CXYString<wchar_t>& s) {
    INoeudXML* piNoeud = clObjet.piGetNoeud();
    if (!piNoeud) return false;
    if (clObjet.eGetType() == eTYPEPROP_ELEMENT) return piNoeud->bSetContenu(s.pszGet());
    if (clObjet.eGetType() == eTYPEPROP_ATTRIBUT) return piNoeud->vbSetAttributW(clObjet.pszGetNom(), s.pszGet());
    return false;
}

bool bEcritNoeud(CXmlObject& clObjet, INoeudXML* piNoeud, const CXYString<wchar_t>& s) {
    if (!piNoeud) return false;
    if (clObjet.eGetType() == eTYPEPROP_ELEMENT) return piNoeud->bSetContenu(s.pszGet());
    if (clObjet.eGetType() == eTYPEPROP_ATTRIBUT) return piNoeud->vbSetAttributW(clObjet.pszGetNom(), s.pszGet());
    return false;
}

}  // namespace XmlObjectDetail

// ---------------------------------------------------------------------------
// Text forms

namespace {

bool bFormate(CXYString<wchar_t>& s, const wchar_t* pszFormat, ...) {
    wchar_t sz[128];
    va_list args;
    va_start(args, pszFormat);
    const int n = std::vswprintf(sz, 128, pszFormat, args);
    va_end(args);
    if (n < 0) return false;
    s = sz;
    return s.nGetLength() == n;
}

// The decimal number at the start of a text: blanks skipped, an optional
// sign, digits up to the first other character; none gives 0. Saturates.
long long llDecimal(const wchar_t* psz) {
    while (*psz && std::iswspace(*psz)) ++psz;
    bool bNegatif = false;
    if (*psz == L'+' || *psz == L'-') bNegatif = *psz++ == L'-';
    unsigned long long n = 0;
    const unsigned long long nMax = bNegatif ? 9223372036854775808ull : 9223372036854775807ull;
    for (; *psz >= L'0' && *psz <= L'9'; ++psz) {
        const unsigned d = static_cast<unsigned>(*psz - L'0');
        n = n > (nMax - d) / 10 ? nMax : n * 10 + d;
    }
    return bNegatif ? static_cast<long long>(0 - n) : static_cast<long long>(n);
}

bool bEgalSouple(const wchar_t* a, const wchar_t* b) {
    return CXYString<wchar_t>::__s_nCompareSouple(a, -1, b, -1, CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0;
}

}  // namespace

bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, CXYString<wchar_t>& v) {
    if (!psz) return false;
    v = psz;
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, int& v) {
    if (!psz) psz = L"";
    // A text that starts with a digit or a sign is no truth word, whatever
    // the loose comparison ignores (blanks, case, accents): most texts are
    // numbers, read without it; the words as servers write them are
    // compared exactly first.
    const wchar_t c = *psz;
    const bool bNombre = (c >= L'0' && c <= L'9') || c == L'+' || c == L'-';
    if (!bNombre && std::wcscmp(psz, L"true") == 0) {
        v = 1;
    } else if (!bNombre && std::wcscmp(psz, L"false") == 0) {
        v = 0;
    } else if (!bNombre && bEgalSouple(psz, L"true")) {
        v = 1;
    } else if (!bNombre && bEgalSouple(psz, L"false")) {
        v = 0;
    } else {
        const long long n = llDecimal(psz);
        v = n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int>(n);
    }
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, long& v) {
    v = static_cast<long>(llDecimal(psz ? psz : L""));
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, double& v) {
    v = zta::wcstod(psz ? psz : L"", nullptr);
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, CBooleenLiteral& v) {
    v.m_bValeur = psz && (std::wcscmp(psz, L"1") == 0 || std::wcscmp(psz, L"true") == 0) ? 1 : 0;
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, CDureeMinutes& v) {
    const double d = zta::wcstod(psz ? psz : L"", nullptr) * 60000.0;
    // Out of range or not a number: the nearest representable duration.
    if (std::isnan(d))
        v.m_llDuree = 0;
    else if (d >= 9.2e18)
        v.m_llDuree = INT64_MAX;
    else if (d <= -9.2e18)
        v.m_llDuree = INT64_MIN;
    else
        v.m_llDuree = static_cast<int64_t>(std::trunc(d));
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, CDateTimeRFC822& v) {
    return psz && *psz && v.nVersDate_RFC822(psz) == 0;
}
bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, CDateTimeRFC3339& v) {
    return psz && *psz && v.nVersDate_RFC3339(psz, false) == 0;
}
bool CXmlObjectSimpleConv::s_bConvertToType(const wchar_t* psz, CDateJourRFC3339& v) {
    CDateTimeRFC3339 dt;
    if (!s_bConvertToType(psz, dt)) return false;
    v.m_nAnnee = dt.m_clDateTime.nGetAnnee();
    v.m_nMois = dt.m_clDateTime.nGetMois();
    v.m_nJour = dt.m_clDateTime.nGetJour();
    return true;
}

bool CXmlObjectSimpleConv::s_bConvertFromType(const CXYString<wchar_t>& v, CXYString<wchar_t>& s, CXError&) {
    s = v;
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertFromType(const int& v, CXYString<wchar_t>& s, CXError&) {
    return bFormate(s, L"%d", v);
}
bool CXmlObjectSimpleConv::s_bConvertFromType(const long& v, CXYString<wchar_t>& s, CXError&) {
    return bFormate(s, L"%lld", static_cast<long long>(v));
}
bool CXmlObjectSimpleConv::s_bConvertFromType(const double& v, CXYString<wchar_t>& s, CXError&) {
    // Six decimals in fixed notation, as "%f" writes them in the C locale:
    // the text goes to peers and stored documents, so the process's numeric
    // locale (a ',' separator) must not change it. The largest reals take
    // 317 characters, more than bFormate's buffer.
    wchar_t sz[400];
    int n;
    {
        CLocaleCPourNombre clC;
        n = std::swprintf(sz, sizeof(sz) / sizeof(sz[0]), L"%f", v);
    }
    if (n < 0) return false;
    s = sz;
    return s.nGetLength() == n;
}
bool CXmlObjectSimpleConv::s_bConvertFromType(const CBooleenLiteral& v, CXYString<wchar_t>& s, CXError&) {
    s = v.m_bValeur ? L"true" : L"false";
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertFromType(const CDureeMinutes& v, CXYString<wchar_t>& s, CXError&) {
    const double d = std::trunc(static_cast<double>(v.m_llDuree) / 60000.0);
    const int n = d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : static_cast<int>(d);
    return bFormate(s, L"%d", n);
}
bool CXmlObjectSimpleConv::s_bConvertFromType(const CDateTimeRFC822& v, CXYString<wchar_t>& s, CXError&) {
    CTString t;
    if (v.nVersChaine_RFC822(t) != 0) return false;
    s = t.pszGet();
    return true;
}
bool CXmlObjectSimpleConv::s_bConvertFromType(const CDateTimeRFC3339& v, CXYString<wchar_t>& s, CXError&) {
    return v.nVersChaine_RFC3339(s) == 0;
}
bool CXmlObjectSimpleConv::s_bConvertFromType(const CDateJourRFC3339& v, CXYString<wchar_t>& s, CXError&) {
    return bFormate(s, L"%04d-%02d-%02d", v.m_nAnnee, v.m_nMois, v.m_nJour);
}

// ---------------------------------------------------------------------------
// XmlObject::DateHeure

XmlObject::DateHeure* XmlObject::DateHeure::s_pclDe(CXmlObject* pcl) {
    if (!pcl) return nullptr;
    CVisiteur v;
    pcl->vAccepte(&v);
    return static_cast<DateHeure*>(v.m_tabSlots[eSLOT_VISITEUR_VALEUR]);
}

void XmlObject::DateHeure::PoseUTC(const CDateTimeBase& dt) {
    m_Valeur.m_clDateTime = dt;
    m_Valeur.m_nZoneHeures = 0;
    m_Valeur.m_nZoneMinutes = 0;
    m_Valeur.m_bDateSeule = 0;
    m_bAValeur = 1;
}

bool XmlObject::DateHeure::vbSet(const wchar_t* psz, CXError&) {
    if (!psz || !*psz || !CXmlObjectSimpleConv::s_bConvertToType(psz, m_Valeur)) m_Valeur = CDateTimeRFC3339();
    m_bAValeur = 1;
    return true;
}

bool XmlObject::DateHeure::s_bMemeValeur(const CDateTimeRFC3339& a, const CDateTimeRFC3339& b) {
    return a.m_clDateTime.m_dwDate == b.m_clDateTime.m_dwDate && a.m_clDateTime.m_dwHeure == b.m_clDateTime.m_dwHeure &&
           a.m_nZoneHeures == b.m_nZoneHeures && a.m_nZoneMinutes == b.m_nZoneMinutes &&
           (a.m_bDateSeule != 0) == (b.m_bDateSeule != 0);
}

bool XmlObject::DateHeure::vbApplyToXml(CXError& clErreur) {
    if (vbIsNouvelObjet()) return false;
    CXYString<wchar_t> s;
    if (!vbGet(s, clErreur)) return false;
    std::string sActuel;
    XmlObjectDetail::bGetXmlContent(*this, sActuel);
    const CXYString<wchar_t> w = XmlObjectDetail::sVersLarge(sActuel);
    if (std::wcscmp(s.pszGet(), w.pszGet()) == 0) return false;
    // The text the node holds may spell this same value otherwise (no
    // milliseconds, a lower-case "z", an unreadable text bound as empty).
    CDateTimeRFC3339 clLu;
    if (w.nGetLength() == 0 || !CXmlObjectSimpleConv::s_bConvertToType(w.pszGet(), clLu)) clLu = CDateTimeRFC3339();
    if (s_bMemeValeur(clLu, m_Valeur)) return false;
    return _bSetNodeText(s);
}

// ---------------------------------------------------------------------------
// XmlObject::Booleen

bool XmlObject::Booleen::vbApplyToXml(CXError& clErreur) {
    if (vbIsNouvelObjet()) return false;
    std::string sActuel;
    XmlObjectDetail::bGetXmlContent(*this, sActuel);
    int nLu = 0;
    const CXYString<wchar_t> w = XmlObjectDetail::sVersLarge(sActuel);
    CXmlObjectSimpleConv::s_bConvertToType(w.pszGet(), nLu);
    if (nLu == m_Valeur) return false;
    return CXmlObjectSimple<int>::vbApplyToXml(clErreur);
}
