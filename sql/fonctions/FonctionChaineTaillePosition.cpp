// Lengths and positions in texts, FIND_IN_SET and PATINDEX.
#include "sql/fonctions/FonctionChaineTaillePosition.h"

#include <cwctype>
#include <memory>
#include <string>

#include "base/containers/HashTableBounce.h"
#include "base/regex/RegExp.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/STRLocale.h"
#include "sql/fonctions/OutilsChaines.h"
#include "sql/fonctions/detail/OutilsFonctions.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/QuiExecute.h"

using fonctions_detail::bLarge;

namespace {

constexpr int OPLENGTH = 54, OPLEN = 55, OPCHARACTER_LENGTH = 77, OPCHAR_LENGTH = 78, OPOCTET_LENGTH = 79,
              OPINSTR = 56, OPPOSITION = 89, OPPATINDEX = 57, OPFIND_IN_SET = 148;

// A constant start or occurrence folded into a number (below 1: 1); false
// when it is not constant or not an integer.
bool bPliePosition(COpExpression* pcl, int32_t* pn) {
    if (!pcl || !pcl->vbConstant(1)) return false;
    CAny cl;
    pcl->Evalue(&cl);
    if (cl.bIsNull() || cl.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100 || cl.nFillBuffer(pn) >= 100) return false;
    if (*pn < 1) *pn = 1;
    return true;
}

// Upper case as UPPER gives it: an 8-bit character by its code page 1252
// letter (the C library's toupper knows none past ASCII in most locales).
template <typename T>
T cPlie(T c) {
    if constexpr (sizeof(T) == 1) {
        char sz[2] = {c, 0};
        STR_ToUpperBuff(sz, 1);
        return sz[0];
    } else {
        return static_cast<T>(std::towupper(static_cast<wint_t>(c)));
    }
}

// The 1-based number of the UTF-8 character that starts at byte i.
int nCaracteresUTF8(const char* p, size_t i) {
    int n = 0;
    for (size_t k = 0; k < i; ++k)
        if ((static_cast<unsigned char>(p[k]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

CFonctionChaineTaillePosition::CFonctionChaineTaillePosition(eOPEXPRESSION eOp, COpExpression* pclTexte,
                                                             COpExpression* pclMotif, COpExpression* pclDebut,
                                                             COpExpression* pclOccurrence, ICommandeForOp* piRequete)
    : CFonctionChaine(eOp, pclTexte, piRequete) {
    m_eTypeNQ = NQTYPE_UI4;
    _Remplace(m_pclMotif, pclMotif);
    _Remplace(m_pclDebut, pclDebut);
    _Remplace(m_pclOccurrence, pclOccurrence);
    if (m_pclMotif && m_pclMotif->vbConstant(1)) {
        m_pclMotif->Evalue(&m_clMotif);
        m_bMotifConstant = 1;
    }
    if (bPliePosition(m_pclDebut, &m_nDebut)) _Remplace(m_pclDebut, nullptr);
    if (bPliePosition(m_pclOccurrence, &m_nOccurrence)) _Remplace(m_pclOccurrence, nullptr);
}

CFonctionChaineTaillePosition::CFonctionChaineTaillePosition() { m_eTypeNQ = NQTYPE_UI4; }

CFonctionChaineTaillePosition::~CFonctionChaineTaillePosition() {
    _Remplace(m_pclMotif, nullptr);
    _Remplace(m_pclDebut, nullptr);
    _Remplace(m_pclOccurrence, nullptr);
    m_clMotif = CAny();
}

COpExpression** CFonctionChaineTaillePosition::vppclGetOperande(unsigned& nCurseur) {
    const bool bMotifDabord = m_eOp == OPPATINDEX || m_eOp == OPPOSITION;
    COpExpression** tab[] = {bMotifDabord ? &m_pclMotif : &m_pclOperande1,
                             bMotifDabord ? &m_pclOperande1 : &m_pclMotif, &m_pclDebut, &m_pclOccurrence};
    while (nCurseur < 4) {
        COpExpression** pp = tab[nCurseur++];
        if (*pp) return pp;
    }
    return nullptr;
}

const CAny* CFonctionChaineTaillePosition::_pclMotif() {
    if (m_bMotifConstant) return m_clMotif.bIsNull() ? nullptr : &m_clMotif;
    if (!m_pclMotif) {
        m_clTamponMotif = CAny();
        EcritTexte<wchar_t>(&m_clTamponMotif, L"", 0);
        return &m_clTamponMotif;
    }
    m_pclMotif->Evalue(&m_clTamponMotif);
    return m_clTamponMotif.bIsNull() ? nullptr : &m_clTamponMotif;
}

bool CFonctionChaineTaillePosition::_bLitEntier(COpExpression* pcl, int32_t nPlie, int32_t* pn) {
    *pn = nPlie;
    if (!pcl) return true;
    CAny cl;
    pcl->Evalue(&cl);
    if (cl.bIsNull() || cl.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100 || cl.nFillBuffer(pn) >= 100) return false;
    if (*pn < 1) *pn = 1;
    return true;
}

std::string CFonctionChaineTaillePosition::s_sMotifVersRegExp(const std::string& sMotif) {
    std::string r;
    bool bProtege = false;
    for (char c : sMotif) {
        switch (c) {
            case '[': case ']': case '+': case '.': case '*': case '(': case ')':
                r += '[';
                r += c;
                r += ']';
                bProtege = false;
                continue;
            default: break;
        }
        if (bProtege) {
            r += c;
            bProtege = false;
        } else if (c == '%') {
            r += ".*";
        } else if (c == '_') {
            r += '.';
        } else {
            r += c;
            bProtege = c == '\\';
        }
    }
    return r;
}

bool CFonctionChaineTaillePosition::_bPatIndex(const CXYString<char>* psTexteA, const CXYString<wchar_t>* psTexteW,
                                               unsigned int& nResultat) {
    const CAny* pclMotif = _pclMotif();
    if (!pclMotif) return true;
    const unsigned tMotif = pclMotif->nGetTypeCode();
    const bool bUTF8 = psTexteW || tMotif == ANYTYPE_KLDSTRW || tMotif == ANYTYPE_KLPSTRW;
    std::string sMotif, sTexte;
    if (bUTF8) {
        CXYString<wchar_t> w;
        pclMotif->__nFillString(w, nullptr);
        CXYString<char> u;
        u.nAffecteToUTF8(w.pszGet(), w.nGetLength());
        sMotif.assign(u.pszGet(), static_cast<size_t>(u.nGetLength()));
        CXYString<char> t;
        if (psTexteW) t.nAffecteToUTF8(psTexteW->pszGet(), psTexteW->nGetLength());
        else t.nAffecteToUTF8(psTexteA->pszGet(), psTexteA->nGetLength(), -1);
        sTexte.assign(t.pszGet(), static_cast<size_t>(t.nGetLength()));
    } else {
        CXYString<char> a;
        pclMotif->__nFillString(a, nullptr);
        sMotif.assign(a.pszGet(), static_cast<size_t>(a.nGetLength()));
        sTexte.assign(psTexteA->pszGet(), static_cast<size_t>(psTexteA->nGetLength()));
    }
    nResultat = s_nPatIndex(sMotif, sTexte, bUTF8);
    return false;
}

unsigned CFonctionChaineTaillePosition::s_nPatIndex(const std::string& sMotif, const std::string& sTexte, bool bUTF8) {
    const std::string r = s_sMotifVersRegExp(sMotif);
    if (r.empty()) return sTexte.empty() ? 1 : 0;
    auto pclRe = std::make_unique<CRegExp>();
    if (pclRe->nCompile(r.c_str()) != 0 || !pclRe->bMatch(sTexte.c_str())) return 0;
    if (r.size() <= 2 || r.compare(0, 2, ".*") != 0) return 1;
    // Where the rest of the expression first matches a prefix.
    auto pclReste = std::make_unique<CRegExp>();
    if (pclReste->nCompile(r.c_str() + 2) != 0) return 0;
    for (size_t i = 0; i <= sTexte.size(); ++i) {
        if (bUTF8 && i < sTexte.size() && (static_cast<unsigned char>(sTexte[i]) & 0xC0) == 0x80) continue;
        if (pclReste->nMatch(sTexte.c_str(), static_cast<int>(i), 0) >= 0)
            return static_cast<unsigned>(bUTF8 ? nCaracteresUTF8(sTexte.c_str(), i) + 1 : i + 1);
    }
    return 0;
}

template <typename T>
bool CFonctionChaineTaillePosition::_bGetEval(const CXYString<T>& sTexte, unsigned int& nResultat) {
    const std::basic_string<T> s(sTexte.pszGet(), static_cast<size_t>(sTexte.nGetLength()));
    switch (static_cast<int>(m_eOp)) {
        case OPLENGTH: case OPLEN: case OPCHARACTER_LENGTH: case OPCHAR_LENGTH:
            nResultat = static_cast<unsigned>(s.size());
            return false;
        case OPOCTET_LENGTH:
            nResultat = static_cast<unsigned>(s.size() * (sizeof(T) == 1 ? 1 : 2));
            return false;
        case OPINSTR: case OPPOSITION: {
            const CAny* pclMotif = _pclMotif();
            if (!pclMotif) return true;
            CXYString<T> m;
            pclMotif->__nFillString(m, nullptr);
            const std::basic_string<T> motif(m.pszGet(), static_cast<size_t>(m.nGetLength()));
            int32_t nDebut = 1, nOccurrence = 1;
            if (!_bLitEntier(m_pclDebut, m_nDebut, &nDebut)) return true;
            if (!_bLitEntier(m_pclOccurrence, m_nOccurrence, &nOccurrence)) return true;
            nResultat = 0;
            if (static_cast<size_t>(nDebut - 1) >= s.size()) return false;
            size_t nPos = static_cast<size_t>(nDebut - 1);
            for (int32_t nTrouves = 0;;) {
                const size_t i = s.find(motif, nPos);
                if (i == std::basic_string<T>::npos) return false;
                if (++nTrouves == nOccurrence) {
                    nResultat = static_cast<unsigned>(i + 1);
                    return false;
                }
                if (i >= s.size()) return false;
                nPos = i + 1;
            }
        }
        case OPFIND_IN_SET: {
            const CAny* pclMotif = _pclMotif();
            if (!pclMotif) return true;
            CXYString<T> m;
            pclMotif->__nFillString(m, nullptr);
            const std::basic_string<T> e(m.pszGet(), static_cast<size_t>(m.nGetLength()));
            const bool bSansCasse = m_pclOperande1 && (m_pclOperande1->wGetTypeCle() & 0x80);
            auto Egaux = [&](const std::basic_string<T>& a) {
                if (a.size() != e.size()) return false;
                for (size_t k = 0; k < a.size(); ++k)
                    if (bSansCasse ? cPlie(a[k]) != cPlie(e[k]) : a[k] != e[k]) return false;
                return true;
            };
            nResultat = 0;
            size_t nDebut = 0;
            for (unsigned n = 1;; ++n) {
                const size_t i = s.find(T(','), nDebut);
                if (Egaux(s.substr(nDebut, i == std::basic_string<T>::npos ? std::basic_string<T>::npos : i - nDebut))) {
                    nResultat = n;
                    return false;
                }
                if (i == std::basic_string<T>::npos) return false;
                nDebut = i + 1;
            }
        }
        case OPPATINDEX:
            if constexpr (sizeof(T) == 1) return _bPatIndex(&sTexte, nullptr, nResultat);
            else return _bPatIndex(nullptr, &sTexte, nResultat);
        default: return true;
    }
}

void CFonctionChaineTaillePosition::Evalue(CAny* pclResultat) {
    if (!m_pclOperande1) return;
    m_pclOperande1->Evalue(pclResultat);
    if (pclResultat->bIsNull() || pclResultat->nGetTypeCode() == ANYTYPE_VIDE) {
        pclResultat->__SetType(ANYTYPE_KLUI4);
        pclResultat->SetNull();
        return;
    }
    unsigned int n = 0;
    bool bNull;
    const unsigned t = pclResultat->nGetTypeCode();
    if (m_eOp == OPOCTET_LENGTH && (t == ANYTYPE_KLBIN || t == ANYTYPE_KLBUFFER)) {
        TAILLEANY nTaille = 0;
        pclResultat->nGetUtilDataSize(&nTaille);
        n = static_cast<unsigned>(nTaille);
        bNull = false;
    } else if (bLarge(m_pclOperande1->eGetTypeNQ())) {
        CXYString<wchar_t> s;
        pclResultat->__nFillString(s, nullptr);
        bNull = _bGetEval(s, n);
    } else {
        CXYString<char> s;
        pclResultat->__nFillString(s, nullptr);
        bNull = _bGetEval(s, n);
    }
    pclResultat->__SetType(ANYTYPE_KLUI4);
    pclResultat->SetValue(&n);
    if (bNull) pclResultat->SetNull();
}

bool CFonctionChaineTaillePosition::bEvalue() {
    return _bEvalueDansValeur();
}

bool CFonctionChaineTaillePosition::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    ICommandeForOp* piRequete = pclGetRequete();
    if (piRequete && piRequete->vbExecuteOnNexquilServer() &&
        !(pclCorrecteur->nGetFlags() & CCorrecteurSql::FLAG_EXECUTION_CLIENT))
        return true;
    if (!COpExpression::bVerifie(pclCorrecteur, nMode)) return false;
    for (COpExpression* pcl : {m_pclMotif, m_pclDebut, m_pclOccurrence}) {
        if (!pcl) continue;
        if (!pcl->bVerifie(pclCorrecteur, nMode)) return false;
        pclCorrecteur->RAZInfoDerniereColonne();
    }
    return true;
}

void CFonctionChaineTaillePosition::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible,
                                           CGetSqlFlags clFlags, CTabValParser* pclValeurs) const {
    auto Texte = [&](COpExpression* pcl, const wchar_t* pszSinon, int nSinon) {
        CXYString<wchar_t> s;
        if (pcl) {
            if (bNormalise) pcl->vxNormalize(&s, pclValeurs);
            else pcl->vbGetSQL(&s, piCible, clFlags);
        } else if (pszSinon) {
            s.nConcat(pszSinon);
        } else {
            s.nPrintf(L"%d", nSinon);
        }
        return s;
    };
    const CXYString<wchar_t> T = Texte(m_pclOperande1, L"", 0);
    const CXYString<wchar_t> P = Texte(m_pclMotif, bNormalise ? L"" : L"''", 0);
    const CXYString<wchar_t> S = Texte(m_pclDebut, nullptr, m_nDebut);
    const CXYString<wchar_t> O = Texte(m_pclOccurrence, nullptr, m_nOccurrence);
    switch (static_cast<int>(m_eOp)) {
        case OPINSTR:
            ps->nAddPrintf(L"%s(%s, %s, %s, %s) ", L"INSTR", T.pszGet(), P.pszGet(), S.pszGet(), O.pszGet());
            break;
        case OPPOSITION: ps->nAddPrintf(L"%s(%s IN %s, %s) ", L"POSITION", P.pszGet(), T.pszGet(), S.pszGet()); break;
        case OPPATINDEX: ps->nAddPrintf(L"%s(%s, %s) ", L"PATINDEX", P.pszGet(), T.pszGet()); break;
        case OPFIND_IN_SET: ps->nAddPrintf(L"FIND_IN_SET(%s, %s) ", P.pszGet(), T.pszGet()); break;
        default: ps->nAddPrintf(L"%s(%s) ", s_pszGetOperateur(m_eOp), T.pszGet()); break;
    }
}

bool CFonctionChaineTaillePosition::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionChaineTaillePosition::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags(), pclValeurs);
}

bool CFonctionChaineTaillePosition::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CFonctionChaineTaillePosition*>(&cl);
    if (!pcl) return false;
    auto Egaux = [](const COpExpression* a, const COpExpression* b) { return (!a && !b) || (a && b && *a == *b); };
    if (!Egaux(m_pclMotif, pcl->m_pclMotif) || !Egaux(m_pclDebut, pcl->m_pclDebut) ||
        !Egaux(m_pclOccurrence, pcl->m_pclOccurrence))
        return false;
    if (!m_pclDebut && m_nDebut != pcl->m_nDebut) return false;
    if (!m_pclOccurrence && m_nOccurrence != pcl->m_nOccurrence) return false;
    return true;
}

COpExpression* CFonctionChaineTaillePosition::Duplique(int a, int b) const {
    auto* pcl = new CFonctionChaineTaillePosition();
    pcl->SetOp(m_eOp);
    try {
        COpExpression* tab[] = {m_pclOperande1, m_pclMotif, m_pclDebut, m_pclOccurrence};
        COpExpression* tabCopies[4] = {};
        for (int i = 0; i < 4; ++i) tabCopies[i] = tab[i] ? tab[i]->Duplique(a, b) : nullptr;
        pcl->SetOperande1(tabCopies[0]);
        _Remplace(pcl->m_pclMotif, tabCopies[1]);
        _Remplace(pcl->m_pclDebut, tabCopies[2]);
        _Remplace(pcl->m_pclOccurrence, tabCopies[3]);
    } catch (...) {
        pcl->AddRef();
        pcl->dwRelease();
        throw;
    }
    if (m_bMotifConstant) {
        pcl->m_clMotif = m_clMotif;
        pcl->m_bMotifConstant = 1;
    }
    pcl->m_nDebut = m_nDebut;
    pcl->m_nOccurrence = m_nOccurrence;
    pcl->SetRequete(pclGetRequete());
    DuplicationVers(pcl);
    return pcl;
}

void CFonctionChaineTaillePosition::vxCopyContext(CContext* pclContexte, COpExpression* pclSource,
                                                  CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                  unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    const auto* pcl = dynamic_cast<const CFonctionChaineTaillePosition*>(pclSource);
    if (!pcl) return;
    m_clMotif = pcl->m_clMotif;
    m_bMotifConstant = pcl->m_bMotifConstant;
    m_nDebut = pcl->m_nDebut;
    m_nOccurrence = pcl->m_nOccurrence;
    for (auto [pChamp, pclOperande] : {std::pair{&m_pclMotif, pcl->m_pclMotif}, std::pair{&m_pclDebut, pcl->m_pclDebut},
                                       std::pair{&m_pclOccurrence, pcl->m_pclOccurrence}}) {
        if (!pclOperande) continue;
        COpExpression* pclCopie =
            COpExpression::s_pclCopieDansContexte(pclOperande, pclContexte, pclTable, piInfo, nOptions);
        _Remplace(*pChamp, pclCopie);
    }
}

COpExpression* CFonctionChaineTaillePosition::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionChaineTaillePosition(), this, pclContexte, pclTable, piInfo, nOptions);
}

void CFonctionChaineTaillePosition::vxAjouteBorneInfiniePourChaqueColonne(IDataAccess* piAcces, CPreFilter* pclFiltre,
                                                              CHashTableBounce* pclVus) {
    COpExpression::vxAjouteBorneInfiniePourChaqueColonne(piAcces, pclFiltre, pclVus);
    for (COpExpression* pcl : {m_bMotifConstant ? nullptr : m_pclMotif, m_pclDebut, m_pclOccurrence})
        if (pcl) pcl->vxAjouteBorneInfiniePourChaqueColonne(piAcces, pclFiltre, pclVus);
}
