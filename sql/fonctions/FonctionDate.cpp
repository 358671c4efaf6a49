// The date functions: check, typing, the evaluation of each kind and its
// dispatch, ISDATE and the date-text rule it uses, the SQL text, the normal
// form and copies, for CFonctionDate and CFonctionDate7.
#include "sql/fonctions/FonctionDate.h"

#include <cwchar>
#include <cwctype>
#include <iterator>

#include "base/abi/INQUtil.h"
#include "base/containers/HashTableBounce.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstr.h"
#include "sql/fonctions/detail/OutilsFonctions.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/types/ConversionTypes.h"

using fonctions_detail::EcritNull;

namespace {

// These numbers are compared directly with m_eOp throughout the functions below, so each one must
// equal the value the same operator has in eOPEXPRESSION.
constexpr int OPSYSDATE = 97, OPADD_MONTHS = 98, OPLAST_DAY = 99, OPMONTHS_BETWEEN = 100, OPNEXT_DAY = 101,
              OPNEW_TIME = 102, OPTO_DATE = 104, OPCURRENT_DATE = 109, OPDAY = 159, OPDAYOFWEEK = 160,
              OPDAYOFMONTH = 161, OPDAYOFYEAR = 162, OPCURRENT_TIMESTAMP = 163, OPCURRENT_TIMESTAMP_N = 164,
              OPGETDATE = 165, OPGETUTCDATE = 166, OPISDATE = 192, OPEOMONTH = 193, OPDATETIMEFROMPARTS = 197,
              OPDATEFROMPARTS = 198, OPMONTH = 200, OPYEAR = 201;

// The range test covers codes 163 to 166 in one go: both CURRENT_TIMESTAMP forms, GETDATE and
// GETUTCDATE. It depends on those four codes staying contiguous. The answer drives typing,
// determinism and constancy alike.
bool bMaintenant(int e) { return e == OPSYSDATE || e == OPCURRENT_DATE || (e >= OPCURRENT_TIMESTAMP && e <= OPGETUTCDATE); }
// The kinds written without parentheses.
bool bSansParentheses(int e) { return e == OPSYSDATE || e == OPCURRENT_DATE || e == OPCURRENT_TIMESTAMP; }
// These kinds give back a date or a date-time depending on their first operand, which is why the
// typing methods and __EcritDateTypee treat them apart.
bool bMoisDate(int e) { return e == OPADD_MONTHS || e == OPLAST_DAY || e == OPNEXT_DAY; }

// The type is set before the value, since SetValue receives only an address and the value has to
// be stored under the type already chosen.
void EcritDateHeure(CAny* pcl, const CDateTime& dt) {
    pcl->__SetType(ANYTYPE_KLDATETIME);
    pcl->SetValue(&dt);
}

// The number is first narrowed into a local of exactly the width the type code calls for, because
// its address is what SetValue gets. Any code other than the one-byte and two-byte ones goes
// through the signed 4-byte branch, so a new width needs its own case.
void EcritEntierSelonType(CAny* pcl, uint16_t w, int64_t n) {
    pcl->__SetType(w);
    switch (w) {
        case ANYTYPE_KLUI1: { const uint8_t x = static_cast<uint8_t>(n); pcl->SetValue(&x); break; }
        case ANYTYPE_KLUI2: { const uint16_t x = static_cast<uint16_t>(n); pcl->SetValue(&x); break; }
        default: { const int32_t x = static_cast<int32_t>(n); pcl->SetValue(&x); break; }
    }
}

// A date written as a date value (language type 24) from a date-time.
void EcritDate24(CAny* pcl, const CDateTime& dt) {
    // The value goes in as a date-time and is then cast in place, so the conversion to the date
    // type stays with CAny.
    EcritDateHeure(pcl, dt);
    pcl->__nCastTo(ANYTYPE_KLDATEW, nullptr, 0);
}

// Month 0 or day 0 fails here. The year is needed for February: 29 February 2024 passes, 29
// February 2023 does not because that month has 28 days.
bool bJourValide(const CDateTime& dt) {
    const int m = dt.nGetMois(), d = dt.nGetJour();
    return m >= 1 && m <= 12 && d >= 1 && d <= CDateTimeBase::s_nGetNbJourMois(m, dt.nGetAnnee());
}

// 28 February is a last day in 2023 but not in 2024. The month must be a real one, as it is handed
// to the day-count function unchecked.
bool bDernierJour(const CDateTime& dt) {
    return dt.nGetJour() == CDateTimeBase::s_nGetNbJourMois(dt.nGetMois(), dt.nGetAnnee());
}

// The day names, by day number.
const wchar_t* const stTabJours[7][4] = {
    {L"dimanche", L"dim", L"sunday", L"sun"},   {L"lundi", L"lun", L"monday", L"mon"},
    {L"mardi", L"mar", L"tuesday", L"tue"},     {L"mercredi", L"mer", L"wednesday", L"wed"},
    {L"jeudi", L"jeu", L"thursday", L"thu"},    {L"vendredi", L"ven", L"friday", L"fri"},
    {L"samedi", L"sam", L"saturday", L"sat"},
};

// The zones of NEW_TIME sorted by name, with their offsets as signed hhmm.
struct STZone {
    // The names are matched exactly, case included, so an entry in lower case would only answer to
    // lower-case input.
    const wchar_t* pszNom;
    int nHHMM;
};
// s_nGetOffsetTimeZone searches this table by halves, so the names must stay in wcscmp order:
// "AST" comes before "AT", and "MET" before "METDST". An entry added out of place could make
// itself or its neighbours unfindable, and they would then count as offset 0.
const STZone stTabHTZ[] = {
    {L"ACDT", 1030}, {L"ACST", 930},   {L"ACT", -500},  {L"ADT", -300},   {L"AEDT", 1100}, {L"AEST", 1000},
    {L"AHST", -1000}, {L"AKDT", -800}, {L"AKST", -900}, {L"AMST", -300},  {L"AMT", -400},  {L"ART", -300},
    {L"AST", -400},  {L"AT", -200},    {L"AWST", 800},  {L"BDT", 800},    {L"BOT", -400},  {L"BRST", -200},
    {L"BRT", -300},  {L"BST", 100},    {L"BT", 300},    {L"CADT", 1030},  {L"CAST", 930},  {L"CAT", -1000},
    {L"CCT", 800},   {L"CDT", -500},   {L"CEST", 200},  {L"CET", 100},    {L"CST", -600},  {L"EADT", 1100},
    {L"EAST", 1000}, {L"EAT", 300},    {L"EDT", -400},  {L"EEST", 300},   {L"EET", 200},   {L"EST", -500},
    {L"FNST", -100}, {L"FNT", -200},   {L"FST", 200},   {L"FWT", 100},    {L"GB", 100},    {L"GMT", 0},
    {L"GST", 1000},  {L"HDT", -900},   {L"HST", -1000}, {L"IDLE", 1200},  {L"IDLW", -1200}, {L"IST", 530},
    {L"IT", 330},    {L"JAVT", 700},   {L"JST", 900},   {L"MDT", -600},   {L"MEST", 200},  {L"MESZ", 200},
    {L"MET", 100},   {L"METDST", 200}, {L"MEWT", 100},  {L"MEZ", 100},    {L"MSD", 300},   {L"MSK", 300},
    {L"MST", -700},  {L"NDT", -230},   {L"NFT", -330},  {L"NOVST", 600},  {L"NST", -330},  {L"NT", -1100},
    {L"NZDT", 1300}, {L"NZST", 1200},  {L"NZT", 1200},  {L"PDT", -700},   {L"PHT", 800},   {L"PST", -800},
    {L"ROK", 900},   {L"SAST", 200},   {L"SAT", -400},  {L"SST", 200},    {L"SWT", 100},   {L"UT", 0},
    {L"UTC", 0},     {L"WAT", -100},   {L"WEST", 0},    {L"WET", 0},      {L"WST", 800},   {L"YDT", -800},
    {L"YST", -900},  {L"ZP4", 400},    {L"ZP5", 500},   {L"ZP6", 600},
};
// The assertion guards only the number of entries. It says nothing about their order, which has to
// be kept by hand.
static_assert(std::size(stTabHTZ) == 88);

// The wide text of a value; false for NULL.
bool bTexteLarge(const CAny& cl, CXYString<wchar_t>& s) {
    // On NULL the string is left as it was, so callers test the return value before they use the
    // text.
    if (cl.bIsNull()) return false;
    cl.__nFillString(s, nullptr);
    return true;
}

}  // namespace

// ---- Construction, operands, copies ----

CFonctionDate::CFonctionDate(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, COpExpression* pclOp3,
                             ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, pclOp2, piRequete), m_pclOperande3(pclOp3) {
    // The base constructor receives the first two operands; the third belongs to this class, which
    // holds its own reference and gives it back in the destructor.
    if (m_pclOperande3) m_pclOperande3->AddRef();
}

// Makes an empty node, which vxpclCopyContext uses as the target to be filled from the source.
CFonctionDate::CFonctionDate() = default;

CFonctionDate::~CFonctionDate() {
    if (m_pclOperande3) m_pclOperande3->dwRelease();
}

// Returns the address of the field rather than the operand, so that a caller can replace the
// operand in place. The slot may hold null, and an index outside 0 to 2 gives a null address.
// CFonctionDate7 answers 3 to 6 itself and sends the rest here.
COpExpression** CFonctionDate::_ppclOperande(int i) {
    switch (i) {
        case 0: return &m_pclOperande1;
        case 1: return &m_pclOperande2;
        case 2: return &m_pclOperande3;
        default: return nullptr;
    }
}

// Start with the cursor at 0 and call until null comes back. The cursor moves past each slot
// before it is tested, so empty slots are skipped and the next call resumes after the operand just
// returned. With operands 1 and 3 only, the calls return slot 0, then slot 2, then null.
COpExpression** CFonctionDate::vppclGetOperande(unsigned& nCurseur) {
    while (static_cast<int>(nCurseur) < _nGetNbOperande()) {
        COpExpression** pp = _ppclOperande(static_cast<int>(nCurseur++));
        if (pp && *pp) return pp;
    }
    return nullptr;
}

// All three slots are passed, empty ones included, so that each copy lands in the same position as
// its source. The const_cast is there because _ppclOperande is not const, although nothing is
// changed through it.
COpExpression* CFonctionDate::Duplique(int a, int b) const {
    auto* pclThis = const_cast<CFonctionDate*>(this);
    COpExpression* const tab[] = {*pclThis->_ppclOperande(0), *pclThis->_ppclOperande(1), *pclThis->_ppclOperande(2)};
    return _pclDupliqueOperandes(tab, a, b, [&](COpExpression* const* t) {
        return new CFonctionDate(m_eOp, t[0], t[1], t[2], pclGetRequete());
    });
}

namespace {
// The copy of an operand through the copy table (the one already made, else
// a new one), put in the field with a reference.
void CopieOperande(COpExpression*& pclChamp, COpExpression* pclSource, CContext* pclContexte,
                   CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions);
}  // namespace

void CFonctionDate::vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    // A source of another class has no third operand to offer, so the copy stops after the base
    // part.
    const auto* pcl = dynamic_cast<const CFonctionDate*>(pclSource);
    if (!pcl) return;
    CopieOperande(m_pclOperande3, pcl->m_pclOperande3, pclContexte, pclTable, piInfo, nOptions);
}

COpExpression* CFonctionDate::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers<COpExpression>(new CFonctionDate(), this, pclContexte, pclTable, piInfo, nOptions);
}

// ---- Typing ----

eNQTYPES CFonctionDate::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                   IDataAccessSqlOp* piAcces) {
    // The type is computed once and kept in m_eTypeNQ; bVerifie clears it to force a new
    // computation. __EcritDateTypee and the NULL results of ADD_MONTHS and NEXT_DAY read the same
    // field, so these kinds must be typed before they are evaluated to give a plain date.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    const int e = m_eOp;
    eNQTYPES r = NQTYPE_AUCUN;
    if (bMaintenant(e) || e == OPNEW_TIME || e == OPTO_DATE || e == OPDATETIMEFROMPARTS) {
        r = NQTYPE_DATEHEURE;
    } else if (bMoisDate(e)) {
        r = NQTYPE_DATEHEURE;
        // The result follows the first operand: a DATE stays a DATE, and so does text whose
        // physical size is exactly 36 in Unicode or 9 otherwise. Everything else, a missing
        // operand included, gives a date-time. vwGetKLType applies the same two sizes, so the two
        // tests must change together.
        if (m_pclOperande1) {
            const eNQTYPES t = m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
            const int n = t == NQTYPE_TEXTE_UNICODE || t == NQTYPE_TEXTE
                              ? m_pclOperande1->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, 1)
                              : 0;
            if (t == NQTYPE_DATE || (t == NQTYPE_TEXTE_UNICODE && n == 36) || (t == NQTYPE_TEXTE && n == 9))
                r = NQTYPE_DATE;
        }
    } else {
        switch (e) {
            case OPMONTHS_BETWEEN: r = NQTYPE_R8; break;
            case OPDAY: case OPDAYOFMONTH: case OPDAYOFWEEK: r = NQTYPE_UI1; break;
            case OPDAYOFYEAR: r = NQTYPE_UI2; break;
            case OPMONTH: case OPYEAR: case OPISDATE: r = NQTYPE_I4; break;
            case OPEOMONTH: case OPDATEFROMPARTS: r = NQTYPE_DATE; break;
            default: break;
        }
    }
    // An operator that no branch recognises keeps NQTYPE_AUCUN, which is also the mark for "not
    // computed", so it is worked out again on each call.
    m_eTypeNQ = r;
    return r;
}

// The counterpart of eGetTypeNQ in the language's type codes, with the same grouping of operators
// but no stored result. A kind added to one must be added to the other, or the declared SQL type
// and the value type would disagree.
uint16_t CFonctionDate::vwGetKLType(CCorrecteurSql* pclCorrecteur) {
    const int e = m_eOp;
    if (bMaintenant(e) || e == OPNEW_TIME || e == OPTO_DATE || e == OPDATETIMEFROMPARTS) return ANYTYPE_KLDATETIME;
    if (bMoisDate(e)) {
        if (!m_pclOperande1) return ANYTYPE_KLDATETIME;
        const uint16_t u = m_pclOperande1->vwGetKLType(pclCorrecteur);
        if (u == ANYTYPE_KLDATEA) return ANYTYPE_KLDATEA;
        const bool bLarge = u == ANYTYPE_KLDSTRW || u == ANYTYPE_KLPSTRW;
        const bool bEtroit = u == ANYTYPE_KLPSTRA || u == ANYTYPE_KLDSTRA;
        // Wide and narrow text are tested separately because the size that marks a plain date
        // differs: 36 for wide, 9 for narrow. A narrow text of size 36 is therefore typed as a
        // date-time.
        if (bLarge || bEtroit) {
            const int n = m_pclOperande1->nGetTaillePhysique(pclCorrecteur, pclGetRequete(), nullptr, 1);
            if ((bLarge && n == 36) || (bEtroit && n == 9)) return ANYTYPE_KLDATEA;
        }
        return ANYTYPE_KLDATETIME;
    }
    switch (e) {
        case OPMONTHS_BETWEEN: return ANYTYPE_KLR8;
        case OPDAY: case OPDAYOFMONTH: case OPDAYOFWEEK: return ANYTYPE_KLUI1;
        case OPDAYOFYEAR: return ANYTYPE_KLUI2;
        case OPMONTH: case OPYEAR: case OPISDATE: return ANYTYPE_KLI4;
        case OPEOMONTH: case OPDATEFROMPARTS: return ANYTYPE_KLDATEW;
        default: return ANYTYPE_KLCONVOYEUR;
    }
}

int CFonctionDate::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                      IDataAccessSqlOp* piAcces, int) const {
    // The const_cast is needed because eGetTypeNQ may fill the stored type. The size comes from
    // the shared utility object when there is one, else from the plain type-to-size conversion.
    const eNQTYPES t = const_cast<CFonctionDate*>(this)->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
    if (INQUtil* piUtil = CSQLManager::ms_piNQUtil) return static_cast<int>(piUtil->vnGetTaillePhysique(t, 0, 38));
    return nNQTypeToSize(t);
}

// The kinds that read the clock can answer differently on two calls with the same operands.
bool CFonctionDate::vbOpDeterministic() const { return !bMaintenant(m_eOp); }

bool CFonctionDate::vbConstant(int n) const {
    // A clock reading counts as constant only when the caller passes a non-zero n; with 0 it is
    // not constant, even without operands. Every other kind follows the base rule.
    if (bMaintenant(m_eOp)) return n != 0;
    return COpExpression::vbConstant(n);
}

// ---- Check ----

bool CFonctionDate::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    for (int i = 0; i < 3; ++i) {
        COpExpression* pcl = *_ppclOperande(i);
        if (pcl && !pcl->bVerifie(pclCorrecteur, nMode)) return false;
    }
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    // Only a constant precision can be judged at this stage: above 3 the check fails, at the
    // operand's position when there is an error handler. A NULL or unconvertible value passes, and
    // __EvalueSysDate then leaves the milliseconds whole. In this file a cast or read that returns
    // less than 100 has succeeded.
    if (m_eOp == OPCURRENT_TIMESTAMP_N && m_pclOperande1 && m_pclOperande1->vbConstant(1)) {
        CAny cl;
        m_pclOperande1->Evalue(&cl);
        int n = 0;
        if (!cl.bIsNull() && cl.__nCastTo(ANYTYPE_KLI4, nullptr, 0) < 100 && cl.nGetI4(&n) < 100 && n > 3) {
            if (pclErreurs) pclErreurs->bLeveErreur(85, m_pclOperande1->clGetTokenExpression().stGetPosition());
            return false;
        }
    }
    if (m_eOp == OPDATEFROMPARTS) {
        for (int i = 0; i < 3; ++i) {
            COpExpression* pcl = *_ppclOperande(i);
            if (pcl && !_bVerifieExpressionConvertibleEntier(pclCorrecteur, pcl, i + 1, pszNom)) return false;
        }
    }
    if ((m_eOp == OPMONTH || m_eOp == OPYEAR || m_eOp == OPEOMONTH) && m_pclOperande1 &&
        !_bVerifieExpressionConvertibleDate(pclCorrecteur, m_pclOperande1, 1, pszNom))
        return false;
    if (m_eOp == OPEOMONTH && m_pclOperande2 &&
        !_bVerifieExpressionConvertibleEntier(pclCorrecteur, m_pclOperande2, 2, pszNom))
        return false;
    // A type stored before the check may rest on operands that were not yet resolved, so it is
    // dropped and computed again now that they have passed.
    m_eTypeNQ = NQTYPE_AUCUN;
    eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    return true;
}

// ---- Evaluation ----

void CFonctionDate::Evalue(CAny* pclResultat) {
    // DATETIMEFROMPARTS has no case because CFonctionDate7 replaces this method. A kind without a
    // case leaves the result untouched.
    switch (static_cast<int>(m_eOp)) {
        case OPSYSDATE: case OPCURRENT_DATE: case OPCURRENT_TIMESTAMP: case OPCURRENT_TIMESTAMP_N: case OPGETDATE:
        case OPGETUTCDATE:
            __EvalueSysDate(pclResultat);
            break;
        case OPADD_MONTHS: __EvalueAddMonth(pclResultat); break;
        case OPLAST_DAY: __EvalueLastDay(pclResultat); break;
        case OPMONTHS_BETWEEN: __EvalueMonthBetween(pclResultat); break;
        case OPNEXT_DAY: __EvalueNextDay(pclResultat); break;
        case OPNEW_TIME: __EvalueNewTime(pclResultat); break;
        case OPTO_DATE: __EvalueToDate(pclResultat); break;
        case OPDAY: case OPDAYOFWEEK: case OPDAYOFMONTH: case OPDAYOFYEAR: __EvalueDayOf(pclResultat); break;
        case OPISDATE: __EvalueIsDate(pclResultat); break;
        case OPEOMONTH: __EvalueEndOfMonth(pclResultat); break;
        case OPDATEFROMPARTS: __EvalueDateFromParts(pclResultat); break;
        case OPMONTH: __EvalueMonth(pclResultat); break;
        case OPYEAR: __EvalueYear(pclResultat); break;
        default: break;
    }
}

bool CFonctionDate::bEvalue() {
    // Evaluation can throw, for example on an unknown day name or on parts that make no date. The
    // value is then freed and false returned; otherwise the pointer goes to SetValeur and is not
    // freed here.
    CAny* pcl = new CAny;
    try {
        Evalue(pcl);
    } catch (...) {
        delete pcl;
        return false;
    }
    SetValeur(pcl);
    return true;
}

// A missing operand, a NULL and a value that will not convert all give the date as InitDate leaves
// it, so the caller cannot tell them apart. Methods that must return NULL for NULL go through
// __bLitDateNonNulle first.
CDateTime CFonctionDate::__dtLitDate(COpExpression* pclOperande) {
    CDateTime dt;
    dt.InitDate();
    if (!pclOperande) return dt;
    CAny cl;
    pclOperande->Evalue(&cl);
    if (cl.bIsNull()) return dt;
    // A value that is already a date-time skips the cast; any other type is converted in place
    // before it is copied out.
    if (cl.nGetTypeCode() == ANYTYPE_KLDATETIME || cl.__nCastTo(ANYTYPE_KLDATETIME, nullptr, 0) < 100)
        cl.nFillBuffer(&dt);
    return dt;
}

void CFonctionDate::__EcritDateTypee(CAny* pcl, const CDateTime& dt) {
    EcritDateHeure(pcl, dt);
    // Only the type NQTYPE_DATE narrows the value to a plain date. ADD_MONTHS, LAST_DAY and
    // NEXT_DAY end here, so their value matches the type they declared.
    if (m_eTypeNQ == NQTYPE_DATE) pcl->__nCastTo(ANYTYPE_KLDATEA, nullptr, 0);
}

void CFonctionDate::__EvalueSysDate(CAny* pcl) {
    CDateTime dt;
    dt.InitDate();
    if (m_eOp == OPGETUTCDATE) dt.InitDateCouranteUTC();
    else dt.InitDateCourante();
    if (m_eOp == OPCURRENT_TIMESTAMP_N && m_pclOperande1) {
        CAny cl;
        m_pclOperande1->Evalue(&cl);
        // -1 stands for "no usable precision", which matches none of the cases below. It is set
        // again on failure because a failed read might have changed n.
        int n = -1;
        if (cl.bIsNull() || cl.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100 || cl.nGetI4(&n) >= 100) n = -1;
        // The time field counts milliseconds, so the remainder by 1000 is the fraction of a
        // second. With a fraction of 234, precision 0 takes off 234, precision 1 takes off 34 and
        // leaves 200, and precision 2 takes off 4 and leaves 230. Digits are cut, not rounded; 3
        // keeps them all.
        const uint32_t ms = dt.m_dwHeure % 1000;
        if (n == 0) dt.m_dwHeure -= ms;
        else if (n == 1) dt.m_dwHeure -= ms % 100;
        else if (n == 2) dt.m_dwHeure -= ms % 10;
    }
    EcritDateHeure(pcl, dt);
}

void CFonctionDate::__EvalueLastDay(CAny* pcl) {
    CDateTime dt = __dtLitDate(m_pclOperande1);
    // A date whose two fields are both zero has no month to complete, so it is written back
    // unchanged.
    if (dt.m_dwDate != 0 || dt.m_dwHeure != 0) dt.bModifieJour(31);
    __EcritDateTypee(pcl, dt);
}

void CFonctionDate::__EvalueAddMonth(CAny* pcl) {
    CDateTime dt = __dtLitDate(m_pclOperande1);
    // A NULL count gives NULL, as any SQL function of a NULL; a count that
    // is not a number shifts by nothing.
    int n = 0;
    if (m_pclOperande2) {
        CAny cl;
        m_pclOperande2->Evalue(&cl);
        if (cl.bIsNull()) {
            EcritNull(pcl, m_eTypeNQ == NQTYPE_DATE ? ANYTYPE_KLDATEA : ANYTYPE_KLDATETIME);
            return;
        }
        if (cl.__nCastTo(ANYTYPE_KLI4, nullptr, 0) >= 100 || cl.nGetI4(&n) >= 100) n = 0;
    }
    // A date without a month is not shifted, since the last-day test below needs a real month to
    // look up.
    if (dt.nGetMois() != 0) {
        // This must be read before the shift, which changes the month. 28 February 2023 plus 1
        // month first moves to March, then goes to the 31st because it started on a last day; 27
        // February would stay on the 27th. If the shift fails, the day is not touched.
        const bool bDernier = bDernierJour(dt);
        // The last day of a month maps to the last day of the target month.
        if (dt.bDecaleMois(n) && bDernier)
            dt.bModifieJour(CDateTimeBase::s_nGetNbJourMois(dt.nGetMois(), dt.nGetAnnee()));
    }
    __EcritDateTypee(pcl, dt);
}

void CFonctionDate::__EvalueMonthBetween(CAny* pcl) {
    const CDateTime a = __dtLitDate(m_pclOperande1), b = __dtLitDate(m_pclOperande2);
    // Whole months come from the years and months alone; the time of day plays no part.
    double x = (static_cast<int>(a.nGetAnnee()) - static_cast<int>(b.nGetAnnee())) * 12.0 +
               (static_cast<int>(a.nGetMois()) - static_cast<int>(b.nGetMois()));
    // The day difference counts as a fraction of a 31-day month, whatever the real month length.
    // 15 March against 1 February gives 1 + 14/31, about 1.45. Equal days, or two last days, add
    // nothing: 31 March against 28 February 2023 gives exactly 1. The result is negative when the
    // first date is the earlier one.
    if (a.nGetJour() != b.nGetJour() && !(bDernierJour(a) && bDernierJour(b)))
        x += (static_cast<int>(a.nGetJour()) - static_cast<int>(b.nGetJour())) / 31.0;
    pcl->__SetType(ANYTYPE_KLR8);
    pcl->SetValue(&x);
}

// Turns a value into a day number from 0 to 6, in the order of stTabJours, where 0 is Sunday. Text
// matches any French or English name, full or short, without regard to case; a name not found
// raises an SQL error.
int CFonctionDate::s_xnAnyToDayNumber(const CAny& cl) {
    const unsigned t = cl.nGetTypeCode();
    if (t >= 2 && t <= 15) {
        CAny c = cl;
        int n = 0;
        if (c.__nCastTo(ANYTYPE_KLI4, nullptr, 0) < 100) c.nGetI4(&n);
        // The second modulo brings negative numbers back into range, since the C++ remainder keeps
        // the sign: 7 gives 0, and -1 gives -1 + 7 = 6. A number that could not be converted is
        // still 0 here.
        return ((n % 7) + 7) % 7;
    }
    CXYString<wchar_t> s;
    cl.__nFillString(s, nullptr);
    const wchar_t* psz = s.pszGet() ? s.pszGet() : L"";
    for (int j = 0; j < 7; ++j)
        for (const wchar_t* pszNom : stTabJours[j])
            if (!wcscasecmp(psz, pszNom)) return j;
    xThrowErrorSQL(13, 1, SQLERR_NOM_JOUR, psz);
}

void CFonctionDate::__EvalueNextDay(CAny* pcl) {
    CDateTime dt = __dtLitDate(m_pclOperande1);
    if (dt.nGetMois() != 0 && m_pclOperande2) {
        CAny cl;
        m_pclOperande2->Evalue(&cl);
        // A NULL day has no next date.
        if (cl.bIsNull()) {
            EcritNull(pcl, m_eTypeNQ == NQTYPE_DATE ? ANYTYPE_KLDATEA : ANYTYPE_KLDATETIME);
            return;
        }
        const int j = s_xnAnyToDayNumber(cl);
        // The subtraction is meaningful only if nGetJourDeLaSemaine numbers days as stTabJours
        // does. The added 7 keeps the remainder from going negative: from Wednesday (3) to Monday
        // (1), (1 - 3 + 7) % 7 = 5 days. A remainder of 0 becomes 7, so the result falls strictly
        // after the given date.
        const int r = (j - dt.nGetJourDeLaSemaine() + 7) % 7;
        dt.bDecaleJour(r ? r : 7);
    }
    __EcritDateTypee(pcl, dt);
}

// Gives the offset in minutes by binary search over stTabHTZ. An unknown name or a null pointer
// gives 0, the same answer as GMT, so the caller gets no sign of failure.
int CFonctionDate::s_nGetOffsetTimeZone(const wchar_t* pszZone) {
    if (!pszZone) return 0;
    int nBas = 0, nHaut = static_cast<int>(std::size(stTabHTZ)) - 1;
    while (nBas <= nHaut) {
        const int m = (nBas + nHaut) / 2;
        const int c = std::wcscmp(pszZone, stTabHTZ[m].pszNom);
        if (c == 0) {
            // The sign is set aside so that hours and minutes split correctly: 530 gives 5 * 60 +
            // 30 = 330, and -330 gives -(3 * 60 + 30) = -210.
            const int h = stTabHTZ[m].nHHMM, a = h < 0 ? -h : h;
            return (h < 0 ? -1 : 1) * (a / 100 * 60 + a % 100);
        }
        if (c < 0) nHaut = m - 1;
        else nBas = m + 1;
    }
    return 0;
}

void CFonctionDate::__EvalueNewTime(CAny* pcl) {
    // A zone that is missing, NULL or empty makes the whole result an empty wide text rather than
    // a date or NULL.
    auto TexteVide = [&]() {
        pcl->__SetType(ANYTYPE_KLDSTRW);
        pcl->SetValueFromUNICODE(L"");
    };
    CXYString<wchar_t> s1, s2;
    CAny cl;
    if (m_pclOperande2) m_pclOperande2->Evalue(&cl);
    if (!m_pclOperande2 || !bTexteLarge(cl, s1) || s1.nGetLength() == 0) return TexteVide();
    const int o1 = s_nGetOffsetTimeZone(s1.pszGet());
    CAny cl3;
    if (m_pclOperande3) m_pclOperande3->Evalue(&cl3);
    if (!m_pclOperande3 || !bTexteLarge(cl3, s2) || s2.nGetLength() == 0) return TexteVide();
    const int o2 = s_nGetOffsetTimeZone(s2.pszGet());
    CDateTime dt = __dtLitDate(m_pclOperande1);
    // The shift is the target offset minus the source offset, in milliseconds. From EST (-300
    // minutes) to PST (-480) it is -180 minutes, so noon becomes 9:00, and the date itself changes
    // when midnight is crossed.
    dt.bDecaleMilli(static_cast<int64_t>(o2 - o1) * 60000);
    EcritDateHeure(pcl, dt);
}

void CFonctionDate::__EvalueToDate(CAny* pcl) {
    CAny clTexte, clFormat;
    if (m_pclOperande1) m_pclOperande1->Evalue(&clTexte);
    if (m_pclOperande2) m_pclOperande2->Evalue(&clFormat);
    CXYString<wchar_t> sTexte, sFormat;
    CDateTime dt;
    dt.InitDate();
    // A NULL text or format reads no date.
    if (bTexteLarge(clTexte, sTexte) && bTexteLarge(clFormat, sFormat) &&
        bParseDate(sFormat.pszGet() ? sFormat.pszGet() : L"", sTexte.pszGet() ? sTexte.pszGet() : L"", dt)) {
        EcritDateHeure(pcl, dt);
        return;
    }
    // A text that does not fit the format ends here too, so a failed reading gives NULL instead of
    // an error.
    EcritNull(pcl, ANYTYPE_KLDATETIME);
}

// On NULL the operand's own value is copied to the result, type included, and false tells the
// caller to stop. True means only "not NULL": a value that cannot be read as a date still gives
// true with the initial date, so callers check the parts themselves.
bool CFonctionDate::__bLitDateNonNulle(CAny* pcl, CDateTime& dt) {
    CAny cl;
    if (m_pclOperande1) m_pclOperande1->Evalue(&cl);
    if (cl.bIsNull()) {
        *pcl = cl;
        return false;
    }
    dt = __dtLitDate(m_pclOperande1);
    return true;
}

void CFonctionDate::__EvalueDayOf(CAny* pcl) {
    CDateTime dt;
    if (!__bLitDateNonNulle(pcl, dt)) return;
    if (!bJourValide(dt)) return EcritNull(pcl, ANYTYPE_KLUI2);
    // The day number counts from 0, hence the added 1 for DAYOFWEEK. DAY and DAYOFMONTH share the
    // default branch. The widths written are those that vwGetKLType announces for each kind.
    switch (static_cast<int>(m_eOp)) {
        case OPDAYOFWEEK: EcritEntierSelonType(pcl, ANYTYPE_KLUI1, dt.nGetJourDeLaSemaine() + 1); break;
        case OPDAYOFYEAR: EcritEntierSelonType(pcl, ANYTYPE_KLUI2, dt.nGetJourDansAnnee()); break;
        default: EcritEntierSelonType(pcl, ANYTYPE_KLUI1, dt.nGetJour()); break;
    }
}

void CFonctionDate::__EvalueMonth(CAny* pcl) {
    CDateTime dt;
    if (!__bLitDateNonNulle(pcl, dt)) return;
    // Less strict than bJourValide: day 0 is accepted as long as the month is real, because only
    // the month is returned.
    const int m = dt.nGetMois(), d = dt.nGetJour();
    if (m >= 1 && m <= 12 && d <= CDateTimeBase::s_nGetNbJourMois(m, dt.nGetAnnee()))
        EcritEntierSelonType(pcl, ANYTYPE_KLI4, m);
    else EcritNull(pcl, ANYTYPE_KLI4);
}

void CFonctionDate::__EvalueYear(CAny* pcl) {
    CDateTime dt;
    if (!__bLitDateNonNulle(pcl, dt)) return;
    const int m = dt.nGetMois(), d = dt.nGetJour();
    // A date whose month and day are both 0 still yields its year, whereas MONTH gives NULL for
    // it. A zero month with a non-zero day is refused.
    const bool bValide = (m == 0 && d == 0) ||
                         (m >= 1 && m <= 12 && d <= CDateTimeBase::s_nGetNbJourMois(m, dt.nGetAnnee()));
    if (bValide) EcritEntierSelonType(pcl, ANYTYPE_KLI4, dt.nGetAnnee());
    else EcritNull(pcl, ANYTYPE_KLI4);
}

void CFonctionDate::__EvalueEndOfMonth(CAny* pcl) {
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    CDateTime dt;
    dt.InitDate();
    if (!m_pclOperande1 || !_xbGetValeurDate(m_pclOperande1, 1, pszNom, false, dt)) return EcritNull(pcl, ANYTYPE_KLDATEW);
    int n = 0;
    // An offset that cannot be obtained counts as 0 months, so the result is the end of the date's
    // own month. ADD_MONTHS differs: a NULL count makes its result NULL.
    if (m_pclOperande2 && !_xbGetValeurEntier(m_pclOperande2, 2, pszNom, n)) n = 0;
    // Going to the 1st before the shift keeps a day such as the 31st from meeting a shorter month.
    // 31 January 2024 with offset 1 becomes 1 January, then 1 February, then 29 February. The day
    // count must be asked after the shift, for the month reached.
    dt.bModifieJour(1);
    dt.bDecaleMois(n);
    dt.bModifieJour(CDateTimeBase::s_nGetNbJourMois(dt.nGetMois(), dt.nGetAnnee()));
    EcritDate24(pcl, dt);
}

void CFonctionDate::__EvalueDateFromParts(CAny* pcl) {
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    int v[3] = {};
    for (int i = 0; i < 3; ++i) {
        COpExpression* pclOp = *_ppclOperande(i);
        // The first part without a value ends the evaluation with NULL, so later operands are not
        // evaluated. Parts that are present but form no date raise an error instead.
        if (!pclOp || !_xbGetValeurEntier(pclOp, i + 1, pszNom, v[i])) return EcritNull(pcl, ANYTYPE_KLDATEW);
    }
    CDateTime dt;
    dt.InitDate();
    // The sign of the year is tested before the cast, which would turn a negative year into a huge
    // unsigned one.
    if (v[0] < 0 || !dt.bSetPartieDateValide(static_cast<unsigned>(v[0]), static_cast<unsigned>(v[1]),
                                              static_cast<unsigned>(v[2])))
        xThrowErrorSQL(13, 4, SQLERR_DATE_PARTIES, v[0], v[1], v[2]);
    EcritDate24(pcl, dt);
}

void CFonctionDate::__EvalueIsDate(CAny* pcl) {
    // The operand is evaluated into a member rather than a local, so its value remains in the node
    // after the call.
    CAny& cl = m_clValeur2;
    if (m_pclOperande1) m_pclOperande1->Evalue(&cl);
    int n = 0;
    // The type decides how the value is read. In the narrow branch, clearing bit 4 folds codes 21
    // to 23 onto 17 to 19, so one range test covers both groups; code 20 becomes 16, falls
    // outside, and is caught by the wide branch. A type in no branch, such as a plain number,
    // answers 0.
    const unsigned t = cl.nGetTypeCode();
    if (!m_pclOperande1 || cl.bIsNull()) {
        n = 0;
    } else if (t == ANYTYPE_KLDATEA || t == ANYTYPE_KLTIMEA || t == 134 || ((t & ~4u) >= 17 && (t & ~4u) <= 19)) {
        CXYString<char> s;
        CDateTime dt;
        dt.InitDate();
        // Text needs at least 8 characters before it is parsed, and a year of 0 is refused even
        // when the parse succeeds. The wide branch applies the same rule.
        n = cl.__nFillString(s, nullptr) < 100 && s.nGetLength() >= 8 &&
            dt.nFromStringAAAMMDDValide(s.pszGet()) == DATE_OK && dt.nGetAnnee() != 0;
    } else if (t == ANYTYPE_KLCARW || t == ANYTYPE_KLDSTRW || t == 20 || t == ANYTYPE_KLPSTRW ||
               t == ANYTYPE_KLDATEW || t == ANYTYPE_KLTIMEW) {
        CXYString<wchar_t> s;
        CDateTime dt;
        dt.InitDate();
        n = cl.__nFillString(s, nullptr) < 100 && s.nGetLength() >= 8 &&
            dt.nFromStringAAAMMDDValide(s.pszGet()) == DATE_OK && dt.nGetAnnee() != 0;
    } else if (t == ANYTYPE_KLDATETIME) {
        CDateTime dt;
        dt.InitDate();
        cl.nFillBuffer(&dt);
        // A date-time is judged on its year alone; no text is parsed.
        n = dt.nGetAnnee() != 0;
    }
    // The answer is 0 or 1 even for a NULL operand, so ISDATE itself does not return NULL.
    EcritEntierSelonType(pcl, ANYTYPE_KLI4, n);
}

// ---- SQL text and normal form ----

void CFonctionDate::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                            CTabValParser* pclValeurs) const {
    // The normal form puts its space before the name, while the SQL text of a kind without
    // parentheses puts it after.
    if (bNormalise) ps->nConcat(L" ");
    ps->nConcat(s_pszGetOperateur(m_eOp));
    if (bSansParentheses(m_eOp)) {
        if (!bNormalise) ps->nConcat(L" ");
        return;
    }
    ps->nConcat(L"(");
    const int nNb = _nGetNbOperande();
    // CFonctionDate7 writes all its operands without the closing space.
    const bool bSept = nNb == 7;
    // Without a first operand the list stays empty, even if later slots are filled. With two
    // operands the text is NAME(a,b ), the space before the parenthesis included; the
    // seven-operand form has no such space. Texts that are compared with each other depend on this
    // exact spacing.
    if (m_pclOperande1 || bSept) {
        bool bPremier = true;
        for (int i = 0; i < nNb; ++i) {
            COpExpression* pcl = *const_cast<CFonctionDate*>(this)->_ppclOperande(i);
            if (!pcl) continue;
            // The comma depends on what has been written, not on the index, so an empty slot
            // leaves no stray comma.
            if (!bPremier) ps->nConcat(L",");
            bPremier = false;
            if (bNormalise) pcl->vxNormalize(ps, pclValeurs);
            else pcl->vbGetSQL(ps, piCible, clFlags);
        }
        if (!bSept) ps->nConcat(L" ");
    }
    ps->nConcat(L")");
}

bool CFonctionDate::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionDate::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags{}, pclValeurs);
}

// ---- DATETIMEFROMPARTS ----

CFonctionDate7::CFonctionDate7(eOPEXPRESSION eOp, COpExpression* const* ppclOperandes, ICommandeForOp* piRequete)
    : CFonctionDate(eOp, ppclOperandes[0], ppclOperandes[1], ppclOperandes[2], piRequete) {
    // The array must hold seven entries, any of which may be null. Entries 0 to 2 went to the base
    // class; 3 to 6 are kept here, each with its own reference, released in the destructor.
    for (int i = 0; i < 4; ++i) {
        m_apclOperandes[i] = ppclOperandes[3 + i];
        if (m_apclOperandes[i]) m_apclOperandes[i]->AddRef();
    }
}

CFonctionDate7::CFonctionDate7() = default;

CFonctionDate7::~CFonctionDate7() {
    for (COpExpression* pcl : m_apclOperandes)
        if (pcl) pcl->dwRelease();
}

COpExpression** CFonctionDate7::_ppclOperande(int i) {
    // Slots 3 to 6 map to entries 0 to 3 of the local array, which lets the loops over seven
    // operands ignore where each one is stored.
    if (i >= 3 && i < 7) return &m_apclOperandes[i - 3];
    return CFonctionDate::_ppclOperande(i);
}

bool CFonctionDate7::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    // The base call checks the first three operands and computes the type anew, so only the last
    // four remain to be checked. The conversion test then runs over all seven, with positions
    // counted from 1.
    if (!CFonctionDate::bVerifie(pclCorrecteur, nMode)) return false;
    for (COpExpression* pcl : m_apclOperandes)
        if (pcl && !pcl->bVerifie(pclCorrecteur, nMode)) return false;
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    for (int i = 0; i < 7; ++i) {
        COpExpression* pcl = *_ppclOperande(i);
        if (pcl && !_bVerifieExpressionConvertibleEntier(pclCorrecteur, pcl, i + 1, pszNom)) return false;
    }
    return true;
}

void CFonctionDate7::Evalue(CAny* pclResultat) {
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    int v[7] = {};
    for (int i = 0; i < 7; ++i) {
        COpExpression* pcl = *_ppclOperande(i);
        // A missing or NULL part gives NULL at once, before any range is tested, so an impossible
        // month next to a NULL minute raises no error.
        if (!pcl || !_xbGetValeurEntier(pcl, i + 1, pszNom, v[i])) return EcritNull(pclResultat, ANYTYPE_KLDATETIME);
    }
    CDateTime dt;
    dt.InitDate();
    bool bValide = v[0] >= 0 && dt.bSetPartieDateValide(static_cast<unsigned>(v[0]), static_cast<unsigned>(v[1]),
                                                         static_cast<unsigned>(v[2]));
    // The time is set only once the date has been accepted. The signs are tested first because the
    // casts to unsigned would hide a negative part. Any refusal, of date or time, raises one error
    // that carries all seven parts.
    bValide = bValide && v[3] >= 0 && v[4] >= 0 && v[5] >= 0 && v[6] >= 0 &&
              dt.bSetPartieHeureValide(static_cast<unsigned>(v[3]), static_cast<unsigned>(v[4]),
                                       static_cast<unsigned>(v[5]), static_cast<unsigned>(v[6]));
    if (!bValide) xThrowErrorSQL(13, 3, SQLERR_DATEHEURE_PARTIES, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    EcritDateHeure(pclResultat, dt);
}

void CFonctionDate7::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags{}, pclValeurs);
}

bool CFonctionDate7::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

COpExpression* CFonctionDate7::Duplique(int a, int b) const {
    COpExpression* tab[7];
    for (int i = 0; i < 7; ++i) tab[i] = *const_cast<CFonctionDate7*>(this)->_ppclOperande(i);
    return _pclDupliqueOperandes(tab, a, b, [&](COpExpression* const* t) {
        // The copy has to be a CFonctionDate7: the base version would pass on three operands and
        // lose the other four.
        return new CFonctionDate7(m_eOp, t, pclGetRequete());
    });
}

void CFonctionDate7::vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    CFonctionDate::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    const auto* pcl = dynamic_cast<const CFonctionDate7*>(pclSource);
    if (!pcl) return;
    for (int i = 0; i < 4; ++i)
        CopieOperande(m_apclOperandes[i], pcl->m_apclOperandes[i], pclContexte, pclTable, piInfo, nOptions);
}

COpExpression* CFonctionDate7::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers<COpExpression>(new CFonctionDate7(), this, pclContexte, pclTable, piInfo, nOptions);
}

namespace {
void CopieOperande(COpExpression*& pclChamp, COpExpression* pclSource, CContext* pclContexte,
                   CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression* pclCopie = nullptr;
    if (pclSource) {
        pclCopie = COpExpression::s_pclCopieDansContexte(pclSource, pclContexte, pclTable, piInfo, nOptions);
    }
    // The new reference is taken before the old one is released: if the field already holds this
    // very copy, releasing first could destroy it. A null source leaves the field null.
    if (pclCopie) pclCopie->AddRef();
    if (pclChamp) pclChamp->dwRelease();
    pclChamp = pclCopie;
}
}  // namespace
