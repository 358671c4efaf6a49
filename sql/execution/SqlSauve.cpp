#include "sql/module/SqlSauve.h"

#include <cstring>
#include <cwctype>
#include <memory>
#include <new>

#include "base/abi/ITableManager.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/KVBufferMark.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "sql/analyse/ParserSql.h"
#include "sql/correcteurs/CorrecteurSqlNQEdit.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/execution/DecoupeTokens.h"
#include "sql/execution/detail/PagesCode.h"
#include "sql/module/SQLManager.h"
#include "sql/module/SectionCritique.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

#ifndef KV_SQL_MOT_DE_PASSE_SAUVE
#error "KV_SQL_MOT_DE_PASSE_SAUVE comes from the build (sql/CMakeLists.txt)"
#endif

const wchar_t* SQL_pszMotDePasseSauve() {
    static constexpr wchar_t kszMotDePasse[] = L"" KV_SQL_MOT_DE_PASSE_SAUVE;
    return kszMotDePasse;
}

using execution_detail::CP_1252;

namespace {

[[noreturn]] void xEndommage(const std::wstring& sNom) {
    xThrowErrorSQL(3, 4, SQLERR_SAUVE_ENDOMMAGEE, sNom.c_str());
}

std::wstring sTrim(const std::wstring& s) {
    size_t a = 0, b = s.size();
    while (a < b && s[a] == L' ') ++a;
    while (b > a && s[b - 1] == L' ') --b;
    return s.substr(a, b - a);
}

// A text as the inside of a string literal: quotes doubled, backslashes
// doubled (the scanner reads \' and \\ as escapes).
std::wstring sDoubleQuotes(const std::wstring& s) {
    std::wstring r;
    r.reserve(s.size() + 2);
    for (wchar_t c : s) {
        r += c;
        if (c == L'\'' || c == L'\\') r += c;
    }
    return r;
}

bool bTexteNombre(const std::wstring& s) {
    if (s.empty()) return false;
    for (wchar_t c : s)
        if (!std::iswdigit(static_cast<wint_t>(c)) && c != L'.' && c != L'-' && c != L'+' && c != L'e' && c != L'E')
            return false;
    return std::iswdigit(static_cast<wint_t>(s.back())) != 0;
}

// The text of a value; false when it has none.
bool bTexteValeur(const CAny& cl, std::wstring& s) {
    CXYString<wchar_t> sTexte;
    if (cl.__nFillString(sTexte, nullptr) != 0) return false;
    s.assign(sTexte.pszGet(), static_cast<size_t>(sTexte.nGetLength()));
    return true;
}

// The SQL literal of a value: NULL, a number as written, else a quoted text.
std::wstring sLitteral(const CAny& cl) {
    if (cl.bIsNull() || cl.bIsNullBD() || cl.nGetTypeCode() == ANYTYPE_VIDE) return L"NULL";
    const unsigned t = cl.nGetTypeCode();
    if (t >= ANYTYPE_KLBOOL && t <= ANYTYPE_KLI8_ALIAS && t != ANYTYPE_KLCY && t != ANYTYPE_KLR4 &&
        t != ANYTYPE_KLR8 && t != ANYTYPE_KLDECIMAL) {
        int64_t n = 0;
        if (cl.nGetINT_64(&n) == 0) return std::to_wstring(n);
    }
    std::wstring s;
    if (!bTexteValeur(cl, s)) return L"NULL";
    if (t >= ANYTYPE_KLBOOL && t <= ANYTYPE_KLI8_ALIAS && bTexteNombre(s)) return s;
    return L"'" + sDoubleQuotes(s) + L"'";
}

// What each character of a text belongs to, read as the SQL scanner reads
// it: plain text (parameters "{name}" included: a quote inside braces starts
// no literal), a string literal ('...' with '', \' and \\ inside, the
// quotes included), or a quoted name ("..." or [...]) or a comment (-- or //
// up to the line end), where no value is put.
enum : uint8_t { ZONE_TEXTE = 0, ZONE_LITTERAL = 1, ZONE_AUTRE = 2 };

// A character of a name or parameter for the scanner: letters, digits, _ #
// $ % and everything beyond ASCII.
bool bCaractereNom(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           c == L'#' || c == L'$' || c == L'%' || c >= 0x80;
}

std::vector<uint8_t> tabZones(const std::wstring& s) {
    std::vector<uint8_t> tab(s.size(), ZONE_TEXTE);
    const size_t n = s.size();
    size_t i = 0;
    std::vector<size_t> escapes;
    const auto Marque = [&](size_t a, size_t b, uint8_t z) {
        for (size_t k = a; k < b && k < n; ++k) tab[k] = z;
    };
    while (i < n) {
        const wchar_t c = s[i];
        if (c == L'{') {
            // A parameter: its name characters (line ends skipped) up to
            // "}"; any other character ends it, and is taken with it.
            size_t k = i + 1;
            while (k < n && (bCaractereNom(s[k]) || s[k] == L'\n')) ++k;
            // The character that ends a parameter wrongly goes with it: no
            // value may take its place.
            if (k < n && s[k] == L'{') Marque(k, k + 1, ZONE_AUTRE);
            i = k + 1;
        } else if (c == L'\'') {
            // A binary string X'...' ends at its next quote and takes no
            // value; a string literal has its escapes.
            const bool bBinaire = i > 0 && (s[i - 1] == L'X' || s[i - 1] == L'x') &&
                                  (i == 1 || !bCaractereNom(s[i - 2]));
            size_t k = i + 1;
            while (k < n) {
                if (bBinaire) {
                    if (s[k] == L'\'') break;
                    ++k;
                } else if (s[k] == L'\'' && k + 1 < n && s[k + 1] == L'\'') {
                    k += 2;
                } else if (s[k] == L'\\' && k + 1 < n) {
                    // The character after a backslash is read with it:
                    // no value may begin there.
                    escapes.push_back(k + 1);
                    k += 2;
                } else if (s[k] == L'\'') {
                    break;
                } else {
                    ++k;
                }
            }
            Marque(i, k + 1, bBinaire ? ZONE_AUTRE : ZONE_LITTERAL);
            for (size_t e : escapes) Marque(e, e + 1, ZONE_AUTRE);
            escapes.clear();
            i = k + 1;
        } else if (c == L'"' || c == L'[') {
            const wchar_t cFin = c == L'"' ? L'"' : L']';
            size_t k = i + 1;
            while (k < n && s[k] != cFin) ++k;
            Marque(i, k + 1, ZONE_AUTRE);
            i = k + 1;
        } else if ((c == L'-' || c == L'/') && i + 1 < n && s[i + 1] == c) {
            size_t k = i;
            while (k < n && s[k] != L'\n') ++k;
            Marque(i, k, ZONE_AUTRE);
            i = k;
        } else {
            ++i;
        }
    }
    return tab;
}

// The values of the parameters by name (parameter i takes value i).
std::vector<std::pair<std::wstring, CAny*>> tabValeurs(const std::vector<_stNOMPARAM>& tabParam, unsigned nNbValeur,
                                                       CAny* pclValeurs) {
    std::vector<std::pair<std::wstring, CAny*>> tab;
    tab.reserve(tabParam.size());
    for (size_t i = 0; i < tabParam.size(); ++i)
        tab.emplace_back(tabParam[i].sNom, (pclValeurs && i < nNbValeur) ? &pclValeurs[i] : nullptr);
    return tab;
}

CAny* pclCherche(const std::vector<std::pair<std::wstring, CAny*>>& tab, const std::wstring& sNom) {
    for (const auto& p : tab)
        if (STR_nCompareW(p.first.c_str(), sNom.c_str(), 3) == 0) return p.second;
    return nullptr;
}

// A string from the buffer in the given mode; a missing one means a damaged
// buffer.
std::wstring sLitChaine(CKVBuffer& cl, CKVBuffer::EModeTString eMode, const std::wstring& sNom) {
    CXYString<wchar_t> s;
    if (!cl.bReadString(s, eMode, CP_1252)) xEndommage(sNom);
    return std::wstring(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}
}  // namespace

// ---- Parameters and texts ----

void CSqlSauve::Release() {
    if (--m_nRefCount == 0) delete this;
}

void CSqlSauve::Reset() {
    m_clErreur.RAZ();
    m_sResultat.clear();
    m_tabParam.clear();
    m_bParcoursDynamique = m_bSansCorrectionNQ = m_bUnicodeLiteral = 0;
}

template <typename FN>
int CSqlSauve::_bProtege(FN&& fn) {
    m_clErreur.RAZ();
    try {
        fn();
        return 1;
    } catch (CXError& e) {
        m_clErreur.vCopy(&e);
    } catch (const std::bad_alloc&) {
        m_clErreur.SetErrorNoMemory();
        m_clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
    }
    return 0;
}

int CSqlSauve::bAddSQLString(const wchar_t* pszTexte) {
    return _bProtege([&] {
        m_sSource = pszTexte ? pszTexte : L"";
        m_sResultat = m_sSource;
    });
}

int CSqlSauve::bAddParameter(const wchar_t* pszNom, unsigned nNumero) {
    m_clErreur.RAZ();
    if (!pszNom || !*pszNom) return 0;
    return _bProtege([&] { m_tabParam.push_back(_stNOMPARAM{pszNom, nNumero}); });
}

const wchar_t* CSqlSauve::pszGetParamName(long nIndice) {
    if (nIndice < 0) return L"";
    const size_t n = static_cast<size_t>(nIndice);
    if (n >= m_tabParam.size()) {
        // The list grows to that index with nameless entries, as callers
        // count on; an index past any list a text could hold changes nothing.
        if (n >= NB_PARAM_MAX) return L"";
        try {
            m_tabParam.resize(n + 1);
        } catch (const std::bad_alloc&) {
            return L"";
        }
    }
    return m_tabParam[n].sNom.c_str();
}

bool CSqlSauve::s_bFormeSuivante(const std::wstring& s, size_t nDepuis, STForme& st) {
    const size_t a = s.find(L'{', nDepuis);
    if (a == std::wstring::npos) return false;
    const size_t b = s.find(L'}', a);
    if (b == std::wstring::npos) return false;
    st.nDebut = a;
    st.nFin = b + 1;
    st.sNom = sTrim(s.substr(a + 1, b - a - 1));
    return true;
}

void CSqlSauve::xInitialiseParametresParRecherche() {
    STForme st;
    for (size_t n = 0; s_bFormeSuivante(m_sSource, n, st); n = st.nDebut + 1) {
        bool bConnu = false;
        for (const _stNOMPARAM& p : m_tabParam)
            if (STR_nCompareW(p.sNom.c_str(), st.sNom.c_str(), 3) == 0) bConnu = true;
        if (!bConnu) m_tabParam.push_back(_stNOMPARAM{st.sNom, static_cast<uint32_t>(st.nDebut)});
    }
}

std::wstring CSqlSauve::s_sSubstitue(const std::wstring& sTexte,
                                     const std::function<const CAny*(const std::wstring&)>& fnValeur) {
    const std::vector<uint8_t> tabZone = tabZones(sTexte);
    std::wstring r;
    r.reserve(sTexte.size());
    size_t n = 0;
    STForme st;
    while (s_bFormeSuivante(sTexte, n, st)) {
        // A form that crosses the border of a literal, a quoted name or a
        // comment, or lies in a name or comment, takes no value.
        // Only a name (name characters, with blanks around) makes a
        // parameter.
        bool bMixte = tabZone[st.nDebut] == ZONE_AUTRE;
        for (size_t i = st.nDebut; i < st.nFin; ++i)
            if (tabZone[i] != tabZone[st.nDebut] || (tabZone[i] == ZONE_LITTERAL && sTexte[i] == L'\'')) bMixte = true;
        for (size_t i = st.nDebut + 1; i + 1 < st.nFin; ++i)
            if (!bCaractereNom(sTexte[i]) && sTexte[i] != L' ' && sTexte[i] != L'\n') bMixte = true;
        const CAny* pcl = bMixte ? nullptr : fnValeur(st.sNom);
        if (!pcl) {
            r.append(sTexte, n, st.nDebut + 1 - n);
            n = st.nDebut + 1;
            continue;
        }
        r.append(sTexte, n, st.nDebut - n);
        if (tabZone[st.nDebut] == ZONE_LITTERAL) {
            std::wstring s;
            if (!pcl->bIsNull() && bTexteValeur(*pcl, s)) r += sDoubleQuotes(s);
        } else {
            const std::wstring s = sLitteral(*pcl);
            // "-" followed by a negative number would start a comment; a
            // letter before a quoted text would make it a prefix (X'...' is
            // a binary string without escapes).
            if (!r.empty() && r.back() == L'-' && !s.empty() && s[0] == L'-') r += L' ';
            if (!r.empty() && bCaractereNom(r.back()) && !s.empty() && s[0] == L'\'') r += L' ';
            r += s;
        }
        n = st.nFin;
    }
    r.append(sTexte, n, std::wstring::npos);
    return r;
}

namespace {
// The scanner's token kinds of a text.
std::vector<int> tabTypesTokens(const std::wstring& s) {
    const CXYString<char> sUTF8 = PCWSTR_N_To_UTF8(s.c_str(), static_cast<int>(s.size()));
    std::vector<int> tab;
    for (const STTokenTexte& st : tabDecoupeTokens(sUTF8.pszGet(), static_cast<size_t>(sUTF8.nGetLength())))
        tab.push_back(st.nType);
    return tab;
}
}  // namespace

std::wstring CSqlSauve::s_xsSubstitueVerifie(const std::wstring& sTexte,
                                             const std::function<const CAny*(const std::wstring&)>& fnValeur,
                                             const wchar_t* pszNom) {
    const std::wstring sResultat = s_sSubstitue(sTexte, fnValeur);
    // The same text with every quoted value replaced by 'x' must give the
    // scanner the same tokens: otherwise a value would change the statement.
    CAny clX;
    clX.__SetType(ANYTYPE_KLDSTRW);
    clX.SetValueFromUNICODE(L"x");
    const std::wstring sReference = s_sSubstitue(sTexte, [&](const std::wstring& sNom) -> const CAny* {
        const CAny* pcl = fnValeur(sNom);
        if (!pcl) return nullptr;
        const std::wstring s = sLitteral(*pcl);
        return (!s.empty() && s[0] == L'\'') ? &clX : pcl;
    });
    if (tabTypesTokens(sResultat) != tabTypesTokens(sReference))
        xThrowErrorSQL(3, 7, SQLERR_REQUETE, pszNom ? pszNom : L"", L"{...}");
    return sResultat;
}

void CSqlSauve::_xRemplaceParRemplacementDirect(const std::vector<std::pair<std::wstring, CAny*>>& tab) {
    m_sResultat = s_xsSubstitueVerifie(
        m_sSource, [&](const std::wstring& sNom) -> const CAny* { return pclCherche(tab, sNom); }, m_sNom.c_str());
}

bool CSqlSauve::gxbRemplaceParRemplacementDirect(CXYString<wchar_t>& sTexte, INAQueryParametersValue* piValeurs) {
    if (!piValeurs) return false;
    const std::wstring s(sTexte.pszGet(), static_cast<size_t>(sTexte.nGetLength()));
    const std::wstring r =
        s_xsSubstitueVerifie(
            s, [&](const std::wstring& sNom) -> const CAny* { return piValeurs->vpclGetValeurParametre(sNom.c_str()); },
            L"");
    if (r == s) return false;
    sTexte = r.c_str();
    return true;
}

// ---- Replacing the parameter values ----

void CSqlSauve::xRemplaceValParam(ITableManager* piTableManager, unsigned nNbValeur, CAny* pclValeurs, int nMode) {
    const auto tab = tabValeurs(m_tabParam, nNbValeur, pclValeurs);
    if (!piTableManager) {
        _xRemplaceParRemplacementDirect(tab);
        return;
    }
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&clErreurs, piTableManager);
    clCorrecteur.SetFlag(CCorrecteurSql::FLAG_REECRITURE, true);
    clCorrecteur.SetFlag(CCorrecteurSql::FLAG_GROUP_BY_VERIF, false);
    _xRemplaceParArbre(clCorrecteur, clErreurs, piTableManager, tab, nMode);
}

void CSqlSauve::xRemplaceValParam(IGlobalAnalyse* piAnalyse, unsigned nNbValeur, CAny* pclValeurs) {
    const auto tab = tabValeurs(m_tabParam, nNbValeur, pclValeurs);
    if (!piAnalyse) {
        _xRemplaceParRemplacementDirect(tab);
        return;
    }
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQEdit clCorrecteur(&clErreurs, piAnalyse);
    clCorrecteur.SetFlag(CCorrecteurSql::FLAG_REECRITURE, true);
    _xRemplaceParArbre(clCorrecteur, clErreurs, nullptr, tab, 1);
}

void CSqlSauve::_xRemplaceParArbre(CCorrecteurSql& clCorrecteur, CSqlErreur& clErreurs, ITableManager* piTableManager,
                                   const std::vector<std::pair<std::wstring, CAny*>>& tab, int nMode) {
    const CXYString<wchar_t> sSource(m_sSource.c_str());
    CParserSql clParser(sSource, &clErreurs, 1);
    bool bOk = SectionCritique_bParse(&clParser) && clParser.nGetNbRequete() > 0;
    CCommandeSql* pcl = bOk ? clParser.pclGetRequete(0) : nullptr;
    if (pcl) {
        if (auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pcl); pclRub && piTableManager)
            pclRub->vSetTableManager(piTableManager);
        // The engine's own refusals (a table that does not open) come as
        // errors: mode 0 passes them on, the others substitute instead.
        try {
            bOk = pcl->bVerification(&clCorrecteur);
        } catch (CXError&) {
            if (nMode == 0) throw;
            bOk = false;
        }
    }
    if (!bOk || !pcl) {
        if (nMode == 0)
            xThrowErrorSQL(m_sSource.c_str(), 1, &clErreurs, 3, 6, SQLERR_REQUETE, m_sNom.c_str(),
                           clErreurs.pszGetMessage());
        _xRemplaceParRemplacementDirect(tab);
        return;
    }
    CParameterValueSet clValeurs;
    for (const auto& p : tab)
        if (p.second) clValeurs.AjouteValeurNom(p.first.c_str(), p.second);
    auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pcl);
    if (pclRub && !pclRub->bRemplaceParamArbre(clValeurs, &clErreurs))
        xThrowErrorSQL(m_sSource.c_str(), 1, &clErreurs, 3, 5, SQLERR_REQUETE, m_sNom.c_str(), clErreurs.pszGetMessage());
    CXYString<wchar_t> sSQL;
    if (pcl->bGetSQL(&sSQL, CGetSqlFlags(0)))
        m_sResultat.assign(sSQL.pszGet() ? sSQL.pszGet() : L"", static_cast<size_t>(sSQL.nGetLength()));
    else
        m_sResultat = m_sSource;
}

int CSqlSauve::bRemplaceValParam(ITableManager* piTableManager, unsigned nNbValeur, CAny* pclValeurs) {
    return _bProtege([&] { xRemplaceValParam(piTableManager, nNbValeur, pclValeurs, 1); });
}

int CSqlSauve::bRemplaceValParamEx(IGlobalAnalyse* piAnalyse, unsigned nNbValeur, CAny* pclValeurs) {
    return _bProtege([&] { xRemplaceValParam(piAnalyse, nNbValeur, pclValeurs); });
}

// ---- The buffer ----

uint32_t CSqlSauve::s_dwCheckSum(const uint8_t* pby, size_t n) {
    uint32_t dw = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        dw += static_cast<uint32_t>(pby[i]) | (static_cast<uint32_t>(pby[i + 1]) << 8) |
              (static_cast<uint32_t>(pby[i + 2]) << 16) | (static_cast<uint32_t>(pby[i + 3]) << 24);
    }
    for (; i < n; ++i) dw += pby[i];
    return dw;
}

std::unique_ptr<CKVBuffer> CSqlSauve::s_pclNouveauBuffer() {
    auto pcl = std::make_unique<CKVBuffer>(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, CKVBuffer::eBUFFER_PACKMETHOD_ZLW,
                                           0, 100, SQL_pszMotDePasseSauve());
    pcl->DefineFirstCodedByte(4);
    return pcl;
}

int CSqlSauve::bFillSvgBuffer(CSimpleBuffer* pclBuffer) {
    if (!pclBuffer) return 0;
    return _bProtege([&] {
        const std::unique_ptr<CKVBuffer> pcl = s_pclNouveauBuffer();
        CKVBuffer& cl = *pcl;
        cl << SQLSAUVE_VERSION_3 << uint32_t{0};
        const size_t nSection = CKVBufferMark::s_dwWriteBeginMark(cl);
        cl << uint32_t{1};
        cl.SaveString(m_sSource.c_str(), CKVBuffer::EMTS_UTF8_SANS_MARQUE, CP_1252);
        cl << static_cast<uint32_t>(m_tabParam.size());
        for (const _stNOMPARAM& p : m_tabParam) {
            const size_t nParam = CKVBufferMark::s_dwWriteBeginMark(cl);
            cl.SaveString(p.sNom.c_str(), CKVBuffer::EMTS_UTF8_SANS_MARQUE, CP_1252);
            cl << p.nNumero;
            CKVBufferMark::s_WriteEndMark(cl, nParam);
        }
        const size_t nOptions = CKVBufferMark::s_dwWriteBeginMark(cl);
        cl << static_cast<uint8_t>(m_bParcoursDynamique == 1) << static_cast<uint8_t>(m_bSansCorrectionNQ == 1)
           << static_cast<uint8_t>(m_bUnicodeLiteral == 1);
        CKVBufferMark::s_WriteEndMark(cl, nOptions);
        CKVBufferMark::s_WriteEndMark(cl, nSection);
        const uint32_t dwSomme = s_dwCheckSum(cl.pbyGetData() + 8, cl.nGetSize() - 8);
        cl.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
        cl << dwSomme;
        pclBuffer->TransfertCodedBufferFromKVBuffer(cl);
    });
}

bool CSqlSauve::bIsVersionKVR17(CSimpleBuffer* pclBuffer) {
    if (!pclBuffer || pclBuffer->nGetSize() < 4) return false;
    uint32_t dw = 0;
    std::memcpy(&dw, pclBuffer->pGetBuffer(), 4);
    return dw > SQLSAUVE_VERSION_1;
}

void CSqlSauve::xDeserialiseBuffer(const wchar_t* pszNom, CSimpleBuffer* pclBuffer) {
    m_clErreur.RAZ();
    Reset();
    m_sNom = pszNom ? pszNom : L"";
    const size_t n = pclBuffer ? static_cast<size_t>(pclBuffer->nGetSize()) : 0;
    if (n < 4) xThrowErrorSQL(3, 1, SQLERR_SAUVE_VERSION, m_sNom.c_str());
    uint32_t dwVersion = 0;
    std::memcpy(&dwVersion, pclBuffer->pGetBuffer(), 4);
    if (dwVersion < SQLSAUVE_VERSION_1 || dwVersion > SQLSAUVE_VERSION_3)
        xThrowErrorSQL(3, 1, SQLERR_SAUVE_VERSION, m_sNom.c_str());
    const std::unique_ptr<CKVBuffer> pcl = s_pclNouveauBuffer();
    CKVBuffer& cl = *pcl;
    cl.SetCodedSize(n);
    std::memcpy(cl.pbyGetData(), pclBuffer->pGetBuffer(), n);
    cl.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
    uint32_t dwSomme = 0;
    try {
        cl >> dwSomme;
    } catch (CXError&) {
        xEndommage(m_sNom);  // does not unpack, or nothing behind the version
    }
    if (s_dwCheckSum(cl.pbyGetData() + 8, cl.nGetSize() - 8) != dwSomme) xEndommage(m_sNom);
    try {
        _xDeserialise(cl, dwVersion);
    } catch (CXError& e) {
        if (e.nGetUserErrorCode() == SQLERR_SAUVE_ENDOMMAGEE) throw;
        xEndommage(m_sNom);
    }
    m_sResultat = m_sSource;
}

void CSqlSauve::_xDeserialise(CKVBuffer& cl, uint32_t dwVersion) {
    const CKVBuffer::EModeTString eMode =
        dwVersion == SQLSAUVE_VERSION_1 ? CKVBuffer::EMTS_ANSI : CKVBuffer::EMTS_UTF8_SANS_MARQUE;
    size_t nFinSection = cl.nGetSize();
    if (dwVersion == SQLSAUVE_VERSION_3) {
        nFinSection = CKVBufferMark::s_dwReadBeginMark(cl);
        uint32_t dwUn = 0;
        cl >> dwUn;
    }
    m_sSource = sLitChaine(cl, eMode, m_sNom);
    uint32_t nNombre = 0;
    cl >> nNombre;
    // Each parameter takes at least 5 bytes: a count beyond what remains is
    // damage, not a reason to reserve memory.
    if (nNombre > cl.nGetRemaining()) xEndommage(m_sNom);
    for (uint32_t i = 0; i < nNombre; ++i) {
        _stNOMPARAM p;
        size_t nFin = 0;
        if (dwVersion == SQLSAUVE_VERSION_3) nFin = CKVBufferMark::s_dwReadBeginMark(cl);
        p.sNom = sLitChaine(cl, eMode, m_sNom);
        cl >> p.nNumero;
        if (dwVersion == SQLSAUVE_VERSION_3) CKVBufferMark::s_ReadEndMark(cl, nFin);
        m_tabParam.push_back(std::move(p));
    }
    if (dwVersion == SQLSAUVE_VERSION_3) {
        const size_t nFin = CKVBufferMark::s_dwReadBeginMark(cl);
        uint8_t ab[3] = {};
        cl >> ab[0] >> ab[1] >> ab[2];
        CKVBufferMark::s_ReadEndMark(cl, nFin);
        CKVBufferMark::s_ReadEndMark(cl, nFinSection);
        m_bParcoursDynamique = ab[0] == 1;
        m_bSansCorrectionNQ = ab[1] == 1;
        m_bUnicodeLiteral = ab[2] == 1;
    } else if (dwVersion == SQLSAUVE_VERSION_2) {
        uint8_t b = 0;
        if (cl.nGetRemaining() >= 1) {
            cl >> b;
            m_bParcoursDynamique = b == 1;
        }
        if (cl.nGetRemaining() >= 1) {
            cl >> b;
            m_bSansCorrectionNQ = b == 1;
        }
    } else {
        int32_t n = 0;
        if (cl.nGetRemaining() >= 4) {
            cl >> n;
            m_bParcoursDynamique = n == 1;
        }
        if (cl.nGetRemaining() >= 4) {
            cl >> n;
            m_bSansCorrectionNQ = n == 1;
        }
    }
}
