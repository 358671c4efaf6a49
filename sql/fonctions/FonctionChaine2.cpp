// CONVERT between character sets, REPEAT and SPLIT_PART.
#include "sql/fonctions/FonctionChaine2.h"

#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "base/containers/HashTableBounce.h"
#include "base/strings/kldstr.h"
#include "base/text/CodePage.h"
#include "base/text/STRLocale.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/fonctions/OutilsChaines.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"

namespace {

// Evaluates REPEAT, SPLIT_PART and the two forms of CONVERT, which need a second and sometimes a
// third operand. Evalue fills m_clValeur1 and m_clValeur2, settles the NULL cases, then hands over
// to __Repete, __Decoupe or __Convertit, the last of which reads those two members directly. The
// first two are templates run in char or wchar_t according to the result type that eGetTypeNQ
// caches. Character-set names are looked up in a sorted table, both when the statement is verified
// and when it is evaluated. The third operand is owned by this class, which counts its references
// itself.
constexpr int OPREPEAT = 123, OPSPLIT_PART = 126, OPCONVERT_USING = 157, OPCONVERT = 158;

// Sorted by name (byte order) for the binary search.
constexpr STCodePageMap stCodePageMap[] = {
    {"abc", 1258}, {"al32utf8", 65001}, {"alt", 866}, {"big5", 950},
    {"ee8mswin1250", 1250}, {"euccn", 20936}, {"eucjp", 20932}, {"euckr", 51949},
    {"gb18030", 54936}, {"gbk", 936}, {"iso88591", 28591}, {"iso885913", 28603},
    {"iso885915", 28605}, {"iso88592", 28592}, {"iso88593", 28593}, {"iso88594", 28594},
    {"iso88595", 28595}, {"iso88596", 28596}, {"iso88597", 28597}, {"iso88598", 28598},
    {"iso88599", 28599}, {"ja16sjistilde", 932}, {"johab", 1361}, {"koi8", 20866},
    {"koi8r", 20866}, {"koi8u", 20866}, {"latin1", 28591}, {"latin2", 28592},
    {"latin3", 28593}, {"latin4", 28594}, {"latin5", 28599}, {"latin7", 28603},
    {"latin9", 28605}, {"mskanji", 932}, {"shiftjis", 932}, {"sjis", 932},
    {"sqlascii", 20127}, {"tcvn", 1258}, {"tcvn5712", 1258}, {"uhc", 949},
    {"unicode", 65001}, {"us7ascii", 20127}, {"utf8", 65001}, {"vscii", 1258},
    {"we8ebcdic1047", 1047}, {"we8iso8859p1", 28591}, {"we8mswin1252", 1252}, {"win", 1251},
    {"win1250", 1250}, {"win1251", 1251}, {"win1252", 1252}, {"win1253", 1253},
    {"win1254", 1254}, {"win1255", 1255}, {"win1256", 1256}, {"win1257", 1257},
    {"win1258", 1258}, {"win866", 866}, {"win874", 874}, {"win932", 932},
    {"win936", 936}, {"win949", 949}, {"win950", 950}, {"windows1250", 1250},
    {"windows1251", 1251}, {"windows1252", 1252}, {"windows1253", 1253}, {"windows1254", 1254},
    {"windows1255", 1255}, {"windows1256", 1256}, {"windows1257", 1257}, {"windows1258", 1258},
    {"windows866", 866}, {"windows874", 874}, {"windows932", 932}, {"windows936", 936},
    {"windows949", 949}, {"windows950", 950}, {"zht16mswin950", 950},
};

// Tells __Convertit whether a value is read as a string or as raw bytes.
bool bTexteKL(unsigned t) { return (t >= 16 && t <= 25) || t == 81 || t == 110 || t == 128 || t == 129 || t == 134; }

void ResultatNull(CAny* pcl, uint16_t wType) {
    pcl->__SetType(wType);
    pcl->SetNull();
}

// The character-set name of a value (8-bit text).
std::string sNomJeu(const CAny& cl) {
    CXYString<char> s;
    cl.__nFillString(s, nullptr);
    return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

}  // namespace

// Letters are lowered, digits kept and other characters dropped before the search, so "ISO-8859-1"
// becomes iso88591 and gives 28591, and "UTF-8" gives 65001. Table names must therefore hold just
// lowercase letters and digits. A null, empty or unknown name gives null.
const STCodePageMap* CFonctionChaine2::pstSearchCodePage(const char* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    char sz[128];
    size_t n = 0;
    // The limit counts kept characters and leaves one place for the terminator; whatever follows
    // the 127th is ignored.
    for (const char* p = pszNom; *p && n < sizeof sz - 1; ++p) {
        const char c = *p;
        if (c >= 'A' && c <= 'Z') sz[n++] = static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) sz[n++] = c;
    }
    sz[n] = 0;
    // The search range is half open: a is included and b is not, so it is empty when they meet.
    size_t a = 0, b = std::size(stCodePageMap);
    while (a < b) {
        const size_t m = (a + b) / 2;
        const int r = std::strcmp(stCodePageMap[m].pszNom, sz);
        if (r == 0) return &stCodePageMap[m];
        if (r < 0) a = m + 1;
        else b = m;
    }
    return nullptr;
}

CFonctionChaine2::CFonctionChaine2(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2,
                                   COpExpression* pclOp3, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, pclOp2, piRequete), m_pclOperande3(pclOp3) {
    // The base constructor receives two operands, so the reference on the third is taken here and
    // given back by the destructor.
    if (m_pclOperande3) m_pclOperande3->AddRef();
}

CFonctionChaine2::CFonctionChaine2() = default;

CFonctionChaine2::~CFonctionChaine2() {
    if (m_pclOperande3) m_pclOperande3->dwRelease();
}

// Walks the operands with a cursor that the caller starts at 0 and passes back unchanged until
// null comes out. Absent operands are skipped: a REPEAT with two operands yields the first, the
// second, then null. The address of the member is returned, so the caller can replace the operand
// in place.
COpExpression** CFonctionChaine2::vppclGetOperande(unsigned& nCurseur) {
    COpExpression** tab[] = {&m_pclOperande1, &m_pclOperande2, &m_pclOperande3};
    while (nCurseur < 3) {
        COpExpression** pp = tab[nCurseur++];
        if (*pp) return pp;
    }
    return nullptr;
}

eNQTYPES CFonctionChaine2::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                      IDataAccessSqlOp* piAcces) {
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    if (m_eOp == OPCONVERT || m_eOp == OPCONVERT_USING) return m_eTypeNQ = NQTYPE_MEMO_BINAIRE;
    const eNQTYPES t = m_pclOperande1 ? m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
    // With a count that is not constant the length cannot be known in advance, so the result
    // becomes the memo form of the operand's family: a Unicode text gives NQTYPE_MEMO_UNICODE.
    // With a constant count the operand's own type is kept below.
    if (m_eOp == OPREPEAT && m_pclOperande2 && !m_pclOperande2->vbConstant(1)) {
        m_eTypeNQ = t == NQTYPE_TEXTE_UNICODE || t == NQTYPE_MEMO_UNICODE ? NQTYPE_MEMO_UNICODE
                    : t == NQTYPE_BINAIRE || t == NQTYPE_MEMO_BINAIRE    ? NQTYPE_MEMO_BINAIRE
                                                                         : NQTYPE_MEMO_TEXTE;
    } else if (bIsTypeMemo(t) || t == NQTYPE_TEXTE_UNICODE || t == NQTYPE_TEXTE || t == NQTYPE_BINAIRE) {
        m_eTypeNQ = t;
    } else {
        // Other types, such as numbers, are repeated or split as text. A negative size means no
        // fixed maximum, hence a memo.
        m_eTypeNQ = CGetType::nGetSizeMaxAfterStringAConversion(t) < 0 ? NQTYPE_MEMO_TEXTE : NQTYPE_TEXTE;
    }
    return m_eTypeNQ;
}

// The type of the value already held by the operand takes precedence; its declared type serves
// when there is no value yet. Wide and binary types are kept, and the rest become 8-bit text.
uint16_t CFonctionChaine2::vwGetKLType(CCorrecteurSql*) {
    if (m_eOp == OPCONVERT || m_eOp == OPCONVERT_USING) return ANYTYPE_KLBIN;
    uint16_t w = 0;
    if (m_pclOperande1) {
        if (CAny* pcl = m_pclOperande1->pclGetValeur()) w = pcl->nGetTypeCode();
        else w = CGetType::wGetKLTypeFromNQType(m_pclOperande1->eGetTypeNQ());
    }
    return w == ANYTYPE_KLDSTRW || w == ANYTYPE_KLPSTRW ? ANYTYPE_KLDSTRW
           : w == ANYTYPE_KLBIN                         ? ANYTYPE_KLBIN
                                                        : ANYTYPE_KLDSTRA;
}

int CFonctionChaine2::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                         IDataAccessSqlOp* piAcces, int bAvecTerminateur) const {
    // The cast is needed because eGetTypeNQ stores its answer in the node.
    const eNQTYPES r = const_cast<CFonctionChaine2*>(this)->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
    if (bIsTypeMemo(r) || !m_pclOperande1) return 8;
    const eNQTYPES t = m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
    int64_t l = CGetType::nGetSizeMaxAfterStringAConversion(t);
    // With no fixed maximum, the operand gives its own size, without terminator since one is added
    // once at the end.
    if (l < 0) l = m_pclOperande1->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, 0);
    if (m_eOp == OPREPEAT && m_pclOperande2) {
        CAny cl;
        // A REPEAT whose count is not constant has a memo type and has already returned 8, so the
        // count can be evaluated here. A text of 10 repeated 3 times gives 30, then 31 with the
        // terminator. A NULL, unconvertible or non-positive count leaves the size of one copy.
        m_pclOperande2->Evalue(&cl);
        int32_t c = 0;
        if (!cl.bIsNull() && cl.__nCastTo(ANYTYPE_KLI4, nullptr, 0) < 100 && cl.nFillBuffer(&c) < 100 && c >= 1)
            l *= c;  // 64 bits: a large count cannot wrap to a small size
    }
    l += bAvecTerminateur ? (r == NQTYPE_TEXTE_UNICODE ? 4 : 1) : 0;
    // Bounded by the largest text a value can hold.
    return l > 0x7FFFFEFF ? 0x7FFFFEFF : static_cast<int>(l);
}

// Chooses between the char and wchar_t versions of __Repete and __Decoupe, and the type of their
// NULL.
bool CFonctionChaine2::_bResultatLarge() {
    const eNQTYPES r = eGetTypeNQ(nullptr, pclGetRequete(), nullptr);
    return r == NQTYPE_TEXTE_UNICODE || r == NQTYPE_MEMO_UNICODE;
}

// Repeats the text nFois times: "ab" with 3 has length 2, a total of 6, and gives "ababab". A
// count of zero or less, or an empty text, gives an empty text and not NULL.
template <typename T>
void CFonctionChaine2::__Repete(CAny* pclResultat, const CAny& clTexte, int32_t nFois) {
    CXYString<T> s;
    clTexte.__nFillString(s, nullptr);
    const int64_t nLongueur = s.nGetLength();
    if (nFois <= 0 || nLongueur == 0) {
        EcritTexte<T>(pclResultat, nullptr, 0);
        return;
    }
    // The size of the result is known before anything is reserved, in 64
    // bits: beyond the string limit is the module's error 108, and a
    // reservation that fails its out-of-memory error.
    const int64_t nTotal = nLongueur * static_cast<int64_t>(nFois);
    if (nTotal > CXYString<T>::nLONGUEUR_MAX) xLeveCodeChaine(108);
    std::basic_string<T> r;
    try {
        r.reserve(static_cast<size_t>(nTotal));
        // The length is passed explicitly, so a zero character inside the text is repeated like
        // the others.
        for (int32_t i = 0; i < nFois; ++i) r.append(s.pszGet(), static_cast<size_t>(nLongueur));
    } catch (const std::bad_alloc&) {
        xLeveCodeChaine(100);
    }
    CXYString<T> sResultat;
    xAffecteTexte(&sResultat, r.data(), r.size());
    EcritTexte(pclResultat, sResultat);
}

// Returns the n-th piece, counted from 1. For "a,b,c" with "," and 2, the first turn finds
// position 1 and moves nDebut to 2; the second finds 3 and takes one character, "b". Two
// separators in a row enclose an empty piece.
template <typename T>
void CFonctionChaine2::__Decoupe(CAny* pclResultat, const CAny& clTexte, const CAny& clSeparateur, int32_t n) {
    CXYString<T> s, d;
    clTexte.__nFillString(s, nullptr);
    clSeparateur.__nFillString(d, nullptr);
    const std::basic_string<T> texte(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    const std::basic_string<T> sep(d.pszGet(), static_cast<size_t>(d.nGetLength()));
    // An empty separator would be found at nDebut itself and the search would not advance, so the
    // answer is an empty text at once.
    if (sep.empty()) {
        EcritTexte<T>(pclResultat, nullptr, 0);
        return;
    }
    size_t nDebut = 0;
    for (int32_t i = 1;; ++i) {
        const size_t f = texte.find(sep, nDebut);
        // This test comes before the one for a missing separator, because the last piece has none
        // after it and runs to the end of the text.
        if (i == n) {
            const std::basic_string<T> piece =
                texte.substr(nDebut, f == std::basic_string<T>::npos ? std::basic_string<T>::npos : f - nDebut);
            EcritTexte(pclResultat, piece.data(), static_cast<int>(piece.size()));
            return;
        }
        if (f == std::basic_string<T>::npos) break;
        nDebut = f + sep.size();
    }
    // Fewer than n pieces: asking for the fourth of "a,b,c" gives an empty text, not NULL.
    EcritTexte<T>(pclResultat, nullptr, 0);
}

// Converts in two steps through wide characters: source code page to wide, then wide to target.
// From latin1 to utf8, byte E9 becomes U+00E9 and then C3 A9. Evalue must have filled m_clValeur1
// and m_clValeur2 with values that are not NULL.
void CFonctionChaine2::__Convertit(CAny* pclResultat) {
    // The character sets: target (and source for kind 158) by name.
    auto Jeu = [](const CAny& cl) {
        const std::string sNom = sNomJeu(cl);
        const STCodePageMap* pst = pstSearchCodePage(sNom.c_str());
        if (!pst) {
            CXYString<wchar_t> w;
            cl.__nFillString(w, nullptr);
            // The message carries the name as it was given, not its reduced form.
            xThrowErrorSQL(10, 12, SQLERR_PAGE_CODE, w.pszGet());
        }
        return pst->nCodePage;
    };
    int nSource = 0, nCible = 0;
    bool bSourceLarge = false;
    if (m_eOp == OPCONVERT) {
        // OPCONVERT names the source second and the target third.
        nSource = Jeu(m_clValeur2);
        if (!m_pclOperande3) return;
        CAny cl3;
        m_pclOperande3->Evalue(&cl3);
        if (cl3.bIsNull()) {
            ResultatNull(pclResultat, ANYTYPE_KLBIN);
            return;
        }
        nCible = Jeu(cl3);
    } else {
        // With USING, the second operand names the target. The source is the current code page,
        // unless the operand is Unicode and needs no decoding.
        nCible = Jeu(m_clValeur2);
        const eNQTYPES t1 = m_pclOperande1->eGetTypeNQ();
        bSourceLarge = t1 == NQTYPE_TEXTE_UNICODE || t1 == NQTYPE_MEMO_UNICODE;
        nSource = STR_nGetCurrentCodePage();
    }
    CAny& v = m_clValeur1;
    const unsigned t = v.nGetTypeCode();
    // A value that is neither text nor binary, such as a number, is first cast to binary. The cast
    // changes m_clValeur1 itself, which the next Evalue fills again.
    if (!bTexteKL(t) && t != ANYTYPE_KLBIN && t != ANYTYPE_KLBUFFER) {
        const int nCode = nSQLCastAny(v, ANYTYPE_KLBIN);
        if (nCode >= 100) xLeveCodeChaine(nCode);
    }
    // The wide characters of the value, from the source code page or as
    // they are.
    CXYString<wchar_t> w;
    // Text that is already wide is taken as it is, and nSource plays no part.
    if (bSourceLarge || v.nGetTypeCode() == ANYTYPE_KLDSTRW || v.nGetTypeCode() == ANYTYPE_KLPSTRW) {
        v.__nFillString(w, nullptr);
    } else {
        TAILLEANY n = 0;
        std::string octets;
        if (bTexteKL(v.nGetTypeCode())) {
            CXYString<char> a;
            v.__nFillString(a, nullptr);
            octets.assign(a.pszGet(), static_cast<size_t>(a.nGetLength()));
        } else {
            v.nGetUtilDataSize(&n);
            octets.resize(static_cast<size_t>(n));
            if (n) v.nFillUtilDataBuffer(octets.data());
        }
        // MultiByteToWideChar fails on a zero length, so empty input skips the call and gives an
        // empty binary.
        if (!octets.empty()) {
            // The first call, without a buffer, returns the number of wide characters needed; the
            // second fills the buffer. The length is explicit, so no terminator is counted.
            const int nLargeur = MultiByteToWideChar(static_cast<unsigned>(nSource), 0, octets.data(),
                                                     static_cast<int>(octets.size()), nullptr, 0);
            if (nLargeur > 0) {
                std::wstring tmp(static_cast<size_t>(nLargeur), L'\0');
                MultiByteToWideChar(static_cast<unsigned>(nSource), 0, octets.data(), static_cast<int>(octets.size()),
                                    tmp.data(), nLargeur);
                xAffecteTexte(&w, tmp.data(), tmp.size());
            }
        }
    }
    std::string sSortie;
    if (w.nGetLength() > 0) {
        // The same two calls in the other direction. The last two arguments must be null when the
        // target is UTF-8, or the function fails.
        const int nOctets = WideCharToMultiByte(static_cast<unsigned>(nCible), 0, w.pszGet(), w.nGetLength(), nullptr,
                                                0, nullptr, nullptr);
        if (nOctets > 0) {
            sSortie.resize(static_cast<size_t>(nOctets));
            WideCharToMultiByte(static_cast<unsigned>(nCible), 0, w.pszGet(), w.nGetLength(), sSortie.data(), nOctets,
                                nullptr, nullptr);
        }
    }
    pclResultat->__SetType(ANYTYPE_KLBIN);
    pclResultat->SetValue(sSortie.data(), static_cast<TAILLEANY>(sSortie.size()));
}

void CFonctionChaine2::Evalue(CAny* pclResultat) {
    if (!m_pclOperande1 || !m_pclOperande2) return;
    const int e = m_eOp;
    // For another kind the caller's result is left untouched and no operand is evaluated.
    if (e != OPREPEAT && e != OPSPLIT_PART && e != OPCONVERT && e != OPCONVERT_USING) return;
    m_pclOperande1->Evalue(&m_clValeur1);
    m_pclOperande2->Evalue(&m_clValeur2);
    const bool bLarge = _bResultatLarge();
    // The NULL has the type that a normal result would have, so the caller sees one type whatever
    // the operands contain.
    const uint16_t wNull =
        e == OPCONVERT || e == OPCONVERT_USING ? ANYTYPE_KLBIN : bLarge ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA;
    // Tested before the third operand is evaluated, so a NULL text or separator decides the result
    // alone.
    if (m_clValeur1.bIsNull() || m_clValeur2.bIsNull()) {
        ResultatNull(pclResultat, wNull);
        return;
    }
    if (e == OPCONVERT || e == OPCONVERT_USING) {
        __Convertit(pclResultat);
        return;
    }
    if (e == OPREPEAT) {
        // The count is cast in a copy, which leaves m_clValeur2 as it was evaluated.
        CAny c = m_clValeur2;
        int32_t n = 0;
        // A count that does not convert gives NULL, while zero or a negative one reaches __Repete
        // and gives an empty text.
        if (c.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100 || c.nFillBuffer(&n) >= 100) {
            ResultatNull(pclResultat, wNull);
            return;
        }
        if (bLarge) __Repete<wchar_t>(pclResultat, m_clValeur1, n);
        else __Repete<char>(pclResultat, m_clValeur1, n);
        return;
    }
    // SPLIT_PART
    if (!m_pclOperande3) return;
    CAny cl3;
    m_pclOperande3->Evalue(&cl3);
    int32_t n = 0;
    // A part number below 1 gives NULL, unlike a number past the last piece, which gives an empty
    // text.
    if (cl3.bIsNull() || cl3.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100 || cl3.nFillBuffer(&n) >= 100 || n < 1) {
        ResultatNull(pclResultat, wNull);
        return;
    }
    if (bLarge) __Decoupe<wchar_t>(pclResultat, m_clValeur1, m_clValeur2, n);
    else __Decoupe<char>(pclResultat, m_clValeur1, m_clValeur2, n);
}

bool CFonctionChaine2::bEvalue() {
    return _bEvalueDansValeur();
}

bool CFonctionChaine2::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (!COpExpression::bVerifie(pclCorrecteur, nMode)) return false;
    if (m_pclOperande3) {
        // The third operand belongs to this class, so it is verified here after the base's own
        // checks.
        if (!m_pclOperande3->bVerifie(pclCorrecteur, nMode)) return false;
        pclCorrecteur->RAZInfoDerniereColonne();
    }
    if (m_eOp == OPCONVERT || m_eOp == OPCONVERT_USING) {
        COpExpression* tab[] = {m_pclOperande2, m_eOp == OPCONVERT ? m_pclOperande3 : nullptr};
        for (COpExpression* pcl : tab) {
            // A set name written as a literal can be checked now and reported at its position in
            // the statement. A name from another expression is looked up by __Convertit at
            // evaluation.
            if (!pcl || pcl->eGetOp() != OPLIT || !pcl->pclGetValeur()) continue;
            const CAny& cl = *pcl->pclGetValeur();
            // A NULL literal is accepted, since it simply makes the result NULL.
            if (cl.bIsNull() || pstSearchCodePage(sNomJeu(cl).c_str())) continue;
            CXYString<wchar_t> w;
            cl.__nFillString(w, nullptr);
            if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
                pclErreurs->bLeveErreur(79, pcl->clGetTokenExpression().stGetPosition(), w.pszGet());
            return false;
        }
    }
    // The cached type is dropped first; otherwise eGetTypeNQ would return an answer worked out
    // before the operands were verified.
    m_eTypeNQ = NQTYPE_AUCUN;
    eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    return true;
}

// Writes both the SQL text and the normalized text, so the two share one layout; bNormalise
// selects the method called on the operands. A split reads as name(a,b,c ) and the USING form as
// name(a USING b ).
void CFonctionChaine2::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                               CTabValParser* pclValeurs) const {
    auto Texte = [&](COpExpression* pcl) {
        if (!pcl) return;
        if (bNormalise) pcl->vxNormalize(ps, pclValeurs);
        else pcl->vbGetSQL(ps, piCible, clFlags);
    };
    if (bNormalise) ps->nConcat(L" ");
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"(");
    Texte(m_pclOperande1);
    ps->nConcat(m_eOp == OPCONVERT_USING ? L" USING " : L",");
    Texte(m_pclOperande2);
    if (m_pclOperande3) {
        ps->nConcat(L",");
        Texte(m_pclOperande3);
    }
    ps->nConcat(L" )");
}

bool CFonctionChaine2::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionChaine2::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    // The null target and default flags are placeholders, as the normalized branch does not read
    // them.
    __Ecrit(ps, true, nullptr, CGetSqlFlags(), pclValeurs);
}

COpExpression* CFonctionChaine2::Duplique(int a, int b) const {
    // The order must be that of the constructor's operands, because t is read by position.
    COpExpression* const tab[] = {m_pclOperande1, m_pclOperande2, m_pclOperande3};
    return _pclDupliqueOperandes(tab, a, b, [&](COpExpression* const* t) {
        return new CFonctionChaine2(m_eOp, t[0], t[1], t[2], pclGetRequete());
    });
}

void CFonctionChaine2::vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    // A source of another class, or one without a third operand, leaves m_pclOperande3 as it is.
    const auto* pcl = dynamic_cast<const CFonctionChaine2*>(pclSource);
    if (!pcl || !pcl->m_pclOperande3) return;
    COpExpression* pclCopie =
        COpExpression::s_pclCopieDansContexte(pcl->m_pclOperande3, pclContexte, pclTable, piInfo, nOptions);
    // The new reference is taken before the old one is released: if both are the same object, the
    // reverse order could destroy it.
    if (pclCopie) pclCopie->AddRef();
    if (m_pclOperande3) m_pclOperande3->dwRelease();
    m_pclOperande3 = pclCopie;
}

COpExpression* CFonctionChaine2::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionChaine2(), this, pclContexte, pclTable, piInfo, nOptions);
}
