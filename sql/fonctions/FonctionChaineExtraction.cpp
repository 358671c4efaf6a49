// Substring, pad, concatenation, trim, replace, translate and overlay.
#include "sql/fonctions/FonctionChaineExtraction.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "base/containers/HashTableBounce.h"
#include "base/strings/kldstr.h"
#include "sql/fonctions/OutilsChaines.h"
#include "sql/fonctions/detail/OutilsFonctions.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/types/ConversionTypes.h"

using fonctions_detail::bLarge;

namespace {

// Evaluates, types, sizes and writes back the SQL text functions that cut, pad, trim, join or
// replace part of a string. A constructor folds constant numeric operands into m_nVal1 and
// m_nVal2, and from then on a null operand pointer means that the number is in the field.
// Evaluation goes from _vbGetEval to __bGetEval, which picks a worker by operator code; the worker
// rewrites the text it finds in *ps and returns true when there is no value to give. Typing, sizes
// and the SQL writer read the same folded fields, so a copy must carry them along with the
// operands.
enum : int {
    OPLEFT = 42, OPRIGHT = 43, OPMID = 44, OPMIDFROM = 75, OPSUBSTR = 50, OPSUBSTRING = 51, OPSUBSTRINGFROM = 76,
    OPLPAD = 86, OPRPAD = 87, OPCONCAT = 88, OPCONCATOP = 149, OPLTRIM = 52, OPRTRIM = 53, OPTRIM = 80,
    OPTRIMBOTH = 81, OPTRIMLEADING = 82, OPTRIMTRAILING = 83, OPBTRIM = 146, OPREPLACE = 84, OPTRANSLATE = 85,
    OPOVERLAY = 147,
};

bool bFamilleMID(int e) {
    return e == OPMID || e == OPMIDFROM || e == OPSUBSTR || e == OPSUBSTRING || e == OPSUBSTRINGFROM;
}
// The four TRIM codes 80 to 83 are tested as a range, so they must stay contiguous in the enum;
// LTRIM, RTRIM and BTRIM lie outside it and are named one by one.
bool bFamilleTrim(int e) { return e == OPLTRIM || e == OPRTRIM || (e >= OPTRIM && e <= OPTRIMTRAILING) || e == OPBTRIM; }

// The FROM variants share the name of the comma form: the operator code, not the name, tells
// __Ecrit which argument syntax to write. The || operator has no name here because __Ecrit writes
// it infix and returns before asking for one.
const wchar_t* pszNomExtraction(int e) {
    switch (e) {
        case OPLEFT: return L"LEFT";
        case OPRIGHT: return L"RIGHT";
        case OPMID: case OPMIDFROM: return L"MID";
        case OPSUBSTR: return L"SUBSTR";
        case OPSUBSTRING: case OPSUBSTRINGFROM: return L"SUBSTRING";
        case OPLTRIM: return L"LTRIM";
        case OPRTRIM: return L"RTRIM";
        case OPTRIM: case OPTRIMBOTH: case OPTRIMLEADING: case OPTRIMTRAILING: return L"TRIM";
        case OPREPLACE: return L"REPLACE";
        case OPTRANSLATE: return L"TRANSLATE";
        case OPLPAD: return L"LPAD";
        case OPRPAD: return L"RPAD";
        case OPCONCAT: return L"CONCAT";
        case OPBTRIM: return L"BTRIM";
        case OPOVERLAY: return L"OVERLAY";
        default: return L"";
    }
}

// A constant operand that folds into a number: its value as a 4-byte
// integer; a NULL or a value that is no integer does not fold.
bool bPlie(COpExpression* pcl, int32_t* pn) {
    if (!pcl || !pcl->vbConstant(1)) return false;
    CAny cl;
    pcl->Evalue(&cl);
    if (cl.bIsNull() || cl.nGetTypeCode() == ANYTYPE_VIDE || cl.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100)
        return false;
    return cl.nFillBuffer(pn) < 100;
}

template <typename T>
using Chaine = std::basic_string<T>;

// Built from the stored length and not from a terminator, so NUL characters inside the text are
// kept; the workers that must stop at a NUL cut it themselves with nJusquaNul.
template <typename T>
Chaine<T> sDe(const CXYString<T>& s) {
    return Chaine<T>(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// The length up to the first NUL character.
template <typename T>
size_t nJusquaNul(const Chaine<T>& s) {
    const size_t n = s.find(T(0));
    return n == Chaine<T>::npos ? s.size() : n;
}

template <typename T>
void xAffecte(CXYString<T>* ps, const Chaine<T>& s) {
    xAffecteTexte(ps, s.data(), s.size());
}

}  // namespace

CFonctionChaineExtraction::CFonctionChaineExtraction(eOPEXPRESSION eOp, COpExpression* pclOp1,
                                                     COpExpression* pclOp2, COpExpression* pclOp3,
                                                     COpExpression* pclOp4, ICommandeForOp* piRequete)
    : CFonctionChaine(eOp, pclOp1, pclOp2, piRequete) {
    // Operands 3 and 4 belong to this class, not to the base, which receives the first two. Each
    // later method that walks, checks, copies or compares operands therefore has to handle them
    // explicitly.
    _Remplace(m_pclOperande3, pclOp3);
    _Remplace(m_pclOperande4, pclOp4);
    const int e = m_eOp;
    int32_t n = 0;
    if (e == OPLEFT || e == OPRIGHT || e == OPLPAD || e == OPRPAD) {
        // Once the count is folded the operand is dropped, and a null m_pclOperande2 is what tells
        // the other methods to use m_nVal1. LEFT(x, 3) ends with m_nVal1 = 3 and no second
        // operand, which also gives its result a known maximum length.
        if (bPlie(m_pclOperande2, &n)) {
            m_nVal1 = n;
            SetOperande2(nullptr);
        }
    } else if (bFamilleMID(e)) {
        if (bPlie(m_pclOperande2, &n)) {
            m_nVal1 = n;
            SetOperande2(nullptr);
        }
        if (m_pclOperande3) {
            // Set before the folding below, since afterwards a null operand 3 could mean either a
            // folded length or no length at all. The flag separates MID(x, 2), which runs to the
            // end, from MID(x, 2, 4), which stops after four characters.
            m_bTroisOperandes = true;
            if (bPlie(m_pclOperande3, &n)) {
                m_nVal2 = n;
                _Remplace(m_pclOperande3, nullptr);
            }
        }
    } else if (e == OPOVERLAY) {
        m_bTroisOperandes = true;
        // OVERLAY shifts the fields by one operand: its second operand is the replacement text, so
        // the start comes from operand 3 into m_nVal1 and the length from operand 4 into m_nVal2.
        if (bPlie(m_pclOperande3, &n)) {
            m_nVal1 = n;
            _Remplace(m_pclOperande3, nullptr);
        }
        if (bPlie(m_pclOperande4, &n)) {
            m_nVal2 = n;
            _Remplace(m_pclOperande4, nullptr);
        }
    }
}

// Form used with a list of further arguments, as in CONCAT. The node takes ownership of the list
// and deletes it in its destructor; nothing is folded, as these arguments are texts.
CFonctionChaineExtraction::CFonctionChaineExtraction(eOPEXPRESSION eOp, COpExpression* pclOp1,
                                                     CParameterList* pclParametres, ICommandeForOp* piRequete)
    : CFonctionChaine(eOp, pclOp1, nullptr, piRequete), m_pclParametres(pclParametres) {}

CFonctionChaineExtraction::CFonctionChaineExtraction() = default;

CFonctionChaineExtraction::~CFonctionChaineExtraction() {
    _Remplace(m_pclOperande3, nullptr);
    _Remplace(m_pclOperande4, nullptr);
    delete m_pclParametres;
}

// Resumable walk over the operands. The caller starts with nCurseur at 0 and calls again until
// null comes back; positions 0 to 3 are the fixed operands and 4 onward the parameter list. Absent
// operands are skipped, and the cursor moves before the return so that the next call goes on from
// there. The address of the pointer is returned, which lets the caller replace the operand in
// place.
COpExpression** CFonctionChaineExtraction::vppclGetOperande(unsigned& nCurseur) {
    const int e = m_eOp;
    if (e == OPTRIMBOTH || e == OPTRIMLEADING || e == OPTRIMTRAILING) {
        // The trim text is written first: it is walked first.
        if (nCurseur == 0) {
            nCurseur = 1;
            if (m_pclOperande2) return &m_pclOperande2;
        }
        if (nCurseur == 1) {
            nCurseur = 2;
            if (m_pclOperande1) return &m_pclOperande1;
        }
        return nullptr;
    }
    COpExpression** tab[] = {&m_pclOperande1, &m_pclOperande2, &m_pclOperande3, &m_pclOperande4};
    while (nCurseur < 4) {
        COpExpression** pp = tab[nCurseur++];
        if (*pp) return pp;
    }
    const int nParametres = m_pclParametres ? m_pclParametres->nGetNbElement() : 0;
    while (nCurseur < 4u + static_cast<unsigned>(nParametres)) {
        COpExpression** pp = m_pclParametres->ppclGetElement(static_cast<int>(nCurseur++ - 4));
        if (*pp) return pp;
    }
    return nullptr;
}

// ---- Typing and sizes ----

eNQTYPES CFonctionChaineExtraction::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                               IDataAccessSqlOp* piAcces) {
    // The type is computed once and cached. Whatever changes the operands' types must first put
    // m_eTypeNQ back to NQTYPE_AUCUN, as bVerifie does, or the old answer is returned.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    const eNQTYPES t =
        m_pclOperande1 ? m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
    const bool bW = bLarge(t);
    const int e = m_eOp;
    eNQTYPES r;
    // The order of the tests matters: a folded length bounds the result, so it becomes a plain
    // text even when the source is a memo. With a length known only at evaluation, LEFT, RIGHT and
    // MID fall through to the last branches, which keep the source's own kind, text or memo.
    if ((e == OPLEFT || e == OPRIGHT) && !m_pclOperande2) {
        r = bW ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE;
    } else if (bFamilleMID(e) && m_bTroisOperandes && !m_pclOperande3) {
        r = bW ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE;
    } else if (bFamilleTrim(e) || e == OPTRANSLATE) {
        r = t == NQTYPE_MEMO_TEXTE || t == NQTYPE_MEMO_BINAIRE ? NQTYPE_MEMO_TEXTE
            : t == NQTYPE_TEXTE_UNICODE                       ? NQTYPE_TEXTE_UNICODE
            : t == NQTYPE_MEMO_UNICODE                        ? NQTYPE_MEMO_UNICODE
                                                              : NQTYPE_TEXTE;
    } else if (e == OPREPLACE || e == OPCONCAT || e == OPOVERLAY) {
        // These results can grow past the size of their first operand, by an amount that depends
        // on the values, so they are typed as memos whatever the source is.
        r = bW ? NQTYPE_MEMO_UNICODE : NQTYPE_MEMO_TEXTE;
    } else if (e == OPLPAD || e == OPRPAD) {
        // Padding gives exactly the requested length or less, so a folded length allows a plain
        // text; otherwise the size is open and the result is a memo.
        r = !m_pclOperande2 ? (bW ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE)
                            : (bW ? NQTYPE_MEMO_UNICODE : NQTYPE_MEMO_TEXTE);
    } else if (e == OPCONCATOP) {
        const eNQTYPES t2 =
            m_pclOperande2 ? m_pclOperande2->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
        // One wide side is enough to make the concatenation wide, and one memo side is enough to
        // make it a memo.
        const bool bW2 = bW || bLarge(t2);
        r = !bIsTypeMemo(t) && !bIsTypeMemo(t2) ? (bW2 ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE)
                                                : (bW2 ? NQTYPE_MEMO_UNICODE : NQTYPE_MEMO_TEXTE);
    } else if (t == NQTYPE_TEXTE_UNICODE || t == NQTYPE_TEXTE || t == NQTYPE_BINAIRE) {
        r = bW ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE;
    } else if (bIsTypeMemo(t)) {
        r = bW ? NQTYPE_MEMO_UNICODE : NQTYPE_MEMO_TEXTE;
    } else {
        r = NQTYPE_TEXTE;
    }
    m_eTypeNQ = r;
    return r;
}

// Gives a maximum size worked out from the operator and its folded values, without evaluating the
// text. The type is asked for first because the unit depends on it: a memo answers 8 at once, a
// wide text counts 4 per character and a narrow one 1. LEFT(x, 10) with a terminator gives (10 +
// 1) * 4 = 44 when wide and 11 when narrow.
int CFonctionChaineExtraction::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                                  IDataAccessSqlOp* piAcces, int bAvecTerminateur) const {
    auto* pclThis = const_cast<CFonctionChaineExtraction*>(this);
    const eNQTYPES r = pclThis->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
    if (bIsTypeMemo(r)) return 8;
    const int nFacteur = r == NQTYPE_TEXTE_UNICODE ? 4 : 1;
    const int nTerm = bAvecTerminateur ? 1 : 0;
    // Size of an operand once converted to the result's type. A missing operand counts for 0 and a
    // negative size is brought to 0 before the cast to unsigned, where it would become a huge
    // number.
    auto Converti = [&](COpExpression* pcl) {
        if (!pcl) return 0;
        const eNQTYPES t = pcl->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
        const int n = pcl->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, 0);
        return nGetSizeAfterConversion(r, t, static_cast<unsigned>(n < 0 ? 0 : n), bAvecTerminateur);
    };
    const int e = m_eOp;
    if (e == OPLEFT || e == OPRIGHT)
        return !m_pclOperande2 ? ((m_nVal1 > 0 ? m_nVal1 : 0) + nTerm) * nFacteur : Converti(m_pclOperande1);
    if (bFamilleTrim(e) || e == OPTRANSLATE) return Converti(m_pclOperande1);
    if (bFamilleMID(e)) {
        if (m_bTroisOperandes && !m_pclOperande3) return ((m_nVal2 > 0 ? m_nVal2 : 0) + nTerm) * nFacteur;
        int n = Converti(m_pclOperande1);
        // A folded start of 5 skips four characters, so 4 is taken off. Starts of 1 or less take
        // nothing off: 0 reads from the beginning, and a negative start counts from the end of a
        // text whose length is not known here.
        if (!m_pclOperande2 && m_nVal1 > 1) n -= m_nVal1 - 1;
        return n < 0 ? 0 : n;
    }
    if ((e == OPLPAD || e == OPRPAD) && !m_pclOperande2) return ((m_nVal1 > 0 ? m_nVal1 : 0) + nTerm) * nFacteur;
    if (e == OPCONCATOP) return Converti(m_pclOperande1) + Converti(m_pclOperande2);
    return 0;
}

// ---- Operand readers ----

bool CFonctionChaineExtraction::_bLitEntier(COpExpression* pcl, int32_t* pn) const {
    pcl->Evalue(&m_clTampon1);
    if (m_clTampon1.bIsNull() || m_clTampon1.nGetTypeCode() == ANYTYPE_VIDE) return false;
    if (m_clTampon1.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100) return false;
    return m_clTampon1.nFillBuffer(pn) < 100;
}

template <typename T>
bool CFonctionChaineExtraction::_bLitTexte(COpExpression* pcl, CXYString<T>* ps) const {
    pcl->Evalue(&m_clTampon2);
    if (m_clTampon2.bIsNull()) return false;
    if (m_clTampon2.nGetTypeCode() == ANYTYPE_VIDE) {
        xAffecteTexte<T>(ps, nullptr, 0);
        return true;
    }
    const int nCode = m_clTampon2.__nFillString(*ps, nullptr);
    if (nCode >= 100) xLeveCodeChaine(nCode);
    return true;
}

template <typename T>
bool CFonctionChaineExtraction::_bLitEnsemble(CXYString<T>* ps) const {
    if (m_pclOperande2) return _bLitTexte(m_pclOperande2, ps);
    const T c = T(' ');
    xAffecteTexte(ps, &c, 1);
    return true;
}

// ---- Workers ----

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalLR(CXYString<T>* ps) const {
    if (m_pclOperande2 && !_bLitEntier(m_pclOperande2, &m_nVal1)) return true;
    const int n = m_nVal1, m = ps->nGetLength();
    if (n < 1) {
        xAffecteTexte<T>(ps, nullptr, 0);
    } else if (n < m) {
        const Chaine<T> s = sDe(*ps);
        xAffecte(ps, static_cast<int>(m_eOp) == OPLEFT ? s.substr(0, static_cast<size_t>(n)) : s.substr(static_cast<size_t>(m - n)));
    }
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalMID(CXYString<T>* ps) const {
    if (m_pclOperande2 && !_bLitEntier(m_pclOperande2, &m_nVal1)) return true;
    if (m_bTroisOperandes && m_pclOperande3 && !_bLitEntier(m_pclOperande3, &m_nVal2)) return true;
    const int64_t m = ps->nGetLength();
    if (m == 0) return false;
    const int64_t s = m_nVal1;
    // p is the 0-based start. Start 3 gives 2, start 0 reads like start 1, and a negative start
    // counts from the end: on 'abcdef', -2 gives 6 - 2 = 4 and so 'ef', while -9 gives -3, which
    // the range tests below turn into an empty text. The 64-bit type keeps these sums from
    // overflowing.
    const int64_t p = s >= 1 ? s - 1 : s == 0 ? 0 : m + s;
    const Chaine<T> t = sDe(*ps);
    if (m_bTroisOperandes) {
        const int64_t l = m_nVal2;
        if (l > 0 && p >= 0 && p < m)
            xAffecte(ps, t.substr(static_cast<size_t>(p), static_cast<size_t>(l < m - p ? l : m - p)));
        else
            xAffecteTexte<T>(ps, nullptr, 0);
    } else if (p >= 0 && p < m) {
        xAffecte(ps, t.substr(static_cast<size_t>(p)));
    } else {
        xAffecteTexte<T>(ps, nullptr, 0);
    }
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalPAD(CXYString<T>* ps) const {
    if (m_pclOperande2 && !_bLitEntier(m_pclOperande2, &m_nVal1)) return true;
    CXYString<T> sPad;
    if (m_pclOperande3 && !_bLitTexte(m_pclOperande3, &sPad)) return true;
    // An empty padding text becomes a space. It must not stay empty: the filling loop below would
    // add nothing at each turn and never end.
    if (sPad.bEstVide()) {
        const T c = T(' ');
        xAffecteTexte(&sPad, &c, 1);
    }
    const int64_t n = m_nVal1, m = ps->nGetLength();
    if (n < 1) {
        xAffecteTexte<T>(ps, nullptr, 0);
        return false;
    }
    // A text already long enough is shortened to n instead of being padded, and LPAD and RPAD do
    // this in the same way.
    if (m >= n) {
        ps->Tronque(static_cast<int>(n));
        return false;
    }
    // The size is known before anything is built: beyond the limit is an
    // error, not an allocation.
    if (n > CXYString<T>::nLONGUEUR_MAX) xLeveCodeChaine(108);
    const Chaine<T> pad = sDe(sPad);
    Chaine<T> r;
    // A failed allocation is reported through the module's own error code instead of letting
    // std::bad_alloc out of the evaluation.
    try {
        r.reserve(static_cast<size_t>(n));
        const size_t nManque = static_cast<size_t>(n - m);
        Chaine<T> remplissage;
        remplissage.reserve(nManque);
        while (remplissage.size() + pad.size() <= nManque) remplissage += pad;
        remplissage.append(pad, 0, nManque - remplissage.size());
        if (static_cast<int>(m_eOp) == OPLPAD) r = remplissage + sDe(*ps);
        else r = sDe(*ps) + remplissage;
    } catch (const std::bad_alloc&) {
        xLeveCodeChaine(100);
    }
    xAffecte(ps, r);
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalLTrim(CXYString<T>* ps) const {
    if (ps->bEstVide()) return false;
    CXYString<T> sEnsemble;
    if (!_bLitEnsemble(&sEnsemble)) return true;
    // The set's terminating NUL counts as a member.
    const Chaine<T> e = sDe(sEnsemble).substr(0, nJusquaNul(sDe(sEnsemble))) + T(0);
    const Chaine<T> s = sDe(*ps);
    const size_t i = s.find_first_not_of(e);
    xAffecte(ps, i == Chaine<T>::npos ? Chaine<T>() : s.substr(i));
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalRTrim(CXYString<T>* ps) const {
    if (ps->bEstVide()) return false;
    CXYString<T> sEnsemble;
    if (!_bLitEnsemble(&sEnsemble)) return true;
    // As in the left trim, NUL joins the set, so NUL characters at the end of the text are removed
    // together with the others.
    const Chaine<T> e = sDe(sEnsemble).substr(0, nJusquaNul(sDe(sEnsemble))) + T(0);
    const Chaine<T> s = sDe(*ps);
    const size_t i = s.find_last_not_of(e);
    xAffecte(ps, i == Chaine<T>::npos ? Chaine<T>() : s.substr(0, i + 1));
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalBTrim(CXYString<T>* ps) const {
    if (ps->bEstVide()) return false;
    CXYString<T> sEnsemble;
    if (!_bLitEnsemble(&sEnsemble)) return true;
    const Chaine<T> e = sDe(sEnsemble).substr(0, nJusquaNul(sDe(sEnsemble)));
    // An empty set leaves the text exactly as it came, without the cut at the first NUL made
    // further down.
    if (e.empty()) return false;
    const Chaine<T> s = sDe(*ps);
    size_t i = 0;
    while (i < s.size() && s[i] != T(0) && e.find(s[i]) != Chaine<T>::npos) ++i;
    if (i == s.size()) {
        xAffecteTexte<T>(ps, nullptr, 0);
        return false;
    }
    const Chaine<T> r = s.substr(i, nJusquaNul(s.substr(i)));
    size_t j = r.size();
    while (j > 0 && e.find(r[j - 1]) != Chaine<T>::npos) --j;
    xAffecte(ps, r.substr(0, j));
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalTrim(CXYString<T>* ps, int nMode) const {
    if (ps->bEstVide()) return false;
    CXYString<T> sTexte;
    if (!_bLitEnsemble(&sTexte)) return true;
    const Chaine<T> t = sDe(sTexte).substr(0, nJusquaNul(sDe(sTexte)));
    // Needed for the loops below to end: an empty trim text would match at each position without
    // moving forward.
    if (t.empty()) return false;
    const Chaine<T> s = sDe(*ps);
    size_t i = 0;
    if (nMode & 1) {
        while (s.compare(i, t.size(), t) == 0 && i + t.size() <= s.size()) i += t.size();
        // The text was nothing but repetitions of the trim text, so there is no end left to trim.
        if (i == s.size()) {
            xAffecteTexte<T>(ps, nullptr, 0);
            return false;
        }
    }
    // The end is looked for before the first NUL, so the rest of the text after it is dropped,
    // also when just the start is trimmed.
    const Chaine<T> r = s.substr(i, nJusquaNul(s.substr(i)));
    size_t nGarde = r.size();
    if (nMode & 2) {
        // Complete occurrences at the end, compared backwards.
        while (nGarde >= t.size() && r.compare(nGarde - t.size(), t.size(), t) == 0) nGarde -= t.size();
    }
    xAffecte(ps, r.substr(0, nGarde));
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalReplace(CXYString<T>* ps) const {
    if (ps->bEstVide()) return false;
    CXYString<T> sCherche, sPar;
    if (!m_pclOperande2) return false;
    if (!_bLitTexte(m_pclOperande2, &sCherche)) return true;
    if (m_pclOperande3) {
        m_pclOperande3->Evalue(&m_clTampon2);
        // A NULL replacement is treated as an empty one, so the occurrences are deleted, whereas a
        // NULL search text makes the whole result NULL.
        if (!m_clTampon2.bIsNull()) m_clTampon2.__nFillString(sPar, nullptr);
    }
    const Chaine<T> c = sDe(sCherche).substr(0, nJusquaNul(sDe(sCherche)));
    const Chaine<T> p = sDe(sPar).substr(0, nJusquaNul(sDe(sPar)));
    // An empty search text is found at each position and i + c.size() would not advance, so both
    // loops below would run forever.
    if (c.empty()) return false;
    const Chaine<T> s = sDe(*ps);
    // The new length is counted first: beyond the limit is an error.
    size_t nOccurrences = 0;
    for (size_t i = s.find(c); i != Chaine<T>::npos; i = s.find(c, i + c.size())) ++nOccurrences;
    if (!nOccurrences) return false;
    // Computed in floating point because p may be shorter than c, and the difference of two
    // unsigned sizes would wrap. Ten characters with 2 occurrences of a 3-character text replaced
    // by 1 character give 10 + 2 * (1 - 3) = 6.
    const long double nNouvelle =
        static_cast<long double>(s.size()) + static_cast<long double>(nOccurrences) *
                                                 (static_cast<long double>(p.size()) - static_cast<long double>(c.size()));
    if (nNouvelle > static_cast<long double>(CXYString<T>::nLONGUEUR_MAX)) xLeveCodeChaine(108);
    Chaine<T> r;
    try {
        r.reserve(static_cast<size_t>(nNouvelle));
        size_t nDebut = 0;
        for (size_t i = s.find(c); i != Chaine<T>::npos; i = s.find(c, i + c.size())) {
            r.append(s, nDebut, i - nDebut);
            r += p;
            nDebut = i + c.size();
        }
        r.append(s, nDebut, Chaine<T>::npos);
    } catch (const std::bad_alloc&) {
        xLeveCodeChaine(100);
    }
    xAffecte(ps, r);
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalTranslate(CXYString<T>* ps) const {
    if (ps->bEstVide()) return false;
    CXYString<T> sDe_, sVers;
    if (!m_pclOperande2) return false;
    if (!_bLitTexte(m_pclOperande2, &sDe_)) return true;
    if (m_pclOperande3) {
        m_pclOperande3->Evalue(&m_clTampon2);
        if (!m_clTampon2.bIsNull()) m_clTampon2.__nFillString(sVers, nullptr);
    }
    const Chaine<T> de = sDe(sDe_).substr(0, nJusquaNul(sDe(sDe_)));
    const Chaine<T> vers = sDe(sVers).substr(0, nJusquaNul(sDe(sVers)));
    if (de.empty()) return false;
    const Chaine<T> s0 = sDe(*ps);
    const Chaine<T> s = s0.substr(0, nJusquaNul(s0));
    Chaine<T> r;
    r.reserve(s.size());
    // A map for long inputs, a linear search for short ones; the first
    // occurrence of a character to find counts.
    const bool bTable = 2.0 * static_cast<double>(de.size()) + 2.0 * static_cast<double>(s.size()) <
                        static_cast<double>(de.size()) * static_cast<double>(s.size());
    std::unordered_map<T, size_t> table;
    if (bTable)
        for (size_t i = 0; i < de.size(); ++i) table.emplace(de[i], i);
    for (T c : s) {
        size_t i;
        if (bTable) {
            auto it = table.find(c);
            i = it == table.end() ? Chaine<T>::npos : it->second;
        } else {
            i = de.find(c);
        }
        if (i == Chaine<T>::npos) r += c;
        else if (i < vers.size()) r += vers[i];
    }
    xAffecte(ps, r);
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEvalOverlay(CXYString<T>* ps) const {
    CXYString<T> sPlace;
    if (m_pclOperande2 && !_bLitTexte(m_pclOperande2, &sPlace)) return true;
    if (m_pclOperande3 && !_bLitEntier(m_pclOperande3, &m_nVal1)) return true;
    if (m_pclOperande4 && !_bLitEntier(m_pclOperande4, &m_nVal2)) return true;
    const Chaine<T> p = sDe(sPlace);
    int64_t nLongueur = m_nVal2;
    // A negative length stands for an absent one and takes the length of the placed text: 'abcdef'
    // with 'XY' from 2 gives 'aXYdef'.
    if (nLongueur < 0) nLongueur = static_cast<int64_t>(p.size());
    if (m_nVal1 < 1) m_nVal1 = 1;
    const int64_t nDebut = m_nVal1;
    Chaine<T> s = sDe(*ps);
    if (static_cast<int64_t>(s.size()) >= nDebut) {
        const size_t i = static_cast<size_t>(nDebut - 1);
        // Limited to what remains after i, which also keeps the unsigned subtraction in the size
        // test below from wrapping.
        const size_t n = static_cast<size_t>(nLongueur < static_cast<int64_t>(s.size() - i)
                                                 ? nLongueur
                                                 : static_cast<int64_t>(s.size() - i));
        if (s.size() - n + p.size() > static_cast<size_t>(CXYString<T>::nLONGUEUR_MAX)) xLeveCodeChaine(108);
        s.replace(i, n, p);
    } else {
        if (s.size() + p.size() > static_cast<size_t>(CXYString<T>::nLONGUEUR_MAX)) xLeveCodeChaine(108);
        // A start beyond the last character appends the placed text directly, with no filling in
        // between: 'abc' with 'XY' from 10 gives 'abcXY'.
        s += p;
    }
    xAffecte(ps, s);
    return false;
}

template <typename T>
bool CFonctionChaineExtraction::__bGetEval(CXYString<T>* ps) const {
    switch (static_cast<int>(m_eOp)) {
        case OPLEFT: case OPRIGHT: return __bGetEvalLR(ps);
        case OPMID: case OPMIDFROM: case OPSUBSTR: case OPSUBSTRING: case OPSUBSTRINGFROM: return __bGetEvalMID(ps);
        case OPLPAD: case OPRPAD: return __bGetEvalPAD(ps);
        case OPLTRIM: return __bGetEvalLTrim(ps);
        case OPRTRIM: return __bGetEvalRTrim(ps);
        case OPTRIM: case OPTRIMBOTH: return __bGetEvalTrim(ps, 3);
        case OPTRIMLEADING: return __bGetEvalTrim(ps, 1);
        case OPTRIMTRAILING: return __bGetEvalTrim(ps, 2);
        case OPBTRIM: return __bGetEvalBTrim(ps);
        case OPREPLACE: return __bGetEvalReplace(ps);
        case OPTRANSLATE: return __bGetEvalTranslate(ps);
        case OPOVERLAY: return __bGetEvalOverlay(ps);
        case OPCONCAT: {
            const int n = m_pclParametres ? m_pclParametres->nGetNbElement() : 0;
            for (int i = 0; i < n; ++i) {
                COpExpression* pcl = m_pclParametres->pclGetElement(i);
                if (!pcl) continue;
                CXYString<T> s;
                // One NULL argument makes the whole concatenation NULL, even when earlier
                // arguments have already been appended to *ps.
                if (!_bLitTexte(pcl, &s)) return true;
                // The sum is done in 64 bits: two lengths that each fit in an int could overflow
                // when added.
                if (static_cast<int64_t>(ps->nGetLength()) + s.nGetLength() > CXYString<T>::nLONGUEUR_MAX)
                    xLeveCodeChaine(108);
                const int nCode = ps->nConcat(s);
                if (nCode >= 100) xLeveCodeChaine(nCode);
            }
            return false;
        }
        case OPCONCATOP: {
            if (!m_pclOperande2) return false;
            CXYString<T> s;
            if (!_bLitTexte(m_pclOperande2, &s)) return true;
            if (static_cast<int64_t>(ps->nGetLength()) + s.nGetLength() > CXYString<T>::nLONGUEUR_MAX)
                xLeveCodeChaine(108);
            const int nCode = ps->nConcat(s);
            if (nCode >= 100) xLeveCodeChaine(nCode);
            return false;
        }
        default: return true;
    }
}

// The two virtual overloads lead to one template, so narrow and wide texts follow the same rules.
bool CFonctionChaineExtraction::_vbGetEval(CXYString<char>* ps) const { return __bGetEval(ps); }
bool CFonctionChaineExtraction::_vbGetEval(CXYString<wchar_t>* ps) const { return __bGetEval(ps); }

// ---- Check, texts, equality, copies ----

bool CFonctionChaineExtraction::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    ICommandeForOp* piRequete = pclGetRequete();
    // When the server executes the request and the client-execution flag is not set, the check
    // succeeds at once: the operands are not checked and the cached type is left as it was.
    if (piRequete && piRequete->vbExecuteOnNexquilServer() &&
        !(pclCorrecteur->nGetFlags() & CCorrecteurSql::FLAG_EXECUTION_CLIENT))
        return true;
    if (!COpExpression::bVerifie(pclCorrecteur, nMode)) return false;
    if (m_pclOperande3 && !m_pclOperande3->bVerifie(pclCorrecteur, nMode)) return false;
    if (m_pclOperande4 && !m_pclOperande4->bVerifie(pclCorrecteur, nMode)) return false;
    const int n = m_pclParametres ? m_pclParametres->nGetNbElement() : 0;
    for (int i = 0; i < n; ++i) {
        COpExpression* pcl = m_pclParametres->pclGetElement(i);
        if (pcl && !pcl->bVerifie(pclCorrecteur, nMode)) return false;
    }
    // The operands' types may have changed during their own checks, so the cached type is cleared
    // and worked out again; without the reset, eGetTypeNQ would return the old one.
    m_eTypeNQ = NQTYPE_AUCUN;
    eGetTypeNQ(pclCorrecteur, piRequete, nullptr);
    return true;
}

// Writes the call back as text, for SQL or for the normalized form; bNormalise selects which
// writer the operands use. Arguments are built in a separate string and the name is put in front
// at the end. The || operator is the exception, written infix and finished early.
void CFonctionChaineExtraction::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible,
                                        CGetSqlFlags clFlags, CTabValParser* pclValeurs) const {
    auto Texte = [&](COpExpression* pcl) {
        CXYString<wchar_t> s;
        if (pcl) {
            if (bNormalise) pcl->vxNormalize(&s, pclValeurs);
            else pcl->vbGetSQL(&s, piCible, clFlags);
        }
        return s;
    };
    // Folded operands no longer exist as nodes, so their values are written back as decimal
    // literals: LEFT(x, 3) still comes out with its 3.
    auto Nombre = [](int n) {
        CXYString<wchar_t> s;
        s.nPrintf(L"%d", n);
        return s;
    };
    const int e = m_eOp;
    const CXYString<wchar_t> s1 = Texte(m_pclOperande1);
    if (e == OPCONCATOP) {
        if (bNormalise) ps->nConcat(L" ");
        ps->nConcat(s1);
        ps->nConcat(L" || ");
        ps->nConcat(Texte(m_pclOperande2));
        return;
    }
    CXYString<wchar_t> a;
    const CXYString<wchar_t> s2 = m_pclOperande2 ? Texte(m_pclOperande2) : CXYString<wchar_t>();
    if (e == OPLTRIM || e == OPRTRIM || e == OPTRIM || e == OPBTRIM) {
        if (m_pclOperande2) a.nPrintf(L"(%s, %s)", s1.pszGet(), s2.pszGet());
        else a.nPrintf(L"(%s)", s1.pszGet());
    } else if (e == OPTRIMBOTH || e == OPTRIMLEADING || e == OPTRIMTRAILING) {
        const wchar_t* pszMode = e == OPTRIMBOTH ? L"BOTH" : e == OPTRIMLEADING ? L"LEADING" : L"TRAILING";
        // This syntax puts the trim text before the source, so a default set has to be spelled out
        // as a quoted space.
        a.nPrintf(L"(%s %s FROM %s)", pszMode, m_pclOperande2 ? s2.pszGet() : L"' '", s1.pszGet());
    } else if (e == OPCONCAT) {
        a.nPrintf(L"(%s", s1.pszGet());
        const int n = m_pclParametres ? m_pclParametres->nGetNbElement() : 0;
        for (int i = 0; i < n; ++i) {
            a.nConcat(L",");
            a.nConcat(Texte(m_pclParametres->pclGetElement(i)));
        }
        a.nConcat(L")");
    } else if (e == OPLPAD || e == OPRPAD) {
        // The temporaries made by Nombre and Texte live until the end of the full expression, so
        // their pointers stay valid during the nPrintf call. They must not be moved into pointer
        // variables set beforehand.
        a.nPrintf(L"(%s,%s,%s)", s1.pszGet(), m_pclOperande2 ? s2.pszGet() : Nombre(m_nVal1).pszGet(),
                  m_pclOperande3 ? Texte(m_pclOperande3).pszGet() : L"' '");
    } else if (e == OPOVERLAY) {
        const CXYString<wchar_t> sDebut = m_pclOperande3 ? Texte(m_pclOperande3) : Nombre(m_nVal1);
        // The FOR part is left out when the length is negative and has no operand. The meaning is
        // unchanged, since evaluation then uses the length of the placed text.
        if (!m_pclOperande4 && m_nVal2 < 0)
            a.nPrintf(L"(%s PLACING %s FROM %s)", s1.pszGet(), s2.pszGet(), sDebut.pszGet());
        else
            a.nPrintf(L"(%s PLACING %s FROM %s FOR  %s)", s1.pszGet(), s2.pszGet(), sDebut.pszGet(),
                      m_pclOperande4 ? Texte(m_pclOperande4).pszGet() : Nombre(m_nVal2).pszGet());
    } else if (e == OPMIDFROM || e == OPSUBSTRINGFROM) {
        const CXYString<wchar_t> sDebut = m_pclOperande2 ? s2 : Nombre(m_nVal1);
        // The flag decides, not operand 3: a folded length has no operand but must still be
        // written after FOR.
        if (!m_bTroisOperandes)
            a.nPrintf(L"(%s FROM %s)", s1.pszGet(), sDebut.pszGet());
        else
            a.nPrintf(L"(%s FROM %s FOR %s)", s1.pszGet(), sDebut.pszGet(),
                      m_pclOperande3 ? Texte(m_pclOperande3).pszGet() : Nombre(m_nVal2).pszGet());
    } else {
        const bool bVide = e == OPREPLACE || e == OPTRANSLATE;
        // REPLACE and TRANSLATE take texts, so their missing second operand is written as an empty
        // literal; for the other functions a missing operand is a folded number.
        const CXYString<wchar_t> sDeux = m_pclOperande2 ? s2 : bVide ? CXYString<wchar_t>(L"''") : Nombre(m_nVal1);
        if (!m_bTroisOperandes && !m_pclOperande3) {
            a.nPrintf(L"(%s,%s)", s1.pszGet(), sDeux.pszGet());
        } else {
            const CXYString<wchar_t> sTrois = m_pclOperande3 ? Texte(m_pclOperande3)
                                              : bVide        ? CXYString<wchar_t>(L"''")
                                                             : Nombre(m_nVal2);
            a.nPrintf(L"(%s,%s,%s)", s1.pszGet(), sDeux.pszGet(), sTrois.pszGet());
        }
    }
    // The two forms differ in their spacing: the normalized one puts a space before the name, the
    // SQL one puts it after the closing parenthesis.
    if (bNormalise) {
        ps->nConcat(L" ");
        ps->nConcat(pszNomExtraction(e));
        ps->nConcat(a);
    } else {
        ps->nAddPrintf(L"%s%s ", pszNomExtraction(e), a.pszGet());
    }
}

bool CFonctionChaineExtraction::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionChaineExtraction::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags(), pclValeurs);
}

// Two nodes are equal when operator, folded values, operands and parameters all agree. The values
// are compared because a folded operand leaves no node: without them LEFT(x, 2) and LEFT(x, 3)
// would look the same.
bool CFonctionChaineExtraction::operator==(const COpExpression& cl) const {
    const auto* pcl = dynamic_cast<const CFonctionChaineExtraction*>(&cl);
    if (!pcl || pcl->m_eOp != m_eOp || pcl->m_nVal1 != m_nVal1 || pcl->m_nVal2 != m_nVal2) return false;
    auto Egaux = [](const COpExpression* a, const COpExpression* b) {
        return (!a && !b) || (a && b && *a == *b);
    };
    if (!Egaux(m_pclOperande1, pcl->m_pclOperande1) || !Egaux(m_pclOperande2, pcl->m_pclOperande2) ||
        !Egaux(m_pclOperande3, pcl->m_pclOperande3) || !Egaux(m_pclOperande4, pcl->m_pclOperande4))
        return false;
    const int n = m_pclParametres ? m_pclParametres->nGetNbElement() : 0;
    if (n != (pcl->m_pclParametres ? pcl->m_pclParametres->nGetNbElement() : 0)) return false;
    for (int i = 0; i < n; ++i)
        if (!Egaux(m_pclParametres->pclGetElement(i), pcl->m_pclParametres->pclGetElement(i))) return false;
    return true;
}

// Deep copy: operands and parameters are duplicated, not shared. The copy starts from the default
// constructor, so folding does not run again.
COpExpression* CFonctionChaineExtraction::Duplique(int a, int b) const {
    auto* pcl = new CFonctionChaineExtraction();
    pcl->SetOp(m_eOp);
    try {
        COpExpression* tab[] = {m_pclOperande1, m_pclOperande2, m_pclOperande3, m_pclOperande4};
        COpExpression* tabCopies[4] = {};
        for (int i = 0; i < 4; ++i) tabCopies[i] = tab[i] ? tab[i]->Duplique(a, b) : nullptr;
        pcl->SetOperande1(tabCopies[0]);
        pcl->SetOperande2(tabCopies[1]);
        _Remplace(pcl->m_pclOperande3, tabCopies[2]);
        _Remplace(pcl->m_pclOperande4, tabCopies[3]);
        if (m_pclParametres) pcl->m_pclParametres = m_pclParametres->Duplique(a, b);
    } catch (...) {
        pcl->AddRef();
        pcl->dwRelease();
        throw;
    }
    // These fields are the sole trace of the folded operands; a copy without them would evaluate
    // with other positions and lengths.
    pcl->m_nVal1 = m_nVal1;
    pcl->m_nVal2 = m_nVal2;
    pcl->m_bTroisOperandes = m_bTroisOperandes;
    pcl->SetRequete(pclGetRequete());
    DuplicationVers(pcl);
    return pcl;
}

void CFonctionChaineExtraction::vxCopyContext(CContext* pclContexte, COpExpression* pclSource,
                                              CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                              unsigned nOptions) {
    // The base part is copied first; what follows adds the fields and operands that belong to this
    // class. A source of another type stops after the base part.
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    const auto* pcl = dynamic_cast<const CFonctionChaineExtraction*>(pclSource);
    if (!pcl) return;
    m_nVal1 = pcl->m_nVal1;
    m_nVal2 = pcl->m_nVal2;
    m_bTroisOperandes = pcl->m_bTroisOperandes;
    for (auto [pChamp, pclOperande] : {std::pair{&m_pclOperande3, pcl->m_pclOperande3},
                                       std::pair{&m_pclOperande4, pcl->m_pclOperande4}}) {
        if (!pclOperande) continue;
        COpExpression* pclCopie =
            COpExpression::s_pclCopieDansContexte(pclOperande, pclContexte, pclTable, piInfo, nOptions);
        _Remplace(*pChamp, pclCopie);
    }
    if (pcl->m_pclParametres) {
        delete m_pclParametres;
        m_pclParametres = pcl->m_pclParametres->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
    }
}

COpExpression* CFonctionChaineExtraction::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                           ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionChaineExtraction(), this, pclContexte, pclTable, piInfo, nOptions);
}

// The base call comes first, then the operands and parameters that this class holds itself, so
// that columns used in them are visited too.
void CFonctionChaineExtraction::vxAjouteBorneInfiniePourChaqueColonne(IDataAccess* piAcces, CPreFilter* pclFiltre,
                                                          CHashTableBounce* pclVus) {
    COpExpression::vxAjouteBorneInfiniePourChaqueColonne(piAcces, pclFiltre, pclVus);
    for (COpExpression* pcl : {m_pclOperande3, m_pclOperande4})
        if (pcl) pcl->vxAjouteBorneInfiniePourChaqueColonne(piAcces, pclFiltre, pclVus);
    const int n = m_pclParametres ? m_pclParametres->nGetNbElement() : 0;
    for (int i = 0; i < n; ++i)
        if (COpExpression* pcl = m_pclParametres->pclGetElement(i))
            pcl->vxAjouteBorneInfiniePourChaqueColonne(piAcces, pclFiltre, pclVus);
}
