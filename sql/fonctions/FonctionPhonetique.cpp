// SOUNDEX: letter codes, coding of a text, the node's operations.
#include "sql/fonctions/FonctionPhonetique.h"

#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {
// Digits of A to Z.
constexpr char szCodes[] = "01230120022455012623010202";

// The letters of the scripts a name is written in, by Unicode ranges, so
// that the coding never depends on the process locale (under LC_ALL=C the
// platform's classification knows only ASCII). Sorted, bounds included.
struct SPlageLettresSoundEx {
    wchar_t cDebut, cFin;
};
// The order matters to bLettreSoundEx, which gives up at the first range that begins after the
// character: a range inserted out of place would hide those behind it.
constexpr SPlageLettresSoundEx tabPlagesLettresSoundEx[] = {
    {L'A', L'Z'},           {L'a', L'z'},           {0x00AA, 0x00AA},       {0x00B5, 0x00B5},
    {0x00BA, 0x00BA},       {0x00C0, 0x00D6},       {0x00D8, 0x00F6},       {0x00F8, 0x02AF},
    {0x0386, 0x0386},       {0x0388, 0x03F5},       {0x03F7, 0x0481},       {0x048A, 0x052F},
    {0x0531, 0x0556},       {0x0561, 0x0587},       {0x05D0, 0x05EA},       {0x0620, 0x064A},
    {0x1E00, 0x1FBC},       {0x1FC2, 0x1FCC},       {0x1FD0, 0x1FDB},       {0x1FE0, 0x1FEC},
    {0x1FF2, 0x1FFC},       {0x3041, 0x3096},       {0x30A1, 0x30FA},       {0x4E00, 0x9FFF},
    {0xAC00, 0xD7A3},       {0xFB00, 0xFB06},
};

bool bLettreSoundEx(wchar_t c) {
    for (const SPlageLettresSoundEx& st : tabPlagesLettresSoundEx) {
        // The character is past the previous range and before this one, so no later range can hold
        // it. '[' (0x5B) comes after 'Z' and is refused here at the range that starts at 'a'.
        if (c < st.cDebut) return false;
        if (c <= st.cFin) return true;
    }
    return false;
}

// The letter in upper case with its accent, through the locale service's
// mapping (its own tables, not the process locale).
wchar_t cMajusculeSoundEx(wchar_t c) {
    wchar_t m = c;
    if (STR_nMapCharEx(0x001, &m, c) == 0) m = c;
    return m;
}
}  // namespace

CFonctionPhonetique::CFonctionPhonetique(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, nullptr, piRequete) {}

CFonctionPhonetique::CFonctionPhonetique() = default;
CFonctionPhonetique::~CFonctionPhonetique() = default;

// The mapped character is brought to A to Z and indexes szCodes: 'r' becomes 'R', index 17, digit
// '6'. A letter that the mapping leaves outside A to Z, such as an ideogram, counts as a vowel
// does, '0'.
wchar_t CFonctionPhonetique::__GetSoundExCode(wchar_t c) {
    wchar_t m = c;
    if (STR_nMapCharIgnoreCaseAccent(&m, c) == 0) m = c;
    if (m >= L'a' && m <= L'z') m = static_cast<wchar_t>(m - L'a' + L'A');
    return m >= L'A' && m <= L'Z' ? static_cast<wchar_t>(szCodes[m - L'A']) : L'0';
}

// "Robert" gives R163: R is kept as a letter, o and e are passed over, b writes 1, r writes 6 and
// t writes 3. A null pointer or a text without a letter gives an empty string.
std::wstring CFonctionPhonetique::s_sSoundEx(const wchar_t* psz) {
    if (!psz) return {};
    const wchar_t* p = psz;
    while (*p && !bLettreSoundEx(*p)) ++p;
    if (!*p) return {};
    // The zeros are the padding: a short name such as "Lee" writes no digit and stays L000.
    std::wstring s = L"0000";
    s[0] = cMajusculeSoundEx(*p);
    // The first letter's own digit starts the comparison, so a second letter of the same digit is
    // not written: in "Pfister" the f repeats the 1 of P, and the code is P236.
    wchar_t cDernier = __GetSoundExCode(*p);
    size_t n = 1;
    for (++p; *p && n < 4; ++p) {
        if (!bLettreSoundEx(*p)) continue;
        const wchar_t c = __GetSoundExCode(*p);
        // A vowel neither writes nor separates: equal digits around it are
        // written once.
        if (c != cDernier && c != L'0') {
            s[n++] = c;
            cDernier = c;
        }
    }
    return s;
}

// The operand is checked first, and its failure stops the check before this node's type is set.
bool CFonctionPhonetique::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (m_pclOperande1 && !m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
    eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    return true;
}

eNQTYPES CFonctionPhonetique::eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) {
    m_eTypeNQ = NQTYPE_TEXTE;
    return m_eTypeNQ;
}

// The caller's value serves twice: it receives the operand's value, then is overwritten with the
// code. The text must therefore be copied into s and coded before the type changes. A NULL operand
// leaves sCode empty, and the result is an empty text.
void CFonctionPhonetique::Evalue(CAny* pclResultat) {
    std::wstring sCode;
    if (m_pclOperande1) {
        m_pclOperande1->Evalue(pclResultat);
        if (!pclResultat->bIsNull()) {
            CXYString<wchar_t> s;
            pclResultat->__nFillString(s, nullptr);
            sCode = s_sSoundEx(s.pszGet());
        }
    }
    pclResultat->__SetType(ANYTYPE_KLPSTRA);
    pclResultat->__nSetString(sCode.c_str(), static_cast<int>(sCode.size()), nullptr);
    pclResultat->EffaceFlags();
}

// The value is computed into a new CAny that goes to SetValeur only on success. An exception from
// the operand frees it and becomes a false return.
bool CFonctionPhonetique::bEvalue() {
    auto* pcl = new CAny;
    try {
        Evalue(pcl);
    } catch (...) {
        delete pcl;
        return false;
    }
    SetValeur(pcl);
    return true;
}

const wchar_t* CFonctionPhonetique::__pszNom() const { return m_eOp == 96 ? L"SOUNDEX2" : L"SOUNDEX"; }

bool CFonctionPhonetique::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    // Each kind under its own name: a text sent to a server keeps SOUNDEX2.
    ps->nConcat(__pszNom());
    ps->nConcat(L"( ");
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L") ");
    return true;
}

void CFonctionPhonetique::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ");
    ps->nConcat(__pszNom());
    ps->nConcat(L"(");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L")");
}

// The node has no state beyond its kind and first operand, so the copy is built from the
// duplicated operand alone. A field added to the class would have to be copied here too.
COpExpression* CFonctionPhonetique::Duplique(int a, int b) const {
    CFonctionPhonetique* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression*) {
        return new CFonctionPhonetique(m_eOp, pcl1, pclGetRequete());
    });
    return pclNouveau;
}

void CFonctionPhonetique::vxCopyContext(CContext* pclContexte, CFonctionPhonetique* pclSource,
                                        CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
}

COpExpression* CFonctionPhonetique::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionPhonetique(), this, pclContexte, pclTable, piInfo, nOptions);
}
